/*
 * Exercises TSortListView over a RecordNumberModel. The fixture fills three 80-pixel columns and
 * the records 7, 3 and 12, and hooks every On... callback to append one line to events, so a test
 * compares the exact order of notifications. Mouse input goes straight to the header viewport
 * through sendMouse, at points from dividerOf and middleOf, so no real pointer is needed. Other
 * tests cover the sort arrow, the model's cell and header data, row and column keys, the last page
 * and Tab.
 */
#include "common/controls/record_number_model.h"
#include "common/controls/sort_list_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace {

using enum TSortDir;

// Used both to set each column and to find its divider; dividerOf misses the grip if the real
// widths differ.
constexpr int ColumnWidth = 80;

// Sends one mouse event to the header as the window system would.
void sendMouse(QWidget* target, QEvent::Type type, QPoint position, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    // sendEvent delivers at once, so the callbacks have logged by the time this returns.
    QMouseEvent event(type, position, target->mapToGlobal(position), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

class SortListViewTest : public testing::Test {
protected:
    // The widths are set before the callbacks are hooked, so those changes are never logged and
    // events starts empty.
    void SetUp() override {
        model.setColumns({{"番号"}, {"氏名"}, {"電話番号", TAlignment::taRightJustify}});
        model.setRecordNumbers({7, 3, 12});
        view.setModel(&model);
        for (int column = 0; column < 3; ++column)
            view.setColumnWidth(column, ColumnWidth);
        view.resize(400, 200);
        view.show();
        view.OnSortChange = [this](QObject* sender, std::int32_t oldIndex, std::int32_t newIndex) {
            EXPECT_EQ(sender, &view);
            log("sort " + std::to_string(oldIndex) + "->" + std::to_string(newIndex));
        };
        view.OnColumnClick = [this](QObject*, int column) {
            log("click " + std::to_string(column));
        };
        view.OnDividerMouseDown = [this](QObject*, int column) {
            // One entry for a whole run of movements keeps the log readable.
            const std::string entry = "track " + std::to_string(column);
            if (events.empty() || events.back() != entry)
                log(entry);
        };
        view.OnDividerMouseUp = [this](QObject*, int column) {
            log("divider up " + std::to_string(column));
        };
        view.OnDividerDblClick = [this](QObject*, int column) {
            log("divider dblclick " + std::to_string(column));
        };
        // The handler's answer comes from allowWidthChange, so a test can refuse a change.
        view.OnColumnWidthChanging = [this](QObject*, int column, int width, bool& allow) {
            log("changing " + std::to_string(column) + " " + std::to_string(width));
            allow = allowWidthChange;
        };
        view.OnColumnWidthChange = [this](QObject*, int column, int width) {
            log("change " + std::to_string(column) + " " + std::to_string(width));
        };
    }

    void log(const std::string& entry) { events.push_back(entry); }

    // A QHeaderView takes its mouse events on its viewport, not on the header widget itself.
    QWidget* headerArea() { return view.header()->viewport(); }

    // The last pixel of the section, inside the resize grip: for column 1, 80 + 80 - 1 = 159, at
    // half the header's height.
    QPoint dividerOf(int column) {
        const int right = view.header()->sectionViewportPosition(column) + ColumnWidth - 1;
        return {right, view.header()->height() / 2};
    }

    // Column 1's middle is 80 + 40 = 120, well clear of both dividers, so a press there is a click
    // and not a resize.
    QPoint middleOf(int column) {
        return {view.header()->sectionViewportPosition(column) + ColumnWidth / 2,
                view.header()->height() / 2};
    }

    // Offsets are from the press point, not from the previous move: {10, 20, 25} ends 25 pixels
    // right, giving 105. The release lands where the last move did, or at the press point if there
    // are no offsets.
    void dragDivider(int column, const std::vector<int>& offsets) {
        const QPoint start = dividerOf(column);
        sendMouse(headerArea(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        QPoint last = start;
        for (int offset : offsets) {
            last = start + QPoint(offset, 0);
            sendMouse(headerArea(), QEvent::MouseMove, last, Qt::NoButton, Qt::LeftButton);
        }
        sendMouse(headerArea(), QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton);
    }

    void clickHeader(int column) {
        sendMouse(headerArea(), QEvent::MouseButtonPress, middleOf(column), Qt::LeftButton,
                  Qt::LeftButton);
        sendMouse(headerArea(), QEvent::MouseButtonRelease, middleOf(column), Qt::LeftButton,
                  Qt::NoButton);
    }

    // The arrow as the header shows it: -1 when there is none.
    int arrowColumn() {
        const QHeaderView* header = view.header();
        return header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
    }

    // Declared before view, so it is destroyed after the view that shows it.
    RecordNumberModel model;
    TSortListView view;
    std::vector<std::string> events;
    bool allowWidthChange = true;
};

TEST_F(SortListViewTest, DragEndingAtStartWidthGivesDividerEventsButNoWidthChange) {
    // The drag goes out and back to zero, so no changing or change is logged, only the press and
    // the release.
    dragDivider(0, {10, 30, 15, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"track 0", "divider up 0"}));
    EXPECT_EQ(view.columnWidth(0), ColumnWidth);
}

TEST_F(SortListViewTest, DragReportsOneWidthChangeAtItsEnd) {
    // Only the final width 105 is reported, once and before the release; the widths passed on the
    // way are not, and no changing entry precedes it.
    dragDivider(1, {10, 20, 25});
    EXPECT_EQ(view.columnWidth(1), ColumnWidth + 25);
    EXPECT_EQ(events, (std::vector<std::string>{"track 1", "change 1 105", "divider up 1"}));
}

TEST_F(SortListViewTest, ProgrammaticResizeGivesExactlyOneWidthChange) {
    // A programmatic resize asks first, then reports; setting the width it already has logs
    // nothing.
    view.setColumnWidth(2, 120);
    EXPECT_EQ(events, (std::vector<std::string>{"changing 2 120", "change 2 120"}));
    events.clear();
    view.setColumnWidth(2, 120);
    EXPECT_TRUE(events.empty());
}

TEST_F(SortListViewTest, RefusedWidthChangeKeepsTheWidth) {
    allowWidthChange = false;
    view.setColumnWidth(0, 150);
    EXPECT_EQ(view.columnWidth(0), ColumnWidth);
    EXPECT_EQ(events, (std::vector<std::string>{"changing 0 150"}));
}

// The owner decides what a divider double-click does; the view itself does not fit the column.
TEST_F(SortListViewTest, DividerDoubleClickGoesOnlyToTheOwner) {
    sendMouse(headerArea(), QEvent::MouseButtonDblClick, dividerOf(1), Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_EQ(view.columnWidth(1), ColumnWidth);
    EXPECT_EQ(events, (std::vector<std::string>{"divider dblclick 1"}));
    events.clear();
    view.setColumnWidth(1, 60);
    EXPECT_EQ(events, (std::vector<std::string>{"changing 1 60", "change 1 60"}));
}

TEST_F(SortListViewTest, HeaderClicksMoveSortStateAndArrow) {
    EXPECT_EQ(arrowColumn(), 0);
    // Another column logs the move 0->1 before the click itself and starts ascending.
    clickHeader(1);
    EXPECT_EQ(events, (std::vector<std::string>{"sort 0->1", "click 1"}));
    EXPECT_EQ(arrowColumn(), 1);
    EXPECT_EQ(view.header()->sortIndicatorOrder(), Qt::AscendingOrder);

    events.clear();
    // A click on the sort column keeps the index, logs 1->1 and flips to descending.
    clickHeader(1);
    EXPECT_EQ(events, (std::vector<std::string>{"sort 1->1", "click 1"}));
    EXPECT_EQ(view.SortDir(), sdDesc);
    EXPECT_EQ(arrowColumn(), 1);
    EXPECT_EQ(view.header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // With none allowed, descending steps on to none and the arrow disappears.
    view.SetSortDirs({sdAsc, sdDesc, sdNone});
    clickHeader(1);
    EXPECT_EQ(view.SortDir(), sdNone);
    EXPECT_EQ(arrowColumn(), -1);
}

// As the address list sets it up: no direction is ever shown, and column clicks are off.
TEST_F(SortListViewTest, ListWithoutDirectionsShowsNoArrow) {
    view.SetSortDir(sdNone);
    view.SetSortDirs({sdNone});
    EXPECT_EQ(arrowColumn(), -1);
    events.clear();
    // The index still moves to 2, but with direction none the arrow stays hidden.
    clickHeader(2);
    EXPECT_EQ(events, (std::vector<std::string>{"sort 0->2", "click 2"}));
    EXPECT_EQ(arrowColumn(), -1);

    events.clear();
    // Only none is allowed, so a click on the sort column changes nothing and logs just the click.
    clickHeader(2);
    EXPECT_EQ(events, (std::vector<std::string>{"click 2"}));
    EXPECT_EQ(arrowColumn(), -1);

    events.clear();
    // With column clicks off, neither callback runs and the index stays 2.
    view.SetColumnClick(false);
    clickHeader(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view.SortIndex(), 2);
}

TEST_F(SortListViewTest, SortIndexPastTheColumnsBecomesZero) {
    view.SetSortIndex(2);
    EXPECT_EQ(arrowColumn(), 2);
    // 3 is past the three columns, so the index falls back to 0, logged as 2->0.
    view.SetSortIndex(3);
    EXPECT_EQ(view.SortIndex(), 0);
    EXPECT_EQ(arrowColumn(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"sort 0->2", "sort 2->0"}));
}

TEST_F(SortListViewTest, ModelAsksTheOwnerForCellTexts) {
    std::vector<std::pair<int, int>> asked;
    // Cell text comes from OnData on request: row 2 holds record 12 and the column is 1, so 12 *
    // 10 + 1 = 121, and only that cell is asked for.
    model.OnData = [&](int row, int column) {
        asked.emplace_back(row, column);
        return QString::number(model.recordNumber(row) * 10 + column);
    };
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.index(2, 1).data().toString(), "121");
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "電話番号");
    // taRightJustify shows as right-aligned and vertically centred; a column given no alignment is
    // left-aligned.
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(),
              static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(SortListViewTest, NewRowsKeepSortStateAndColumnWidths) {
    view.SetSortIndex(1);
    view.setColumnWidth(2, 130);
    events.clear();
    // Replacing the records changes the rows only: the width 130, the sort column and its arrow
    // stay, and no callback runs.
    model.setRecordNumbers({1, 2, 3, 4});
    EXPECT_EQ(view.model()->rowCount(), 4);
    EXPECT_EQ(model.recordNumber(3), 4);
    EXPECT_EQ(view.columnWidth(2), 130);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view.SortIndex(), 1);
    EXPECT_EQ(arrowColumn(), 1);
}

// Home and End go to the first and last row, Left and Right scroll the columns and keep the
// row, as in a report list.
TEST_F(SortListViewTest, KeysMoveByRowsAndScrollByColumns) {
    // Six rows in a 150-pixel-wide view: three 80-pixel columns overflow, so the horizontal scroll
    // bar has a range. processEvents lets the resize take effect before the keys are sent.
    model.setRecordNumbers({1, 2, 3, 4, 5, 6});
    view.resize(150, 200);
    QApplication::processEvents();
    view.setCurrentIndex(model.index(2, 0));
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.currentIndex(), model.index(5, 0));
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.currentIndex(), model.index(0, 0));
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.currentIndex(), model.index(1, 0));

    QScrollBar* columns = view.horizontalScrollBar();
    ASSERT_GT(columns->maximum(), 0);
    ASSERT_EQ(columns->value(), 0);
    // Right scrolls the columns without moving the current cell off row 1, column 0.
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_GT(columns->value(), 0);
    EXPECT_EQ(view.currentIndex(), model.index(1, 0));
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(columns->value(), 0);
    EXPECT_EQ(view.currentIndex(), model.index(1, 0));
}

