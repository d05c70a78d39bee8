// A tool button the pointer rests on while a menu item clicked with the mouse opens a modal
// dialog, on a desktop with a window manager (openbox on a private Xvfb): the X server moves
// the pointer and enters the windows again as the menu and the dialog go away, which no
// offscreen test does by itself.

#include "shell/books/address_select.h"
#include "shell/narrowing/word_search.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/pointer.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

constexpr int PointerLimitMs = 5000;

class DesktopHover : public DesktopFixture {
protected:
    QToolButton* toolButton(const QString& caption) const {
        for (QToolButton* button : window->findChildren<QToolButton*>())
            if (button->text() == caption)
                return button;
        return nullptr;
    }

    // Moves the real pointer and waits until Qt has taken `widget` for under it.
    static bool pointerOnto(const QWidget& widget) {
        QCursor::setPos(widget.mapToGlobal(widget.rect().center()));
        return QTest::qWaitFor([&] { return widget.underMouse(); }, PointerLimitMs);
    }
};

} // namespace

// The user searches a word, rests the pointer on 番号検索, opens another book from the menu by
// the mouse (the menu's items lie over the tool bar) and picks it in the chooser; once the
// pointer has moved into the list, no tool button is drawn raised and no match is drawn.
TEST_F(DesktopHover, NoToolButtonStaysRaisedAfterABookSwitchedFromTheMenuByTheMouse) {
    openListWithRecords();
    settledFrame(*window);
    {
        const WhenModal<TWordSearch> dialog([](TWordSearch& d) {
            d.edtWord->setText("会社");
            d.btnSearch->click();
        });
        window->actWordSearch->trigger();
    }
    ASSERT_EQ(window->SearchWord, "会社");
    const QToolButton* numberSearch = toolButton("番号検索");
    ASSERT_NE(numberSearch, nullptr);
    ASSERT_TRUE(pointerOnto(*numberSearch));
    const WhenModal<TAddressSelect> chooser([](TAddressSelect& select) {
        // The X server's events of the menu going away reach the program while the chooser
        // is open, as when a user reads it.
        QTest::qWait(300);
        select.lvAdrs->setCurrentItem(select.lvAdrs->topLevelItem(1));
        select.btnOk->click();
        QTest::qWait(300);
    });
    clickMenuItem(*window->menuBar(), *window->actOpen);
    ASSERT_EQ(toWide(programState().AdrsName), "Book2");
    QTest::qWait(300);
    EXPECT_TRUE(pointerOnto(*window->lvAddress->viewport()));
    EXPECT_EQ(toolButtonsUnderMouse(*window), std::vector<std::string>{});
    EXPECT_TRUE(window->SearchWord.isEmpty());
}
