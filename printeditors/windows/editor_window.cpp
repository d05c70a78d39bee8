/*
 * Hosts one print-data editor as a top-level main window. attachPage creates the page together
 * with its filler, undo store and address-book recipients. The actions are built from the action
 * rows of this editor's kind, each wired to a handler from the window or from the command table.
 * The menus, toolbars and context menu are then filled from item lists that refer to those
 * actions. After each command, and whenever a menu opens, refreshActions recomputes which actions
 * are enabled and checked. sbxPreviewResize lays out the page panel for the chosen zoom, and
 * paintPanel draws either the page or the print preview. The first show loads the settings and
 * posts the start menu; closing asks to save, then stores the settings and the frame defaults.
 */
#include "printeditors/windows/editor_window.h"

#include "common/app/app_events.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/app/window_names.h"
#include "common/app/window_place.h"
#include "common/controls/tool_bar_control.h"
#include "common/data/open_book.h"
#include "common/fonts/face_substitution.h"
#include "common/fonts/font.h"
#include "layoutobjects/printer/printer_info.h"
#include "platform/ini_file.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/printdata/print_data_kind.h"
#include "printdialogs/printdata/print_data_open_dialog.h"
#include "printdialogs/printdata/print_data_save_dialog.h"
#include "printdialogs/printmenu/print_menu_dialog.h"
#include "printeditors/core/files/frame_defaults.h"
#include "printeditors/core/files/save_prompt.h"
#include "printeditors/core/fill/fill_commands.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/frames/frame_moves.h"
#include "printeditors/core/page/editor_undo.h"
#include "printeditors/core/printing/print_options.h"
#include "printeditors/core/view/page_panel_layout.h"
#include "printeditors/core/view/page_renderer.h"
#include "printeditors/windows/editor_actions.h"
#include "printeditors/windows/editor_object_commands.h"
#include "printeditors/windows/editor_picture_link.h"
#include "printeditors/windows/editor_print_wiring.h"
#include "printeditors/windows/editor_selection_wiring.h"
#include "printeditors/windows/page_view.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

using namespace TEditorWindowRules;

