#pragma once

#include "base/ansi_string.h"
#include "common/bindings/library_binding.h"

#include "outside/include/calvost.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

// The maker's station library Calvost.dll, loaded by one window for its own life from the
// program folder with the entries that window calls. Every call takes the station data folder
// and answers the library's result (0 found, 8 none) or 103 while the library is not loaded.
class CalvostLibrary {
public:
    static constexpr char FileName[] = "Calvost.dll";
    static constexpr char SearchFromPointEntry[] = "StationSearchFromPoint";
    static constexpr char StationListEntry[] = "StationListEx";
    static constexpr char LineListEntry[] = "LineList";

    // Most records a list call may fill: a count above it is taken as that many.
    static constexpr std::int32_t MaxListedStations = 10'000;
    static constexpr std::int32_t MaxLines = 1'000;

    explicit CalvostLibrary(std::initializer_list<const char*> entries);
    ~CalvostLibrary();
    CalvostLibrary(const CalvostLibrary&) = delete;
    CalvostLibrary& operator=(const CalvostLibrary&) = delete;

    // Loads FileName from the folder (ending with "/"): 0, or 101 / 102 after the stop-icon
    // message naming the library or the entry (the wait cursor is put back first).
    std::int32_t Load(const QString& programFolder);
    bool IsLoaded() const { return binding_.isLoaded(); }

    // The stations within 10 km of the point (1/256 second of arc), at most three, up to the
    // first empty slot.
    std::int32_t SearchFromPoint(std::int32_t latitude, std::int32_t longitude,
                                 const QString& dataFolder, std::vector<TStationInfo>& found);
    // The stations that match the key (appended to found).
    std::int32_t ListStations(const AnsiString& key, const QString& dataFolder,
                              std::vector<TStationInfo>& found);
    // The railway lines of the station with the serial number.
    std::int32_t ListLines(std::int32_t through, const QString& dataFolder,
                           std::vector<AnsiString>& lines);

private:
    void* entry(const char* name) const;

    std::vector<std::string> entries_;
    LibraryBinding binding_;
    bool holding_ = false;
};

// A text field of a station record as it stands up to its NUL, trimmed.
template <std::size_t N> AnsiString stationText(const char (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length] != '\0')
        ++length;
    return AnsiString::fromBytes(field, length).trimmed();
}
