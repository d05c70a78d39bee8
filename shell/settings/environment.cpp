/*
 * The environment settings dialog: a tree on the left picks one of seven pages in a stacked
 * widget, each page built by its own Build*Page method, and FormCreate then fills every control
 * from the program state and from the dialog's own form settings. Enter keys and some focus events
 * of the controls pass through eventFilter, which moves focus in a fixed order and drives the
 * history-count edit and its stepping. btnSetClick checks the regions, data folder and My Number
 * label, works out what changed through TEnvironmentRules, runs the data-folder switch steps the
 * caller supplied, writes the settings and only then applies them to the program state and sets
 * the change flags the caller reads. The destructor stores the page last shown, together with the
 * data-folder history, for the next time the dialog opens.
 */
#include "shell/settings/environment.h"

#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/color_dialog.h"
#include "common/app/folder_helpers.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/settings_save.h"
#include "common/app/wait_cursor.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/unkept_characters.h"
#include "common/text/text_helpers.h"
#include "links/maps/map_programs.h"
#include "links/update/update_dialog.h"
#include "links/update/update_sequence.h"
#include "phonesearch/hdd_install.h"
#include "platform/ini_file.h"
#include "platform/volumes.h"
#include "shell/settings/settings_loader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Indexed by page number: the order must match the order the pages are added to pgctlEnv, because
// each tree item carries its index as the page to show.
constexpr const char* PageNames[TEnvironmentRules::PageCount] = {
    "基本設定",     "動作",        "アドレス帳", "表示", "連携ソフト・サービス",
    "アップデート", "マイナンバー"};

// Both the main Return key and the keypad Enter count as Enter.
bool isEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QPushButton* makeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

QCheckBox* makeCheckBox(const char* name, const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QComboBox* makeCombo(const char* name, QWidget* parent, bool editable = false) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    return combo;
}

} // namespace

// steps_ holds the caller's callbacks, which btnSetClick runs only when the data folder changes.
TEnvironment::TEnvironment(QWidget* owner, DataFolderSwitchSteps steps)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      steps_(std::move(steps)) {
    setObjectName("Environment");
    setWindowTitle("環境設定");
    // BuildPages must come first, because FormCreate writes into the widgets it creates.
    BuildPages();
    FormCreate();
}

// Runs on OK and on cancel alike, so the page last shown and the folder history are stored either
// way.
TEnvironment::~TEnvironment() {
    SaveFormSettings();
}

