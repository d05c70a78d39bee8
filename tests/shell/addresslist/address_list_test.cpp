#include "shell/addresslist/address_list.h"

#include "common/app/application.h"
#include "common/app/modeless_windows.h"
#include "common/app/window_helpers.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/sort_list_view.h"
#include "common/data/address_record.h"
#include "common/data/open_book_model.h"
#include "common/data/sender_record_mapper.h"
#include "platform/ini_file.h"
#include "printdialogs/objectdialogs/sender_setting_dialog.h"
#include "printeditors/windows/editor_window.h"
#include "shell/addresslist/address_list_view.h"
#include "shell/books/address_select.h"
#include "shell/books/group_edit.h"
#include "shell/settings/caption_edit.h"
#include "shell/settings/header_select.h"
#include "shell/startup/book_sources.h"
#include "shell/windowlinks/window_links.h"
#include "tests/shell/addresslist/address_list_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/program_hyphen_library.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <sqlite3.h>

namespace {

// A record editor that would ask to save unless told to skip its question. It follows the open
// book as the record editor does.
class EditorStandIn : public QWidget, public TRecordEditorLink {
public:
    // Counts the open book's sender and group-name signals, and takes a sender only for the record
    // it shows: a recordSenderSet for another RecNo, or while Source is not 1, leaves SenderSet at
    // -1.
    EditorStandIn() {
        TOpenBook* book = openBook();
        QObject::connect(book, &TOpenBook::sendersChanged, this, [this] { ++SenderListUpdates; });
        QObject::connect(book, &TOpenBook::groupNamesChanged, this,
                         [this] { ++GroupNamesApplied; });
        QObject::connect(book, &TOpenBook::recordSenderSet, this,
                         [this](std::int32_t recNo, std::int32_t senderRecNo) {
                             // Both conditions must hold, so SendersAndTheirRecords sees SenderSet
                             // stay 1 when a sender is set on RecNo 99.
                             if (Source == 1 && RecNo == recNo)
                                 SenderSet = senderRecNo;
                         });
    }

    // Source and Loaded both start at 1; TheNarrowingPanelAndTheEditorsBackground shows that
    // setting either to 0 makes the list fall back to its own background.
    int Source = 1;
    int Loaded = 1;
    // -1 until a test names the record this editor shows; the list compares it with the RecNos it
    // deletes.
    std::int32_t RecNo = -1;
    // Set through SetSkipConfirm; closeEvent accepts only once it is true.
    bool SkipConfirm = false;
    int NavigationUpdates = 0;
    int SenderListUpdates = 0;
    std::int32_t SenderSet = -1;

    int GetSource() const override { return Source; }
    void SetSource(std::int32_t Value) override { Source = Value; }
    int GetLoaded() const override { return Loaded; }
    std::int32_t GetCurrentRecNo() const override { return RecNo; }
    void SetSkipConfirm(bool Value) override { SkipConfirm = Value; }
    void UpdateNavigation() override { ++NavigationUpdates; }
    void ApplyBatchChange(const TAddressRecord&, const std::array<bool, 16>&) override {}
    void ApplyAdminMode() override { ++AdminModeApplied; }
    int AdminModeApplied = 0;
    int GroupNamesApplied = 0;

protected:
    // Ignoring the close keeps the window registered, which is what a cancelled save question
    // does; DeletingThreeRows relies on SkipConfirm being set before the close so the window
    // actually goes.
    void closeEvent(QCloseEvent* event) override {
        if (SkipConfirm)
            event->accept();
        else
            event->ignore(); // the save question answered Cancel
    }
};

// A print editor or export window that records what the open book told it.
class ClientStandIn : public QWidget {
public:
    // Connects to every list-wide signal of the open book so a test can read afterwards which
    // notices reached a print editor or export window.
    ClientStandIn() {
        TOpenBook* book = openBook();
        QObject::connect(book, &TOpenBook::listChanged, this, [this] { ++ListChanges; });
        QObject::connect(book, &TOpenBook::recordsUpdated, this,
                         [this](const QVector<std::int32_t>& recNos) { Updated += recNos; });
        QObject::connect(book, &TOpenBook::recordsDeleted, this,
                         [this](const QVector<std::int32_t>& recNos) { Deleted += recNos; });
        // Row and selection changes add to one counter, so a test can only check that it grew, not
        // which signal caused it.
        for (auto signal : {&TOpenBook::rowsChanged, &TOpenBook::selectionChanged})
            QObject::connect(book, signal, this, [this] { ++DataCounts; });
        QObject::connect(book, &TOpenBook::groupNamesChanged, this, [this] { ++PreviewRefreshes; });
    }

