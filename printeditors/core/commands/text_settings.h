#pragma once

class TDrawRect;
class TEditorPage;
class TFont;
class TWordRect;

// The text commands: the settings of a free text, the font of the layout's frames and the standard
// layout of the fixed frames.

// Turns a frame a quarter about its top-left corner: width and height change places.
void TurnAboutCorner(TDrawRect& frame);

// The current frame as a free text, the one the text settings work on; nothing otherwise.
TWordRect* CurrentText(const TEditorPage& page);

// The text settings confirmed: the current text takes the working copy and its style becomes
// the default of new texts (a font of another character set than Shift-JIS leaves the default
// in "ＭＳ Ｐゴシック"); the other selected frames take what suits them: fixed text frames the
// font, pictures the border and fill, free texts the direction (turned about their corner), the
// font and the whole text style, the designer's sender block the direction (laid out afresh),
// the font, border and fill. One undo step.
void ApplyTextSettings(TEditorPage& page, const TWordRect& working);

// "フォントの設定" is enabled: the current frame bears text.
bool LayoutFontEnabled(const TEditorPage& page);
// The current frame's font.
const TFont* CurrentFont(const TEditorPage& page);
// The chosen font goes to the current frame and to the text frames of the active fixed set and
// the free texts that are selected, or to all of them with ApplyToAll (hidden fixed frames too).
// Pictures, figures, QR codes and barcodes keep theirs. One undo step.
void ApplyLayoutFont(TEditorPage& page, const TFont& font, bool applyToAll);

// "標準の配置に戻す" is enabled: a layout is open and the current frame, if any, is no free frame.
bool StandardLayoutEnabled(const TEditorPage& page);
// Puts the fixed frames of the active set back at the paper format's default rectangles: all of
// them with nothing current, else the selected ones. A barcode keeps its size, centred in its
// rectangle. One undo step, also when nothing moved.
void ResetStandardLayout(TEditorPage& page);