void TEnvironment::BuildPages() {
    tvEnv = new QTreeWidget(this);
    tvEnv->setObjectName("tvEnv");
    tvEnv->setHeaderHidden(true);
    tvEnv->setRootIsDecorated(false);
    tvEnv->setItemsExpandable(false);
    tvEnv->setFixedWidth(170);
    QTreeWidgetItem* operation = nullptr;
    for (int i = 0; i < TEnvironmentRules::PageCount; ++i) {
        // Page 2 becomes a child of page 1's item; operation is set when i is 1, so it already
        // exists when i reaches 2.
        auto* item = i == 2 ? new QTreeWidgetItem(operation) : new QTreeWidgetItem(tvEnv);
        item->setText(0, PageNames[i]);
        // The page index in Qt::UserRole is what tvEnvChange, FormShow and showPageOf read, rather
        // than the item's position in the tree.
        item->setData(0, Qt::UserRole, i);
        if (i == 1)
            operation = item;
    }
    // Items cannot be collapsed, so expanding everything once keeps the nested page always
    // reachable.
    tvEnv->expandAll();

    pgctlEnv = new QStackedWidget(this);
    pgctlEnv->setObjectName("pgctlEnv");
    tabstBase = BuildBasePage();
    tabstOperation = BuildOperationPage();
    tabstAddress = BuildAddressPage();
    tabstView = BuildViewPage();
    tabstCooperate = BuildCooperatePage();
    tabstUpdate = BuildUpdatePage();
    tabstMyNumber = BuildMyNumberPage();
    // Pages are added in page-number order, so a page's stack index equals its PageNames index and
    // the tree items' stored values.
    for (QWidget* page : {tabstBase, tabstOperation, tabstAddress, tabstView, tabstCooperate,
                          tabstUpdate, tabstMyNumber})
        pgctlEnv->addWidget(page);

    btnSet = new QPushButton("設定", this);
    btnSet->setObjectName("btnSet");
    btnSet->setDefault(true);
    btnCancel = makeButton("btnCancel", "キャンセル", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSet);
    buttons->addWidget(btnCancel);
    auto* body = new QHBoxLayout;
    body->addWidget(tvEnv);
    body->addWidget(pgctlEnv, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    connectHandler(tvEnv, &QTreeWidget::currentItemChanged, this, &TEnvironment::tvEnvChange);
    connectHandler(btnSet, &QPushButton::clicked, this, &TEnvironment::btnSetClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &TEnvironment::btnCancelClick);
    // The filter lets Enter on the tree move focus into the current page's first control.
    tvEnv->installEventFilter(this);
}

QWidget* TEnvironment::BuildBasePage() {
    auto* page = new QWidget;
    page->setObjectName("tabstBase");
    auto* areas = new QGroupBox("検索対象地域", page);
    auto* areaGrid = new QGridLayout(areas);
    // Four boxes per grid row; for example, region index 5 goes to row 1, column 1.
    for (int i = 0; i < RegionCount; ++i) {
        AreaBoxes[i] = makeCheckBox(qPrintable(QString("chkArea%1").arg(i + 1)),
                                    QString::fromUtf8(RegionNames[i]), areas);
        areaGrid->addWidget(AreaBoxes[i], i / 4, i % 4);
        QCheckBox* box = AreaBoxes[i];
        // Each region box repaints its caption whenever it is ticked or cleared.
        connectHandler(box, &QCheckBox::toggled, this,
                       [this, box] { CheckBoxChangeColorClick(box); });
        // Every region box is filtered so that Enter moves focus instead of reaching the default
        // button.
        box->installEventFilter(this);
    }
    auto* drive = new QGroupBox("電話帳データのドライブ", page);
    auto* driveRow = new QHBoxLayout(drive);
    cbxDrive = makeCombo("cbxDrive", drive);
    cbxDrive->setMinimumContentsLength(24);
    bbtnDriveUpdate = makeButton("bbtnDriveUpdate", "更新", drive);
    bbtnHDDInstall = makeButton("bbtnHDDInstall", "電話帳データのインストール", drive);
    driveRow->addWidget(cbxDrive, 1);
    driveRow->addWidget(bbtnDriveUpdate);
    driveRow->addWidget(bbtnHDDInstall);
    auto* data = new QGroupBox("データの保存先", page);
    auto* dataRow = new QHBoxLayout(data);
    cbxDataPath = makeCombo("cbxDataPath", data, true);
    cbxDataPath->lineEdit()->setMaxLength(TEnvironmentRules::DataPathMaxLength);
    // NoInsert keeps typed paths out of the list; entries come only from the stored history, which
    // RememberDataFolder updates after a successful OK.
    cbxDataPath->setInsertPolicy(QComboBox::NoInsert);
    cbxDataPath->setMinimumContentsLength(32);
    bbtnBrowseDataPath = makeButton("bbtnBrowseDataPath", "参照", data);
    dataRow->addWidget(cbxDataPath, 1);
    dataRow->addWidget(bbtnBrowseDataPath);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(areas);
    layout->addWidget(drive);
    layout->addWidget(data);
    layout->addStretch();
    connectHandler(bbtnDriveUpdate, &QPushButton::clicked, this,
                   &TEnvironment::bbtnDriveUpdateClick);
    connectHandler(bbtnHDDInstall, &QPushButton::clicked, this, &TEnvironment::bbtnHDDInstallClick);
    connectHandler(bbtnBrowseDataPath, &QPushButton::clicked, this,
                   &TEnvironment::bbtnBrowseDataPathClick);
    cbxDrive->installEventFilter(this);
    cbxDataPath->installEventFilter(this);
    // Both the combo and its line edit are filtered, because key presses go to the line edit while
    // the combo holds focus.
    cbxDataPath->lineEdit()->installEventFilter(this);
    return page;
}

QWidget* TEnvironment::BuildOperationPage() {
    auto* page = new QWidget;
    page->setObjectName("tabstOperation");
    auto* history = new QGroupBox("履歴", page);
    auto* row = new QHBoxLayout(history);
    edtHisCount = new QLineEdit(history);
    edtHisCount->setObjectName("edtHisCount");
    // Two characters are enough for the range 0 to 30, and input methods are switched off so only
    // plain digits are typed.
    edtHisCount->setMaxLength(2);
    edtHisCount->setFixedWidth(40);
    edtHisCount->setAttribute(Qt::WA_InputMethodEnabled, false);
    udHisCountUp = new QToolButton(history);
    udHisCountUp->setObjectName("udHisCountUp");
    udHisCountUp->setArrowType(Qt::UpArrow);
    udHisCountDown = new QToolButton(history);
    udHisCountDown->setObjectName("udHisCountDown");
    udHisCountDown->setArrowType(Qt::DownArrow);
    row->addWidget(new QLabel("検索条件の履歴を", history));
    row->addWidget(edtHisCount);
    row->addWidget(udHisCountUp);
    row->addWidget(udHisCountDown);
    row->addWidget(new QLabel("件まで保存する（0～30）", history));
    row->addStretch();
    chkViewSplash =
        makeCheckBox("chkViewSplash", "アプリケーション起動時にスプラッシュ画面を表示する", page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(history);
    layout->addWidget(chkViewSplash);
    layout->addStretch();
    edtHisCount->installEventFilter(this);
    chkViewSplash->installEventFilter(this);
    connectHandler(chkViewSplash, &QCheckBox::toggled, this,
                   [this] { CheckBoxChangeColorClick(chkViewSplash); });
    // The arrow buttons step one from the current position; udHisCountChangingEx refuses a value
    // outside the range, so pressing up at 30 changes nothing.
    connectHandler(udHisCountUp, &QToolButton::clicked, this,
                   [this] { udHisCountChangingEx(hisCountPosition_ + 1); });
    connectHandler(udHisCountDown, &QToolButton::clicked, this,
                   [this] { udHisCountChangingEx(hisCountPosition_ - 1); });
    return page;
}

QWidget* TEnvironment::BuildAddressPage() {
    auto* page = new QWidget;
    page->setObjectName("tabstAddress");
    auto* autoSave = new QGroupBox("自動保存", page);
    auto* saveLayout = new QVBoxLayout(autoSave);
    chkChangeData = makeCheckBox("chkChangeData", "別のデータを照会する時", autoSave);
    chkFormClose = makeCheckBox("chkFormClose", "画面を閉じる時", autoSave);
    chkConfirmation = makeCheckBox("chkConfirmation", "保存前に確認メッセージを表示する", autoSave);
    chkOutOfTarget =
        makeCheckBox("chkOutOfTarget", "検索した直後のデータは登録保存の対象にしない", autoSave);
    for (QCheckBox* box : {chkChangeData, chkFormClose, chkConfirmation, chkOutOfTarget})
        saveLayout->addWidget(box);
    chkSameNum =
        makeCheckBox("chkSameNum", "登録時に同じ電話番号のデータが存在するかチェックする", page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(autoSave);
    layout->addWidget(chkSameNum);
    layout->addStretch();
    for (QCheckBox* box : {chkConfirmation, chkOutOfTarget, chkSameNum})
        connectHandler(box, &QCheckBox::toggled, this,
                       [this, box] { CheckBoxChangeColorClick(box); });
    // The two auto-save boxes go through chkAutoSaveClick, which besides repainting their captions
    // enables or disables the two boxes that depend on them.
    for (QCheckBox* box : {chkChangeData, chkFormClose})
        connectHandler(box, &QCheckBox::toggled, this, &TEnvironment::chkAutoSaveClick);
    for (QCheckBox* box :
         {chkChangeData, chkFormClose, chkConfirmation, chkOutOfTarget, chkSameNum})
        box->installEventFilter(this);
    return page;
}

QWidget* TEnvironment::BuildViewPage() {
    auto* page = new QWidget;
    page->setObjectName("tabstView");
    chkBGPaint =
        makeCheckBox("chkBGPaint", "データ照会画面の参照先となる一覧の背景に色をつける", page);
    pnlBGColor = new QFrame(page);
    pnlBGColor->setObjectName("pnlBGColor");
    pnlBGColor->setFrameShape(QFrame::Panel);
    pnlBGColor->setFrameShadow(QFrame::Sunken);
    pnlBGColor->setFixedSize(64, 24);
    // Without auto-fill the frame would not paint the Window color that setSwatchColor puts in its
    // palette.
    pnlBGColor->setAutoFillBackground(true);
    bbtnBGColor = makeButton("bbtnBGColor", "変更", page);
    bbtnBGColor->setToolTip("色の変更");
    bbtnResetColor = makeButton("bbtnResetColor", "初期化", page);
    bbtnResetColor->setToolTip("色の初期化");
    auto* colorRow = new QHBoxLayout;
    colorRow->addSpacing(20);
    colorRow->addWidget(pnlBGColor);
    colorRow->addWidget(bbtnBGColor);
    colorRow->addWidget(bbtnResetColor);
    colorRow->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkBGPaint);
    layout->addLayout(colorRow);
    layout->addStretch();
    connectHandler(chkBGPaint, &QCheckBox::toggled, this, &TEnvironment::chkBGPaintClick);
    connectHandler(bbtnBGColor, &QPushButton::clicked, this, &TEnvironment::bbtnBGColorClick);
    connectHandler(bbtnResetColor, &QPushButton::clicked, this, &TEnvironment::bbtnResetColorClick);
    chkBGPaint->installEventFilter(this);
    return page;
}

QWidget* TEnvironment::BuildCooperatePage() {
    auto* page = new QWidget;
    page->setObjectName("tabstCooperate");
    cbxMapSoft = makeCombo("cbxMapSoft", page);
    cbxMapSearchKind = makeCombo("cbxMapSearchKind", page);
    cbxRootSoft = makeCombo("cbxRootSoft", page);
    auto* map = new QGroupBox("地図ソフト", page);
    auto* mapForm = new QFormLayout(map);
    mapForm->addRow("ソフト：", cbxMapSoft);
    mapForm->addRow("検索方法：", cbxMapSearchKind);
    lblMapPresent = new QLabel(map);
    lblMapPresent->setObjectName("lblMapPresent");
    lblMapPresent->setWordWrap(true);
    mapForm->addRow(lblMapPresent);
    auto* route = new QGroupBox("路線検索ソフト", page);
    auto* routeForm = new QFormLayout(route);
    routeForm->addRow("ソフト：", cbxRootSoft);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(map);
    layout->addWidget(route);
    layout->addStretch();
    // activated fires only for a choice made by the user, so FormCreate's setCurrentIndex does not
    // rebuild the search kinds it has just filled.
    connectHandler(cbxMapSoft, &QComboBox::activated, this, &TEnvironment::cbxMapSoftClick);
    for (QComboBox* combo : {cbxMapSoft, cbxMapSearchKind, cbxRootSoft})
        combo->installEventFilter(this);
    return page;
}

QWidget* TEnvironment::BuildUpdatePage() {
    auto* page = new QWidget;
    page->setObjectName("tabstUpdate");
    chkUpdate = makeCheckBox("chkUpdate", "起動時に最新アップデートの確認をする", page);
    bbtnUpdate = makeButton("bbtnUpdate", "アップデートの確認", page);
    auto* row = new QHBoxLayout;
    row->addWidget(bbtnUpdate);
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkUpdate);
    layout->addLayout(row);
    layout->addStretch();
    connectHandler(chkUpdate, &QCheckBox::toggled, this,
                   [this] { CheckBoxChangeColorClick(chkUpdate); });
    connectHandler(bbtnUpdate, &QPushButton::clicked, this, &TEnvironment::bbtnUpdateClick);
    chkUpdate->installEventFilter(this);
    return page;
}

QWidget* TEnvironment::BuildMyNumberPage() {
    auto* page = new QWidget;
    page->setObjectName("tabstMyNumber");
    lblMyNumberMsg1 =
        new QLabel("Moxtielをご利用になられるお客様のマイナンバー/法人番号を登録します", page);
    lblMyNumberMsg1->setObjectName("lblMyNumberMsg1");
    cbxMyNumberLabel = makeCombo("cbxMyNumberLabel", page, true);
    cbxMyNumberLabel->setInsertPolicy(QComboBox::NoInsert);
    // The line edit's limit counts characters, while cbxMyNumberLabelExit later cuts the text to
    // that many bytes.
    cbxMyNumberLabel->lineEdit()->setMaxLength(TEnvironmentRules::MyNumberLabelMaxBytes);
    edtMyNumber = new QLineEdit(page);
    edtMyNumber->setObjectName("edtMyNumber");
    edtMyNumber->setMaxLength(TEnvironmentRules::MyNumberMaxLength);
    // The validator accepts only digits, including an empty text.
    edtMyNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edtMyNumber));
    edtMyNumber->setAttribute(Qt::WA_InputMethodEnabled, false);
    imgMyNumberStatus = new QLabel(page);
    imgMyNumberStatus->setObjectName("imgMyNumberStatus");
    imgMyNumberStatus->setMinimumWidth(36);
    lblMyNumberCount = new QLabel(page);
    lblMyNumberCount->setObjectName("lblMyNumberCount");
    lblMyNumberMsg2 =
        new QLabel("※管理者モードでなければ「マイナンバー/法人番号」は編集できません", page);
    lblMyNumberMsg2->setObjectName("lblMyNumberMsg2");
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(edtMyNumber, 1);
    numberRow->addWidget(imgMyNumberStatus);
    numberRow->addWidget(lblMyNumberCount);
    auto* form = new QFormLayout;
    form->addRow("表示名：", cbxMyNumberLabel);
    form->addRow("マイナンバー/法人番号：", numberRow);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lblMyNumberMsg1);
    layout->addLayout(form);
    layout->addWidget(lblMyNumberMsg2);
    layout->addStretch();
    connectHandler(edtMyNumber, &QLineEdit::textChanged, this, &TEnvironment::edtMyNumberChange);
    cbxMyNumberLabel->installEventFilter(this);
    // The line edit is filtered both for Enter and for leaving it, which cuts the label to its
    // byte limit.
    cbxMyNumberLabel->lineEdit()->installEventFilter(this);
    return page;
}

