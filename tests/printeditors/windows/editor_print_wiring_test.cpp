/*
 * Tests how an editor's printing connects the print dialog, the preview, the printer and the
 * layout files. The fixture builds exe, settings, layout and label folders under the test root and
 * writes a catalogue with one postcard. It installs a fake printer backend with one printer, whose
 * jobs the tests read back. Tests that need another backend, such as PDF output, a private CUPS
 * scheduler or none at all, release the fixture's backends before installing their own. Each test
 * opens an editor whose files are read and written for real. senderPostcard then fills the editor
 * with a one-text postcard before printing, previewing, saving or loading it. Modal dialogs and
 * message boxes are answered by scripted callbacks and recorders.
 */
#include "printeditors/windows/editor_print_wiring.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/help_context.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/seam_guard.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/paperformats/paper_catalogues.h"
#include "platform/ini_file.h"
#include "platform/printing/cups_printer_backend.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "platform/printing/printer_setup_dialog.h"
#include "printdialogs/printing/layout_print_dialog.h"
#include "printdialogs/printing/print_offset_core.h"
#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/core/files/print_data_file.h"
#include "printeditors/core/paper/editor_paper.h"
#include "printeditors/windows/editor_window.h"
#include "printeditors/windows/open_print_editor.h"
#include "printeditors/windows/page_view.h"
#include "tests/printeditors/core/sample_book_fixture.h"
#include "tests/printeditors/windows/quiet_editor.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/private_cups_scheduler.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_environment.h"
#include "tests/support/unwritable_pdf_files.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class EditorPrinting : public testing::Test {
protected:
    void SetUp() override {
        ProgramState& state = programState();
        // ExeFolder is saved before it is pointed at the test root, and TearDown restores it last.
        savedExeFolder_ = state.ExeFolder;
        const QString root = QString::fromStdString(testRootFolder());
        state.ExeFolder = root + "/exe/";
        state.SettingsFolder = root + "/settings/";
        state.setDataFolder(root + "/data/");
        for (const QString& folder : {state.ExeFolder + "Common/Format", state.SettingsFolder,
                                      state.LayoutFolder, state.LabelFolder})
            QDir().mkpath(folder);
        // Without the catalogue there would be no postcard format for the editor to use, so SetUp
        // stops here if it cannot be written.
        ASSERT_TRUE(writePostcardCatalogue(""));
        auto backend = std::make_unique<FakePrinterBackend>();
        // A raw pointer is kept for reading jobs after ownership moves into the scoped backends.
        fake_ = backend.get();
        fake_->addPrinter(FakePrinterBackend::describe(QStringLiteral("試験")));
        printers_ = std::make_unique<ScopedPrinterBackends>(std::move(backend));
    }
    void TearDown() override {
        // Modeless windows and deferred deletions are cleared first, so no editor is left when the
        // printer backends are removed.
        destroyModelessWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        printers_.reset();
        programState().ExeFolder = savedExeFolder_;
    }

    // A catalogue of one postcard, with the paper picture of that name in the catalogue's folder
    // (none when it is empty).
    static bool writePostcardCatalogue(const char* picture) {
        TLayoutCatalogue catalogue;
        TPaperFormatRec postcard;
        // Width 1000 and Height 1480 are the postcard's 100 x 148 mm in tenths of a millimetre,
        // the same size the printer test checks in dots.
        postcard.Kind = PaperKinds::Postcard;
        postcard.Width = 1000;
        postcard.Height = 1480;
        postcard.FrameCount = 7;
        postcard.PaperImage = AnsiString::fromAscii(picture);
        catalogue.Formats = {postcard};
        // The result of the write is returned so callers can ASSERT on it.
        return writeWholeFile(layoutCataloguePath(programState().ExeFolder),
                              layoutCatalogueBytes(catalogue));
    }

    // The editor reads and writes the real print-data files.
    TEditorWindow& openQuietly() {
        TEditorCommandTable commands = TestEditorCommands();
        // Replacing the files member with EditorLayoutFiles makes saving and loading go through
        // real print-data files.
        commands.files = EditorLayoutFiles();
        return OpenEditorQuietly(TPrintDataKind::AddressLayout, &owner, std::move(commands));
    }

    // A postcard that prints its sender only (no address records) with one text.
    static void senderPostcard(TEditorWindow& editor) {
        TEditorPage& page = editor.Page();
        page.ClearLayout();
        // 378 x 559 is the postcard in 96-per-inch pixels: 100 / 25.4 × 96 ≈ 378 and 148 / 25.4 ×
        // 96 ≈ 559.
        page.SetPageWidth(378);
        page.SetPageHeight(559);
        page.Paper().PaperFormat.Width = 1000;
        page.Paper().PaperFormat.Height = 1480;
        // Printing the sender only means the print needs no address records.
        page.SetPrintTarget(TPrintTarget::SenderOnly);
        page.AppendFreeFrame(std::make_unique<TWordRect>());
        TFont font;
        SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, QStringLiteral("ＭＳ 明朝"), 20, 0);
        page.Texts().back()->SetFont(font);
        page.Texts().back()->SetHorizontal(1);
        page.Texts().back()->SetLineCount(1);
        page.Texts().back()->SetLine(0, QStringLiteral("差出人 試験"));
        page.Texts().back()->SetRect(TRect{20, 20, 300, 80});
        // The text only counts for printing once it is placed; the test that expects the
        // nothing-to-print message removes it again with an empty PlaceFrames.
        page.PlaceFrames({page.Texts().back().get()});
        page.SetLayoutOpen(true);
        // The layout is marked open and modified, then the preview is resized and the actions
        // refreshed, so print and save are enabled when a test triggers them.
        page.SetModified(true);
        editor.sbxPreviewResize();
        editor.refreshActions();
    }

    QWidget owner;
    FakePrinterBackend* fake_ = nullptr;
    std::unique_ptr<ScopedPrinterBackends> printers_;
    QString savedExeFolder_;
};

