/*
 * Checks the window that lists stations near an entry and starts an outside route program. The
 * pure rules for arguments, list texts, units and kana searches are tested first, then the
 * settings kept in the program's ini file, then the station library loaded from a test folder with
 * sample data. The window tests use a fixture that points the program folder at that test folder,
 * keeps its own settings and station data, and fixes the clock at Now. Launchers, message boxes
 * and modal dialogs are scripted, so each start, message and dialog answer is checked in turn.
 */
#include "base/cp932_codec.h"
#include "links/maps/map_programs.h"
#include "links/maps/views/web_map.h"
#include "links/routes/calvost_library.h"
#include "links/routes/expert_launcher.h"
#include "links/routes/expert_main.h"
#include "links/routes/expert_main_rules.h"
#include "links/routes/expert_search_condition.h"
#include "links/routes/expert_select_station.h"
#include "links/routes/expert_select_station_rules.h"
#include "links/routes/expert_settings.h"
#include "links/routes/route_lists.h"
#include "platform/ini_file.h"
#include "tests/links/route_fixtures.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include "tests/links/outside_test_folder.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The station library stand-in and its data, built into the test-only folder.
// 2027-04-01 10:00, local time.
const QDateTime Now(QDate(2027, 4, 1), QTime(10, 0));

// 丸の内 of the sample towns in 1/256 second of arc.
std::int32_t stationUnits(double degrees) {
    // Degrees to 1/256 second of arc, rounded to the nearest unit. For example, 35.6812 × 3,600 ×
    // 256 = 32,883,793.92, which is stored as 32,883,794.
    return static_cast<std::int32_t>(std::lround(degrees * 3600.0 * 256.0));
}
const std::int32_t MarunouchiLatitude = stationUnits(35.6812);
const std::int32_t MarunouchiLongitude = stationUnits(139.7671);

void writeConditions(std::initializer_list<std::pair<const char*, const char*>> values) {
    // Writes each pair into the EXPERT STATION SEARCH section and fails the test at once if the
    // file cannot be saved. Keys not listed keep what the file held.
    IniFile settings(programSettingsFile());
    for (const auto& [key, value] : values)
        settings.WriteString("EXPERT STATION SEARCH", key, AnsiString::fromAscii(value));
    ASSERT_TRUE(settings.UpdateFile());
}

// One string per column of a top-level row, so the row must exist.
QStringList rowTexts(const QTreeWidget* list, int row) {
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

QString settingText(const char* section, const char* key) {
    // Reads the key fresh from the file each time, giving an empty string when the key is absent.
    return toWide(IniFile(programSettingsFile()).ReadString(section, key, {}));
}

class ExpertRoute : public ::testing::Test {
protected:
    // The route program is looked up under this folder, as the start test expects.
    void SetUp() override { programState().ExeFolder = outsideTestFolder(); }

    // The window on the sample stations, shown, for an entry at 丸の内.
    std::unique_ptr<TExpertMain> openWindow(const QString& programFolder = outsideTestFolder()) {
        // Colours and the entry position are set before show, and the lists are already filled
        // when this returns.
        auto form = std::make_unique<TExpertMain>(nullptr);
        form->SetFolders(programFolder, data_.path());
        form->OptionColors = {0xFF0000, 0x000000};
        form->StartLatitude = MarunouchiLatitude;
        form->StartLongitude = MarunouchiLongitude;
        form->show();
        return form;
    }

    // Each test gets its own settings file, station data and fixed time, and loses them with the
    // fixture.
    OwnSettingsFolder settings_;
    OwnStationData data_;
    FixedClock clock_{Now};
};

void selectRow(QTreeWidget* list, int row) {
    list->setCurrentItem(list->topLevelItem(row));
}

// Chooses, in the station dialog, the row of the name search for the text.
void chooseByName(TExpertSelectStation& dialog, const QString& text, int row) {
    dialog.edName->setText(text);
    // If the name button is already checked, checking it again changes nothing. Switching to kana
    // first makes the next line a real change, so the dialog acts on the new text.
    if (dialog.rbName->isChecked())
        dialog.rbKana->setChecked(true);
    dialog.rbName->setChecked(true);
    selectRow(dialog.lvStation, row);
    dialog.btnOK->click();
}

} // namespace