namespace {

// Indexed by the grid index, which is the data of the checked grid action. Index 0 has pitch 0,
// meaning no grid, so the grid gets no columns or rows; an index above 3 falls outside this array.
constexpr std::array<int, 4> GridPitches = {0, 15, 25, 35};
// Width of the zoom status panel at 96 dpi; buildStatusBar scales it to the screen.
constexpr int ZoomPanelWidth = 90;

// Clears a flag when the scope ends, however it ends.
class FlagScope {
public:
    // While the flag is set, a nested sbxPreviewResize returns at once and paintPanel draws
    // nothing.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    // Held by reference, so the scope must not outlive the flag it guards.
    bool& flag_;
};

// Cuts the caption at the first "(&". For example, "Print(&P)..." gives "Print", trailing dots
// included in the cut; a caption without "(&" comes back whole.
QString withoutAccessKey(QString caption) {
    const qsizetype key = caption.indexOf(QStringLiteral("(&"));
    return key < 0 ? caption : caption.left(key);
}

// A hint "title|text" gives the tooltip "title" and the status tip "text". A hint without a bar
// keeps the caption, minus its access key, as the tooltip and the whole hint as the status tip.
void setHint(QAction* action, const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    action->setToolTip(bar < 0 ? withoutAccessKey(action->text()) : hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// A toolbar button shows the command's caption without access key and dots. The bar makes the
// button for the command itself, so that a bar too narrow for the button lists the command in
// the menu of its extension button "»", by its menu text.
QToolButton* addTool(QToolBar* bar, QAction* action, QString caption = QString()) {
    // Without a given caption, "Save As..." becomes "Save As"; the access key is already cut by
    // withoutAccessKey.
    if (caption.isEmpty())
        caption = withoutAccessKey(action->text()).remove(QStringLiteral("..."));
    action->setIconText(caption);
    bar->addAction(action);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    // Drops the action name's first three characters, so an action named actSave gets a button
    // named tbtnSave.
    button->setObjectName(QStringLiteral("tbtn") + action->objectName().mid(3));
    return button;
}

// A drop-down list with its caption before it, as one control of a toolbar; cut off, the
// extension menu offers the list's items under the caption.
void addCaptionedList(QToolBar* bar, QComboBox* list, const QString& caption,
                      const char* objectName) {
    auto* control = new QWidget(bar);
    control->setObjectName(QString::fromLatin1(objectName));
    auto* row = new QHBoxLayout(control);
    // Four pixels on each side keep the caption and list apart from the neighbouring buttons.
    row->setContentsMargins(4, 0, 4, 0);
    auto* label = new QLabel(caption, control);
    // The label takes the list's name without its first three characters: cbxRatio gives lblRatio.
    label->setObjectName(QStringLiteral("lbl") + list->objectName().mid(3));
    row->addWidget(label);
    list->setParent(control);
    row->addWidget(list);
    // The choices menu lets the extension button offer the list's items when the bar is cut off.
    addToolBarControl(*bar, control, caption, comboChoicesMenu(*list));
}

// Builds the window font through TFont and converts it for Qt; the constructor sets it before any
// action, menu or bar is built.
QFont windowFont() {
    TFont font;
    font.SetName(QStringLiteral("ＭＳ Ｐゴシック"));
    font.SetHeight(-12);
    return font.toQFont();
}

// The open and save dialogs of the editor's kind, centred over it, on the open document; true
// when a document was chosen. Renaming or deleting files there marks the recent files for a
// check.
template <typename Dialog>
bool runPrintDataDialog(Dialog& dialog, const TEditorPage& page, bool& filesChanged) {
    CenterFormOnOwner(&dialog, dialog.parentWidget());
    // The dialog lists files of the page's kind; only an address layout also filters by the page's
    // paper kind.
    dialog.SetKind(page.profile().kind);
    if (page.profile().kind == TPrintDataKind::AddressLayout)
        dialog.SetPaperKind(page.PaperKind());
    dialog.SetCurrentName(FileTitle(page.FileName()));
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Read whether or not the dialog was accepted, so files renamed in a cancelled dialog still
    // mark the recent files.
    filesChanged = dialog.FilesChanged();
    return chosen;
}

// The context menu of the page: the fixed frames' settings, the sender, the arranging submenus
// and the frame commands.
TMenuItems popupMenuItems(TPrintDataKind kind) {
    using A = TActionId;
    const TMenuItem sep = TMenuItem::separator();
    TMenuItems items;
    if (kind == TPrintDataKind::Design)
        items = {A::actDetail, A::actDataForm,     sep, A::actSenderEdit,
                 A::actSender, A::actSenderLayout, sep, A::actIllust,
                 sep};
    else
        items = {A::actFont,
                 A::actDetail,
                 A::actDataForm,
                 sep,
                 A::actEditData,
                 A::actSenderEdit,
                 IsLabelEditor(kind) ? A::actAdditionSet : A::actSender,
                 sep,
                 A::actIllust,
                 sep};
    items.insert(items.end(), {A::actRectPos, A::actRectUnite, A::actZOrder});
    if (kind != TPrintDataKind::Design)
        items.push_back(A::actDefaultLayout);
    const TMenuItems objects = ObjectCommandMenuItems(kind);
    items.insert(items.end(), objects.begin(), objects.end());
    items.insert(items.end(), {sep, A::actCopy, A::actPaste, A::actDelete});
    return items;
}

} // namespace

TEditorWindow::TEditorWindow(TPrintDataKind kind, QWidget* owner, TEditorCommandTable commands)
    : QMainWindow(nullptr), owner_(owner), commands_(std::move(commands)) {
    // Must come first: createActions, buildMenus and buildToolBars all read the page's profile
    // kind.
    attachPage(kind);
    setFont(windowFont());
    // Closing this window does not count toward quitting the application when it is the last
    // window.
    setAttribute(Qt::WA_QuitOnClose, false);
    createActions();
    buildMenus();
    buildToolBars();
    // The toolbar panel above the page view; hiding it hides both toolbars.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The toolbar panel is built with the window as parent and moved here, above the page view.
    pnlToolBar->setParent(central);
    column->addWidget(pnlToolBar);
    sbxPreview = new TPageScrollBox(central);
    column->addWidget(sbxPreview, 1);
    setCentralWidget(central);
    // The scroll box calls back on each layout; sbxPreviewResize then recomputes the zoom and the
    // panel geometry.
    sbxPreview->onLayout = [this] { sbxPreviewResize(); };
    sbxPreview->pnlCard->onPaint = [this](QPainter& painter) { paintPanel(painter); };
    // Needs sbxPreview, because the context menu is requested on its card panel.
    buildPopupMenu();
    selection_ = std::make_unique<TEditorSelectionWiring>(*this);
    pictureLink_ = new TEditorPictureLink(*this);
    buildStatusBar();
    applyFileHints();
    // The minimum width comes from the editor's profile; the height minimum is fixed at 500.
    setMinimumSize(profile().minimumWidth, 500);
    setWindowTitle(page_->Caption());
    // A top-level window of its own: no owner lends it a help page.
    setHelpContext(*this, profile().helpContext);
    connectBookNotices();
    // Created late: until then PreviewShown sees a null print_ and reports no preview.
    print_ = new TEditorPrintWiring(*this);
    // Sets the first enabled and checked states, now that the page, the selection and the print
    // wiring exist.
    refreshActions();
}

TEditorWindow::~TEditorWindow() = default;

void TEditorWindow::attachPage(TPrintDataKind kind) {
    // The undo store and the filler hold the old page by reference, so they are released before
    // page_ is replaced.
    undo_.reset();
    filler_.reset();
    page_ = std::make_unique<TEditorPage>(kind);
    // Each change to the page updates the caption, repaints and refreshes the actions through
    // RefreshPage.
    page_->SetOnModified([this] { RefreshPage(); });
    // Without an open address book, the filler gets TNoRecipients in place of book records.
    if (TOpenBook* book = openBook())
        recipients_ = std::make_unique<TOpenBookRecipients>(*book);
    else
        recipients_ = std::make_unique<TNoRecipients>();
    const ProgramState& state = programState();
    // The fill context takes today's date once, when the page is attached.
    filler_ = std::make_unique<TFrameFiller>(
        *page_, *recipients_, senders_,
        TFillContext{state.ExeFolder, state.SettingsFolder, QDate::currentDate()},
        &programState().DefaultSender);
    undo_ = std::make_unique<TEditorUndo>(*page_, state.SettingsFolder);
    // Frame defaults from the data folder are applied to each new page; closeEvent writes them
    // back.
    LoadFrameDefaults(*page_, state.DataFolder);
}

// Without an open book nothing is connected. Each connection uses this window as context, so it
// ends when the window is destroyed.
void TEditorWindow::connectBookNotices() {
    TOpenBook* book = openBook();
    if (!book)
        return;
    connect(book, &TOpenBook::recordsUpdated, this, [this] { AddressBookChanged(); });
    connect(book, &TOpenBook::recordsDeleted, this, [this] { AddressBookChanged(); });
    connect(book, &TOpenBook::listChanged, this, [this] { AddressBookChanged(); });
}

void TEditorWindow::AddressBookChanged() {
    // Repaints only when a layout is open and the filler reports that the change affects it.
    if (page_->LayoutOpen() && filler_->AddressBookChanged())
        sbxPreview->pnlCard->update();
}

void TEditorWindow::setKind(TPrintDataKind kind) {
    // Replaces the page, filler, undo store and recipients; the hints, caption and help context
    // are then set again for the new kind.
    attachPage(kind);
    applyFileHints();
    setWindowTitle(page_->Caption());
    setHelpContext(*this, profile().helpContext);
    refreshActions();
}

QAction* TEditorWindow::findAction(TActionId id) const {
    const auto found = actions_.find(id);
    // Null for ids that have no row for this editor's kind.
    return found == actions_.end() ? nullptr : found->second;
}

TActionId TEditorWindow::actionId(const QAction* action) const {
    // Linear search over the map; a QAction not created here throws invalid_argument.
    for (const auto& [id, own] : actions_)
        if (own == action)
            return id;
    throw std::invalid_argument("not an action of this editor");
}

// ---- actions, menus and toolbars ------------------------------------------------------------

void TEditorWindow::createActions() {
    // Both groups are exclusive, as QActionGroup is by default, so checking one zoom or grid item
    // unchecks the rest.
    zoomGroup_ = new QActionGroup(this);
    gridGroup_ = new QActionGroup(this);
    const ActionHandlers handlers = actionHandlers();
    // A row belongs to this editor when its editors bitmask shares a bit with this kind's set.
    const unsigned mine = EditorSetOf(page_->profile().kind);
    std::vector<const TEditorActionRow*> rows;
    for (const TEditorActionRow& row : EditorActionRows())
        if (row.editors & mine)
            rows.push_back(&row);
    // Runs before any action exists, so a missing handler stops construction with an exception
    // instead of leaving a dead action.
    checkHandlers(rows, handlers);
    for (const TEditorActionRow* row : rows)
        actions_[row->id] = createAction(*row, handlers);
    // Zoom items are added in ratio order, so a zoom action's data and its index in cbxRatio
    // match.
    for (int ratio = 0; ratio < ZoomChoiceCount; ++ratio)
        zoomGroup_->addAction(action(ZoomItem(ratio)));
    for (const TActionId grid : GridActions)
        gridGroup_->addAction(action(grid));
}

// The window's own handlers, then the commands of its table; after a command the actions follow
// what it changed.
TEditorWindow::ActionHandlers TEditorWindow::actionHandlers() {
    // Each handler takes the row's tag. Several ids can share one handler and tell themselves
    // apart by the tag, as actAdrsList and actAdrsView do.
    ActionHandlers handlers{
        {TActionId::actOpen, [this](int) { actOpenExecute(); }},
        {TActionId::actClose, [this](int) { actCloseExecute(); }},
        {TActionId::actSave, [this](int) { actSaveExecute(); }},
        {TActionId::actSaveAs, [this](int) { actSaveAsExecute(); }},
        {TActionId::actPrint,
         [this](int) {
             print_->actPrintExecute();
             refreshActions();
         }},
        {TActionId::actExit, [this](int) { actExitExecute(); }},
        {TActionId::actAdrsList, [this](int tag) { actFormChangeExecute(tag); }},
        {TActionId::actAdrsView, [this](int tag) { actFormChangeExecute(tag); }},
        {TActionId::mmiToolBar, [this](int) { mmiToolBarClick(); }},
        {TActionId::actPrintRange, [this](int) { sbxPreview->pnlCard->update(); }},
        {TActionId::actAdjustGrid, [this](int) { sbxPreview->pnlCard->update(); }},
    };
    for (int ratio = 0; ratio < ZoomChoiceCount; ++ratio)
        handlers[ZoomItem(ratio)] = [this](int tag) { mmRatioClick(tag); };
    for (const TActionId grid : GridActions)
        handlers[grid] = [this](int tag) { actGridExecute(tag); };
    // Command rows are added after the window's own handlers, so a table command replaces a window
    // handler with the same id. Rows without execute are skipped.
    for (const TEditorCommandTable::Row& row : commands_.rows())
        if (row.command.execute)
            handlers[row.action] = [this, execute = row.command.execute](int tag) {
                execute(*this, tag);
                refreshActions();
            };
    return handlers;
}

void TEditorWindow::checkHandlers(const std::vector<const TEditorActionRow*>& rows,
                                  const ActionHandlers& handlers) {
    QStringList missing;
    for (const TEditorActionRow* row : rows) {
        // Rows whose source is Parent or Option need no handler; every other row of this kind must
        // have one.
        const bool runs =
            row->source != TActionSource::Parent && row->source != TActionSource::Option;
        if (runs && !handlers.contains(row->id))
            missing.append(ActionName(row->id));
    }
    // Collects every missing name first, so one exception lists them all.
    if (!missing.isEmpty())
        throw std::logic_error("print editor actions without a handler: " +
                               missing.join(QStringLiteral(", ")).toStdString());
}

QAction* TEditorWindow::createAction(const TEditorActionRow& row, const ActionHandlers& handlers) {
    auto* act = new QAction(row.caption, this);
    act->setObjectName(ActionName(row.id));
    // The tag stored as data is what checkedRatio and checkedGrid read back.
    act->setData(row.tag);
    act->setCheckable(row.checkable);
    if (!row.shortcut.isEmpty())
        act->setShortcut(QKeySequence(row.shortcut, QKeySequence::PortableText));
    setHint(act, row.hint);
    // Added to the window, so its shortcut works even when the action sits in a closed menu.
    addAction(act);
    if (const auto handler = handlers.find(row.id); handler != handlers.end())
        connectHandler(act, &QAction::triggered, this,
                       [run = handler->second, tag = row.tag] { run(tag); });
    return act;
}

// Runs a table command with tag 0. Unlike the action path it does not refresh the actions
// afterwards, and an id without a command throws logic_error.
void TEditorWindow::RunCommand(TActionId action) {
    const TEditorCommand* command = commands_.find(action);
    if (!command || !command->execute)
        throw std::logic_error("this print editor has no command " +
                               ActionName(action).toStdString());
    command->execute(*this, 0);
}

void TEditorWindow::buildMenus() {
    for (const TEditorMenu& menu : EditorMenus(page_->profile().kind)) {
        QMenu* top = menuBar()->addMenu(menu.caption);
        fillMenu(top, menu.items);
    }
    // The recent-files submenu that fillMenu attached to actRecent; actRecentUpdate fills it.
    mmiRecent = action(TActionId::actRecent)->menu();
}

// Items of a submenu follow its parent up to the matching end.
void TEditorWindow::fillMenu(QMenu* menu, const TMenuItems& items) {
    // A stack of menus: Submenu pushes, EndSubmenu pops. For example, [Submenu A, Action x,
    // EndSubmenu, Action y] puts x in A's submenu and y back in the top menu.
    std::vector<QMenu*> open{menu};
    for (const TMenuItem& item : items) {
        switch (item.kind) {
        case TMenuItem::Kind::Separator:
            open.back()->addSeparator();
            break;
        case TMenuItem::Kind::Submenu: {
            QAction* parent = action(item.action);
            auto* sub = new QMenu(parent->text(), this);
            sub->setObjectName(ActionName(item.action) + QStringLiteral("Menu"));
            parent->setMenu(sub);
            open.back()->addAction(parent);
            // Each submenu refreshes the actions before it opens, so its enabled states are
            // current.
            connect(sub, &QMenu::aboutToShow, this, [this] { refreshActions(); });
            open.push_back(sub);
            break;
        }
        case TMenuItem::Kind::EndSubmenu:
            open.pop_back();
            break;
        case TMenuItem::Kind::Action:
            open.back()->addAction(action(item.action));
            break;
        }
    }
    // The top menu refreshes the same way when it opens.
    connect(menu, &QMenu::aboutToShow, this, [this] { refreshActions(); });
}

void TEditorWindow::buildToolBars() {
    pnlToolBar = new QWidget(this);
    pnlToolBar->setObjectName("pnlToolBar");
    auto* column = new QVBoxLayout(pnlToolBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    MainToolBar = new QToolBar(pnlToolBar);
    MainToolBar->setObjectName("MainToolBar");
    // Text-only buttons show the icon text that addTool set.
    MainToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const TActionId file :
         {TActionId::actNew, TActionId::actOpen, TActionId::actSave, TActionId::actPrint})
        addTool(MainToolBar, action(file));
    // The view tools keep to the right, the exit button at the far end.
    auto* spacer = new QWidget(MainToolBar);
    spacer->setObjectName("pnlSpacer");
    // The expanding spacer pushes everything added after it to the right end of the bar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    MainToolBar->addWidget(spacer);
    addViewTools();
    MainToolBar->addSeparator();
    addTool(MainToolBar, action(TActionId::actExit), "終了");
    column->addWidget(MainToolBar);

    CommandToolBar = new QToolBar(pnlToolBar);
    CommandToolBar->setObjectName("CommandToolBar");
    CommandToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A command's button shows the title of its hint: the settings of a picture and of a text
    // share their menu caption "表示の設定", which only the title tells apart.
    for (const TMenuItem& item : CommandToolBarItems(page_->profile().kind)) {
        if (item.kind == TMenuItem::Kind::Separator)
            CommandToolBar->addSeparator();
        else
            addTool(CommandToolBar, action(item.action), action(item.action)->toolTip());
    }
    CommandToolBar->addSeparator();
    cbxViewRect = new QComboBox(CommandToolBar);
    cbxViewRect->setObjectName("cbxViewRect");
    cbxViewRect->setMaxVisibleItems(13);
    cbxViewRect->setMinimumContentsLength(16);
    // The first entry of the frame list stands for no selected frame.
    cbxViewRect->addItem(QStringLiteral("なし"));
    addCaptionedList(CommandToolBar, cbxViewRect, QStringLiteral("選択枠"), "pnlViewRect");
    column->addWidget(CommandToolBar);

    if (page_->profile().hasPreview) {
        // Shown only while the preview is (the preview's own commands).
        PreviewToolBar = new QToolBar(pnlToolBar);
        PreviewToolBar->setObjectName("PreviewToolBar");
        PreviewToolBar->hide();
        column->addWidget(PreviewToolBar);
    }
}

void TEditorWindow::addViewTools() {
    cbxRatio = new QComboBox(MainToolBar);
    cbxRatio->setObjectName("cbxRatio");
    // The order of ZoomComboItems must match the zoom actions: a combo index is passed on as a
    // zoom ratio.
    for (const QString& item : ZoomComboItems)
        cbxRatio->addItem(item);
    addCaptionedList(MainToolBar, cbxRatio, QStringLiteral("表示"), "pnlRatio");
    connectHandler(cbxRatio, &QComboBox::activated, this, &TEditorWindow::cbxRatioClick);

    addTool(MainToolBar, action(TActionId::actPrintRange), "印刷領域");

    GridPopupMenu = new QMenu(this);
    GridPopupMenu->setObjectName("GridPopupMenu");
    // Each menu item mirrors one grid action. The action's toggled state checks the item, and
    // clicking the item triggers the action, which runs actGridExecute with that action's tag.
    for (const TActionId size : GridActions) {
        QAction* grid = action(size);
        // Menu items are plain copies so the popup shows captions without access keys.
        QAction* item = GridPopupMenu->addAction(withoutAccessKey(grid->text()));
        item->setCheckable(true);
        item->setStatusTip(grid->statusTip());
        connect(grid, &QAction::toggled, item, &QAction::setChecked);
        connect(item, &QAction::triggered, grid, &QAction::trigger);
    }
    tbtnGrid = addTool(MainToolBar, action(TActionId::actGrid), "グリッド");
    tbtnGrid->setMenu(GridPopupMenu);
    // The button only opens the sizes; it shows pressed while a grid is shown.
    tbtnGrid->setPopupMode(QToolButton::InstantPopup);

    addTool(MainToolBar, action(TActionId::actAdjustGrid), "合わせる");
}

void TEditorWindow::buildPopupMenu() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    fillMenu(PopupMenu, popupMenuItems(page_->profile().kind));
    sbxPreview->pnlCard->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sbxPreview->pnlCard, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // While the preview is shown, right-clicking the panel opens no menu.
                if (!PreviewShown())
                    PopupMenu->popup(sbxPreview->pnlCard->mapToGlobal(at));
            });
}

