/*
 * Tests the list-print page planner: PlanListPrintPage turns a layout, an item order and page
 * records into column spans and a list of text, fill and rule operations, which operationsOf reads
 * back by kind. Most tests measure with FixedMeasure, so coordinates come out as sums of H, G and
 * W. Tests about wrapping and cutting text instead measure with the device's fonts, record the
 * page into a VectorPicture and rebuild its printed lines from glyph baselines. Further tests
 * cover records per page, column fitting and its messages, cell formatting per item, and the
 * shipped templates on an A4 page.
 */
#include "exchange/listprint/list_print_page.h"

#include "base/cp932_codec.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_fields.h"
#include "common/data/address_record.h"
#include "exchange/listprint/list_print_column_fit.h"
#include "exchange/listprint/list_print_job.h"
#include "exchange/listprint/list_print_rules.h"
#include "layoutobjects/rendering/vector_picture.h"
#include "platform/ini_file.h"
#include "tests/support/test_environment.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <map>

namespace {

// "ｳ" stands 40 pixels tall and 20 wide in the print font, 60 tall in the title's.
class FixedMeasure : public TListPrintMeasure {
public:
    // A bold face with a height below -40 is taken as the title font and gets a 30×60 cell. Every
    // other font gets 20×40.
    QSize charCell(const TFont& font) override {
        return font.Style().fsBold && font.Height() < -40 ? QSize(30, 60) : QSize(20, 40);
    }
};

// H is FixedMeasure's line height, W its half-width character width, and G the space the planner
// adds between lines. The expected coordinates below are built from these.
constexpr int H = 40;
constexpr int G = 20;
constexpr int W = 20;
// 300 dpi each way, with a page 2400 pixels wide and 3400 high.
const TListPrintDevice Device{300, 300, 2400, 3400};

TListPrintItemTable table() {
    return BuildListPrintItemTable({}, {});
}

// Date and page number are off and the font is 10 points, so only the row of item names sits above
// the records.
TListPrintLayout bareLayout() {
    TListPrintLayout layout;
    layout.ViewDate = false;
    layout.ViewPage = false;
    layout.FontSize = 10;
    return layout;
}

struct Page {
    TListPrintLayout layout = bareLayout();
    // Items 21 and 4 with widths of 10 and 13 half-width characters. Item 21's name, 名前, is what
    // headerTop looks for.
    TListPrintOrder order{{21, 10, 0}, {4, 13, 0}};
    std::vector<std::vector<QString>> records;
    int pageNumber = 1;
    int pageCount = 1;

    TListPrintPagePlan plan() const {
        FixedMeasure measure;
        const TListPrintItemTable items = table();
        return PlanListPrintPage({layout, order, items, pageNumber, pageCount, records}, Device,
                                 measure);
    }
};

// The page as the printer draws it, measured by the device's own fonts: its glyphs joined into
// lines by their baselines, the row of item names first.
std::map<int, QString> printedLines(const Page& page) {
    // The device's own font metrics are used here instead of FixedMeasure, so wrapping and cutting
    // follow real glyph widths. The map is keyed by rounded baseline, so it runs top to bottom.
    TListPrintTextMeasure measure(Device);
    const TListPrintItemTable items = table();
    const TListPrintPagePlan plan = PlanListPrintPage(
        {page.layout, page.order, items, page.pageNumber, page.pageCount, page.records}, Device,
        measure);
    VectorPicture picture;
    RecordListPrintPage(picture, plan, page.layout, Device);
    std::map<int, QString> lines;
    for (const GlyphListing& glyph : picture.glyphs())
        lines[qRound(glyph.position.y())] += glyph.text;
    return lines;
}

// Two cells per record, one for each item of the default order.
std::vector<std::vector<QString>> records(int count) {
    return std::vector<std::vector<QString>>(static_cast<std::size_t>(count),
                                             std::vector<QString>{"a", "b"});
}

// Keeps the operations of kind T in plan order.
template <typename T> std::vector<T> operationsOf(const TListPrintPagePlan& plan) {
    std::vector<T> found;
    for (const TListPrintOperation& operation : plan.operations)
        if (const auto* item = std::get_if<T>(&operation))
            found.push_back(*item);
    return found;
}

std::optional<TListPrintText> textOf(const TListPrintPagePlan& plan, const QString& text) {
    for (const TListPrintText& t : operationsOf<TListPrintText>(plan))
        if (t.text == text)
            return t;
    return std::nullopt;
}

// Dereferences without a check, so it needs 名前 in the planned row of item names.
int headerTop(const TListPrintPagePlan& plan) {
    return textOf(plan, QString::fromUtf8("名前"))->rect.top();
}

} // namespace

