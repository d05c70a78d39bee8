/*
 * Lays out a personal name block as text runs. LayoutPersonalName builds a PersonalLayout and
 * calls run once. run makes the line frame, starts the font, shrinks it to fit the lines across
 * and the widest name along, chooses the spacing between characters, then emits one run per name
 * and per honorific and, for name kind 1, smaller note runs. chooseWidest, needed and
 * computeOffsets fill the members that advances, across and addHonor read, so they must run in
 * that order. SplitBalanced stands apart from the class and halves a line at an ideographic space.
 */
#include "layoutobjects/objects/name_layout.h"

#include "common/text/text_cells.h"
#include "layoutobjects/objects/draw_rect.h"
#include "layoutobjects/objects/line_frame.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// An honorific of more than two characters (cells) is set narrower, and counted so.
constexpr double NarrowHonorWidth = 0.75;

bool isLongHonor(const QString& honor) {
    return CellCount(honor) > 2;
}

// Holds references to the metrics and the input, so it must not outlive either. Its members are
// filled during run and only hold for that one call.
class PersonalLayout {
public:
    PersonalLayout(LayoutMetrics& metrics, const NameLayoutInput& input)
        : m_(metrics), in_(input) {}

    std::vector<TextRun> run();

private:
    int width(const QString& text) { return m_.TextWidth(text); }
    int TW() { return FullWidthUnit(m_); }
    // A sixth of the full-width unit, rounded: TW 60 gives 10.
    int gap() { return roundedInt(TW() / 6.0L); }
    bool jointLines() const { return in_.nameKind == 1; }
    void chooseWidest();
    int needed();
    void computeOffsets();
    std::vector<int> advances(const QString& name);
    int across(int line, int lines, int th) const;
    void addHonor(std::vector<TextRun>& runs, const QString& honor, int across);

    LayoutMetrics& m_;
    const NameLayoutInput& in_;
    LineFrame f_;
    std::vector<NameJoint> joints_;
    int famMax_ = 0;
    int givMax_ = 0;
    QString hon_;
    QString noteText_;
    int d_ = 0;
    int famEnd_ = 0;
    int honPos_ = 0;
    int notePos_ = 0;
    int givSpan_ = 0;
};

// Family and given parts are compared in cells, the honorific and the note by their width in the
// current font, so this must run after the font has been fitted across. Joint entries count only
// for name kind 1.
void PersonalLayout::chooseWidest() {
    const NameParts main = SplitNameParts(in_.name);
    famMax_ = main.family;
    givMax_ = main.given;
    hon_ = in_.showHonor ? in_.honor : QString();
    noteText_ = in_.note;
    if (!jointLines())
        return;
    for (const NameJoint& joint : joints_) {
        const NameParts parts = SplitNameParts(joint.Name);
        famMax_ = std::max(famMax_, parts.family);
        givMax_ = std::max(givMax_, parts.given);
        if (in_.showHonor && width(joint.Honor) > width(hon_))
            hon_ = joint.Honor;
        if (width(joint.Note) > width(noteText_))
            noteText_ = joint.Note;
    }
}

// Example with TW 60, gap 10 and 2 family plus 2 given cells: 4·60 + 3·10 = 270, plus the width of
// a space. A one-cell honorific 60 wide adds TW/3 = 20 plus 60. A note adds two thirds of its
// width and one gap. The sum is taken in 64 bits and then saturated.
int PersonalLayout::needed() {
    const std::int64_t n = std::int64_t{famMax_} + givMax_;
    std::int64_t total = TW() * n + gap() * (n - 1);
    if (famMax_ > 0)
        total += width(QStringLiteral(" "));
    if (!hon_.isEmpty()) {
        total += roundedInt(TW() / 3.0L);
        total += isLongHonor(hon_) ? roundedInt(width(hon_) / 4.0L * 3) : width(hon_);
    }
    if (!noteText_.isEmpty())
        total += roundedInt(width(noteText_) / 3.0L * 2) + gap();
    return SaturatedInt32(total);
}

// Example with TW 60, d_ 10, a space width of 30, famMax 2 and givMax 2: step 70, famEnd_ 170,
// givSpan_ 130, honPos_ 140+170+20−10 = 320, notePos_ 10+120+170+10 = 310.
void PersonalLayout::computeOffsets() {
    const std::int64_t tw = TW();
    const std::int64_t step = tw + d_;
    famEnd_ = famMax_ > 0 ? SaturatedInt32(step * famMax_ + width(QStringLiteral(" "))) : 0;
    honPos_ =
        SaturatedInt32(step * givMax_ + famEnd_ + roundedInt(tw / 3.0L) - roundedInt(tw / 6.0L));
    notePos_ = SaturatedInt32(roundedInt(tw / 6.0L) + tw * givMax_ + famEnd_ +
                              std::int64_t{givMax_ - 1} * d_);
    givSpan_ = SaturatedInt32(tw * givMax_ + std::int64_t{givMax_ - 1} * d_);
}

