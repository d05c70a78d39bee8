/*
 * Drives the hidden link windows directly. showOn calls SetLocation and then exec, as a dispatcher
 * would, with outside objects replaced by the scripted fakes of map_fixtures.h. The TMapFanNetView
 * tests check which calls reach the object, the fallback when one is rejected, and the messages
 * shown when no object can be made or a call raises. The TMappleView tests cover version 1, which
 * polls the document until it closes or the wait bound runs out. They also cover later versions,
 * which hand the request to the MappleKick launcher as command line arguments.
 */
#include "common/app/program_state.h"
#include "links/maps/map_detection.h"
#include "links/maps/map_location.h"
#include "links/maps/views/mapfan_net_view.h"
#include "links/maps/views/mapple_view.h"
#include "tests/links/map_fixtures.h"
#include "tests/support/scripted_seams.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Milliseconds of arc: 126,000,000 is exactly 35 degrees and 503,000,000 is about 139.72 degrees.
constexpr std::int32_t Latitude = 126'000'000;
constexpr std::int32_t Longitude = 503'000'000;

// A request as the record editor gives it to Super Mapple Digital.
TMapSearchParams request(std::int32_t kind, std::int32_t latitude, std::int32_t longitude,
                         const QString& address) {
    TMapSearchParams params = mapRequest(kind, latitude, longitude, address);
    // These are the class and zoom values DispatchMapLink is seen to set for TMappleView.
    params.MapClass = -1;
    params.MapZoom = 300;
    return params;
}

// SetLocation chooses how the request will be looked up, and exec then runs the window modally
// until the link ends.
template <typename View> void showOn(View& view, const TMapSearchParams& params) {
    view.SetLocation(params);
    view.exec();
}

} // namespace

TEST(MapFanNetView, ShowsTheWayAskedAndFallsBackWhenTheObjectRejectsIt) {
    const QString address = "東京都港区";
    // Longitude comes first, in 1/256 second: 503,000,000 × 0.256 = 128,768,000 and 126,000,000 ×
    // 0.256 = 32,256,000.
    const QString position = "position 128768000 32256000 1562"; // 1/256 second
    const QString byAddress = "address " + address;
    // With Kind 1 the address is tried first, and a rejected address falls back to the position. A
    // zero latitude counts as no coordinates, so there is no fallback, and an empty address turns
    // Kind 1 to coordinates. With Kind 0 the position is tried first and the address is the
    // fallback. With neither position nor address, nothing is called.
    const struct {
        TMapSearchParams params;
        bool rejectAddress, rejectPosition;
        std::vector<QString> calls;
    } cases[] = {
        {request(1, Latitude, Longitude, address), true, false, {byAddress, position}},
        {request(1, Latitude, Longitude, address), false, false, {byAddress}},
        {request(1, 0, Longitude, address), true, false, {byAddress}},   // no coordinates
        {request(1, Latitude, Longitude, ""), false, false, {position}}, // the rule: Kind 0
        {request(0, Latitude, Longitude, address), false, true, {position, byAddress}},
        {request(0, Latitude, Longitude, address), false, false, {position}},
        {request(0, 0, 0, address), false, false, {byAddress}},
        {request(0, 0, 0, ""), false, false, {}},
    };
    for (const auto& c : cases) {
        // Aggregate order: rejectAddress, rejectPosition, raise, calls.
        MapFanScript script{c.rejectAddress, c.rejectPosition, false, {}};
        const OutsideObjectRegistration object(
            MapFanNetClassId, [&script] { return std::make_unique<FakeMapFanLink>(script); });
        TMapFanNetView view(nullptr);
        showOn(view, c.params);
        EXPECT_EQ(script.calls, c.calls) << c.params.Kind << c.rejectAddress << c.rejectPosition;
    }
}

