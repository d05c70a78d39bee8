/*
 * Lays out and draws the lines of a free text object, and keeps its text settings, cache and
 * stored record in step. PaintContent paints the frame and derives margins from it. It then hands
 * the lines and the object's settings to FreeTextPainter. The painter picks a font size, either
 * fixed or fitted through the object's FitFontHeight, and breaks the lines into rows. It then
 * computes one anchor point per row for the alignment and draws the rows. Every setter that
 * changes a value, every frame change, load and assign invalidates the cache, and LoadFromStream
 * reads fields whose presence depends on the record's file version.
 */
#include "layoutobjects/objects/word_rect.h"

#include "base/cp932_codec.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/font_tables.h"
#include "layoutobjects/rendering/text_output.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace TextAlignment;

// The height every fit starts from: far larger than any frame.
constexpr std::int32_t StartHeight = -4096;

// A spacing code beyond the table reads as factor 0, so no gap.
double lineSpaceFactor(std::uint8_t lineSpace) {
    return lineSpace < LineSpaceFactors.size() ? LineSpaceFactors[lineSpace] : 0.0;
}

// A ratio a damaged record holds (none, or negative) would divide by zero: it draws natural.
std::int32_t usableRatio(std::int32_t ratio) {
    return ratio > 0 ? ratio : 100;
}

// UTF-16 units of the text's first character with the marks read with it.
qsizetype firstCharacterUnits(const QString& text) {
    return text.isEmpty() ? 0 : UnbrokenUnitsAt(text, 0);
}

// The text of one object laid out and drawn on the canvas, as its PaintContent says: the font
// fitted to the frame or at its fixed size, the lines cut or wrapped, then placed.
class FreeTextPainter {
public:
    FreeTextPainter(TMetaRect& object, RecordingCanvas& canvas, const QSize& size,
                    const QStringList& lines)
        : object_(object), canvas_(canvas), size_(size), lines_(lines) {}

    // Percent of natural width; applyWidthFactor gives the font ratio/100 in horizontal writing
    // and 100/ratio in vertical writing.
    std::int32_t widthRatio = 100;
    // The gap between lines as a fraction of the line height; when lineSpaceFixed is false, draw
    // spreads the rows instead.
    double factor = 0;
    bool lineSpaceFixed = false;
    bool wrap = false;
    bool horizontal = false;
    bool upsideDown = false;
    // An index into FontSizePoints; a value outside 1 up to its size minus one makes paint fit the
    // font to the frame.
    std::int32_t sizeIndex = 0;
    // 0 to 8; draw splits it into a horizontal part (the remainder by 3) and a vertical part (the
    // quotient by 3).
    std::int32_t alignment = 0;

    void paint(int mx, int my) {
        mx_ = mx;
        my_ = my;
        // length_ runs along the lines and cross_ across them, each less a margin on both sides; a
        // frame too small for its margins draws nothing.
        length_ = horizontal ? size_.width() - 2 * mx : size_.height() - 2 * my;
        cross_ = horizontal ? size_.height() - 2 * my : size_.width() - 2 * mx;
        if (length_ <= 0 || cross_ <= 0)
            return;
        // Each paint starts from the same height, so the fit does not depend on the font left by
        // an earlier paint.
        canvas_.Font().SetHeight(StartHeight);
        const bool automatic = sizeIndex < 1 || sizeIndex >= std::ssize(FontSizePoints);
        if (automatic) {
            const int n = static_cast<int>(lines_.size());
            const int th = lineHeight();
            // The needed height is n lines and n−1 gaps at the start height: 3 lines of height 100
            // with factor 0.25 need 300 + 2·25 = 350.
            if (!object_.FitFontHeight(canvas_, cross_, th * n + gapOf(th) * (n - 1), true))
                return;
        } else {
            canvas_.Font().SetSize(FontSizePoints[static_cast<std::size_t>(sizeIndex)]);
        }
        std::vector<QString> output;
        // A fixed size only cuts or wraps; an automatic size shrinks the font until the lines fit,
        // either wrapped or each kept whole.
        const bool laidOut = !automatic ? fixedSizeLines(output)
                             : wrap     ? wrappedLines(output)
                                        : wholeLines(output);
        if (laidOut && !output.empty())
            draw(output);
    }

private:
    // Measured from one full-width character, so it follows whatever font the canvas holds now.
    int lineHeight() { return TextExtent(canvas_, QStringLiteral("一")).height(); }
    // Truncated toward zero: th 30 gives 10 with factor 1/3 and 7 with factor 0.25.
    int gapOf(int th) const { return static_cast<int>(std::trunc(th * factor)); }

