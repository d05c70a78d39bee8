/*
 * Checks the map that ties each import item to up to nine sources (named columns, unnamed columns
 * or constants). It also covers the automatic assignment of header columns by their known names
 * and the button states computed for an item from the map. The refusal of the import's error log
 * as an input file is tested too, as are item names that follow the open book's captions. Most
 * tests build a map with addColumn or addConstant and then read it back with source, sourceCount
 * and hasSource.
 */
#include "exchange/import/import_source_map.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One expected source: the item, its 1-based source number, the 0-based column index and the text
// shown for it.
struct Assigned {
    int item;
    int sourceNo;
    int column;
    const char* shown;
};

// Renames keyword 1 and protected memo 10, so the assignment and the item names must use these
// captions rather than the defaults.
ImportCaptions captionsWithHobby() {
    ImportCaptions captions;
    captions.Keywords[0] = QStringLiteral("趣味");
    captions.ProtectMemos[9] = QStringLiteral("社内メモ");
    return captions;
}

} // namespace

TEST(ImportMapping, AutomaticAssignmentFindsColumnsByTheirKnownNames) {
    const QStringList columns = {
        QStringLiteral("都道府県"), QStringLiteral("住所"),       QStringLiteral("住所２"),
        QStringLiteral(" ｔｅｌ "), QStringLiteral("携帯電話２"), QStringLiteral("\"名前\""),
        QStringLiteral(""),         QStringLiteral("fax"),        QStringLiteral("趣味"),
        QStringLiteral("社内メモ"), QStringLiteral("電話"),
    };
    ImportSourceMap map;
    // This constant is there to show that the assignment clears the whole map before it starts.
    map.addConstant(2, QStringLiteral("cleared first"));
    AssignRecognisedColumns(map, columns, captionsWithHobby());

    // The prefecture pass and the address pass both feed item 10, as sources 1 and 2. The column
    // 電話 at index 10 matches item 3 too late, because each pass takes only the first matching
    // column.
    const Assigned expected[] = {
        {10, 1, 0, "都道府県"},                    // the prefecture pass comes first
        {10, 2, 1, "住所"},                        // then the address pass
        {11, 1, 2, "住所２"},    {3, 1, 3, "TEL"}, // full width, lower case, blanks around
        {8, 1, 4, "携帯電話２"}, {5, 1, 7, "FAX"},
        {55, 1, 8, "趣味"},     // the current keyword caption
        {73, 1, 9, "社内メモ"}, // the current protected-memo caption
    };
    for (const Assigned& entry : expected) {
        SCOPED_TRACE(entry.shown);
        const ImportSource& source = map.source(entry.item, entry.sourceNo);
        EXPECT_EQ(source.Kind, ImportSourceKind::NamedColumn);
        EXPECT_EQ(source.Column, entry.column);
        EXPECT_EQ(source.Text, QString::fromUtf8(entry.shown));
    }
    EXPECT_EQ(map.sourceCount(10), 2);
    EXPECT_EQ(map.sourceCount(3), 1) << "only the first matching column per pass";
    EXPECT_FALSE(map.hasSource(24)) << "a quoted name is never recognised";
    EXPECT_FALSE(map.hasSource(2)) << "the map was cleared before the assignment";
    EXPECT_FALSE(map.hasSource(7)) << "携帯電話２ is not 携帯番号１";
}