TEST(MapFanNetView, FailuresAreToldInTheProductsOwnWords) {
    {
        // No object is registered for either class, so each view shows its own creation message,
        // expected in the order the views run.
        ScriptedMessageBoxes boxes;
        boxes.expect("MapFan.net の連携オブジェクトが生成できませんでした\r\n一度 MapFan.net "
                     "を単体起動させてください");
        boxes.expect("MapFan PLANNER の連携オブジェクトが生成できませんでした\r\n一度 MapFan "
                     "PLANNER を単体起動させてください");
        TMapFanNetView net(nullptr);
        showOn(net, request(1, 0, 0, "x"));
        TMapFanPLANView planner(nullptr);
        showOn(planner, request(1, 0, 0, "x"));
        EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Information);
    }
    // raise is true, so the first call on the planner object throws EOleError. The view shows its
    // display message instead of the creation message.
    MapFanScript script{false, false, true, {}};
    const OutsideObjectRegistration object(
        MapFanPlannerClassId, [&script] { return std::make_unique<FakeMapFanLink>(script); });
    ScriptedMessageBoxes boxes;
    boxes.expect("MapFan PLANNER が表示できませんでした\r\nMapFan PLANNER "
                 "のインストール状況を確認してください");
    TMapFanPLANView planner(nullptr);
    showOn(planner, request(1, Latitude, Longitude, "x"));
    EXPECT_EQ(script.calls.size(), 1u); // nothing after the raised call
}

// Every test starts at MappleVersion 1 with FakeMappleDocument registered. The factory captures
// this so each created document shares the fixture's script.
class MappleViewTest : public ::testing::Test {
protected:
    void SetUp() override { mapProgramsFound().MappleVersion = 1; }
    MappleScript script;
    OutsideObjectRegistration object{
        MappleDocumentProgId, [this] { return std::make_unique<FakeMappleDocument>(script); }};
};

TEST_F(MappleViewTest, VersionOneFollowsTheMapUntilTheProgramCloses) {
    script.positions = {{Latitude, Longitude}, {Latitude + 10, Longitude + 20}};
    TMappleView view(nullptr);
    // Two polls read the two positions, the third throws because closes is true, and the view
    // keeps the last pair read and accepts.
    showOn(view, request(0, 0, 0, "東京都港区")); // the address, by the rule
    // The order is fixed: visible first, then the lookup, then class and zoom.
    EXPECT_EQ(script.calls,
              std::vector<QString>({"visible 1", "address 東京都港区", "class -1", "zoom 300"}));
    EXPECT_EQ(view.FinalLatitude, Latitude + 10);
    EXPECT_EQ(view.FinalLongitude, Longitude + 20);
    EXPECT_EQ(view.result(), QDialog::Accepted);
}

TEST_F(MappleViewTest, AMoveThatFailsFallsBackToTheAddress) {
    // Both lookups fail, so every fallback in the cases below is exercised.
    script.moves = false;
    script.addressFound = false;
    const QString move = QStringLiteral("move %1 %2").arg(Longitude).arg(Latitude);
    const struct {
        TMapSearchParams params;
        std::vector<QString> calls;
    } cases[] = {
        {request(0, Latitude, Longitude, "x"), {move, "address x"}},
        {request(0, 0, 0, "x"), {"address x"}}, // the rule turns it to the address
        // Version 1 has no address search when the key is asked first: the coordinates only.
        {request(1, Latitude, Longitude, "x"), {move}},
    };
    for (const auto& c : cases) {
        script.calls.clear();
        TMappleView view(nullptr);
        showOn(view, c.params);
        // Each run adds "visible" in front of the lookup calls and "class" and "zoom" after them,
        // hence the +3. The slice from begin()+1 to end()-2 leaves only the lookup calls.
        ASSERT_EQ(script.calls.size(), c.calls.size() + 3) << c.params.Kind;
        EXPECT_EQ(std::vector<QString>(script.calls.begin() + 1, script.calls.end() - 2), c.calls);
        EXPECT_EQ(view.FinalLatitude, c.params.Latitude); // closed before the first poll
    }
}

TEST_F(MappleViewTest, AProgramThatNeverClosesEndsAtTheBoundWithTheLastPolledPosition) {
    // The bound is cut to 400 ms and the previous value, returned by setWaitBound, is restored
    // afterwards. With closes false the fake keeps answering its last pair, so only the bound ends
    // the wait.
    const auto previous = THiddenMapView::setWaitBound(std::chrono::milliseconds(400));
    script.positions = {{Latitude + 1, Longitude + 1}, {Latitude + 2, Longitude + 3}};
    script.closes = false;
    ScriptedMessageBoxes boxes;
    boxes.expect(THiddenMapView::StoppedFollowingMessage);
    TMappleView view(nullptr);
    QElapsedTimer clock;
    clock.start();
    showOn(view, request(0, Latitude, Longitude, ""));
    THiddenMapView::setWaitBound(previous);
    EXPECT_GE(clock.elapsed(), 390); // a timer may end a millisecond early
    EXPECT_GE(script.polls, 2u);
    EXPECT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Information);
    // The view keeps the last polled pair and shows StoppedFollowingMessage exactly once.
    EXPECT_EQ(view.FinalLatitude, Latitude + 2);
    EXPECT_EQ(view.FinalLongitude, Longitude + 3);
}