void TEnvironment::FormCreate() {
    const ProgramState& state = programState();
    // form_ holds the dialog's own settings from the program settings file, such as the page to
    // open on and the data-folder history.
    form_ = TEnvironmentRules::LoadFormSettings(IniFile(programSettingsFile()));
    FillDriveList();
    for (int i = 0; i < RegionCount; ++i) {
        AreaBoxes[i]->setChecked(state.RegionUse[i]);
        // The caption is painted here as well, because setChecked emits no toggled signal when the
        // box already has that state.
        CheckBoxChangeColorClick(AreaBoxes[i]);
    }
    cbxDataPath->addItems(form_.DataPathHistory);
    // Kept without a trailing slash; Changes compares the folder typed at OK against this value.
    originalDataPath_ = withoutTrailingSlash(state.DataFolder);
    cbxDataPath->setEditText(originalDataPath_);
    // The position and the value to restore are clamped to the allowed range, while the edit first
    // shows the stored number as it is; for example, a stored 45 gives position 30.
    hisCountPosition_ = std::clamp<int>(state.HistoryCount, TEnvironmentRules::HistoryCountMin,
                                        TEnvironmentRules::HistoryCountMax);
    savedHisCount_ = hisCountPosition_;
    edtHisCount->setText(QString::number(state.HistoryCount));

    const std::pair<QCheckBox*, bool> boxes[] = {
        {chkViewSplash, state.ShowSplash},        {chkChangeData, state.AutoSaveOnRecordChange},
        {chkFormClose, state.AutoSaveOnClose},    {chkConfirmation, state.ConfirmBeforeSave},
        {chkOutOfTarget, state.SkipSearchedData}, {chkSameNum, state.CheckSameNumber},
        {chkBGPaint, state.ListBackgroundPaint},  {chkUpdate, state.UpdateCheck}};
    for (const auto& [box, checked] : boxes) {
        box->setChecked(checked);
        // As with the regions, the caption is painted directly, since an unchanged state emits no
        // toggled signal.
        CheckBoxChangeColorClick(box);
    }
    // These calls set the dependent controls' enabled state from the loaded boxes, again because
    // setChecked alone may emit nothing.
    chkAutoSaveClick();
    chkBGPaintClick();
    setSwatchColor(state.ListBackgroundColor);

    for (const char* name : MapProgramNames)
        cbxMapSoft->addItem(QString::fromUtf8(name));
    cbxMapSoft->setMaxVisibleItems(11);
    // The program is selected first because the list of search kinds depends on it; the kind is
    // then picked within that list.
    cbxMapSoft->setCurrentIndex(state.MapProgram);
    cbxMapSearchKind->addItems(TEnvironmentRules::MapSearchKinds(state.MapProgram));
    cbxMapSearchKind->setCurrentIndex(state.MapSearchKind);
    lblMapPresent->setText("このパソコンで使える地図ソフト：" +
                           PresentMapProgramNames().join(QStringLiteral("、")));
    for (const char* name : RouteProgramNames)
        cbxRootSoft->addItem(QString::fromUtf8(name));
    cbxRootSoft->setCurrentIndex(state.RouteProgram);

    int label = -1;
    // label comes back as the entry to select; when it stays negative no entry is selected and the
    // edit text is cleared.
    cbxMyNumberLabel->addItems(TEnvironmentRules::MyNumberLabels(state.MyNumberLabel, label));
    cbxMyNumberLabel->setCurrentIndex(label);
    if (label < 0)
        cbxMyNumberLabel->setEditText(QString());
    // A damaged stored number would keep the whole dialog from opening; it shows as empty.
    QString myNumber;
    // Only EAbort is caught; myNumber then stays empty.
    try {
        myNumber = toWide(DecryptText(state.CommonMyNumber, FieldKeyText()));
    } catch (const EAbort&) {
    }
    edtMyNumber->setText(myNumber);
    // Called directly so the background, status and count reflect the loaded number even when
    // setText emits no change.
    edtMyNumberChange();
    // Without access to protected data the number is read-only and masked, and the message
    // explaining why is shown.
    const bool editable = state.ProtectedDataAccessible();
    lblMyNumberMsg2->setVisible(!editable);
    edtMyNumber->setReadOnly(!editable);
    if (!editable) {
        edtMyNumber->setEchoMode(QLineEdit::Password);
        edtMyNumber->setStyleSheet("lineedit-password-character: 42");
    }
}

