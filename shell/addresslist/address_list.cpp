/*
 * Main window over the open address book. The list view shows the book's model and shares its
 * selection model, and the book's signals keep the status bar, the enabled actions, the column
 * widths and the scroll position in step. Construction builds the actions, then the menus and tool
 * bar that reuse them, then the status bar, and FormCreate reads the settings. The first show
 * posts WM_APP_AFTERSHOW, whose handler shows the start notices and opens the book. ShowModal runs
 * a local event loop that closeEvent ends once every sub-window has closed, and FormDestroy, run
 * once, saves the settings and closes the address table.
 */
#include "shell/addresslist/address_list.h"
#include "shell/addresslist/address_list_rules.h"

#include "base/cp932_codec.h"
#include "common/app/app_events.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/app/window_place.h"
#include "common/controls/captioned_tool_button.h"
#include "common/data/address_fields.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "common/data/open_book_model.h"
#include "common/data/table_definitions.h"
#include "common/fonts/face_substitution.h"
#include "links/notices/info_dialog.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "printeditors/windows/open_print_editor.h"
#include "shell/addresslist/address_list_delegate.h"
#include "shell/addresslist/address_list_view.h"
#include "shell/books/address_books.h"
#include "shell/books/address_select.h"
#include "shell/books/group_edit.h"
#include "shell/narrowing/narrow_filter.h"
#include "shell/phonesearchlink/search_window_link.h"
#include "shell/windowlinks/window_links.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

// A QPointer, so it reads as null once the window it names is destroyed.
QPointer<TAddressList> AddressList;

namespace {

constexpr int MinimumWidth = 520;
constexpr int MinimumClientHeight = 260;
// Panel 0 gets no fixed width because it stretches. The other values are widths at the design DPI,
// scaled when the bar is built.
constexpr std::array<int, 6> StatusPanelWidths = {0, 76, 84, 108, 108, 50};

// The list settings file is taken from the data folder of the program state.
QString listSettingsFile() {
    return programState().DataFolder + TListColumns::ListSettingsFileName;
}

int informationBox(QWidget* owner, const QString& text) {
    return AppMessageBox(owner, text, ProductTitle, MessageBoxFlags::Information);
}

// The entry of AddressBooks named exactly so; -1 when no book has that name.
int bookEntryNamed(const ProgramState& state, const AnsiString& name) {
    const auto book =
        std::find_if(state.AddressBooks.begin(), state.AddressBooks.end(),
                     [&](const AddressBookEntry& entry) { return entry.Name == name; });
    return book == state.AddressBooks.end() ? -1
                                            : static_cast<int>(book - state.AddressBooks.begin());
}

// The caption names a book only once its table is open, so the window never names a book the
// user cannot work in.
QString openBookTitle(const AnsiString& name) {
    return QString(ProductTitle) + " - " + toWide(name);
}

} // namespace

TAddressList::TAddressList(TOpenBook& book, QWidget* parent) : QMainWindow(parent), Book(book) {
    setObjectName("AddressList");
    // Its own taskbar button: a top-level window of its own, not a child of the hidden form.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Actions come first because the menus and the tool bar reuse the same QAction objects, so
    // enabling one action changes every place it shows.
    CreateActions();
    BuildMenus();
    BuildToolBar();

    lvAddress = new TAddressListView(this);
    lvAddress->setObjectName("lvAddress");
    // The model is set before the selection model, because a selection model must be built on the
    // same model the view shows.
    lvAddress->setModel(Book.model());
    // The view's own selection model gives way to the book's, which every window reads.
    QItemSelectionModel* ownSelection = lvAddress->selectionModel();
    lvAddress->setSelectionModel(Book.selectionModel());
    // The view does not delete a selection model it gives up, so the one it created is deleted
    // here.
    delete ownSelection;
    delegate_ = new TAddressListDelegate(*this);
    lvAddress->setItemDelegate(delegate_);
    // Rows are computed only for the range about to be painted, not for the whole book.
    lvAddress->OnRowsToPaint = [this](int first, int last) {
        Book.listModel().ComputeRows(first, last);
    };
    lvAddress->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvAddress->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvAddress->SetColumnClick(false);
    lvAddress->setContextMenuPolicy(Qt::CustomContextMenu);
    lvAddress->header()->setStretchLastSection(false);
    // The header does not sort: the order comes from the sort combo.
    lvAddress->header()->setSortIndicatorShown(false);
    QFont listFont = lvAddress->font();
    // The installed face first: a family the system lacks costs a fallback search.
    listFont.setFamilies({substituteFace(QStringLiteral("ＭＳ Ｐゴシック")), "Noto Sans CJK JP"});
    listFont.setPixelSize(15);
    lvAddress->setFont(listFont);
    // The measuring font matches the list font and uses the same 6-pixel gap, scaled to the
    // screen, that DefaultColumnWidth adds on each side.
    Book.listModel().SetMeasureFont(listFont, ScaleToScreenDpi(6, true));
    setCentralWidget(lvAddress);
    connectHandler(lvAddress, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex& index) {
                       // A double click on empty space gives an invalid index and opens nothing.
                       if (index.isValid())
                           actInquiry->trigger();
                   });
    connectHandler(lvAddress, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position arrives in viewport coordinates and is mapped to the screen for the popup.
        pmAdrs->popup(lvAddress->viewport()->mapToGlobal(at));
    });
    lvAddress->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connectHandler(lvAddress->header(), &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& at) {
                       lvAddressColumnRightClick(lvAddress->header()->viewport()->mapToGlobal(at));
                   });
    connectHandler(&Book, &TOpenBook::selectionChanged, this,
                   &TAddressList::lvAddressSelectionChanged);
    // Every refresh of the book's rows updates the counts in the status bar and the actions that
    // need rows.
    connectHandler(&Book, &TOpenBook::rowsChanged, this, &TAddressList::FinishRefresh);
    connectHandler(&Book, &TOpenBook::columnsChanged, this, &TAddressList::ApplyColumns);
    connectHandler(&Book, &TOpenBook::bookSwitched, this, &TAddressList::forgetWordSearch);
    connectHandler(&Book, &TOpenBook::rowToShow, this, [this](int row) {
        lvAddress->scrollTo(Book.model()->index(row, 0), QAbstractItemView::EnsureVisible);
    });
    // column is a view column, and VisibleColumns maps it to its setting. Example: with visible
    // settings {3, 0, 5}, dragging view column 1 changes setting 0. The whole settings go back
    // through SetColumns. A column out of range only repaints.
    lvAddress->OnColumnWidthChange = [this](QObject*, int column, int width) {
        if (column >= 0 && column < Book.GetColumnCount()) {
            TColumnSettings columns = Book.Columns();
            columns[Book.VisibleColumns()[column]].Width = width;
            Book.SetColumns(columns);
        }
        lvAddress->viewport()->update();
    };
    lvAddress->OnRowBackground = [this](int row) {
        // Highlighted rows take the active highlight colour even when the window is inactive, so
        // the selection stays just as visible.
        return RowHighlighted(row)
                   ? lvAddress->palette().color(QPalette::Active, QPalette::Highlight)
                   : ListBackground();
    };
    lvAddress->OnMouseDown = [this](QMouseEvent* event) { lvAddressMouseDown(event); };
    lvAddress->OnMouseMove = [this](QMouseEvent* event) { return lvAddressMouseMove(event); };
    lvAddress->OnMouseUp = [this](QMouseEvent* event) { return lvAddressMouseUp(event); };
    lvAddress->OnDividerDblClick = [this](QObject*, int column) {
        // FitWidths is indexed by view column. A divider past the end of either list is ignored.
        const QVector<int> fits = Book.listModel().FitWidths();
        if (column >= 0 && column < fits.size() && column < Book.GetColumnCount())
            lvAddress->setColumnWidth(column, fits[column]);
    };
    // The status bar is built before FormCreate, which writes the administrator mode into panel 1.
    BuildStatusBar();
    FormCreate();
    // The link is set last, once the window is complete.
    setAddressListLink(this);
}

