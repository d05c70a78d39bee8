/*
 * Adds and edits texts, figures and QR codes on the page; each Execute entry picks add or edit by
 * the tag. An addition builds a frame from the page's defaults or on a working copy and runs the
 * dialog. It then fits the frame into the page and onto the grid, puts it on top, selects it alone
 * and pushes one add step. An edit records the current frame's state before the dialog and applies
 * the answer. The other selected frames of the same kind then follow, and one change step holding
 * every touched frame before and after is pushed. A cancelled dialog returns an empty outcome and
 * pushes nothing.
 */
#include "printeditors/core/frames/frame_adding.h"

#include "common/text/text_helpers.h"
#include "layoutobjects/geometry/rect.h"
#include "layoutobjects/objects/figure_rect.h"
#include "layoutobjects/objects/qr_code_rect.h"
#include "layoutobjects/objects/sender_rect.h"
#include "layoutobjects/objects/word_rect.h"
#include "printeditors/core/files/frame_defaults.h"
#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/editor_undo.h"

#include <algorithm>
#include <cmath>

namespace {

// The kind is checked before the cast, so a frame of another kind gives null.
template <typename Frame> Frame* currentOfKind(const TEditorPage& page, TFrameKind kind) {
    TDrawRect* frame = page.CurrentFrame();
    return frame && frame->FrameKind() == kind ? dynamic_cast<Frame*>(frame) : nullptr;
}

// An edit's step starts with the current frame's state before it and the selection.
std::unique_ptr<TUndoDatas> startEdit(const TEditorPage& page, const TDrawRect& frame) {
    // The frame's state goes into slot 0 as its state before; the edit stores slot 1 later. The
    // selection before is stored with index 0, and commit adds the selection after.
    auto step = std::make_unique<TUndoDatas>(UndoActionChange);
    step->AddObject(frame, ZIndexOf(page, &frame), page.FreeFrameListIndex(&frame), 0);
    StoreUndoSelection(page, *step, 0);
    return step;
}

// Another selected frame follows the edit: its state before, the change, its state after.
template <typename Change>
void follow(const TEditorPage& page, TUndoDatas& step, TDrawRect& frame, int ownIndex,
            Change change) {
    // The state is recorded before change() runs and again after it, so the lambda should change
    // only this frame.
    step.AddObject(frame, ZIndexOf(page, &frame), ownIndex, 0);
    change();
    step.StoreObject(step.Count() - 1, frame, 1);
}

// The selected frames of a kind other than the current one.
template <typename Frame, typename Visit>
void forOtherSelected(const TEditorPage& page, TFrameKind kind, const TDrawRect* current,
                      Visit visit) {
    for (TDrawRect* frame : page.Selection())
        if (frame != current && frame->FrameKind() == kind)
            if (auto* typed = dynamic_cast<Frame*>(frame))
                visit(*typed);
}

void commit(TEditorPage& page, std::unique_ptr<TUndoDatas> step) {
    // The selection after the operation is stored last, just before the step is pushed.
    StoreUndoSelection(page, *step, 1);
    PushUndoStep(page, std::move(step));
}

bool snaps(const TEditorPage& page, const TFrameAddContext& context) {
    // The positive pitch also keeps gridBelow and gridAbove from dividing by zero.
    return context.snapToGrid && page.GridIndex() != 0 && page.GridPitch() > 0;
}

std::int32_t gridBelow(std::int32_t value, std::int32_t pitch) {
    // Example with pitch 10: 37 gives 30, and 40 stays 40.
    return value / pitch * pitch; // toward zero, as trunc
}

std::int32_t gridAbove(std::int32_t value, std::int32_t pitch) {
    // Example with pitch 10: 37 gives 40, and 40 stays 40. The product is clamped into the 32-bit
    // range.
    return SaturatedInt32(
        static_cast<std::int64_t>(std::ceil(static_cast<long double>(value) / pitch) * pitch));
}

// A new text or figure: fitted into the page, zoomed, and grown outward onto the grid.
void placeNewFrame(const TEditorPage& page, TDrawRect& frame, const TRect& start,
                   const TFrameAddContext& context) {
    // The start is fitted first. Snapping then works on the screen rectangle, rounding left and
    // top down and right and bottom up, so the frame only grows.
    frame.SetRect(FittedStartRect(start, page.PageWidth(), page.PageHeight()));
    frame.SetZoom(page.Zoom());
    if (!snaps(page, context))
        return;
    const std::int32_t pitch = page.GridPitch();
    const TRect s = frame.GetScreenRect();
    frame.SetScreenRect({gridBelow(s.Left, pitch), gridBelow(s.Top, pitch),
                         gridAbove(s.Right, pitch), gridAbove(s.Bottom, pitch)});
}

// A new QR code keeps the symbol's size: at (50, 50), else at the origin when it sticks out of
// the page, its corner moved down onto the grid.
void placeNewQRCode(const TEditorPage& page, TQRCodeRect& code, const TFrameAddContext& context) {
    // The rectangle starts as a point at (50, 50); the overflow test reads it after UpdateCache
    // has given it its extent.
    code.SetRect({50, 50, 50, 50});
    code.UpdateCache(false);
    const TRect r = code.GetRect();
    if (r.Right > page.PageWidth() || r.Bottom > page.PageHeight())
        code.SetRect({0, 0, 0, 0});
    code.SetZoom(page.Zoom());
    if (!snaps(page, context))
        return;
    const TRect s = code.GetScreenRect();
    // Only the top-left corner is snapped: the code is moved, not resized.
    code.SetScreenRect(MovedRect(s, gridBelow(s.Left, page.GridPitch()) - s.Left,
                                 gridBelow(s.Top, page.GridPitch()) - s.Top));
}

// A new frame goes on top of the page, into the add step, and becomes the only selected one.
void registerFrame(TEditorPage& page, TUndoDatas& step, std::unique_ptr<TDrawRect> frame) {
    TDrawRect* placed = frame.get();
    // The new frame is recorded in the after slot with z index 0 and the index the free-frame list
    // gave it.
    const int index = page.AppendFreeFrame(std::move(frame));
    page.PlaceOnTop(placed, false);
    step.AddObject(*placed, 0, index, 1);
    page.SelectOnly(placed);
}

// The end of every addition: in the designer a sender block arranging its items goes back to
// whole-block editing.
TFrameEditOutcome commitAddition(TEditorPage& page, std::unique_ptr<TUndoDatas> step) {
    // When a sender block was in child editing, the addition switches it back and the outcome says
    // so.
    TFrameEditOutcome outcome{true, true, false};
    if (page.SenderBlock() && page.SenderBlock()->WholeBlock == 0) {
        page.SenderBlock()->WholeBlock = 1;
        outcome.senderBlockWhole = true;
    }
    commit(page, std::move(step));
    return outcome;
}

void setLines(TWordRect& text, const QStringList& lines) {
    // The line count is set before the lines are written.
    text.SetLineCount(static_cast<std::int32_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        text.SetLine(static_cast<std::int32_t>(i), lines.at(i));
}

// A text turned to the other writing direction turns about its top-left corner.
void turn(TDrawRect& frame) {
    const TRect r = frame.GetRect();
    // Example: (10, 20)-(110, 60), 100 wide and 40 high, becomes (10, 20)-(50, 120).
    frame.SetRect(RectAt(r.Left, r.Top, r.Height(), r.Width()));
}

void learnDirection(TEditorPage& page, std::uint8_t direction) {
    // The default text learns a direction only when it differs, so an unchanged direction does not
    // mark the frame defaults changed.
    if (page.DefaultText().GetHorizontal() == direction)
        return;
    page.DefaultText().SetHorizontal(direction);
    page.SetFrameDefaultsChanged(true);
}

void learnFigure(TEditorPage& page, const TFigureRect& figure) {
    // Unlike the direction, every confirmed figure marks the frame defaults changed, even when its
    // style equals the default.
    CopyFigureStyle(figure, page.DefaultFigure());
    page.SetFrameDefaultsChanged(true);
}

TFrameEditOutcome addWord(TEditorPage& page, TFrameDialogs& dialogs,
                          const TFrameAddContext& context) {
    const TWordRect& style = page.DefaultText();
    // The dialog opens in the default text's direction, with no frame to edit.
    const std::optional<TWordEditAnswer> answer = dialogs.EditWords(style.GetHorizontal(), nullptr);
    if (!answer)
        return {};
    auto step = std::make_unique<TUndoDatas>(UndoActionAdd);
    auto text = std::make_unique<TWordRect>();
    setLines(*text, answer->lines);
    // The new text takes its font and layout settings from the default text, but its direction
    // from the dialog.
    text->SetFont(style.GetFont());
    text->SetHorizontal(answer->direction);
    text->SetAlignment(style.GetAlignment());
    text->SetWrap(style.GetWrap());
    text->SetFontSizeIndex(style.GetFontSizeIndex());
    text->SetWidthRatio(style.GetWidthRatio());
    text->SetLineSpace(style.GetLineSpace());
    learnDirection(page, answer->direction);
    placeNewFrame(page, *text, WordStartRect(answer->direction), context);
    registerFrame(page, *step, std::move(text));
    return commitAddition(page, std::move(step));
}

TFrameEditOutcome editWord(TEditorPage& page, TFrameDialogs& dialogs) {
    auto* text = currentOfKind<TWordRect>(page, TFrameKind::Text);
    if (!text)
        return {};
    const std::uint8_t direction = text->GetHorizontal();
    // The before state is taken before the dialog runs. On cancel the step is dropped and nothing
    // is pushed.
    auto step = startEdit(page, *text);
    const std::optional<TWordEditAnswer> answer = dialogs.EditWords(direction, text);
    if (!answer)
        return {};
    setLines(*text, answer->lines);
    const std::uint8_t turned = answer->direction;
    if (turned != direction) {
        text->SetHorizontal(turned);
        turn(*text);
        const TRect r = text->GetRect();
        // After the turn, a frame lying wholly left of or above zero is moved so its left or top
        // is 0. For example, (-300, 10)-(-100, 60) moves right by 300.
        text->SetRect(MovedRect(r, r.Right < 0 ? -r.Left : 0, r.Bottom < 0 ? -r.Top : 0));
    }
    learnDirection(page, turned);
    // The edited text's after state is stored before any follower is added, so it stays object 0.
    step->StoreObject(0, *text, 1);
    // Other selected texts take the new direction and turn too, but are not moved back into the
    // page.
    forOtherSelected<TWordRect>(page, TFrameKind::Text, text, [&](TWordRect& other) {
        if (other.GetHorizontal() == turned)
            return;
        follow(page, *step, other, page.FreeFrameListIndex(&other), [&] {
            other.SetHorizontal(turned);
            turn(other);
        });
    });
    if (page.profile().hasSenderBlock)
        forOtherSelected<TSenderRect>(page, TFrameKind::SenderBlock, text, [&](TSenderRect& block) {
            if (block.GetHorizontal() == turned)
                return;
            follow(page, *step, block, -1, [&] {
                block.SetHorizontal(turned);
                turn(block);
                block.ResetChildLayout(-1);
            });
        });
    commit(page, std::move(step));
    return {true, false, false};
}

// A new frame made on a working copy: on OK it takes the copy, finds its place and comes onto
// the page.
template <typename Frame, typename Dialog, typename Place>
TFrameEditOutcome addFromCopy(TEditorPage& page, std::unique_ptr<Frame> frame, Dialog runDialog,
                              Place place) {
    // The dialog works on the new frame as a copy. Only a confirmed result is assigned back, and
    // the step is created only then.
    const std::unique_ptr<Frame> confirmed = runDialog(*frame);
    if (!confirmed)
        return {};
    auto step = std::make_unique<TUndoDatas>(UndoActionAdd);
    frame->Assign(*confirmed);
    place(*frame);
    registerFrame(page, *step, std::move(frame));
    return commitAddition(page, std::move(step));
}

// The current frame of the kind edited on a working copy: on OK it takes the copy where it
// stands, and the other selected frames of its kind follow it.
template <typename Frame, typename Dialog, typename Follow>
TFrameEditOutcome editFromCopy(TEditorPage& page, TFrameKind kind, Dialog runDialog,
                               Follow followFrame) {
    auto* frame = currentOfKind<Frame>(page, kind);
    if (!frame)
        return {};
    auto step = startEdit(page, *frame);
    const std::unique_ptr<Frame> confirmed = runDialog(*frame);
    if (!confirmed)
        return {};
    // The frame keeps its top-left corner and takes the size of the confirmed copy.
    const TRect place = frame->GetRect();
    frame->Assign(*confirmed);
    const TRect assigned = frame->GetRect();
    frame->SetRect(RectAt(place.Left, place.Top, assigned.Width(), assigned.Height()));
    step->StoreObject(0, *frame, 1);
    forOtherSelected<Frame>(page, kind, frame, [&](Frame& other) {
        follow(page, *step, other, page.FreeFrameListIndex(&other),
               [&] { followFrame(*frame, other); });
    });
    commit(page, std::move(step));
    return {true, false, false};
}

// Every confirmed figure teaches the default figure its style.
auto figureDialog(TEditorPage& page, TFrameDialogs& dialogs) {
    // Only a confirmed figure teaches its style; a cancel leaves the defaults alone.
    return [&page, &dialogs](const TFigureRect& figure) {
        std::unique_ptr<TFigureRect> confirmed = dialogs.EditFigure(figure);
        if (confirmed)
            learnFigure(page, *confirmed);
        return confirmed;
    };
}

auto qrCodeDialog(TFrameDialogs& dialogs) {
    return [&dialogs](const TQRCodeRect& code) { return dialogs.EditQRCode(code); };
}

TFrameEditOutcome addFigure(TEditorPage& page, TFrameDialogs& dialogs,
                            const TFrameAddContext& context) {
    auto figure = std::make_unique<TFigureRect>();
    // The figure starts at FigureStartRect with the default style, so the dialog opens on that.
    figure->SetRect(FigureStartRect);
    CopyFigureStyle(page.DefaultFigure(), *figure);
    return addFromCopy(page, std::move(figure), figureDialog(page, dialogs),
                       [&](TFigureRect& f) { placeNewFrame(page, f, FigureStartRect, context); });
}

TFrameEditOutcome editFigure(TEditorPage& page, TFrameDialogs& dialogs) {
    // Other selected figures take the edited figure's style, while their place and size stay.
    return editFromCopy<TFigureRect>(
        page, TFrameKind::Figure, figureDialog(page, dialogs),
        [](const TFigureRect& edited, TFigureRect& other) { CopyFigureStyle(edited, other); });
}

TFrameEditOutcome addQRCode(TEditorPage& page, TFrameDialogs& dialogs,
                            const TFrameAddContext& context) {
    auto code = std::make_unique<TQRCodeRect>();
    // The settings folder goes into the QR code's WorkFolder before the dialog sees the copy.
    code->WorkFolder = context.settingsFolder;
    return addFromCopy(page, std::move(code), qrCodeDialog(dialogs),
                       [&](TQRCodeRect& c) { placeNewQRCode(page, c, context); });
}

// The other QR codes take the look of the edited one; what they encode stays their own.
TFrameEditOutcome editQRCode(TEditorPage& page, TFrameDialogs& dialogs) {
    return editFromCopy<TQRCodeRect>(page, TFrameKind::QRCode, qrCodeDialog(dialogs),
                                     [](const TQRCodeRect& edited, TQRCodeRect& other) {
                                         other.SetModuleSize(edited.GetModuleSize());
                                         other.SetForeColor(edited.GetForeColor());
                                         other.SetBackColor(edited.GetBackColor());
                                     });
}

} // namespace

TRect WordStartRect(std::uint8_t direction) {
    // Direction 0 gets the tall rectangle, 150 × 250; any other value gets the wide one, 250 ×
    // 150.
    return direction == 0 ? TRect{50, 50, 200, 300} : TRect{50, 50, 300, 200};
}

TRect FittedStartRect(const TRect& start, std::int32_t pageWidth, std::int32_t pageHeight) {
    TRect r = start;
    const std::int32_t width = r.Width(), height = r.Height();
    // Example: (50, 50)-(200, 300) on a 100 × 200 page scales by min(100/150, 200/250) = 2/3 to
    // (33, 33)-(133, 200). The right-edge shift of -33 then gives (0, 33)-(100, 200). A start no
    // larger than the page is not scaled, only shifted back inside, and a zero-width or
    // zero-height start is never scaled.
    if (width > 0 && height > 0 && (pageWidth < width || pageHeight < height)) {
        const long double scale = std::min(static_cast<long double>(pageWidth) / width,
                                           static_cast<long double>(pageHeight) / height);
        const auto scaled = [scale](std::int32_t v) {
            return SaturatedInt32(RoundHalfAway(v * scale));
        };
        r = {scaled(r.Left), scaled(r.Top), scaled(r.Right), scaled(r.Bottom)};
    }
    if (r.Right > pageWidth)
        r = MovedRect(r, pageWidth - r.Right, 0);
    if (r.Bottom > pageHeight)
        r = MovedRect(r, 0, pageHeight - r.Bottom);
    return r;
}

TFrameEditOutcome WordExecute(TEditorPage& page, int tag, TFrameDialogs& dialogs,
                              const TFrameAddContext& context) {
    // Any tag other than FrameAdd edits the current frame.
    return tag == FrameAdd ? addWord(page, dialogs, context) : editWord(page, dialogs);
}

TFrameEditOutcome FigureExecute(TEditorPage& page, int tag, TFrameDialogs& dialogs,
                                const TFrameAddContext& context) {
    return tag == FrameAdd ? addFigure(page, dialogs, context) : editFigure(page, dialogs);
}

TFrameEditOutcome QRCodeExecute(TEditorPage& page, int tag, TFrameDialogs& dialogs,
                                const TFrameAddContext& context) {
    return tag == FrameAdd ? addQRCode(page, dialogs, context) : editQRCode(page, dialogs);
}
