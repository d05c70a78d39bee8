/*
 * Lays out up to four organisation lines (company, two departments, a long position) stacked above
 * a name line, with a short position printed in front of the name. CompanyLayout first shrinks the
 * base font until the block's height and the name's length fit the frame, and optionally breaks
 * over-long lines in two. It then rejoins broken lines one at a time while everything still fits,
 * and caps each organisation line's ratio to the frame length. Last, it emits positioned TextRuns.
 * Every measurement goes through the shared LayoutMetrics, whose current font height the methods
 * set and restore as they measure.
 */
#include "common/text/text_cells.h"
#include "layoutobjects/geometry/rect.h"
#include "layoutobjects/objects/line_frame.h"
#include "layoutobjects/objects/name_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An ignored name containing this character is laid out as a line that may break in two.
const QString IdeographicSpace = QString(QChar(0x3000));

// A position of at most this many characters (cells) is printed in front of the name.
constexpr qsizetype ShortPositionLength = 6;

// State of one layout run; methods share m_'s current font and leave it at base_ or at the height
// they were given.
class CompanyLayout {
public:
    CompanyLayout(LayoutMetrics& metrics, const NameLayoutInput& input) : m_(metrics), in_(input) {}

    std::vector<TextRun> run();

private:
    int width(const QString& text) { return m_.TextWidth(text); }
    // One full-width cell at the current font; most spacing below is a fraction of it.
    int TW() { return FullWidthUnit(m_); }
    int TH() { return m_.LineHeight(); }
    int honorExtra(int x) { return HonorExtra(m_, x, in_.honor, in_.showHonor); }
    bool honorShown() const { return in_.showHonor && !in_.honor.isEmpty(); }
    bool scaled(std::int32_t height, double ratio);
    // Visits the non-empty organisation lines at their own height from Height; a height that
    // vanishes drops all organisation lines. The font is at Height afterwards.
    template <typename Visit> void forEachScaledLine(std::int32_t height, Visit visit);
    int stackHeight(std::int32_t height);
    bool fitLength();
    void breakLines();
    bool rejoinOne();
    void limitRatios();
    int nameNeeded(int gap, int shortWidth);
    int shortPositionWidth();
    void drawOrganisation(std::vector<TextRun>& runs, int total);
    void drawName(std::vector<TextRun>& runs, int total);

    LayoutMetrics& m_;
    const NameLayoutInput& in_;
    LineFrame f_;
    // Index 0 company, 1 and 2 departments, 3 a long position.
    std::array<BreakableLine, 4> lines_;
    // Size ratios of lines_ against the name's font; limitRatios only ever lowers them.
    std::array<double, 4> r_{};
    // Non-empty only for an ignored name with an ideographic space.
    BreakableLine nameLine_;
    QString shortPosition_;
    // Count of non-empty organisation texts; zeroed for the rest of the run when any line's font
    // vanishes.
    int org_ = 0;
    // The name's font height, updated after each successful fit.
    std::int32_t base_ = 0;
    NameParts parts_;
};

// The font at trunc(Height x Ratio); false, changing nothing, when that vanishes.
bool CompanyLayout::scaled(std::int32_t height, double ratio) {
    // E.g. height 20 and ratio 0.04 give trunc(0.8) = 0, so the line counts as vanished.
    const auto h = static_cast<std::int32_t>(std::trunc(height * ratio));
    if (h == 0)
        return false;
    m_.SetFontHeight(h);
    return true;
}

// The height of the organisation lines at the name's font Height, with a quarter line below
// them and a sixteenth between them; a line that vanishes drops them all.
int CompanyLayout::stackHeight(std::int32_t height) {
    m_.SetFontHeight(height);
    // th is taken at the name's height, so the spacing follows the name font, not the ratios.
    const int th = TH();
    int sum = 0;
    int count = 0;
    forEachScaledLine(height, [&](std::size_t, BreakableLine& line) {
        // A broken line takes two rows at its own scaled height.
        sum += line.broken() ? 2 * TH() : TH();
        ++count;
    });
    // A vanished line zeroes org_ inside the loop, dropping the whole stack. E.g. th 32 and two
    // unbroken lines at ratio 1 give 32 + 32 + 8 + 2 = 74.
    if (org_ == 0)
        return 0;
    return sum + th / 4 + std::max(count - 1, 0) * (th / 16);
}

