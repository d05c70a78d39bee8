/*
 * Routes one page's fills to the recipient and sender functions, with a sender choice the two
 * share: a recipient fill records its record's sender, and the next sender fill reads it. The
 * page's editor kind and print target decide which fills run.
 */
#include "printeditors/core/fill/frame_filler.h"

#include "printeditors/core/page/editor_page.h"

TFrameFiller::TFrameFiller(TEditorPage& page, TRecipientBook& book, TSenderBook& senders,
                           TFillContext context, std::int32_t* defaultSender)
    : page_(page), book_(book), senders_(senders),
      context_(std::move(context)), choice_{0, defaultSender} {}

TRecipientResult TFrameFiller::FillRecipientFrames(std::int32_t RecNo) {
    const TRecipientResult result = ::FillRecipientFrames(page_, book_, RecNo, context_);
    if (result.outcome == TRecipientFill::Filled)
        choice_.current = result.sender;
    return result;
}

TSenderFill TFrameFiller::FillSenderFrames() {
    return ::FillSenderFrames(page_, senders_, choice_, book_.RowCount(), context_);
}

bool TFrameFiller::FillAddressFromSender() {
    return ::FillAddressFromSender(page_, senders_, choice_, context_);
}

bool TFrameFiller::PrintsAddressFromSender() const {
    // With 4 default frames or fewer the sender is the addressee; a 6-frame format gives 6 > 4, so
    // it fills both recipient and sender.
    return page_.profile().hasSenderFrames &&
           page_.Paper().PaperFormat.FrameCount <= ReturnAddressFrames;
}

void TFrameFiller::RefillFrames() {
    switch (page_.profile().kind) {
    case TPrintDataKind::AddressLayout:
        if (PrintsAddressFromSender()) {
            FillAddressFromSender();
            return;
        }
        // The recipient is filled first so that the sender fill sees the sender the selected
        // record names.
        FillRecipientFrames(-1);
        FillSenderFrames();
        return;
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        if (page_.PrintTarget() == TPrintTarget::RecipientOnly)
            FillRecipientFrames(-1);
        else
            FillSenderFrames();
        return;
    case TPrintDataKind::Design:
        FillSenderFrames();
        return;
    }
}

bool TFrameFiller::AddressBookChanged() {
    switch (page_.profile().kind) {
    case TPrintDataKind::AddressLayout:
        if (PrintsAddressFromSender() || page_.PrintTarget() == TPrintTarget::SenderOnly)
            return false;
        FillRecipientFrames(-1);
        FillSenderFrames();
        return true;
    case TPrintDataKind::LabelSheet:
    case TPrintDataKind::BusinessCard:
        if (page_.PrintTarget() != TPrintTarget::RecipientOnly)
            return false;
        FillRecipientFrames(-1);
        return true;
    case TPrintDataKind::Design:
        break;
    }
    return false;
}
