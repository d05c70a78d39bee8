#include "shell/addresslist/address_list_view.h"

#include <QApplication>
#include <QFont>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A flat list of one column: "row 0" .. in reverse, so that sorting it gives a new order of
// the same rows.
class AddressListViewTest : public testing::Test {
protected:
    void SetUp() override {
        for (int row = 0; row < Rows; ++row)
            model.appendRow(new QStandardItem(QString("row %1").arg(Rows - 1 - row)));
        view.setModel(&model);
        view.resize(300, 400);
        view.show();
        view.doItemsLayout();
    }

    // The texts of the rows the view shows from its top, as it finds them by position.
    QStringList shownTexts(int count) {
        view.doItemsLayout();
        QStringList texts;
        const int height = view.rowHeightOfList();
        for (int row = 0; row < count; ++row) {
            const QModelIndex index = view.indexAt(QPoint(5, row * height + height / 2));
            texts << (index.isValid() ? index.data().toString() : QString("(none)"));
        }
        return texts;
    }

    // The row the Down key goes to from the row given.
    int rowBelow(int row) {
        view.setCurrentIndex(model.index(row, 0));
        QTest::keyClick(&view, Qt::Key_Down);
        return view.currentIndex().row();
    }

    static constexpr int Rows = 50;
    QStandardItemModel model;
    TAddressListView view;
};

TEST_F(AddressListViewTest, ANewOrderOfTheSameRowsShowsTheRowsInTheirNewPlaces) {
    EXPECT_EQ(shownTexts(2), (QStringList{"row 49", "row 48"}));
    const QRect before = view.visualRect(model.index(10, 0));
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(shownTexts(3), (QStringList{"row 0", "row 1", "row 10"}));
    EXPECT_EQ(view.visualRect(model.index(10, 0)), before);
    EXPECT_EQ(rowBelow(Rows - 2), Rows - 1);
}

TEST_F(AddressListViewTest, ANewOrderKeepsTheRowsLaidOut) {
    const int height = view.rowHeightOfList();
    // A first row that would ask for taller rows, were the rows laid out again.
    model.item(Rows - 1)->setData(QSize(10, height * 3), Qt::SizeHintRole);
    model.sort(0, Qt::AscendingOrder);
    view.doItemsLayout();
    EXPECT_EQ(view.visualRect(model.index(1, 0)).top(), height);
}

TEST_F(AddressListViewTest, RowsReplacedByAsManyOthersAreLaidOutAnew) {
    // Removed and inserted before the view lays them out, then sorted: as many rows as before,
    // none of them laid out.
    model.removeRows(0, Rows);
    for (int row = 0; row < Rows; ++row)
        model.appendRow(new QStandardItem(QString("new %1").arg(Rows - 1 - row)));
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(shownTexts(2), (QStringList{"new 0", "new 1"}));
    EXPECT_EQ(rowBelow(0), 1);
}

TEST_F(AddressListViewTest, ANewFontLaysTheRowsOutInItsHeight) {
    const int before = view.visualRect(model.index(1, 0)).top();
    QFont larger = view.font();
    larger.setPixelSize(before * 3);
    view.setFont(larger);
    QApplication::processEvents();
    view.doItemsLayout();
    EXPECT_GT(view.visualRect(model.index(1, 0)).top(), before * 2);
}

} // namespace