// Family names all start at the line start and given names at FamEnd; a shorter given name is
// placed within the longest one's span by the alignment.
std::vector<int> PersonalLayout::advances(const QString& name) {
    // endIndent is the room a shorter given name leaves in givSpan_. With givSpan_ 130, tw 60 and
    // b 1 it is 70: alignment 2 indents 70, alignment 3 indents 35, alignment 0 centres the single
    // cell at (130−60)/2 = 35, and alignment 1 indents 0. Spreading two or more cells instead
    // widens step so the cells fill the span: givSpan_ 200 and two cells give step (200−120)/1 =
    // 80.
    const int tw = TW();
    const NameParts parts = SplitNameParts(name);
    const int b = parts.given;
    int indent = 0;
    int step = d_;
    if (b != givMax_) {
        const int endIndent =
            SaturatedInt32(givSpan_ - std::int64_t{tw} * b - std::int64_t{b - 1} * d_);
        switch (in_.alignment) {
        case 2:
            indent = endIndent;
            break;
        case 3:
            indent = endIndent / 2;
            break;
        case 0:
            if (b == 1)
                indent = (givSpan_ - tw) / 2;
            else
                step = (givSpan_ - tw * b) / (b - 1);
            break;
        default:
            break;
        }
    }
    // In a name with a space, the space's unit gets whatever advance brings the next cell to
    // famEnd_ + indent. Family cells and full-length given names advance tw + d_; a spread shorter
    // given name advances tw + step.
    return CellAdvances(name, [&](qsizetype i, std::int64_t sum) {
        std::int64_t advance = 0;
        if (i == parts.space)
            advance = std::int64_t{famEnd_} + indent - sum;
        else if (i < parts.space || b == givMax_ || in_.alignment != 0)
            advance = std::int64_t{tw} + d_;
        else
            advance = std::int64_t{tw} + step;
        return SaturatedInt32(advance);
    });
}

// The across position of line Index of Lines, the block centred across the frame.
int PersonalLayout::across(int line, int lines, int th) const {
    // An odd count centres the middle line; an even count centres the gap of th/8 between the two
    // middle lines. Horizontal example with Cross 300 and th 80 (m 10): one line sits at 110 + my;
    // two lines sit at 65 + my and 155 + my, centring their 170-pixel block. In vertical writing
    // the positions are right edges, hence the added th.
    const int m = th / 8;
    const int c = f_.Cross;
    int middle = 0;
    int at = 0;
    if (lines % 2 == 1) {
        middle = (lines - 1) / 2;
        at = f_.horizontal ? (c - th) / 2 + f_.my : (c - th) / 2 + f_.mx + th;
    } else {
        middle = lines / 2 - 1;
        at = f_.horizontal ? (c - m) / 2 + f_.my - th : (c + m) / 2 + f_.mx + th;
    }
    return f_.nextAcross(at, (line - middle) * (th + m));
}

// The honorific is placed at honPos_, so computeOffsets must already have run. A long honorific is
// narrowed to 0.75, as needed counted it.
void PersonalLayout::addHonor(std::vector<TextRun>& runs, const QString& honor, int across) {
    if (!in_.showHonor || honor.isEmpty())
        return;
    TextRun run = f_.run(honor, f_.alongStart() + honPos_, across, m_.FontHeight());
    if (isLongHonor(honor))
        run.widthFactor = NarrowHonorWidth;
    runs.push_back(run);
}