template <typename Visit> void CompanyLayout::forEachScaledLine(std::int32_t height, Visit visit) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty())
            continue;
        if (!scaled(height, r_[i])) {
            org_ = 0;
            break;
        }
        visit(i, lines_[i]);
    }
    m_.SetFontHeight(height);
}

int CompanyLayout::shortPositionWidth() {
    if (shortPosition_.isEmpty())
        return 0;
    const std::int32_t height = m_.FontHeight();
    int result = 0;
    // Measured at the position ratio; a vanishing size takes no width.
    if (scaled(height, in_.postRatio))
        result = width(shortPosition_);
    m_.SetFontHeight(height);
    return result;
}

int CompanyLayout::nameNeeded(int gap, int shortWidth) {
    const int n = parts_.family + parts_.given;
    // E.g. TW 24, gap 4, two family and two given characters give 96 + 12 = 108 before the space
    // and honorific.
    int needed = TW() * n + gap * (n - 1);
    if (parts_.family > 0)
        needed += width(QStringLiteral(" "));
    needed = honorExtra(needed);
    if (org_ > 0)
        needed += TW() / 2 + shortWidth;
    return needed;
}

bool CompanyLayout::fitLength() {
    // Ignored names are set solid; otherwise characters sit a sixth of a full width apart.
    const int gap = in_.ignoreName ? 0 : roundedInt(TW() / 6.0L);
    const int needed = nameNeeded(gap, org_ > 0 ? shortPositionWidth() : 0);
    // Fit is asked only when the name is too long; base_ takes the height it settles on.
    if (f_.Len < needed && !m_.Fit(f_.Len, needed, false))
        return false;
    base_ = m_.FontHeight();
    return true;
}

void CompanyLayout::breakLines() {
    if (!in_.corpBreak)
        return;
    // Split when the frame is shorter than the name's length (with honorific and half-width lead)
    // minus two full widths.
    if (!nameLine_.empty() &&
        f_.Len < honorExtra(width(nameLine_.first) + (org_ > 0 ? TW() / 2 : 0)) - 2 * TW())
        nameLine_.split();
    if (org_ == 0)
        return;
    int indent = 0;
    forEachScaledLine(base_, [&](std::size_t i, BreakableLine& line) {
        // The position line breaks with one width of slack; the other lines also count a
        // quarter-width indent per actual break above them.
        if (i == 3) {
            if (f_.Len < width(line.first) - TW())
                line.split();
        } else if (f_.Len < width(line.first) + indent - TW()) {
            line.split();
            if (line.broken())
                indent += TW() / 4;
        }
    });
}

// Joins again the broken line whose halves side by side come out shortest while still shorter
// than the frame; false when there is none.
bool CompanyLayout::rejoinOne() {
    const std::int32_t h0 = m_.FontHeight();
    BreakableLine* best = nullptr;
    int bestLength = std::numeric_limits<int>::max();
    auto consider = [&](BreakableLine& line, int length) {
        // Only a rejoined length that still fits counts; the shortest wins.
        if (length < f_.Len && length < bestLength) {
            best = &line;
            bestLength = length;
        }
    };
    if (nameLine_.broken())
        consider(nameLine_, honorExtra(width(nameLine_.first) + width(nameLine_.second) - TW()));
    if (org_ > 0) {
        int indent = 0;
        forEachScaledLine(h0, [&](std::size_t i, BreakableLine& line) {
            if (!line.broken())
                return;
            consider(line, width(line.first) + width(line.second) - TW() + (i < 3 ? indent : 0));
            if (i < 3)
                indent += TW() / 4;
        });
    }
    if (best == nullptr)
        return false;
    best->join();
    return true;
}

// Organisation lines are never set larger than the frame holds, and both department lines keep
// one size.
void CompanyLayout::limitRatios() {
    int indent = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const BreakableLine& line = lines_[i];
        if (line.empty())
            continue;
        // Measured at the base font, i.e. ratio 1, so Len / (w + TW) is the largest ratio that
        // fits.
        int w = width(line.first);
        if (line.broken()) {
            const QString& longer =
                width(line.second) > width(line.first) ? line.second : line.first;
            // A broken line is sized by its longer half plus one more full-width character.
            w = width(longer + QStringLiteral("一"));
        }
        if (i < 3) {
            w += indent;
            indent = TW() / 4;
        }
        // E.g. Len 600, w 560, TW 40 give 1.0; a ratio already at or below it is kept.
        const double r = static_cast<double>(f_.Len) / (w + TW());
        if (r >= r_[i])
            continue;
        r_[i] = r;
        // Lowering the company line caps both departments; lowering either department caps the
        // other, keeping them one size.
        if (i == 0) {
            r_[1] = std::min(r_[1], r_[0]);
            r_[2] = std::min(r_[2], r_[0]);
        } else if (i == 1) {
            r_[2] = std::min(r_[2], r_[1]);
        } else if (i == 2) {
            r_[1] = std::min(r_[1], r_[2]);
        }
    }
}

