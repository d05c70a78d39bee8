#pragma once

#include <cstdint>

// The kind code of a layout object, as GetKind answers it. The numbers are stored in layout files,
// undo data and the frame clipboard: they never change.
enum class TFrameKind : std::uint8_t {
    RecipientPostal = 0,
    RecipientAddress = 1,
    RecipientName = 2, // the name block or an organisation line
    SenderPostal = 4,
    SenderAddress = 5,
    SenderName = 6, // the name block or an organisation line
    Addition = 8,
    Barcode = 9,
    Picture = 10,
    Text = 11,
    Figure = 12,
    QRCode = 13,
    SenderBlock = 14,
};

constexpr std::uint8_t KindCode(TFrameKind kind) {
    return static_cast<std::uint8_t>(kind);
}
// A stored kind code as a kind; a code no object has stays what it is and matches no kind.
constexpr TFrameKind FrameKindOfCode(std::uint8_t code) {
    return static_cast<TFrameKind>(code);
}

// Free frames are the pictures, texts, figures and QR codes the user adds.
constexpr bool IsFreeFrameKind(TFrameKind kind) {
    return kind >= TFrameKind::Picture && kind <= TFrameKind::QRCode;
}
// The fixed frames are the ones every layout of an editor's kind has, from the postal codes to
// the barcode.
constexpr bool IsFixedFrameKind(TFrameKind kind) {
    return kind <= TFrameKind::Barcode;
}
