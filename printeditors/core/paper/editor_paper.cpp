#include "printeditors/core/paper/editor_paper.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "base/little_endian.h"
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

#include <QFile>
#include <QSizeF>
#include <algorithm>

namespace {

// The Japanese postcard among the printers' papers.
constexpr std::int16_t PostcardPaperId = 43;
constexpr std::size_t CatalogueHeaderSize = 24 + 12;
constexpr std::size_t CustomHeaderSize = 24 + 16;

bool hasSheet(const TEditorPage& page) {
    return !page.profile().designPaper && page.Paper.PaperFormat.SheetIndex != 0;
}

int roundedPixels(std::int64_t length, double scale) {
    return static_cast<int>(RoundHalfAway(static_cast<long double>(length) / scale));
}

// Exactly `size` bytes at `position`, or nothing when the file ends before.
std::optional<std::string> readAt(QFile& file, std::uint64_t position, std::size_t size) {
    if (position + size > static_cast<std::uint64_t>(file.size()) ||
        !file.seek(static_cast<qint64>(position)))
        return std::nullopt;
    const QByteArray bytes = file.read(static_cast<qint64>(size));
    if (bytes.size() != static_cast<qsizetype>(size))
        return std::nullopt;
    return bytes.toStdString();
}

template <typename Record, typename Read>
std::optional<Record> readRecordAt(QFile& file, std::uint64_t position, Read read) {
    const std::optional<std::string> bytes = readAt(file, position, Record::ByteSize);
    if (!bytes)
        return std::nullopt;
    LittleEndianReader reader(*bytes);
    return read(reader);
}

// A header's int32 fields after the magic; nothing for another magic or a short file.
std::optional<std::vector<std::int32_t>> readHeader(QFile& file, std::string_view magic,
                                                    int fields) {
    const std::optional<std::string> bytes =
        readAt(file, 0, magic.size() + static_cast<std::size_t>(fields) * 4);
    if (!bytes)
        return std::nullopt;
    LittleEndianReader reader(*bytes);
    if (!readComplementedMagic(reader, magic))
        return std::nullopt;
    std::vector<std::int32_t> values;
    for (int i = 0; i < fields; ++i)
        values.push_back(*reader.readInt32());
    return values;
}

// Entry `index` (counted from 0) of a table of `count` records at `offset`.
std::uint64_t entryPosition(std::uint64_t offset, std::int64_t index, std::size_t size) {
    return offset + static_cast<std::uint64_t>(index) * size;
}

std::optional<TSheetRec> readSheetOf(QFile& file, const TPaperFormatRec& format,
                                     std::int32_t sheetOffset, std::int32_t sheetCount) {
    const std::int32_t number = format.SheetIndex;
    if (number == 0)
        return TSheetRec{};
    if (number < 0 || number > sheetCount || sheetOffset < 0)
        return std::nullopt;
    return readRecordAt<TSheetRec>(
        file,
        entryPosition(static_cast<std::uint64_t>(sheetOffset), number - 1, TSheetRec::ByteSize),
        readSheet);
}

bool within(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

bool usableSize(std::int32_t width, std::int32_t height) {
    return within(width, 1, MaxPaperLength) && within(height, 1, MaxPaperLength);
}

// A sheet that is later divided into its pieces needs columns and rows; its lengths stay
// within the paper bounds.
bool usableSheet(const TPaperFormatRec& format, const TSheetRec& sheet) {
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
    count = std::clamp(count, 0, std::min(static_cast<int>(N), editorFrames));
    for (TRect& frame : frames)
        for (std::int32_t* edge : {&frame.Left, &frame.Top, &frame.Right, &frame.Bottom})
            *edge = std::clamp(*edge, -MaxDesignCoordinate, MaxDesignCoordinate);
}

// Takes a format read from a catalogue when it can be used; false leaves the page as it was.
bool takeFormat(TEditorPage& page, TPaperFormatRec format, const TSheetRec& sheet) {
    if (!usableSize(format.Width, format.Height) || !usableSheet(format, sheet))
        return false;
    BoundFrameCounts(format, page.profile());
    page.Paper.PaperFormat = format;
    page.Paper.SheetFormat = sheet;
    return true;
}

TPaperReading readDesignPaper(TEditorPage& page, QFile& file, const QString& exeFolder,
                              TEditorPrinter& printer) {
    const auto header = readHeader(file, DesignCatalogueMagic, 3);
    if (!header)
        return TPaperReading::NotCatalogue;
    const std::int32_t index = page.Paper.FormatIndex;
    if (index < 0 || index >= (*header)[0])
        return TPaperReading::Deleted;
    const auto record = readRecordAt<TDesignFormatRec>(
        file, entryPosition(CatalogueHeaderSize, index, TDesignFormatRec::ByteSize),
        readDesignFormat);
    if (!record || !usableSize(record->Width, record->Height))
        return TPaperReading::Deleted;
    page.Paper.DesignFormat = *record;
    ApplyPaper(page, exeFolder, printer);
    return TPaperReading::Read;
}

TPaperReading readLayoutPaper(TEditorPage& page, QFile& file, const QString& exeFolder,
                              TEditorPrinter& printer) {
    const auto header = readHeader(file, LayoutCatalogueMagic, 3);
    if (!header)
        return TPaperReading::NotCatalogue;
    const std::int32_t index = page.Paper.FormatIndex;
    if (index < 0 || index >= (*header)[0])
        return TPaperReading::Deleted;
    const auto format = readRecordAt<TPaperFormatRec>(
        file, entryPosition(CatalogueHeaderSize, index, TPaperFormatRec::ByteSize),
        readPaperFormat);
    const auto sheet =
        format ? readSheetOf(file, *format, (*header)[1], (*header)[2]) : std::nullopt;
    if (!format || !sheet || !takeFormat(page, *format, *sheet))
        return TPaperReading::Deleted;
    if (page.profile().labelCell)
        page.Paper.HorizontalLayout = LabelHorizontalLayout(page.Paper.PaperFormat);
    ApplyPaper(page, exeFolder, printer);
    return TPaperReading::Read;
}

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
    SetPrinterPaper(request.paperId, request.orientation, request.width, request.height);
    info_.UpdateFromPrinter();
}

void TPrinterInfoPrinter::UpdateFromPrinter() {
    info_.UpdateFromPrinter();
}

TPrinterPage TPrinterInfoPrinter::Page() const {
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
    if (format.Kind == PaperKinds::BusinessCard)
        return format.Direction == CardVerticalWriting ? 0 : 1;
    return landscapeCell ? 1 : 0;
}

std::uint8_t LabelHorizontalLayout(const TPaperFormatRec& format) {
    return LabelHorizontalLayout(format, format.Width > format.Height);
}

// The frame counts index the default rectangles and the editor's fixed frames: a count from a
// file is held to both.
void BoundFrameCounts(TPaperFormatRec& format, const TEditorProfile& profile) {
    boundFrames(format.FrameCount, format.Frames, profile.autoFrameCount);
    boundFrames(format.IndividualFrameCount, format.IndividualFrames, profile.individualFrameCount);
}

std::int32_t PageExtentOf(TPrintDataKind kind, std::int32_t width, std::int32_t height) {
    const std::int32_t longer = std::max(width, height);
    return IsLabelEditor(kind) ? longer / 2 * 3 : longer;
}

std::optional<TPrinterPaperRequest> PrinterPaperFor(const TEditorPage& page) {
    const TEditorPaper& paper = page.Paper;
    const TPaperFormatRec& format = paper.PaperFormat;
    const bool sheet = hasSheet(page);
    const std::int32_t width = sheet ? paper.SheetFormat.SheetWidth : format.Width;
    const std::int32_t height = sheet ? paper.SheetFormat.SheetHeight : format.Height;
    switch (page.profile().kind) {
    case TPrintDataKind::AddressLayout:
        if (format.Kind == PaperKinds::Postcard)
            return TPrinterPaperRequest{0, OrientationPortrait, width, height};
        if (format.Kind != PaperKinds::Envelope)
            return std::nullopt;
        if (format.Direction == 2)
            return TPrinterPaperRequest{0, OrientationLandscape, format.Height, format.Width};
        return TPrinterPaperRequest{0, OrientationPortrait, format.Width, format.Height};
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        return TPrinterPaperRequest{
            0, format.Direction <= 0 ? OrientationPortrait : OrientationLandscape, width, height};
    case TPrintDataKind::Design: {
        const TDesignFormatRec& design = paper.DesignFormat;
        const std::int16_t id = design.Kind == 0 ? PostcardPaperId : 0;
        if (design.Landscape == 1)
            return TPrinterPaperRequest{id, OrientationLandscape, design.Height, design.Width};
        return TPrinterPaperRequest{id, OrientationPortrait, design.Width, design.Height};
    }
    }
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
    const QSizeF scale = scaleOf(printerPage);
    const double sx = scale.width();
    const double sy = scale.height();
    return QRect(roundedPixels(printerPage.offsetX, sx), roundedPixels(printerPage.offsetY, sy),
                 roundedPixels(printerPage.pageWidth, sx),
                 roundedPixels(printerPage.pageHeight, sy));
}

QSize PhysicalPaperOn(const TPrinterPage& printerPage) {
    if (printerPage.physicalWidth <= 0 || printerPage.physicalHeight <= 0)
        return {};
    const QSizeF scale = scaleOf(printerPage);
    return QSize(roundedPixels(printerPage.physicalWidth, scale.width()),
                 roundedPixels(printerPage.physicalHeight, scale.height()));
}

void UpdatePrintableRect(TEditorPage& page, TEditorPrinter& printer) {
    if (!printer.Installed()) {
        page.PrintableRect = QRect(0, 0, page.PageWidth, page.PageHeight);
        return;
    }
    if (const std::optional<TPrinterPaperRequest> request = PrinterPaperFor(page))
        printer.SelectPaper(*request);
    page.PrintableRect = PrintableRectOfPage(page, printer.Page());
}

QRect PrintableRectOfPage(const TEditorPage& page, const TPrinterPage& printerPage) {
    const QRect printable = PrintableRectOn(printerPage);
    if (!hasSheet(page))
        return printable;
    // Relative to the first piece of the sheet.
    const TSheetRec& sheet = page.Paper.SheetFormat;
    const TPaperFormatRec& format = page.Paper.PaperFormat;
    if (page.profile().labelCell && format.Direction != 0) {
        // The cells lie turned on the sheet.
        const std::int64_t across =
            static_cast<std::int64_t>(sheet.SheetWidth) -
            static_cast<std::int64_t>(sheet.Columns) * format.Height -
            static_cast<std::int64_t>(sheet.SpacingX) * (sheet.Columns - 1) - sheet.OffsetX;
        return printable.translated(-PaperToPixels(sheet.OffsetY),
                                    -PaperToPixels(static_cast<std::int32_t>(across)));
    }
    return printable.translated(-PaperToPixels(sheet.OffsetX), -PaperToPixels(sheet.OffsetY));
}

void ApplyPaper(TEditorPage& page, const QString& exeFolder, TEditorPrinter& printer) {
    TEditorPaper& paper = page.Paper;
    const bool design = page.profile().designPaper;
    const std::int32_t width = design ? paper.DesignFormat.Width : paper.PaperFormat.Width;
    const std::int32_t height = design ? paper.DesignFormat.Height : paper.PaperFormat.Height;
    paper.PaperImage = QImage();
    const QString pictureName = toWide(paper.PaperFormat.PaperImage.text());
    if (!design && page.profile().hasPaperPicture && IsPlainFileName(pictureName)) {
        const QString path = findPaperPicture(exeFolder, paper.PaperFormat.PaperImage.text());
        if (!path.isEmpty())
            paper.PaperImage.load(path, "BMP");
    }
    if (!design)
        page.PaperKind = static_cast<TPaperKind>(std::min<std::uint8_t>(paper.PaperFormat.Kind, 3));
    page.PageWidth = PaperToPixels(width);
    page.PageHeight = PaperToPixels(height);
    SetPageExtent(PageExtentOf(page.profile().kind, width, height));
    UpdatePrintableRect(page, printer);
}

QImage PaperPictureForPanel(const TEditorPaper& paper, QSize panel) {
    if (paper.PaperImage.isNull() || panel.isEmpty())
        return {};
    QImage picture = paper.PaperImage.convertToFormat(QImage::Format_RGB888);
    ResizeBitmap(picture, nullptr, panel.width(), panel.height(), ResampleFilter::Best);
    return picture;
}

QString DeletedPaperMessage(TPrintDataKind kind) {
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
    const bool design = page.profile().designPaper;
    QFile file(design ? designCataloguePath(exeFolder) : layoutCataloguePath(exeFolder));
    if (!file.open(QIODevice::ReadOnly))
        return TPaperReading::Unreadable;
    return design ? readDesignPaper(page, file, exeFolder, printer)
                  : readLayoutPaper(page, file, exeFolder, printer);
}

bool ReadCustomFormat(TEditorPage& page, const QString& exeFolder, const QString& dataFolder,
                      TEditorPrinter& printer) {
    QFile file(customFormatPath(dataFolder));
    const std::vector<std::uint8_t> kinds = paperKindsOf(page.profile().kind);
    if (kinds.empty() || !file.open(QIODevice::ReadOnly))
        return false;
    const auto header = readHeader(file, CustomFormatMagic, 4);
    if (!header)
        return false;
    // After the next id: the record count, the sheet table's offset and its count.
    const std::int32_t count = (*header)[1];
    const std::int32_t sheetOffset = (*header)[2];
    const std::int32_t sheetCount = (*header)[3];
    // The records go no further than the file.
    const std::int64_t held =
        std::min<std::int64_t>(count, (file.size() - static_cast<std::int64_t>(CustomHeaderSize)) /
                                          static_cast<std::int64_t>(TCustomFormatRec::ByteSize));
    for (std::int64_t i = 0; i < held; ++i) {
        const auto record = readRecordAt<TCustomFormatRec>(
            file, entryPosition(CustomHeaderSize, i, TCustomFormatRec::ByteSize), readCustomFormat);
        if (!record ||
            static_cast<std::int64_t>(record->Id) !=
                -static_cast<std::int64_t>(page.Paper.FormatIndex) ||
            std::find(kinds.begin(), kinds.end(), record->Paper.Kind) == kinds.end())
            continue;
        const auto sheet = readSheetOf(file, record->Paper, sheetOffset, sheetCount);
        if (!sheet || !takeFormat(page, record->Paper, *sheet))
            return false;
        if (page.profile().labelCell)
            page.Paper.HorizontalLayout =
                LabelHorizontalLayout(record->Paper, (record->Landscape & 0xFF) != 0);
        ApplyPaper(page, exeFolder, printer);
        return true;
    }
    return false;
}

void FitBackgroundToPaper(TEditorPage& page) {
    page.Background.SetPaperSize(page.Paper.DesignFormat.Width, page.Paper.DesignFormat.Height);
    const QRect area = page.PrintableRect;
    page.Background.SetPaintArea(
        TRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
}
