/*
 * Drives TAtlasMateView and TProAtlasWView through scripted fakes and checks three things: the
 * position each dialog returns, the messages it raises, and what it asked of the fake program.
 * Every test runs the dialog modally with exec(), so QTimer::singleShot callbacks act as the user
 * closing the program while the dialog waits. A ScriptedMessageBoxes scope holds the messages a
 * case expects and records those requested. The ProAtlasWViewTest fixture owns the ProAtlasWScript
 * that the registered FakeProAtlasWMap reads, and it sets the view's wait bound around each test.
 */
#include "common/app/app_message_box.h"
#include "common/app/program_state.h"
#include "links/maps/map_detection.h"
#include "links/maps/map_location.h"
#include "links/maps/views/atlas_mate_view.h"
#include "links/maps/views/proatlas_w_view.h"
#include "tests/links/map_fixtures.h"
#include "tests/support/scripted_seams.h"

#include "tests/links/outside_test_folder.h"
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The stand-in's numbers: found exactly, and found only near the place.
constexpr std::int32_t FoundLatitude = 128'412'005, FoundLongitude = 503'130'250;
constexpr std::int32_t NearLatitude = 124'200'000, NearLongitude = 487'800'000;
// The request's own position; the tests expect it back whenever no look-up, mark or poll yields
// another.
constexpr std::int32_t ViewLatitude = 126'000'000, ViewLongitude = 503'000'000;

// Builds the request through mapRequest with the address used across these tests, then adds the
// phone number. The cases below expect kind 1 to try the phone look-up and kind 0 to use the
// coordinates.
TMapSearchParams phoneRequest(std::int32_t kind, std::int32_t latitude, std::int32_t longitude,
                              const QString& phone) {
    TMapSearchParams params = mapRequest(kind, latitude, longitude, "東京都港区");
    params.Phone = phone;
    return params;
}

// Runs the dialog modally on the given program folder. Every path, failing or not, is expected to
// end Accepted, and the position read from the view afterwards is returned.
Position showAtlasMate(const TMapSearchParams& params, const QString& folder) {
    TAtlasMateView view(nullptr);
    view.SetProgramFolder(folder);
    view.SetLocation(params);
    view.exec();
    EXPECT_EQ(view.result(), QDialog::Accepted);
    return finalPosition(view);
}

} // namespace

TEST(AtlasMateView, TheMapOpensWhereTheLookUpFindsTheNumberAndItsPositionComesBack) {
    const QString approximate =
        "電話番号で該当する座標が求められませんでした\r\n付近の地図を表示します";
    // An empty message means the case must raise no box at all; position is what finalPosition
    // must read once the dialog closes.
    const struct {
        TMapSearchParams params;
        QString message;
        Position position;
    } cases[] = {
        {phoneRequest(1, ViewLatitude, ViewLongitude, "03-1234-5678"),
         {},
         {FoundLatitude, FoundLongitude}},
        {phoneRequest(1, 0, 0, "0612345678"), approximate, {NearLatitude, NearLongitude}},
        {phoneRequest(1, ViewLatitude, ViewLongitude, "0111111111"),
         "CD-ROMが違います",
         {ViewLatitude, ViewLongitude}},
        {phoneRequest(1, ViewLatitude, ViewLongitude, "12"),
         "電話番号に誤りがあります",
         {ViewLatitude, ViewLongitude}},
        {phoneRequest(1, ViewLatitude, ViewLongitude, "0298765432"),
         "該当するデータが見つかりません",
         {ViewLatitude, ViewLongitude}},
        {phoneRequest(1, ViewLatitude, ViewLongitude, "0999999999"),
         "DTMapAdrs (DTMap32.dll) Call Error\r\nRC = 5",
         {ViewLatitude, ViewLongitude}},
        // Coordinates first: the map opens there and settles there.
        {phoneRequest(0, FoundLatitude, FoundLongitude, "0612345678"),
         {},
         {FoundLatitude, FoundLongitude}},
        // A position outside the map's area gives no mesh: no map, and nothing said.
        {phoneRequest(0, 10 * 3'600'000, 10 * 3'600'000, ""), {}, {10 * 3'600'000, 10 * 3'600'000}},
    };
    // A fresh ScriptedMessageBoxes per case keeps one case's expected message from being counted
    // against another.
    for (const auto& c : cases) {
        ScriptedMessageBoxes boxes;
        if (!c.message.isEmpty())
            boxes.expect(c.message);
        // The phone number is streamed so that a failure names its case.
        EXPECT_EQ(showAtlasMate(c.params, outsideTestFolder()), c.position)
            << c.params.Phone.toStdString();
        EXPECT_EQ(boxes.requests().size(), c.message.isEmpty() ? 0u : 1u)
            << c.params.Phone.toStdString();
    }
}