// FormShow runs only on the first show, so a dialog shown again keeps the page the user is on.
void TEnvironment::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TEnvironment::FormShow() {
    QTreeWidgetItemIterator it(tvEnv);
    // The depth-first iteration visits the items in creation order, with page 2 right after page
    // 1, so the running index equals each item's page number.
    for (int index = 0; *it; ++it, ++index)
        if (index == form_.InitTab) {
            tvEnv->setCurrentItem(*it);
            break;
        }
    // Called directly because setCurrentItem emits nothing when the item is already current or
    // when no item matched InitTab, and the page and help context must still be set.
    tvEnvChange();
}

void TEnvironment::tvEnvChange() {
    const QTreeWidgetItem* item = tvEnv->currentItem();
    // With no current item the first page is shown.
    const int page = item ? item->data(0, Qt::UserRole).toInt() : 0;
    pgctlEnv->setCurrentIndex(page);
    // The help topic follows the page shown, from a table indexed by page number.
    setHelpContext(*this, TEnvironmentRules::PageHelpContexts[page]);
}

void TEnvironment::SaveFormSettings() {
    // The stack's index is stored, which equals the page number of the tree item last selected.
    form_.InitTab = pgctlEnv->currentIndex();
    TEnvironmentRules::SaveFormSettings(programSettingsFile(), form_);
}