    // The characters' width along the run; every fit resets it, as a font made anew would.
    void applyWidthFactor() {
        SetCanvasFontWidth(canvas_, 1);
        if (widthRatio != 100)
            SetCanvasFontWidth(canvas_, horizontal ? widthRatio / 100.0 : 100.0 / widthRatio);
    }
    // The width factor is cleared first, so the fit measures natural widths; callers reapply it
    // afterwards.
    bool fit(int available, int needed) {
        SetCanvasFontWidth(canvas_, 1);
        return object_.FitFontHeight(canvas_, available, needed, false);
    }

    // The start of Text that fits the line length, the rest left in Text. A character wider
    // than the line on its own stays whole, so cutting always gets on.
    QString cutToLength(QString& text) {
        QString piece = text;
        QString rest;
        SplitTextToWidth(canvas_, piece, length_, rest);
        if (piece.isEmpty() && !text.isEmpty()) {
            const qsizetype units = firstCharacterUnits(text);
            piece = text.left(units);
            rest = text.mid(units);
        }
        // Text ends empty once the whole of it has been taken.
        text = rest;
        return piece;
    }

    bool fixedSizeLines(std::vector<QString>& output) {
        const int th = lineHeight();
        const int gap = gapOf(th);
        int max = 0;
        // Counts the rows whose heights and gaps stay strictly under cross_: th 20, gap 5 and
        // cross_ 70 give 2, since 3 rows would need exactly 70. The th > 0 test stops a zero
        // height from looping for ever.
        while (th > 0 && th * (max + 1) + gap * max < cross_)
            ++max;
        if (max == 0)
            return false;
        applyWidthFactor();
        for (const QString& line : lines_) {
            QString rest = line;
            do {
                // Rows beyond the room are dropped, even partway through a line.
                if (std::ssize(output) == max)
                    return true;
                output.push_back(cutToLength(rest));
            } while (wrap && !rest.isEmpty());
        }
        return true;
    }

    bool wholeLines(std::vector<QString>& output) {
        int over = 0;
        for (const QString& line : lines_)
            over = std::max(over, WideTextWidth(canvas_, line));
        if (over > 0) {
            // The widest line at natural width, stretched the way the width factor will stretch
            // it: 300 at ratio 150 in horizontal writing needs 450. If every line is empty, over
            // stays 0 and the font is left as it is.
            const double stretched =
                horizontal ? over * widthRatio / 100.0 : 100.0 / widthRatio * over;
            if (!fit(length_, static_cast<int>(std::ceil(stretched))))
                return false;
        }
        applyWidthFactor();
        output.assign(lines_.begin(), lines_.end());
        return true;
    }

    // How far a piece reaches beyond the line, and whether one more break could shorten it: a
    // single character wider than the line stays whole, so only a smaller font helps.
    struct Overhang {
        int beyond = 0;
        bool breakable = false;
    };
    Overhang overhangOf(const QString& piece) {
        return {WideTextWidth(canvas_, piece) - length_, piece.size() > firstCharacterUnits(piece)};
    }

