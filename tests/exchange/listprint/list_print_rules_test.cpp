/*
 * Tests the list-print rules without any window: the item table built from keyword and
 * protect-memo captions, template files read within their limits, the editing and template
 * bookkeeping of TListPrintRules, and the round trip of layout and print order through an IniFile.
 * Each fixture test gets its own temporary folder and fresh rules on the plain table. Each test
 * calls LoadTemplates before choosing or editing, because the template lists and the shown order
 * come from that call. Files are written as the bytes ansiFromUtf8 gives for UTF-8 text, so
 * Japanese section names and values reach the readers in that encoding.
 */
#include "exchange/listprint/list_print_rules.h"

#include "base/cp932_codec.h"
#include "common/data/address_fields.h"
#include "platform/ini_file.h"
#include "tests/support/test_environment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the item table with captions KW1, KW2, … and PM1, PM2, … so tests can find keyword and
// protect-memo items by name; the first test expects KW1 at item 36 and PM10 at item 54.
TListPrintItemTable plainTable() {
    std::array<AnsiString, KeywordCount> keywords;
    std::array<AnsiString, ProtectMemoCount> memos;
    for (int i = 0; i < KeywordCount; ++i)
        keywords[i] = AnsiString::fromAscii("KW" + std::to_string(i + 1));
    for (int i = 0; i < ProtectMemoCount; ++i)
        memos[i] = AnsiString::fromAscii("PM" + std::to_string(i + 1));
    return BuildListPrintItemTable(keywords, memos);
}

// ASSERT_TRUE in a void helper returns only from this helper on failure; the calling test goes on,
// so a failed open shows up later as a missing or stale file.
void writeUtf8File(const QString& path, const std::string& utf8) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const AnsiString bytes = ansiFromUtf8(utf8);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Returns piece followed by count more copies, each after a comma: commas(2, "0") gives "0,0,0",
// so count is the number of commas and count + 1 the number of values.
std::string commas(int count, const std::string& piece) {
    std::string text = piece;
    for (int i = 0; i < count; ++i)
        text += "," + piece;
    return text;
}

// Reduces an order to its item numbers so whole orders compare in one EXPECT_EQ.
std::vector<int> itemNos(const TListPrintOrder& order) {
    std::vector<int> numbers;
    for (const TListPrintItem& item : order)
        numbers.push_back(item.ItemNo);
    return numbers;
}

// custom() names the user template file inside the per-test folder; LoadTemplates, saveTemplate
// and deleteTemplate take it as a path, and ReadTemplateFile reads back what they wrote.
class ListPrintRulesTest : public testing::Test {
protected:
    QString path(const char* name) const { return dir.path() + "/" + name; }
    QString custom() const { return path("LPCustom.tpl"); }

    QTemporaryDir dir;
    TListPrintRules rules{plainTable()};
};

} // namespace

// Fixed items keep their names, widths and alignments; header captions are looked up by item
// number, so item 4 gives "TEL" and item 31 a caption built from the table.
TEST(ListPrintItems, TheTableNamesItemsAndTakesTheBookCaptions) {
    const TListPrintItemTable table = plainTable();
    EXPECT_EQ(table[10].Name, QString::fromUtf8("郵便番号"));
    EXPECT_EQ(table[10].Size, 8);
    EXPECT_EQ(table[5].Align, 1);
    EXPECT_EQ(table[36].Name, "KW1");
    EXPECT_EQ(table[54].Name, "PM10");
    EXPECT_EQ(ListPrintHeaderCaption(table, 4), "TEL");
    EXPECT_EQ(ListPrintHeaderCaption(table, 11), QString::fromUtf8("住所"));
    EXPECT_EQ(ListPrintHeaderCaption(table, 31), QString::fromUtf8("連名ﾏｲﾅﾝﾊﾞｰ1"));
    // The spacer has no header; an item outside the table neither, and it reads nothing.
    for (int item : {0, -1, 63, 70, 1000000})
        EXPECT_TRUE(ListPrintHeaderCaption(table, item).isEmpty()) << item;
}