TEST(ExpertMainRules, CommandLineCarriesDateConditionsAndBothCodes) {
    TExpertConditions conditions;
    conditions.Values = {0, 1, 2, 0, 1, 2, 0};
    const QDate today(2027, 4, 1);
    const auto arguments = TExpertMainRules::StartArguments(
        conditions, AnsiString::fromAscii(" T0105 "), AnsiString::fromAscii("T0101"), today);
    // The date option is today as yyyyMMdd when no ride date is stored. The seven values follow -c
    // in order, and the home code is trimmed before it becomes an argument.
    EXPECT_EQ(arguments, QStringList({"-d20270401", "-c0120120", "T0105", "T0101"}));
    // A stored ride date replaces today.
    conditions.RideDate = AnsiString::fromAscii("20270502");
    EXPECT_EQ(TExpertMainRules::StartArguments(conditions, AnsiString::fromAscii("a"),
                                               AnsiString::fromAscii("B2"), today)
                  ->front(),
              "-d20270502");
    // A code that could be more than one argument, or no code at all, starts nothing.
    for (const char* code : {"a b", "", "ABCDEF", "A-1", "-q", "T\t01"})
        EXPECT_FALSE(TExpertMainRules::StartArguments(conditions, AnsiString::fromAscii(code),
                                                      AnsiString::fromAscii("T0101"), today))
            << code;
    // A destination that is not ASCII is refused as well.
    EXPECT_FALSE(TExpertMainRules::StartArguments(conditions, AnsiString::fromAscii("T0101"),
                                                  ansiFromUtf8("駅"), today));
}

TEST(ExpertMainRules, ListTextsAndPositions) {
    EXPECT_EQ(TExpertMainRules::DirectionText(1), "北");
    EXPECT_EQ(TExpertMainRules::DirectionText(8), "北西");
    EXPECT_EQ(TExpertMainRules::DirectionText(0), "");
    EXPECT_EQ(TExpertMainRules::DirectionText(99), "");
    EXPECT_EQ(TExpertMainRules::DistanceText(125), "125     ");
    // Units are 1/256 second, so 32,768 × 1,000 / 256 = 128,000 ms.
    EXPECT_EQ(TExpertMainRules::Milliseconds(32768), 128000);
    EXPECT_EQ(TExpertMainRules::Milliseconds(1), 4);   // 3.906...
    EXPECT_EQ(TExpertMainRules::Milliseconds(-1), -4); // half away from zero on both sides
    // A zero in either count, or a code that is only spaces, keeps the start disabled.
    EXPECT_FALSE(TExpertMainRules::StartEnabled(0, 2, AnsiString::fromAscii("T1")));
    EXPECT_FALSE(TExpertMainRules::StartEnabled(3, 0, AnsiString::fromAscii("T1")));
    EXPECT_FALSE(TExpertMainRules::StartEnabled(3, 2, AnsiString::fromAscii("  ")));
    EXPECT_TRUE(TExpertMainRules::StartEnabled(3, 2, AnsiString::fromAscii("T1")));
}

TEST(ExpertSettings, ConditionsAreClampedAndOnlyAFutureRideDateSurvives) {
    const OwnSettingsFolder settings;
    writeConditions({{"FirstTrainSt", "2"},
                     {"LeavingStRide", "1"},
                     {"Transfers", "5"},
                     {"WalkingAmongSt", "-1"},
                     {"JRRailway", "2"},
                     {"Airway", "x"}});
    const TExpertConditions loaded = TExpertSettings::LoadConditions(Now);
    // Values are in the order FirstTrainSt, LeavingStRide, Transfers, WalkingAmongSt, JRRailway,
    // LimitedExpress, Airway. Out-of-range or non-numeric values load as 0, so 2, 5, -1 and x all
    // give 0. JRRailway accepts 2 and keeps it.
    EXPECT_EQ(loaded.Values, (std::array<std::int32_t, 7>{0, 1, 0, 0, 2, 0, 0}));
    const struct {
        const char* stored;
        const char* kept;
    } dates[] = {
        {"20270401", ""},           // today has begun at midnight
        {"20270331", ""},           // yesterday
        {"20270402", "20270402"},   // tomorrow
        {" 20270402 ", "20270402"}, // trimmed first
        {"2027042", ""},            // seven characters
        {"20270231", ""},           // no such day
        {"abcdefgh", ""},
    };
    for (const auto& d : dates) {
        writeConditions({{"RideDate", d.stored}});
        EXPECT_EQ(TExpertSettings::LoadConditions(Now).RideDate, AnsiString::fromAscii(d.kept))
            << d.stored;
    }
}

