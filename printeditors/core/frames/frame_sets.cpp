#include "printeditors/core/frames/frame_sets.h"

#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/barcode_sizes.h"
#include "layoutobjects/objects/meta_rect.h"
#include "printdialogs/paperformat/paper_geometry.h"
#include "printeditors/core/frames/earlier_frame_places.h"
#include "printeditors/core/frames/frame_roles.h"
#include "printeditors/core/page/editor_page.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Where the sender's frames begin in the address layout editor's sets.
constexpr std::size_t AutomaticSenderStart = 4;
constexpr std::size_t IndividualSenderStart = 9;
// The automatic set's postal code, address and name of each side are always on the page.
constexpr std::size_t AlwaysPlacedPerSide = 3;
constexpr std::uint8_t LargestBarSize = 3;

const std::vector<std::unique_ptr<TDrawRect>>& setOf(const TEditorPage& page, bool individual) {
    return individual ? page.IndividualFrames() : page.AutoFrames();
}

template <typename T> T* firstOf(const std::vector<std::unique_ptr<TDrawRect>>& set) {
    for (const auto& frame : set)
        if (auto* found = dynamic_cast<T*>(frame.get()))
            return found;
    return nullptr;
}

template <typename T> std::vector<T*> allOf(const std::vector<std::unique_ptr<TDrawRect>>& set) {
    std::vector<T*> found;
    for (const auto& frame : set)
        if (auto* item = dynamic_cast<T*>(frame.get()))
            found.push_back(item);
    return found;
}

void takeOverBarcode(TBarcodeRect& chosen, const TBarcodeRect& other) {
    chosen.SetBarSize(other.GetSizeIndex());
    chosen.SetVisible(other.GetVisible());
}

void takeOverAdditions(const std::vector<TAdditionRect*>& chosen,
                       const std::vector<TAdditionRect*>& other) {
    for (std::size_t i = 0; i < std::min(chosen.size(), other.size()); ++i) {
        chosen[i]->SetVisible(other[i]->GetVisible());
        chosen[i]->ItemCode = other[i]->ItemCode;
        chosen[i]->SetValue(other[i]->Value);
    }
}

std::size_t senderStart(const TEditorPage& page) {
    if (!page.profile().hasSenderFrames)
        return page.FixedFrames().size();
    return std::min(page.FixedFrames().size(),
                    page.IndividualLayout() ? IndividualSenderStart : AutomaticSenderStart);
}

// Puts the frames [from, to) of the active set on top, those of the first group of the side
// always on the automatic set, the others when shown.
void placeSide(TEditorPage& page, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        TDrawRect* frame = page.FixedFrames()[i];
        const bool always = !page.IndividualLayout() && i - from < AlwaysPlacedPerSide;
        if (!always && frame->GetVisible() == 0)
            continue;
        frame->SetZoom(page.Zoom());
        page.PlaceOnTop(frame, false);
    }
}

// A shown barcode comes onto the page whatever the print target; printing the sender only, it
// lies under the sender's frames as it would lie above the recipient's.
void placeBarcodeUnderSenders(TEditorPage& page) {
    if (!page.profile().hasSenderFrames || page.PrintTarget() != TPrintTarget::SenderOnly)
        return;
    if (auto* barcode = firstOf<TBarcodeRect>(setOf(page, page.IndividualLayout() != 0)))
        page.PlaceOnTop(barcode, true);
}

// With `onlyUnplaced`, a frame the layout saved without a place takes its default only where
// no frame the layout placed stands: the paper may have moved its defaults since the layout was
// saved, and the saved frames keep the places it gave them then. A sender's contact after the
// first whose default is taken so goes beside the contact before it, clear of every frame.
template <std::size_t N>
void placeFramesAtDefaults(const TEditorPage& page,
                           const std::vector<std::unique_ptr<TDrawRect>>& frames,
                           std::int32_t count, const std::array<TRect, N>& rectangles,
                           bool onlyUnplaced, bool individual) {
    const auto placed = static_cast<std::size_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(std::min(N, frames.size()))));
    if (!onlyUnplaced) {
        for (std::size_t i = 0; i < placed; ++i)
            frames[i]->SetRect(rectangles[i]);
        return;
    }
    std::vector<TRect> saved;
    for (const std::unique_ptr<TDrawRect>& frame : frames)
        saved.push_back(frame->GetRect());
    const auto liesOverASavedFrame = [&saved](const TRect& place) {
        return std::any_of(saved.begin(), saved.end(),
                           [&place](const TRect& frame) { return Overlaps(frame, place); });
    };
    std::vector<TRect> taken = saved;
    const QSize piece(page.PageWidth(), page.PageHeight());
    const bool contacts = page.profile().hasSenderFrames;
    for (std::size_t i = 0; i < placed; ++i) {
        if (!taken[i].IsEmpty())
            continue;
        std::optional<TRect> place;
        if (!liesOverASavedFrame(rectangles[i]))
            place = rectangles[i];
        else if (contacts && IsFollowingContact(static_cast<int>(i), individual))
            place = PlaceBesidePreviousContact(taken[i - 1], piece, WritesVertically(page), taken);
        if (!place)
            continue;
        frames[i]->SetRect(*place);
        taken[i] = *place;
    }
}