// Each case writes a one-section file and counts the templates read. A section counts only when
// ItemNo, ItemSize and ItemAlign are all present with the same number of integers and no empty
// piece, and at most 100 values: 99 commas (100 values) pass, 100 commas (101 values) fail. Item
// 70, outside the table, still makes a valid template.
TEST_F(ListPrintRulesTest, OnlyWholeSectionsBecomeTemplates) {
    struct Case {
        std::string name;
        std::string section;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"good", "ItemNo=1,21,4,11\nItemSize=4,14,13,50\nItemAlign=0,0,0,0\n", true},
        {"counts differ", "ItemNo=1,21,4,11\nItemSize=4,14,13,50,8\nItemAlign=0,0,0,0\n", false},
        {"100 commas",
         "ItemNo=" + commas(100, "0") + "\nItemSize=" + commas(100, "2") +
             "\nItemAlign=" + commas(100, "0") + "\n",
         false},
        {"99 commas",
         "ItemNo=" + commas(99, "0") + "\nItemSize=" + commas(99, "2") +
             "\nItemAlign=" + commas(99, "0") + "\n",
         true},
        {"not an integer", "ItemNo=1,x\nItemSize=4,14\nItemAlign=0,0\n", false},
        {"empty piece", "ItemNo=1,\nItemSize=4,14\nItemAlign=0,0\n", false},
        {"missing key", "ItemNo=1,21\nItemSize=4,14\n", false},
        {"empty value", "ItemNo=1,21\nItemSize=4,14\nItemAlign=\n", false},
        {"item 70", "ItemNo=1,70\nItemSize=4,9\nItemAlign=0,2\n", true},
    };
    for (const Case& c : cases) {
        // The section name is the case name, so a failure message names the case; the file is
        // removed after each case so no case sees another's section.
        writeUtf8File(path("t.tpl"), "[" + c.name + "]\n" + c.section);
        const auto templates = ReadTemplateFile(path("t.tpl"));
        EXPECT_EQ(templates.size(), c.valid ? 1u : 0u) << c.name;
        QFile::remove(path("t.tpl"));
    }
}

// Twelve sections are written; only the first ten are kept, in file order. A missing file gives an
// empty list, not an error.
TEST_F(ListPrintRulesTest, AFileGivesAtMostTenTemplatesInFileOrder) {
    std::string text;
    for (int i = 1; i <= 12; ++i)
        text += "[テンプレート" + std::to_string(i) + "]\nItemNo=1\nItemSize=4\nItemAlign=0\n";
    writeUtf8File(path("many.tpl"), text);
    const auto templates = ReadTemplateFile(path("many.tpl"));
    ASSERT_EQ(templates.size(), 10u);
    EXPECT_EQ(toWide(templates[0].Name), QString::fromUtf8("テンプレート1"));
    EXPECT_EQ(toWide(templates[9].Name), QString::fromUtf8("テンプレート10"));
    EXPECT_TRUE(ReadTemplateFile(path("missing.tpl")).empty());
}

TEST_F(ListPrintRulesTest, UnknownAndRepeatedItemsFromAFileAreKeptInBounds) {
    writeUtf8File(custom(),
                  "[odd]\nItemNo=4,70,0,4,0,-3\nItemSize=13,5,2,9,2,0\nItemAlign=0,0,0,1,0,7\n");
    // A missing built-in file, no list columns and no last layout leave the odd section as the
    // only user template; index 0 is the address-list layout, so chooseTemplate(1) picks it.
    rules.LoadTemplates(path("none.tpl"), custom(), {}, std::nullopt);
    rules.chooseTemplate(1);
    // A repeated item keeps its first place; the spacer may repeat; unknown items stay and print
    // as empty columns; a width from the file stays within 1..999.
    EXPECT_EQ(itemNos(rules.printOrder()), (std::vector<int>{4, 70, 0, 0, -3}));
    EXPECT_EQ(rules.printOrder()[4].ItemSize, 1);
    const std::vector<int> available = rules.availableItems();
    // Item 4 leaves the available list while the unknown 70 and -3 take nothing from it, so 62
    // remain with the spacer 0 at the front.
    EXPECT_EQ(available.size(), 62u);
    EXPECT_EQ(available.front(), 0);
    EXPECT_EQ(std::count(available.begin(), available.end(), 4), 0);
}

