#pragma once

#include "printeditors/core/fill/fill_sources.h"

#include <QString>
#include <cstdint>

class TEditorPage;

// The sender fill: a sender record's texts into the sender frames, or into the recipient frames
// where a format prints the sender as the addressee.

// The sender a fill prints and what it changed besides the texts.
struct TSenderFill {
    bool filled = false;
    // The address layout editor's automatic set: the number of shown contact frames changed
    // (the frame choice is rebuilt).
    bool additionsChanged = false;
};

// The sender state of an editor: the current sender record, which survives fills, prints and
// previews, and the program's default sender (DefaultSender of Sender.ini, in memory).
struct TSenderChoice {
    std::int32_t current = 0;
    std::int32_t* defaultSender = nullptr;
};

// Refills the sender frames of the page's current set: the address layout editor's sender
// frames, the label editor's own frames when it prints sender records, or the designer's
// sender block. The sender is the current one; an address layout printing recipients falls
// back to the default sender and then to the first one, which becomes the default.
// rowCount is the number of rows the address book shows.
TSenderFill FillSenderFrames(TEditorPage& page, TSenderBook& senders, TSenderChoice& choice,
                             int rowCount, const TFillContext& context);

// The address layout editor on a format of 4 or fewer default frames prints a sender as the
// addressee: the recipient frames get the current sender (else the first one).
bool FillAddressFromSender(TEditorPage& page, TSenderBook& senders, TSenderChoice& choice,
                           const TFillContext& context);
