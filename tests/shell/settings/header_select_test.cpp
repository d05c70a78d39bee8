/*
 * Drives the column-choice dialog through its list widget and buttons, then checks the column
 * order and check marks it reports through rules().Columns and GetColumns. SetUp fills the keyword
 * captions in programState before SetColumns loads the default column set, because the texts of
 * the keyword rows are built from those captions. Each test sets the current row with focusRow,
 * clicks a button and compares column ids by position. The expectations assume that the default
 * order puts id n in row n.
 */
#include "shell/settings/header_select.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/address_fields.h"
#include "common/data/list_columns.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Collects the column ids in list order, so a whole arrangement can be compared with a single
// EXPECT_EQ.
std::vector<int> ids(const TColumnSettings& columns) {
    std::vector<int> list;
    for (const TColumnSetting& column : columns)
        list.push_back(column.Id);
    return list;
}

class HeaderSelectTest : public testing::Test {
protected:
    void SetUp() override {
        // Keyword captions are numbered from 1, so slot i gets the default caption of keyword i +
        // 1.
        for (int i = 0; i < KeywordCount; ++i)
            programState().KeywordCaptions[i] = TListColumns::DefaultKeywordCaption(i + 1);
        dialog.SetColumns(TListColumns::DefaultColumns());
        dialog.show();
    }
    // The move buttons act on the list's current row, so every move starts by setting it.
    void focusRow(int row) { dialog.lvHeader->setCurrentRow(row); }
    bool checked(int row) const { return dialog.lvHeader->item(row)->checkState() == Qt::Checked; }

    THeaderSelect dialog{nullptr};
};

// Top on row 10 puts id 10 in row 0 and shifts ids 0 to 9 down by one. For example, id 3 lands in
// row 4 and keeps its mark, row 11 stays where it was, and the selection follows the moved row.
TEST_F(HeaderSelectTest, TopMovesTheRowFirstAndTheOthersDownWithTheirMarks) {
    const bool mark10 = checked(10);
    const bool mark3 = checked(3);
    focusRow(10);
    dialog.bbtnTop->click();
    const std::vector<int> order = ids(dialog.rules().Columns);
    EXPECT_EQ(order[0], 10);
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(order[row], row - 1);
    EXPECT_EQ(order[11], 11);
    EXPECT_EQ(checked(0), mark10);
    EXPECT_EQ(checked(4), mark3);
    EXPECT_EQ(dialog.lvHeader->currentRow(), 0);
}

// Up on row 0 and Down on row 49, the last row, leave the order unchanged. Down on row 5 moves id
// 5 to row 6 and the selection follows it, so Bottom then sends id 5 to row 49.
TEST_F(HeaderSelectTest, UpOnTheFirstAndDownOnTheLastChangeNothing) {
    const std::vector<int> before = ids(dialog.rules().Columns);
    focusRow(0);
    dialog.bbtnUp->click();
    focusRow(49);
    dialog.bbtnDown->click();
    EXPECT_EQ(ids(dialog.rules().Columns), before);
    focusRow(5);
    dialog.bbtnDown->click();
    EXPECT_EQ(dialog.rules().Columns[6].Id, 5);
    EXPECT_EQ(dialog.lvHeader->currentRow(), 6);
    dialog.bbtnBottom->click();
    EXPECT_EQ(dialog.rules().Columns[49].Id, 5);
}

// ReSort restores the default id order but keeps each column's mark, so column 20, checked while
// it sat in row 0, is checked again in row 20. ReView restores the default marks from ListColumns
// but leaves the order, so id 7 stays first.
TEST_F(HeaderSelectTest, ResettingTheOrderKeepsTheMarksAndResettingTheMarksKeepsTheOrder) {
    focusRow(20);
    dialog.bbtnTop->click();
    dialog.lvHeader->item(0)->setCheckState(Qt::Checked); // column 20, hidden by default
    focusRow(30);
    dialog.bbtnUp->click();
    dialog.bbtnReSort->click();
    EXPECT_EQ(ids(dialog.rules().Columns), ids(TListColumns::DefaultColumns()));
    EXPECT_TRUE(checked(20));
    EXPECT_TRUE(dialog.rules().Columns[20].Visible);

    focusRow(7);
    dialog.bbtnTop->click();
    dialog.bbtnAll->click();
    for (int row = 0; row < ColumnCount; ++row)
        ASSERT_TRUE(checked(row));
    dialog.bbtnReView->click();
    EXPECT_EQ(dialog.rules().Columns[0].Id, 7);
    for (int row = 0; row < ColumnCount; ++row)
        EXPECT_EQ(checked(row), ListColumns[dialog.rules().Columns[row].Id].Visible);
}

// With every row unchecked, OK shows the scripted message and result() stays 0. Once row 3 is
// checked, OK accepts, and GetColumns copies out the still-default order, in which row 2 is
// unchecked.
TEST_F(HeaderSelectTest, NothingShownIsRefusedAndOkHandsTheColumnsBack) {
    for (int row = 0; row < ColumnCount; ++row)
        dialog.lvHeader->item(row)->setCheckState(Qt::Unchecked);
    ScriptedMessageBoxes boxes;
    boxes.expect("表示する項目は１つ以上選択してください  ");
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), 0);
    dialog.lvHeader->item(3)->setCheckState(Qt::Checked);
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    TColumnSettings columns{};
    dialog.GetColumns(columns);
    EXPECT_TRUE(columns[3].Visible);
    EXPECT_FALSE(columns[2].Visible);
}

TEST_F(HeaderSelectTest, KeywordColumnsShowTheUsersCaption) {
    // The caption is stored in the ANSI encoding, hence the conversion. Reloading the columns
    // shows it in row 34, while row 35 keeps the default caption of keyword 2.
    programState().KeywordCaptions[0] = ansiFromUtf8("顧客区分");
    dialog.SetColumns(TListColumns::DefaultColumns());
    EXPECT_EQ(dialog.lvHeader->item(34)->text(), "顧客区分");
    EXPECT_EQ(dialog.lvHeader->item(35)->text(), "キーワード２");
    saveScreenshot(dialog, "THeaderSelect");
}

} // namespace
