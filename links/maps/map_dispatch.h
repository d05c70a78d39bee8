#pragma once

#include "common/app/help_context.h"
#include "links/maps/map_programs.h"

#include <QString>

class QWidget;

// What a window that shows a place on a map (the record editor, the route windows) offers the
// map links.
class MapLinkCaller {
public:
    virtual ~MapLinkCaller() = default;
    // The calling window: owner of the link windows and their messages.
    virtual QWidget& MapCallerWindow() = 0;
    // The help context of the visible map windows.
    virtual HelpTopic MapHelpContext() const = 0;
    // The chosen program cannot be used: the caller says so in its own words.
    virtual void ReportMissingMapProgram(int MapProgram) = 0;
    // AtlasMate was given neither a phone number nor coordinates to search with.
    virtual void AskForPhoneNumber() = 0;
};

// Hands the request to map link `MapProgram` (0 to 10) the one way every caller does. True when
// the link ran; the links that report a final position (MapProgramBringsPositionBack) have left
// it in the request's Latitude and Longitude. False after the caller was told that the program
// is missing, or asked for a phone number.
bool DispatchMapLink(int MapProgram, TMapSearchParams& Request, MapLinkCaller& Caller);

// What a caller says when the chosen program cannot be used.
QString MissingMapProgramMessage(int MapProgram);

// The zoom and map class the record editor's request gives Super Mapple Digital.
inline constexpr std::int32_t MappleMapClass = -1;
inline constexpr std::int32_t MappleMapZoom = 300;
