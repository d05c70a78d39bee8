/*
 * Tests the NameDicRules grid logic and the TTntNameDic popup built on it. BuildNameGrid turns
 * candidates into rows: a reading appears in column 0 on its first row only, and its forms fill
 * columns 1 to 5. HandleNameKey moves a GridPosition over that grid and reports whether a key was
 * consumed and which name Enter picked. The popup loads the Wendrix library, counts and shows
 * candidates for a reading and kind, and sits below the edit it follows without taking focus. It
 * posts each pick to its owner form as a WM_APP_NAMEDIC event.
 */
#include "phonesearch/dictionaries/name_dic.h"
#include "phonesearch/dictionaries/name_dic_rules.h"

#include "common/app/app_events.h"
#include "tests/phonesearch/dictionaries/dictionary_test_support.h"
#include "tests/support/screenshots.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace NameDicRules;

// Each reading gets the given number of forms, named N0, N1 and so on across all readings in
// order. The reading is cut to fit its field.
std::vector<TNameDicCandidate>
candidates(const std::vector<std::pair<const char*, int>>& readings) {
    std::vector<TNameDicCandidate> items;
    for (const auto& [reading, forms] : readings)
        for (int i = 0; i < forms; ++i) {
            TNameDicCandidate item{};
            const AnsiString r = ansi(reading);
            const std::string name = "N" + std::to_string(items.size());
            std::memcpy(item.Reading, r.data(), std::min(r.size(), sizeof item.Reading - 1));
            std::memcpy(item.Name, name.data(), name.size());
            items.push_back(item);
        }
    return items;
}

TEST(NameDicRules, GridRowsAndColumns) {
    // The twelve forms give rows of 5, 5 and 2, so N4 is column 5 of row 0, N5 is column 1 of row
    // 1, and N11 is column 2 of row 2.
    const NameGrid twelve = BuildNameGrid(candidates({{"ﾔﾏﾀﾞ", 12}}));
    ASSERT_EQ(twelve.rowCount(), 3);
    // There are six columns: one for the reading plus the widest row's five forms.
    EXPECT_EQ(twelve.columnCount, 6);
    EXPECT_EQ(twelve.cell(0, 0), ansi("ﾔﾏﾀﾞ"));
    EXPECT_TRUE(twelve.cell(0, 1).empty());
    EXPECT_TRUE(twelve.cell(0, 2).empty());
    EXPECT_EQ(twelve.cell(5, 0), AnsiString::fromAscii("N4"));
    EXPECT_EQ(twelve.cell(1, 1), AnsiString::fromAscii("N5"));
    EXPECT_EQ(twelve.cell(2, 2), AnsiString::fromAscii("N11"));
    EXPECT_TRUE(twelve.cell(3, 2).empty());

    // Three forms per reading give two rows and 1 + 3 = 4 columns. The second reading starts row
    // 1.
    const NameGrid two = BuildNameGrid(candidates({{"ﾔﾏﾀﾞ", 3}, {"ﾔﾏﾓﾄ", 3}}));
    ASSERT_EQ(two.rowCount(), 2);
    EXPECT_EQ(two.columnCount, 4);
    EXPECT_EQ(two.cell(0, 1), ansi("ﾔﾏﾓﾄ"));
    EXPECT_EQ(two.cell(3, 1), AnsiString::fromAscii("N5"));
    EXPECT_EQ(BuildNameGrid({}).rowCount(), 0);
}

TEST(NameDicRules, KeysWalkTheGrid) {
    // Rows of 5, 5 and 2 forms.
    const NameGrid grid = BuildNameGrid(candidates({{"ﾔﾏﾀﾞ", 12}}));
    GridPosition position;
    // With nothing selected, Enter and Up are left to the edit, and Down selects the first form of
    // row 0.
    EXPECT_FALSE(HandleNameKey(grid, position, Keys::Enter, 3).consumed);
    EXPECT_FALSE(HandleNameKey(grid, position, Keys::Up, 3).consumed);
    EXPECT_TRUE(HandleNameKey(grid, position, Keys::Down, 3).consumed);
    EXPECT_TRUE(position.selected);
    EXPECT_EQ(position.row, 0);
    EXPECT_EQ(position.column, 1);

    // Right stops at the last form. Down into the two-form row clamps the column to 2, and Up
    // restores the 5 held before. Up from row 0 drops the selection.
    const struct {
        std::uint32_t key;
        int row;
        int column;
        bool selected;
    } steps[] = {
        {Keys::Right, 0, 2, true},  {Keys::Right, 0, 3, true}, {Keys::Right, 0, 4, true},
        {Keys::Right, 0, 5, true},  {Keys::Right, 0, 5, true}, {Keys::Down, 1, 5, true},
        {Keys::Down, 2, 2, true},   {Keys::Down, 2, 2, true},  {Keys::Up, 1, 5, true},
        {Keys::PageUp, 0, 5, true}, {Keys::Left, 0, 4, true},  {Keys::PageDown, 2, 2, true},
        {Keys::Up, 1, 4, true},     {Keys::Up, 0, 4, true},    {Keys::Up, 0, 4, false},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(HandleNameKey(grid, position, step.key, 3).consumed) << step.key;
        EXPECT_EQ(position.selected, step.selected) << step.key;
        if (step.selected) {
            EXPECT_EQ(position.row, step.row) << step.key;
            EXPECT_EQ(position.column, step.column) << step.key;
        }
    }
    EXPECT_EQ(position.remembered, 1);
}