    // Both lists grow across signals in the order the RecNos were sent, so a test can compare
    // whole sequences.
    QVector<std::int32_t> Deleted, Updated;
    int ListChanges = 0;
    int DataCounts = 0;
    int PreviewRefreshes = 0;
};

template <typename Window> Window* registerStandIn(const char* name) {
    auto* window = new Window;
    registerModelessWindow(name, window);
    return window;
}

// Returns the RecNos in their displayed order, top row first.
QVector<std::int32_t> rowsOf(const TAddressList& list) {
    return list.Book.Rows();
}

using AddressListTest = AddressListFixture;

// On an empty book every row query answers -1 or NoRow, the first and last row checks both hold,
// and no action that needs a row is enabled.
TEST_F(AddressListTest, AnEmptyListAnswersNeutrally) {
    TAddressList& list = openWindow();
    // The window's open counts as one open of the book's table; later tests check this stays 1
    // across book switches.
    EXPECT_EQ(DMZelmot215->AdrsOpenCount, 1);
    EXPECT_EQ(list.windowTitle(), QString(ProductTitle) + " - Book1");
    EXPECT_EQ(list.Book.GetRowCount(), 0);
    EXPECT_EQ(list.Book.GetSelCount(), 0);
    EXPECT_EQ(list.Book.GetFirstSelectedRow(), -1);
    EXPECT_EQ(list.Book.GetLastSelectedRow(), -1);
    EXPECT_EQ(list.Book.GetFocusedRow(), -1);
    EXPECT_EQ(list.Book.GetRowRecNo(0), -1);
    EXPECT_TRUE(list.Book.IsAtFirstRow());
    EXPECT_TRUE(list.Book.IsAtLastRow());
    EXPECT_FALSE(list.Book.IsRowSelected(0));
    // Selecting row 0 of an empty book selects nothing instead of clamping to a row.
    list.Book.SelectRow(0, true, true);
    EXPECT_EQ(list.Book.GetSelCount(), 0);
    TAddressRecord record;
    EXPECT_EQ(list.Book.ReadFirstRecord(record), TBookRead::NoRow);
    EXPECT_EQ(list.Book.ReadLastRecord(record), TBookRead::NoRow);
    EXPECT_FALSE(list.actDelete->isEnabled());
    EXPECT_FALSE(list.actInquiry->isEnabled());
    EXPECT_EQ(list.stbarInfo[4]->text(), "表示件数： 0");
    EXPECT_EQ(list.Book.GetSenderCount(), 0);
    EXPECT_EQ(list.Book.listModel().ComputedRowCount(), 0);
}

TEST_F(AddressListTest, FiveRowsAtTheirEdges) {
    TAddressList& list = openWindow();
    addNamedRecords(5);
    reload();
    ASSERT_EQ(list.Book.GetRowCount(), 5);
    EXPECT_TRUE(list.actDelete->isEnabled());
    EXPECT_EQ(list.stbarInfo[4]->text(), "表示件数： 5");

    // A row below 0 clamps to row 0; with true as second argument the new row replaces the
    // selection, while false at 167 adds row 2 to it, giving {0, 2}.
    list.Book.SelectRow(-5, true, true);
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{0});
    EXPECT_EQ(list.Book.GetFocusedRow(), 0);
    list.Book.SelectRow(2, false, false);
    EXPECT_EQ(list.Book.SelectedRows(), (QList<int>{0, 2}));
    EXPECT_EQ(list.Book.GetLastSelectedRow(), 2);
    EXPECT_EQ(list.stbarInfo[3]->text(), "選択件数： 2");
    // A row past the end clamps to the last row: 5 rows plus 3 gives row 8, selected as row 4.
    list.Book.SelectRow(list.Book.GetRowCount() + 3, true, false);
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{4});
    list.Book.SetRowSelected(4, false);
    EXPECT_EQ(list.Book.GetSelCount(), 0);

    // Rows map to RecNos counting from 1 in posting order, so row 4 holds RecNo 5 and row 2 is
    // found for RecNo 3.
    EXPECT_EQ(list.Book.GetRowRecNo(4), 5);
    EXPECT_EQ(list.Book.GetRowRecNo(5), -1);
    EXPECT_EQ(list.Book.FindRowByRecNo(3), 2);
    EXPECT_EQ(list.Book.FindRowByRecNo(-1), -1);
    EXPECT_EQ(list.Book.FindRowByRecNo(99), -1);

    TAddressRecord record;
    // Reading a row makes it the current row and selects it alone, which the next-record reads
    // then move from.
    ASSERT_TRUE(list.ReadRowRecord(3, record));
    EXPECT_EQ(record.RecNo, 4);
    EXPECT_EQ(list.Book.CurrentRow(), 3);
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{3});
    ASSERT_EQ(list.Book.ReadNextRecord(record), TBookRead::Read);
    EXPECT_EQ(list.Book.CurrentRow(), 4);
    // At the last row the next read fails with NoRow but keeps both the current row and its
    // selection.
    EXPECT_EQ(list.Book.ReadNextRecord(record), TBookRead::NoRow); // the last row
    EXPECT_EQ(list.Book.CurrentRow(), 4);
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{4});
    ASSERT_EQ(list.Book.ReadFirstRecord(record), TBookRead::Read);
    EXPECT_EQ(list.Book.ReadPriorRecord(record), TBookRead::NoRow);
    EXPECT_EQ(record.RecNo, 1);
    EXPECT_FALSE(list.ReadRowRecord(5, record));
    EXPECT_FALSE(list.ReadRowRecord(-1, record));

    // A current row past the end wraps to row 0 rather than clamping to the last row as SelectRow
    // does; -1 is kept and means no current row.
    list.Book.SetCurrentRow(7);
    EXPECT_EQ(list.Book.CurrentRow(), 0);
    list.Book.SetCurrentRow(-1);
    EXPECT_EQ(list.Book.CurrentRow(), -1);

    // Column positions count only visible columns; GetColumnId maps a position through
    // VisibleColumns to the column's TableIndex and answers -1 for -1 or one past the end.
    EXPECT_EQ(list.Book.GetColumnCount(), list.Book.VisibleColumns().size());
    EXPECT_EQ(list.Book.GetColumnId(0),
              list.Book.Columns()[list.Book.VisibleColumns()[0]].TableIndex);
    EXPECT_EQ(list.Book.GetColumnId(-1), -1);
    EXPECT_EQ(list.Book.GetColumnId(list.Book.GetColumnCount()), -1);

    // Sender lookups out of range answer an empty title or -1.
    EXPECT_TRUE(list.Book.GetSenderTitle(-1).isEmpty());
    EXPECT_EQ(list.Book.GetSenderRecNo(list.Book.GetSenderCount()), -1);
}

TEST_F(AddressListTest, EveryOrderAscendingAndItsExactReverse) {
    TAddressList& list = openWindow();
    // Keys 3, 1, 4, 1, 5, 0 in every indexed field: RecNos 2 and 4 share a key.
    for (const char* key : {"3", "1", "4", "1", "5", "0"})
        addRecord([key](TableCursor& c) {
            // The same key goes into each indexed field and every keyword field, so every sort
            // order sees the same keys.
            for (AdrsField field :
                 {AdrsField::CustomCode, AdrsField::Tel, AdrsField::Pos, AdrsField::JisCode,
                  AdrsField::CorpKana, AdrsField::EmployeeNo, AdrsField::NameKana})
                setText(c, field, key);
            for (AdrsField field : AdrsKeywordFields)
                setText(c, field, key);
        });
    reload();
    // Ascending by key: 0 is RecNo 6, 1 is RecNos 2 and 4 with the tie kept in RecNo order, then 3
    // is RecNo 1, 4 is RecNo 3, 5 is RecNo 5. Order 0 is posting order and follows RecNo.
    const QVector<std::int32_t> byKey = {6, 2, 4, 1, 3, 5};
    const QVector<std::int32_t> byRecNo = {1, 2, 3, 4, 5, 6};
    // Each new order starts ascending, even though the previous pass left the list descending.
    for (int order = 0; order < SortOrderCount; ++order) {
        list.cbxSort->setCurrentIndex(order);
        list.cbxSortClick();
        EXPECT_TRUE(list.Book.SortDir());
        const QVector<std::int32_t> ascending = rowsOf(list);
        EXPECT_EQ(ascending, order == 0 ? byRecNo : byKey) << "order " << order;
        list.sbtnSortDirectionClick();
        EXPECT_FALSE(list.Book.SortDir());
        EXPECT_EQ(list.sbtnSortDirection->toolTip(), "表示方向： 降順");
        // Descending is the exact reverse, ties included, so RecNo 4 comes before RecNo 2.
        QVector<std::int32_t> reversed(ascending.rbegin(), ascending.rend());
        EXPECT_EQ(rowsOf(list), reversed) << "order " << order;
    }
}

// After a new order of the same rows the list starts at the top with the first row selected,
// or shows the row of the record being read, and nothing else is selected.
TEST_F(AddressListTest, ANewOrderShowsTheTopOrTheRecordBeingRead) {
    // With 300 rows scrolled to the bottom and row 299 selected, reversing the order scrolls back
    // to row 0 and selects it alone.
    TAddressList& list = openWindow();
    addNamedRecords(300);
    reload();
    list.lvAddress->scrollToBottom();
    list.Book.SelectRow(299, true, true);
    list.sbtnSortDirectionClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.lvAddress->rowAt(QPoint(1, 1)), 0);
    EXPECT_EQ(list.lvAddress->verticalScrollBar()->value(), 0);
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{0});

    TAddressRecord record;
    // Reading row 150 makes its record the one being read; reversed, its row becomes 299 - 150 =
    // 149, which must be current, selected and within the visible rows.
    ASSERT_TRUE(list.ReadRowRecord(150, record));
    const std::int32_t read = list.Book.GetRowRecNo(150);
    list.sbtnSortDirectionClick();
    QCoreApplication::processEvents();
    const int row = list.Book.FindRowByRecNo(read);
    EXPECT_EQ(row, 149);
    EXPECT_EQ(list.Book.CurrentRow(), row);
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{row});
    const int top = list.lvAddress->rowAt(QPoint(1, 1));
    EXPECT_LE(top, row);
    EXPECT_LT(row, top + list.lvAddress->visibleRowCount());
}

