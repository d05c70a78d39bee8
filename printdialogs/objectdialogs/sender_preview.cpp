/*
 * Fills a sender block's child objects from one sender record, so that the block shows the sender
 * the way it will print. targetsOf gathers the objects of the block's current group into a
 * TSenderTargets: the postal code, three address lines, the name, the organisation lines and the
 * contact items. FillSenderTargets writes the postal code and address lines first. It then fills
 * the name according to the record's SelectInfo (1 gives joint or addressee names, 2 gives company
 * lines, any other value gives the plain name). After that it runs the name rules over every name
 * text, and last it sets the break flags and contact items. FillPreview clears the block and
 * builds the style from the block's direction and the form settings.
 */
#include "printdialogs/objectdialogs/sender_preview.h"

#include "common/codecs/text_codecs.h"
#include "common/text/japanese_text.h"
#include "printdialogs/objectdialogs/printed_texts.h"

#include <functional>
#include <vector>

namespace {

TSenderTargets targetsOf(TSenderRect& Block) {
    TSenderTargets targets;
    if (Block.GetGroup() == TSenderRect::PersonalGroup) {
        targets.postalCode = &Block.GetPersonalPos();
        for (int line = 0; line < 3; ++line)
            targets.addressLines[static_cast<std::size_t>(line)] = {&Block.GetPersonalAddress(),
                                                                    line};
        targets.name = &Block.GetPersonalName();
        for (int i = 0; i < 2; ++i)
            targets.additions.push_back(Block.GetPersonalAddition(i));
    } else {
        targets.postalCode = &Block.GetCompanyPos();
        for (int line = 0; line < 3; ++line)
            targets.addressLines[static_cast<std::size_t>(line)] = {Block.GetCompanyAddress(line),
                                                                    0};
        targets.name = &Block.GetCompanyName();
        targets.organisation = {&Block.GetCorp(), Block.GetDptmnt(0), &Block.GetPost()};
        for (int i = 0; i < 4; ++i)
            targets.additions.push_back(Block.GetCompanyAddition(i));
    }
    return targets;
}

// The own name and the printed joint names as joint entries; with the option to show joint
// names together, a joint of the same family joins the entry before it.
void fillJointNames(TNameRect& name, const TSenderRecord& Sender, const TDataFormRec& Form,
                    const QString& fullName) {
    // The own name is split once and reused by every joint text, so each joint is formed relative
    // to the own family and given names.
    const TSplitName own = SplitPersonName(fullName);
    if (Sender.NamePrint)
        name.SetName(own.family + own.given);
    // True right after a joint was merged into the entry before it, so a following joint starts a
    // new entry instead of chaining onto the merged one.
    bool previousMerged = false;
    for (std::size_t i = 0; i < Sender.Joint.size(); ++i) {
        // JointPrints and Note are indexed in step with Joint; unprinted or empty joints are
        // skipped.
        if (!Sender.JointPrints[i])
            continue;
        const QString decoded = DecodeWideText(Sender.Joint[i].text());
        if (decoded.isEmpty())
            continue;
        const QString text =
            JointNameText(SplitPersonName(ToFullWidthW(decoded)), own, !name.Name.isEmpty());
        const QString note = FullWidthText(Sender.Note[i].text());
        // When the own name is not printed, the first printed joint takes the name's place; its
        // note is kept only when joint names are not shown together.
        if (name.Name.isEmpty()) {
            name.SetName(text);
            if (!Form.SenderJoint)
                name.SetNote(note);
        } else if (text.startsWith(u' ') && Form.SenderJoint && !previousMerged) {
            // last < 0 means there are no joint entries yet, so the merge goes onto the name
            // itself; trimmed() drops the leading space before the "・" join.
            const int last = name.GetJointCount() - 1;
            if (last < 0) {
                name.SetName(name.Name + QStringLiteral("・") + text.trimmed());
            } else {
                QString entry;
                name.GetJoint(last, entry);
                name.SetJoint(last, entry + QStringLiteral("・") + text.trimmed());
            }
            previousMerged = true;
        } else {
            const int entry = name.GetJointCount();
            name.SetJointCount(entry + 1);
            name.SetJoint(entry, text);
            if (!Form.SenderJoint)
                name.SetJointNote(entry, note);
            previousMerged = false;
        }
    }
}

// The addressee's name: the own name, else the first printed joint name; no joint entries.
void fillAddresseeName(TNameRect& name, const TSenderRecord& Sender, const QString& fullName) {
    const TSplitName own = SplitPersonName(fullName);
    if (Sender.NamePrint) {
        name.SetName(own.family + own.given);
        return;
    }
    // Only the first printed, non-empty joint is used; the loop returns as soon as it sets one.
    for (std::size_t i = 0; i < Sender.Joint.size(); ++i) {
        const QString decoded = DecodeWideText(Sender.Joint[i].text());
        if (!Sender.JointPrints[i] || decoded.isEmpty())
            continue;
        name.SetName(JointNameText(SplitPersonName(ToFullWidthW(decoded)), own, false));
        return;
    }
}

QString departmentOf(const TNameRect& name, int line) {
    QString text;
    name.GetDptmnt(line, text);
    return text;
}

// A company sender without a name shows its most specific organisation line in the name's
// place; false when there is no line to show.
bool moveOrganisationIntoName(TNameRect& name) {
    const QString post = departmentOf(name, 2);
    const QString department = departmentOf(name, 0);
    if (!post.isEmpty()) {
        name.SetName(post);
        name.SetPost(QString());
    } else if (!department.isEmpty()) {
        name.SetName(department);
        name.SetDptmnt(0, QString());
    } else if (!name.CorpName.isEmpty()) {
        name.SetName(name.CorpName);
        name.SetCorpName(QString());
    } else {
        return false;
    }
    return true;
}

// The organisation texts of the targets: read, changed and written back by one function.
struct OrganisationTexts {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

// The accessors capture the name or line pointers, so the targets must outlive the returned
// functions. The order corp, department, post matches the values in fillCompany.
std::vector<OrganisationTexts> organisationTexts(const TSenderTargets& targets) {
    TNameRect* name = targets.name;
    if (targets.organisation.empty())
        return {
            {[name] { return name->CorpName; }, [name](const QString& t) { name->SetCorpName(t); }},
            {[name] { return departmentOf(*name, 0); },
             [name](const QString& t) { name->SetDptmnt(0, t); }},
            {[name] { return departmentOf(*name, 2); },
             [name](const QString& t) { name->SetPost(t); }},
        };
    std::vector<OrganisationTexts> texts;
    // In the company group, the three TCorpRect lines are in the order targetsOf gave them.
    for (TCorpRect* line : targets.organisation)
        texts.push_back(
            {[line] { return line->Text; }, [line](const QString& t) { line->SetText(t); }});
    return texts;
}

void fillCompany(const TSenderTargets& targets, const TSenderRecord& Sender,
                 const TSenderFillStyle& Style, const QString& fullName) {
    TNameRect& name = *targets.name;
    // An empty organisation list means the name block itself carries the company lines, so only
    // then does IgnoreName mark a missing name.
    const bool nameCarriesLines = targets.organisation.empty();
    if (nameCarriesLines)
        name.SetIgnoreName(fullName.isEmpty() ? 1 : 0);
    name.SetName(fullName);
    const std::vector<OrganisationTexts> texts = organisationTexts(targets);
    const std::array<QString, 3> values = {FullWidthText(Sender.Corp.text()),
                                           FullWidthText(Sender.Dptmnt.text()),
                                           FullWidthText(Sender.Post.text())};
    // Bounded by both sizes; each holds three entries here, so every text gets its value.
    for (std::size_t i = 0; i < texts.size() && i < values.size(); ++i)
        texts[i].set(values[i]);
    // With no name and no organisation line to move into its place, an addressee-style fill clears
    // both the name and the honorific.
    if (nameCarriesLines && name.IgnoreName && !moveOrganisationIntoName(name) && Style.addressee) {
        name.SetName(QString());
        name.SetHonor(QString());
    }
}

// This runs after all name filling, so merged joints and moved organisation lines also pass
// through NameLineText. The third argument is true for the name and joints and false for
// organisation texts.
void applyNameRules(const TSenderTargets& targets, const TDataFormRec& Form, bool vertical) {
    TNameRect& name = *targets.name;
    name.SetName(NameLineText(name.Name, Form, true, vertical));
    for (int i = 0; i < name.GetJointCount(); ++i) {
        QString joint;
        name.GetJoint(i, joint);
        name.SetJoint(i, NameLineText(joint, Form, true, vertical));
    }
    for (const OrganisationTexts& text : organisationTexts(targets))
        text.set(NameLineText(text.get(), Form, false, vertical));
}

void fillContact(TAdditionRect& addition, const TSenderRecord& Sender, const TDataFormRec& Form,
                 bool vertical) {
    // Only item codes 19 to 22 are filled; each maps to index 0 to 3 of Head and Addition, so for
    // example code 21 reads index 2.
    if (addition.ItemCode < 19 || addition.ItemCode > 22)
        return;
    const std::size_t item = addition.ItemCode - 19u;
    const TContactText contact =
        ContactText(Sender.Head[item].text(), Sender.Addition[item].text(), Form, vertical);
    // Without a caption from ContactText, the item keeps the caption it already has.
    if (contact.hasCaption)
        addition.SetCaption(contact.caption);
    addition.SetValue(contact.value);
}

} // namespace

void FillSenderTargets(const TSenderTargets& Targets, const TSenderRecord& Sender,
                       const TDataFormRec& Form, const TSenderFillStyle& Style) {
    Targets.postalCode->SetPostalCode(PostalCodeText(Sender.Pos.text(), Style.postalMark));

    // The first printed line joins the Tdfkn text in front of Adrs1 before the full-width
    // conversion.
    const std::array<QString, 3> lines = {FullWidthText(Sender.Tdfkn.text() + Sender.Adrs1.text()),
                                          FullWidthText(Sender.Adrs2.text()),
                                          FullWidthText(Sender.Adrs3.text())};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each pair holds an address object and the line index to write on it.
        const auto& [address, line] = Targets.addressLines[i];
        address->SetLine(line, AddressLineText(lines[i], Form, Style.vertical));
    }

