#pragma once

class TDrawRect;

// A settings dialog hands back the working copy it edited: the frame takes every setting of the
// copy and the size the copy ends with, but keeps its own top-left corner and the editor's
// zoom. A frame that ends wholly left of or above the page comes back to Left 0 or Top 0.
void TakeOverWorkingCopy(TDrawRect& frame, const TDrawRect& copy, double zoom);