TEST_F(AddressListTest, TheGroupFilterKeepsTheCurrentRecordsRow) {
    TAddressList& list = openWindow();
    // Groups for RecNos 1 to 5 are 0, 2, 0, 2, 5.
    for (int group : {0, 2, 0, 2, 5})
        addRecord([group](TableCursor& c) { adrsField(c, AdrsField::Group).setInteger(group); });
    reload();
    TAddressRecord record;
    ASSERT_TRUE(list.ReadRowRecord(3, record)); // RecNo 4, group 2
    // With only group 2 shown the rows are RecNos 2 and 4, and RecNo 4, the record being read,
    // stays current at row 1.
    list.cbxGroup->setCurrentIndex(3);          // group 2
    list.cbxGroupClick();
    EXPECT_EQ(rowsOf(list), (QVector<std::int32_t>{2, 4}));
    EXPECT_EQ(list.Book.CurrentRow(), 1);
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{1});
    // RecNo 4 is not among the rows without a group, so no row is current and the first row is
    // selected instead.
    list.cbxGroup->setCurrentIndex(1); // without a group
    list.cbxGroupClick();
    EXPECT_EQ(rowsOf(list), (QVector<std::int32_t>{1, 3}));
    EXPECT_EQ(list.Book.CurrentRow(), -1);
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{0});
}

// After 300 rows are shown, fewer than 60 rows have their cells computed, yet the last row's first
// cell is still read on request.
TEST_F(AddressListTest, OnlyTheRowsShownAreComputed) {
    TAddressList& list = openWindow();
    addNamedRecords(300);
    reload();
    QCoreApplication::processEvents();
    EXPECT_GT(list.Book.listModel().ComputedRowCount(), 0);
    EXPECT_LT(list.Book.listModel().ComputedRowCount(), 60);
    EXPECT_EQ(cell(299, 0), "300");
}

// A painted screen reads its rows together through the order's index: each painted row shows
// the texts it shows when read alone, in either direction, at the top and at the bottom, and in
// a group whose rows lie far apart in the index.
TEST_F(AddressListTest, APaintedScreenShowsTheTextsOfItsOwnRows) {
    TAddressList& list = openWindow();
    // Adding inside one batch commits the 300 records together; RecNos 1 to 3 and 281 to 300 go
    // into group 2, so the group's rows lie at both ends of the index.
    DMZelmot215->AdrsTable->beginBatch();
    for (int i = 1; i <= 300; ++i)
        addRecord([i](TableCursor& c) {
            setText(c, AdrsField::CorpKanji, "会社" + std::to_string(i));
            setText(c, AdrsField::NameKana, "ｱ" + std::to_string(i));
            adrsField(c, AdrsField::Group).setInteger(i <= 3 || i > 280 ? 2 : 0);
        });
    DMZelmot215->AdrsTable->commitBatch();
    reload();
    struct Case {
        const char* what;
        int order;
        bool descending;
        // The group combo row, with 0 showing every group and 3 showing group 2.
        int groupChoice; // the group combo's row: 0 every group, 3 group 2
        bool atBottom;
    };
    const std::vector<Case> cases = {
        {"by name", 7, false, 0, false},
        {"by name, descending, at the bottom", 7, true, 0, true},
        {"group 2 by name", 7, false, 3, false},
        {"posting order, at the bottom", 0, false, 0, true},
    };
    TOpenBookModel& model = list.Book.listModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.cbxGroup->setCurrentIndex(c.groupChoice);
        list.cbxGroupClick();
        list.cbxSort->setCurrentIndex(c.order);
        list.cbxSortClick();
        // SortDir is true for ascending, so a click is needed exactly when it equals the wanted
        // descending flag.
        if (list.Book.SortDir() == c.descending)
            list.sbtnSortDirectionClick();
        if (c.atBottom)
            list.lvAddress->scrollToBottom();
        // Dropping the computed cells first makes the count below measure only what the paint
        // computes.
        model.RefreshCells();
        const int before = model.ComputedRowCount();
        // Grabbing the viewport paints it; the painted rows must be computed together, at least
        // one per shown row and at most one more for a partly visible row.
        list.lvAddress->viewport()->grab();
        const int first = list.lvAddress->rowAt(QPoint(1, 1));
        // Near the bottom fewer rows remain than fit the view, so shown is limited to the rows
        // after first.
        const int shown =
            std::min(list.lvAddress->visibleRowCount(), list.Book.GetRowCount() - first);
        ASSERT_GE(first, 0);
        EXPECT_GE(model.ComputedRowCount() - before, shown);
        EXPECT_LE(model.ComputedRowCount() - before, shown + 1);
        QList<QStringList> painted;
        for (int row = first; row < first + shown; ++row)
            painted << model.RowTexts(row);
        // Dropping the cells again makes RowTexts read each row alone, which must give the same
        // texts the painted batch gave.
        model.RefreshCells();
        for (int row = first; row < first + shown; ++row) {
            EXPECT_FALSE(painted[row - first].isEmpty()) << "row " << row;
            EXPECT_EQ(model.RowTexts(row), painted[row - first]) << "row " << row;
        }
    }
}

// Switching off administrator mode clears the flag, gives the action its entry text back and tells
// the registered record editor once.
TEST_F(AddressListTest, LeavingAdministratorModeTellsTheRecordEditor) {
    TAddressList& list = openWindow();
    auto* editor = registerStandIn<EditorStandIn>(RecordEditorWindowName);
    programState().AdminMode = true;
    list.actSwitchAdminModeExecute();
    EXPECT_FALSE(programState().AdminMode);
    EXPECT_EQ(list.actSwitchAdminMode->text(), "管理者モードへの移行(&A)...");
    EXPECT_EQ(editor->AdminModeApplied, 1);
}

// F5 and the administrator-mode switch reload the list and keep the row the user chose, so a
// Delete right after acts on it.
TEST_F(AddressListTest, ReloadingKeepsTheSelectedRow) {
    TAddressList& list = openWindow();
    addNamedRecords(12);
    reload();
    programState().AdminPassword = AnsiString::fromAscii("set");
    const std::pair<const char*, std::function<void()>> reloads[] = {
        {"F5", [&] { list.actReload->trigger(); }},
        {"administrator mode off",
         [&] {
             programState().AdminMode = true;
             list.actSwitchAdminModeExecute();
         }},
    };
    // Row 6 is selected alone before each reload, so the check shows that row came through the
    // reload rather than staying from the previous pass.
    for (const auto& [what, run] : reloads) {
        list.Book.SelectRow(6, true, false);
        run();
        EXPECT_EQ(list.Book.SelectedRows(), QList<int>{6}) << what;
    }
    // F5 is bound to the reload action.
    EXPECT_EQ(list.actReload->shortcut(), QKeySequence(Qt::Key_F5));
}

