/*
 * Tests the TExportItemSelect dialog. SetItems fills a checkable list from item triples, the
 * buttons move the current row or re-sort and tick rows, and GetItems reads back each item's Id
 * and Output. The first test checks order and ticks after each move. The second runs the dialog
 * modally through WhenModal: OK is refused while nothing is ticked, and Return in the list moves
 * focus to OK instead of closing the dialog.
 */
#include "phonesearch/searchwindow/export_item_select.h"

#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Renders each row as "+" or "-" for its tick, then its text, so one comparison checks both order
// and ticks.
QStringList rows(const TExportItemSelect& dialog) {
    QStringList texts;
    for (int row = 0; row < dialog.lvExportItem->count(); ++row) {
        const QListWidgetItem* item = dialog.lvExportItem->item(row);
        texts << (item->checkState() == Qt::Checked ? "+" : "-") + item->text();
    }
    return texts;
}

} // namespace

TEST(TExportItemSelect, MovesTicksAndTheTableOrder) {
    TExportItemSelect dialog(nullptr);
    // The third value sets the tick, so the 0 item starts unticked. The dialog opens with row 0
    // current.
    dialog.SetItems({{14, 14, 1}, {0, 0, 0}, {12, 12, 1}, {3, 3, 1}});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "出力項目の設定");
    EXPECT_EQ(dialog.lvExportItem->currentRow(), 0);
    EXPECT_EQ(rows(dialog), QStringList({"+初期掲載年月", "-電話番号", "+名前", "+郵便番号"}));

    dialog.bbtnUp->click();
    EXPECT_EQ(dialog.lvExportItem->currentRow(), 0) << "nothing above the top";
    // Bottom moves the current row to the end; the row stays current and selected at index 3.
    dialog.bbtnBottom->click();
    EXPECT_EQ(rows(dialog), QStringList({"-電話番号", "+名前", "+郵便番号", "+初期掲載年月"}));
    EXPECT_EQ(dialog.lvExportItem->currentRow(), 3);
    EXPECT_TRUE(dialog.lvExportItem->item(3)->isSelected());
    // From row 3, Up moves the row to index 2 and Top moves it to index 0, which restores the
    // starting order.
    dialog.bbtnUp->click();
    dialog.bbtnTop->click();
    EXPECT_EQ(rows(dialog), QStringList({"+初期掲載年月", "-電話番号", "+名前", "+郵便番号"}));
    dialog.lvExportItem->setCurrentRow(1);
    dialog.bbtnDown->click();
    EXPECT_EQ(dialog.lvExportItem->currentRow(), 2);
    // A double click toggles the tick of the current row, the one that Down moved to index 2.
    dialog.lvExportItemDblClick();
    EXPECT_EQ(rows(dialog), QStringList({"+初期掲載年月", "+名前", "+電話番号", "+郵便番号"}));
    dialog.lvExportItem->item(0)->setCheckState(Qt::Unchecked);

    // Re-sort puts rows back in ascending Id order (0, 3, 12, 14), keeps each tick and makes row 0
    // current.
    dialog.bbtnReSort->click();
    EXPECT_EQ(rows(dialog), QStringList({"+電話番号", "+郵便番号", "+名前", "-初期掲載年月"}));
    EXPECT_EQ(dialog.lvExportItem->currentRow(), 0);
    std::vector<TExportItemEntry> items;
    dialog.GetItems(items);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].Id, 3);
    EXPECT_EQ(items[3].Output, 0);
    // All ticks every row and leaves the order alone.
    dialog.bbtnAll->click();
    EXPECT_EQ(rows(dialog), QStringList({"+電話番号", "+郵便番号", "+名前", "+初期掲載年月"}));
    saveScreenshot(dialog, "TExportItemSelect");
}

TEST(TExportItemSelect, OkNeedsATickedItemAndEnterGoesToOk) {
    TExportItemSelect dialog(nullptr);
    dialog.SetItems({{0, 0, 0}, {1, 1, 0}});
    const WhenModal<TExportItemSelect> run([](TExportItemSelect& shown) {
        ScriptedMessageBoxes boxes;
        // Clicking OK with nothing ticked must show exactly this message and leave the dialog
        // open.
        boxes.expect("出力する項目は１つ以上選択してください  ");
        shown.btnOk->click();
        EXPECT_TRUE(shown.isVisible());
        shown.lvExportItem->setFocus();
        QTest::keyClick(shown.lvExportItem, Qt::Key_Return);
        EXPECT_EQ(shown.focusWidget(), shown.btnOk);
        // Once one item is ticked, OK accepts, and GetItems reports Output 1 for it.
        shown.lvExportItem->item(1)->setCheckState(Qt::Checked);
        shown.btnOk->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    std::vector<TExportItemEntry> items;
    dialog.GetItems(items);
    EXPECT_EQ(items[1].Output, 1);
}
