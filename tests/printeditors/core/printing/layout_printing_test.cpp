/*
 * Tests the printing of a whole layout, one page or cell per record, through printer backends that
 * the test swaps in. Each test installs its backends with ScopedPrinterBackends, builds a
 * NumberedPostcard and calls PrintLayout with that card as both the record filler and the window
 * link, then checks the outcome and what the backend received. The card records whether other
 * windows were disabled during each fill, so the tests can check that every fill happens inside
 * the disable/restore bracket. A further table test checks HasPrintData, and a geometry test
 * checks PrintAreaOf.
 */
#include "printeditors/core/printing/layout_printing.h"

#include "common/app/seam_guard.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/printer/printer_paper.h"
#include "platform/printing/cups_printer_backend.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/page/editor_page.h"
#include "tests/support/fixed_pdf_output.h"
#include "tests/support/private_cups_scheduler.h"

#include <QDir>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A postcard with one free text that shows the record number it was filled with.
struct NumberedPostcard : TPrintRecordFill, TPrintWindowLink {
    // Builds a 378 x 559 page holding one single-line horizontal text frame with a fixed font, so
    // every filled record prints exactly one line.
    NumberedPostcard() {
        page.SetPageWidth(378); // a postcard in design units
        page.SetPageHeight(559);
        auto text = std::make_unique<TWordRect>();
        TFont font;
        SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, QStringLiteral("ＭＳ 明朝"), 24, 0);
        text->SetFont(font);
        text->SetHorizontal(1);
        text->SetLineCount(1);
        text->SetRect(TRect{40, 60, 340, 160});
        // The raw pointer is taken before the move, and the page owns the same object afterwards,
        // so the placed frame and the appended frame are one object.
        page.PlaceAtBottom(text.get());
        page.AppendFreeFrame(std::move(text));
    }

    // Notes the disabled flag at each call, then writes the record number into the only line and
    // refreshes its cache, so every printed page differs.
    bool FillRecord(std::int32_t recNo) override {
        filledWhileDisabled.push_back(disabled);
        page.Texts()[0]->SetLine(0, QStringLiteral("宛先 %1").arg(recNo));
        page.Texts()[0]->UpdateCache(true);
        return true;
    }
    // Blanks the line again, so after printing the page holds no record's text.
    void RestoreFrames() override { page.Texts()[0]->SetLine(0, QString()); }
    void DisableOtherWindows() override { disabled = true; }
    void RestoreWindows() override { disabled = false; }

    TEditorPage page{TPrintDataKind::AddressLayout};
    bool disabled = false;
    std::vector<bool> filledWhileDisabled;
};

// Three record numbers; the queue test expects the texts for 11, 12 and 13 on pages 0, 1 and 2.
TPrintState threeRecords() {
    TPrintState state;
    state.RecordNumbers = {11, 12, 13};
    return state;
}

TEST(LayoutPrinting, ThreeRecordsGiveThreePagesOfOneJobWithTheEditorsTitle) {
    auto backend = std::make_unique<FakePrinterBackend>();
    FakePrinterBackend* fake = backend.get();
    fake->addPrinter(FakePrinterBackend::describe(QStringLiteral("試験")));
    ScopedPrinterBackends scope(std::move(backend));
    NumberedPostcard card;
    EXPECT_EQ(PrintLayout(card.page, threeRecords(), &card, &card).outcome,
              TLayoutPrintOutcome::Printed);
    ASSERT_EQ(fake->jobs().size(), 1u);
    const FakePrintedJob& job = fake->jobs().front();
    EXPECT_EQ(job.title, QStringLiteral("宛名印刷"));
    EXPECT_EQ(job.pages.size(), 3u);
    EXPECT_TRUE(job.finished);
    // One entry per record, all true: every fill ran while the other windows were disabled, and
    // the windows were enabled again afterwards.
    EXPECT_EQ(card.filledWhileDisabled, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(card.disabled);
    EXPECT_NE(job.pages[0], job.pages[1]); // each page carries its own record
}

TEST(LayoutPrinting, NoPrinterOrARefusedDocumentPrintsNothing) {
    NumberedPostcard card;
    {
        // An empty backend list means no printer can be found, so PrintLayout must report
        // NoPrinter.
        ScopedPrinterBackends none{std::vector<std::unique_ptr<PrinterBackend>>{}};
        EXPECT_EQ(PrintLayout(card.page, threeRecords(), &card, &card).outcome,
                  TLayoutPrintOutcome::NoPrinter);
    }
    auto backend = std::make_unique<FakePrinterBackend>();
    backend->addPrinter(FakePrinterBackend::describe(QStringLiteral("試験")));
    // The printer exists but refuses the job. The empty fill log shows that no record is filled
    // when the job never starts.
    backend->setAcceptsJobs(false);
    ScopedPrinterBackends scope(std::move(backend));
    EXPECT_EQ(PrintLayout(card.page, threeRecords(), &card, &card).outcome,
              TLayoutPrintOutcome::NotStarted);
    EXPECT_TRUE(card.filledWhileDisabled.empty());
}

TEST(LayoutPrinting, ThePdfPrinterWritesOnePagePerRecord) {
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cards.pdf"));
    FixedPdfOutputFile chooser(path);
    // The seam makes the PDF backend write to the fixed path instead of asking for a file name.
    SeamGuard<setPdfOutputFileChooser> seam(&chooser);
    NumberedPostcard card;
    ASSERT_EQ(PrintLayout(card.page, threeRecords(), &card, &card).outcome,
              TLayoutPrintOutcome::Printed);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 3);
    // Copies the finished PDF to the path in the environment variable, if one is set, so it can be
    // inspected.
    if (const QByteArray keep = qgetenv("ZELMOT_KEEP_PDF"); !keep.isEmpty())
        QFile::copy(path, QString::fromLocal8Bit(keep));
}

