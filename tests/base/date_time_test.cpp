#include "base/date_time.h"

#include "tests/support/fixed_clock.h"

#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

// Serial numbers of the class library's date-time, including the days before its base date,
// whose fraction still counts forward from midnight.
TEST(DateTime, EncodesAndDecodesTheClassLibrarySerialNumbers) {
    struct Case {
        DateTimeParts parts;
        double serial;
    } const cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},      {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{2000, 1, 1, 12, 0, 0, 0}, 36526.5},   {{1899, 12, 29, 6, 0, 0, 0}, -1.25},
        {{2024, 2, 29, 18, 0, 0, 0}, 45351.75}, {{9999, 12, 31, 0, 0, 0, 0}, 2958465.0},
        {{1, 1, 1, 0, 0, 0, 0}, -693593.0},
    };
    for (const auto& [parts, serial] : cases) {
        EXPECT_EQ(encodeDateTime(parts), serial) << serial;
        EXPECT_EQ(decodeDateTime(serial), parts) << serial;
    }
}

TEST(DateTime, RoundTripsMillisecondsAndRoundsToThem) {
    const DateTimeParts parts{2023, 7, 15, 23, 59, 58, 999};
    EXPECT_EQ(decodeDateTime(*encodeDateTime(parts)), parts);
    // Half a millisecond before midnight is the next day.
    const double almostMidnight = *encodeDateTime({2023, 7, 15, 0, 0, 0, 0}) + 1.0 - 0.4 / 86400000;
    EXPECT_EQ(decodeDateTime(almostMidnight), (DateTimeParts{2023, 7, 16, 0, 0, 0, 0}));
}

TEST(DateTime, RejectsImpossibleFields) {
    const DateTimeParts impossible[] = {
        {2023, 2, 29, 0, 0, 0, 0}, {2023, 13, 1, 0, 0, 0, 0},   {0, 1, 1, 0, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0, 0}, {2023, 1, 1, 24, 0, 0, 0},   {2023, 1, 1, 0, 60, 0, 0},
        {2023, 1, 1, 0, 0, 60, 0}, {2023, 1, 1, 0, 0, 0, 1000},
    };
    for (const DateTimeParts& parts : impossible)
        EXPECT_FALSE(encodeDateTime(parts).has_value()) << parts.year << "-" << parts.month;
}

TEST(DateTime, ConvertsToAndFromQDateTimeInLocalTime) {
    const QDateTime local(QDate(2021, 3, 4), QTime(5, 6, 7, 8));
    const double serial = dateTimeFromQDateTime(local);
    EXPECT_EQ(serial, *encodeDateTime({2021, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(qDateTimeFromDateTime(serial), local);
    // An instant given in UTC is taken as the local time of that instant.
    EXPECT_EQ(dateTimeFromQDateTime(local.toUTC()), serial);
}

TEST(DateTime, CurrentDateTimeReadsTheInstalledClock) {
    {
        const FixedClock clock(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
        EXPECT_EQ(currentDateTime(), *encodeDateTime({2030, 1, 2, 3, 4, 5, 0}));
    }
    EXPECT_NEAR(currentDateTime(), dateTimeFromQDateTime(QDateTime::currentDateTime()), 1e-3);
}

// The moment in UTC is the installed clock's, whatever zone it was given in, and the system's
// own otherwise.
TEST(DateTime, CurrentClockTimeInUtcIsTheInstalledClocksMoment) {
    {
        const QDateTime tokyo(QDate(2030, 1, 2), QTime(3, 4, 5), QTimeZone("Asia/Tokyo"));
        const FixedClock clock(tokyo);
        const QDateTime utc = currentClockTimeUtc();
        EXPECT_EQ(utc.timeSpec(), Qt::UTC);
        EXPECT_EQ(utc, tokyo);
        EXPECT_EQ(utc.time(), QTime(18, 4, 5));
        EXPECT_EQ(utc.date(), QDate(2030, 1, 1));
    }
    const QDateTime utc = currentClockTimeUtc();
    EXPECT_EQ(utc.timeSpec(), Qt::UTC);
    EXPECT_LE(std::abs(utc.msecsTo(QDateTime::currentDateTimeUtc())), 1000);
}

// The system clock's local date and time agree with Qt's in zones east and west of Greenwich,
// across a change of day between them (Tokyo is often a day ahead of Los Angeles).
TEST(DateTime, CurrentDateTimeIsTheLocalTimeOfTheZoneLoaded) {
    const QByteArray savedZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/Los_Angeles", "Asia/Kolkata"}) {
        qputenv("TZ", zone);
        tzset();
        const double ours = currentDateTime();
        const double qts = dateTimeFromQDateTime(QDateTime::currentDateTime());
        EXPECT_NEAR(ours, qts, 2.0 / 86400) << zone;
    }
    if (hadZone)
        qputenv("TZ", savedZone);
    else
        qunsetenv("TZ");
    tzset();
}