TEST(ListPrintPage, TitleDateAndPageNumberTakeTheirPlaces) {
    struct Case {
        const char* name;
        bool date, page;
        int dateY, dateX, pageY, pageX;
        int dateTop, pageTop, header; // -1: not drawn
    };
    const int PH = Device.pageHeight;
    // With nothing above the names, they start half a gap down (G/2). Date and page in the same
    // place stack, date first: at the top the date is at 0, the page at 40 and the names at
    // 2×40+20 = 100. In different places they share one line.
    const std::vector<Case> cases = {
        {"nothing at the top", false, true, 0, 0, 1, 1, -1, PH - H, G / 2},
        {"both at the bottom, same place", true, true, 1, 2, 1, 2, PH - 2 * H, PH - H, G / 2},
        {"both at the bottom, apart", true, true, 1, 0, 1, 2, PH - H, PH - H, G / 2},
        {"both at the top, same place", true, true, 0, 1, 0, 1, 0, H, 2 * H + G},
        {"both at the top, apart", true, true, 0, 0, 0, 2, 0, 0, H + G},
    };
    for (const Case& c : cases) {
        Page page;
        page.layout.ViewDate = c.date;
        page.layout.ViewPage = c.page;
        page.layout.DatePosY = c.dateY;
        page.layout.DatePosX = c.dateX;
        page.layout.PagePosY = c.pageY;
        page.layout.PagePosX = c.pageX;
        // A fixed date lets the text be matched. Month and day are padded with a space.
        page.layout.PrintDate = *encodeDateTime({2026, 4, 5});
        const TListPrintPagePlan plan = page.plan();
        const auto date = textOf(plan, "2026/ 4/ 5");
        const auto number = textOf(plan, "Page. 1");
        EXPECT_EQ(date ? date->rect.top() : -1, c.dateTop) << c.name;
        EXPECT_EQ(number ? number->rect.top() : -1, c.pageTop) << c.name;
        EXPECT_EQ(headerTop(plan), c.header) << c.name;
    }
}