void CompanyLayout::drawOrganisation(std::vector<TextRun>& runs, int total) {
    const int tw = TW();
    const int small = tw / 16;
    const int step = tw / 4;
    int indent = 0;
    // The block is centred across the frame: horizontal lines start from the my side, vertical
    // lines from the far end of the mx side.
    int c =
        f_.horizontal ? (f_.Cross - total) / 2 + f_.my : f_.mx + f_.Cross - (f_.Cross - total) / 2;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const BreakableLine& line = lines_[i];
        if (line.empty())
            continue;
        // A line whose font vanishes ends the organisation block here.
        if (!scaled(base_, r_[i]))
            break;
        // A position line below other lines gets an extra gap and starts flush again.
        if (i == 3 && org_ > 1) {
            c = f_.nextAcross(c, step - small);
            indent = 0;
        }
        const int th = TH();
        const int at = c;
        runs.push_back(f_.run(line.first, f_.alongStart() + indent, at, m_.FontHeight()));
        c = f_.nextAcross(c, th + small);
        if (line.broken()) {
            // The second half is right-aligned one full width short of the frame end, one row
            // below the first half.
            runs.push_back(f_.run(line.second, f_.alongStart() + f_.Len - width(line.second) - TW(),
                                  f_.nextAcross(at, th), m_.FontHeight()));
            c = f_.nextAcross(c, th);
        }
        indent += step;
    }
    m_.SetFontHeight(base_);
}

void CompanyLayout::drawName(std::vector<TextRun>& runs, int total) {
    const int tw = TW();
    const int th = TH();
    const int start = f_.alongStart();
    // The name line is the last line of the block.
    const int nameAcross = f_.horizontal ? f_.my + f_.Cross - (f_.Cross - total) / 2 - th
                                         : th + (f_.Cross - total) / 2 + f_.mx;
    // The name follows the short position plus half a width, or just half a width when there are
    // organisation lines but no short position.
    int nameStart = start;
    if (org_ > 0 && !shortPosition_.isEmpty()) {
        const int centre =
            f_.horizontal ? nameAcross + roundedInt(th / 2.0L) : nameAcross - roundedInt(th / 2.0L);
        // The short position is centred on the name row at its own size; if that vanishes the name
        // isn't shifted.
        if (scaled(base_, in_.postRatio)) {
            const int half = roundedInt(TH() / 2.0L);
            runs.push_back(f_.run(shortPosition_, start,
                                  f_.horizontal ? centre - half : centre + half, m_.FontHeight()));
            nameStart = start + width(shortPosition_) + tw / 2;
            m_.SetFontHeight(base_);
        }
    } else if (org_ > 0) {
        nameStart = start + tw / 2;
    }
    const std::int32_t height = m_.FontHeight();
    // First half one row earlier; second half right-aligned, leaving a third of a width plus the
    // honorific when shown.
    if (in_.ignoreName && nameLine_.broken()) {
        runs.push_back(f_.run(nameLine_.first, nameStart, f_.nextAcross(nameAcross, -th), height));
        int secondAt = start + f_.Len - width(nameLine_.second);
        if (honorShown())
            secondAt -= roundedInt(tw / 3.0L) + width(in_.honor);
        runs.push_back(f_.run(nameLine_.second, secondAt, nameAcross, height));
        if (honorShown())
            runs.push_back(
                f_.run(in_.honor, start + f_.Len - width(in_.honor), nameAcross, height));
        return;
    }
    int gap = in_.ignoreName ? 0 : roundedInt(tw / 6.0L);
    const int needed = nameNeeded(gap, org_ > 0 ? shortPositionWidth() : 0);
    const int n = parts_.family + parts_.given;
    // Spreads leftover length over n - 1 gaps, or n gaps with an honorific; e.g. Len 300, needed
    // 240, n 4, no honorific adds 20 per gap.
    if (in_.charSpace) {
        if (!honorShown())
            gap += n < 2 ? f_.Len - needed : (f_.Len - needed) / (n - 1);
        else if (n > 1)
            gap += (f_.Len - needed) / n;
    }
    // Where the given name starts: a space's width plus one cell and gap per family character.
    const int famEnd =
        parts_.family > 0 ? width(QStringLiteral(" ")) + (gap + tw) * parts_.family : 0;
    if (!in_.name.isEmpty()) {
        TextRun name = f_.run(in_.name, nameStart, nameAcross, height);
        // Each cell advances gap + tw except the separator, whose advance brings the running sum
        // to famEnd, clamped to int32.
        name.advances = CellAdvances(in_.name, [&](qsizetype i, std::int64_t sum) {
            return i == parts_.space ? SaturatedInt32(famEnd - sum) : gap + tw;
        });
        runs.push_back(name);
    }
    if (honorShown()) {
        int honPos = roundedInt(tw / 3.0L) + famEnd + (gap + tw) * parts_.given;
        if (!in_.ignoreName)
            honPos -= roundedInt(tw / 6.0L);
        runs.push_back(f_.run(in_.honor, nameStart + honPos, nameAcross, height));
    }
}

