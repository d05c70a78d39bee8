/*
 * Simulates pointer and menu input by sending events to the native windows, as the window system
 * delivers them, rather than to the widgets. A menu click finds the bar's menu that contains the
 * action. It opens that menu by clicking its title, then clicks the action inside the opened menu.
 */
#include "tests/support/pointer.h"

#include <QAction>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

void pointerEnters(QWidget& window, QPoint local) {
    // Sent to the window handle rather than the widget, so Qt itself works out which widget lies
    // under the point.
    QEnterEvent enter(local, local, window.mapToGlobal(QPointF(local)));
    QCoreApplication::sendEvent(window.windowHandle(), &enter);
}

void pointerMoves(QWidget& window, QPoint local) {
    QTest::mouseMove(window.windowHandle(), local);
}

namespace {

// Only the bar's top-level menus are searched, so an action inside a submenu is not found and
// yields null.
QMenu* menuHolding(const QMenuBar& bar, QAction& item) {
    for (QAction* title : bar.actions())
        if (title->menu() != nullptr && title->menu()->actions().contains(&item))
            return title->menu();
    return nullptr;
}

} // namespace

void clickMenuItem(QMenuBar& bar, QAction& item) {
    QMenu* menu = menuHolding(bar, item);
    ASSERT_NE(menu, nullptr) << item.text().toStdString() << " is in no menu of the bar";
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(menu->isVisible()) << menu->title().toStdString() << " did not open";
    // The click goes through the window system, as a real one reaches an open menu.
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                      menu->actionGeometry(&item).center());
    EXPECT_FALSE(menu->isVisible()) << item.text().toStdString() << " left the menu open";
}

std::vector<std::string> toolButtonsUnderMouse(const QWidget& window) {
    std::vector<std::string> captions;
    for (const QToolButton* button : window.findChildren<QToolButton*>())
        if (button->underMouse())
            captions.push_back(button->text().toStdString());
    return captions;
}
