/*
 * Tests RunPrintLoop and GetSheetGeometry by recording where the loop places each cell instead of
 * printing it. RecordingOutput stands in for the print output: it counts pages, and for each cell
 * it keeps the page, the record index, the print number and the origin, along with a snapshot of
 * the frame rects at that moment. FakeFill logs every record number it is asked for and treats 0
 * and numbers above 999 as missing. The tests compare these logs with the page counts and
 * positions that follow from the records, the prints per record, the start cell and the sheet
 * layout.
 */
#include "printeditors/core/printing/print_loop.h"

#include "layoutobjects/objects/meta_rect.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/page/editor_page.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Every test runs with an empty printer backend list in scope.
class PrintLoop : public testing::Test {
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// Record is an index into RecordNumbers, not a record number. Print counts the copies of one
// record from 0. The defaulted equality lets whole vectors be compared.
struct PrintedCell {
    int page;
    int record;
    int print;
    QPoint origin;
    friend bool operator==(const PrintedCell&, const PrintedCell&) = default;
};

// Keeps where each cell went; the frames draw onto a scratch picture.
class RecordingOutput : public TPrintOutput {
public:
    explicit RecordingOutput(TEditorPage& page) : page_(page) {}
    QPainter& Canvas() override { return painter_; }
    void NewPage() override { ++page_count_; }
    // At 254 per inch, the sheet values in useSheet pass through GetSheetGeometry unscaled, which
    // keeps the expected numbers readable.
    int DpiX() const override { return 254; }
    int DpiY() const override { return 254; }
    QPoint PhysicalOffset() const override { return {3, 4}; }
    // Snapshots the frame rects in z-order at the start of each cell, so the Reverse test can see
    // the turned rects that exist only during printing.
    void CellStarted(int recordIndex, int print, QPoint origin) override {
        const PrintedCell cell{page_count_, recordIndex, print, origin};
        rectsWhilePrinting.clear();
        for (const TDrawRect* frame : page_.ZOrder())
            rectsWhilePrinting.push_back(frame->GetRect());
        cells.push_back(cell);
    }
    // The first page exists without a NewPage call, so a run that prints nothing still counts one
    // page.
    int pages() const { return page_count_ + 1; }

    std::vector<PrintedCell> cells;
    std::vector<TRect> rectsWhilePrinting;

private:
    TEditorPage& page_;
    QImage scratch_{40, 40, QImage::Format_RGB32};
    QPainter painter_{&scratch_};
    int page_count_ = 0;
};

// Fills nothing; records 0 and above 999 are missing from the table.
class FakeFill : public TPrintRecordFill {
public:
    bool FillRecord(std::int32_t recNo) override {
        filled.push_back(recNo);
        return recNo > 0 && recNo < 1000;
    }
    void RestoreFrames() override { ++restored; }
    std::vector<std::int32_t> filled;
    int restored = 0;
};

// Sets cells of 864 x 421, with margins of 100 across and 150 down and a gap of 20 between
// columns, using the given grid.
void useSheet(TEditorPage& page, int columns, int rows) {
    page.Paper().PaperFormat.SheetIndex = 1;
    page.Paper().PaperFormat.Width = 864;
    page.Paper().PaperFormat.Height = 421;
    page.Paper().SheetFormat = TSheetRec{2100, 2970, columns, rows, 100, 150, 20, 0};
}

TEST_F(PrintLoop, SheetGeometryUprightAndTurned) {
    TEditorPage layout(TPrintDataKind::AddressLayout);
    // A page without a sheet index has no sheet geometry.
    EXPECT_FALSE(GetSheetGeometry(layout, 600, 600).has_value());
    useSheet(layout, 2, 5);
    // At 508 per inch down, the vertical values double: the height becomes 842 and the top margin
    // 300. The values across stay the same at 254.
    EXPECT_EQ(*GetSheetGeometry(layout, 254, 508),
              (TSheetGeometry{864, 842, 2, 5, 100, 300, 20, 0}));

    TEditorPage label(TPrintDataKind::LabelSheet);
    useSheet(label, 2, 5);
    label.Paper().PaperFormat.Direction = 1;
    // Turned: origin y = 2100 - 421 x 2 - 1 x 20 - 100 = 1138.
    EXPECT_EQ(*GetSheetGeometry(label, 254, 254),
              (TSheetGeometry{864, 421, 5, 2, 150, 1138, 0, 20}));
}

TEST_F(PrintLoop, PagesAndCellsFollowRecordsPrintsAndStartCell) {
    struct Case {
        const char* name;
        bool sheet;
        std::vector<std::int32_t> records;
        int start;
        int prints;
        int pages;
        std::vector<std::pair<int, int>> firstCells; // (page, record) of the first cells
    };
    // Missing records are still passed to the filler but take no page. For "missing record
    // skipped", the second page holds record index 2. A sheet page takes up to ten cells, so 11
    // records need 2 pages.
    const std::vector<Case> cases{
        {"postcards", false, {5, 6, 7}, 1, 1, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"postcards twice", false, {5, 6}, 1, 2, 4, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"missing record skipped", false, {5, 0, 7}, 1, 1, 2, {{0, 0}, {1, 2}}},
        {"sheet from cell 5", true, {5, 6, 7}, 5, 2, 1, {{0, 0}, {0, 0}, {0, 1}}},
        {"11 prints on 10 cells", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1, 1, 2, {}},
        {"only missing records", false, {0, 1000}, 1, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorPage page(TPrintDataKind::AddressLayout);
        if (c.sheet)
            useSheet(page, 2, 5);
        TPrintState state;
        state.RecordNumbers = c.records;
        state.StartCell = c.start;
        state.PrintsPerRecord = c.prints;
        RecordingOutput output(page);
        FakeFill fill;
        RunPrintLoop(page, state, output, &fill);
        EXPECT_EQ(output.pages(), c.pages);
        // Every record number is offered to the filler once, including missing ones, and the
        // frames are restored once per run.
        EXPECT_EQ(fill.filled, c.records);
        EXPECT_EQ(fill.restored, 1);
        for (std::size_t i = 0; i < c.firstCells.size(); ++i) {
            EXPECT_EQ(output.cells.at(i).page, c.firstCells[i].first);
            EXPECT_EQ(output.cells.at(i).record, c.firstCells[i].second);
        }
    }
}

TEST_F(PrintLoop, ASheetFillsCellsRowByRowFromTheStartCell) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    useSheet(page, 2, 5);
    TPrintState state;
    state.RecordNumbers = {5, 6, 7};
    // With 2 columns, cell 5 is the first cell of row index 2, so the three records with two
    // prints each fill cells 5 to 10.
    state.StartCell = 5;
    state.PrintsPerRecord = 2;
    RecordingOutput output(page);
    FakeFill fill;
    RunPrintLoop(page, state, output, &fill);
    // 254 dpi: cells 864 + 20 apart, rows 421 apart, origin (100, 150) less the offset (3, 4).
    const std::vector<PrintedCell> expected{
        {0, 0, 0, {97, 146 + 2 * 421}}, {0, 0, 1, {97 + 884, 146 + 2 * 421}},
        {0, 1, 0, {97, 146 + 3 * 421}}, {0, 1, 1, {97 + 884, 146 + 3 * 421}},
        {0, 2, 0, {97, 146 + 4 * 421}}, {0, 2, 1, {97 + 884, 146 + 4 * 421}},
    };
    EXPECT_EQ(output.cells, expected);
}

TEST_F(PrintLoop, ALayoutWithoutRecordsPrintsItselfPerPrint) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    page.SetPrintTarget(TPrintTarget::SenderOnly);
    TPrintState state;
    state.RecordNumbers = {5, 6};
    state.PrintsPerRecord = 3;
    RecordingOutput output(page);
    FakeFill fill;
    // A sender-only layout needs no records, so there are no fills and no restore. It prints one
    // page per print (3), with record index -1.
    EXPECT_EQ(RunPrintLoop(page, state, output, &fill), 1);
    EXPECT_EQ(output.pages(), 3);
    EXPECT_TRUE(fill.filled.empty());
    EXPECT_EQ(fill.restored, 0);
    EXPECT_EQ(output.cells.front().record, -1);
}

