/*
 * Builds the print preview by running the printing loop into a PreviewRecorder, which records each
 * page as a QPicture at 96 dpi and notes which record and print went into which cell. Enter saves
 * the page's zoom, sets the frames to zoom 1 with high-quality pictures, picks the preview's page
 * size (the whole sheet or the page's own geometry) and keeps the recorded pages until Close puts
 * the zoom back and clears them. ShowPage only moves the current index among them.
 */
#include "printeditors/core/printing/print_preview.h"

#include "common/text/text_helpers.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/paper/editor_paper.h"

#include <QPainter>
#include <memory>

namespace {

int toScreen(std::int32_t tenths) {
    return static_cast<int>(RoundHalfAway(tenths / 254.0L * 96));
}

// Records the loop's pages as pictures and notes which record went into which cell.
class PreviewRecorder : public TPrintOutput {
public:
    PreviewRecorder(std::optional<TSheetGeometry> sheet, std::vector<QPicture>& pages,
                    std::vector<std::vector<TPreviewCell>>& cells)
        : sheet_(sheet), pages_(pages), cells_(cells) {
        // The first page is opened at once so Canvas works before any NewPage; pages_ and cells_
        // grow together, one cell list per page.
        startPage();
    }
    QPainter& Canvas() override { return *painter_; }
    void NewPage() override {
        finishPage();
        startPage();
    }
    int DpiX() const override { return 96; }
    int DpiY() const override { return 96; }
    QPoint PhysicalOffset() const override { return {}; }
    bool DrawsAsOnScreen() const override { return true; }
    void CellStarted(int recordIndex, int print, QPoint origin) override {
        cells_.back().push_back({recordIndex, print, cellIndexAt(origin)});
    }
    void finishPage() {
        outlineCells();
        painter_->end();
        painter_.reset();
    }

private:
    void startPage() {
        pages_.emplace_back();
        cells_.emplace_back();
        // The painter draws into the vector's last element; finishPage ends it before the next
        // emplace_back, which may move the pictures.
        painter_ = std::make_unique<QPainter>(&pages_.back());
    }
    int cellIndexAt(QPoint origin) const {
        if (!sheet_)
            return 0;
        // Inverts cellOrigin: with OriginX 10 and a pitch of 105, origin x 215 is column 1, and
        // the index counts row by row. The max with 1 keeps a zero pitch from dividing by 0.
        const int column =
            (origin.x() - sheet_->OriginX) / std::max(sheet_->CellWidth + sheet_->GapX, 1);
        const int row =
            (origin.y() - sheet_->OriginY) / std::max(sheet_->CellHeight + sheet_->GapY, 1);
        return row * sheet_->Columns + column;
    }
    void outlineCells() {
        if (!sheet_)
            return;
        painter_->setPen(QPen(QColor(PreviewCellColour), 1));
        painter_->setBrush(Qt::NoBrush);
        for (int row = 0; row < sheet_->Rows; ++row)
            for (int column = 0; column < sheet_->Columns; ++column)
                painter_->drawRect((sheet_->CellWidth + sheet_->GapX) * column + sheet_->OriginX,
                                   (sheet_->CellHeight + sheet_->GapY) * row + sheet_->OriginY,
                                   sheet_->CellWidth, sheet_->CellHeight);
    }

    std::optional<TSheetGeometry> sheet_;
    std::vector<QPicture>& pages_;
    std::vector<std::vector<TPreviewCell>>& cells_;
    std::unique_ptr<QPainter> painter_;
};

// The whole sheet, landscape when it prints turned (its cells across the long side), with the
// printer page's printable area.
TPageGeometry sheetGeometry(const TEditorPage& page, const TPrinterPage& printerPage) {
    QSize size(toScreen(page.Paper().SheetFormat.SheetWidth),
               toScreen(page.Paper().SheetFormat.SheetHeight));
    if (SheetPrintsTurned(page))
        size.transpose();
    return {size.width(), size.height(), PrintableRectOn(printerPage)};
}

} // namespace

bool TPrintPreview::Enter(TEditorPage& page, const TPrintState& state, TPrintRecordFill* fill,
                          const TPrinterPage& printerPage) {
    if (PrintsRecords(page) && state.RecordNumbers.empty())
        return false;
    page_ = &page;
    savedZoom_ = page.Zoom();
    const std::optional<TSheetGeometry> sheet = GetSheetGeometry(page, 96, 96);
    geometry_ = sheet ? sheetGeometry(page, printerPage) : page.Geometry();
    setFrameZoom(1.0, 1);
    pages_.clear();
    cells_.clear();
    PreviewRecorder recorder(sheet, pages_, cells_);
    // page_ is already set, so Close in the handler can restore the zoom before the exception
    // passes on; the unfinished page is closed first.
    try {
        RunPrintLoop(page, state, recorder, fill);
    } catch (...) {
        recorder.finishPage();
        Close();
        throw;
    }
    recorder.finishPage();
    current_ = 0;
    return true;
}

void TPrintPreview::Close() {
    if (page_ == nullptr)
        return;
    // A saved zoom of 0 or less gives the frames 1.0, while the page gets the saved value
    // unchanged.
    if (savedZoom_ > 0)
        setFrameZoom(savedZoom_, 0);
    else
        setFrameZoom(1.0, 0);
    page_->SetZoom(savedZoom_);
    pages_.clear();
    cells_.clear();
    page_ = nullptr;
}

QSize PreviewPaperSize(const TPrinterPage& printerPage, QSize previewPage) {
    const QSize paper = PhysicalPaperOn(printerPage);
    return paper.isEmpty() ? previewPage : paper;
}

bool TPrintPreview::ShowPage(int index) {
    // An index outside the pages leaves the current page and returns false.
    if (index < 0 || index >= PageCount())
        return false;
    current_ = index;
    return true;
}

void TPrintPreview::setFrameZoom(double zoom, std::uint8_t highQuality) {
    for (TDrawRect* frame : page_->ZOrder()) {
        frame->SetZoom(zoom);
        if (auto* picture = dynamic_cast<TIllustRect*>(frame))
            picture->SetHighQuality(highQuality);
    }
}
