/*
 * Runs the list editor dialog against a data module connected to a fresh data folder, with the
 * department and post lists filled and saved first. The tests click its buttons or call its click
 * handlers, then read back the list widget, the name field and the saved files. Message boxes are
 * scripted, so each expected text must match exactly, and the scripted answer decides which path
 * the dialog takes.
 */
#include "common/controls/input_list.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/controls/unkept_characters.h"
#include "common/data/data_module.h"
#include "common/data/history_data.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Reads a history list in stored order, converting each entry to a wide string for comparison.
QStringList entriesOf(const THistoryData& history) {
    QStringList entries;
    for (std::int32_t i = 0; i < history.GetCount(); ++i)
        entries << toWide(history.GetItem(i));
    return entries;
}

QStringList shownEntries(const TInputList& dialog) {
    QStringList entries;
    for (int i = 0; i < dialog.lbxList->count(); ++i)
        entries << dialog.lbxList->item(i)->text();
    return entries;
}

// Selected rows in ascending order, so they can be compared with the selection the rules keep.
QList<int> shownSelection(const TInputList& dialog) {
    QList<int> rows;
    for (int i = 0; i < dialog.lbxList->count(); ++i)
        if (dialog.lbxList->item(i)->isSelected())
            rows << i;
    return rows;
}

// The six lists in a data folder of the test's own: departments and posts with entries.
class InputListDialog : public testing::Test {
protected:
    void SetUp() override {
        const QString root = QString::fromStdString(testRootFolder()) + "/";
        programState().setDataFolder(root + "Data/");
        QDir().mkpath(programState().HistoryFolder);
        // Keyword slot 5 becomes the caption of tab 3.
        programState().KeywordCaptions[5] = ansiFromUtf8("趣味");
        module = new TDMZelmot215;
        // The global is pointed at the same module, so code that reaches it through DMZelmot215
        // sees this test's stores. TearDown deletes it through module.
        DMZelmot215 = module;
        module->CreateStores();
        ASSERT_TRUE(module->Connect());
        fill(*module->DptmntHistory, {"総務部", "営業部", "経理部", "開発部"});
        fill(*module->PostHistory, {"部長", "課長"});
    }
    void TearDown() override { delete module; }

    static void fill(THistoryData& history, std::initializer_list<const char*> names) {
        for (const char* name : names)
            history.Add(ansiFromUtf8(name), 0);
        // Saving to file means each dialog starts from the stored list, and a write made by OK
        // shows up as a new modification time.
        ASSERT_TRUE(history.Save());
    }
    static QDateTime modified(const THistoryData& history) {
        return QFileInfo(history.FileName()).lastModified();
    }
    // Clearing first makes the given rows the whole selection.
    static void select(TInputList& dialog, QList<int> rows) {
        dialog.lbxList->clearSelection();
        for (int row : rows)
            dialog.lbxList->item(row)->setSelected(true);
    }
    // A dialog on a list, shown and active.
    static void open(TInputList& dialog, int list) {
        dialog.SelectList(list);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }

    TDMZelmot215* module = nullptr;
};

