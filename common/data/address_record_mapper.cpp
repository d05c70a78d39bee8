/*
 * Moves a TAddressRecord to and from the current row of a book table through TableCursor, reaching
 * each field with adrsField by name and position. Reading trims most texts, passes phone numbers
 * through HyphenatePhoneText, and keeps encrypted and protected values and the symbol mark exactly
 * as stored. It also leaves a memo absent when its stored text is empty. Writing mirrors this:
 * phone numbers are stored through FilterNumberChars with Digits, and empty memos are cleared.
 * WriteAddressRecord never writes RecNo, and both functions visit the fields in the table's order.
 */
#include "common/data/address_record_mapper.h"

#include "common/bindings/hyphen_library.h"
#include "common/text/text_helpers.h"

namespace {

// Each numbered field group beside the record's array that holds it; the protected fields
// keep their stored form, blanks and all.
enum class Blanks { Trim, Keep };

// The field list and the record's array share Count, so a group whose list and array differ in
// length does not compile.
template <typename Text, std::size_t Count>
void readTexts(TableCursor& cursor, const std::array<AdrsField, Count>& fields,
               std::array<Text, Count>& texts, Blanks blanks) {
    for (std::size_t i = 0; i < Count; ++i) {
        const AnsiString stored = adrsField(cursor, fields[i]).asString();
        texts[i] = blanks == Blanks::Trim ? stored.trimmed() : stored;
    }
}

template <typename Text, std::size_t Count>
void writeTexts(TableCursor& cursor, const std::array<AdrsField, Count>& fields,
                const std::array<Text, Count>& texts) {
    for (std::size_t i = 0; i < Count; ++i)
        adrsField(cursor, fields[i]).setString(texts[i].text());
}

AnsiString trimmedText(TableCursor& cursor, AdrsField field) {
    return adrsField(cursor, field).asString().trimmed();
}

AnsiString phoneText(TableCursor& cursor, AdrsField field) {
    return HyphenatePhoneText(adrsField(cursor, field).asString());
}

// An empty stored memo reads as absent, which is how the record marks an empty memo.
std::optional<AnsiStringList> memoLines(TableCursor& cursor, AdrsField field) {
    const TableField memo = adrsField(cursor, field);
    if (memo.asString().empty())
        return std::nullopt;
    return memo.asLines();
}

void writeMemo(TableCursor& cursor, AdrsField field, const std::optional<AnsiStringList>& lines) {
    // A list that is present but empty is cleared too, so after a write and a read it comes back
    // absent.
    if (lines && !lines->empty())
        adrsField(cursor, field).setLines(*lines);
    else
        adrsField(cursor, field).clear();
}

void writeDigits(TableCursor& cursor, AdrsField field, const AnsiString& number) {
    // The hyphenated number held in memory is stored as the characters FilterNumberChars keeps for
    // NumberChars::Digits, the counterpart of HyphenatePhoneText on reading.
    adrsField(cursor, field).setString(FilterNumberChars(number, NumberChars::Digits));
}

} // namespace

// The enum's position is passed as the field index, so the order of AdrsField must match the
// table's layout.
TableField adrsField(TableCursor& cursor, AdrsField field) {
    // A book's table keeps its fields in the enum's order.
    return cursor.field(AdrsFieldName(field), static_cast<int>(field));
}

