/*
 * Turns stored contact fields into printable text: full-width conversion, postal code marks, the
 * address and name options of a TDataFormRec, split person names and contact lines. Each function
 * returns new text and keeps no state. The vertical flag only decides the final dash replacement.
 */
#include "printdialogs/objectdialogs/printed_texts.h"

#include "base/cp932_codec.h"
#include "common/bindings/hyphen_library.h"
#include "common/text/japanese_text.h"
#include "layoutobjects/objects/draw_rect.h"

namespace {

bool isPhoneCaption(const QString& caption) {
    // Whole-caption, case-insensitive match: "tel" matches but "TEL1" does not.
    for (const char16_t* phone : {u"TEL", u"FAX", u"TEL/FAX", u"携帯"})
        if (caption.compare(QString::fromUtf16(phone), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Mail and web addresses are printed as typed.
bool keptAsTyped(const QString& caption) {
    const QString upper = caption.toUpper();
    // Any caption containing one of these fragments, e.g. "PC mail", keeps its value as typed.
    return caption.contains(QStringLiteral("メール")) ||
           caption.contains(QStringLiteral("E-Mail")) || upper.contains(QStringLiteral("MAIL")) ||
           upper.contains(QStringLiteral("HP")) || upper.contains(QStringLiteral("URL"));
}

QString companyTypes(const QString& text, std::int32_t corpOmit, bool fullWidthBrackets) {
    // corpOmit 1 abbreviates, 2 expands, and any other value leaves the text as it is.
    if (corpOmit == 1)
        return AbbreviateCompanyTypes(text, fullWidthBrackets);
    if (corpOmit == 2)
        return ExpandCompanyTypes(text);
    return text;
}

} // namespace

QString FullWidthText(const AnsiString& text) {
    return toWide(ToFullWidth(text));
}

QString PostalCodeText(const AnsiString& code, std::int32_t mark) {
    QString text = FullWidthText(code);
    // Empty codes, and marks other than 1 or 2, come back only widened.
    if (text.isEmpty() || (mark != 1 && mark != 2))
        return text;
    // The hyphen goes after the third character, so seven digits become three, a hyphen and four;
    // mark 1 also puts the postal mark in front.
    if (text.size() > 3)
        text.insert(3, u'-');
    return mark == 1 ? QStringLiteral("〒") + text : text;
}

QString VerticalDashes(const QString& text, bool vertical) {
    return vertical ? ReplaceDashes(text, DashReplacement::LongVowelMark) : text;
}

QString AddressLineText(const QString& line, const TDataFormRec& form, bool vertical) {
    QString text = line;
    // Prefecture names are stripped and numerals converted before dashes become particles, and the
    // vertical dash replacement runs last.
    if (form.HideTdfkn)
        text = StripPrefectureNames(text);
    if (form.ChineseNumeral)
        text = DigitsToKanjiNumerals(text);
    if (form.Connect)
        text = ReplaceDashes(text, DashReplacement::Particle);
    return VerticalDashes(text, vertical);
}

TSplitName SplitPersonName(const QString& text) {
    QString normal;
    NormaliseNameSeparator(text, normal);
    const qsizetype blank = normal.indexOf(u' ');
    // With no space, the whole normalised text becomes the given part and the family part is
    // empty; otherwise the family part keeps its trailing space.
    if (blank < 0)
        return {QString(), normal};
    return {normal.left(blank + 1), normal.mid(blank + 1)};
}

QString JointNameText(const TSplitName& joint, const TSplitName& own, bool blockHasName) {
    // A joint name with its own non-blank family different from the owner's is printed whole.
    // Otherwise only its given name is used, after a single space when the block already shows the
    // name, else after the owner's family.
    if (!joint.family.trimmed().isEmpty() && joint.family != own.family)
        return joint.family + joint.given;
    if (blockHasName)
        return QStringLiteral(" ") + joint.given;
    return own.family + joint.given;
}

QString NameLineText(const QString& text, const TDataFormRec& form, bool fullWidthBrackets,
                     bool vertical) {
    QString result = companyTypes(text, form.CorpOmit, fullWidthBrackets);
    if (form.ChineseNumeral)
        result = DigitsToKanjiNumerals(result);
    return VerticalDashes(result, vertical);
}

TContactText ContactText(const AnsiString& head, const AnsiString& value, const TDataFormRec& form,
                         bool vertical) {
    TContactText contact{toWide(head), toWide(value), false};
    // An empty value returns with hasCaption false, so only filled contacts are marked as having a
    // caption.
    if (contact.value.isEmpty())
        return contact;
    // Hyphenation works from the original value and replaces the converted copy.
    if (isPhoneCaption(contact.caption))
        contact.value = toWide(HyphenatePhoneText(value));
    // Mail and web values skip widening, kanji numerals and vertical dashes; other captions and
    // values are widened and get all three.
    if (!keptAsTyped(contact.caption)) {
        contact.caption = ToFullWidthW(contact.caption);
        contact.value = ToFullWidthW(contact.value);
        if (form.ChineseNumeral)
            contact.value = DigitsToKanjiNumerals(contact.value);
        contact.value = VerticalDashes(contact.value, vertical);
    }
    contact.hasCaption = true;
    return contact;
}
