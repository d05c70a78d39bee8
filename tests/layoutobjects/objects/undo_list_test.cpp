/*
 * Exercises the undo list and the actions it holds. TUndoList::Push puts an action at index 0 and
 * keeps at most five. Position marks the most recently undone action, or -1 when none is undone.
 * Undo and Redo pass each item of an action to OnUndo, together with the list, the action kind and
 * a direction: 0 when undoing and 1 when redoing. The TUndoDatas tests check which stores each
 * item kind accepts, along with selections, focus and the records that items keep.
 */
#include "layoutobjects/objects/undo_list.h"

#include <gtest/gtest.h>

namespace {

// A page object whose record is its rectangle header and one number.
class Numbered : public TDrawRect {
public:
    explicit Numbered(std::int32_t number = 0, std::uint8_t kind = 11)
        : number(number), kind(kind) {}
    std::uint8_t GetKind() const override { return kind; }
    void Draw(QPainter&, int, int) override {}
    void Print(QPainter&, int, int) override {}
    // Reads the rectangle header before the number, in the same order SaveToStream writes them, so
    // a saved record loads back into another Numbered.
    void LoadFromStream(ObjectRecordReader& Stream) override {
        TDrawRect::LoadFromStream(Stream);
        number = Stream.readInt32();
    }
    void SaveToStream(ObjectRecordWriter& Stream) const override {
        TDrawRect::SaveToStream(Stream);
        Stream.writeInt32(number);
    }
    std::int32_t number;
    std::uint8_t kind;
};

// An action whose only item is a z-order item carrying Tag, so tests can tell actions apart.
std::unique_ptr<TUndoDatas> tagged(std::int32_t tag) {
    auto action = std::make_unique<TUndoDatas>(UndoActionZOrder);
    // The first argument is NewIndex and the second OldIndex, as the z-order item test reads them
    // back, so both carry the tag.
    action->AddZOrder(tag, tag, 1);
    return action;
}

// Index 0 is the newest action, so pushing 1, 2 and 3 reads back as {3, 2, 1}.
std::vector<std::int32_t> tags(const TUndoList& list) {
    std::vector<std::int32_t> result;
    for (int i = 0; i < list.Count(); ++i)
        result.push_back(static_cast<TZOrderUndoData*>(list.GetItem(i)->GetItem(0))->NewIndex);
    return result;
}

TEST(UndoList, KeepsTheNewestFive) {
    TUndoList list;
    std::vector<std::int32_t> undone;
    list.OnUndo = [&](TUndoList&, std::uint8_t, TUndoData& item, std::uint8_t) {
        undone.push_back(static_cast<TZOrderUndoData&>(item).NewIndex);
    };
    // The sixth push drops the oldest action, tag 1. Only five remain, so the sixth Undo below
    // finds nothing and calls no handler.
    for (int tag = 1; tag <= 6; ++tag)
        list.Push(tagged(tag));
    EXPECT_EQ(tags(list), (std::vector<std::int32_t>{6, 5, 4, 3, 2}));
    for (int i = 0; i < 6; ++i)
        list.Undo();
    EXPECT_EQ(undone, (std::vector<std::int32_t>{6, 5, 4, 3, 2}));
    // After five undos Position is 4, the index of the oldest kept action, which was the last one
    // undone.
    EXPECT_EQ(list.Position, 4);
    EXPECT_EQ(list.GetItem(5), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
}

// After three pushes the list is {C, B, A}. Two undos leave Position 1, with C and B undone.
// Pushing D discards indexes 0 to Position, which leaves {D, A} with nothing undone, so Redo has
// nothing to reapply.
TEST(UndoList, PushDropsWhatWasUndone) {
    TUndoList list;
    for (int tag : {1, 2, 3}) // A, B, C
        list.Push(tagged(tag));
    list.Undo();
    list.Undo();
    EXPECT_EQ(list.Position, 1);
    list.Push(tagged(4)); // D
    EXPECT_EQ(tags(list), (std::vector<std::int32_t>{4, 1}));
    EXPECT_EQ(list.Position, -1);
    int calls = 0;
    list.OnUndo = [&](TUndoList&, std::uint8_t, TUndoData&, std::uint8_t) { ++calls; };
    list.Redo();
    EXPECT_EQ(calls, 0);

    list.Undo();
    // Clear resets Position to -1 even while an action is undone.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Position, -1);
}

TEST(UndoList, UndoAndRedoWalkTheItemsInOppositeOrders) {
    auto action = std::make_unique<TUndoDatas>(UndoActionMoveResize);
    for (std::int32_t z : {10, 11, 12})
        action->AddRect({z, 0, z + 5, 5}, z, 0, 0);
    TUndoList list;
    std::vector<std::pair<std::int32_t, int>> calls;
    // Undo reports the items last added first (12, 11, 10) with direction 0, and Redo reports them
    // in added order (10, 11, 12) with direction 1.
    list.OnUndo = [&](TUndoList& sender, std::uint8_t kind, TUndoData& item,
                      std::uint8_t direction) {
        EXPECT_EQ(&sender, &list);
        EXPECT_EQ(kind, UndoActionMoveResize);
        calls.emplace_back(static_cast<TRectUndoData&>(item).ZIndex, direction);
    };
    list.Push(std::move(action));
    list.Undo();
    EXPECT_EQ(list.Position, 0);
    list.Redo();
    EXPECT_EQ(list.Position, -1);
    EXPECT_EQ(calls, (std::vector<std::pair<std::int32_t, int>>{
                         {12, 0}, {11, 0}, {10, 0}, {10, 1}, {11, 1}, {12, 1}}));
}

TEST(UndoList, SnapshotsReachTheHandlerRewound) {
    Numbered before(1, 5), after(2, 6);
    before.SetRect({1, 2, 3, 4});
    after.SetRect({5, 6, 7, 8});
    auto action = std::make_unique<TUndoDatas>(UndoActionChange);
    // AddObject writes the before snapshot into stream 0, with z index 3 and list index 7.
    // StoreObject then writes the after snapshot into stream 1 of the same item.
    action->AddObject(before, 3, 7, 0);
    action->StoreObject(0, after, 1);
    auto* item = static_cast<TDrawRectUndoData*>(action->GetItem(0));
    EXPECT_EQ(item->Target, UndoTargetObject);
    EXPECT_EQ(item->GetObjectKind(0), 5);
    EXPECT_EQ(item->GetObjectKind(1), 6);
    EXPECT_EQ(item->ZIndex, 3);
    EXPECT_EQ(item->ListIndex, 7);

    TUndoList list;
    std::vector<std::int32_t> applied;
    list.OnUndo = [&](TUndoList&, std::uint8_t, TUndoData& data, std::uint8_t direction) {
        UndoStream& stream = static_cast<TObjectUndoData&>(data).GetStream(direction);
        // Position is 0 on every call, including the second round after the first round left the
        // stream at its end. The stream is therefore rewound before each call; without that, the
        // second round would read nothing and applied would not match.
        EXPECT_EQ(stream.Position(), 0u);
        Numbered restored;
        stream.ReadRecord([&](ObjectRecordReader& reader) { restored.LoadFromStream(reader); });
        EXPECT_EQ(stream.Position(), stream.Bytes().size());
        applied.push_back(restored.number);
    };
    list.Push(std::move(action));
    for (int round = 0; round < 2; ++round) {
        list.Undo();
        list.Redo();
    }
    EXPECT_EQ(applied, (std::vector<std::int32_t>{1, 2, 1, 2}));
}

TEST(UndoDatas, ItemsAcceptOnlyWhatTheyHold) {
    TUndoDatas action(UndoActionMoveResize);
    action.AddRect({1, 1, 2, 2}, 4, -1, 0);
    action.AddZOrder(3, 1, 1);
    // Direction 1 sets the item's second rectangle, while GetRect(0) keeps the rectangle given to
    // AddRect.
    action.StoreRect(0, {5, 5, 9, 9}, 1);
    action.StoreRect(1, {7, 7, 8, 8}, 1); // a z-order item: nothing
    action.StoreRect(2, {7, 7, 8, 8}, 1); // beyond the items: nothing
    action.StoreObject(0, Numbered(), 1); // a rectangle item: nothing
    const auto* rect = static_cast<TRectUndoData*>(action.GetItem(0));
    EXPECT_EQ(rect->GetRect(0), (TRect{1, 1, 2, 2}));
    EXPECT_EQ(rect->GetRect(1), (TRect{5, 5, 9, 9}));
    const auto* order = static_cast<TZOrderUndoData*>(action.GetItem(1));
    EXPECT_EQ(order->NewIndex, 3);
    EXPECT_EQ(order->OldIndex, 1);
    EXPECT_EQ(action.GetItem(2), nullptr);

    // A background item keeps its record, with no kinds.
    action.AddBackImage(Numbered(9), 0);
    auto* background = static_cast<TObjectUndoData*>(action.GetItem(2));
    EXPECT_EQ(background->Target, UndoTargetBackground);
    // Stream 0 holds the whole Numbered record, 21 bytes. Stream 1 stays empty because nothing was
    // stored for the other direction.
    EXPECT_EQ(background->GetStream(0).Bytes().size(), 21u);
    EXPECT_TRUE(background->GetStream(1).Bytes().empty());
}

TEST(UndoDatas, SelectionsAndFocus) {
    TUndoDatas action(UndoActionAdd);
    EXPECT_EQ(action.GetFocusIndex(0), -1);
    EXPECT_EQ(action.GetFocusIndex(1), -1);
    // Side 0 gets room for two selections. SetSelection past that count is dropped, and
    // GetSelection past it, or on a side with no count, returns -1.
    action.SetSelectionCount(0, 2);
    action.SetSelection(0, 0, 4);
    action.SetSelection(0, 1, 6);
    action.SetSelection(0, 2, 8); // beyond: ignored
    action.SetFocusIndex(1, 0);
    EXPECT_EQ(action.GetSelectionCount(0), 2);
    EXPECT_EQ(action.GetSelection(0, 1), 6);
    EXPECT_EQ(action.GetSelection(0, 2), -1);
    EXPECT_EQ(action.GetSelection(1, 0), -1);
    EXPECT_EQ(action.GetFocusIndex(1), 0);
}

TEST(UndoDatas, DataFormItemsCopyTheirRecordsOut) {
    TDataFormUndoData::DataFormBytes before{}, after{};
    before[0] = 1;
    // A byte set at each end makes the two records differ, so returning the wrong side would fail
    // the comparisons.
    after[107] = 2;
    const TDataFormUndoData item(before, after);
    EXPECT_EQ(item.Target, UndoTargetDataForm);
    EXPECT_EQ(item.GetDataForm(0), before);
    EXPECT_EQ(item.GetDataForm(1), after);
}

} // namespace