// With no last layout stored, the custom kind opens on the address-list layout, built from the
// given list columns.
TEST_F(ListPrintRulesTest, AFirstStartChoosesTheAddressListLayout) {
    const std::vector<int> columns = {0, 1, 10, 12, 42, 43, 49};
    rules.LoadTemplates(path("none.tpl"), custom(), columns, std::nullopt);
    EXPECT_FALSE(rules.hasLastLayout());
    EXPECT_EQ(rules.kind(), TListPrintRules::Kind::Custom);
    EXPECT_EQ(rules.templateNames(TListPrintRules::Kind::Custom),
              QStringList{QString::fromUtf8(TListPrintRules::AddressListLayoutName)});
    // Column k is item k + 1 up to 11, k + 2 up to 42, then items 56..62.
    EXPECT_EQ(itemNos(rules.printOrder()), (std::vector<int>{1, 2, 11, 14, 44, 56, 62}));
    EXPECT_EQ(rules.printOrder()[2].ItemSize, 35); // 住所 and 備考 give way to fit an A4 line
    EXPECT_EQ(rules.printOrder()[5].ItemAlign, 1);
    for (std::size_t k = 0; k < ListColumns.size(); ++k) {
        // Worked through the mapping: k = 12 gives 14, k = 43 gives 56, so the columns {0, 1, 10,
        // 12, 42, 43, 49} above become items {1, 2, 11, 14, 44, 56, 62}.
        const int expected = k <= 11 ? int(k) + 1 : k <= 42 ? int(k) + 2 : int(k) + 13;
        EXPECT_EQ(ListColumns[k].ListPrintItem, expected) << k;
    }
}

// A stored last layout comes first among the names and is the one chosen; the address-list layout
// follows it, and userTemplateCount counts only the file's "mine".
TEST_F(ListPrintRulesTest, TheLastLayoutComesFirstAndTheColumnsFollowTheirLayout) {
    writeUtf8File(custom(), "[mine]\nItemNo=21\nItemSize=14\nItemAlign=0\n");
    rules.LoadTemplates(path("none.tpl"), custom(), {10}, TListPrintOrder{{4, 13, 0}});
    EXPECT_EQ(rules.templateNames(TListPrintRules::Kind::Custom),
              (QStringList{QString::fromUtf8(TListPrintRules::LastLayoutName),
                           QString::fromUtf8(TListPrintRules::AddressListLayoutName), "mine"}));
    EXPECT_EQ(itemNos(rules.printOrder()), std::vector<int>{4});
    EXPECT_EQ(rules.userTemplateCount(), 1);

    // UpdateAddressListLayout rebuilds the address-list layout from new columns, but the shown
    // order changes only while that layout is the chosen one.
    rules.UpdateAddressListLayout({0, 3});
    EXPECT_EQ(itemNos(rules.printOrder()), std::vector<int>{4}); // not the chosen one
    rules.chooseTemplate(1);
    EXPECT_EQ(itemNos(rules.printOrder()), (std::vector<int>{1, 4}));
    rules.UpdateAddressListLayout({10});
    EXPECT_EQ(itemNos(rules.printOrder()), std::vector<int>{11});
}

TEST_F(ListPrintRulesTest, EditingKeepsEachItemInOneListAndTheSpacerAvailable) {
    rules.LoadTemplates(path("none.tpl"), custom(), {}, std::nullopt);
    ASSERT_TRUE(rules.printOrder().empty());
    // setItem takes the item first and the insertion index second; the spacer 0 may be set any
    // number of times while item 21 can be set once.
    EXPECT_TRUE(rules.setItem(0, 0));
    EXPECT_TRUE(rules.setItem(0, 1));
    EXPECT_TRUE(rules.setItem(21, 1));
    EXPECT_FALSE(rules.setItem(21, 0)); // no longer available
    EXPECT_EQ(itemNos(rules.printOrder()), (std::vector<int>{0, 21, 0}));
    EXPECT_EQ(rules.availableItems().size(), 62u);
    // moveDown(0) swaps the first two entries; moveDown on the last entry and moveUp on the first
    // refuse.
    EXPECT_TRUE(rules.moveDown(0));
    EXPECT_FALSE(rules.moveDown(2));
    EXPECT_FALSE(rules.moveUp(0));
    EXPECT_EQ(itemNos(rules.printOrder()), (std::vector<int>{21, 0, 0}));
    // Deleting entry 0 removes item 21, which goes back to its own index in the available list,
    // ordered by item number.
    EXPECT_TRUE(rules.deleteEntry(0));
    EXPECT_EQ(rules.availableItems()[21], 21); // back at its place
    // Widths stay within 1..999: 1000 is refused, 999 taken.
    EXPECT_FALSE(rules.setItemSize(0, 1000));
    EXPECT_TRUE(rules.setItemSize(0, 999));
    rules.deleteAll();
    // A hundred spacers fill the order; a hundred-and-first is refused.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(rules.setItem(0, i));
    EXPECT_FALSE(rules.setItem(0, 0)); // 100 entries
    EXPECT_FALSE(rules.canPrint(0));
    EXPECT_TRUE(rules.canPrint(1));
}

