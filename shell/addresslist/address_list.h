#pragma once

#include "common/controls/alignment.h"
#include "common/data/list_columns.h"
#include "printdialogs/printing/address_print_source.h"
#include "shell/addresslist/address_list_view.h"
#include "shell/narrowing/duplicate_rows.h"
#include "shell/narrowing/narrow_condition.h"

#include <QBitArray>
#include <QMainWindow>
#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QItemSelection;
class QMouseEvent;
class QPainter;
class QStyleOptionViewItem;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class RecordNumberModel;
class TableCursor;
class TAddressListClient;
class TEnvironment;
class TRecordEditorLink;
struct TAddressRecord;

// One sender of Sender.DB as the list offers it to the print editors and the record editor.
struct TSenderEntry {
    QString Title;
    std::int32_t RecNo = 0;
};

// The address-book window, the program's main window: the records of the open book in the
// chosen order and group, with the actions that work on them. The hidden main form runs it
// modally for the whole working life of the program.
class TAddressList : public QMainWindow, public TAddressPrintSource {
    Q_OBJECT
public:
    explicit TAddressList(QWidget* parent = nullptr);
    ~TAddressList() override;

    // Shows the window and returns when it has closed.
    void ShowModal();
    // Ends the modal run, as closing the window does.
    void EndModal();

    QToolBar* tbarTool = nullptr;
    QLabel* lblSort = nullptr;
    QComboBox* cbxSort = nullptr;
    QToolButton* sbtnSortDirection = nullptr;
    QLabel* lblGroup = nullptr;
    QComboBox* cbxGroup = nullptr;
    QToolButton* sbtnEditGroup = nullptr;
    TAddressListView* lvAddress = nullptr;
    RecordNumberModel* model = nullptr;
    std::array<QLabel*, 6> stbarInfo{};
    QMenu* pmAdrs = nullptr;
    QMenu* pmColumn = nullptr;

    QAction *actCreate, *actOpen, *actEditGroup, *actAdrsCopy, *actImportFile, *actExportFile,
        *actMarkExport, *actExit, *actInquiry, *actDelete, *actBatchChange, *actNameAdrsSearch,
        *actNumerSearch, *actWordSearch, *actWordNext, *actAdrsSearch, *actDuplicateSearch,
        *actDisableSearch, *actCancelSearch, *actKeywordEdit, *actProtectMemoEdit, *actViewColumn,
        *actInitColumn, *actReload, *actLayoutPrint, *actLabelPrint, *actCardPrint, *actDesignPrint,
        *actListPrint, *actEnvironment, *actBackup, *actRestore, *actOptimize, *actConvertKykbn,
        *actConvertAdrsPos, *actRepairIndex, *actSwitchAdminMode, *actTopic, *actInfo, *actVersion;

    // State of the list (see the window's description).
    TColumnSettings Columns{};
    QVector<int> VisibleColumns;
    QVector<int> FitWidths;
    QVector<std::int32_t> Rows;
    QVector<QStringList> RowTexts;
    int CurrentRow = -1;
    QVector<TSenderEntry> Senders;
    bool Refreshing = false;
    int FirstSelectedSeen = -1;
    QBitArray Selection;
    int DragStartRow = -1;
    int DragEndRow = -1;
    int DragTopLimit = 0;
    int DragBottomLimit = 0;
    int ViewGroup = 0;
    int SortType = 0;
    bool SortDir = true;
    QString SearchWord;
    int SearchRow = -1;
    TDuplicateItems DuplicateItems{0, 0};
    std::vector<TNarrowCondition> NarrowConditions;
    bool NarrowMatchAll = true;

    void WMAppAfterShow();
    void OpenAddressBook(bool ChooseFirst);
    // The Load functions read what they need of the settings file the window read once at its
    // start.
    void LoadWindowPlacement(const IniFile& ini);
    void SaveWindowPlacement();
    void LoadListSettings();
    void SaveListSettings();
    // The width a column starts with: the table's, widened to fit its usual longest content
    // in the list's face.
    int DefaultColumnWidth(int TableIndex) const;
    void LoadNoticeSettings(const IniFile& ini);
    void SaveNoticeSettings();
    void FillGroupCombo();
    void FillSortCombo();
    void UpdateSortDirectionButton();
    void SaveAdrsName();
    bool CloseSubWindows();
    bool ClosePrintEditors(int Keep);

    void RefreshList(bool RebuildColumns, bool ReloadRows, bool KeepTopRow);
    void BuildColumns();
    void MeasureColumnCaptions();
    void CollectRows(std::int32_t KeepRecNo);
    // The duplicate view's rows in place of CollectRows while its first item is set.
    void CollectDuplicateRows(std::int32_t KeepRecNo);

    // Narrowing conditions of the data folder's Search.lst and the duplicate items of the
    // settings file, kept from one run to the next.
    void LoadSearchConditions();
    void SaveSearchConditions();
    void LoadDuplicateItems(const IniFile& ini);
    void SaveDuplicateItems();
    // Selects the next row whose shown cells contain SearchWord; false when none does.
    bool FindNextWord();

