/*
 * Describes each CUPS queue that Qt's print support finds as a PrinterDescription, once, when the
 * backend is made, and starts documents on those queues through a QPrinter. describe opens a
 * high-resolution QPrinter per queue to read its resolution and minimum margins, while papersOf
 * and defaultPaperOf map Qt page sizes onto paper ids through paperOf. Sizes with no platform
 * number get their own ids after PaperUser. startJob looks the queue up again by name, then
 * applies the DevModeBlock settings with applyPrinterSettings before QPrinterJobEngine takes the
 * printer.
 */
#include "platform/printing/cups_printer_backend.h"

#include "platform/printing/qprinter_job.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace {

// A queue has no driver version; its make and model stand for the driver, so a changed model
// string reads as another driver, as a driver update does.
std::uint16_t driverVersionOf(const QString& makeAndModel) {
    // Each UTF-8 byte is xored in and the hash is then multiplied, wrapping at 32 bits, so the
    // result depends only on the make-and-model string.
    std::uint32_t hash = 2166136261u;
    for (const char byte : makeAndModel.toUtf8()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    // The high half is xored into the low half so the hash fits 16 bits; a fold of 0 is answered
    // as 1, so a derived version is never 0.
    const auto folded = static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFF));
    return folded == 0 ? 1 : folded;
}

// Sizes without a paper number of the original platform are numbered after the user size, in
// the queue's order.
std::vector<PaperInfo> papersOf(const QPrinterInfo& info) {
    std::vector<PaperInfo> papers;
    // paperOf is offered the next free own id. When it hands that id back, the size had no
    // platform number and the counter moves on: the first such size gets 257, the next 258.
    std::int16_t nextOwnId = PaperUser + 1;
    for (const QPageSize& pageSize : info.supportedPageSizes()) {
        PaperInfo paper = paperOf(pageSize, nextOwnId);
        if (paper.id == nextOwnId)
            ++nextOwnId;
        // Two Qt sizes can map to one platform number; only the first in queue order is kept.
        const bool listed = std::any_of(papers.begin(), papers.end(), [&](const PaperInfo& other) {
            return other.id == paper.id;
        });
        if (!listed)
            papers.push_back(paper);
    }
    // The user size comes last, and only for queues that take custom sizes.
    if (info.supportsCustomPageSizes())
        papers.push_back(userSizePaper());
    return papers;
}

// The listed paper of the queue's default size, else the first listed one.
std::int16_t defaultPaperOf(const std::vector<PaperInfo>& papers, const QPageSize& pageSize) {
    // PaperUser is passed only to get the default size in tenths. The match is by size and skips
    // the user-size entry.
    const QSize size = paperOf(pageSize, PaperUser).size;
    const auto found = std::find_if(papers.begin(), papers.end(), [&](const PaperInfo& paper) {
        return paper.id != PaperUser && paper.size == size;
    });
    if (found != papers.end())
        return found->id;
    // With no papers listed, 9 is answered, the id the other backends give A4.
    return papers.empty() ? std::int16_t{9} : papers.front().id;
}

PaperMargins marginsOf(QPrinter& printer) {
    // The minimum margins become tenths of a millimetre: millimetres are multiplied by 10, and any
    // other unit is taken as points at 254/72 tenths each. For example, 18 pt gives lround(63.5) =
    // 64.
    const QMarginsF margins = printer.pageLayout().minimumMargins();
    const qreal toTenths =
        printer.pageLayout().units() == QPageLayout::Millimeter ? 10.0 : 254.0 / 72.0;
    auto tenths = [&](qreal value) { return static_cast<int>(std::lround(value * toTenths)); };
    return PaperMargins{tenths(margins.left()), tenths(margins.top()), tenths(margins.right()),
                        tenths(margins.bottom())};
}

PrinterDescription describe(const QPrinterInfo& info) {
    QPrinter printer(info, QPrinter::HighResolution);
    PrinterDescription description;
    description.backend = QString::fromLatin1(CupsPrinterBackend::Key);
    description.name = info.printerName();
    description.driver = info.makeAndModel();
    // A queue without a location gets the port "CUPS".
    description.port = info.location().isEmpty() ? QStringLiteral("CUPS") : info.location();
    description.driverVersion = driverVersionOf(info.makeAndModel());
    // QPrinter reports one resolution, so both axes take it.
    description.dpiX = printer.resolution();
    description.dpiY = printer.resolution();
    description.papers = papersOf(info);
    description.defaultPaper = defaultPaperOf(description.papers, info.defaultPageSize());
    description.margins = marginsOf(printer);
    return description;
}

} // namespace

CupsPrinterBackend::CupsPrinterBackend() {
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers_.push_back(describe(info));
    defaultPrinter_ = QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<PrintJobEngine> CupsPrinterBackend::startJob(const PrinterDescription& printer,
                                                             const DevModeBlock& settings,
                                                             const QString& title) {
    // The queue is found again by name, since the description may be older than the system's list;
    // a queue that is gone gives no engine.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.name);
    if (info.isNull())
        return nullptr;
    auto target = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    target->setDocName(title);
    // The settings are put on the QPrinter before QPrinterJobEngine takes ownership of it.
    applyPrinterSettings(*target, printer, settings);
    return QPrinterJobEngine::start(std::move(target));
}