TEST_F(EditorPrinting, ThePreviewStandsInForThePageUntilItsCloseLeadsBackToPrinting) {
    TEditorWindow& editor = openQuietly();
    editor.resize(700, 600);
    editor.show();
    QCoreApplication::processEvents();
    senderPostcard(editor);
    const double zoom = editor.Page().Zoom();
    // Yes answers any question asked before printing.
    MessageBoxRecorder answers(MessageBoxResult::Yes);
    bool offered = false;
    {
        WhenModal<TLayoutPrintDialog> dialog([&offered](TLayoutPrintDialog& print) {
            // The flag is read inside the callback, because the dialog exists only while it is
            // modal.
            offered = print.btnPreview2->isVisible(); // postcards are previewed too
            print.btnPreview2->click();
        });
        editor.action(TActionId::actPrint)->trigger();
    }
    EXPECT_TRUE(offered);
    ASSERT_TRUE(editor.PreviewShown());
    // While previewing, only the preview toolbar shows, and editing commands such as print and
    // save are disabled.
    EXPECT_TRUE(editor.PreviewToolBar->isVisibleTo(&editor));
    EXPECT_FALSE(editor.MainToolBar->isVisibleTo(&editor));
    EXPECT_FALSE(editor.menuBar()->isVisibleTo(&editor));
    EXPECT_FALSE(editor.action(TActionId::actPrint)->isEnabled());
    EXPECT_FALSE(editor.action(TActionId::actSave)->isEnabled());
    // The print-range action is its own toggle and stays enabled during the preview.
    EXPECT_TRUE(editor.action(TActionId::actPrintRange)->isEnabled()); // its own toggle
    EXPECT_TRUE(editor.PreviewToolBar->findChild<QComboBox*>("cbxRatio2")->isVisibleTo(&editor));
    EXPECT_EQ(editor.PrintWiring().Preview().PageCount(), 1);
    EXPECT_EQ(helpContext(editor), 72);
    EXPECT_FALSE(editor.PreviewToolBar->findChild<QToolButton*>("tbtnNextPreview")->isEnabled());
    // A preview sends no job to the printer.
    EXPECT_TRUE(fake_->jobs().empty());
    saveScreenshot(editor, QStringLiteral("editor-print-preview"));

    // Escape closes the preview, and the print dialog comes back; printing gives one page.
    {
        WhenModal<TLayoutPrintDialog> dialog(
            [](TLayoutPrintDialog& print) { print.btnPrint->click(); });
        // Escape closes the preview, which reopens the print dialog; the scripted callback then
        // prints from it.
        QTest::keyClick(&editor, Qt::Key_Escape);
    }
    EXPECT_FALSE(editor.PreviewShown());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.MainToolBar->isVisibleTo(&editor));
    EXPECT_TRUE(editor.action(TActionId::actPrint)->isEnabled());
    EXPECT_EQ(editor.Page().PageWidth(), 378);
    // After the preview closes, the page's own width and zoom come back unchanged.
    EXPECT_DOUBLE_EQ(editor.Page().Zoom(), zoom);
    EXPECT_EQ(helpContext(editor), 65);
    ASSERT_EQ(fake_->jobs().size(), 1u);
    EXPECT_EQ(fake_->jobs()[0].title, QStringLiteral("宛名印刷"));
    // One job of one page, titled with the editor's name, reaches the fake printer.
    EXPECT_EQ(fake_->jobs()[0].pages.size(), 1u);
}

