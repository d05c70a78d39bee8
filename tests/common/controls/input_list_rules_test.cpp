/*
 * Tests the dialog-free rules behind the list editor: adding and renaming names, moving selected
 * blocks, which move buttons are enabled, and the tab captions and cancel question. Each rule
 * takes the entries and the selected rows by reference, so the tests check both after the call.
 */
#include "common/controls/input_list_rules.h"

#include "base/cp932_codec.h"

#include <gtest/gtest.h>

namespace {

using namespace TInputListRules;

// Every case starts from these four entries, so a refused edit must leave exactly this list.
const QStringList Four = {"a", "b", "c", "d"};

TEST(InputListRules, AddTrimsRefusesEmptyAndDuplicateNamesAndPutsTheNameFirst) {
    struct Case {
        const char* typed;
        EditOutcome outcome;
        QStringList entries;
    };
    const Case cases[] = {
        {"  営業部\t", EditOutcome::Done, {"営業部", "a", "b", "c", "d"}},
        {" \t ", EditOutcome::EmptyName, Four},
        {" b ", EditOutcome::Duplicate, Four},
        {"B", EditOutcome::Done, {"B", "a", "b", "c", "d"}}, // letter case counts
        // An ideographic blank is no blank to trim.
        {"\u3000x", EditOutcome::Done, {"\u3000x", "a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        QStringList entries = Four;
        QList<int> selected = {2, 3};
        EXPECT_EQ(Add(entries, selected, QString::fromUtf8(c.typed)), c.outcome) << c.typed;
        EXPECT_EQ(entries, c.entries) << c.typed;
        // A successful add selects only the new first row; a refused one leaves {2, 3} as it was.
        EXPECT_EQ(selected, c.outcome == EditOutcome::Done ? QList<int>{0} : QList<int>({2, 3}));
    }
}

TEST(InputListRules, UpdateNeedsOneSelectedEntryAndAcceptsItsOwnText) {
    struct Case {
        const char* typed;
        QList<int> selected;
        EditOutcome outcome;
        const char* second;
    };
    // Row 1 holds "b": " b " trims to its own text and is accepted, while "c" clashes with row 2.
    const Case cases[] = {
        {"x", {1}, EditOutcome::Done, "x"},        {" b ", {1}, EditOutcome::Done, "b"},
        {"c", {1}, EditOutcome::Duplicate, "b"},   {"", {1}, EditOutcome::EmptyName, "b"},
        {"x", {}, EditOutcome::NoneSelected, "b"}, {"x", {1, 2}, EditOutcome::ManySelected, "b"},
    };
    for (const Case& c : cases) {
        QStringList entries = Four;
        EXPECT_EQ(Update(entries, c.selected, QString::fromUtf8(c.typed)), c.outcome) << c.typed;
        EXPECT_EQ(entries.at(1), QString::fromUtf8(c.second)) << c.typed;
    }
    EXPECT_EQ(Message(EditOutcome::Duplicate), "既に同じ名称が登録されています  ");
    EXPECT_EQ(Message(EditOutcome::ManySelected), "変更するデータを１件だけ選択してください  ");
}

TEST(InputListRules, SelectedBlocksMoveOnePlaceAndStaySelected) {
    struct Case {
        bool up;
        QList<int> selected;
        bool moved;
        QStringList entries;
        QList<int> after;
    };
    // A block moves only when no selected row is at the edge it moves towards. For example, {1, 3}
    // up swaps each row with the one above, giving b a d c with rows 0 and 2 selected, while {0,
    // 2} up does nothing.
    const Case cases[] = {
        {true, {1, 2}, true, {"b", "c", "a", "d"}, {0, 1}},
        {true, {1, 3}, true, {"b", "a", "d", "c"}, {0, 2}},
        {true, {0, 2}, false, Four, {0, 2}},
        {false, {1, 2}, true, {"a", "d", "b", "c"}, {2, 3}},
        {false, {0, 3}, false, Four, {0, 3}},
        {false, {}, false, Four, {}},
    };
    for (const Case& c : cases) {
        QStringList entries = Four;
        QList<int> selected = c.selected;
        EXPECT_EQ(c.up ? MoveUp(entries, selected) : MoveDown(entries, selected), c.moved);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(selected, c.after);
    }
    // The buttons keep the same edge rule: row 0 selected turns up off, row 3 of four turns down
    // off, and no selection turns both off.
    const MoveButtons none = MoveButtonsFor(4, {});
    EXPECT_FALSE(none.up || none.down);
    const MoveButtons first = MoveButtonsFor(4, {0, 1});
    EXPECT_TRUE(!first.up && first.down);
    const MoveButtons last = MoveButtonsFor(4, {3});
    EXPECT_TRUE(last.up && !last.down);
}

TEST(InputListRules, CaptionsAndTheCancelQuestion) {
    std::array<AnsiString, 8> keywords;
    for (std::size_t i = 0; i < keywords.size(); ++i)
        keywords[i] = ansiFromUtf8(("キーワード" + std::to_string(i + 1)).c_str());
    // Tabs 3 to 5 take keyword captions 6 to 8, which are array slots 5 to 7, each padded by a
    // blank on both sides.
    EXPECT_EQ(TabCaption(1, keywords), " 役職 ");
    EXPECT_EQ(TabCaption(3, keywords), " キーワード6 ");
    EXPECT_EQ(TabCaption(5, keywords), " キーワード8 ");
    // Each caption is followed by two blanks and a line break, then a blank line and the fixed
    // question.
    EXPECT_EQ(CancelQuestion({" 部署 ", " キーワード6 "}),
              " 部署   \r\n キーワード6   \r\n\r\n以上のリストが変更されています  \r\n"
              "このままキャンセルすると変更内容が破棄されますが  \r\nよろしいですか？  ");
}

} // namespace