void TEditorWindow::buildStatusBar() {
    // Panel 0 stretches and shows hints, panel 1 shows the zoom, and panel 2 is a narrow fixed
    // cell.
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    QFont status = font();
    status.setFamilies({programUiFace()});
    statusBar()->setFont(status);
    statusBar()->addWidget(StatusPanels[0], 1);
    statusBar()->addWidget(StatusPanels[1]);
    statusBar()->addWidget(StatusPanels[2]);
    StatusPanels[1]->setText(QStringLiteral("  表示： 100%"));
    StatusPanels[1]->setFixedWidth(ScaleToScreenDpi(ZoomPanelWidth, true));
    StatusPanels[2]->setFixedWidth(ScaleToScreenDpi(16, true));
}

void TEditorWindow::applyFileHints() {
    // File command hints depend on the profile, so setKind applies them again for a new kind.
    const TFileCommandHints hints = FileCommandHints(page_->profile());
    setHint(action(TActionId::actNew), hints.newLayout);
    setHint(action(TActionId::actOpen), hints.open);
    setHint(action(TActionId::actClose), hints.close);
    setHint(action(TActionId::actSave), hints.save);
    setHint(action(TActionId::actSaveAs), hints.saveAs);
    setHint(action(TActionId::actPrint), hints.print);
    setHint(action(TActionId::actExit), hints.exit);
}