TAddressList::~TAddressList() {
    // The link is cleared only if it still names this window.
    if (addressListLink() == this)
        setAddressListLink(nullptr);
    // FormDestroy may already have run; its own guard keeps its work to one pass.
    FormDestroy();
    // The view outlives the window's members while QWidget deletes the children: it lets the
    // book's models go first, which outlive the window.
    lvAddress->setItemDelegate(nullptr);
    lvAddress->setModel(nullptr);
}

QAction* TAddressList::makeAction(const char* name, const QString& caption, const QString& hint,
                                  const QKeySequence& shortcut) {
    // The hint holds the tool tip and the status tip, split at the first '|'. For example,
    // "開く|使用する…" gives the tool tip "開く" and the rest as the status tip. A hint without '|' serves
    // as both.
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    const qsizetype bar = hint.indexOf('|');
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // Added to the window, so the shortcut works while the window is active whether or not a menu
    // shows the action.
    addAction(action);
    return action;
}

void TAddressList::CreateActions() {
    const QString title = ProductTitle;
    actCreate = makeAction("actCreate", "アドレス帳の新規作成(&C)...",
                           "新規作成|新しいアドレス帳を作成します");
    actOpen = makeAction("actOpen", "開く(&O)...", "開く|使用するアドレス帳を切り替えます");
    actEditGroup = makeAction("actEditGroup", "グループ名の設定(&G)...",
                              "グループ名の設定|グループ名を設定します");
    actAdrsCopy = makeAction("actAdrsCopy", "他のアドレス帳にコピー(&A)...",
                             "コピー|選択したデータを他のアドレス帳にコピーします");
    actImportFile = makeAction("actImportFile", "テキストファイルの取り込み(&I)...",
                               "取り込み|テキストファイルからデータを取り込みます");
    actExportFile = makeAction("actExportFile", "テキストファイルの出力(&E)...",
                               "出力|データをテキストファイルに出力します");
    actMarkExport = makeAction("actMarkExport", "マークファイルの出力(&M)",
                               "マークファイルの出力|マークファイルを出力します");
    // The mark export stays hidden, yet UpdateRowActions still sets its enabled state along with
    // the others.
    actMarkExport->setVisible(false);
    actExit =
        makeAction("actExit", title + "の終了(&X)", title + " の終了|" + title + " を終了します");
    actInquiry = makeAction("actInquiry", "照会(&I)...", "照会|選択したデータを表示します",
                            QKeySequence("Ctrl+I"));
    actDelete = makeAction("actDelete", "削除(&D)", "削除|選択したデータを削除します",
                           QKeySequence(Qt::Key_Delete));
    actBatchChange = makeAction("actBatchChange", "一括編集(&B)...",
                                "一括編集|選択したデータを一括して編集します");
    actNameAdrsSearch =
        makeAction("actNameAdrsSearch", "名称住所検索(&A)...",
                   "名称住所検索|名称や住所で電話帳を検索します", QKeySequence("Ctrl+S"));
    actNumerSearch = makeAction("actNumerSearch", "番号検索(&N)...",
                                "番号検索|電話番号で電話帳を検索します", QKeySequence("Ctrl+N"));
    actWordSearch = makeAction("actWordSearch", "一覧内のワード検索(&W)...",
                               "ワード検索|一覧の中から文字列を検索します", QKeySequence("Ctrl+W"));
    actWordNext = makeAction("actWordNext", "次の候補を検索(&S)", "次の候補|次の候補を検索します",
                             QKeySequence(Qt::Key_F3));
    actWordNext->setEnabled(false);
    actAdrsSearch =
        makeAction("actAdrsSearch", "アドレス帳の絞り込み(&S)...",
                   "絞り込み|条件を指定してデータを絞り込みます", QKeySequence("Ctrl+F"));
    actDuplicateSearch =
        makeAction("actDuplicateSearch", "重複データの表示(&D)...",
                   "重複データの表示|重複しているデータを表示します", QKeySequence("Ctrl+D"));
    actDisableSearch = makeAction("actDisableSearch", "絞り込みと重複表示の無効化(&N)",
                                  "無効化|絞り込みと重複表示を一時的に無効にします");
    // Checkable, so the action itself shows whether narrowing and duplicate display are switched
    // off for the moment. It starts disabled.
    actDisableSearch->setCheckable(true);
    actDisableSearch->setEnabled(false);
    actCancelSearch = makeAction("actCancelSearch", "絞り込みと重複表示の解除(&C)",
                                 "解除|絞り込みと重複表示を解除します");
    actCancelSearch->setEnabled(false);
    actKeywordEdit = makeAction("actKeywordEdit", "キーワード項目の設定(&K)...",
                                "キーワード項目の設定|キーワード項目の名称を設定します");
    actProtectMemoEdit = makeAction("actProtectMemoEdit", "保護メモ項目の設定(&P)...",
                                    "保護メモ項目の設定|保護メモ項目の名称を設定します");
    actViewColumn = makeAction("actViewColumn", "表示項目の設定(&V)...",
                               "表示項目の設定|一覧に表示する項目を設定します");
    actInitColumn = makeAction("actInitColumn", "項目幅の初期化(&I)",
                               "項目幅の初期化|一覧の項目幅を初期状態に戻します");
    actReload = makeAction("actReload", "一覧の再表示(&R)", "再表示|一覧を再表示します",
                           QKeySequence(Qt::Key_F5));
    actLayoutPrint = makeAction("actLayoutPrint", "宛名印刷(&A)...", "宛名印刷|宛名を印刷します");
    actLabelPrint =
        makeAction("actLabelPrint", "ラベル印刷(&B)...", "ラベル印刷|ラベルを印刷します");
    actCardPrint = makeAction("actCardPrint", "名刺印刷(&C)...", "名刺印刷|名刺を印刷します");
    actDesignPrint = makeAction("actDesignPrint", "文面印刷(&D)...", "文面印刷|文面を印刷します");
    actListPrint = makeAction("actListPrint", "一覧表印刷(&L)...", "一覧表印刷|一覧表を印刷します");
    actEnvironment = makeAction("actEnvironment", "環境設定(&E)...", "環境設定|環境を設定します",
                                QKeySequence("Ctrl+E"));
    actBackup =
        makeAction("actBackup", "バックアップ(&B)...", "バックアップ|データをバックアップします");
    actRestore = makeAction("actRestore", "復元(&R)...", "復元|バックアップからデータを復元します");
    actOptimize = makeAction("actOptimize", "データの最適化(&O)...",
                             "最適化|アドレス帳のデータを最適化します");
    actConvertKykbn =
        makeAction("actConvertKykbn", "局番変換(&K)...", "局番変換|電話番号の局番を変換します");
    actConvertAdrsPos = makeAction("actConvertAdrsPos", "住所・郵便番号変換(&A)...",
                                   "住所・郵便番号変換|住所と郵便番号を変換します");
    actRepairIndex = makeAction("actRepairIndex", "インデックス修復(&I)...",
                                "インデックス修復|アドレス帳のインデックスを修復します");
    actSwitchAdminMode = makeAction("actSwitchAdminMode", "管理者モードへの移行(&S)...",
                                    "管理者モード|管理者モードに切り替えます");
    actTopic = makeAction("actTopic", title + " 操作ガイド(&H)",
                          title + " 操作ガイド|" + title + " の操作ガイドを表示します");
    actInfo = makeAction("actInfo", "お知らせ(&I)", "お知らせ|お知らせを表示します");
    actVersion =
        makeAction("actVersion", "バージョン情報(&A)", "バージョン情報|バージョン情報を表示します");

    connectHandler(actCreate, &QAction::triggered, this, &TAddressList::actCreateExecute);
    connectHandler(actOpen, &QAction::triggered, this, &TAddressList::actOpenExecute);
    connectHandler(actEditGroup, &QAction::triggered, this, &TAddressList::actEditGroupExecute);
    connectHandler(actExit, &QAction::triggered, this, &TAddressList::actExitExecute);
    connectHandler(actDelete, &QAction::triggered, this, &TAddressList::actDeleteExecute);
    connectHandler(actReload, &QAction::triggered, this, &TAddressList::actReloadExecute);
    connectHandler(actInitColumn, &QAction::triggered, this, &TAddressList::actInitColumnExecute);
    connectHandler(actListPrint, &QAction::triggered, this, &TAddressList::actListPrintExecute);
    // kind is copied into each lambda by an init-capture, so each print action opens the editor of
    // its own kind.
    for (const auto& [print, kind] : {std::pair{actLayoutPrint, TPrintDataKind::AddressLayout},
                                      std::pair{actLabelPrint, TPrintDataKind::LabelSheet},
                                      std::pair{actCardPrint, TPrintDataKind::BusinessCard},
                                      std::pair{actDesignPrint, TPrintDataKind::Design}})
        connectHandler(print, &QAction::triggered, this,
                       [this, kind = kind] { actPrintEditorExecute(kind); });
    connectHandler(actEnvironment, &QAction::triggered, this, &TAddressList::actEnvironmentExecute);
    connectHandler(actBackup, &QAction::triggered, this, &TAddressList::actBackupExecute);
    connectHandler(actRestore, &QAction::triggered, this, &TAddressList::actRestoreExecute);
    connectHandler(actOptimize, &QAction::triggered, this, &TAddressList::actOptimizeExecute);
    connectHandler(actConvertKykbn, &QAction::triggered, this,
                   &TAddressList::actConvertKykbnExecute);
    connectHandler(actConvertAdrsPos, &QAction::triggered, this,
                   &TAddressList::actConvertAdrsPosExecute);
    connectHandler(actRepairIndex, &QAction::triggered, this, &TAddressList::actRepairIndexExecute);
    connectHandler(actSwitchAdminMode, &QAction::triggered, this,
                   &TAddressList::actSwitchAdminModeExecute);
    connectHandler(actTopic, &QAction::triggered, this, &TAddressList::actTopicExecute);
    connectHandler(actInfo, &QAction::triggered, this, &TAddressList::actInfoExecute);
    connectHandler(actInquiry, &QAction::triggered, this, &TAddressList::actInquiryExecute);
    connectHandler(actKeywordEdit, &QAction::triggered, this, &TAddressList::actKeywordEditExecute);
    connectHandler(actProtectMemoEdit, &QAction::triggered, this,
                   &TAddressList::actProtectMemoEditExecute);
    connectHandler(actViewColumn, &QAction::triggered, this, &TAddressList::actViewColumnExecute);
    connectHandler(actNumerSearch, &QAction::triggered, this, &TAddressList::actNumerSearchExecute);
    connectHandler(actVersion, &QAction::triggered, this, &TAddressList::actVersionExecute);
    connectHandler(actBatchChange, &QAction::triggered, this, &TAddressList::actBatchChangeExecute);
    connectHandler(actAdrsCopy, &QAction::triggered, this, &TAddressList::actAdrsCopyExecute);
    connectHandler(actMarkExport, &QAction::triggered, this, &TAddressList::actMarkExportExecute);
    connectHandler(actExportFile, &QAction::triggered, this, &TAddressList::actExportFileExecute);
    connectHandler(actImportFile, &QAction::triggered, this, &TAddressList::actImportFileExecute);
    // The name and address search opens through OpenNameAdrsSearch, not through a member of this
    // window.
    connectHandler(actNameAdrsSearch, &QAction::triggered, this, [] { OpenNameAdrsSearch(); });
    connectHandler(actAdrsSearch, &QAction::triggered, this, &TAddressList::actAdrsSearchExecute);
    connectHandler(actDuplicateSearch, &QAction::triggered, this,
                   &TAddressList::actDuplicateSearchExecute);
    connectHandler(actDisableSearch, &QAction::triggered, this,
                   &TAddressList::actDisableSearchExecute);
    connectHandler(actCancelSearch, &QAction::triggered, this,
                   &TAddressList::actCancelSearchExecute);
    connectHandler(actWordSearch, &QAction::triggered, this, &TAddressList::actWordSearchExecute);
    connectHandler(actWordNext, &QAction::triggered, this, &TAddressList::actWordNextExecute);
    // A hidden action with no menu entry lets Escape end the window the same way the exit command
    // does, closing sub-windows first.
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    addAction(escape);
    connectHandler(escape, &QAction::triggered, this, [this] { actExit->trigger(); });
}

