#include "common/data/open_book.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/address_record.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/open_book_model.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "platform/table/table_error.h"
#include "tests/common/data/fresh_book_fixture.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

// Every notice the book sent, in order, with the record numbers or the row it named.
struct Notices {
    explicit Notices(TOpenBook& book) {
        QObject::connect(&book, &TOpenBook::rowsChanged, [this] { said << "rows"; });
        QObject::connect(&book, &TOpenBook::selectionChanged, [this] { said << "selection"; });
        QObject::connect(&book, &TOpenBook::listChanged, [this] { said << "list"; });
        QObject::connect(&book, &TOpenBook::columnsChanged, [this] { said << "columns"; });
        QObject::connect(&book, &TOpenBook::bookSwitched, [this] { said << "book"; });
        QObject::connect(&book, &TOpenBook::sendersChanged, [this] { said << "senders"; });
        QObject::connect(&book, &TOpenBook::rowToShow,
                         [this](int row) { said << QString("show %1").arg(row); });
        QObject::connect(&book, &TOpenBook::recordsUpdated, [this](const QVector<int>& recNos) {
            said << "updated " + numbers(recNos);
        });
        QObject::connect(&book, &TOpenBook::recordsDeleted, [this](const QVector<int>& recNos) {
            said << "deleted " + numbers(recNos);
        });
        QObject::connect(&book, &TOpenBook::recordSenderSet,
                         [this](std::int32_t recNo, std::int32_t sender) {
                             said << QString("sender %1=%2").arg(recNo).arg(sender);
                         });
    }

    static QString numbers(const QVector<int>& recNos) {
        QStringList texts;
        for (int recNo : recNos)
            texts << QString::number(recNo);
        return texts.join(',');
    }

    // What was said since the last call.
    QStringList take() { return std::exchange(said, {}); }

    QStringList said;
};

// Shows the records of one group; with `collected` set, these rows in this order instead of
// the order's walk (as the duplicate view does).
class GroupFilter : public TBookRowFilter {
public:
    GroupFilter(int group, std::optional<std::vector<std::int32_t>> collected)
        : group_(group), collected_(std::move(collected)) {}
    bool Matches(TableCursor& cursor) override {
        return adrsField(cursor, AdrsField::Group).asInteger() == group_;
    }
    std::optional<std::vector<std::int32_t>> CollectRows(TableCursor&) override {
        return collected_;
    }

private:
    int group_;
    std::optional<std::vector<std::int32_t>> collected_;
};

// Which rows the book shows: an order and direction, one group (0: every record), and the rows
// the filter collects in place of the order's walk.
struct RowsChoice {
    int sortType;
    bool ascending;
    int group;
    std::optional<std::vector<std::int32_t>> collected;
};

// The book "Book1" of a fresh data folder with five records: RecNo 1 to 5, readings in the
// order 2, 4, 5, 3, 1 and groups 1, 2, 1, 2, 1.
class OpenBookTest : public FreshBookTest {
protected:
    void SetUp() override {
        FreshBookTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::array<const char*, 5> readings = {"ｵ", "ｱ", "ｴ", "ｲ", "ｳ"};
        for (int i = 0; i < 5; ++i) {
            TableCursor cursor(*module.AdrsTable);
            cursor.append();
            adrsField(cursor, AdrsField::NameKana).setString(ansiFromUtf8(readings[i]));
            adrsField(cursor, AdrsField::Group).setInteger(i % 2 == 0 ? 1 : 2);
            cursor.post();
            TDMZelmot215::FlushAfterPost(cursor);
        }
    }

    void TearDown() override {
        book.ForgetRows();
        FreshBookTest::TearDown();
    }

    void showRows(const RowsChoice& choice) {
        book.SetOrder(choice.sortType, choice.ascending);
        if (choice.group > 0)
            book.SetRowFilter(
                [choice] { return std::make_unique<GroupFilter>(choice.group, choice.collected); });
        else
            book.SetRowFilter(nullptr);
        book.RefreshList();
    }

    // Only the row number (column 0) and the reading (column 1) are visible.
    void showRowNumberAndReading() {
        TColumnSettings columns = TListColumns::DefaultColumns();
        for (TColumnSetting& column : columns)
            column.Visible = column.Id == 0 || column.Id == 20;
        book.SetColumns(columns);
    }

    std::vector<std::int32_t> rows() const { return {book.Rows().begin(), book.Rows().end()}; }

    std::int32_t senderOf(std::int32_t recNo) {
        TableCursor cursor(*module.AdrsTable);
        EXPECT_TRUE(cursor.findKey({TableValue(recNo)}));
        return adrsField(cursor, AdrsField::Sender).asInteger();
    }

