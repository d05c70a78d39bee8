#pragma once

#include "printeditors/core/fill/fill_sources.h"
#include "printeditors/core/fill/recipient_merge.h"
#include "printeditors/core/fill/sender_frames.h"

class TEditorPage;

// The fills of one editor page, kept in step with the address book and the senders.

// Paper formats with more default frames than this print recipient and sender; the others are
// return-address formats, which print a sender as the addressee.
inline constexpr std::int32_t ReturnAddressFrames = 4;

// Keeps an editor's frame texts in step with the address book and the senders: the recipient
// and sender fills with the sender they share, the one refill rule every change runs, and the
// address book's notices.
class TFrameFiller {
public:
    TFrameFiller(TEditorPage& page, TRecipientBook& book, TSenderBook& senders,
                 TFillContext context, std::int32_t* defaultSender);

    // RecNo -1: the first selected row. A filled record makes its sender the current one.
    TRecipientResult FillRecipientFrames(std::int32_t RecNo);
    TSenderFill FillSenderFrames();
    bool FillAddressFromSender();

    // The refill after any change that can alter the frames' texts: a return-address format
    // (4 or fewer default frames) takes its addressee from the sender; the address layout
    // editor otherwise fills the recipient from the first selected row and then the sender; the
    // label editor fills address records or the sender; the designer its sender block.
    void RefillFrames();

    // The address book's records were updated or deleted, or its list or first selected row
    // changed: true when the frames were refilled and the page is to be repainted. A
    // return-address format and a sender-only layout take no address records.
    bool AddressBookChanged();

    std::int32_t CurrentSender() const { return choice_.current; }
    void SetCurrentSender(std::int32_t recNo) { choice_.current = recNo; }
    // Where the fills read their records.
    TRecipientBook& Book() { return book_; }
    TSenderBook& Senders() { return senders_; }
    // Whether the layout prints a sender as its addressee.
    bool PrintsAddressFromSender() const;

private:
    TEditorPage& page_;
    TRecipientBook& book_;
    TSenderBook& senders_;
    TFillContext context_;
    TSenderChoice choice_;
};
