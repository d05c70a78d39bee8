#pragma once

#include "base/ansi_string.h"
#include "base/exceptions.h"
#include "outside/include/tirabo.h"
#include "phonesearch/dictionaries/dic_address_result.h"
#include "phonesearch/dictionaries/dictionary_library.h"

#include <QString>
#include <cstdint>
#include <vector>

// An empty search text and reads of empty lists of the address look-up.
class EAdrsSearchError : public Exception {
public:
    using Exception::Exception;
};

// Failures of Tirabo.dll: loading, a missing entry, a result code no call accepts.
class ETiraboError : public EAdrsSearchError {
public:
    using EAdrsSearchError::EAdrsSearchError;
};

// The municipalities an address text matches and, for a chosen one, its matching towns or
// large-volume offices, read through Tirabo.dll. Every call passes the search text again.
class TAdrsSearch {
public:
    // The longest search text the library takes, in bytes.
    static constexpr std::size_t MaxTextBytes = 254;

    // Loads Tirabo.dll from libraryFolder (empty: the program's folder) and resolves all its
    // entries; raises ETiraboError and leaves nothing loaded when that fails.
    TAdrsSearch(const QString& libraryFolder, const QString& dataFolder);
    ~TAdrsSearch();
    TAdrsSearch(const TAdrsSearch&) = delete;
    TAdrsSearch& operator=(const TAdrsSearch&) = delete;

    // 0, 4 or 8. The text is searched trimmed, in full width and cut to MaxTextBytes without
    // splitting a character; with 0 the municipality list is filled.
    std::int32_t Search(const AnsiString& text);
    // 0, 4 or 8. Fills the towns, or in office mode the towns and offices side by side.
    std::int32_t SearchTowns(int municipalityIndex, bool officeMode);

    int JisCount() const { return static_cast<int>(municipalities_.size()); }
    int TownCount() const { return static_cast<int>(towns_.size()); }
    int OfficeCount() const { return static_cast<int>(offices_.size()); }
    // A view into a list, valid until the list is rebuilt. An empty list or an index outside
    // it raises EAdrsSearchError.
    const TAdrsJisItem& GetJis(int index) const;
    const TAdrsTownItem& GetTown(int index) const;
    const TLargeOfficeItem& GetOffice(int index) const;
    // The address of the current municipality and a town of it (-1: the municipality alone),
    // valid until the next call. With refine and a town, the address master (Pernide.dll)
    // gives the position and, in town mode, the texts.
    const TDicAddressResult& GetResult(int townIndex, bool refine);

    const AnsiString& Text() const { return text_; }
    const QString& libraryFolder() const { return library_.libraryFolder(); }
    const QString& dataFolder() const { return library_.dataFolder(); }

private:
    // The entries in the order they are resolved.
    enum Entry : std::size_t {
        JisCountEntry,
        JisList,
        TownCountEntry,
        TownList,
        LargeCount,
        LargeList
    };

    std::int32_t accepted(Entry entry, std::int32_t code,
                          std::initializer_list<std::int32_t> codes) const;
    void fillMunicipalities(std::int32_t count);
    std::int32_t fillTowns(const TAdrsJisItem& municipality, bool officeMode, std::int32_t count);

    DictionaryLibrary library_;
    std::vector<TAdrsJisItem> municipalities_;
    std::vector<TAdrsTownItem> towns_;
    std::vector<TLargeOfficeItem> offices_;
    TDicAddressResult result_{};
    AnsiString text_;
    int currentMunicipality_ = -1;
    int currentMode_ = -1;
};
