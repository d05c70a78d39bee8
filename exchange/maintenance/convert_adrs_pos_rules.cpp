/*
 * Converts every address record of the open book. The four address parts are joined and widened to
 * full width. Nerabel then gives the current municipality, and Gasvelt gives the JIS code, reading
 * and postal code. A record is written back only when nothing is lost. Convert loads both
 * libraries and the look-up behind a guard that releases them on every exit. ConvertRecords counts
 * the records it has to leave as they were. The helpers move text between AnsiString and the
 * libraries' fixed char arrays without splitting a double-byte character.
 */
#include "exchange/maintenance/convert_adrs_pos_rules.h"

#include "base/date_time.h"
#include "common/app/program_state.h"
#include "common/data/address_record_mapper.h"
#include "common/data/table_definitions.h"
#include "common/text/japanese_text.h"
#include "exchange/maintenance/address_libraries.h"
#include "exchange/maintenance/maintenance_steps.h"
#include "platform/table/table_cursor.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <exception>

namespace {

// Adrs2 takes at most 100 bytes of the rest, and whatever follows goes to Adrs3.
constexpr std::size_t Adrs2SplitBytes = 100;
constexpr std::size_t PostalCodeLength = 7;

// The record's fields in the order they are read and written back.
constexpr std::array<std::pair<AdrsField, AnsiString AddressFields::*>, 7> FieldMap{{
    {AdrsField::Tdfkn, &AddressFields::Tdfkn},
    {AdrsField::Adrs1, &AddressFields::Adrs1},
    {AdrsField::Adrs2, &AddressFields::Adrs2},
    {AdrsField::Adrs3, &AddressFields::Adrs3},
    {AdrsField::Pos, &AddressFields::Pos},
    {AdrsField::JisCode, &AddressFields::JisCode},
    {AdrsField::AdrsKana, &AddressFields::AdrsKana},
}};

// Reads up to the first NUL, or the whole array when it has none, so an unterminated field is
// never read past its end.
template <std::size_t N> AnsiString fieldText(const char (&field)[N]) {
    return AnsiString::fromBytes(field, strnlen(field, N));
}

// The library cuts what does not fit its fields, never half a character, and says nothing of
// it: a field without room for one more double-byte character before its end may have lost
// the text's tail.
template <std::size_t N> bool mayBeCut(const char (&field)[N]) {
    // Example: a 41-byte field holding 39 bytes gives 39 + 2 >= 41, so it may have been cut. A
    // field holding 38 bytes still had room and counts as whole.
    return strnlen(field, N) + 2 >= N;
}

bool keepsWholeAddress(const TNerabelOutput& out) {
    return !mayBeCut(out.Prefecture) && !mayBeCut(out.City) && !mayBeCut(out.Rest);
}

// Text into a NUL-terminated record field, never half a character.
template <std::size_t N> void putText(char (&field)[N], const AnsiString& text) {
    // N - 1 keeps the last byte free. No terminator is written, so the field must already be zero,
    // as the value-initialised inputs are.
    const AnsiString cut = text.truncated(N - 1);
    std::memcpy(field, cut.data(), cut.size());
}

// A folder as the system names it, which is not cut: a longer one is left empty.
template <std::size_t N> void putFolder(char (&field)[N], const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    // The size must be strictly below N so that the terminator byte stays zero. A path exactly N
    // bytes long is left empty as well.
    if (path.size() < static_cast<qsizetype>(N))
        std::memcpy(field, path.constData(), static_cast<std::size_t>(path.size()));
}

// Whether rest ends with tail, compared without regard to ASCII letter case, where the tail
// begins on a character of rest.
bool endsWithOnCharacter(const AnsiString& rest, const AnsiString& tail) {
    if (tail.size() > rest.size())
        return false;
    const std::size_t start = rest.size() - tail.size();
    // truncated(start) comes out shorter when start falls inside a double-byte character, so a
    // tail that begins mid-character is rejected.
    return rest.truncated(start).size() == start &&
           equalsAnsiNoCase(rest.view().substr(start), tail.view());
}

AddressFields readFields(TableCursor& cursor) {
    AddressFields fields;
    for (const auto& [field, member] : FieldMap)
        fields.*member = adrsField(cursor, field).asString();
    return fields;
}

// Compares byte lengths with the table's field definitions. One field that is too long rejects the
// whole record.
bool fitTheirFields(TableCursor& cursor, const AddressFields& fields) {
    return std::all_of(FieldMap.begin(), FieldMap.end(), [&](const auto& entry) {
        const auto& [field, member] = entry;
        return (fields.*member).size() <=
               static_cast<std::size_t>(adrsField(cursor, field).def().size);
    });
}

void writeFields(TableCursor& cursor, const AddressFields& fields) {
    for (const auto& [field, member] : FieldMap)
        adrsField(cursor, field).setString(fields.*member);
}

} // namespace