TEST(ExpertSettings, HomeStationRoundTripsAndLongTextsAreCutWhole) {
    const OwnSettingsFolder settings;
    // With nothing saved, the kana index loads as -1.
    EXPECT_EQ(TExpertSettings::LoadStartStation().KanaIndex, -1);
    TStationChoice home;
    home.Station.Latitude = 1;
    home.Station.Longitude = 2;
    setStationText(home.Station.KickCode, AnsiString::fromAscii("T0105"));
    setStationText(home.Station.StNameKj, ansiFromUtf8("神保台"));
    setStationText(home.Station.StNameKn, ansiFromUtf8("ｼﾞﾝﾎﾞｳﾀﾞｲ"));
    home.Station.Distance = 500;
    home.Station.Direction = 3;
    home.Station.Through = 1005;
    home.KanaIndex = 3;
    home.ListIndex = 2;
    home.Kana = ansiFromUtf8("ｼﾞﾝ");
    TExpertSettings::SaveStartStation(home);
    const TStationChoice loaded = TExpertSettings::LoadStartStation();
    // Every byte before Distance must come back exactly as saved.
    EXPECT_EQ(std::memcmp(&loaded.Station, &home.Station, offsetof(TStationInfo, Distance)), 0);
    EXPECT_EQ(loaded.Station.Distance, 0); // distance and direction are not kept
    EXPECT_EQ(loaded.Station.Direction, 0);
    EXPECT_EQ(loaded.Station.Through, 1005);
    EXPECT_EQ(loaded.KanaIndex, 3);
    EXPECT_EQ(loaded.ListIndex, 2);
    EXPECT_EQ(loaded.Kana, ansiFromUtf8("ｼﾞﾝ"));

    // 27 double-byte characters (54 bytes) keep 26 in the 53 bytes of the field.
    writeStartStation("T0105", QString(27, QChar(0x99C5)).toUtf8().constData(), "ｱ");
    // Cutting keeps whole characters. A 53rd byte would split the 27th character, so the text ends
    // after 52 bytes.
    EXPECT_EQ(stationText(TExpertSettings::LoadStartStation().Station.StNameKj),
              toAnsi(QString(26, QChar(0x99C5))));
}

TEST(ExpertSelectStationRules, KanaRowsSearchTheirCharactersAndGoOnPastEmptyOnes) {
    // Runs one row against a scripted search that records each one-byte key and returns the next
    // answer. at() throws if the search is asked more often than answers were given.
    const auto searched = [](int row, std::vector<std::int32_t> answers) {
        std::vector<int> codes;
        std::vector<TStationInfo> found;
        const std::int32_t result = TExpertSelectStationRules::KanaSearch(
            row,
            [&](const AnsiString& key, std::vector<TStationInfo>&) {
                EXPECT_EQ(key.size(), 1u);
                codes.push_back(key.byteAt(0));
                return answers.at(codes.size() - 1);
            },
            found);
        return std::pair{codes, result};
    };
    // Answers 0 and 8 let the search go on to the row's next character, and any other answer stops
    // it. The result is the last answer given, so a row ending on 8 returns 8 even after an
    // earlier 0.
    EXPECT_EQ(searched(9, {0}), (std::pair{std::vector<int>{220}, 0}));                 // わ行
    EXPECT_EQ(searched(7, {0, 0, 0}), (std::pair{std::vector<int>{212, 213, 214}, 0})); // や行
    EXPECT_EQ(searched(0, {8, 0, 8, 8, 8}),
              (std::pair{std::vector<int>{177, 178, 179, 180, 181}, 8}));
    EXPECT_EQ(searched(7, {8, 9, 0}), (std::pair{std::vector<int>{212, 213}, 9})); // ends on 9
    // Row -1 begins at the same first code as row 0.
    EXPECT_EQ(TExpertSelectStationRules::KanaCodes(-1).first, 177);
}

