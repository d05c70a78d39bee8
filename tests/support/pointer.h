#pragma once

#include <QPoint>
#include <string>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;

// The mouse pointer in GUI tests, by the way the window system reports it to Qt. Qt enters a
// widget under the pointer only once its window was entered, as the window system does when
// the pointer comes in or a window above goes away; a move without a button held goes on from
// there. Positions are in the window's coordinates.
void pointerEnters(QWidget& window, QPoint local);
void pointerMoves(QWidget& window, QPoint local);

// Opens the menu of `bar` that holds `item` by a click on its title and clicks `item` in it, as
// a user does: what the item runs, a modal dialog too, runs inside the menu's click.
void clickMenuItem(QMenuBar& bar, QAction& item);

// The captions of the tool buttons of `window` that are drawn as under the mouse.
std::vector<std::string> toolButtonsUnderMouse(const QWidget& window);