// The folder decides how binding fails. Under missing/ the view stays silent; under noentries/ a
// Stop box names the missing entry. Either way no map is shown and the request's position comes
// back.
TEST(AtlasMateView, LibrariesThatCannotBeBoundShowNoMapAndLeaveTheRequestsPosition) {
    const TMapSearchParams params = phoneRequest(1, ViewLatitude, ViewLongitude, "0312345678");
    {
        ScriptedMessageBoxes boxes; // a missing file is silent
        EXPECT_EQ(showAtlasMate(params, outsideTestFolder() + "missing/"),
                  (Position{ViewLatitude, ViewLongitude}));
        EXPECT_TRUE(boxes.requests().empty());
    }
    ScriptedMessageBoxes boxes;
    boxes.expect("AtlasCreateWindow2 (Atm95.dll) GetProcAddress Error\r\n"
                 "関数の割り当てに失敗しました");
    EXPECT_EQ(showAtlasMate(params, outsideTestFolder() + "noentries/"),
              (Position{ViewLatitude, ViewLongitude}));
    // Indexing [0] relies on the expected box having been requested.
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Stop);
}

// Runs TProAtlasWView against a FakeProAtlasWMap built over this fixture's script, so each test
// can read script.calls after the dialog has closed.
class ProAtlasWViewTest : public ::testing::Test {
protected:
    // Five seconds keeps the view from giving up during ordinary tests; TearDown restores the
    // saved bound, which also undoes the shorter bounds some tests set.
    void SetUp() override { previousBound = THiddenMapView::setWaitBound(std::chrono::seconds(5)); }
    void TearDown() override { THiddenMapView::setWaitBound(previousBound); }

    // Shows the request to product `product`, closing the program after `openFor` unless the
    // polls close it first.
    Position show(int product, const TMapSearchParams& params,
                  std::chrono::milliseconds openFor = std::chrono::milliseconds(30)) {
        // The product picks the ProgId the view creates: products 1 to 5 map to indices 0 to 4 of
        // ProAtlasWProgIds.
        mapProgramsFound().ProAtlasWProduct = product;
        // Held for the whole dialog, so every object the view creates under that ProgId is a fake
        // reading this fixture's script.
        const OutsideObjectRegistration object(
            ProAtlasWProgIds[static_cast<std::size_t>(product - 1)],
            [this] { return std::make_unique<FakeProAtlasWMap>(script); });
        TProAtlasWView view(nullptr);
        view.SetProgramFolder(outsideTestFolder());
        view.SetLocation(params);
        // The view is the timer's context, so the callback cannot run after the view is gone.
        // closedAt starts at the close so tests can measure how long the view took to notice.
        QTimer::singleShot(openFor, &view, [this] {
            script.window.reset(); // the user closes the program
            closedAt.start();
        });
        view.exec();
        EXPECT_EQ(view.result(), QDialog::Accepted);
        return finalPosition(view);
    }

    // Each test resets it before a case; the cases compare script.calls with the sequence they
    // expect.
    ProAtlasWScript script;
    QElapsedTimer closedAt;
    std::chrono::milliseconds previousBound{};
    // The call expected whenever the map is moved to the request's coordinates.
    const QString move =
        "move " + FormatDegMinSec(ViewLatitude) + " " + FormatDegMinSec(ViewLongitude);
    // The calls expected to close every sequence in which the map was shown.
    const std::vector<QString> handedOver = {"added text 0", "mark 1", "events 0x800"};
};

