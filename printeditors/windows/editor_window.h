#pragma once

#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/core/editor_settings.h"
#include "printeditors/core/fill/fill_sources.h"
#include "printeditors/core/page/editor_page.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class TEditorPictureLink;
class TEditorPrintWiring;
class TPageScrollBox;
class TEditorSelectionWiring;
class TPrinterInfo;
struct TEditorActionRow;
struct TMenuItem;
using TMenuItems = std::vector<TMenuItem>;

// The window every print editor is: a top-level window of its own (own taskbar button, not kept
// above the address-book window) around one page of the editor core. The address layout editor,
// the label editor and the designer are this window with the profile of their kind, their
// menus from the action table, the commands of its command table and nothing of their own
// beyond it.
class TEditorWindow : public QMainWindow, public TEditorView {
    Q_OBJECT

public:
    // The address-book window that opened the editor; the editor is not its child. Each action
    // of a command runs the command of its name in `commands`.
    TEditorWindow(TPrintDataKind kind, QWidget* owner, TEditorCommandTable commands);
    ~TEditorWindow() override;

    // TEditorView.
    TEditorPage& Page() override { return *page_; }
    QWidget* Window() override { return this; }
    void sbxPreviewResize() override;
    void RefreshPage() override;
    void AddRecentFile(const QString& path) override;
    TFrameFiller& Filler() override { return *filler_; }
    TEditorUndo& Undo() override { return *undo_; }
    TEditorPrinter& Printer() override { return *printer_; }
    void RebuildFrameChoice() override;
    QWidget* Owner() const override { return owner_; }
    QAction* findAction(TActionId id) const override;
    // Which of the window's actions that is.
    TActionId actionId(const QAction* action) const;
    bool QuerySaveChanges() override;
    void RunCommand(TActionId action) override;

    const TEditorProfile& profile() const { return page_->profile(); }
    // Enables every action by its rule; also run before a menu opens.
    void refreshActions();
    // A print job runs: the page is not repainted meanwhile.
    bool printing() const;
    // Printing and the print preview of this editor.
    TEditorPrintWiring& PrintWiring() { return *print_; }
    // The preview is shown instead of the page: the editing commands wait.
    bool PreviewShown() override;
    // The editor's printer settings; none without a printer.
    TPrinterInfo* PrinterInfo() const { return printerInfo_.get(); }

    // The recent files, newest first, and whether the list of files changed on disk meanwhile.
    QStringList RecentFiles;
    bool FileListChanged = false;

    // Widgets, named as the form always named them.
    QWidget* pnlToolBar;
    QToolBar* MainToolBar;
    QToolBar* CommandToolBar;
    QToolBar* PreviewToolBar = nullptr;
    QComboBox* cbxRatio;
    QComboBox* cbxViewRect;
    QToolButton* tbtnGrid;
    QMenu* GridPopupMenu;
    QMenu* PopupMenu;
    QMenu* mmiRecent;
    TPageScrollBox* sbxPreview;
    std::array<QLabel*, 3> StatusPanels{};

    // Handlers.
    void FormShow();
    void WMAppStartMenu();
    void actOpenExecute();
    void actCloseExecute();
    void actSaveExecute();
    void actSaveAsExecute();
    void actExitExecute();
    void actRecentUpdate();
    void mmiRecentClick(int position);
    void actFormChangeExecute(int tag);
    void mmiToolBarClick();
    void cbxRatioClick(int index);
    void mmRatioClick(int ratio);
    void actGridExecute(int size);
    void ApplicationHint(const QString& hint);

protected:
    // The label editor switches to business cards before it is shown.
    void setKind(TPrintDataKind kind);

    bool event(QEvent* event) override;
    void customEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What an action runs, with its Tag.
    using ActionHandlers = std::map<TActionId, std::function<void(int tag)>>;

    void createActions();
    ActionHandlers actionHandlers();
    QAction* createAction(const TEditorActionRow& row, const ActionHandlers& handlers);
    // Every action that runs something has its handler: a row left without one stops the window
    // being built (std::logic_error) instead of leaving the action dead.
    static void checkHandlers(const std::vector<const TEditorActionRow*>& rows,
                              const ActionHandlers& handlers);
    void buildMenus();
    void fillMenu(QMenu* menu, const TMenuItems& items);
    void buildToolBars();
    void addViewTools();
    void buildPopupMenu();
    void buildStatusBar();
    void applyFileHints();

    void LoadEditorSettings();
    void SaveEditorSettings();
    void LoadDefaultSender();
    WindowPlaceFormat placeFormat() const;
    void chooseRatio(int ratio);
    int checkedRatio() const;
    int checkedGrid() const;

    // Empties the page view before another layout comes.
    void resetPageView();
    void clearForAnotherLayout();
    bool loadLayout(const QString& path);
    void paintPanel(QPainter& painter);
    void updateGridPitch();

    // The page and what lives as long as it: its fills and its undo history.
    void attachPage(TPrintDataKind kind);
    // The open book's records or rows changed: the frames follow them.
    void connectBookNotices();
    void AddressBookChanged();

    std::unique_ptr<TEditorPage> page_;
    std::unique_ptr<TRecipientBook> recipients_;
    TSenderTable senders_;
    std::unique_ptr<TFrameFiller> filler_;
    std::unique_ptr<TEditorUndo> undo_;
    QPointer<QWidget> owner_;
    TEditorCommandTable commands_;
    std::map<TActionId, QAction*> actions_;
    QActionGroup* zoomGroup_;
    QActionGroup* gridGroup_;
    std::unique_ptr<TPrinterInfo> printerInfo_;
    std::unique_ptr<TEditorPrinter> printer_ = std::make_unique<TNoPrinter>();
    // The page panel's pointer, the frame choice and the context menu.
    std::unique_ptr<TEditorSelectionWiring> selection_;
    QImage paperImageCache_; // the paper picture at the panel's size
    TEditorPictureLink* pictureLink_ = nullptr;
    bool shown_ = false;
    bool switching_ = false; // the page view is being laid out
    TEditorPrintWiring* print_ = nullptr;
};