// A name that is empty, only blanks, an ideographic space or blanks around an empty quoted pair
// counts as unnamed. It is shown as 項目 with the 1-based column number, so column 2 shows 項目3. A
// named column is trimmed, but its quotes are kept.
TEST(ImportMapping, ColumnsWithoutANameShowTheirNumber) {
    struct Case {
        const char* text;
        bool unnamed;
        const char* shown;
    };
    const Case cases[] = {
        {"", true, "項目3"},
        {" \"\" ", true, "項目3"},
        {"\u3000", true, "項目3"},
        {"  会社名 ", false, "会社名"},
        {"\"会社名\"", false, "\"会社名\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsUnnamedColumn(text), c.unnamed);
        ImportSourceMap map;
        map.addColumn(24, 2, text);
        EXPECT_EQ(map.source(24, 1).Kind,
                  c.unnamed ? ImportSourceKind::UnnamedColumn : ImportSourceKind::NamedColumn);
        EXPECT_EQ(map.source(24, 1).Text, QString::fromUtf8(c.shown));
        EXPECT_EQ(map.source(24, 1).Column, 2);
    }
}

// For an empty item only the first three buttons are on. With nine sources (eight columns and one
// constant), adding either kind is refused and the button set flips.
TEST(ImportMapping, NineSourcesAtMostAndTheButtonsFollow) {
    ImportSourceMap map;
    EXPECT_EQ(MappingButtonsFor(map, 1),
              (ImportMappingButtons{true, true, true, false, false, false, false, false}));
    for (int n = 0; n < 8; ++n)
        ASSERT_TRUE(map.addColumn(1, n, QStringLiteral("列")));
    ASSERT_TRUE(map.addConstant(1, QStringLiteral("固定")));
    EXPECT_FALSE(map.addColumn(1, 9, QStringLiteral("列"))) << "a tenth source is refused";
    EXPECT_FALSE(map.addConstant(1, QStringLiteral("固定")));
    EXPECT_EQ(map.sourceCount(1), 9);
    EXPECT_EQ(map.source(1, 9).Kind, ImportSourceKind::Constant);
    EXPECT_EQ(MappingButtonsFor(map, 1),
              (ImportMappingButtons{false, false, false, true, true, true, false, true}));

    // Removing one source brings the count back to eight, so adding and constants are enabled
    // again.
    map.removeLastSource(1);
    EXPECT_EQ(map.sourceCount(1), 8);
    EXPECT_TRUE(MappingButtonsFor(map, 1).AddEnabled);
    EXPECT_TRUE(MappingButtonsFor(map, 1).ConstEnabled);

    // The sixth button stays on after clearItem because item 79 still has a source; item 79 can
    // move up but not down.
    map.addConstant(79, QStringLiteral("x"));
    map.clearItem(1);
    EXPECT_EQ(MappingButtonsFor(map, 1),
              (ImportMappingButtons{true, true, true, false, false, true, false, false}))
        << "全クリア stays while another item has a source";
    EXPECT_FALSE(MappingButtonsFor(map, 79).DownEnabled);
    EXPECT_TRUE(MappingButtonsFor(map, 79).UpEnabled);
    map.clearAll();
    EXPECT_FALSE(map.anySource());
}

// A swap moves each item's whole source list, with its kinds and texts, and swapping back gives a
// map equal to the first.
TEST(ImportMapping, MovingAnItemTakesAllItsSources) {
    ImportSourceMap map;
    map.addColumn(5, 0, QStringLiteral("FAX"));
    map.addConstant(5, QStringLiteral("内線"));
    map.addColumn(6, 3, QString());
    const ImportSourceMap before = map;
    map.swapItems(5, 6);
    EXPECT_EQ(map.sourceCount(5), 1);
    EXPECT_EQ(map.source(5, 1).Kind, ImportSourceKind::UnnamedColumn);
    EXPECT_EQ(map.sourceCount(6), 2);
    EXPECT_EQ(map.source(6, 2).Text, QStringLiteral("内線"));
    map.swapItems(6, 5);
    EXPECT_EQ(map, before);
}

// The file name InError.txt in the data folder is refused in any letter case and after .. is
// resolved. The same name in a subfolder, or with another extension, is not refused.
TEST(ImportMapping, TheErrorLogIsRefusedInAnyLetterCase) {
    QTemporaryDir dataFolder;
    const QString data = dataFolder.path() + QStringLiteral("/");
    EXPECT_TRUE(IsImportErrorLog(data + QStringLiteral("InError.txt"), data));
    EXPECT_TRUE(IsImportErrorLog(data + QStringLiteral("INERROR.TXT"), data));
    EXPECT_TRUE(IsImportErrorLog(data + QStringLiteral("sub/../inerror.Txt"), data));
    EXPECT_FALSE(IsImportErrorLog(data + QStringLiteral("sub/InError.txt"), data));
    EXPECT_FALSE(IsImportErrorLog(data + QStringLiteral("InError.csv"), data));
}

// Items 55 and 73 show the captions given, while 63 and 79 keep their fixed names. Item 56 still
// recognises its default name, because only keyword 1 was renamed.
TEST(ImportMapping, CaptionItemsShowTheCaptionsOfTheOpenBook) {
    const ImportCaptions captions = captionsWithHobby();
    EXPECT_EQ(ImportItemName(55, captions), QStringLiteral("趣味"));
    EXPECT_EQ(ImportItemName(73, captions), QStringLiteral("社内メモ"));
    EXPECT_EQ(ImportItemName(63, captions), QStringLiteral("備考"));
    EXPECT_EQ(ImportItemName(79, captions), QStringLiteral("登録時刻"));
    EXPECT_TRUE(ImportItemRecognisedNames(56, captions).contains(QStringLiteral("キーワード２")));
    EXPECT_EQ(ImportItems()[72].ConstantLength, 60);
    EXPECT_EQ(ImportItems()[62].ConstantLength, 0);
}
