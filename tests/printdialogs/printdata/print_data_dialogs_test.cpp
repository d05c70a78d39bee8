/*
 * Tests the open and save dialogs for print-data documents, the ".gpl" files in a per-kind folder,
 * through their lists, buttons, keys and title edits. The fixture starts each test with a fresh
 * folder of three address-layout documents. Helpers select entries and rename them in place the
 * way a user would. Expected message boxes and their answers are queued on ScriptedMessageBoxes.
 * The checks look at the list contents, at which files exist, and at whether the dialog stays open
 * and reports FilesChanged.
 */
#include "printdialogs/printdata/print_data_open_dialog.h"
#include "printdialogs/printdata/print_data_save_dialog.h"

#include "common/app/help_context.h"
#include "printdialogs/printdata/print_data_title_rules.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/printdialogs/printdata/print_data_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Rules = TPrintDataTitleRules;
// Most tests use this kind, the one SetUp fills the folder for.
constexpr auto Kind = TPrintDataKind::AddressLayout;

// Three address layouts: "年賀状" is the open one.
class PrintDataDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a fresh folder, and each document in it gets a 148 x 100 thumbnail, so
        // preview proportions can be checked.
        folder = freshPrintDataFolder(Kind);
        for (const char* title : {"年賀状", "暑中見舞い", "Party"})
            writePrintDataFile(folder + title + ".gpl", Kind, sampleThumbnail(148, 100));
    }

    QStringList titles(QTreeWidget* list) const {
        QStringList result;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            result << list->topLevelItem(i)->text(0);
        return result;
    }

    void select(QTreeWidget* list, const QString& title) {
        // Exactly one entry must match, so a duplicate or missing title fails the test here.
        const auto found = list->findItems(title, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.first());
    }

    // The open title editor: closed ones are deleted first (they wait for the event loop).
    QLineEdit* titleEditor(QTreeWidget* list) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Returns null when no title is being edited.
        return list->viewport()->findChild<QLineEdit*>();
    }

    // Renames the selected entry in place as a user would: start editing, type, Enter.
    void typeTitle(QTreeWidget* list, const QString& text) {
        QLineEdit* editor = titleEditor(list);
        ASSERT_NE(editor, nullptr) << "no title is being edited";
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over once the key has been handled, and the list judges
        // it once the editor has closed.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Checks the file on disk, not the list. The tests use it to tell a refused rename or delete
    // from a completed one.
    bool exists(const QString& title) const { return QFile::exists(folder + title + ".gpl"); }

    QString folder;
};

} // namespace

TEST_F(PrintDataDialogs, TheOpenDialogShowsTheThumbnailOfTheChosenDocument) {
    TPrintDataOpenDialog dialog;
    dialog.SetKind(Kind);
    dialog.SetPaperKind(TPaperKind::Envelope);
    EXPECT_EQ(helpContext(dialog), 75);
    dialog.SetCurrentName(QStringLiteral("年賀状"));
    // The list is not in the order the files were written. "Party" comes before "年賀状" (U+5E74),
    // which comes before "暑中見舞い" (U+6691).
    EXPECT_EQ(titles(dialog.lvFile), (QStringList{"Party", "年賀状", "暑中見舞い"}));
    EXPECT_EQ(dialog.GetSelectedName(), "年賀状");
    // The open document is selected, and neither delete nor rename is offered for it.
    EXPECT_FALSE(dialog.sbtnDelete->isEnabled() || dialog.sbtnRename->isEnabled());
    dialog.show();
    select(dialog.lvFile, QStringLiteral("Party"));
    EXPECT_TRUE(dialog.sbtnDelete->isEnabled() && dialog.sbtnRename->isEnabled());
    ASSERT_FALSE(dialog.PreviewBitmap().isNull());
    // 90 % of the 194-pixel panel's client area, centred; the picture keeps its proportions.
    const QRect box = dialog.pbxPreview->geometry();
    const QRect client = dialog.pnlPreview->contentsRect();
    EXPECT_NEAR(box.width(), 0.9 * client.width(), 1.0);
    EXPECT_NEAR(box.height(), box.width() * 100.0 / 148.0, 1.0);
    EXPECT_NEAR(box.center().y(), client.center().y(), 1.0);
    saveScreenshot(dialog, QStringLiteral("TPrintDataOpenDialog"));
    // A double-click on the current entry accepts the dialog from within exec.
    const WhenModal<TPrintDataOpenDialog> ok([](TPrintDataOpenDialog& shown) {
        emit shown.lvFile->itemDoubleClicked(shown.lvFile->currentItem(), 0);
    });
    dialog.hide(); // exec shows it modal
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSelectedName(), "Party");
    // Choosing a document renames and deletes nothing, so no change is reported.
    EXPECT_FALSE(dialog.FilesChanged());
}

