/*
 * Keeps, across runs, which printer one kind of document prints on and with which settings. The
 * file holds an int32 length and then that many bytes of the printer's settings block. The
 * constructor loads at once: LoadFromFile tries LoadStoredPrinter, which finds the stored printer
 * with FindStoredPrinter, has the driver merge the stored block and takes the printer's names and
 * metrics; otherwise SelectPrinter(-1) copies the default printer's block. Every selection changes
 * the program-wide printerService, and the conversion methods read DpiX, DpiY and the scales that
 * ReadDeviceCaps sets.
 */
#include "layoutobjects/printer/printer_info.h"

#include "base/binary_document.h"
#include "base/little_endian.h"
#include "common/text/text_helpers.h"
#include "platform/printing/printer_service.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// The integer multiply-divide of the original platform: the product in 64 bits, the quotient
// rounded half away from zero.
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator) {
    // A zero denominator gives -1 instead of dividing.
    if (denominator == 0)
        return -1;
    // An int32 times an int32 always fits in 64 bits. For example MulDiv(10, 600, 72) is 6000 / 72
    // = 83.33, which gives 83.
    return static_cast<std::int32_t>(
        RoundHalfAway(static_cast<long double>(std::int64_t{number} * numerator) / denominator));
}

// This turns device pixels into design units. For example 4960 pixels at a scale of 6.25 is 793.6,
// which gives 794.
std::int32_t roundedDivision(long double value, double divisor) {
    return static_cast<std::int32_t>(RoundHalfAway(value / divisor));
}

} // namespace

std::optional<DevModeBlock> readPrinterInfoFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(4);
    const std::optional<std::int32_t> size =
        LittleEndianReader(std::string_view(head.constData(), head.size())).readInt32();
    // The length is checked against what the file still holds before anything is read. A damaged
    // length therefore never makes the read below ask for more than the file has.
    if (!size || *size < MinPrinterInfoBlock || *size > MaxPrinterInfoBlock ||
        *size > file.size() - 4)
        return std::nullopt;
    const QByteArray block = file.read(*size);
    // read can return fewer bytes than were asked for, so a short file is refused here.
    if (block.size() != *size)
        return std::nullopt;
    return DevModeBlock::fromBytes(std::string(block.constData(), block.size()));
}

std::string printerInfoFileBytes(const DevModeBlock& block) {
    LittleEndianWriter writer;
    // The prefix is the block's own size, so readPrinterInfoFile reads exactly this block back.
    writer.writeInt32(static_cast<std::int32_t>(block.size()));
    writer.writeBytes(block.bytes());
    return writer.takeBytes();
}

TPrinterInfo::TPrinterInfo(const QString& FileName) : FileName(FileName) {
    LoadFromFile();
}

void TPrinterInfo::LoadFromFile() {
    if (QFileInfo::exists(FileName) && LoadStoredPrinter())
        return;
    // Without settings of its own a document starts from the default printer's own defaults:
    // what the printer holds now is what the last print of another document left there (the
    // postcard paper of the address layout editor), never a choice made for this document.
    if (printerService().hasPrinter())
        GetPrinterByIndex(-1, true);
    // This also runs without any printer: SelectPrinter then empties the copy and reads the
    // service's names and metrics as they are.
    SelectPrinter(-1);
}

// Every failure here is silent: the caller then takes the default printer.
bool TPrinterInfo::LoadStoredPrinter() {
    const std::optional<DevModeBlock> stored = readPrinterInfoFile(FileName);
    // FindStoredPrinter leaves the program's printer at the index it found, and the names() and
    // devMode() read below depend on that.
    if (!stored || FindStoredPrinter(*stored) < 0)
        return false;
    PrinterService& printer = printerService();
    const PrinterNames names = printer.names();
    const std::optional<DevModeBlock> held = printer.devMode();
    std::optional<DevModeBlock> merged;
    // With another driver version nothing is merged: the printer gets its held block back and the
    // load fails, so the default printer is taken instead.
    if (held && held->driverVersion() == stored->driverVersion()) {
        // The stored block goes over the printer's, never beyond what the printer's holds,
        // and the driver merges it.
        std::string over = held->bytes();
        // For example, with a held block of 1200 bytes and a stored block of 1100, the first 1100
        // bytes are replaced and the printer's last 100 bytes stay. With a stored block of 1300
        // bytes, only 1200 are copied.
        const std::size_t count = std::min(over.size(), stored->size());
        over.replace(0, count, stored->bytes(), 0, count);
        merged = printer.mergeDevMode(names.Device, DevModeBlock::fromBytes(over));
    }
    printer.setPrinter(names.Device, merged ? merged : held);
    if (!merged)
        return false;
    TakeNames();
    ReadDeviceCaps();
    // The copy keeps the stored block rather than the merged one, so SaveToFile writes back what
    // was read.
    DevMode = *stored;
    DevModeSize = static_cast<std::int32_t>(stored->size());
    return true;
}

