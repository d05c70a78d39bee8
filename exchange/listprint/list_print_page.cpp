#include "exchange/listprint/list_print_page.h"

#include "base/cp932_codec.h"
#include "common/fonts/font_helpers.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/rendering/recording_canvas.h"
#include "layoutobjects/rendering/text_output.h"
#include "layoutobjects/rendering/vector_picture.h"
#include "platform/printing/printer_driver.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

const QString MeasuredCharacter = QStringLiteral("ｳ");
// Ends a text cut at its cell's edge.
const QString CutMark = QStringLiteral("…");

// A text too large for its cell is shrunk, down to this size, until it stands there whole: half
// the default 9 points, at which a one-line cell holds two lines.
constexpr long double SmallestShrunkPoints = 4.5L;

struct RuleKind {
    RulePen pen;
    int thickness; // 96-dpi pixels
};
constexpr std::array<RuleKind, 6> RuleKinds = {{
    {RulePen::Solid, 1},
    {RulePen::Solid, 2},
    {RulePen::Solid, 3},
    {RulePen::Dotted, 1},
    {RulePen::Dotted, 2},
    {RulePen::DashDot, 1},
}};

const RuleKind& ruleKind(std::int32_t lineType) {
    return lineType >= 0 && lineType < static_cast<int>(RuleKinds.size())
               ? RuleKinds[static_cast<std::size_t>(lineType)]
               : RuleKinds[0];
}

int mulDiv(int number, int numerator, int denominator) {
    return static_cast<int>(
        RoundHalfAway(static_cast<long double>(number) * numerator / denominator));
}

int halfRounded(int value) {
    return static_cast<int>(RoundHalfAway(value / 2.0L));
}

// Where the pieces above the table stand and what they leave of the page height.
struct HeadPlacement {
    bool dateAtTop = false;
    bool pageAtTop = false;
    bool shareRow = false;   // date and page number in the same row, top or bottom
    bool sameColumn = false; // and at the same horizontal position
};

HeadPlacement headPlacement(const TListPrintLayout& l) {
    HeadPlacement p;
    p.dateAtTop = l.ViewDate && l.DatePosY == 0;
    p.pageAtTop = l.ViewPage && l.PagePosY == 0;
    p.shareRow = l.ViewDate && l.ViewPage && l.DatePosY == l.PagePosY;
    p.sameColumn = p.shareRow && l.DatePosX == l.PagePosX;
    return p;
}

// The left or right inset of the table: two thirds of a character where that rule is on.
int tableInsetOf(const TListPrintLayout& l, int position, int W) {
    return l.Line[static_cast<std::size_t>(position)] ? W * 2 / 3 : 0;
}

class PlanBuilder {
public:
    PlanBuilder(const TListPrintPageInput& input, const TListPrintDevice& device,
                TListPrintMeasure& measure)
        : in_(input), l_(input.layout), device_(device), measure_(measure) {}

    TListPrintPagePlan build();

private:
    void title();
    void date();
    void pageNumber();
    void columns();
    void headerRow();
    void records();
    void verticalRules(int top, int bottom);
    TRuleBand horizontalRule(int position, int a);
    void text(QRect rect, QString value, std::int32_t align, bool singleLine,
              TListPrintText::Font font = TListPrintText::Font::Print) {
        plan_.operations.push_back(TListPrintText{rect, std::move(value), align, singleLine, font});
    }
    int tableInset(int position) const { return tableInsetOf(l_, position, plan_.W); }
    int thickness(int position, bool horizontal) const {
        return RuleThickness(l_.LineType[static_cast<std::size_t>(position)],
                             horizontal ? device_.dpiY : device_.dpiX);
    }

    const TListPrintPageInput& in_;
    const TListPrintLayout& l_;
    TListPrintDevice device_;
    TListPrintMeasure& measure_;
    TListPrintPagePlan plan_;
    HeadPlacement head_;
    int x0_ = 0;
    int y0_ = 0;
    int y_ = 0;
    int xr_ = 0;
    int ruleTop_ = 0;
    int backgroundTop_ = 0;
};

