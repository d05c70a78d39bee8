/*
 * Prints the same test page through the PDF printer and through a fake printer with margins. It
 * checks that a 10 mm square lands 10 mm from the sheet's corner in both cases, by scanning a
 * rendered sheet for dark pixels. FixedOutputFile stands in for choosing the PDF path: it records
 * each title it is asked about and cancels when its path is empty.
 */
#include "common/app/seam_guard.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_service.h"

#include "tests/support/test_environment.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfDocument>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Each request's title is recorded. An empty path answers std::nullopt, which the service takes as
// a cancelled choice.
class FixedOutputFile : public PdfOutputFileChooser {
public:
    explicit FixedOutputFile(QString path) : path_(std::move(path)) {}
    std::optional<QString> choosePdfOutputFile(const QString& title) override {
        titles.push_back(title);
        return path_.isEmpty() ? std::nullopt : std::optional(path_);
    }
    std::vector<QString> titles;

private:
    QString path_;
};

int toDevice(double millimetres, int dpi) {
    // Millimetres to device pixels, rounded to nearest: 10 mm at 300 dpi is 118.1, giving 118.
    return static_cast<int>(std::lround(millimetres / 25.4 * dpi));
}

// The test page: a 10 mm square 10 mm from the sheet's corner and a line of Japanese text
// below it, placed in sheet coordinates and moved by the printable corner, as page objects
// place themselves.
void printTestPage(PrintJob& job) {
    const DeviceMetrics& page = job.metrics();
    QPainter& canvas = job.canvas();
    // The canvas origin is the printable corner, so the offset is subtracted to place the square
    // in sheet coordinates. Example: 5 mm margins at 300 dpi give an offset of 59, so left = 118 −
    // 59 = 59.
    const int left = toDevice(10, page.dpiX) - page.offsetX;
    const int top = toDevice(10, page.dpiY) - page.offsetY;
    canvas.fillRect(left, top, toDevice(10, page.dpiX), toDevice(10, page.dpiY), Qt::black);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSize(12);
    canvas.setFont(font);
    canvas.drawText(left, toDevice(30, page.dpiY) - page.offsetY,
                    QString::fromUtf8("印刷テスト　郵便はがき"));
}

// The square's box on a rendered sheet: the dark pixels of the top-left 25 mm.
QRect squareOn(const QImage& sheet, int dpi) {
    // At 300 dpi the scan covers 295 × 295 pixels. The box grows as a union of single-pixel
    // rectangles, so a sheet with no dark pixel there leaves a null rectangle.
    const int reach = toDevice(25, dpi);
    QRect box;
    for (int y = 0; y < reach; ++y) {
        for (int x = 0; x < reach; ++x) {
            if (qGray(sheet.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

void expectSquareAt10Millimetres(const QImage& sheet, int dpi) {
    const QRect box = squareOn(sheet, dpi);
    const int ten = toDevice(10, dpi);
    // One pixel of slack on each edge allows for rounding in drawing and rendering.
    EXPECT_NEAR(box.left(), ten, 1);
    EXPECT_NEAR(box.top(), ten, 1);
    EXPECT_NEAR(box.width(), ten, 1);
    EXPECT_NEAR(box.height(), ten, 1);
}

} // namespace

TEST(TestPage, ThePdfPrinterWritesTheSquareAt10MillimetresFromTheCorner) {
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    const QString path = QString::fromStdString(testRootFolder()) + "/test-page.pdf";
    FixedOutputFile chooser(path);
    SeamGuard<setPdfOutputFileChooser> scope(&chooser);

    PrinterService& printer = printerService();
    ASSERT_EQ(printer.printers(), QStringList({QString::fromUtf8(PdfPrinterBackend::PrinterName)}));
    const DeviceMetrics page = printer.metrics();
    // The PDF printer has no margins. A4's 210 mm at 600 dpi is 4960.6, giving 4961.
    EXPECT_EQ(page.dpiX, 600);
    EXPECT_EQ(page.offsetX, 0);
    EXPECT_EQ(page.physicalWidth, 4961); // A4
    std::unique_ptr<PrintJob> job = printer.beginDoc(QString::fromUtf8("テストページ"));
    ASSERT_NE(job, nullptr);
    printTestPage(*job);
    ASSERT_TRUE(job->endDoc());
    // The chooser was asked exactly once, with the document's title.
    EXPECT_EQ(chooser.titles, std::vector<QString>{QString::fromUtf8("テストページ")});

    QPdfDocument document;
    ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 1);
    const QSizeF points = document.pagePointSize(0);
    // 210 mm and 297 mm at 72 points per inch are 595.3 and 841.9 points.
    EXPECT_NEAR(points.width(), 595.3, 0.5);
    EXPECT_NEAR(points.height(), 841.9, 0.5);
    // The renderer leaves the sheet transparent where nothing is printed: lay it on white.
    QImage sheet(toDevice(210, 300), toDevice(297, 300), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter(&sheet).drawImage(0, 0, document.render(0, sheet.size()));
    expectSquareAt10Millimetres(sheet, 300);
    // When the environment variable is set, the PDF is copied to the path it names for inspection.
    if (const char* keep = std::getenv("ZELMOT_KEEP_TEST_PAGE"))
        QFile::copy(path, QString::fromLocal8Bit(keep));
}

TEST(TestPage, APrinterWithMarginsPutsTheSquareAtTheSamePlaceOnTheSheet) {
    auto backend = std::make_unique<FakePrinterBackend>();
    FakePrinterBackend* fake = backend.get();
    PrinterDescription printer = FakePrinterBackend::describe("余白 5 mm");
    // 50 tenths is 5 mm on every side. At describe's 300 dpi that is 59 pixels, and the fake
    // records whole sheets, so the square must still land at 10 mm.
    printer.margins = PaperMargins{50, 50, 50, 50};
    fake->addPrinter(printer);
    ScopedPrinterBackends scope(std::move(backend));

    EXPECT_EQ(printerService().metrics().offsetX, 59);
    std::unique_ptr<PrintJob> job = printerService().beginDoc("margins");
    ASSERT_NE(job, nullptr);
    printTestPage(*job);
    ASSERT_TRUE(job->endDoc());
    ASSERT_EQ(fake->jobs().size(), 1u);
    expectSquareAt10Millimetres(fake->jobs()[0].pages.at(0), 300);
}

TEST(TestPage, WithoutAnOutputFileThePdfDocumentDoesNotStart) {
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    FixedOutputFile cancelled{QString()};
    SeamGuard<setPdfOutputFileChooser> scope(&cancelled);
    // A cancelled choice of file, and then no chooser installed at all, each stop the document
    // before it starts and leave the printer free.
    EXPECT_EQ(printerService().beginDoc("x"), nullptr);
    EXPECT_FALSE(printerService().printing());
    SeamGuard<setPdfOutputFileChooser> none(nullptr);
    EXPECT_EQ(printerService().beginDoc("x"), nullptr);
}