void TAddressList::BuildMenus() {
    auto* file = menuBar()->addMenu("ファイル(&F)");
    file->addActions({actCreate, actOpen, actEditGroup});
    file->addSeparator();
    file->addActions({actAdrsCopy, actImportFile, actExportFile, actMarkExport});
    file->addSeparator();
    file->addAction(actExit);
    auto* edit = menuBar()->addMenu("編集(&E)");
    edit->addActions({actInquiry, actDelete, actBatchChange});
    auto* search = menuBar()->addMenu("検索(&S)");
    search->addActions({actNameAdrsSearch, actNumerSearch});
    search->addSeparator();
    search->addActions({actWordSearch, actWordNext});
    auto* view = menuBar()->addMenu("表示(&V)");
    view->addActions({actAdrsSearch, actDuplicateSearch, actDisableSearch, actCancelSearch});
    view->addSeparator();
    view->addActions({actKeywordEdit, actProtectMemoEdit, actViewColumn, actInitColumn});
    view->addSeparator();
    view->addAction(actReload);
    auto* print = menuBar()->addMenu("印刷(&P)");
    print->addActions({actLayoutPrint, actLabelPrint, actCardPrint, actDesignPrint});
    print->addSeparator();
    print->addAction(actListPrint);
    auto* options = menuBar()->addMenu("オプション(&O)");
    options->addAction(actEnvironment);
    options->addSeparator();
    options->addActions({actBackup, actRestore, actOptimize});
    options->addSeparator();
    options->addActions({actConvertKykbn, actConvertAdrsPos, actRepairIndex});
    options->addSeparator();
    options->addAction(actSwitchAdminMode);
    auto* help = menuBar()->addMenu("ヘルプ(&H)");
    help->addActions({actTopic, actInfo});
    help->addSeparator();
    help->addAction(actVersion);
    // Two popups: pmAdrs for the rows and pmColumn for the column header.
    pmAdrs = new QMenu(this);
    pmAdrs->setObjectName("pmAdrs");
    pmAdrs->addActions({actInquiry, actDelete, actBatchChange});
    pmAdrs->addSeparator();
    pmAdrs->addActions({actAdrsCopy, actReload});
    pmColumn = new QMenu(this);
    pmColumn->setObjectName("pmColumn");
    pmColumn->addActions({actViewColumn, actInitColumn});
}

