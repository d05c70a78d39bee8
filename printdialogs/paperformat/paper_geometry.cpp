/*
 * Converts paper lengths in tenths of a millimetre to 96-dpi pixels. It builds a chooser's preview
 * from them: the page fitted into a panel, the sheet's grid of pieces, and the first piece's
 * frames. It also rescales a format's two frame sets to a new piece size; a barcode frame keeps
 * its size and is clamped inside the piece along one axis. CompleteFramesFromBase uses that
 * rescaling to give a postcard or envelope format the frames it lacks from its base, without
 * covering its own frames. For that check, the piece is measured with PaperToPixels and frames are
 * tested against it with liesOn and Overlaps.
 */
#include "printdialogs/paperformat/paper_geometry.h"

#include "common/text/text_helpers.h"

#include <algorithm>

namespace {

// Multiplies in long double and rounds half away from zero. For example, 25 at scale 0.5 gives
// 12.5, which becomes 13, and -25 gives -13.
int scaled(int value, double scale) {
    return static_cast<int>(RoundHalfAway(static_cast<long double>(value) * scale));
}

// Scales each edge on its own, then shifts it by origin. QRect's two-point constructor takes
// inclusive corners, so right and bottom drop by one to keep the width at right - left. Example:
// edges 0 and 100 at scale 0.5 with origin x 10 give left 10 and right 60, stored as 10..59, width
// 50.
QRect scaledFrame(const TRect& frame, double scale, const QPoint& origin) {
    const int left = scaled(frame.Left, scale) + origin.x();
    const int top = scaled(frame.Top, scale) + origin.y();
    const int right = scaled(frame.Right, scale) + origin.x();
    const int bottom = scaled(frame.Bottom, scale) + origin.y();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Writes only the first count frames into `to`, never more than N, and a count of zero or less
// writes none. Slots of `to` beyond that keep what they held. Every frame other than the barcode
// is scaled on both axes. The barcode frame keeps its unscaled width and height.
template <std::size_t N>
void rescaleSet(const std::array<TRect, N>& from, int count, int barcode, double sx, double sy,
                const QSize& piece, bool limitLeft, std::array<TRect, N>& to) {
    for (int i = 0; i < std::min<int>(count, static_cast<int>(N)); ++i) {
        const TRect& b = from[static_cast<std::size_t>(i)];
        TRect& frame = to[static_cast<std::size_t>(i)];
        if (i != barcode) {
            frame = {scaled(b.Left, sx), scaled(b.Top, sy), scaled(b.Right, sx),
                     scaled(b.Bottom, sy)};
            // Forces each scaled frame to be at least 10 units wide and high. A frame scaled to
            // Left 40, Right 44 becomes Right 50, and an inverted frame gets the same floor.
            frame.Right = std::max(frame.Right, frame.Left + 10);
            frame.Bottom = std::max(frame.Bottom, frame.Top + 10);
            continue;
        }
        // The barcode's size comes from the base frame unscaled, so only its position follows the
        // new piece.
        const int w = b.Width();
        const int h = b.Height();
        frame.Left = scaled(b.Left, sx);
        frame.Top = scaled(b.Top, sy);
        // Only one axis is clamped; the other keeps its scaled value. With a piece width of 300
        // and w 120, a scaled Left of 250 becomes 180. If w exceeds the piece, the upper bound
        // falls to 0 and the frame starts at 0.
        if (limitLeft)
            frame.Left = std::clamp(frame.Left, 0, std::max(0, piece.width() - w));
        else
            frame.Top = std::clamp(frame.Top, 0, std::max(0, piece.height() - h));
        frame.Right = frame.Left + w;
        frame.Bottom = frame.Top + h;
    }
}

// The sender's contacts of a postcard's or envelope's sets: automatic frames 7 and 8, individual
// frames 17 to 20.
constexpr int FirstAutomaticContact = 7;
constexpr int LastAutomaticContact = 8;
constexpr int FirstIndividualContact = 17;
constexpr int LastIndividualContact = 20;

// Right and Bottom may equal the piece's size, so a frame reaching exactly the far edge still
// counts as lying on the piece.
bool liesOn(const TRect& frame, const QSize& piece) {
    return frame.Left >= 0 && frame.Top >= 0 && frame.Right <= piece.width() &&
           frame.Bottom <= piece.height();
}

// The places of the size of `before` right beside it: below, above, right, left.
std::array<TRect, 4> placesBeside(const TRect& before) {
    // Each place is `before` moved by a whole width or height, so it shares an edge with `before`
    // and has its size.
    const int w = before.Width();
    const int h = before.Height();
    return {MovedRect(before, 0, h), MovedRect(before, 0, -h), MovedRect(before, w, 0),
            MovedRect(before, -w, 0)};
}

} // namespace

// 254 tenths of a millimetre make an inch of 96 pixels. For example, 2100 (210 mm) gives 793.7,
// which rounds to 794.
int PaperToPixels(std::int32_t tenths) {
    return static_cast<int>(RoundHalfAway(static_cast<long double>(tenths) * 96.0L / 254.0L));
}

// With a sheet, the page is the sheet, swapped when turned; otherwise it is the format itself. A
// page with a zero or negative side returns the empty default preview, with no frames.
TPaperPreview ComputePaperPreview(const TPaperFormatRec& format,
                                  const std::optional<TSheetRec>& sheet, const QSize& panel,
                                  const TPreviewStyle& style) {
    TPaperPreview preview;
    QSize page(PaperToPixels(format.Width), PaperToPixels(format.Height));
    if (sheet)
        page = style.turned
                   ? QSize(PaperToPixels(sheet->SheetHeight), PaperToPixels(sheet->SheetWidth))
                   : QSize(PaperToPixels(sheet->SheetWidth), PaperToPixels(sheet->SheetHeight));
    if (page.width() <= 0 || page.height() <= 0)
        return preview;
    // The smaller of the two ratios keeps the whole page inside the filled part of the panel.
    // Example: a 400×300 panel at fill 0.9 gives 270 and 360; a 794×1123 page gives min(270/1123,
    // 360/794) = 0.2404.
    const double scale =
        std::min(static_cast<double>(RoundHalfAway(panel.height() * style.fill)) / page.height(),
                 static_cast<double>(RoundHalfAway(panel.width() * style.fill)) / page.width());
    preview.Page = QSize(scaled(page.width(), scale), scaled(page.height(), scale));
    if (sheet) {
        // The bias is added before rounding, so 20.3 becomes 21 with a bias of 0.5 instead of 20.
        const auto piece = [&](std::int32_t length) {
            return static_cast<int>(RoundHalfAway(PaperToPixels(length) * scale + style.pieceBias));
        };
        // Sheet lengths are rounded twice: once to 96-dpi pixels, then again after scaling.
        const auto px = [&](std::int32_t length) { return scaled(PaperToPixels(length), scale); };
        preview.Piece = QSize(piece(format.Width), piece(format.Height));
        // Turned, the axes swap: rows run across and columns down. The y origin is measured from
        // the sheet's far edge. Example: SheetWidth 2100, format Height 500, 4 columns, SpacingX
        // 10 and OffsetX 50 give 2100 - 2000 - 30 - 50 = 20.
        if (style.turned) {
            const std::int32_t originY = sheet->SheetWidth - format.Height * sheet->Columns -
                                         sheet->SpacingX * (sheet->Columns - 1) - sheet->OffsetX;
            preview.Origin = QPoint(px(sheet->OffsetY), px(originY));
            preview.Step = QPoint(px(sheet->SpacingY), px(sheet->SpacingX));
            preview.Across = sheet->Rows;
            preview.Down = sheet->Columns;
        } else {
            preview.Origin = QPoint(px(sheet->OffsetX), px(sheet->OffsetY));
            preview.Step = QPoint(px(sheet->SpacingX), px(sheet->SpacingY));
            preview.Across = sheet->Columns;
            preview.Down = sheet->Rows;
        }
    }
    // A count outside 0..MaxFrames is clamped, so Frames is never read past its end. Without a
    // sheet, Origin stays (0,0) and frames are placed from the page's corner.
    const int count = std::clamp(format.FrameCount, 0, TPaperFormatRec::MaxFrames);
    for (int i = 0; i < count; ++i)
        preview.Frames.push_back(
            scaledFrame(format.Frames[static_cast<std::size_t>(i)], scale, preview.Origin));
    return preview;
}

// Integer division truncates toward zero. For example, an outer width of 101 and an inner width of
// 50 give 25. An inner size larger than the outer one gives a negative coordinate.
QPoint CentredIn(const QSize& outer, const QSize& inner) {
    return QPoint((outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2);
}

// A base with a zero or negative side leaves `format` untouched, which also avoids dividing by
// zero. The scale factors are ratios in tenths of a millimetre. The piece is converted to pixels
// only to clamp the barcode frames. The frame counts of `format` are not changed.
void RescaleFrames(const TPaperFormatRec& base, std::int32_t width, std::int32_t height,
                   const TBarcodeKeeping& barcode, TPaperFormatRec& format) {
    if (base.Width <= 0 || base.Height <= 0)
        return;
    const double sx = static_cast<double>(width) / base.Width;
    const double sy = static_cast<double>(height) / base.Height;
    const QSize piece(PaperToPixels(width), PaperToPixels(height));
    rescaleSet(base.Frames, base.FrameCount, barcode.frame, sx, sy, piece, barcode.limitLeft,
               format.Frames);
    rescaleSet(base.IndividualFrames, base.IndividualFrameCount, barcode.individualFrame, sx, sy,
               piece, barcode.limitLeft, format.IndividualFrames);
}

// Direction 0 clamps the barcode's top; any other direction clamps its left.
TBarcodeKeeping AddressBarcodeKeeping(const TPaperFormatRec& format) {
    return {TPaperFormatRec::BarcodeFrame, TPaperFormatRec::IndividualBarcodeFrame,
            format.Direction != 0};
}

// An empty `before` gives no place, since a place of its size would be empty too.
std::optional<TRect> PlaceBesidePreviousContact(const TRect& before, const QSize& piece,
                                                bool writesDown, const std::vector<TRect>& taken) {
    if (before.IsEmpty())
        return std::nullopt;
    const std::array<TRect, 4> across = placesBeside(before);
    // Writing down, the order becomes left, right, below, above, taken from the across order
    // below, above, right, left.
    const std::array<TRect, 4> down = {across[3], across[2], across[0], across[1]};
    for (const TRect& place : writesDown ? down : across)
        if (liesOn(place, piece) && std::none_of(taken.begin(), taken.end(), [&](const TRect& t) {
                return Overlaps(t, place);
            }))
            return place;
    return std::nullopt;
}

// Equality with one of the four places means the same size and an exact shared edge; a contact
// shifted by even one unit does not count.
bool StandsBesideContact(const TRect& contact, const TRect& before) {
    if (before.IsEmpty())
        return false;
    const std::array<TRect, 4> places = placesBeside(before);
    return std::find(places.begin(), places.end(), contact) != places.end();
}

// The first contact itself is excluded. In the automatic set, only 8 qualifies. In the individual
// set, 18 to 20 qualify.
bool IsFollowingContact(int index, bool individual) {
    return individual ? index > FirstIndividualContact && index <= LastIndividualContact
                      : index > FirstAutomaticContact && index <= LastAutomaticContact;
}

void CompleteFramesFromBase(TPaperFormatRec& format, const TPaperFormatRec& base) {
    const bool addressed = base.Kind == PaperKinds::Postcard || base.Kind == PaperKinds::Envelope;
    // Only a postcard or envelope whose kind and direction match the base is completed; frames
    // placed for another direction would not fit.
    if (!addressed || format.Kind != base.Kind || format.Direction != base.Direction)
        return;
    // Both counts are clamped to the set's size before comparing, so a corrupt count can neither
    // read past the array nor look lacking.
    const auto lacking = [](std::int32_t own, std::int32_t given, int most) {
        return std::clamp(own, 0, most) < std::clamp(given, 0, most);
    };
    const bool automatic = lacking(format.FrameCount, base.FrameCount, TPaperFormatRec::MaxFrames);
    const bool individual = lacking(format.IndividualFrameCount, base.IndividualFrameCount,
                                    TPaperFormatRec::MaxIndividualFrames);
    if (!automatic && !individual)
        return;
    // A copy of the whole base is rescaled so that the format's own frames are never written by
    // RescaleFrames.
    TPaperFormatRec rescaled = base;
    RescaleFrames(base, format.Width, format.Height, AddressBarcodeKeeping(base), rescaled);
    const QSize piece(PaperToPixels(format.Width), PaperToPixels(format.Height));
    // Direction 0 writes down, the same direction for which AddressBarcodeKeeping clamps the
    // barcode's top.
    const bool writesDown = format.Direction == 0;
    // A frame of the base where one of the format's own frames stands now is not taken there:
    // the base placed its frames differently when the format was made, and the two would print
    // over each other. A contact after the first goes beside the one before it instead; any
    // other such frame stays without a place, as before.
    const auto take = [&](auto& own, std::int32_t& count, const auto& from, std::int32_t given,
                          int most, bool individualSet) {
        // Frames from start up to end are missing from the format; those below start are its own
        // and are never rewritten.
        const int start = std::clamp(count, 0, most);
        const int end = std::clamp(given, 0, most);
        int taken = start;
        for (int i = start; i < end; ++i) {
            const TRect& frame = from[static_cast<std::size_t>(i)];
            // Clearness is judged only against the format's original frames. Frames added earlier
            // in this loop are not checked here, but they are passed to PlaceBesidePreviousContact
            // below.
            const bool clear =
                std::none_of(own.begin(), own.begin() + start,
                             [&](const TRect& kept) { return Overlaps(kept, frame); });
            TRect place = clear ? frame : TRect{};
            // A following contact falls back to a place beside own[i - 1]. If that previous
            // contact got no place, it is empty and this one stays empty too.
            if (place.IsEmpty() && IsFollowingContact(i, individualSet))
                place = PlaceBesidePreviousContact(own[static_cast<std::size_t>(i - 1)], piece,
                                                   writesDown,
                                                   std::vector<TRect>(own.begin(), own.begin() + i))
                            .value_or(TRect{});
            // A frame with no place is stored as an empty TRect, keeping each slot at its base
            // index.
            own[static_cast<std::size_t>(i)] = place;
            if (!place.IsEmpty())
                taken = i + 1;
        }
        // The count only grows.
        count = std::max(count, taken);
    };
    if (automatic)
        take(format.Frames, format.FrameCount, rescaled.Frames, base.FrameCount,
             TPaperFormatRec::MaxFrames, false);
    if (individual)
        take(format.IndividualFrames, format.IndividualFrameCount, rescaled.IndividualFrames,
             base.IndividualFrameCount, TPaperFormatRec::MaxIndividualFrames, true);
}
