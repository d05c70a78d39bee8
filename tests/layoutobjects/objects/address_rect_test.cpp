#include "layoutobjects/objects/address_layout.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/object_record.h"
#include "tests/layoutobjects/objects/fixed_layout_metrics.h"

#include "base/cp932_codec.h"
#include "common/fonts/font_helpers.h"
#include "platform/printing/printer_service.h"

#include <gtest/gtest.h>

namespace {

using Runs = std::vector<TextRun>;

class AddressObject : public testing::Test {
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// At 96 dpi the margins are 4 pixels. The automatic font starts at a height of 20: full-width
// characters advance 20, half-width ones 10, the gap between columns is 2.
AddressLayoutInput input(std::array<QString, 3> lines, QSize size) {
    AddressLayoutInput in;
    in.lines = std::move(lines);
    in.size = size;
    return in;
}

// A frame of 100 x 200: column length L = 192, room across A = 92.
TEST_F(AddressObject, VerticalColumnsAsRecordedRuns) {
    struct Case {
        const char* what;
        std::array<QString, 3> lines;
        Runs runs;
    } cases[] = {
        // "東京" has 4 bytes: joined with line 2 before anything else; one column at
        // x = 4 + (92 - 20) / 2 + 20 = 60.
        {"short first line joined",
         {u"東京"_qs, u"千代田区"_qs, QString()},
         {column(u"東京"_qs, 60, 4, 20), column(u"千代田区"_qs, 60, 44, 20)}},
        // 120 + 60 - 20 < 192: both lines in one column.
        {"two lines fit one column",
         {u"東京都千代田"_qs, u"丸の内"_qs, QString()},
         {column(u"東京都千代田"_qs, 60, 4, 20), column(u"丸の内"_qs, 60, 124, 20)}},
        // Line 2 (200) is the longer: height trunc(20 x 192 / 220) = 17, sums 119 and 170, gap 1.
        // x1 = (92 - 35) / 2 + 4 = 32, x0 = 32 + 18 = 50; then x0 = 67, x1 = 49. Line 2 ends at
        // the bottom: y1 = 4 + 192 - 170.
        {"two columns, the second ending at the bottom",
         {u"東京都千代田区"_qs, u"丸の内一丁目二番三号"_qs, QString()},
         {column(u"東京都千代田区"_qs, 67, 4, 17), column(u"丸の内一丁目二番三号"_qs, 49, 26, 17)}},
        // Long is line 3 (280): height trunc(20 x 192 / 320) = 12, sums 60, 36, 168: 60 + 36 - 12
        // < 192, so line 2 joins line 1 (Long is not 0 and line 3 is at least as long as line 1).
        // Then two lines of 160 and 280: height trunc(20 x 192 / 300) = 12, sums 96 and 168.
        // x1 = (92 - 25) / 2 + 4 = 37, x0 = 50; x0 = 62, x1 = 49; y1 = 4 + 192 - 168.
        {"three lines become two by Long",
         {u"東京都港区"_qs, u"芝公園"_qs, u"四丁目二番八号東京タワービル"_qs},
         {column(u"東京都港区"_qs, 62, 4, 12), column(u"芝公園"_qs, 62, 64, 12),
          column(u"四丁目二番八号東京タワービル"_qs, 49, 28, 12)}},
        // Sums 200, 60, 120: Long 0, height trunc(20 x 192 / 240) = 16; 48 + 96 + 16 < 192 puts
        // line 3 after line 2; two lines of 200 and 180: height 17, as in the two-column case.
        {"three lines, the last two joined",
         {u"東京都千代田区丸の内"_qs, u"一丁目"_qs, u"二番三号ビル"_qs},
         {column(u"東京都千代田区丸の内"_qs, 67, 4, 17), column(u"一丁目"_qs, 49, 43, 17),
          column(u"二番三号ビル"_qs, 49, 94, 17)}},
        // The house number stands upright in half width, centred across the column:
        // x = 60 - 20 / 2 - 20 / 2.
        {"upright house number",
         {u"港区芝１２番地"_qs, QString(), QString()},
         {column(u"港区芝"_qs, 60, 4, 20), upright(u"12"_qs, 40, 64, 20),
          column(u"番地"_qs, 60, 84, 20)}},
        {"five digits stay stacked",
         {u"港区芝１２３４５"_qs, QString(), QString()},
         {column(u"港区芝"_qs, 60, 4, 20), column(u"１２３４５"_qs, 60, 64, 20)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedLayoutMetrics metrics(96, 20);
        EXPECT_EQ(LayoutVerticalAddress(metrics, input(c.lines, {100, 200})), c.runs);
    }
}

TEST_F(AddressObject, VertNumeralStacksEveryDigitAndUpsideDownMirrors) {
    FixedLayoutMetrics metrics(96, 20);
    AddressLayoutInput in = input({u"港区芝１２番地"_qs, QString(), QString()}, {100, 200});
    in.vertNumeral = true;
    EXPECT_EQ(LayoutVerticalAddress(metrics, in), Runs({column(u"港区芝１２番地"_qs, 60, 4, 20)}));
    in.upsideDown = true;
    EXPECT_EQ(LayoutVerticalAddress(metrics, in),
              Runs({{u"港区芝１２番地"_qs, true, {40, 196}, -20, true, {}}}));
}

// A fixed height of 50 in a frame 70 wide (A = 62) leaves room for one column only: line 1 at
// the right edge (mx + A = 66), cut to the three characters (150) that end above the bottom
// margin (L = 192); line 2 is dropped.
TEST_F(AddressObject, FixedSizeWithOneColumnCutsAtTheBottomMargin) {
    FixedLayoutMetrics metrics(96, 20, 50);
    AddressLayoutInput in = input({u"東京都千代田区"_qs, u"丸の内一丁目"_qs, QString()}, {70, 200});
    in.sizeIndex = 10;
    EXPECT_EQ(LayoutVerticalAddress(metrics, in), Runs({column(u"東京都"_qs, 66, 4, 50)}));
    // A column as wide as the room across: nothing.
    in.size = {58, 200};
    EXPECT_TRUE(LayoutVerticalAddress(metrics, in).empty());
}

TEST_F(AddressObject, NothingWhenMarginsEatTheFrameOrTheFontVanishes) {
    for (const int dpi : {96, 600}) {
        SCOPED_TRACE(dpi);
        FixedLayoutMetrics metrics(dpi, 20);
        // 7 design pixels at this resolution.
        const int narrow = 7 * dpi / 96;
        for (const bool horizontal : {false, true}) {
            AddressLayoutInput in = input({u"東京都"_qs, QString(), QString()}, {narrow, 400});
            if (horizontal)
                in.size = {400, narrow};
            const Runs runs = horizontal ? LayoutHorizontalAddress(metrics, in)
                                         : LayoutVerticalAddress(metrics, in);
            EXPECT_TRUE(runs.empty());
        }
    }
    // Column length 1: the fitted height would be 0.
    FixedLayoutMetrics metrics(96, 20);
    EXPECT_TRUE(LayoutVerticalAddress(metrics, input({u"東京都千代田区"_qs}, {100, 9})).empty());
    EXPECT_TRUE(LayoutVerticalAddress(metrics, input({}, {100, 200})).empty());
}

// A frame of 300 x 100: line length Lw = 292, Lh = 92.
TEST_F(AddressObject, HorizontalLinesAsRecordedRuns) {
    struct Case {
        const char* what;
        std::array<QString, 3> lines;
        Runs runs;
    } cases[] = {
        // Fewer than 5 characters: joined; one line at y = (92 - 20) / 2 + 4.
        {"short first line joined",
         {u"東京"_qs, u"千代田区丸の内"_qs, QString()},
         {upright(u"東京千代田区丸の内"_qs, 4, 40, 20)}},
        // Line 2 right-aligned: x = 4 + 292 - 140; line 1 at 92 / 2 + 4 - 2 - 20.
        {"two lines",
         {u"東京都千代田区丸の内"_qs, u"一丁目二番三号"_qs, QString()},
         {upright(u"東京都千代田区丸の内"_qs, 4, 28, 20),
          upright(u"一丁目二番三号"_qs, 156, 50, 20)}},
        // y1 = (92 - 20) / 2 + 4 = 40; line 2 ends one "一" before the margin, line 3 at it.
        {"three lines",
         {u"東京都千代田区"_qs, u"丸の内一丁目二番三号"_qs, u"東京ビルディング十階"_qs},
         {upright(u"東京都千代田区"_qs, 4, 18, 20), upright(u"丸の内一丁目二番三号"_qs, 76, 40, 20),
          upright(u"東京ビルディング十階"_qs, 96, 62, 20)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedLayoutMetrics metrics(96, 20);
        EXPECT_EQ(LayoutHorizontalAddress(metrics, input(c.lines, {300, 100})), c.runs);
    }
}

// Lines with characters beyond the basic plane (𠮷, 𩸽; each two UTF-16 units) or with a
// variation selector or combining mark after a character (葛 U+E0100, か U+3099) join, fit, cut
// and stack as lines of as many characters of the basic plane do, across and down.
TEST_F(AddressObject, EveryCharacterCountsOnceWithItsMarks) {
    const struct {
        const char* what;
        bool horizontal;
        std::array<QString, 3> lines;
        QSize size;
        std::int32_t sizeIndex;
    } cases[] = {
        {"a first line of four characters joins the next",
         true,
         {u"𠮷田町１"_qs, u"千代田区丸の内"_qs, QString()},
         {300, 100},
         0},
        {"a first line of four characters, one with a selector, joins a long next one",
         true,
         {u"葛\U000E0100城町１"_qs, u"千代田区丸の内一丁目二番三号見本ビル"_qs, QString()},
         {300, 100},
         0},
        {"a fixed size cuts the column between whole characters with their marks",
         false,
         {u"東京か\u3099ん田市葛\U000E0100城町"_qs, u"丸の内一丁目"_qs, QString()},
         {70, 200},
         10},
        {"three lines, the first of four characters",
         true,
         {u"𠮷田町１"_qs, u"丸の内一丁目二番三号"_qs, u"𩸽ビル"_qs},
         {300, 100},
         0},
        {"three columns",
         false,
         {u"東京都𠮷田市"_qs, u"𩸽町一丁目二番三号"_qs, u"𠮷田ビル十階"_qs},
         {100, 200},
         0},
        {"a fixed size cuts the column between whole characters",
         false,
         {u"東京𠮷田市𩸽町"_qs, u"丸の内一丁目"_qs, QString()},
         {70, 200},
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto layout = [&](QString (*form)(const QString&)) {
            FixedLayoutMetrics metrics(96, 20, 50);
            AddressLayoutInput in =
                input({form(c.lines[0]), form(c.lines[1]), form(c.lines[2])}, c.size);
            in.sizeIndex = c.sizeIndex;
            return c.horizontal ? LayoutHorizontalAddress(metrics, in)
                                : LayoutVerticalAddress(metrics, in);
        };
        const Runs runs = layout([](const QString& text) { return text; });
        const Runs twins = layout(bmpTwin);
        ASSERT_FALSE(twins.empty());
        EXPECT_EQ(asBmpTwins(runs), twins);
    }
}

// The address record: the text object's part, then the size class from version 500 on.
std::string recordBytes(bool withSizeClass, std::int32_t sizeIndex = 0) {
    ObjectRecordWriter writer;
    for (const std::int32_t value : {1, 2, 301, 402})
        writer.writeInt32(value);
    writer.writeByte(1);
    writer.writeInt32(128);
    WriteInvertedAnsiString(ansiFromUtf8("ＭＳ 明朝"), writer);
    writer.writeInt32(10);
    writer.writeInt32(0);
    writer.writeInt32(0);
    if (withSizeClass)
        writer.writeInt32(sizeIndex); // from version 600
    writer.writeByte(0);
    writer.writeByte(0);
    if (withSizeClass)
        writer.writeInt32(5);
    return writer.bytes();
}

TEST_F(AddressObject, RecordGatesAndRoundTrip) {
    TAddressRect old;
    old.SizeClass = 1;
    const std::string before500 = recordBytes(false);
    ObjectRecordReader reader499(before500, 499);
    old.LoadFromStream(reader499);
    EXPECT_EQ(old.SizeClass, 3);
    EXPECT_EQ(reader499.remaining(), 0u);

    TAddressRect address;
    const std::string bytes = recordBytes(true);
    ObjectRecordReader reader(bytes, 600);
    address.LoadFromStream(reader);
    EXPECT_EQ(address.SizeClass, 5);
    ObjectRecordWriter again;
    address.SaveToStream(again);
    EXPECT_EQ(again.bytes(), bytes);

    // A stored fixed size is not taken: it comes from the editors only.
    const std::string fixedBytes = recordBytes(true, 7);
    ObjectRecordReader fixed(fixedBytes, 600);
    address.LoadFromStream(fixed);
    EXPECT_EQ(address.GetFontSizeIndex(), 0);
}

TEST_F(AddressObject, HeightsKindsAndChanges) {
    TAddressRect address;
    EXPECT_EQ(address.GetBaseHeight(), -28);
    EXPECT_EQ(address.GetKind(), 1);
    address.Sender = 1;
    address.SizeClass = 5;
    address.ResetFontSize();
    EXPECT_EQ(address.GetBaseHeight(), -30);
    EXPECT_EQ(address.GetKind(), 5);
    address.SenderBlockMember = 1;
    address.ResetFontSize();
    EXPECT_EQ(address.GetBaseHeight(), -40);

    TAddressRect copy;
    copy.Assign(address);
    EXPECT_EQ(copy.SizeClass, 5);

    address.SetRect({0, 0, 100, 200});
    address.SetLine(0, u"東京都"_qs);
    address.UpdateCache(false);
    ASSERT_TRUE(address.IsCacheValid());
    address.SetLine(0, u"東京都"_qs);
    address.SetVertNumeral(0);
    EXPECT_TRUE(address.IsCacheValid());
    address.SetVertNumeral(1);
    EXPECT_FALSE(address.IsCacheValid());
    QString line;
    address.GetLine(0, line);
    EXPECT_EQ(line, u"東京都"_qs);
    address.ClearContent();
    address.GetLine(0, line);
    EXPECT_TRUE(line.isEmpty());
}

} // namespace
