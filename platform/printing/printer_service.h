#pragma once

#include "platform/printing/dev_mode.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_backend.h"
#include "platform/printing/printer_description.h"
#include "platform/printing/printer_driver.h"

#include <QImage>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;

// The names a printer is known by, as the printer object hands them out.
struct PrinterNames {
    QString Device;
    QString Driver;
    QString Port;
};

// The program's one printer, in the role of the class library's printer object: the list of
// printers of every backend, the chosen one and the settings block it holds, the page as its
// device context reports it, and the documents printed on it. Selecting a printer here changes
// the printer of the whole program. GUI thread only.
//
// The program starts with the system's queues and the PDF printer; tests install their own
// backends through ScopedPrinterBackends before the first use.
class PrinterService {
public:
    PrinterService();
    ~PrinterService();

    // The printers, in backend order; the device names, whole.
    int printerCount() const;
    QStringList printers() const;
    const PrinterDescription* printerAt(int index) const;
    // The first printer with this device name, or nothing.
    const PrinterDescription* findPrinter(const QString& device) const;
    int indexOfPrinter(const QString& device) const;
    int defaultPrinterIndex() const;
    bool hasPrinter() const { return printerCount() > 0; }

    // The chosen printer (-1 without printers). Choosing -1 chooses the default printer.
    // Choosing another printer than the current one, or the current one while it holds no
    // settings, makes it hold its driver's defaults; choosing the current one keeps what it
    // holds. An index outside the list throws std::out_of_range.
    int printerIndex() const;
    void setPrinterIndex(int index);
    const PrinterDescription* currentPrinter() const;

    // GetPrinter: the chosen printer's names and the settings block it holds.
    PrinterNames names() const;
    const std::optional<DevModeBlock>& devMode() const;
    // SetPrinter: chooses the printer of that device name and makes it hold `devMode`, or its
    // driver's defaults when there is none. An unknown name changes nothing and gives false.
    bool setPrinter(const QString& device, std::optional<DevModeBlock> devMode);

    // What a printer's driver answers, by device name (0, nothing or empty for an unknown
    // name): the size of its settings block, a block merged with its defaults, its papers.
    int devModeSize(const QString& device) const;
    std::optional<DevModeBlock> mergeDevMode(const QString& device, const DevModeBlock& in) const;
    std::vector<PaperInfo> papers(const QString& device) const;

    // The copies the held settings ask for (1 without printers), and setting them there.
    int copies() const;
    void setCopies(int copies);

    // The page of the chosen printer with its held settings; 96 dpi and nothing else without
    // printers.
    DeviceMetrics metrics() const;
    // A device with the printer's resolution to measure text on, or nullptr without printers.
    const QPaintDevice* referenceDevice() const;

    // Starts a document on the chosen printer with its held settings; nothing when there is no
    // printer or the document cannot start. The printer is busy while the job lives.
    std::unique_ptr<PrintJob> beginDoc(const QString& title);
    bool printing() const { return printing_; }

    // The test seam: replaces the backends, returns the previous ones, and forgets the choice.
    // Nothing stands for the program's own backends, made on first use.
    using Backends = std::optional<std::vector<std::unique_ptr<PrinterBackend>>>;
    Backends replaceBackends(Backends backends);

private:
    struct Entry {
        PrinterBackend* backend;
        PrinterDescription description;
    };

    void ensureBackends() const;
    void rebuildList() const;
    void select(int index);

    mutable bool backendsReady_ = false;
    mutable std::vector<std::unique_ptr<PrinterBackend>> backends_;
    mutable std::vector<Entry> entries_;
    mutable int defaultIndex_ = -1;
    mutable int index_ = -1;
    mutable std::optional<DevModeBlock> held_;
    mutable QImage referenceDevice_;
    bool printing_ = false;
};

// The program-wide printer.
PrinterService& printerService();

// What makes the program's own backends: the system's queues and the PDF printer unless
// another maker is installed. Test processes install one without the system's queues, so a
// test that ends up on the program's own printers still never reaches a real printer.
using PrinterBackendsMaker = std::vector<std::unique_ptr<PrinterBackend>> (*)();
PrinterBackendsMaker setProgramPrinterBackends(PrinterBackendsMaker maker);

// Installs backends for a scope (a test's fake printers) and puts the previous ones back. Scopes
// may end in any order (a test replacing its fixture's scope ends the older one last): the
// backends in effect are always those of the newest scope still alive.
class ScopedPrinterBackends {
public:
    explicit ScopedPrinterBackends(std::vector<std::unique_ptr<PrinterBackend>> backends);
    explicit ScopedPrinterBackends(std::unique_ptr<PrinterBackend> backend);
    ~ScopedPrinterBackends();
    ScopedPrinterBackends(const ScopedPrinterBackends&) = delete;
    ScopedPrinterBackends& operator=(const ScopedPrinterBackends&) = delete;

private:
    PrinterService::Backends previous_;
};