TEST_F(AddressListTest, RenamingAGroupReachesTheEditorAndTheTablePrint) {
    TAddressList& list = openWindow();
    addNamedRecords(3);
    reload();
    list.Book.SelectRow(2, true, false);
    auto* editor = registerStandIn<EditorStandIn>(RecordEditorWindowName);
    auto* print = registerStandIn<ClientStandIn>(ListPrintWindowName);
    const WhenModal<TGruopEdit> rename([](TGruopEdit& dialog) {
        dialog.edtGroup[1]->setText("家族");
        dialog.btnOk->click();
    });
    list.actEditGroup->trigger();
    EXPECT_EQ(editor->GroupNamesApplied, 1);
    EXPECT_EQ(print->PreviewRefreshes, 1);
    EXPECT_TRUE(list.cbxGroup->itemText(3).contains("家族"));
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{2});
}

// A data folder whose history file is damaged cannot be connected: the window says why and
// nothing can be registered into the book it could not open.
TEST_F(AddressListTest, AFailedConnectIsReportedAndNothingCanBeSavedIntoTheBook) {
    // With the history file damaged, opening the window shows exactly one message, which starts
    // with the connection failure text and names the file.
    damageHistoryFile("Post.mtd");
    ScriptedMessageBoxes boxes;
    boxes.expect(QString());
    TAddressList& list = openWindow();
    ASSERT_EQ(boxes.requests().size(), 1u);
    const QString message = boxes.requests().at(0).text;
    EXPECT_TRUE(message.startsWith("アドレス帳のデータフォルダーに接続できませんでした"))
        << message.toStdString();
    EXPECT_TRUE(message.contains("Post.mtd")) << message.toStdString();
    // Nothing is loaded, actions that would register records are disabled and the table object is
    // left unset.
    EXPECT_EQ(list.Book.GetRowCount(), 0);
    EXPECT_FALSE(list.actNumerSearch->isEnabled());
    EXPECT_FALSE(list.actImportFile->isEnabled());
    EXPECT_FALSE(DMZelmot215->AdrsTable);
}

// Row 3 is read and so selected, then rows 1 and 4 are added: RecNos 2, 4 and 5 are deleted,
// leaving 1, 3 and 6.
TEST_F(AddressListTest, DeletingThreeRows) {
    TAddressList& list = openWindow();
    addNamedRecords(6);
    reload();
    auto* editor = registerStandIn<EditorStandIn>(RecordEditorWindowName);
    auto* layout = registerStandIn<ClientStandIn>(LayoutEditorWindowName);
    TAddressRecord record;
    ASSERT_TRUE(list.ReadRowRecord(3, record)); // the editor shows RecNo 4
    // The editor shows RecNo 4, one of the deleted records, so the list must tell it to skip its
    // save question and close it.
    editor->RecNo = 4;
    list.Book.SelectRow(1, false, false);
    list.Book.SelectRow(4, false, false);
    ScriptedMessageBoxes boxes;
    boxes.expect("選択したデータを削除します  \r\nよろしいですか？  ", MessageBoxResult::Yes);
    list.actDelete->trigger();
    // The question defaults to No, so pressing Enter does not delete.
    EXPECT_EQ(boxes.requests().at(0).flags, MessageBoxFlags::YesNoDefaultNo);
    EXPECT_EQ(rowsOf(list), (QVector<std::int32_t>{1, 3, 6}));
    EXPECT_EQ(layout->Deleted, (QVector<std::int32_t>{2, 4, 5}));
    // After the deletion the selection moves to row 1, now RecNo 3, and no row is current.
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{1});
    EXPECT_EQ(list.Book.CurrentRow(), -1);
    EXPECT_TRUE(editor->SkipConfirm);
    // The editor's close is only processed once pending events run, after which it is no longer
    // registered.
    QCoreApplication::processEvents();
    EXPECT_EQ(findModelessWindow(RecordEditorWindowName), nullptr);
}

TEST_F(AddressListTest, DeletingIsCancelledByNo) {
    TAddressList& list = openWindow();
    addNamedRecords(2);
    reload();
    list.Book.SelectRow(0, true, false);
    ScriptedMessageBoxes boxes;
    // Answering No deletes nothing.
    boxes.expect("選択したデータを削除します  \r\nよろしいですか？  ", MessageBoxResult::No);
    list.actDelete->trigger();
    EXPECT_EQ(list.Book.GetRowCount(), 2);
}