// Offsets are in tenths of a millimetre, so 254 is one inch. The title is two of its 60-pixel
// lines, 120 high, and runs from the offset to the page's right edge: 2400−300 = 2100 wide.
TEST(ListPrintPage, TheTitleTakesTwoOfItsLinesAndTheOffsetsMoveEverything) {
    Page page;
    page.layout.Title = ansiFromUtf8("顧客一覧");
    page.layout.OffsetX = 254; // 300 pixels at 300 dpi
    page.layout.OffsetY = 127; // 150
    page.layout.Line[RulePosition::Top] = true;
    const TListPrintPagePlan plan = page.plan();
    const auto title = textOf(plan, QString::fromUtf8("顧客一覧"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->rect, QRect(300, 150, 2100, 120));
    EXPECT_EQ(title->font, TListPrintText::Font::Title);
    // Something is at the top: no half gap before the names.
    EXPECT_EQ(headerTop(plan), 270);
    EXPECT_EQ(textOf(plan, QString::fromUtf8("名前"))->rect.left(), 300);
}

TEST(ListPrintPage, RecordsPerPageFollowTheHeadOfThePage) {
    struct Case {
        const char* name;
        bool title, date, page, top, bottom;
        int rows, expected;
    };
    // 10 points at 300 dpi: H 42, g 21; the page is 3400 high.
    const std::vector<Case> cases = {
        {"bare", false, false, false, false, false, 1, (3400 - 10 - 63 + 10) / 63},
        {"date at top, page at bottom", false, true, true, false, false, 1,
         (3400 - 63 - 42 - 63 + 10) / 63},
        {"title and three rows", true, false, false, false, false, 3,
         (3400 - 2 * 63 - 63 + 10) / 147},
        {"rules", false, false, false, true, true, 1, (3400 - 10 - 4 - 63 + 10 - 4) / 63},
    };
    for (const Case& c : cases) {
        TListPrintLayout layout = bareLayout();
        layout.Title = c.title ? AnsiString::fromAscii("T") : AnsiString();
        layout.ViewDate = c.date;
        layout.ViewPage = c.page;
        layout.Line[RulePosition::Top] = c.top;
        layout.Line[RulePosition::Bottom] = c.bottom;
        layout.LineType[RulePosition::Top] = 2; // 9 pixels at 300 dpi
        layout.LineType[RulePosition::Bottom] = 2;
        layout.RowCount = c.rows;
        EXPECT_EQ(ListPrintRecordsPerPage(layout, Device), c.expected) << c.name;
    }
    // A 30-point face with three rows and a 500 offset leaves no room on a page 600 high. The page
    // count is the rounded-up quotient, 45/20 → 3, and is 0 when either input is 0.
    TListPrintLayout huge = bareLayout();
    huge.FontSize = 30;
    huge.RowCount = 3;
    huge.OffsetY = 500;
    EXPECT_LE(ListPrintRecordsPerPage(huge, {300, 300, 2400, 600}), 0);
    EXPECT_EQ(ListPrintPageCount(45, 20), 3);
    EXPECT_EQ(ListPrintPageCount(45, 0), 0);
    EXPECT_EQ(ListPrintPageCount(0, 20), 0);
}

TEST(ListPrintPage, CountedRecordsStayAboveTheFootWhenTheFaceStandsTallerThanItsSize) {
    // A face whose "ｳ" stands 50 pixels for a size of 42: the count takes the taller figure.
    class TallMeasure : public TListPrintMeasure {
    public:
        QSize charCell(const TFont&) override { return {25, 50}; }
    } tall;
    Page page;
    page.layout.ViewPage = true;
    page.layout.PagePosY = 1;
    // The measurer is passed in, so the count uses the face's 50-pixel height and a gap of 25.
    // That gives (3400−50−12−75+12)/75 = 3275/75 = 43. The last text must then end above the page
    // number's line at 3350.
    const int perPage = ListPrintRecordsPerPage(page.layout, Device, &tall);
    EXPECT_EQ(perPage, (3400 - 50 - 12 - 75 + 12) / 75);
    page.records = records(perPage);
    const TListPrintPagePlan plan =
        PlanListPrintPage({page.layout, page.order, table(), 1, 1, page.records}, Device, tall);
    const auto texts = operationsOf<TListPrintText>(plan);
    EXPECT_LE(texts.back().rect.bottom() + 1, Device.pageHeight - 50);
}

// Three colours cycle over the five records from the page's first one, so records 0 and 3 share
// the first colour. Record 0's cells start at 10+40+20 = 70, and its fill runs from 60 up to 120,
// where record 1's fill begins: the fills tile without gaps.
TEST(ListPrintPage, ColoursRestartOnEveryPage) {
    Page page;
    page.layout.Color = {0x0000FF, 0x00FF00, 0xFF0000};
    page.records = records(5);
    const auto fills = operationsOf<TListPrintFill>(page.plan());
    ASSERT_EQ(fills.size(), 5u);
    EXPECT_EQ(fills[0].color, 0x0000FFu);
    EXPECT_EQ(fills[3].color, 0x0000FFu);
    EXPECT_EQ(fills[4].color, 0x00FF00u);
    // Each background reaches half a gap above and below its cells.
    const int first = G / 2 + H + G;
    EXPECT_EQ(fills[0].rect.top(), first - G / 2);
    EXPECT_EQ(fills[0].rect.bottom() + 1, first + H + G / 2);
    EXPECT_EQ(fills[1].rect.top(), first + H + G - G / 2);
}

TEST(ListPrintPage, InnerRulesFollowEveryIntervalButNeverTheLastRecord) {
    Page page;
    page.layout.Line[RulePosition::InnerHorizontal] = true;
    page.layout.HorzInterval = 3;
    page.records = records(10);
    std::vector<int> after;
    const int first = G / 2 + H + G;
    for (const TListPrintRule& rule : operationsOf<TListPrintRule>(page.plan())) {
        ASSERT_EQ(rule.position, RulePosition::InnerHorizontal);
        // A rule's band start is converted back to how many records lie above it, so 3, 6 and 9
        // mean one rule after every third record. Nine records drop the rule after the last one,
        // leaving two.
        after.push_back((rule.band.first - first + G) / (H + G));
    }
    EXPECT_EQ(after, (std::vector<int>{3, 6, 9}));
    page.records = records(9);
    EXPECT_EQ(operationsOf<TListPrintRule>(page.plan()).size(), 2u);
}

// Three columns of 50 half-widths are 1000 pixels each, with W between them. The third starts at
// 2×1020 = 2040 and is clipped to the page's 2400. The fourth, with its cell and its name, is
// dropped. Vertical rules lie only between drawn columns, the first starting at 1000+10−1 = 1009.
TEST(ListPrintPage, AColumnCrossingThePageIsCutAndLaterOnesDropped) {
    Page page;
    page.order = {{11, 50, 0}, {16, 50, 0}, {18, 50, 0}, {19, 30, 0}};
    page.layout.Line[RulePosition::InnerVertical] = true;
    page.records = {{"1", "2", "3", "4"}};
    const TListPrintPagePlan plan = page.plan();
    ASSERT_EQ(plan.columns.size(), 3u);
    EXPECT_EQ(plan.columns[1].left, 1000 + W);
    EXPECT_EQ(plan.columns[2].left, 2040);
    EXPECT_EQ(plan.columns[2].right, Device.pageWidth);
    EXPECT_FALSE(textOf(plan, "4"));
    EXPECT_FALSE(textOf(plan, QString::fromUtf8("役職")));
    const auto rules = operationsOf<TListPrintRule>(plan);
    ASSERT_EQ(rules.size(), 2u); // between the three drawn columns
    EXPECT_EQ(rules[0].band.first, 1000 + W / 2 - 1);
    EXPECT_EQ(rules[0].to, rules[1].to);
}

// The page is 2400 pixels wide, a half-width character 20: 120 characters with the gaps.
TEST(ListPrintColumnFit, ColumnsThePageDoesNotHoldWholeAreNamed) {
    struct Case {
        const char* name;
        TListPrintOrder order;
        bool rightRule;
        std::vector<std::size_t> cut, leftOut;
        const char* note;
    };
    // cut and leftOut hold indices into the order. 60+59 and one gap make exactly 120, so the pair
    // fits, but the right rule's inset cuts the second column. A column of 119 leaves nothing for
    // the next one, so it is left out. Item 0 and unknown item 99 are never named. The note names
    // left-out items first and cut ones second.
    const std::vector<Case> cases = {
        {"to the page's edge", {{11, 60, 0}, {21, 59, 0}}, false, {}, {}, ""},
        {"past the right rule's inset",
         {{11, 60, 0}, {21, 59, 0}},
         true,
         {1},
         {},
         "右端で切れる項目：名前"},
        {"cut, then dropped",
         {{11, 50, 0}, {16, 50, 0}, {18, 50, 0}, {21, 14, 0}, {25, 30, 0}},
         false,
         {2},
         {3, 4},
         "印刷されない項目：名前、メールアドレス２　右端で切れる項目：部署"},
        {"starting at the edge",
         {{11, 119, 0}, {21, 5, 0}},
         false,
         {},
         {1},
         "印刷されない項目：名前"},
        {"spacers and unknown items show nothing",
         {{11, 119, 0}, {0, 2, 0}, {99, 4, 0}},
         false,
         {},
         {},
         ""},
    };
    FixedMeasure measure;
    const TListPrintItemTable items = table();
    for (const Case& c : cases) {
        TListPrintLayout layout = bareLayout();
        layout.Line[RulePosition::Right] = c.rightRule;
        const TListPrintColumnFit fit = ListPrintColumnFit(layout, c.order, Device, measure);
        EXPECT_EQ(fit.cut, c.cut) << c.name;
        EXPECT_EQ(fit.leftOut, c.leftOut) << c.name;
        EXPECT_EQ(ListPrintColumnFitNote(fit, c.order, items), QString::fromUtf8(c.note)) << c.name;
    }
}

TEST(ListPrintColumnFit, TheQuestionNamesTheColumnsAndCountsALongList) {
    // 110 half-widths plus a gap leave 9 for item 16's 20, so it is cut, and the nine items after
    // it are left out. The question names eight of them, then counts the rest as ほか1項目. Each line
    // ends in two spaces and CRLF.
    TListPrintOrder order{{11, 110, 0}, {16, 20, 0}};
    for (int item = 2; item <= 10; ++item)
        order.push_back({item, 4, 0});
    FixedMeasure measure;
    const TListPrintColumnFit fit = ListPrintColumnFit(bareLayout(), order, Device, measure);
    EXPECT_EQ(fit.first(order.size()), 1u);
    EXPECT_EQ(ListPrintColumnFitQuestion(fit, order, table()),
              QString::fromUtf8("次の項目は用紙の幅に収まらないため印刷されません  \r\n\r\n"
                                "　　グループ  \r\n　　顧客コード  \r\n　　電話番号  \r\n"
                                "　　代表電話  \r\n　　FAX番号  \r\n　　初期掲載年月  \r\n"
                                "　　携帯番号１  \r\n　　携帯番号２  \r\n　　ほか1項目  \r\n\r\n"
                                "次の項目は用紙の右端で切れるため、項目幅より狭く印刷されます  \r\n"
                                "\r\n　　会社名  \r\n\r\n"
                                "このまま印刷する場合は「はい」  \r\n"
                                "印刷項目を見直す場合は「いいえ」  \r\n\r\nを押してください  "));
}

// A text that does not stand whole in its cell even at the smallest size ends with "…" where it
// is cut: what the recording holds of it is its head and the mark. A text that stands whole,
// shrunk or not, has no mark.
TEST(ListPrintPage, ATextCutPastTheSmallestSizeEndsWithTheMark) {
    const QString address =
        QString::fromUtf8("東京都千代田区見本町一丁目二番三号架空見本ビルディングイーストタワー　"
                          "Ｂ棟三十四階");
    struct Case {
        const char* name;
        int width;
        QString text;
        bool cut;
    };
    // At 90 half-widths the address fits as it is. At 40 the font shrinks until it fits. At 14 and
    // at 1 even the smallest size overflows, so the text is cut and marked.
    const std::vector<Case> cases = {
        {"standing whole", 90, address, false},
        {"shrunk until whole", 40, address, false},
        {"cut", 14, address, true},
        {"a one-character column", 1, address, true},
    };
    for (const Case& c : cases) {
        Page page;
        page.order = {{11, c.width, 0}};
        page.records = {{c.text}};
        const std::map<int, QString> lines = printedLines(page);
        ASSERT_GE(lines.size(), 2u) << c.name; // the row of item names, then the cell
        QString shown;
        for (auto line = std::next(lines.begin()); line != lines.end(); ++line)
            shown += line->second;
        const QString mark = QString::fromUtf8("…");
        EXPECT_EQ(shown.endsWith(mark), c.cut) << c.name << ": " << shown.toStdString();
        // chopped(1) drops the mark, and what remains must be the text's head.
        if (c.cut)
            EXPECT_TRUE(c.text.startsWith(shown.chopped(1))) << c.name;
        else
            EXPECT_EQ(shown, c.text) << c.name;
    }
}

TEST(ListPrintPage, RulesHaveTheirBandsAndPensToThePixel) {
    Page page;
    // OffsetY moves the table down 300 pixels. The top rule's band is then checked against its
    // neighbour pixels, and the others are sampled along their length in the drawn image.
    page.layout.Line = {true, false, true, true, false, true};
    page.layout.LineType = {2, 0, 3, 5, 0, 1};
    page.layout.OffsetY = 254; // 300 pixels
    page.records = records(2);
    const TListPrintPagePlan plan = page.plan();
    QImage image(Device.pageWidth, Device.pageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintListPrintPage(painter, plan, page.layout, Device);
    }
    // A pixel counts as drawn when its grey level is below half.
    auto black = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    const auto rules = operationsOf<TListPrintRule>(plan);
    // Top rule, 3 pixels at 96 dpi: 9 lines centred on its coordinate.
    const TListPrintRule& top = rules[0];
    EXPECT_EQ(top.band.last - top.band.first + 1, 9);
    const int x = top.from + 40;
    for (int y = top.band.first - 1; y <= top.band.last + 1; ++y)
        EXPECT_EQ(black(x, y), y >= top.band.first && y <= top.band.last) << y;
    // Bottom rule, dotted: three on, three off, from the table's left edge.
    const TListPrintRule& bottom = rules[2];
    ASSERT_EQ(bottom.position, RulePosition::Bottom);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(black(bottom.from + 14 * 3 + i, bottom.band.first), i % 6 < 3) << i;
    // Left rule, dash-dot, at the offset: t + 1 lines from x0.
    const TListPrintRule& left = rules[3];
    ASSERT_EQ(left.position, RulePosition::Left);
    EXPECT_EQ(left.band, (TRuleBand{0, 3}));
    const std::vector<bool> pattern = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0,
                                       0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < pattern.size(); ++i)
        EXPECT_EQ(black(0, left.from + static_cast<int>(i)), pattern[i]) << i;
    // The right rule lies at the last column's end + R, its t + 1 lines before it.
    const TListPrintRule& right = rules[4];
    // 20×2/3 = 13 pixels past the last column's end, with a band 7 pixels wide.
    EXPECT_EQ(right.band.last, plan.columns.back().right + W * 2 / 3);
    EXPECT_EQ(right.band.first, right.band.last - 6);
}