void TAddressList::BuildToolBar() {
    tbarTool = addToolBar("tbarTool");
    tbarTool->setObjectName("tbarTool");
    tbarTool->setMovable(false);
    tbarTool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Each tool button shows only its caption, is at least 56 by 40 pixels and acts through the
    // given action.
    auto addTool = [this](QAction* action, const QString& text) {
        auto* button = new CaptionedToolButton(action, text, tbarTool);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMinimumSize(56, 40);
        tbarTool->addWidget(button);
    };
    addTool(actNameAdrsSearch, "名称検索");
    addTool(actNumerSearch, "番号検索");
    tbarTool->addSeparator();
    addTool(actInquiry, "照会");
    addTool(actDelete, "削除");
    tbarTool->addSeparator();
    addTool(actAdrsSearch, "絞り込み");
    addTool(actLayoutPrint, "印刷");
    tbarTool->addSeparator();

    // The group choice sits on the grid's first row and the sort order with its direction on the
    // second, each with its label right-aligned.
    auto* pnlSpacer = new QWidget(tbarTool);
    pnlSpacer->setObjectName("pnlSpacer");
    auto* grid = new QGridLayout(pnlSpacer);
    grid->setContentsMargins(8, 2, 8, 2);
    grid->setVerticalSpacing(2);
    lblGroup = new QLabel("グループ：", pnlSpacer);
    lblGroup->setObjectName("lblGroup");
    cbxGroup = new QComboBox(pnlSpacer);
    cbxGroup->setObjectName("cbxGroup");
    cbxGroup->setMaxVisibleItems(GroupComboCount);
    cbxGroup->setMinimumContentsLength(16);
    sbtnEditGroup = new CaptionedToolButton(actEditGroup, "…", pnlSpacer);
    sbtnEditGroup->setObjectName("sbtnEditGroup");
    sbtnEditGroup->setToolButtonStyle(Qt::ToolButtonTextOnly);
    lblSort = new QLabel("表示順：", pnlSpacer);
    lblSort->setObjectName("lblSort");
    cbxSort = new QComboBox(pnlSpacer);
    cbxSort->setObjectName("cbxSort");
    cbxSort->setMaxVisibleItems(SortOrderCount);
    cbxSort->setMinimumContentsLength(16);
    sbtnSortDirection = new QToolButton(pnlSpacer);
    sbtnSortDirection->setObjectName("sbtnSortDirection");
    grid->addWidget(lblGroup, 0, 0, Qt::AlignRight);
    grid->addWidget(cbxGroup, 0, 1);
    grid->addWidget(sbtnEditGroup, 0, 2);
    grid->addWidget(lblSort, 1, 0, Qt::AlignRight);
    grid->addWidget(cbxSort, 1, 1);
    grid->addWidget(sbtnSortDirection, 1, 2);
    tbarTool->addWidget(pnlSpacer);
    // The expanding widget pushes the exit button to the far end of the bar.
    auto* stretch = new QWidget(tbarTool);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbarTool->addWidget(stretch);
    addTool(actExit, "終了");
    // activated fires only for a choice made by the user, so the setCurrentIndex calls in
    // FillGroupCombo and FillSortCombo do not run these handlers.
    connectHandler(cbxGroup, &QComboBox::activated, this, &TAddressList::cbxGroupClick);
    connectHandler(cbxSort, &QComboBox::activated, this, &TAddressList::cbxSortClick);
    connectHandler(sbtnSortDirection, &QToolButton::clicked, this,
                   &TAddressList::sbtnSortDirectionClick);
}

