/*
 * The commands behind the text settings, the layout font and the standard layout. Each one gathers
 * its frame changes into a single undo step that is pushed at its end: a TFrameChangeStep for
 * style changes, or a hand-built TUndoDatas for moves. ApplyTextSettings takes the dialog's
 * working copy into the current text. It then teaches the page's default text style from that text
 * and hands the style on to the other selected frames by type. ApplyLayoutFont spreads one font
 * over fixed and free text frames, while ResetStandardLayout moves fixed frames back to the paper
 * format's rectangles.
 */
#include "printeditors/core/commands/text_settings.h"

#include "layoutobjects/objects/barcode_rect.h"
#include "printeditors/core/commands/working_copy.h"
#include "printeditors/core/files/frame_defaults.h"
#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/editor_undo.h"
#include "printeditors/core/page/frame_changes.h"

#include <algorithm>

namespace {

// New texts start in the text's style.
void learnTextStyle(TEditorPage& page, const TWordRect& text) {
    // Setting the changed flag is what lets SaveFrameDefaults write the file later, since it
    // returns at once while the flag is clear.
    LearnTextStyle(page.DefaultText(), text);
    page.SetFrameDefaultsChanged(true);
}

// The rectangle is turned before the style is copied, so width and height follow the new
// direction: a 100 x 30 horizontal text becomes 30 x 100 when the source writes vertically. The
// border and fill frame is assigned last.
void takeTextStyle(TWordRect& text, const TWordRect& source) {
    if (text.GetHorizontal() != source.GetHorizontal()) {
        text.SetHorizontal(source.GetHorizontal());
        TurnAboutCorner(text);
    }
    text.SetFont(source.GetFont());
    text.SetFontSizeIndex(source.GetFontSizeIndex());
    text.SetWidthRatio(source.GetWidthRatio());
    text.SetAlignment(source.GetAlignment());
    text.SetWrap(source.GetWrap());
    text.SetLineSpace(source.GetLineSpace());
    text.GetFrame().Assign(source.GetFrame());
}

// A sender block takes only the direction, font and frame; when the direction flips, its child
// layout is reset with -1 so its lines are laid out for the new direction.
void takeBlockStyle(TSenderRect& block, const TWordRect& source) {
    if (block.GetHorizontal() != source.GetHorizontal()) {
        block.SetHorizontal(source.GetHorizontal());
        TurnAboutCorner(block);
        block.ResetChildLayout(-1);
    }
    block.SetFont(source.GetFont());
    block.GetFrame().Assign(source.GetFrame());
}

// The first cast that matches wins, so the order of the checks decides which part of the style a
// frame takes. Every change goes through step.Change so that all of them join the current text's
// undo step. The current text itself is skipped because it already holds the style.
void passTextSettingsOn(TEditorPage& page, TFrameChangeStep& step, const TWordRect& current) {
    for (TDrawRect* frame : page.Selection()) {
        if (frame == &current)
            continue;
        if (auto* text = dynamic_cast<TWordRect*>(frame)) {
            step.Change(*text, [&] { takeTextStyle(*text, current); });
        } else if (auto* fixed = dynamic_cast<TMetaRect*>(frame);
                   fixed && frame->FrameKind() <= TFrameKind::Addition) {
            step.Change(*fixed, [&] { fixed->SetFont(current.GetFont()); });
        } else if (auto* picture = dynamic_cast<TIllustRect*>(frame)) {
            step.Change(*picture, [&] { picture->GetFrame().Assign(current.GetFrame()); });
        } else if (auto* block = dynamic_cast<TSenderRect*>(frame)) {
            step.Change(*block, [&] { takeBlockStyle(*block, current); });
        }
    }
}

// The paper format's default rectangle of the active set's frame, when the format has one.
std::optional<TRect> defaultRectangle(const TEditorPage& page, std::size_t index) {
    // pick clamps the stored count to the array's size, so a negative or oversized count never
    // indexes past it: with a count of 12 and 9 rectangles, 9 are held and index 9 gets nullopt.
    // IndividualLayout 0 picks the automatic set.
    const TPaperFormatRec& format = page.Paper().PaperFormat;
    const auto pick = [index](std::int32_t count, const auto& rectangles) -> std::optional<TRect> {
        const auto held = static_cast<std::size_t>(
            std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(rectangles.size())));
        return index < held ? std::optional<TRect>(rectangles[index]) : std::nullopt;
    };
    return page.IndividualLayout() == 0
               ? pick(format.FrameCount, format.Frames)
               : pick(format.IndividualFrameCount, format.IndividualFrames);
}

