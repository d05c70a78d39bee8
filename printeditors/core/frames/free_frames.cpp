#include "printeditors/core/frames/free_frames.h"

#include "printeditors/core/page/editor_page.h"

#include <algorithm>

namespace {

template <typename T> int indexIn(const std::vector<std::unique_ptr<T>>& list, const TDrawRect* f) {
    const auto found = std::find_if(
        list.begin(), list.end(), [f](const std::unique_ptr<T>& item) { return item.get() == f; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

template <typename T>
int insertInto(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<TDrawRect> frame, int index) {
    T* typed = dynamic_cast<T*>(frame.get());
    if (typed == nullptr)
        return -1;
    frame.release();
    const int at = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + at, std::unique_ptr<T>(typed));
    return at;
}

template <typename T> TDrawRect* at(const std::vector<std::unique_ptr<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size())
               ? list[static_cast<std::size_t>(index)].get()
               : nullptr;
}

// Runs Action on the page's list of the kind.
template <typename Page, typename F> auto withList(Page& page, TFrameKind kind, F&& action) {
    switch (kind) {
    case TFrameKind::Picture:
        return action(page.Pictures);
    case TFrameKind::Text:
        return action(page.Texts);
    case TFrameKind::Figure:
        return action(page.Figures);
    default:
        return action(page.QRCodes);
    }
}

} // namespace

std::unique_ptr<TDrawRect> NewFreeFrame(TFrameKind kind, const QString& settingsFolder) {
    switch (kind) {
    case TFrameKind::Picture:
        return std::make_unique<TIllustRect>();
    case TFrameKind::Text:
        return std::make_unique<TWordRect>();
    case TFrameKind::Figure:
        return std::make_unique<TFigureRect>();
    case TFrameKind::QRCode: {
        auto code = std::make_unique<TQRCodeRect>();
        code->WorkFolder = settingsFolder;
        return code;
    }
    default:
        return nullptr;
    }
}

int FreeFrameListIndex(const TEditorPage& page, const TDrawRect* frame) {
    if (frame == nullptr || !IsFreeFrameKind(frame->FrameKind()))
        return -1;
    return withList(page, frame->FrameKind(),
                    [frame](const auto& list) { return indexIn(list, frame); });
}

int InsertFreeFrame(TEditorPage& page, std::unique_ptr<TDrawRect> frame, int index) {
    if (frame == nullptr || !IsFreeFrameKind(frame->FrameKind()))
        return -1;
    const TFrameKind kind = frame->FrameKind();
    return withList(page, kind,
                    [&](auto& list) { return insertInto(list, std::move(frame), index); });
}

int AppendFreeFrame(TEditorPage& page, std::unique_ptr<TDrawRect> frame) {
    return InsertFreeFrame(page, std::move(frame), INT32_MAX);
}

void FreeFreeFrame(TEditorPage& page, TFrameKind kind, int index) {
    if (!IsFreeFrameKind(kind))
        return;
    TDrawRect* frame = FreeFrameAt(page, kind, index);
    if (frame == nullptr)
        return;
    page.RemoveFromPage(frame);
    withList(page, kind, [index](auto& list) {
        list.erase(list.begin() + index);
        return 0;
    });
}

TDrawRect* FreeFrameAt(const TEditorPage& page, TFrameKind kind, int index) {
    if (!IsFreeFrameKind(kind))
        return nullptr;
    return withList(page, kind, [index](const auto& list) { return at(list, index); });
}
