/*
 * Converts between QColor and the stored 0x00BBGGRR value; toRgb first turns colours of other
 * specs into red, green and blue.
 */
#include "base/colorref.h"

QColor colorFromColorRef(COLORREF value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

COLORREF colorRefFromColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return makeColorRef(rgb.red(), rgb.green(), rgb.blue());
}