TEST_F(ListPrintRulesTest, SavingRefusesReservedAndForeignNamesAndOverwritesTheChosenOne) {
    writeUtf8File(custom(), "[a]\nItemNo=21\nItemSize=14\nItemAlign=0\n[b]\nItemNo=4\nItemSize=13\n"
                            "ItemAlign=0\n");
    rules.LoadTemplates(path("none.tpl"), custom(), {10}, std::nullopt);
    using Save = TListPrintRules::SaveOutcome;
    // Names are trimmed before checking, so blanks alone are empty and a reserved name with spaces
    // around it is still reserved.
    EXPECT_EQ(rules.saveTemplate("  ", custom()), Save::EmptyName);
    EXPECT_EQ(rules.saveTemplate(QString::fromUtf8(TListPrintRules::LastLayoutName), custom()),
              Save::ReservedName);
    EXPECT_EQ(rules.saveTemplate(QString::fromUtf8(" アドレス帳一覧のレイアウト "), custom()),
              Save::ReservedName);
    // A ']' cannot stand in a section name, so the name cannot be written.
    EXPECT_EQ(rules.saveTemplate("x]y", custom()), Save::UnwritableName);
    rules.chooseTemplate(1); // "a"
    // With "a" chosen, saving under the name of the other file template "b" is refused rather than
    // overwriting it.
    EXPECT_EQ(rules.saveTemplate("b", custom()), Save::OtherTemplateName);
    ASSERT_TRUE(rules.setItem(11, 1));
    // " a " trims to the chosen template's name and overwrites it in place; "新しい" is added after
    // the others and becomes the chosen template.
    EXPECT_EQ(rules.saveTemplate(" a ", custom()), Save::Saved);
    EXPECT_EQ(rules.saveTemplate("新しい", custom()), Save::Saved);
    EXPECT_EQ(toWide(rules.custom()[rules.templateIndex()].Name), QString::fromUtf8("新しい"));

    // The file holds a, b and the new one; the last layout and the address-list layout are never
    // written to it.
    const auto written = ReadTemplateFile(custom());
    ASSERT_EQ(written.size(), 3u); // no pseudo-template in the file
    // "a" now carries item 11, set after 21 before the overwrite.
    EXPECT_EQ(itemNos(written[0].Order), (std::vector<int>{21, 11}));
    EXPECT_EQ(toWide(written[2].Name), QString::fromUtf8("新しい"));

    using Delete = TListPrintRules::DeleteOutcome;
    EXPECT_EQ(rules.checkDeleteTemplate(QString::fromUtf8(TListPrintRules::AddressListLayoutName)),
              Delete::ReservedName);
    EXPECT_EQ(rules.checkDeleteTemplate("zz"), Delete::NotFound);
    // deleteTemplate removes "b" from the file as well, leaving two sections.
    EXPECT_TRUE(rules.deleteTemplate("b", custom()));
    EXPECT_EQ(ReadTemplateFile(custom()).size(), 2u);
}

// Ten user templates is the limit: saving is off even under the chosen template's own name, while
// deleting stays on for a user template and off for the address-list layout.
TEST_F(ListPrintRulesTest, TenUserTemplatesDisableSavingAlsoForOverwriting) {
    std::string text;
    for (int i = 1; i <= 10; ++i)
        text += "[t" + std::to_string(i) + "]\nItemNo=1\nItemSize=4\nItemAlign=0\n";
    writeUtf8File(custom(), text);
    rules.LoadTemplates(path("none.tpl"), custom(), {}, std::nullopt);
    rules.chooseTemplate(3); // "t3"
    EXPECT_FALSE(rules.canSaveTemplate());
    EXPECT_TRUE(rules.canDeleteTemplate());
    EXPECT_EQ(rules.saveTemplate("t3", custom()), TListPrintRules::SaveOutcome::Full);
    rules.chooseTemplate(0);
    EXPECT_FALSE(rules.canDeleteTemplate()); // the address-list layout
}