    // What the other windows ask of the list: rows are counted from 0 in display order;
    // an index outside its list gives the neutral answer (-1, false, empty, nothing done).
    int GetRowCount() const override { return static_cast<int>(Rows.size()); }
    int GetSelCount() const;
    bool IsRowSelected(int Index) const override;
    void SetRowSelected(int Index, bool Selected);
    std::int32_t GetRowRecNo(int Index) const override;
    int GetFocusedRow() const;
    int GetFirstSelectedRow() const override;
    // The record's print mark in the open book, for the address print dialog.
    std::optional<std::int32_t> GetPrintTarget(std::int32_t RecNo) override;
    int GetLastSelectedRow() const;
    int FindRowByRecNo(std::int32_t RecNo) const;
    void SelectRow(int Index, bool Exclusive, bool MakeVisible);
    int GetColumnCount() const { return static_cast<int>(VisibleColumns.size()); }
    int GetColumnId(int Index) const;
    int GetSenderCount() const { return static_cast<int>(Senders.size()); }
    void GetSenderTitle(int Index, QString& Title) const;
    std::int32_t GetSenderRecNo(int Index) const;
    bool IsAtFirstRow() const;
    bool IsAtLastRow() const;
    void SetCurrentRow(int Row);
    bool ReadRecord(std::int32_t RecNo, TAddressRecord& Record);
    bool ReadRowRecord(int Row, TAddressRecord& Record);
    bool ReadFirstRecord(TAddressRecord& Record);
    bool ReadPriorRecord(TAddressRecord& Record);
    bool ReadNextRecord(TAddressRecord& Record);
    bool ReadLastRecord(TAddressRecord& Record);
    void LoadSenderList();
    void SetRecordSender(std::int32_t RecNo, std::int32_t SenderRecNo);
    void NotifyRecordsChanged(const QVector<std::int32_t>& RecNos);
    void NotifyRecordsDeleted(const QVector<std::int32_t>& RecNos);
    // The selected rows in ascending order.
    QList<int> SelectedRows() const;

    // The text of a cell, computed (and cached with its row) when the view first asks.
    QString lvAddressData(int Row, int Column);
    // How many rows were computed since the window opened (the list computes shown rows only).
    int ComputedRowCount() const { return computedRows_; }

    // Drawing and mouse range selection of the list.
    void lvAddressCustomDrawItem(QPainter* Painter, const QStyleOptionViewItem& Option, int Row);
    void lvAddressMouseDown(QMouseEvent* Event);
    bool lvAddressMouseMove(QMouseEvent* Event);
    bool lvAddressMouseUp(QMouseEvent* Event);
    // The list background follows the record editor (see ListBackground); repaints the list.
    void UpdateListColor();
    QColor ListBackground() const;
    bool RowHighlighted(int Row) const;
    // Status panel 2: the narrowing state, drawn only while narrowing or the duplicate view is
    // in force or suspended.
    void UpdateNarrowingPanel();

    void lvAddressSelectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected);
    // A right click on a column header opens the column menu at the cursor.
    void lvAddressColumnRightClick(const QPoint& GlobalPosition);
    void cbxGroupClick();
    void cbxSortClick();
    void sbtnSortDirectionClick();

    void actCreateExecute();
    void actOpenExecute();
    void actEditGroupExecute();
    void actExitExecute();
    void actDeleteExecute();
    void actReloadExecute();
    void actInitColumnExecute();
    void actKeywordEditExecute();
    void actProtectMemoEditExecute();
    void actViewColumnExecute();
    void actListPrintExecute();
    void actMarkExportExecute();
    void actEnvironmentExecute();
    void RefreshAfterEnvironment(const TEnvironment& dialog);
    void actBackupExecute();
    void actRestoreExecute();
    void actOptimizeExecute();
    void actConvertKykbnExecute();
    void actConvertAdrsPosExecute();
    void actRepairIndexExecute();
    void actSwitchAdminModeExecute();
    void actTopicExecute();
    void actInfoExecute();
    void actInquiryExecute();
    void actNumerSearchExecute();
    void actVersionExecute();
    void actBatchChangeExecute();
    void actAdrsCopyExecute();
    void actExportFileExecute();
    void actAdrsSearchExecute();
    void actDuplicateSearchExecute();
    void actDisableSearchExecute();
    void actCancelSearchExecute();
    void actWordSearchExecute();
    void actWordNextExecute();

signals:
    void modalRunEnded();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void CreateActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void SwitchAddressBook(int Mode);
    void UpdateSelectionCount();
    void FinishRefresh();
    // The list shows no rows and reads no table (before its book closes).
    void ForgetRows();
    int DragRowAt(const QPoint& GlobalPosition);
    void FocusRow(int Row);
    void EndRangeSelection(bool Released);
    void ShowNewOrder();
    void CloseEditorOfDeletedRecord();
    static TAlignment ColumnAlignment(const TColumnSetting& setting);
    void UpdateRowActions();
    void ShowPendingFeature(QAction* action);
    // The sort controls work unless the duplicate view is in force.
    void UpdateSortControls();
    // After narrowing or the duplicate view changed: rows again, editors and panel told.
    void ShowNarrowedRows();
    // Panel 1 of the status bar says whether administrator mode is on.
    void ShowAdminModePanel();
    // Forgets the rows and closes the book's tables before the books of a new data folder open.
    void ReopenFromDataFolder();
    // After a maintenance tool changed the open book: the list rebuilt, its first row selected.
    void ShowMaintainedBook();
    QAction* makeAction(const char* name, const QString& caption, const QString& hint,
                        const QKeySequence& shortcut = {});
    TableCursor* listCursor();
    void dropListCursor();
    // The record editor while it is open, else null; the same when it walks this list.
    static TRecordEditorLink* recordEditor();
    static TRecordEditorLink* listRecordEditor();
    // Each open window of the given names that follows the list.
    static void tellClients(std::initializer_list<const char*> names,
                            const std::function<void(TAddressListClient&)>& tell);
    void tellEditorsListChanged();
    void tellDataCount();

    std::unique_ptr<TableCursor> cursor_;
    int computedRows_ = 0;
    bool closed_ = false;
    bool shownOnce_ = false;
    bool destroyed_ = false;
};

// The address-book window while it runs, else null.
extern QPointer<TAddressList> AddressList;