void TAddressList::BuildStatusBar() {
    // Panel 0 takes the spare width and the status messages. Panel 1 shows the administrator mode,
    // 3 the selection count and 4 the row count.
    for (int i = 0; i < 6; ++i) {
        stbarInfo[i] = new QLabel(this);
        stbarInfo[i]->setObjectName(QString("stbarInfo%1").arg(i));
        if (i == 0)
            statusBar()->addWidget(stbarInfo[i], 1);
        else {
            stbarInfo[i]->setFixedWidth(ScaleToScreenDpi(StatusPanelWidths[i], true));
            statusBar()->addPermanentWidget(stbarInfo[i]);
        }
    }
    stbarInfo[1]->setAlignment(Qt::AlignCenter);
    stbarInfo[2]->setAlignment(Qt::AlignCenter);
    // Status messages, the actions' status tips among them, are copied into panel 0 with
    // surrounding space trimmed.
    connect(statusBar(), &QStatusBar::messageChanged, stbarInfo[0],
            [this](const QString& text) { stbarInfo[0]->setText(text.trimmed()); });
    statusBar()->setSizeGripEnabled(true);
}

void TAddressList::FormCreate() {
    const ProgramState& state = programState();
    setWindowTitle(ProductTitle);
    actSwitchAdminMode->setEnabled(state.AdminModeSwitchEnabled());
    if (state.AdminMode) {
        stbarInfo[1]->setText("管理者モード");
        stbarInfo[1]->setStyleSheet("background-color: rgb(255,191,191);");
    }
    setMinimumSize(MinimumWidth, MinimumClientHeight + 40);
    // One settings file object serves the three loaders that read it.
    const IniFile settings(programSettingsFile());
    LoadWindowPlacement(settings);
    // The list settings are loaded before the sort combo and button are filled, because those show
    // the sort type and direction that the settings set in the book.
    LoadListSettings();
    LoadNoticeSettings(settings);
    LoadSearchConditions();
    LoadDuplicateItems(settings);
    FillSortCombo();
    UpdateSortDirectionButton();
    UpdateSortControls();
    UpdateNarrowingPanel();
    // No row is current until a book is opened.
    Book.SetCurrentRow(-1);
}

void TAddressList::FormDestroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    // The rows are forgotten first, so nothing reads the table being closed.
    Book.ForgetRows();
    // The sections this window keeps in the settings file go to the file together, once.
    const IniFile settings(programSettingsFile());
    SaveDuplicateItems();
    SaveSearchConditions();
    SaveListSettings();
    // The window is going: the message has no owner.
    if (!SaveBookOrder(programState()))
        ApplicationMessageBox(BookOrderUnsavedMessage(programState()), ProductTitle,
                              MessageBoxFlags::Stop);
    SaveWindowPlacement();
    // The data module may already be gone, so the table is closed only when the module exists.
    if (DMZelmot215)
        DMZelmot215->CloseAdrsTable();
}

void TAddressList::ShowModal() {
    // A close during show() happens before the connection below exists, so closed_ is what tells
    // the loop not to start.
    closed_ = false;
    show();
    QEventLoop loop;
    // Queued, so the quit reaches the loop through the event queue after closeEvent has returned.
    connect(this, &TAddressList::modalRunEnded, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (!closed_)
        loop.exec();
}

void TAddressList::EndModal() {
    // close() runs closeEvent, which may refuse while a sub-window stays open.
    close();
}

void TAddressList::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // Posted rather than run here, so the start work waits until the window is on screen. Only the
    // first show posts it.
    postAppEvent(this, WM_APP_AFTERSHOW);
}

void TAddressList::customEvent(QEvent* event) {
    if (event->type() == WM_APP_AFTERSHOW) {
        TZelmotApplication::RunReporting([this] { WMAppAfterShow(); });
        return;
    }
    QMainWindow::customEvent(event);
}

// Activating the window while a modal dialog of the program is up brings that dialog forward.
void TAddressList::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        BringModalWindowForward(this);
}

void TAddressList::closeEvent(QCloseEvent* event) {
    // A sub-window that will not close keeps this window open and the modal loop running.
    if (!CloseSubWindows()) {
        event->ignore();
        return;
    }
    closed_ = true;
    event->accept();
    emit modalRunEnded();
}

void TAddressList::WMAppAfterShow() {
    ProgramState& state = programState();
    // Painted before the notices, so the window is drawn behind their dialogs.
    repaint();
    const bool updaterTakesOver = runStartNotices(this);
    // ShowNotices and UpdateCheck are written right after the notices and before a hand-over may
    // close the window.
    SaveNoticeSettings();
    if (updaterTakesOver) {
        close();
        return;
    }
    // At most one message is shown, and the first match wins: a first run, then a defaulted data
    // path, then a book choice at start.
    const char* message = state.FirstRun            ? TAddressListRules::FirstRunMessage
                          : state.DataPathDefaulted ? TAddressListRules::DataPathMessage
                          : state.ChooseBookAtStart ? TAddressListRules::ChooseBookMessage
                                                    : nullptr;
    if (message)
        informationBox(this, QString::fromUtf8(message));
    // The chooser opens first only for a defaulted data path or a choice at start. A first run on
    // its own opens the saved book name.
    OpenAddressBook(state.DataPathDefaulted || state.ChooseBookAtStart);
}

