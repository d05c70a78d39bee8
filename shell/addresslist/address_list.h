#pragma once

#include "common/data/list_columns.h"
#include "shell/addresslist/address_list_view.h"
#include "shell/narrowing/duplicate_rows.h"
#include "shell/narrowing/narrow_condition.h"
#include "shell/windowlinks/window_links.h"

#include <QMainWindow>
#include <QPointer>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

enum class TMaintenanceTool : std::uint8_t;
enum class TPrintDataKind : std::uint8_t;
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
class TAddressListDelegate;
class TEnvironment;
class TOpenBook;
struct TAddressRecord;

// The address-book window, the program's main window: the records of the open book in the
// chosen order and group, with the actions that work on them. The hidden main form runs it
// modally for the whole working life of the program. The rows, their order and filter, the
// selection, the columns and the senders are the open book's; the window shows them and sets
// the order and the filter.
class TAddressList : public QMainWindow, public TAddressListLink {
    Q_OBJECT
public:
    explicit TAddressList(TOpenBook& Book, QWidget* parent = nullptr);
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

    // The book the list shows.
    TOpenBook& Book;

    // State of the list (see the window's description).
    int DragStartRow = -1;
    int DragEndRow = -1;
    int DragTopLimit = 0;
    int DragBottomLimit = 0;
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

    // Rebuilds the book's rows (ReloadRows) or only its columns, keeping the row the record
    // editor shows current and, with KeepTopRow, the top row of the view.
    void RefreshList(bool RebuildColumns, bool ReloadRows, bool KeepTopRow) override;
    QWidget* Window() override { return this; }
    void EditGroupNames(QWidget* Owner) override;
    // The view takes the book's visible columns and their widths.
    void ApplyColumns();
    // What decides the book's rows: the group and the narrowing conditions, or the duplicate
    // view while its first item is set; neither while both are suspended.
    void SetRowFilter();

    // Narrowing conditions of the data folder's Search.lst and the duplicate items of the
    // settings file, kept from one run to the next.
    void LoadSearchConditions();
    void SaveSearchConditions();
    void LoadDuplicateItems(const IniFile& ini);
    void SaveDuplicateItems();
    // Selects the next row whose shown cells contain SearchWord; false when none does.
    bool FindNextWord();
    // A switch of books ends the word search of the book left: its word is no longer drawn in
    // the list and F3 has nothing to look for.
    void forgetWordSearch();

    // The record of a row, read for the record editor: the row becomes current and selected
    // alone; a failure is told the user.
    bool ReadRowRecord(int Row, TAddressRecord& Record);

    // Mouse range selection of the list (the delegate draws the rows).
    void lvAddressMouseDown(QMouseEvent* Event);
    bool lvAddressMouseMove(QMouseEvent* Event);
    bool lvAddressMouseUp(QMouseEvent* Event);
    // The list background follows the record editor (see ListBackground); repaints the list.
    void UpdateListColor() override;
    QColor ListBackground() const;
    bool RowHighlighted(int Row) const;
    // Status panel 2: the narrowing state, drawn only while narrowing or the duplicate view is
    // in force or suspended.
    void UpdateNarrowingPanel();

    // The book's selection changed.
    void lvAddressSelectionChanged();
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
    void actPrintEditorExecute(TPrintDataKind kind);
    void actEnvironmentExecute();
    void RefreshAfterEnvironment(const TEnvironment& dialog);
    void actBackupExecute();
    void actRestoreExecute();
    void actOptimizeExecute();
    void actConvertKykbnExecute();
    void actConvertAdrsPosExecute();
    void actRepairIndexExecute();
    void actImportFileExecute();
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
    void UpdateRowActions();
    // The sort controls work unless the duplicate view is in force.
    void UpdateSortControls();
    // After narrowing or the duplicate view changed: rows again, editors and panel told.
    void ShowNarrowedRows();
    // Panel 1 of the status bar says whether administrator mode is on.
    void ShowAdminModePanel();
    // Forgets the rows and closes the book's tables before the books of a new data folder open.
    void ReopenFromDataFolder();
    // After an import or a maintenance tool changed the open book: the list rebuilt, its first
    // row selected.
    void ShowMaintainedBook();
    void RunMaintenanceTool(TMaintenanceTool tool);
    QAction* makeAction(const char* name, const QString& caption, const QString& hint,
                        const QKeySequence& shortcut = {});
    TAddressListDelegate* delegate_ = nullptr;
    bool closed_ = false;
    bool shownOnce_ = false;
    bool destroyed_ = false;
};

// The address-book window while it runs, else null.
extern QPointer<TAddressList> AddressList;