// Both dialogs have a fixed size: each control lies wholly inside it, none over another.
TEST_F(PrintDataDialogs, EveryControlOfBothDialogsIsVisibleAtTheirSize) {
    TPrintDataOpenDialog open;
    TPrintDataSaveDialog save;
    const std::vector<std::pair<TPrintDataDialog*, std::vector<QWidget*>>> dialogs = {
        {&open,
         {open.lvFile, open.sbtnDelete, open.sbtnRename, open.pnlPreview, open.btnOK,
          open.btnCancel}},
        {&save,
         {save.edTitle, save.lvFile, save.sbtnDelete, save.sbtnRename, save.btnOK,
          save.btnCancel}}};
    for (const auto& [dialog, controls] : dialogs) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        dialog->SetKind(Kind);
        dialog->show();
        QCoreApplication::processEvents();
        std::vector<QRect> placed;
        for (QWidget* control : controls) {
            SCOPED_TRACE(control->objectName().toStdString());
            // Each control's rectangle is mapped into dialog coordinates so all of them can be
            // compared with the dialog's own rect.
            const QRect rect(control->mapTo(dialog, QPoint(0, 0)), control->size());
            EXPECT_TRUE(control->isVisible());
            EXPECT_FALSE(rect.isEmpty());
            EXPECT_TRUE(dialog->rect().contains(rect))
                << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
            // Each control is compared with every one placed before it, so any overlapping pair
            // fails.
            for (const QRect& other : placed)
                EXPECT_FALSE(rect.intersects(other));
            placed.push_back(rect);
        }
        saveScreenshot(*dialog, dialog == &open ? QStringLiteral("TPrintDataOpenDialog-controls")
                                                : QStringLiteral("TPrintDataSaveDialog-controls"));
        dialog->hide();
    }
}

TEST_F(PrintDataDialogs, AVanishedDocumentLeavesTheListWhenChosen) {
    TPrintDataOpenDialog dialog;
    dialog.SetKind(Kind);
    // The file is removed after SetKind has listed it. Selecting it then reports the missing file
    // and drops its entry.
    QFile::remove(folder + "Party.gpl");
    ScriptedMessageBoxes boxes;
    boxes.expect(Rules::FileNotFoundMessage);
    select(dialog.lvFile, QStringLiteral("Party"));
    EXPECT_EQ(titles(dialog.lvFile), (QStringList{"年賀状", "暑中見舞い"}));
}

TEST_F(PrintDataDialogs, AnUndecodableThumbnailLeavesThePreviewEmpty) {
    writePrintDataFile(folder + "broken.gpl", Kind, QByteArray("no jpeg"));
    TPrintDataOpenDialog dialog;
    dialog.SetKind(Kind);
    select(dialog.lvFile, QStringLiteral("broken"));
    // A thumbnail that will not decode leaves no picture and a 0 x 0 box. The entry can still be
    // deleted.
    EXPECT_TRUE(dialog.PreviewBitmap().isNull());
    EXPECT_EQ(dialog.pbxPreview->size(), QSize(0, 0));
    EXPECT_TRUE(dialog.sbtnDelete->isEnabled());
}

TEST_F(PrintDataDialogs, TheOpenDocumentIsNeitherRenamedNorDeleted) {
    TPrintDataOpenDialog dialog;
    dialog.SetKind(Kind);
    dialog.SetCurrentName(QStringLiteral("年賀状"));
    dialog.show();
    ScriptedMessageBoxes boxes;
    // The Delete key and the delete action are each refused with the same message. F2 then starts
    // editing, and the finished rename is refused too: three messages in all.
    boxes.expect(Rules::OpenFileDeleteMessage).expect(Rules::OpenFileDeleteMessage);
    QTest::keyClick(dialog.lvFile, Qt::Key_Delete);
    dialog.actDelete->trigger();
    QTest::keyClick(dialog.lvFile, Qt::Key_F2);
    boxes.expect(Rules::OpenFileRenameMessage);
    typeTitle(dialog.lvFile, QStringLiteral("新年"));
    EXPECT_TRUE(exists(QStringLiteral("年賀状")));
    // The entry and the file both keep the open document's title.
    EXPECT_EQ(dialog.lvFile->currentItem()->text(0), "年賀状");
    EXPECT_FALSE(dialog.FilesChanged());
    EXPECT_EQ(boxes.requests().size(), 3u);
    EXPECT_EQ(boxes.requests()[0].caption, "Moxtiel2017 Ver.21.5");
}