TEST(NameDicRules, EnterPicksTheNameWithTheReadingAboveIt) {
    // Seven forms of ﾔﾏﾀﾞ fill rows 0 and 1, and ﾔﾏﾓﾄ's single form N7 is row 2. The position
    // selects N6 in row 1, whose reading comes from the first row of its group.
    const NameGrid grid = BuildNameGrid(candidates({{"ﾔﾏﾀﾞ", 7}, {"ﾔﾏﾓﾄ", 1}}));
    GridPosition position{true, 2, 1, 2};
    const KeyAnswer answer = HandleNameKey(grid, position, Keys::Enter, 3);
    EXPECT_TRUE(answer.consumed);
    ASSERT_TRUE(answer.picked);
    EXPECT_EQ(answer.pick.name, AnsiString::fromAscii("N6"));
    EXPECT_EQ(answer.pick.reading, ansi("ﾔﾏﾀﾞ"));
    Pick pick;
    // PickAt takes the column first. Column 0 holds readings, and row 1 has no fourth column, so
    // both of those picks fail.
    EXPECT_TRUE(PickAt(grid, 1, 2, pick));
    EXPECT_EQ(pick.reading, ansi("ﾔﾏﾓﾄ"));
    EXPECT_FALSE(PickAt(grid, 0, 0, pick));
    EXPECT_FALSE(PickAt(grid, 3, 1, pick));
}

// The owner form: records the picks it is sent.
class OwnerForm : public QWidget {
public:
    // Counts the WM_APP_NAMEDIC events posted to this form.
    int picks = 0;

protected:
    void customEvent(QEvent* event) override {
        if (event->type() == WM_APP_NAMEDIC)
            ++picks;
    }
};

TEST(TntNameDic, SampleReadingFillsTheGridAndAPickReachesItsOwnerOnly) {
    OwnerForm owner;
    OwnerForm other;
    auto* edit = new QLineEdit(&owner);
    owner.show();
    edit->setFocus();
    // The popup's parent is the owner, and a pick should reach that owner only, never the other
    // form.
    auto* popup = new TTntNameDic(&owner);
    popup->SetFolders(programDir(), dictionaryDir());
    popup->Prepare();
    ASSERT_TRUE(popup->IsDictionaryLoaded());
    const std::int32_t count = popup->CountCandidates(ansi("ﾔﾏﾀﾞ"), TNameDicKind::nkLineage);
    ASSERT_GT(count, 0);
    popup->SetReading(ansi("ﾔﾏﾀﾞ"));
    popup->ShowCandidates(count);
    popup->FollowEdit(edit);
    popup->show();
    EXPECT_EQ(popup->sgNameList->item(0, 1)->text(), QStringLiteral("山田"));
    saveScreenshot(*popup, QStringLiteral("TTntNameDic"));
    // FollowEdit places the popup just below the edit's bottom-left corner. The popup never takes
    // focus, so typing stays in the edit.
    EXPECT_EQ(popup->pos(), edit->mapToGlobal(QPoint(0, edit->height())));
    EXPECT_EQ(popup->sgNameList->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(popup->testAttribute(Qt::WA_ShowWithoutActivating));

    EXPECT_TRUE(popup->HandleKey(NameDicRules::Keys::Down));
    EXPECT_TRUE(popup->HandleKey(NameDicRules::Keys::Enter));
    // Picks arrive as posted events, so they are delivered before counting.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(owner.picks, 1);
    EXPECT_EQ(other.picks, 0);
    EXPECT_EQ(toWide(popup->ChosenName()), QStringLiteral("山田"));
    EXPECT_EQ(popup->Reading(), ansi("ﾔﾏﾀﾞ"));

    // A click on a name keeps the focus in the owner's edit.
    const QRect cell = popup->sgNameList->visualItemRect(popup->sgNameList->item(0, 1));
    QTest::mouseDClick(popup->sgNameList->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(owner.picks, 2);
    EXPECT_NE(QApplication::focusWidget(), popup->sgNameList);

    // Given names of this reading: none; the grid empties and the popup stays.
    popup->RadioButtonClick(TNameDicKind::nkFirst);
    EXPECT_EQ(popup->Kind(), TNameDicKind::nkFirst);
    EXPECT_EQ(popup->sgNameList->rowCount(), 0);
    EXPECT_TRUE(popup->isVisible());
    popup->close();
}

TEST(TntNameDic, WithoutTheLibraryThereAreNoCandidates) {
    OwnerForm owner;
    auto* popup = new TTntNameDic(&owner);
    // An empty library folder leaves no dictionary loaded, and CountCandidates then answers 0
    // instead of raising.
    popup->SetFolders(libraryFolderWith("Wendrix.dll", ""), dictionaryDir());
    popup->Prepare();
    EXPECT_FALSE(popup->IsDictionaryLoaded());
    EXPECT_EQ(popup->CountCandidates(ansi("ﾔﾏﾀﾞ"), TNameDicKind::nkLineage), 0);
    auto* other = new TTntNameDic(&owner);
    // A different library under Wendrix's name also yields 0 candidates.
    other->SetFolders(libraryFolderWith("Wendrix.dll", "Halvico.dll"), dictionaryDir());
    other->Prepare();
    EXPECT_EQ(other->CountCandidates(ansi("ﾔﾏﾀﾞ"), TNameDicKind::nkLineage), 0);
    delete popup;
    delete other;
}

} // namespace