TEST_F(EditorPrinting, ThePreviewLiesOnThePrintersPaperAndKeepsItsRecordedFrames) {
    TEditorWindow& editor = openQuietly();
    editor.resize(700, 600);
    editor.show();
    QCoreApplication::processEvents();
    senderPostcard(editor); // a postcard page on the printer's A4 paper
    TEditorPage& page = editor.Page();
    MessageBoxRecorder answers(MessageBoxResult::Yes);
    {
        WhenModal<TLayoutPrintDialog> dialog(
            [](TLayoutPrintDialog& print) { print.btnPreview2->click(); });
        editor.action(TActionId::actPrint)->trigger();
    }
    ASSERT_TRUE(editor.PreviewShown());
    // 794 x 1123 is A4 in 96-per-inch pixels (210 and 297 mm), the paper the printer still holds.
    const QSize a4(794, 1123);
    EXPECT_EQ(editor.PrintWiring().PreviewPaper(), a4);
    auto* ratio = editor.PreviewToolBar->findChild<QComboBox*>("cbxRatio2");
    // Setting the index alone does not apply the ratio, so cbxRatioClick is called by hand.
    ratio->setCurrentIndex(0);
    editor.cbxRatioClick(0);
    // The fit is the smaller of the two axis ratios, each after a 40-pixel margin, inside the view
    // less a 4-pixel border. For a 600 x 500 view this gives min(556 / 794, 456 / 1123) ≈ 0.406,
    // so the panel is about 322 x 456.
    const QSize view = editor.sbxPreview->size() - QSize(4, 4);
    const double fit =
        std::min((view.width() - 40.0) / a4.width(), (view.height() - 40.0) / a4.height());
    EXPECT_DOUBLE_EQ(page.Zoom(), fit);
    EXPECT_EQ(editor.sbxPreview->pnlCard->size(),
              QSize(static_cast<int>(std::nearbyint(a4.width() * fit)),
                    static_cast<int>(std::nearbyint(a4.height() * fit))));
    saveScreenshot(editor, QStringLiteral("preview-postcard-on-a4"));

    // Another zoom only scales the recorded page: the frames stay as they were recorded.
    ratio->setCurrentIndex(1);
    editor.cbxRatioClick(1);
    EXPECT_DOUBLE_EQ(page.Zoom(), 2.0);
    // At zoom 2 the text keeps the 1.0 zoom it was recorded with, because the preview scales the
    // recorded page rather than the frames.
    EXPECT_DOUBLE_EQ(page.Texts()[0]->GetZoom(), 1.0);
    {
        WhenModal<TLayoutPrintDialog> dialog(
            [](TLayoutPrintDialog& print) { print.btnCancel2->click(); });
        // Closing the preview reopens the print dialog, so a scripted cancel is needed; afterwards
        // the text takes the page's zoom again.
        editor.PreviewToolBar->findChild<QToolButton*>("tbtnPreviewClose")->click();
    }
    EXPECT_FALSE(editor.PreviewShown());
    EXPECT_DOUBLE_EQ(page.Texts()[0]->GetZoom(), page.Zoom());
}