TEST_F(PrintLoop, ReverseTurnsEveryFrameWhilePrintingAndRestoresIt) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    page.SetPageWidth(900);
    page.SetPageHeight(450);
    page.AppendFreeFrame(std::make_unique<TWordRect>());
    page.Texts()[0]->SetRect(TRect{10, 20, 110, 220});
    page.AppendFreeFrame(std::make_unique<TFigureRect>());
    page.Figures()[0]->SetFigureKind(FigureSector);
    page.Figures()[0]->SetSectorDir(1);
    page.Figures()[0]->SetRect(TRect{300, 50, 400, 150});
    page.PlaceFrames({page.Texts()[0].get(), page.Figures()[0].get()});
    TPrintState state;
    state.RecordNumbers = {5};
    state.Reverse = true;
    RecordingOutput output(page);
    FakeFill fill;
    RunPrintLoop(page, state, output, &fill);
    // Reverse turns each frame by a half turn on the 900 x 450 page. The text {10,20,110,220} maps
    // to x = 900 - 110 and 900 - 10, and y = 450 - 220 and 450 - 20, giving {790,230,890,430}.
    EXPECT_EQ(output.rectsWhilePrinting,
              (std::vector<TRect>{{790, 230, 890, 430}, {500, 300, 600, 400}}));
    EXPECT_EQ(page.Texts()[0]->GetRect(), (TRect{10, 20, 110, 220}));
    EXPECT_EQ(page.Figures()[0]->GetRect(), (TRect{300, 50, 400, 150}));
    // The text's upside-down flag and the figure's sector direction are also put back after
    // printing.
    EXPECT_EQ(page.Texts()[0]->GetUpsideDown(), 0);
    EXPECT_EQ(page.Figures()[0]->GetSectorDir(), 1);
}

TEST_F(PrintLoop, AnErrorWhilePrintingStillRestoresTheLayout) {
    class FailingFill : public FakeFill {
    public:
        bool FillRecord(std::int32_t recNo) override {
            if (recNo == 7)
                throw std::runtime_error("table gone");
            return FakeFill::FillRecord(recNo);
        }
    };
    TEditorPage page(TPrintDataKind::AddressLayout);
    page.SetPageWidth(900);
    page.SetPageHeight(450);
    page.AppendFreeFrame(std::make_unique<TWordRect>());
    page.Texts()[0]->SetRect(TRect{10, 20, 110, 220});
    page.PlaceFrames({page.Texts()[0].get()});
    TPrintState state;
    state.RecordNumbers = {5, 7};
    state.Reverse = true;
    RecordingOutput output(page);
    FailingFill fill;
    // Record 5 prints, then record 7 throws, yet the frame rect and the restore count show that
    // the layout was restored before the exception left.
    EXPECT_THROW(RunPrintLoop(page, state, output, &fill), std::runtime_error);
    EXPECT_EQ(page.Texts()[0]->GetRect(), (TRect{10, 20, 110, 220}));
    EXPECT_EQ(fill.restored, 1);
}

} // namespace
