#include "printeditors/core/frames/frame_clipboard.h"

#include "base/exceptions.h"
#include "printeditors/core/frames/frame_moves.h"
#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/editor_undo.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

// One copied frame: its kind and the bytes of its record.
struct ClipEntry {
    TFrameKind kind;
    std::string_view record;
};

constexpr std::size_t EntryHeaderSize = 5; // kind byte and int32 length

void appendEntry(QByteArray& stream, const TDrawRect& frame) {
    ObjectRecordWriter writer;
    frame.SaveToStream(writer);
    const std::string& record = writer.bytes();
    ObjectRecordWriter header;
    header.writeByte(frame.GetKind());
    header.writeInt32(static_cast<std::int32_t>(record.size()));
    stream.append(header.bytes().data(), static_cast<qsizetype>(header.bytes().size()));
    stream.append(record.data(), static_cast<qsizetype>(record.size()));
}

// The entries of a clipboard stream; reading stops at a length that runs past the end.
std::vector<ClipEntry> entriesOf(const QByteArray& stream) {
    std::vector<ClipEntry> entries;
    const std::string_view bytes(stream.constData(), static_cast<std::size_t>(stream.size()));
    std::size_t at = 0;
    while (bytes.size() - at >= EntryHeaderSize) {
        ObjectRecordReader header(bytes.substr(at, EntryHeaderSize), CurrentFileVersion);
        const TFrameKind kind = FrameKindOfCode(header.readByte());
        const std::int32_t length = header.readInt32();
        at += EntryHeaderSize;
        if (length < 0 || static_cast<std::size_t>(length) > bytes.size() - at)
            break;
        entries.push_back({kind, bytes.substr(at, static_cast<std::size_t>(length))});
        at += static_cast<std::size_t>(length);
    }
    return entries;
}

// The frame of an entry, or nothing when its kind is no free frame or its record does not read
// exactly to its length.
std::unique_ptr<TDrawRect> frameOf(const ClipEntry& entry, const QString& settingsFolder) {
    std::unique_ptr<TDrawRect> frame = NewFreeFrame(entry.kind, settingsFolder);
    if (!frame)
        return nullptr;
    ObjectRecordReader reader(entry.record, CurrentFileVersion);
    try {
        frame->LoadFromStream(reader);
    } catch (const EStreamError&) {
        return nullptr;
    }
    return reader.remaining() == 0 ? std::move(frame) : nullptr;
}

// The group's top-left corner goes to the page's top-left corner.
void placeAtPageCorner(TEditorPage& page, const std::vector<TDrawRect*>& frames) {
    std::int32_t left = INT32_MAX;
    std::int32_t top = INT32_MAX;
    for (const TDrawRect* frame : frames) {
        left = std::min(left, frame->GetRect().Left);
        top = std::min(top, frame->GetRect().Top);
    }
    for (TDrawRect* frame : frames)
        frame->SetRect(PullOntoPage(MovedRect(frame->GetRect(), -left, -top), page.PageWidth(),
                                    page.PageHeight()));
}

// Whether the editor lets the fixed frame of that kind go.
bool fixedFrameDeletable(const TEditorPage& page, TFrameKind kind) {
    switch (page.profile().kind) {
    case TPrintDataKind::AddressLayout:
        return page.IndividualLayout() || kind == TFrameKind::Barcode;
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        return page.IndividualLayout() || kind >= TFrameKind::Addition;
    case TPrintDataKind::Design:
        break;
    }
    return false;
}

int fixedIndexOf(const TEditorPage& page, const TDrawRect* frame) {
    const auto found = std::find(page.FixedFrames().begin(), page.FixedFrames().end(), frame);
    return found == page.FixedFrames().end() ? -1
                                             : static_cast<int>(found - page.FixedFrames().begin());
}

