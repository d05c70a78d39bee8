/*
 * Keeps an editor's undo history. UndoStream holds one object record as bytes with a read and
 * write position. TUndoDatas gathers the items of one action, taking snapshots through
 * SaveSnapshot, and keeps the selection and focus for each side. TUndoList keeps the actions
 * newest first, with Position marking how far undo has gone, and passes each item to OnUndo,
 * rewinding its stream after each call.
 */
#include "layoutobjects/objects/undo_list.h"

#include <algorithm>

namespace {

// Side 0 or 1; anything else makes the array access throw.
std::size_t sideIndex(int Side) {
    return static_cast<std::size_t>(Side);
}

} // namespace

void UndoStream::Write(std::string_view Record) {
    // Truncating at the position first means that a write after Rewind replaces the whole record.
    bytes_.resize(position_);
    bytes_.append(Record);
    position_ = bytes_.size();
}

void UndoStream::ReadRecord(const std::function<void(ObjectRecordReader&)>& Read) {
    ObjectRecordReader reader(std::string_view(bytes_).substr(position_), CurrentFileVersion);
    Read(reader);
    // The position follows what the reader consumed: 100 bytes read from position 20 with 50 left
    // unread gives 50.
    position_ = bytes_.size() - reader.remaining();
}

void TUndoDatas::SaveSnapshot(const StoredRecord& Obj, UndoStream& Stream) {
    ObjectRecordWriter writer;
    Obj.SaveToStream(writer);
    Stream.Write(writer.bytes());
    // The stream is rewound so the handler reads the record from its start.
    Stream.Rewind();
}

void TUndoDatas::AddBackImage(const StoredRecord& Image, int Side) {
    auto item = std::make_unique<TObjectUndoData>(UndoTargetBackground);
    SaveSnapshot(Image, item->GetStream(Side));
    Items.push_back(std::move(item));
}

void TUndoDatas::AddObject(const TDrawRect& Obj, std::int32_t ZIndex, std::int32_t ListIndex,
                           int Side) {
    auto item = std::make_unique<TDrawRectUndoData>();
    // Both kinds start as the current one; StoreObject later sets a side's kind from the object it
    // stores.
    item->Kinds = {Obj.GetKind(), Obj.GetKind()};
    item->ZIndex = ZIndex;
    item->ListIndex = ListIndex;
    SaveSnapshot(Obj, item->GetStream(Side));
    Items.push_back(std::move(item));
}

void TUndoDatas::AddRect(const TRect& Rect, std::int32_t ZIndex, std::int32_t FixedIndex,
                         int Side) {
    auto item = std::make_unique<TRectUndoData>();
    // Only this side is set here; StoreRect fills in the other.
    item->Rects.at(sideIndex(Side)) = Rect;
    item->ZIndex = ZIndex;
    item->FixedIndex = FixedIndex;
    Items.push_back(std::move(item));
}

void TUndoDatas::AddZOrder(std::int32_t NewIndex, std::int32_t OldIndex, int) {
    auto item = std::make_unique<TZOrderUndoData>();
    item->NewIndex = NewIndex;
    item->OldIndex = OldIndex;
    Items.push_back(std::move(item));
}

void TUndoDatas::StoreObject(int Index, const StoredRecord& Obj, int Side) {
    auto* item = dynamic_cast<TObjectUndoData*>(GetItem(Index));
    if (!item)
        return;
    SaveSnapshot(Obj, item->GetStream(Side));
    auto* objectItem = dynamic_cast<TDrawRectUndoData*>(item);
    // Kinds are updated only when both the item and the object are drawing objects; a background
    // item gets the snapshot alone.
    const auto* object = dynamic_cast<const TDrawRect*>(&Obj);
    if (objectItem && object)
        objectItem->Kinds.at(sideIndex(Side)) = object->GetKind();
}

void TUndoDatas::StoreRect(int Index, const TRect& Rect, int Side) {
    if (auto* item = dynamic_cast<TRectUndoData*>(GetItem(Index)))
        item->Rects.at(sideIndex(Side)) = Rect;
}

TUndoData* TUndoDatas::GetItem(int Index) const {
    return Index >= 0 && Index < Count() ? Items[static_cast<std::size_t>(Index)].get() : nullptr;
}

int TUndoDatas::GetSelectionCount(int Side) const {
    return static_cast<int>(Selection.at(sideIndex(Side)).size());
}

void TUndoDatas::SetSelectionCount(int Side, int N) {
    // A negative count clears the side; entries added by growing are zero.
    Selection.at(sideIndex(Side)).resize(static_cast<std::size_t>(std::max(N, 0)));
}

std::int32_t TUndoDatas::GetSelection(int Side, int I) const {
    const std::vector<std::int32_t>& selection = Selection.at(sideIndex(Side));
    return I >= 0 && static_cast<std::size_t>(I) < selection.size()
               ? selection[static_cast<std::size_t>(I)]
               : -1;
}

void TUndoDatas::SetSelection(int Side, int I, std::int32_t ZIndex) {
    std::vector<std::int32_t>& selection = Selection.at(sideIndex(Side));
    if (I >= 0 && static_cast<std::size_t>(I) < selection.size())
        selection[static_cast<std::size_t>(I)] = ZIndex;
}

void TUndoList::Push(std::unique_ptr<TUndoDatas> Action) {
    // Actions 0 to Position were undone and are dropped. With 5 actions and Position 1, two are
    // erased and the new one leaves 4. Position -1 erases nothing.
    Actions.erase(Actions.begin(), Actions.begin() + (Position + 1));
    Actions.insert(Actions.begin(), std::move(Action));
    // The oldest actions are dropped from the back beyond Depth.
    while (Count() > Depth)
        Actions.pop_back();
    Position = -1;
}

void TUndoList::Undo() {
    // No older action is left to undo.
    if (Position >= Count() - 1)
        return;
    ++Position;
    TUndoDatas& action = *Actions[static_cast<std::size_t>(Position)];
    // Items are undone in the reverse of the order they were recorded, with direction 0.
    for (int i = action.Count() - 1; i >= 0; --i)
        apply(action, *action.GetItem(i), 0);
}

void TUndoList::Redo() {
    if (Position < 0)
        return;
    TUndoDatas& action = *Actions[static_cast<std::size_t>(Position)];
    for (int i = 0; i < action.Count(); ++i)
        apply(action, *action.GetItem(i), 1);
    // Position moves back toward the newest action, for example from 1 to 0, so the next redo
    // repeats the next newer action.
    --Position;
}

void TUndoList::Clear() {
    Actions.clear();
    Position = -1;
}

TUndoDatas* TUndoList::GetItem(int Index) const {
    return Index >= 0 && Index < Count() ? Actions[static_cast<std::size_t>(Index)].get() : nullptr;
}

void TUndoList::apply(TUndoDatas& Action, TUndoData& Item, std::uint8_t Direction) {
    if (OnUndo)
        OnUndo(*this, Action.ActionKind, Item, Direction);
    // The handler's read moved the stream; rewinding lets a later undo or redo read the record
    // again.
    if (auto* snapshots = dynamic_cast<TObjectUndoData*>(&Item))
        snapshots->GetStream(Direction).Rewind();
}