// At its end the list shows whole rows from its top, the last row whole too.
TEST_F(SortListViewTest, TheLastPageShowsWholeRowsFromTheTop) {
    QList<std::int32_t> numbers(40);
    std::iota(numbers.begin(), numbers.end(), 1);
    model.setRecordNumbers(numbers);
    const int rowHeight = view.rowHeight(0);
    // A page of whole rows and part of another.
    view.resize(400,
                view.header()->height() + 2 * view.frameWidth() + rowHeight * 10 + rowHeight / 2);
    QApplication::processEvents();
    view.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&view, Qt::Key_End);
    QApplication::processEvents();
    // After End, the top row starts at pixel 0 with no part-row above it, and the bottom of row 39
    // lies inside the viewport.
    const int top = view.rowAt(0);
    EXPECT_EQ(view.rowViewportPosition(top), 0);
    EXPECT_GE(view.rowViewportPosition(39) + rowHeight, 0);
    EXPECT_LE(view.rowViewportPosition(39) + rowHeight, view.viewport()->height());
    view.verticalScrollBar()->setValue(0);
    EXPECT_EQ(view.rowAt(0), 0);
    EXPECT_EQ(view.rowViewportPosition(0), 0);
}

TEST(SortListViewFocus, TabLeavesTheListForTheNextControl) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new TSortListView;
    auto* next = new QLineEdit;
    layout->addWidget(list);
    layout->addWidget(next);
    RecordNumberModel model;
    model.setColumns({{"番号"}, {"氏名"}});
    model.setRecordNumbers({1, 2});
    list->setModel(&model);
    window.show();
    window.activateWindow();
    // Focus only goes to a widget of the active window, so the test waits for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    list->setFocus();
    list->setCurrentIndex(model.index(0, 0));
    // Tab leaves the list for the next edit rather than moving to the next cell; the current cell
    // stays at row 0.
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(list->currentIndex(), model.index(0, 0));
}

} // namespace
