#pragma once

#include "common/app/help_context.h"

#include <cstdint>

class QWidget;

// The map button of the route windows: the map link chosen by the map program setting opens
// at a station's position (milliseconds of arc), owned by the route window, with the help
// context of the visible map views; nothing is written back.
void OpenStationMap(QWidget& RouteWindow, std::int32_t Latitude, std::int32_t Longitude,
                    HelpTopic MapHelpContext);
