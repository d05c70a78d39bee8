// How the address list draws its rows, selects a range with the mouse, colours its
// background and shows the narrowing state in the status bar.

#include "shell/addresslist/address_list.h"

#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/window_helpers.h"
#include "common/controls/record_number_model.h"
#include "common/data/address_fields.h"
#include "shell/addresslist/address_list_links.h"
#include "shell/addresslist/address_list_view.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

QColor colorFromColorRef(std::uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

} // namespace

bool TAddressList::RowHighlighted(int Row) const {
    if (IsRowSelected(Row))
        return true;
    if (DragStartRow < 0)
        return false;
    return Row >= std::min(DragStartRow, DragEndRow) && Row <= std::max(DragStartRow, DragEndRow);
}

QColor TAddressList::ListBackground() const {
    const ProgramState& state = programState();
    const TRecordEditorLink* editor = listRecordEditor();
    if (editor && editor->GetLoaded() == 1 && state.ListBackgroundPaint)
        return colorFromColorRef(state.ListBackgroundColor);
    return lvAddress->palette().color(QPalette::Active, QPalette::Base);
}

void TAddressList::UpdateListColor() {
    lvAddress->viewport()->update();
}

void TAddressList::lvAddressCustomDrawItem(QPainter* Painter, const QStyleOptionViewItem& Option,
                                           int Row) {
    if (Row < 0 || Row >= GetRowCount() || Row >= RowTexts.size())
        return;
    const int gap = ScaleToScreenDpi(6, true);
    const bool highlighted = RowHighlighted(Row);
    const QPalette& palette = lvAddress->palette();
    Painter->fillRect(Option.rect, highlighted
                                       ? palette.color(QPalette::Active, QPalette::Highlight)
                                       : ListBackground());
    lvAddressData(Row, 0); // fills the row's cache when it is not yet computed
    const QStringList& texts = RowTexts[Row];
    const QColor plain =
        palette.color(QPalette::Active, highlighted ? QPalette::HighlightedText : QPalette::Text);
    const QFontMetrics metrics(lvAddress->font());
    for (int c = 0; c < texts.size() && c < VisibleColumns.size(); ++c) {
        QString text = texts[c];
        if (text.isEmpty())
            continue;
        const TColumnSetting& setting = Columns[VisibleColumns[c]];
        QColor color = plain;
        if (setting.Id == TListColumns::SymbolColumnId) {
            const QString colorText = text.section(',', 1).remove('$');
            text = text.section(',', 0, 0);
            color = colorFromColorRef(colorText.toUInt(nullptr, 16));
        } else if (!SearchWord.isEmpty() && text.contains(SearchWord)) {
            color = highlighted ? QColor(255, 255, 0) : QColor(0, 0, 255);
        }
        const int left = lvAddress->header()->sectionViewportPosition(c);
        const QRect cell(left + gap, Option.rect.top(),
                         lvAddress->header()->sectionSize(c) - 2 * gap, Option.rect.height());
        if (cell.width() <= 0)
            continue;
        Painter->setPen(color);
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char(' '));
        Painter->drawText(cell,
                          horizontalQtAlignment(ColumnAlignment(setting)) | Qt::AlignVCenter |
                              Qt::TextSingleLine,
                          metrics.elidedText(text, Qt::ElideRight, cell.width()));
    }
    if (GetFocusedRow() == Row && lvAddress->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(lvAddress);
        focus.rect = Option.rect;
        focus.backgroundColor = highlighted ? palette.color(QPalette::Highlight) : ListBackground();
        lvAddress->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, Painter, lvAddress);
    }
}

void TAddressList::lvAddressMouseDown(QMouseEvent* Event) {
    if (!Rows.isEmpty() && GetSelCount() == 0 && GetFocusedRow() >= 0)
        SetRowSelected(GetFocusedRow(), true);
    if (Event->button() != Qt::LeftButton)
        return;
    const int row = lvAddress->rowAt(Event->position().toPoint());
    if (row < 0 || (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        return;
    DragStartRow = DragEndRow = row;
    const QWidget* viewport = lvAddress->viewport();
    DragTopLimit = viewport->mapToGlobal(QPoint(0, 0)).y();
    DragBottomLimit = viewport->mapToGlobal(QPoint(0, viewport->height())).y();
}

int TAddressList::DragRowAt(const QPoint& GlobalPosition) {
    const int y = GlobalPosition.y();
    if (y < DragTopLimit) {
        lvAddress->scrollRows(-std::max(1, (DragTopLimit - y) / lvAddress->rowHeightOfList()));
        return lvAddress->rowAt(QPoint(8, 1));
    }
    if (y > DragBottomLimit) {
        lvAddress->scrollRows(std::max(1, (y - DragBottomLimit) / lvAddress->rowHeightOfList()));
        const int top = std::max(lvAddress->rowAt(QPoint(8, 1)), 0);
        return std::min(top + lvAddress->visibleRowCount() - 1, GetRowCount() - 1);
    }
    const int row =
        lvAddress->rowAt(QPoint(8, lvAddress->viewport()->mapFromGlobal(GlobalPosition).y()));
    return row >= 0 ? row : DragEndRow;
}

void TAddressList::FocusRow(int Row) {
    if (Row >= 0 && Row < GetRowCount())
        lvAddress->selectionModel()->setCurrentIndex(model->index(Row, 0),
                                                     QItemSelectionModel::NoUpdate);
}

bool TAddressList::lvAddressMouseMove(QMouseEvent* Event) {
    if (DragStartRow < 0)
        return false;
    if (!(Event->buttons() & Qt::LeftButton)) {
        EndRangeSelection(false);
        return true;
    }
    DragEndRow = DragRowAt(Event->globalPosition().toPoint());
    FocusRow(DragEndRow);
    lvAddress->viewport()->update();
    return true;
}

bool TAddressList::lvAddressMouseUp(QMouseEvent* Event) {
    if (DragStartRow < 0 || Event->button() != Qt::LeftButton)
        return false;
    DragEndRow = DragRowAt(Event->globalPosition().toPoint());
    if (DragEndRow == DragStartRow) {
        // A plain click: the view's own handling settles the selection.
        DragStartRow = DragEndRow = -1;
        return false;
    }
    EndRangeSelection(true);
    return true;
}

// Selects every row between the start and the end of the range (on a release only when they
// differ) and ends the range selection.
void TAddressList::EndRangeSelection(bool Released) {
    FocusRow(DragEndRow);
    const int first = std::min(DragStartRow, DragEndRow);
    const int last = std::max(DragStartRow, DragEndRow);
    if (!Released || first != last)
        lvAddress->selectionModel()->select(
            QItemSelection(model->index(first, 0), model->index(last, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    DragStartRow = DragEndRow = -1;
    lvAddress->viewport()->update();
}

void TAddressList::UpdateNarrowingPanel() {
    const bool suspended = actDisableSearch->isChecked();
    const bool conditions = !NarrowConditions.empty();
    QLabel* panel = stbarInfo[2];
    if (!conditions && DuplicateItems[0] <= 0 && !suspended) {
        panel->clear();
        panel->setStyleSheet(QString());
        return;
    }
    const TNarrowingPanel shown = TAddressListRules::NarrowingPanel(suspended, conditions);
    panel->setText(QString::fromUtf8(shown.Text));
    panel->setStyleSheet(QString("background-color: rgb(%1,%2,%3);")
                             .arg(shown.Red)
                             .arg(shown.Green)
                             .arg(shown.Blue));
}