TEST_F(EditorPrinting, ASheetsPreviewShowsThePrintersPrintableAreaUntilItCloses) {
    TEditorWindow& editor = openQuietly();
    editor.resize(700, 600);
    editor.show();
    QCoreApplication::processEvents();
    senderPostcard(editor);
    TEditorPage& page = editor.Page();
    // Sheet index 1 and a sheet format switch the page to sheet printing, with a layout printable
    // rect of 300 x 500 to tell apart from the printer's.
    page.Paper().PaperFormat.SheetIndex = 1;
    page.Paper().SheetFormat = TSheetRec{2100, 2970, 2, 1, 50, 100, 20, 0};
    page.SetPrintableRect(QRect(0, 0, 300, 500));
    // With the print-range action checked, the preview shows the printer's printable area.
    editor.action(TActionId::actPrintRange)->setChecked(true);
    MessageBoxRecorder answers(MessageBoxResult::Yes);
    {
        WhenModal<TLayoutPrintDialog> dialog(
            [](TLayoutPrintDialog& print) { print.btnPreview2->click(); });
        editor.action(TActionId::actPrint)->trigger();
    }
    ASSERT_TRUE(editor.PreviewShown());
    EXPECT_EQ(editor.PrintWiring().Preview().Geometry().Printable,
              PrintableRectOn(editor.Printer().Page()));
    // The preview uses the printer's area, while the layout's own printable rect is left as it
    // was, both during the preview and after it.
    EXPECT_EQ(page.PrintableRect(), QRect(0, 0, 300, 500)); // the layout's own stays
    saveScreenshot(editor, QStringLiteral("editor-preview-sheet-printable-area"));
    {
        WhenModal<TLayoutPrintDialog> dialog(
            [](TLayoutPrintDialog& print) { print.btnCancel2->click(); });
        editor.PreviewToolBar->findChild<QToolButton*>("tbtnPreviewClose")->click();
    }
    EXPECT_FALSE(editor.PreviewShown());
    EXPECT_EQ(page.PrintableRect(), QRect(0, 0, 300, 500));
}

// Confirms the printer set-up without changing anything in it.
struct ConfirmSetup : PrinterSetupResponder {
    // Returning true confirms the set-up, so choosing a printer goes through without changes.
    bool respond(PrinterService&) override { return true; }
};

TEST_F(EditorPrinting, ThePrinterChosenInTheDialogShowsThePaperThatPrints) {
    TEditorWindow& editor = openQuietly();
    senderPostcard(editor); // the printer still holds its A4
    // The printer starts on paper size 9, which the comment above calls A4; the dialog must still
    // show the postcard's paper.
    ASSERT_EQ(printerService().devMode()->paperSize(), 9);
    ConfirmSetup setup;
    const SeamGuard<setPrinterSetupResponder> guard(&setup);
    MessageBoxRecorder answers(MessageBoxResult::Yes);
    QString shown;
    {
        WhenModal<TLayoutPrintDialog> dialog([&shown](TLayoutPrintDialog& print) {
            print.Core->bbtnPrinters->click();
            // The paper text is read after the printer button, so it reflects the printer chosen
            // in the dialog.
            shown = print.Core->pnlPaperSize->text();
            print.btnPrint->click();
        });
        editor.action(TActionId::actPrint)->trigger();
    }
    EXPECT_EQ(shown, QStringLiteral("はがき"));
    ASSERT_EQ(fake_->jobs().size(), 1u);
    // 100 x 148 mm at the fake printer's 300 dpi.
    EXPECT_EQ(fake_->jobs()[0].metrics.physicalWidth, 1181);
    EXPECT_EQ(fake_->jobs()[0].metrics.physicalHeight, 1748);
}

