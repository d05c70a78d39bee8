#pragma once

#include <QDateTime>
#include <optional>

// A date-time as files, tables and records hold it: days since 1899-12-30 00:00 local time,
// the time of day as the fraction. Before that day the value is negative and the fraction
// still counts forward from midnight (-1.25 is 1899-12-29 06:00).
using TDateTime = double;

struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

// The calendar fields of a date-time, rounded to the millisecond (so 23:59:59.9996 is the
// next day's midnight).
DateTimeParts decodeDateTime(TDateTime value);
// The date-time of the fields; nothing for a date outside 1-9999 or an impossible field.
std::optional<TDateTime> encodeDateTime(const DateTimeParts& parts);

TDateTime dateTimeFromQDateTime(const QDateTime& value);
QDateTime qDateTimeFromDateTime(TDateTime value);

// Where the program reads the current time; tests install their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// Installs a clock (nullptr restores the system clock). Returns the previous one.
Clock* setClock(Clock* clock);

// The current local date and time.
TDateTime currentDateTime();
// The same moment as the installed clock gives it, for callers that need its time zone.
QDateTime currentClockTime();
// The same moment in UTC; the system clock's is read without a time-zone look-up, for callers
// that ask for every row of a list.
QDateTime currentClockTimeUtc();
