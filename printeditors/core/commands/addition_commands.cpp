/*
 * Runs the barcode and addition dialogs of the editors. It reads the active set's fixed frames
 * into a TAdditionAsk, shows the dialog through TFormatDialogs, and writes the answer back through
 * FrameUpdate. FrameUpdate records each changed frame's before and after state in a single undo
 * step. Only when something changed does finish refill the frame texts and push that step. Frames
 * switched on go on top and are selected; frames switched off are removed from the page.
 */
#include "printeditors/core/commands/addition_commands.h"

#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/editor_undo.h"

#include <algorithm>
#include <functional>

namespace {

// At most four addition frames are read or written; any frames after the fourth are left as they
// are.
constexpr std::size_t AdditionCount = 4;
// Barcode size indices are clamped to 0..3, so a requested size of 5 becomes 3 and -1 becomes 0.
constexpr int LargestBarSize = 3;

// Keeps the fixed-frame order, so the first barcode found is the one with the lowest fixed index.
template <typename T> std::vector<T*> activeOf(const TEditorPage& page) {
    std::vector<T*> found;
    for (TDrawRect* frame : page.FixedFrames())
        if (auto* typed = dynamic_cast<T*>(frame))
            found.push_back(typed);
    return found;
}

TBarcodeRect* activeBarcode(const TEditorPage& page) {
    const auto barcodes = activeOf<TBarcodeRect>(page);
    return barcodes.empty() ? nullptr : barcodes.front();
}

// The frame's position among the fixed frames, or -1 when it is not one of them.
int fixedIndexOf(const TEditorPage& page, const TDrawRect* frame) {
    const auto found = std::find(page.FixedFrames().begin(), page.FixedFrames().end(), frame);
    return found == page.FixedFrames().end() ? -1
                                             : static_cast<int>(found - page.FixedFrames().begin());
}

// One command's changes of fixed frames, recorded as one undo step.
class FrameUpdate {
public:
    // The selection before the change is stored into the step (phase 0), so undo can restore it.
    explicit FrameUpdate(TEditorPage& page)
        : page_(page), step_(std::make_unique<TUndoDatas>(UndoActionChange)) {
        StoreUndoSelection(page_, *step_, 0);
    }

    bool changed() const { return changed_; }

    void barcode(TBarcodeRect& frame, bool shown, int size) {
        const auto sizeIndex = static_cast<std::uint8_t>(std::clamp(size, 0, LargestBarSize));
        // Returns without recording when visibility and the clamped size already match. For
        // example, visible at size 2 with an answer of shown and size 7 clamps to 3, which differs
        // from 2, so the frame is recorded.
        if ((frame.GetVisible() != 0) == shown && frame.GetSizeIndex() == sizeIndex)
            return;
        begin(frame, shown);
        frame.SetBarSize(sizeIndex);
        end(frame);
    }

    void addition(TAdditionRect& frame, const TAdditionItem& item) {
        // Item ids are clamped into a byte, so anything below 0 becomes 0 and anything above 255
        // becomes 255.
        const auto code = static_cast<std::uint8_t>(std::clamp(item.itemId, 0, 255));
        // Free text only counts when both the old and the new code are 0. With code 5 the text
        // comparison is skipped, and a switch from a nonzero code to 0 is still caught by the code
        // comparison.
        const bool sameText = code != 0 || frame.ItemCode != 0 || frame.Value == item.text;
        if ((frame.GetVisible() != 0) == item.checked && frame.ItemCode == code && sameText)
            return;
        begin(frame, item.checked);
        frame.ItemCode = code;
        // Only code 0 carries free text: its caption is cleared and the value set. With an item
        // code, the previous Value is kept.
        if (code == 0) {
            frame.SetCaption(QString());
            frame.SetValue(item.text);
        }
        end(frame);
    }

    // The step becomes the newest of the history and the layout is marked modified.
    void push() {
        StoreUndoSelection(page_, *step_, 1);
        PushUndoStep(page_, std::move(step_));
    }

private:
    void begin(TDrawRect& frame, bool shown) {
        // The recorded z position is the frame's current one only when it is being hidden; a frame
        // that ends shown is recorded with 0.
        step_->AddObject(frame, shown ? 0 : ZIndexOf(page_, &frame), fixedIndexOf(page_, &frame),
                         0);
        // Compared before SetVisible, so the old visibility decides whether the frame must be
        // placed on top or taken off the page.
        if ((frame.GetVisible() != 0) != shown) {
            if (shown)
                showOnTop(frame);
            else
                page_.RemoveFromPage(&frame);
        }
        frame.SetVisible(shown ? 1 : 0);
    }

    void end(const TDrawRect& frame) {
        // Stores the after state into the entry begin just added, so each begin must be followed
        // by its own end.
        step_->StoreObject(step_->Count() - 1, frame, 1);
        changed_ = true;
    }

