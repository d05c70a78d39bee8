/*
 * Checks the fixed tables that describe address-record fields against expected values, row by row:
 * the list columns, the filter fields, the search fields, the copy items and the symbol marks. Two
 * further tests cover record handling: clearing a record resets every field, and fixed-capacity
 * texts cut at character boundaries. Each table is indexed by row and compared field by field. The
 * small helpers collect visible captions and describe runs of numbered columns.
 */
#include "base/cp932_codec.h"
#include "common/data/address_fields.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Keeps table order and skips columns whose Visible flag is off, so the default view can be
// compared with one vector.
std::vector<std::string> visibleCaptions() {
    std::vector<std::string> captions;
    for (const ListColumn& column : ListColumns) {
        if (column.Visible)
            captions.emplace_back(column.Caption);
    }
    return captions;
}

// A run of consecutive column rows that share one width. Member n (from 0) is captioned
// captionStem followed by n+1 and takes print item firstPrintItem+n.
struct ColumnGroup {
    int firstRow;
    int count;
    std::string captionStem;
    int width;
    int firstPrintItem;
};

// Only ASCII digits match. Full-width digits are multibyte sequences in UTF-8, so a caption such
// as "連名１" returns false.
bool hasHalfWidthDigit(std::string_view text) {
    return text.find_first_of("0123456789") != std::string_view::npos;
}

} // namespace

// What a list without stored column settings shows: every column in table order.
TEST(ListColumns, DefaultsShowEightColumnsInTableOrder) {
    EXPECT_EQ(visibleCaptions(),
              (std::vector<std::string>{"No.", "グループ", "電話番号", "代表電話", "住所",
                                        "マイナンバー", "会社名", "名前"}));
    // Expected width for each row 0..49. The loop below also requires each row's Id to equal its
    // index.
    const int widths[50] = {56,  120, 112, 116, 76,  116, 104, 116, 116, 76,  232, 200, 104,
                            116, 232, 180, 180, 120, 124, 112, 112, 200, 180, 180, 112, 112,
                            112, 112, 112, 116, 116, 116, 116, 116, 128, 128, 128, 128, 128,
                            128, 128, 128, 180, 68,  152, 92,  72,  152, 92,  72};
    for (int row = 0; row < 50; ++row) {
        const ListColumn& column = ListColumns[row];
        EXPECT_EQ(column.Id, row);
        EXPECT_EQ(column.Width, widths[row]) << row;
        // The list printing's items follow the columns with two gaps (items 13 and 45 to 55).
        const int printItem = row <= 11 ? row + 1 : row <= 42 ? row + 2 : row + 13;
        EXPECT_EQ(column.ListPrintItem, printItem) << row;
        // Row 0 is right-aligned and row 43 is centred. Every other row is left-aligned.
        const ColumnAlign align = row == 0    ? ColumnAlign::Right
                                  : row == 43 ? ColumnAlign::Center
                                              : ColumnAlign::Left;
        EXPECT_EQ(column.Align, align) << row;
    }
}

TEST(ListColumns, GroupedRowsNumberTheirMembers) {
    // The group values agree with the row+2 rule of the test above. Rows 24..28 give items 26..30,
    // and the keyword rows 34..41 give items 36..43.
    const ColumnGroup groups[] = {
        {24, 5, "連名", 112, 26},
        {29, 5, "連名マイナンバー", 116, 31},
        {34, 8, "キーワード", 128, 36},
    };
    for (const ColumnGroup& group : groups) {
        for (int member = 0; member < group.count; ++member) {
            const ListColumn& column = ListColumns[group.firstRow + member];
            // std::to_string gives half-width digits, so these column captions end in ASCII digits
            // such as "連名1".
            EXPECT_EQ(column.Caption, group.captionStem + std::to_string(member + 1));
            EXPECT_EQ(column.Width, group.width);
            EXPECT_FALSE(column.Visible);
            EXPECT_EQ(column.Align, ColumnAlign::Left);
            EXPECT_EQ(column.ListPrintItem, group.firstPrintItem + member);
        }
    }
}

TEST(FilterFields, KindsAndLengthsOfTheConditionFields) {
    struct Expected {
        int row;
        std::string caption;
        FilterFieldKind kind;
        int maxLength;
    };
    // Only a sample of rows is checked. A MaxLength of 0 appears on the choice fields, the
    // year-month range and the 備考 text. Keyword rows 24..28 are plain text, while rows 29..31 keep
    // a history.
    const Expected rows[] = {
        {0, "顧客コード", FilterFieldKind::Text, 20},
        {2, "代表電話", FilterFieldKind::Choice, 0},
        {4, "初期掲載年月", FilterFieldKind::YearMonthRange, 0},
        {8, "住所", FilterFieldKind::Text, 256},
        {9, "個人会社区分", FilterFieldKind::Choice, 0},
        {12, "部署", FilterFieldKind::TextWithHistory, 100},
        {13, "役職", FilterFieldKind::TextWithHistory, 50},
        {17, "メールアドレス1", FilterFieldKind::Text, 64},
        {19, "連名1", FilterFieldKind::Text, 11},
        {23, "連名5", FilterFieldKind::Text, 11},
        {24, "キーワード1", FilterFieldKind::Text, 100},
        {28, "キーワード5", FilterFieldKind::Text, 100},
        {29, "キーワード6", FilterFieldKind::TextWithHistory, 100},
        {31, "キーワード8", FilterFieldKind::TextWithHistory, 100},
        {32, "備考", FilterFieldKind::Text, 0},
        {33, "シンボルマーク", FilterFieldKind::Choice, 0},
    };
    for (const Expected& expected : rows) {
        const FilterField& field = FilterFields[expected.row];
        EXPECT_EQ(field.Caption, expected.caption) << expected.row;
        EXPECT_EQ(field.Kind, expected.kind) << expected.row;
        EXPECT_EQ(field.MaxLength, expected.maxLength) << expected.row;
    }
}