void TEditorWindow::refreshActions() {
    TEditorActionState state;
    state.layoutOpen = page_->LayoutOpen();
    state.modified = page_->Modified();
    state.hasFileName = !page_->FileName().isEmpty();
    state.hasRecentFiles = !RecentFiles.isEmpty();
    // The address list counts as open while the owner pointer is still set.
    state.addressListOpen = !owner_.isNull();
    state.recordEditorOpen = findModelessWindow(QString::fromLatin1(RecordEditorWindowName));
    const TLayoutFileAccess& files = commands_.files;
    const unsigned mine = EditorSetOf(page_->profile().kind);
    for (const TEditorActionRow& row : EditorActionRows()) {
        if (!(row.editors & mine))
            continue;
        TActionBacking backing;
        // Open rows from the file source need a load function; the other file rows need a save
        // function.
        if (row.source == TActionSource::Files) {
            backing.installed = row.id == TActionId::actOpen ? bool(files.LoadLayoutFile)
                                                             : bool(files.SaveLayoutFile);
        } else if (const TEditorCommand* command = commands_.find(row.id)) {
            backing.installed = bool(command->execute);
            // A command without an enabled predicate is always allowed; otherwise the predicate
            // decides.
            backing.allows = !command->enabled || command->enabled(*this);
        }
        // While the preview is shown, only actions the preview serves stay enabled.
        const bool waits = PreviewShown() && !TEditorPrintWiring::ServesPreview(row.id);
        const bool enabled = !waits && ActionEnabled(row.rule, row.source, state, backing);
        action(row.id)->setEnabled(enabled);
    }
    // The grid button shows pressed exactly when a non-zero grid index is checked.
    action(TActionId::actGrid)->setChecked(checkedGrid() != 0);
    // Only some kinds of editor show the sender or place its items one by one.
    if (QAction* sender = findAction(TActionId::actSender))
        sender->setChecked(SenderShown(*page_));
    if (QAction* childMode = findAction(TActionId::actSenderLayout))
        childMode->setChecked(SenderBlockInChildMode(*page_));
    // Rebuilds the recent-files menu only if it has fallen out of step.
    actRecentUpdate();
    if (selection_)
        selection_->Refresh();
}

