/*
 * Tests how the address layout editor's commands reach the open address book and the formatting
 * dialogs. SetUp points the program's folders at the catalogue fixture and creates them. It then
 * installs the sample book as the open book and adds an actInquiry action to the owner widget,
 * which records the book's first selected row. openLayout opens an editor and starts a postcard
 * layout on the first catalogue format. run refreshes the actions, requires the command to be
 * enabled and triggers it. Modal dialogs are answered by WhenModal callbacks.
 */
#include "printeditors/windows/editor_format_wiring.h"

#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/data/open_book.h"
#include "platform/ini_file.h"
#include "printdialogs/dataform/data_form_dialog.h"
#include "printdialogs/dataform/layout_detail_dialog.h"
#include "printdialogs/paperformat/new_layout_dialog.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/paper/new_layout.h"
#include "printeditors/windows/editor_window.h"
#include "printeditors/windows/open_print_editor.h"
#include "tests/printdialogs/paperformat/catalogue_fixture.h"
#include "tests/printeditors/core/page_edit_fixture.h"
#include "tests/printeditors/core/sample_book_fixture.h"
#include "tests/printeditors/windows/quiet_editor.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The address layout editor opened from an address-book window over a book of three records,
// with a postcard layout of the test catalogue open.
class FormatWiring : public testing::Test {
protected:
    void SetUp() override {
        ProgramState& state = programState();
        state.ExeFolder = papers.exeFolder;
        state.SettingsFolder = papers.dataFolder + "settings/";
        state.setDataFolder(papers.dataFolder);
        for (const QString& folder : {state.SettingsFolder, state.LayoutFolder})
            QDir().mkpath(folder);
        sample.create();
        // The book open before the test is kept so that TearDown can put it back.
        previousBook = setOpenBook(&book);
        inquiry = new QAction(&owner);
        inquiry->setObjectName("actInquiry");
        QObject::connect(inquiry, &QAction::triggered,
                         [this] { inquiredRows.push_back(book.GetFirstSelectedRow()); });
    }

    void TearDown() override {
        // The windows are destroyed and their deferred deletes flushed before the previous book is
        // restored, so no editor is left holding the sample book.
        destroyModelessWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setOpenBook(previousBook);
    }

    TEditorWindow& openLayout() {
        TEditorWindow* editor = &OpenEditorQuietly(TPrintDataKind::AddressLayout, &owner);
        TNewLayoutChoice postcard;
        postcard.paper.FormatIndex = 0;
        postcard.paper.PaperFormat = papers.catalogue.Formats[0];
        StartNewLayout(editor->Page(), postcard, papers.exeFolder, editor->Printer(),
                       editor->Filler());
        editor->sbxPreviewResize();
        editor->RefreshPage();
        return *editor;
    }

    static void run(TEditorWindow& editor, TActionId command) {
        editor.refreshActions();
        // A failed ASSERT here returns only from run, so the calling test goes on.
        ASSERT_TRUE(editor.action(command)->isEnabled()) << ActionName(command).toStdString();
        editor.action(command)->trigger();
    }

    CatalogueFixture papers;
    SampleBook sample;
    TOpenBook& book = sample.book;
    TOpenBook* previousBook = nullptr;
    QWidget owner;
    QAction* inquiry = nullptr;
    std::vector<int> inquiredRows;
};

TEST_F(FormatWiring, TheRecordCommandsWalkTheBookAndEditDataOpensTheShownRecord) {
    TEditorWindow& editor = openLayout();
    editor.refreshActions();
    // At the start, First and Prior are disabled, and the first Next selects row 0.
    EXPECT_FALSE(editor.action(TActionId::actFirst)->isEnabled());
    EXPECT_FALSE(editor.action(TActionId::actPrior)->isEnabled());

    run(editor, TActionId::actNext);
    EXPECT_EQ(book.SelectedRows(), QList<int>{0});
    run(editor, TActionId::actNext);
    run(editor, TActionId::actPrior);
    run(editor, TActionId::actLast);
    EXPECT_EQ(book.SelectedRows(), QList<int>{2});
    editor.refreshActions();
    EXPECT_FALSE(editor.action(TActionId::actNext)->isEnabled());
    EXPECT_FALSE(editor.action(TActionId::actLast)->isEnabled());
    run(editor, TActionId::actFirst);
    EXPECT_EQ(book.SelectedRows(), QList<int>{0});
    saveScreenshot(editor, "editor-first-record");

    // Rows 1 and 2 are selected. Edit Data must inquire for row 1, the first selected row, and
    // leave only that row selected.
    book.SelectRow(1, true, false);
    book.SetRowSelected(2, true);
    run(editor, TActionId::actEditData);
    EXPECT_EQ(inquiredRows, std::vector<int>{1});
    EXPECT_EQ(book.SelectedRows(), QList<int>{1});
}