TEST(SearchFields, OnlyNumberKindPrefectureAndListingMonthNeedNoDetail) {
    std::vector<std::string> withoutDetail;
    // Requires each of the first 15 entries to carry its own index as Id, while collecting the
    // captions whose NeedsDetail is false.
    for (int row = 0; row < 15; ++row) {
        EXPECT_EQ(SearchFields[row].Id, row);
        if (!SearchFields[row].NeedsDetail)
            withoutDetail.emplace_back(SearchFields[row].Caption);
    }
    EXPECT_EQ(withoutDetail, (std::vector<std::string>{"電話番号", "代表電話", "FAX番号",
                                                       "都道府県", "初期掲載年月"}));
    // Search captions use full-width digits, unlike the list columns.
    EXPECT_EQ(SearchFields[6].Caption, "住所１");
}

TEST(CopyItems, IdentifiersCaptionsAndDefaults) {
    // Every one of the 73 copy items has Id equal to its row, and all of them are on by default.
    for (int row = 0; row < 73; ++row) {
        const CopyItem& item = CopyItems[row];
        EXPECT_EQ(item.Id, row);
        EXPECT_TRUE(item.Default) << row;
        // Their digits are full-width, unlike those of the list columns and filter fields.
        EXPECT_FALSE(hasHalfWidthDigit(item.Caption)) << row;
        // Every caption converts to CP932 and back unchanged.
        const QString caption = QString::fromUtf8(item.Caption.data(), item.Caption.size());
        EXPECT_EQ(toWide(toAnsi(caption)), caption) << row;
    }
    EXPECT_EQ(CopyItems[2].Caption, "環境設定マイナンバー");
    EXPECT_EQ(CopyItems[6].Caption, "初回掲載年月");
    EXPECT_EQ(CopyItems[29].Caption, "連名１");
    EXPECT_EQ(CopyItems[38].Caption, "連名敬称５");
    EXPECT_EQ(CopyItems[43].Caption, "連名マイナンバー５");
    EXPECT_EQ(CopyItems[47].Caption, "キーワード１");
    EXPECT_EQ(CopyItems[54].Caption, "キーワード８");
    EXPECT_EQ(CopyItems[56].Caption, "保護メモ１");
    // Rows 56..65 hold ten memos, and the tenth caption carries two full-width digits.
    EXPECT_EQ(CopyItems[65].Caption, "保護メモ１０");
    EXPECT_EQ(CopyItems[72].Caption, "更新時刻");
}

TEST(SymbolMarks, SixMarksInChoiceOrder) {
    // Copying into string_views lets one comparison check both the marks and their order.
    const std::vector<std::string_view> marks(SymbolMarks.begin(), SymbolMarks.end());
    EXPECT_EQ(marks, (std::vector<std::string_view>{"●", "▲", "▼", "■", "◆", "★"}));
}

TEST(ClearAddressRecord, FreesTheListsAndResetsEveryField) {
    // A null record must be accepted without effect.
    ClearAddressRecord(nullptr);

    // Gives a mix of numbers, flags, array members and both optional lists non-default values, so
    // the reset has something to undo in each kind of field.
    TAddressRecord record;
    record.RecNo = 7;
    record.Tel = AnsiString::fromAscii("03-1234-5678");
    record.PrivCorp = true;
    record.Joint[4] = ansiFromUtf8("試験一郎");
    record.JointPrints[2] = true;
    record.ProtectNote = AnsiString::fromAscii("memo");
    record.UpdDateTime = 45000.5;
    record.Note = AnsiStringList{AnsiString::fromAscii("line 1"), AnsiString::fromAscii("line 2")};
    record.ExtLink = AnsiStringList{AnsiString::fromAscii("https://example.com/")};
    ClearAddressRecord(&record);

    // Equality with a default-constructed record covers every field at once.
    EXPECT_EQ(record, TAddressRecord{});
    // The optional lists end up absent, not present and empty.
    EXPECT_FALSE(record.Note.has_value());
    EXPECT_FALSE(record.ExtLink.has_value());
    EXPECT_TRUE(record.Tel.empty());
    EXPECT_TRUE(record.ProtectNote.empty());
}

TEST(AddressRecord, TextsKeepTheirCapacityWithoutSplittingCharacters) {
    TAddressRecord record;
    // Assigning 120 single bytes leaves only the first 112.
    record.CorpKanji = AnsiString::fromBytes(std::string(120, 'A'));
    EXPECT_EQ(record.CorpKanji.size(), 112u);

    // 111 single bytes and one double-byte character: the character does not fit whole.
    record.CorpKanji = AnsiString::fromBytes(std::string(111, 'A')) + ansiFromUtf8("株");
    // The double-byte character would need bytes 112 and 113, so it is dropped whole, leaving 111
    // bytes.
    EXPECT_EQ(record.CorpKanji.text(), AnsiString::fromBytes(std::string(111, 'A')));

    // ProtectNote keeps all 1000 bytes. A shorter assignment then replaces the text entirely, with
    // no tail of the old value left behind.
    const AnsiString full = AnsiString::fromBytes(std::string(1000, 'm'));
    record.ProtectNote = full;
    EXPECT_EQ(record.ProtectNote.text(), full);
    record.ProtectNote = AnsiString::fromAscii("short");
    EXPECT_EQ(record.ProtectNote.text(), AnsiString::fromAscii("short"));
}