void TEditorWindow::RebuildFrameChoice() {
    if (selection_)
        selection_->Refresh();
}

// ---- page view ------------------------------------------------------------------------------

void TEditorWindow::sbxPreviewResize() {
    // With no layout open there is no zoom to show, so its panel is hidden and nothing is laid
    // out.
    if (!page_->LayoutOpen()) {
        StatusPanels[1]->hide();
        return;
    }
    // Changing the scroll bars and geometries below can bring the layout callback back; the flag
    // makes that nested call return.
    if (switching_)
        return;
    const FlagScope switching(switching_);
    TEditorPage& page = *page_;
    QScrollBar* across = sbxPreview->horizontalScrollBar();
    QScrollBar* down = sbxPreview->verticalScrollBar();
    const bool preview = PreviewShown();
    TPanelLayoutInput input;
    input.checkedRatio = checkedRatio();
    input.currentZoom = page.Zoom();
    // The preview lays out its recorded paper; the editor lays out the page at its own size.
    input.pageSize = preview ? print_->PreviewPaper() : QSize(page.PageWidth(), page.PageHeight());
    input.scrollBoxSize = sbxPreview->size();
    input.spacerSize = sbxPreview->bvSpacer->size();
    input.horizontalBarHeight = across->sizeHint().height();
    input.verticalBarWidth = down->sizeHint().width();
    input.scrollPosition = QPoint(across->value(), down->value());
    const TPanelLayout layout = LayoutPagePanel(input);

    // The zoom that LayoutPagePanel chose is stored on the page before the frames, background and
    // printable rect use it.
    page.SetZoom(layout.zoom);
    StatusPanels[1]->setText(layout.zoomText);
    StatusPanels[1]->show();
    // The preview shows its recorded pages: the frames keep the zoom they were recorded at.
    if (layout.zoomChanged && !preview)
        for (TDrawRect* frame : page.ZOrder()) {
            frame->SetZoom(page.Zoom());
            frame->UpdateCache(false);
        }
    if (page.profile().hasBackground)
        page.Background().SetZoom(page.Zoom());
    // Recomputed after the zoom, because the screen rect depends on it.
    page.SetPrintableScreenRect(PrintableScreenRectOf(page));

    sbxPreview->setHorizontalScrollBarPolicy(layout.horizontalBar ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
    sbxPreview->setVerticalScrollBarPolicy(layout.verticalBar ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
    const QSize view = sbxPreview->viewport()->size();
    // For example, a 1200-pixel-wide spacer in an 800-pixel viewport gives a range of 0 to 400
    // with a page step of 800. A spacer narrower than the viewport gives an empty range.
    across->setRange(0, std::max(0, layout.spacer.width() - view.width()));
    across->setPageStep(view.width());
    down->setRange(0, std::max(0, layout.spacer.height() - view.height()));
    down->setPageStep(view.height());
    sbxPreview->bvSpacer->setGeometry(layout.spacer);
    sbxPreview->pnlCard->setGeometry(layout.panel);
    if (!preview)
        paperImageCache_ = PaperPictureForPanel(page.Paper(), layout.panel.size());
    // The grid columns and rows depend on the panel size just set.
    updateGridPitch();
    // An empty panel stays hidden, as resetPageView left it.
    if (!layout.panel.isEmpty()) {
        sbxPreview->pnlCard->show();
        sbxPreview->pnlCard->update();
    }
}

void TEditorWindow::updateGridPitch() {
    TEditorPage& page = *page_;
    // Takes the index from the checked grid action. For example, pitch 25 on a 600×850 panel gives
    // 24 columns and 34 rows; pitch 0 gives none, avoiding a division by zero.
    page.SetGridIndex(checkedGrid());
    page.SetGridPitch(GridPitches[static_cast<std::size_t>(page.GridIndex())]);
    const QSize panel = sbxPreview->pnlCard->size();
    page.SetGridColumns(page.GridPitch() > 0 ? panel.width() / page.GridPitch() : 0);
    page.SetGridRows(page.GridPitch() > 0 ? panel.height() / page.GridPitch() : 0);
}

void TEditorWindow::paintPanel(QPainter& painter) {
    TPageRenderOptions options;
    options.panelSize = sbxPreview->pnlCard->size();
    options.paintSuspended = switching_;
    options.printing = printing();
    options.printerInstalled = printerService().hasPrinter();
    options.showPrintRange = action(TActionId::actPrintRange)->isChecked();
    options.paperImageCache = paperImageCache_;
    // Nothing is drawn while printing or while the layout is switching.
    if (options.printing || options.paintSuspended)
        return;
    if (PreviewShown()) {
        // The preview is drawn by the print wiring in place of the page.
        print_->PaintPreview(painter, options);
        return;
    }
    painter.fillRect(QRect(QPoint(0, 0), options.panelSize), Qt::white);
    PaintPage(painter, *page_, options);
    // Selection feedback is drawn last, over the frames.
    selection_->PaintFeedback(painter);
}

bool TEditorWindow::printing() const {
    return printerService().printing();
}

// False until the print wiring exists, which covers calls made during construction.
bool TEditorWindow::PreviewShown() {
    return print_ != nullptr && print_->PreviewShown();
}

// Installed as the page's modified hook in attachPage; file commands also call it directly.
void TEditorWindow::RefreshPage() {
    setWindowTitle(page_->Caption());
    sbxPreview->pnlCard->update();
    refreshActions();
}

void TEditorWindow::resetPageView() {
    // Collapses the panel and resets the scroll bars, so the next layout starts from the origin.
    sbxPreview->pnlCard->resize(0, 0);
    sbxPreview->pnlCard->hide();
    sbxPreview->bvSpacer->resize(0, 0);
    sbxPreview->horizontalScrollBar()->setValue(0);
    sbxPreview->verticalScrollBar()->setValue(0);
}

void TEditorWindow::clearForAnotherLayout() {
    // Clears the page and marks it closed, so sbxPreviewResize hides the zoom panel until a new
    // layout opens.
    page_->ClearLayout();
    page_->SetLayoutOpen(false);
    resetPageView();
}

int TEditorWindow::checkedRatio() const {
    const QAction* checked = zoomGroup_->checkedAction();
    // -1 when no zoom item is checked; SaveEditorSettings stores 0 in that case.
    return checked ? checked->data().toInt() : -1;
}

int TEditorWindow::checkedGrid() const {
    const QAction* checked = gridGroup_->checkedAction();
    // 0, meaning no grid, when no grid item is checked.
    return checked ? checked->data().toInt() : 0;
}

void TEditorWindow::chooseRatio(int ratio) {
    // Keeps the action group and the combo box on the same index.
    action(ZoomItem(ratio))->setChecked(true);
    cbxRatio->setCurrentIndex(ratio);
}

void TEditorWindow::cbxRatioClick(int index) {
    // Choosing the ratio already checked does nothing.
    if (index == checkedRatio())
        return;
    const WaitCursor wait;
    chooseRatio(index);
    // Scrolls back to the top left before the layout at the new zoom.
    sbxPreview->horizontalScrollBar()->setValue(0);
    sbxPreview->verticalScrollBar()->setValue(0);
    sbxPreviewResize();
}

void TEditorWindow::mmRatioClick(int ratio) {
    // The group has checked the item already; the combo still shows the ratio chosen before, so
    // that check is put back and the choice goes the combo's way (the same ratio does nothing).
    const int previous = cbxRatio->currentIndex();
    if (previous >= 0 && previous < ZoomChoiceCount)
        action(ZoomItem(previous))->setChecked(true);
    cbxRatio->setCurrentIndex(ratio);
    cbxRatioClick(ratio);
}

void TEditorWindow::actGridExecute(int size) {
    // The size is an index into GridActions; at() throws when it is out of range.
    action(GridActions.at(static_cast<std::size_t>(size)))->setChecked(true);
    action(TActionId::actGrid)->setChecked(size != 0);
    // Stored even without a layout; updateGridPitch takes it up at the next layout.
    page_->SetGridIndex(size);
    if (!page_->LayoutOpen())
        return;
    updateGridPitch();
    sbxPreview->pnlCard->update();
}

// ---- life cycle -----------------------------------------------------------------------------

void TEditorWindow::showEvent(QShowEvent* event) {
    // Settings and the start menu come only with the first show, not with later ones such as a
    // restore.
    if (!shown_) {
        shown_ = true;
        LoadEditorSettings();
        FormShow();
    }
    QMainWindow::showEvent(event);
}

void TEditorWindow::FormShow() {
    // Posted rather than called, so the start menu runs from the event loop once the window is
    // showing.
    postAppEvent(this, WM_APP_STARTMENU);
}

void TEditorWindow::customEvent(QEvent* event) {
    if (event->type() == WM_APP_STARTMENU)
        TZelmotApplication::RunReporting([this] { WMAppStartMenu(); });
    else
        QMainWindow::customEvent(event);
}

void TEditorWindow::WMAppStartMenu() {
    // The start choice is computed from the recent files and whether each one exists on disk.
    int choice =
        StartChoice(RecentFiles, [](const QString& path) { return QFileInfo(path).isFile(); });
    QAction* showMenu = action(TActionId::mmiShowMenu);
    if (showMenu->isChecked()) {
        TPrintMenuDialog menu(this);
        // Its caption and choices name the kind, so it is sized and centred with them.
        menu.SetKind(page_->profile().kind);
        menu.SetChoice(choice);
        CenterFormOnOwner(&menu, this);
        // Cancelling the start menu leaves the editor empty.
        if (menu.exec() != QDialog::Accepted)
            return;
        choice = menu.GetChoice();
        showMenu->setChecked(menu.GetShowNextTime());
    }
    // Draws the window before a layout is created or loaded.
    repaint();
    // Choice 0 creates a layout, 1 opens one and 2 loads the most recent file; any other choice
    // does nothing. New and Open run only if they are enabled.
    switch (choice) {
    case 0:
        if (QAction* create = action(TActionId::actNew); create->isEnabled())
            create->trigger();
        break;
    case 1:
        if (QAction* open = action(TActionId::actOpen); open->isEnabled())
            open->trigger();
        break;
    case 2:
        // The recent path is reduced to its title and rebuilt into a path for this editor's kind.
        loadLayout(LayoutPath(page_->profile(), FileTitle(RecentFiles.value(0))));
        break;
    default:
        break;
    }
}

bool TEditorWindow::loadLayout(const QString& path) {
    const TLayoutFileAccess& files = commands_.files;
    // Without a load function it returns false and leaves the page as it is.
    if (!files.LoadLayoutFile)
        return false;
    // The file access fills the frames and rebuilds the frame choice itself.
    const bool loaded = files.LoadLayoutFile(*this, path);
    // Refreshes whether or not loading succeeded.
    RefreshPage();
    return loaded;
}

bool TEditorWindow::QuerySaveChanges() {
    // A minimized window is restored first, so the save prompt appears over a visible window.
    if (page_->Modified() && isMinimized())
        showNormal();
    // A false result means the caller must stop; a save chosen at the prompt goes through
    // actSaveExecute.
    return ::QuerySaveChanges(*page_, this, [this] { actSaveExecute(); });
}

void TEditorWindow::closeEvent(QCloseEvent* event) {
    // The preview closes before the save prompt, even when the close is then refused.
    print_->ClosePreview();
    if (!QuerySaveChanges()) {
        // Ignoring the event keeps the window open with the page untouched.
        event->ignore();
        return;
    }
    SaveEditorSettings();
    TZelmotApplication::RunReporting(
        [this] { SaveFrameDefaults(*page_, programState().DataFolder); });
    // The page is cleared before the picture link learns that the editor is closing.
    page_->ClearLayout();
    pictureLink_->EditorClosing();
    event->accept();
}

void TEditorWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the preview if it is shown, and otherwise closes the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (PreviewShown())
            print_->tbtnPreviewCloseClick();
        else
            close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TEditorWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::StatusTip:
        // Status tips are taken here and consumed, so the base class does not put them on the
        // status bar.
        ApplicationHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    case QEvent::WindowActivate:
        // Brings any modal window forward, then falls through to the base class.
        BringModalWindowForward(this);
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TEditorWindow::ApplicationHint(const QString& hint) {
    // Hints arriving while the cursor is outside the window are ignored; a whitespace-only hint
    // clears the panel.
    if (!frameGeometry().contains(QCursor::pos()))
        return;
    StatusPanels[0]->setText(hint.trimmed().isEmpty() ? QString() : hint);
}

// ---- file commands --------------------------------------------------------------------------

void TEditorWindow::actOpenExecute() {
    TPrintDataOpenDialog dialog(this);
    // The dialog comes before the save prompt, so cancelling it never asks to save. Its rename
    // flag goes to FileListChanged.
    if (!runPrintDataDialog(dialog, *page_, FileListChanged))
        return;
    const QString title = dialog.GetSelectedName();
    if (!QuerySaveChanges())
        return;
    const WaitCursor wait;
    clearForAnotherLayout();
    loadLayout(LayoutPath(page_->profile(), title));
}

void TEditorWindow::actCloseExecute() {
    if (!QuerySaveChanges())
        return;
    clearForAnotherLayout();
    // Closing clears the file name, so a later Save goes through Save As.
    page_->SetFileName(QString());
    StatusPanels[1]->hide();
    RefreshPage();
}

void TEditorWindow::actSaveExecute() {
    // A page with no file name is saved under a new name.
    if (page_->FileName().isEmpty()) {
        actSaveAsExecute();
        return;
    }
    if (const TLayoutFileAccess& files = commands_.files; files.SaveLayoutFile)
        files.SaveLayoutFile(*this, page_->FileName());
    // Refreshes even when no save function is installed and nothing was written.
    RefreshPage();
}

void TEditorWindow::actSaveAsExecute() {
    const TLayoutFileAccess& files = commands_.files;
    if (!files.SaveLayoutFile)
        return;
    TPrintDataSaveDialog dialog(this);
    if (!runPrintDataDialog(dialog, *page_, FileListChanged))
        return;
    const QString title = dialog.GetTitle();
    // Repaints the panel at once, before the save runs.
    sbxPreview->pnlCard->repaint();
    // The file name is cleared before the save, which is given the full path built from the chosen
    // title.
    page_->SetFileName(QString());
    files.SaveLayoutFile(*this, LayoutPath(page_->profile(), title));
    RefreshPage();
}

void TEditorWindow::actExitExecute() {
    close();
}

void TEditorWindow::AddRecentFile(const QString& path) {
    RecentFiles.prepend(path);
    // A path that is already in the list is removed from its old place by distinctRecentFiles,
    // keeping the new one at the front.
    RecentFiles = distinctRecentFiles(RecentFiles);
}

void TEditorWindow::actRecentUpdate() {
    const QList<QAction*> items = mmiRecent->actions();
    // The menu is rebuilt only when its item count differs from the list or a dialog changed
    // files.
    if (items.size() == RecentFiles.size() && !FileListChanged)
        return;
    RecentFiles = distinctRecentFiles(RecentFiles);
    mmiRecent->clear();
    // Items are numbered from 1; items whose file no longer exists stay visible but disabled.
    for (int position = 1; position <= RecentFiles.size(); ++position) {
        const QString& path = RecentFiles.at(position - 1);
        QAction* item = mmiRecent->addAction(RecentItemCaption(position, path));
        item->setObjectName(QStringLiteral("mmiRecent%1").arg(position));
        item->setStatusTip(page_->profile().recentHint);
        item->setEnabled(QFileInfo(path).isFile());
        connectHandler(item, &QAction::triggered, this,
                       [this, position] { mmiRecentClick(position); });
    }
    // Cleared after the rebuild, so the next refresh skips it until a dialog reports changes.
    FileListChanged = false;
}

void TEditorWindow::mmiRecentClick(int position) {
    // RecentClickIgnored decides, from the open layout and its file name, whether this item is
    // skipped.
    if (RecentClickIgnored(page_->LayoutOpen(), page_->FileName(), position))
        return;
    const QList<QAction*> items = mmiRecent->actions();
    if (position < 1 || position > items.size() || !QuerySaveChanges())
        return;
    // The title is read back from the item's caption, not from RecentFiles.
    const QString title = TitleOfRecentItem(items.at(position - 1)->text());
    clearForAnotherLayout();
    loadLayout(LayoutPath(page_->profile(), title));
}

// ---- window switching and options -----------------------------------------------------------

void TEditorWindow::actFormChangeExecute(int tag) {
    QWidget* target =
        tag == 0 ? owner_.data() : findModelessWindow(QString::fromLatin1(RecordEditorWindowName));
    // A missing target does nothing.
    if (target)
        raiseModelessWindow(target);
}

void TEditorWindow::mmiToolBarClick() {
    // Hiding the panel hides both toolbars; the checked state is also saved with the settings.
    pnlToolBar->setVisible(action(TActionId::mmiToolBar)->isChecked());
}

// ---- settings -------------------------------------------------------------------------------

WindowPlaceFormat TEditorWindow::placeFormat() const {
    // 96 scaled to the screen gives the current dpi that the stored window place is converted
    // with.
    return editorPlaceFormat(page_->profile(), workAreaOf(*this), ScaleToScreenDpi(96, true));
}

void TEditorWindow::LoadEditorSettings() {
    const IniFile ini(programSettingsFile());
    const TEditorProfile& kind = page_->profile();
    const TEditorSettings settings = loadEditorSettings(ini, kind, printDataFolder(kind.kind));
    // The window place is restored before maximizing, so the normal geometry is kept under the
    // maximized state.
    restoreWindowPlace(*this, ini, placeFormat());
    if (settings.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    RecentFiles = settings.recentFiles;
    // The stored ratio is an index into both the zoom actions and the combo.
    chooseRatio(settings.ratio);
    action(TActionId::mmiShowMenu)->setChecked(settings.showMenu);
    action(TActionId::actPrintRange)->setChecked(settings.printRange);
    action(TActionId::actAdjustGrid)->setChecked(settings.adjustGrid);
    action(TActionId::mmiToolBar)->setChecked(settings.toolBar);
    // A stored grid index outside GridActions makes at() throw.
    action(GridActions.at(static_cast<std::size_t>(settings.gridIndex)))->setChecked(true);
    action(TActionId::actGrid)->setChecked(settings.gridIndex != 0);
    page_->SetGridIndex(settings.gridIndex);
    pnlToolBar->setVisible(settings.toolBar);
    // Only editors other than Design read the default sender.
    if (kind.kind != TPrintDataKind::Design)
        LoadDefaultSender();
    // Printer settings are loaded only when a printer is installed; otherwise printerInfo_ stays
    // null.
    if (printerService().hasPrinter()) {
        printerInfo_ = std::make_unique<TPrinterInfo>(programState().SettingsFolder +
                                                      kind.printerSettingsFile);
        printer_ = std::make_unique<TPrinterInfoPrinter>(*printerInfo_);
    }
    refreshActions();
}

void TEditorWindow::LoadDefaultSender() {
    const IniFile senders(programState().DataFolder + QStringLiteral("Sender.ini"));
    // Stored on the program state, where the filler reads it through the pointer it got in
    // attachPage; 0 when the key is missing.
    programState().DefaultSender = senders.ReadInteger("SENDER", "Default", 0);
}

void TEditorWindow::SaveEditorSettings() {
    IniFile ini(programSettingsFile());
    storeWindowPlace(*this, ini, placeFormat());
    TEditorSettings settings;
    settings.maximised = isMaximized();
    settings.recentFiles = RecentFiles;
    // No checked zoom gives -1, which is stored as 0.
    settings.ratio = std::max(0, checkedRatio());
    settings.showMenu = action(TActionId::mmiShowMenu)->isChecked();
    settings.printRange = action(TActionId::actPrintRange)->isChecked();
    settings.gridIndex = checkedGrid();
    settings.adjustGrid = action(TActionId::actAdjustGrid)->isChecked();
    settings.toolBar = action(TActionId::mmiToolBar)->isChecked();
    saveEditorSettings(ini, page_->profile(), settings);
    // Printer settings are written only if they were loaded and a printer is still installed.
    if (printerInfo_ && printerService().hasPrinter())
        printerInfo_->Save();
}