// A barcode keeps its size and sits centred in the rectangle, sticking out equally when larger.
TRect centred(const TRect& target, const TRect& own) {
    // Worked example: target (0,0,100,40) and own 60 x 50 give sized (0,0,60,50), moved by (40/2,
    // -10/2) = (20, -5) to (20,-5,80,45). The frame sticks out 5 above and below; an odd
    // difference loses its half to integer division.
    const TRect sized{target.Left, target.Top, target.Left + own.Width(),
                      target.Top + own.Height()};
    return MovedRect(sized, (target.Width() - own.Width()) / 2,
                     (target.Height() - own.Height()) / 2);
}

} // namespace

// Left and Top stay where they are while width and height swap.
void TurnAboutCorner(TDrawRect& frame) {
    const TRect rect = frame.GetRect();
    frame.SetRect(TRect{rect.Left, rect.Top, rect.Left + rect.Height(), rect.Top + rect.Width()});
}

// Returns nullptr when nothing is current or the current frame is not a TWordRect.
TWordRect* CurrentText(const TEditorPage& page) {
    return dynamic_cast<TWordRect*>(page.CurrentFrame());
}

void ApplyTextSettings(TEditorPage& page, const TWordRect& working) {
    TWordRect* current = CurrentText(page);
    if (!current)
        return;
    TFrameChangeStep step(page);
    // Before captures the text ahead of the working copy, and After once the copy and the default
    // style are taken. The other frames are updated afterwards so that they copy the updated text.
    const int item = step.Before(*current);
    TakeOverWorkingCopy(*current, working, page.Zoom());
    learnTextStyle(page, *current);
    step.After(item, *current);
    passTextSettingsOn(page, step, *current);
    step.Push();
}

bool LayoutFontEnabled(const TEditorPage& page) {
    return CurrentFont(page) != nullptr;
}

// Any TMetaRect counts as bearing text; without one this returns nullptr, which also disables the
// command through LayoutFontEnabled.
const TFont* CurrentFont(const TEditorPage& page) {
    const auto* text = dynamic_cast<const TMetaRect*>(page.CurrentFrame());
    return text ? &text->GetFont() : nullptr;
}

void ApplyLayoutFont(TEditorPage& page, const TFont& font, bool applyToAll) {
    auto* current = dynamic_cast<TMetaRect*>(page.CurrentFrame());
    if (!current)
        return;
    TFrameChangeStep step(page);
    // The other frames copy current->GetFont() rather than font, so every frame matches whatever
    // SetFont actually stored on the current one.
    step.Change(*current, [&] { current->SetFont(font); });
    // The current frame is excluded so it is not changed twice; with applyToAll the selection is
    // ignored.
    const auto takesFont = [&](const TDrawRect* frame) {
        return frame != current && (applyToAll || page.IsSelected(frame));
    };
    // Fixed frames are filtered to the text-bearing TMetaRect kind; free texts need no cast.
    for (TDrawRect* frame : page.FixedFrames())
        if (auto* text = dynamic_cast<TMetaRect*>(frame); text && takesFont(text))
            step.Change(*text, [&] { text->SetFont(current->GetFont()); });
    for (const auto& text : page.Texts())
        if (takesFont(text.get()))
            step.Change(*text, [&] { text->SetFont(current->GetFont()); });
    step.Push();
}

bool StandardLayoutEnabled(const TEditorPage& page) {
    const TDrawRect* current = page.CurrentFrame();
    // With nothing current, the command stays enabled as long as a layout is open.
    return page.LayoutOpen() && (!current || !IsFreeFrameKind(current->FrameKind()));
}

void ResetStandardLayout(TEditorPage& page) {
    // The selection is stored as state 0 before the moves and as state 1 after them, so undo and
    // redo bring the selection back too.
    auto step = std::make_unique<TUndoDatas>(UndoActionMoveResize);
    StoreUndoSelection(page, *step, 0);
    // A negative CurrentIndex means nothing is current, and then every fixed frame with a default
    // rectangle moves.
    const bool all = page.CurrentIndex() < 0;
    for (std::size_t i = 0; i < page.FixedFrames().size(); ++i) {
        TDrawRect* frame = page.FixedFrames()[i];
        // Fixed frame i pairs with the format's i-th rectangle; frames past the format's count
        // keep their place.
        const std::optional<TRect> target = defaultRectangle(page, i);
        if (!target || !(all || page.IsSelected(frame)))
            continue;
        const TRect before = frame->GetRect();
        // AddRect appends the before rectangle with the z index and frame index, and StoreRect
        // then writes the after rectangle into that same entry (Count() - 1) as slot 1.
        step->AddRect(before, ZIndexOf(page, frame), static_cast<std::int32_t>(i), 0);
        frame->SetRect(dynamic_cast<TBarcodeRect*>(frame) ? centred(*target, before) : *target);
        step->StoreRect(step->Count() - 1, frame->GetRect(), 1);
    }
    // The step is pushed even when no frame moved.
    StoreUndoSelection(page, *step, 1);
    PushUndoStep(page, std::move(step));
}
