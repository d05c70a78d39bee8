/*
 * Turns up to three address lines into placed text runs, either as vertical columns running right
 * to left or as horizontal lines from the top. Each layout copies the non-empty lines and then
 * loops: a pass tries the current number of lines, and when lines would fit better together or
 * cannot fit across, it joins two of them and starts again, so every restart has one line fewer
 * and the one-line case always ends the loop. The LayoutMetrics object holds the font and
 * orientation for all steps, so every size read here follows a SetVertical or StartFont call.
 * Vertical writing splits lines into pieces so that short digit runs stand upright, and a fixed
 * size trims text with cut where an automatic size shrinks the font with Fit.
 */
#include "layoutobjects/objects/address_layout.h"

#include "base/cp932_codec.h"
#include "common/text/japanese_text.h"
#include "common/text/text_cells.h"
#include "layoutobjects/objects/font_tables.h"

#include <algorithm>

namespace {

// A part of a line in vertical writing: upright pieces are short house numbers set in the
// horizontal font, the rest is stacked in the column.
struct Piece {
    bool upright = false;
    QString text;
    // along is the extent down the column and across the width taken across it; measure fills both
    // from the current font, and draw advances by along.
    int along = 0;
    int across = 0;
};
using PieceLine = std::vector<Piece>;

bool isFullWidthDigit(QChar c) {
    return c >= u'０' && c <= u'９';
}

// Only a run of at most four full-width digits becomes upright, in half-width form; an empty run
// is dropped, and a longer digit run stays stacked like the rest.
void addPiece(PieceLine& line, const QString& text, bool digits) {
    if (text.isEmpty())
        return;
    if (digits && text.size() <= 4)
        line.push_back({true, toWide(ToHalfWidth(toAnsi(text)))});
    else
        line.push_back({false, text});
}

// With vertNumeral the line stays one stacked piece; otherwise runs alternate, so "１２丁目３４５６７"
// gives "１２" upright in half-width form, "丁目" stacked and the five digits stacked.
PieceLine SplitDigitRuns(const QString& line, bool vertNumeral) {
    PieceLine pieces;
    if (vertNumeral) {
        pieces.push_back({false, line});
        return pieces;
    }
    QString run;
    bool digits = false;
    for (const QChar c : line) {
        if (isFullWidthDigit(c) != digits) {
            addPiece(pieces, run, digits);
            run.clear();
            digits = !digits;
        }
        run += c;
    }
    addPiece(pieces, run, digits);
    return pieces;
}

// The line the length of a three-line block is fitted to: the longest, later lines winning ties
// against line 0 as the address conventions want.
std::size_t chooseLongLine(int s0, int s1, int s2) {
    if (s1 < s2 && s2 >= s0)
        return 2;
    if (s1 >= s2 && s1 >= s0)
        return 1;
    return 0;
}

int cp932Bytes(const PieceLine& line) {
    std::size_t bytes = 0;
    for (const Piece& piece : line)
        bytes += toAnsi(piece.text).size();
    return static_cast<int>(bytes);
}

class VerticalLayout {
public:
    VerticalLayout(LayoutMetrics& metrics, const AddressLayoutInput& input)
        : m_(metrics), input_(input) {}

    std::vector<TextRun> run();

private:
    int columnUnit() {
        m_.SetVertical(true);
        return m_.LineHeight();
    }
    int columnWidthUnit() {
        m_.SetVertical(true);
        return FullWidthUnit(m_);
    }
    int gap() { return columnUnit() / 10; }
    void measure(Piece& piece) {
        // Stacked pieces are measured in the vertical font, their text width running down the
        // column; upright pieces use the horizontal font, taking one line height down and their
        // text width across.
        m_.SetVertical(!piece.upright);
        if (piece.upright) {
            piece.along = m_.LineHeight();
            piece.across = m_.TextWidth(piece.text);
        } else {
            piece.along = m_.TextWidth(piece.text);
            piece.across = m_.LineHeight();
        }
    }
    void measureAll() {
        for (PieceLine& line : lines_)
            for (Piece& piece : line)
                measure(piece);
    }
    int sum(std::size_t l) const {
        int total = 0;
        for (const Piece& piece : lines_[l])
            total += piece.along;
        return total;
    }
    int maxAcross(std::size_t l) const {
        int widest = 0;
        for (const Piece& piece : lines_[l])
            widest = std::max(widest, piece.across);
        return widest;
    }
    // Line `from` appended to line `to`; the later lines move up.
    void join(std::size_t to, std::size_t from) {
        lines_[to].insert(lines_[to].end(), lines_[from].begin(), lines_[from].end());
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(from));
    }
    std::size_t longLine() {
        measureAll();
        return chooseLongLine(sum(0), sum(1), sum(2));
    }
    void reduce() {
        const std::size_t longest = longLine();
        if (longest != 0 && sum(2) >= sum(0))
            join(0, 1);
        else
            join(1, 2);
    }
    void cut(std::size_t l, int length);
    bool fixed() const { return input_.sizeIndex > 0; }
    std::vector<TextRun> draw(const std::vector<int>& xs, const std::vector<int>& ys);

