#pragma once

#include <QImage>
#include <QSize>

class QPainter;
class TEditorPage;

// Painting an editor page as the page panel shows it, with its grid, printable area and selection
// handles.

// What the painting of a page needs besides the page: the panel, the printer's state and the
// view options. The page panel fills it in; a test or a thumbnail fills it in its own way.
struct TPageRenderOptions {
    QSize panelSize;
    bool paintSuspended = false; // the panel is being laid out
    bool printing = false;       // a print job runs: the panel is not repainted meanwhile
    bool printerInstalled = true;
    bool showPrintRange = true;
    QImage paperImageCache; // the paper picture at the panel's size, when the paper has one
};

// Paints the page as the editor shows it: the paper picture, the border, the frames from the
// bottom up, the grid, the selection with its handles and the printable area.
void PaintPage(QPainter& painter, TEditorPage& page, const TPageRenderOptions& options);

// The printable area outlined dotted when the view shows it and a printer is installed; drawn
// over the page and over the print preview alike.
void PaintPrintableArea(QPainter& painter, const QRect& screenArea,
                        const TPageRenderOptions& options);

// The colours of the page panel.
inline constexpr QRgb GridColour = 0xFFC0C0C0;
inline constexpr QRgb OtherHandleColour = 0xFF808080;
