/*
 * Fills the recipient frames of the current frame set from one address record. FillRecipientFrames
 * finds the frames by role, clears them, picks the record and builds a MergeStyle from the
 * layout's data form. The helpers then write the postal code, address lines, name, organisation
 * lines, label additions and barcode. Names take two passes. fillPersonalName or fillCompanyName
 * first place the texts and honorifics. applyNameRules then formats every name and organisation
 * line.
 */
#include "printeditors/core/fill/recipient_merge.h"

#include "base/cp932_codec.h"
#include "common/bindings/hyphen_library.h"
#include "common/codecs/text_codecs.h"
#include "common/text/japanese_text.h"
#include "common/text/text_helpers.h"
#include "printdialogs/objectdialogs/printed_texts.h"
#include "printeditors/core/fill/barcode_fill.h"
#include "printeditors/core/frames/frame_roles.h"
#include "printeditors/core/page/editor_page.h"

namespace {

QString wide(const AnsiString& text) {
    return toWide(text);
}

// What a fill of one record needs besides the frames.
struct MergeStyle {
    const TDataFormRec& form;
    bool vertical;
    bool honorifics; // business cards print none
    QString defaultHonor;

    // A record's honorific, or the default one when it has none.
    QString honorOr(const QString& honor) const {
        // Without honorifics, even a record's own honorific is dropped.
        if (!honorifics)
            return {};
        return honor.isEmpty() ? defaultHonor : honor;
    }
};

void fillAddress(const TFrameRoles& roles, const TAddressRecord& record, const MergeStyle& style) {
    // The prefecture and the first address line share the first line, and every line is made full
    // width.
    const std::array<QString, 3> lines = {FullWidthText(record.Tdfkn.text() + record.Adrs1.text()),
                                          FullWidthText(record.Adrs2.text()),
                                          FullWidthText(record.Adrs3.text())};
    for (int i = 0; i < 3; ++i) {
        // Each address line goes to the frame and line index that the roles give for it.
        const auto [frame, line] = roles.AddressLine(i);
        frame->SetLine(
            line, AddressLineText(lines[static_cast<std::size_t>(i)], style.form, style.vertical));
    }
}

void appendJoint(TNameRect& name, const QString& text, const QString& honor) {
    // Appends after the existing joint entries by growing the count by one.
    const int entry = name.GetJointCount();
    name.SetJointCount(entry + 1);
    name.SetJoint(entry, text);
    name.SetJointHonor(entry, honor);
}

void setName(TNameRect& name, const QString& text, const QString& honor) {
    name.SetName(text);
    name.SetHonor(honor);
}

QString jointText(const TAddressRecord& record, std::size_t index) {
    return DecodeWideText(record.Joint[index].text());
}

// A person: the own name, or the joint owner's in its place, then the printed joint names.
void fillPersonalName(TNameRect& name, const TAddressRecord& record, const QString& fullName,
                      const QString& honor, const MergeStyle& style) {
    TSplitName own = SplitPersonName(fullName);
    const std::int32_t owner = record.JointOwner;
    // JointOwner counts from 1 to 5. Any other value, or an empty joint name at that place, means
    // the own name prints.
    const bool hasOwner = owner >= 1 && owner <= 5 &&
                          !jointText(record, static_cast<std::size_t>(owner - 1)).isEmpty();
    if (hasOwner) {
        const auto k = static_cast<std::size_t>(owner - 1);
        const TSplitName joint = SplitPersonName(ToFullWidthW(jointText(record, k)));
        // A joint owner with a different family name prints whole, and own becomes {that family,
        // own full name}, so the own person later joins as one given part. With the same or no
        // family name, only the joint's given name follows the own family name.
        if (!joint.family.trimmed().isEmpty() && joint.family != own.family) {
            setName(name, joint.family + joint.given,
                    style.honorOr(wide(record.JointHonor[k].text())));
            own = {joint.family, own.family + own.given};
        } else {
            setName(name, own.family + joint.given,
                    style.honorOr(wide(record.JointHonor[k].text())));
        }
        // Joint printing restarts the joint list with the own person's name and honorific.
        if (record.JointPrint) {
            name.SetJointCount(0);
            appendJoint(name, own.given, honor);
        }
    } else if (record.JointPrint) {
        setName(name, own.family + own.given, honor);
    }
    // The owner's entry is skipped because it already took the name. While the name is still
    // empty, the first printed joint takes it; later joints are appended.
    for (std::size_t i = 0; i < record.Joint.size(); ++i) {
        if ((hasOwner && i == static_cast<std::size_t>(owner - 1)) || !record.JointPrints[i])
            continue;
        const QString decoded = jointText(record, i);
        if (decoded.isEmpty())
            continue;
        const QString text =
            JointNameText(SplitPersonName(ToFullWidthW(decoded)), own, !name.Name.isEmpty());
        const QString jointHonor = style.honorOr(FullWidthText(record.JointHonor[i].text()));
        if (name.Name.isEmpty())
            setName(name, text, jointHonor);
        else
            appendJoint(name, text, jointHonor);
    }
    name.SetAlignment(style.form.NameAlign);
}

QString departmentOf(const TNameRect& name, int line) {
    QString text;
    name.GetDptmnt(line, text);
    return text;
}

// Without a name the lowest organisation line takes the name's place, with its honorific.
void promoteOrganisationLine(TNameRect& name, const MergeStyle& style) {
    const QString post = departmentOf(name, 2);
    const QString department = departmentOf(name, 0);
    const QString postHonor = style.honorifics ? wide(style.form.PostHonor.text()) : QString();
    const QString corpHonor = style.honorifics ? wide(style.form.CorpHonor.text()) : QString();
    if (!post.isEmpty()) {
        setName(name, post, postHonor);
        name.SetPost(QString());
    } else if (!department.isEmpty()) {
        setName(name, department, corpHonor);
        name.SetDptmnt(0, QString());
    } else if (!name.CorpName.isEmpty()) {
        setName(name, name.CorpName, corpHonor);
        name.SetCorpName(QString());
    } else {
        setName(name, QString(), QString());
    }
}

// In the individual set the first shown line of position, department and company carries the
// honorific when the name does not.
void honourFirstOrganisationLine(const TFrameRoles& roles, const MergeStyle& style) {
    const std::array<std::pair<TCorpRect*, QString>, 3> order = {{
        {roles.organisation[2], wide(style.form.PostHonor.text())},
        {roles.organisation[1], wide(style.form.CorpHonor.text())},
        {roles.organisation[0], wide(style.form.CorpHonor.text())},
    }};
    // The name's honorific is cleared even when no line qualifies, and then nothing carries one.
    roles.name->SetHonor(QString());
    for (const auto& [line, honor] : order)
        if (line->GetVisible() != 0 && !line->Text.isEmpty()) {
            line->SetHonor(honor);
            return;
        }
}

void fillCompanyName(const TFrameRoles& roles, const TAddressRecord& record,
                     const QString& fullName, const QString& honor, const MergeStyle& style) {
    TNameRect& name = *roles.name;
    setName(name, fullName, honor);
    name.SetIgnoreName(record.IgnoreName ? 1 : 0);
    const std::array<QString, 3> lines = {FullWidthText(record.CorpKanji.text()),
                                          FullWidthText(record.Dptmnt.text()),
                                          FullWidthText(record.Post.text())};
    // Without organisation frames, company, department and post live in the name frame itself. An
    // empty name then forces IgnoreName, so that an organisation line is promoted.
    if (roles.organisation.empty()) {
        if (fullName.isEmpty())
            name.SetIgnoreName(1);
        name.SetCorpName(lines[0]);
        name.SetDptmnt(0, lines[1]);
        name.SetPost(lines[2]);
        if (name.IgnoreName)
            promoteOrganisationLine(name, style);
        return;
    }
    for (std::size_t i = 0; i < 3; ++i)
        roles.organisation[i]->SetText(lines[i]);
    // An ignored name is emptied but keeps its honorific. With honorifics on, the empty name then
    // passes the honorific to the first shown organisation line.
    if (name.IgnoreName)
        setName(name, QString(), name.Honor);
    if (style.honorifics && (name.Name.isEmpty() || name.GetVisible() == 0))
        honourFirstOrganisationLine(roles, style);
}

void applyNameRules(const TFrameRoles& roles, const MergeStyle& style) {
    TNameRect& name = *roles.name;
    // Names and joints go through NameLineText with true, organisation texts with false, each with
    // the writing direction.
    name.SetName(NameLineText(name.Name, style.form, true, style.vertical));
    for (int i = 0; i < name.GetJointCount(); ++i) {
        QString joint;
        name.GetJoint(i, joint);
        name.SetJoint(i, NameLineText(joint, style.form, true, style.vertical));
    }
    const auto organisation = [&](const QString& text) {
        return NameLineText(text, style.form, false, style.vertical);
    };
    // Organisation texts are formatted where they live: in the name frame when there are no
    // organisation frames, otherwise in those frames.
    if (roles.organisation.empty()) {
        name.SetCorpName(organisation(name.CorpName));
        name.SetDptmnt(0, organisation(departmentOf(name, 0)));
        name.SetPost(organisation(departmentOf(name, 2)));
    }
    for (TCorpRect* line : roles.organisation)
        line->SetText(organisation(line->Text));
    name.SetCharSpace(style.form.CharSpace ? 1 : 0);
    if (roles.organisation.empty())
        name.SetCorpBreak(style.form.CorpBreak ? 1 : 0);
    for (TCorpRect* line : roles.organisation)
        line->SetCorpBreak(style.form.CorpBreak ? 1 : 0);
}

void fillName(const TFrameRoles& roles, const TAddressRecord& record, const MergeStyle& style) {
    TNameRect& name = *roles.name;
    const QString fullName = ToFullWidthW(DecodeWideText(record.NameKanji.text()));
    // An empty record honorific takes the default only when there is a name, so a nameless company
    // gets none at this point.
    QString honor = style.honorifics ? FullWidthText(record.Honor.text()) : QString();
    if (!fullName.isEmpty() && honor.isEmpty())
        honor = style.honorOr(honor);
    // The name kind is 1 for a personal record and 2 otherwise, matching the branch below.
    name.SetNameKind(record.PrivCorp ? 1 : 2);
    // IgnoreName is reset first because the company path sets it from the record, and the frame
    // can still hold it from an earlier fill.
    name.SetIgnoreName(0);
    if (record.PrivCorp)
        fillPersonalName(name, record, fullName, honor, style);
    else
        fillCompanyName(roles, record, fullName, honor, style);
    // Formatting comes last, after texts may have moved between the name and organisation lines.
    applyNameRules(roles, style);
}

// A stored number: the bare digits, whatever the record shows for display.
AnsiString digitsOf(const AnsiString& number) {
    return FilterNumberChars(number, NumberChars::Digits);
}

QString phoneValue(const AnsiString& number, const MergeStyle& style) {
    // The number is reduced to digits, hyphenated and made full width, then optionally turned into
    // kanji numerals and vertical dashes.
    QString value = ToFullWidthW(toWide(HyphenatePhoneText(digitsOf(number))));
    if (style.form.ChineseNumeral)
        value = DigitsToKanjiNumerals(value);
    return VerticalDashes(value, style.vertical);
}

void fillPhoneItem(TAdditionRect& addition, const QString& caption, const AnsiString& number,
                   const MergeStyle& style) {
    addition.SetCaption(caption);
    addition.SetValue(phoneValue(number, style));
}

void fillTextItem(TAdditionRect& addition, const QString& caption, const AnsiString& text) {
    addition.SetCaption(caption);
    addition.SetValue(wide(text));
}

// The label editor's addition items, by each frame's item code.
void fillLabelAddition(TAdditionRect& addition, const TAddressRecord& record,
                       const MergeStyle& style, const QDate& today) {
    const std::uint8_t code = addition.ItemCode;
    // Code 1 writes the phone digits reversed, and only when the record has a phone; the other
    // codes write even an empty value. Codes 0, 8 and those above 18 leave the item as it is.
    if (code == 1 && !record.Tel.text().empty())
        addition.SetValue(wide(ReverseMbcsText(digitsOf(record.Tel.text()))));
    else if (code == 2)
        addition.SetValue(today.toString(QStringLiteral("yyyyMMdd")));
    else if (code == 3)
        fillPhoneItem(addition, QStringLiteral("ＴＥＬ"), record.Tel.text(), style);
    else if (code == 4)
        fillPhoneItem(addition, QStringLiteral("ＦＡＸ"), record.Fax.text(), style);
    else if (code == 5 || code == 6)
        fillPhoneItem(addition, QStringLiteral("携帯"),
                      (code == 5 ? record.Portable1 : record.Portable2).text(), style);
    else if (code == 7)
        fillTextItem(addition, QStringLiteral("URL"), record.URL.text());
    else if (code == 9 || code == 10)
        fillTextItem(addition, QStringLiteral("E-Mail"),
                     (code == 9 ? record.EMail1 : record.EMail2).text());
    else if (code >= 11 && code <= 18)
        addition.SetValue(wide(record.Keyword[code - 11u].text()));
}

} // namespace

