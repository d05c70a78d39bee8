#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QPoint>
#include <cstdint>
#include <vector>

class TEditorPage;

// Moving and resizing the selected frames by arrow keys and by drags, kept on the page.

// A frame wholly off the page comes back to the nearest page edge; one partly off, or touching
// the edge, stays.
TRect PullOntoPage(const TRect& rect, std::int32_t pageWidth, std::int32_t pageHeight);

enum class TArrowKey : std::uint8_t { Left, Up, Right, Down };

// The step of an arrow key in design units. With snapping on (Snap: a grid shown and "グリッドに
// 合わせる" checked) the current frame's edge goes to the next grid line in the key's direction
// (the left or top edge, the right or bottom edge when Resize), a line within 2 pixels counting
// as reached; otherwise 1 unit, 10 with Shift.
QPoint ArrowKeyStep(const TEditorPage& page, TArrowKey key, bool resize, bool shift, bool snap);
// Moves every selected frame by the key's step, or moves their right or bottom edges (Resize),
// as one undo step. False when nothing changed.
bool MoveSelectionByKey(TEditorPage& page, TArrowKey key, bool resize, bool shift, bool snap);
// Gives each selected frame its feedback rectangle (screen pixels, in selection order) at the
// end of a drag, as one undo step: a pure move is made in design units, so the design size never
// drifts; a resize keeps at least 10 design units each way. A move or resize, by key or drop,
// stays within the design's coordinates (±MaxDesignCoordinate), as a layout read back holds
// them. False when nothing changed.
bool DropSelection(TEditorPage& page, const std::vector<TRect>& feedback);

// The designer's sender block arranges its items one by one.
bool SenderBlockInChildMode(const TEditorPage& page);
