/*
 * Opens the configured map program at a station's position from a route window. OpenStationMap
 * fills a map search request with the coordinates and hands it to DispatchMapLink. It passes along
 * a caller adapter tied to the window and its help topic. The adapter parents the missing-program
 * message box to that window and has no telephone number to ask for.
 */
#include "links/routes/route_map_link.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/program_state.h"
#include "links/maps/map_dispatch.h"

#include <QWidget>

namespace {

class RouteMapCaller : public MapLinkCaller {
public:
    RouteMapCaller(QWidget& window, HelpTopic helpContext) : window_(window), help_(helpContext) {}
    QWidget& MapCallerWindow() override { return window_; }
    HelpTopic MapHelpContext() const override { return help_; }
    void ReportMissingMapProgram(int program) override {
        AppMessageBox(&window_, MissingMapProgramMessage(program), QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::Information);
    }
    // A station has no telephone number to ask for: the link simply shows nothing.
    void AskForPhoneNumber() override {}

private:
    QWidget& window_;
    HelpTopic help_;
};

} // namespace

void OpenStationMap(QWidget& RouteWindow, std::int32_t Latitude, std::int32_t Longitude,
                    HelpTopic MapHelpContext) {
    TMapSearchParams request;
    // Only the kind and the coordinates are set on the request.
    request.Kind = 0;
    request.Latitude = Latitude;
    request.Longitude = Longitude;
    // The adapter holds references into this call and is a local, so it is destroyed when
    // OpenStationMap returns.
    RouteMapCaller caller(RouteWindow, MapHelpContext);
    DispatchMapLink(programState().MapProgram, request, caller);
}
