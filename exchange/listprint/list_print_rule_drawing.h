#pragma once

#include "base/colorref.h"

#include <QStyledItemDelegate>
#include <cstdint>

class QPainter;
class QRect;
class TListPrintRuleState;

// A sample of a rule type across Cell, between 4-pixel margins: 1, 2 or 3 parallel pixel lines
// in the type's pen.
void DrawRuleTypeSample(QPainter& Painter, const QRect& Cell, std::int32_t Type);
// The sample panel of the rules: white, silver marks at the corners and centres of a frame
// inside the edges, and each rule that is on in black at its place on that frame.
void DrawRulePreview(QPainter& Painter, const QRect& Panel, const TListPrintRuleState& Rules);

// The rows of the line-type grid: each type's sample, the selected row light blue with a
// dotted frame.
class TRuleTypeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The lines of the row-colour list: the 1-based number centred in a 16-pixel box at the left,
// the colour in the rest; the selected line in the highlight colours. The colour is the item's
// Qt::UserRole value.
class TRowColorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