TEST_F(PrintDataDialogs, RenamingInPlaceChecksTheTitleAndRenamesTheFile) {
    TPrintDataOpenDialog dialog;
    dialog.SetKind(Kind);
    dialog.show();
    select(dialog.lvFile, QStringLiteral("Party"));

    // Another entry's title in other letter case: refused, and the title is edited again.
    dialog.sbtnRename->click();
    ScriptedMessageBoxes boxes;
    boxes.expect(Rules::TitleExistsMessage);
    typeTitle(dialog.lvFile, QStringLiteral("年賀状"));
    ASSERT_NE(titleEditor(dialog.lvFile), nullptr) << "editing starts again";
    boxes.expect(Rules::ForbiddenCharacterMessage());
    typeTitle(dialog.lvFile, QStringLiteral("a/b"));
    // Escape belongs to the editor: it ends the editing, not the dialog.
    QTest::keyClick(titleEditor(dialog.lvFile), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(exists(QStringLiteral("Party")));

    dialog.actRename->trigger();
    // The title is trimmed before it is compared, so "  Party  " renames nothing.
    typeTitle(dialog.lvFile, QStringLiteral("  Party  "));
    EXPECT_FALSE(dialog.FilesChanged()) << "blanks around the title change nothing";

    QTest::keyClick(dialog.lvFile, Qt::Key_F2);
    // The blanks around " 忘年会 " are trimmed before the file is renamed.
    typeTitle(dialog.lvFile, QStringLiteral(" 忘年会 "));
    EXPECT_TRUE(dialog.isVisible()) << "Enter ends the editing, not the dialog";
    EXPECT_TRUE(exists(QStringLiteral("忘年会")));
    EXPECT_FALSE(exists(QStringLiteral("Party")));
    EXPECT_EQ(dialog.GetSelectedName(), "忘年会");
    EXPECT_TRUE(dialog.FilesChanged());
}

TEST_F(PrintDataDialogs, ARenameTheFileSystemRefusesIsReportedAndChangesNothing) {
    // A file of that name that is no document of the kind is not overwritten.
    QFile stray(folder + "stray.gpl");
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("no magic here");
    stray.close();
    TPrintDataOpenDialog dialog;
    dialog.SetKind(Kind);
    dialog.show();
    select(dialog.lvFile, QStringLiteral("Party"));
    dialog.sbtnRename->click();
    ScriptedMessageBoxes boxes;
    boxes.expect(Rules::RenameFailedMessage);
    // Renaming onto the stray file is refused with RenameFailedMessage. The file, the entry and
    // the selection stay "Party".
    typeTitle(dialog.lvFile, QStringLiteral("stray"));
    EXPECT_TRUE(exists(QStringLiteral("Party")));
    EXPECT_EQ(dialog.GetSelectedName(), "Party");
    EXPECT_FALSE(dialog.FilesChanged());
}

TEST_F(PrintDataDialogs, DeletingAsksFirstAndTakesTheEntryOff) {
    TPrintDataSaveDialog dialog;
    dialog.SetKind(Kind);
    dialog.show();
    select(dialog.lvFile, QStringLiteral("暑中見舞い"));
    EXPECT_EQ(dialog.edTitle->text(), "暑中見舞い") << "a chosen entry gives its title";
    ScriptedMessageBoxes boxes;
    // The first question is answered No and keeps the file. The Delete key asks again, is answered
    // Yes, and removes both the file and the entry.
    boxes.expect(Rules::DeleteQuestion, MessageBoxResult::No)
        .expect(Rules::DeleteQuestion, MessageBoxResult::Yes);
    dialog.sbtnDelete->click();
    EXPECT_TRUE(exists(QStringLiteral("暑中見舞い")));
    QTest::keyClick(dialog.lvFile, Qt::Key_Delete);
    EXPECT_FALSE(exists(QStringLiteral("暑中見舞い")));
    EXPECT_EQ(titles(dialog.lvFile), (QStringList{"Party", "年賀状"}));
    EXPECT_TRUE(dialog.FilesChanged());
    // The delete question defaults to No.
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::YesNoDefaultNo);
}

TEST_F(PrintDataDialogs, SavingKeepsTheDialogOpenUntilTheTitleIsUsable) {
    TPrintDataSaveDialog dialog;
    dialog.SetKind(Kind);
    dialog.SetCurrentName(QStringLiteral("年賀状"));
    EXPECT_EQ(dialog.edTitle->text(), "年賀状");
    // The cursor is placed after the three characters of the current name.
    EXPECT_EQ(dialog.edTitle->cursorPosition(), 3);
    dialog.show();
    ScriptedMessageBoxes boxes;

    dialog.edTitle->setText(QStringLiteral("   "));
    dialog.btnOK->click();
    // A title of blanks only is refused without any message.
    EXPECT_TRUE(dialog.isVisible()) << "an empty title stays without a message";

    boxes.expect(Rules::ForbiddenCharacterMessage());
    dialog.edTitle->setText(QStringLiteral("a|b"));
    dialog.btnOK->click();
    EXPECT_TRUE(dialog.isVisible());

    boxes.expect(Rules::OverwriteQuestion, MessageBoxResult::No);
    // " Party " trims to an existing document, so overwriting is asked with plain Yes/No flags. No
    // keeps the dialog open.
    dialog.edTitle->setText(QStringLiteral(" Party "));
    dialog.btnOK->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(boxes.requests().back().flags, MessageBoxFlags::YesNo);

    boxes.expect(Rules::OverwriteQuestion, MessageBoxResult::Yes);
    // Yes accepts the dialog, and GetTitle returns the trimmed title.
    dialog.btnOK->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetTitle(), "Party");
}

