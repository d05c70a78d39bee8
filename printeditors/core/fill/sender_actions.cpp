/*
 * Carries out the sender commands on a page: the toggle that shows or hides the fixed sender
 * frames, the sender choice for records and for the designer's sender block, the block's placement
 * and its whole-block mode. Each change that edits the page records one undo step. The step holds
 * the selection before (0) and after (1) the change and the frames that were added or removed. It
 * is pushed onto the page's undo list and the page is marked modified. The frame filler then
 * refills the sender texts.
 */
#include "printeditors/core/fill/sender_actions.h"

#include "base/cp932_codec.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/objects/sender_rect.h"
#include "layoutobjects/objects/undo_list.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/page/editor_undo.h"

#include <algorithm>

namespace {

// The fixed-set positions of the sender frames: postal code, address, name and the two
// contacts of the automatic set; the twelve sender frames of the individual set.
std::pair<std::size_t, std::size_t> senderPositions(const TEditorPage& page) {
    // Both ranges include their end positions.
    return page.IndividualLayout() ? std::pair<std::size_t, std::size_t>{9, 20}
                                   : std::pair<std::size_t, std::size_t>{4, 8};
}

void showSenderFrames(TEditorPage& page, TUndoDatas& step) {
    const auto [first, last] = senderPositions(page);
    int top = 0;
    for (std::size_t i = first; i <= last && i < page.FixedFrames().size(); ++i) {
        TDrawRect* frame = page.FixedFrames()[i];
        // Hidden frames and frames already on the page are skipped. The rest go to z-indices 0, 1,
        // 2 and on, in position order, and are recorded as added (1).
        if (frame->GetVisible() == 0 || page.IsOnPage(frame))
            continue;
        frame->SetZoom(page.Zoom());
        page.PlaceAt(frame, top);
        step.AddObject(*frame, top, static_cast<std::int32_t>(i), 1);
        ++top;
    }
}

void hideSenderFrames(TEditorPage& page, TUndoDatas& step) {
    const auto [first, last] = senderPositions(page);
    std::vector<std::pair<int, std::size_t>> placed; // z-index and fixed-set position
    for (std::size_t i = first; i <= last && i < page.FixedFrames().size(); ++i)
        if (const int z = ZIndexOf(page, page.FixedFrames()[i]); z >= 0)
            placed.push_back({z, i});
    std::sort(placed.begin(), placed.end());
    // Removed from the top down; each keeps the z-index it had when it went, so that undoing
    // the step from the last item back puts every frame where it was.
    for (std::size_t n = 0; n < placed.size(); ++n) {
        TDrawRect* frame = page.FixedFrames()[placed[n].second];
        step.AddObject(*frame, ZIndexOf(page, frame), static_cast<std::int32_t>(placed[n].second),
                       0);
        page.RemoveFromPage(frame);
    }
}

// A rectangle fitted into the page: scaled down to fit, then moved back inside.
TRect fittedInto(TRect rect, std::int32_t pageWidth, std::int32_t pageHeight) {
    const std::int32_t width = rect.Right - rect.Left;
    const std::int32_t height = rect.Bottom - rect.Top;
    // Edges are scaled from the page origin. For a 100 by 100 page and 50,50 to 275,200, the scale
    // is min(100/225, 100/150) = 0.444, giving 22,22 to 122,89. The right edge overshoots by 22,
    // so the result is 0,22 to 100,89.
    if (pageWidth < width || pageHeight < height) {
        const long double scale = std::min(static_cast<long double>(pageWidth) / width,
                                           static_cast<long double>(pageHeight) / height);
        for (std::int32_t* edge : {&rect.Left, &rect.Top, &rect.Right, &rect.Bottom})
            *edge = static_cast<std::int32_t>(RoundHalfAway(*edge * scale));
    }
    if (rect.Right > pageWidth)
        rect = MovedRect(rect, pageWidth - rect.Right, 0);
    if (rect.Bottom > pageHeight)
        rect = MovedRect(rect, 0, pageHeight - rect.Bottom);
    return rect;
}

} // namespace

bool SenderToggleEnabled(const TEditorPage& page) {
    // Return-address formats (4 frames or fewer) and sender-only layouts have no sender to toggle.
    return page.LayoutOpen() && page.PrintTarget() != TPrintTarget::SenderOnly &&
           page.Paper().PaperFormat.FrameCount > ReturnAddressFrames;
}

void ToggleSenderPrinted(TEditorPage& page) {
    // The toggle flips between recipient only and recipient with sender; any other target turns
    // the sender off.
    const bool turnOn = page.PrintTarget() == TPrintTarget::RecipientOnly;
    auto step = std::make_unique<TUndoDatas>(turnOn ? UndoActionAdd : UndoActionDelete);
    StoreUndoSelection(page, *step, 0);
    if (turnOn) {
        page.SetPrintTarget(TPrintTarget::RecipientAndSender);
        showSenderFrames(page, *step);
    } else {
        page.SetPrintTarget(TPrintTarget::RecipientOnly);
        hideSenderFrames(page, *step);
    }
    page.ClearSelection();
    StoreUndoSelection(page, *step, 1);
    page.UndoList().Push(std::move(step));
    page.MarkModified();
}