TEST_F(MappleViewTest, WithoutItsObjectVersionOneSaysSo) {
    // A null factory means the document cannot be created. The view shows the creation message and
    // leaves the request's latitude as it was.
    const OutsideObjectRegistration none(MappleDocumentProgId, nullptr);
    ScriptedMessageBoxes boxes;
    boxes.expect("スーパーマップル・デジタルのクラスが生成できませんでした\r\n"
                 "一度スーパーマップル・デジタルを単体起動させてください");
    TMappleView view(nullptr);
    showOn(view, request(0, Latitude, Longitude, ""));
    EXPECT_EQ(view.FinalLatitude, Latitude);
}

TEST(MappleView, TheLookupRuleFollowsTheVersion) {
    const struct {
        std::int32_t version;
        TMapSearchParams params;
        int result;
    } cases[] = {
        {1, request(1, 0, 0, "x"), LookupResult::NoKeySearch},
        {3, request(1, 0, 0, "x"), LookupResult::NothingForKey},
        {3, request(1, Latitude, Longitude, "x"), LookupResult::ByCoordinates},
        {4, request(1, Latitude, Longitude, "x"), LookupResult::ByKey},
        {1, request(0, 0, 0, "x"), LookupResult::ByKey},
    };
    for (const auto& c : cases) {
        mapProgramsFound().MappleVersion = c.version;
        TMappleView view(nullptr);
        EXPECT_EQ(view.SetLocation(c.params), c.result) << c.version;
    }
}

TEST(MappleView, LaterVersionsHandTheRequestToTheLauncher) {
    programState().ExeFolder = QDir::home().filePath("bin") + "/";
    const QString launcherPath = makeProgramFile("bin/MappleKick.exe");
    mapProgramsFound().MappleVersion = 17;
    const struct {
        TMapSearchParams params;
        QStringList arguments;
    } cases[] = {
        {request(1, Latitude, Longitude, "a b -x"), {"/ADDRESS=a b -x"}},
        {request(1, Latitude, Longitude, ""), {"/LAT=126000000", "/LON=503000000"}},
        {request(0, Latitude, Longitude, "x"), {"/LAT=126000000", "/LON=503000000"}},
        {request(0, Latitude, 0, "x"), {"/ADDRESS=x"}},
        {request(0, 0, 0, ""), {}},
    };
    for (const auto& c : cases) {
        ScriptedLauncher launcher;
        launcher.answerStart({true, 0});
        TMappleView view(nullptr);
        showOn(view, c.params);
        ASSERT_EQ(launcher.started().size(), 1u);
        EXPECT_EQ(launcher.started()[0].program, launcherPath);
        EXPECT_EQ(launcher.started()[0].arguments, c.arguments);
        EXPECT_EQ(launcher.started()[0].workFolder, programState().ExeFolder);
        EXPECT_EQ(launcher.started()[0].wait, LaunchWait::KeepingInterface);
        EXPECT_EQ(view.FinalLatitude, c.params.Latitude); // nothing comes back
    }
    // Versions 2 and 3 have no address search when the key is asked first.
    mapProgramsFound().MappleVersion = 2;
    ScriptedLauncher launcher;
    // The launcher starts but exits with code 3, which is followed by the display failure message.
    // Its arguments still hold the coordinates, not the address.
    launcher.answerStart({true, 3});
    ScriptedMessageBoxes boxes;
    boxes.expect("スーパーマップル・デジタルが表示できませんでした\r\n"
                 "スーパーマップル・デジタルのインストール状況を確認してください");
    TMappleView view(nullptr);
    showOn(view, request(1, Latitude, Longitude, "x"));
    EXPECT_EQ(launcher.started()[0].arguments, QStringList({"/LAT=126000000", "/LON=503000000"}));
}