TListPrintPagePlan PlanBuilder::build() {
    head_ = headPlacement(l_);
    x0_ = device_.tenthMmToDeviceX(l_.OffsetX);
    y0_ = y_ = device_.tenthMmToDeviceY(l_.OffsetY);
    title();
    const QSize cell = measure_.charCell(ListPrintFont(l_, device_));
    plan_.H = cell.height();
    plan_.W = cell.width();
    plan_.g = halfRounded(plan_.H);
    date();
    pageNumber();
    if (y_ == y0_) {
        y_ += plan_.g / 2;
        if (l_.Line[RulePosition::Top])
            y_ += (thickness(RulePosition::Top, true) - 1) / 2;
    }
    columns();
    headerRow();
    records();
    return std::move(plan_);
}

void PlanBuilder::title() {
    if (l_.Title.empty())
        return;
    const int height = 2 * measure_.charCell(ListPrintTitleFont(l_, device_)).height();
    text(QRect(x0_, y_, device_.pageWidth - x0_, height), toWide(l_.Title), l_.TitlePosX, true,
         TListPrintText::Font::Title);
    y_ += height;
}

void PlanBuilder::date() {
    if (!l_.ViewDate)
        return;
    const int H = plan_.H;
    const QString value = PrintDateText(l_.PrintDate);
    const int PW = device_.pageWidth;
    if (l_.DatePosY == 1) {
        // Under a page number at the same place the date stands one line higher.
        const int top = device_.pageHeight - H - (head_.sameColumn ? H : 0);
        text(QRect(x0_, top, PW - x0_, device_.pageHeight - top), value, l_.DatePosX, true);
        return;
    }
    text(QRect(x0_, y_, PW - x0_, H), value, l_.DatePosX, true);
    if (!head_.shareRow)
        y_ += H + plan_.g;
    else if (head_.sameColumn)
        y_ += H;
}

void PlanBuilder::pageNumber() {
    if (!l_.ViewPage)
        return;
    const int H = plan_.H;
    const QString value = PageNumberText(l_.PageType, in_.pageNumber, in_.pageCount);
    const int PW = device_.pageWidth;
    if (l_.PagePosY == 1) {
        text(QRect(x0_, device_.pageHeight - H, PW - x0_, H), value, l_.PagePosX, true);
        return;
    }
    text(QRect(x0_, y_, PW - x0_, H), value, l_.PagePosX, true);
    y_ += H + plan_.g;
}

void PlanBuilder::columns() {
    const int W = plan_.W;
    const int L = tableInset(RulePosition::Left);
    const int R = tableInset(RulePosition::Right);
    long long total = 0;
    for (const TListPrintItem& item : in_.order)
        total += static_cast<long long>(W) * item.ItemSize;
    const long long gaps = in_.order.empty() ? 0
                                             : static_cast<long long>(W) *
                                                   (static_cast<long long>(in_.order.size()) - 1);
    xr_ = static_cast<int>(std::min<long long>(x0_ + L + total + gaps + R, device_.pageWidth));
    plan_.columns = ListPrintColumns(l_, in_.order, device_, W);
}

TRuleBand PlanBuilder::horizontalRule(int position, int a) {
    const TRuleBand band = GetRuleBand(a, position, thickness(position, true));
    plan_.operations.push_back(
        TListPrintRule{position, l_.LineType[static_cast<std::size_t>(position)], band, x0_, xr_});
    return band;
}

void PlanBuilder::headerRow() {
    const int H = plan_.H;
    const int g = plan_.g;
    if (l_.HeaderColorExists)
        plan_.operations.push_back(TListPrintFill{
            QRect(QPoint(x0_, y_ - g / 2), QPoint(xr_ - 1, y_ + H + g / 2 - 1)), l_.HeaderColor});
    for (std::size_t c = 0; c < plan_.columns.size(); ++c) {
        const TListPrintItem& item = in_.order[c];
        if (item.ItemNo == ListPrintItems::Spacer)
            continue;
        const TListPrintColumn& column = plan_.columns[c];
        text(QRect(column.left, y_, column.right - column.left, H),
             ListPrintHeaderCaption(in_.table, item.ItemNo), item.ItemAlign, true);
    }
    const bool topRule = l_.Line[RulePosition::Top];
    ruleTop_ = topRule ? horizontalRule(RulePosition::Top, y_ - g + g / 2).first : y_ - g / 2;
    y_ += H + g;
    backgroundTop_ =
        topRule ? horizontalRule(RulePosition::Top, y_ - g + g / 2).last + 1 : y_ - g / 2;
}