// Whether the editor's 表示 and 選択枠 lists can be used, on the bar and by their entries for
// the "»" menu.
std::string unusableLists(const TEditorWindow& editor) {
    // Returns the object names of every list that cannot be used, each followed by "; ", so an
    // empty string means all lists work.
    std::string unusable;
    const auto check = [&unusable](const QToolBar& bar, const QComboBox& list,
                                   const QString& caption) {
        const auto entries = bar.actions();
        // The toolbar entry is found by its caption, because the extension menu reaches the list
        // through that action.
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const QAction* tool) {
            return tool->text() == caption;
        });
        if (!list.isEnabled())
            unusable += list.objectName().toStdString() + "; ";
        // A missing entry counts as unusable as well as a disabled one.
        if (entry == entries.end() || !(*entry)->isEnabled())
            unusable += list.objectName().toStdString() + " in the extension menu; ";
    };
    check(*editor.MainToolBar, *editor.cbxRatio, QStringLiteral("表示"));
    check(*editor.CommandToolBar, *editor.cbxViewRect, QStringLiteral("選択枠"));
    return unusable;
}

// A message box disables every window of the program while it shows, and printing one editor's
// page disables the others; each editor's lists come back with its window.
TEST_F(EditorPrinting, TheEditorsListsComeBackAfterAMessageBoxAndAPrint) {
    TEditorWindow& editor = openQuietly();
    editor.show();
    senderPostcard(editor);
    // A second editor of the other kind checks that one window's modal state does not leave the
    // other window's lists disabled.
    TEditorWindow& designer = OpenEditorQuietly(TPrintDataKind::Design, &owner);
    designer.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(unusableLists(editor), "");
    ASSERT_EQ(unusableLists(designer), "");

    {
        WhenModal<QMessageBox> box([](QMessageBox& shown) { shown.accept(); });
        AppMessageBox(&editor, QStringLiteral("試験  "), QStringLiteral("試験"),
                      MessageBoxFlags::Information);
    }
    // Events are processed so re-enabling after the box closes has happened before the lists are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(unusableLists(editor), "");
    EXPECT_EQ(unusableLists(designer), "");

    MessageBoxRecorder answers(MessageBoxResult::Yes);
    {
        WhenModal<TLayoutPrintDialog> dialog(
            [](TLayoutPrintDialog& print) { print.btnPrint->click(); });
        editor.action(TActionId::actPrint)->trigger();
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(fake_->jobs().size(), 1u);
    EXPECT_EQ(unusableLists(editor), "");
    EXPECT_EQ(unusableLists(designer), "");
}

TEST_F(EditorPrinting, NothingToPrintOrNoPrinterIsSaidBeforeAnyDialog) {
    TEditorWindow& editor = openQuietly();
    senderPostcard(editor);
    // With no frames placed, printing stops at once with the nothing-to-print message, before any
    // dialog is shown.
    editor.Page().PlaceFrames({});
    MessageBoxRecorder answers;
    editor.action(TActionId::actPrint)->trigger();
    ASSERT_EQ(answers.requests.size(), 1u);
    EXPECT_EQ(answers.requests[0].text, NoPrintDataMessage);

    senderPostcard(editor);
    // The old scope is released before a new, empty one is made, so no printer is left and the
    // no-printer message follows.
    printers_.reset();
    printers_ =
        std::make_unique<ScopedPrinterBackends>(std::vector<std::unique_ptr<PrinterBackend>>{});
    editor.action(TActionId::actPrint)->trigger();
    ASSERT_EQ(answers.requests.size(), 2u);
    EXPECT_EQ(answers.requests[1].text, NoPrinterMessage);
}

// A postcard printed to a PDF file that cannot be written whole is told with the file's name;
// no empty file is left, and an older file of that name stays as it was.
TEST_F(EditorPrinting, APdfFileThatCannotBeWrittenIsToldWithItsName) {
    TEditorWindow& editor = openQuietly();
    senderPostcard(editor);
    printers_.reset();
    // A PDF backend replaces the fake printer, so the print writes a file.
    printers_ = std::make_unique<ScopedPrinterBackends>(std::make_unique<PdfPrinterBackend>());
    const UnwritablePdfFiles files(QString::fromStdString(testRootFolder()) + "/out",
                                   QString::fromUtf8("宛名印刷.pdf"));
    for (const UnwritablePdfFiles::Case& c : files.cases()) {
        SCOPED_TRACE(c.what);
        MessageBoxRecorder answers(MessageBoxResult::Yes);
        WhenModal<TLayoutPrintDialog> dialog(
            [](TLayoutPrintDialog& print) { print.btnPrint->click(); });
        // Each case sets up one way the file cannot be written, then prints inside it.
        UnwritablePdfFiles::print(c, [&] { editor.action(TActionId::actPrint)->trigger(); });
        ASSERT_EQ(answers.requests.size(), 2u); // the question, then what became of the print
        EXPECT_EQ(answers.requests[1].text,
                  UnwritablePdfFiles::failure(c, "印刷できませんでした  "));
        EXPECT_EQ(answers.requests[1].flags, MessageBoxFlags::Stop);
        // The target file must be left as before: no empty file, and an older file unchanged.
        files.expectUntouched();
    }
}

// A queue that refuses the job, as one an administrator closed, is named in the failure.
TEST_F(EditorPrinting, APostcardTheQueueRefusesIsToldWithTheQueue) {
    QString why;
    const std::unique_ptr<PrivateCupsScheduler> scheduler =
        PrivateCupsScheduler::start(why, PrivateCupsScheduler::QueueState::Refusing);
    // The test is skipped, not failed, where a scheduler of its own cannot be started.
    if (!scheduler)
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << why.toStdString();
    TEditorWindow& editor = openQuietly();
    senderPostcard(editor);
    printers_.reset();
    printers_ = std::make_unique<ScopedPrinterBackends>(std::make_unique<CupsPrinterBackend>());
    MessageBoxRecorder answers(MessageBoxResult::Yes);
    WhenModal<TLayoutPrintDialog> dialog(
        [](TLayoutPrintDialog& print) { print.btnPrint->click(); });
    editor.action(TActionId::actPrint)->trigger();
    ASSERT_EQ(answers.requests.size(), 2u); // the question, then what became of the print
    EXPECT_EQ(answers.requests[1].text, PrivateCupsScheduler::refusal("印刷できませんでした  "));
    EXPECT_EQ(answers.requests[1].flags, MessageBoxFlags::Stop);
    // The refused job must not reach the scheduler.
    EXPECT_TRUE(scheduler->receivedJobs().isEmpty());
}

TEST_F(EditorPrinting, ASavedLayoutOpensAgainWithItsCaptionAndAsTheNewestRecentFile) {
    TEditorWindow& editor = openQuietly();
    senderPostcard(editor);
    // The file name is cleared first, so the save itself names the layout, adds it to the recent
    // files and sets the caption.
    editor.Page().SetFileName(QString());
    const QString path = programState().LayoutFolder + "見本.gpl";
    ASSERT_TRUE(EditorLayoutFiles().SaveLayoutFile(editor, path));
    EXPECT_EQ(editor.Page().FileName(), path);
    EXPECT_EQ(editor.RecentFiles.value(0), path);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("宛名印刷 - 見本"));

    editor.Page().ClearLayout();
    editor.Page().SetLayoutOpen(false);
    // The layout and the recent list are emptied before loading, so what the load puts back can be
    // checked.
    editor.RecentFiles.clear();
    ASSERT_TRUE(EditorLayoutFiles().LoadLayoutFile(editor, path));
    EXPECT_TRUE(editor.Page().LayoutOpen());
    EXPECT_FALSE(editor.Page().Modified());
    EXPECT_EQ(editor.Page().Texts().size(), 1u);
    // The height 559 comes back from the catalogue's postcard.
    EXPECT_EQ(editor.Page().PageHeight(), 559); // the catalogue's postcard
    EXPECT_EQ(editor.RecentFiles.value(0), path);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("宛名印刷 - 見本"));
    EXPECT_TRUE(editor.action(TActionId::actSender)->isChecked()); // the sender prints
}

