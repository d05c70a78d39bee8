#pragma once

class QAction;
class QComboBox;
class QMenu;
class QString;
class QToolBar;
class QWidget;

// A control on a tool bar (a drop-down list with its caption, say) that stays within reach when
// the bar is too narrow for it. A tool bar outside a main window's tool-bar area lists the tools
// it cuts off in the menu of its extension button "»", but only actions: a widget added with
// QToolBar::addWidget is left out of that menu, and the button is disabled while nothing else
// is cut off. Added here, the control is an action of the bar that shows the control on the
// bar and, cut off, the entry `title` with the submenu `choices` in the extension menu.
// The control is enabled as it and its window are, whatever disabled the window (a message box,
// a print job) and the action follow it; the entry of a list with its `comboChoicesMenu` greys
// while the list is disabled.
QAction* addToolBarControl(QToolBar& bar, QWidget* control, const QString& title, QMenu* choices);

// A menu of a drop-down list's items, filled each time it opens: the current item checked, and
// choosing an item chooses it in the list as the user does, through the list's activated
// signals.
QMenu* comboChoicesMenu(QComboBox& list);