TEST_F(AddressListTest, ARecordThatCannotBeDeletedIsReported) {
    // The book's file with a rule that refuses to delete its third record.
    {
        const QString path = programState().AdrsFolder + "Book1/Adrs.DB";
        Table::create(path, AdrsTableSchema());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER keep BEFORE DELETE ON records WHEN old.rowid = 3 "
                               "BEGIN SELECT RAISE(ABORT, 'kept'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    TAddressList& list = openWindow();
    addNamedRecords(4);
    reload();
    // Rows 1 to 3 are RecNos 2, 3 and 4; RecNo 3 is refused, so RecNos 1 and 3 remain and one
    // failure is reported with the Stop style.
    for (int row : {1, 2, 3})
        list.Book.SelectRow(row, false, false);
    ScriptedMessageBoxes boxes;
    boxes.expect("選択したデータを削除します  \r\nよろしいですか？  ", MessageBoxResult::Yes)
        .expect("削除できなかったデータが 1 件あります  ");
    list.actDelete->trigger();
    EXPECT_EQ(rowsOf(list), (QVector<std::int32_t>{1, 3}));
    EXPECT_EQ(boxes.requests().at(1).flags, MessageBoxFlags::Stop);
}

// Switching books closes the old table before opening the new one, so the open count stays 1;
// Book2 is empty and Book1 comes back with its three rows.
TEST_F(AddressListTest, SwitchingBooksReopensTheTable) {
    TAddressList& list = openWindow();
    addNamedRecords(3);
    reload();
    auto choose = [&](const char* book) {
        // Picks the chooser's item whose first column is the wanted book name, then confirms.
        const WhenModal<TAddressSelect> chooser([book](TAddressSelect& select) {
            for (int i = 0; i < select.lvAdrs->topLevelItemCount(); ++i)
                if (select.lvAdrs->topLevelItem(i)->text(0) == book)
                    select.lvAdrs->setCurrentItem(select.lvAdrs->topLevelItem(i));
            select.btnOk->click();
        });
        list.actOpen->trigger();
    };
    choose("Book2");
    EXPECT_EQ(toWide(programState().AdrsName), "Book2");
    EXPECT_EQ(list.windowTitle(), QString(ProductTitle) + " - Book2");
    EXPECT_EQ(DMZelmot215->AdrsOpenCount, 1);
    EXPECT_EQ(list.Book.GetRowCount(), 0);
    choose("Book1");
    EXPECT_EQ(DMZelmot215->AdrsOpenCount, 1);
    EXPECT_EQ(list.Book.GetRowCount(), 3);
    EXPECT_EQ(cell(2, 0), "3");
}

TEST_F(AddressListTest, ABookThatCannotOpenLeavesAnEmptyList) {
    TAddressList& list = openWindow();
    addNamedRecords(3);
    reload();
    // Removing Book2's folder makes its open fail after Book1 has already closed.
    QDir(programState().AdrsFolder + "Book2").removeRecursively();
    ScriptedMessageBoxes boxes;
    boxes.expect("アドレス帳ファイルがオープンできませんでした  ");
    const WhenModal<TAddressSelect> chooser([](TAddressSelect& select) {
        select.lvAdrs->setCurrentItem(select.lvAdrs->topLevelItem(1));
        select.btnOk->click();
    });
    list.actOpen->trigger();
    EXPECT_EQ(list.Book.GetRowCount(), 0);
    EXPECT_EQ(cell(0, 0), "");
    // No book is open, and the caption names none.
    EXPECT_EQ(list.windowTitle(), QString(ProductTitle));
    // The failed open counts until the window closes, as every open does.
    EXPECT_EQ(DMZelmot215->AdrsOpenCount, 1);
    // Resetting the window closes it, and only then does the count drop to 0.
    window.reset();
    EXPECT_EQ(DMZelmot215->AdrsOpenCount, 0);
}

// The order of the books is written when the window goes; a file that cannot be written is told,
// naming it and why, not only logged.
TEST_F(AddressListTest, AnOrderOfBooksThatCannotBeWrittenIsToldWhenTheWindowGoes) {
    // A folder with the settings file's name makes writing the order of books fail when the window
    // closes.
    openWindow();
    const QString file = programState().AdrsFolder + "AdrsMng.ini";
    ASSERT_TRUE(QDir().mkpath(file));
    ScriptedMessageBoxes boxes;
    // The message names the file in native separators and gives the reason, and the folder is left
    // as it was.
    boxes.expect("アドレス帳の並び順を保存できませんでした  \r\n" + QDir::toNativeSeparators(file) +
                 "  \r\n同じ名前のフォルダーがあります  ");
    window.reset();
    EXPECT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(QFileInfo(file).isDir());
}

// A name no book has is told before anything closes: the open book stays open under its caption.
TEST_F(AddressListTest, ABookNoLongerThereIsToldAndTheOpenBookStays) {
    // The chooser is accepted with a book name no book has, so the list reports it before closing
    // anything and Book1 stays open at index 0 with its three rows.
    TAddressList& list = openWindow();
    addNamedRecords(3);
    reload();
    ScriptedMessageBoxes boxes;
    boxes.expect("アドレス帳 'Gone' が見つからないため開けませんでした  ");
    const WhenModal<TAddressSelect> chooser([](TAddressSelect& select) {
        select.rules().BookName = AnsiString::fromAscii("Gone");
        select.rules().BookChanged = true;
        select.accept();
    });
    list.actOpen->trigger();
    EXPECT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(list.windowTitle(), QString(ProductTitle) + " - Book1");
    EXPECT_EQ(toWide(programState().AdrsName), "Book1");
    EXPECT_EQ(programState().CurrentBook, 0);
    EXPECT_EQ(DMZelmot215->AdrsOpenCount, 1);
    EXPECT_EQ(list.Book.GetRowCount(), 3);
}

// A name over the limit in the chooser is told and edited again as typed; shortened, it is
// checked when its edit ends, and OK then opens the book under the name it now has, in its own
// folder, and the caption names it.
TEST_F(AddressListTest, OkAfterAShortenedBookNameOpensThatBook) {
    TAddressList& list = openWindow();
    // 50 characters of this one wide character is the longest name allowed; the chooser is given
    // 51.
    const QString cut(50, QChar(0x9AD9));
    ScriptedMessageBoxes boxes;
    boxes.expect("アドレス帳の名前の長さは全角で５０文字分までです  ");
    // Waits for the inline name editor inside the chooser's list and returns it, or nullptr if it
    // never becomes visible, in which case the steps that use it are skipped and the later checks
    // fail.
    const auto captionEditor = [](TAddressSelect& select) {
        QLineEdit* editor = nullptr;
        return QTest::qWaitFor([&] {
            editor = select.lvAdrs->viewport()->findChild<QLineEdit*>();
            return editor && editor->isVisible();
        })
                   ? editor
                   : nullptr;
    };
    const WhenModal<TAddressSelect> chooser([&](TAddressSelect& select) {
        select.lvAdrs->setCurrentItem(select.lvAdrs->topLevelItem(1));
        select.actRename->trigger();
        if (QLineEdit* editor = captionEditor(select)) {
            editor->setText(QString(51, QChar(0x9AD9)));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        // The over-long name must raise exactly one message before the edit is tried again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.requests().size() == 1; }));
        // The edit opens again with the name as typed; shortened, Enter there takes it.
        QTest::qWait(50);
        if (QLineEdit* editor = captionEditor(select)) {
            EXPECT_EQ(editor->text(), QString(51, QChar(0x9AD9)));
            // End then Backspace removes the 51st character, leaving the 50-character name, and
            // Return ends the edit so the name is checked again.
            QTest::keyClick(editor, Qt::Key_End);
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QTest::qWait(50);
        select.btnOk->click();
    });
    // OK opens the renamed second book: the caption and program state carry the 50-character name,
    // CurrentBook is 1 and the table sits in Book2's own folder.
    list.actOpen->trigger();
    EXPECT_EQ(list.windowTitle(), QString(ProductTitle) + " - " + cut);
    EXPECT_EQ(toWide(programState().AdrsName), cut);
    EXPECT_EQ(programState().CurrentBook, 1);
    EXPECT_EQ(DMZelmot215->AdrsOpenCount, 1);
    EXPECT_TRUE(QFileInfo::exists(programState().AdrsFolder + "Book2/Adrs.DB"));
}

TEST_F(AddressListTest, SendersAndTheirRecords) {
    TAddressList& list = openWindow();
    addNamedRecords(2);
    reload();
    ASSERT_TRUE(DMZelmot215->OpenSenderTable());
    // Two senders are posted straight into the sender table; the first title has spaces around it,
    // which LoadSenderList drops.
    for (const char* title : {" 本社 ", "支店"}) {
        TableCursor cursor(*DMZelmot215->SenderTable);
        cursor.append();
        senderField(cursor, SenderField::Title).setString(ansiFromUtf8(title));
        cursor.post();
    }
    DMZelmot215->CloseSenderTable();
    auto* editor = registerStandIn<EditorStandIn>(RecordEditorWindowName);
    // Loading reads both senders, gives the second RecNo 2, tells the record editor once and
    // leaves the sender table closed, so SenderOpenCount is 0.
    list.Book.LoadSenderList();
    ASSERT_EQ(list.Book.GetSenderCount(), 2);
    EXPECT_EQ(list.Book.GetSenderTitle(0), "本社");
    EXPECT_EQ(list.Book.GetSenderRecNo(1), 2);
    EXPECT_EQ(editor->SenderListUpdates, 1);
    EXPECT_EQ(DMZelmot215->SenderOpenCount, 0);

    // The print dialogs offer the window's senders while it offers them, none afterwards.
    {
        // Dialogs created while the scoped list is offered list the book's senders with their
        // RecNos as item data; one created after the scope ends lists none.
        BookSenders senders(list.Book);
        const ScopedSenderList offered(&senders);
        TSenderSettingDialog dialog;
        ASSERT_EQ(dialog.cbxSender->count(), 2);
        EXPECT_EQ(dialog.cbxSender->itemText(0), "本社");
        EXPECT_EQ(dialog.cbxSender->itemData(1).toInt(), 2);
    }
    EXPECT_EQ(TSenderSettingDialog().cbxSender->count(), 0);

    TAddressRecord record;
    ASSERT_TRUE(list.ReadRowRecord(1, record));
    editor->RecNo = 2;
    // Setting sender 1 on RecNo 2, the record the editor shows, reaches the editor and is written
    // to the record, as the fresh read shows.
    list.Book.SetRecordSender(2, 1);
    EXPECT_EQ(editor->SenderSet, 1);
    ASSERT_TRUE(list.ReadRowRecord(1, record));
    EXPECT_EQ(record.Sender, 1);
    list.Book.SetRecordSender(99, 2); // not in the book: nothing
    EXPECT_EQ(editor->SenderSet, 1);
}

// Updated RecNos reach followers in the order given, and listChanged fires only when the first
// selected row changes: selecting row 1 fires it once, adding row 2 does not.
TEST_F(AddressListTest, NoticesReachTheEditorsAndFollowers) {
    TAddressList& list = openWindow();
    addNamedRecords(3);
    reload();
    auto* label = registerStandIn<ClientStandIn>(LabelEditorWindowName);
    auto* copy = registerStandIn<ClientStandIn>(CopyWindowName);
    list.Book.NotifyRecordsUpdated({3, 1});
    EXPECT_EQ(label->Updated, (QVector<std::int32_t>{3, 1}));
    list.Book.SelectRow(1, true, false);
    EXPECT_EQ(label->ListChanges, 1);
    EXPECT_GE(copy->DataCounts, 1);
    list.Book.SelectRow(2, false, false); // the first selected row stays 1
    EXPECT_EQ(label->ListChanges, 1);
}

} // namespace

namespace {

// Sample records of invented people and firms, as a user's book holds them.
void addSampleRecords(AddressListFixture& fixture) {
    // One record's texts; every field is a narrow UTF-8 literal converted when stored.
    struct Sample {
        int group;
        const char *tel, *pos, *tdfkn, *adrs1, *adrs2, *corp, *name, *kana, *pubDate, *mark;
    };
    const std::vector<Sample> samples = {
        {1, "0312345678", "1040061", "東京都", "中央区", "銀杏町1-2-3", "株式会社みどり商会",
         "山田 太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", "201904", "★"},
        {2, "0667890123", "5300001", "大阪府", "北区", "若葉台4-5", "", "川村 花子", "ｶﾜﾑﾗ ﾊﾅｺ", "",
         ""},
        {0, "0112223333", "0600042", "北海道", "札幌市中央区", "大通西7", "北星運輸有限会社",
         "森 一郎", "ﾓﾘ ｲﾁﾛｳ", "201512", "●"},
        {1, "0924445555", "8100001", "福岡県", "福岡市中央区", "天神2-2", "", "石井 由美", "ｲｼｲ ﾕﾐ",
         "", ""},
        {3, "0455556666", "2200012", "神奈川県", "横浜市西区", "梅林3-1", "港南精機株式会社",
         "中野 健", "ﾅｶﾉ ｹﾝ", "202001", ""},
    };
    // Records are posted in this order, so their RecNos and rows in posting order follow the
    // vector.
    for (const Sample& s : samples)
        fixture.addRecord([&s](TableCursor& c) {
            adrsField(c, AdrsField::Group).setInteger(s.group);
            for (auto [field, text] : std::initializer_list<std::pair<AdrsField, const char*>>{
                     {AdrsField::Tel, s.tel},
                     {AdrsField::Pos, s.pos},
                     {AdrsField::Tdfkn, s.tdfkn},
                     {AdrsField::Adrs1, s.adrs1},
                     {AdrsField::Adrs2, s.adrs2},
                     {AdrsField::CorpKanji, s.corp},
                     {AdrsField::NameKana, s.kana},
                     {AdrsField::PubDate, s.pubDate},
                     {AdrsField::SymbolMark, s.mark}})
                adrsField(c, field).setString(ansiFromUtf8(text));
            // The kanji name is stored through EncodeWideText while the other texts go through
            // ansiFromUtf8.
            adrsField(c, AdrsField::NameKanji).setString(EncodeWideText(QString::fromUtf8(s.name)));
            adrsField(c, AdrsField::SymbolColor).setInteger(0x0000C0);
            adrsField(c, AdrsField::TelDiv).setInteger(s.group == 1 ? 3 : 0);
        });
}

// How many pixels of the area are close to the colour.
int pixelsNear(const QImage& image, const QRect& area, const QColor& color) {
    // Counts pixels whose red, green and blue each differ from the colour by less than 40; QRect's
    // right and bottom are inclusive, so every pixel of the area is counted.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) < 40 &&
                std::abs(pixel.green() - color.green()) < 40 &&
                std::abs(pixel.blue() - color.blue()) < 40)
                ++count;
        }
    return count;
}

TEST_F(AddressListTest, SampleBookScreenshotAndSearchWordColours) {
    // Group names are set before the window opens, and FillGroupCombo runs after the records are
    // added, so the combo shows them for the screenshot.
    programState().GroupNames[1] = ansiFromUtf8("取引先");
    programState().GroupNames[2] = ansiFromUtf8("友人");
    TAddressList& list = openWindow();
    addSampleRecords(*this);
    list.FillGroupCombo();
    reload();
    list.Book.SelectRow(0, true, false);
    list.lvAddress->setFocus();
    list.resize(1000, 360);
    QCoreApplication::processEvents();
    saveScreenshot(list, "TAddressList");

    // The search word matches the first address part of samples 1, 3 and 4; sample 2 has a
    // different ward.
    list.SearchWord = "中央区";
    list.UpdateListColor();
    const QImage image = list.lvAddress->viewport()->grab().toImage();
    const int rowHeight = list.lvAddress->rowHeightOfList();
    // Row 0 is selected and matches, row 2 matches unselected, row 1 does not match; row 3 also
    // matches but is not checked.
    const QRect row0(0, 0, image.width(), rowHeight);             // selected: yellow
    const QRect row2(0, 2 * rowHeight, image.width(), rowHeight); // not selected: blue
    const QRect row1(0, rowHeight, image.width(), rowHeight);     // no match
    // The grabbed image is in device pixels, so each logical row rectangle is scaled by the ratio
    // before counting; at a ratio of 2, row 2 starts at y = 4 row heights.
    const qreal ratio = image.devicePixelRatio();
    auto scaled = [ratio](const QRect& r) { return QRect(r.topLeft() * ratio, r.size() * ratio); };
    EXPECT_GT(pixelsNear(image, scaled(row0), QColor(255, 255, 0)), 0);
    EXPECT_GT(pixelsNear(image, scaled(row2), QColor(0, 0, 255)), 0);
    EXPECT_EQ(pixelsNear(image, scaled(row1), QColor(0, 0, 255)), 0);
    saveScreenshot(list, "TAddressList-search");
}

TEST_F(AddressListTest, DraggingSelectsTheRange) {
    TAddressList& list = openWindow();
    addNamedRecords(8);
    reload();
    QWidget* viewport = list.lvAddress->viewport();
    const int rowHeight = list.lvAddress->rowHeightOfList();
    auto at = [&](int row) { return QPointF(20, row * rowHeight + rowHeight / 2); };
    // Sends a left-button event at the middle of a row; presses and moves report the button as
    // held, the release reports no buttons.
    auto send = [&](QEvent::Type type, int row, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at(row), viewport->mapToGlobal(at(row)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, 1, Qt::LeftButton);
    // Pressing starts a drag at its row and moving updates its end row; rows in between are
    // painted as selected and focus follows the pointer before any selection changes.
    EXPECT_EQ(list.DragStartRow, 1);
    send(QEvent::MouseMove, 3, Qt::LeftButton);
    EXPECT_EQ(list.DragEndRow, 3);
    EXPECT_TRUE(list.RowHighlighted(2)); // painted as selected while dragging
    EXPECT_EQ(list.Book.GetFocusedRow(), 3);
    // Releasing over row 4 selects rows 1 to 4, even though the last move was over row 3, and ends
    // the drag.
    send(QEvent::MouseButtonRelease, 4, Qt::NoButton);
    EXPECT_EQ(list.Book.SelectedRows(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.DragStartRow, -1);
    EXPECT_EQ(list.stbarInfo[3]->text(), "選択件数： 4");

    // A press and release on the same row selects that row alone, replacing the dragged range.
    send(QEvent::MouseButtonPress, 6, Qt::LeftButton); // a plain click selects its row alone
    send(QEvent::MouseButtonRelease, 6, Qt::NoButton);
    EXPECT_EQ(list.Book.SelectedRows(), QList<int>{6});
}

TEST_F(AddressListTest, TheNarrowingPanelAndTheEditorsBackground) {
    TAddressList& list = openWindow();
    EXPECT_TRUE(list.stbarInfo[2]->text().isEmpty());
    struct Case {
        bool suspended;
        int conditions;
        int duplicate;
        const char* text;
    };
    // The panel names narrowing when conditions exist, otherwise duplicate display when a
    // duplicate item is set, each with its own text when suspended; with neither it is empty,
    // suspended or not.
    for (const Case& c : std::vector<Case>{{false, 2, 0, "絞り込み中"},
                                           {false, 0, 1, "重複表示中"},
                                           {true, 1, 0, "絞り込み無効"},
                                           {true, 0, 0, "重複表示無効"},
                                           {false, 0, 0, ""}}) {
        list.actDisableSearch->setChecked(c.suspended);
        list.NarrowConditions.assign(static_cast<std::size_t>(c.conditions), TNarrowCondition{});
        list.DuplicateItems[0] = c.duplicate;
        list.UpdateNarrowingPanel();
        EXPECT_EQ(list.stbarInfo[2]->text(), QString::fromUtf8(c.text));
    }
    programState().ListBackgroundPaint = true;
    programState().ListBackgroundColor = 0x00C0FFFF; // COLORREF: a light yellow
    // The window's own background is taken before any editor is registered, for the comparisons
    // below.
    const QColor window = list.ListBackground();
    auto* editor = registerStandIn<EditorStandIn>(RecordEditorWindowName);
    // With an editor registered whose Source and Loaded are both 1, the stored colour is used:
    // COLORREF keeps red in the low byte, so 0x00C0FFFF gives red 255, green 255, blue 192.
    EXPECT_EQ(list.ListBackground(), QColor(255, 255, 192));
    editor->Source = 0;
    EXPECT_EQ(list.ListBackground(), window);
    editor->Source = 1;
    editor->Loaded = 0;
    EXPECT_EQ(list.ListBackground(), window);
}

} // namespace

namespace {

// Showing a column while rows are already computed must rebuild the columns: one more column, the
// new one at position 2 with its cell texts, and fit widths for every column.
TEST_F(AddressListTest, ColumnsRebuiltWhileRowsAreShown) {
    TAddressList& list = openWindow();
    addNamedRecords(20);
    reload();
    list.lvAddress->viewport()->grab();
    ASSERT_GT(list.Book.listModel().ComputedRowCount(), 0);
    const int columns = list.Book.GetColumnCount();
    ASSERT_FALSE(list.Book.Columns()[2].Visible); // 顧客コード
    showColumn(2);
    // Painting again after the rebuild makes the list compute cells for the new column layout.
    list.RefreshList(true, false, true);
    list.lvAddress->viewport()->grab();
    EXPECT_EQ(list.Book.GetColumnCount(), columns + 1);
    EXPECT_EQ(list.Book.GetColumnId(2), 2);
    EXPECT_EQ(cell(0, 2), "C1");
    EXPECT_EQ(list.Book.listModel().FitWidths().size(), columns + 1);
}

} // namespace

namespace {

TEST_F(AddressListTest, ANewKeywordCaptionReachesTheHeaderAndTheSortCombo) {
    TAddressList& list = openWindow();
    addNamedRecords(3);
    // Column 34 is keyword 1; the list's header shows its default caption before the dialog runs.
    showColumn(34); // keyword 1
    list.RefreshList(true, true, false);
    const int column = list.Book.VisibleColumns().indexOf(34);
    ASSERT_GE(column, 0);
    EXPECT_EQ(list.Book.model()->headerData(column, Qt::Horizontal).toString(), "キーワード１");
    const WhenModal<TKeywordEdit> edit([](TKeywordEdit& dialog) {
        dialog.edtCaptions[0]->setText("顧客区分");
        dialog.btnOk->click();
    });
    // The new caption reaches the header at the same column position and names sort order 8 with
    // the order suffix.
    list.actKeywordEdit->trigger();
    EXPECT_EQ(list.Book.model()->headerData(column, Qt::Horizontal).toString(), "顧客区分");
    EXPECT_EQ(list.cbxSort->itemText(8), "顧客区分順");
}

TEST_F(AddressListTest, TheColumnsDialogChangesTheListAndItsSettings) {
    TAddressList& list = openWindow();
    addNamedRecords(3);
    reload();
    // Checking the hidden column 2 and moving it to the top makes it the list's first column.
    const WhenModal<THeaderSelect> select([](THeaderSelect& dialog) {
        dialog.lvHeader->setCurrentRow(2); // 顧客コード, hidden by default
        dialog.lvHeader->item(2)->setCheckState(Qt::Checked);
        dialog.bbtnTop->click();
        dialog.btnOk->click();
    });
    list.actViewColumn->trigger();
    EXPECT_EQ(list.Book.GetColumnId(0), 2);
    EXPECT_EQ(cell(1, 0), "C2");
    // The settings are read from the file only after the window has written them: the column order
    // starts with 2 and the first column is shown.
    window.reset(); // the settings are written when the window closes
    const IniFile ini(programState().DataFolder + "AdrsList.ini");
    EXPECT_TRUE(
        toWide(ini.ReadString("HEADER", "HeaderIndex", AnsiString())).startsWith("2,0,1,3"));
    EXPECT_TRUE(toWide(ini.ReadString("HEADER", "HeaderView", AnsiString())).startsWith("1,"));
}

} // namespace

TEST_F(AddressListTest, DefaultColumnsShowAWholeNumberAndNameInTheFaceInUse) {
    // The hyphen library must load so the telephone number is shown hyphenated.
    const ProgramHyphenLibrary hyphens;
    ASSERT_EQ(hyphens.result(), HyphenLoadResult::Loaded);
    TAddressList& list = openWindow();
    addRecord([](TableCursor& c) {
        adrsField(c, AdrsField::Tel).setString(AnsiString::fromAscii("0336570777"));
        adrsField(c, AdrsField::Portable1).setString(AnsiString::fromAscii("09012345678"));
        adrsField(c, AdrsField::NameKanji)
            .setString(EncodeWideText(QString::fromUtf8("長谷川　由美子")));
    });
    showColumn(7); // 携帯番号1
    list.RefreshList(true, true, false);
    const QFontMetrics metrics(list.lvAddress->font());
    // The gap is 6 pixels scaled to the screen, left on each side of a cell's text.
    const int gap = ScaleToScreenDpi(6, true);
    // Each cell leaves its width less two gaps for the text, which must not be cut off.
    const auto roomOf = [&](int id) {
        return list.lvAddress->columnWidth(list.Book.VisibleColumns().indexOf(id)) - 2 * gap;
    };
    const auto shown = [&](int id) { return cell(0, list.Book.VisibleColumns().indexOf(id)); };
    EXPECT_EQ(shown(3), "03-3657-0777");
    // Telephone, mobile 1 and name columns must each fit their whole text: with a 100-pixel column
    // and a 6-pixel gap, the text may advance at most 88 pixels.
    for (const int id : {3, 7, 19})
        EXPECT_GE(roomOf(id), metrics.horizontalAdvance(shown(id))) << shown(id).toStdString();
    saveScreenshot(list, "62-list-whole-number-and-name");

    // Back to the defaults after the user narrowed a column: fitted again.
    const int fitted = list.Book.Columns()[3].Width;
    // Narrowing a column in the view writes its new width straight back into the book's column.
    list.lvAddress->setColumnWidth(list.Book.VisibleColumns().indexOf(3), 60);
    EXPECT_EQ(list.Book.Columns()[3].Width, 60);
    // Restoring the default columns fits the width again, giving back the width it had before.
    list.actInitColumn->trigger();
    EXPECT_EQ(list.Book.Columns()[3].Width, fitted);

    // A width the user stored is the user's: it is not widened.
    window.reset();
    IniFile ini(programState().DataFolder + "AdrsList.ini");
    QStringList widths;
    // One width per column, with 60 for column 3 and 100 for the rest, joined by commas as the
    // settings file stores them.
    for (int i = 0; i < ColumnCount; ++i)
        widths << (i == 3 ? "60" : "100");
    ini.WriteString("HEADER", "HeaderWidth", toAnsi(widths.join(',')));
    TAddressList& again = openWindow();
    // A stored width is only scaled to the screen, not fitted to its text, so 60 stays 60 scaled
    // even though the number needs more.
    EXPECT_EQ(again.Book.Columns()[3].Width, ScaleToScreenDpi(60, true));
}

TEST_F(AddressListTest, ToolButtonsKeepTheirCaptionsAndTheHeaderMenuOffersTheColumns) {
    TAddressList& list = openWindow();
    // Finds the tool button showing the inquiry action; its caption must stay the same whether the
    // action is enabled, disabled or its status tip changes.
    QList<QToolButton*> buttons = list.tbarTool->findChildren<QToolButton*>();
    QToolButton* inquiryButton = nullptr;
    for (QToolButton* button : buttons)
        if (button->defaultAction() == list.actInquiry)
            inquiryButton = button;
    ASSERT_NE(inquiryButton, nullptr);
    EXPECT_EQ(inquiryButton->text(), "照会");
    addNamedRecords(2);
    reload(); // enables the row actions
    EXPECT_TRUE(list.actInquiry->isEnabled());
    EXPECT_EQ(inquiryButton->text(), "照会");
    list.actInquiry->setStatusTip("changed");
    EXPECT_EQ(inquiryButton->text(), "照会");
    // The group edit button keeps its own caption even when its action is disabled.
    EXPECT_EQ(list.sbtnEditGroup->text(), "…");
    list.actEditGroup->setEnabled(false);
    EXPECT_EQ(list.sbtnEditGroup->text(), "…");

    // The column menu holds exactly the column dialog and default-column actions, and a right
    // click on the header shows it.
    EXPECT_EQ(list.pmColumn->actions(), (QList<QAction*>{list.actViewColumn, list.actInitColumn}));
    QWidget* header = list.lvAddress->header()->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 5),
                            header->mapToGlobal(QPoint(20, 5)));
    QCoreApplication::sendEvent(header, &click);
    EXPECT_TRUE(list.pmColumn->isVisible());
    list.pmColumn->close();
}

