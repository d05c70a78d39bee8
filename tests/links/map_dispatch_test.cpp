/*
 * Tests DispatchMapLink, which takes a program index, a TMapSearchParams request and a
 * MapLinkCaller, runs that program's link and writes results back into the request.
 * RecordingCaller stands in for the calling window and records what the dispatcher asks of it:
 * reports of a missing program and requests for a phone number. Each test installs one program's
 * pieces (registry keys, program files, scripted outside objects) and dispatches once. It then
 * checks the return value, the caller's records and the fields changed in params.
 */
#include "links/maps/map_dispatch.h"

#include "common/app/program_state.h"
#include "links/maps/map_detection.h"
#include "links/maps/views/mapfan_view.h"
#include "links/maps/views/web_map.h"
#include "tests/links/map_fixtures.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A calling window that records what the links asked of it.
class RecordingCaller : public MapLinkCaller {
public:
    // MapCallerWindow returns this widget. Message boxes raised by a link are owned by it, and its
    // geometry feeds CallerBounds.
    QWidget window;
    // Program indexes passed to ReportMissingMapProgram, in call order.
    std::vector<int> missing;
    int phoneAsked = 0;

    QWidget& MapCallerWindow() override { return window; }
    HelpTopic MapHelpContext() const override { return HelpTopic::CopyItemsAndMaps; }
    void ReportMissingMapProgram(int program) override { missing.push_back(program); }
    void AskForPhoneNumber() override { ++phoneAsked; }
};

} // namespace