TEST_F(ExpertRoute, StationLibraryFindsTheNearestStationsTheirLinesAndStationsByKey) {
    // Only the three listed entries are bound, and Load answers 0 when all of them are.
    CalvostLibrary library({CalvostLibrary::SearchFromPointEntry, CalvostLibrary::LineListEntry,
                            CalvostLibrary::StationListEntry});
    ASSERT_EQ(library.Load(outsideTestFolder()), 0);
    std::vector<TStationInfo> near;
    ASSERT_EQ(library.SearchFromPoint(MarunouchiLatitude, MarunouchiLongitude, data_.path(), near),
              0);
    // Three stations, sorted nearest first.
    ASSERT_EQ(near.size(), 3u);
    EXPECT_EQ(stationText(near[0].StNameKj), ansiFromUtf8("見本中央"));
    EXPECT_EQ(stationText(near[0].KickCode), AnsiString::fromAscii("T0101"));
    EXPECT_LT(near[0].Distance, near[1].Distance);
    EXPECT_EQ(near[0].Direction, 7); // a little west of the entry

    std::vector<AnsiString> lines;
    EXPECT_EQ(library.ListLines(1001, data_.path(), lines), 0);
    EXPECT_EQ(lines, (std::vector{ansiFromUtf8("見本中央線"), ansiFromUtf8("見本環状線")}));
    lines.clear();
    // 8 is the library's answer for finding nothing, both here and for the far point below.
    EXPECT_EQ(library.ListLines(1020, data_.path(), lines), 8); // a station without lines
    EXPECT_TRUE(lines.empty());

    std::vector<TStationInfo> found;
    // The same kana search, now with the real library: row 9 finds two stations.
    EXPECT_EQ(TExpertSelectStationRules::KanaSearch(
                  9,
                  [&](const AnsiString& key, std::vector<TStationInfo>& into) {
                      return library.ListStations(key, data_.path(), into);
                  },
                  found),
              0);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(stationText(found[0].StNameKj), ansiFromUtf8("和田倉橋"));
    EXPECT_EQ(stationText(found[1].StNameKj), ansiFromUtf8("若葉見本"));

    // Far from every station: nothing within 10 km.
    near.clear();
    EXPECT_EQ(library.SearchFromPoint(stationUnits(43.0), stationUnits(141.3), data_.path(), near),
              8);
    EXPECT_TRUE(near.empty());
}

TEST_F(ExpertRoute, LibraryThatCannotBeBoundSaysSoAndAnswers103) {
    const QTemporaryDir empty;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("Calvost.dll\r\nDLLのロードに失敗しました");
        CalvostLibrary library({CalvostLibrary::SearchFromPointEntry});
        // 101 means the library could not be loaded. A call made afterwards answers 103, since
        // nothing was bound.
        EXPECT_EQ(library.Load(empty.path() + "/"), 101);
        EXPECT_EQ(boxes.requests()[0].caption, "Calvost.dll LoadLibrary Error");
        std::vector<TStationInfo> near;
        EXPECT_EQ(library.SearchFromPoint(1, 1, data_.path(), near), 103);
    }
    // Another library under the name: the entry is missing.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ZELMOT_BIN_DIR") + "/QRControl.dll",
                            empty.path() + "/Calvost.dll"));
    ScriptedMessageBoxes boxes;
    boxes.expect("StationSearchFromPoint\r\n関数の割り当てに失敗しました");
    CalvostLibrary library({CalvostLibrary::SearchFromPointEntry});
    EXPECT_EQ(library.Load(empty.path() + "/"), 102);
    EXPECT_EQ(boxes.requests()[0].caption, "Calvost.dll GetProcAddress Error");
    EXPECT_FALSE(library.IsLoaded());
}