    LayoutMetrics& m_;
    const AddressLayoutInput& input_;
    std::vector<PieceLine> lines_;
};

void VerticalLayout::cut(std::size_t l, int length) {
    PieceLine& line = lines_[l];
    // Whole trailing pieces that start past length are dropped, then the piece that straddles it
    // is shortened: for length 100 and pieces 60 and 50 long, the second is cut to what fits in
    // 40. A line that empties ends the loop.
    while (!line.empty() && sum(l) > length) {
        Piece& last = line.back();
        const int before = sum(l) - last.along;
        if (before > length) {
            line.pop_back();
            continue;
        }
        m_.SetVertical(!last.upright);
        last.text.truncate(m_.FitCount(last.text, length - before));
        measure(last);
        return;
    }
}

std::vector<TextRun> VerticalLayout::draw(const std::vector<int>& xs, const std::vector<int>& ys) {
    m_.SetVertical(false);
    // Upright pieces are drawn horizontally, moved left of the column's x by half their width and
    // half a horizontal full-width unit; y advances by along even for a piece cut to nothing.
    const int halfUnit = FullWidthUnit(m_) / 2;
    std::vector<TextRun> runs;
    for (std::size_t k = 0; k < lines_.size() && k < xs.size(); ++k) {
        int y = ys[k];
        for (const Piece& piece : lines_[k]) {
            const int x = piece.upright ? xs[k] - piece.across / 2 - halfUnit : xs[k];
            if (!piece.text.isEmpty())
                runs.push_back(PlacedRun(piece.text, !piece.upright, x, y, m_.FontHeight(),
                                         input_.upsideDown, input_.size));
            y += piece.along;
        }
    }
    return runs;
}