    // The frames shown by one command end up selected, the last one current.
    void showOnTop(TDrawRect& frame) {
        page_.PlaceOnTop(&frame, false);
        frame.SetZoom(page_.Zoom());
        // Clearing happens only for the first frame shown in a command, so several frames shown
        // together all stay selected.
        if (!firstAdded_)
            page_.ClearSelection();
        firstAdded_ = true;
        page_.AddToSelection(&frame);
        // The newest selected frame becomes current: with two frames shown the selection size is
        // 2, giving index 1.
        page_.SetCurrentIndex(static_cast<int>(page_.Selection().size()) - 1);
    }

    TEditorPage& page_;
    std::unique_ptr<TUndoDatas> step_;
    bool changed_ = false;
    bool firstAdded_ = false;
};

std::optional<int> maxBarcodeSize(const TEditorPage& page) {
    // The paper's limit clamped to 0..3; the optional always holds a value here.
    return std::clamp<std::int32_t>(page.Paper().BarcodeMaxSize, 0, LargestBarSize);
}

TAdditionAsk additionAsk(const TEditorPage& page, const std::vector<TAdditionRect*>& additions,
                         const TBarcodeRect* barcode) {
    TAdditionAsk ask;
    ask.paperKind = page.PaperKind();
    ask.withAdditions = true;
    ask.printTarget = page.PrintTarget();
    for (std::size_t i = 0; i < std::min(additions.size(), AdditionCount); ++i) {
        const TAdditionRect& addition = *additions[i];
        // Free text is passed only for code 0; an item code sends an empty string.
        ask.items[i] = {addition.GetVisible() != 0, addition.ItemCode,
                        addition.ItemCode == 0 ? addition.Value : QString()};
    }
    if (barcode) {
        ask.withBarcode = true;
        ask.barcode = barcode->GetVisible() != 0;
        ask.barcodeSize = barcode->GetSizeIndex();
    }
    // Only label sheets follow the paper's fit and size limit; every other kind gets the barcode
    // disabled.
    if (page.profile().kind == TPrintDataKind::LabelSheet) {
        ask.disableBarcode = page.Paper().BarcodeNotFitting;
        ask.maxBarcodeSize = maxBarcodeSize(page);
    } else {
        ask.disableBarcode = true;
    }
    return ask;
}

TFormatOutcome finish(FrameUpdate& update, const std::function<void()>& refill) {
    // Without a change: no refill and no undo step. With one: refill, then push, and the outcome's
    // third flag set.
    if (!update.changed())
        return {true, false};
    refill();
    update.push();
    return {true, false, true};
}

} // namespace

bool BarcodeCommandEnabled(const TEditorPage& page) {
    return page.LayoutOpen() && page.PrintTarget() != TPrintTarget::SenderOnly &&
           !page.Paper().BarcodeNotFitting;
}

TFormatOutcome RunBarcodeCommand(TEditorPage& page, TFormatDialogs& dialogs, TFrameFiller& filler) {
    // Without a barcode frame the command returns the default outcome and shows no dialog.
    TBarcodeRect* barcode = activeBarcode(page);
    if (barcode == nullptr)
        return {};
    // Only the barcode fields are filled; the additions part of the ask is left at its defaults.
    TAdditionAsk ask;
    ask.paperKind = page.PaperKind();
    ask.withBarcode = true;
    ask.barcode = barcode->GetVisible() != 0;
    ask.barcodeSize = barcode->GetSizeIndex();
    ask.maxBarcodeSize = maxBarcodeSize(page);
    const std::optional<TAdditionAnswer> answer = dialogs.EditAdditionInfo(ask);
    // Cancel returns the default outcome and records nothing.
    if (!answer)
        return {};
    FrameUpdate update(page);
    update.barcode(*barcode, answer->barcode, answer->barcodeSize);
    // The sender frames keep their texts.
    return finish(update, [&] {
        if (filler.PrintsAddressFromSender())
            filler.FillAddressFromSender();
        else
            filler.FillRecipientFrames(-1);
    });
}

TFormatOutcome RunAdditionCommand(TEditorPage& page, TFormatDialogs& dialogs,
                                  TFrameFiller& filler) {
    const std::vector<TAdditionRect*> additions = activeOf<TAdditionRect>(page);
    // The barcode belongs to label mode only; business cards have none.
    TBarcodeRect* barcode =
        page.profile().kind == TPrintDataKind::LabelSheet ? activeBarcode(page) : nullptr;
    const std::optional<TAdditionAnswer> answer =
        dialogs.EditAdditionInfo(additionAsk(page, additions, barcode));
    if (!answer)
        return {};
    FrameUpdate update(page);
    // Answer items line up with the addition frames by index, capped at four.
    for (std::size_t i = 0; i < std::min(additions.size(), AdditionCount); ++i)
        update.addition(*additions[i], answer->items[i]);
    if (barcode)
        update.barcode(*barcode, answer->barcode, answer->barcodeSize);
    return finish(update, [&] { filler.RefillFrames(); });
}
