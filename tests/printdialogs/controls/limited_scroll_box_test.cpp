#include "printdialogs/controls/limited_scroll_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A box showing the top of a tall page with a second edit far below the view; the focus is
// moved to it by Tab.
template <typename Box> int scrollAfterTabToAHiddenChild() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new Box;
    layout->addWidget(box);
    auto* page = new QWidget;
    page->setFixedSize(200, 2000);
    auto* top = new QLineEdit(page);
    auto* bottom = new QLineEdit(page);
    bottom->move(0, 1900);
    box->setWidget(page);
    window.resize(240, 200);
    window.show();
    top->setFocus();
    QApplication::processEvents();
    QTest::keyClick(top, Qt::Key_Tab);
    EXPECT_TRUE(bottom->hasFocus());
    return box->verticalScrollBar()->value();
}

} // namespace

TEST(LimitedScrollBox, TabToAHiddenChildLeavesTheViewWhereItIs) {
    // The plain scroll area would follow the focus: the check that the scene shows the fault.
    EXPECT_GT(scrollAfterTabToAHiddenChild<QScrollArea>(), 0);
    EXPECT_EQ(scrollAfterTabToAHiddenChild<TLimitedScrollBox>(), 0);
}
