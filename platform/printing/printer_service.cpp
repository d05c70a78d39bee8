/*
 * Keeps the program's single printer: a list of every backend's printers, the chosen index, and
 * the settings block it holds. Queries first call ensureBackends, which makes the backends once
 * from the installed maker and builds the list. replaceBackends swaps the backends and resets the
 * choice to the default printer with its driver defaults. beginDoc hands the held block to the
 * chosen printer's backend and marks the service busy. ScopedPrinterBackends stacks replacements
 * so that the newest live scope's backends are the ones in effect.
 */
#include "platform/printing/printer_service.h"

#include "platform/printing/cups_printer_backend.h"
#include "platform/printing/pdf_printer_backend.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

std::vector<std::unique_ptr<PrinterBackend>> systemAndPdfPrinters() {
    std::vector<std::unique_ptr<PrinterBackend>> backends;
    backends.push_back(std::make_unique<CupsPrinterBackend>());
    backends.push_back(std::make_unique<PdfPrinterBackend>());
    return backends;
}

// The maker is called only when the backends are next made lazily; changing it does not rebuild a
// list that already exists.
PrinterBackendsMaker programBackendsMaker = systemAndPdfPrinters;

// The scopes alive, oldest first.
std::vector<ScopedPrinterBackends*>& liveScopes() {
    static std::vector<ScopedPrinterBackends*> scopes;
    return scopes;
}

} // namespace

PrinterBackendsMaker setProgramPrinterBackends(PrinterBackendsMaker maker) {
    // A null maker reinstates the system-and-PDF maker. The previous maker is returned so the
    // caller can put it back.
    return std::exchange(programBackendsMaker, maker ? maker : systemAndPdfPrinters);
}

PrinterService::PrinterService() = default;
PrinterService::~PrinterService() = default;

void PrinterService::ensureBackends() const {
    if (backendsReady_)
        return;
    backends_ = programBackendsMaker();
    backendsReady_ = true;
    rebuildList();
}

// The default printer is the first backend's own choice, else the first printer.
void PrinterService::rebuildList() const {
    entries_.clear();
    defaultIndex_ = -1;
    // Each entry keeps a raw pointer to its backend, which backends_ owns, so the list has to be
    // rebuilt whenever backends_ changes, as replaceBackends does.
    for (const auto& backend : backends_) {
        const QString preferred = backend->defaultPrinter();
        for (PrinterDescription& printer : backend->printers()) {
            // Only the first printer matching its backend's choice counts, and an earlier
            // backend's choice wins over a later one's.
            if (defaultIndex_ < 0 && !preferred.isEmpty() && printer.name == preferred)
                defaultIndex_ = static_cast<int>(entries_.size());
            entries_.push_back(Entry{backend.get(), std::move(printer)});
        }
    }
    if (defaultIndex_ < 0 && !entries_.empty())
        defaultIndex_ = 0;
    index_ = defaultIndex_;
    held_ =
        index_ >= 0 ? std::optional(defaultDevMode(entries_[index_].description)) : std::nullopt;
}

PrinterService::Backends PrinterService::replaceBackends(Backends backends) {
    Backends previous;
    // Before the backends are made, backends_ is empty and nothing is returned. Passing nothing
    // back in leaves the flag clear, so the next query makes the program's backends again.
    if (backendsReady_)
        previous = std::move(backends_);
    backends_.clear();
    backendsReady_ = backends.has_value();
    if (backends)
        backends_ = std::move(*backends);
    rebuildList();
    return previous;
}

int PrinterService::printerCount() const {
    ensureBackends();
    return static_cast<int>(entries_.size());
}

QStringList PrinterService::printers() const {
    ensureBackends();
    QStringList names;
    for (const Entry& entry : entries_)
        names << entry.description.name;
    return names;
}

const PrinterDescription* PrinterService::printerAt(int index) const {
    ensureBackends();
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return nullptr;
    return &entries_[index].description;
}

int PrinterService::indexOfPrinter(const QString& device) const {
    ensureBackends();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].description.name == device)
            return static_cast<int>(i);
    }
    return -1;
}

const PrinterDescription* PrinterService::findPrinter(const QString& device) const {
    return printerAt(indexOfPrinter(device));
}

int PrinterService::defaultPrinterIndex() const {
    ensureBackends();
    return defaultIndex_;
}

int PrinterService::printerIndex() const {
    ensureBackends();
    return index_;
}

const PrinterDescription* PrinterService::currentPrinter() const {
    return printerAt(printerIndex());
}

void PrinterService::select(int index) {
    if (index != index_ || !held_)
        held_ = defaultDevMode(entries_[index].description);
    index_ = index;
}

void PrinterService::setPrinterIndex(int index) {
    ensureBackends();
    // With no printers the default index is also -1, so choosing -1 then throws.
    if (index == -1)
        index = defaultIndex_;
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        throw std::out_of_range("printer index outside the printer list");
    select(index);
}

PrinterNames PrinterService::names() const {
    const PrinterDescription* printer = currentPrinter();
    if (!printer)
        return {};
    return PrinterNames{printer->name, printer->driver, printer->port};
}

