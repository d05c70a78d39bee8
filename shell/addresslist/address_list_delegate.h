#pragma once

#include <QStyledItemDelegate>

class TAddressList;

// Draws the address list's cells: the row's background (the selection, a range being dragged,
// or the tint that follows the record editor), the symbol marks in their own colours, the texts
// holding the searched word in blue (yellow on a highlighted row), each on one line, cut with
// an ellipsis.
class TAddressListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TAddressListDelegate(TAddressList& list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    TAddressList& list_;
};
