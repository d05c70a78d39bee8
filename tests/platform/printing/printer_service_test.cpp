/*
 * Checks the process-wide printer service, whose backends are swapped for the life of a
 * ScopedPrinterBackends. Most tests install two fake printers through TwoPrinters. They then check
 * the listing and default selection, which settings survive a change of printer, the fallback with
 * no printers, the busy state across a job's lifetime, and how scopes restore earlier backends,
 * including when they end out of order.
 */
#include "platform/printing/printer_service.h"

#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/pdf_printer_backend.h"

#include <gtest/gtest.h>

namespace {

// Two test printers, "A" and "B"; "B" is the backend's default.
struct TwoPrinters {
    // The raw pointer is taken before ownership moves into the scope, so tests can still read the
    // fake's recorded jobs. It is valid only while the scope lives. The backend is fully set up
    // before it is handed over.
    TwoPrinters() {
        auto made = std::make_unique<FakePrinterBackend>();
        backend = made.get();
        PrinterDescription a = FakePrinterBackend::describe("A");
        // "A" gets 600 dpi so its reference device can be told apart from "B", which keeps
        // describe's settings.
        a.dpiX = a.dpiY = 600;
        backend->addPrinter(a);
        backend->addPrinter(FakePrinterBackend::describe("B"));
        backend->setDefaultPrinter("B");
        scope = std::make_unique<ScopedPrinterBackends>(std::move(made));
    }
    FakePrinterBackend* backend;
    std::unique_ptr<ScopedPrinterBackends> scope;
};

} // namespace

TEST(PrinterService, ListsTheBackendsPrintersAndStartsOnTheDefault) {
    TwoPrinters fixture;
    PrinterService& printer = printerService();
    EXPECT_EQ(printer.printers(), QStringList({"A", "B"}));
    // Index 1 is "B", the backend's default, and the current selection starts on it.
    EXPECT_EQ(printer.defaultPrinterIndex(), 1);
    EXPECT_EQ(printer.printerIndex(), 1);
    EXPECT_EQ(printer.names().Device, "B");
    EXPECT_EQ(printer.names().Driver, "Fake Driver");
    EXPECT_EQ(printer.names().Port, "FAKE:");
    ASSERT_TRUE(printer.devMode());
    EXPECT_EQ(printer.devMode()->deviceName(), "B");
    EXPECT_EQ(printer.devModeSize("A"),
              static_cast<int>(defaultDevMode(*printer.printerAt(0)).size()));
    EXPECT_EQ(printer.devModeSize("nobody"), 0);
    EXPECT_EQ(printer.papers("A").size(), 4u);
    EXPECT_TRUE(printer.papers("nobody").empty());
}

TEST(PrinterService, ReselectingKeepsTheHeldSettingsAndAnotherPrinterStartsFromDefaults) {
    TwoPrinters fixture;
    PrinterService& printer = printerService();
    // Selecting the current printer again keeps the held copies. Selecting another printer starts
    // from its defaults (1 copy). Index -1 is ignored, and index 2 is past the two printers, so it
    // throws.
    printer.setPrinterIndex(0);
    printer.setCopies(3);
    printer.setPrinterIndex(0);
    EXPECT_EQ(printer.copies(), 3);
    printer.setPrinterIndex(1);
    EXPECT_EQ(printer.copies(), 1);
    printer.setPrinterIndex(-1);
    EXPECT_EQ(printer.printerIndex(), 1);
    EXPECT_THROW(printer.setPrinterIndex(2), std::out_of_range);

    // An unknown name is refused and leaves the selection as it was. Passing settings applies
    // them, and std::nullopt puts the driver's defaults back.
    EXPECT_FALSE(printer.setPrinter("nobody", std::nullopt));
    EXPECT_EQ(printer.printerIndex(), 1);
    DevModeBlock settings = defaultDevMode(*printer.printerAt(0));
    settings.setOrientation(OrientationLandscape);
    EXPECT_TRUE(printer.setPrinter("A", settings));
    EXPECT_EQ(printer.printerIndex(), 0);
    EXPECT_EQ(printer.devMode()->orientation(), OrientationLandscape);
    EXPECT_TRUE(printer.setPrinter("A", std::nullopt)); // dropped: the driver's defaults again
    EXPECT_EQ(printer.devMode()->orientation(), OrientationPortrait);
}

TEST(PrinterService, WithoutPrintersMeasuresAt96DpiWithNoReferenceDevice) {
    // With an empty backend list there is no printer: metrics fall back to 96 dpi with a zero
    // page, there is no reference device or settings block, and beginDoc returns nullptr.
    ScopedPrinterBackends none(std::vector<std::unique_ptr<PrinterBackend>>{});
    PrinterService& printer = printerService();
    EXPECT_FALSE(printer.hasPrinter());
    EXPECT_EQ(printer.printerIndex(), -1);
    EXPECT_EQ(printer.metrics().dpiX, 96);
    EXPECT_EQ(printer.metrics().dpiY, 96);
    EXPECT_EQ(printer.metrics().physicalWidth, 0);
    EXPECT_EQ(printer.referenceDevice(), nullptr);
    EXPECT_FALSE(printer.devMode());
    EXPECT_EQ(printer.copies(), 1);
    EXPECT_EQ(printer.beginDoc("x"), nullptr);
}

