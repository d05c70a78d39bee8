#pragma once

#include "layoutobjects/geometry/rect.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class TEditorPage;
class TIllustRect;
class TUndoDatas;

// The picture commands: pictures brought in from a file, the image browser or a drop, their natural
// size and their display settings.

// The most files one drop brings in; the rest of a longer list is left out.
inline constexpr int MaxDroppedPictures = 256;
// Pictures dropped together land this far apart, right and down, in design units.
inline constexpr int DropStep = 10;

// The size of a picture of these pixels at its resolution, in design units (96 dpi); a
// resolution that is not positive counts as 72 dpi.
QSize NaturalPictureSize(QSize pixels, int dpi);
// The size shrunk in proportion until it fits the printable area (within the page), never
// enlarged; an empty printable area leaves it as it is.
QSize FitIntoPrintableArea(const TEditorPage& page, QSize size);

// What a picture command did, for the window to show.
struct TPictureOutcome {
    bool changed = false;
    // Pictures came onto the page: the frame choice is built again.
    bool framesAdded = false;
    // The designer's sender block went back to whole-block editing.
    bool senderBlockWhole = false;
};

// Makes a picture frame of the file at its natural size, shrunk to the printable area, at
// TopLeft (the screen corner snapped down to the grid with SnapToGrid), on top of the page and
// appended to the selection, its undo item added to Pending; or, with Add false, gives the
// current picture the file's picture and resolution in its own rectangle (Pending's item 0 takes
// the "after" snapshot). False, and nothing changed, when the file gives no picture.
bool AddIllustrationFromFile(TEditorPage& page, TUndoDatas& pending, const QString& path,
                             QPoint topLeft, bool add, bool snapToGrid);

// The image browser handed a picture over: with a picture current it takes the new picture in
// place, otherwise a new picture comes at the printable area's corner and is selected alone.
// One undo step; nothing when the file gives no picture.
TPictureOutcome ReceivePicturePath(TEditorPage& page, const QString& path, bool snapToGrid);

// Files dropped on the page panel at Point (panel pixels): each picture 10 design units right
// of and below the one before, all selected, the last current, as one undo step. Files that give
// no picture are skipped and use up their place all the same.
TPictureOutcome DropPictureFiles(TEditorPage& page, const QStringList& files, QPoint point,
                                 bool snapToGrid);

// "もとのサイズに戻す": the selected pictures take their natural size again (the bitmap as it is
// turned), fitted to the printable area, their corner kept on the page. One undo step; false
// when the current frame is no picture.
bool RestoreNaturalSize(TEditorPage& page);

// Whether the current frame is a picture, the one the picture settings work on.
TIllustRect* CurrentPicture(const TEditorPage& page);

// The picture settings confirmed: the current picture takes the working copy; the other
// selected pictures take its mask shape, border and fill; free texts and the designer's sender
// block its border and fill. One undo step.
void ApplyPictureSettings(TEditorPage& page, const TIllustRect& working);

// In the designer an addition ends the child editing of the sender block; true when it did.
bool EndSenderBlockChildMode(TEditorPage& page);