    bool wrappedLines(std::vector<QString>& output) {
        // breaks[i] is how many pieces line i is cut into before its tail; every line starts
        // whole.
        std::vector<int> breaks(static_cast<std::size_t>(lines_.size()), 0);
        for (;;) {
            // Reapplied on each pass because fit cleared it, so each pass measures at the width
            // that will be drawn.
            applyWidthFactor();
            output.clear();
            Overhang worst;
            std::size_t worstLine = 0;
            for (std::size_t i = 0; i < breaks.size(); ++i) {
                QString last = lines_[static_cast<qsizetype>(i)];
                Overhang line;
                for (int b = 0; b < breaks[i] && !last.isEmpty(); ++b) {
                    QString piece = cutToLength(last);
                    // When a cut takes all that was left, that piece becomes the tail, so the line
                    // uses fewer breaks than asked.
                    if (last.isEmpty()) {
                        last = piece;
                        break;
                    }
                    line.beyond = std::max(line.beyond, overhangOf(piece).beyond);
                    output.push_back(piece);
                }
                const Overhang tail = overhangOf(last);
                // A cut piece that still overhangs is one character: breaking the tail
                // further would leave it as wide as before.
                line.breakable = tail.breakable && tail.beyond >= line.beyond;
                line.beyond = std::max(line.beyond, tail.beyond);
                // Strictly larger, so among equal overhangs the first such line gets the next
                // break.
                if (line.beyond > worst.beyond) {
                    worst = line;
                    worstLine = i;
                }
                output.push_back(last);
            }
            // Every piece and tail fits, so output holds the final rows.
            if (worst.beyond <= 0)
                return true;
            const int over = worst.beyond;
            const int th = lineHeight();
            const int gap = gapOf(th);
            const int count = static_cast<int>(output.size());
            // rw is the shrink the worst overhang needs; rh is the scale that leaves room for one
            // more row. The larger one keeps the bigger font. For example, length 100 with over 25
            // gives rw 0.8, while cross 100 with th 20, gap 5 and 3 rows needs 95 for 4 rows, so
            // rh is about 1.05 and the line is broken once more.
            const double rw = static_cast<double>(length_) / (length_ + over);
            const double rh = static_cast<double>(cross_) / (th * (count + 1) + count * gap);
            // Every step shrinks the font or adds a line that a character could not fill, so
            // the fit always ends.
            if (rw >= rh || !worst.breakable) {
                // Shrinks the font until the overhanging piece fits the line length.
                if (!fit(length_, length_ + over))
                    return false;
            } else {
                // Fits the height for one row more, then gives the worst line one more break.
                if (!fit(cross_, th * (count + 1) + count * gap))
                    return false;
                ++breaks[worstLine];
            }
        }
    }

    void draw(const std::vector<QString>& output) {
        const int th = lineHeight();
        const int count = static_cast<int>(output.size());
        int gap = 0;
        // A fixed spacing uses the factor; otherwise the space left over is shared among the gaps.
        // cross_ 100, th 20 and 3 rows give a gap of 20, and a single row has none.
        if (lineSpaceFixed)
            gap = gapOf(th);
        else if (count > 1)
            gap = (cross_ - th * count) / (count - 1);
        const int block = th * count + (count - 1) * gap;
        // For example, alignment 5 gives h 2 and v 1.
        const int h = alignment % 3;
        const int v = alignment / 3;
        unsigned align = 0;
        std::vector<QPoint> points;
        for (int i = 0; i < count; ++i) {
            // before is the distance from the first row to this one, after the distance from this
            // row to the last.
            const int before = i * (th + gap);
            const int after = (count - 1 - i) * (th + gap);
            int x = 0;
            int y = 0;
            if (horizontal) {
                // All rows share the column of the horizontal part and are anchored at that edge
                // or at the centre.
                const int column[] = {mx_ + length_, length_ / 2 + mx_, mx_};
                const unsigned along[] = {TA_RIGHT, TA_CENTER, TA_LEFT};
                x = column[h];
                // Top rows go down from my_, centred rows start half the block above the middle,
                // and bottom rows are anchored by their bottom edge, the last row at the bottom
                // margin.
                y = v == 0   ? my_ + before
                    : v == 1 ? cross_ / 2 + my_ - block / 2 + before
                             : my_ + cross_ - after;
                align = along[h] | (v == 2 ? TA_BOTTOM : TA_TOP);
            } else {
                const int row[] = {my_, length_ / 2 + my_, my_ + length_};
                const unsigned along[] = {TA_LEFT, TA_CENTER, TA_RIGHT};
                // Rows are columns from right to left: the first at the right margin for h 0, the
                // block centred for h 1, the last at mx_ for h 2.
                x = h == 0   ? mx_ + cross_ - before
                    : h == 1 ? block / 2 + cross_ / 2 + mx_ - before
                             : mx_ + after;
                y = row[v];
                align = along[v] | (h == 2 ? TA_BOTTOM : TA_TOP);
            }
            // Upside down mirrors each anchor through the centre of the size, and the font is
            // turned half a turn only while drawing.
            points.push_back(upsideDown ? QPoint(size_.width() - x, size_.height() - y)
                                        : QPoint(x, y));
        }
        if (upsideDown)
            RotateFont180(canvas_.Font());
        canvas_.Brush().setStyle(Qt::NoBrush);
        // One alignment serves all rows, since it depends only on h and v; it is reset afterwards
        // so later drawing starts from the top left.
        canvas_.SetTextAlign(align);
        for (int i = 0; i < count; ++i)
            TextOutWide(canvas_, points[i].x(), points[i].y(), output[i]);
        canvas_.SetTextAlign(TA_LEFT | TA_TOP);
        if (upsideDown)
            RotateFont180(canvas_.Font());
    }

