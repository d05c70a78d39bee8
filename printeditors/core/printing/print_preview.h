#pragma once

#include "printeditors/core/page/page_geometry.h"
#include "printeditors/core/printing/print_loop.h"

#include <QColor>
#include <QPicture>
#include <QSize>
#include <vector>

class TEditorPage;
struct TPrinterPage;

// The print preview of the address layout and label editors.

// What the preview shows of one cell: the record (index into the record numbers, -1 without
// records), which print of it, and the cell's place on the sheet (0 for a single page).
struct TPreviewCell {
    int record = -1;
    int print = 0;
    int cell = 0;
    friend bool operator==(const TPreviewCell&, const TPreviewCell&) = default;
};

// The print preview of the address layout and label editors: the printing loop run against a
// recorder, so the preview shows exactly the pages, cells and records a print would give. Each
// page is kept as a picture at 96 dpi (zoom 1); a sheet shows the outlines of all its cells.
// While the preview is shown the page has the sheet's size, its frames zoom 1 and pictures
// draw in high quality; Close gives all of it back. The page keeps its own size and printable
// area: the preview lays out a copy, the sheet's when the paper is one.
class TPrintPreview {
public:
    // Enters the preview; false (and nothing changed) when records are printed but the record
    // list is empty: the caller says NoPrintDataMessage. A sheet shows the printable area of
    // the printer's page on the whole sheet.
    bool Enter(TEditorPage& page, const TPrintState& state, TPrintRecordFill* fill,
               const TPrinterPage& printerPage);
    void Close();
    bool Active() const { return page_ != nullptr; }

    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentPage() const { return current_; }
    // Moves to the page when it exists; false otherwise.
    bool ShowPage(int index);
    bool CanGoNext() const { return current_ + 1 < PageCount(); }
    bool CanGoPrior() const { return current_ > 0; }
    const QPicture& PreviewMetafile() const {
        return pages_.at(static_cast<std::size_t>(current_));
    }
    const std::vector<TPreviewCell>& Cells(int index) const {
        return cells_.at(static_cast<std::size_t>(index));
    }
    // The size of a preview page in 96-dpi pixels.
    QSize PageSize() const { return geometry_.Size(); }
    // The preview page and the printable area outlined on it.
    const TPageGeometry& Geometry() const { return geometry_; }

private:
    void setFrameZoom(double zoom, std::uint8_t highQuality);

    TEditorPage* page_ = nullptr;
    std::vector<QPicture> pages_;
    std::vector<std::vector<TPreviewCell>> cells_;
    TPageGeometry geometry_;
    int current_ = 0;
    double savedZoom_ = 0.0;
};

// The page the preview is laid out on, in 96-dpi pixels: the printer's whole paper, which is
// what the print lands on; the preview page itself when the printer reports no paper.
QSize PreviewPaperSize(const TPrinterPage& printerPage, QSize previewPage);

// The outline colour of the cells of a sheet in the preview.
inline constexpr QRgb PreviewCellColour = 0xFF808080;