TEST_F(InputListDialog, AddRenameDeleteAndMoveOnTheShownList) {
    ScriptedMessageBoxes boxes;
    TInputList dialog;
    open(dialog, 0);
    EXPECT_EQ(dialog.tabctlInputList->tabText(3), " 趣味 ");
    // Department names may be up to 100 characters long; the posts tab sets 50.
    EXPECT_EQ(dialog.edtName->maxLength(), 100);
    EXPECT_EQ(shownEntries(dialog), (QStringList{"総務部", "営業部", "経理部", "開発部"}));
    EXPECT_TRUE(dialog.edtName->hasFocus());

    dialog.edtName->setText("  人事部 ");
    // Enter with text in the field adds the trimmed name at the top, selects it and empties the
    // field.
    QTest::keyClick(dialog.edtName, Qt::Key_Return);
    EXPECT_EQ(shownEntries(dialog).front(), "人事部");
    EXPECT_EQ(shownSelection(dialog), QList<int>{0});
    EXPECT_TRUE(dialog.edtName->text().isEmpty());

    boxes.expect("既に同じ名称が登録されています  ");
    dialog.edtName->setText("人事部");
    dialog.bbtnAdd->click();
    EXPECT_EQ(boxes.requests().back().caption, "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(shownEntries(dialog).size(), 5);

    // Renamed to its own text: accepted.
    select(dialog, {1});
    dialog.edtName->setText("総務部");
    dialog.bbtnUpdate->click();
    EXPECT_EQ(shownEntries(dialog).at(1), "総務部");
    EXPECT_TRUE(dialog.edtName->text().isEmpty());

    // 2 and 3 up: they stand at 1 and 2, still selected; with the first selected, nothing.
    select(dialog, {2, 3});
    // After the add the list is 人事部, 総務部, 営業部, 経理部, 開発部, so the selected rows are 営業部 and 経理部.
    dialog.bbtnUpClick();
    EXPECT_EQ(shownEntries(dialog),
              (QStringList{"人事部", "営業部", "経理部", "総務部", "開発部"}));
    EXPECT_EQ(shownSelection(dialog), (QList<int>{1, 2}));
    select(dialog, {0, 2});
    // Row 0 is selected, so up is disabled and the click below leaves the order alone.
    EXPECT_FALSE(dialog.bbtnUp->isEnabled());
    dialog.bbtnUpClick();
    EXPECT_EQ(shownEntries(dialog).front(), "人事部");

    select(dialog, {0, 4});
    // Deleting the first and last of five leaves three entries and no selection, so both move
    // buttons turn off.
    dialog.bbtnDelete->click();
    EXPECT_EQ(shownEntries(dialog), (QStringList{"営業部", "経理部", "総務部"}));
    EXPECT_FALSE(dialog.bbtnUp->isEnabled() || dialog.bbtnDown->isEnabled());

    // Double click takes an entry into the name field.
    dialog.lbxList->setCurrentRow(1);
    dialog.lbxListDblClick();
    EXPECT_EQ(dialog.edtName->text(), "経理部");
    // The caret goes to the end of the three-character name.
    EXPECT_EQ(dialog.edtName->cursorPosition(), 3);
    saveScreenshot(dialog, "TInputList");
}

// The lists are kept in CP932: a name with a character Shift-JIS lacks is asked about as the
// record editor asks, and the list shows the name as it will be stored.
TEST_F(InputListDialog, ANameWithACharacterShiftJisLacksIsAskedAboutBeforeItIsListed) {
    TInputList dialog;
    open(dialog, 0);
    const QString question = UnkeptCharactersQuestion({{"部署", {"𠮷"}}});
    dialog.edtName->setText("𠮷野部");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::No);
        dialog.bbtnAdd->click();
    }
    EXPECT_EQ(shownEntries(dialog).size(), 4);
    // Answering No leaves the list unchanged and selects the character that cannot be kept.
    EXPECT_EQ(dialog.edtName->selectedText(), "𠮷");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::Yes);
        dialog.bbtnAdd->click();
    }
    // Answering Yes lists the name as it will be stored, with the character replaced by a question
    // mark.
    EXPECT_EQ(shownEntries(dialog).front(), "?野部");
    // A rename asks the same.
    select(dialog, {1});
    dialog.edtName->setText("𠮷務部");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, MessageBoxResult::No);
        dialog.bbtnUpdate->click();
    }
    EXPECT_EQ(shownEntries(dialog).at(1), "総務部");
    dialog.btnOk->click();
    // Reading the saved file anew proves that OK wrote the replaced name and did not only show it.
    THistoryData reread(module->DptmntHistory->FileName(), false, 100);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(entriesOf(reread).front(), "?野部");
}

TEST_F(InputListDialog, SwitchingTabsKeepsTextSelectionAndEdits) {
    TInputList dialog;
    open(dialog, 0);
    dialog.edtName->setText("人事部");
    dialog.bbtnAddClick();
    dialog.edtName->setText("途中");
    select(dialog, {2, 3});
    // Tab 1 is the post list, with its own entries, an empty field and a 50-character limit.
    dialog.tabctlInputList->setCurrentIndex(1);
    EXPECT_EQ(shownEntries(dialog), (QStringList{"部長", "課長"}));
    EXPECT_EQ(dialog.edtName->maxLength(), 50);
    EXPECT_TRUE(dialog.edtName->text().isEmpty());
    // Back on tab 0, the added entry, the half-typed text and the selection are all as they were
    // left.
    dialog.tabctlInputList->setCurrentIndex(0);
    EXPECT_EQ(shownEntries(dialog).front(), "人事部");
    EXPECT_EQ(dialog.edtName->text(), "途中");
    EXPECT_EQ(shownSelection(dialog), (QList<int>{2, 3}));
    EXPECT_EQ(dialog.edtName->maxLength(), 100);
}