TRecipientResult FillRecipientFrames(TEditorPage& page, TRecipientBook& book, std::int32_t RecNo,
                                     const TFillContext& context) {
    const bool label = page.profile().labelAdditions;
    const TFrameRoles roles = FrameRoles(page.FixedFrames(), false, label);
    // The frames are cleared before any check, so every early return leaves them empty.
    roles.Clear();
    // The label editor fills even in a sender-only layout; the other editors do not.
    if (!roles.Complete() || (!label && page.PrintTarget() == TPrintTarget::SenderOnly) ||
        book.RowCount() == 0)
        return {};
    // -1 stands for the first selected row, and a -1 from that lookup means nothing is selected.
    const std::int32_t recNo = RecNo == -1 ? book.FirstSelectedRecNo() : RecNo;
    if (recNo == -1)
        return {};
    // A record deleted meanwhile is left out rather than filled from another one.
    const std::optional<TAddressRecord> found = book.Record(recNo);
    if (!found)
        return {TRecipientFill::Missing, 0};
    const TAddressRecord& record = *found;
    const TDataFormRec& form = page.DataForm();
    // Business-card paper turns honorifics off.
    const bool card = page.PaperKind() == TPaperKind::BusinessCard;
    const MergeStyle style{form, WritesVertically(page), !card, wide(form.DefHonor.text())};

    roles.postalCode->SetPostalCode(PostalCodeText(record.Pos.text(), form.PosMark));
    fillAddress(roles, record, style);
    fillName(roles, record, style);
    if (label)
        for (TAdditionRect* addition : roles.additions)
            fillLabelAddition(*addition, record, style, context.today);
    // The customer barcode; the business cards have none, the label editor makes it in label
    // mode.
    if (page.profile().kind != TPrintDataKind::BusinessCard)
        FillBarcode(
            roles.barcode, record.Pos.text(),
            {record.Tdfkn.text() + record.Adrs1.text(), record.Adrs2.text(), record.Adrs3.text()},
            context);
    return {TRecipientFill::Filled, record.Sender};
}
