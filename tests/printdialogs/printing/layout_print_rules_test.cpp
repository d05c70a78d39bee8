/*
 * Checks, through table-driven cases, the rules behind the layout print dialog. They cover how
 * many sheets a print needs, how stored range and limit choices are corrected on opening, and how
 * the row range is clamped by arrow steps and typed text. They also cover which record numbers are
 * printed, and how print-area offsets are captioned and compared with the printer's printable
 * area. Most cases build a fresh TLayoutPrintRules or call its static helpers. Where one rules
 * object is reused, it carries its range or choices from step to step. The last test compares
 * content against hand-filled device metrics rather than a real printer.
 */
#include "printdialogs/printing/layout_print_rules.h"

#include "printdialogs/printing/print_area_check.h"
#include "tests/printdialogs/printing/fake_address_rows.h"

#include <gtest/gtest.h>

using Rules = TLayoutPrintRules;

// Each case reads as cells = (LabelStart − 1) + Records × the fifth value, rounded up to whole
// sheets and multiplied by the copies. In the first case 4 + 20 = 24 cells make two sheets of 12,
// and 2 copies give 4. With the second flag false the records drop out, leaving 11 + 2 = 13 cells
// in the fifth case. With the first flag false each record takes a sheet, and zero records give
// zero sheets whatever the copies.
TEST(LayoutPrintRules, SheetsFollowCellsRepetitionsRecordsAndCopies) {
    const struct {
        Rules::SheetInput input;
        int sheets;
    } cases[] = {
        {{true, true, 12, 5, 1, 20, 2}, 4},   // ceil(24 / 12) x 2
        {{true, true, 12, 5, 1, 8, 1}, 1},    // 12 cells exactly
        {{true, true, 12, 5, 1, 9, 1}, 2},    // one cell more
        {{true, true, 10, 1, 3, 7, 2}, 6},    // 21 cells: 3 sheets, twice
        {{true, false, 12, 12, 2, 20, 3}, 6}, // the sender only: 13 cells
        {{false, true, 1, 1, 1, 20, 2}, 40},  // one record a sheet
        {{false, false, 1, 1, 1, 20, 2}, 2},  // the sender only: the copies
        {{false, true, 1, 1, 1, 0, 5}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::SheetCount(c.input), c.sheets)
            << c.input.CellsPerSheet << "/" << c.input.LabelStart << "/" << c.input.Records;
}

// Stored range values outside the known set, such as 4 and -1, fall back to ViewData. The limit
// becomes AllRecords when the range is ViewData, and an unknown limit value such as 9 also becomes
// AllRecords.
TEST(LayoutPrintRules, StoredChoicesAreCorrectedAsTheDialogOpens) {
    EXPECT_EQ(Rules::StoredRange(3), Rules::AllRows);
    EXPECT_EQ(Rules::StoredRange(4), Rules::ViewData);
    EXPECT_EQ(Rules::StoredRange(-1), Rules::ViewData);
    EXPECT_EQ(Rules::StoredLimit(Rules::ViewData, Rules::MarkedOnly), Rules::AllRecords)
        << "the record shown is printed whatever its mark";
    EXPECT_EQ(Rules::StoredLimit(Rules::RowRange, Rules::LeaveOutExcluded),
              Rules::LeaveOutExcluded);
    EXPECT_EQ(Rules::StoredLimit(Rules::AllRows, 9), Rules::AllRecords);

    // LoadRange clamps both ends into 1..rows and raises an end below the start up to the start.
    // With 10 rows, 0..99 becomes 1..10, 7..3 becomes 7..7, and 20..30 collapses onto the last row
    // as 10..10.
    const struct {
        int rows;
        std::int32_t start, end;
        std::int32_t wantStart, wantEnd;
    } ranges[] = {
        {10, 0, 99, 1, 10},   {10, -5, 4, 1, 4}, {10, 7, 3, 7, 7},
        {10, 20, 30, 10, 10}, {10, 3, 6, 3, 6},
    };
    for (const auto& r : ranges) {
        Rules rules(r.rows);
        rules.LoadRange(r.start, r.end);
        EXPECT_EQ(rules.StartRange, r.wantStart) << r.start << ".." << r.end;
        EXPECT_EQ(rules.EndRange, r.wantEnd) << r.start << ".." << r.end;
    }
}

// StepArrow moves the end (onEnd true) or the start by one, never below 1 or past the row count.
// Moving one end across the other drags the other with it, so the start never passes the end.
TEST(LayoutPrintRules, ArrowsAndEntriesKeepTheRangeInsideTheList) {
    const struct {
        std::int32_t start, end;
        bool onEnd, up;
        std::int32_t wantStart, wantEnd;
    } steps[] = {
        {3, 5, true, true, 3, 6},      {3, 10, true, true, 3, 10}, // end up, at the last row
        {5, 5, false, true, 6, 6},     {3, 5, false, true, 4, 5},  // start up pushes an equal end
        {10, 10, false, true, 10, 10},                             // start at the last row
        {5, 5, true, false, 4, 4},     {3, 5, true, false, 3, 4},  // end down pulls an equal start
        {1, 1, true, false, 1, 1},                                 // end at 1
        {3, 5, false, false, 2, 5},    {1, 5, false, false, 1, 5}, // start down, at 1
    };
    for (const auto& s : steps) {
        Rules rules(10);
        rules.StartRange = s.start;
        rules.EndRange = s.end;
        rules.StepArrow(s.onEnd, s.up);
        EXPECT_EQ(rules.StartRange, s.wantStart)
            << s.start << ".." << s.end << " " << s.onEnd << s.up;
        EXPECT_EQ(rules.EndRange, s.wantEnd) << s.start << ".." << s.end << " " << s.onEnd << s.up;
    }

    // One rules object carries its range through these steps, so each expectation depends on the
    // one before.
    Rules rules(10);
    rules.LoadRange(5, 8);
    // A first argument of true targets the end. Surrounding spaces are accepted, and an end of 3
    // below the start of 5 pulls the start down to 3.
    EXPECT_TRUE(rules.TakeRangeText(true, " 3 "));
    EXPECT_EQ(rules.StartRange, 3) << "an end below the start pulls the start";
    EXPECT_EQ(rules.EndRange, 3);
    // Digit-only text is clamped rather than refused: 0 becomes 1, and a number too large for 32
    // bits still clamps to the last row, 10.
    EXPECT_TRUE(rules.TakeRangeText(false, "0"));
    EXPECT_EQ(rules.StartRange, 1);
    EXPECT_TRUE(rules.TakeRangeText(false, "99999999999"));
    EXPECT_EQ(rules.StartRange, 10) << "beyond the list: the last row";
    EXPECT_EQ(rules.EndRange, 10) << "the end follows the start";
    // Empty, negative, non-digit and decimal texts are refused and leave the range as it was, as
    // the unchanged end of 10 shows. Note that "0" is accepted while "-1" is not.
    for (const char* text : {"", "-1", "1a", "2.5"})
        EXPECT_FALSE(rules.TakeRangeText(true, text)) << text;
    EXPECT_EQ(rules.EndRange, 10);
}

TEST(LayoutPrintRules, RecordsAreChosenByRangeAndFilteredByTheirMark) {
    // Selected indices are zero-based rows, so {1, 3, 4} are records 102, 104 and 105.
    FakeAddressRows rows(6); // 101..106
    rows.selected = {1, 3, 4};
    // MarkedOnly keeps the records marked 1 (102, 105). LeaveOutExcluded drops only the record
    // marked 2 (104) and keeps unmarked ones.
    rows.printTargets = {{102, 1}, {104, 2}, {105, 1}};
    Rules rules(6);
    // The range is one-based row positions, so 2..5 covers records 102 to 105.
    rules.StartRange = 2;
    rules.EndRange = 5;
    const struct {
        std::int32_t range, limit;
        std::vector<std::int32_t> recNos;
    } cases[] = {
        {Rules::ViewData, Rules::MarkedOnly, {102}}, // the first selected row, unfiltered
        {Rules::Selected, Rules::AllRecords, {102, 104, 105}},
        {Rules::Selected, Rules::MarkedOnly, {102, 105}},
        {Rules::RowRange, Rules::AllRecords, {102, 103, 104, 105}},
        {Rules::RowRange, Rules::LeaveOutExcluded, {102, 103, 105}},
        {Rules::AllRows, Rules::MarkedOnly, {102, 105}},
        {Rules::AllRows, Rules::LeaveOutExcluded, {101, 102, 103, 105, 106}},
    };
    for (const auto& c : cases) {
        rules.Range = c.range;
        rules.Limit = c.limit;
        EXPECT_EQ(rules.BuildRecNoList(&rows), c.recNos) << c.range << "/" << c.limit;
    }
    rows.selected.clear();
    rules.Range = Rules::ViewData;
    EXPECT_EQ(rules.BuildRecNoList(&rows), std::vector<std::int32_t>{-1})
        << "no selected row: the record the editor shows";
    // A null rows source yields an empty list instead of any record.
    EXPECT_TRUE(rules.BuildRecNoList(nullptr).empty());
}

TEST(PrintAreaCheck, OffsetsAreShownAsDirectionAndMillimetres) {
    const struct {
        int position;
        const char* vertical;
        const char* horizontal;
        const char* size;
    } cases[] = {
        {480, "上：", "左：", "2.0 mm"},   {500, "上：", "左：", "0.0 mm"},
        {523, "下：", "右：", "2.3 mm"},   {0, "上：", "左：", "50.0 mm"},
        {1000, "下：", "右：", "50.0 mm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintOffset::DirectionCaption(c.position, true), QString::fromUtf8(c.vertical));
        EXPECT_EQ(PrintOffset::DirectionCaption(c.position, false),
                  QString::fromUtf8(c.horizontal));
        EXPECT_EQ(PrintOffset::SizeCaption(c.position), QString::fromUtf8(c.size));
    }
}

// Content coordinates scale by 300/96 to device pixels, so 20 and 300 become 63 and 938. The
// content leaves the area when a shifted edge falls before the printable start of 59 or past its
// far end.
TEST(PrintAreaCheck, ContentIsComparedWithThePrintableAreaInDevicePixels) {
    // 300 dpi, A4 with 5 mm margins: the printable area runs from 59 to 2421 across.
    DeviceMetrics page;
    page.dpiX = page.dpiY = 300;
    page.offsetX = page.offsetY = 59;
    page.pageWidth = 2362;
    page.pageHeight = 3390;
    const TRect area{20, 20, 300, 200}; // 63 .. 938 across
    const struct {
        int offsetX, offsetY, flap;
        bool leaves;
    } cases[] = {
        {0, 0, 0, false},    {-3, 0, 0, false},  // 63 - 4 = 59: on the edge
        {-5, 0, 0, true},                        // 63 - 6 = 57
        {0, -5, 0, true},    {0, -5, 10, false}, // the flap moves the content down again
        {0, 28000, 0, true},                     // off the bottom
    };
    // An offset of -3 takes 4 pixels off the left edge and lands exactly on 59, which still counts
    // as inside. An offset of -5 takes 6 and lands at 57, outside. A flap of 10 cancels a vertical
    // shift of -5, and 28000 pushes the content past the page height.
    for (const auto& c : cases)
        EXPECT_EQ(LeavesPrintableArea(page, area, c.offsetX, c.offsetY, c.flap), c.leaves)
            << c.offsetX << "/" << c.offsetY << "/" << c.flap;
    // 794 scales to about 2481 pixels, wider than the 2362-pixel printable width, so even
    // unshifted content leaves the area. The flap argument is left at its default.
    const TRect wide{0, 0, 794, 100}; // the sheet's whole width
    EXPECT_TRUE(LeavesPrintableArea(page, wide, 0, 0));
}