    TOpenBook book;
};

constexpr int NameOrder = 7; // 名前順: the NameKana index

TEST_F(OpenBookTest, RowsFollowTheOrderAndTheFilterAndSayWhenTheyChange) {
    Notices notices(book);
    book.RefreshList(true);
    EXPECT_EQ(rows(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(notices.take(), (QStringList{"columns", "rows"}));

    struct Case {
        const char* what;
        RowsChoice choice;
        std::vector<std::int32_t> rows;
    };
    const std::vector<Case> cases = {
        {"by reading", {NameOrder, true, 0, std::nullopt}, {2, 4, 5, 3, 1}},
        {"by reading, descending", {NameOrder, false, 0, std::nullopt}, {1, 3, 5, 4, 2}},
        {"one group, in the order", {NameOrder, true, 1, std::nullopt}, {5, 3, 1}},
        {"rows the filter collects", {NameOrder, true, 2, std::vector<std::int32_t>{4, 2}}, {4, 2}},
        {"in posting order again", {0, true, 0, std::nullopt}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showRows(c.choice);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(book.model()->rowCount(), static_cast<int>(c.rows.size()));
        EXPECT_EQ(notices.take(), QStringList{"rows"});
        // Rows the filter collects follow no index.
        EXPECT_EQ(book.RowsOrder().FollowsIndex, !c.choice.collected);
        if (!c.choice.collected) {
            EXPECT_EQ(book.RowsOrder().IndexName, SortOrders[c.choice.sortType].IndexName);
            EXPECT_EQ(book.RowsOrder().Ascending, c.choice.ascending);
        }
    }
    // An order outside the list of orders is the posting order.
    book.SetOrder(99, true);
    EXPECT_EQ(book.SortType(), SortOrderCount - 1);
    book.SetOrder(-3, true);
    EXPECT_EQ(book.SortType(), 0);
}

TEST_F(OpenBookTest, TheSelectionIsSharedAndTheFirstSelectedRowTellsTheEditors) {
    book.RefreshList(true);
    Notices notices(book);
    book.SelectRow(1, true, false);
    EXPECT_EQ(notices.take(), (QStringList{"selection", "list"}));
    book.SelectRow(3, false, true);
    EXPECT_EQ(notices.take(), (QStringList{"selection", "show 3"})) << "the first row stays 1";
    EXPECT_EQ(book.SelectedRows(), (QList<int>{1, 3}));
    EXPECT_EQ(book.GetSelCount(), 2);
    EXPECT_EQ(book.GetFirstSelectedRow(), 1);
    EXPECT_EQ(book.GetLastSelectedRow(), 3);

    // A view selecting through the shared selection model is seen the same way.
    book.selectionModel()->select(book.model()->index(0, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(notices.take(), (QStringList{"selection", "list"}));
    EXPECT_TRUE(book.IsRowSelected(0));

    // Outside the rows: clamped to the first or the last row.
    book.SelectRow(99, true, false);
    EXPECT_EQ(book.SelectedRows(), QList<int>{4});
    book.SelectRow(-5, true, false);
    EXPECT_EQ(book.SelectedRows(), QList<int>{0});
    notices.take();

    // A rebuild clears the selection; the next selection tells the editors again.
    book.RefreshList();
    EXPECT_EQ(book.GetSelCount(), 0);
    EXPECT_EQ(book.GetFirstSelectedRow(), -1);
    notices.take();
    book.SelectRow(0, true, false);
    EXPECT_EQ(notices.take(), (QStringList{"selection", "list"}));
}

TEST_F(OpenBookTest, ARecordReadStaysTheCurrentRowThroughANewOrderAndTakesItsSender) {
    book.RefreshList(true);
    Notices notices(book);
    TAddressRecord record;
    ASSERT_EQ(book.ReadRowRecord(2, record), TBookRead::Read);
    EXPECT_EQ(record.RecNo, 3);
    EXPECT_EQ(book.CurrentRow(), 2);
    EXPECT_EQ(book.SelectedRows(), QList<int>{2});
    notices.take();

    book.SetOrder(NameOrder, true); // 2, 4, 5, 3, 1
    book.RefreshList();
    EXPECT_EQ(book.CurrentRow(), 3);
    EXPECT_EQ(book.GetRowRecNo(book.CurrentRow()), 3);
    notices.take();

    // The sender is posted; the editor showing that record hears of it, no other record's.
    book.SetRecordSender(3, 7);
    EXPECT_EQ(senderOf(3), 7);
    book.SetRecordSender(1, 8);
    EXPECT_EQ(senderOf(1), 8);
    EXPECT_EQ(notices.take(), QStringList{"sender 3=7"});

    // Walking from the current row, and past the ends.
    ASSERT_EQ(book.ReadNextRecord(record), TBookRead::Read);
    EXPECT_EQ(record.RecNo, 1);
    EXPECT_EQ(book.ReadNextRecord(record), TBookRead::NoRow);
    ASSERT_EQ(book.ReadFirstRecord(record), TBookRead::Read);
    EXPECT_EQ(book.ReadPriorRecord(record), TBookRead::NoRow);
    notices.take();

    // A record deleted behind the book's back: not found, and said as such.
    {
        TableCursor cursor(*module.AdrsTable);
        ASSERT_TRUE(cursor.findKey({TableValue(4)}));
        cursor.deleteRecord();
    }
    EXPECT_EQ(book.ReadRowRecord(1, record), TBookRead::NotFound);
    EXPECT_EQ(book.ReadRecord(4, record), TBookRead::NotFound);
    book.NotifyRecordsDeleted({4});
    book.NotifyRecordsUpdated({3, 1});
    EXPECT_EQ(notices.take(), (QStringList{"deleted 4", "updated 3,1"}));
}

// A sender the table cannot write (a full disc) is refused with the table's error: the record
// keeps its sender and the editor showing it hears of none; the next write goes through.
TEST_F(OpenBookTest, ASenderTheTableRefusesIsRaisedAndNotAnnounced) {
    book.RefreshList(true);
    TAddressRecord record;
    ASSERT_EQ(book.ReadRowRecord(2, record), TBookRead::Read);
    book.SetRecordSender(record.RecNo, 7);
    Notices notices(book);
    {
        const FileSizeLimit full(0);
        EXPECT_THROW(book.SetRecordSender(record.RecNo, 8), ETableError);
    }
    EXPECT_EQ(senderOf(record.RecNo), 7);
    EXPECT_TRUE(notices.take().isEmpty());
    book.SetRecordSender(record.RecNo, 9);
    EXPECT_EQ(senderOf(record.RecNo), 9);
    EXPECT_EQ(notices.take(), QStringList{QString("sender %1=9").arg(record.RecNo)});
}

TEST_F(OpenBookTest, TheModelComputesOnlyTheRowsItIsAskedFor) {
    showRowNumberAndReading();
    book.SetOrder(NameOrder, true);
    book.RefreshList(true);
    ASSERT_EQ(book.GetColumnCount(), 2);
    EXPECT_EQ(book.GetColumnId(1), 20);
    EXPECT_EQ(book.GetColumnId(2), -1);
    const QAbstractItemModel& model = *book.model();
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "名前カナ");
    EXPECT_EQ(book.listModel().ComputedRowCount(), 0);
    EXPECT_EQ(model.index(3, 1).data().toString(), "ｴ");
    EXPECT_EQ(model.index(3, 0).data().toString(), "4");
    EXPECT_EQ(book.listModel().ComputedRowCount(), 1);
    EXPECT_EQ(model.index(9, 0).data(), QVariant());
}

// The rows a view is about to paint are computed together, each once, with the texts a row
// computed alone shows; the range is clipped to the rows.
TEST_F(OpenBookTest, RowsComputedTogetherShowTheTextsOfEachRowAlone) {
    showRowNumberAndReading();
    book.RefreshList(true);
    struct Case {
        const char* what;
        RowsChoice choice;
        QStringList readings;
    };
    const std::vector<Case> cases = {
        {"by reading", {NameOrder, true, 0, std::nullopt}, {"ｱ", "ｲ", "ｳ", "ｴ", "ｵ"}},
        {"one group, descending", {NameOrder, false, 1, std::nullopt}, {"ｵ", "ｴ", "ｳ"}},
        {"rows the filter collects",
         {NameOrder, true, 2, std::vector<std::int32_t>{4, 2}},
         {"ｲ", "ｱ"}},
        {"posting order, descending", {0, false, 0, std::nullopt}, {"ｳ", "ｲ", "ｴ", "ｱ", "ｵ"}},
    };
    const QAbstractItemModel& model = *book.model();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showRows(c.choice);
        const int before = book.listModel().ComputedRowCount();
        book.listModel().ComputeRows(1, 99);
        book.listModel().ComputeRows(-5, 1);
        EXPECT_EQ(book.listModel().ComputedRowCount() - before, c.readings.size());
        QStringList together;
        for (int row = 0; row < model.rowCount(); ++row) {
            EXPECT_EQ(model.index(row, 0).data().toString(), QString::number(row + 1));
            together << model.index(row, 1).data().toString();
        }
        EXPECT_EQ(together, c.readings);
        EXPECT_EQ(book.listModel().ComputedRowCount() - before, c.readings.size());
        book.listModel().RefreshCells();
        QStringList alone;
        for (int row = 0; row < model.rowCount(); ++row)
            alone << model.index(row, 1).data().toString();
        EXPECT_EQ(alone, together);
    }
}

// The same rows in another order are announced as a new order of the rows: whatever holds a
// row follows its record, the selection is cleared and each row shows its new record's texts.
// Rows of another number are removed and inserted.
TEST_F(OpenBookTest, ANewOrderOfTheSameRowsMovesWhatHoldsThemAndShowsTheirTexts) {
    showRowNumberAndReading();
    book.RefreshList(true);
    QAbstractItemModel& model = *book.model();
    const auto readings = [&] {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, 1).data().toString();
        return texts;
    };
    EXPECT_EQ(readings(), (QStringList{"ｵ", "ｱ", "ｴ", "ｲ", "ｳ"}));
    book.SelectRow(3, true, false);
    const QPersistentModelIndex held(model.index(3, 1)); // RecNo 4, "ｲ"
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    showRows({NameOrder, true, 0, std::nullopt});
    EXPECT_EQ(rows(), (std::vector<std::int32_t>{2, 4, 5, 3, 1}));
    EXPECT_EQ(readings(), (QStringList{"ｱ", "ｲ", "ｳ", "ｴ", "ｵ"}));
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(removed.count() + inserted.count() + resets.count(), 0);
    EXPECT_EQ(held.row(), 1);
    EXPECT_EQ(held.column(), 1);
    EXPECT_EQ(held.data().toString(), "ｲ");
    EXPECT_EQ(book.GetSelCount(), 0);
    EXPECT_FALSE(book.selectionModel()->hasSelection());
    EXPECT_FALSE(book.selectionModel()->currentIndex().isValid());

    // One group: fewer rows.
    showRows({NameOrder, false, 2, std::nullopt});
    EXPECT_EQ(readings(), (QStringList{"ｲ", "ｱ"}));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_FALSE(held.isValid()) << "its row was removed with the others";
    showRows({NameOrder, true, 2, std::nullopt});
    EXPECT_EQ(readings(), (QStringList{"ｱ", "ｲ"}));
    EXPECT_EQ(layouts.count(), 2);
    EXPECT_EQ(removed.count(), 1);

    book.ForgetRows();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(removed.count(), 2);
}

// A divider's double-click fits the caption and the widest text of the rows shown so far; a
// row never shown does not count, a rebuild starts again from the captions.
TEST_F(OpenBookTest, FitWidthsCoverTheCaptionAndTheTextsShownSoFar) {
    {
        TableCursor cursor(*module.AdrsTable);
        cursor.append();
        adrsField(cursor, AdrsField::NameKana).setString(ansiFromUtf8("ﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜ"));
        cursor.post();
        TDMZelmot215::FlushAfterPost(cursor);
    }
    showRowNumberAndReading();
    book.SetOrder(NameOrder, true);
    const QFont font;
    constexpr int gap = 3;
    book.listModel().SetMeasureFont(font, gap);
    book.RefreshList(true);
    const QFontMetrics metrics(font);
    const int caption = metrics.horizontalAdvance("名前カナ") + 2 * gap;
    const int longest =
        metrics.horizontalAdvance(toWide(ansiFromUtf8("ﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜﾜ"))) + 2 * gap;
    ASSERT_GT(longest, caption);
    const QAbstractItemModel& model = *book.model();
    EXPECT_EQ(book.listModel().FitWidths(),
              (QVector<int>{metrics.horizontalAdvance("No.") + 2 * gap, caption}));
    model.index(0, 0).data();
    EXPECT_EQ(book.listModel().FitWidths().at(1), caption);
    model.index(5, 0).data(); // the long reading sorts last
    EXPECT_EQ(book.listModel().FitWidths().at(1), longest);
    book.RefreshList();
    EXPECT_EQ(book.listModel().FitWidths().at(1), caption);
}

TEST_F(OpenBookTest, WithoutAnOpenTableEveryAnswerIsNeutral) {
    book.RefreshList(true);
    module.CloseAdrsTable();
    Notices notices(book);
    book.RefreshList();
    EXPECT_EQ(notices.take(), QStringList{"rows"});
    EXPECT_FALSE(book.IsOpen());
    EXPECT_EQ(book.Cursor(), nullptr);
    EXPECT_EQ(book.GetRowCount(), 0);
    book.SelectRow(0, true, true);
    EXPECT_TRUE(notices.take().isEmpty());
    TAddressRecord record;
    EXPECT_EQ(book.ReadRecord(1, record), TBookRead::NotFound);
    EXPECT_EQ(book.GetPrintTarget(1), std::nullopt);
    for (int index : {-1, 0, 5}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(book.GetRowRecNo(index), -1);
        EXPECT_FALSE(book.IsRowSelected(index));
        EXPECT_TRUE(book.GetSenderTitle(index).isEmpty());
        EXPECT_EQ(book.GetSenderRecNo(index), -1);
    }
    EXPECT_EQ(book.GetColumnId(-1), -1);
    book.LoadSenderList();
    EXPECT_EQ(book.GetSenderCount(), 0);
    EXPECT_EQ(notices.take(), QStringList{"senders"});
}

} // namespace

// A book of more records than the opening collects at once: readings run against the record
// numbers, so the reading order walks them backwards. The first rows come at the opening, the
// rest as soon as anything asks beyond them, in the same order a whole walk gives; a record
// written in between shows once, and the count holds until the next rebuild.
TEST_F(OpenBookTest, ABookLongerThanTheFirstRowsShowsEveryRowInOrderAndEachOnce) {
    constexpr int Longer = TOpenBook::FirstRowsCollected + 70;
    const int total = 5 + Longer;
    module.AdrsTable->beginBatch();
    for (int i = 0; i < Longer; ++i) {
        TableCursor cursor(*module.AdrsTable);
        cursor.append();
        adrsField(cursor, AdrsField::NameKana)
            .setString(AnsiString::fromAscii(std::to_string(90000 - i)));
        cursor.post();
    }
    module.AdrsTable->commitBatch();
    // Readings of digits come before the kana of the five first records.
    std::vector<std::int32_t> byReading;
    for (int recNo = total; recNo > 5; --recNo)
        byReading.push_back(recNo);
    for (std::int32_t recNo : {2, 4, 5, 3, 1})
        byReading.push_back(recNo);

    showRowNumberAndReading();
    book.SetOrder(NameOrder, true);
    book.RefreshList(true);
    EXPECT_EQ(book.GetRowCount(), total);
    EXPECT_EQ(book.model()->rowCount(), total);
    EXPECT_LT(book.RowsThrough(0).size(), total) << "the opening collects the first rows only";
    EXPECT_EQ(book.model()->index(total - 1, 1).data().toString(), "ｵ");
    EXPECT_EQ(book.GetRowRecNo(total - 2), 3);
    EXPECT_EQ(rows(), byReading);

    // The record of a row beyond the first stays current through a new order.
    showRows({NameOrder, true, 0, std::nullopt});
    TAddressRecord record;
    ASSERT_EQ(book.ReadRowRecord(Longer - 10, record), TBookRead::Read);
    EXPECT_EQ(book.FindRowByRecNo(record.RecNo), Longer - 10);
    showRows({NameOrder, false, 0, std::nullopt});
    EXPECT_EQ(book.GetRowRecNo(book.CurrentRow()), record.RecNo);
    EXPECT_EQ(book.CurrentRow(), total - 1 - (Longer - 10));

    // What holds a row follows its record to a row beyond the first ones.
    book.SetCurrentRow(-1);
    showRows({NameOrder, true, 0, std::nullopt});
    const QPersistentModelIndex held = book.model()->index(3, 0);
    const std::int32_t heldRecNo = book.GetRowRecNo(3);
    showRows({NameOrder, false, 0, std::nullopt});
    EXPECT_EQ(held.row(), total - 1 - 3);
    EXPECT_EQ(book.GetRowRecNo(held.row()), heldRecNo);

    // Another user adds a record that sorts first before anyone looked beyond the first rows.
    showRows({NameOrder, true, 0, std::nullopt});
    {
        TableCursor cursor(*module.AdrsTable);
        cursor.append();
        adrsField(cursor, AdrsField::NameKana).setString(AnsiString::fromAscii("0"));
        cursor.post();
    }
    std::vector<std::int32_t> shown = rows();
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(total));
    EXPECT_EQ(std::set<std::int32_t>(shown.begin(), shown.end()).size(), shown.size());
    EXPECT_EQ(shown.front(), total) << "the rows shown stay where they were";
    book.RefreshList();
    EXPECT_EQ(book.GetRowCount(), total + 1);
    EXPECT_EQ(book.GetRowRecNo(0), total + 1);
}
