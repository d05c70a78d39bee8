/*
 * Tests the route window TNorikaeMain against a scripted 乗換案内. They cover the compass-sector and
 * distance rules, connecting to the rail server, and listing stations detected near the start.
 * They also cover choosing stations in the candidate dialog and remembering a home station. The
 * fixture fills a NorikaeScript with three nodes and three candidates, registers the fakes through
 * InstalledNorikae and gives each test its own settings folder. openWindow connects, sets the
 * start position and shows the window. Results are checked through the calls recorded in
 * script.calls and through scripted message boxes.
 */
#include "base/cp932_codec.h"
#include "links/maps/map_programs.h"
#include "links/routes/norikae_main.h"
#include "links/routes/norikae_main_rules.h"
#include "links/routes/norikae_select_station.h"
#include "links/routes/route_lists.h"
#include "platform/ini_file.h"
#include "tests/links/route_fixtures.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr std::int32_t EntryLatitude = 128'000'000;
constexpr std::int32_t EntryLongitude = 500'000'000;

TNorikaePoint entry() {
    return {EntryLatitude, EntryLongitude};
}

TNorikaePoint offset(std::int32_t north, std::int32_t east) {
    return {EntryLatitude + north, EntryLongitude + east};
}

QString settingText(const char* key) {
    return toWide(IniFile(programSettingsFile()).ReadString("NORIKAE START STATION", key, {}));
}

class NorikaeRoute : public ::testing::Test {
protected:
    NorikaeRoute() {
        script.nodes = {{"見本中央", EntryLatitude + 1000, EntryLongitude},
                        {" 大手門前 ", EntryLatitude - 3000, EntryLongitude - 4000},
                        {"和田倉橋", EntryLatitude, EntryLongitude + 100}};
        script.candidates = {"有楽坂", "湯の町 ", "夜見浜"};
        programState().MapProgram = MapPrograms::GoogleMaps;
    }

    std::unique_ptr<TNorikaeMain> openWindow() {
        auto form = std::make_unique<TNorikaeMain>(nullptr);
        EXPECT_TRUE(form->ConnectRailServer());
        form->StartLatitude = EntryLatitude;
        form->StartLongitude = EntryLongitude;
        form->SubHelpContexts = {HelpTopic::Route, HelpTopic::CopyItemsAndMaps,
                                 HelpTopic::CopyItemsAndMaps};
        form->show();
        return form;
    }

    // Chooses in the candidate dialog the row of the search for the text.
    static void choose(TNorikaeSelectStation& dialog, const QString& text, int row) {
        dialog.edName->setText(text);
        QTest::keyClick(dialog.edName, Qt::Key_Return);
        selectRouteListRow(dialog.lvStation, row);
        dialog.btnOK->click();
    }

    OwnSettingsFolder settings_;
    NorikaeScript script;
    InstalledNorikae installed_{script};
};

} // namespace

