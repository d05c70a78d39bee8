#pragma once

#include "base/ansi_string.h"

#include "outside/include/calvost.h"

#include <QDateTime>
#include <array>
#include <cstdint>

// What the station-library route search keeps: the home station as the station dialog chose
// it and the route conditions, in the settings file's [EXPERT START STATION] and
// [EXPERT STATION SEARCH].

// A station with the state of the station dialog that chose it.
struct TStationChoice {
    TStationInfo Station{};
    std::int32_t KanaIndex = 0; // row of the kana choice list
    std::int32_t ListIndex = 0; // row chosen in the result list
    AnsiString Kana;            // the name search text
};

// The seven route conditions in this order, each an option index, and the ride date
// "yyyymmdd" (empty: today).
struct TExpertConditions {
    static constexpr std::size_t Count = 7;
    std::array<std::int32_t, Count> Values{};
    AnsiString RideDate;
};

// One route condition: its key, the caption of its group and its options (value = index).
struct ExpertConditionKind {
    const char* key;
    const char* caption;
    std::array<const char*, 3> options; // the third is null for a condition of two options
    std::int32_t highest() const { return options[2] ? 2 : 1; }
};

extern const std::array<ExpertConditionKind, TExpertConditions::Count> ExpertConditionKinds;

class TExpertSettings {
public:
    // Longest texts kept, in bytes: they fit their record fields.
    static constexpr std::size_t KickCodeBytes = 5;
    static constexpr std::size_t NameBytes = 53;
    static constexpr std::size_t ReadingBytes = 31;
    static constexpr std::size_t RideDateBytes = 8;

    // The home station (distance and direction 0); texts longer than their fields are cut
    // without splitting a character.
    static TStationChoice LoadStartStation();
    // All nine keys, texts trimmed.
    static void SaveStartStation(const TStationChoice& Home);

    // Each value outside its options reads as 0; the ride date only when it names, in eight
    // characters, a day that has not begun before `Now` (so in effect a future day).
    static TExpertConditions LoadConditions(const QDateTime& Now);
    // All eight values at once; false when the settings file could not be written (it keeps
    // its old contents).
    [[nodiscard]] static bool SaveConditions(const TExpertConditions& Conditions);

    static bool RideDateUsable(const AnsiString& RideDate, const QDateTime& Now);
};

// Copies text into a station field, cut to fit with its NUL without splitting a character.
template <std::size_t N> void setStationText(char (&field)[N], const AnsiString& text) {
    const AnsiString cut = text.truncated(N - 1);
    std::fill(std::begin(field), std::end(field), '\0');
    std::copy(cut.bytes().begin(), cut.bytes().end(), field);
}