// A contact the layout shows but has no place for is told when the layout opens, and again
// before printing, which goes on only on はい.
TEST_F(EditorPrinting, AShownContactWithoutAPlaceIsToldOnOpeningAndBeforePrinting) {
    TEditorWindow& editor = openQuietly();
    senderPostcard(editor);
    TEditorPage& page = editor.Page();
    // Only frame 7 is given a rect, while both 7 and 8 are made visible; the single expected
    // message names the contact that has no place.
    page.AutoFrames()[7]->SetRect(TRect{20, 500, 120, 520});
    for (const std::size_t contact : {7u, 8u})
        page.AutoFrames()[contact]->SetVisible(1);
    const QString path = programState().LayoutFolder + "連絡先.gpl";
    ASSERT_TRUE(EditorLayoutFiles().SaveLayoutFile(editor, path));
    page.ClearLayout();
    page.SetLayoutOpen(false);

    const QString told = QStringLiteral(
        "このレイアウトには差出人連絡先２を印刷する場所がないため、印刷されません  ");
    // No declines the question before printing, so no job reaches the printer.
    MessageBoxRecorder answers(MessageBoxResult::No);
    ASSERT_TRUE(EditorLayoutFiles().LoadLayoutFile(editor, path));
    ASSERT_EQ(answers.requests.size(), 1u);
    EXPECT_EQ(answers.requests[0].text, told);
    EXPECT_EQ(answers.requests[0].flags, MessageBoxFlags::Exclamation);

    editor.action(TActionId::actPrint)->trigger();
    ASSERT_EQ(answers.requests.size(), 2u);
    // Before printing, the warning shown on opening is repeated, followed by a yes/no question.
    EXPECT_EQ(answers.requests[1].text, told + QStringLiteral("\r\nこのまま印刷しますか？  "));
    EXPECT_EQ(answers.requests[1].flags, MessageBoxFlags::YesNo);
    EXPECT_TRUE(fake_->jobs().empty());
}

