#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <vector>

class QPainter;

// Paints the rubber band or the frames' places during a drag over the painted page: a dotted
// 1-pixel outline that inverts what lies under it, so it shows on any picture.
void PaintDragFeedback(QPainter& painter, const std::vector<TRect>& rects);
