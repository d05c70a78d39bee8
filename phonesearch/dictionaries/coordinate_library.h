#pragma once

#include "base/ansi_string.h"
#include "phonesearch/dictionaries/dic_address_result.h"
#include "phonesearch/dictionaries/dictionary_library.h"

#include "quarni17.h"

#include <QString>
#include <cstdint>

// The maker's address master library Pernide.dll, bound once for the whole program and shared
// by reference-counted holders: the free-text address parsing and the result builders of the
// area-code, postal-code and address look-ups refine an address with it (names, kana and the
// position of an 11-character address code). Load and free run on the GUI thread.

// Takes a reference, whatever follows. Only the first holder loads Folder + "Pernide.dll"
// (Folder ends with "/"): 0 loaded or held already, 101 the file cannot be loaded (the
// reference stays taken, so later loads answer 0 without loading and without a message), 102
// PRNDAdrs is missing (the library is freed and this reference dropped again). A failure shows
// the application's message box ("Pernide.dll\r\nDLLのロードに失敗しました" or
// "PRNDAdrs\r\n関数の割り当てに失敗しました", captions "Pernide.dll LoadLibrary Error" /
// "Pernide.dll GetProcAddress Error", stop icon).
std::int32_t LoadCoordinateLibrary(const QString& Folder);
// Drops one reference; the last one frees the library. Without references, nothing.
void FreeCoordinateLibrary();
// 103 while the library is not loaded; else Record zeroed and PRNDAdrs's answer (0 found).
std::int32_t CallCoordinateLookup(const AnsiString& AddressCode, TAddressMasterRecord& Record,
                                  const QString& DataFolder);
// The references held, for those who need to know.
int CoordinateLibraryReferences();

// One reference for a scope: loaded on construction, dropped on destruction unless the load
// dropped it itself (102).
class CoordinateLibraryHold {
public:
    explicit CoordinateLibraryHold(const QString& folder);
    ~CoordinateLibraryHold();
    CoordinateLibraryHold(const CoordinateLibraryHold&) = delete;
    CoordinateLibraryHold& operator=(const CoordinateLibraryHold&) = delete;

private:
    std::int32_t loadResult_;
};

// The address code of a JIS code and a town code: both texts, padded on the right with "0"
// and cut to 11 characters.
AnsiString CoordinateAddressCode(const AnsiString& jisCode, const AnsiString& townCode);
// A position of the address master (1/256 second of arc) in milliseconds of arc, rounded half
// away from zero; beyond the range of a signed 32-bit value it stays at the range's end.
std::int32_t CoordinateMilliseconds(std::uint32_t masterValue);

// Takes an address master record into an address record (TParsedAddress, TKykbnResult,
// TDicAddressResult): with replaceTexts the postal code, prefecture, city and town (town and
// aza joined) texts, always the position.
template <typename Record>
void applyAddressMaster(Record& record, const TAddressMasterRecord& master, bool replaceTexts) {
    if (replaceTexts) {
        setResultField(record.PostalCode, formatPostalCode(recordFieldText(master.PostalCode)));
        setResultField(record.PrefectureKana, recordFieldText(master.PrefectureKana));
        setResultField(record.PrefectureName, recordFieldText(master.PrefectureName));
        setResultField(record.CityKana, recordFieldText(master.CityKana));
        setResultField(record.CityName, recordFieldText(master.CityName));
        setResultField(record.TownKana,
                       recordFieldText(master.TownKana) + recordFieldText(master.AzaKana));
        setResultField(record.TownName,
                       recordFieldText(master.TownName) + recordFieldText(master.AzaName));
    }
    record.Latitude = CoordinateMilliseconds(static_cast<std::uint32_t>(master.Latitude));
    record.Longitude = CoordinateMilliseconds(static_cast<std::uint32_t>(master.Longitude));
}

// Looks the record's address code (its JIS code and town code) up in the address master, the
// library held by the caller, and on success applies the master record. False (the record
// unchanged) for any other answer, 103 included.
template <typename Record>
bool refineFromAddressMaster(Record& record, const QString& dataFolder, bool replaceTexts) {
    TAddressMasterRecord master{};
    const AnsiString code =
        CoordinateAddressCode(recordFieldText(record.JisCode), recordFieldText(record.TownCode));
    if (CallCoordinateLookup(code, master, dataFolder) != 0)
        return false;
    applyAddressMaster(record, master, replaceTexts);
    return true;
}

// The same for a result builder that holds the library only for the look-up.
template <typename Record>
void refineWithCoordinateLibrary(Record& record, const QString& libraryFolder,
                                 const QString& dataFolder, bool replaceTexts) {
    const CoordinateLibraryHold hold(libraryFolder);
    refineFromAddressMaster(record, dataFolder, replaceTexts);
}