    TMetaRect& object_;
    RecordingCanvas& canvas_;
    QSize size_;
    const QStringList& lines_;
    int mx_ = 0;
    int my_ = 0;
    int length_ = 0;
    int cross_ = 0;
};

} // namespace

TWordRect::TWordRect() {
    // Any change to the frame or its fill drops the cached picture.
    Frame.OnChange = [this](TRectFrame&) { InvalidateCache(); };
    Frame.OnFillChange = [this](TRectFrame&) { InvalidateCache(); };
}

void TWordRect::Assign(const TDrawRect& Source) {
    TMetaRect::Assign(Source);
    // Text settings are copied only from another text object, while the cache is invalidated in
    // every case.
    if (const auto* source = dynamic_cast<const TWordRect*>(&Source)) {
        Lines = source->Lines;
        FontSizeIndex = source->FontSizeIndex;
        WidthRatio = source->WidthRatio;
        Alignment = source->Alignment;
        LineSpace = source->LineSpace;
        Wrap = source->Wrap;
        Frame.Assign(source->Frame);
    }
    InvalidateCache();
}

void TWordRect::PaintContent(RecordingCanvas& Canvas, const QSize& Size) {
    // The frame is drawn scaled by the vertical resolution against 96 dpi.
    const double scale = Canvas.dpiY() / 96.0;
    TRect inner;
    Frame.Paint(Canvas, {0, 0, Size.width(), Size.height()}, inner, scale);
    // The margins are at least 4 design units, or the frame's inner edge if that lies further in.
    const int mx = std::max(DesignToDevice(4, Canvas.dpiX()), inner.Left);
    const int my = std::max(DesignToDevice(4, Canvas.dpiY()), inner.Top);
    // The frame is painted even when there are no lines.
    if (Lines.isEmpty())
        return;
    if (Horizontal)
        SetFontHorizontal(Font);
    else
        SetFontVertical(Font);
    Canvas.Font().Assign(Font);
    Canvas.Brush().setStyle(Qt::NoBrush);

    FreeTextPainter painter(*this, Canvas, Size, Lines);
    painter.widthRatio = usableRatio(WidthRatio);
    painter.factor = lineSpaceFactor(LineSpace);
    painter.lineSpaceFixed = LineSpace != 0;
    painter.wrap = Wrap != 0;
    painter.horizontal = Horizontal != 0;
    painter.upsideDown = UpsideDown != 0;
    painter.sizeIndex = FontSizeIndex;
    // A damaged alignment is the default corner rather than a place outside the frame.
    painter.alignment = Alignment >= 0 && Alignment <= 8 ? Alignment : 0;
    painter.paint(mx, my);
}

