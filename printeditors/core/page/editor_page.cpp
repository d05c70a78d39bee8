/*
 * Implements the page model. The two fixed frame sets are built once in the constructor and owned
 * by the page; fixedFrames_ is a list of plain pointers into whichever set is active. Free frames
 * are owned in four lists, one per kind, reached through withFreeList. The z-order and the
 * selection hold plain pointers into those owned frames, so a frame must leave both before it is
 * freed. Every operation that changes the z-order, the selection or the current index ends in
 * keepRules, which prunes the selection against the z-order and works the current index out again
 * from the frame that was current.
 */
#include "printeditors/core/page/editor_page.h"

#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/corp_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "printeditors/core/frames/fixed_frames.h"

#include <QFileInfo>
#include <algorithm>
#include <unordered_set>

namespace {

// Visits only the frames whose dynamic type is T; the others in the set are skipped.
template <typename T, typename F>
void forEachOf(const std::vector<std::unique_ptr<TDrawRect>>& set, F&& action) {
    for (const auto& frame : set)
        if (auto* typed = dynamic_cast<T*>(frame.get()))
            action(*typed);
}

void clearAddition(TAdditionRect& addition) {
    addition.SetCaption(QString());
    addition.SetValue(QString());
}

// Looks the frame up by pointer identity; gives -1 when the list does not own it.
template <typename T>
int indexInList(const std::vector<std::unique_ptr<T>>& list, const TDrawRect* frame) {
    const auto found =
        std::find_if(list.begin(), list.end(),
                     [frame](const std::unique_ptr<T>& item) { return item.get() == frame; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// When the cast fails, the frame is still owned by the parameter and is destroyed on return, so
// nothing is kept. Ownership is released only after a successful cast, so the object passes from
// the base-typed owner to a T-typed one and is never owned twice. The index is clamped to the
// list: 99 on a three-item list inserts at 3, which appends.
template <typename T>
int insertIntoList(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<TDrawRect> frame,
                   int index) {
    T* typed = dynamic_cast<T*>(frame.get());
    if (typed == nullptr)
        return -1;
    frame.release();
    const int at = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + at, std::unique_ptr<T>(typed));
    return at;
}

template <typename T>
TDrawRect* listItemAt(const std::vector<std::unique_ptr<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size())
               ? list[static_cast<std::size_t>(index)].get()
               : nullptr;
}

template <typename T>
void appendFramesOf(std::vector<TDrawRect*>& frames, const std::vector<std::unique_ptr<T>>& list) {
    for (const auto& frame : list)
        frames.push_back(frame.get());
}

// A ratio index read from a file names a row of the ratio table; one outside it reads as the
// first row rather than past the table's end.
double ratioOf(std::int32_t index) {
    // Example: index -1, or one equal to the table's size, reads row 0; a row holding 12 gives a
    // factor of 1.2.
    const auto row = index >= 0 && index < static_cast<std::int32_t>(CorpRatioTenths.size())
                         ? static_cast<std::size_t>(index)
                         : 0U;
    return CorpRatioTenths[row] / 10.0;
}

// Which size class of the formatting record a fixed frame takes.
std::int32_t sizeClassFor(const TDrawRect& frame, const TDataFormRec& form, bool labelEditor) {
    switch (frame.FrameKind()) {
    case TFrameKind::RecipientAddress:
        return form.AddressSize;
    case TFrameKind::RecipientName:
        return form.NameSize;
    case TFrameKind::SenderAddress:
        return form.SendAddressSize;
    case TFrameKind::SenderName:
        return form.SendNameSize;
    case TFrameKind::Addition:
        return labelEditor ? form.AdditionSize : form.SendAdditionSize;
    default:
        // Frames of other kinds get 0; setSizeClass turns that into the default if the frame is
        // one of the four typed text frames, and ignores the other frames.
        return 0;
    }
}

// Size classes run from 1 to 5 and index the size table; one outside them, from a damaged file
// or a reset record, takes the frames' default.
std::int32_t boundedSizeClass(std::int32_t sizeClass) {
    // Examples: 0 and 7 both become 3, while 5 stays 5.
    constexpr std::int32_t DefaultSizeClass = 3;
    return sizeClass >= 1 && sizeClass <= 5 ? sizeClass : DefaultSizeClass;
}

void setSizeClass(TDrawRect& frame, std::int32_t sizeClass) {
    sizeClass = boundedSizeClass(sizeClass);
    // Only the first type that matches takes the class; a frame of none of these types keeps
    // nothing.
    if (auto* address = dynamic_cast<TAddressRect*>(&frame))
        address->SizeClass = sizeClass;
    else if (auto* name = dynamic_cast<TNameRect*>(&frame))
        name->SizeClass = sizeClass;
    else if (auto* corp = dynamic_cast<TCorpRect*>(&frame))
        corp->SizeClass = sizeClass;
    else if (auto* addition = dynamic_cast<TAdditionRect*>(&frame))
        addition->SizeClass = sizeClass;
}

} // namespace

void SetFrameSizeClass(TDrawRect& Frame, std::int32_t SizeClass) {
    setSizeClass(Frame, SizeClass);
}

double NameRatioOf(std::int32_t Index) {
    return ratioOf(Index);
}

// The automatic set starts out active. Its pointers stay valid as the page changes, since the sets
// own their frames on the heap and are never rebuilt.
TEditorPage::TEditorPage(TPrintDataKind kind) : Profile(&editorProfile(kind)) {
    TFixedFrameSets sets = makeFixedFrames(kind);
    autoFrames_ = std::move(sets.automatic);
    individualFrames_ = std::move(sets.individual);
    for (const auto& frame : autoFrames_)
        fixedFrames_.push_back(frame.get());
}

// The z-order and the selection are emptied here, before freeFreeFrames frees the free frames they
// may point at. A zoom of 0 makes the panel work the zoom out again.
void TEditorPage::ClearLayout() {
    selection_.clear();
    currentIndex_ = -1;
    zOrder_.clear();
    zoom_ = 0.0;
    resetFixedFrames();
    dataForm_ = TDataFormRec{};
    // A fresh record for the Design kind starts with SendPosMark set to 1; every other kind keeps
    // the record's defaults.
    if (Profile->kind == TPrintDataKind::Design)
        dataForm_.SendPosMark = 1;
    // The numeral setting comes from the freshly reset record and goes to the address frames of
    // both sets, whichever set is active.
    const auto vertNumeral = static_cast<std::uint8_t>(dataForm_.VertNumeral ? 1 : 0);
    for (const auto* set : {&autoFrames_, &individualFrames_})
        forEachOf<TAddressRect>(*set, [&](TAddressRect& a) { a.SetVertNumeral(vertNumeral); });
    freeFreeFrames();
    undoList_.Clear();
}

void TEditorPage::UseFrameSet(bool Individual) {
    individualLayout_ = Individual ? 1 : 0;
    // Only the list of active pointers is rebuilt; the z-order is not touched, so frames of the
    // previous set stay on the page until a caller takes them off.
    fixedFrames_.clear();
    for (const auto& frame : Individual ? individualFrames_ : autoFrames_)
        fixedFrames_.push_back(frame.get());
}

void TEditorPage::resetFixedFrames() {
    // Every individual frame is shown first, so the hiding below applies on top of that. In the
    // address layout editor, the individual additions therefore end up shown but emptied.
    for (const auto& frame : individualFrames_)
        frame->SetVisible(1);
    const bool labelEditor = Profile->labelAdditions;
    // The label editor hides every addition and makes it free text again; the address layout
    // editor hides only the two of the automatic set.
    forEachOf<TAdditionRect>(autoFrames_, [&](TAdditionRect& addition) {
        clearAddition(addition);
        addition.SetVisible(0);
        if (labelEditor)
            addition.ItemCode = 0;
    });
    forEachOf<TAdditionRect>(individualFrames_, [&](TAdditionRect& addition) {
        clearAddition(addition);
        if (labelEditor) {
            addition.ItemCode = 0;
            addition.SetVisible(0);
        }
    });
    // Barcodes of both sets end up emptied and hidden in every editor.
    for (const auto* set : {&autoFrames_, &individualFrames_})
        forEachOf<TBarcodeRect>(*set, [](TBarcodeRect& barcode) {
            barcode.Clear();
            barcode.SetVisible(0);
        });
}

// Only after the z-order and the selection are emptied: no frame of the page is left pointing at
// a freed one.
void TEditorPage::freeFreeFrames() {
    // Clearing the owning lists frees the frames themselves.
    pictures_.clear();
    texts_.clear();
    figures_.clear();
    qrCodes_.clear();
    // Only profiles with a background or a sender block touch them, so other editors leave those
    // members as they are.
    if (Profile->hasBackground) {
        background_.SetMode(0);
        background_.Clear();
    }
    if (Profile->hasSenderBlock)
        senderBlock_.reset();
}

// Runs Action on the page's list of the free frame kind.
template <typename Page, typename F>
auto TEditorPage::withFreeList(Page& page, TFrameKind kind, F&& action) {
    // Every caller in this file checks IsFreeFrameKind first. All branches must return the same
    // type, because the return type is deduced.
    switch (kind) {
    case TFrameKind::Picture:
        return action(page.pictures_);
    case TFrameKind::Text:
        return action(page.texts_);
    case TFrameKind::Figure:
        return action(page.figures_);
    default:
        return action(page.qrCodes_);
    }
}

std::vector<TDrawRect*> TEditorPage::FreeFrames() const {
    std::vector<TDrawRect*> frames;
    frames.reserve(pictures_.size() + texts_.size() + figures_.size() + qrCodes_.size());
    appendFramesOf(frames, pictures_);
    appendFramesOf(frames, texts_);
    appendFramesOf(frames, figures_);
    appendFramesOf(frames, qrCodes_);
    return frames;
}

bool TEditorPage::HasFreeFrames() const {
    return !pictures_.empty() || !texts_.empty() || !figures_.empty() || !qrCodes_.empty();
}

int TEditorPage::InsertFreeFrame(std::unique_ptr<TDrawRect> Frame, int Index) {
    if (Frame == nullptr || !IsFreeFrameKind(Frame->FrameKind()))
        return -1;
    // The kind is read before the lambda moves Frame away.
    const TFrameKind kind = Frame->FrameKind();
    return withFreeList(*this, kind,
                        [&](auto& list) { return insertIntoList(list, std::move(Frame), Index); });
}

int TEditorPage::AppendFreeFrame(std::unique_ptr<TDrawRect> Frame) {
    // INT32_MAX is clamped to the list's size, so the frame goes at the end.
    return InsertFreeFrame(std::move(Frame), INT32_MAX);
}

int TEditorPage::FreeFrameListIndex(const TDrawRect* Frame) const {
    if (Frame == nullptr || !IsFreeFrameKind(Frame->FrameKind()))
        return -1;
    return withFreeList(*this, Frame->FrameKind(),
                        [Frame](const auto& list) { return indexInList(list, Frame); });
}

TDrawRect* TEditorPage::FreeFrameAt(TFrameKind Kind, int Index) const {
    if (!IsFreeFrameKind(Kind))
        return nullptr;
    return withFreeList(*this, Kind, [Index](const auto& list) { return listItemAt(list, Index); });
}

TSenderRect& TEditorPage::SetSenderBlock(std::unique_ptr<TSenderRect> Block) {
    // The old block leaves the z-order and the selection and is freed before the new block takes
    // its place.
    if (senderBlock_ != nullptr)
        DeleteFrame(senderBlock_.get());
    senderBlock_ = std::move(Block);
    return *senderBlock_;
}

void TEditorPage::DeleteFrame(TDrawRect* Frame) {
    if (Frame == nullptr)
        return;
    // The pointer leaves the z-order and the selection before anything is freed, so neither is
    // left holding a freed frame. The sender block is checked first, because it belongs to no free
    // list.
    RemoveFromPage(Frame);
    if (Frame == senderBlock_.get()) {
        senderBlock_.reset();
        return;
    }
    const int index = FreeFrameListIndex(Frame);
    // A fixed frame has no free-list index, so it stays owned by its set, now only off the page.
    if (index < 0)
        return;
    // The lambda returns 0 only so that every branch of withFreeList has one return type.
    withFreeList(*this, Frame->FrameKind(), [index](auto& list) {
        list.erase(list.begin() + index);
        return 0;
    });
}

void TEditorPage::PlaceOnTop(TDrawRect* Frame, bool ShownOnly) {
    if (Frame == nullptr || (ShownOnly && Frame->GetVisible() == 0))
        return;
    PlaceAt(Frame, 0);
}

void TEditorPage::PlaceAt(TDrawRect* Frame, int ZIndex) {
    if (Frame == nullptr)
        return;
    // Taking the frame off first keeps it once in the z-order; because keepRules runs on the way,
    // the frame also leaves the selection. A z-index past the end is clamped to the bottom.
    RemoveFromPage(Frame);
    const int at = std::clamp(ZIndex, 0, static_cast<int>(zOrder_.size()));
    zOrder_.insert(zOrder_.begin() + at, Frame);
}

void TEditorPage::PlaceAtBottom(TDrawRect* Frame) {
    PlaceAt(Frame, static_cast<int>(zOrder_.size()));
}

void TEditorPage::PlaceFrames(const std::vector<TDrawRect*>& TopFirst) {
    // A read layout can list many frames: placed in one pass, not one search per frame.
    TDrawRect* current = CurrentFrame();
    std::unordered_set<const TDrawRect*> placed;
    zOrder_.clear();
    // Null entries are skipped, and insert fails for a repeat, so a frame keeps its first place.
    for (TDrawRect* frame : TopFirst)
        if (frame != nullptr && placed.insert(frame).second)
            zOrder_.push_back(frame);
    keepRules(current);
}

// The insert counts in the shortened list. Example: From 0 To 2 on [A,B,C] erases A to give [B,C],
// then inserts it to give [B,C,A]. The selection is untouched.
void TEditorPage::MoveInZOrder(int From, int To) {
    const int last = static_cast<int>(zOrder_.size()) - 1;
    if (From < 0 || From > last || To < 0 || To > last)
        return;
    TDrawRect* frame = zOrder_[static_cast<std::size_t>(From)];
    zOrder_.erase(zOrder_.begin() + From);
    zOrder_.insert(zOrder_.begin() + To, frame);
}

void TEditorPage::RemoveFromPage(TDrawRect* Frame) {
    TDrawRect* current = CurrentFrame();
    // std::erase removes every copy of the pointer.
    std::erase(zOrder_, Frame);
    keepRules(current);
}

void TEditorPage::ClearSelection() {
    selection_.clear();
    keepRules(nullptr);
}

void TEditorPage::SelectOnly(TDrawRect* Frame) {
    SetSelection({Frame}, 0);
}

void TEditorPage::AddToSelection(TDrawRect* Frame) {
    TDrawRect* current = CurrentFrame();
    // A frame that is already selected, or is not on the page, is pushed anyway and then removed
    // again by keepRules.
    selection_.push_back(Frame);
    keepRules(current);
}

void TEditorPage::Deselect(TDrawRect* Frame) {
    TDrawRect* current = CurrentFrame();
    std::erase(selection_, Frame);
    keepRules(current);
}

void TEditorPage::SetSelection(const std::vector<TDrawRect*>& Frames, int Current) {
    // CurrentFrame is read before keepRules prunes the selection, and the index is found again
    // afterwards. Example: with [A,B], A off the page and Current 1, B is current; after pruning
    // the selection is [B] and the index becomes 0.
    selection_ = Frames;
    SetCurrentIndex(Current);
}

void TEditorPage::SetCurrentIndex(int Index) {
    currentIndex_ = Index;
    keepRules(CurrentFrame());
}

bool TEditorPage::IsSelected(const TDrawRect* Frame) const {
    return std::find(selection_.begin(), selection_.end(), Frame) != selection_.end();
}

void TEditorPage::SetZoom(double Zoom) {
    zoom_ = Zoom;
}

// The one place that keeps the page's rules after an operation: each selected frame is on the
// page and selected once, and the current index is -1 or names a selected frame, the frame that
// was current before the operation while it is still selected. The z-order holds no frame twice
// because every placing takes the frame off the page first.
void TEditorPage::keepRules(const TDrawRect* current) {
    if (!selection_.empty()) {
        // The selection is checked against a set of the z-order instead of searching the z-order
        // once per selected frame.
        const std::unordered_set<const TDrawRect*> onPage(zOrder_.begin(), zOrder_.end());
        std::unordered_set<const TDrawRect*> seen;
        std::erase_if(selection_, [&](const TDrawRect* frame) {
            // A frame is dropped when it is off the page or has already been seen, so its first
            // occurrence stays.
            return !onPage.contains(frame) || !seen.insert(frame).second;
        });
    }
    // The index is looked up by pointer after pruning, so it follows the frame when entries before
    // it were removed; a null or pruned current frame gives -1.
    const auto found = std::find(selection_.begin(), selection_.end(), current);
    currentIndex_ = current != nullptr && found != selection_.end()
                        ? static_cast<int>(found - selection_.begin())
                        : -1;
}

void TEditorPage::MarkModified() {
    modified_ = true;
    // The callback runs only when the window has set one.
    if (onModified_)
        onModified_();
}

void TEditorPage::ApplyDataForm() {
    const bool labelEditor = Profile->labelAdditions;
    // Size classes go to every frame of both sets, while the name ratios below go only to the
    // names of the automatic set.
    for (const auto* set : {&autoFrames_, &individualFrames_})
        for (const auto& frame : *set)
            setSizeClass(*frame, sizeClassFor(*frame, dataForm_, labelEditor));
    forEachOf<TNameRect>(autoFrames_, [&](TNameRect& name) {
        name.SetCorpRatio(ratioOf(dataForm_.CorpRatio));
        name.SetDptmntRatio(ratioOf(dataForm_.DptmntRatio));
        name.SetPostRatio(ratioOf(dataForm_.PostRatio));
    });
    const auto vertNumeral = static_cast<std::uint8_t>(dataForm_.VertNumeral ? 1 : 0);
    for (const auto* set : {&autoFrames_, &individualFrames_}) {
        forEachOf<TAddressRect>(*set, [&](TAddressRect& a) { a.SetVertNumeral(vertNumeral); });
        // Font sizes are reset last, after the size classes, ratios and numeral setting above are
        // in place.
        forEachOf<TMetaRect>(*set, [](TMetaRect& text) { text.ResetFontSize(); });
    }
}

QString TEditorPage::Caption() const {
    if (!layoutOpen_)
        return Profile->title;
    if (fileName_.isEmpty())
        return Profile->title + NewLayoutCaptionSuffix;
    // completeBaseName drops only the last suffix and the folders. Example: a title T and the file
    // C:/work/card.v2.lay give "T - card.v2", with the modified suffix added while there are
    // unsaved changes.
    const QString caption =
        Profile->title + QStringLiteral(" - ") + QFileInfo(fileName_).completeBaseName();
    return modified_ ? caption + ModifiedCaptionSuffix : caption;
}

bool TEditorPage::IsOnPage(const TDrawRect* Frame) const {
    return std::find(zOrder_.begin(), zOrder_.end(), Frame) != zOrder_.end();
}

TDrawRect* TEditorPage::CurrentFrame() const {
    // An index of -1, or one that keepRules has not yet fitted to a shorter selection, gives no
    // frame.
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(selection_.size()))
        return nullptr;
    return selection_[static_cast<std::size_t>(currentIndex_)];
}