// Nothing is installed, so every index from 0 to 9 fails and is reported exactly once, in
// ascending order. ScriptedLauncher is present so that any start would be caught.
TEST(MapDispatch, AMissingProgramIsReportedByTheCallerAndNothingRuns) {
    programState().ExeFolder = QDir::home().filePath("bin") + "/";
    RecordingCaller caller;
    ScriptedLauncher launcher; // nothing may start
    for (int program = 0; program <= 9; ++program) {
        TMapSearchParams params = mapRequest(0, 1, 2, "x");
        EXPECT_FALSE(DispatchMapLink(program, params, caller)) << program;
        // Latitude keeps the 1 given by mapRequest, so a failed dispatch writes nothing back.
        EXPECT_EQ(params.Latitude, 1);
    }
    EXPECT_EQ(caller.missing, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // These indexes are neither run nor reported, so the list still holds 10 entries.
    for (const int program : {-1, 11}) {
        TMapSearchParams params;
        EXPECT_FALSE(DispatchMapLink(program, params, caller));
    }
    EXPECT_EQ(caller.missing.size(), 10u);
}

TEST(MapDispatch, TheWebMapNeedsNothingInstalled) {
    RecordingCaller caller;
    ScriptedLauncher launcher;
    launcher.answerOpen(false); // no browser came up: the link ran, the address is shown
    TMapSearchParams params = mapRequest(1, 0, 0, "a b");
    {
        ScriptedMessageBoxes boxes;
        // The expected text is built from WebMapLink(params), so it carries exactly the address
        // the launcher was asked to open. Dispatch still returns true after the box.
        boxes.expect(UrlNotOpenedMessage(WebMapLink(params)));
        EXPECT_TRUE(DispatchMapLink(MapPrograms::GoogleMaps, params, caller));
        EXPECT_EQ(boxes.requests()[0].owner, &caller.MapCallerWindow());
    }
    ASSERT_EQ(launcher.opened().size(), 1u);
    EXPECT_TRUE(caller.missing.empty());
    params.Kind = 3; // no such Kind: nothing opens, and the caller says so
    EXPECT_FALSE(DispatchMapLink(MapPrograms::GoogleMaps, params, caller));
    // The unknown Kind is reported to the caller under the GoogleMaps index.
    EXPECT_EQ(caller.missing, std::vector<int>({MapPrograms::GoogleMaps}));
}

TEST(MapDispatch, AtlasMateWithNothingToSearchAsksForAPhoneNumber) {
    writeRegistryKey(RegistryRoot::LocalMachine, "SOFTWARE\\SSY\\AtlasMate95\\5.0\\program",
                     {{"exe", "/opt/am/Am.exe"}});
    RecordingCaller caller;
    // Both kinds lack coordinates, and the address does not serve as a key. Each dispatch
    // therefore asks for a phone number and returns false, with no program reported missing.
    for (const int kind : {0, 1}) {
        TMapSearchParams params = mapRequest(kind, 0, 0, "東京都港区"); // the address is no key
        EXPECT_FALSE(DispatchMapLink(MapPrograms::AtlasMate, params, caller));
    }
    EXPECT_EQ(caller.phoneAsked, 2);
    EXPECT_TRUE(caller.missing.empty());
    // The libraries come from the program folder; the number's place comes back.
    programState().ExeFolder = QStringLiteral(ZELMOT_OUTSIDE_TEST_DIR "/");
    TMapSearchParams params = mapRequest(1, 0, 0, "");
    params.Phone = "0312345678";
    EXPECT_TRUE(DispatchMapLink(MapPrograms::AtlasMate, params, caller));
    // The position the outside libraries return for this number is written into Latitude and
    // Longitude.
    EXPECT_EQ(params.Latitude, 128'412'005);
    EXPECT_EQ(params.Longitude, 503'130'250);
}

TEST(MapDispatch, ProAtlasWIsAskedForItsExitHookAndGivesItsLastPositionBack) {
    writeRegistryKey(
        RegistryRoot::LocalMachine, "SOFTWARE\\ALPS\\PROATLASSV",
        {{"installpath", QDir::homePath()}, {"AppPath", makeProgramFile("proatlas/Pa.exe")}});
    ProAtlasWScript script;
    // LongitudeOfMap moves the fake to the next pair on each poll. After the second read, polls
    // reaches positions.size() and the fake drops its window, which ends the link with 500/600 as
    // the last position.
    script.positions = {{300, 400}, {500, 600}};
    const OutsideObjectRegistration object(
        "ProAtlasSV.Map", [&script] { return std::make_unique<FakeProAtlasWMap>(script); });
    RecordingCaller caller;
    TMapSearchParams params = mapRequest(0, 10, 20, "");
    EXPECT_TRUE(DispatchMapLink(MapPrograms::ProAtlasW, params, caller));
    // The dispatcher sets UseExitHook to 1 in the request for this program.
    EXPECT_EQ(params.UseExitHook, 1);
    EXPECT_EQ(params.Latitude, 500);
    EXPECT_EQ(params.Longitude, 600);
}

TEST(MapDispatch, SuperMappleGetsClassZoomAndTheCallersBoundsAndGivesThePositionBack) {
    // ExeFolder holds no launcher, so detection goes through the registry key, giving version 1
    // and the automation-object path.
    programState().ExeFolder = QDir::home().filePath("bin") + "/";
    const QString folder = QDir::home().filePath("mapple");
    makeProgramFile("mapple/Mapple.exe");
    writeRegistryKey(RegistryRoot::CurrentUser,
                     "Software\\Super Mapple\\Version 1.0.1R\\Mapple\\App", {{"Path", folder}});
    MappleScript script;
    // A single position: the next poll throws, because closes defaults to true, so 300/400 is what
    // comes back.
    script.positions = {{300, 400}};
    const OutsideObjectRegistration object(
        MappleDocumentProgId, [&script] { return std::make_unique<FakeMappleDocument>(script); });
    RecordingCaller caller;
    caller.window.setGeometry(100, 200, 300, 150);
    const QRect bounds = caller.window.frameGeometry();
    TMapSearchParams params = mapRequest(0, 10, 20, "");
    EXPECT_TRUE(DispatchMapLink(MapPrograms::Mapple, params, caller));
    EXPECT_EQ(params.MapClass, -1);
    EXPECT_EQ(params.MapZoom, 300);
    // Right and bottom are stored as left plus width and top plus height. That is one more than
    // QRect::right() and QRect::bottom(), which return the last pixel inside.
    EXPECT_EQ(params.CallerBounds, (std::array<std::int32_t, 4>{bounds.left(), bounds.top(),
                                                                bounds.left() + bounds.width(),
                                                                bounds.top() + bounds.height()}));
    // The zoom call is the last one the fake document sees.
    EXPECT_EQ(script.calls.back(), "zoom 300");
    EXPECT_EQ(params.Latitude, 300);
    EXPECT_EQ(params.Longitude, 400);
}

TEST(MapDispatch, MapFanNetIsHandedTheRequestAndGivesNothingBack) {
    MapFanScript script;
    const OutsideObjectRegistration object(
        MapFanNetClassId, [&script] { return std::make_unique<FakeMapFanLink>(script); });
    RecordingCaller caller;
    TMapSearchParams params = mapRequest(1, 128000, 256000, "東京都港区");
    EXPECT_TRUE(DispatchMapLink(MapPrograms::MapFanNet, params, caller));
    EXPECT_EQ(script.calls, std::vector<QString>({"address 東京都港区"}));
    // This link returns no position, so Latitude keeps the 128000 from the request.
    EXPECT_EQ(params.Latitude, 128000);
}
