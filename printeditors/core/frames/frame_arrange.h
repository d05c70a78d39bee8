#pragma once

class TEditorPage;

// The arranging commands of the Layout menu and the page's context menu. Each family is one
// handler told apart by its action's Tag; each confirmed command is one undo step and ends with
// the layout marked modified.

// "枠の移動" opens with a current frame; its centring commands follow it.
bool RectPosEnabled(const TEditorPage& page);
// Equal spacing and "枠の位置あわせ" need two selected frames.
bool RectUniteEnabled(const TEditorPage& page);

// Centres each selected frame on its own: Tag 0 up and down, 1 across, 2 both.
void RectPositionExecute(TEditorPage& page, int tag);
// Spaces the selected frames evenly: Tags 0 and 1 across and down the page, 2 and 3 between the
// end frames.
void EqualExecute(TEditorPage& page, int tag);
// Gives the other selected frames an edge, centre or size of the current frame (Tags 0-9: top,
// bottom, right, left, middle, centre, both centres, width, height, both sizes).
void RectUniteExecute(TEditorPage& page, int tag);

// Tags of the stacking order commands.
enum TZOrderTag : int { ZOrderTop = 0, ZOrderUp = 1, ZOrderDown = 2, ZOrderBottom = 3 };
// "枠の上下" opens with a current frame; up and to the top only while the top-most frame is not
// selected, down and to the bottom only while the bottom-most is not, so no frame is pushed past
// either end.
bool ZOrderParentEnabled(const TEditorPage& page);
bool ZOrderEnabled(const TEditorPage& page, int tag);
// Moves the selected frames in the stacking order, keeping their order among themselves. A step
// is kept only when something moved; the layout is marked modified either way.
void ZOrderExecute(TEditorPage& page, int tag);