// Takes one selected frame off the page into the step; false when it may not go.
bool deleteFrame(TEditorPage& page, TDrawRect& frame, TUndoDatas& step) {
    const TFrameKind kind = frame.FrameKind();
    const int z = ZIndexOf(page, &frame);
    if (IsFreeFrameKind(kind) || &frame == page.SenderBlock()) {
        step.AddObject(frame, z, page.FreeFrameListIndex(&frame), 0);
        page.DeleteFrame(&frame);
        return true;
    }
    if (!IsFixedFrameKind(kind) || !fixedFrameDeletable(page, kind))
        return false;
    // The address layout editor records the frame hidden, the label editor still shown: their
    // undo tells a deletion from the sender display switch by it.
    const bool hideFirst = page.profile().kind == TPrintDataKind::AddressLayout;
    if (hideFirst)
        frame.SetVisible(0);
    step.AddObject(frame, z, fixedIndexOf(page, &frame), 0);
    frame.SetVisible(0);
    page.RemoveFromPage(&frame);
    return true;
}

} // namespace

bool CopyFramesEnabled(const TEditorPage& page) {
    const TDrawRect* current = page.CurrentFrame();
    return page.LayoutOpen() && current && IsFreeFrameKind(current->FrameKind());
}

bool PasteFramesEnabled(const TEditorPage& page, const std::optional<QByteArray>& clipboard) {
    return page.LayoutOpen() && clipboard.has_value();
}

void CopyFrames(const TEditorPage& page, std::optional<QByteArray>& clipboard) {
    clipboard.emplace();
    for (const TDrawRect* frame : page.Selection())
        if (IsFreeFrameKind(frame->FrameKind()))
            appendEntry(*clipboard, *frame);
}

bool PasteFrames(TEditorPage& page, const QByteArray& clipboard, const QString& settingsFolder) {
    page.ClearSelection();
    std::vector<TDrawRect*> pasted;
    for (const ClipEntry& entry : entriesOf(clipboard)) {
        std::unique_ptr<TDrawRect> frame = frameOf(entry, settingsFolder);
        if (!frame)
            continue;
        frame->SetZoom(page.Zoom());
        pasted.push_back(frame.get());
        page.AppendFreeFrame(std::move(frame));
    }
    if (pasted.empty())
        return false;
    auto step = std::make_unique<TUndoDatas>(UndoActionAdd);
    placeAtPageCorner(page, pasted);
    for (TDrawRect* frame : pasted) {
        page.PlaceOnTop(frame, false);
        step->AddObject(*frame, 0, page.FreeFrameListIndex(frame), 1);
    }
    page.SetSelection(pasted, 0);
    StoreUndoSelection(page, *step, 1);
    PushUndoStep(page, std::move(step));
    return true;
}

bool DeleteFramesEnabled(const TEditorPage& page) {
    const TDrawRect* current = page.CurrentFrame();
    if (!current)
        return false;
    const TFrameKind kind = current->FrameKind();
    // The first kind every layout lets go; the ones before it go only from an individual one.
    const auto removableFrom = [&](TFrameKind first) {
        return (kind < first && page.IndividualLayout()) ||
               (kind >= first && kind <= TFrameKind::QRCode);
    };
    switch (page.profile().kind) {
    case TPrintDataKind::AddressLayout:
        return removableFrom(TFrameKind::Barcode);
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        return removableFrom(TFrameKind::Addition);
    case TPrintDataKind::Design:
        break;
    }
    return true;
}

bool DeleteFrames(TEditorPage& page) {
    if (!page.CurrentFrame())
        return false;
    auto step = std::make_unique<TUndoDatas>(UndoActionDelete);
    StoreUndoSelection(page, *step, 0);
    const int current = page.CurrentIndex();
    bool deleted = false;
    for (int i = static_cast<int>(page.Selection().size()) - 1; i >= 0; --i)
        deleted =
            deleteFrame(page, *page.Selection()[static_cast<std::size_t>(i)], *step) || deleted;
    if (!deleted)
        return false;
    // The current place stays; past the end it is the last frame left.
    page.SetCurrentIndex(std::min(current, static_cast<int>(page.Selection().size()) - 1));
    PushUndoStep(page, std::move(step));
    return true;
}