TEST_F(ExpertRoute, WindowListsTheNearestStationsWithLinesAndStartsTheRouteProgram) {
    writeStartStation("T0105", "神保台", "ｼﾞﾝﾎﾞｳﾀﾞｲ");
    writeConditions({{"FirstTrainSt", "0"},
                     {"LeavingStRide", "1"},
                     {"Transfers", "2"},
                     {"WalkingAmongSt", "0"},
                     {"JRRailway", "1"},
                     {"LimitedExpress", "2"},
                     {"Airway", "0"},
                     {"RideDate", "20270401"}}); // begun: today's date is used
    auto form = openWindow();
    ASSERT_EQ(form->lvNear->topLevelItemCount(), 3);
    const QStringList first = rowTexts(form->lvNear, 0);
    EXPECT_EQ(first[0], "見本中央");
    EXPECT_EQ(first[1], "ﾐﾎﾝﾁｭｳｵｳ");
    // Columns hold the kanji name, the kana name and, in column 3, the direction as text.
    EXPECT_EQ(first[3], "西");
    EXPECT_EQ(rowTexts(form->lvRailway, 0), QStringList{"見本中央線"});
    EXPECT_EQ(rowTexts(form->lvStart, 0), QStringList({"神保台", "ｼﾞﾝﾎﾞｳﾀﾞｲ"}));
    EXPECT_TRUE(form->btnStartUp->isEnabled());
    saveScreenshot(*form, "TExpertMain-stations");

    // Another row: its lines.
    selectRow(form->lvNear, 1);
    EXPECT_EQ(rowTexts(form->lvNear, 1)[0], "和田倉橋");
    EXPECT_EQ(rowTexts(form->lvRailway, 0), QStringList{"見本環状線"});
    selectRow(form->lvNear, 2);
    EXPECT_EQ(rowTexts(form->lvNear, 2)[0], "大手門前");
    EXPECT_EQ(rowTexts(form->lvRailway, 0), QStringList{"見本中央線"});

    ScriptedLauncher launcher;
    // The launcher answers the one start it expects. The arguments carry the stored ride date,
    // which equals today, then the seven options, then the home code and the destination code.
    launcher.answerStart({true, 0});
    form->btnStartUp->click();
    ASSERT_EQ(launcher.started().size(), 1u);
    EXPECT_EQ(launcher.started()[0].program, outsideTestFolder() + "Exp_kick.exe");
    EXPECT_EQ(launcher.started()[0].arguments,
              QStringList({"-d20270401", "-c0120120", "T0105", "T0102"}));
    // The window does not wait for the route program.
    EXPECT_EQ(launcher.started()[0].wait, LaunchWait::None);
    // A successful start saves the home station to the settings file.
    EXPECT_EQ(settingText("EXPERT START STATION", "StNameKj"), "神保台");
    EXPECT_EQ(settingText("EXPERT START STATION", "Through"), "0");
}

TEST_F(ExpertRoute, MapButtonOpensTheChosenMapAtTheSelectedStation) {
    programState().MapProgram = MapPrograms::GoogleMaps;
    auto form = openWindow();
    selectRow(form->lvNear, 1);
    ScriptedLauncher launcher;
    launcher.answerOpen(true);
    form->bbtnMap->click();
    ASSERT_EQ(launcher.opened().size(), 1u);
    TMapSearchParams station;
    // The map gets the station's position converted from 1/256 seconds to milliseconds. The link
    // must equal the one built for that position.
    station.Latitude = TExpertMainRules::Milliseconds(stationUnits(35.6835));
    station.Longitude = TExpertMainRules::Milliseconds(stationUnits(139.7600));
    EXPECT_EQ(launcher.opened()[0].toEncoded(), WebMapLink(station)); // 和田倉橋, by position
}