std::vector<TextRun> CompanyLayout::run() {
    const std::array<QString, 4> texts = {in_.corpName, in_.dptmnt[0], in_.dptmnt[1],
                                          in_.dptmnt[2]};
    org_ = static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [](const QString& t) { return !t.isEmpty(); }));
    if (in_.name.isEmpty() && org_ == 0)
        return {};
    r_ = {in_.corpRatio, in_.dptmntRatio, in_.dptmntRatio, in_.postRatio};
    for (std::size_t i = 0; i < 3; ++i)
        lines_[i].first = texts[i];
    // A position over six cells becomes the fourth organisation line; shorter ones go before the
    // name.
    if (CellCount(texts[3]) > ShortPositionLength)
        lines_[3].first = texts[3];
    else
        shortPosition_ = texts[3];

    f_ = MakeLineFrame(m_, in_.horizontal, in_.upsideDown, in_.size);
    if (f_.empty())
        return {};
    m_.StartFont(in_.sizeIndex);
    base_ = m_.FontHeight();
    const int neededHeight = TH() + (org_ > 0 ? stackHeight(base_) : 0);
    if (f_.Cross < neededHeight && !m_.Fit(f_.Cross, neededHeight, false))
        return {};
    base_ = m_.FontHeight();

    parts_ = SplitNameParts(in_.name);
    // Such a name is length-checked in the loop below; any other name must fit its length now or
    // nothing is laid out.
    if (in_.ignoreName && in_.name.contains(IdeographicSpace))
        nameLine_.first = in_.name;
    else if (!fitLength())
        return {};
    breakLines();

    // Each pass restarts from base_, fits the name's length and the block's height, then rejoins
    // one broken line; base_ takes the fitted height only once no rejoin fits.
    for (;;) {
        m_.SetFontHeight(base_);
        if (!nameLine_.empty()) {
            const int needed =
                honorExtra(std::max(width(nameLine_.first), width(nameLine_.second)) + TW()) +
                (org_ > 0 ? TW() / 2 : 0);
            if (f_.Len < needed && !m_.Fit(f_.Len, needed, false))
                return {};
        }
        const std::int32_t h0 = m_.FontHeight();
        const int needed =
            TH() + (nameLine_.broken() ? TH() : 0) + (org_ > 0 ? stackHeight(h0) : 0);
        if (f_.Cross < needed && !m_.Fit(f_.Cross, needed, false))
            return {};
        if (!rejoinOne()) {
            base_ = m_.FontHeight();
            break;
        }
    }

    if (org_ > 0)
        limitRatios();
    const int total = TH() + (nameLine_.broken() ? TH() : 0) + (org_ > 0 ? stackHeight(base_) : 0);
    std::vector<TextRun> runs;
    if (org_ > 0)
        drawOrganisation(runs, total);
    drawName(runs, total);
    return runs;
}

} // namespace

// A fresh CompanyLayout per call, so no break or ratio state carries over; Metrics' font height is
// left changed.
std::vector<TextRun> LayoutCompanyName(LayoutMetrics& Metrics, const NameLayoutInput& Input) {
    return CompanyLayout(Metrics, Input).run();
}