std::vector<TextRun> VerticalLayout::run() {
    const int mx = TextMargins(m_).width();
    const int my = TextMargins(m_).height();
    // L is the length a column may run and A the width all columns share, both inside the margins.
    const int L = input_.size.height() - 2 * my;
    const int A = input_.size.width() - 2 * mx;
    if (L <= 0 || A <= 0)
        return {};
    for (const QString& line : input_.lines)
        if (!line.isEmpty())
            lines_.push_back(SplitDigitRuns(line, input_.vertNumeral));
    if (lines_.empty())
        return {};
    // A first line of fewer than five bytes is joined to the second before any measuring.
    if (lines_.size() > 1 && cp932Bytes(lines_[0]) < 5)
        join(0, 1);
    m_.StartFont(input_.sizeIndex);
    int maxCols = 1;
    // A fixed size never changes the font, so maxCols counts the columns of width th with their
    // gaps that fit strictly inside A: th 100, gap 10 and A 250 give 2, since three need 320.
    if (fixed()) {
        const int th = columnUnit();
        if (th >= A)
            return {};
        for (int k = 1; k <= 3; ++k)
            if (k * th + (k - 1) * gap() < A)
                maxCols = k;
    }
    for (;;) {
        // An automatic size restarts from font 0 on every pass, so the joined lines are fitted
        // afresh.
        if (!fixed())
            m_.StartFont(0);
        if (lines_.size() == 1) {
            if (!fixed()) {
                // Pieces are measured again before each Fit so that the sums read the font the
                // previous check left.
                measureAll();
                if (!m_.Fit(A, maxAcross(0) + gap(), false))
                    return {};
                measureAll();
                if (!m_.Fit(L, sum(0), false))
                    return {};
            }
            measureAll();
            if (fixed())
                cut(0, L);
            return draw({mx + (A - maxAcross(0)) / 2 + columnUnit()}, {my});
        }
        if (lines_.size() == 2) {
            if (!fixed()) {
                measureAll();
                // Two columns and their gaps that cannot fit across become one line and the pass
                // restarts.
                if (!m_.Fit(A, maxAcross(0) + maxAcross(1) + 2 * gap(), false)) {
                    join(0, 1);
                    continue;
                }
                measureAll();
                const int longer = sum(1) > sum(0) ? sum(1) : sum(0);
                if (!m_.Fit(L, longer + columnWidthUnit(), false))
                    return {};
            }
            measureAll();
            const int tw = columnWidthUnit();
            // When both lines fit in one column, an automatic size allowing them one unit beyond
            // L, they are joined.
            if (sum(0) + sum(1) - (fixed() ? 0 : tw) < L) {
                join(0, 1);
                continue;
            }
            const bool rightAligned = fixed() && maxCols < 2;
            if (rightAligned)
                lines_.pop_back();
            if (fixed()) {
                cut(0, L);
                if (lines_.size() > 1)
                    cut(1, L - tw);
            }
            const int g = gap();
            const int th = columnUnit();
            const int y1 = lines_.size() > 1 ? my + L - sum(1) : my;
            if (rightAligned)
                return draw({mx + A}, {my});
            int x1 = (A - (maxAcross(0) + maxAcross(1) + g)) / 2 + mx;
            int x0 = x1 + maxAcross(1) + g;
            x0 += (maxAcross(0) + th) / 2;
            x1 += (maxAcross(1) + th) / 2;
            return draw({x0, x1}, {my, y1});
        }
        // Three lines.
        const std::size_t longest = longLine();
        if (!fixed()) {
            measureAll();
            // Three columns that cannot fit across lose one line through reduce; the length then
            // needed is the long line plus two units.
            if (!m_.Fit(A, maxAcross(0) + maxAcross(1) + maxAcross(2) + 3 * gap(), false)) {
                reduce();
                continue;
            }
            measureAll();
            if (!m_.Fit(L, sum(longest) + 2 * columnWidthUnit(), false))
                return {};
        }
        measureAll();
        const int tw = columnWidthUnit();
        if (sum(0) + sum(1) - (fixed() ? 0 : tw) < L) {
            reduce();
            continue;
        }
        if (sum(1) + sum(2) + tw < L) {
            join(1, 2);
            continue;
        }
        const bool rightAligned = fixed() && maxCols < 3;
        // With fewer columns of room than lines, the lines past maxCols are dropped.
        if (rightAligned)
            lines_.resize(static_cast<std::size_t>(maxCols));
        if (fixed()) {
            cut(0, L);
            for (std::size_t l = 1; l < lines_.size(); ++l)
                cut(l, L - tw);
        }
        const int g = gap();
        const int th = columnUnit();
        std::vector<int> ys = {my};
        if (lines_.size() > 1) {
            int y1 = my + L - sum(1) - tw;
            if (y1 < my + tw)
                y1 = my + tw;
            else if (y1 > sum(0) - 2 * tw)
                y1 = sum(0) - 2 * tw;
            ys.push_back(y1);
        }
        if (lines_.size() > 2) {
            int y2 = my + L - sum(2);
            if (y2 < my + tw)
                y2 = my + tw;
            else if (y2 > ys[1] + sum(1) - tw)
                y2 = ys[1] + sum(1) - tw;
            ys.push_back(y2);
        }
        if (rightAligned) {
            const int x0 = mx + A;
            return draw({x0, x0 - maxAcross(0) - g}, ys);
        }
        // Three columns are centred across A the same way as two, counting from x2 on the left.
        int x2 = (A - (maxAcross(0) + maxAcross(1) + maxAcross(2) + 2 * g)) / 2 + mx;
        int x1 = x2 + maxAcross(2) + g;
        int x0 = x1 + maxAcross(1) + g;
        x0 += (maxAcross(0) + th) / 2;
        x1 += (maxAcross(1) + th) / 2;
        x2 += (maxAcross(2) + th) / 2;
        return draw({x0, x1, x2}, ys);
    }
}