// Sectors run from 1 at north clockwise to 8, with 0 for the same point. Since tan 22.5° ≈ 0.4142,
// 1000 north by 414 east stays in sector 1, while 415 east moves into sector 2.
TEST(NorikaeMainRules, CompassSectorTakesSignedDifferences) {
    const struct {
        TNorikaePoint to;
        std::int32_t sector;
    } cases[] = {
        {offset(1000, 0), 1},     {offset(100, 100), 2},    {offset(0, 100), 3},
        {offset(-100, 100), 4},   {offset(-1000, 0), 5},    {offset(-100, -100), 6},
        {offset(0, -100), 7},     {offset(100, -100), 8},   {offset(0, 0), 0},
        {offset(1000, 414), 1},   {offset(1000, 415), 2}, // either side of 22.5 degrees
        {offset(415, 1000), 2},   {offset(414, 1000), 3}, // either side of 67.5 degrees
        {offset(-1000, -414), 5}, {offset(-1000, -415), 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TNorikaeMainRules::CompassSector(entry(), c.to), c.sector)
            << c.to.Latitude - EntryLatitude << " " << c.to.Longitude - EntryLongitude;
    // Far apart at the ends of the range: no wrap-around.
    EXPECT_EQ(TNorikaeMainRules::CompassSector({0, 2'000'000'000}, {0, -2'000'000'000}), 7);
}

// 1000 north is 30.86 m, rounded to 31. 3000 by 4000 has a 5000 hypotenuse, which is 154 m.
TEST(NorikaeMainRules, DistanceCountsOneThirtySecondPointFourMetrePerMillisecond) {
    EXPECT_EQ(TNorikaeMainRules::NodeDistance(entry(), offset(1000, 0)), 31); // 30.86
    EXPECT_EQ(TNorikaeMainRules::NodeDistance(entry(), offset(-3000, -4000)), 154);
    EXPECT_EQ(TNorikaeMainRules::NodeDistance(entry(), entry()), 0);
}

// Without the fake registered, and again with a jrail path of only spaces, connecting returns
// false and shows the not-installed message.
TEST(NorikaeRouteServer, MissingOrEmptyProgramShowsItsMessageAndNoWindow) {
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("乗換案内がインストールされていません  ");
        TNorikaeMain form(nullptr);
        EXPECT_FALSE(form.ConnectRailServer());
    }
    NorikaeScript script;
    script.jrailPath = "   ";
    const InstalledNorikae installed(script);
    ScriptedMessageBoxes boxes;
    boxes.expect("乗換案内がインストールされていません  ");
    TNorikaeMain form(nullptr);
    EXPECT_FALSE(form.ConnectRailServer());
}

TEST_F(NorikaeRoute, DetectedStationsShowDistanceAndDirection) {
    // The script claims five nodes but holds three. The window asks for 3 and reads only three, so
    // GetNodeInfo's at() is never given index 3.
    script.reportedCount = 5;                          // more than asked for: only three are read
    // Twenty 2-byte characters are 40 bytes in Shift-JIS. Keeping 33 bytes leaves 16 whole
    // characters, as row 2 expects.
    script.nodes[2].name = QString(20, QChar(0x99C5)); // 40 bytes: 33 are kept
    auto form = openWindow();
    EXPECT_EQ(script.calls.front(),
              QStringLiteral("detect 3 %1 %2 10000").arg(EntryLatitude).arg(EntryLongitude));
    ASSERT_EQ(form->lvNear->topLevelItemCount(), 3);
    const auto row = [&](int index) {
        const QTreeWidgetItem* item = form->lvNear->topLevelItem(index);
        return QStringList{item->text(0), item->text(1), item->text(2)};
    };
    // Distances are left-aligned and padded to 8 characters, and the padded name is trimmed. 1000
    // north reads 北; 3000 south and 4000 west read 南西.
    EXPECT_EQ(row(0), QStringList({"見本中央", "31      ", "北"}));
    EXPECT_EQ(row(1), QStringList({"大手門前", "154     ", "南西"}));
    EXPECT_EQ(row(2)[0], QString(16, QChar(0x99C5)));
    EXPECT_EQ(row(2)[2], "東");
    EXPECT_EQ(selectedRouteListRow(form->lvNear), 0);
}

TEST_F(NorikaeRoute, NoStationOrAFailingDetectorIsReported) {
    script.nodes.clear();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("半径10km以内に駅は見つかりませんでした  ");
        openWindow();
    }
    script.failDetection = true;
    ScriptedMessageBoxes boxes;
    boxes.expect("乗換案内が起動できませんでした  ");
    EXPECT_EQ(openWindow()->lvNear->topLevelItemCount(), 0);
}