TEST_F(FormatWiring, TheFormattingDialogsShowTheLayoutsRecordAndHandBackTheirAnswer) {
    TEditorWindow& editor = openLayout();
    // Modified is cleared first, so that the check below shows it was the accepted data form that
    // set it.
    editor.Page().SetModified(false);
    {
        WhenModal<TDataFormDialog> dialog([&](TDataFormDialog& form) {
            saveScreenScreenshot({&editor, &form}, "editor-data-form-dialog");
            form.accept();
        });
        run(editor, TActionId::actDataForm);
    }
    EXPECT_TRUE(editor.Page().Modified());
    {
        WhenModal<TLayoutDetailDialog> dialog([&](TLayoutDetailDialog& detail) {
            saveScreenScreenshot({&editor, &detail}, "editor-layout-detail-dialog");
            detail.SetShowCorp(false);
            detail.accept();
        });
        run(editor, TActionId::actDetail);
    }
    // Hiding the company in the detail dialog is expected to leave the fifth individual frame
    // invisible.
    EXPECT_EQ(editor.Page().IndividualFrames()[4]->GetVisible(), 0);
}

TEST_F(FormatWiring, ThePaperChangeAsksWhetherTheFramesFollowThePaper) {
    // Each answer gets its own editor, which is closed and flushed at the end of the loop so the
    // next pass starts fresh.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        TEditorWindow& editor = openLayout();
        TDrawRect* figure = placeFreeFrame(editor.Page(), TFrameKind::Figure, {300, 20, 370, 60});
        // The undo step pushed here is a placeholder. The empty undo list checked later shows that
        // the paper change cleared the history.
        editor.Page().UndoList().Push(std::make_unique<TUndoDatas>(UndoActionChange));
        QString question;
        {
            WhenModal<TNewLayoutDialog> paper([&](TNewLayoutDialog& chooser) {
                chooser.cbxPaperKind->setCurrentIndex(1);
                chooser.lbEnvelope->setCurrentRow(0);
                chooser.SelectFormat();
                saveScreenScreenshot({&editor, &chooser}, "editor-paper-change-to-envelope");
                chooser.btnOk->click();
            });
            WhenModal<QMessageBox> ask([&](QMessageBox& box) {
                question = box.text();
                if (yes)
                    saveScreenScreenshot({&editor, &box}, "editor-paper-change-scale-question");
                // Yes is the default button, No the other one.
                for (QAbstractButton* button : box.buttons())
                    if ((button == box.defaultButton()) == yes) {
                        button->click();
                        break;
                    }
            });
            run(editor, TActionId::actFormat);
        }
        TEditorPage& page = editor.Page();
        EXPECT_EQ(question, "配置されている枠を、新しい用紙にあわせて拡大/縮小しますか？　");
        EXPECT_EQ(page.Paper().PaperFormat.Kind, PaperKinds::Envelope);
        EXPECT_EQ(page.UndoList().Count(), 0);
        EXPECT_GT(page.Zoom(), 0.0);
        const TRect moved = figure->GetRect();
        // With Yes, the 70-wide figure is scaled to the new paper. With No, it keeps its width and
        // is only moved.
        if (yes)
            EXPECT_NE(moved.Width(), 70);
        else
            EXPECT_EQ(moved.Width(), 70);
        saveScreenshot(editor,
                       yes ? "editor-envelope-frames-scaled" : "editor-envelope-frames-pushed-in");
        page.SetModified(false);
        editor.close();
        // The closed editor's deferred delete is flushed here, so it is gone before the next pass
        // opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