void TAddressList::OpenAddressBook(bool ChooseFirst) {
    ProgramState& state = programState();
    if (ChooseFirst) {
        TAddressSelect chooser(this);
        chooser.rules().BookName = state.AdrsName;
        chooser.SetMode(9);
        CenterFormOnOwner(&chooser, this);
        // Cancelling the chooser at start ends this window.
        if (chooser.exec() != QDialog::Accepted) {
            actExit->trigger();
            return;
        }
        state.AdrsName = chooser.rules().BookName;
        SaveAdrsName();
    }
    // A name that no book has leaves CurrentBook at -1 and the window without a book.
    state.CurrentBook = bookEntryNamed(state, state.AdrsName);
    if (state.CurrentBook < 0 || !DMZelmot215)
        return;
    // The stores and the connection come before the address table. A failed connection is reported
    // and the list forgets its rows.
    DMZelmot215->CreateStores();
    if (!DMZelmot215->Connect()) {
        AppMessageBox(this, TAddressListRules::ConnectFailedMessage(DMZelmot215->ConnectFailure),
                      ProductTitle, MessageBoxFlags::Stop);
        ForgetRows();
        return;
    }
    DMZelmot215->CreateAdrsTable(state.AddressBooks[state.CurrentBook].Folder);
    if (!DMZelmot215->OpenAdrsTable()) {
        ForgetRows();
        return;
    }
    setWindowTitle(openBookTitle(state.AdrsName));
    DMZelmot215->CreateSenderTable();
    LoadGroupNames(state);
    FillGroupCombo();
    RefreshList(true, true, false);
    // The first row is selected, and the other windows hear of the switch, only after the rows are
    // loaded.
    Book.SelectRow(0, false, false);
    Book.LoadSenderList();
    Book.NotifyBookSwitched();
}

void TAddressList::SwitchAddressBook(int Mode) {
    ProgramState& state = programState();
    AnsiString chosen;
    {
        // The chooser lives in its own block, so the dialog is gone before the book is switched.
        TAddressSelect chooser(this);
        CenterFormOnOwner(&chooser, this);
        chooser.rules().BookName = state.AdrsName;
        chooser.SetMode(Mode);
        if (chooser.exec() != QDialog::Accepted || !chooser.rules().BookChanged)
            return;
        chosen = chooser.rules().BookName;
    }
    // A name no book has is told before anything closes: the open book stays open.
    const int entry = bookEntryNamed(state, chosen);
    if (entry < 0) {
        informationBox(this, TAddressListRules::BookMissingMessage(toWide(chosen)));
        return;
    }
    // A sub-window that refuses to close stops the switch before anything has changed.
    if (!CloseSubWindows())
        return;
    // The list forgets the closing book first, so nothing reads its table any more.
    ForgetRows();
    // The old table is closed and freed before the new one is created in the chosen book's folder.
    DMZelmot215->CloseAdrsTable();
    DMZelmot215->FreeAdrsTable();
    setWindowTitle(ProductTitle);
    // The chosen name is saved before the table opens. A failed open therefore leaves the window
    // untitled, with no rows, and the new name stored.
    state.AdrsName = chosen;
    SaveAdrsName();
    state.CurrentBook = entry;
    DMZelmot215->CreateAdrsTable(state.AddressBooks[entry].Folder);
    if (!DMZelmot215->OpenAdrsTable()) {
        RefreshList(false, false, false);
        return;
    }
    setWindowTitle(openBookTitle(chosen));
    LoadGroupNames(state);
    FillGroupCombo();
    RefreshList(true, true, false);
    Book.SelectRow(0, false, false);
    Book.NotifyBookSwitched();
    lvAddress->setFocus();
}

void TAddressList::ForgetRows() {
    // The row actions are updated at once, because without rows or a book most of them are
    // disabled.
    Book.ForgetRows();
    UpdateRowActions();
}

void TAddressList::actCreateExecute() {
    SwitchAddressBook(0);
}

void TAddressList::actOpenExecute() {
    SwitchAddressBook(1);
}

void TAddressList::actEditGroupExecute() {
    EditGroupNames(this);
}

void TAddressList::EditGroupNames(QWidget* Owner) {
    // Taken before the dialog opens, because the dialog then becomes the active window. The dialog
    // centres on the list if it was active, otherwise on an active record editor, and otherwise
    // opens where it would by default.
    const bool listActive = isActiveWindow();
    TGruopEdit dialog(Owner);
    QWidget* editorWindow = findModelessWindow(RecordEditorWindowName);
    if (listActive)
        CenterFormOnOwner(&dialog, this);
    else if (editorWindow && editorWindow->isActiveWindow())
        CenterFormOnOwner(&dialog, editorWindow);
    if (dialog.exec() != QDialog::Accepted || !dialog.Changed())
        return;
    LoadGroupNames(programState());
    FillGroupCombo();
    // The first selected row is taken before the refresh and selected again after it, and the top
    // row is kept.
    const int first = Book.GetFirstSelectedRow();
    RefreshList(true, false, true);
    Book.SelectRow(first, false, false);
    Book.NotifyGroupNamesChanged();
    if (listActive)
        lvAddress->setFocus();
}

void TAddressList::actExitExecute() {
    EndModal();
}

void TAddressList::actReloadExecute() {
    // Taken before the refresh, which clears the selection: a Delete right after F5 must
    // still act on the rows the user chose.
    const int first = Book.GetFirstSelectedRow();
    RefreshList(false, true, true);
    Book.SelectRow(first, false, false);
    lvAddress->setFocus();
}

void TAddressList::lvAddressColumnRightClick(const QPoint& GlobalPosition) {
    pmColumn->popup(GlobalPosition);
}

void TAddressList::actInitColumnExecute() {
    TColumnSettings columns = Book.Columns();
    // Only visible columns go back to their default widths; hidden ones keep theirs.
    for (int column = 0; column < Book.GetColumnCount(); ++column) {
        TColumnSetting& setting = columns[Book.VisibleColumns()[column]];
        setting.Width = DefaultColumnWidth(setting.TableIndex);
    }
    Book.SetColumns(columns);
    ApplyColumns();
}