TEST_F(ExpertRoute, AFailedStartSavesNothingAndSendsNoQuit) {
    writeStartStation("T0105", "神保台", "ｼﾞﾝﾎﾞｳﾀﾞｲ");
    auto form = openWindow();
    ScriptedLauncher launcher; // every start not answered here fails the test
    launcher.answerStart({false, 0});
    ScriptedMessageBoxes boxes;
    boxes.expect("駅すぱあとが起動できませんでした  ");
    form->btnStartUp->click();
    // A failed start leaves the home station unsaved.
    EXPECT_EQ(settingText("EXPERT START STATION", "KanaIndex"), "");
    form.reset(); // no "-q": nothing was started
    EXPECT_EQ(launcher.started().size(), 1u);
}

TEST_F(ExpertRoute, AStoredCodeThatIsNoCodeStartsNothing) {
    writeStartStation("a b", "神保台", "ｼﾞﾝﾎﾞｳﾀﾞｲ");
    auto form = openWindow();
    // The button only checks that the code is not blank. StartArguments refuses a b, so the click
    // ends in the failure message and nothing is started.
    ASSERT_TRUE(form->btnStartUp->isEnabled());
    ScriptedLauncher launcher; // a start would fail the test
    ScriptedMessageBoxes boxes;
    boxes.expect("駅すぱあとが起動できませんでした  ");
    form->btnStartUp->click();
}

TEST_F(ExpertRoute, AHandChosenDestinationReplacesThePreviousOne) {
    auto form = openWindow();
    EXPECT_FALSE(form->btnStartUp->isEnabled()); // no home station
    const QStringList detected = {rowTexts(form->lvNear, 0)[0], rowTexts(form->lvNear, 1)[0],
                                  rowTexts(form->lvNear, 2)[0]};
    // Each pick from the name search adds a fourth row with an empty distance column and selects
    // it. The second pick replaces the first rather than adding a fifth row.
    for (const auto& [text, row, name] :
         {std::tuple{"ﾕ", 1, "湯の町"}, std::tuple{"ﾕ", 0, "有楽坂"}}) {
        const WhenModal<TExpertSelectStation> choose(
            [&, text = text, row = row](TExpertSelectStation& dialog) {
                chooseByName(dialog, text, row);
            });
        form->bbtnNear->click();
        ASSERT_EQ(form->lvNear->topLevelItemCount(), 4);
        EXPECT_EQ(rowTexts(form->lvNear, 3)[0], name);
        EXPECT_EQ(rowTexts(form->lvNear, 3)[2], "");
        EXPECT_EQ(selectedRouteListRow(form->lvNear), 3);
    }
    // The three detected rows are left as they were.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rowTexts(form->lvNear, row)[0], detected[row]);
    EXPECT_EQ(rowTexts(form->lvRailway, 0), QStringList{"見本南北線"}); // 有楽坂's lines

    // The station dialog opens again where the last choice was made.
    const WhenModal<TExpertSelectStation> again([&](TExpertSelectStation& dialog) {
        EXPECT_TRUE(dialog.rbName->isChecked());
        EXPECT_EQ(dialog.edName->text(), "ﾕ");
        EXPECT_EQ(selectedRouteListRow(dialog.lvStation), 0);
        dialog.btnCancel->click();
    });
    form->bbtnNear->click();
    EXPECT_EQ(form->lvNear->topLevelItemCount(), 4);
}

TEST_F(ExpertRoute, HomeStationChosenByKanaRowIsShownAndEnablesTheStart) {
    auto form = openWindow();
    const WhenModal<TExpertSelectStation> choose([&](TExpertSelectStation& dialog) {
        EXPECT_TRUE(dialog.rbKana->isChecked()); // no name search text yet
        dialog.cbxKana->setCurrentIndex(9);
        // setCurrentIndex does not emit activated, so the signal is raised as a user's pick would
        // raise it.
        emit dialog.cbxKana->activated(9);
        ASSERT_EQ(dialog.lvStation->topLevelItemCount(), 2);
        saveScreenshot(dialog, "TExpertSelectStation");
        selectRow(dialog.lvStation, 1);
        dialog.btnOK->click();
    });
    form->bbtnStart->click();
    EXPECT_EQ(rowTexts(form->lvStart, 0), QStringList({"若葉見本", "ﾜｶﾊﾞﾐﾎﾝ"}));
    // Both indices are kept, so the dialog can reopen on this choice.
    EXPECT_EQ(form->HomeStation().KanaIndex, 9);
    EXPECT_EQ(form->HomeStation().ListIndex, 1);
    EXPECT_TRUE(form->btnStartUp->isEnabled());
    EXPECT_EQ(settingText("EXPERT START STATION", "StNameKj"), ""); // saved only by a start
}