// A recipient's frame the user moved onto the stamp's place that the paper's picture marks is told
// when the layout opens, and again before printing to the open book, which goes on only on はい;
// one moved clear of it is not told.
TEST_F(EditorPrinting, ARecipientFrameOnTheStampsPlaceIsToldOnOpeningAndBeforePrinting) {
    SampleBook sample;
    sample.create();
    // The sample book stands in as the open book the recipient frames print from.
    SeamGuard<setOpenBook> openBook(&sample.book);
    QImage picture(378, 559, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The red block covers x 30 to 119 and y 30 to 139 of a picture that matches the 378 x 559
    // page, marking the stamp's place.
    QPainter(&picture).fillRect(QRect(30, 30, 90, 110), Qt::red);
    ASSERT_TRUE(picture.save(programState().ExeFolder + "Common/Format/stamp.bmp", "BMP"));
    ASSERT_TRUE(writePostcardCatalogue("stamp.bmp"));
    struct Case {
        const char* what;
        TRect address;
        QString told;
    };
    // The first address, from (40, 60) to (300, 140), overlaps the block. The second starts at y
    // 150, below the block's last row 139, so it is not told.
    const Case cases[] = {
        {"on the stamp's place", TRect{40, 60, 300, 140},
         QStringLiteral(
             "住所が用紙の切手の位置、郵便番号の枠またはお年玉くじの欄に掛かっています  ")},
        {"below it", TRect{40, 150, 300, 230}, QString()},
    };
    TEditorWindow& editor = openQuietly();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        senderPostcard(editor);
        TEditorPage& page = editor.Page();
        page.SetPrintTarget(TPrintTarget::RecipientAndSender);
        // AutoFrames()[1] is the frame being moved; the printer's target is switched to recipient
        // and sender, so recipient frames print.
        page.AutoFrames()[1]->SetRect(c.address);
        const QString path = programState().LayoutFolder + "切手.gpl";
        ASSERT_TRUE(EditorLayoutFiles().SaveLayoutFile(editor, path));
        page.ClearLayout();
        page.SetLayoutOpen(false);

        MessageBoxRecorder answers(MessageBoxResult::No);
        ASSERT_TRUE(EditorLayoutFiles().LoadLayoutFile(editor, path));
        // The frame is loaded where it was saved; the warning does not move it.
        EXPECT_EQ(page.AutoFrames()[1]->GetRect(), c.address);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(answers.requests.empty());
            // A frame clear of the stamp's place raises no message and is not printed.
            continue;
        }
        ASSERT_EQ(answers.requests.size(), 1u);
        EXPECT_EQ(answers.requests[0].text, c.told);
        EXPECT_EQ(answers.requests[0].flags, MessageBoxFlags::Exclamation);

        editor.action(TActionId::actPrint)->trigger();
        ASSERT_EQ(answers.requests.size(), 2u);
        EXPECT_EQ(answers.requests[1].text,
                  c.told + QStringLiteral("\r\nこのまま印刷しますか？  "));
        EXPECT_EQ(answers.requests[1].flags, MessageBoxFlags::YesNo);
        EXPECT_TRUE(fake_->jobs().empty());
    }
}

