#pragma once

#include "links/maps/map_programs.h"

#include <QString>
#include <QStringList>
#include <optional>

// Map links 3, 4 and 9: programs that find themselves and start with a command line, leaving
// the user in them. Each blank-separated part of their command line is one argument, the
// address one argument whatever it holds; no shell sees any of it.

struct MapCommand {
    QString program;
    QStringList arguments;
    QString workFolder; // empty: none
};

// The command of each program for the request; nothing when the program is not installed
// (its-mo Navi also for a Kind other than 0 or 1).
std::optional<MapCommand> EmapZCommand(const TMapSearchParams& Request);
std::optional<MapCommand> ItsMoNaviCommand(const TMapSearchParams& Request);
std::optional<MapCommand> GrandMapCommand(const TMapSearchParams& Request);

// Start the program without waiting; false when it is not installed. Nothing is written back.
bool OpenEmapZ(const TMapSearchParams& Request);
bool OpenItsMoNavi(const TMapSearchParams& Request);
bool OpenGrandMap(const TMapSearchParams& Request);
