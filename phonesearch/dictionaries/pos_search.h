#pragma once

#include "base/ansi_string.h"
#include "base/exceptions.h"
#include "outside/include/quendor.h"
#include "phonesearch/dictionaries/dic_address_result.h"
#include "phonesearch/dictionaries/dictionary_library.h"

#include <QString>
#include <cstdint>
#include <vector>

// A postal code without digits and reads of empty lists of the postal-code look-up.
class EPosSearchError : public Exception {
public:
    using Exception::Exception;
};

// Failures of Quendor.dll: loading, a missing entry, a result code no call accepts.
class EQuendorError : public EPosSearchError {
public:
    using EPosSearchError::EPosSearchError;
};

// The municipalities of a postal code and, for a chosen one, its towns or its large-volume
// offices, read through Quendor.dll. One look-up stays open in the library from a search to
// the next search or the end of the object.
class TPosSearch {
public:
    // Loads Quendor.dll from libraryFolder (empty: the program's folder) and resolves all its
    // entries; raises EQuendorError and leaves nothing loaded when that fails.
    TPosSearch(const QString& libraryFolder, const QString& dataFolder);
    ~TPosSearch();
    TPosSearch(const TPosSearch&) = delete;
    TPosSearch& operator=(const TPosSearch&) = delete;

    // 0, 4 or 8. Searches the digits of code; with 0 the city list is filled and, when
    // formatted is given, the code is written into it formatted (9 bytes, NUL-terminated).
    std::int32_t Search(const AnsiString& code, char* formatted = nullptr);
    // 0 or 8. Fills the towns, or in office mode the towns and offices side by side, of a city.
    std::int32_t SearchTowns(int cityIndex, bool officeMode);

    int CityCount() const { return static_cast<int>(cities_.size()); }
    int TownCount() const { return static_cast<int>(towns_.size()); }
    int OfficeCount() const { return static_cast<int>(offices_.size()); }
    // A view into a list, valid until the list is rebuilt. An empty list or an index outside
    // it raises EPosSearchError.
    const TPosCityItem& GetCity(int index) const;
    const TPosTownItem& GetTown(int index) const;
    const TLargeOfficeItem& GetOffice(int index) const;
    // The address of the current city and a town of it (-1: the city alone), valid until the
    // next call. With refine and a town, the address master (Pernide.dll) gives the position
    // and, in town mode, the texts.
    const TDicAddressResult& GetResult(int townIndex, bool refine);

    const QString& libraryFolder() const { return library_.libraryFolder(); }
    const QString& dataFolder() const { return library_.dataFolder(); }

private:
    // The entries in the order they are resolved.
    enum Entry : std::size_t { First, CityList, TownList, LgTownList, Close, Post };

    std::int32_t accepted(Entry entry, std::int32_t code,
                          std::initializer_list<std::int32_t> codes) const;
    void closeLookUp();
    void fillCities(std::int32_t count);

    DictionaryLibrary library_;
    std::int32_t handle_ = 0;
    std::vector<TPosCityItem> cities_;
    std::vector<TPosTownItem> towns_;
    std::vector<TLargeOfficeItem> offices_;
    TDicAddressResult result_{};
    AnsiString code_;
    int currentCity_ = -1;
    int currentMode_ = -1;
};

// Whether a postal code belongs to a large-volume office: a 7-digit code whose first city has
// offices. Every failure, a missing library included, answers no.
bool IsLargeOfficeCode(const QString& libraryFolder, const QString& dataFolder,
                       const AnsiString& code);
