/*
 * Draws each cell of the address list by hand instead of using the style's default painting. It
 * asks the window for the row's highlight and background, and the open book for the column's
 * setting, the searched word and the cell text. The view's palette and font decide the colours and
 * the face.
 */
#include "shell/addresslist/address_list_delegate.h"

#include "base/colorref.h"
#include "common/app/window_helpers.h"
#include "common/data/list_columns.h"
#include "common/data/open_book.h"
#include "common/data/open_book_model.h"
#include "shell/addresslist/address_list.h"
#include "shell/addresslist/address_list_view.h"

#include <QPainter>

namespace {

// One line in the cell, whatever line breaks the text holds.
QString oneLine(QString text) {
    // The "\r\n" pair is replaced before the single characters, so a Windows line break becomes
    // one space rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}

} // namespace

TAddressListDelegate::TAddressListDelegate(TAddressList& list)
    : QStyledItemDelegate(&list), list_(list) {}

// The background is filled before anything else, so even empty cells and cells past the visible
// columns show the selection or the tint.
void TAddressListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const int row = index.row();
    const bool highlighted = list_.RowHighlighted(row);
    const QPalette& palette = list_.lvAddress->palette();
    painter->fillRect(option.rect, highlighted
                                       ? palette.color(QPalette::Active, QPalette::Highlight)
                                       : list_.ListBackground());
    QString text = index.data(TOpenBookModel::CellTextRole).toString();
    if (text.isEmpty())
        return;
    const QVector<int>& visible = list_.Book.VisibleColumns();
    // A column index beyond the book's visible columns has no setting to read, so only the
    // background is drawn.
    if (index.column() >= visible.size())
        return;
    const TColumnSetting& setting = list_.Book.Columns()[visible[index.column()]];
    QColor color =
        palette.color(QPalette::Active, highlighted ? QPalette::HighlightedText : QPalette::Text);
    // A symbol cell's text holds the mark, a comma, then a '$'-prefixed hex colour. For "A,$FF"
    // the mark drawn is "A" and 0xFF, that is 255, is passed to colorFromColorRef. section(',', 1)
    // keeps everything after the first comma.
    if (setting.Id == TListColumns::SymbolColumnId) {
        const QString colorText = text.section(',', 1).remove('$');
        text = text.section(',', 0, 0);
        color = colorFromColorRef(colorText.toUInt(nullptr, 16));
    } else if (!list_.SearchWord.isEmpty() && text.contains(list_.SearchWord)) {
        color = highlighted ? QColor(255, 255, 0) : QColor(0, 0, 255);
    }
    // A DPI-scaled gap of 6 is taken off each side. A cell no wider than twice the gap gets no
    // text.
    const int gap = ScaleToScreenDpi(6, true);
    const QRect cell = option.rect.adjusted(gap, 0, -gap, 0);
    if (cell.width() <= 0)
        return;
    const QFontMetrics metrics(list_.lvAddress->font());
    // save and restore keep this cell's font and pen from reaching the next cell's painting.
    painter->save();
    painter->setFont(list_.lvAddress->font());
    painter->setPen(color);
    painter->drawText(
        cell, static_cast<int>(index.data(Qt::TextAlignmentRole).toInt()) | Qt::TextSingleLine,
        metrics.elidedText(oneLine(text), Qt::ElideRight, cell.width()));
    painter->restore();
}
