#pragma once

#include "base/ansi_string.h"
#include "base/exceptions.h"
#include "outside/include/morvane.h"
#include "phonesearch/dictionaries/dictionary_library.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Wrong arguments and reads of empty lists of the kana area lists.
class EKanaAdrsSearchError : public Exception {
public:
    using Exception::Exception;
};

// Failures of Morvane.dll: loading, a missing entry, a result code no call accepts.
class EMorvaneError : public EKanaAdrsSearchError {
public:
    using EKanaAdrsSearchError::EKanaAdrsSearchError;
};

// The lists of prefectures, cities and oaza with their codes, kana initials and counts, read
// through Morvane.dll. Each search replaces its own list and empties every list below it.
class TKanaAdrsSearch {
public:
    // The areas MORVANETdfknPart understands, by index 0-5; 99 asks for all prefectures.
    static const std::array<QString, 6> AreaNames;
    static constexpr unsigned AllAreas = 99;

    // Loads Morvane.dll from libraryFolder (empty: the program's folder) and resolves all its
    // entries; raises EMorvaneError and leaves nothing loaded when that fails. dataFolder is
    // the dictionary folder passed to every call.
    TKanaAdrsSearch(const QString& libraryFolder, const QString& dataFolder);
    ~TKanaAdrsSearch();
    TKanaAdrsSearch(const TKanaAdrsSearch&) = delete;
    TKanaAdrsSearch& operator=(const TKanaAdrsSearch&) = delete;

    // 0 or 8. Area 99 gives all 47 prefectures, 0-5 those of one area.
    std::int32_t SearchPrefectures(unsigned area);
    // 0 or 8; the list has capacity items, those the library leaves alone zeroed.
    std::int32_t SearchCities(int prefectureCode, std::uint16_t capacity);
    // 0 or 8; cityCode has five characters.
    std::int32_t SearchOazas(const AnsiString& cityCode, std::uint16_t capacity, bool withChome);

    int PrefectureCount() const { return static_cast<int>(prefectures_.size()); }
    int CityCount() const { return static_cast<int>(cities_.size()); }
    int OazaCount() const { return static_cast<int>(oazas_.size()); }

    // A view into a list, valid until the next search of its level or a higher one. An empty
    // list or an index outside it raises EKanaAdrsSearchError.
    const TKanaPrefItem& GetPrefecture(int index) const;
    const TKanaCityItem& GetCity(int index) const;
    const TKanaOazaItem& GetOaza(int index) const;

    const QString& libraryFolder() const { return library_.libraryFolder(); }
    const QString& dataFolder() const { return library_.dataFolder(); }

private:
    // The entries in the order they are resolved.
    enum Entry : std::size_t { Tdfkn, TdfknPart, CityAll, OhazaAll, OhazaAllChome, AzaAll };

    std::int32_t accepted(Entry entry, std::int32_t code) const;
    void clearBelowPrefectures();
    void cutAfterLastNamedPrefecture();

    DictionaryLibrary library_;
    std::vector<TKanaPrefItem> prefectures_;
    std::vector<TKanaCityItem> cities_;
    std::vector<TKanaOazaItem> oazas_;
};
