/*
 * Lays out two kinds of single-line text object as text runs. An organisation line starts as one
 * line in the frame's start font. fitAcross decides whether it stays one line or splits into two
 * halves, and shrinks the font across. run then shrinks the font along the line if needed and
 * places the first part, the second half and the honorific. An addition item is fitted across,
 * then along, and centred across. Whenever the font cannot be fitted, no runs are given.
 */
#include "layoutobjects/objects/single_line_layout.h"

#include "layoutobjects/objects/line_frame.h"
#include "layoutobjects/objects/name_layout.h"

#include <algorithm>

namespace {

class OrganisationLayout {
public:
    OrganisationLayout(LayoutMetrics& metrics, const OrganisationLineInput& input)
        : m_(metrics), in_(input) {}

    std::vector<TextRun> run();

private:
    int width(const QString& text) { return m_.TextWidth(text); }
    int TW() { return FullWidthUnit(m_); }
    int TH() { return m_.LineHeight(); }
    int honorExtra(int x) { return HonorExtra(m_, x, in_.honor, in_.showHonor); }
    bool honorShown() const { return in_.showHonor && !in_.honor.isEmpty(); }
    bool fitAcross();

    LayoutMetrics& m_;
    const OrganisationLineInput& in_;
    LineFrame f_;
    BreakableLine line_;
};

// Breaks a line too long for the frame and fits the font across; two halves that fit side by
// side once the font is smaller are joined again at the font's first height.
bool OrganisationLayout::fitAcross() {
    const std::int32_t h0 = m_.FontHeight();
    // The text stays one line without corpBreak, when the frame's length is at least the
    // honorific-widened text minus two full-width units, or when the line cannot be split.
    if (!in_.corpBreak || f_.Len >= honorExtra(width(line_.first)) - 2 * TW() || !line_.split())
        return m_.Fit(f_.Cross, TH(), false);
    // Two lines must fit across; if the font vanishes, the halves are joined again and the single
    // line is fitted instead.
    if (!m_.Fit(f_.Cross, 2 * TH(), false)) {
        line_.join();
        return m_.Fit(f_.Cross, TH(), false);
    }
    // If the two halves side by side, less one full-width unit, now fit along the frame, they
    // become one line again at the start height h0.
    if (honorExtra(width(line_.first) + width(line_.second) - TW()) < f_.Len) {
        line_.join();
        m_.SetFontHeight(h0);
        return m_.Fit(f_.Cross, TH(), false);
    }
    return true;
}

std::vector<TextRun> OrganisationLayout::run() {
    if (in_.text.isEmpty())
        return {};
    f_ = MakeLineFrame(m_, in_.frame.horizontal, in_.frame.upsideDown, in_.frame.size);
    if (f_.empty())
        return {};
    m_.StartFont(in_.frame.sizeIndex);
    line_ = {in_.text, {}};
    if (!fitAcross())
        return {};
    const QString& first = line_.first;
    const QString& second = line_.second;
    // Two lines are sized by the longer half plus one full-width unit.
    const int needed = second.isEmpty() ? honorExtra(width(first))
                                        : honorExtra(std::max(width(first), width(second)) + TW());
    if (f_.Len < needed && !m_.Fit(f_.Len, needed, false))
        return {};
    const int th = TH();
    const int tw = TW();
    const std::int32_t height = m_.FontHeight();
    const int start = f_.alongStart();
    int across = 0;
    // Horizontal: one line is centred across, and of two lines the first ends at the centre. For
    // example, Cross 100, th 30 and my 5 give 40 for one line and 25 for the first of two.
    // Vertical points mark the column's right edge, so th is added.
    if (f_.horizontal)
        across = second.isEmpty() ? (f_.Cross - th) / 2 + f_.my : f_.Cross / 2 + f_.my - th;
    else
        across =
            second.isEmpty() ? f_.mx + f_.Cross - (f_.Cross - th) / 2 : th + f_.Cross / 2 + f_.mx;
    std::vector<TextRun> runs = {f_.run(first, start, across, height)};
    // A third of the full-width unit separates the text from the honorific; tw 30 gives 10.
    const int honorGap = roundedInt(tw / 3.0L);
    if (second.isEmpty()) {
        if (honorShown())
            runs.push_back(f_.run(in_.honor, start + honorGap + width(first), across, height));
        return runs;
    }
    const int next = f_.nextAcross(across, th);
    // The second half ends at the frame's end, moved back by the gap and the honorific when the
    // honorific is shown.
    int secondAt = start + f_.Len - width(second);
    if (honorShown())
        secondAt -= honorGap + width(in_.honor);
    runs.push_back(f_.run(second, secondAt, next, height));
    if (honorShown())
        runs.push_back(f_.run(in_.honor, start + f_.Len - width(in_.honor), next, height));
    return runs;
}

} // namespace

std::vector<TextRun> LayoutOrganisationLine(LayoutMetrics& Metrics,
                                            const OrganisationLineInput& Input) {
    return OrganisationLayout(Metrics, Input).run();
}

std::vector<TextRun> LayoutAdditionItem(LayoutMetrics& Metrics, const AdditionItemInput& Input) {
    if (Input.value.isEmpty())
        return {};
    const LineFrame f =
        MakeLineFrame(Metrics, Input.frame.horizontal, Input.frame.upsideDown, Input.frame.size);
    if (f.empty())
        return {};
    Metrics.StartFont(Input.frame.sizeIndex);
    if (!Metrics.Fit(f.Cross, Metrics.LineHeight(), false))
        return {};
    const QString line =
        Input.caption.isEmpty() ? Input.value : Input.caption + QStringLiteral("  ") + Input.value;
    if (!Metrics.Fit(f.Len, Metrics.TextWidth(line), false))
        return {};
    const int th = Metrics.LineHeight();
    // The line is centred across; vertical adds th because a column's reference point is its right
    // edge.
    const int across = f.horizontal ? (f.Cross - th) / 2 + f.my : (f.Cross - th) / 2 + f.mx + th;
    return {f.run(line, f.alongStart(), across, Metrics.FontHeight())};
}
