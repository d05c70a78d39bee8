/*
 * Checks the text the address list shows for each column of a record, the search reader that
 * decides whether a cell holds a word, and the list and caption settings kept in an ini file.
 * CellText, given a column id, a row and a ProgramState, is the reference. TListCellReader,
 * whether kept over many records or set to a search word, must give the same text, or the same
 * answer to whether that text holds the word. Settings tests write HEADER, GROUP, SORT and KEYWORD
 * entries into a fresh ini, read them back, and check which wrong values fall back to defaults.
 */
#include "common/data/list_columns.h"
#include "shell/addresslist/address_list_rules.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"
#include "common/app/program_state.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_fields.h"
#include "common/data/address_record_mapper.h"
#include "common/data/list_cell_reader.h"
#include "common/data/table_definitions.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "tests/support/machine_settings.h"
#include "tests/support/program_hyphen_library.h"
#include "tests/support/test_environment.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string_view>

namespace {

// One record in a table of its own, for the text of one column.
class CellTextTest : public testing::Test {
protected:
    // Creates a fresh Adrs.DB with the address schema under the test root; every cell() call adds
    // one more record to it.
    void SetUp() override {
        installShippedMachineSettings();
        const QString path = QString::fromStdString(testRootFolder()) + "/Adrs.DB";
        Table::create(path, AdrsTableSchema());
        table = std::make_unique<Table>(path);
        table->open();
    }

    // Appends and posts one record, then reads column id with the cursor still on it. The row
    // matters only to columns that show it: for id 0, row 41 gives 42.
    QString cell(int id, const std::function<void(TableCursor&)>& fill, int row = 0) {
        TableCursor cursor(*table);
        cursor.append();
        fill(cursor);
        cursor.post();
        return TListColumns::CellText(cursor, id, row, state, fieldKey);
    }

    static void set(TableCursor& c, AdrsField field, const std::string& utf8) {
        adrsField(c, field).setString(ansiFromUtf8(utf8));
    }

