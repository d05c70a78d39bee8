#pragma once

#include "shell/addresslist/address_list_rules.h"

#include <QMainWindow>
#include <QPointer>
#include <QVector>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class RecordNumberModel;
class TCustomSortListView;
class TableCursor;
struct TAddressRecord;

// The address-book window, the program's main window: the records of the open book in the
// chosen order and group, with the actions that work on them. The hidden main form runs it
// modally for the whole working life of the program.
class TAddressList : public QMainWindow {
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
    TCustomSortListView* lvAddress = nullptr;
    RecordNumberModel* model = nullptr;
    std::array<QLabel*, 6> stbarInfo{};
    QMenu* pmAdrs = nullptr;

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
    bool Refreshing = false;
    int ViewGroup = 0;
    int SortType = 0;
    bool SortDir = true;

    void WMAppAfterShow();
    void OpenAddressBook(bool ChooseFirst);
    void LoadWindowPlacement();
    void SaveWindowPlacement();
    void LoadListSettings();
    void SaveListSettings();
    void LoadNoticeSettings();
    void SaveNoticeSettings();
    void FillGroupCombo();
    void FillSortCombo();
    void UpdateSortDirectionButton();
    void SaveAdrsName();
    bool CloseSubWindows();
    bool ClosePrintEditors(int Keep);

    void RefreshList(bool RebuildColumns, bool ReloadRows, bool KeepTopRow);
    void BuildColumns();
    void CollectRows(std::int32_t KeepRecNo);
    void SelectRow(int Index, bool Exclusive, bool MakeVisible);
    bool ReadRecord(std::int32_t RecNo, TAddressRecord& Record);
    bool ReadRowRecord(int Row, TAddressRecord& Record);
    int GetRowCount() const { return static_cast<int>(Rows.size()); }
    int GetSelCount() const;
    int GetFirstSelectedRow() const;
    QList<int> SelectedRows() const;

    // The text of a cell, computed (and cached with its row) when the view first asks.
    QString lvAddressData(int Row, int Column);
    // How many rows were computed since the window opened (the list computes shown rows only).
    int ComputedRowCount() const { return computedRows_; }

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
    void actListPrintExecute();

signals:
    void modalRunEnded();

protected:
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
    void UpdateRowActions();
    void ShowPendingFeature(QAction* action);
    QAction* makeAction(const char* name, const QString& caption, const QString& hint,
                        const QKeySequence& shortcut = {});
    TableCursor* listCursor();
    void dropListCursor();

    std::unique_ptr<TableCursor> cursor_;
    int computedRows_ = 0;
    bool closed_ = false;
    bool shownOnce_ = false;
    bool destroyed_ = false;
};

// The address-book window while it runs, else null.
extern QPointer<TAddressList> AddressList;