TEST_F(ExpertRoute, ConditionsDialogWritesAllEightValues) {
    auto form = openWindow();
    // Option 2 is set to its third button, option 6 to its second, and the ride date is moved. OK
    // stores all of these in Conditions and in the settings file.
    const WhenModal<TExpertSearchCondition> conditions([&](TExpertSearchCondition& dialog) {
        EXPECT_TRUE(dialog.rbOptions[2][0]->isChecked());
        EXPECT_EQ(dialog.dtpRideDate->date(), QDate(2027, 4, 1)); // today
        dialog.rbOptions[2][2]->setChecked(true);
        dialog.rbOptions[6][1]->setChecked(true);
        dialog.dtpRideDate->setDate(QDate(2027, 5, 3));
        saveScreenshot(dialog, "TExpertSearchCondition");
        dialog.btnOK->click();
    });
    form->btnCondition->click();
    EXPECT_EQ(form->Conditions().Values, (std::array<std::int32_t, 7>{0, 0, 2, 0, 0, 0, 1}));
    EXPECT_EQ(settingText("EXPERT STATION SEARCH", "Transfers"), "2");
    EXPECT_EQ(settingText("EXPERT STATION SEARCH", "Airway"), "1");
    EXPECT_EQ(settingText("EXPERT STATION SEARCH", "RideDate"), "20270503");
    EXPECT_TRUE(form->btnCondition->isEnabled());
}

TEST_F(ExpertRoute, LibraryAnswersAreReported) {
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("Calvost.dll\r\nDLLのロードに失敗しました");
        const QTemporaryDir empty;
        // A program folder without the library shows the load message and lists no stations.
        auto form = openWindow(empty.path() + "/");
        EXPECT_EQ(form->lvNear->topLevelItemCount(), 0);
    }
    {
        // An injected 8 for the nearest search produces the 10 km message.
        data_.inject("StationSearchFromPoint", 8);
        ScriptedMessageBoxes boxes;
        boxes.expect("半径 10km 以内に駅は見つかりませんでした  ");
        openWindow();
    }
    // The injection file is removed so the earlier answer does not carry over. LineList then
    // answers 21, so the stations still list but their lines do not.
    QFile::remove(data_.path() + "inject.tsv");
    data_.inject("LineList", 21);
    ScriptedMessageBoxes boxes;
    boxes.expect("LineList (Calvost.dll) Call Error\r\nRC = 21");
    auto form = openWindow();
    EXPECT_EQ(form->lvNear->topLevelItemCount(), 3);
    EXPECT_EQ(form->lvRailway->topLevelItemCount(), 0);
}

TEST_F(ExpertRoute, RouteProgramStartedFromTheWindowIsClosedWithIt) {
    // Installs nullptr in the launcher seam for this test, so the route program is really started.
    // Polling every 20 ms for up to 10 s waits for its window, and destroying the form must then
    // close that window within the same limit.
    const SeamGuard<setLauncher> realLauncher(nullptr);
    writeStartStation("T0105", "神保台", "ｼﾞﾝﾎﾞｳﾀﾞｲ");
    auto form = openWindow();
    EXPECT_FALSE(ExpertWindowShown());
    form->btnStartUp->click();
    QDeadlineTimer limit(10'000);
    while (!ExpertWindowShown() && !limit.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(ExpertWindowShown());
    form.reset();
    limit = QDeadlineTimer(10'000);
    while (ExpertWindowShown() && !limit.hasExpired())
        QThread::msleep(20);
    EXPECT_FALSE(ExpertWindowShown());
}