void PlanBuilder::records() {
    const int g = plan_.g;
    const int cellHeight = l_.RowCount * plan_.H;
    const int count = static_cast<int>(in_.records.size());
    const int interval = std::max<int>(1, l_.HorzInterval);
    for (int k = 0; k < count; ++k) {
        if (!l_.Color.empty())
            plan_.operations.push_back(TListPrintFill{
                QRect(QPoint(x0_, backgroundTop_), QPoint(xr_ - 1, y_ + cellHeight + g / 2 - 1)),
                l_.Color[static_cast<std::size_t>(k) % l_.Color.size()]});
        const std::vector<QString>& cells = in_.records[static_cast<std::size_t>(k)];
        for (std::size_t c = 0; c < plan_.columns.size() && c < cells.size(); ++c) {
            const TListPrintColumn& column = plan_.columns[c];
            text(QRect(column.left, y_, column.right - column.left, cellHeight), cells[c],
                 in_.order[c].ItemAlign, false);
        }
        y_ += cellHeight + g;
        // Never after the last record of the page: the bottom rule or the page end is there.
        const bool rule =
            l_.Line[RulePosition::InnerHorizontal] && (k + 1) % interval == 0 && k + 1 < count;
        backgroundTop_ =
            rule ? horizontalRule(RulePosition::InnerHorizontal, y_ - g + g / 2).last + 1
                 : y_ - g / 2;
    }
    const int bottom = l_.Line[RulePosition::Bottom]
                           ? horizontalRule(RulePosition::Bottom, y_ - g + g / 2).last + 1
                           : y_ - g / 2;
    verticalRules(ruleTop_, bottom);
}

void PlanBuilder::verticalRules(int top, int bottom) {
    if (plan_.columns.empty())
        return;
    auto add = [&](int position, int a) {
        plan_.operations.push_back(
            TListPrintRule{position, l_.LineType[static_cast<std::size_t>(position)],
                           GetRuleBand(a, position, thickness(position, false)), top, bottom});
    };
    if (l_.Line[RulePosition::Left])
        add(RulePosition::Left, x0_);
    if (l_.Line[RulePosition::InnerVertical])
        for (std::size_t c = 0; c + 1 < plan_.columns.size(); ++c)
            add(RulePosition::InnerVertical, plan_.columns[c].right + plan_.W / 2);
    if (l_.Line[RulePosition::Right])
        add(RulePosition::Right, plan_.columns.back().right + tableInset(RulePosition::Right));
}

// --- drawing

void useFont(RecordingCanvas& canvas, const TFont& font) {
    canvas.Font().SetLogicalFont(font.LogicalFont());
}

// The lines a word-wrapping cell shows, and the text left over when they are all used.
struct WrappedLines {
    std::vector<QString> lines;
    QString rest;
};

// Breaks the text into the lines a word-wrapping cell shows: a line ends where the next
// character no longer fits, and a run of Latin letters or digits moves whole to the next line
// when something stands before it on the line. Blanks at the start of a line are dropped. At
// most maxLines lines are made.
WrappedLines wrappedLines(RecordingCanvas& canvas, QString rest, int width, int maxLines) {
    WrappedLines wrapped;
    auto isWordChar = [](QChar c) { return c.unicode() < 0x80 && !c.isSpace(); };
    while (!rest.isEmpty() && static_cast<int>(wrapped.lines.size()) < maxLines) {
        int fit = TextFit(canvas, rest, width);
        if (fit == 0)
            fit = UnbrokenUnitsAt(rest, 0);
        if (fit < rest.size() && isWordChar(rest.at(fit)) && isWordChar(rest.at(fit - 1))) {
            int start = fit;
            while (start > 0 && isWordChar(rest.at(start - 1)))
                --start;
            if (start > 0)
                fit = start;
        }
        wrapped.lines.push_back(rest.left(fit));
        rest = rest.mid(fit);
        while (!rest.isEmpty() && rest.at(0) == QLatin1Char(' '))
            rest.remove(0, 1);
    }
    wrapped.rest = std::move(rest);
    return wrapped;
}

QPainterPath rectPathOf(const QRect& rect) {
    QPainterPath path;
    path.addRect(QRectF(rect));
    return path;
}

int alignedX(const QRect& rect, int width, std::int32_t align) {
    switch (align) {
    case 1:
        return rect.left() + (rect.width() - width) / 2;
    case 2:
        return rect.left() + rect.width() - width;
    default:
        return rect.left();
    }
}

// The lines of a text that stand wholly inside its rectangle, each with its first character's
// top left, and whether they hold the whole text. What would reach out of the rectangle is left
// out, never drawn under a clip, so a printed document holds no text that the page does not show.
struct PlacedLines {
    std::vector<std::pair<QPoint, QString>> lines;
    bool whole = true;
};