TEST(ListPrintPage, RunningNumbersContinueAcrossPages) {
    TListPrintLayout layout = bareLayout();
    const TListPrintOrder order{{1, 4, 0}, {21, 14, 0}};
    const TListPrintItemTable items = table();
    std::vector<std::int32_t> recNos;
    for (int i = 1; i <= 45; ++i)
        recNos.push_back(i * 10);
    // The loader names each record by its number, so a cell shows which record it came from.
    TListPrintSource source{
        layout, order, items, {}, recNos, [](std::int32_t recNo, TAddressRecord& record) {
            record.NameKanji = AnsiString::fromAscii(std::to_string(recNo));
            return true;
        }};
    // Page 3 at 20 per page holds records 41 to 45. Item 1's running number continues across
    // pages, so the first row reads 41, beside record 410's name.
    const auto page3 = ListPrintPageRecords(source, recNos, 3, 20);
    ASSERT_EQ(page3.size(), 5u);
    EXPECT_EQ(page3[0], (std::vector<QString>{"41", "410"}));
    EXPECT_EQ(page3[4][0], "45");
}

TEST(ListPrintCells, ItemsFormatTheirFields) {
    TAddressRecord r;
    r.PubDate = AnsiString::fromAscii("202604");
    r.TelDiv = 3;
    r.Tdfkn = ansiFromUtf8("東京都");
    r.Adrs1 = ansiFromUtf8("千代田区 ");
    r.Adrs2 = ansiFromUtf8("一丁目");
    r.NameKanji = EncodeWideText(QString::fromUtf8("髙橋 花子 "));
    r.Group = 2;
    r.AddDateTime = *encodeDateTime({2025, 1, 2, 3, 4, 5});
    r.Note = AnsiStringList{AnsiString::fromAscii("a"), AnsiString::fromAscii("b ")};
    std::array<AnsiString, GroupCount> groups;
    groups[2] = ansiFromUtf8("取引先");
    // The last field, 7, is what item 1 prints as the running number.
    TListPrintCellContext context{&groups, AnsiString::fromAscii("0123456789ABCDEF"), false, 7};
    auto cell = [&](int item) { return ListPrintCellText(item, r, context); };
    struct Case {
        const char* pos;
        const char* expected;
    };
    // Seven digits split 3-4 and five split 3-2; four and six digits stay as they are. Surrounding
    // spaces are trimmed first.
    for (const Case& c :
         {Case{"1234567", "123-4567"}, Case{"12345", "123-45"}, Case{"1234", "1234"},
          Case{"123456", "123456"}, Case{" 12345 ", "123-45"}}) {
        r.Pos = AnsiString::fromAscii(c.pos);
        EXPECT_EQ(cell(10), c.expected) << c.pos;
    }
    // Item 2 looks the group number up in groups, and item 7 shows YYYYMM as YYYY/MM. Item 5 shows
    // ○ for TelDiv 3. Item 11 joins the prefecture and both address lines with trailing spaces
    // trimmed, and IgnoreTdfkn drops the prefecture. The note's lines are joined by a space, and
    // only the last keeps its trailing space.
    EXPECT_EQ(cell(1), "7");
    EXPECT_EQ(cell(2), QString::fromUtf8("取引先"));
    EXPECT_EQ(cell(7), "2026/04");
    EXPECT_EQ(cell(5), QString::fromUtf8("○"));
    EXPECT_EQ(cell(11), QString::fromUtf8("東京都千代田区一丁目"));
    EXPECT_EQ(cell(21), QString::fromUtf8("髙橋 花子"));
    EXPECT_EQ(cell(44), "a b ");
    EXPECT_EQ(cell(57), "2025/01/02 03:04:05");
    EXPECT_EQ(cell(59), "03:04:05");
    EXPECT_EQ(cell(14), QString::fromUtf8("会社"));
    EXPECT_EQ(cell(70), "");
    EXPECT_EQ(cell(-1), "");
    context.IgnoreTdfkn = true;
    EXPECT_EQ(cell(11), QString::fromUtf8("千代田区一丁目"));
    r.TelDiv = 2;
    EXPECT_EQ(cell(5), "");
    // A protected value is decrypted with the field key; one that cannot be is an error.
    r.MyNumber = EncryptText(AnsiString::fromAscii("123456789012"), context.FieldKey);
    EXPECT_EQ(cell(15), "123456789012");
    r.MyNumber = AnsiString::fromAscii("0C00112233445566778899AABBCCDDEEFF");
    EXPECT_ANY_THROW(cell(15));
}