// text trims the stored value, while stored returns it untouched for values whose exact form
// matters.
TAddressRecord ReadAddressRecord(TableCursor& cursor) {
    const auto integer = [&](AdrsField field) { return adrsField(cursor, field).asInteger(); };
    const auto boolean = [&](AdrsField field) { return adrsField(cursor, field).asBoolean(); };
    const auto text = [&](AdrsField field) { return trimmedText(cursor, field); };
    const auto stored = [&](AdrsField field) { return adrsField(cursor, field).asString(); };

    TAddressRecord record;
    record.RecNo = integer(AdrsField::RecNo);
    record.Group = integer(AdrsField::Group);
    record.CustomCode = text(AdrsField::CustomCode);
    record.Tel = phoneText(cursor, AdrsField::Tel);
    record.TelDiv = integer(AdrsField::TelDiv);
    record.Fax = phoneText(cursor, AdrsField::Fax);
    record.PubDate = text(AdrsField::PubDate);
    record.Portable1 = phoneText(cursor, AdrsField::Portable1);
    record.Portable2 = phoneText(cursor, AdrsField::Portable2);
    record.Pos = text(AdrsField::Pos);
    record.Tdfkn = text(AdrsField::Tdfkn);
    record.Adrs1 = text(AdrsField::Adrs1);
    record.Adrs2 = text(AdrsField::Adrs2);
    record.Adrs3 = text(AdrsField::Adrs3);
    record.AdrsKana = text(AdrsField::AdrsKana);
    record.JisCode = text(AdrsField::JisCode);
    record.KajoCode = text(AdrsField::KajoCode);
    record.Latitude = integer(AdrsField::Latitude);
    record.Longitude = integer(AdrsField::Longitude);
    record.PrivCorp = boolean(AdrsField::PrivCorp);
    // MyNumber is kept untrimmed because its stored form is encrypted.
    record.MyNumber = stored(AdrsField::MyNumber);
    record.CorpKanji = text(AdrsField::CorpKanji);
    record.CorpKana = text(AdrsField::CorpKana);
    record.Dptmnt = text(AdrsField::Dptmnt);
    record.Post = text(AdrsField::Post);
    record.EmployeeNo = text(AdrsField::EmployeeNo);
    record.NameKanji = text(AdrsField::NameKanji);
    record.NameKana = text(AdrsField::NameKana);
    record.Honor = text(AdrsField::Honor);
    record.IgnoreName = boolean(AdrsField::IgnoreName);
    record.URL = text(AdrsField::URL);
    record.EMail1 = text(AdrsField::EMail1);
    record.EMail2 = text(AdrsField::EMail2);
    readTexts(cursor, AdrsJointFields, record.Joint, Blanks::Trim);
    readTexts(cursor, AdrsJointHonorFields, record.JointHonor, Blanks::Trim);
    // The encrypted joint numbers keep their blanks, like MyNumber, while names and honorifics are
    // trimmed.
    readTexts(cursor, AdrsJointMyNumberFields, record.JointMyNumber, Blanks::Keep);
    record.JointOwner = integer(AdrsField::JointOwner);
    record.JointPrint = boolean(AdrsField::JointPrint);
    // The loop runs over the record's array size, indexing AdrsJointPrintFields by the same
    // position.
    for (std::size_t i = 0; i < record.JointPrints.size(); ++i)
        record.JointPrints[i] = boolean(AdrsJointPrintFields[i]);
    record.PrintTarget = integer(AdrsField::PrintTarget);
    record.Sender = integer(AdrsField::Sender);
    readTexts(cursor, AdrsKeywordFields, record.Keyword, Blanks::Trim);
    record.Note = memoLines(cursor, AdrsField::Note);
    // The protected memo lines keep their stored form, blanks included.
    readTexts(cursor, AdrsProtectMemoFields, record.ProtectMemo, Blanks::Keep);
    record.ProtectNote = stored(AdrsField::ProtectNote);
    record.ExtLink = memoLines(cursor, AdrsField::ExtLink);
    // The symbol mark is read as stored without trimming, and SymbolMark is written back the same
    // way.
    record.SymbolMark = stored(AdrsField::SymbolMark);
    record.SymbolColor = integer(AdrsField::SymbolColor);
    record.AddDateTime = adrsField(cursor, AdrsField::AddDateTime).asDateTime();
    record.UpdDateTime = adrsField(cursor, AdrsField::UpdDateTime).asDateTime();
    record.CodeMain = integer(AdrsField::CodeMain);
    record.CodeSub = integer(AdrsField::CodeSub);
    record.CodeGenre = integer(AdrsField::CodeGenre);
    return record;
}