void TEnvironment::FillDriveList() {
    const ProgramState& state = programState();
    QStringList drives;
    for (int i = 0; i < state.DriveCount; ++i)
        drives << state.DriveList[i];
    // DriveLabels returns one label per drive, in the same order, so labels[i] belongs to
    // drives[i].
    const QStringList labels = TEnvironmentRules::DriveLabels(drives, mountedVolumes());
    cbxDrive->clear();
    for (int i = 0; i < drives.size(); ++i)
        cbxDrive->addItem(TEnvironmentRules::DriveItem(drives[i], labels[i]), drives[i]);
    cbxDrive->setCurrentIndex(TEnvironmentRules::DriveSelection(drives, state.PhoneBookRoot));
}

void TEnvironment::bbtnDriveUpdateClick() {
    // Re-enumerates the optical drives into the program state; the list is refilled even when none
    // was found, so stale entries disappear.
    EnumerateDrives(DriveKinds::Optical);
    if (programState().DriveCount == 0)
        message(QString::fromUtf8(TEnvironmentRules::NoOpticalDriveMessage),
                MessageBoxFlags::Information);
    FillDriveList();
}

void TEnvironment::bbtnHDDInstallClick() {
    ShowHddInstall(this);
}

void TEnvironment::bbtnBrowseDataPathClick() {
    const WaitCursor wait;
    const QString typed = cbxDataPath->currentText().trimmed();
    // Browsing starts at the typed folder when it is an existing folder, otherwise at the settings
    // folder.
    QString folder = QFileInfo(typed).isDir() ? typed : programState().SettingsFolder;
    if (!BrowseForFolder(folder, this, QString::fromUtf8(TEnvironmentRules::BrowseTitle), false,
                         true))
        return;
    cbxDataPath->setEditText(folder);
    // The cursor goes to the end so the end of a long path stays visible.
    cbxDataPath->lineEdit()->end(false);
    cbxDataPath->setFocus();
}

// On entering the edit, the current position becomes the value a rejected entry falls back to.
void TEnvironment::edtHisCountEnter() {
    savedHisCount_ = hisCountPosition_;
}

// A value outside the range returns false and leaves the position, the fallback and the text
// unchanged; an accepted value updates all three and selects the text for retyping.
bool TEnvironment::udHisCountChangingEx(int NewValue) {
    if (!TEnvironmentRules::HistoryCountInRange(NewValue))
        return false;
    hisCountPosition_ = NewValue;
    savedHisCount_ = NewValue;
    edtHisCount->setText(QString::number(NewValue));
    edtHisCount->selectAll();
    return true;
}

void TEnvironment::edtHisCountKeyDown(TEnvironmentRules::PageKey key) {
    // SteppedHistoryCount gives the new value for the key, which then goes through the same range
    // check as the arrow buttons.
    udHisCountChangingEx(TEnvironmentRules::SteppedHistoryCount(hisCountPosition_, key));
}

// Text that does not parse, or parses to a value outside the range, is replaced by the last
// accepted value.
void TEnvironment::edtHisCountExit() {
    const std::optional<int> value =
        TEnvironmentRules::HistoryCountText(toAnsi(edtHisCount->text()));
    if (!value || !udHisCountChangingEx(*value))
        edtHisCount->setText(QString::number(savedHisCount_));
}

// Returns true only when Enter left the position unchanged; for example, at 5 typing 12 gives
// position 12 and false, so focus stays on the edit, and a second Enter then returns true and
// moves on.
bool TEnvironment::edtHisCountEnterKey() {
    const int before = hisCountPosition_;
    edtHisCountExit();
    if (hisCountPosition_ != before)
        return false;
    // The text is rewritten from the position, so what is shown is exactly the number that will be
    // saved.
    edtHisCount->setText(QString::number(hisCountPosition_));
    return true;
}

void TEnvironment::CheckBoxChangeColorClick(QCheckBox* box) {
    paintTickedCaption(*box);
}

// The confirmation and out-of-target boxes are enabled only while at least one of the two
// auto-save boxes is ticked.
void TEnvironment::chkAutoSaveClick() {
    CheckBoxChangeColorClick(chkChangeData);
    CheckBoxChangeColorClick(chkFormClose);
    const bool autoSave = chkChangeData->isChecked() || chkFormClose->isChecked();
    chkConfirmation->setEnabled(autoSave);
    chkOutOfTarget->setEnabled(autoSave);
}

