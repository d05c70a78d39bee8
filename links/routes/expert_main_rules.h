#pragma once

#include "base/ansi_string.h"
#include "links/routes/expert_settings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the station-library route window decides, without its widgets.
class TExpertMainRules {
public:
    // The direction mark of a station chosen by hand.
    static constexpr std::int32_t HandChosen = 99;

    // "北" to "北西" for 1 to 8; empty for anything else.
    static QString DirectionText(std::int32_t Direction);
    // The distance as the list shows it ("%-8d").
    static QString DistanceText(std::int32_t Metres);

    // A station code as the launcher takes it: one to five ASCII letters and digits, so that
    // a code from the settings file or the library can only ever be one argument of its own.
    static bool ValidKickCode(const AnsiString& KickCode);

    // The launcher's four arguments: "-d" and the ride date (today when none is set), "-c" and
    // the seven condition digits, the home station's code and the destination's code; nothing
    // when a code is not valid.
    static std::optional<QStringList> StartArguments(const TExpertConditions& Conditions,
                                                     const AnsiString& HomeCode,
                                                     const AnsiString& DestinationCode,
                                                     const QDate& Today);

    // The start button works only with stations, lines and a home station code.
    static bool StartEnabled(int NearRows, int RailwayRows, const AnsiString& HomeCode);

    // The rows of the nearest-stations list with a station chosen by hand: it replaces the
    // previous hand-chosen row (the last one, marked HandChosen) and is marked itself.
    static void PutHandChosen(std::vector<TStationInfo>& Rows, const TStationInfo& Chosen);

    // A position of the station library (1/256 second of arc) in milliseconds of arc, rounded
    // half away from zero.
    static std::int32_t Milliseconds(std::int32_t StationUnits);
};