std::vector<TextRun> PersonalLayout::run() {
    if (in_.name.isEmpty())
        return {};
    f_ = MakeLineFrame(m_, in_.horizontal, in_.upsideDown, in_.size);
    if (f_.empty())
        return {};
    m_.StartFont(in_.sizeIndex);
    // Only the first MaxLaidOutJoints joints are kept.
    joints_.assign(in_.joints.begin(),
                   in_.joints.begin() +
                       static_cast<std::ptrdiff_t>(std::min(in_.joints.size(), MaxLaidOutJoints)));
    const int j = static_cast<int>(joints_.size());
    const int th0 = m_.LineHeight();
    // The across fit needs j+1 lines of th0 with a th0/8 gap between each pair. It only shrinks
    // the font; if the font would vanish, nothing is drawn.
    if (!m_.Fit(f_.Cross, th0 * (j + 1) + (th0 / 8) * j, false))
        return {};
    chooseWidest();
    // needed is measured again after Fit because every width changes with the smaller font. The
    // along fit runs only when the block is too long.
    if (needed() > f_.Len && !m_.Fit(f_.Len, needed(), false))
        return {};
    const int n = famMax_ + givMax_;
    const int total = needed();
    // Example with Len 400, total 300 and n 4: without an honorific d_ = 10 + 100/3 = 43, spread
    // over 3 gaps; with one, d_ = 10 + 100/4 = 35, because the gap before the honorific (honPos_
    // counts givMax steps) takes a share too.
    d_ = gap();
    if (in_.charSpace) {
        if (hon_.isEmpty())
            d_ += n < 2 ? f_.Len - total : (f_.Len - total) / (n - 1);
        else if (n > 1)
            d_ += (f_.Len - total) / n;
    }
    computeOffsets();

    const int lines = jointLines() ? 1 + j : 1;
    // The line height is read again because the fits may have shrunk the font.
    const int th = m_.LineHeight();
    const int start = f_.alongStart();
    std::vector<TextRun> runs;
    auto addName = [&](const QString& name, int across) {
        TextRun run = f_.run(name, start, across, m_.FontHeight());
        run.advances = advances(name);
        runs.push_back(run);
    };
    addName(in_.name, across(0, lines, th));
    addHonor(runs, in_.honor, across(0, lines, th));
    if (jointLines()) {
        for (int i = 0; i < j; ++i) {
            const NameJoint& joint = joints_[static_cast<std::size_t>(i)];
            addName(joint.Name, across(i + 1, lines, th));
            addHonor(runs, joint.Honor, across(i + 1, lines, th));
        }
    }
    // Notes use two thirds of the name's font height, truncated: -90 gives -60. A height that
    // truncates to 0 or above ends the layout without notes.
    const auto noteHeight = static_cast<std::int32_t>(std::trunc(m_.FontHeight() / 3.0 * 2));
    if (!jointLines() || noteText_.isEmpty() || noteHeight >= 0)
        return runs;
    m_.SetFontHeight(noteHeight);
    // The shift centres the smaller note line inside its name's line: th 80 with a note line of 54
    // moves the note 13 further across.
    const int shift = (th - m_.LineHeight()) / 2;
    auto addNote = [&](const QString& note, int line) {
        if (!note.isEmpty())
            runs.push_back(f_.run(note, start + notePos_,
                                  f_.nextAcross(across(line, lines, th), shift), noteHeight));
    };
    addNote(in_.note, 0);
    for (int i = 0; i < j; ++i)
        addNote(joints_[static_cast<std::size_t>(i)].Note, i + 1);
    return runs;
}

} // namespace

std::vector<TextRun> LayoutPersonalName(LayoutMetrics& Metrics, const NameLayoutInput& Input) {
    return PersonalLayout(Metrics, Input).run();
}

// Example: 9 cells with ideographic spaces at cells 2 and 6 give middle 4, equally far from both.
// The earlier space, cell 2, is chosen and then rejected, since its first half would keep only 2
// cells. With 10 cells and spaces at 3 and 6, middle 5 is nearer 6, which leaves 3 cells after it
// and splits.
bool SplitBalanced(const QString& Line, QString& First, QString& Second) {
    // Counted in cells, as the line prints them: where each starts.
    std::vector<qsizetype> starts;
    for (qsizetype unit = 0; unit < Line.size(); unit += CellUnits(Line, unit))
        starts.push_back(unit);
    const auto n = static_cast<qsizetype>(starts.size());
    std::vector<qsizetype> spaces;
    for (qsizetype c = 0; c < n; ++c)
        if (Line[starts[static_cast<std::size_t>(c)]] == QChar(0x3000))
            spaces.push_back(c);
    if (spaces.empty())
        return false;
    qsizetype at = spaces.front();
    if (spaces.size() > 1) {
        const qsizetype middle = n / 2;
        const auto after = std::lower_bound(spaces.begin(), spaces.end(), middle);
        if (after != spaces.end() && *after == middle) {
            at = middle;
        } else if (after == spaces.begin()) {
            at = *after;
        } else if (after == spaces.end() || middle - *std::prev(after) <= *after - middle) {
            at = *std::prev(after);
        } else {
            at = *after;
        }
    }
    if (at < 3 || n - at - 1 < 3)
        return false;
    // Line may be First or Second itself.
    const qsizetype unit = starts[static_cast<std::size_t>(at)];
    QString first = Line.left(unit);
    Second = Line.mid(unit + 1);
    First = std::move(first);
    return true;
}
