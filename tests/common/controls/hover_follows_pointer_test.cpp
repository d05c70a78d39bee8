#include "common/controls/hover_follows_pointer.h"

#include "tests/support/modal_dialogs.h"
#include "tests/support/pointer.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The program's application object keeps what is drawn as under the mouse with the pointer
// (tests run under it).

namespace {

// A main window as the program's: a menu whose item opens a modal dialog, a tool bar of two
// buttons and a list.
struct HoverWindow {
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    QMenu* menu = window->menuBar()->addMenu("ファイル(&F)");
    QAction* item = menu->addAction("アドレス帳の新規作成(&C)...");
    QToolBar* bar = window->addToolBar("tools");
    QToolButton* first = addButton("名称検索");
    QToolButton* second = addButton("番号検索");
    QListWidget* list = new QListWidget(window.get());
    // Where the dialog leaves the pointer when it closes, in the window's coordinates.
    std::function<QPoint()> pointerAfterDialog;

    HoverWindow() {
        window->setCentralWidget(list);
        window->setGeometry(100, 100, 600, 400);
        QObject::connect(item, &QAction::triggered, [this] { openDialog(); });
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QToolButton* addButton(const QString& text) {
        auto* button = new QToolButton(bar);
        button->setText(text);
        button->setAutoRaise(true);
        button->setMinimumSize(80, 40);
        bar->addWidget(button);
        return button;
    }

    QPoint centreOf(const QWidget& widget) const {
        return widget.mapTo(window.get(), widget.rect().center());
    }

    void enterAt(QPoint local) const { pointerEnters(*window, local); }
    void moveTo(QPoint local) const { pointerMoves(*window, local); }

    // The dialog is answered by the keyboard, the pointer still where the menu's item was: when
    // it closes, the window under the pointer is entered before the menu's click is through.
    void openDialog() const {
        QDialog dialog(window.get());
        dialog.resize(200, 100);
        const WhenModal<QDialog> answer([this](QDialog& shown) {
            shown.accept();
            enterAt(pointerAfterDialog());
        });
        dialog.exec();
    }

    std::vector<std::string> underMouse() const { return toolButtonsUnderMouse(*window); }
};

using Names = std::vector<std::string>;

} // namespace

// The modal dialog a menu item clicked with the mouse opened closes over a tool button: the
// button is drawn as under the mouse until the pointer has gone elsewhere, whichever way.
TEST(HoverFollowsPointer, AButtonUnderAClosedDialogLosesItsHoverWhenThePointerGoesOn) {
    struct Case {
        const char* what;
        std::function<void(HoverWindow&)> pointerGoesOn;
        Names hovered;
    };
    const std::vector<Case> cases = {
        {"moves onto the list", [](HoverWindow& w) { w.moveTo(w.centreOf(*w.list)); }, {}},
        {"moves onto the other button",
         [](HoverWindow& w) { w.moveTo(w.centreOf(*w.first)); },
         {"名称検索"}},
        {"comes back into the window over the list",
         [](HoverWindow& w) { w.enterAt(w.centreOf(*w.list)); },
         {}},
        {"leaves the window",
         [](HoverWindow& w) {
             QCursor::setPos(w.window->geometry().bottomRight() + QPoint(50, 50));
             QEvent leave(QEvent::Leave);
             QCoreApplication::sendEvent(w.window->windowHandle(), &leave);
             QCoreApplication::processEvents();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoverWindow w;
        w.pointerAfterDialog = [&w] { return w.centreOf(*w.second); };
        w.enterAt(w.centreOf(*w.second));
        ASSERT_EQ(w.underMouse(), Names{"番号検索"});
        clickMenuItem(*w.window->menuBar(), *w.item);
        ASSERT_EQ(w.underMouse(), Names{"番号検索"}) << "the dialog closed over the button";
        c.pointerGoesOn(w);
        EXPECT_EQ(w.underMouse(), c.hovered);
    }
}

// Without a dialog in between, the pointer going from button to button and on to the list has
// exactly the widget it is over drawn as under the mouse, and a button held down keeps the
// button it was pressed on until it is let go, as Qt has it.
TEST(HoverFollowsPointer, OrdinaryMovesHoverWhatThePointerIsOver) {
    HoverWindow w;
    w.enterAt(w.centreOf(*w.list));
    w.moveTo(w.centreOf(*w.first));
    EXPECT_EQ(w.underMouse(), Names{"名称検索"});
    w.moveTo(w.centreOf(*w.second));
    EXPECT_EQ(w.underMouse(), Names{"番号検索"});
    QTest::mousePress(w.window->windowHandle(), Qt::LeftButton, {}, w.centreOf(*w.second));
    w.moveTo(w.centreOf(*w.list));
    EXPECT_EQ(w.underMouse(), Names{"番号検索"});
    QTest::mouseRelease(w.window->windowHandle(), Qt::LeftButton, {}, w.centreOf(*w.list));
    EXPECT_EQ(w.underMouse(), Names{});
    EXPECT_TRUE(w.list->underMouse());
}
