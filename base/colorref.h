#pragma once

#include <QColor>
#include <cstdint>

// A colour as settings and files store it: 0x00BBGGRR, red in the low byte.
using COLORREF = std::uint32_t;

constexpr COLORREF makeColorRef(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The high byte of a stored value carries no colour and is ignored.
QColor colorFromColorRef(COLORREF value);
// The colour's red, green and blue; alpha is not stored.
COLORREF colorRefFromColor(const QColor& color);