    TNameRect& name = *Targets.name;
    // The name is decoded and converted to full width once, and every branch below shares it.
    const QString fullName = ToFullWidthW(DecodeWideText(Sender.Name.text()));
    name.SetHonor(Style.honorific);
    name.SetNameKind(static_cast<std::uint8_t>(Sender.SelectInfo));
    // Reset here because fillCompany may set IgnoreName again.
    name.SetIgnoreName(0);
    if (Sender.SelectInfo == 1) {
        if (Style.addressee)
            fillAddresseeName(name, Sender, fullName);
        else
            fillJointNames(name, Sender, Form, fullName);
        name.SetAlignment(Style.alignment);
    } else if (Sender.SelectInfo == 2) {
        fillCompany(Targets, Sender, Style, fullName);
    } else {
        name.SetName(fullName);
    }
    // Applied after every branch, so the name rules cover the plain name as well.
    applyNameRules(Targets, Form, Style.vertical);

    name.SetCharSpace(Form.CharSpace ? 1 : 0);
    // CorpBreak goes to the name block when it carries the company lines, and otherwise to each
    // separate organisation line.
    if (Targets.organisation.empty())
        name.SetCorpBreak(Form.CorpBreak ? 1 : 0);
    for (TCorpRect* line : Targets.organisation)
        line->SetCorpBreak(Form.CorpBreak ? 1 : 0);
    for (TAdditionRect* addition : Targets.additions)
        fillContact(*addition, Sender, Form, Style.vertical);
}

void FillPreview(TSenderRect& Block, const TSenderRecord& Sender, const TDataFormRec& Form) {
    // FillSenderTargets expects its targets already cleared, so the old content is removed first.
    Block.ClearContent();
    TSenderFillStyle style;
    style.vertical = Block.GetHorizontal() == 0;
    style.postalMark = Form.SendPosMark;
    style.alignment = Form.SendNameAlign;
    // The honorific stays empty and addressee stays false, so the preview fills the block as a
    // sender.
    FillSenderTargets(targetsOf(Block), Sender, Form, style);
}
