#pragma once

#include <QString>

class TEditorPage;
class TFigureRect;
class TWordRect;

// The styles new frames start with: DrRect.def read and written, and what new texts and figures
// learn from the last ones of a layout read.

// The face new texts start in when no saved defaults exist, and that a loaded text's style
// falls back to when its font is not a Shift-JIS one.
inline const QString DefaultTextFace = QStringLiteral("ＭＳ Ｐゴシック");

// Reads DrRect.def of the data folder into the page's default styles. A missing file or one that
// cannot be opened gives the built-in defaults (the face above at 12 points, Shift-JIS; the
// designer's sender block in that face with its children in their default places); a file of
// another kind, or a damaged one, leaves the styles as they were made. The font colour of the
// defaults is black in every case. Nothing is reported.
void LoadFrameDefaults(TEditorPage& page, const QString& dataFolder);

// Writes DrRect.def when the defaults changed: the default text and figure and, from the
// designer, its default sender block. The old file is replaced only by a complete new one; a
// failure raises EInOutError.
void SaveFrameDefaults(TEditorPage& page, const QString& dataFolder);

// After a layout was read: the default text takes the style of the last free text in the file
// (its face falls back to the one above unless it is Shift-JIS), the default figure that of the
// last figure.
void TakeDefaultsFromLastFrames(TEditorPage& page);

// The default text takes the text's face, size, direction, alignment, wrapping, width ratio and
// line spacing; a face that is not Shift-JIS falls back to the one above, so new texts still
// show Japanese.
void LearnTextStyle(TWordRect& style, const TWordRect& text);

// Every figure setting, the kind first, so that a former line figure whose frame line was
// forced on ends with exactly the source's.
void CopyFigureStyle(const TFigureRect& from, TFigureRect& to);