// RecNo is read but not written here, so the record number stays as the table holds it.
void WriteAddressRecord(const TAddressRecord& record, TableCursor& cursor) {
    const auto integer = [&](AdrsField field, std::int32_t value) {
        adrsField(cursor, field).setInteger(value);
    };
    const auto boolean = [&](AdrsField field, bool value) {
        adrsField(cursor, field).setBoolean(value);
    };
    // Takes any of the record's text types, which all give their text through text().
    const auto text = [&](AdrsField field, const auto& value) {
        adrsField(cursor, field).setString(value.text());
    };

    integer(AdrsField::Group, record.Group);
    text(AdrsField::CustomCode, record.CustomCode);
    // Tel, Fax and both portable numbers are written the same way, undoing the hyphenation done on
    // reading.
    writeDigits(cursor, AdrsField::Tel, record.Tel.text());
    integer(AdrsField::TelDiv, record.TelDiv);
    writeDigits(cursor, AdrsField::Fax, record.Fax.text());
    text(AdrsField::PubDate, record.PubDate);
    writeDigits(cursor, AdrsField::Portable1, record.Portable1.text());
    writeDigits(cursor, AdrsField::Portable2, record.Portable2.text());
    text(AdrsField::Pos, record.Pos);
    text(AdrsField::Tdfkn, record.Tdfkn);
    text(AdrsField::Adrs1, record.Adrs1);
    text(AdrsField::Adrs2, record.Adrs2);
    text(AdrsField::Adrs3, record.Adrs3);
    text(AdrsField::AdrsKana, record.AdrsKana);
    text(AdrsField::JisCode, record.JisCode);
    text(AdrsField::KajoCode, record.KajoCode);
    integer(AdrsField::Latitude, record.Latitude);
    integer(AdrsField::Longitude, record.Longitude);
    boolean(AdrsField::PrivCorp, record.PrivCorp);
    text(AdrsField::MyNumber, record.MyNumber);
    text(AdrsField::CorpKanji, record.CorpKanji);
    text(AdrsField::CorpKana, record.CorpKana);
    text(AdrsField::Dptmnt, record.Dptmnt);
    text(AdrsField::Post, record.Post);
    text(AdrsField::EmployeeNo, record.EmployeeNo);
    text(AdrsField::NameKanji, record.NameKanji);
    text(AdrsField::NameKana, record.NameKana);
    text(AdrsField::Honor, record.Honor);
    boolean(AdrsField::IgnoreName, record.IgnoreName);
    text(AdrsField::URL, record.URL);
    text(AdrsField::EMail1, record.EMail1);
    text(AdrsField::EMail2, record.EMail2);
    writeTexts(cursor, AdrsJointFields, record.Joint);
    writeTexts(cursor, AdrsJointHonorFields, record.JointHonor);
    writeTexts(cursor, AdrsJointMyNumberFields, record.JointMyNumber);
    integer(AdrsField::JointOwner, record.JointOwner);
    boolean(AdrsField::JointPrint, record.JointPrint);
    for (std::size_t i = 0; i < record.JointPrints.size(); ++i)
        boolean(AdrsJointPrintFields[i], record.JointPrints[i]);
    integer(AdrsField::PrintTarget, record.PrintTarget);
    integer(AdrsField::Sender, record.Sender);
    writeTexts(cursor, AdrsKeywordFields, record.Keyword);
    writeMemo(cursor, AdrsField::Note, record.Note);
    writeTexts(cursor, AdrsProtectMemoFields, record.ProtectMemo);
    text(AdrsField::ProtectNote, record.ProtectNote);
    writeMemo(cursor, AdrsField::ExtLink, record.ExtLink);
    text(AdrsField::SymbolMark, record.SymbolMark);
    integer(AdrsField::SymbolColor, record.SymbolColor);
    // Both timestamps go back through setDateTime from the doubles that asDateTime read.
    adrsField(cursor, AdrsField::AddDateTime).setDateTime(record.AddDateTime);
    adrsField(cursor, AdrsField::UpdDateTime).setDateTime(record.UpdDateTime);
    integer(AdrsField::CodeMain, record.CodeMain);
    integer(AdrsField::CodeSub, record.CodeSub);
    integer(AdrsField::CodeGenre, record.CodeGenre);
}