TEST(LayoutPrinting, APrintToAFileThatFailsPartWayLeavesNoFile) {
    // The second record cannot be filled: the pages before it must not stand as the document.
    struct FailingOnTheSecond : NumberedPostcard {
        // Records 11 and 13 print normally. Record 12 throws partway through the job.
        bool FillRecord(std::int32_t recNo) override {
            if (recNo == 12)
                throw std::runtime_error("the record could not be read");
            return NumberedPostcard::FillRecord(recNo);
        }
    };
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cards.pdf"));
    FixedPdfOutputFile chooser(path);
    SeamGuard<setPdfOutputFileChooser> seam(&chooser);
    FailingOnTheSecond card;
    // The exception reaches the caller rather than becoming an outcome. The windows must still be
    // restored.
    EXPECT_THROW(PrintLayout(card.page, threeRecords(), &card, &card), std::runtime_error);
    EXPECT_FALSE(card.disabled);
    // Hidden files are listed too, so no partial or temporary file may remain in the folder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(LayoutPrinting, ThereIsSomethingToPrintOnlyWithFramesAndWhatTheLayoutPrints) {
    struct Case {
        TPrintDataKind kind;
        TPrintTarget target;
        bool frames;
        int rows;
        std::int32_t sender;
        bool printable;
    };
    // Each row gives the data kind, the print target, whether the frame is placed, the recipient
    // rows, the sender count, and the expected answer. For example, an address layout with placed
    // frames needs rows unless it prints the sender only, and a label sheet printing the sender
    // needs a nonzero sender count.
    const std::vector<Case> cases = {
        {TPrintDataKind::AddressLayout, TPrintTarget::RecipientAndSender, true, 3, 0, true},
        {TPrintDataKind::AddressLayout, TPrintTarget::RecipientAndSender, true, 0, 0, false},
        {TPrintDataKind::AddressLayout, TPrintTarget::RecipientAndSender, false, 3, 0, false},
        {TPrintDataKind::AddressLayout, TPrintTarget::SenderOnly, true, 0, 0, true},
        {TPrintDataKind::LabelSheet, TPrintTarget::RecipientOnly, true, 0, 1, false},
        {TPrintDataKind::LabelSheet, TPrintTarget::SenderOnly, true, 0, 0, false},
        {TPrintDataKind::LabelSheet, TPrintTarget::SenderOnly, true, 0, 4, true},
        {TPrintDataKind::Design, TPrintTarget::RecipientAndSender, false, 0, 0, false},
        {TPrintDataKind::Design, TPrintTarget::RecipientAndSender, true, 0, 0, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        TEditorPage page(c.kind);
        page.SetPrintTarget(c.target);
        // The frame is always appended, but it is placed only when c.frames is set. This separates
        // an unplaced frame from a placed one.
        page.Paper().PaperFormat.FrameCount = 7;
        page.AppendFreeFrame(std::make_unique<TWordRect>());
        if (c.frames)
            page.PlaceAtBottom(page.Texts().back().get());
        EXPECT_EQ(HasPrintData(page, c.rows, c.sender), c.printable);
    }
}

TEST(LayoutPrinting, ThePrintAreaCoversTheFramesAndOnASheetEveryCell) {
    TEditorPage page(TPrintDataKind::LabelSheet);
    // With no frames, the print area is the empty rect.
    EXPECT_EQ(PrintAreaOf(page), TRect{});
    for (const TRect rect : {TRect{10, 20, 50, 60}, TRect{5, 30, 40, 90}}) {
        page.AppendFreeFrame(std::make_unique<TWordRect>());
        page.Texts().back()->SetRect(rect);
        page.PlaceAtBottom(page.Texts().back().get());
    }
    // The area is the union of both placed frames: the least left and top (5, 20) and the greatest
    // right and bottom (50, 90).
    EXPECT_EQ(PrintAreaOf(page), (TRect{5, 20, 50, 90}));

    // A 2 x 5 sheet of 86.4 x 42.1 mm cells from 8 mm and 12 mm, 2.54 mm apart across.
    page.Paper().PaperFormat.Width = 864;
    page.Paper().PaperFormat.Height = 421;
    page.Paper().PaperFormat.SheetIndex = 1;
    page.Paper().SheetFormat = TSheetRec{2100, 2970, 2, 5, 80, 120, 254, 0};
    // The sheet values are scaled from 254 to 96 units per inch: 80 becomes 30, 120 becomes 45,
    // and the 254 gap becomes 96.
    const std::optional<TSheetGeometry> sheet = GetSheetGeometry(page, 96, 96);
    ASSERT_TRUE(sheet);
    // The frames move by the sheet origin (30, 45). The area then reaches one cell plus the gap
    // further right, for the second column, and four cell heights lower, for the last of the five
    // rows.
    EXPECT_EQ(PrintAreaOf(page), (TRect{5 + 30, 20 + 45, 50 + 30 + (sheet->CellWidth + 96),
                                        90 + 45 + sheet->CellHeight * 4}));
}

} // namespace