// A layout saved under a name that CP932 cannot hold whole stays the newest recent file once the
// editor is closed: the next opening offers it as the last file and opens it, and the settings
// file never names a "?" file in its place.
TEST_F(EditorPrinting, ALayoutNamedWithACharacterCp932LacksOpensAgainFromTheHistory) {
    // The name holds 𠮷, a character CP932 has no code for.
    const QString path = programState().LayoutFolder + "年賀状𠮷.gpl";
    {
        TEditorWindow& editor = openQuietly();
        senderPostcard(editor);
        editor.Page().SetFileName(QString());
        ASSERT_TRUE(EditorLayoutFiles().SaveLayoutFile(editor, path));
        // Closing the editor and flushing the deletion writes the settings file the check below
        // reads.
        editor.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(
        toWide(IniFile(programSettingsFile()).ReadString("LAYOUT", "History1", {})).contains('?'));

    TEditorWindow& editor = openQuietly();
    // The new editor offers the layout as the only recent file and opens it as the last file.
    EXPECT_EQ(editor.RecentFiles, QStringList{path});
    EXPECT_EQ(editor.Page().FileName(), path);
    EXPECT_TRUE(editor.Page().LayoutOpen());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("宛名印刷 - 年賀状𠮷"));
}

TEST_F(EditorPrinting, ALayoutWhosePaperWasDeletedOpensOnTheOldPaperAndSaysSoOnce) {
    TEditorWindow& editor = openQuietly();
    senderPostcard(editor);
    // FormatIndex -4 marks the paper as a user format that is gone, per the comment on this line.
    editor.Page().Paper().FormatIndex = -4; // a user format that is gone
    const QString path = programState().LayoutFolder + "消えた用紙.gpl";
    // The bytes are written directly, so saving does not replace the missing format before the
    // load.
    ASSERT_TRUE(writeWholeFile(path, WriteLayoutBytes(editor.Page(), {})));
    editor.Page().ClearLayout();
    editor.Page().SetLayoutOpen(false);

    MessageBoxRecorder answers;
    ASSERT_TRUE(EditorLayoutFiles().LoadLayoutFile(editor, path));
    EXPECT_TRUE(editor.Page().LayoutOpen());
    EXPECT_EQ(editor.Page().Texts().size(), 1u);
    QStringList said;
    for (const auto& request : answers.requests)
        said << request.text;
    // Said once, before the paper command takes over.
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.front(), DeletedPaperMessage(TPrintDataKind::AddressLayout));
    // The deleted-paper message is expected first among all messages, and exactly once.
    EXPECT_EQ(said.count(DeletedPaperMessage(TPrintDataKind::AddressLayout)), 1);
}

} // namespace
