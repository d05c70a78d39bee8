#pragma once

#include "base/ansi_string.h"
#include "base/exceptions.h"
#include "outside/include/sapphel.h"
#include "phonesearch/dictionaries/dic_address_result.h"
#include "phonesearch/dictionaries/dictionary_library.h"

#include <QString>
#include <cstdint>
#include <vector>

// A number without digits and reads of empty lists of the area-code look-up.
class EKykbnSearchError : public Exception {
public:
    using Exception::Exception;
};

// Failures of Sapphel.dll: loading, a missing entry, a result code no call accepts.
class ESapphelError : public EKykbnSearchError {
public:
    using EKykbnSearchError::EKykbnSearchError;
};

// The address of a number's city and one of its towns with the number; kana and position only
// when refined.
struct TKykbnResult : TParsedAddress {
    char Number[14]; // with hyphens
};

// Where a telephone number is from by its leading digits, without the phone book: the cities
// its area and exchange prefix serves and, for a chosen city, the towns with their postal
// codes, read through Sapphel.dll.
class TKykbnSearch {
public:
    // The most cities a prefix lists.
    static constexpr int MaxCities = SapphelCityPage;

    // Loads Sapphel.dll from libraryFolder (empty: the program's folder; the hyphenation
    // library and Pernide.dll are loaded from there too) and resolves all its entries; raises
    // ESapphelError and leaves nothing loaded when that fails.
    TKykbnSearch(const QString& libraryFolder, const QString& dataFolder);
    TKykbnSearch(const TKykbnSearch&) = delete;
    TKykbnSearch& operator=(const TKykbnSearch&) = delete;

    // 0, 4 or 8. Searches the digits of number; with 0 the city list is filled and, when
    // hyphenated is given, the number is written into it with hyphens (14 bytes,
    // NUL-terminated). 4 and 8 keep the lists as they were.
    std::int32_t Search(const AnsiString& number, char* hyphenated = nullptr);
    // 0 or 8. Loads the towns of a city of the list; the same city again makes no call.
    std::int32_t SearchTowns(int cityIndex);

    int CityCount() const { return static_cast<int>(cities_.size()); }
    int TownCount() const { return static_cast<int>(towns_.size()); }
    // A view into a list, valid until the list is rebuilt. An empty list or an index outside
    // it raises EKykbnSearchError.
    const TKykbnCityItem& GetCity(int index) const;
    const TKykbnTownItem& GetTown(int index) const;
    // The address of the current city and a town of it (-1: the city alone), valid until the
    // next call.
    const TKykbnResult& GetResult(int townIndex, bool refine);

    const AnsiString& Number() const { return number_; }
    const QString& libraryFolder() const { return library_.libraryFolder(); }
    const QString& dataFolder() const { return library_.dataFolder(); }

private:
    // The entries in the order they are resolved.
    enum Entry : std::size_t { Prefix, City2, Town2First, Town2Close, Town2Next, Town2Prev };

    void fail(Entry entry, std::int32_t code) const;
    void fillCities(std::int16_t count);
    void readTownPages(std::vector<TKykbnTownItem>& page, std::int32_t& status,
                       std::size_t townCount);
    void closeTownLookUp();
    AnsiString hyphenatedNumber() const;

    DictionaryLibrary library_;
    std::int32_t townHandle_ = 0;
    std::vector<TKykbnCityItem> cities_;
    std::vector<TKykbnTownItem> towns_;
    TKykbnResult result_{};
    AnsiString number_;
    int currentCity_ = -1;
};