// Postcards printed as a user prints them: on the default queue of a CUPS scheduler of the
// test's own, set to the postcard paper as the editor sets it before printing. The queue gets
// one job and writes three postcard pages, each with its record's text in an embedded font.
TEST(LayoutPrinting, ThreePostcardsReachTheQueueAsOneJobOfThreePostcardPages) {
    QString why;
    // Starts a scheduler owned by this test, or fills why with the reason it could not start.
    const std::unique_ptr<PrivateCupsScheduler> scheduler = PrivateCupsScheduler::start(why);
    if (!scheduler)
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << why.toStdString();
    ScopedPrinterBackends cups(std::make_unique<CupsPrinterBackend>());
    // An index of -1 selects the default queue.
    printerService().setPrinterIndex(-1);
    // The paper set here is 1000 x 1480; the page sizes checked below are 100 x 148 mm, given in
    // points.
    SetPrinterPaper(43, OrientationPortrait, 1000, 1480);
    NumberedPostcard card;
    ASSERT_EQ(PrintLayout(card.page, threeRecords(), &card, &card).outcome,
              TLayoutPrintOutcome::Printed);
    // Waits for one completed job and gives the path of the document the queue wrote.
    const std::optional<QString> document = scheduler->waitForCompletedJobs(1);
    ASSERT_TRUE(document);
    EXPECT_EQ(scheduler->receivedJobs(), QStringList({QString::fromUtf8("1: 宛名印刷")}));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(*document), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // 100 mm is 100 / 25.4 * 72 ≈ 283.5 points, and 148 mm ≈ 419.5 points. A tolerance of one
        // point allows for rounding.
        EXPECT_NEAR(pdf.pagePointSize(i).width(), 100 / 25.4 * 72, 1.0);
        EXPECT_NEAR(pdf.pagePointSize(i).height(), 148 / 25.4 * 72, 1.0);
        EXPECT_TRUE(pdf.getAllText(i).text().contains(QStringLiteral("宛先 %1").arg(11 + i)));
    }
    QFile bytes(*document);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    // A PDF font descriptor refers to an embedded font program through a FontFile key, so finding
    // this key shows that a font was embedded.
    EXPECT_TRUE(bytes.readAll().contains("/FontFile"));
    if (const QByteArray keep = qgetenv("ZELMOT_KEEP_QUEUE_PDF"); !keep.isEmpty())
        QFile::copy(*document, QString::fromLocal8Bit(keep));
}