TConvertAdrsPosRules::TConvertAdrsPosRules(const ProgramState& state,
                                           PostalCodeLookUpFactory createLookUp)
    : LibraryFolder(state.ExeFolder), LibraryDataFolder(state.ExeFolder + "AddConv/"),
      state_(state), createLookUp_(std::move(createLookUp)) {}

bool TConvertAdrsPosRules::MakeSafetyCopy() {
    const AddressBookEntry* book = OpenBookEntry(state_);
    return book && ::MakeSafetyCopy(state_, AddressSafetyFolder, book, false);
}

// The guard is constructed before anything is loaded, so a raising factory or conversion still
// unloads both libraries and drops the look-up. Load results are ignored: a library that failed to
// load makes its Call answer false, and records simply get no change from it.
std::int64_t TConvertAdrsPosRules::Convert(Table& book, const std::function<void()>& step) {
    struct Loaded {
        TConvertAdrsPosRules& rules;
        ~Loaded() {
            UnloadNerabel();
            UnloadGasvelt();
            rules.lookUp_.reset();
        }
    } loaded{*this};
    LoadNerabel(LibraryFolder);
    LoadGasvelt(LibraryFolder);
    lookUp_ = createLookUp_();
    return ConvertRecords(book, step);
}

std::int64_t TConvertAdrsPosRules::ConvertRecords(Table& book, const std::function<void()>& step) {
    // Reset on every run so the completion text counts this run only.
    NotKeptCount = 0;
    return ConvertEveryRecord(
        book,
        [this](TableCursor& cursor) {
            AddressFields fields = readFields(cursor);
            const TChange change = ConvertRecord(fields);
            if (change == TChange::None)
                return false;
            // A TooLong result and a field too wide for the table are handled alike: the record is
            // not written and is counted.
            if (change == TChange::TooLong || !fitTheirFields(cursor, fields)) {
                ++NotKeptCount;
                return false;
            }
            writeFields(cursor, fields);
            // Only records actually written get a new update time.
            adrsField(cursor, AdrsField::UpdDateTime).setDateTime(currentDateTime());
            return true;
        },
        step);
}