// Both color buttons follow chkBGPaint, so the color can be changed only while painting is on.
void TEnvironment::chkBGPaintClick() {
    CheckBoxChangeColorClick(chkBGPaint);
    bbtnBGColor->setEnabled(chkBGPaint->isChecked());
    bbtnResetColor->setEnabled(chkBGPaint->isChecked());
}

// swatchColor_ is the value collectValues saves; the panel only shows it.
void TEnvironment::setSwatchColor(COLORREF color) {
    swatchColor_ = color;
    QPalette palette = pnlBGColor->palette();
    palette.setColor(QPalette::Window, colorFromColorRef(color));
    pnlBGColor->setPalette(palette);
    pnlBGColor->update();
}

void TEnvironment::bbtnBGColorClick() {
    // The swatch changes only when the color dialog returns a color.
    if (const auto color = chooseColorOverOwner(*this, programState().SettingsFolder, swatchColor_))
        setSwatchColor(*color);
}

void TEnvironment::bbtnResetColorClick() {
    setSwatchColor(TEnvironmentRules::DefaultListColor);
}

void TEnvironment::cbxMapSoftClick() {
    // The previous kind index is kept through ReselectedKind, which is given the new list's size
    // so it can choose another when that index no longer fits.
    const int previous = cbxMapSearchKind->currentIndex();
    const QStringList kinds = TEnvironmentRules::MapSearchKinds(cbxMapSoft->currentIndex());
    cbxMapSearchKind->clear();
    cbxMapSearchKind->addItems(kinds);
    cbxMapSearchKind->setCurrentIndex(
        TEnvironmentRules::ReselectedKind(previous, static_cast<int>(kinds.size())));
}

void TEnvironment::bbtnUpdateClick() {
    TUpdateDialog update(this);
    // When the update check asks for the program to end, the dialog is rejected, so no setting is
    // saved or applied.
    if (RunManualUpdateCheck(update, this)) {
        MustTerminate = true;
        reject();
    }
}

void TEnvironment::cbxMyNumberLabelExit() {
    const QString label = cbxMyNumberLabel->currentText();
    // Cut to the label's byte limit without splitting a character; the text is rewritten only when
    // cutting changed it.
    const QString cut = FittingLineText(label, TEnvironmentRules::MyNumberLabelMaxBytes);
    if (cut != label)
        cbxMyNumberLabel->setEditText(cut);
}

void TEnvironment::edtMyNumberChange() {
    using Picture = TEnvironmentRules::MyNumberPicture;
    // CheckMyNumber gives validity, the kind of number and a count text; an invalid number gets
    // the warning background and shows the count, and a valid one hides it.
    const auto status = TEnvironmentRules::CheckMyNumber(toAnsi(edtMyNumber->text()));
    QPalette palette = edtMyNumber->palette();
    palette.setColor(QPalette::Base,
                     status.Valid ? QApplication::palette().base().color()
                                  : colorFromColorRef(TEnvironmentRules::InvalidMyNumberColor));
    edtMyNumber->setPalette(palette);
    imgMyNumberStatus->setText(status.Picture == Picture::Private     ? "個人"
                               : status.Picture == Picture::Corporate ? "法人"
                                                                      : QString());
    lblMyNumberCount->setText(status.CountText);
    lblMyNumberCount->setVisible(!status.Valid);
}

int TEnvironment::message(const QString& text, unsigned flags) {
    return AppMessageBox(this, text, ProductTitle, flags);
}

// Returns to the base page, shows the message when one is given, and puts the cursor at the end of
// the folder path so it can be corrected.
void TEnvironment::showBasePageAndFocusFolder(const char* text, unsigned flags) {
    tvEnv->setCurrentItem(tvEnv->topLevelItem(0));
    if (text)
        message(QString::fromUtf8(text), flags);
    cbxDataPath->lineEdit()->end(false);
    cbxDataPath->setFocus();
}

// Finds the tree item whose stored page number equals the page's index in the stack and makes it
// current.
void TEnvironment::showPageOf(QWidget* page) {
    const int index = pgctlEnv->indexOf(page);
    for (QTreeWidgetItemIterator it(tvEnv); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == index)
            tvEnv->setCurrentItem(*it);
}

// True when the label keeps all its characters or the user accepts; otherwise the My Number page
// is shown with the refused character selected.
bool TEnvironment::confirmMyNumberLabel() {
    const std::optional<UnkeptText> refused =
        ConfirmKeptCharacters(this, {{"表示名", cbxMyNumberLabel->currentText()}}, "設定");
    if (!refused)
        return true;
    showPageOf(tabstMyNumber);
    SelectUnkeptCharacter(cbxMyNumberLabel, refused->found);
    return false;
}

