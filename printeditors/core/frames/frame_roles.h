#pragma once

#include "printdialogs/objectdialogs/sender_preview.h"

#include <vector>

class TBarcodeRect;
class TDrawRect;
class TEditorPage;

// The fixed frames of a frame set by the role each plays in a fill, and which way the page writes.

// The fixed frames of one side (recipient or sender) of a frame set, by what they show. The
// automatic set has one address frame of three lines and a name frame that carries the
// organisation lines; the individual set has three address frames and three organisation
// frames. The additions belong to the sender in the address layout editor and to the label
// itself in the label editor: the caller says whether this side has them.
struct TFrameRoles {
    TPosRect* postalCode = nullptr;
    std::vector<TAddressRect*> addresses;
    std::vector<TCorpRect*> organisation; // company, department, position
    TNameRect* name = nullptr;
    TBarcodeRect* barcode = nullptr;
    std::vector<TAdditionRect*> additions;

    // Empties every frame (a fixed text stays) and the barcode.
    void Clear() const;
    // The frames a sender fill writes, address lines in order.
    TSenderTargets SenderTargets() const;
    // The address line `index` (0-2): its frame and the line in it.
    std::pair<TAddressRect*, int> AddressLine(int index) const;
    bool Complete() const { return postalCode && name && !addresses.empty(); }
};

TFrameRoles FrameRoles(const std::vector<TDrawRect*>& set, bool sender, bool withAdditions);

// Whether the fixed frames write vertically: by the paper's writing direction in the address
// layout editor, by the label layout's own flag in the label editor.
bool WritesVertically(const TEditorPage& page);