// File names tell letter cases apart: "party" beside "Party" is another file, saved without a
// question, and "party" is asked about once a file of exactly that name is there.
TEST_F(PrintDataDialogs, SavingBesideATitleInOtherLetterCaseAsksOnlyWhenItExists) {
    for (const bool present : {false, true}) {
        if (present)
            writePrintDataFile(folder + "party.gpl", Kind, sampleThumbnail(148, 100));
        TPrintDataSaveDialog dialog;
        dialog.SetKind(Kind);
        dialog.show();
        ScriptedMessageBoxes boxes;
        if (present)
            boxes.expect(Rules::OverwriteQuestion, MessageBoxResult::Yes);
        // The first pass has no "party.gpl" and saves without a question. The second pass writes
        // one first and expects exactly one overwrite question.
        dialog.edTitle->setText(QStringLiteral("party"));
        dialog.btnOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(boxes.requests().size(), present ? 1u : 0u) << present;
    }
}

// Two titles with characters Shift-JIS lacks are two documents to saving, renaming and the open
// document alike.
TEST_F(PrintDataDialogs, TitlesWithCharactersShiftJisLacksAreToldApart) {
    const QString yoshi = QStringLiteral("年賀状𠮷");
    const QString hokke = QStringLiteral("年賀状𩸽");
    writePrintDataFile(folder + yoshi + ".gpl", Kind, sampleThumbnail(148, 100));
    {
        TPrintDataSaveDialog dialog;
        dialog.SetKind(Kind);
        dialog.show();
        ScriptedMessageBoxes boxes;
        dialog.edTitle->setText(hokke);
        dialog.btnOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(boxes.requests().empty()) << "saved beside the other, without a question";
    }
    TPrintDataOpenDialog dialog;
    dialog.SetKind(Kind);
    dialog.SetCurrentName(QStringLiteral("年賀状"));
    dialog.show();
    ScriptedMessageBoxes boxes;
    select(dialog.lvFile, QStringLiteral("Party"));
    dialog.sbtnRename->click();
    // Renaming "Party" to the second title leaves the first title's file in place.
    typeTitle(dialog.lvFile, hokke);
    EXPECT_TRUE(exists(hokke));
    EXPECT_TRUE(exists(yoshi));
    EXPECT_FALSE(exists(QStringLiteral("Party")));

    // With one of them open, the other is renamed.
    dialog.SetCurrentName(hokke);
    select(dialog.lvFile, yoshi);
    EXPECT_TRUE(dialog.sbtnRename->isEnabled());
    dialog.sbtnRename->click();
    typeTitle(dialog.lvFile, QStringLiteral("年賀状吉"));
    EXPECT_TRUE(exists(QStringLiteral("年賀状吉")));
    EXPECT_FALSE(exists(yoshi));
    EXPECT_TRUE(exists(hokke));
    EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(PrintDataDialogs, TheTitleEditTakesAtMostOneHundredBytes) {
    TPrintDataSaveDialog dialog;
    // The Design folder has no documents, so its list is empty.
    dialog.SetKind(TPrintDataKind::Design);
    EXPECT_EQ(helpContext(dialog), 97);
    EXPECT_EQ(dialog.lvFile->topLevelItemCount(), 0);
    dialog.show();
    dialog.edTitle->setFocus();
    // Each 漢 is two bytes in Shift-JIS, so the 100-byte limit keeps 50 of the 60 inserted.
    dialog.edTitle->insert(QString(60, u'漢'));
    EXPECT_EQ(dialog.edTitle->text(), QString(50, u'漢'));
    dialog.edTitle->setText(QStringLiteral("新しい文面"));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PrintDataDialogs, OkNeedsAChosenDocumentInTheOpenDialog) {
    // A fresh business-card folder has no documents, so OK has nothing to choose, keeps the dialog
    // open and leaves the name empty. Only Cancel closes the dialog.
    freshPrintDataFolder(TPrintDataKind::BusinessCard);
    TPrintDataOpenDialog dialog;
    dialog.SetKind(TPrintDataKind::BusinessCard);
    EXPECT_EQ(helpContext(dialog), 90);
    dialog.show();
    dialog.btnOK->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetSelectedName(), "");
    dialog.btnCancel->click();
    EXPECT_FALSE(dialog.isVisible());
}
