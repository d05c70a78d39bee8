#pragma once

#include <QString>
#include <cstdint>

// The rule by which a map link chooses between the coordinates and its key (the phone number
// or the address), and the units of position the links speak.

// What a link's SetLocation answers.
namespace LookupResult {
constexpr int ByCoordinates = 0;
constexpr int ByKey = 1;
constexpr int NothingForCoordinates = 2; // coordinates first, but neither coordinates nor key
constexpr int NothingForKey = 3;         // key first, but neither key nor coordinates
constexpr int NoKeySearch = 4;           // as 3, for a program without address search
} // namespace LookupResult

// How a link departs from the plain rule when the key is asked first.
struct LookupVariant {
    bool dropKeyWhenKeyFirst = false;    // the program cannot search by the key
    bool noKeySearchWhenNothing = false; // answer 4 instead of 3
};

// Applies the rule: `Kind` may change to what the link will show; the answer is one of
// LookupResult. A Kind other than 0 or 1 is taken as 0.
int ApplyLookupRule(std::int32_t& Kind, bool hasCoordinates, bool hasKey,
                    LookupVariant variant = {});

// Milliseconds of arc to 1/256 second and back, rounded half away from zero.
std::int32_t MillisecondsToArc256(std::int32_t milliseconds);
std::int32_t Arc256ToMilliseconds(std::int32_t value);

// Degrees, "/", minutes "%.2d", "/", milliseconds within the minute "%.5d"; empty for 0.
QString FormatDegMinSec(std::int32_t milliseconds);
// Back to milliseconds; 0 without two "/" or with a field that is not a decimal number.
std::int32_t ParseDegMinSec(const QString& text);

// Degrees "%.6f" (the value taken as unsigned), seconds "%.2f" and tenths of a second
// (unsigned) of a value in milliseconds of arc.
double MillisecondsToDegrees(std::int32_t milliseconds);
QString DegreesText(double degrees);
QString SecondsText(std::int32_t milliseconds);
std::uint32_t TenthsOfSecond(std::int32_t milliseconds);