// Eight layers are offered and only l5 and l6 accepted. Product 1 starts from the top, so l7 is
// refused before l6; the others ask for l6 directly, and l5 is never reached.
TEST_F(ProAtlasWViewTest, ProductOneTriesLayersFromTheTopTheOthersTakeLayerSix) {
    for (int product = 1; product <= 5; ++product) {
        script = ProAtlasWScript();
        script.layers = {"l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7"};
        script.acceptedLayers = {"l5", "l6"};
        show(product, mapRequest(0, ViewLatitude, ViewLongitude, "x"));
        std::vector<QString> expected = {move};
        if (product == 1)
            expected.insert(expected.end(), {"layer l7", "layer l6"});
        else
            expected.push_back("layer l6");
        expected.insert(expected.end(), handedOver.begin(), handedOver.end());
        EXPECT_EQ(script.calls, expected) << product;
    }
}

TEST_F(ProAtlasWViewTest, TheMapMovesByAddressOrCoordinatesAsTheRuleAndTheSearchSay) {
    const QString byAddress = "address 東京都港区";
    // calls is what precedes handedOver. A found address ends at byAddress; an unfound one under
    // kind 1 falls back to move and layer. Kind 0 with zero coordinates tries only the address,
    // and with neither address nor coordinates nothing is asked.
    const struct {
        int product;
        TMapSearchParams params;
        bool addressFound;
        std::vector<QString> calls;
    } cases[] = {
        {3, mapRequest(1, ViewLatitude, ViewLongitude, "東京都港区"), true, {byAddress}},
        {3,
         mapRequest(1, ViewLatitude, ViewLongitude, "東京都港区"),
         false,
         {byAddress, move, "layer l6"}},
        {3, mapRequest(0, ViewLatitude, ViewLongitude, "東京都港区"), true, {move, "layer l6"}},
        {3, mapRequest(0, 0, 0, "東京都港区"), false, {byAddress}},
        {3, mapRequest(0, 0, 0, ""), true, {}},
        // ProAtlas W has no address search: the address asked first is dropped.
        {1, mapRequest(1, ViewLatitude, ViewLongitude, "東京都港区"), true, {move, "layer l6"}},
        {1, mapRequest(1, 0, 0, "東京都港区"), true, {}},
    };
    for (const auto& c : cases) {
        script = ProAtlasWScript();
        // Seven layers here, so l6 is also the top one and product 1 reaches it at its first try.
        script.layers = {"l0", "l1", "l2", "l3", "l4", "l5", "l6"};
        script.acceptedLayers = {"l6"};
        script.addressFound = c.addressFound;
        show(c.product, c.params);
        std::vector<QString> expected = c.calls;
        expected.insert(expected.end(), handedOver.begin(), handedOver.end());
        EXPECT_EQ(script.calls, expected) << c.product << " " << c.params.Kind;
    }
}

// Products 1 and 2 are expected to return the mark although positions are scripted; 3 to 5 return
// the last scripted position. The program stays open a second so the polls can read both.
TEST_F(ProAtlasWViewTest, MarksGiveThePositionOfProductsOneAndTwoThePollOfTheOthers) {
    const QString markLatitude = "35/40/12005", markLongitude = "139/45/30250";
    const std::pair<std::int32_t, std::int32_t> first{ViewLatitude + 1, ViewLongitude + 1};
    const std::pair<std::int32_t, std::int32_t> last{ViewLatitude + 2, ViewLongitude + 3};
    const Position marked{ParseDegMinSec(markLatitude), ParseDegMinSec(markLongitude)};
    for (int product = 1; product <= 5; ++product) {
        script = ProAtlasWScript();
        script.mark = std::make_pair(markLatitude, markLongitude);
        script.positions = {first, last};
        const Position position = show(product, mapRequest(0, ViewLatitude, ViewLongitude, ""),
                                       std::chrono::milliseconds(1000));
        const Position polled{last.first, last.second};
        EXPECT_EQ(position, product <= 2 ? marked : polled) << product;
    }
    // Without a mark or a poll the request's position comes back.
    for (const int product : {2, 3}) {
        script = ProAtlasWScript();
        script.mainWindowFailures = 3; // the program takes a moment to answer
        EXPECT_EQ(show(product, mapRequest(0, ViewLatitude, ViewLongitude, "")),
                  (Position{ViewLatitude, ViewLongitude}));
    }
}

