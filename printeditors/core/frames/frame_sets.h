#pragma once

#include <cstdint>

class TBarcodeRect;
class TDrawRect;
class TEditorPage;

// Switching the fixed frames between the automatic and the individual set, and putting the
// active set on the page.

// Makes the chosen set the active one without touching the page; the chosen set's barcode takes
// over the other set's size and shown flag, and in the label editor its additions take over the
// other set's shown flags, item codes and values.
void SelectFrameSetQuietly(TEditorPage& page, bool individual);

// The automatic set active again without any take-over: the fixed frames are a copy of it.
void UseAutomaticSet(TEditorPage& page);

// The full switch of an open layout: the old set leaves the page, the chosen set becomes active
// (as SelectFrameSetQuietly), its frames take the writing direction, the barcode is fitted to
// the paper and the set's frames are put on the page by PlaceActiveSet.
void SelectFrameSet(TEditorPage& page, bool individual);

// Works out whether the customer barcode fits the page's paper and its largest size that does
// (BarcodeNotFitting, BarcodeMaxSize): the bars run along the paper's width when it writes
// across, else along its height; on a label, along the cell's longer side.
void MeasureBarcodeFit(TEditorPage& page);

// A shown barcode on a paper that has no room for it is emptied, hidden and taken off the page;
// one larger than the paper allows takes the largest size that fits.
void HoldBarcodeToPaper(TEditorPage& page, TBarcodeRect& barcode);

// The active set's barcode held to the paper (HoldBarcodeToPaper).
void FitBarcodeToPaper(TEditorPage& page);

// The automatic set's barcode, when the editor has one.
TBarcodeRect* AutomaticBarcode(TEditorPage& page);

// Puts the frames of the active set that the print target shows on top of the page, each above
// the one before: the automatic set's postal code, address and name always, everything else
// only when shown; the sender's frames of the address layout editor after the recipient's.
void PlaceActiveSet(TEditorPage& page);

// A fixed frame takes the writing direction of the paper: a text frame re-derives its font size,
// a barcode only turns. A sender's contact lying across (wider than high) writes across on any
// paper, as its one line fits it only so.
void TurnToPaper(const TEditorPage& page, TDrawRect& frame);

// The sender's contacts of both sets of an address layout just read take the writing direction
// of the paper and of their places (TurnToPaper).
void TurnContactsToPaper(TEditorPage& page);

// The paper's default rectangles given to the fixed frames of both sets, each frame the one of
// its position in the paper's list. With `onlyUnplaced` only a frame without a place of its own
// (an empty rectangle, as a frame keeps that no paper placed yet) takes its default: a layout
// saved on a paper that gave some frames no rectangle finds them placed once the paper has.
void PlaceAtPaperDefaults(TEditorPage& page, bool onlyUnplaced);

// The fixed frames of both sets of a layout just read that stand where an earlier catalogue
// placed them on the layout's catalogue paper (IsEarlierCataloguePlace: the sender's, and the
// recipient's that stood over the stamp's place) are frames the catalogue placed, not the user,
// as is a sender's contact such a layout had no place for that the program put beside the contact
// before it (StandsBesideContact) when it was opened and saved again: each takes the place the
// paper gives it now, where that place overlaps no frame that stays where it is, and the writing
// direction there (TurnToPaper). A frame the user moved stays where the user put it; a layout on
// a user format keeps its frames.
void FollowCatalogueMoves(TEditorPage& page);