TEST(ListPrintPage, CellsWrapBetweenCharactersAndKeepLatinRunsWhole) {
    Page page;
    page.layout.RowCount = 3;
    // A width of 14 half-widths holds seven full-width characters per line. The ten-digit run does
    // not fit beside 見本町, so it moves whole to the third line.
    page.order = {{11, 14, 0}};
    page.records = {{QString::fromUtf8("東京都千代田区見本町1234567890")}};
    const std::map<int, QString> lines = printedLines(page);
    // The row of item names, then three lines of 14 half-widths each.
    ASSERT_EQ(lines.size(), 4u);
    auto line = lines.begin();
    EXPECT_EQ((++line)->second, QString::fromUtf8("東京都千代田区"));
    EXPECT_EQ((++line)->second, QString::fromUtf8("見本町"));
    EXPECT_EQ((++line)->second, "1234567890");
}

// A half-width kana and its "ﾞ" or "ﾟ" are one character to the wrapping: in a name column of
// any width no line begins with the mark, and the lines together give the whole name.
TEST(ListPrintPage, CellsNeverPartAHalfWidthKanaFromItsVoicedMark) {
    const QString name = QString::fromUtf8("ｸﾞﾗﾝﾄﾞﾒｿﾞﾝ③ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ");
    int broken = 0;
    // Each width from 4 to 20 is tried with three rows. A line may not begin with a voiced mark.
    // An uncut cell must give the name back whole, and the cell must break into several lines at
    // more than five widths.
    for (int width = 4; width <= 20; ++width) {
        SCOPED_TRACE("width " + std::to_string(width));
        Page page;
        page.layout.RowCount = 3;
        page.order = {{21, width, 0}};
        page.records = {{name}};
        const std::map<int, QString> lines = printedLines(page);
        ASSERT_GE(lines.size(), 2u); // the row of item names, then the cell
        QString shown;
        for (auto line = std::next(lines.begin()); line != lines.end(); ++line) {
            EXPECT_FALSE(line->second.startsWith(u'ﾞ') || line->second.startsWith(u'ﾟ'))
                << line->second.toStdString();
            shown += line->second;
        }
        if (!shown.endsWith(QString::fromUtf8("…"))) {
            EXPECT_EQ(shown, name);
        }
        broken += lines.size() > 2 ? 1 : 0;
    }
    EXPECT_GT(broken, 5) << "the name is broken into lines at many widths";
}

