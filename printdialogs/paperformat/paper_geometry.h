#pragma once

#include "layoutobjects/paperformats/paper_format.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

// A length on paper (0.1 mm) in 96-dpi pixels, rounded half away from zero.
int PaperToPixels(std::int32_t tenthsOfMillimetre);

// What a chooser's preview draws: the page scaled into the panel, the pieces of the sheet and
// the default frames on the first piece, all in panel pixels.
struct TPaperPreview {
    QSize Page;
    QSize Piece;
    QPoint Origin;
    QPoint Step;
    int Across = 0; // pieces drawn across and down; 0 without sheet
    int Down = 0;
    std::vector<QRect> Frames; // frame rectangles whose right and bottom edges are exclusive
};

// How the preview is measured. `fill` is the part of the panel the page takes (0.9 or 0.8);
// `pieceBias` is added to the scaled piece before rounding (the layout chooser adds 0.5);
// `turned` draws a sheet a quarter turn round, as turned label and card formats show.
struct TPreviewStyle {
    double fill = 0.9;
    double pieceBias = 0.0;
    bool turned = false;
};

TPaperPreview ComputePaperPreview(const TPaperFormatRec& format,
                                  const std::optional<TSheetRec>& sheet, const QSize& panel,
                                  const TPreviewStyle& style);

// The top-left pixel of a panel of size `inner` centred in `outer` (halved differences,
// truncated).
QPoint CentredIn(const QSize& outer, const QSize& inner);

// Which frame of a set is the customer barcode, and along which axis it is kept inside the
// piece when the piece changes size.
struct TBarcodeKeeping {
    int frame = -1;           // -1: the set has none
    int individualFrame = -1; // -1: the set has none
    bool limitLeft = false;   // true: left limited to 0 .. piece width - w; else top likewise
};

// The barcode frames of a postcard or envelope format: frame 3 of the automatic set and 8 of
// the individual one, kept inside the piece across its width when it writes across.
TBarcodeKeeping AddressBarcodeKeeping(const TPaperFormatRec& format);

// The frames of `base` rescaled to a piece of width × height (0.1 mm): every frame scaled and
// widened to at least 10 × 10 pixels, the barcode frames keeping their size and inside.
void RescaleFrames(const TPaperFormatRec& base, std::int32_t width, std::int32_t height,
                   const TBarcodeKeeping& barcode, TPaperFormatRec& format);

// Where a sender's contact goes that the paper places nowhere clear: beside the contact before
// it (`before`), of its size, first where the piece writes on (below it across, left of it
// down), then on its other sides. The first of these places that lies on a piece of `piece`
// pixels and overlaps none of `taken`; nothing when none does.
std::optional<TRect> PlaceBesidePreviousContact(const TRect& before, const QSize& piece,
                                                bool writesDown, const std::vector<TRect>& taken);

// Whether `contact` stands right beside `before` and of its size, on any side, as
// PlaceBesidePreviousContact puts a contact.
bool StandsBesideContact(const TRect& contact, const TRect& before);

// Whether frame `index` of a postcard's or envelope's automatic (or individual) set is one of
// the sender's contacts after the first.
bool IsFollowingContact(int index, bool individual);

// A user postcard or envelope format made from `base` while the catalogue gave fewer default
// frames than it gives now (the sender's second contact, its individual frames) takes the frames
// it lacks from the base, rescaled to its size as the format dialog makes them, where they
// overlap none of the format's own frames; a contact after the first that the base places over
// one goes beside the contact before it (PlaceBesidePreviousContact). The frames it has stay as
// they are. Another kind, direction or an unusable base leaves it as it is.
void CompleteFramesFromBase(TPaperFormatRec& format, const TPaperFormatRec& base);