class HorizontalLayout {
public:
    HorizontalLayout(LayoutMetrics& metrics, const AddressLayoutInput& input)
        : m_(metrics), input_(input) {}

    std::vector<TextRun> run();

private:
    int width(const QString& text) { return m_.TextWidth(text); }
    void join(std::size_t to, std::size_t from) {
        lines_[to] += lines_[from];
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(from));
    }
    void reduce() {
        const int w0 = width(lines_[0]), w1 = width(lines_[1]), w2 = width(lines_[2]);
        if (chooseLongLine(w0, w1, w2) != 0 && w2 >= w0)
            join(0, 1);
        else
            join(1, 2);
    }
    TextRun place(const QString& text, int x, int y) const {
        return PlacedRun(text, false, x, y, m_.FontHeight(), input_.upsideDown, input_.size);
    }

    LayoutMetrics& m_;
    const AddressLayoutInput& input_;
    std::vector<QString> lines_;
};

// The size is always automatic: each pass restarts from font 0, and the height checks allow th
// plus a tenth of it as gap for each line.
std::vector<TextRun> HorizontalLayout::run() {
    const int mx = TextMargins(m_).width();
    const int my = TextMargins(m_).height();
    const int Lw = input_.size.width() - 2 * mx;
    const int Lh = input_.size.height() - 2 * my;
    if (Lw <= 0 || Lh <= 0)
        return {};
    for (const QString& line : input_.lines)
        if (!line.isEmpty())
            lines_.push_back(line);
    if (lines_.empty())
        return {};
    // The width of this character serves as one full-width unit of indent or slack.
    const QString unit = QStringLiteral("一");
    for (;;) {
        m_.StartFont(0);
        m_.SetVertical(false);
        const int th = m_.LineHeight();
        const int g = th / 10;
        if (lines_.size() == 1) {
            if (!m_.Fit(Lh, th + g, false) || !m_.Fit(Lw, width(lines_[0]), false))
                return {};
            return {place(lines_[0], mx, (Lh - m_.LineHeight()) / 2 + my)};
        }
        if (lines_.size() == 2) {
            // A first line under five cells, or two lines that cannot fit the height, become one
            // line.
            if (CellCount(lines_[0]) < 5 || !m_.Fit(Lh, 2 * (th + g), false)) {
                join(0, 1);
                continue;
            }
            if (!m_.Fit(Lw, std::max(width(lines_[0] + unit), width(lines_[1] + unit)), false))
                return {};
            if (width(lines_[0] + lines_[1]) - width(unit) < Lw) {
                join(0, 1);
                continue;
            }
            const int fth = m_.LineHeight();
            const int fg = fth / 10;
            return {place(lines_[0], mx, Lh / 2 + my - fg - fth),
                    place(lines_[1], mx + Lw - width(lines_[1]), Lh / 2 + my)};
        }
        if (CellCount(lines_[0]) <= 4) {
            join(0, 1);
            continue;
        }
        if (!m_.Fit(Lh, 3 * (th + g), false)) {
            reduce();
            continue;
        }
        const int w0 = width(lines_[0]), w1 = width(lines_[1]), w2 = width(lines_[2]);
        // The width needed is the longest line plus two units.
        if (!m_.Fit(Lw, width(lines_[chooseLongLine(w0, w1, w2)] + unit + unit), false))
            return {};
        if (width(lines_[0] + lines_[1]) - width(unit) < Lw) {
            reduce();
            continue;
        }
        if (width(lines_[1] + lines_[2] + unit) < Lw) {
            join(1, 2);
            continue;
        }
        const int fth = m_.LineHeight();
        const int fg = fth / 10;
        const int y1 = (Lh - fth) / 2 + my;
        return {place(lines_[0], mx, y1 - fg - fth),
                place(lines_[1], mx + Lw - width(lines_[1] + unit), y1),
                place(lines_[2], mx + Lw - width(lines_[2]), y1 + fth + fg)};
    }
}

} // namespace

std::vector<TextRun> LayoutVerticalAddress(LayoutMetrics& Metrics,
                                           const AddressLayoutInput& Input) {
    return VerticalLayout(Metrics, Input).run();
}

std::vector<TextRun> LayoutHorizontalAddress(LayoutMetrics& Metrics,
                                             const AddressLayoutInput& Input) {
    return HorizontalLayout(Metrics, Input).run();
}
