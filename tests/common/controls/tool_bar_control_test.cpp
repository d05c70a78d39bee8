#include "common/controls/tool_bar_control.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window whose tool bar holds a list added as a tool-bar control with its choices menu.
struct WindowWithList {
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    QToolBar* bar = new QToolBar(window.get());
    QComboBox* list = new QComboBox(bar);
    QAction* control = nullptr;

    WindowWithList() {
        window->addToolBar(bar);
        list->addItems({QStringLiteral("なし"), QStringLiteral("図形1")});
        control = addToolBarControl(*bar, list, QStringLiteral("選択枠"), comboChoicesMenu(*list));
        window->show();
        QApplication::processEvents();
    }

    void disableAndEnableWindow() const {
        window->setEnabled(false);
        QApplication::processEvents();
        window->setEnabled(true);
        QApplication::processEvents();
    }
};

} // namespace

// A message box or a print job disables the window for a while; the list comes back with the
// window, and so does its entry for the extension menu. A list the program disables itself
// stays disabled through that, its entry greyed, until the program enables it again.
TEST(ToolBarControl, AListComesBackWithItsWindowAndStaysOffWhileTheProgramKeepsItOff) {
    WindowWithList shown;
    ASSERT_TRUE(shown.list->isEnabled());

    shown.disableAndEnableWindow();
    EXPECT_TRUE(shown.list->isEnabled());
    EXPECT_TRUE(shown.control->isEnabled());
    shown.disableAndEnableWindow();
    EXPECT_TRUE(shown.list->isEnabled());

    shown.list->setEnabled(false);
    EXPECT_FALSE(shown.control->isEnabled());
    shown.disableAndEnableWindow();
    EXPECT_FALSE(shown.list->isEnabled());
    EXPECT_FALSE(shown.control->isEnabled());

    shown.list->setEnabled(true);
    EXPECT_TRUE(shown.list->isEnabled());
    EXPECT_TRUE(shown.control->isEnabled());
}