// The places of the frames the user added to the page.
std::vector<TRect> freeFramePlaces(const TEditorPage& page) {
    std::vector<TRect> places;
    const auto add = [&places](const auto& frames) {
        for (const auto& frame : frames)
            places.push_back(frame->GetRect());
    };
    add(page.Pictures());
    add(page.Texts());
    add(page.Figures());
    return places;
}

// The fixed frames of a set that stand where an earlier catalogue placed them, and a sender's
// contact put beside such a one, take the place the paper gives them now. One whose new place lies
// over a frame that stays where it is (one already at its place, one the user placed or added, one
// held so) stays too, so that no frame comes to lie over another and the user's frames keep their
// room.
template <std::size_t N>
void followCatalogue(TEditorPage& page, const std::vector<std::unique_ptr<TDrawRect>>& frames,
                     std::int32_t count, const std::array<TRect, N>& rectangles, bool individual) {
    const TPaperFormatRec& format = page.Paper().PaperFormat;
    const auto placed = static_cast<std::size_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(std::min(N, frames.size()))));
    std::vector<bool> moves(frames.size(), false);
    for (std::size_t i = 0; i < placed; ++i) {
        const TRect saved = frames[i]->GetRect();
        if (saved == rectangles[i])
            continue;
        // A contact the catalogue gave no place was put beside the one before it when the layout
        // was opened and saved again: it follows that contact.
        const bool besideAFollower = IsFollowingContact(static_cast<int>(i), individual) &&
                                     moves[i - 1] &&
                                     StandsBesideContact(saved, frames[i - 1]->GetRect());
        moves[i] = besideAFollower ||
                   IsEarlierCataloguePlace(format, individual, static_cast<int>(i), saved);
    }
    const std::vector<TRect> added = freeFramePlaces(page);
    const auto liesOverAStayingFrame = [&](std::size_t moving) {
        const TRect& place = rectangles[moving];
        for (std::size_t j = 0; j < frames.size(); ++j)
            if (!moves[j] && Overlaps(frames[j]->GetRect(), place))
                return true;
        return std::any_of(added.begin(), added.end(),
                           [&place](const TRect& frame) { return Overlaps(frame, place); });
    };
    for (bool held = true; held;) {
        held = false;
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (moves[i] && liesOverAStayingFrame(i)) {
                moves[i] = false;
                held = true;
            }
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (moves[i]) {
            frames[i]->SetRect(rectangles[i]);
            TurnToPaper(page, *frames[i]);
        }
}

// A sender's contact lying across a paper that writes down, where layouts saved before the
// contacts stood in columns have it: written down, its one line would shrink to the strip's
// height, a hairline; written across, it takes the strip's length.
bool isContactLyingAcross(const TEditorPage& page, const TDrawRect& frame) {
    const TRect rect = frame.GetRect();
    return page.profile().hasSenderFrames && dynamic_cast<const TAdditionRect*>(&frame) &&
           rect.Width() > rect.Height();
}

} // namespace

void SelectFrameSetQuietly(TEditorPage& page, bool individual) {
    auto& chosen = setOf(page, individual);
    const auto& other = setOf(page, !individual);
    page.UseFrameSet(individual);
    TBarcodeRect* chosenBarcode = firstOf<TBarcodeRect>(chosen);
    const TBarcodeRect* otherBarcode = firstOf<TBarcodeRect>(other);
    if (chosenBarcode && otherBarcode)
        takeOverBarcode(*chosenBarcode, *otherBarcode);
    if (page.profile().labelAdditions)
        takeOverAdditions(allOf<TAdditionRect>(chosen), allOf<TAdditionRect>(other));
}