// The stored printer is found by its full name (and backend) from our driver-extra bytes; a
// block of another making names it only in dmDeviceName.
int TPrinterInfo::FindStoredPrinter(const DevModeBlock& Stored) {
    const std::optional<DevModeOwner> owner = Stored.owner();
    const QString storedName = owner ? owner->printerName.trimmed() : Stored.deviceName().trimmed();
    PrinterService& printer = printerService();
    for (int i = 0; i < printer.printerCount(); ++i) {
        // Each candidate is made the program's printer, so that names() below gives that printer's
        // device name.
        GetPrinterByIndex(i, true);
        const PrinterDescription* candidate = printer.printerAt(i);
        // The backend is compared only when the block carries our owner bytes.
        if (owner && candidate->backend != owner->backend)
            continue;
        if (printer.names().Device.trimmed() == storedName)
            return i;
    }
    return -1;
}

void TPrinterInfo::SelectPrinter(int Index) {
    PrinterService& printer = printerService();
    if (!printer.hasPrinter()) {
        TakeNames();
        DevMode = DevModeBlock();
        DevModeSize = 0;
        ReadDeviceCaps();
        return;
    }
    GetPrinterByIndex(Index, false);
    const PrinterNames names = printer.names();
    // The driver's size bounds the copy. For example, with a reported size of 220 and a held block
    // of 300 bytes, the copy is the first 220 bytes. A held block shorter than the reported size
    // is copied whole.
    DevModeSize = printer.devModeSize(names.Device);
    const std::string& held = printer.devMode()->bytes();
    DevMode =
        DevModeBlock::fromBytes(held.substr(0, std::min<std::size_t>(held.size(), DevModeSize)));
    // DevModeSize is set again so that it is the length actually copied, not the driver's figure.
    DevModeSize = static_cast<std::int32_t>(DevMode.size());
    TakeNames();
    ReadDeviceCaps();
}

void TPrinterInfo::UpdateFromPrinter() {
    SelectPrinter(printerService().printerIndex());
}

void TPrinterInfo::GetPrinterByIndex(int Index, bool Reset) {
    PrinterService& printer = printerService();
    printer.setPrinterIndex(Index);
    if (Reset)
        printer.setPrinter(printer.names().Device, std::nullopt);
}

void TPrinterInfo::TakeNames() {
    const PrinterNames names = printerService().names();
    DeviceName = names.Device;
    DriverName = names.Driver;
    PortName = names.Port;
}

void TPrinterInfo::ReadDeviceCaps() {
    const DeviceMetrics page = printerService().metrics();
    DpiX = page.dpiX;
    DpiY = page.dpiY;
    PhysicalWidth = page.physicalWidth;
    PhysicalHeight = page.physicalHeight;
    OffsetX = page.offsetX;
    OffsetY = page.offsetY;
    // The unprintable strip on the right. For example, a physical width of 4960, a page width of
    // 4760 and an offset of 100 leave 100 pixels.
    RightMargin = PhysicalWidth - page.pageWidth - OffsetX;
    BottomMargin = PhysicalHeight - page.pageHeight - OffsetY;
    // Device pixels per 96-dpi design unit: 600 dpi gives 6.25.
    ScaleX = DpiX / 96.0;
    ScaleY = DpiY / 96.0;
}

bool TPrinterInfo::SaveToFile() {
    return writeWholeFile(FileName, printerInfoFileBytes(DevMode));
}

void TPrinterInfo::GetPaperName(std::int32_t& Error, QString& Name) {
    Name.clear();
    Error = 0;
    const std::vector<PaperInfo> papers = printerService().papers(DeviceName);
    if (papers.empty()) {
        Error = 1;
        return;
    }
    const auto found = std::find_if(papers.begin(), papers.end(), [&](const PaperInfo& paper) {
        return paper.id == DevMode.paperSize();
    });
    if (found != papers.end()) {
        Name = found->name;
        return;
    }
    // A paper the printer does not list is replaced in the copy too, so later saves and prints use
    // the paper named here.
    Name = papers.front().name;
    DevMode.setPaperSize(papers.front().id);
}

TRect TPrinterInfo::GetPrintableRect(int DX, int DY) const {
    TRect rect;
    // For example, an offset of 100 pixels at a scale of 6.25 gives 16 design units, and the left
    // edge then moves in by DX.
    rect.Left = roundedDivision(OffsetX, ScaleX) + DX;
    rect.Top = roundedDivision(OffsetY, ScaleY) + DY;
    // The physical width minus the right margin equals the offset plus the page width, so this is
    // the right edge of the printable area.
    rect.Right = roundedDivision(PhysicalWidth - RightMargin, ScaleX) - DX;
    rect.Bottom = roundedDivision(PhysicalHeight - BottomMargin, ScaleY) - DY;
    return rect;
}

QSize TPrinterInfo::GetPaperSize() const {
    return QSize(roundedDivision(PhysicalWidth, ScaleX), roundedDivision(PhysicalHeight, ScaleY));
}

QPoint TPrinterInfo::MMToDevice(const QPoint& P) const {
    // 254 tenths of a millimetre make one inch. For example x = 1000 (100 mm) at 600 dpi is
    // 2362.2, which gives 2362.
    return QPoint(static_cast<int>(RoundHalfAway(P.x() / 254.0L * DpiX)),
                  static_cast<int>(RoundHalfAway(P.y() / 254.0L * DpiY)));
}

std::int32_t TPrinterInfo::PointToDevice(std::int32_t Points) const {
    // A point is 1/72 inch: 10 pt at 600 dpi gives 83 pixels.
    return MulDiv(Points, DpiY, 72);
}

void TPrinterInfo::SetCopies(std::int16_t N) {
    if (DevMode.copies() != N)
        DevMode.setCopies(N);
}