// Each station chosen by the first letter of its name becomes a fourth row and replaces the
// previous hand-chosen one. The three detected rows stay, and the trailing space of 湯の町 does not
// show.
TEST_F(NorikaeRoute, HandChosenDestinationIsAFourthRowReplacedByTheNext) {
    auto form = openWindow();
    for (const char* name : {"湯の町", "有楽坂"}) {
        const WhenModal<TNorikaeSelectStation> choose_([&](TNorikaeSelectStation& dialog) {
            choose(dialog, QString::fromUtf8(name).left(1), 0);
        });
        form->bbtnNear->click();
        ASSERT_EQ(form->lvNear->topLevelItemCount(), 4);
        EXPECT_EQ(form->lvNear->topLevelItem(3)->text(0), name);
        EXPECT_EQ(selectedRouteListRow(form->lvNear), 3);
    }
    EXPECT_EQ(form->lvNear->topLevelItem(2)->text(0), "和田倉橋");
    saveScreenshot(*form, "TNorikaeMain-stations");
    // The candidate dialog's Init is the second call recorded, after detection.
    EXPECT_EQ(script.calls[1], "init [] 9.99 []");

    // The map opens for a detected station only.
    ScriptedLauncher launcher;
    // The hand-chosen row 3 is still selected, so nothing opens. Only after detected row 0 is
    // selected does the launcher see one open.
    form->bbtnMap->click(); // the hand-chosen row: nothing
    selectRouteListRow(form->lvNear, 0);
    launcher.answerOpen(true);
    form->bbtnMap->click();
    EXPECT_EQ(launcher.opened().size(), 1u);
}

// The start station is saved only after a successful search. Choosing it alone, or a search that
// throws, leaves Station empty. The search sets station 0 to the start and station 1 to the
// selected near station, trimmed.
TEST_F(NorikaeRoute, HomeStationIsSavedOnlyAfterARouteSearch) {
    auto form = openWindow();
    {
        const WhenModal<TNorikaeSelectStation> choose_(
            [&](TNorikaeSelectStation& dialog) { choose(dialog, "夜", 0); });
        form->bbtnStart->click();
    }
    EXPECT_EQ(form->lvStart->topLevelItem(0)->text(0), "夜見浜");
    EXPECT_EQ(settingText("Station"), ""); // chosen, not searched: not kept

    selectRouteListRow(form->lvNear, 1);
    script.failSearch = true;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("乗換案内が起動できませんでした  ");
        form->btnStartUp->click();
    }
    EXPECT_EQ(settingText("Station"), "");

    script.failSearch = false;
    script.calls.clear();
    form->btnStartUp->click();
    EXPECT_EQ(script.calls, (std::vector<QString>{"eki 0 夜見浜", "eki 1 大手門前", "search"}));
    EXPECT_EQ(settingText("Station"), "夜見浜");
    EXPECT_EQ(settingText("Name"), "夜");
    EXPECT_EQ(settingText("Index"), "0");

    // The next window opens with it, and the dialog with its search.
    form.reset();
    // The new window shows the saved station. Its dialog opens with the saved text already
    // searched, listing its one hit.
    form = openWindow();
    EXPECT_EQ(form->lvStart->topLevelItem(0)->text(0), "夜見浜");
    const WhenModal<TNorikaeSelectStation> again([&](TNorikaeSelectStation& dialog) {
        EXPECT_EQ(dialog.edName->text(), "夜");
        EXPECT_EQ(dialog.lvStation->topLevelItemCount(), 1);
        dialog.btnCancel->click();
    });
    form->bbtnStart->click();
}

TEST_F(NorikaeRoute, CandidateServiceThatFailsToStartShowsNoDialog) {
    auto form = openWindow();
    // An Init result of -1 is taken as failure: the message is shown and lvStart stays empty.
    script.initResult = -1;
    ScriptedMessageBoxes boxes;
    boxes.expect("乗換案内が起動できませんでした  ");
    form->bbtnStart->click(); // a dialog shown here would stay open and fail the test
    EXPECT_EQ(form->lvStart->topLevelItemCount(), 0);
}