void UseAutomaticSet(TEditorPage& page) {
    page.UseFrameSet(false);
}

void TurnToPaper(const TEditorPage& page, TDrawRect& frame) {
    const std::uint8_t horizontal =
        WritesVertically(page) && !isContactLyingAcross(page, frame) ? 0 : 1;
    if (auto* barcode = dynamic_cast<TBarcodeRect*>(&frame)) {
        barcode->SetHorizontal(horizontal);
    } else if (auto* text = dynamic_cast<TMetaRect*>(&frame)) {
        text->SetHorizontal(horizontal);
        text->ResetFontSize();
    }
}

void MeasureBarcodeFit(TEditorPage& page) {
    const TPaperFormatRec& format = page.Paper().PaperFormat;
    std::int32_t length = 0;
    if (page.profile().labelCell)
        length = std::max(format.Width, format.Height);
    else
        length = format.Direction != 0 ? format.Width : format.Height;
    std::uint8_t size = 0;
    page.Paper().BarcodeNotFitting = !ChooseBarcodeSize(length, size);
    page.Paper().BarcodeMaxSize = size;
}

void HoldBarcodeToPaper(TEditorPage& page, TBarcodeRect& barcode) {
    if (barcode.GetVisible() == 0)
        return;
    if (page.Paper().BarcodeNotFitting) {
        barcode.Clear();
        barcode.SetVisible(0);
        page.RemoveFromPage(&barcode);
        return;
    }
    const auto largest = static_cast<std::uint8_t>(
        std::clamp<std::int32_t>(page.Paper().BarcodeMaxSize, 0, LargestBarSize));
    if (largest < barcode.GetSizeIndex())
        barcode.SetBarSize(largest);
}

void FitBarcodeToPaper(TEditorPage& page) {
    if (auto* barcode = firstOf<TBarcodeRect>(setOf(page, page.IndividualLayout() != 0)))
        HoldBarcodeToPaper(page, *barcode);
}

TBarcodeRect* AutomaticBarcode(TEditorPage& page) {
    return firstOf<TBarcodeRect>(page.AutoFrames());
}

void PlaceActiveSet(TEditorPage& page) {
    const std::size_t split = senderStart(page);
    const bool senderFrames = page.profile().hasSenderFrames;
    if (!senderFrames || page.PrintTarget() != TPrintTarget::SenderOnly)
        placeSide(page, 0, split);
    if (senderFrames && page.PrintTarget() != TPrintTarget::RecipientOnly)
        placeSide(page, split, page.FixedFrames().size());
}

void SelectFrameSet(TEditorPage& page, bool individual) {
    for (TDrawRect* frame : page.FixedFrames())
        page.RemoveFromPage(frame);
    SelectFrameSetQuietly(page, individual);
    for (TDrawRect* frame : page.FixedFrames())
        TurnToPaper(page, *frame);
    FitBarcodeToPaper(page);
    placeBarcodeUnderSenders(page);
    PlaceActiveSet(page);
}

void PlaceAtPaperDefaults(TEditorPage& page, bool onlyUnplaced) {
    const TPaperFormatRec& format = page.Paper().PaperFormat;
    placeFramesAtDefaults(page, page.AutoFrames(), format.FrameCount, format.Frames, onlyUnplaced,
                          false);
    placeFramesAtDefaults(page, page.IndividualFrames(), format.IndividualFrameCount,
                          format.IndividualFrames, onlyUnplaced, true);
}

void TurnContactsToPaper(TEditorPage& page) {
    if (!page.profile().hasSenderFrames)
        return;
    for (const auto* set : {&page.AutoFrames(), &page.IndividualFrames()})
        for (const std::unique_ptr<TDrawRect>& frame : *set)
            if (dynamic_cast<TAdditionRect*>(frame.get()))
                TurnToPaper(page, *frame);
}

void FollowCatalogueMoves(TEditorPage& page) {
    if (!page.profile().hasSenderFrames || page.Paper().FormatIndex < 0)
        return;
    const TPaperFormatRec& format = page.Paper().PaperFormat;
    followCatalogue(page, page.AutoFrames(), format.FrameCount, format.Frames, false);
    followCatalogue(page, page.IndividualFrames(), format.IndividualFrameCount,
                    format.IndividualFrames, true);
}
