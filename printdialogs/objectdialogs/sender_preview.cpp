#include "printdialogs/objectdialogs/sender_preview.h"

#include "base/cp932_codec.h"
#include "common/bindings/hyphen_library.h"
#include "common/codecs/text_codecs.h"
#include "common/text/japanese_text.h"
#include "layoutobjects/objects/draw_rect.h"

#include <functional>
#include <vector>

namespace {

QString fullWidth(const AnsiString& text) {
    return toWide(ToFullWidth(text));
}

// The child objects a group fills.
struct SenderTargets {
    TPosRect* postalCode = nullptr;
    std::vector<std::pair<TAddressRect*, int>> addressLines; // object and its line
    TNameRect* name = nullptr;
    std::vector<TAdditionRect*> additions;
    bool company = false;
};

SenderTargets targetsOf(TSenderRect& Block) {
    SenderTargets targets;
    if (Block.GetGroup() == TSenderRect::PersonalGroup) {
        targets.postalCode = &Block.GetPersonalPos();
        for (int line = 0; line < 3; ++line)
            targets.addressLines.push_back({&Block.GetPersonalAddress(), line});
        targets.name = &Block.GetPersonalName();
        for (int i = 0; i < 2; ++i)
            targets.additions.push_back(Block.GetPersonalAddition(i));
    } else {
        targets.company = true;
        targets.postalCode = &Block.GetCompanyPos();
        for (int line = 0; line < 3; ++line)
            targets.addressLines.push_back({Block.GetCompanyAddress(line), 0});
        targets.name = &Block.GetCompanyName();
        for (int i = 0; i < 4; ++i)
            targets.additions.push_back(Block.GetCompanyAddition(i));
    }
    return targets;
}

QString postalCodeText(const TSenderRecord& Sender, std::int32_t SendPosMark) {
    QString code = fullWidth(Sender.Pos.text());
    if (code.isEmpty() || SendPosMark == 0)
        return code;
    if (code.size() > 3)
        code.insert(3, u'-');
    return SendPosMark == 1 ? QStringLiteral("〒") + code : code;
}

QString verticalDashes(const QString& text, bool vertical) {
    return vertical ? ReplaceDashes(text, DashReplacement::LongVowelMark) : text;
}

QString addressLine(const QString& line, const TDataFormRec& Form, bool vertical) {
    QString text = line;
    if (Form.HideTdfkn)
        text = StripPrefectureNames(text);
    if (Form.ChineseNumeral)
        text = DigitsToKanjiNumerals(text);
    if (Form.Connect)
        text = ReplaceDashes(text, DashReplacement::Particle);
    return verticalDashes(text, vertical);
}

// A name split at its first ASCII blank: the family part with the blank (empty without one)
// and the given part.
struct SplitName {
    QString family;
    QString given;
};

SplitName splitName(const QString& text) {
    QString normal;
    NormaliseNameSeparator(text, normal);
    const qsizetype blank = normal.indexOf(u' ');
    if (blank < 0)
        return {QString(), normal};
    return {normal.left(blank + 1), normal.mid(blank + 1)};
}

void fillJointNames(TNameRect& name, const TSenderRecord& Sender, const TDataFormRec& Form,
                    const QString& fullName) {
    const SplitName own = splitName(fullName);
    if (Sender.NamePrint)
        name.SetName(own.family + own.given);
    bool previousMerged = false;
    for (std::size_t i = 0; i < Sender.Joint.size(); ++i) {
        if (!Sender.JointPrints[i])
            continue;
        const QString decoded = DecodeWideText(Sender.Joint[i].text());
        if (decoded.isEmpty())
            continue;
        const SplitName joint = splitName(ToFullWidthW(decoded));
        QString text;
        if (!joint.family.trimmed().isEmpty() && joint.family != own.family)
            text = joint.family + joint.given;
        else if (!name.Name.isEmpty())
            text = QStringLiteral(" ") + joint.given;
        else
            text = own.family + joint.given;
        const QString note = fullWidth(Sender.Note[i].text());
        if (name.Name.isEmpty()) {
            name.SetName(text);
            if (!Form.SenderJoint)
                name.SetNote(note);
        } else if (text.startsWith(u' ') && Form.SenderJoint && !previousMerged) {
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
    name.SetAlignment(Form.SendNameAlign);
}

QString departmentOf(const TNameRect& name, int line) {
    QString text;
    name.GetDptmnt(line, text);
    return text;
}

// In the personal group a company sender without a name shows its most specific organisation
// line in the name's place.
void moveOrganisationIntoName(TNameRect& name) {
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
    }
}

// The organisation texts of the group: read, changed and written back by one function.
struct OrganisationTexts {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

std::vector<OrganisationTexts> organisationTexts(TSenderRect& Block, const SenderTargets& targets) {
    TNameRect* name = targets.name;
    if (!targets.company)
        return {
            {[name] { return name->CorpName; }, [name](const QString& t) { name->SetCorpName(t); }},
            {[name] { return departmentOf(*name, 0); },
             [name](const QString& t) { name->SetDptmnt(0, t); }},
            {[name] { return departmentOf(*name, 2); },
             [name](const QString& t) { name->SetPost(t); }},
        };
    std::vector<OrganisationTexts> texts;
    for (TCorpRect* line : {&Block.GetCorp(), Block.GetDptmnt(0), &Block.GetPost()})
        texts.push_back(
            {[line] { return line->Text; }, [line](const QString& t) { line->SetText(t); }});
    return texts;
}

QString companyTypes(const QString& text, std::int32_t CorpOmit, bool fullWidthForms) {
    if (CorpOmit == 1)
        return AbbreviateCompanyTypes(text, fullWidthForms);
    if (CorpOmit == 2)
        return ExpandCompanyTypes(text);
    return text;
}

void applyNameRules(TSenderRect& Block, const SenderTargets& targets, const TDataFormRec& Form,
                    bool vertical) {
    const auto rules = [&](const QString& text, bool fullWidthForms) {
        QString result = companyTypes(text, Form.CorpOmit, fullWidthForms);
        if (Form.ChineseNumeral)
            result = DigitsToKanjiNumerals(result);
        return verticalDashes(result, vertical);
    };
    TNameRect& name = *targets.name;
    name.SetName(rules(name.Name, true));
    for (int i = 0; i < name.GetJointCount(); ++i) {
        QString joint;
        name.GetJoint(i, joint);
        name.SetJoint(i, rules(joint, true));
    }
    for (const OrganisationTexts& text : organisationTexts(Block, targets))
        text.set(rules(text.get(), false));
}

bool isPhoneCaption(const QString& caption) {
    for (const char16_t* phone : {u"TEL", u"FAX", u"TEL/FAX", u"携帯"})
        if (caption.compare(QString::fromUtf16(phone), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Mail and web addresses are printed as typed.
bool keptAsTyped(const QString& caption) {
    const QString upper = caption.toUpper();
    return caption.contains(QStringLiteral("メール")) ||
           caption.contains(QStringLiteral("E-Mail")) || upper.contains(QStringLiteral("MAIL")) ||
           upper.contains(QStringLiteral("HP")) || upper.contains(QStringLiteral("URL"));
}

void fillContact(TAdditionRect& addition, const TSenderRecord& Sender, const TDataFormRec& Form,
                 bool vertical) {
    if (addition.ItemCode < 19 || addition.ItemCode > 22)
        return;
    const std::size_t item = addition.ItemCode - 19u;
    QString caption = toWide(Sender.Head[item].text());
    AnsiString stored = Sender.Addition[item].text();
    QString value = toWide(stored);
    if (!value.isEmpty()) {
        if (isPhoneCaption(caption))
            value = toWide(HyphenatePhoneText(stored));
        if (!keptAsTyped(caption)) {
            caption = ToFullWidthW(caption);
            value = ToFullWidthW(value);
            if (Form.ChineseNumeral)
                value = DigitsToKanjiNumerals(value);
            value = verticalDashes(value, vertical);
        }
        addition.SetCaption(caption);
    }
    addition.SetValue(value);
}

} // namespace

void FillPreview(TSenderRect& Block, const TSenderRecord& Sender, const TDataFormRec& Form) {
    Block.ClearContent();
    const SenderTargets targets = targetsOf(Block);
    const bool vertical = Block.GetHorizontal() == 0;

    targets.postalCode->SetPostalCode(postalCodeText(Sender, Form.SendPosMark));

    const std::array<QString, 3> lines = {fullWidth(Sender.Tdfkn.text() + Sender.Adrs1.text()),
                                          fullWidth(Sender.Adrs2.text()),
                                          fullWidth(Sender.Adrs3.text())};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& [address, line] = targets.addressLines[i];
        address->SetLine(line, addressLine(lines[i], Form, vertical));
    }

    TNameRect& name = *targets.name;
    const QString fullName = ToFullWidthW(DecodeWideText(Sender.Name.text()));
    name.SetHonor(QString());
    name.SetNameKind(static_cast<std::uint8_t>(Sender.SelectInfo));
    name.SetIgnoreName(0);
    if (Sender.SelectInfo == 1) {
        fillJointNames(name, Sender, Form, fullName);
    } else {
        if (Sender.SelectInfo == 2 && !targets.company)
            name.SetIgnoreName(fullName.isEmpty() ? 1 : 0);
        name.SetName(fullName);
        if (Sender.SelectInfo == 2) {
            const std::vector<OrganisationTexts> texts = organisationTexts(Block, targets);
            const std::array<QString, 3> values = {fullWidth(Sender.Corp.text()),
                                                   fullWidth(Sender.Dptmnt.text()),
                                                   fullWidth(Sender.Post.text())};
            for (std::size_t i = 0; i < texts.size(); ++i)
                texts[i].set(values[i]);
            if (!targets.company && name.IgnoreName)
                moveOrganisationIntoName(name);
        }
    }
    applyNameRules(Block, targets, Form, vertical);

    name.SetCharSpace(Form.CharSpace ? 1 : 0);
    if (targets.company) {
        for (TCorpRect* line : {&Block.GetCorp(), Block.GetDptmnt(0), &Block.GetPost()})
            line->SetCorpBreak(Form.CorpBreak ? 1 : 0);
    } else {
        name.SetCorpBreak(Form.CorpBreak ? 1 : 0);
    }
    for (TAdditionRect* addition : targets.additions)
        fillContact(*addition, Sender, Form, vertical);
}