TEnvironment::DataFolderAnswer TEnvironment::checkDataFolder() {
    using Check = TEnvironmentRules::FolderCheck;
    // The settings keep the folder in CP932, where "?" would name another folder.
    if (const std::optional<UnkeptCharacter> found =
            FirstUnkeptCharacter(cbxDataPath->currentText())) {
        showPageOf(tabstBase);
        message(UnkeptCharacterRefusal("データの保存先", found->character),
                MessageBoxFlags::Information);
        SelectUnkeptCharacter(cbxDataPath, *found);
        return DataFolderAnswer::Refused;
    }
    const QString folder = cbxDataPath->currentText().trimmed();
    // Every refusal shows the base page with its own message and focuses the folder; Missing asks
    // first, and a Yes only marks the folder to be made later by btnSetClick.
    switch (TEnvironmentRules::CheckDataFolder(folder, mountedVolumes())) {
    case Check::Empty:
        showBasePageAndFocusFolder(TEnvironmentRules::EmptyFolderMessage,
                                   MessageBoxFlags::Information);
        return DataFolderAnswer::Refused;
    case Check::Invalid:
        showBasePageAndFocusFolder(TEnvironmentRules::InvalidFolderMessage,
                                   MessageBoxFlags::Information);
        return DataFolderAnswer::Refused;
    case Check::NotFixedDrive:
        showBasePageAndFocusFolder(TEnvironmentRules::DriveTypeMessage,
                                   MessageBoxFlags::Information);
        return DataFolderAnswer::Refused;
    case Check::NotWritable:
        showBasePageAndFocusFolder(TEnvironmentRules::NotWritableMessage,
                                   MessageBoxFlags::Information);
        return DataFolderAnswer::Refused;
    case Check::Missing:
        cbxDataPath->setEditText(TEnvironmentRules::NormalizedFolder(folder));
        tvEnv->setCurrentItem(tvEnv->topLevelItem(0));
        if (message(QString::fromUtf8(TEnvironmentRules::CreateFolderQuestion),
                    MessageBoxFlags::YesNo) != MessageBoxResult::Yes) {
            showBasePageAndFocusFolder(nullptr, 0);
            return DataFolderAnswer::Refused;
        }
        return DataFolderAnswer::ToMake;
    case Check::Usable:
        // A usable folder is written back in its normalized form, which collectValues then reads.
        cbxDataPath->setEditText(TEnvironmentRules::NormalizedFolder(folder));
        return DataFolderAnswer::Exists;
    }
    // Reached only for a value the switch does not list, which is refused.
    return DataFolderAnswer::Refused;
}

// On failure the base page and folder are shown with a stop message, and OK goes no further.
bool TEnvironment::makeDataFolder() {
    if (CreateSharedFolder(cbxDataPath->currentText().trimmed()))
        return true;
    showBasePageAndFocusFolder(TEnvironmentRules::CreateFolderFailedMessage, MessageBoxFlags::Stop);
    return false;
}

// Reads every control into one set of values without changing anything; combos give their indices,
// and the drive comes from the item data without a trailing slash.
EnvironmentValues TEnvironment::collectValues() const {
    EnvironmentValues values;
    for (int i = 0; i < RegionCount; ++i)
        values.RegionUse[i] = AreaBoxes[i]->isChecked();
    values.PhoneBookRoot = withoutTrailingSlash(cbxDrive->currentData().toString());
    values.DataFolder = cbxDataPath->currentText().trimmed();
    values.HistoryCount = hisCountPosition_;
    values.ShowSplash = chkViewSplash->isChecked();
    values.AutoSaveOnRecordChange = chkChangeData->isChecked();
    values.AutoSaveOnClose = chkFormClose->isChecked();
    values.ConfirmBeforeSave = chkConfirmation->isChecked();
    values.SkipSearchedData = chkOutOfTarget->isChecked();
    values.CheckSameNumber = chkSameNum->isChecked();
    values.ListBackgroundPaint = chkBGPaint->isChecked();
    values.ListBackgroundColor = swatchColor_;
    values.MapProgram = cbxMapSoft->currentIndex();
    values.MapSearchKind = cbxMapSearchKind->currentIndex();
    values.RouteProgram = cbxRootSoft->currentIndex();
    values.UpdateCheck = chkUpdate->isChecked();
    values.MyNumberLabel = toAnsi(cbxMyNumberLabel->currentText());
    values.MyNumber = toAnsi(edtMyNumber->text());
    return values;
}

void TEnvironment::btnSetClick() {
    // At least one search region must be ticked; otherwise the base page is shown with focus on
    // the first region box.
    const auto firstRegion = std::find_if(AreaBoxes.begin(), AreaBoxes.end(),
                                          [](QCheckBox* box) { return box->isChecked(); });
    if (firstRegion == AreaBoxes.end()) {
        message(QString::fromUtf8(TEnvironmentRules::NoRegionMessage),
                MessageBoxFlags::Information);
        tvEnv->setCurrentItem(tvEnv->topLevelItem(0));
        AreaBoxes[0]->setFocus();
        return;
    }
    const DataFolderAnswer folder = checkDataFolder();
    // The folder is checked before the label, and each check shows its own message, so only one
    // problem is reported per OK.
    if (folder == DataFolderAnswer::Refused || !confirmMyNumberLabel())
        return;
    // An empty label only informs the user and does not stop OK.
    if (cbxMyNumberLabel->currentText().isEmpty())
        message(QString::fromUtf8(TEnvironmentRules::EmptyLabelMessage),
                MessageBoxFlags::Information);

    ProgramState& state = programState();
    const EnvironmentValues values = collectValues();
    // The number is encrypted first, so Changes compares it in its stored form.
    const AnsiString storedMyNumber = EncryptText(values.MyNumber, FieldKeyText());
    const EnvironmentChanges changes =
        TEnvironmentRules::Changes(values, state, originalDataPath_, storedMyNumber);
    // A new data folder runs the caller's steps in order: save search conditions, close
    // sub-windows, which may refuse and stop OK, then save list settings. Steps not supplied are
    // skipped.
    if (changes.DataFolder) {
        if (steps_.SaveSearchConditions)
            steps_.SaveSearchConditions();
        if (steps_.CloseSubWindows && !steps_.CloseSubWindows())
            return;
        if (steps_.SaveListSettings)
            steps_.SaveListSettings();
    }
    // A new folder is made only now that nothing which waits for the user can stop OK, so that
    // a No on the way leaves none behind.
    if (folder == DataFolderAnswer::ToMake && !makeDataFolder())
        return;
    // A new data folder starts with the default address book name; otherwise the current one is
    // kept.
    const AnsiString adrsName =
        changes.DataFolder ? toAnsi(QString::fromUtf8(DefaultBookName)) : state.AdrsName;
    EnvironmentSaveResult saved = EnvironmentSaveResult::Saved;
    {
        const WaitCursor wait;
        saved =
            TEnvironmentRules::SaveSettings(state.SettingsFolder, values, storedMyNumber, adrsName);
    }
    // Settings that could not be written are not applied either: the dialog stays open with
    // them, and the file and the program keep the old ones.
    if (saved == EnvironmentSaveResult::SettingsNotSaved) {
        message(SaveFailedMessage, MessageBoxFlags::Stop);
        return;
    }
    // The book name and values reach the program state only after the settings were written.
    state.AdrsName = adrsName;
    TEnvironmentRules::Apply(values, storedMyNumber, state);
    // The settings are applied and written: the windows must follow even when the My Number
    // file could not be written, so the dialog still closes with OK.
    if (saved == EnvironmentSaveResult::MyNumberNotSaved)
        message(QString::fromUtf8(TEnvironmentRules::MyNumberSaveFailedMessage),
                MessageBoxFlags::Stop);
    // The change flags are set only on this path, just before accept, for the caller to act on.
    AreasChanged = changes.Areas;
    DataFolderChanged = changes.DataFolder;
    HistoryCountChanged = changes.HistoryCount;
    ListColorChanged = changes.ListColor;
    CooperateChanged = changes.Cooperate;
    MyNumberChanged = changes.MyNumber;
    // The folder joins the history now; the destructor stores it with the other form settings.
    TEnvironmentRules::RememberDataFolder(form_.DataPathHistory, state.DataFolder);
    accept();
}

