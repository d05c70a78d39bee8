/*
 * Implements the lookup rule and the conversions between milliseconds of arc and the other units
 * and text forms the map links use. Each conversion widens to 64 bits before multiplying and
 * narrows back through clampToInt32, so an out-of-range result saturates instead of wrapping.
 */
#include "links/maps/map_location.h"

#include "common/text/text_helpers.h"

#include <QStringList>
#include <limits>

namespace {

constexpr std::int64_t MillisecondsPerDegree = 3'600'000;
constexpr std::int64_t MillisecondsPerMinute = 60'000;

std::int32_t clampToInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace

// With Kind 1 and a key, the answer is ByKey and Kind stays 1. With dropKeyWhenKeyFirst set and
// coordinates present, Kind becomes 0 and the answer is ByCoordinates. Any Kind other than 1 takes
// the coordinates-first path, which rewrites Kind only when it falls back to the key.
int ApplyLookupRule(std::int32_t& Kind, bool hasCoordinates, bool hasKey, LookupVariant variant) {
    if (Kind == 1) {
        const bool key = hasKey && !variant.dropKeyWhenKeyFirst;
        if (key)
            return LookupResult::ByKey;
        if (hasCoordinates) {
            Kind = 0;
            return LookupResult::ByCoordinates;
        }
        return variant.noKeySearchWhenNothing ? LookupResult::NoKeySearch
                                              : LookupResult::NothingForKey;
    }
    if (hasCoordinates)
        return LookupResult::ByCoordinates;
    if (!hasKey)
        return LookupResult::NothingForCoordinates;
    Kind = 1;
    return LookupResult::ByKey;
}

std::int32_t MillisecondsToArc256(std::int32_t milliseconds) {
    // 1000 ms gives exactly 256; 3 ms gives 0.768, which rounds to 1.
    return clampToInt32(RoundHalfAway(
        static_cast<long double>(static_cast<std::int64_t>(milliseconds) * 256) / 1000));
}

std::int32_t Arc256ToMilliseconds(std::int32_t value) {
    // 1 gives 3.90625, which rounds to 4. The factor of about 3.9 can exceed the int32 range,
    // hence the clamp.
    return clampToInt32(
        RoundHalfAway(static_cast<long double>(static_cast<std::int64_t>(value) * 1000) / 256));
}

QString FormatDegMinSec(std::int32_t milliseconds) {
    if (milliseconds == 0)
        return {};
    const std::int64_t value = milliseconds;
    // 3,723,456 ms splits into 1 degree, 2 minutes and 3456 ms, giving "1/02/03456".
    const std::int64_t degrees = value / MillisecondsPerDegree;
    const std::int64_t minutes = value % MillisecondsPerDegree / MillisecondsPerMinute;
    const std::int64_t rest = value % MillisecondsPerMinute;
    return QString::asprintf("%lld/%.2lld/%.5lld", static_cast<long long>(degrees),
                             static_cast<long long>(minutes), static_cast<long long>(rest));
}

std::int32_t ParseDegMinSec(const QString& text) {
    const QStringList fields = text.split(QLatin1Char('/'));
    if (fields.size() < 3)
        return 0;
    std::int64_t total = 0;
    const std::int64_t scales[] = {MillisecondsPerDegree, MillisecondsPerMinute, 1};
    for (int index = 0; index < 3; ++index) {
        bool ok = false;
        // A field longer than any position is no position: it could only overflow.
        const QString field = fields[index].trimmed();
        // An empty field or a non-number fails toLongLong. "1/02/03456" parses back to 3,723,456,
        // and any field after the third is ignored.
        const std::int64_t value = field.size() <= 9 ? field.toLongLong(&ok) : 0;
        if (!ok)
            return 0;
        total += value * scales[index];
    }
    return clampToInt32(total);
}

double MillisecondsToDegrees(std::int32_t milliseconds) {
    // A negative value is read as its unsigned 32-bit value before dividing by 3,600,000.
    return static_cast<double>(static_cast<long double>(static_cast<std::uint32_t>(milliseconds)) /
                               MillisecondsPerDegree);
}

QString DegreesText(double degrees) {
    return QString::asprintf("%.6f", degrees);
}

QString SecondsText(std::int32_t milliseconds) {
    return QString::asprintf("%.2f", static_cast<double>(milliseconds) / 1000);
}

std::uint32_t TenthsOfSecond(std::int32_t milliseconds) {
    // 502,920,000 ms gives 5,029,200; a negative value is first read as unsigned.
    return static_cast<std::uint32_t>(milliseconds) / 100;
}