const std::optional<DevModeBlock>& PrinterService::devMode() const {
    ensureBackends();
    return held_;
}

bool PrinterService::setPrinter(const QString& device, std::optional<DevModeBlock> devMode) {
    const int index = indexOfPrinter(device);
    if (index < 0)
        return false;
    // Unlike setPrinterIndex, the given block always replaces the held one, even when this printer
    // is already chosen, and it is stored as given without merging.
    index_ = index;
    held_ =
        devMode ? std::move(devMode) : std::optional(defaultDevMode(entries_[index].description));
    return true;
}

int PrinterService::devModeSize(const QString& device) const {
    const PrinterDescription* printer = findPrinter(device);
    return printer ? static_cast<int>(defaultDevMode(*printer).size()) : 0;
}

std::optional<DevModeBlock> PrinterService::mergeDevMode(const QString& device,
                                                         const DevModeBlock& in) const {
    const PrinterDescription* printer = findPrinter(device);
    if (!printer)
        return std::nullopt;
    return ::mergeDevMode(*printer, in);
}

std::vector<PaperInfo> PrinterService::papers(const QString& device) const {
    const PrinterDescription* printer = findPrinter(device);
    return printer ? printer->papers : std::vector<PaperInfo>();
}

int PrinterService::copies() const {
    const std::optional<DevModeBlock>& held = devMode();
    // A held count below 1 still reports 1.
    return held ? std::max<int>(1, held->copies()) : 1;
}

void PrinterService::setCopies(int copies) {
    ensureBackends();
    if (!held_)
        return;
    // The count is not clamped here; marking the Copies field records that the block asks for it.
    held_->setCopies(static_cast<std::int16_t>(copies));
    held_->addFields(DevModeFields::Copies);
}

DeviceMetrics PrinterService::metrics() const {
    const PrinterDescription* printer = currentPrinter();
    if (!printer || !held_)
        return DeviceMetrics();
    return deviceMetrics(*printer, *held_);
}

const QPaintDevice* PrinterService::referenceDevice() const {
    if (!currentPrinter())
        return nullptr;
    const DeviceMetrics page = metrics();
    // One 1-by-1 image is reused, and only its resolution is updated on each call to follow the
    // current printer and block. For example, 600 dpi gives 600 / 0.0254 = 23622 dots per metre.
    if (referenceDevice_.isNull())
        referenceDevice_ = QImage(1, 1, QImage::Format_RGB32);
    referenceDevice_.setDotsPerMeterX(static_cast<int>(std::lround(page.dpiX / 0.0254)));
    referenceDevice_.setDotsPerMeterY(static_cast<int>(std::lround(page.dpiY / 0.0254)));
    return &referenceDevice_;
}

std::unique_ptr<PrintJob> PrinterService::beginDoc(const QString& title) {
    ensureBackends();
    // Only one job runs at a time, so beginDoc returns nothing while printing_ is set.
    if (index_ < 0 || !held_ || printing_)
        return nullptr;
    const Entry& entry = entries_[index_];
    std::unique_ptr<PrintJobEngine> engine =
        entry.backend->startJob(entry.description, *held_, title);
    if (!engine)
        return nullptr;
    printing_ = true;
    // The metrics are taken from the held block when the job starts. The callback given to the job
    // clears printing_ and captures this, so the service must outlive the job.
    return std::make_unique<PrintJob>(std::move(engine), metrics(), [this] { printing_ = false; });
}

PrinterService& printerService() {
    // The service is made on the first call, and every caller shares this one instance.
    static PrinterService service;
    return service;
}

ScopedPrinterBackends::ScopedPrinterBackends(std::vector<std::unique_ptr<PrinterBackend>> backends)
    : previous_(printerService().replaceBackends(std::move(backends))) {
    liveScopes().push_back(this);
}

ScopedPrinterBackends::ScopedPrinterBackends(std::unique_ptr<PrinterBackend> backend)
    : ScopedPrinterBackends([&] {
          std::vector<std::unique_ptr<PrinterBackend>> backends;
          backends.push_back(std::move(backend));
          return backends;
      }()) {}

// A scope that is not the newest hands what it replaced to the scope made after it, which puts
// that back when it ends.
ScopedPrinterBackends::~ScopedPrinterBackends() {
    std::vector<ScopedPrinterBackends*>& scopes = liveScopes();
    const auto self = std::find(scopes.begin(), scopes.end(), this);
    // For example, with scope A made before B, if A ends first it passes its saved backends to B
    // and the service stays on B's. B's end later restores what A replaced.
    if (self != scopes.end() && std::next(self) != scopes.end()) {
        (*std::next(self))->previous_ = std::move(previous_);
        scopes.erase(self);
        return;
    }
    if (self != scopes.end())
        scopes.erase(self);
    // The newest scope, or one not found in the list, restores what it replaced. That may be
    // nothing, which means the program's lazily made backends.
    printerService().replaceBackends(std::move(previous_));
}
