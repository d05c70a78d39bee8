#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What one user action did: the kind is handed to the editor's handler with every item.
enum UndoActionKind : std::uint8_t {
    UndoActionAdd = 0,
    UndoActionDelete = 1,
    UndoActionChange = 2,
    UndoActionMoveResize = 3,
    UndoActionZOrder = 4,
};

// What an item describes: the page background, a layout object (also its rectangle or its
// place in the z-order), or the address formatting record.
enum UndoTarget : std::uint8_t {
    UndoTargetBackground = 0,
    UndoTargetObject = 2,
    UndoTargetDataForm = 3,
};

// One stored record of an object as it was before or after an action. The editor's handler
// reads it from the current position; the history rewinds it after every handler call.
class UndoStream {
public:
    const std::string& Bytes() const { return bytes_; }
    std::size_t Position() const { return position_; }
    void Rewind() { position_ = 0; }
    // Writes the record from the current position on; what followed it is dropped.
    void Write(std::string_view Record);
    // Hands Read a reader over the bytes from the current position, at the reading version of
    // the program's own streams, and moves past what it read.
    void ReadRecord(const std::function<void(ObjectRecordReader&)>& Read);

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

// Side 0 is the state before the action, side 1 the state after it.
class TUndoData {
public:
    explicit TUndoData(std::uint8_t Target) : Target(Target) {}
    virtual ~TUndoData() = default;
    TUndoData(const TUndoData&) = delete;
    TUndoData& operator=(const TUndoData&) = delete;

    std::uint8_t Target;
};

class TObjectUndoData : public TUndoData {
public:
    using TUndoData::TUndoData;
    UndoStream& GetStream(int Side) { return Streams.at(static_cast<std::size_t>(Side)); }

    std::array<UndoStream, 2> Streams;
};

class TDrawRectUndoData : public TObjectUndoData {
public:
    TDrawRectUndoData() : TObjectUndoData(UndoTargetObject) {}
    std::uint8_t GetObjectKind(int Side) const { return Kinds.at(static_cast<std::size_t>(Side)); }

    std::array<std::uint8_t, 2> Kinds{};
    // The object's index in the editor's list of its kind, or its fixed slot.
    std::int32_t ListIndex = 0;
    // Its index in the editor's z-ordered list of placed objects.
    std::int32_t ZIndex = 0;
};

class TRectUndoData : public TUndoData {
public:
    TRectUndoData() : TUndoData(UndoTargetObject) {}
    TRect GetRect(int Side) const { return Rects.at(static_cast<std::size_t>(Side)); }

    std::array<TRect, 2> Rects{};
    // -1 when the object is one of the editor's fixed objects, found by FixedIndex.
    std::int32_t ZIndex = 0;
    std::int32_t FixedIndex = 0;
};

class TZOrderUndoData : public TUndoData {
public:
    TZOrderUndoData() : TUndoData(UndoTargetObject) {}

    std::int32_t NewIndex = 0;
    std::int32_t OldIndex = 0;
};

// The address formatting record (108 bytes) before and after; the editor reads and writes it
// with the formatting record's own reader and writer.
class TDataFormUndoData : public TUndoData {
public:
    static constexpr std::size_t DataFormSize = 108;
    using DataFormBytes = std::array<char, DataFormSize>;

    TDataFormUndoData(const DataFormBytes& Before, const DataFormBytes& After)
        : TUndoData(UndoTargetDataForm), DataForms{Before, After} {}
    DataFormBytes GetDataForm(int Side) const {
        return DataForms.at(static_cast<std::size_t>(Side));
    }

    std::array<DataFormBytes, 2> DataForms;
};

// One user action: its items and the selection and focus before and after it.
class TUndoDatas {
public:
    explicit TUndoDatas(std::uint8_t ActionKind) : ActionKind(ActionKind) {}

    void AddBackImage(const StoredRecord& Image, int Side);
    void AddObject(const TDrawRect& Obj, std::int32_t ZIndex, std::int32_t ListIndex, int Side);
    void AddRect(const TRect& Rect, std::int32_t ZIndex, std::int32_t FixedIndex, int Side);
    // Side is not used: both indexes are known at once.
    void AddZOrder(std::int32_t NewIndex, std::int32_t OldIndex, int Side);
    // Into item Index when it holds snapshots (and the kind when it is an object's); otherwise
    // nothing.
    void StoreObject(int Index, const StoredRecord& Obj, int Side);
    // Into item Index when it holds rectangles; otherwise nothing.
    void StoreRect(int Index, const TRect& Rect, int Side);
    // Writes Obj's record into Stream from its current position, then rewinds it.
    static void SaveSnapshot(const StoredRecord& Obj, UndoStream& Stream);

    int Count() const { return static_cast<int>(Items.size()); }
    // Nothing when Index is outside the items.
    TUndoData* GetItem(int Index) const;

    int GetSelectionCount(int Side) const;
    void SetSelectionCount(int Side, int N);
    // -1 beyond the stored selection.
    std::int32_t GetSelection(int Side, int I) const;
    // Ignored beyond the stored selection.
    void SetSelection(int Side, int I, std::int32_t ZIndex);
    std::int32_t GetFocusIndex(int Side) const { return Focus.at(static_cast<std::size_t>(Side)); }
    void SetFocusIndex(int Side, std::int32_t Index) {
        Focus.at(static_cast<std::size_t>(Side)) = Index;
    }

    std::uint8_t ActionKind;
    std::vector<std::unique_ptr<TUndoData>> Items;
    std::array<std::vector<std::int32_t>, 2> Selection;
    // The index within Selection of the focused object; -1 none.
    std::array<std::int32_t, 2> Focus{-1, -1};
};

// The last five actions of one editor, newest first. Undo hands the items of the next older
// action to the owner's handler, last to first with direction 0; redo the most recently undone
// one, first to last with direction 1.
class TUndoList {
public:
    using TUndoEvent = std::function<void(TUndoList& Sender, std::uint8_t ActionKind,
                                          TUndoData& Item, std::uint8_t Direction)>;

    // Drops what was undone and not redone, puts Action first and keeps the newest Depth.
    void Push(std::unique_ptr<TUndoDatas> Action);
    void Undo();
    void Redo();
    void Clear();

    int Count() const { return static_cast<int>(Actions.size()); }
    // Nothing when Index is outside the actions.
    TUndoDatas* GetItem(int Index) const;

    std::vector<std::unique_ptr<TUndoDatas>> Actions;
    std::int32_t Depth = 5;
    // The most recently undone action; -1 nothing undone.
    std::int32_t Position = -1;
    TUndoEvent OnUndo;

private:
    void apply(TUndoDatas& Action, TUndoData& Item, std::uint8_t Direction);
};