    // A ProgramState of the fixture's own, so group names, password and admin mode set by a test
    // reach only its CellText calls.
    ProgramState state;
    TFieldKeyReader fieldKey;
    std::unique_ptr<Table> table;
};

TEST_F(CellTextTest, TextsOfTheSimpleColumns) {
    state.GroupNames[2] = ansiFromUtf8("友人");
    struct Case {
        int id;
        std::function<void(TableCursor&)> fill;
        const char* expected;
    };
    // Worked cases: group 2 shows its name and group 0 shows nothing; telephone division 3 shows
    // 代表 and 2 shows nothing. A postal code of 7 or 5 digits gets a hyphen after the third digit,
    // while 6 digits stay as they are.
    const std::vector<Case> cases = {
        {1, [](TableCursor& c) { adrsField(c, AdrsField::Group).setInteger(2); }, "友人"},
        {1, [](TableCursor& c) { adrsField(c, AdrsField::Group).setInteger(0); }, ""},
        {2, [](TableCursor& c) { set(c, AdrsField::CustomCode, " A-01 "); }, "A-01"},
        {3, [](TableCursor& c) { set(c, AdrsField::Tel, "0312345678"); }, "0312345678"},
        {4, [](TableCursor& c) { adrsField(c, AdrsField::TelDiv).setInteger(3); }, "代表"},
        {4, [](TableCursor& c) { adrsField(c, AdrsField::TelDiv).setInteger(2); }, ""},
        {6, [](TableCursor& c) { set(c, AdrsField::PubDate, "201904"); }, "2019年04月"},
        {6, [](TableCursor&) {}, ""},
        {9, [](TableCursor& c) { set(c, AdrsField::Pos, "1234567"); }, "123-4567"},
        {9, [](TableCursor& c) { set(c, AdrsField::Pos, "12345"); }, "123-45"},
        {9, [](TableCursor& c) { set(c, AdrsField::Pos, "123456"); }, "123456"},
        {10,
         [](TableCursor& c) {
             set(c, AdrsField::Tdfkn, "東京都 ");
             set(c, AdrsField::Adrs1, " 中央区");
             set(c, AdrsField::Adrs2, "銀杏町");
             set(c, AdrsField::Adrs3, "1-2");
         },
         "東京都中央区銀杏町1-2"},
        // A part cut after a lead byte stays one invalid character: the next part's first
        // byte is not taken as its trail.
        {10,
         [](TableCursor& c) {
             adrsField(c, AdrsField::Tdfkn).setString(AnsiString::fromBytes("\x93\x8C\x82"));
             adrsField(c, AdrsField::Adrs1).setString(AnsiString::fromBytes("`x"));
         },
         "東\uFFFD`x"},
        // Plain texts lose blanks and control bytes at the ends; ideographic spaces stay,
        // except in the wide-text names, which drop every kind of space.
        {14, [](TableCursor& c) { set(c, AdrsField::CorpKanji, "\t　会社　 "); }, "　会社　"},
        {19, [](TableCursor& c) { set(c, AdrsField::NameKanji, " 　山田　"); }, "山田"},
        {12, [](TableCursor& c) { adrsField(c, AdrsField::PrivCorp).setBoolean(true); }, "個人"},
        {12, [](TableCursor& c) { adrsField(c, AdrsField::PrivCorp).setBoolean(false); }, "会社"},
        {19,
         [](TableCursor& c) {
             // Only the spaces at the ends go; the space between the names stays, and 𠮷, outside
             // the Basic Multilingual Plane, survives as wide text.
             adrsField(c, AdrsField::NameKanji).setString(EncodeWideText(" 髙橋 𠮷子 "));
         },
         "髙橋 𠮷子"},
        {26,
         [](TableCursor& c) { adrsField(c, AdrsField::Joint3).setString(EncodeWideText("花子")); },
         "花子"},
        {36, [](TableCursor& c) { set(c, AdrsField::Keyword3, " 年賀状 "); }, "年賀状"},
        {42,
         [](TableCursor& c) {
             // The note's two lines are joined with CR LF.
             adrsField(c, AdrsField::Note)
                 .setLines({ansiFromUtf8("一行目"), ansiFromUtf8("二行目")});
         },
         "一行目\r\n二行目"},
        {43,
         [](TableCursor& c) {
             set(c, AdrsField::SymbolMark, "★");
             // A mark with colour 0x0000FF shows as the mark, a comma, and the colour as $ with
             // eight hex digits. Without a mark, the colour alone shows nothing, and id 50 shows
             // nothing either.
             adrsField(c, AdrsField::SymbolColor).setInteger(0x0000FF);
         },
         "★,$000000FF"},
        {43, [](TableCursor& c) { adrsField(c, AdrsField::SymbolColor).setInteger(255); }, ""},
        {50, [](TableCursor& c) { set(c, AdrsField::CustomCode, "X"); }, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell(c.id, c.fill), QString::fromUtf8(c.expected)) << "id " << c.id;
    EXPECT_EQ(cell(
                  0, [](TableCursor&) {}, 41),
              "42");
}

// Records that differ in every kind of column: each group number from none to one past the
// last, numbers of different lengths, wide-text names, keywords, marks and dates.
class CellReaderTest : public CellTextTest {
protected:
    static constexpr int RecordCount = 13;

    // Group names are stored with a blank at each end, which the shown group name loses.
    void SetUp() override {
        CellTextTest::SetUp();
        for (int group = 1; group < GroupCount; ++group)
            state.GroupNames[static_cast<std::size_t>(group)] =
                ansiFromUtf8(" 組" + std::to_string(group) + " ");
        for (int i = 0; i < RecordCount; ++i)
            addRecord(i);
    }

    // Record i varies by remainder. For i = 5: the telephone is 03 followed by five 1s; Portable2
    // is set because i is odd; the postal code is five 7s; the company name is set because 5 % 3
    // is not 0; and no mark is set because 5 % 4 is not 0.
    void addRecord(int i) {
        TableCursor c(*table);
        c.append();
        const std::string n = std::to_string(i);
        adrsField(c, AdrsField::Group).setInteger(i);
        set(c, AdrsField::CustomCode, " C" + n);
        set(c, AdrsField::Tel, "03" + std::string(static_cast<std::size_t>(i % 9), '1'));
        set(c, AdrsField::Portable2, i % 2 ? "0901234567" + n : "");
        set(c, AdrsField::Pos, std::string(static_cast<std::size_t>(4 + i % 4), '7'));
        set(c, AdrsField::Tdfkn, "県" + n);
        set(c, AdrsField::Adrs3, " 丁目" + n);
        set(c, AdrsField::CorpKanji, i % 3 ? "会社" + n : "");
        adrsField(c, AdrsField::NameKanji)
            .setString(EncodeWideText(QString::fromStdString("名前" + n)));
        adrsField(c, AdrsField::Joint2).setString(EncodeWideText(QString::number(i * 7)));
        set(c, AdrsField::Keyword8, "鍵" + n);
        adrsField(c, AdrsField::PrivCorp).setBoolean(i % 2 == 0);
        adrsField(c, AdrsField::AddDateTime).setDateTime(40000.25 + i);
        if (i % 4 == 0) {
            set(c, AdrsField::SymbolMark, "★");
            adrsField(c, AdrsField::SymbolColor).setInteger(i * 4096);
        }
        c.post();
    }
};

// One reader kept over the whole walk gives every column of every record the text a reader of
// that one cell gives.
TEST_F(CellReaderTest, AReaderKeptOverManyRecordsReadsEachCellAsAFreshOne) {
    // CellText starts fresh on every call, while kept is built once and reused over 13 rows and
    // ids 0 to ColumnCount, one past the last column.
    TableCursor cursor(*table);
    TListCellReader kept(state);
    int row = 0;
    for (cursor.first(); !cursor.eof(); cursor.next(), ++row) {
        for (int id = 0; id <= ColumnCount; ++id)
            EXPECT_EQ(kept.Text(cursor, id, row, fieldKey),
                      TListColumns::CellText(cursor, id, row, state, fieldKey))
                << "row " << row << ", column " << id;
    }
    // All 13 records were walked.
    EXPECT_EQ(row, RecordCount);
}

// A search that finds nothing reads every cell without making its text where it can: whether a
// cell holds the word is still what its shown text says, in every column, for words of ASCII
// and of other characters, found in one part of a cell or across parts of an address.
TEST_F(CellReaderTest, WhetherACellHoldsTheWordIsWhatItsTextSays) {
    const char* words[] = {"見つからない", "zz9", "名前1", "名前", "C1",  "1", "丁目1", "県1丁目",
                           "組",           "03",  "0311",  "会社", "鍵1", "7", "-",     "7777"};
    // A fresh reader for each word, so no state carries from one word's search to the next.
    for (const char* utf8 : words) {
        const QString word = QString::fromUtf8(utf8);
        TListCellReader search(state);
        search.SearchFor(word);
        TableCursor cursor(*table);
        int row = 0;
        int held = 0;
        for (cursor.first(); !cursor.eof(); cursor.next(), ++row) {
            for (int id = 0; id <= ColumnCount; ++id) {
                const bool shown =
                    TListColumns::CellText(cursor, id, row, state, fieldKey).contains(word);
                // Holds must agree, cell by cell, with whether the shown text contains the word.
                EXPECT_EQ(search.Holds(cursor, id, row, fieldKey), shown)
                    << utf8 << ", row " << row << ", column " << id;
                held += shown ? 1 : 0;
            }
        }
        // Only the two words meant to be absent may be found nowhere, so every other word reaches
        // at least one matching cell.
        const bool nowhere = word == QString::fromUtf8("見つからない") || word == "zz9";
        EXPECT_EQ(held > 0, !nowhere) << utf8;
    }
}

// Cells that are turned away by their bytes before they are read as text: words across the
// parts of an address, full-width and half-width forms, letter case, characters CP932 spells in
// more than one way, names kept as CP932 or as wide text, group names and row numbers. Whether
// each cell holds the word is what its shown text says.
TEST_F(CellTextTest, CellsTurnedAwayByTheirBytesAreThoseWhoseTextLacksTheWord) {
    state.GroupNames[3] = ansiFromUtf8("取引先");
    // Address parts with blanks at their ends, which the shown address drops. 東京都 and 港区 therefore
    // join as 都港, so that word matches across parts and 都 港 does not.
    const auto fill = [](TableCursor& c, const std::string& thirdPart, bool wideName) {
        adrsField(c, AdrsField::Group).setInteger(3);
        set(c, AdrsField::Tdfkn, " 東京都");
        set(c, AdrsField::Adrs1, "港区ｱｶｻｶ ");
        set(c, AdrsField::Adrs2, "Ｃ棟abc");
        adrsField(c, AdrsField::Adrs3).setString(AnsiString::fromBytes(thirdPart));
        set(c, AdrsField::CorpKanji, "髙島屋");
        if (wideName)
            adrsField(c, AdrsField::NameKanji).setString(EncodeWideText("𠮷田 髙子"));
        else
            set(c, AdrsField::NameKanji, " 山田 花子 ");
    };
    TableCursor cursor(*table);
    // "∵" in its NEC and IBM spellings, then in its own with a lead byte cut off after it.
    const std::string thirdParts[] = {std::string("\x87\x9A") + "1", std::string("\xFA\x5B") + "1",
                                      std::string("\x81\xE6\x81")};
    // Six records: each third address part, once with a CP932 name and once with a wide-text name.
    for (const std::string& third : thirdParts) {
        for (const bool wideName : {false, true}) {
            cursor.append();
            fill(cursor, third, wideName);
            cursor.post();
        }
    }
    const char* words[] = {"都港",
                           "都 港",
                           "区ｱｶｻｶＣ",
                           "ｶＣ",
                           "アカサカ",
                           "C棟",
                           "ABC",
                           "abc∵",
                           "∵1",
                           "∵",
                           "\xEF\xBF\xBD",
                           "c∵\xEF\xBF\xBD",
                           "髙",
                           "𠮷田",
                           "田 花",
                           "山田 花子 ",
                           "取引",
                           "引先",
                           "組",
                           "1",
                           "2",
                           "12",
                           "a",
                           "😀"};
    // Row number, group, address, company and name columns.
    const int ids[] = {0, 1, 10, 14, 19};
    for (const char* utf8 : words) {
        const QString word = QString::fromUtf8(utf8);
        TListCellReader search(state);
        search.SearchFor(word);
        int row = 0;
        for (cursor.first(); !cursor.eof(); cursor.next(), ++row) {
            for (const int id : ids) {
                const bool shown =
                    TListColumns::CellText(cursor, id, row, state, fieldKey).contains(word);
                EXPECT_EQ(search.Holds(cursor, id, row, fieldKey), shown)
                    << utf8 << ", row " << row << ", column " << id;
            }
        }
    }
}

// A search reads a number as stored wherever its hyphenated text cannot hold the word: a word
// with other characters than digits and hyphens, or one whose digits do not stand in a row among
// the number's. Whether each cell holds the word is what the hyphenated text says, for stored
// numbers of every shape and words of digits, hyphens and other characters.
TEST_F(CellTextTest, ASearchReadsNumbersAsStoredOnlyWhereHyphensCannotMatter) {
    // With the library loaded, column 3 shows the number hyphenated; the simple-column test, run
    // without it, shows 0312345678 as stored.
    const ProgramHyphenLibrary hyphens;
    ASSERT_EQ(hyphens.result(), HyphenLoadResult::Loaded);
    const char* stored[] = {"0312345678",    "03-1234-5678",         " 0312345678 ",
                            "03-1234 内線5", "09012345678",          "0120123456",
                            "12345",         "０３１２３４５６７８", ""};
    const char* words[] = {"見つからない", "内線", "1234 内", "03-1234", "0312",  "-",
                           "3-1",          "５",   "A",       "12345",   " 0312", "0399-99",
                           "312-3",        "31-2", "1-2-3",   "5678-",   "-0312-"};
    // For 0312345678: the words no hyphenated form of it can hold.
    const std::set<std::string_view> readAsStored = {"見つからない", "内線",   "1234 内", "５", "A",
                                                     " 0312",        "0399-99"};
    for (const char* number : stored) {
        TableCursor cursor(*table);
        cursor.append();
        set(cursor, AdrsField::Tel, number);
        cursor.post();
        // The shown text is read once per stored number and is the reference for every word.
        const QString shown = TListColumns::CellText(cursor, 3, 0, state, fieldKey);
        for (const char* utf8 : words) {
            const QString word = QString::fromUtf8(utf8);
            TListCellReader search(state);
            search.SearchFor(word);
            // The search reader may return the stored form instead of the shown one; either way,
            // whether the result contains the word must agree.
            const QString read = search.Text(cursor, 3, 0, fieldKey);
            EXPECT_EQ(read.contains(word), shown.contains(word)) << number << " / " << utf8;
            // The exact form is checked for one number only: stored for the listed words, shown
            // for every other word.
            if (std::string_view(number) == "0312345678") {
                EXPECT_EQ(read, readAsStored.contains(utf8) ? QString("0312345678") : shown)
                    << utf8;
            }
        }
    }
}

TEST_F(CellReaderTest, GroupNamesFollowEachRecordsGroup) {
    TableCursor cursor(*table);
    TListCellReader kept(state);
    QStringList groups;
    for (cursor.first(); !cursor.eof(); cursor.next())
        groups << kept.Text(cursor, 1, 0, fieldKey);
    // Record i has group i, so records 11 and 12 show nothing, as does group 0.
    EXPECT_EQ(groups, QStringList({"", "組1", "組2", "組3", "組4", "組5", "組6", "組7", "組8",
                                   "組9", "組10", "", ""}));
}

// Ids 44 to 46 show the added moment as date and time, date alone and time alone; 47 to 49 do the
// same for the update.
TEST_F(CellTextTest, DatesInTheirThreeFormats) {
    const QDateTime added(QDate(2021, 3, 4), QTime(5, 6, 7));
    const QDateTime updated(QDate(2024, 12, 31), QTime(23, 59, 58));
    auto fill = [&](TableCursor& c) {
        adrsField(c, AdrsField::AddDateTime).setDateTime(dateTimeFromQDateTime(added));
        adrsField(c, AdrsField::UpdDateTime).setDateTime(dateTimeFromQDateTime(updated));
    };
    EXPECT_EQ(cell(44, fill), "2021/03/04 05:06:07");
    EXPECT_EQ(cell(45, fill), "2021/03/04");
    EXPECT_EQ(cell(46, fill), "05:06:07");
    EXPECT_EQ(cell(47, fill), "2024/12/31 23:59:58");
    EXPECT_EQ(cell(48, fill), "2024/12/31");
    EXPECT_EQ(cell(49, fill), "23:59:58");
}

TEST_F(CellTextTest, MyNumbersAreMaskedPerCharacterWhileProtectedDataIsClosed) {
    auto myNumber = [](const char* text) {
        return [text](TableCursor& c) {
            adrsField(c, AdrsField::MyNumber)
                .setString(EncryptText(AnsiString::fromAscii(text), FieldKeyText()));
            adrsField(c, AdrsField::JointMyNumber2)
                .setString(EncryptText(AnsiString::fromAscii(text), FieldKeyText()));
        };
    };
    // With no admin password the number shows in full, both in the record's own column 13 and in
    // the joint one, 30.
    EXPECT_EQ(cell(13, myNumber("123456789012")), "123456789012");
    EXPECT_EQ(cell(30, myNumber("123456789012")), "123456789012");
    // Once a password is stored, each character becomes one asterisk: 12 digits give 12 asterisks,
    // 4 give 4, and an empty number stays empty.
    state.AdminPassword = AnsiString::fromAscii("stored");
    EXPECT_EQ(cell(13, myNumber("123456789012")), "************");
    EXPECT_EQ(cell(30, myNumber("1234")), "****");
    EXPECT_EQ(cell(13, myNumber("")), "");
    // Admin mode shows the number again while the password is still set.
    state.AdminMode = true;
    EXPECT_EQ(cell(13, myNumber("1234")), "1234");
    // A value the key cannot open, not hexadecimal or with broken blocks empties its cell only.
    for (const char* damaged : {"%%%%", "05A1B2C3D4E5"})
        EXPECT_EQ(
            cell(13,
                 [damaged](TableCursor& c) {
                     adrsField(c, AdrsField::MyNumber).setString(AnsiString::fromAscii(damaged));
                 }),
            "")
            << damaged;
}

class ListSettingsTest : public testing::Test {
protected:
    // The first test relies on no AdrsList.ini existing yet under the test root.
    IniFile ini{QString::fromStdString(testRootFolder()) + "/AdrsList.ini"};

    // Joins count values with commas: numbers(3, i × 2) gives 0,2,4.
    static QString numbers(int count, const std::function<int(int)>& value) {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QString::number(value(i));
        return list.join(',');
    }
    void writeHeader(const char* key, const QString& list) {
        ini.WriteString("HEADER", key, toAnsi(list));
    }
};

TEST_F(ListSettingsTest, AMissingFileGivesTheDefaults) {
    const TListSettings settings = TListColumns::ReadListSettings(ini);
    for (int i = 0; i < ColumnCount; ++i) {
        EXPECT_EQ(settings.Columns[i].Id, i);
        EXPECT_EQ(settings.Columns[i].TableIndex, i);
        EXPECT_EQ(settings.Columns[i].Width, ListColumns[i].Width);
        EXPECT_EQ(settings.Columns[i].Visible, ListColumns[i].Visible);
    }
    EXPECT_EQ(settings.ViewGroup, 0);
    EXPECT_EQ(settings.SortType, 0);
    EXPECT_TRUE(settings.SortDir);
}

TEST_F(ListSettingsTest, AWrongIndexListDefaultsAllThreeLists) {
    // Reversed order: position 0 holds 49 and position 49 holds 0.
    const auto reversed = [](int i) { return ColumnCount - 1 - i; };
    const std::vector<QString> badIndexes = {
        numbers(49, reversed),                              // 49 values
        numbers(50, [](int i) { return i == 7 ? 8 : i; }),  // 8 twice, 7 missing
        numbers(50, [](int i) { return i == 0 ? 50 : i; }), // outside 0..49
        numbers(50, reversed).replace("12", "x"),           // not a number
    };
    // The width and view lists are valid here (33 and 1 throughout), yet a bad index list makes
    // every column take its defaults.
    for (const QString& index : badIndexes) {
        writeHeader("HeaderIndex", index);
        writeHeader("HeaderWidth", numbers(50, [](int) { return 33; }));
        writeHeader("HeaderView", numbers(50, [](int) { return 1; }));
        const TListSettings settings = TListColumns::ReadListSettings(ini);
        for (int i = 0; i < ColumnCount; ++i) {
            ASSERT_EQ(settings.Columns[i].Id, i) << index.toStdString();
            ASSERT_EQ(settings.Columns[i].Width, ListColumns[i].Width);
            ASSERT_EQ(settings.Columns[i].Visible, ListColumns[i].Visible);
        }
    }
}

TEST_F(ListSettingsTest, ShortWidthOrViewListsDefaultWhatFollows) {
    const auto reversed = [](int i) { return ColumnCount - 1 - i; };
    // A valid reversed index list with a 49-entry width list: the order is kept, but column 0, now
    // id 49, takes that column's default width and visibility.
    writeHeader("HeaderIndex", numbers(50, reversed));
    writeHeader("HeaderWidth", numbers(49, [](int) { return 33; }));
    writeHeader("HeaderView", numbers(50, [](int) { return 1; }));
    TListSettings settings = TListColumns::ReadListSettings(ini);
    EXPECT_EQ(settings.Columns[0].Id, 49);
    EXPECT_EQ(settings.Columns[0].TableIndex, 49);
    EXPECT_EQ(settings.Columns[0].Width, ListColumns[49].Width);
    EXPECT_EQ(settings.Columns[0].Visible, ListColumns[49].Visible);

    writeHeader("HeaderWidth", numbers(50, [](int) { return 33; }));
    // Fifty widths are read, but a view list of 51 entries is as wrong as a short one, so
    // visibility stays at the default.
    writeHeader("HeaderView", numbers(51, [](int) { return 1; }));
    settings = TListColumns::ReadListSettings(ini);
    EXPECT_EQ(settings.Columns[0].Width, 33);
    EXPECT_EQ(settings.Columns[0].Visible, ListColumns[49].Visible);
}

TEST_F(ListSettingsTest, GroupSortAndDirectionAreRangeChecked) {
    struct Case {
        int viewGroup, sortType, sortDir;
        int expectedGroup, expectedSort;
        bool expectedDir;
    };
    // Group 11 and sort 15 are kept, while 12, 16 and -1 fall back to 0. SortDir 1 reads as true
    // and 0 as false.
    for (const Case& c : std::vector<Case>{{11, 15, 1, 11, 15, true},
                                           {12, 16, 0, 0, 0, false},
                                           {-1, -1, 0, 0, 0, false},
                                           {2, 8, 1, 2, 8, true}}) {
        ini.WriteInteger("GROUP", "ViewGroup", c.viewGroup);
        ini.WriteInteger("SORT", "SortType", c.sortType);
        ini.WriteInteger("SORT", "SortDir", c.sortDir);
        const TListSettings settings = TListColumns::ReadListSettings(ini);
        EXPECT_EQ(settings.ViewGroup, c.expectedGroup);
        EXPECT_EQ(settings.SortType, c.expectedSort);
        EXPECT_EQ(settings.SortDir, c.expectedDir);
    }
}

TEST_F(ListSettingsTest, FiftyColumnsRoundTrip) {
    TListSettings written;
    for (int i = 0; i < ColumnCount; ++i) {
        // i = 1 gives 7 and i = 8 gives 56 % 50 = 6; every id from 0 to 49 appears exactly once.
        const int id = (i * 7) % ColumnCount; // 7 and 50 share no factor: a permutation
        written.Columns[i] = {id, id, 20 + i, i % 3 == 0};
    }
    written.ViewGroup = 5;
    written.SortType = 12;
    written.SortDir = false;
    TListColumns::WriteListSettings(ini, written);
    // HeaderView lists visibility by position: i = 0 and i = 3 are multiples of 3, so the list
    // begins 1,0,0,1,0.
    EXPECT_EQ(toWide(ini.ReadString("HEADER", "HeaderView", AnsiString())).left(9), "1,0,0,1,0");
    const TListSettings read = TListColumns::ReadListSettings(ini);
    for (int i = 0; i < ColumnCount; ++i) {
        EXPECT_EQ(read.Columns[i].Id, written.Columns[i].Id);
        EXPECT_EQ(read.Columns[i].TableIndex, written.Columns[i].Id);
        EXPECT_EQ(read.Columns[i].Width, written.Columns[i].Width);
        EXPECT_EQ(read.Columns[i].Visible, written.Columns[i].Visible);
    }
    EXPECT_EQ(read.ViewGroup, 5);
    EXPECT_EQ(read.SortType, 12);
    EXPECT_FALSE(read.SortDir);
}

// Name1 is set and Name3 is not, so caption 2 is the default キーワード３. Mode2 of 2 reads as 6, as
// does the unset Mode8, while Mode1's 8 and the protect-memo mode 1 are kept.
TEST_F(ListSettingsTest, CaptionsAndInputModes) {
    ini.WriteString("KEYWORD", "Name1", ansiFromUtf8("顧客区分"));
    ini.WriteInteger("KEYWORD", "Mode1", 8);
    ini.WriteInteger("KEYWORD", "Mode2", 2);
    ini.WriteInteger("PROTECT MEMO", "Mode10", 1);
    ProgramState state;
    TListColumns::ReadCaptionSettings(ini, state);
    EXPECT_EQ(toWide(state.KeywordCaptions[0]), "顧客区分");
    EXPECT_EQ(toWide(state.KeywordCaptions[2]), "キーワード３");
    EXPECT_EQ(toWide(state.ProtectMemoCaptions[9]), "保護メモ１０");
    EXPECT_EQ(state.KeywordModes[0], 8);
    EXPECT_EQ(state.KeywordModes[1], 6);
    EXPECT_EQ(state.KeywordModes[7], 6);
    EXPECT_EQ(state.ProtectMemoModes[9], 1);
}

// Sort order 0 has no index name. Group items pad the number to two places: 1 gives " 1： 友人", and
// 10 with an empty name gives "10： ".
TEST(AddressListRulesTest, SortOrdersAndComboItems) {
    EXPECT_EQ(SortOrders[0].Caption, "登録順");
    EXPECT_TRUE(SortOrders[0].IndexName.empty());
    EXPECT_EQ(SortOrders[7].IndexName, "NameKana");
    EXPECT_EQ(SortOrders[15].IndexName, "Keyword8");
    EXPECT_EQ(TListColumns::GroupComboItem(1, ansiFromUtf8("友人")), " 1： 友人");
    EXPECT_EQ(TListColumns::GroupComboItem(10, AnsiString()), "10： ");
    EXPECT_EQ(TAddressListRules::DeleteFailedMessage(2), "削除できなかったデータが 2 件あります  ");
}

} // namespace