void TAddressList::actDeleteExecute() {
    const QList<int> selected = Book.SelectedRows();
    if (selected.isEmpty())
        return;
    // The question defaults to No, so pressing Enter does not delete.
    if (AppMessageBox(this, QString::fromUtf8(TAddressListRules::DeleteQuestion), ProductTitle,
                      MessageBoxFlags::YesNoDefaultNo) != MessageBoxResult::Yes)
        return;
    const WaitCursor wait;
    const int firstRow = selected.first();
    QVector<std::int32_t> deleted;
    bool currentDeleted = false;
    int failed = 0;
    {
        // The cursor's scope ends, and its changes are flushed once, before the list is refreshed
        // from the table.
        TableCursor cursor(*DMZelmot215->AdrsTable);
        for (int row : selected) {
            const std::int32_t recNo = Book.GetRowRecNo(row);
            // A row whose record can no longer be found is skipped and does not count as a
            // failure.
            if (!cursor.findKey({TableValue(recNo)}))
                continue;
            try {
                cursor.deleteRecord();
                deleted << recNo;
                // Compared with the current row before the refresh changes the row numbers.
                currentDeleted = currentDeleted || row == Book.CurrentRow();
            } catch (const std::exception&) {
                // A record that will not delete is cancelled and counted, and the loop goes on
                // with the rest.
                cursor.cancel();
                ++failed;
            }
        }
        TDMZelmot215::FlushAfterPost(cursor);
    }
    // When the current record is gone, no row is current and the editor showing it is closed.
    if (currentDeleted) {
        Book.SetCurrentRow(-1);
        CloseEditorOfDeletedRecord();
    }
    // The list is refreshed and the other windows are told only when at least one record went. The
    // deleted record numbers go with the notice.
    if (!deleted.isEmpty()) {
        RefreshList(false, true, true);
        // The row position of the first selected row is selected again, landing on whichever row
        // now stands there.
        Book.SelectRow(firstRow, false, true);
        Book.NotifyRecordsDeleted(deleted);
    }
    if (failed > 0)
        AppMessageBox(this, TAddressListRules::DeleteFailedMessage(failed), ProductTitle,
                      MessageBoxFlags::Stop);
}

// The record editor showed the deleted record: it closes without asking to save it.
void TAddressList::CloseEditorOfDeletedRecord() {
    TRecordEditorLink* editor = listRecordEditor();
    // Nothing happens unless an editor exists and its GetLoaded returns 1.
    if (!editor || editor->GetLoaded() != 1)
        return;
    // Set before the close, so the editor closes without asking whether to save.
    editor->SetSkipConfirm(true);
    closeModelessWindows({RecordEditorWindowName});
}

namespace {

constexpr WindowPlaceFormat ListPlace{"ADRS LIST", true, QSize(960, 572)};

} // namespace

void TAddressList::LoadWindowPlacement(const IniFile& ini) {
    restoreWindowPlace(*this, ini, ListPlace);
}

// A maximised or minimised window keeps its normal rectangle, not the state.
void TAddressList::SaveWindowPlacement() {
    IniFile ini(programSettingsFile());
    storeWindowPlace(*this, ini, ListPlace);
}

int TAddressList::DefaultColumnWidth(int TableIndex) const {
    // The table's widths were measured with the original face; the face in use may be wider,
    // so a column is widened until its usual longest content shows whole between its gaps.
    const int designed = ScaleToScreenDpi(ListColumns[TableIndex].Width, true);
    const QString usual = TListColumns::UsualLongestText(TableIndex);
    if (usual.isEmpty())
        return designed;
    const int gap = ScaleToScreenDpi(6, true);
    // Example at the design DPI: a designed width of 80 and a usual text 100 pixels wide, with
    // 6-pixel gaps, give max(80, 100 + 12) = 112.
    return std::max(designed, lvAddress->fontMetrics().horizontalAdvance(usual) + 2 * gap);
}

void TAddressList::LoadListSettings() {
    const IniFile ini(listSettingsFile());
    TListColumns::ReadCaptionSettings(ini, programState());
    const TListSettings settings = TListColumns::ReadListSettings(ini);
    TColumnSettings columns = settings.Columns;
    // Widths are stored at the design DPI. Defaulted widths are measured afresh and stored ones
    // are scaled to the screen; SaveListSettings scales them back.
    for (TColumnSetting& column : columns)
        column.Width = settings.WidthsDefaulted ? DefaultColumnWidth(column.TableIndex)
                                                : ScaleToScreenDpi(column.Width, true);
    Book.SetColumns(columns);
    Book.SetViewGroup(settings.ViewGroup);
    Book.SetOrder(settings.SortType, settings.SortDir);
}

void TAddressList::SaveListSettings() {
    TListSettings settings{Book.Columns(), Book.ViewGroup(), Book.SortType(), Book.SortDir()};
    for (TColumnSetting& column : settings.Columns)
        column.Width = ScaleToScreenDpi(column.Width, false);
    IniFile ini(listSettingsFile());
    TListColumns::WriteListSettings(ini, settings);
}

void TAddressList::LoadNoticeSettings(const IniFile& ini) {
    // Notices are shown unless the settings turn them off.
    programState().ShowNotices = ini.ReadBool("BASE", "Info", true);
}

void TAddressList::SaveNoticeSettings() {
    const ProgramState& state = programState();
    IniFile ini(programSettingsFile());
    ini.WriteBool("BASE", "Info", state.ShowNotices);
    ini.WriteBool("UPDATE", "UpdateCheck", state.UpdateCheck);
}

void TAddressList::SaveAdrsName() {
    IniFile(programSettingsFile()).WriteString("BASE", "AdrsName", programState().AdrsName);
}

void TAddressList::FillGroupCombo() {
    const ProgramState& state = programState();
    cbxGroup->clear();
    // Index 0 shows every group and index 1 only rows without a group. Group g then sits at index
    // g + 1, so the combo index equals the book's ViewGroup.
    cbxGroup->addItem("すべて");
    cbxGroup->addItem("未指定のみ");
    for (int group = 1; group < GroupCount; ++group)
        cbxGroup->addItem(TListColumns::GroupComboItem(group, state.GroupNames[group]));
    cbxGroup->setCurrentIndex(Book.ViewGroup());
}

void TAddressList::FillSortCombo() {
    const ProgramState& state = programState();
    cbxSort->clear();
    // Indexes 0 to 7 take the fixed captions. From index 8 on, the keyword captions follow with
    // "順" added, index 8 taking keyword 0, so the combo index equals the book's SortType.
    for (int i = 0; i < SortOrderCount; ++i)
        cbxSort->addItem(
            i < 8 ? QString::fromUtf8(SortOrders[i].Caption.data(), SortOrders[i].Caption.size())
                  : toWide(state.KeywordCaptions[i - 8]) + "順");
    cbxSort->setCurrentIndex(Book.SortType());
}