// staysOpen keeps the program up until the timer drops its window at 50 ms. closedAt is read after
// exec returns, so the elapsed time is how long the view took to see the close.
TEST_F(ProAtlasWViewTest, AProgramThatClosesEndsTheWaitWithin200Milliseconds) {
    for (const int product : {1, 4}) {
        script = ProAtlasWScript();
        script.positions = {{ViewLatitude, ViewLongitude}};
        script.staysOpen = true;
        show(product, mapRequest(0, ViewLatitude, ViewLongitude, ""),
             std::chrono::milliseconds(50));
        ASSERT_TRUE(closedAt.isValid()) << product;    // the view waited for the program
        EXPECT_LT(closedAt.elapsed(), 200) << product; // noticed at the next poll
    }
}

// A program still open at the bound: the user is told, and the position taken so far (the
// mark, or the last poll) goes back.
TEST_F(ProAtlasWViewTest, AProgramStillOpenAtTheBoundIsToldAndKeepsItsLastPosition) {
    // 300 ms against a program kept open for a minute forces the view to stop following; TearDown
    // restores the earlier bound.
    THiddenMapView::setWaitBound(std::chrono::milliseconds(300));
    const QString markLatitude = "35/40/12005", markLongitude = "139/45/30250";
    for (const int product : {1, 4}) {
        script = ProAtlasWScript();
        script.mark = std::make_pair(markLatitude, markLongitude);
        script.positions = {{ViewLatitude + 1, ViewLongitude + 1},
                            {ViewLatitude + 2, ViewLongitude + 3}};
        script.staysOpen = true;
        ScriptedMessageBoxes boxes;
        boxes.expect(THiddenMapView::StoppedFollowingMessage);
        const Position position =
            show(product, mapRequest(0, ViewLatitude, ViewLongitude, ""), std::chrono::minutes(1));
        EXPECT_EQ(boxes.requests().size(), 1u) << product;
        if (product == 1) {
            EXPECT_EQ(position,
                      (Position{ParseDegMinSec(markLatitude), ParseDegMinSec(markLongitude)}));
            continue;
        }
        // How many polls fit in the bound depends on the machine's load; the position is the
        // one the last of them read.
        ASSERT_GE(script.polls, 1u);
        // Polls past the scripted list are expected to keep the last entry, so the index is
        // capped. With three polls and two positions, {ViewLatitude + 2, ViewLongitude + 3} is
        // expected.
        const auto& lastPolled =
            script.positions[std::min(script.polls, script.positions.size()) - 1];
        EXPECT_EQ(position, (Position{lastPolled.first, lastPolled.second}));
    }
}

