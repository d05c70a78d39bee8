#pragma once

#include "base/colorref.h"

#include <QImage>

// Fills the whole bitmap with a two-colour gradation at an angle of 0 to 359 degrees: colour 1
// at the top for 0, at the left for 90, at the bottom for 180, at the right for 270, and in a
// corner for the angles between (top-left for 1 to 89, bottom-left for 91 to 179, bottom-right
// for 181 to 269, top-right for 271 to 359). A bitmap of another format is first converted to
// 24 bits (Format_RGB888).
void GradientFill(QImage& bitmap, int angle, COLORREF colour1, COLORREF colour2);
