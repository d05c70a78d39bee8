/*
 * Tests the pure rules behind the name and address search window and the PhoneRegion numbering
 * they use. The cases cover prefecture lists, kana headings, building one search record per unit,
 * cutting the name key, merging a chosen name, refusing jobs, messages, captions, status panels,
 * result cells, settings in the ini file and layout limits. field() turns the fixed char arrays of
 * TAreaSearchCondition into strings. Several tests change the global program state, so TearDown
 * restores its defaults.
 */
#include "phonesearch/searchwindow/name_adrs_search_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "phonesearch/phone_region.h"
#include "platform/ini_file.h"
#include "tests/support/test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace Rules = NameAdrsSearchRules;

namespace {

// strnlen stops at size, so an array filled with no terminating zero still yields at most size
// characters.
std::string field(const char* text, std::size_t size) {
    return std::string(text, strnlen(text, size));
}
// N is the array's full size, so callers never pass a length by hand.
template <std::size_t N> std::string field(const char (&text)[N]) {
    return field(text, N);
}

class NameAdrsSearchRulesTest : public testing::Test {
protected:
    void TearDown() override { programState() = ProgramState(); }
};

// Index is zero-based and number is one-based (index+1); the folder name is "Dt" plus the
// two-digit number. Number 0, number 8 and index -1 give no region.
TEST(PhoneRegionTest, TheThreeNumberingsAgree) {
    struct Case {
        int index;
        int number;
        unsigned kanaArea;
        const char* folder;
    };
    for (const Case& c : {Case{0, 1, 0, "Dt01/"}, Case{1, 2, 1, "Dt02/"}, Case{2, 3, 1, "Dt03/"},
                          Case{3, 4, 2, "Dt04/"}, Case{6, 7, 5, "Dt07/"}}) {
        const auto region = PhoneRegion::fromIndex(c.index);
        ASSERT_TRUE(region);
        EXPECT_EQ(region, PhoneRegion::fromNumber(c.number));
        EXPECT_EQ(region->number(), c.number);
        EXPECT_EQ(region->kanaArea(), c.kanaArea);
        EXPECT_EQ(region->folderName(), c.folder);
    }
    EXPECT_FALSE(PhoneRegion::fromNumber(0));
    EXPECT_FALSE(PhoneRegion::fromNumber(8));
    EXPECT_FALSE(PhoneRegion::fromIndex(-1));
}

// Region 4 lists 10 prefecture positions, ending at 23. Passing true drops one of them, the case
// the test name refers to. The same flag gives region 3 only position 12, and region 2 positions 7
// to 13 without 12.
TEST_F(NameAdrsSearchRulesTest, RegionsListTheirPrefecturesAndMieFollowsKinki) {
    const auto chubu = *PhoneRegion::fromNumber(4);
    EXPECT_EQ(Rules::PrefecturePositions(chubu, false).size(), 10u);
    EXPECT_EQ(Rules::PrefecturePositions(chubu, false).back(), 23);
    EXPECT_EQ(Rules::PrefecturePositions(chubu, true).size(), 9u);
    EXPECT_EQ(Rules::PrefecturePositions(*PhoneRegion::fromNumber(3), true), std::vector<int>{12});
    EXPECT_EQ(Rules::PrefecturePositions(*PhoneRegion::fromNumber(2), true),
              (std::vector<int>{7, 8, 9, 10, 11, 13}));
    EXPECT_EQ(Rules::PrefecturePositions(*PhoneRegion::fromNumber(7), true).size(), 8u);
}

TEST_F(NameAdrsSearchRulesTest, KanaHeadingsOnlyOnTheFirstRowOfARun) {
    // A heading appears only when the row's kana differs from the previous row's. Half-width
    // katakana turns into hiragana, and any other character is shown as it is.
    EXPECT_EQ(Rules::KanaHeading("ｼ", ""), "し");
    EXPECT_EQ(Rules::KanaHeading("ｼ", "ｼ"), "");
    EXPECT_EQ(Rules::KanaHeading("ﾝ", "ｼ"), "ん");
    EXPECT_EQ(Rules::KanaHeading("A", "ｼ"), "A");
}

TEST_F(NameAdrsSearchRulesTest, BuildConditionsFillsOneRecordPerUnit) {
    programState().ExeFolder = "/prog/";
    TConditionInputs inputs;
    // The surrounding blanks are trimmed before the name is converted into the key.
    inputs.Name = "  清水  ";
    inputs.MatchMode = 1;
    inputs.Category = 0;
    inputs.LegalForm = 3;
    inputs.DivisionMask = 5;
    // The dates are given in reverse: 2010/12 as the start and 2005/1 as the end. The records
    // store them in order, 200501 to 201012.
    inputs.FromYear = 2010;
    inputs.FromMonth = 12;
    inputs.ToYear = 2005;
    inputs.ToMonth = 1;
    inputs.PageSize = 50;
    // Three units give three records, identical except for the address code.
    inputs.Units = {unitOf(AnsiString::fromAscii("13")), unitOf(AnsiString::fromAscii("13101")),
                    unitOf(AnsiString::fromAscii("13101001"))};
    inputs.DataFolder = "/disc/Zelmot215/Dt03";
    inputs.DictionaryFolder = "/prog/Dic/";
    const auto conditions = Rules::BuildConditions(inputs);
    ASSERT_EQ(conditions.size(), 3u);
    const TAreaSearchCondition& first = conditions[0];
    EXPECT_EQ(field(first.NameKey), toAnsi("清水").bytes());
    EXPECT_EQ(field(first.ListedFrom), "200501");
    EXPECT_EQ(field(first.ListedTo), "201012");
    EXPECT_EQ(first.LegalForm, 0) << "individuals have no legal form";
    EXPECT_EQ(first.Category, 0);
    EXPECT_EQ(first.DivisionMask, 5);
    EXPECT_EQ(first.MatchMode, 1);
    EXPECT_EQ(first.FormatNames, 1);
    EXPECT_EQ(first.PagingMode, 0);
    EXPECT_EQ(first.PageCapacity, 50);
    // A trailing slash is added to the data folder.
    EXPECT_EQ(field(first.RegionFolder), "/disc/Zelmot215/Dt03/");
    EXPECT_EQ(field(first.DictionaryFolder), "/prog/Dic/");
    EXPECT_EQ(field(first.HouseNumberFrom), "");
    EXPECT_EQ(field(conditions[0].AddressCode), "13");
    EXPECT_EQ(field(conditions[1].AddressCode), "13101");
    EXPECT_EQ(field(conditions[2].AddressCode), "13101001");

    // Category 1 keeps the legal form of 3. A FromYear of 0 clears both listed dates, not just the
    // start.
    inputs.Category = 1;
    inputs.FromYear = 0;
    const auto business = Rules::BuildConditions(inputs);
    EXPECT_EQ(business[0].LegalForm, 3);
    EXPECT_EQ(field(business[0].ListedFrom), "");
    EXPECT_EQ(field(business[0].ListedTo), "");
}

TEST_F(NameAdrsSearchRulesTest, TheNameKeyIsCutTo34BytesWithoutSplittingACharacter) {
    // "a" takes 1 byte and each of the other characters 2. Sixteen of them bring the key to 33; a
    // seventeenth would need 35 bytes, so it is dropped whole. Seventeen alone fill exactly 34.
    const QString name = QString("a") + QString(20, QChar(u'清'));
    const AnsiString key = Rules::NameKey(name);
    EXPECT_EQ(key.size(), 33u) << "a and 16 double-byte characters";
    EXPECT_EQ(Rules::CutNameInput(name), QString("a") + QString(16, QChar(u'清')));
    EXPECT_EQ(Rules::NameKey(QString(17, QChar(u'清'))).size(), 34u);
    EXPECT_EQ(Rules::CutNameInput("short"), "short");
}

TEST(NameAdrsSearchNameChoice, GivenNamesStandApartAndSurnamesLoseTheirTrailingBlank) {
    struct Case {
        const char* before;
        const char* after;
        bool givenName;
        const char* expected;
    };
    // A given name chosen after a surname gets an ideographic space, unless a blank is already
    // there. When the new text does not start with the old, it is kept as it stands. A chosen
    // surname loses its trailing blank.
    const Case cases[] = {
        {"山田", "山田太郎", true, "山田\u3000太郎"},
        {"山田\u3000", "山田\u3000太郎", true, "山田\u3000太郎"},
        {"山田 ", "山田 太郎", true, "山田 太郎"},
        {"", "太郎", true, "太郎"},
        {"山田", "太郎", true, "太郎"},         // the choice replaced the text
        {"山田", "太郎山田", true, "太郎山田"}, // put before it
        {"", "山田\u3000", false, "山田"},
        {"山田", "山田川", false, "山田川"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::NameAfterChoice(QString::fromUtf8(c.before), QString::fromUtf8(c.after),
                                         c.givenName),
                  QString::fromUtf8(c.expected))
            << c.before << " / " << c.after;
}

TEST_F(NameAdrsSearchRulesTest, ChecksRefuseJobsTheLibraryCannotNarrow) {
    using Op = SearchOperation;
    const QString nameSearch =
        "この条件で検索を行うために  \r\n名称が入力されている必要があります  ";
    struct Case {
        Op operation;
        bool nameEmpty;
        int category, prefectures;
        bool city, oaza;
        QString refusal;
    };
    // An empty QString means no refusal. With no name, a search passes only in category 1 with a
    // city chosen. Export refuses two prefectures even with a name, and with no name it also needs
    // an oaza.
    const std::vector<Case> cases = {
        {Op::Search, true, 1, 1, true, false, {}},
        {Op::Search, true, 1, 1, false, false, nameSearch},
        {Op::Search, true, 0, 1, true, false, nameSearch},
        {Op::Search, false, 0, 2, false, false, {}},
        {Op::Count, true, 2, 1, true, false,
         "この条件で件数確認を行うために  \r\n名称が入力されている必要があります  "},
        {Op::Export, false, 0, 2, false, false, "複数都道府県を指定したファイル出力はできません  "},
        {Op::Export, true, 1, 1, true, false,
         "この条件でファイル出力を行うために  \r\n名称が入力されている必要があります  "},
        {Op::Export, true, 1, 1, true, true, {}},
    };
    for (const Case& c : cases) {
        const auto refusal = Rules::CheckConditions(c.operation, c.nameEmpty, c.category,
                                                    c.prefectures, c.city, c.oaza);
        EXPECT_EQ(refusal.value_or(QString()), c.refusal);
    }
    // Both ASCII and ideographic spaces count as blanks, so a blank-only name is empty.
    EXPECT_TRUE(Rules::NameWithoutBlanks(" \u3000 ").isEmpty());
}

TEST_F(NameAdrsSearchRulesTest, MissingRegionDataNamesTheDiscOrTheHardDisk) {
    const auto tokyo = *PhoneRegion::fromNumber(3);
    // With no hard-disk folder set, the message asks for the disc.
    EXPECT_EQ(Rules::MissingRegionDataMessage(tokyo),
              "Moxtiel2017 Ver.21.5のDVD-ROMを入れてください  ");
    // Area index 2 is region 3. Once it has a hard-disk folder, the message points there and
    // dataFolder becomes that folder plus Dt03/. Once cleared, dataFolder is built from
    // PhoneBookRoot again.
    programState().setAreaHddFolder(2, "/hdd/");
    EXPECT_EQ(Rules::MissingRegionDataMessage(tokyo),
              "東京都版の電話帳データがHDD内に見つかりません  \r\n確認してください  ");
    EXPECT_EQ(tokyo.dataFolder(), "/hdd/Dt03/");
    programState().setAreaHddFolder(2, {});
    programState().PhoneBookRoot = "/media/disc";
    EXPECT_EQ(tokyo.dataFolder(), "/media/disc/Zelmot215/Dt03/");
}

TEST_F(NameAdrsSearchRulesTest, AreaCaptionNamesTheSearchedArea) {
    // The caption joins prefecture, city and town. The second argument can drop parts: for
    // example, 8 with 3 gives only prefecture and city.
    EXPECT_EQ(Rules::AreaCaption(2, 2, "東京都", "", ""), "");
    EXPECT_EQ(Rules::AreaCaption(2, 1, "東京都", "", ""), "東京都");
    EXPECT_EQ(Rules::AreaCaption(5, 1, "東京都", "千代田区", ""), "東京都千代田区");
    EXPECT_EQ(Rules::AreaCaption(5, 2, "東京都", "千代田区", ""), "東京都");
    EXPECT_EQ(Rules::AreaCaption(8, 1, "東京都", "千代田区", "丸の内"), "東京都千代田区丸の内");
    EXPECT_EQ(Rules::AreaCaption(8, 3, "東京都", "千代田区", "丸の内"), "東京都千代田区");
}

TEST_F(NameAdrsSearchRulesTest, StatusPanelsFollowTheCodeAndTheFirstCondition) {
    TAreaSearchCondition condition{};
    condition.MatchMode = 3;
    condition.Category = 2;
    condition.DivisionMask = 15;
    condition.LegalForm = 6;
    condition.PageCapacity = 50;
    // Reset puts dash placeholders in the page and total panels.
    const auto reset = Rules::ResetStatus("検索");
    EXPECT_EQ(reset.panels[10], " 表示ページ： ---");
    EXPECT_EQ(reset.panels[11], " 検索総件数： -----");
    // Panel 1 shows the match mode, panel 3 the division letters from mask 15, and panel 4 the
    // legal form. With page 3 of capacity 50 holding 7 hits, the total is 2×50+7 = 107.
    const auto done = Rules::ShowStatus(reset, Rules::StatusSearchDone, &condition, 7, 3, 7);
    EXPECT_EQ(done.panels[1], "完全一致");
    EXPECT_EQ(done.panels[2], "両方");
    EXPECT_EQ(done.panels[3], "通Ｆ兼代");
    EXPECT_EQ(done.panels[4], "財団法人");
    EXPECT_EQ(done.panels[7], " 件数： 7");
    EXPECT_EQ(done.panels[8], "検索完了");
    EXPECT_EQ(done.panels[10], " 表示ページ： 3");
    EXPECT_EQ(done.panels[11], " 検索総件数： 107");
    // Nothing found clears the condition panels and shows its own state text. An error leaves the
    // count empty.
    const auto none = Rules::ShowStatus(done, Rules::StatusNothingFound, &condition, 0, 1, 0);
    EXPECT_EQ(none.panels[1], "");
    EXPECT_EQ(none.panels[8], "該当無し");
    const auto error = Rules::ShowStatus(reset, Rules::StatusError, &condition, 0, 1, 0);
    EXPECT_EQ(error.panels[7], " 件数： ");
    EXPECT_EQ(error.panels[8], " エラー");
    // Mask 5 sets bits 0 and 2, so it gives the first and third of the four letters shown for 15.
    EXPECT_EQ(Rules::DivisionLetters(5), "通兼");
}

TEST_F(NameAdrsSearchRulesTest, ResultCells) {
    EXPECT_EQ(Rules::ResultDivision(0), "");
    EXPECT_EQ(Rules::ResultDivision(1), "Fax");
    EXPECT_EQ(Rules::ResultDivision(2), "F兼");
    EXPECT_EQ(Rules::ResultDivision(3), "代表");
    // A YYYYMM value is split into year and month, and an empty one stays empty.
    EXPECT_EQ(Rules::ResultListedMonth(AnsiString::fromAscii("201003")), "2010年03月");
    EXPECT_EQ(Rules::ResultListedMonth(AnsiString()), "");
    // Page 3 with 50 per page starts at 2×50, so index 0 is number 101.
    EXPECT_EQ(Rules::ResultRunningNumber(0, 3, 50), 101);
    // With omission on, the caption's part before its bracket is removed from the front of the
    // address. With omission off, or an empty caption, the whole address is returned.
    EXPECT_EQ(Rules::ResultAddress("東京都千代田区丸の内一丁目２－３", true,
                                   "東京都千代田区丸の内（丁目）"),
              "一丁目２－３");
    EXPECT_EQ(Rules::ResultAddress("東京都千代田区丸の内一丁目", false, "東京都千代田区"),
              "東京都千代田区丸の内一丁目");
    EXPECT_EQ(Rules::ResultAddress("東京都新宿区", true, ""), "東京都新宿区");
}

TEST_F(NameAdrsSearchRulesTest, SettingsDefaultsAndColumnWidthsBelowOne) {
    const QString path = QString::fromStdString(testRootFolder()) + "/Zelmot215.ini";
    {
        IniFile ini(path);
        // A stored width of 0 is below one and falls back to the default of 48.
        ini.WriteInteger("NAMEADRS SEARCH", "HeaderWidth3", 0);
    }
    const auto settings = Rules::LoadSettings(IniFile(path));
    EXPECT_EQ(settings.HeaderWidths[2], 48);
    // With no value in the file, address omission defaults to on.
    EXPECT_TRUE(settings.OmissionAdrs);
}

TEST_F(NameAdrsSearchRulesTest, ExportFileKeepsEveryNameAndWritesCp932OnlyWhenExact) {
    const QString path = QString::fromStdString(testRootFolder()) + "/Zelmot215.ini";
    struct Case {
        QString name;
        bool inCp932; // ExportFile takes it; otherwise ExportFileWide does
    };
    // Names that CP932 holds exactly go to ExportFile. Any other name, including one with a
    // newline, goes to ExportFileWide and leaves ExportFile at its earlier value. Reading must
    // give back every name.
    const Case cases[] = {
        {"/home/利用者/出力/検索結果.csv", true},
        {"/home/user/résumé/hits.txt", false},
        {"/home/user/out/ü.csv", false},
        {QString::fromUtf8("/home/user/\xF0\x9F\x93\x9E/hits.txt"), false},
        {"/home/user/two\nlines.txt", false},
        {"/home/user/～＼￥.txt", true},
        {"", true},
    };
    const AnsiString earlier = AnsiString::fromAscii("/home/user/earlier.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QFile::remove(path);
        {
            IniFile ini(path);
            ini.WriteString("NAMEADRS SEARCH", "ExportFile", earlier);
            Rules::WriteExportFile(ini, c.name);
        }
        const IniFile ini(path);
        EXPECT_EQ(Rules::ReadExportFile(ini), c.name);
        EXPECT_EQ(Rules::LoadSettings(ini).ExportFile, c.name);
        EXPECT_EQ(ini.ValueExists("NAMEADRS SEARCH", "ExportFileWide"), !c.inCp932);
        EXPECT_EQ(ini.ReadString("NAMEADRS SEARCH", "ExportFile", {}),
                  c.inCp932 ? toAnsi(c.name) : earlier);
    }
    // A later exact name takes the code-page value back and ends the wide one.
    {
        IniFile ini(path);
        // An exact name written after a wide one replaces ExportFile and removes ExportFileWide.
        Rules::WriteExportFile(ini, "/home/user/résumé/hits.txt");
        Rules::WriteExportFile(ini, "/home/user/plain.txt");
    }
    EXPECT_FALSE(IniFile(path).ValueExists("NAMEADRS SEARCH", "ExportFileWide"));
    EXPECT_EQ(Rules::ReadExportFile(IniFile(path)), "/home/user/plain.txt");
    // A damaged wide value falls back to the code-page one.
    {
        IniFile ini(path);
        // A wide value that cannot be read is ignored, and ExportFile is used instead.
        ini.WriteString("NAMEADRS SEARCH", "ExportFileWide", AnsiString::fromAscii("@00ZZ"));
    }
    EXPECT_EQ(Rules::ReadExportFile(IniFile(path)), "/home/user/plain.txt");
}

TEST_F(NameAdrsSearchRulesTest, LayoutLimits) {
    // The top height is kept between bounds: for 800, 200 rises to 245, 700 falls to 640, and 300
    // is left as is.
    EXPECT_EQ(Rules::LimitTopHeight(200, 800), 245);
    EXPECT_EQ(Rules::LimitTopHeight(700, 800), 640);
    EXPECT_EQ(Rules::LimitTopHeight(300, 800), 300);
    // For 500, the city width is kept between 140 and 360. For 250, no width fits and the result
    // is empty.
    EXPECT_EQ(Rules::LimitCityWidth(100, 500), 140);
    EXPECT_EQ(Rules::LimitCityWidth(400, 500), 360);
    EXPECT_FALSE(Rules::LimitCityWidth(200, 250));
}

} // namespace
