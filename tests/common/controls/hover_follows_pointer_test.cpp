#include "common/controls/hover_follows_pointer.h"

#include "tests/support/modal_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEnterEvent>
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
// buttons right below the menu's item, and a list.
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

    QWindow& handle() const { return *window->windowHandle(); }

    QPoint centreOf(const QWidget& widget) const {
        return widget.mapTo(window.get(), widget.rect().center());
    }

    // The window system's Enter after a window above this one went away, with the pointer at
    // `local`.
    void enterAt(QPoint local) const {
        QEnterEvent enter(local, local, window->mapToGlobal(QPointF(local)));
        QCoreApplication::sendEvent(&handle(), &enter);
    }

    void moveTo(QPoint local) const { QTest::mouseMove(&handle(), local); }

    // The dialog is answered with Enter, the pointer still where the menu's item was: when it
    // closes, the window under the pointer is entered before the menu's click is through.
    void openDialog() const {
        QDialog dialog(window.get());
        dialog.resize(200, 100);
        const WhenModal<QDialog> answer([this](QDialog& shown) {
            shown.accept();
            enterAt(pointerAfterDialog());
        });
        dialog.exec();
    }

    // The menu opened by a click on the menu bar, its item clicked with the mouse.
    void clickMenuItem() const {
        const QPoint title = window->menuBar()->actionGeometry(menu->menuAction()).center();
        QTest::mouseClick(window->menuBar(), Qt::LeftButton, {}, title);
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(item).center());
        EXPECT_FALSE(menu->isVisible());
    }

    std::vector<std::string> underMouse() const {
        std::vector<std::string> names;
        for (const QToolButton* button : {first, second})
            if (button->underMouse())
                names.push_back(button->text().toStdString());
        return names;
    }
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
             QCoreApplication::sendEvent(&w.handle(), &leave);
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
        w.clickMenuItem();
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
    QTest::mousePress(&w.handle(), Qt::LeftButton, {}, w.centreOf(*w.second));
    w.moveTo(w.centreOf(*w.list));
    EXPECT_EQ(w.underMouse(), Names{"番号検索"});
    QTest::mouseRelease(&w.handle(), Qt::LeftButton, {}, w.centreOf(*w.list));
    EXPECT_EQ(w.underMouse(), Names{});
    EXPECT_TRUE(w.list->underMouse());
}
