/*
 * Checks the print preview: how records, copies and a starting cell spread over preview pages,
 * what size the preview paper takes, and that the edited page is restored once the preview closes.
 * Each fixture test runs with no printer installed and a TPrinterPage that reports no paper, so
 * sizes come from the page and its sheet. A CountingFill stands in for the record source and can
 * write the record number into a text frame. The tests paint the preview picture into an image and
 * check pixels on the cell outlines.
 */
#include "printeditors/core/printing/print_preview.h"

#include "platform/printing/printer_service.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/paper/editor_paper.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class PrintPreview : public testing::Test {
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// Record 0 is missing; the others show their number in the text, when there is one.
class CountingFill : public TPrintRecordFill {
public:
    explicit CountingFill(TWordRect* text = nullptr) : text_(text) {}
    bool FillRecord(std::int32_t recNo) override {
        if (text_ != nullptr) {
            text_->SetLine(0, QStringLiteral("宛先 %1").arg(recNo));
            text_->UpdateCache(true);
        }
        return recNo != 0;
    }
    void RestoreFrames() override { ++restored; }
    int restored = 0;

private:
    TWordRect* text_;
};

void useTwoByFiveSheet(TEditorPage& page) {
    page.Paper().PaperFormat.SheetIndex = 1;
    page.Paper().PaperFormat.Width = 864;
    page.Paper().PaperFormat.Height = 421;
    // An A4 sheet of 2 by 5 cells; its origin of 100, 150 lands at 38, 57 pixels at 96 dpi, as
    // checked below.
    page.Paper().SheetFormat = TSheetRec{2100, 2970, 2, 5, 100, 150, 20, 0};
}