TEST(PrinterService, TheReferenceDeviceHasThePrintersResolution) {
    TwoPrinters fixture;
    printerService().setPrinterIndex(0);
    const QPaintDevice* device = printerService().referenceDevice();
    ASSERT_NE(device, nullptr);
    // Printer "A" was given 600 dpi, so the reference device reports that resolution rather than
    // B's.
    EXPECT_EQ(device->logicalDpiX(), 600);
    EXPECT_EQ(device->logicalDpiY(), 600);
}

TEST(PrinterService, AJobKeepsThePrinterBusyAndTheFakeRecordsItsPages) {
    TwoPrinters fixture;
    PrinterService& printer = printerService();
    // The held copy count goes into the job the fake records.
    printer.setCopies(2);
    {
        std::unique_ptr<PrintJob> job = printer.beginDoc("二ページ");
        ASSERT_NE(job, nullptr);
        EXPECT_TRUE(printer.printing());
        // While a job is live, a second beginDoc is refused.
        EXPECT_EQ(printer.beginDoc("another"), nullptr);
        job->canvas().fillRect(0, 0, 10, 10, Qt::black);
        job->newPage();
        EXPECT_TRUE(job->endDoc());
    }
    EXPECT_FALSE(printer.printing());
    ASSERT_EQ(fixture.backend->jobs().size(), 1u);
    const FakePrintedJob& job = fixture.backend->jobs()[0];
    EXPECT_EQ(job.printer, "B");
    EXPECT_EQ(job.title, "二ページ");
    EXPECT_EQ(job.copies, 2);
    EXPECT_TRUE(job.finished);
    ASSERT_EQ(job.pages.size(), 2u);
    // "B" prints A4 at 300 dpi: 210 mm is 2480.3 and 297 mm is 3507.9, giving 2480 × 3508. The
    // second page was left undrawn, so it stays white.
    EXPECT_EQ(job.pages[0].size(), QSize(2480, 3508)); // A4 at 300 dpi
    EXPECT_EQ(job.pages[0].pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(job.pages[1].pixelColor(5, 5), QColor(Qt::white));

    // A job dropped unfinished is aborted and frees the printer.
    printer.beginDoc("dropped").reset();
    EXPECT_FALSE(printer.printing());
    EXPECT_TRUE(fixture.backend->jobs()[1].aborted);
    fixture.backend->setAcceptsJobs(false);
    EXPECT_EQ(printer.beginDoc("refused"), nullptr);
    EXPECT_FALSE(printer.printing());
}

TEST(PrinterService, TheScopeRestoresThePreviousBackends) {
    {
        TwoPrinters outer;
        {
            // An inner empty scope hides the outer printers only until it ends.
            ScopedPrinterBackends inner(std::vector<std::unique_ptr<PrinterBackend>>{});
            EXPECT_EQ(printerService().printerCount(), 0);
        }
        EXPECT_EQ(printerService().printers(), QStringList({"A", "B"}));
    }
}

// A test that replaces its fixture's scope makes the newer scope first and ends the older one
// after it: the newer one's printers stay in effect until it ends too, and then the printers
// before both come back.
TEST(PrinterService, ScopesEndingOutOfOrderKeepTheNewestPrinters) {
    auto first = std::make_unique<FakePrinterBackend>();
    first->addPrinter(FakePrinterBackend::describe("First"));
    auto second = std::make_unique<FakePrinterBackend>();
    second->addPrinter(FakePrinterBackend::describe("Second"));
    const QStringList before = printerService().printers();
    // The older scope ends first while the newer one is still alive, yet the newer printers stay
    // in effect. Ending the newer scope then brings back the printers from before both.
    auto older = std::make_unique<ScopedPrinterBackends>(std::move(first));
    auto newer = std::make_unique<ScopedPrinterBackends>(std::move(second));
    older.reset();
    EXPECT_EQ(printerService().printers(), QStringList({"Second"}));
    newer.reset();
    EXPECT_EQ(printerService().printers(), before);
}

// Whatever the machine has, a test process's own printers are the PDF printer alone.
TEST(PrinterService, ATestProcessesOwnPrintersAreThePdfPrinterAlone) {
    // With no scope of its own, the test sees the printers its process starts with.
    EXPECT_EQ(printerService().printers(),
              QStringList({QString::fromUtf8(PdfPrinterBackend::PrinterName)}));
}