// The templates the program ships and a new user's address-book list layout, planned with the
// default settings on A4 portrait at 600 dpi inside a usual printer's unprintable strips (12
// points a side), print every column whole: none is cut at the page's edge or dropped.
TEST(ListPrintShippedLayouts, EveryColumnFitsAnA4PortraitPage) {
    const TListPrintItemTable items = table();
    // Six templates are read from the program folder's Common directory. A seventh is the address
    // list built from the list's visible columns.
    std::vector<TListPrintTemplate> layouts =
        ReadTemplateFile(QString::fromStdString(programFolder()) + "Common/" + BuiltInTemplateFile);
    ASSERT_EQ(layouts.size(), 6u);
    std::vector<int> visibleColumns;
    for (const ListColumn& column : ListColumns) {
        if (column.Visible)
            visibleColumns.push_back(column.Id);
    }
    const TListPrintOrder addressList = AddressListLayout(visibleColumns, items);
    ASSERT_EQ(addressList.size(), visibleColumns.size());
    layouts.push_back({ansiFromUtf8(TListPrintRules::AddressListLayoutName), addressList});

    // Reading a file that does not exist gives the default layout.
    const TListPrintLayout defaults = LoadListPrintLayout(IniFile(QStringLiteral("/nonexistent")));
    // A4 is 595×842 points; 12 points are taken from each side and the rest is scaled to 600 dpi.
    const TListPrintDevice a4{600, 600, (595 - 24) * 600 / 72, (842 - 24) * 600 / 72};
    TListPrintTextMeasure measure(a4);
    for (TListPrintLayout layout : {defaults, [&] {
                                        // The outer rules narrow the table by their insets.
                                        TListPrintLayout ruled = defaults;
                                        ruled.Line.fill(true);
                                        return ruled;
                                    }()}) {
        for (const TListPrintTemplate& entry : layouts) {
            SCOPED_TRACE(toWide(entry.Name).toStdString());
            const TListPrintPagePlan plan =
                PlanListPrintPage({layout, entry.Order, items, 1, 1, {}}, a4, measure);
            ASSERT_EQ(plan.columns.size(), entry.Order.size());
            // A last column exactly W×ItemSize wide shows it was neither cut nor dropped. The
            // column count shows none was left out.
            EXPECT_EQ(plan.columns.back().right - plan.columns.back().left,
                      plan.W * entry.Order.back().ItemSize);
            EXPECT_TRUE(textOf(plan, QString::fromUtf8("名前")));
        }
    }
}