void TEnvironment::btnCancelClick() {
    reject();
}

// The control Enter on the tree moves to for each page; on page 0 it is the first enabled region
// box, or none.
QWidget* TEnvironment::pageFirstControl(int page) const {
    switch (page) {
    case 0: {
        const auto box = std::find_if(AreaBoxes.begin(), AreaBoxes.end(),
                                      [](QCheckBox* b) { return b->isEnabled(); });
        return box == AreaBoxes.end() ? nullptr : *box;
    }
    case 1:
        return edtHisCount;
    case 2:
        return chkChangeData;
    case 3:
        return chkBGPaint;
    case 4:
        return cbxMapSoft;
    case 5:
        return chkUpdate;
    default:
        return cbxMyNumberLabel;
    }
}

// Always reports the key as handled; chooses the next control by its own rules for some controls
// and by the tab order for the rest.
bool TEnvironment::NextFocusKeyPress(QWidget* control) {
    if (control == tvEnv) {
        if (QWidget* first = pageFirstControl(pgctlEnv->currentIndex()))
            focusAsByEnter(first);
        return true;
    }
    if (control == cbxDrive) {
        focusAsByEnter(cbxDataPath);
        cbxDataPath->lineEdit()->end(false);
        return true;
    }
    if (control == cbxDataPath || control == cbxDataPath->lineEdit()) {
        // An empty folder sends focus to the browse button, a filled one to the set button.
        if (cbxDataPath->currentText().trimmed().isEmpty())
            bbtnBrowseDataPath->setFocus();
        else
            btnSet->setFocus();
        return true;
    }
    // These are the last controls on their pages, so Enter goes to the set button.
    if (control == chkBGPaint || control == chkUpdate) {
        btnSet->setFocus();
        return true;
    }
    if (control == edtHisCount) {
        // Focus moves on only when Enter did not change the history count.
        if (edtHisCountEnterKey())
            focusAsByEnter(nextTabStop(edtHisCount));
        return true;
    }
    // The label's line edit is treated as its combo, since the tab order knows the combo.
    if (control == cbxMyNumberLabel->lineEdit())
        control = cbxMyNumberLabel;
    if (QWidget* next = nextTabStop(control))
        focusAsByEnter(next);
    return true;
}

bool TEnvironment::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    // Enter is always consumed here, so it never reaches the default button from a filtered
    // control; focus moves as NextFocusKeyPress decides.
    if (control && isEnterKey(event)) {
        TZelmotApplication::RunReporting([&] { NextFocusKeyPress(control); });
        return true;
    }
    // The history edit gets its focus handling and stepping keys before anything else.
    if (control == edtHisCount && hisCountEvent(event))
        return true;
    // Leaving the label cuts it to its byte limit; the event is still passed on.
    if (control == cbxMyNumberLabel->lineEdit() && event->type() == QEvent::FocusOut)
        cbxMyNumberLabelExit();
    return QDialog::eventFilter(watched, event);
}

bool TEnvironment::hisCountEvent(QEvent* event) {
    using Key = TEnvironmentRules::PageKey;
    // Focus events are only observed and never consumed, so the edit still gets them.
    if (event->type() == QEvent::FocusIn)
        edtHisCountEnter();
    else if (event->type() == QEvent::FocusOut)
        edtHisCountExit();
    if (event->type() != QEvent::KeyPress)
        return false;
    static const std::pair<int, Key> keys[] = {{Qt::Key_PageUp, Key::PageUp},
                                               {Qt::Key_PageDown, Key::PageDown},
                                               {Qt::Key_Up, Key::Up},
                                               {Qt::Key_Down, Key::Down}};
    const int pressed = static_cast<QKeyEvent*>(event)->key();
    // PageUp, PageDown, Up and Down step the count and are consumed; any other key passes on to
    // the edit.
    for (const auto& [key, step] : keys)
        if (key == pressed) {
            edtHisCountKeyDown(step);
            return true;
        }
    return false;
}
