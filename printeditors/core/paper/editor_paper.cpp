/*
 * Loads the paper of an editor page and turns it into the page size, printable area and paper
 * picture. ReadPaperFormat reads a catalogue or design record, and ReadCustomFormat reads a user
 * format. Each checks the record before writing it to the page and then calls ApplyPaper.
 * ApplyPaper sets the page's pixel size and extent and ends with UpdatePrintableRect. That
 * function asks the printer for matching paper and converts the printer's page into design pixels,
 * shifted to the first piece when the paper is a sheet. TPrinterInfoPrinter adapts printer info to
 * the TEditorPrinter calls used here.
 */
#include "printeditors/core/paper/editor_paper.h"

#include "base/cp932_codec.h"
#include "common/app/path_checks.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/imaging/resample_bitmap.h"
#include "layoutobjects/objects/object_record.h"
#include "layoutobjects/paperformats/catalogue_rules.h"
#include "layoutobjects/paperformats/paper_catalogues.h"
#include "layoutobjects/printer/printer_info.h"
#include "layoutobjects/printer/printer_paper.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/paperformat/paper_geometry.h"
#include "printeditors/core/page/editor_page.h"

#include <QSizeF>
#include <algorithm>

namespace {

// The Japanese postcard among the printers' papers.
constexpr std::int16_t PostcardPaperId = 43;

// A page has a sheet only for a catalogue paper whose SheetIndex is not 0; design papers never
// have one.
bool hasSheet(const TEditorPage& page) {
    return !page.profile().designPaper && page.Paper().PaperFormat.SheetIndex != 0;
}

// Converts a printer length into design pixels, rounding half away from zero: 625 printer pixels
// at 600 dpi (scale 6.25) give 100.
int roundedPixels(std::int64_t length, double scale) {
    return static_cast<int>(RoundHalfAway(static_cast<long double>(length) / scale));
}

bool within(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

// Both lengths must lie from 1 to MaxPaperLength, so a zero or negative width fails.
bool usableSize(std::int32_t width, std::int32_t height) {
    return within(width, 1, MaxPaperLength) && within(height, 1, MaxPaperLength);
}

// A sheet that is later divided into its pieces needs columns and rows; its lengths stay
// within the paper bounds.
bool usableSheet(const TPaperFormatRec& format, const TSheetRec& sheet) {
    // SheetIndex 0 means the paper is not a sheet, and the sheet record is not checked.
    if (format.SheetIndex == 0)
        return true;
    return within(sheet.Columns, 1, MaxPiecesAlong) && within(sheet.Rows, 1, MaxPiecesAlong) &&
           within(sheet.SheetWidth, 0, MaxPaperLength) &&
           within(sheet.SheetHeight, 0, MaxPaperLength) &&
           within(sheet.OffsetX, -MaxPaperLength, MaxPaperLength) &&
           within(sheet.OffsetY, -MaxPaperLength, MaxPaperLength) &&
           within(sheet.SpacingX, -MaxPaperLength, MaxPaperLength) &&
           within(sheet.SpacingY, -MaxPaperLength, MaxPaperLength);
}

template <std::size_t N>
void boundFrames(std::int32_t& count, std::array<TRect, N>& frames, int editorFrames) {
    // Holds the count to the array size and the editor's frame count: 12, with 8 rectangles and an
    // editor of 5 frames, gives 5. The edges of every rectangle are clamped, not only the counted
    // ones.
    count = std::clamp(count, 0, std::min(static_cast<int>(N), editorFrames));
    for (TRect& frame : frames)
        for (std::int32_t* edge : {&frame.Left, &frame.Top, &frame.Right, &frame.Bottom})
            *edge = std::clamp(*edge, -MaxDesignCoordinate, MaxDesignCoordinate);
}

// Takes a format read from a catalogue when it can be used; false leaves the page as it was.
bool takeFormat(TEditorPage& page, TPaperFormatRec format, const TSheetRec& sheet) {
    // The format arrives by value, so bounding its frame counts changes only this copy until it is
    // stored. A failed check writes nothing.
    if (!usableSize(format.Width, format.Height) || !usableSheet(format, sheet))
        return false;
    BoundFrameCounts(format, page.profile());
    page.Paper().PaperFormat = format;
    page.Paper().SheetFormat = sheet;
    return true;
}

// Damaged, and any value outside the four, maps to Deleted.
TPaperReading readingOf(CatalogueReading reading) {
    switch (reading) {
    case CatalogueReading::Missing:
        return TPaperReading::Unreadable;
    case CatalogueReading::Foreign:
        return TPaperReading::NotCatalogue;
    case CatalogueReading::Read:
        return TPaperReading::Read;
    case CatalogueReading::Damaged:
        break;
    }
    return TPaperReading::Deleted;
}

TPaperReading readDesignPaper(TEditorPage& page, const QString& exeFolder,
                              TEditorPrinter& printer) {
    const CatalogueFile<std::vector<TDesignFormatRec>> catalogue =
        readDesignCatalogue(designCataloguePath(exeFolder));
    const TPaperReading reading = readingOf(catalogue.Reading);
    if (reading != TPaperReading::Read)
        return reading;
    const std::int32_t index = page.Paper().FormatIndex;
    const std::vector<TDesignFormatRec>& papers = catalogue.Content;
    // An index outside the design catalogue, or a record whose size fails the check, is reported
    // as Deleted, and the page's design format is left as it was.
    if (index < 0 || static_cast<std::size_t>(index) >= papers.size())
        return TPaperReading::Deleted;
    const TDesignFormatRec& record = papers[static_cast<std::size_t>(index)];
    if (!usableSize(record.Width, record.Height))
        return TPaperReading::Deleted;
    page.Paper().DesignFormat = record;
    ApplyPaper(page, exeFolder, printer);
    return TPaperReading::Read;
}

TPaperReading readCataloguePaper(TEditorPage& page, const QString& exeFolder,
                                 TEditorPrinter& printer) {
    // A negative index names a user format, never a catalogue record.
    const TLayoutPaperReading read =
        readLayoutPaper(exeFolder, QString(), std::max(page.Paper().FormatIndex, 0), {});
    const TPaperReading reading = readingOf(read.Reading);
    if (reading != TPaperReading::Read)
        return reading;
    // Index 0 was read in place of a negative index, so a negative index still ends as Deleted
    // here, whatever that read found.
    if (page.Paper().FormatIndex < 0 || !read.Paper ||
        !takeFormat(page, read.Paper->Format, read.Paper->Sheet))
        return TPaperReading::Deleted;
    // Label-cell editors take their horizontal layout from the stored format's shape.
    if (page.profile().labelCell)
        page.Paper().HorizontalLayout = LabelHorizontalLayout(page.Paper().PaperFormat);
    ApplyPaper(page, exeFolder, printer);
    return TPaperReading::Read;
}

// A user format takes the default frames it lacks from the catalogue record it was made from.
void completeFromBase(TPaperFormatRec& format, const QString& exeFolder, std::int32_t baseIndex) {
    // With no base index there is nothing to complete from; a base record that cannot be read
    // leaves the format unchanged too.
    if (baseIndex < 0)
        return;
    const TLayoutPaperReading base = readLayoutPaper(exeFolder, QString(), baseIndex, {});
    if (base.Paper)
        CompleteFramesFromBase(format, base.Paper->Format);
}

// Lists the paper kinds a user format may have in each editor. Design gets none, which
// ReadCustomFormat treats as having no custom paper.
std::vector<std::uint8_t> paperKindsOf(TPrintDataKind kind) {
    switch (kind) {
    case TPrintDataKind::AddressLayout:
        return {PaperKinds::Postcard, PaperKinds::Envelope};
    case TPrintDataKind::LabelSheet:
        return {PaperKinds::LabelSheet};
    case TPrintDataKind::BusinessCard:
        return {PaperKinds::BusinessCard};
    case TPrintDataKind::Design:
        break;
    }
    return {};
}

} // namespace

bool TPrinterInfoPrinter::Installed() const {
    return printerService().hasPrinter();
}

void TPrinterInfoPrinter::SelectPaper(const TPrinterPaperRequest& request) {
    // The printer's info is read again after the paper is set, so Page reflects the new paper.
    SetPrinterPaper(request.paperId, request.orientation, request.width, request.height);
    info_.UpdateFromPrinter();
}

void TPrinterInfoPrinter::UpdateFromPrinter() {
    info_.UpdateFromPrinter();
}

TPrinterPage TPrinterInfoPrinter::Page() const {
    // The printable length is the physical length minus the right (or bottom) margin and the
    // offset: a physical width of 5000, right margin of 100 and offset of 150 give 4750.
    return {info_.DpiX,
            info_.DpiY,
            info_.PhysicalWidth - info_.RightMargin - info_.OffsetX,
            info_.PhysicalHeight - info_.BottomMargin - info_.OffsetY,
            info_.OffsetX,
            info_.OffsetY,
            info_.PhysicalWidth,
            info_.PhysicalHeight};
}

// The direction of a business card that writes vertically (a lying card); its other directions
// write horizontally.
constexpr std::int32_t CardVerticalWriting = 2;

std::uint8_t LabelHorizontalLayout(const TPaperFormatRec& format, bool landscapeCell) {
    // A business card is horizontal (1) unless its direction is 2. Other kinds follow
    // landscapeCell, which gives 1 for landscape.
    if (format.Kind == PaperKinds::BusinessCard)
        return format.Direction == CardVerticalWriting ? 0 : 1;
    return landscapeCell ? 1 : 0;
}

std::uint8_t LabelHorizontalLayout(const TPaperFormatRec& format) {
    // Treats the format as landscape when it is wider than tall; a square format counts as
    // portrait.
    return LabelHorizontalLayout(format, format.Width > format.Height);
}

// The frame counts index the default rectangles and the editor's fixed frames: a count from a
// file is held to both.
void BoundFrameCounts(TPaperFormatRec& format, const TEditorProfile& profile) {
    // Default and individual frames are bounded separately, each against its own editor count.
    boundFrames(format.FrameCount, format.Frames, profile.autoFrameCount);
    boundFrames(format.IndividualFrameCount, format.IndividualFrames, profile.individualFrameCount);
}

std::int32_t PageExtentOf(TPrintDataKind kind, std::int32_t width, std::int32_t height) {
    const std::int32_t longer = std::max(width, height);
    // Label editors use one and a half times the longer side after halving with integer division:
    // 210 by 297 gives 297 / 2 = 148, then 444. Other editors use the longer side.
    return IsLabelEditor(kind) ? longer / 2 * 3 : longer;
}

std::optional<TPrinterPaperRequest> PrinterPaperFor(const TEditorPage& page) {
    const TEditorPaper& paper = page.Paper();
    const TPaperFormatRec& format = paper.PaperFormat;
    // A paper with a sheet is requested at the sheet's size rather than the piece's.
    const bool sheet = hasSheet(page);
    const std::int32_t width = sheet ? paper.SheetFormat.SheetWidth : format.Width;
    const std::int32_t height = sheet ? paper.SheetFormat.SheetHeight : format.Height;
    switch (page.profile().kind) {
    case TPrintDataKind::AddressLayout:
        // Postcards are always portrait. Address papers that are neither postcards nor envelopes
        // get no request, and the printer paper stays as it is.
        if (format.Kind == PaperKinds::Postcard)
            return TPrinterPaperRequest{0, OrientationPortrait, width, height};
        if (format.Kind != PaperKinds::Envelope)
            return std::nullopt;
        // An envelope of direction 2 is requested landscape with its lengths swapped. Envelopes
        // use the format's lengths even when a sheet exists.
        if (format.Direction == 2)
            return TPrinterPaperRequest{0, OrientationLandscape, format.Height, format.Width};
        return TPrinterPaperRequest{0, OrientationPortrait, format.Width, format.Height};
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        return TPrinterPaperRequest{
            0, format.Direction <= 0 ? OrientationPortrait : OrientationLandscape, width, height};
    case TPrintDataKind::Design: {
        const TDesignFormatRec& design = paper.DesignFormat;
        // Design kind 0 asks for the postcard paper id; other kinds send 0 along with their
        // lengths.
        const std::int16_t id = design.Kind == 0 ? PostcardPaperId : 0;
        if (design.Landscape == 1)
            return TPrinterPaperRequest{id, OrientationLandscape, design.Height, design.Width};
        return TPrinterPaperRequest{id, OrientationPortrait, design.Width, design.Height};
    }
    }
    // Reached only for a kind value outside the enumeration.
    return std::nullopt;
}

namespace {

// Printer pixels per design unit; a printer that reports no resolution is measured as the
// screen is.
QSizeF scaleOf(const TPrinterPage& printerPage) {
    return QSizeF((printerPage.dpiX > 0 ? printerPage.dpiX : 96) / 96.0,
                  (printerPage.dpiY > 0 ? printerPage.dpiY : 96) / 96.0);
}

} // namespace

QRect PrintableRectOn(const TPrinterPage& printerPage) {
    // Converts each axis on its own scale: at 600 by 300 dpi, an offset of 120 by 60 gives 19 by
    // 19 after rounding (120 / 6.25 = 19.2 and 60 / 3.125 = 19.2).
    const QSizeF scale = scaleOf(printerPage);
    const double sx = scale.width();
    const double sy = scale.height();
    return QRect(roundedPixels(printerPage.offsetX, sx), roundedPixels(printerPage.offsetY, sy),
                 roundedPixels(printerPage.pageWidth, sx),
                 roundedPixels(printerPage.pageHeight, sy));
}

QSize PhysicalPaperOn(const TPrinterPage& printerPage) {
    // A printer that reports no physical size gives an empty QSize.
    if (printerPage.physicalWidth <= 0 || printerPage.physicalHeight <= 0)
        return {};
    const QSizeF scale = scaleOf(printerPage);
    return QSize(roundedPixels(printerPage.physicalWidth, scale.width()),
                 roundedPixels(printerPage.physicalHeight, scale.height()));
}

void UpdatePrintableRect(TEditorPage& page, TEditorPrinter& printer) {
    // Without an installed printer, the whole page counts as printable.
    if (!printer.Installed()) {
        page.SetPrintableRect(QRect(0, 0, page.PageWidth(), page.PageHeight()));
        return;
    }
    if (const std::optional<TPrinterPaperRequest> request = PrinterPaperFor(page))
        printer.SelectPaper(*request);
    page.SetPrintableRect(PrintableRectOfPage(page, printer.Page()));
}

QRect PrintableRectOfPage(const TEditorPage& page, const TPrinterPage& printerPage) {
    const QRect printable = PrintableRectOn(printerPage);
    // Pages without a sheet use the printer area as it is.
    if (!hasSheet(page))
        return printable;
    // Relative to the first piece of the sheet.
    const TSheetRec& sheet = page.Paper().SheetFormat;
    const TPaperFormatRec& format = page.Paper().PaperFormat;
    if (page.profile().labelCell && format.Direction != 0) {
        // The cells lie turned on the sheet.
        const std::int64_t across =
            static_cast<std::int64_t>(sheet.SheetWidth) -
            static_cast<std::int64_t>(sheet.Columns) * format.Height -
            static_cast<std::int64_t>(sheet.SpacingX) * (sheet.Columns - 1) - sheet.OffsetX;
        // With turned cells, the x shift comes from OffsetY and the y shift from the space left
        // across the sheet after the columns. A SheetWidth of 2100, 2 columns of height 900,
        // SpacingX 100 and OffsetX 100 leave 2100 - 1800 - 100 - 100 = 100. The products are taken
        // in 64 bits.
        return printable.translated(-PaperToPixels(sheet.OffsetY),
                                    -PaperToPixels(static_cast<std::int32_t>(across)));
    }
    // Shifting by the first piece's offsets makes the area relative to that piece.
    return printable.translated(-PaperToPixels(sheet.OffsetX), -PaperToPixels(sheet.OffsetY));
}

void ApplyPaper(TEditorPage& page, const QString& exeFolder, TEditorPrinter& printer) {
    TEditorPaper& paper = page.Paper();
    // Design papers take their size from DesignFormat, and all others from PaperFormat.
    const bool design = page.profile().designPaper;
    const std::int32_t width = design ? paper.DesignFormat.Width : paper.PaperFormat.Width;
    const std::int32_t height = design ? paper.DesignFormat.Height : paper.PaperFormat.Height;
    // The picture is cleared first, so a design paper, a missing file or a failed load leaves no
    // picture.
    paper.PaperImage = QImage();
    const QString pictureName = toWide(paper.PaperFormat.PaperImage.text());
    // Only a plain file name is looked up through findPaperPicture, and the file is loaded as BMP.
    if (!design && page.profile().hasPaperPicture && IsPlainFileName(pictureName)) {
        const QString path = findPaperPicture(exeFolder, paper.PaperFormat.PaperImage.text());
        if (!path.isEmpty())
            paper.PaperImage.load(path, "BMP");
    }
    if (!design)
        page.SetPaperKind(
            static_cast<TPaperKind>(std::min<std::uint8_t>(paper.PaperFormat.Kind, 3)));
    page.SetPageWidth(PaperToPixels(width));
    page.SetPageHeight(PaperToPixels(height));
    SetPageExtent(PageExtentOf(page.profile().kind, width, height));
    // Page size and extent are set before this call because, when no printer is installed, it
    // falls back to the page's width and height.
    UpdatePrintableRect(page, printer);
}

QImage PaperPictureForPanel(const TEditorPaper& paper, QSize panel) {
    // No picture or an empty panel gives a null image.
    if (paper.PaperImage.isNull() || panel.isEmpty())
        return {};
    // convertToFormat returns a new image, so resizing leaves the paper's own picture untouched.
    QImage picture = paper.PaperImage.convertToFormat(QImage::Format_RGB888);
    ResizeBitmap(picture, nullptr, panel.width(), panel.height(), ResampleFilter::Best);
    return picture;
}

bool LiesOnPaperMarks(const TEditorPaper& paper, const QSize& page, const TRect& frame) {
    const QImage& picture = paper.PaperImage;
    if (picture.isNull() || page.isEmpty() || frame.IsEmpty())
        return false;
    // Scales frame coordinates from page to picture and clamps them to it: a left edge of 100 on a
    // 400-wide page lands at 50 in a 200-wide picture.
    const auto across = [&](std::int64_t x) {
        return static_cast<int>(
            std::clamp<std::int64_t>(x * picture.width() / page.width(), 0, picture.width()));
    };
    const auto down = [&](std::int64_t y) {
        return static_cast<int>(
            std::clamp<std::int64_t>(y * picture.height() / page.height(), 0, picture.height()));
    };
    // The centre pixel is taken as the paper's plain colour; any other colour under the frame
    // counts as a mark.
    const QRgb colour = picture.pixel(picture.width() / 2, picture.height() / 2);
    for (int y = down(frame.Top); y < down(frame.Bottom); ++y)
        for (int x = across(frame.Left); x < across(frame.Right); ++x)
            if (picture.pixel(x, y) != colour)
                return true;
    return false;
}

QString DeletedPaperMessage(TPrintDataKind kind) {
    // Label sheets and business cards have their own message; address layouts, design and any
    // other value share the last one.
    switch (kind) {
    case TPrintDataKind::LabelSheet:
        return QStringLiteral("選択されたラベルは用紙情報が削除されています  ");
    case TPrintDataKind::BusinessCard:
        return QStringLiteral("選択された名刺は用紙情報が削除されています  ");
    case TPrintDataKind::AddressLayout:
    case TPrintDataKind::Design:
        break;
    }
    return QStringLiteral("選択された宛名レイアウトは用紙情報が削除されています  ");
}

TPaperReading ReadPaperFormat(TEditorPage& page, const QString& exeFolder,
                              TEditorPrinter& printer) {
    // Design papers come from the design catalogue, and all others from the layout catalogue.
    return page.profile().designPaper ? readDesignPaper(page, exeFolder, printer)
                                      : readCataloguePaper(page, exeFolder, printer);
}

bool ReadCustomFormat(TEditorPage& page, const QString& exeFolder, const QString& dataFolder,
                      TEditorPrinter& printer) {
    const std::vector<std::uint8_t> kinds = paperKindsOf(page.profile().kind);
    // User formats have negative indexes, so a non-negative index reads nothing. So does an editor
    // with no user paper kinds.
    if (kinds.empty() || page.Paper().FormatIndex >= 0)
        return false;
    const TLayoutPaperReading read =
        readLayoutPaper(exeFolder, dataFolder, page.Paper().FormatIndex, kinds);
    if (!read.Paper)
        return false;
    // The frames are completed on a copy. The horizontal layout below still uses the record as
    // read, with the low byte of Landscape deciding the cell's direction.
    TPaperFormatRec format = read.Paper->Format;
    completeFromBase(format, exeFolder, read.Paper->BaseIndex);
    if (!takeFormat(page, format, read.Paper->Sheet))
        return false;
    if (page.profile().labelCell)
        page.Paper().HorizontalLayout =
            LabelHorizontalLayout(read.Paper->Format, (read.Paper->Landscape & 0xFF) != 0);
    ApplyPaper(page, exeFolder, printer);
    return true;
}

void FitBackgroundToPaper(TEditorPage& page) {
    // The background gets the design format's own lengths as its paper size and the page's present
    // printable rect as its paint area.
    page.Background().SetPaperSize(page.Paper().DesignFormat.Width,
                                   page.Paper().DesignFormat.Height);
    const QRect area = page.PrintableRect();
    // Turns QRect's left, top, width and height into edges: QRect(10, 20, 100, 50) gives {10, 20,
    // 110, 70}.
    page.Background().SetPaintArea(
        TRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
}
