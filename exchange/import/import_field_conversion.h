#pragma once

#include "base/ansi_string.h"
#include "common/data/address_record.h"
#include "exchange/import/imported_number.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// Turns the texts of one imported line (the values of the 79 import items) into address-book
// fields: a whole new record for an add, or the changes to a stored record for an update.
// Values are CP932 text as the file holds it.

// The values of items 1..79 (index 0 unused) and whether each item has a source in the map.
struct ImportItemValues {
    std::array<AnsiString, 80> Values;
    std::array<bool, 80> HasSource{};

    const AnsiString& operator[](int item) const {
        return Values.at(static_cast<std::size_t>(item));
    }
    bool has(int item) const { return HasSource.at(static_cast<std::size_t>(item)); }
};

// What the address completion of an add learns from the phone-book search's address parser.
struct CompletedAddress {
    AnsiString PostalCode;
    AnsiString JisCode;
    AnsiString KajoCode;
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;
};

// The free-text address parser, as the add uses it; false when the address was not found.
class ImportAddressParser {
public:
    virtual ~ImportAddressParser() = default;
    virtual bool parse(const AnsiString& address, CompletedAddress& result) = 0;
};

// Makes the address parser of the added records' completion; it may raise when its library
// is missing, which ends the run before the first line.
using ImportAddressParserMaker = std::function<std::unique_ptr<ImportAddressParser>()>;

struct ImportSenderEntry {
    AnsiString Title;
    std::int32_t RecNo = 0;
};

// Everything besides the line that the conversion reads.
struct ImportConversionContext {
    std::span<const AnsiString> GroupNames; // index 0 is "指定なし"
    std::vector<ImportSenderEntry> Senders;
    AnsiString FieldKey;
    bool AutoSupplement = true;
    bool SetCorp = false;
    int SetCorpType = 0; // 0 every record with a company name, 1 only those without a name
    bool PriorityClass = true;
    ImportAddressParser* AddressParser = nullptr; // none: no completion
};

// What the record does not get of a value, item by item, so that nothing is lost unseen.
enum class ImportCutKind {
    // A value longer than its field holds: the field keeps its head, whole characters only, and
    // CutOff is the rest.
    TooLong,
    // A number given with words or a second number: the field keeps the first number and CutOff
    // is the value whole.
    NotOnlyNumber,
    // A number given after a caller-ID prefix (184, 186): the field keeps the number after it
    // and CutOff is the value whole.
    CallerIdPrefix,
    // Another country's telephone number, which no field of the book can dial: the field keeps
    // nothing of it and CutOff is the value whole.
    ForeignNumber,
    // A number item's value that gives no number ("同上", "不明", "-", "+81" alone): the field
    // keeps what it held (an add leaves it empty) and CutOff is the value whole. Only an empty
    // value clears a number.
    NoNumber,
    // A telephone number of more digits than any number of Japan that begins as it does has,
    // which would dial someone else: the field keeps what it held (an add leaves it empty) and
    // CutOff is the value whole.
    WrongLength,
};
struct ImportValueCut {
    int Item = 0;
    AnsiString CutOff;
    ImportCutKind Kind = ImportCutKind::TooLong;
};
using ImportValueCuts = std::vector<ImportValueCut>;

// A complete new record from the line; fields without a source get their defaults. Raises
// EConvertError for a coordinate that is not a number. The values cut to their fields are
// added to cuts when given.
TAddressRecord BuildImportedRecord(const ImportItemValues& values,
                                   const ImportConversionContext& context,
                                   ImportValueCuts* cuts = nullptr);
// Writes the converted value of every item with a source that differs from the record; true
// when anything changed (the update time is then set too). The values of the items with a
// source that are cut to their fields are added to cuts when given.
bool ApplyImportedChanges(const ImportItemValues& values, const ImportConversionContext& context,
                          TAddressRecord& record, ImportValueCuts* cuts = nullptr);

// A group name value (item 1) as the group dialog would store it, which is how it is compared
// with the book's names.
AnsiString ImportedGroupName(const AnsiString& value);
// Whether a group name value (item 1) names a group the book does not have, so that its record
// would arrive without the group the line gives it; an empty value names none.
bool NamesMissingGroup(const AnsiString& value, std::span<const AnsiString> groupNames);

// The single rules, shared by both ways.

// The four address fields; an absent field is left alone by an update. CutOff is the end of
// the address that Adrs3 has no room for.
struct ImportedAddress {
    std::optional<AnsiString> Tdfkn, Adrs1, Adrs2, Adrs3;
    AnsiString CutOff;
};
// The three address items (absent: the item has no source) split into the address fields, the
// part beyond each field's width carried into the next without splitting a character.
ImportedAddress SplitImportedAddress(const std::optional<AnsiString>& address1,
                                     const std::optional<AnsiString>& address2,
                                     const std::optional<AnsiString>& address3);

// A latitude or longitude in milliseconds of arc; 0 for empty, too long or out-of-range text.
// Raises EConvertError for text that is not a number.
std::int32_t ImportedCoordinate(const AnsiString& value);
// The year and month of an update, when the value holds a valid one.
std::optional<AnsiString> UpdatedPubDate(const AnsiString& value);
// "$" + the value read as hexadecimal; 8380223 when that fails.
std::int32_t ImportedSymbolColor(const AnsiString& value);
// A memo cut into lines at every TAB, blanks and empty lines kept; nothing for an empty value.
std::optional<AnsiStringList> ImportedMemo(const AnsiString& value);
// A name in the stored wide form, at most maxUnits UTF-16 units; a character outside the
// basic plane is never cut in half.
AnsiString EncodeImportedName(const QString& value, int maxUnits);
// The add's registration time; the current time when the digits form no valid date and time.
double ImportedAddDateTime(const AnsiString& date, const AnsiString& time);
// The update's registration time; nothing unless both form a valid date and time.
std::optional<double> UpdatedAddDateTime(const AnsiString& date, const AnsiString& time);