TEST_F(InputListDialog, OkWritesOnlyTheChangedListsDatedFromFirstToLast) {
    const QDateTime departmentsBefore = modified(*module->DptmntHistory);
    TInputList dialog;
    open(dialog, 0);
    dialog.tabctlInputList->setCurrentIndex(1);
    dialog.edtName->setText("係長");
    dialog.bbtnAddClick();
    const QDateTime start = QDateTime::currentDateTime();
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Starting with every bit set proves that GetChangedLists writes the value and does not just
    // leave it.
    std::uint8_t changed = 0xFF;
    dialog.GetChangedLists(changed);
    // Only bit 1 is set, for the post list edited on tab 1.
    EXPECT_EQ(changed, 0b000010);

    // The unchanged department list keeps its file's old modification time.
    EXPECT_EQ(modified(*module->DptmntHistory), departmentsBefore);
    // One second of slack lets a file time kept in whole seconds still count as after start.
    EXPECT_GE(modified(*module->PostHistory).addSecs(1), start);
    THistoryData reread(module->PostHistory->FileName(), false, 50);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(entriesOf(reread), (QStringList{"係長", "部長", "課長"}));
}

TEST_F(InputListDialog, CancelAfterChangesAsksAndEnterInAnEmptyNameMovesOn) {
    ScriptedMessageBoxes boxes;
    TInputList dialog;
    open(dialog, 1);
    // With nothing changed, Enter in the empty field moves on to Cancel; after an add it moves to
    // OK.
    QTest::keyClick(dialog.edtName, Qt::Key_Return);
    EXPECT_TRUE(dialog.btnCancel->hasFocus()) << "nothing changed";

    dialog.edtName->setFocus();
    dialog.edtName->setText("係長");
    dialog.bbtnAddClick();
    dialog.tabctlInputList->setCurrentIndex(3);
    dialog.edtName->setText("釣り");
    dialog.bbtnAddClick();
    QTest::keyClick(dialog.edtName, Qt::Key_Return);
    EXPECT_TRUE(dialog.btnOk->hasFocus()) << "a list changed";

    // The question lists the captions of the two changed lists, tab 1 and tab 3.
    boxes.expect(" 役職   \r\n 趣味   \r\n\r\n以上のリストが変更されています  \r\n"
                 "このままキャンセルすると変更内容が破棄されますが  \r\nよろしいですか？  ",
                 MessageBoxResult::No);
    dialog.btnCancel->click();
    EXPECT_EQ(boxes.requests().back().flags, 292u);
    // Answering No keeps the dialog open with the edits in place.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(shownEntries(dialog).front(), "釣り");

    boxes.expect(QString(), MessageBoxResult::Yes);
    // Escape asks like Cancel does, and answering Yes closes the dialog as rejected.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The module's post list still holds only its two saved entries, so the discarded edits never
    // reached it.
    EXPECT_EQ(entriesOf(*module->PostHistory), (QStringList{"部長", "課長"}));
}

TEST_F(InputListDialog, TheWheelOverTheTabsTurnsThemRound) {
    TInputList dialog;
    open(dialog, 5);
    const QRect tab = dialog.tabctlInputList->tabRect(5);
    // A negative vertical delta turns the wheel towards the user; on the last tab, 5, this wraps
    // to the first.
    QWheelEvent towardsUser(tab.center(), dialog.tabctlInputList->mapToGlobal(tab.center()), {},
                            {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dialog.tabctlInputList, &towardsUser);
    EXPECT_EQ(dialog.tabctlInputList->currentIndex(), 0);
    QWheelEvent away(tab.center(), dialog.tabctlInputList->mapToGlobal(tab.center()), {}, {0, 120},
                     Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // Turning the wheel away from the user on the first tab wraps back to the last.
    QApplication::sendEvent(dialog.tabctlInputList, &away);
    EXPECT_EQ(dialog.tabctlInputList->currentIndex(), 5);
}

} // namespace