void TWordRect::ClearContent() {
    TMetaRect::ClearContent();
    Lines.clear();
}

void TWordRect::SetLineCount(std::int32_t Count) {
    // A negative count empties the list, and an unchanged count keeps the cache.
    const auto count = std::max<qsizetype>(Count, 0);
    if (count == Lines.size())
        return;
    // Growing adds empty lines at the end; shrinking drops the last ones.
    Lines.resize(count);
    InvalidateCache();
}

void TWordRect::GetLine(std::int32_t Index, QString& Text) const {
    // Out of range, Text keeps what it held before.
    if (Index >= 0 && Index < Lines.size())
        Text = Lines[Index];
}

void TWordRect::SetLine(std::int32_t Index, const QString& Text) {
    if (Index < 0 || Index >= Lines.size())
        return;
    Lines[Index] = Text;
    InvalidateCache();
}

void TWordRect::SetAlignment(std::int32_t Value) {
    // The cache is invalidated only when the value changes.
    if (Alignment != Value)
        InvalidateCache();
    Alignment = Value;
}

void TWordRect::SetWrap(std::uint8_t Value) {
    if (Wrap != Value)
        InvalidateCache();
    Wrap = Value;
}

void TWordRect::SetWidthRatio(std::int32_t Value) {
    if (WidthRatio != Value)
        InvalidateCache();
    WidthRatio = Value;
}

void TWordRect::SetLineSpace(std::uint8_t Value) {
    if (LineSpace != Value)
        InvalidateCache();
    LineSpace = Value;
}

void TWordRect::LoadFromStream(ObjectRecordReader& Stream) {
    TMetaRect::LoadFromStream(Stream);
    // Which fields follow the lines, and how the lines are encoded, depends on the record's file
    // version.
    const std::int32_t version = Stream.ReadingFileVersion();
    const std::int32_t count = Stream.readInt32();
    QStringList lines;
    // Every line takes at least its count: a damaged count runs into the end of the record.
    for (std::int32_t i = 0; i < count; ++i)
        lines << (version >= 501 ? ReadInvertedWideString(Stream)
                                 : toWide(ReadInvertedAnsiString(Stream)));
    std::int32_t sizeIndex = FontSizeIndex;
    // Before 200 no size index is stored and the size is automatic. From 600 it is not in this
    // part of the record, and FontSizeIndex keeps the value it already holds.
    if (version < 200)
        sizeIndex = 0;
    else if (version < 600)
        sizeIndex = Stream.readInt32();
    // Before 400 characters have natural width, and before 200 spacing defaults to code 3, factor
    // 1/3.
    const std::int32_t widthRatio = version >= 400 ? Stream.readInt32() : 100;
    const std::int32_t alignment = Stream.readInt32();
    const std::uint8_t wrap = Stream.readByte();
    const std::uint8_t lineSpace = version >= 200 ? Stream.readByte() : 3;
    Frame.LoadFromStream(Stream);

    // The fields change only after the whole record, frame included, has been read.
    Lines = lines;
    // An out-of-range size index becomes 0, the automatic size.
    FontSizeIndex = sizeIndex > 0 && sizeIndex < std::ssize(FontSizePoints) ? sizeIndex : 0;
    WidthRatio = widthRatio;
    Alignment = alignment;
    Wrap = wrap;
    LineSpace = lineSpace;
    InvalidateCache();
}

void TWordRect::SaveToStream(ObjectRecordWriter& Stream) const {
    TMetaRect::SaveToStream(Stream);
    // Writes the layout the loader takes for version 600 and later: wide strings and no size
    // index.
    Stream.writeInt32(static_cast<std::int32_t>(Lines.size()));
    for (const QString& line : Lines)
        WriteInvertedWideString(line, Stream);
    Stream.writeInt32(WidthRatio);
    Stream.writeInt32(Alignment);
    Stream.writeByte(Wrap);
    Stream.writeByte(LineSpace);
    Frame.SaveToStream(Stream);
}
