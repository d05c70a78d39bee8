/*
 * Takes a dialog's edited copy into its frame while keeping the frame's own corner and the
 * editor's zoom.
 */
#include "printeditors/core/commands/working_copy.h"

#include "layoutobjects/objects/draw_rect.h"

void TakeOverWorkingCopy(TDrawRect& frame, const TDrawRect& copy, double zoom) {
    const TRect before = frame.GetRect();
    frame.Assign(copy);
    const TRect taken = frame.GetRect();
    TRect placed{before.Left, before.Top, before.Left + taken.Width(), before.Top + taken.Height()};
    // Right below 0 puts the frame wholly left of the page; moving it by -Left brings Left to 0,
    // so -50..-10 becomes 0..40.
    if (placed.Right < 0)
        placed = MovedRect(placed, -placed.Left, 0);
    if (placed.Bottom < 0)
        placed = MovedRect(placed, 0, -placed.Top);
    frame.SetRect(placed);
    frame.SetZoom(zoom);
}