PlacedLines placedLines(RecordingCanvas& canvas, const TListPrintText& t) {
    PlacedLines placed;
    const int lineHeight = GetTextMetrics(canvas).height;
    if (lineHeight <= 0 || lineHeight > t.rect.height()) {
        placed.whole = false;
        return placed;
    }
    const auto place = [&](int y, const QString& line) {
        const int width = WideTextWidth(canvas, line);
        if (width > t.rect.width())
            return false;
        placed.lines.emplace_back(QPoint(alignedX(t.rect, width, t.align), y), line);
        return true;
    };
    if (t.singleLine) {
        const int fit = TextFit(canvas, t.text, t.rect.width());
        placed.whole = fit == t.text.size();
        if (fit > 0)
            place(t.rect.top() + (t.rect.height() - lineHeight) / 2, t.text.left(fit));
        return placed;
    }
    const WrappedLines wrapped =
        wrappedLines(canvas, t.text, t.rect.width(), t.rect.height() / lineHeight);
    placed.whole = wrapped.rest.isEmpty();
    int y = t.rect.top();
    for (const QString& line : wrapped.lines) {
        // A character wider than the cell ends what is shown.
        if (!place(y, line)) {
            placed.whole = false;
            break;
        }
        y += lineHeight;
    }
    return placed;
}

// The font's character height in pixels (a negative logical height is the character height).
TFont withCharacterHeight(TFont font, int pixels) {
    font.SetHeight(-pixels);
    return font;
}

// The lines of the text in the largest size, from the font's own down to the smallest shrunk
// size, at which the whole text stands inside its rectangle; at the smallest size what fits
// when nothing does. The canvas is left with the size chosen.
PlacedLines fittedText(RecordingCanvas& canvas, const TListPrintText& t, const TFont& font,
                       int smallestHeight) {
    useFont(canvas, font);
    PlacedLines placed = placedLines(canvas, t);
    int high = std::abs(font.Height()) - 1;
    int low = std::min(smallestHeight, high);
    if (placed.whole || low <= 0)
        return placed;
    const auto placedAt = [&](int height) {
        useFont(canvas, withCharacterHeight(font, height));
        return placedLines(canvas, t);
    };
    placed = placedAt(low);
    if (!placed.whole)
        return placed;
    // A smaller size holds at least as much text: the largest that holds it all is searched.
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        PlacedLines candidate = placedAt(middle);
        if (candidate.whole) {
            low = middle;
            placed = std::move(candidate);
        } else {
            high = middle - 1;
        }
    }
    useFont(canvas, withCharacterHeight(font, low));
    return placed;
}

// Takes off the last character with the marks read with it, so "ｶﾞ" never leaves "ｶ" behind.
void chopLastCharacter(QString& text) {
    qsizetype last = 0;
    for (qsizetype at = 0; at < text.size(); at += UnbrokenUnitsAt(text, at))
        last = at;
    text.truncate(last);
}

// A text that does not stand whole even at the smallest size ends with "…" where it is cut,
// in place of as many of its last shown characters as the mark needs, so the page shows that
// something of it is missing; where no line of it is shown the mark stands alone on the first.
void markCut(RecordingCanvas& canvas, const TListPrintText& t, PlacedLines& placed) {
    if (WideTextWidth(canvas, CutMark) > t.rect.width())
        return;
    if (placed.lines.empty()) {
        const int lineHeight = GetTextMetrics(canvas).height;
        if (lineHeight <= 0 || lineHeight > t.rect.height())
            return;
        const int top =
            t.singleLine ? t.rect.top() + (t.rect.height() - lineHeight) / 2 : t.rect.top();
        placed.lines.emplace_back(QPoint(t.rect.left(), top), QString());
    }
    auto& [at, line] = placed.lines.back();
    while (WideTextWidth(canvas, line + CutMark) > t.rect.width())
        chopLastCharacter(line);
    line += CutMark;
    at.setX(alignedX(t.rect, WideTextWidth(canvas, line), t.align));
}

void drawText(RecordingCanvas& canvas, const TListPrintText& t, const TFont& printFont,
              const TFont& titleFont, int smallestHeight) {
    if (t.text.isEmpty() || t.rect.width() <= 0 || t.rect.height() <= 0)
        return;
    const TFont& font = t.font == TListPrintText::Font::Title ? titleFont : printFont;
    PlacedLines placed = fittedText(canvas, t, font, smallestHeight);
    if (!placed.whole)
        markCut(canvas, t, placed);
    for (const auto& [at, line] : placed.lines)
        TextOutWide(canvas, at.x(), at.y(), line);
}

