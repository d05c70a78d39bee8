#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct ProgramState;
class Table;

// The seven address fields of a record as stored (not trimmed).
struct AddressFields {
    AnsiString Tdfkn;
    AnsiString Adrs1;
    AnsiString Adrs2;
    AnsiString Adrs3;
    AnsiString Pos;
    AnsiString JisCode;
    AnsiString AdrsKana;

    friend bool operator==(const AddressFields&, const AddressFields&) = default;
};

// The postal-code look-up of the phone-book search, as the address conversion asks it.
class PostalCodeLookUp {
public:
    virtual ~PostalCodeLookUp() = default;
    // The number the look-up keeps in the last two bytes of the first municipality of the code
    // (its large-volume offices), or nothing when the code is not found. May raise.
    virtual std::optional<int> FirstCityOffices(const AnsiString& code) = 0;
};
// Creates the look-up for a run; raises when it cannot be created.
using PostalCodeLookUpFactory = std::function<std::unique_ptr<PostalCodeLookUp>()>;

// What the address and postal-code conversion does, without widgets: a safety copy of the open
// book's table into backup.cap/, then every address run through the address conversion
// library (Nerabel.dll) and the postal-code and reading library (Gasvelt.dll).
class TConvertAdrsPosRules {
public:
    TConvertAdrsPosRules(const ProgramState& state, PostalCodeLookUpFactory createLookUp);

    // Where the libraries are loaded from (the program folder) and where their data lie.
    QString LibraryFolder;
    QString LibraryDataFolder;

    bool MakeSafetyCopy();
    // Loads both libraries (a missing one has shown its message and converts nothing), creates
    // the look-up, converts every record and unloads everything again in any case.
    std::int64_t Convert(Table& book, const std::function<void()>& step);
    // A record whose converted address would not fit the library's fields or the table's is
    // left as it was and counted in NotKeptCount instead: nothing of an address may be lost.
    std::int64_t ConvertRecords(Table& book, const std::function<void()>& step);
    std::int64_t NotKeptCount = 0;
    // What became of one record's fields: TooLong leaves them as they were.
    enum class TChange { None, Converted, TooLong };
    TChange ConvertRecord(AddressFields& fields);
    // The first 100 bytes of rest (never half a character) in Adrs2, what follows in Adrs3.
    static void SplitAddress(const AnsiString& rest, AddressFields& fields);
    bool IsKnownPostalCode(const AnsiString& code);

    // With a line for the records left unconverted because their address would not fit.
    static QString CompletionText(std::int64_t total, std::int64_t converted,
                                  std::int64_t notKept = 0);

    static constexpr const char* QuestionText =
        "アドレス帳に登録してあるデータの住所・郵便番号変換を行います  \r\nよろしいですか？  ";

private:
    const ProgramState& state_;
    PostalCodeLookUpFactory createLookUp_;
    std::unique_ptr<PostalCodeLookUp> lookUp_;
};