// Covers three failures: the class cannot be created, the map cannot be shown, or the window never
// answers. Each raises its box and still returns the request's position.
TEST_F(ProAtlasWViewTest, FailuresAreToldAndTheRequestsPositionComesBack) {
    {
        // No OutsideObjectRegistration is made, so creating product 3's class fails; the view is
        // built by hand because show would register one.
        mapProgramsFound().ProAtlasWProduct = 3;
        ScriptedMessageBoxes boxes;
        boxes.expect("プロアトラスＷ または プロアトラスSV のクラスが生成できませんでした\r\n"
                     "一度 プロアトラスＷ または プロアトラスSV を単体起動させてください");
        TProAtlasWView view(nullptr);
        view.SetLocation(mapRequest(0, ViewLatitude, ViewLongitude, ""));
        view.exec();
        EXPECT_EQ(finalPosition(view), (Position{ViewLatitude, ViewLongitude}));
    }
    const QString notShown =
        "プロアトラスＷ または プロアトラスSV が表示できませんでした\r\n"
        "プロアトラスＷ または プロアトラスSV のインストール状況を確認してください";
    {
        // The script is still the fixture's fresh one; raiseOnMove leaves the move as the only
        // recorded call, with no hand-over after it.
        script.raiseOnMove = true;
        ScriptedMessageBoxes boxes;
        boxes.expect(notShown);
        EXPECT_EQ(show(4, mapRequest(0, ViewLatitude, ViewLongitude, "")),
                  (Position{ViewLatitude, ViewLongitude}));
        EXPECT_EQ(script.calls, std::vector<QString>({move}));
    }
    // A program that never answers for its window is given up at the wait bound.
    THiddenMapView::setWaitBound(std::chrono::milliseconds(100));
    script = ProAtlasWScript();
    // Far more failures than a 100 ms bound can wait through, so the view gives up before calling
    // anything.
    script.mainWindowFailures = 1'000'000;
    ScriptedMessageBoxes boxes;
    boxes.expect(notShown);
    show(3, mapRequest(0, ViewLatitude, ViewLongitude, ""));
    EXPECT_TRUE(script.calls.empty());
}

TEST_F(ProAtlasWViewTest, TheExitHookIsHeldWhileTheProgramIsFollowedForProductsFromTwo) {
    // The log's path is passed through ZELMOT_STANDIN_LOG. calls reads the log, deletes it so the
    // next show starts without one, and returns its non-empty lines.
    const QString log = QDir::home().filePath("hook.log");
    qputenv("ZELMOT_STANDIN_LOG", QFile::encodeName(log));
    const auto calls = [&log] {
        QFile file(log);
        const QString text =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        QFile::remove(log);
        return text.split('\n', Qt::SkipEmptyParts);
    };
    TMapSearchParams params = mapRequest(0, ViewLatitude, ViewLongitude, "");
    params.UseExitHook = 0x101; // only the low byte counts
    // Product 1 is expected never to take the hook, while 2 and 5 begin and end it around
    // following the program.
    for (const int product : {1, 2, 5}) {
        script = ProAtlasWScript();
        show(product, params);
        EXPECT_EQ(calls(), product == 1 ? QStringList()
                                        : QStringList({"BeginExitMsgHook", "EndExitMsgHook"}))
            << product;
    }
    // Low byte zero: no hook is expected even for product 3.
    params.UseExitHook = 0x100;
    show(3, params);
    EXPECT_TRUE(calls().isEmpty());
    qunsetenv("ZELMOT_STANDIN_LOG");
}

TEST_F(ProAtlasWViewTest, AHookLibraryWithoutItsEntriesIsReportedAndTheMapStillShown) {
    mapProgramsFound().ProAtlasWProduct = 3;
    // Index 2 is product 3's ProgId, the one show would register; show is not used because this
    // test needs another folder.
    const OutsideObjectRegistration object(
        ProAtlasWProgIds[2], [this] { return std::make_unique<FakeProAtlasWMap>(script); });
    ScriptedMessageBoxes boxes;
    boxes.expect("BeginExitMsgHook (PAExtMsg.dll) GetProcAddress Error\r\n"
                 "関数の割り当てに失敗しました");
    TMapSearchParams params = mapRequest(0, ViewLatitude, ViewLongitude, "");
    params.UseExitHook = 1;
    TProAtlasWView view(nullptr);
    view.SetProgramFolder(outsideTestFolder() + "noentries/");
    view.SetLocation(params);
    // Closes the program after 30 ms, as show does.
    QTimer::singleShot(30, &view, [this] { script.window.reset(); });
    view.exec();
    // The hand-over still ends the sequence, so the map was shown despite the reported hook.
    EXPECT_EQ(script.calls.back(), "events 0x800");
}