// The on and off runs of a pen, in pixels, as the printer driver strokes styled lines.
std::vector<int> dashPattern(RulePen pen) {
    switch (pen) {
    case RulePen::Dotted:
        return {3, 3};
    case RulePen::DashDot:
        return {9, 6, 3, 6};
    case RulePen::Solid:
        break;
    }
    return {};
}

// A rule is one shape over its whole band: a solid rule a filled rectangle, a styled one a
// single stroke as wide as the band whose dashes stand the pen's runs long in pixels, so each
// pixel line of the band shows the same runs and a printer gets one line, not thousands.
void drawRule(RecordingCanvas& canvas, const TListPrintRule& rule) {
    const int lines = rule.band.last - rule.band.first + 1;
    const int length = rule.to - rule.from;
    if (lines <= 0 || length <= 0)
        return;
    const bool horizontal = rule.horizontal();
    const std::vector<int> pattern = dashPattern(RulePenOf(rule.lineType));
    if (pattern.empty()) {
        canvas.FillPath(rectPathOf(horizontal ? QRect(rule.from, rule.band.first, length, lines)
                                              : QRect(rule.band.first, rule.from, lines, length)),
                        Qt::black);
        return;
    }
    const double middle = rule.band.first + lines / 2.0;
    QPainterPath line;
    line.moveTo(horizontal ? QPointF(rule.from, middle) : QPointF(middle, rule.from));
    line.lineTo(horizontal ? QPointF(rule.to, middle) : QPointF(middle, rule.to));
    QPen pen(Qt::black, lines, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    QList<qreal> dashes;
    for (const int run : pattern)
        dashes << static_cast<qreal>(run) / lines;
    pen.setDashPattern(dashes);
    const QPen previous = canvas.Pen();
    canvas.Pen() = pen;
    canvas.Brush().setStyle(Qt::NoBrush);
    canvas.DrawPath(line);
    canvas.Pen() = previous;
}

} // namespace

TListPrintDevice TListPrintDevice::fromMetrics(const DeviceMetrics& metrics) {
    return {metrics.dpiX, metrics.dpiY, metrics.pageWidth, metrics.pageHeight};
}

int TListPrintDevice::pointToDevice(int points) const {
    return mulDiv(points, dpiY, 72);
}

int TListPrintDevice::tenthMmToDeviceX(int tenths) const {
    return static_cast<int>(RoundHalfAway(tenths / 254.0L * dpiX));
}

int TListPrintDevice::tenthMmToDeviceY(int tenths) const {
    return static_cast<int>(RoundHalfAway(tenths / 254.0L * dpiY));
}

QSize TListPrintTextMeasure::charCell(const TFont& font) {
    VectorPicture scratch;
    RecordingCanvas canvas(scratch, device_.dpiX, device_.dpiY);
    useFont(canvas, font);
    return TextExtent(canvas, MeasuredCharacter);
}

TFont ListPrintFont(const TListPrintLayout& layout, const TListPrintDevice& device) {
    TFont font(device.dpiY);
    SetFontAttributes(&font, static_cast<std::uint8_t>(layout.FontCharset),
                      layout.FontName.trimmed(), layout.FontSize, layout.FontStyle);
    font.SetHeight(-device.pointToDevice(layout.FontSize));
    return font;
}

TFont ListPrintTitleFont(const TListPrintLayout& layout, const TListPrintDevice& device) {
    TFont font = ListPrintFont(layout, device);
    font.SetHeight(-device.pointToDevice(layout.FontSize) / 3 * 4);
    TFontStyles style = font.Style();
    style.fsBold = true;
    font.SetStyle(style);
    return font;
}

int RuleThickness(std::int32_t lineType, int dpi) {
    return static_cast<int>(RoundHalfAway(ruleKind(lineType).thickness * dpi / 96.0L));
}

RulePen RulePenOf(std::int32_t lineType) {
    return ruleKind(lineType).pen;
}

TRuleBand GetRuleBand(int a, int position, int t) {
    switch (position) {
    case RulePosition::Left:
        return {a, a + t};
    case RulePosition::Right:
        return {a - t, a};
    default:
        return {a - (t - 1) / 2, a + t / 2};
    }
}