TConvertAdrsPosRules::TChange TConvertAdrsPosRules::ConvertRecord(AddressFields& fields) {
    AnsiString address = fields.Tdfkn + fields.Adrs1 + fields.Adrs2 + fields.Adrs3;
    if (address.empty())
        return TChange::None;
    // What the library cannot take is kept and follows the converted rest.
    address = ToFullWidth(address);
    // head holds at most NerabelAddressBytes without splitting a character. overflow is the
    // remainder, which is added back after the converted rest.
    const AnsiString head = address.truncated(NerabelAddressBytes);
    const AnsiString overflow = address.mid(head.size());
    address = head;

    bool changed = false;
    std::int32_t resultCode = 0;
    TNerabelInput nerabelIn{};
    putText(nerabelIn.Address, address);
    putFolder(nerabelIn.DataFolder, LibraryDataFolder);
    TNerabelOutput nerabelOut{};
    if (CallCvtAdrs(nerabelIn, nerabelOut, resultCode)) {
        if (!keepsWholeAddress(nerabelOut))
            return TChange::TooLong;
        fields.Tdfkn = fieldText(nerabelOut.Prefecture);
        fields.Adrs1 = fieldText(nerabelOut.City);
        // Example with a 120-byte rest ending in Adrs3: with a 30-byte Adrs3, 90 <= 100, so Adrs2
        // takes the first 90 bytes and Adrs3 is kept. With a 10-byte Adrs3, 110 > 100, so Adrs2
        // gets 100 bytes and Adrs3 the last 20.
        const AnsiString rest = fieldText(nerabelOut.Rest).trimmed() + overflow;
        // Adrs3 stays only where what comes before it still fits into Adrs2; otherwise the
        // rest is split, so that widened text is not cut off.
        if (!fields.Adrs3.empty() && endsWithOnCharacter(rest, fields.Adrs3) &&
            rest.size() - fields.Adrs3.size() <= Adrs2SplitBytes)
            fields.Adrs2 = rest.mid(0, rest.size() - fields.Adrs3.size());
        else
            SplitAddress(rest, fields);
        // From here on, Gasvelt is asked about Nerabel's converted address rather than the widened
        // original.
        address = fieldText(nerabelOut.Address).trimmed();
        changed = true;
    }

    TGasveltInput gasveltIn{};
    putText(gasveltIn.Address, address);
    putFolder(gasveltIn.DataFolder, LibraryDataFolder);
    TGasveltOutput gasveltOut{};
    if (CallYAdrsTo(gasveltIn, gasveltOut, resultCode)) {
        // The JIS code and reading are replaced only when Nerabel changed the address. A new
        // postal code alone leaves them untouched.
        if (changed) {
            fields.JisCode = fieldText(gasveltOut.JisCode).trimmed();
            fields.AdrsKana = (fieldText(gasveltOut.PrefectureKana) +
                               fieldText(gasveltOut.CityKana) + fieldText(gasveltOut.RestKana))
                                  .trimmed();
        }
        const AnsiString postalCode = fieldText(gasveltOut.PostalCode).trimmed();
        // A stored code the look-up knows is kept even when Gasvelt answers differently. Otherwise
        // Gasvelt's code replaces it.
        if (postalCode != fields.Pos && !IsKnownPostalCode(fields.Pos)) {
            fields.Pos = postalCode;
            changed = true;
        }
    }
    return changed ? TChange::Converted : TChange::None;
}

void TConvertAdrsPosRules::SplitAddress(const AnsiString& rest, AddressFields& fields) {
    fields.Adrs2 = rest.truncated(Adrs2SplitBytes);
    fields.Adrs3 = rest.mid(fields.Adrs2.size());
}

bool TConvertAdrsPosRules::IsKnownPostalCode(const AnsiString& code) {
    // A code that is not exactly 7 bytes, or a run without a look-up, counts as unknown. A look-up
    // that raises also counts as unknown instead of stopping the run.
    if (code.size() != PostalCodeLength || !lookUp_)
        return false;
    try {
        const std::optional<int> offices = lookUp_->FirstCityOffices(code);
        // A code that is found but whose number is 0 still counts as unknown.
        return offices && *offices > 0;
    } catch (const std::exception&) {
        return false;
    }
}

QString TConvertAdrsPosRules::CompletionText(std::int64_t total, std::int64_t converted,
                                             std::int64_t notKept) {
    QString text = ConversionCompletionText("住所・郵便番号変換が完了しました", total, converted);
    // The extra line appears only when at least one record was left unconverted.
    if (notKept > 0)
        text += QStringLiteral("\r\n  住所が長すぎて変換できなかった件数 = %1 件  ").arg(notKept);
    return text;
}
