#pragma once

#include "printeditors/core/fill/fill_sources.h"

#include <cstdint>

class TEditorPage;

// The recipient fill: an address record's texts into the recipient frames of the current frame set.

// How a recipient fill ended. Only Filled leaves texts in the frames.
enum class TRecipientFill {
    Filled,
    // Nothing to fill: a sender-only layout, no rows, or no row selected.
    Nothing,
    // The record is not in the table (deleted meanwhile): the frames stay empty, and printing
    // and the preview leave the record out.
    Missing,
};

struct TRecipientResult {
    TRecipientFill outcome = TRecipientFill::Nothing;
    std::int32_t sender = 0; // the record's sender, for the sender fill
};

// Fills the recipient frames of the page's current frame set from the record RecNo (-1: the
// first selected row): postal code, address, name with joint names, organisation lines, the
// label editor's additions and the customer barcode, through the layout's formatting options.
TRecipientResult FillRecipientFrames(TEditorPage& page, TRecipientBook& book, std::int32_t RecNo,
                                     const TFillContext& context);