TEST_F(PrintPreview, ASheetFromCellFourShowsThePagesThePrintWouldGive) {
    TEditorPage page(TPrintDataKind::LabelSheet);
    page.SetPrintTarget(TPrintTarget::RecipientOnly);
    useTwoByFiveSheet(page);
    page.SetPageWidth(327);
    page.SetPageHeight(159);
    page.SetZoom(1.5);
    auto text = std::make_unique<TWordRect>();
    text->SetRect(TRect{5, 5, 100, 40});
    text->SetZoom(1.5);
    text->SetHorizontal(1);
    text->SetLineCount(1);
    page.PlaceAtBottom(text.get());
    page.AppendFreeFrame(std::move(text));

    TPrintState state;
    // Seven records with two prints each, starting from cell 4, give 14 prints: 7 fill cells 4 to
    // 10 of the first sheet and 7 go on a second, so there are two pages.
    state.RecordNumbers = {1, 2, 3, 4, 5, 6, 7};
    state.StartCell = 4;
    state.PrintsPerRecord = 2;
    CountingFill fill(page.Texts()[0].get());
    TPrintPreview preview;
    ASSERT_TRUE(preview.Enter(page, state, &fill, TPrinterPage{}));
    EXPECT_EQ(preview.PageCount(), 2);
    EXPECT_EQ(preview.PageSize(), QSize(794, 1123)); // the A4 sheet at 96 dpi
    // The page keeps its own size: the preview lays out a copy.
    EXPECT_EQ(page.PageWidth(), 327);
    EXPECT_EQ(page.PageHeight(), 159);
    // While the preview is open the text frame is at zoom 1.0; Close puts back the 1.5 set above.
    EXPECT_EQ(page.Texts()[0]->GetZoom(), 1.0);
    // Reading a cell as position in RecordNumbers, copy and zero-based cell: page 0 runs 0/0 at
    // cell 3, 0/1 at cell 4 and so on to 3/0 at cell 9, and page 1 starts with the second copy of
    // that record at cell 0.
    const std::vector<TPreviewCell>& first = preview.Cells(0);
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first.front(), (TPreviewCell{0, 0, 3})); // cells 1-3 stay empty
    EXPECT_EQ(first.back(), (TPreviewCell{3, 0, 9}));
    EXPECT_EQ(preview.Cells(1).front(), (TPreviewCell{3, 1, 0}));
    EXPECT_EQ(preview.Cells(1).size(), 7u);
    EXPECT_TRUE(preview.CanGoNext());
    EXPECT_FALSE(preview.CanGoPrior());
    // Moving to the second page turns off next, and page 2 is out of range for a two-page preview.
    EXPECT_TRUE(preview.ShowPage(1));
    EXPECT_FALSE(preview.CanGoNext());
    EXPECT_FALSE(preview.ShowPage(2));

    // Page 0 outlines all ten cells; the empty first cell is an outline and nothing inside.
    QImage shown(preview.PageSize(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    preview.ShowPage(0);
    {
        QPainter painter(&shown);
        painter.drawPicture(0, 0, preview.PreviewMetafile());
    }
    // Cell 1 is outlined at x 38 but stays white inside, since printing starts at cell 4.
    const QPoint firstCell(38 + 1, 57 + 1); // origin (100, 150) in 96 dpi, just inside
    EXPECT_EQ(shown.pixel(38, 57 + 10), PreviewCellColour);
    EXPECT_EQ(shown.pixel(firstCell + QPoint(20, 10)), QColor(Qt::white).rgb());
    // Saves an image of the second page only when an environment variable asks for it.
    if (qEnvironmentVariableIsSet("ZELMOT_SCREENSHOTS")) {
        preview.ShowPage(1);
        shown.fill(Qt::white);
        QPainter painter(&shown);
        painter.drawPicture(0, 0, preview.PreviewMetafile());
        shown.save(QStringLiteral("preview-sheet-page2.png"));
    }

    // Close restores the page's size, zoom and frame zoom, and ends the preview.
    preview.Close();
    EXPECT_EQ(page.PageWidth(), 327);
    EXPECT_EQ(page.PageHeight(), 159);
    EXPECT_EQ(page.Zoom(), 1.5);
    EXPECT_EQ(page.Texts()[0]->GetZoom(), 1.5);
    EXPECT_FALSE(preview.Active());
}

TEST_F(PrintPreview, ATurnedSheetShowsEveryCellOnItsLandscapePage) {
    TEditorPage page(TPrintDataKind::LabelSheet);
    page.SetPrintTarget(TPrintTarget::RecipientOnly);
    page.Paper().PaperFormat.SheetIndex = 1;
    page.Paper().PaperFormat.Width = 590;
    page.Paper().PaperFormat.Height = 1050;
    page.Paper().PaperFormat.Direction = 1;
    // Direction 1 turns the A4 sheet to landscape, which is 1123 x 794 at 96 dpi.
    page.Paper().SheetFormat = TSheetRec{2100, 2970, 2, 5, 0, 10, 0, 0};
    page.SetPageWidth(223);
    page.SetPageHeight(397);
    TPrintState state;
    state.RecordNumbers = {1, 2, 3};
    CountingFill fill;
    TPrintPreview preview;
    ASSERT_TRUE(preview.Enter(page, state, &fill, TPrinterPage{}));
    EXPECT_EQ(preview.PageSize(), QSize(1123, 794)); // A4 turned
    const std::optional<TSheetGeometry> sheet = GetSheetGeometry(page, 96, 96);
    ASSERT_TRUE(sheet.has_value());
    // The right and bottom edges of the cell grid come from the sheet geometry at 96 dpi; both
    // must fit the turned page, with the right edge at 1119 of 1123.
    const int right = sheet->OriginX + (sheet->CellWidth + sheet->GapX) * sheet->Columns;
    const int bottom = sheet->OriginY + (sheet->CellHeight + sheet->GapY) * sheet->Rows;
    EXPECT_EQ(right, 1119);
    EXPECT_LE(right, preview.PageSize().width());
    EXPECT_LE(bottom, preview.PageSize().height());

    // The last cell's outline is on the page.
    QImage shown(preview.PageSize(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        painter.drawPicture(0, 0, preview.PreviewMetafile());
    }
    // A pixel on the right edge, halfway down the last row, has the outline colour, so the last
    // column is drawn on the page.
    EXPECT_EQ(shown.pixel(right, bottom - sheet->CellHeight / 2), PreviewCellColour);
    if (qEnvironmentVariableIsSet("ZELMOT_SCREENSHOTS"))
        shown.save(QStringLiteral("preview-turned-label-sheet.png"));
    preview.Close();
    EXPECT_EQ(page.PageWidth(), 223);
}

TEST(PreviewPaper, IsThePrintersWholePaperAtNinetySixDpi) {
    // The last two numbers are the whole paper in printer pixels: 4960 / 600 * 96 = 793.6 and 7016
    // / 600 * 96 = 1122.56 round to 794 x 1123, and the page size passed in is ignored.
    EXPECT_EQ(
        PreviewPaperSize(TPrinterPage{600, 600, 4760, 6800, 100, 120, 4960, 7016}, {378, 559}),
        QSize(794, 1123));
    // 3508 x 2480 at 300 dpi gives 1123 x 794, a landscape sheet.
    EXPECT_EQ(PreviewPaperSize(TPrinterPage{300, 300, 3408, 2380, 50, 50, 3508, 2480}, {}),
              QSize(1123, 794));
    // A printer that reports no paper: the preview page itself.
    EXPECT_EQ(PreviewPaperSize(TPrinterPage{}, {378, 559}), QSize(378, 559));
}

TEST_F(PrintPreview, SinglePagesAndEmptyRecordLists) {
    struct Case {
        const char* name;
        TPrintTarget target;
        std::vector<std::int32_t> records;
        int prints;
        bool entered;
        int pages;
    };
    // A missing record drops its page and an empty list gives no preview; sender only ignores the
    // records, so two prints give two pages and an empty list still gives one.
    const std::vector<Case> cases{
        {"three postcards", TPrintTarget::RecipientAndSender, {5, 6, 7}, 1, true, 3},
        {"a missing record is skipped", TPrintTarget::RecipientAndSender, {5, 0, 7}, 1, true, 2},
        {"no records", TPrintTarget::RecipientAndSender, {}, 1, false, 0},
        {"sender only, per print", TPrintTarget::SenderOnly, {5, 6, 7}, 2, true, 2},
        {"sender only, no records needed", TPrintTarget::SenderOnly, {}, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorPage page(TPrintDataKind::AddressLayout);
        page.SetPrintTarget(c.target);
        TPrintState state;
        state.RecordNumbers = c.records;
        state.PrintsPerRecord = c.prints;
        CountingFill fill;
        TPrintPreview preview;
        // Enter reports whether there is anything to show, and Active follows it.
        EXPECT_EQ(preview.Enter(page, state, &fill, TPrinterPage{}), c.entered);
        EXPECT_EQ(preview.PageCount(), c.pages);
        EXPECT_EQ(preview.Active(), c.entered);
    }
}

} // namespace