TSenderFill EditSender(TEditorPage& page, TFrameFiller& filler, TRecipientBook& book,
                       TSenderDialogLink& link) {
    // The dialog opens on the current sender. No choice, or the same sender, changes nothing.
    const std::optional<std::int32_t> chosen = link.ChooseSender(filler.CurrentSender());
    link.ReloadSenderList();
    if (chosen && *chosen != filler.CurrentSender()) {
        const bool recordsPrinted =
            page.profile().hasSenderFrames && page.PrintTarget() != TPrintTarget::SenderOnly;
        // When records print senders, the first selected record's sender changes too, and the
        // current sender follows only if that write succeeds. Without such a record it follows at
        // once.
        const std::int32_t recNo =
            recordsPrinted && book.RowCount() > 0 ? book.FirstSelectedRecNo() : -1;
        if (recNo == -1 || link.SetRecordSender(recNo, *chosen))
            filler.SetCurrentSender(*chosen);
    }
    // A return-address format refills its addressee and reports no additions changed.
    if (filler.PrintsAddressFromSender()) {
        filler.FillAddressFromSender();
        return {};
    }
    TSenderFill fill = filler.FillSenderFrames();
    fill.additionsChanged =
        fill.additionsChanged && page.PrintTarget() != TPrintTarget::RecipientOnly;
    return fill;
}

QString RecordSenderFailedMessage(const QString& cause) {
    return QStringLiteral("データの差出人を変更できませんでした  \r\n") + cause;
}

bool LabelSenderEditEnabled(const TEditorPage& page) {
    return page.LayoutOpen() && page.PrintTarget() == TPrintTarget::SenderOnly;
}

TRect SenderBlockStartRect(bool horizontal, std::int32_t pageWidth, std::int32_t pageHeight) {
    // The start box is 225 by 150 at 50,50, turned to 150 by 225 when not horizontal, and is then
    // fitted into the page.
    const TRect start = horizontal ? TRect{50, 50, 275, 200} : TRect{50, 50, 200, 275};
    return fittedInto(start, pageWidth, pageHeight);
}

bool AddSenderBlockEnabled(const TEditorPage& page, int senderCount) {
    return page.LayoutOpen() && senderCount > 0 && !page.SenderBlock();
}

void AddSenderBlock(TEditorPage& page, const TSenderRect& templateBlock, TFrameFiller& filler) {
    auto step = std::make_unique<TUndoDatas>(UndoActionAdd);
    StoreUndoSelection(page, *step, 0);
    if (!page.SenderBlock()) {
        // A block is made from the template only when none exists. An existing block keeps its own
        // fields and is only placed again.
        TSenderRect& made = page.SetSenderBlock(std::make_unique<TSenderRect>());
        made.Assign(templateBlock);
        made.Title = templateBlock.Title;
    }
    TSenderRect& block = *page.SenderBlock();
    // The block always restarts at the start rectangle, in whole-block mode, with its font size
    // reset.
    block.WholeBlock = 1;
    block.SetRect(
        SenderBlockStartRect(block.GetHorizontal() != 0, page.PageWidth(), page.PageHeight()));
    block.ResetFontSize();
    block.SetZoom(page.Zoom());
    filler.FillSenderFrames();
    page.PlaceOnTop(&block, false);
    step->AddObject(block, 0, -1, 1);
    page.SelectOnly(&block);
    StoreUndoSelection(page, *step, 1);
    page.UndoList().Push(std::move(step));
    page.MarkModified();
}

bool EditDesignSender(TEditorPage& page, TSenderRect& templateBlock, TFrameFiller& filler,
                      TSenderBook& senders, TSenderDialogLink& link) {
    // A sender table that cannot be opened acts as an empty list, so the dialog opens on sender 0.
    const std::vector<TSenderRecord> records =
        senders.Senders().value_or(std::vector<TSenderRecord>{});
    const auto titleOf = [](const TSenderRecord& s) { return toWide(s.Title.text()).trimmed(); };
    // The template's sender is found by matching the trimmed titles.
    const auto templated =
        std::find_if(records.begin(), records.end(), [&](const TSenderRecord& s) {
            return titleOf(s) == templateBlock.Title.trimmed();
        });
    const std::optional<std::int32_t> chosen =
        link.ChooseSender(templated == records.end() ? 0 : templated->RecNo);
    const auto picked = std::find_if(records.begin(), records.end(), [&](const TSenderRecord& s) {
        return chosen && s.RecNo == *chosen;
    });
    // A choice that is not in the records, or no choice, leaves the template unchanged and returns
    // false.
    const bool changed = picked != records.end();
    if (changed)
        templateBlock.Title = titleOf(*picked);
    link.ReloadSenderList();
    if (!page.LayoutOpen())
        return changed;
    // A placed block always takes the template's title in an undoable change step, even when
    // nothing was chosen; without a block, only a real choice adds one.
    if (TSenderRect* block = page.SenderBlock()) {
        page.SelectOnly(block);
        auto step = std::make_unique<TUndoDatas>(UndoActionChange);
        StoreUndoSelection(page, *step, 0);
        // The block's state before the change is stored at its z-index, and its state after (1)
        // once the title is set.
        step->AddObject(*block, ZIndexOf(page, block), -1, 0);
        block->Title = templateBlock.Title;
        step->StoreObject(0, *block, 1);
        StoreUndoSelection(page, *step, 1);
        page.UndoList().Push(std::move(step));
        filler.FillSenderFrames();
        page.MarkModified();
    } else if (changed) {
        AddSenderBlock(page, templateBlock, filler);
    }
    return changed;
}

bool ToggleSenderBlockChildMode(TEditorPage& page) {
    auto* block = dynamic_cast<TSenderRect*>(page.CurrentFrame());
    if (!block)
        return false;
    block->WholeBlock = block->WholeBlock ? 0 : 1;
    if (!block->WholeBlock)
        page.SelectOnly(block);
    return true;
}