int ListPrintRecordsPerPage(const TListPrintLayout& l, const TListPrintDevice& device,
                            TListPrintMeasure* measure) {
    int H = device.pointToDevice(l.FontSize);
    if (measure)
        H = std::max(H, measure->charCell(ListPrintFont(l, device)).height());
    const int g = halfRounded(H);
    const HeadPlacement head = headPlacement(l);
    long long avail = device.pageHeight - device.tenthMmToDeviceY(l.OffsetY);
    bool atTop = false;
    if (!l.Title.empty()) {
        avail -= 2LL * device.pointToDevice(3 * (l.FontSize / 2));
        atTop = true;
    }
    if (l.ViewDate) {
        avail -= head.dateAtTop ? H + g : H;
        atTop = atTop || head.dateAtTop;
    }
    if (l.ViewPage) {
        atTop = atTop || head.pageAtTop;
        if (head.shareRow)
            avail -= head.sameColumn ? H : 0;
        else
            avail -= head.pageAtTop ? H + g : H;
    }
    if (!atTop) {
        avail -= g / 2;
        if (l.Line[RulePosition::Top])
            avail -= (RuleThickness(l.LineType[RulePosition::Top], device.dpiY) - 1) / 2;
    }
    avail -= H + g;
    avail += g / 2;
    if (l.Line[RulePosition::Bottom])
        avail -= RuleThickness(l.LineType[RulePosition::Bottom], device.dpiY) / 2;
    const long long perRecord = static_cast<long long>(l.RowCount) * H + g;
    if (perRecord <= 0)
        return 0;
    return static_cast<int>(avail / perRecord);
}

int ListPrintPageCount(int recordCount, int recordsPerPage) {
    if (recordsPerPage <= 0 || recordCount <= 0)
        return 0;
    return (recordCount + recordsPerPage - 1) / recordsPerPage;
}

std::vector<TListPrintColumn> ListPrintColumns(const TListPrintLayout& layout,
                                               const TListPrintOrder& order,
                                               const TListPrintDevice& device, int W) {
    const int limit = device.pageWidth - tableInsetOf(layout, RulePosition::Right, W);
    std::vector<TListPrintColumn> columns;
    long long start =
        device.tenthMmToDeviceX(layout.OffsetX) + tableInsetOf(layout, RulePosition::Left, W);
    for (const TListPrintItem& item : order) {
        const long long end = start + static_cast<long long>(W) * item.ItemSize;
        columns.push_back({static_cast<int>(std::min<long long>(start, limit)),
                           static_cast<int>(std::min<long long>(end, limit))});
        if (end >= limit)
            break;
        start = end + W;
    }
    return columns;
}

TListPrintPagePlan PlanListPrintPage(const TListPrintPageInput& input,
                                     const TListPrintDevice& device, TListPrintMeasure& measure) {
    return PlanBuilder(input, device, measure).build();
}

void RecordListPrintPage(VectorPicture& picture, const TListPrintPagePlan& plan,
                         const TListPrintLayout& layout, const TListPrintDevice& device) {
    picture.setSize(device.pageWidth, device.pageHeight);
    RecordingCanvas canvas(picture, device.dpiX, device.dpiY);
    const TFont printFont = ListPrintFont(layout, device);
    const TFont titleFont = ListPrintTitleFont(layout, device);
    const int smallestHeight = static_cast<int>(SmallestShrunkPoints * device.dpiY / 72);
    canvas.SetTextAlign(TextAlignment::TA_LEFT | TextAlignment::TA_TOP);
    canvas.Brush().setStyle(Qt::NoBrush);
    for (const TListPrintOperation& operation : plan.operations) {
        if (const auto* fill = std::get_if<TListPrintFill>(&operation)) {
            canvas.Brush() = QBrush(colorFromColorRef(fill->color));
            canvas.FillRect(fill->rect);
        } else if (const auto* rule = std::get_if<TListPrintRule>(&operation)) {
            drawRule(canvas, *rule);
        } else {
            canvas.Brush().setStyle(Qt::NoBrush);
            drawText(canvas, std::get<TListPrintText>(operation), printFont, titleFont,
                     smallestHeight);
        }
    }
}

void PaintListPrintPage(QPainter& painter, const TListPrintPagePlan& plan,
                        const TListPrintLayout& layout, const TListPrintDevice& device) {
    VectorPicture picture;
    RecordListPrintPage(picture, plan, layout, device);
    picture.drawAt(painter, QPoint(0, 0));
}
