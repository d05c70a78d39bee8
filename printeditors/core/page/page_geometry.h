#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>

// The size of a page in design pixels (96 dpi) and the printer's printable area on it: what the
// page panel outlines and what printing turns the frames about.
struct TPageGeometry {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    QRect Printable;

    QSize Size() const { return QSize(Width, Height); }
    friend bool operator==(const TPageGeometry&, const TPageGeometry&) = default;
};
