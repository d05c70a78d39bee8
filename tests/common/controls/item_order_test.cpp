/*
 * Builds a five-item order and checks the four moves, the return to table order, and the ticks
 * carried along with the items.
 */
#include "common/controls/item_order.h"

#include <gtest/gtest.h>

namespace {

// Ids run 10 to 14 in that order, and items 0, 2 and 4 start ticked.
ItemOrder fiveItems() {
    std::vector<OrderedItem> items;
    for (int i = 0; i < 5; ++i)
        items.push_back({10 + i, i, i % 2 == 0});
    return ItemOrder(items);
}

std::vector<int> ids(const ItemOrder& order) {
    std::vector<int> result;
    for (const OrderedItem& item : order.items())
        result.push_back(item.Id);
    return result;
}

} // namespace

TEST(ItemOrder, MovesKeepTheOthersInOrder) {
    struct Case {
        const char* move;
        int from;
        int answer;
        std::vector<int> order;
    } cases[] = {
        {"top", 3, 0, {13, 10, 11, 12, 14}},    {"top", 0, 0, {10, 11, 12, 13, 14}},
        {"up", 2, 1, {10, 12, 11, 13, 14}},     {"up", 0, 0, {10, 11, 12, 13, 14}},
        {"down", 2, 3, {10, 11, 13, 12, 14}},   {"down", 4, 4, {10, 11, 12, 13, 14}},
        {"bottom", 1, 4, {10, 12, 13, 14, 11}}, {"bottom", 4, 4, {10, 11, 12, 13, 14}},
        {"up", -1, -1, {10, 11, 12, 13, 14}},   {"down", 7, 7, {10, 11, 12, 13, 14}},
    };
    // Each move returns the item's new position. An item already at the edge stays put, and a
    // position outside 0 to 4 is returned unchanged with nothing moved.
    for (const Case& c : cases) {
        ItemOrder order = fiveItems();
        const std::string move = c.move;
        const int answer = move == "top"    ? order.MoveTop(c.from)
                           : move == "up"   ? order.MoveUp(c.from)
                           : move == "down" ? order.MoveDown(c.from)
                                            : order.MoveBottom(c.from);
        EXPECT_EQ(answer, c.answer) << c.move << " " << c.from;
        EXPECT_EQ(ids(order), c.order) << c.move << " " << c.from;
    }
}

TEST(ItemOrder, TicksSurviveMovesAndTheReturnToTableOrder) {
    ItemOrder order = fiveItems();
    // After these two moves the order is 14, 11, 12, 13, 10, so unticking position 0 unticks item
    // 14.
    order.MoveTop(4);
    order.MoveBottom(1);
    order.SetChecked(0, false);
    // Back in the order 10 to 14, the ticks stay with their items: 10 is still ticked, 11 never
    // was, and 14 is now off.
    order.ReSort();
    EXPECT_EQ(ids(order), (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_TRUE(order.items()[0].Checked);
    EXPECT_FALSE(order.items()[1].Checked);
    EXPECT_FALSE(order.items()[4].Checked);
    for (int i = 0; i < 5; ++i)
        order.SetChecked(i, false);
    EXPECT_FALSE(order.AnyChecked());
    order.CheckAll();
    EXPECT_TRUE(order.AnyChecked());
    EXPECT_TRUE(order.items()[3].Checked);
}