// Round trip of a full layout. The expectations show FontSize and iRowCount stored as offsets from
// their minimums: 12 points is stored as 5, 3 rows as 2, and loading gives the real values back.
TEST_F(ListPrintRulesTest, TheSettingsKeepTheLayoutAndBoundWhatTheyRead) {
    IniFile ini(path("Zelmot215.ini"));
    TListPrintLayout layout;
    layout.Title = ansiFromUtf8("顧客一覧");
    layout.FontSize = 12;
    layout.RowCount = 3;
    layout.Line = {true, false, true, true, false, true};
    layout.LineType = {2, 0, 4, 5, 0, 1};
    layout.Color = {0x0000FF, 0x00FF00, 0xFF0000};
    layout.HorzInterval = 3;
    SaveListPrintLayout(ini, layout);
    WritePrintOrder(ini, ListPrintSections::Layout, {{1, 4, 0}, {21, 14, 2}});
    const TListPrintLayout read = LoadListPrintLayout(ini);
    EXPECT_EQ(read.Title, layout.Title);
    EXPECT_EQ(read.FontSize, 12);
    EXPECT_EQ(ini.ReadInteger(ListPrintSections::Layout, "FontSize", -1), 5);
    EXPECT_EQ(ini.ReadInteger(ListPrintSections::Layout, "iRowCount", -1), 2);
    EXPECT_EQ(read.RowCount, 3);
    EXPECT_EQ(read.Line, layout.Line);
    EXPECT_EQ(read.LineType, layout.LineType);
    EXPECT_EQ(read.Color, layout.Color);
    EXPECT_EQ(ReadPrintOrder(ini, ListPrintSections::Layout),
              (TListPrintOrder{{1, 4, 0}, {21, 14, 2}}));

    // Each value out of its range reads back as the fixed value listed below: 11 colours give an
    // empty colour list, an OffsetX of 501 gives DefaultOffsetTenths, and an HorzInterval of 0
    // gives 1.
    for (auto [key, value] : std::vector<std::pair<const char*, int>>{{"FontSize", 24},
                                                                      {"iRowCount", 3},
                                                                      {"OffsetX", 501},
                                                                      {"ColorCount", 11},
                                                                      {"HorzInterval", 0},
                                                                      {"FontCharset", 1},
                                                                      {"PageType", 6}})
        ini.WriteInteger(ListPrintSections::Layout, key, value);
    const TListPrintLayout bounded = LoadListPrintLayout(ini);
    EXPECT_EQ(bounded.FontSize, 9);
    EXPECT_EQ(bounded.RowCount, 1);
    EXPECT_EQ(bounded.OffsetX, DefaultOffsetTenths);
    EXPECT_TRUE(bounded.Color.empty());
    EXPECT_EQ(bounded.HorzInterval, 1);
    EXPECT_EQ(bounded.FontCharset, 128);
    EXPECT_EQ(bounded.PageType, 0);
}

// A hand-edited or damaged file with a line break inside a text value: it reads as one line,
// so the settings can still be saved afterwards.
TEST_F(ListPrintRulesTest, ATextWithALineBreakReadsAsOneLineAndCanBeSavedAgain) {
    writeUtf8File(path("Zelmot215.ini"),
              "[LIST PRINT LAYOUT]\r\nTitle=A\rB\r\nFontName=IPA\rGothic\r\n");
    IniFile ini(path("Zelmot215.ini"));
    const TListPrintLayout read = LoadListPrintLayout(ini);
    // The bare CR inside each value reads as a space, so the value stays one line.
    EXPECT_EQ(read.Title.bytes(), "A B");
    EXPECT_EQ(read.FontName, "IPA Gothic");
    SaveListPrintLayout(ini, read);
    EXPECT_NO_THROW(WritePrintOrder(ini, ListPrintSections::Layout, {{1, 4, 0}}));
    // The file written back keeps the title on one line when read again.
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(LoadListPrintLayout(IniFile(path("Zelmot215.ini"))).Title.bytes(), "A B");
}

// Reads the built-in template file from the program folder's Common folder: at least five
// templates, the first with its fixed order, and no item outside the table or protected.
TEST(ListPrintTemplates, TheProgramFolderShipsBuiltInTemplatesOfKnownItems) {
    const QString path = QString::fromStdString(programFolder()) + "Common/" + BuiltInTemplateFile;
    const auto templates = ReadTemplateFile(path);
    ASSERT_GE(templates.size(), 5u);
    EXPECT_EQ(toWide(templates[0].Name), QString::fromUtf8("宛名一覧"));
    EXPECT_EQ(templates[0].Order,
              (TListPrintOrder{{1, 4, 0}, {21, 14, 0}, {4, 13, 0}, {11, 50, 0}}));
    for (const TListPrintTemplate& entry : templates)
        for (const TListPrintItem& item : entry.Order) {
            EXPECT_TRUE(IsListPrintItem(item.ItemNo)) << toWide(entry.Name).toStdString();
            EXPECT_FALSE(IsProtectedListPrintItem(item.ItemNo));
        }
}
