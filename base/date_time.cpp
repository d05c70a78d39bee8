#include "base/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

constexpr std::int64_t MillisecondsPerDay = 24LL * 60 * 60 * 1000;

QDate baseDate() {
    return QDate(1899, 12, 30);
}

// Days and time of day combine so that the fraction always counts forward from midnight,
// also for the negative days before the base date.
TDateTime combine(std::int64_t days, std::int64_t millisecondsOfDay) {
    const double time = static_cast<double>(millisecondsOfDay) / MillisecondsPerDay;
    return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Clock* installedClock = nullptr;

// The system clock's local time without a new look at the zone: Qt loads the zone file again
// (and stats it) on every read of the local time, which a writer that stamps each record of an
// import of 100,000 lines pays for each record. localtime_r keeps the zone the process loaded
// last, and Qt loads it again whenever it converts a local time.
TDateTime systemLocalNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    if (!localtime_r(&now.tv_sec, &local))
        return dateTimeFromQDateTime(QDateTime::currentDateTime());
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second is shown as the last second of its minute, as QTime cannot hold it.
    const std::int64_t seconds =
        (local.tm_hour * 60LL + local.tm_min) * 60 + std::min(local.tm_sec, 59);
    return combine(baseDate().daysTo(date), seconds * 1000 + now.tv_nsec / 1000000);
}

} // namespace

DateTimeParts decodeDateTime(TDateTime value) {
    const auto total = static_cast<std::int64_t>(std::llround(value * MillisecondsPerDay));
    const std::int64_t days = total / MillisecondsPerDay;
    const std::int64_t milliseconds = std::llabs(total) % MillisecondsPerDay;
    const QDate date = baseDate().addDays(days);
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds));
    return {date.year(),   date.month(),  date.day(), time.hour(),
            time.minute(), time.second(), time.msec()};
}

std::optional<TDateTime> encodeDateTime(const DateTimeParts& parts) {
    if (parts.year < 1 || parts.year > 9999)
        return std::nullopt;
    const QDate date(parts.year, parts.month, parts.day);
    const QTime time(parts.hour, parts.minute, parts.second, parts.millisecond);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return combine(baseDate().daysTo(date), time.msecsSinceStartOfDay());
}

TDateTime dateTimeFromQDateTime(const QDateTime& value) {
    const QDateTime local = value.toLocalTime();
    return combine(baseDate().daysTo(local.date()), local.time().msecsSinceStartOfDay());
}

QDateTime qDateTimeFromDateTime(TDateTime value) {
    const DateTimeParts parts = decodeDateTime(value);
    return QDateTime(QDate(parts.year, parts.month, parts.day),
                     QTime(parts.hour, parts.minute, parts.second, parts.millisecond));
}

Clock* setClock(Clock* clock) {
    Clock* previous = installedClock;
    installedClock = clock;
    return previous;
}

QDateTime currentClockTime() {
    const Clock* clock = installedClock ? installedClock : &systemClock;
    return clock->now();
}

QDateTime currentClockTimeUtc() {
    return installedClock ? installedClock->now().toUTC() : QDateTime::currentDateTimeUtc();
}

TDateTime currentDateTime() {
    return installedClock ? dateTimeFromQDateTime(installedClock->now()) : systemLocalNow();
}
