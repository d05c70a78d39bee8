/*
 * Paints rule samples for the screen: one rule type across a grid cell, the sample panel of all
 * rules, and the rows of the line-type grid and row-colour list. A rule type becomes a Qt pen
 * style and a line count taken at 96 dpi, and drawRuleLines stacks that many one-pixel lines
 * around a centre position; both the type sample and the panel draw through it. Each delegate
 * saves and restores the painter around its own drawing.
 */
#include "exchange/listprint/list_print_rule_drawing.h"

#include "exchange/listprint/list_print_page.h"
#include "exchange/listprint/list_print_page_rules.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr int SampleMargin = 4;
constexpr int FrameInset = 6;
constexpr int MarkLength = 4;
constexpr int NumberBoxWidth = 16;

Qt::PenStyle screenPen(std::int32_t type) {
    // Solid, and any value the switch does not list, falls through to a solid line.
    switch (RulePenOf(type)) {
    case RulePen::Dotted:
        return Qt::DotLine;
    case RulePen::DashDot:
        return Qt::DashDotLine;
    case RulePen::Solid:
        break;
    }
    return Qt::SolidLine;
}

int pixelLines(std::int32_t type) {
    // At 96 dpi, the screen resolution, the thickness is directly the number of pixel lines to
    // draw.
    return RuleThickness(type, 96);
}

// Lines pixel lines of a rule along one axis: horizontal from (From, At) to (To, At), else
// vertical; the band is centred on At.
void drawRuleLines(QPainter& painter, std::int32_t type, bool horizontal, int at, int from,
                   int to) {
    const int lines = pixelLines(type);
    // Width 0 makes each line one pixel wide whatever the painter's transform.
    painter.setPen(QPen(Qt::black, 0, screenPen(type)));
    for (int i = 0; i < lines; ++i) {
        // The band is centred on at: 3 lines at 10 fall on 9, 10 and 11; 2 lines fall on 10 and
        // 11, the extra line below or to the right.
        const int offset = at - (lines - 1) / 2 + i;
        if (horizontal)
            painter.drawLine(from, offset, to, offset);
        else
            painter.drawLine(offset, from, offset, to);
    }
}

void drawMarks(QPainter& painter, const QRect& frame) {
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0));
    // Three positions on each axis give nine marks: the four corners, the four edge midpoints and
    // the centre.
    const int xs[] = {frame.left(), frame.center().x(), frame.right()};
    const int ys[] = {frame.top(), frame.center().y(), frame.bottom()};
    for (int x : xs)
        for (int y : ys) {
            // Each mark is a cross with arms MarkLength pixels long on every side of its point.
            painter.drawLine(x - MarkLength, y, x + MarkLength, y);
            painter.drawLine(x, y - MarkLength, x, y + MarkLength);
        }
}

} // namespace

void DrawRuleTypeSample(QPainter& Painter, const QRect& Cell, std::int32_t Type) {
    drawRuleLines(Painter, Type, true, Cell.center().y(), Cell.left() + SampleMargin,
                  Cell.right() - SampleMargin);
}

void DrawRulePreview(QPainter& Painter, const QRect& Panel, const TListPrintRuleState& Rules) {
    Painter.fillRect(Panel, Qt::white);
    // The frame lies FrameInset pixels inside each edge, so rules on its edges stay clear of the
    // panel border.
    const QRect frame = Panel.adjusted(FrameInset, FrameInset, -FrameInset, -FrameInset);
    drawMarks(Painter, frame);
    const int across[] = {frame.top(), frame.center().y(), frame.bottom()};
    const int down[] = {frame.left(), frame.center().x(), frame.right()};
    // The three horizontal positions are Top and the two after it, drawn at top, middle and
    // bottom; the three vertical ones are Left and the two after it, at left, centre and right.
    for (int i = 0; i < 3; ++i) {
        if (Rules.IsOn(RulePosition::Top + i))
            drawRuleLines(Painter, Rules.Type(RulePosition::Top + i), true, across[i], frame.left(),
                          frame.right());
        if (Rules.IsOn(RulePosition::Left + i))
            drawRuleLines(Painter, Rules.Type(RulePosition::Left + i), false, down[i], frame.top(),
                          frame.bottom());
    }
}

void TRuleTypeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    painter->fillRect(option.rect, Qt::white);
    // The selection colour is laid over the white fill, so only selected rows differ.
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect, QColor(0xAD, 0xD8, 0xE6));
        painter->setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    // The row number is used as the rule type, so the grid's rows must be in type order starting
    // at 0.
    DrawRuleTypeSample(*painter, option.rect, index.row());
    painter->restore();
}

QSize TRuleTypeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Each row is the font's height plus 4 pixels, keeping the widest samples clear of the row
    // edges.
    return {option.rect.width(), option.fontMetrics.height() + 4};
}

void TRowColorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    const QRect box(option.rect.left(), option.rect.top(), NumberBoxWidth, option.rect.height());
    painter->fillRect(box, selected ? palette.highlight() : palette.base());
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    // Rows are numbered from 1 for display although the model counts from 0.
    painter->drawText(box, Qt::AlignCenter, QString::number(index.row() + 1));
    const QRect swatch = option.rect.adjusted(NumberBoxWidth, 0, 0, 0);
    painter->fillRect(swatch, selected ? palette.highlight() : palette.base());
    // Inset by 2 pixels so a band of the background or highlight colour shows around the colour,
    // keeping the selection visible.
    painter->fillRect(swatch.adjusted(2, 2, -2, -2),
                      colorFromColorRef(index.data(Qt::UserRole).value<COLORREF>()));
    painter->restore();
}