TEST_F(AddressListTest, PrintCommandsKeepOneEditorAndAskBeforeClosingAnother) {
    using namespace MessageBoxResult;
    TAddressList& list = openWindow();
    {
        // The Menu settings of the three print sections are turned off and written before any
        // print command runs.
        IniFile ini(programSettingsFile());
        for (const char* section : {"LAYOUT", "LABEL", "CARD"})
            ini.WriteBool(section, "Menu", false);
        EXPECT_TRUE(ini.UpdateFile());
    }
    const auto editor = [](const char* name) {
        return findModelessWindow<TEditorWindow>(QString::fromLatin1(name));
    };
    list.actLabelPrint->trigger();
    TEditorWindow* labels = editor(LabelEditorWindowName);
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->windowTitle(), "ラベル印刷");
    // Marking the label layout as open and modified makes the next print command ask whether to
    // save it.
    labels->Page().SetLayoutOpen(true);
    labels->Page().MarkModified();

    const QString ask = "ラベル印刷のレイアウトの変更を保存しますか？  ";
    {
        // Cancel keeps the label editor and opens nothing.
        ScriptedMessageBoxes boxes;
        // Cancel at the save question keeps the label editor and opens no layout editor.
        boxes.expect(ask, Cancel);
        list.actLayoutPrint->trigger();
    }
    EXPECT_EQ(editor(LabelEditorWindowName), labels);
    EXPECT_EQ(editor(LayoutEditorWindowName), nullptr);
    {
        // Giving the changes up closes it; the same editor class opens again for cards.
        ScriptedMessageBoxes boxes;
        // No gives up the label changes; the second box is answered Yes and the card editor opens
        // in the same editor class.
        boxes.expect(ask, No).expect(QString(), Yes);
        list.actCardPrint->trigger();
    }
    // The closed label editor is deleted later, so pending deletions are run before it is looked
    // up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor(LabelEditorWindowName), nullptr);
    TEditorWindow* cards = editor(CardEditorWindowName);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->windowTitle(), "名刺印刷");
    // Its command again brings the same window forward.
    list.actCardPrint->trigger();
    EXPECT_EQ(editor(CardEditorWindowName), cards);
    // Closes and removes every registered modeless window, so no editor outlives this run.
    destroyModelessWindows();
}
