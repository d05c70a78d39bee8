/*
 * Sorts the fixed frames of one set into the roles a fill writes, by their type and Sender flag,
 * and answers which way the page writes. FrameRoles builds a TFrameRoles, and Clear, AddressLine
 * and SenderTargets then work on its pointers.
 */
#include "printeditors/core/frames/frame_roles.h"

#include "layoutobjects/objects/barcode_rect.h"
#include "printeditors/core/page/editor_page.h"

namespace {

template <typename T> bool onSide(const T& frame, bool sender) {
    return (frame.Sender != 0) == sender;
}

} // namespace

TFrameRoles FrameRoles(const std::vector<TDrawRect*>& set, bool sender, bool withAdditions) {
    TFrameRoles roles;
    for (TDrawRect* frame : set) {
        // The casts run in order and stop at the first match. A later postal-code or name frame of
        // the side replaces an earlier one. The barcode is taken only for the recipient, and
        // additions are taken from either side.
        if (auto* pos = dynamic_cast<TPosRect*>(frame); pos && onSide(*pos, sender))
            roles.postalCode = pos;
        else if (auto* address = dynamic_cast<TAddressRect*>(frame);
                 address && onSide(*address, sender))
            roles.addresses.push_back(address);
        else if (auto* corp = dynamic_cast<TCorpRect*>(frame); corp && onSide(*corp, sender))
            roles.organisation.push_back(corp);
        else if (auto* name = dynamic_cast<TNameRect*>(frame); name && onSide(*name, sender))
            roles.name = name;
        else if (auto* barcode = dynamic_cast<TBarcodeRect*>(frame); barcode && !sender)
            roles.barcode = barcode;
        else if (auto* addition = dynamic_cast<TAdditionRect*>(frame); addition && withAdditions)
            roles.additions.push_back(addition);
    }
    return roles;
}

void TFrameRoles::Clear() const {
    // These are gathered as TMetaRect so one loop clears them. A missing postal code or name is a
    // null that the loop skips.
    std::vector<TMetaRect*> texts(addresses.begin(), addresses.end());
    texts.insert(texts.end(), organisation.begin(), organisation.end());
    texts.insert(texts.end(), additions.begin(), additions.end());
    texts.push_back(postalCode);
    texts.push_back(name);
    for (TMetaRect* text : texts)
        if (text)
            text->ClearContent();
    if (barcode)
        barcode->Clear();
}

std::pair<TAddressRect*, int> TFrameRoles::AddressLine(int index) const {
    if (addresses.size() == 1)
        return {addresses.front(), index};
    return {addresses[static_cast<std::size_t>(index)], 0};
}

TSenderTargets TFrameRoles::SenderTargets() const {
    TSenderTargets targets;
    targets.postalCode = postalCode;
    for (int line = 0; line < 3; ++line)
        targets.addressLines[static_cast<std::size_t>(line)] = AddressLine(line);
    targets.name = name;
    targets.organisation = organisation;
    targets.additions = additions;
    return targets;
}

bool WritesVertically(const TEditorPage& page) {
    return page.profile().labelCell ? page.Paper().HorizontalLayout == 0
                                    : page.Paper().PaperFormat.Direction == 0;
}
