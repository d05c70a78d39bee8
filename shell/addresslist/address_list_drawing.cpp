// How the address list selects a range with the mouse, colours its background and shows the
// narrowing state in the status bar.

#include "shell/addresslist/address_list.h"
#include "shell/addresslist/address_list_rules.h"

#include "base/colorref.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/window_helpers.h"
#include "common/data/address_fields.h"
#include "common/data/open_book.h"
#include "shell/addresslist/address_list_view.h"
#include "shell/windowlinks/window_links.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

// A row is highlighted when it is selected or lies inside the range being dragged, whichever end
// is larger. With a start of 7 and an end of 3, rows 3 to 7 are highlighted.
bool TAddressList::RowHighlighted(int Row) const {
    if (Book.IsRowSelected(Row))
        return true;
    if (DragStartRow < 0)
        return false;
    return Row >= std::min(DragStartRow, DragEndRow) && Row <= std::max(DragStartRow, DragEndRow);
}

// The tint is used only when a record editor exists, its GetLoaded returns 1, and the
// ListBackgroundPaint setting is on. Otherwise the view's base colour is used.
QColor TAddressList::ListBackground() const {
    const ProgramState& state = programState();
    const TRecordEditorLink* editor = listRecordEditor();
    if (editor && editor->GetLoaded() == 1 && state.ListBackgroundPaint)
        return colorFromColorRef(state.ListBackgroundColor);
    return lvAddress->palette().color(QPalette::Active, QPalette::Base);
}

// The delegate asks ListBackground on every paint, so a repaint of the viewport is all it takes to
// follow the editor.
void TAddressList::UpdateListColor() {
    lvAddress->viewport()->update();
}

void TAddressList::lvAddressMouseDown(QMouseEvent* Event) {
    // This runs for any button, before the button check. When rows exist but none is selected, the
    // focused row becomes selected.
    if (Book.GetRowCount() > 0 && Book.GetSelCount() == 0 && Book.GetFocusedRow() >= 0)
        Book.SetRowSelected(Book.GetFocusedRow(), true);
    if (Event->button() != Qt::LeftButton)
        return;
    const int row = lvAddress->rowAt(Event->position().toPoint());
    // Clicks with Shift or Ctrl, and clicks below the last row, are left to the view's own
    // selection.
    if (row < 0 || (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        return;
    DragStartRow = DragEndRow = row;
    const QWidget* viewport = lvAddress->viewport();
    // The viewport's top and bottom are kept in global coordinates from the press, so later moves
    // above or below them can scroll the list.
    DragTopLimit = viewport->mapToGlobal(QPoint(0, 0)).y();
    DragBottomLimit = viewport->mapToGlobal(QPoint(0, viewport->height())).y();
}

// Above the viewport, the list scrolls up one row per row height of distance, at least one. With
// 20-pixel rows, 50 pixels above scrolls 2 rows. The top visible row is returned. Below the
// viewport, the last visible row is returned, clamped to the book's last row. Inside, the row
// under the pointer is returned, or the previous end when the pointer is over empty space.
int TAddressList::DragRowAt(const QPoint& GlobalPosition) {
    const int y = GlobalPosition.y();
    if (y < DragTopLimit) {
        lvAddress->scrollRows(-std::max(1, (DragTopLimit - y) / lvAddress->rowHeightOfList()));
        return lvAddress->rowAt(QPoint(8, 1));
    }
    if (y > DragBottomLimit) {
        lvAddress->scrollRows(std::max(1, (y - DragBottomLimit) / lvAddress->rowHeightOfList()));
        const int top = std::max(lvAddress->rowAt(QPoint(8, 1)), 0);
        return std::min(top + lvAddress->visibleRowCount() - 1, Book.GetRowCount() - 1);
    }
    const int row =
        lvAddress->rowAt(QPoint(8, lvAddress->viewport()->mapFromGlobal(GlobalPosition).y()));
    return row >= 0 ? row : DragEndRow;
}

void TAddressList::FocusRow(int Row) {
    if (Row >= 0 && Row < Book.GetRowCount())
        Book.selectionModel()->setCurrentIndex(Book.model()->index(Row, 0),
                                               QItemSelectionModel::NoUpdate);
}

bool TAddressList::lvAddressMouseMove(QMouseEvent* Event) {
    if (DragStartRow < 0)
        return false;
    // A move with the left button no longer held ends the range as a release would, except that
    // even a single row is selected.
    if (!(Event->buttons() & Qt::LeftButton)) {
        EndRangeSelection(false);
        return true;
    }
    DragEndRow = DragRowAt(Event->globalPosition().toPoint());
    // The current row follows the range's end. The repaint shows the range through RowHighlighted.
    FocusRow(DragEndRow);
    lvAddress->viewport()->update();
    return true;
}

bool TAddressList::lvAddressMouseUp(QMouseEvent* Event) {
    if (DragStartRow < 0 || Event->button() != Qt::LeftButton)
        return false;
    DragEndRow = DragRowAt(Event->globalPosition().toPoint());
    // Returning false lets the view handle the release as an ordinary click.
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
    // The Select flag adds the range to the existing selection rather than replacing it.
    if (!Released || first != last)
        Book.selectionModel()->select(
            QItemSelection(Book.model()->index(first, 0), Book.model()->index(last, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    DragStartRow = DragEndRow = -1;
    lvAddress->viewport()->update();
}

void TAddressList::UpdateNarrowingPanel() {
    const bool suspended = actDisableSearch->isChecked();
    const bool conditions = !NarrowConditions.empty();
    QLabel* panel = stbarInfo[2];
    // With no conditions, no first duplicate item and no suspension, the panel is emptied and its
    // colour removed.
    if (!conditions && DuplicateItems[0] <= 0 && !suspended) {
        panel->clear();
        panel->setStyleSheet(QString());
        return;
    }
    // The rules give the text and colour from whether narrowing is suspended and whether any
    // conditions exist.
    const TNarrowingPanel shown = TAddressListRules::NarrowingPanel(suspended, conditions);
    panel->setText(QString::fromUtf8(shown.Text));
    panel->setStyleSheet(QString("background-color: rgb(%1,%2,%3);")
                             .arg(shown.Red)
                             .arg(shown.Green)
                             .arg(shown.Blue));
}
