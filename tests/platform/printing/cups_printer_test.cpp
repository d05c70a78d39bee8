#include "platform/printing/cups_printer_backend.h"

#include "platform/printing/printer_service.h"
#include "tests/support/private_cups_scheduler.h"

#include <QPdfDocument>
#include <gtest/gtest.h>

namespace {

const PaperInfo* paperWithId(const PrinterDescription& printer, std::int16_t id) {
    for (const PaperInfo& paper : printer.papers) {
        if (paper.id == id)
            return &paper;
    }
    return nullptr;
}

} // namespace

// The queue of a scheduler of the test's own, as the printer service finds it through CUPS.
TEST(CupsPrinters, TheServiceListsTheQueueWithItsPapersAndResolutionAndPrintsOnIt) {
    QString why;
    const std::unique_ptr<PrivateCupsScheduler> scheduler = PrivateCupsScheduler::start(why);
    if (!scheduler)
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << why.toStdString();
    ScopedPrinterBackends cups(std::make_unique<CupsPrinterBackend>());
    PrinterService& service = printerService();
    const QString queue = QString::fromUtf8(PrivateCupsScheduler::QueueName);
    ASSERT_EQ(service.printers(), QStringList({queue}));
    EXPECT_EQ(service.defaultPrinterIndex(), 0);
    const PrinterDescription& printer = *service.printerAt(0);
    // Qt's CUPS printer hides the queue's own resolution; what the service lists is the one a
    // job on the queue draws at.
    EXPECT_GE(printer.dpiX, 600);
    EXPECT_EQ(printer.dpiY, printer.dpiX);
    EXPECT_EQ(printer.defaultPaper, 9);
    ASSERT_NE(paperWithId(printer, 9), nullptr);
    EXPECT_EQ(paperWithId(printer, 9)->size, QSize(2100, 2970));
    ASSERT_NE(paperWithId(printer, 43), nullptr); // the Japanese postcard
    EXPECT_EQ(paperWithId(printer, 43)->size, QSize(1000, 1480));
    EXPECT_NE(paperWithId(printer, 1), nullptr); // Letter

    std::unique_ptr<PrintJob> job = service.beginDoc(QStringLiteral("試験ページ"));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->canvas().device()->logicalDpiX(), printer.dpiX);
    EXPECT_EQ(job->metrics().dpiX, printer.dpiX);
    job->canvas().drawText(QPoint(600, 600), QStringLiteral("Queue test"));
    ASSERT_TRUE(job->endDoc());
    job.reset();
    const std::optional<QString> document = scheduler->waitForCompletedJobs(1);
    ASSERT_TRUE(document);
    EXPECT_EQ(scheduler->receivedJobs(), QStringList({QStringLiteral("1: 試験ページ")}));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(*document), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_NEAR(pdf.pagePointSize(0).width(), 595.3, 1.0);
    EXPECT_NEAR(pdf.pagePointSize(0).height(), 841.9, 1.0);
    EXPECT_TRUE(pdf.getAllText(0).text().contains(QStringLiteral("Queue test")));
}

// A queue that refuses every job, as one an administrator closed: the document ends as failed,
// naming the queue, and nothing reaches it.
TEST(CupsPrinters, AJobTheQueueRefusesEndsAsFailedNamingTheQueue) {
    QString why;
    const std::unique_ptr<PrivateCupsScheduler> scheduler =
        PrivateCupsScheduler::start(why, PrivateCupsScheduler::QueueState::Refusing);
    if (!scheduler)
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << why.toStdString();
    ScopedPrinterBackends cups(std::make_unique<CupsPrinterBackend>());
    std::unique_ptr<PrintJob> job = printerService().beginDoc(QStringLiteral("試験ページ"));
    ASSERT_TRUE(job);
    job->canvas().drawText(QPoint(600, 600), QStringLiteral("Queue test"));
    EXPECT_FALSE(job->endDoc());
    EXPECT_EQ(job->failure().refusingQueue, QString::fromUtf8(PrivateCupsScheduler::QueueName));
    EXPECT_TRUE(job->failure().unwrittenFile.isEmpty());
    EXPECT_TRUE(scheduler->receivedJobs().isEmpty());
}