void TAddressList::UpdateSortDirectionButton() {
    // ▲ marks ascending (SortDir true) and ▼ descending.
    sbtnSortDirection->setText(Book.SortDir() ? "▲" : "▼");
    sbtnSortDirection->setObjectName("sbtnSortDirection");
    const QString hint = Book.SortDir() ? "表示方向： 昇順" : "表示方向： 降順";
    sbtnSortDirection->setToolTip(hint);
    sbtnSortDirection->setStatusTip("指定中の表示順の昇順と降順を切り替えます");
}

// The windows of the other parts of the program register under these names when they open.
bool TAddressList::CloseSubWindows() {
    static const QStringList order = {NameSearchWindowName, RecordEditorWindowName,
                                      CopyWindowName,       FileExportWindowName,
                                      MarkExportWindowName, ListPrintWindowName};
    // The named windows close in this order, and the first that refuses stops the rest. The print
    // editors follow, all of them, because Keep 0 matches no kind.
    if (!closeModelessWindows(order))
        return false;
    return ClosePrintEditors(0);
}

// The four print commands: the other editors close first, and when one of them refuses (its
// changes not given up) this one does not open.
void TAddressList::actPrintEditorExecute(TPrintDataKind kind) {
    // Keep is the enum value plus one, matching the editor's place in ClosePrintEditors' list. For
    // example, value 1 keeps editors[1] open and closes the other three.
    if (ClosePrintEditors(static_cast<int>(kind) + 1))
        OpenPrintEditor(kind, this);
}

bool TAddressList::ClosePrintEditors(int Keep) {
    static const std::array<const char*, 4> editors = {LayoutEditorWindowName,
                                                       LabelEditorWindowName, CardEditorWindowName,
                                                       DesignEditorWindowName};
    for (int kind = 1; kind <= 4; ++kind) {
        if (kind == Keep)
            continue;
        // Editors closed before a refusal stay closed.
        if (!closeModelessWindows({editors[kind - 1]}))
            return false;
    }
    return true;
}

void TAddressList::ApplyColumns() {
    // View column i takes the width of setting VisibleColumns()[i].
    for (int column = 0; column < Book.GetColumnCount(); ++column)
        lvAddress->setColumnWidth(column, Book.Columns()[Book.VisibleColumns()[column]].Width);
}

void TAddressList::RefreshList(bool RebuildColumns, bool ReloadRows, bool KeepTopRow) {
    const WaitCursor wait;
    // The top row is read at point (1, 1) of the viewport before the rows change. It is -1 when it
    // is not to be kept or the list is empty.
    const int topRow =
        KeepTopRow && Book.GetRowCount() > 0 ? lvAddress->indexAt(QPoint(1, 1)).row() : -1;
    const TRecordEditorLink* editor = recordEditor();
    // The row filter is set before the rows are rebuilt, so the new rows follow it.
    SetRowFilter();
    lvAddress->viewport()->setUpdatesEnabled(false);
    // Painting is held off while the book rebuilds. The record editor's current record number goes
    // with the refresh, or -1 when there is no editor.
    Book.RefreshList(RebuildColumns, ReloadRows, editor ? editor->GetCurrentRecNo() : -1);
    lvAddress->viewport()->setUpdatesEnabled(true);
    // Rows that only changed their order keep the view's scroll position.
    if (!KeepTopRow)
        lvAddress->scrollToTop();
    // The kept top row is clamped to the new last row. For example, top row 50 with 40 rows left
    // puts row 39 at the top.
    if (topRow >= 0 && Book.GetRowCount() > 0)
        lvAddress->scrollTo(Book.model()->index(std::min(topRow, Book.GetRowCount() - 1), 0),
                            QAbstractItemView::PositionAtTop);
}

void TAddressList::FinishRefresh() {
    UpdateSelectionCount();
    stbarInfo[4]->setText(QString("表示件数： %1").arg(Book.GetRowCount()));
    UpdateRowActions();
    if (TRecordEditorLink* editor = listRecordEditor())
        editor->UpdateNavigation();
}

void TAddressList::UpdateRowActions() {
    // Without an open book nothing can be typed in or read into it.
    const bool bookOpen = DMZelmot215 && DMZelmot215->AdrsTable && DMZelmot215->AdrsTable->isOpen();
    actNumerSearch->setEnabled(bookOpen);
    actImportFile->setEnabled(bookOpen);
    const bool hasRows = Book.GetRowCount() > 0;
    for (QAction* action :
         {actAdrsCopy, actExportFile, actMarkExport, actInquiry, actDelete, actBatchChange,
          actListPrint, actOptimize, actConvertKykbn, actConvertAdrsPos, actRepairIndex})
        action->setEnabled(hasRows);
}

void TAddressList::ShowNewOrder() {
    // What waits to be painted (the new choice) is painted before the wait; the list's old
    // rows are not, as they are replaced at once, nor is the rest of the window again.
    lvAddress->viewport()->setUpdatesEnabled(false);
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    lvAddress->viewport()->setUpdatesEnabled(true);
    RefreshList(false, true, false);
    // The current row is selected again under the new order, and the other windows hear of the
    // change.
    Book.SelectRow(Book.CurrentRow(), false, true);
    Book.NotifyListChanged();
    lvAddress->setFocus();
}

void TAddressList::cbxGroupClick() {
    // Choosing the group already shown does nothing.
    if (cbxGroup->currentIndex() == Book.ViewGroup())
        return;
    Book.SetViewGroup(cbxGroup->currentIndex());
    ShowNewOrder();
}

void TAddressList::cbxSortClick() {
    if (cbxSort->currentIndex() == Book.SortType())
        return;
    // A new sort type always starts ascending.
    Book.SetOrder(cbxSort->currentIndex(), true);
    UpdateSortDirectionButton();
    ShowNewOrder();
}

void TAddressList::sbtnSortDirectionClick() {
    // Only the direction flips; the sort type stays.
    Book.SetOrder(Book.SortType(), !Book.SortDir());
    UpdateSortDirectionButton();
    ShowNewOrder();
}

void TAddressList::UpdateSelectionCount() {
    stbarInfo[3]->setText(QString("選択件数： %1").arg(Book.GetSelCount()));
}

void TAddressList::lvAddressSelectionChanged() {
    UpdateSelectionCount();
    SearchRow = -1;
}
