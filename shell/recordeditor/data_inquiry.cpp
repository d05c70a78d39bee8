/*
 * Builds and runs the record editor, a single top-level window with five tab pages that shows one
 * address record or a telephone-listing entry and writes the form back into a `TAddressRecord`.
 * `FindOrCreate` registers one editor as a modeless window. The constructor builds every page,
 * then the field mapping, the signal connections and the key filters, and only then `FormCreate`,
 * because `ClearForm` and the handlers need all of these to exist. `LoadRecord` fills the form
 * from an address record and keeps a copy in `CurrentRecord`. `LoadFromPhoneBook` fills it from a
 * listing and may keep a `RegistrationSnapshot`. `RecordFromForm` reads the fields through
 * `formMapping_` and adds the state kept beside them: `CurrentGroup`, `JointOwner`, `SenderRecNo`,
 * the coordinates and the symbol colour. `Source` picks which list the navigation buttons walk,
 * `Loaded` tells `FormShow` whether a new entry is waiting, and `eventFilter` with `EnterTarget`
 * moves the focus on Enter.
 */
#include "shell/recordeditor/data_inquiry.h"

#include "base/cp932_codec.h"
#include "common/app/app_events.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/color_dialog.h"
#include "common/app/file_dialogs.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/launcher.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/app/window_place.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/controls/ansi_memo.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/nmd_edit.h"
#include "common/controls/num_edit.h"
#include "common/controls/number_entry.h"
#include "common/controls/one_line_input.h"
#include "common/controls/resource_glyphs.h"
#include "common/controls/sort_list_view.h"
#include "common/controls/stored_byte_limit.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/data/address_fields.h"
#include "common/data/data_module.h"
#include "common/data/list_columns.h"
#include "common/data/open_book.h"
#include "common/text/japanese_text.h"
#include "common/text/text_helpers.h"
#include "links/maps/views/web_map.h"
#include "links/web/add_ext_url.h"
#include "links/web/web_search.h"
#include "platform/ini_file.h"
#include "shell/recordeditor/look_up_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The main page's help topic, set when the window is built; `pgctlDataChange` switches to each
// page's own topic afterwards.
constexpr HelpTopic DataInquiryHelpContext = HelpTopic::RecordMain;
// Limit, in stored bytes, for each of the eight keyword fields, both the five plain edits and the
// three editable lists.
constexpr int KeywordBytes = 100;
// The name fields keep UTF-16 text, counted in characters.
constexpr int NameCharacters = 15;
// Joint names, like the main name, are limited by characters through `setStoredCharacterLimit`,
// not by stored bytes.
constexpr int JointNameCharacters = 11;
// Byte limit for each of the ten protected memo lines on the protect memo page.
constexpr int ProtectMemoBytes = 60;

// The shared My Number as its read-only edit shows it; one the key cannot read, or a damaged
// one, shows empty (it is never written back from here).
QString decrypted(const AnsiString& stored) {
    // An empty stored value gives an empty text without calling the decryption at all.
    if (stored.empty())
        return {};
    try {
        return toWide(DecryptText(stored, FieldKeyText()));
    } catch (const EMissingKeyValue&) {
        // A missing key is passed on to the caller instead of being shown as an empty number, so
        // it is not silently taken for a damaged value.
        throw;
    } catch (const Exception&) {
        return {};
    }
}

// One-line edit whose length limit counts the bytes of the stored form, not the characters typed;
// code, number and mail fields also switch the input method off.
QLineEdit* ansiEdit(QWidget* parent, const char* name, int maxBytes, bool inputMethodOff = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    setStoredByteLimit(*edit, maxBytes);
    if (inputMethodOff)
        setInputMethodOff(*edit);
    return edit;
}

// Editable candidate list: `NoInsert` keeps typed text out of the items, so the items come only
// from the history that `refillCandidates` loads.
QComboBox* candidateCombo(QWidget* parent, const QString& name, int maxBytes) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    setStoredByteLimit(*combo->lineEdit(), maxBytes);
    return combo;
}

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text, bool checkable) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // A button with no caption shows only its glyph and gets the fixed small size used by all the
    // icon buttons beside the fields.
    if (text.isEmpty())
        button->setFixedSize(28, 24);
    return button;
}

// A dictionary look-up button; its tag is the kind of look-up.
QPushButton* lookUpButton(QWidget* parent, const QString& name, const QString& hint,
                          const char* glyph, int tag) {
    QPushButton* button = pushButton(parent, name, {});
    button->setToolTip(hint);
    setGlyph(*button, glyph);
    // `ConnectHandlers` reads this tag back and passes it to `bbtnDicSchClick`: 0 telephone, 1
    // post code, 2 address.
    button->setProperty("tag", tag);
    return button;
}

QLineEdit* readOnlyEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // Click-only focus keeps Tab and the Enter chain from stopping in fields the user cannot
    // change.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

TNumEdit* myNumberEdit(QWidget* parent, const QString& name) {
    auto* edit = new TNumEdit(parent);
    edit->setObjectName(name);
    // At most 13 characters; the digits-only entry and the turned-off input method keep the number
    // as typed digits.
    edit->setMaxLength(13);
    setInputMethodOff(*edit);
    // The masked form shows one "*" per character.
    edit->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
    return edit;
}

QLabel* countLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(32);
    // Hidden at first; `UpdateMyNumberStatus` shows it only while the number beside it is faulty.
    label->hide();
    return label;
}

QLabel* statusImage(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(18, 18);
    return label;
}

// The `Base` role is the background of a text input, so this recolours the field itself and not
// the window behind it.
void setBaseColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, color);
    widget.setPalette(palette);
}

// The index is cleared first so that the text shown is free text and not tied to a list item that
// happens to be selected.
void setComboText(QComboBox& combo, const QString& text) {
    combo.setCurrentIndex(-1);
    combo.setEditText(text);
}

// Refills a candidate list from its history, most recent first, keeping the typed text.
void refillCandidates(QComboBox& combo, const THistoryData* history) {
    // `clear()` also empties the edit text, so the typed text is saved before the items are
    // rebuilt.
    const QString remembered = combo.currentText();
    combo.clear();
    // With no history the list is left empty and only the typed text is put back.
    if (history)
        for (std::int32_t i = 0; i < history->GetCount(); ++i)
            combo.addItem(toWide(history->GetItem(i)));
    // Matching ignores surrounding spaces: a typed " 部長 " selects an item "部長", and that item
    // replaces the typed text.
    const QString wanted = remembered.trimmed();
    if (wanted.isEmpty()) {
        setComboText(combo, {});
        return;
    }
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i).trimmed() == wanted) {
            combo.setCurrentIndex(i);
            return;
        }
    // No item matched, so the text is kept exactly as typed, spaces included, as free text.
    setComboText(combo, remembered);
}

// Each call opens the settings file afresh, so loading and saving never share a reader.
IniFile settingsFile() {
    return IniFile(programSettingsFile());
}

} // namespace

// With no parent the editor is a window of its own; the owner argument is never used.
TDataInquiry::TDataInquiry(QWidget* owner) : QWidget(nullptr) {
    // A window of its own with a taskbar button; the address-book window only owns it.
    Q_UNUSED(owner);
    setObjectName("DataInquiry");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(TDataInquiryRules::InquiryCaption);
    setHelpContext(*this, DataInquiryHelpContext);
    // The size is fixed and scaled for the screen's DPI, so the user cannot resize the window.
    setFixedSize(ScaleToScreenDpi(TDataInquiryRules::FormWidth, true),
                 ScaleToScreenDpi(TDataInquiryRules::FormHeight, true));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    BuildTopBar(layout);
    pgctlData = new QTabWidget(this);
    pgctlData->setObjectName("pgctlData");
    pgctlData->addTab(BuildMainPage(), "メイン");
    pgctlData->addTab(BuildSubPage(), "サブ");
    pgctlData->addTab(BuildMemoPage(), "メモ");
    pgctlData->addTab(BuildProtectMemoPage(), "保護メモ");
    pgctlData->addTab(BuildOtherPage(), "その他");
    layout->addWidget(pgctlData, 1);
    BuildBottomRow(layout);
    // Built only after every page exists, since it is handed the whole form, and before
    // `FormCreate`, whose `ClearForm` calls it.
    formMapping_ = std::make_unique<RecordFormMapping<TAddressRecord>>(
        *this, TDataInquiryRules::FormMapping());
    // Connected before `FormCreate`, so the clearing there runs the joint-name and My Number
    // handlers that set up the dependent controls.
    ConnectHandlers();
    // What is typed or pasted into a one-line field stays on its line.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        keepOnOneLine(*edit);
    // These last steps act on the finished form: the key filters are installed on the children
    // that exist at this point.
    FollowOpenBook();
    WatchKeys();
    HookNameDictionary();
    // Runs last, when the fields, the mapping and the handlers are all in place.
    FormCreate();
}

// Without an open book the editor still works, but group, sender and caption changes no longer
// reach it while it is open.
void TDataInquiry::FollowOpenBook() {
    TOpenBook* book = openBook();
    if (!book)
        return;
    connectHandler(book, &TOpenBook::groupNamesChanged, this, &TDataInquiry::ApplyGroupNames);
    connectHandler(book, &TOpenBook::sendersChanged, this, &TDataInquiry::ApplySenderList);
    connectHandler(book, &TOpenBook::keywordNamesChanged, this,
                   &TDataInquiry::ApplyKeywordCaptions);
    connectHandler(book, &TOpenBook::protectMemoNamesChanged, this,
                   &TDataInquiry::ApplyProtectMemoCaptions);
    // Only the record the editor shows from the list's current row takes the new sender.
    connectHandler(book, &TOpenBook::recordSenderSet, this,
                   [this](std::int32_t recNo, std::int32_t senderRecNo) {
                       // Source 1 is the address-row list; a sender set for a record the editor is
                       // not showing is ignored here.
                       if (GetSource() == 1 && GetCurrentRecNo() == recNo)
                           SetSender(senderRecNo);
                   });
}

void TDataInquiry::ShowEditor() {
    // `show()` alone would not bring back to the front an editor that is already open behind other
    // windows.
    show();
    raiseModelessWindow(this);
}

TDataInquiry::~TDataInquiry() {
    // Only the window place and the continual-add box are written back; the copy-item settings are
    // only read.
    SaveFormSettings();
    // The fields go with the widget part, after this part of the form: a field that then loses
    // the focus with a text being typed must not reach the handlers of a form already gone.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

TDataInquiry* TDataInquiry::Find() {
    // There is at most one editor, found under `RecordEditorWindowName` among the registered
    // modeless windows.
    return findModelessWindow<TDataInquiry>(RecordEditorWindowName);
}

TDataInquiry* TDataInquiry::FindOrCreate() {
    if (TDataInquiry* editor = Find())
        return editor;
    AddressRows* rows = addressRows();
    // The row window is passed as the owner, but the constructor ignores it, so the editor stays a
    // separate top-level window.
    auto* editor = new TDataInquiry(rows ? rows->Window() : nullptr);
    registerModelessWindow(RecordEditorWindowName, editor);
    return editor;
}

void TDataInquiry::BuildTopBar(QVBoxLayout* layout) {
    auto* bar = new QHBoxLayout;
    // Glyph names and hints are listed in tag order, and the tag becomes the `ResultStep` in
    // `sbtnMoveRecordClick`: 0 first, 1 prior, 2 next, 3 last.
    const std::array<std::pair<const char*, const char*>, 4> moves = {
        {{"LEFTEND", "先頭のデータ"},
         {"LEFT", "１つ前のデータ"},
         {"RIGHT", "次のデータ"},
         {"RIGHTEND", "最後のデータ"}}};
    std::array<QToolButton**, 4> targets = {&sbtnFirst, &sbtnPrior, &sbtnNext, &sbtnLast};
    const std::array<const char*, 4> names = {"sbtnFirst", "sbtnPrior", "sbtnNext", "sbtnLast"};
    for (int tag = 0; tag < 4; ++tag) {
        QToolButton* button = toolButton(this, names[tag], {}, false);
        button->setProperty("tag", tag);
        button->setToolTip(moves[tag].second);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        setGlyph(*button, moves[tag].first);
        *targets[tag] = button;
        bar->addWidget(button);
        // The position labels go after the second button, so the bar reads first, prior, "n /
        // total", next, last.
        if (tag == 1) {
            lblNowRec = new QLabel("---", this);
            lblNowRec->setObjectName("lblNowRec");
            lblTotalRec = new QLabel("---", this);
            lblTotalRec->setObjectName("lblTotalRec");
            bar->addWidget(lblNowRec);
            bar->addWidget(new QLabel("/", this));
            bar->addWidget(lblTotalRec);
        }
    }
    bar->addStretch();
    chkContinualAdd = new QCheckBox("連続して登録", this);
    chkContinualAdd->setObjectName("chkContinualAdd");
    bar->addWidget(chkContinualAdd);
    bbtnNew = pushButton(this, "bbtnNew", "新規登録");
    setGlyph(*bbtnNew, "NEWADD");
    bar->addWidget(bbtnNew);
    layout->addLayout(bar);
}

QWidget* TDataInquiry::BuildMainPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0;
    // Puts a caption in column 0 and the control from column 1. The control spans four columns
    // when alone, two when an extra follows, and the extra spans two columns, or one when a second
    // extra takes column 4. Column 5 is left for the look-up and map buttons placed beside the
    // rows, and the returned label lets the company rows be collected.
    auto addRow = [&](const QString& caption, QWidget* control, QWidget* extra = nullptr,
                      QWidget* extra2 = nullptr) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1, 1, extra ? 2 : 4);
        if (extra)
            grid->addWidget(extra, row, 3, 1, extra2 ? 1 : 2);
        if (extra2)
            grid->addWidget(extra2, row, 4);
        ++row;
        return label;
    };
    cbxGroup = new QComboBox(page);
    cbxGroup->setObjectName("cbxGroup");
    cbxGroup->setMaxVisibleItems(11);
    bbtnEditGroup = pushButton(page, "bbtnEditGroup", {});
    setGlyph(*bbtnEditGroup, "EDIT");
    addRow("グループ", cbxGroup, bbtnEditGroup);
    edtCustomCode = ansiEdit(page, "edtCustomCode", 20, true);
    lblEnvMyNumber = new QLabel(page);
    lblEnvMyNumber->setObjectName("lblEnvMyNumber");
    edtEnvMyNumber = myNumberEdit(page, "edtEnvMyNumber");
    // Only shows the shared number from the program settings; `ApplyAdminMode` keeps it read-only
    // even when protected data may be edited.
    edtEnvMyNumber->setReadOnly(true);
    addRow("顧客コード", edtCustomCode, lblEnvMyNumber, edtEnvMyNumber);
    edtTel = NewNumberEntry("edtTel", page);
    chkMainNumber = new QCheckBox("代表電話", page);
    chkMainNumber->setObjectName("chkMainNumber");
    addRow("電話番号", edtTel, chkMainNumber);
    bbtnTelSch = lookUpButton(page, "bbtnTelSch", "電話番号検索", "TELSCH", 0);
    // `row - 1` is the telephone row that `addRow` has just finished.
    grid->addWidget(bbtnTelSch, row - 1, 5);
    edtFax = NewNumberEntry("edtFax", page);
    edtPubDate = readOnlyEdit(page, "edtPubDate");
    auto* pubLabel = new QLabel("掲載開始", page);
    addRow("FAX番号", edtFax, pubLabel, edtPubDate);
    edtPortable1 = NewNumberEntry("edtPortable1", page);
    edtPortable2 = NewNumberEntry("edtPortable2", page);
    addRow("携帯番号１", edtPortable1, new QLabel("携帯番号２", page), edtPortable2);
    edtPos = NewNumberEntry("edtPos", page);
    edtJisCode = readOnlyEdit(page, "edtJisCode");
    // Filled by the look-ups only; a code longer than its field is refused, never cut.
    setStoredByteLimit(*edtJisCode, 5);
    lblKajoCode = new QLabel(page);
    lblKajoCode->setObjectName("lblKajoCode");
    lblKajoCode->hide();
    bbtnGetJisCode = pushButton(page, "bbtnGetJisCode", {});
    bbtnGetJisCode->setToolTip("市町村コード取得");
    setGlyph(*bbtnGetJisCode, "EDIT");
    auto* codes = new QHBoxLayout;
    auto* codeLabel = new QLabel("市区町村コード", page);
    codeLabel->setBuddy(edtJisCode);
    codes->addWidget(codeLabel);
    codes->addWidget(edtJisCode);
    codes->addWidget(bbtnGetJisCode);
    // The post code row is laid out by hand because its middle cell holds a small layout with the
    // code field and its button.
    grid->addWidget(new QLabel("郵便番号", page), row, 0);
    grid->addWidget(edtPos, row, 1, 1, 2);
    grid->addLayout(codes, row, 3, 1, 2);
    bbtnPosSch = lookUpButton(page, "bbtnPosSch", "郵便番号検索", "POSSCH", 1);
    // The row counter moves on only after the look-up button is placed, so the button shares the
    // post code row.
    grid->addWidget(bbtnPosSch, row++, 5);
    edtTdfkn = ansiEdit(page, "edtTdfkn", 8);
    addRow("都道府県", edtTdfkn);
    bbtnAdrsSearch = lookUpButton(page, "bbtnAdrsSearch", "住所検索", "ADRSSCH", 2);
    grid->addWidget(bbtnAdrsSearch, row - 1, 5);
    edtAdrs1 = ansiEdit(page, "edtAdrs1", 32);
    addRow("市区町村", edtAdrs1);
    edtAdrs2 = ansiEdit(page, "edtAdrs2", 100);
    addRow("町域・番地", edtAdrs2);
    edtAdrs3 = ansiEdit(page, "edtAdrs3", 116);
    addRow("建物名など", edtAdrs3);
    bbtnMap = pushButton(page, "bbtnMap", {});
    setGlyph(*bbtnMap, "MAP");
    bbtnQRMap = pushButton(page, "bbtnQRMap", {});
    bbtnQRMap->setToolTip("iMapFan/ケータイ地図MapFanにリンク");
    setGlyph(*bbtnQRMap, "QRCODE");
    bbtnRoot = pushButton(page, "bbtnRoot", {});
    setGlyph(*bbtnRoot, "TRAIN");
    // Three rows were added since the prefecture, so `row - 3`, `row - 2` and `row - 1` are the
    // city, street and building rows, in that order.
    grid->addWidget(bbtnMap, row - 3, 5);
    grid->addWidget(bbtnQRMap, row - 2, 5);
    grid->addWidget(bbtnRoot, row - 1, 5);
    edtAdrsKana = ansiEdit(page, "edtAdrsKana", 80);
    addRow("住所フリガナ", edtAdrsKana);
    sbtnPriv = toolButton(page, "sbtnPriv", "個人", true);
    setGlyph(*sbtnPriv, "HOME");
    sbtnCorp = toolButton(page, "sbtnCorp", "会社", true);
    setGlyph(*sbtnCorp, "CORP");
    // A button group is exclusive by default, so exactly one of individual and company is down at
    // any time.
    auto* privCorp = new QButtonGroup(page);
    privCorp->addButton(sbtnPriv);
    privCorp->addButton(sbtnCorp);
    auto* kind = new QHBoxLayout;
    kind->addWidget(sbtnPriv);
    kind->addWidget(sbtnCorp);
    kind->addStretch();
    edtMyNumber = myNumberEdit(page, "edtMyNumber");
    // Tag 0 is the principal's number and tags 1 to 5 are the joint numbers; each tag is the bit
    // that `UpdateMyNumberStatus` tests.
    edtMyNumber->setProperty("tag", 0);
    imgMyNumberStatus = statusImage(page, "imgMyNumberStatus");
    lblMyNumberCount = countLabel(page, "lblMyNumberCount");
    kind->addWidget(new QLabel("マイナンバー", page));
    kind->addWidget(edtMyNumber);
    kind->addWidget(imgMyNumberStatus);
    kind->addWidget(lblMyNumberCount);
    grid->addLayout(kind, row++, 0, 1, 5);
    nmedtCorpKanji = new TNMDEdit(page);
    nmedtCorpKanji->setObjectName("nmedtCorpKanji");
    setStoredByteLimit(*nmedtCorpKanji, 112);
    bbtnWebSearch = pushButton(page, "bbtnWebSearch", {});
    setGlyph(*bbtnWebSearch, "WEBSEARCH");
    // The five company-row labels are kept so that `UpdatePrivCorpState` can grey them with their
    // fields.
    lblCorp[0] = addRow("会社名", nmedtCorpKanji, bbtnWebSearch);
    edtCorpKana = ansiEdit(page, "edtCorpKana", 80);
    nmedtCorpKanji->SetAssociate(edtCorpKana);
    lblCorp[1] = addRow("会社名フリガナ", edtCorpKana);
    cbxDptmnt = candidateCombo(page, "cbxDptmnt", 100);
    bbtnDptmnt = pushButton(page, "bbtnDptmnt", {});
    lblCorp[2] = addRow("部署", cbxDptmnt, bbtnDptmnt);
    cbxPost = candidateCombo(page, "cbxPost", 50);
    bbtnPost = pushButton(page, "bbtnPost", {});
    lblCorp[3] = addRow("役職", cbxPost, bbtnPost);
    edtEmployeeNo = ansiEdit(page, "edtEmployeeNo", 15, true);
    lblCorp[4] = addRow("社員番号", edtEmployeeNo);
    nmedtNameKanji = new TTntNMDEdit(page);
    nmedtNameKanji->setObjectName("nmedtNameKanji");
    // The name is limited by characters, while its reading just below is limited by stored bytes.
    setStoredCharacterLimit(*nmedtNameKanji, NameCharacters);
    addRow("氏名", nmedtNameKanji);
    nmedtNameKana = new TTntNMDEdit(page);
    nmedtNameKana->setObjectName("nmedtNameKana");
    setStoredByteLimit(*nmedtNameKana, 25);
    nmedtNameKana->SetInputType(TInputKind::itKana);
    nmedtNameKanji->SetAssociate(nmedtNameKana);
    addRow("氏名フリガナ", nmedtNameKana);
    cbxHonor = candidateCombo(page, "cbxHonor", 10);
    bbtnHonor = pushButton(page, "bbtnHonor", {});
    addRow("敬称", cbxHonor, bbtnHonor);
    chkIgnoreName = new QCheckBox("宛名の印刷に名前を使用しない", page);
    chkIgnoreName->setObjectName("chkIgnoreName");
    grid->addWidget(chkIgnoreName, row++, 1, 1, 4);
    // All three candidate-list buttons share the list-edit glyph; their tags are set in
    // `ConnectHandlers`.
    for (QPushButton* list : {bbtnDptmnt, bbtnPost, bbtnHonor})
        setGlyph(*list, "LISTEDIT");
    // The empty row after the last one takes the spare height, keeping the fields at the top of
    // the page.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    return page;
}

QWidget* TDataInquiry::BuildSubPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0;
    edtURL = ansiEdit(page, "edtURL", 128, true);
    edtEMail1 = ansiEdit(page, "edtEMail1", 64, true);
    edtEMail2 = ansiEdit(page, "edtEMail2", 64, true);
    bbtnGetURL = pushButton(page, "bbtnGetURL", {});
    bbtnGetURL->setToolTip("URL取り込み");
    setGlyph(*bbtnGetURL, "GETURL");
    bbtnOpenURL = pushButton(page, "bbtnOpenURL", {});
    bbtnOpenURL->setToolTip("ブラウザー起動");
    setGlyph(*bbtnOpenURL, "OPENURL");
    bbtnEMail1 = pushButton(page, "bbtnEMail1", {});
    bbtnEMail2 = pushButton(page, "bbtnEMail2", {});
    for (QPushButton* mail : {bbtnEMail1, bbtnEMail2}) {
        mail->setToolTip("メーラー起動");
        setGlyph(*mail, "MAIL");
    }
    // The tag picks which address `bbtnEMailClick` checks and opens: 0 the first, 1 the second.
    bbtnEMail1->setProperty("tag", 0);
    bbtnEMail2->setProperty("tag", 1);
    // Each row is a caption, its edit and one or two buttons; a null second button is skipped when
    // the row is laid out.
    const std::array<std::tuple<const char*, QLineEdit*, QPushButton*, QPushButton*>, 3> rows = {
        {{"URL", edtURL, bbtnGetURL, bbtnOpenURL},
         {"メール１", edtEMail1, bbtnEMail1, nullptr},
         {"メール２", edtEMail2, bbtnEMail2, nullptr}}};
    for (const auto& [caption, edit, first, second] : rows) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, 1, 4);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(first);
        if (second)
            buttons->addWidget(second);
        buttons->addStretch();
        grid->addLayout(buttons, row++, 5);
    }
    // Column headings above the five joint rows: name, honorific with its list-edit button, and
    // number.
    grid->addWidget(new QLabel("連名", page), row, 1);
    grid->addWidget(new QLabel("敬称", page), row, 2);
    bbtnJointHonor = pushButton(page, "bbtnJointHonor", {});
    setGlyph(*bbtnJointHonor, "LISTEDIT");
    grid->addWidget(bbtnJointHonor, row, 3);
    grid->addWidget(new QLabel("マイナンバー", page), row++, 4);
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        nmedtJoint[i] = new TTntNMDEdit(page);
        nmedtJoint[i]->setObjectName("nmedtJoint" + n);
        setStoredCharacterLimit(*nmedtJoint[i], JointNameCharacters);
        nmedtJoint[i]->setProperty("tag", i + 2);
        cbxJointHonor[i] = candidateCombo(page, "cbxJointHonor" + n, 10);
        edtJointMyNumber[i] = myNumberEdit(page, "edtJointMyNumber" + n);
        // Tags 1 to 5 continue the principal's tag 0 and give the bit for this row in the status
        // mask.
        edtJointMyNumber[i]->setProperty("tag", i + 1);
        imgJointMyNumberStatus[i] = statusImage(page, "imgJointMyNumberStatus" + n);
        lblJointMyNumberCount[i] = countLabel(page, "lblJointMyNumberCount" + n);
        // Labels number the rows in full-width digits, so the second row is captioned "連名２".
        auto* jointLabel = new QLabel("連名" + ToFullWidthW(QString::number(i + 1)), page);
        jointLabel->setBuddy(nmedtJoint[i]);
        grid->addWidget(jointLabel, row, 0);
        grid->addWidget(nmedtJoint[i], row, 1);
        grid->addWidget(cbxJointHonor[i], row, 2, 1, 2);
        grid->addWidget(edtJointMyNumber[i], row, 4);
        auto* status = new QHBoxLayout;
        status->addWidget(imgJointMyNumberStatus[i]);
        status->addWidget(lblJointMyNumberCount[i]);
        grid->addLayout(status, row++, 5);
    }
    cbxJointOwner = new QComboBox(page);
    cbxJointOwner->setObjectName("cbxJointOwner");
    grid->addWidget(new QLabel("筆頭者", page), row, 0);
    grid->addWidget(cbxJointOwner, row++, 1);
    auto* prints = new QHBoxLayout;
    sbtnJointPrintM = toolButton(page, "sbtnJointPrintM", "本", true);
    // Tag 0 is the principal's print button and tags 1 to 5 the joint names';
    // `sbtnJointPrintClick` gets the same numbers.
    sbtnJointPrintM->setProperty("tag", 0);
    prints->addWidget(sbtnJointPrintM);
    for (int i = 0; i < 5; ++i) {
        sbtnJointPrint[i] = toolButton(page, "sbtnJointPrint" + QString::number(i + 1),
                                       ToFullWidthW(QString::number(i + 1)), true);
        sbtnJointPrint[i]->setProperty("tag", i + 1);
        prints->addWidget(sbtnJointPrint[i]);
    }
    prints->addStretch();
    grid->addWidget(new QLabel("宛名印刷", page), row, 0);
    grid->addLayout(prints, row++, 1, 1, 5);
    cbxSender = new QComboBox(page);
    cbxSender->setObjectName("cbxSender");
    grid->addWidget(new QLabel("差出人", page), row, 0);
    grid->addWidget(cbxSender, row++, 1, 1, 2);
    sbtnPrintTarget = toolButton(page, "sbtnPrintTarget", "印刷", true);
    setGlyph(*sbtnPrintTarget, "PRINTER");
    sbtnPrintException = toolButton(page, "sbtnPrintException", "除外", true);
    setGlyph(*sbtnPrintException, "NOPRINT");
    auto* target = new QHBoxLayout;
    target->addWidget(sbtnPrintTarget);
    target->addWidget(sbtnPrintException);
    target->addStretch();
    grid->addWidget(new QLabel("印刷対象", page), row, 0);
    grid->addLayout(target, row++, 1, 1, 5);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(4, 1);
    return page;
}

QWidget* TDataInquiry::BuildMemoPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Rows 0 to 4 are plain edits and rows 5 to 7 are editable lists with history and a list-edit
    // button, so row i uses `cbxKeyword[i - 5]`.
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        lblKeyword[i] = new QLabel(page);
        lblKeyword[i]->setObjectName("lblKeyword" + n);
        grid->addWidget(lblKeyword[i], i, 0);
        if (i < 5) {
            edtKeyword[i] = new QLineEdit(page);
            edtKeyword[i]->setObjectName("edtKeyword" + n);
            setStoredByteLimit(*edtKeyword[i], KeywordBytes);
            lblKeyword[i]->setBuddy(edtKeyword[i]);
            grid->addWidget(edtKeyword[i], i, 1, 1, 2);
        } else {
            QComboBox* combo = new QComboBox(page);
            combo->setObjectName("cbxKeyword" + n);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            setStoredByteLimit(*combo->lineEdit(), KeywordBytes);
            cbxKeyword[i - 5] = combo;
            lblKeyword[i]->setBuddy(combo);
            bbtnKeyword[i - 5] = pushButton(page, "bbtnKeyword" + n, {});
            setGlyph(*bbtnKeyword[i - 5], "LISTEDIT");
            grid->addWidget(combo, i, 1);
            grid->addWidget(bbtnKeyword[i - 5], i, 2);
        }
    }
    mmoNote = new TAnsiMemo(page);
    mmoNote->setObjectName("mmoNote");
    auto* noteLabel = new QLabel("メモ", page);
    noteLabel->setBuddy(mmoNote);
    grid->addWidget(noteLabel, 8, 0, Qt::AlignTop);
    grid->addWidget(mmoNote, 8, 1, 1, 2);
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget* TDataInquiry::BuildProtectMemoPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Ten protected lines, each limited to `ProtectMemoBytes`; whether they are masked or editable
    // is set later by `ApplyKeywordModes` and `ApplyAdminMode`.
    for (int i = 0; i < 10; ++i) {
        const QString n = QString::number(i + 1);
        lblProtectMemo[i] = new QLabel(page);
        lblProtectMemo[i]->setObjectName("lblProtectMemo" + n);
        edtProtectMemo[i] = new QLineEdit(page);
        edtProtectMemo[i]->setObjectName("edtProtectMemo" + n);
        setStoredByteLimit(*edtProtectMemo[i], ProtectMemoBytes);
        // The mask character only shows when `ApplyAdminMode` puts the edit in password mode.
        edtProtectMemo[i]->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
        lblProtectMemo[i]->setBuddy(edtProtectMemo[i]);
        grid->addWidget(lblProtectMemo[i], i, 0);
        grid->addWidget(edtProtectMemo[i], i, 1);
    }
    auto* protectNote = new TAnsiMemo(page);
    // Reaching this byte limit raises the memo's `inputCut` signal, which `mmoProtectNoteInputCut`
    // answers with a message.
    protectNote->setStoredByteLimit(TDataInquiryRules::ProtectNoteBytes);
    mmoProtectNote = protectNote;
    mmoProtectNote->setObjectName("mmoProtectNote");
    pnlProtectNoteMask = new QLabel("閲覧・編集できません", page);
    pnlProtectNoteMask->setObjectName("pnlProtectNoteMask");
    pnlProtectNoteMask->setAlignment(Qt::AlignCenter);
    pnlProtectNoteMask->setAutoFillBackground(true);
    pnlProtectNoteMask->setFrameShape(QFrame::Panel);
    auto* noteLabel = new QLabel("保護フリーメモ", page);
    noteLabel->setBuddy(mmoProtectNote);
    grid->addWidget(noteLabel, 10, 0, Qt::AlignTop);
    grid->addWidget(mmoProtectNote, 10, 1);
    // The mask label sits in the same grid cell on top of the memo; `ApplyAdminMode` shows it when
    // protected data is hidden.
    grid->addWidget(pnlProtectNoteMask, 10, 1);
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget* TDataInquiry::BuildOtherPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    lvExtLink = new TCustomSortListView(page);
    lvExtLink->setObjectName("lvExtLink");
    // Column 0 numbers the links from 1 and column 1 holds the link itself, the only column
    // `ExtLinks` reads back.
    extLinks = new QStandardItemModel(0, 2, lvExtLink);
    extLinks->setHorizontalHeaderLabels({"No.", "リンク"});
    lvExtLink->setModel(extLinks);
    lvExtLink->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvExtLink->header()->resizeSection(0, 40);
    lvExtLink->header()->setStretchLastSection(true);
    bbtnAddExtLink = pushButton(page, "bbtnAddExtLink", "追加");
    setGlyph(*bbtnAddExtLink, "SETFILE");
    bbtnDelExtLink = pushButton(page, "bbtnDelExtLink", "削除");
    setGlyph(*bbtnDelExtLink, "DELFILE");
    bbtnOpenExtLink = pushButton(page, "bbtnOpenExtLink", "開く");
    setGlyph(*bbtnOpenExtLink, "INQUIRY");
    // The menu of the add button; `ConnectHandlers` fills in its items.
    pmExtLink = new QMenu(this);
    pmExtLink->setObjectName("pmExtLink");
    auto* linkButtons = new QVBoxLayout;
    linkButtons->addWidget(bbtnAddExtLink);
    linkButtons->addWidget(bbtnDelExtLink);
    linkButtons->addWidget(bbtnOpenExtLink);
    linkButtons->addStretch();
    auto* linkLabel = new QLabel("外部リンク", page);
    linkLabel->setBuddy(lvExtLink);
    grid->addWidget(linkLabel, 0, 0, 1, 3);
    grid->addWidget(lvExtLink, 1, 0, 1, 2);
    grid->addLayout(linkButtons, 1, 2);
    cbxSymbolMark = new QComboBox(page);
    cbxSymbolMark->setObjectName("cbxSymbolMark");
    pnlSymbolColor = new QLabel(page);
    pnlSymbolColor->setObjectName("pnlSymbolColor");
    pnlSymbolColor->setFixedSize(40, 22);
    pnlSymbolColor->setFrameShape(QFrame::Panel);
    pnlSymbolColor->setAutoFillBackground(true);
    bbtnSymbolColor = pushButton(page, "bbtnSymbolColor", {});
    setGlyph(*bbtnSymbolColor, "COLORSET");
    auto* symbol = new QHBoxLayout;
    symbol->addWidget(cbxSymbolMark);
    symbol->addWidget(pnlSymbolColor);
    symbol->addWidget(bbtnSymbolColor);
    symbol->addStretch();
    grid->addWidget(new QLabel("シンボルマーク", page), 2, 0);
    grid->addLayout(symbol, 2, 1, 1, 2);
    edtAddDateTime = readOnlyEdit(page, "edtAddDateTime");
    edtUpdDateTime = readOnlyEdit(page, "edtUpdDateTime");
    grid->addWidget(new QLabel("登録日時", page), 3, 0);
    grid->addWidget(edtAddDateTime, 3, 1);
    grid->addWidget(new QLabel("更新日時", page), 4, 0);
    grid->addWidget(edtUpdDateTime, 4, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

void TDataInquiry::BuildBottomRow(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    btnCopy = pushButton(this, "btnCopy", "項目コピー");
    bbtnCopySetting = pushButton(this, "bbtnCopySetting", {});
    bbtnCopySetting->setToolTip("コピーする項目の設定");
    setGlyph(*bbtnCopySetting, "COPY");
    btnAdd = pushButton(this, "btnAdd", "登録");
    btnUpdate = pushButton(this, "btnUpdate", "変更");
    btnDelete = pushButton(this, "btnDelete", "削除");
    btnClose = pushButton(this, "btnClose", "閉じる");
    // Escape presses the close button, so closing by key also goes through the save question in
    // `closeEvent`.
    btnClose->setShortcut(Qt::Key_Escape);
    row->addWidget(btnCopy);
    row->addWidget(bbtnCopySetting);
    row->addStretch();
    for (QPushButton* button : {btnAdd, btnUpdate, btnDelete, btnClose})
        row->addWidget(button);
    layout->addLayout(row);
}

void TDataInquiry::ConnectHandlers() {
    for (QToolButton* move : {sbtnFirst, sbtnPrior, sbtnNext, sbtnLast})
        connectHandler(move, &QToolButton::clicked, this,
                       [this, move] { sbtnMoveRecordClick(move->property("tag").toInt()); });
    connectHandler(bbtnNew, &QPushButton::clicked, this, &TDataInquiry::bbtnNewClick);
    connectHandler(cbxGroup, &QComboBox::activated, this, &TDataInquiry::cbxGroupClick);
    connectHandler(bbtnEditGroup, &QPushButton::clicked, this, &TDataInquiry::bbtnEditGroupClick);
    connectHandler(sbtnPriv, &QToolButton::clicked, this, &TDataInquiry::sbtnPrivCorpClick);
    connectHandler(sbtnCorp, &QToolButton::clicked, this, &TDataInquiry::sbtnPrivCorpClick);
    // Each number edit refreshes only its own status, through the bit for its tag.
    connectHandler(edtMyNumber, &QLineEdit::textChanged, this, [this] { edtMyNumberChange(0); });
    for (int i = 0; i < 5; ++i) {
        connectHandler(edtJointMyNumber[i], &QLineEdit::textChanged, this,
                       [this, i] { edtMyNumberChange(i + 1); });
        connectHandler(nmedtJoint[i], &QLineEdit::textChanged, this,
                       [this, i] { nmedtJointChange(i + 1); });
        connectHandler(nmedtJoint[i], &QLineEdit::editingFinished, this,
                       [this, i] { nmedtJointExit(i + 1); });
        connectHandler(sbtnJointPrint[i], &QToolButton::clicked, this,
                       [this, i] { sbtnJointPrintClick(i + 1); });
    }
    connectHandler(sbtnJointPrintM, &QToolButton::clicked, this,
                   [this] { sbtnJointPrintClick(0); });
    connectHandler(chkIgnoreName, &QCheckBox::toggled, this, &TDataInquiry::chkIgnoreNameClick);
    connectHandler(cbxJointOwner, &QComboBox::activated, this, &TDataInquiry::cbxJointOwnerClick);
    connectHandler(cbxSender, &QComboBox::activated, this, &TDataInquiry::cbxSenderClick);
    // "印刷" and "除外" are one group in which both may be up.
    connectHandler(sbtnPrintTarget, &QToolButton::clicked, this, [this](bool down) {
        if (down)
            sbtnPrintException->setChecked(false);
    });
    connectHandler(sbtnPrintException, &QToolButton::clicked, this, [this](bool down) {
        if (down)
            sbtnPrintTarget->setChecked(false);
    });
    connectHandler(bbtnWebSearch, &QPushButton::clicked, this, &TDataInquiry::bbtnWebSearchClick);
    // The principal's and the joint honorific buttons both open list 2, the one list that
    // `FillHonorLists` loads into every honorific box; keyword lists are 3 to 5.
    const std::pair<QPushButton*, int> listButtons[] = {
        {bbtnDptmnt, 0},     {bbtnPost, 1},       {bbtnHonor, 2},     {bbtnJointHonor, 2},
        {bbtnKeyword[0], 3}, {bbtnKeyword[1], 4}, {bbtnKeyword[2], 5}};
    for (const auto& [button, tag] : listButtons)
        connectHandler(button, &QPushButton::clicked, this,
                       [this, tag = tag] { bbtnEditListClick(tag); });
    connectHandler(bbtnAddExtLink, &QPushButton::clicked, this, &TDataInquiry::bbtnAddExtLinkClick);
    connectHandler(bbtnDelExtLink, &QPushButton::clicked, this, &TDataInquiry::bbtnDelExtLinkClick);
    connectHandler(bbtnOpenExtLink, &QPushButton::clicked, this,
                   &TDataInquiry::bbtnOpenExtLinkClick);
    connectHandler(lvExtLink, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex& index) {
                       // A double-click below the last row gives an invalid index and opens
                       // nothing.
                       if (index.isValid())
                           bbtnOpenExtLinkClick();
                   });
    connectHandler(bbtnSymbolColor, &QPushButton::clicked, this,
                   &TDataInquiry::bbtnSymbolColorClick);
    connectHandler(btnClose, &QPushButton::clicked, this, &TDataInquiry::btnCloseClick);
    // The memo was built as a `TAnsiMemo`, which is what makes this cast and its `inputCut` signal
    // valid.
    connectHandler(static_cast<TAnsiMemo*>(mmoProtectNote), &TAnsiMemo::inputCut, this,
                   &TDataInquiry::mmoProtectNoteInputCut);
    for (QPushButton* lookUp : {bbtnTelSch, bbtnPosSch, bbtnAdrsSearch})
        connectHandler(lookUp, &QPushButton::clicked, this,
                       [this, lookUp] { bbtnDicSchClick(lookUp->property("tag").toInt()); });
    connectHandler(bbtnGetJisCode, &QPushButton::clicked, this, &TDataInquiry::bbtnGetJisCodeClick);
    connectHandler(bbtnMap, &QPushButton::clicked, this, &TDataInquiry::bbtnMapClick);
    connectHandler(bbtnQRMap, &QPushButton::clicked, this, &TDataInquiry::bbtnQRMapClick);
    connectHandler(bbtnRoot, &QPushButton::clicked, this, &TDataInquiry::bbtnRootClick);
    connectHandler(bbtnGetURL, &QPushButton::clicked, this, &TDataInquiry::bbtnGetURLClick);
    connectHandler(bbtnOpenURL, &QPushButton::clicked, this, &TDataInquiry::bbtnOpenURLClick);
    for (QPushButton* mail : {bbtnEMail1, bbtnEMail2})
        connectHandler(mail, &QPushButton::clicked, this,
                       [this, mail] { bbtnEMailClick(mail->property("tag").toInt()); });
    connectHandler(btnAdd, &QPushButton::clicked, this, &TDataInquiry::btnAddClick);
    connectHandler(btnUpdate, &QPushButton::clicked, this, &TDataInquiry::btnUpdateClick);
    connectHandler(btnDelete, &QPushButton::clicked, this, &TDataInquiry::btnDeleteClick);
    connectHandler(btnCopy, &QPushButton::clicked, this, &TDataInquiry::btnCopyClick);
    connectHandler(bbtnCopySetting, &QPushButton::clicked, this,
                   &TDataInquiry::bbtnCopySettingClick);
    // The cancel item has no handler, so choosing it only closes the menu.
    pmExtLink->addAction("キャンセル");
    pmExtLink->addSeparator();
    QAction* file = pmExtLink->addAction("ファイルを登録");
    file->setObjectName("pmiExtFile");
    connectHandler(file, &QAction::triggered, this, &TDataInquiry::pmiExtFileClick);
    QAction* url = pmExtLink->addAction("URLを登録");
    url->setObjectName("pmiExtURL");
    connectHandler(url, &QAction::triggered, this, &TDataInquiry::pmiExtURLClick);
}

void TDataInquiry::FormCreate() {
    // Settings first, then the lists, whose fill also applies the program's settings, then an
    // empty form.
    LoadFormSettings();
    InitLists();
    ClearForm();
    btnUpdate->setEnabled(false);
    btnDelete->setEnabled(false);
    // No record or snapshot is held yet, so there is nothing for the save question to compare
    // against.
    CurrentRecord.reset();
    RegistrationSnapshot.reset();
    UpdateNavigation();
    // -1 is neither result source, so navigation stays disabled until a record or listing is
    // loaded.
    Source = -1;
    // -1 is neither 0 nor 1, so `FormShow` only focuses the group and starts no look-up.
    Loaded = -1;
    SkipConfirm = false;
    pgctlData->setCurrentIndex(0);
}

namespace {

constexpr WindowPlaceFormat EditorPlace{TDataInquiryRules::Section};

} // namespace

void TDataInquiry::LoadFormSettings() {
    const IniFile ini = settingsFile();
    restoreWindowPlace(*this, ini, EditorPlace);
    chkContinualAdd->setChecked(ini.ReadBool(TDataInquiryRules::Section, "ContinualAdd", false));
    // The copy-item order comes from two separate settings combined by `ReadCopyItems`.
    CopyItemOrder = TDataInquiryRules::ReadCopyItems(
        ini.ReadString(TDataInquiryRules::Section, "CopyItemIndex", {}),
        ini.ReadString(TDataInquiryRules::Section, "CopyItemCopy", {}));
    LastReturn = ini.ReadBool(TDataInquiryRules::Section, "LastReturn", true);
}

void TDataInquiry::SaveFormSettings() {
    IniFile ini = settingsFile();
    storeWindowPlace(*this, ini, EditorPlace);
    ini.WriteBool(TDataInquiryRules::Section, "ContinualAdd", chkContinualAdd->isChecked());
}

void TDataInquiry::InitLists() {
    FillGroupList();
    FillDptmntList();
    FillPostList();
    FillHonorLists();
    for (int k = 0; k < 3; ++k)
        FillKeywordList(k);
    FillSenderList();
    FillSymbolMarks();
    // 0x3F sets bits 0 to 5, refreshing all six number fields at once.
    UpdateMyNumberStatus(0x3F);
    ApplyMyNumberSetting();
    ApplyCooperateSetting();
    ApplyAdminMode();
    ApplyKeywordCaptions();
    ApplyKeywordModes();
    ApplyProtectMemoCaptions();
    ApplyProtectMemoModes();
    // A new form starts as an individual; `UpdatePrivCorpState` then greys the company fields.
    sbtnPriv->setChecked(true);
    UpdatePrivCorpState();
}

void TDataInquiry::ClearForm() {
    // The group stays as it was chosen: it is carried over, not typed into the blank entry.
    BlankGroup = CurrentGroup;
    pgctlData->setCurrentIndex(0);
    // Every one-line edit, including the edits inside the lists, is emptied; the shared number is
    // kept because it comes from the program settings and not the record.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (edit != edtEnvMyNumber)
            edit->clear();
    formMapping_->clear();
    mmoNote->clear();
    mmoProtectNote->clear();
    Latitude = 0;
    Longitude = 0;
    cbxJointOwner->clear();
    cbxJointOwner->addItem("本人", 0);
    cbxJointOwner->setCurrentIndex(0);
    JointOwner = 0;
    // With every joint name now empty, each call disables that row's honorific and raises its
    // print button.
    for (int n = 1; n <= 5; ++n)
        nmedtJointChange(n);
    // The principal's print button is down on a blank form, as it is whenever the principal is the
    // head.
    sbtnJointPrintM->setChecked(true);
    UpdateJointPrintGlyphs();
    SetPrintTarget(0);
    cbxSender->setCurrentIndex(0);
    SenderRecNo = 0;
    SetExtLinks({});
    cbxSymbolMark->setCurrentIndex(0);
    SetSymbolColor(TDataInquiryRules::DefaultSymbolColor);
}

void TDataInquiry::LoadRecord(TAddressRecord& Record) {
    // Loaded 1 marks the form as showing a stored record.
    SetLoaded(1);
    setWindowTitle(TDataInquiryRules::InquiryCaption);
    // Leaving a registration drops its snapshot and clears the current phone-book result, so that
    // list no longer marks a row as open.
    if (RegistrationSnapshot) {
        RegistrationSnapshot.reset();
        if (PhoneBookResults* results = phoneBookResults())
            results->SetCurrentResult(-1);
    }
    // Continual add applies only to new entries, so it is greyed while a stored record is shown.
    chkContinualAdd->setEnabled(false);
    FillFromRecord(Record);
    // The number fields were filled by the mapping, so their status is refreshed only after the
    // fill.
    UpdateMyNumberStatus(0x3F);
    // The copy is taken after `FillFromRecord`, which may already have reset `Record.Sender` to 0,
    // so the copy matches what the form shows.
    KeepRecordCopy(Record);
    UpdateNavigation();
    btnUpdate->setEnabled(true);
    btnDelete->setEnabled(true);
    // Focus moves only when the window is showing and on the main page, so a record change never
    // pulls the user off another page.
    if (isVisible() && pgctlData->currentIndex() == 0)
        cbxGroup->setFocus();
}

void TDataInquiry::FillFromRecord(TAddressRecord& Record) {
    // Group numbers match list indexes, because index 0 is "指定しない" and groups start at 1.
    cbxGroup->setCurrentIndex(Record.Group);
    CurrentGroup = Record.Group;
    // The head list is cut back to the principal before the names are filled; the exits below add
    // the filled joint names again.
    cbxJointOwner->clear();
    cbxJointOwner->addItem("本人", 0);
    formMapping_->fill(Record);
    Latitude = Record.Latitude;
    Longitude = Record.Longitude;
    SetPrivCorp(Record.PrivCorp);
    // Each exit adds a filled joint name to the head list in number order, so the stored head can
    // be selected next.
    for (int n = 1; n <= 5; ++n)
        nmedtJointExit(n);
    JointOwner = Record.JointOwner;
    SelectJointOwner();
    UpdateJointPrintGlyphs();
    SetPrintTarget(Record.PrintTarget);
    // The search starts at 1 because index 0 is the standard sender with data 0; a sender missing
    // from the list falls back to index 0.
    int sender = 0;
    for (int i = 1; i < cbxSender->count(); ++i)
        if (cbxSender->itemData(i).toInt() == Record.Sender) {
            sender = i;
            break;
        }
    cbxSender->setCurrentIndex(sender);
    SenderRecNo = cbxSender->itemData(sender).toInt();
    // The record is also told that its sender is now the standard one, so the copy kept afterwards
    // agrees with the form.
    if (sender == 0)
        Record.Sender = 0;
    mmoNote->clear();
    if (Record.Note)
        mmoNote->setPlainText(TDataInquiryRules::MemoText(*Record.Note));
    mmoProtectNote->clear();
    // The stored note is cut to the byte limit before it is turned into the shown text.
    mmoProtectNote->setPlainText(TDataInquiryRules::ProtectNoteText(
        Record.ProtectNote.text().truncated(TDataInquiryRules::ProtectNoteBytes)));
    QStringList links;
    if (Record.ExtLink)
        for (const AnsiString& line : *Record.ExtLink)
            links << toWide(line);
    SetExtLinks(links);
    // An empty or unknown mark selects "指定しない".
    SelectSymbolMark(toWide(Record.SymbolMark.text()));
    SetSymbolColor(static_cast<COLORREF>(Record.SymbolColor));
    edtAddDateTime->setText(TDataInquiryRules::StampText(Record.AddDateTime));
    edtUpdDateTime->setText(TDataInquiryRules::StampText(Record.UpdDateTime));
}

void TDataInquiry::UpdateJointPrintGlyphs() {
    UpdateJointPrintGlyph(sbtnJointPrintM);
    for (QToolButton* button : sbtnJointPrint)
        UpdateJointPrintGlyph(button);
}

void TDataInquiry::KeepRecordCopy(const TAddressRecord& Record) {
    // A copy of its own: the caller clears its record and lists afterwards.
    CurrentRecord = std::make_unique<TAddressRecord>(Record);
}

void TDataInquiry::LoadFromPhoneBook(const TListingDetail& Detail) {
    SetLoaded(1);
    setWindowTitle(TDataInquiryRules::RegistrationCaption);
    // Showing a listing drops any stored record and clears the address list's current row.
    if (CurrentRecord) {
        CurrentRecord.reset();
        if (AddressRows* rows = addressRows())
            rows->SetCurrentRow(-1);
    }
    chkContinualAdd->setEnabled(false);
    chkContinualAdd->setChecked(false);
    // The form is cleared before the listing fills it, since a listing sets only some of the
    // fields.
    ClearForm();
    FillFromListing(Detail);
    UpdateMyNumberStatus(0x3F);
    // With `SkipSearchedData` on, the snapshot holds the form exactly as the listing filled it;
    // with it off, no snapshot is kept.
    TakeSnapshot(programState().SkipSearchedData);
    UpdateNavigation();
    btnUpdate->setEnabled(false);
    btnDelete->setEnabled(false);
    if (isVisible() && pgctlData->currentIndex() == 0)
        cbxGroup->setFocus();
}

void TDataInquiry::FillFromListing(const TListingDetail& Detail) {
    const ListingValues values = TDataInquiryRules::ValuesFromListing(Detail);
    edtTel->setText(values.Tel);
    edtFax->setText(values.Fax);
    chkMainNumber->setChecked(values.MainNumber);
    edtPubDate->setText(values.PubDate);
    edtPos->setText(values.Pos);
    edtTdfkn->setText(values.Tdfkn);
    edtAdrs1->setText(values.Adrs1);
    edtAdrs2->setText(values.Adrs2);
    edtAdrsKana->setText(values.AdrsKana);
    edtJisCode->setText(values.JisCode);
    lblKajoCode->setText(values.KajoCode);
    Latitude = values.Latitude;
    Longitude = values.Longitude;
    SetPrivCorp(values.Individual);
    // Only the name fields or only the company fields are filled, matching the individual or
    // company button set just above.
    if (values.Individual) {
        nmedtNameKanji->setText(values.NameKanji);
        nmedtNameKana->setText(values.NameKana);
    } else {
        nmedtCorpKanji->setText(values.CorpKanji);
        edtCorpKana->setText(values.CorpKana);
    }
}

TAddressRecord TDataInquiry::RecordFromForm(bool Trimmed) const {
    TAddressRecord record;
    formMapping_->read(record, Trimmed);
    // These values live outside the mapped fields, so they are added after the mapping has read
    // the form.
    record.Group = CurrentGroup;
    record.Latitude = Latitude;
    record.Longitude = Longitude;
    record.PrivCorp = sbtnPriv->isChecked();
    record.JointOwner = JointOwner;
    record.PrintTarget = PrintTarget();
    record.Sender = SenderRecNo;
    // An empty memo leaves `Note` unset instead of storing an empty list.
    if (!mmoNote->toPlainText().isEmpty())
        record.Note = TDataInquiryRules::MemoLines(mmoNote->toPlainText());
    // A note shown as stored keeps its stored bytes (older data may break lines with a bare LF).
    const QString protectNote = mmoProtectNote->toPlainText();
    // The stored note is kept as it is when the shown text equals its conversion of the current
    // record's note; otherwise the shown text is converted to the stored form.
    record.ProtectNote = CurrentRecord && protectNote == TDataInquiryRules::ProtectNoteText(
                                                             CurrentRecord->ProtectNote.text())
                             ? CurrentRecord->ProtectNote.text()
                             : TDataInquiryRules::StoredProtectNote(protectNote);
    const QStringList links = ExtLinks();
    // No links leaves `ExtLink` unset.
    if (!links.isEmpty()) {
        AnsiStringList lines;
        for (const QString& link : links)
            lines.push_back(toAnsi(link));
        record.ExtLink = lines;
    }
    // Index 0 is "指定しない", which leaves the symbol mark empty.
    if (cbxSymbolMark->currentIndex() > 0)
        record.SymbolMark = toAnsi(cbxSymbolMark->currentText());
    record.SymbolColor = static_cast<std::int32_t>(symbolColor_);
    return record;
}

void TDataInquiry::TakeSnapshot(bool Take) {
    // An old snapshot is always dropped, so `TakeSnapshot(false)` leaves none.
    RegistrationSnapshot.reset();
    if (Take)
        RegistrationSnapshot = std::make_unique<TAddressRecord>(RecordFromForm(false));
}

void TDataInquiry::UpdateNavigation() {
    bool atFirst = true;
    bool atLast = true;
    int current = -1;
    int total = 0;
    PhoneBookResults* results = phoneBookResults();
    AddressRows* rows = addressRows();
    // Source 0 walks the phone-book results and Source 1 the address rows; any other value, or a
    // list that is gone, disables navigation.
    if (Source == 0 && results) {
        atFirst = results->IsFirstResult();
        atLast = results->IsLastResult();
        current = results->CurrentResult();
        total = results->ResultCount();
    } else if (Source == 1 && rows) {
        atFirst = rows->IsAtFirstRow();
        atLast = rows->IsAtLastRow();
        current = rows->CurrentRow();
        total = rows->GetRowCount();
    } else {
        DisableNavigation();
        return;
    }
    // Each pair follows one end: at the first entry, first and prior are disabled; at the last,
    // next and last are.
    sbtnFirst->setEnabled(!atFirst);
    sbtnPrior->setEnabled(!atFirst);
    sbtnNext->setEnabled(!atLast);
    sbtnLast->setEnabled(!atLast);
    // The position is 0-based, so current 4 shows "5"; -1 shows "---", and so does a total of 0.
    lblNowRec->setText(current < 0 ? "---" : QString::number(current + 1));
    lblTotalRec->setText(total == 0 ? "---" : QString::number(total));
}

void TDataInquiry::DisableNavigation() {
    for (QToolButton* button : {sbtnFirst, sbtnPrior, sbtnNext, sbtnLast})
        button->setEnabled(false);
    lblNowRec->setText("---");
    lblTotalRec->setText("---");
}

void TDataInquiry::NewRecord() {
    // A hidden editor only marks a new entry as waiting; `FormShow` starts it when the window
    // appears.
    if (!isVisible()) {
        SetLoaded(0);
        return;
    }
    bbtnNewClick();
}

// ---- Events ----

void TDataInquiry::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only shows caused by the program itself run `FormShow`; a show that comes from the window
    // system, such as restoring the window, does not.
    if (!event->spontaneous())
        TZelmotApplication::RunReporting([this] { FormShow(); });
}

void TDataInquiry::FormShow() {
    // Any value but 0 means there is no new entry waiting, so the group list just takes the focus.
    if (Loaded != 0) {
        cbxGroup->setFocus();
        return;
    }
    setWindowTitle(TDataInquiryRules::RegistrationCaption);
    // Posting the event lets the look-up start after the window has finished showing, instead of
    // inside the show event.
    postAppEvent(this, WM_APP_DICSEARCH);
}

void TDataInquiry::customEvent(QEvent* event) {
    if (event->type() == WM_APP_DICSEARCH) {
        // A new entry starts with the telephone-number look-up, once the window has shown.
        RunDictionarySearch(DicSearchRules::NumberTab, QString(), true);
        cbxGroup->setFocus();
        return;
    }
    QWidget::customEvent(event);
}

void TDataInquiry::btnCloseClick() {
    close();
}

void TDataInquiry::closeEvent(QCloseEvent* event) {
    bool allowed = true;
    // An answer of 9 keeps the window open: the close is ignored and `FormClose` does not run.
    TZelmotApplication::RunReporting([&] { allowed = QuerySaveChanges(true, true) != 9; });
    if (!allowed) {
        event->ignore();
        return;
    }
    TZelmotApplication::RunReporting([this] { FormClose(); });
    QWidget::closeEvent(event);
}

void TDataInquiry::FormClose() {
    // Dropping both records, setting Source to -1 and clearing both lists' current rows lets each
    // list recolour without an entry marked as open.
    ReleaseRecords();
    Source = -1;
    if (PhoneBookResults* results = phoneBookResults()) {
        results->SetCurrentResult(-1);
        results->UpdateListColor();
    }
    if (AddressRows* rows = addressRows()) {
        rows->SetCurrentRow(-1);
        rows->UpdateListColor();
    }
}

void TDataInquiry::ReleaseRecords() {
    RegistrationSnapshot.reset();
    CurrentRecord.reset();
}

void TDataInquiry::sbtnMoveRecordClick(int Tag) {
    const WaitCursor wait;
    // An answer of 9 cancels the move and the form stays as it is.
    const int answer = QuerySaveChanges(false, false);
    if (answer == 9)
        return;
    const bool saved = answer == 0;
    // Tags 0 to 3 from the top bar become the step; any step other than first, prior or next reads
    // the last record.
    const auto step = static_cast<ResultStep>(Tag);
    if (Source == 0) {
        if (PhoneBookResults* results = phoneBookResults())
            if (const std::optional<TListingDetail> detail = results->Inquiry(step, this))
                LoadFromPhoneBook(*detail);
    } else if (Source == 1) {
        if (AddressRows* rows = addressRows()) {
            TAddressRecord record;
            const bool read = step == ResultStep::First   ? rows->ReadFirstRecord(record)
                              : step == ResultStep::Prior ? rows->ReadPriorRecord(record)
                              : step == ResultStep::Next  ? rows->ReadNextRecord(record)
                                                          : rows->ReadLastRecord(record);
            if (read)
                LoadRecord(record);
        }
    }
    // After an answer of 0 the address list is refreshed and its current row selected again, and
    // the position labels are recounted, since the refresh can change the row count.
    if (saved)
        if (AddressRows* rows = addressRows()) {
            rows->RefreshList(false, true, true);
            rows->SelectRow(rows->CurrentRow(), false, false);
            UpdateNavigation();
        }
}

void TDataInquiry::bbtnNewClick() {
    const WaitCursor wait;
    // An answer of 9 keeps the current entry; any other answer lets the blank entry start.
    if (QuerySaveChanges(false, true) == 9)
        return;
    // Loaded 0 marks a new entry; both records are dropped and both lists lose their current row
    // before the form is cleared.
    SetLoaded(0);
    setWindowTitle(TDataInquiryRules::RegistrationCaption);
    ReleaseRecords();
    if (PhoneBookResults* results = phoneBookResults())
        results->SetCurrentResult(-1);
    if (AddressRows* rows = addressRows())
        rows->SetCurrentRow(-1);
    chkContinualAdd->setEnabled(true);
    UpdateNavigation();
    btnUpdate->setEnabled(false);
    btnDelete->setEnabled(false);
    ClearForm();
    // As on first showing, a new entry starts with the telephone-number look-up.
    RunDictionarySearch(DicSearchRules::NumberTab, QString(), true);
    cbxGroup->setFocus();
}

void TDataInquiry::FillGroupList() {
    cbxGroup->clear();
    // Item 0 means no group; groups 1 up to `GroupCount - 1` follow, so every index equals its
    // group number.
    cbxGroup->addItem("指定しない");
    const ProgramState& state = programState();
    for (int n = 1; n < GroupCount; ++n)
        cbxGroup->addItem(TListColumns::GroupComboItem(n, state.GroupNames[n]));
    cbxGroup->setCurrentIndex(0);
}

void TDataInquiry::ApplyGroupNames() {
    FillGroupList();
    // Refilling resets the selection to 0, so the group being edited is selected again.
    cbxGroup->setCurrentIndex(CurrentGroup);
}

void TDataInquiry::cbxGroupClick() {
    CurrentGroup = cbxGroup->currentIndex();
}

void TDataInquiry::bbtnEditGroupClick() {
    if (AddressRows* rows = addressRows())
        rows->EditGroupNames(this);
    cbxGroup->setFocus();
}

void TDataInquiry::SetPrivCorp(bool Private) {
    (Private ? sbtnPriv : sbtnCorp)->setChecked(true);
    UpdatePrivCorpState();
}

void TDataInquiry::UpdatePrivCorpState() {
    const bool company = sbtnCorp->isChecked();
    // The company name, reading, department, post and employee number can be edited only while the
    // company button is down.
    for (QWidget* input : std::initializer_list<QWidget*>{nmedtCorpKanji, edtCorpKana, cbxDptmnt,
                                                          cbxPost, edtEmployeeNo})
        setInputEnabled(*input, company);
    for (QWidget* other : std::initializer_list<QWidget*>{bbtnDptmnt, bbtnPost})
        other->setEnabled(company);
    for (QLabel* label : lblCorp)
        label->setEnabled(company);
    // The ignore-name box is shown only for a company entry.
    chkIgnoreName->setVisible(company);
}

void TDataInquiry::sbtnPrivCorpClick() {
    UpdatePrivCorpState();
    if (!isVisible())
        return;
    // The focus goes to the name field of the kind just chosen, with the cursor after the existing
    // text.
    QLineEdit* target = sbtnPriv->isChecked() ? static_cast<QLineEdit*>(nmedtNameKanji)
                                              : static_cast<QLineEdit*>(nmedtCorpKanji);
    target->setCursorPosition(static_cast<int>(target->text().size()));
    target->setFocus();
}

void TDataInquiry::edtMyNumberChange(int Tag) {
    // Tag 0 is the principal and tags 1 to 5 the joint rows; e.g. tag 3 gives mask 0x08.
    UpdateMyNumberStatus(1 << Tag);
}

void TDataInquiry::UpdateMyNumberStatus(int Mask) {
    for (int tag = 0; tag < 6; ++tag) {
        // Only the tags whose bits are set are refreshed; e.g. mask 0x04 refreshes tag 2, which is
        // `edtJointMyNumber[1]`.
        if (!(Mask & (1 << tag)))
            continue;
        TNumEdit* edit = tag == 0 ? edtMyNumber : edtJointMyNumber[tag - 1];
        QLabel* image = tag == 0 ? imgMyNumberStatus : imgJointMyNumberStatus[tag - 1];
        QLabel* count = tag == 0 ? lblMyNumberCount : lblJointMyNumberCount[tag - 1];
        const MyNumberStatus status = TDataInquiryRules::MyNumberStatusOf(edit->text());
        // A faulty number gets the warning background; otherwise the background follows the
        // palette, with a disabled field given the button colour.
        if (status.Faulty)
            setBaseColor(*edit, colorFromColorRef(TDataInquiryRules::FaultyNumberColor));
        else
            setBaseColor(*edit,
                         palette().color(edit->isEnabled() ? QPalette::Base : QPalette::Button));
        setGlyph(*image, status.Image);
        count->setVisible(status.Faulty);
        count->setText(status.CountText);
    }
}

void TDataInquiry::chkIgnoreNameClick() {
    paintTickedCaption(*chkIgnoreName);
}

int TDataInquiry::JointOwnerIndexOf(int Number) const {
    // The search starts after index 0, which is the principal with data 0; -1 means the joint name
    // is not in the list.
    for (int i = 1; i < cbxJointOwner->count(); ++i)
        if (cbxJointOwner->itemData(i).toInt() == Number)
            return i;
    return -1;
}

void TDataInquiry::SelectJointOwner() {
    // A head whose name is not in the list leaves the current selection as it is.
    const int index = JointOwner == 0 ? 0 : JointOwnerIndexOf(JointOwner);
    if (index >= 0)
        cbxJointOwner->setCurrentIndex(index);
}

void TDataInquiry::nmedtJointChange(int n) {
    TTntNMDEdit* edit = nmedtJoint[n - 1];
    QComboBox* honor = cbxJointHonor[n - 1];
    const bool filled = !edit->text().isEmpty();
    // While the head's own name is typed, the selected head item is renamed at once.
    if (filled && JointOwner == n)
        cbxJointOwner->setItemText(cbxJointOwner->currentIndex(), edit->text());
    // The rest runs only when the name becomes filled or becomes empty, which the honorific's
    // enabled state keeps track of.
    if (honor->isEnabled() != filled) {
        setInputEnabled(*honor, filled);
        if (!filled) {
            // Emptying the head's name hands the head back to the principal.
            if (JointOwner == n) {
                cbxJointOwner->setCurrentIndex(0);
                JointOwner = 0;
                // The head's print button is always down.
                sbtnJointPrintM->setChecked(true);
                UpdateJointPrintGlyph(sbtnJointPrintM);
            }
            // An emptied name takes its honorific and print choice with it.
            setComboText(*honor, {});
            sbtnJointPrint[n - 1]->setChecked(false);
            UpdateJointPrintGlyph(sbtnJointPrint[n - 1]);
        }
    }
    // The shared honorific list button is usable while any joint row has a name.
    bbtnJointHonor->setEnabled(std::any_of(cbxJointHonor.begin(), cbxJointHonor.end(),
                                           [](QComboBox* c) { return c->isEnabled(); }));
}

void TDataInquiry::nmedtJointExit(int n) {
    const QString text = nmedtJoint[n - 1]->text();
    const bool filled = !text.isEmpty();
    const int index = JointOwnerIndexOf(n);
    if (filled && index < 0) {
        // New names are kept in joint-number order: with 本人, 1 and 3 listed, name 2 is inserted at
        // index 2, between 1 and 3.
        int position = 1;
        for (int i = 1; i < cbxJointOwner->count(); ++i)
            if (cbxJointOwner->itemData(i).toInt() < n)
                position = i + 1;
        cbxJointOwner->insertItem(position, text, n);
    } else if (filled && cbxJointOwner->itemText(index) != text) {
        cbxJointOwner->setItemText(index, text);
    } else if (!filled && index >= 0) {
        cbxJointOwner->removeItem(index);
    }
    // Inserting or removing items can shift the head's index, so the head is selected again.
    SelectJointOwner();
}

void TDataInquiry::cbxJointOwnerClick() {
    const int number = cbxJointOwner->currentData().toInt();
    if (number == JointOwner)
        return;
    JointOwner = number;
    // Number 0 is the principal; the new head's print button is pressed because a head is always
    // printed.
    QToolButton* head = number == 0 ? sbtnJointPrintM : sbtnJointPrint[number - 1];
    head->setChecked(true);
    UpdateJointPrintGlyph(head);
}

void TDataInquiry::sbtnJointPrintClick(int Tag) {
    QToolButton* button = Tag == 0 ? sbtnJointPrintM : sbtnJointPrint[Tag - 1];
    // A joint print button cannot stay down while its name is empty (its honorific is then
    // disabled), and the head's button cannot be raised.
    if (button->isChecked() && Tag != 0 && !cbxJointHonor[Tag - 1]->isEnabled())
        button->setChecked(false);
    else if (!button->isChecked() && Tag == JointOwner)
        button->setChecked(true);
    UpdateJointPrintGlyph(button);
}

void TDataInquiry::UpdateJointPrintGlyph(QAbstractButton* Button) {
    setGlyph(*Button, Button->isChecked() ? "PRINTER" : "NOPRINT");
}

void TDataInquiry::FillSenderList() {
    cbxSender->clear();
    // Item 0 is the standard sender with data 0; the other items carry their sender's record
    // number.
    cbxSender->addItem("標準", 0);
    if (AddressRows* rows = addressRows())
        for (int i = 0; i < rows->GetSenderCount(); ++i)
            cbxSender->addItem(rows->GetSenderTitle(i), rows->GetSenderRecNo(i));
    cbxSender->setCurrentIndex(0);
}

void TDataInquiry::ApplySenderList() {
    FillSenderList();
    const int index = cbxSender->findData(SenderRecNo);
    // A sender still in the list stays selected; a missing one falls back to the standard sender,
    // in the form and in the kept record alike.
    if (index > 0) {
        cbxSender->setCurrentIndex(index);
        return;
    }
    cbxSender->setCurrentIndex(0);
    SenderRecNo = 0;
    if (CurrentRecord)
        CurrentRecord->Sender = 0;
}

void TDataInquiry::SetSender(std::int32_t RecNo) {
    // With no stored record shown, nothing changes.
    if (!CurrentRecord)
        return;
    CurrentRecord->Sender = RecNo;
    cbxSender->setCurrentIndex(0);
    for (int i = 1; i < cbxSender->count(); ++i)
        if (cbxSender->itemData(i).toInt() == RecNo) {
            cbxSender->setCurrentIndex(i);
            break;
        }
    SenderRecNo = cbxSender->currentData().toInt();
}

void TDataInquiry::cbxSenderClick() {
    SenderRecNo = cbxSender->currentData().toInt();
}

void TDataInquiry::FillDptmntList() {
    // With no data module the list is left empty and only the typed text is kept.
    refillCandidates(*cbxDptmnt, DMZelmot215 ? DMZelmot215->DptmntHistory.get() : nullptr);
}

void TDataInquiry::FillPostList() {
    refillCandidates(*cbxPost, DMZelmot215 ? DMZelmot215->PostHistory.get() : nullptr);
}

void TDataInquiry::FillHonorLists() {
    const THistoryData* history = DMZelmot215 ? DMZelmot215->HonorHistory.get() : nullptr;
    refillCandidates(*cbxHonor, history);
    for (QComboBox* combo : cbxJointHonor)
        refillCandidates(*combo, history);
}

void TDataInquiry::FillKeywordList(int k) {
    refillCandidates(*cbxKeyword[k], DMZelmot215 ? DMZelmot215->KeywordHistory[k].get() : nullptr);
}

void TDataInquiry::FillSymbolMarks() {
    cbxSymbolMark->clear();
    cbxSymbolMark->addItem("指定しない");
    for (std::string_view mark : SymbolMarks)
        cbxSymbolMark->addItem(QString::fromUtf8(mark.data(), mark.size()));
    cbxSymbolMark->setCurrentIndex(0);
}

void TDataInquiry::SelectSymbolMark(const QString& Mark) {
    int index = 0;
    // An empty mark selects index 0; items start at 1 because index 0 is "指定しない", and if two marks
    // were equal the later one would win.
    for (std::size_t i = 0; i < SymbolMarks.size() && !Mark.isEmpty(); ++i)
        if (QString::fromUtf8(SymbolMarks[i].data(), SymbolMarks[i].size()) == Mark)
            index = static_cast<int>(i) + 1;
    cbxSymbolMark->setCurrentIndex(index);
}

void TDataInquiry::SetSymbolColor(COLORREF Color) {
    // The raw colour value is kept for `RecordFromForm`; the panel only shows it.
    symbolColor_ = Color;
    QPalette palette = pnlSymbolColor->palette();
    palette.setColor(QPalette::Window, colorFromColorRef(Color));
    pnlSymbolColor->setPalette(palette);
}

void TDataInquiry::SetPrintTarget(std::int32_t Target) {
    // 0 raises both buttons, 1 presses print and 2 presses exclusion; any other value leaves them
    // as they are.
    if (Target == 0) {
        sbtnPrintTarget->setChecked(false);
        sbtnPrintException->setChecked(false);
    } else if (Target == 1) {
        sbtnPrintTarget->setChecked(true);
        sbtnPrintException->setChecked(false);
    } else if (Target == 2) {
        sbtnPrintException->setChecked(true);
        sbtnPrintTarget->setChecked(false);
    }
}

std::int32_t TDataInquiry::PrintTarget() const {
    // Print is checked first, so if both were down the result would be 1.
    if (sbtnPrintTarget->isChecked())
        return 1;
    return sbtnPrintException->isChecked() ? 2 : 0;
}

void TDataInquiry::ApplyMyNumberSetting() {
    const ProgramState& state = programState();
    // An empty label setting falls back to the default caption.
    lblEnvMyNumber->setText(state.MyNumberLabel.empty() ? QString("共通マイナンバー")
                                                        : toWide(state.MyNumberLabel));
    // A shared number that cannot be read shows empty, and a missing key is passed on, as
    // `decrypted` does.
    edtEnvMyNumber->setText(decrypted(state.CommonMyNumber));
}

void TDataInquiry::ApplyCooperateSetting() {
    // The hints name the programs the buttons start (a line break where the hint has CR LF).
    const ProgramState& state = programState();
    const auto name = [](const auto& names, std::int32_t index) {
        // An index outside the name table gives an empty name, so the hint keeps only its first
        // line.
        return index >= 0 && index < static_cast<std::int32_t>(names.size())
                   ? QString::fromUtf8(names[index])
                   : QString();
    };
    bbtnMap->setToolTip("地図表示\n" + name(MapProgramNames, state.MapProgram));
    bbtnRoot->setToolTip("路線検索\n" + name(RouteProgramNames, state.RouteProgram));
}

void TDataInquiry::ApplyAdminMode() {
    const bool allowed = programState().ProtectedDataAccessible();
    std::vector<QLineEdit*> protectedEdits = {edtEnvMyNumber, edtMyNumber};
    protectedEdits.insert(protectedEdits.end(), edtJointMyNumber.begin(), edtJointMyNumber.end());
    protectedEdits.insert(protectedEdits.end(), edtProtectMemo.begin(), edtProtectMemo.end());
    for (QLineEdit* edit : protectedEdits) {
        edit->setEchoMode(allowed ? QLineEdit::Normal : QLineEdit::Password);
        // When access is allowed, every protected field becomes editable except the shared number,
        // which stays read-only.
        edit->setReadOnly(!allowed || edit == edtEnvMyNumber);
    }
    mmoProtectNote->setReadOnly(!allowed);
    mmoProtectNote->setEnabled(allowed);
    // Without access the note is disabled and covered by the mask label.
    pnlProtectNoteMask->setVisible(!allowed);
}

void TDataInquiry::ApplyKeywordCaptions() {
    const ProgramState& state = programState();
    for (int i = 0; i < 8; ++i)
        lblKeyword[i]->setText(toWide(state.KeywordCaptions[i]));
    for (int i = 0; i < 3; ++i)
        bbtnKeyword[i]->setToolTip(toWide(state.KeywordCaptions[i + 5]) + "の編集");
}

void TDataInquiry::ApplyKeywordModes() {
    // Linux input methods cannot be switched by the program; the mode is kept with the edit,
    // and an edit whose mode is "closed" gets no input method at all.
    const ProgramState& state = programState();
    for (int i = 0; i < 8; ++i) {
        QWidget* edit = i < 5 ? static_cast<QWidget*>(edtKeyword[i]) : cbxKeyword[i - 5];
        // The mode is only stored on the field; captions are set separately by
        // `ApplyKeywordCaptions`.
        edit->setProperty("imeMode", state.KeywordModes[i]);
    }
}

void TDataInquiry::ApplyProtectMemoCaptions() {
    const ProgramState& state = programState();
    for (int i = 0; i < 10; ++i)
        lblProtectMemo[i]->setText(toWide(state.ProtectMemoCaptions[i]));
}

void TDataInquiry::ApplyProtectMemoModes() {
    const ProgramState& state = programState();
    for (int i = 0; i < 10; ++i)
        edtProtectMemo[i]->setProperty("imeMode", state.ProtectMemoModes[i]);
}

// ---- External links and the symbol colour ----

QStringList TDataInquiry::ExtLinks() const {
    QStringList links;
    // Only column 1 holds the link text; column 0 is the running number.
    for (int row = 0; row < extLinks->rowCount(); ++row)
        links << extLinks->item(row, 1)->text();
    return links;
}

void TDataInquiry::SetExtLinks(const QStringList& Links) {
    extLinks->removeRows(0, extLinks->rowCount());
    for (const QString& link : Links)
        extLinks->appendRow({new QStandardItem(QString::number(extLinks->rowCount() + 1)),
                             new QStandardItem(link)});
    UpdateExtLinkButtons();
}

void TDataInquiry::UpdateExtLinkButtons() {
    // Add is disabled once `MaxLinks` links are listed, and delete while the list is empty.
    bbtnAddExtLink->setEnabled(extLinks->rowCount() < TDataInquiryRules::MaxLinks);
    bbtnDelExtLink->setEnabled(extLinks->rowCount() > 0);
}

void TDataInquiry::AddExtLink(const QString& Link) {
    // A link equal, ignoring case, in its stored form to one already listed is dropped without a
    // message.
    for (const QString& shown : ExtLinks())
        if (equalsAnsiNoCase(toAnsi(shown).view(), toAnsi(Link).view()))
            return;
    extLinks->appendRow(
        {new QStandardItem(QString::number(extLinks->rowCount() + 1)), new QStandardItem(Link)});
    // The new link is selected and the list focused, so it can be opened or deleted at once.
    lvExtLink->setCurrentIndex(extLinks->index(extLinks->rowCount() - 1, 0));
    lvExtLink->setFocus();
    UpdateExtLinkButtons();
}

QPoint TDataInquiry::DialogPosition() const {
    // The editor's top-left corner plus 15 pixels, kept inside the work area.
    const QRect area = workAreaOf(*this);
    // The position is clamped so at least 200 pixels remain inside the work area; e.g. with an
    // area ending at x 1919 and the editor at x 1800, the left edge is 1719, not 1815.
    return {std::max(area.left(), std::min(x() + 15, area.right() - 200)),
            std::max(area.top(), std::min(y() + 15, area.bottom() - 200))};
}

void TDataInquiry::bbtnAddExtLinkClick() {
    pmExtLink->popup(bbtnAddExtLink->mapToGlobal(QPoint(4, 4)));
}

void TDataInquiry::pmiExtFileClick() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder the dialog opens in the settings folder; a slash is added only to
    // the documents path.
    if (folder.isEmpty())
        folder = programState().SettingsFolder;
    else if (!folder.endsWith('/'))
        folder += '/';
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.owner = this;
    request.filter = "すべてのファイル (*.*)|*.*";
    request.filterIndex = 1;
    request.initialFolder = folder;
    request.fileMustExist = true;
    request.position = DialogPosition();
    if (const std::optional<FileDialogAnswer> answer = ShowFileDialog(request))
        AddExtLink(answer->fileName);
    lvExtLink->setFocus();
}

void TDataInquiry::pmiExtURLClick() {
    TAddExtURL dialog(this);
    // A dialog accepted with an empty address adds nothing.
    if (dialog.exec() == QDialog::Accepted && !dialog.GetURL().isEmpty())
        AddExtLink(dialog.GetURL());
}

void TDataInquiry::bbtnWebSearchClick() {
    TWebSearch dialog(this);
    {
        const WaitCursor busy;
        CenterFormOnOwner(&dialog, this);
        // The company name is offered as the search word only while it is enabled, that is for a
        // company entry.
        dialog.SetWord(nmedtCorpKanji->isEnabled() ? nmedtCorpKanji->text() : QString());
    }
    dialog.exec();
}

void TDataInquiry::bbtnEditListClick(int Tag) {
    // No result means the lists were not edited and nothing is refilled.
    const std::optional<std::uint8_t> edited = EditCandidateLists(this, Tag);
    if (!edited)
        return;
    const std::uint8_t changed = *edited;
    // Each bit names a list to refill: 0x01 departments, 0x02 posts, 0x04 honorifics, and 0x08,
    // 0x10, 0x20 the three keyword lists.
    if (changed & 0x01)
        FillDptmntList();
    if (changed & 0x02)
        FillPostList();
    if (changed & 0x04)
        FillHonorLists();
    for (int k = 0; k < 3; ++k)
        if (changed & (0x08 << k))
            FillKeywordList(k);
}

void TDataInquiry::bbtnDelExtLinkClick() {
    const QModelIndex current = lvExtLink->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    extLinks->removeRow(row);
    // The remaining rows are numbered again from 1 so the numbers have no gaps.
    for (int i = 0; i < extLinks->rowCount(); ++i)
        extLinks->item(i, 0)->setText(QString::number(i + 1));
    if (extLinks->rowCount() > 0)
        lvExtLink->setCurrentIndex(extLinks->index(std::min(row, extLinks->rowCount() - 1), 0));
    UpdateExtLinkButtons();
}

void TDataInquiry::bbtnOpenExtLinkClick() {
    const QModelIndex current = lvExtLink->currentIndex();
    if (!current.isValid())
        return;
    const QString link = extLinks->item(current.row(), 1)->text();
    // The link's kind decides its handling: a web address opens as a strict, encoded URL, a
    // document opens with the desktop's program, and a refused link only shows a message.
    switch (TDataInquiryRules::ClassifyLink(link)) {
    case LinkKind::WebAddress:
        OpenUrl(QUrl(link, QUrl::StrictMode).toEncoded(), this);
        return;
    case LinkKind::Document:
        launcher().openWithDesktop(QUrl::fromLocalFile(link));
        return;
    case LinkKind::Refused:
        AppMessageBox(this, TDataInquiryRules::RefusedLinkMessage(), ProductTitle,
                      MessageBoxFlags::Exclamation);
        return;
    }
}

void TDataInquiry::bbtnSymbolColorClick() {
    const QString folder = programState().SettingsFolder;
    ColorDialogRequest request;
    request.owner = this;
    request.color = symbolColor_;
    // The dialog's custom colours are read from and saved to the settings folder, so they are
    // shared between sessions.
    request.customColors = readCustomColors(folder);
    request.position = DialogPosition();
    const ColorDialogAnswer answer = ShowColorDialog(request);
    // Cancelling leaves both the symbol colour and the saved custom colours unchanged.
    if (!answer.color)
        return;
    SetSymbolColor(*answer.color);
    writeCustomColors(folder, answer.customColors);
}

// ---- Links to other programs ----

void TDataInquiry::bbtnGetURLClick() {
    // Other programs' windows cannot be read here: the address comes from the clipboard, where
    // the browser's address bar puts it.
    edtURL->setText(TDataInquiryRules::CapturedUrl(QGuiApplication::clipboard()->text()));
    // The cursor goes after the pasted address so that it can be checked or edited at once.
    edtURL->setCursorPosition(static_cast<int>(edtURL->text().size()));
    edtURL->setFocus();
}

// Used for each refusal here: the message is shown first, then the focus returns to the field with
// the cursor at its end.
void TDataInquiry::FocusEmptyEdit(QLineEdit* Edit, const QString& Message) {
    AppMessageBox(this, Message, ProductTitle, MessageBoxFlags::Information);
    Edit->setCursorPosition(static_cast<int>(Edit->text().size()));
    Edit->setFocus();
}

void TDataInquiry::bbtnOpenURLClick() {
    if (edtURL->text().trimmed().isEmpty()) {
        FocusEmptyEdit(edtURL, TDataInquiryRules::EmptyUrlMessage());
        return;
    }
    // A trimmed but non-empty address can still be refused when it does not form a web page URL.
    const std::optional<QUrl> url = TDataInquiryRules::WebPageUrl(edtURL->text());
    if (!url) {
        FocusEmptyEdit(edtURL, TDataInquiryRules::RefusedAddressMessage());
        return;
    }
    OpenUrl(url->toEncoded(), this);
}

void TDataInquiry::bbtnEMailClick(int Tag) {
    QLineEdit* edit = Tag == 0 ? edtEMail1 : edtEMail2;
    if (edit->text().trimmed().isEmpty()) {
        FocusEmptyEdit(edit, TDataInquiryRules::EmptyMailMessage());
        return;
    }
    // The mail handler repair runs before the mail URL is built and opened.
    RepairMailtoProtocol();
    const std::optional<QUrl> url = TDataInquiryRules::MailUrl(edit->text());
    if (!url) {
        FocusEmptyEdit(edit, TDataInquiryRules::RefusedAddressMessage());
        return;
    }
    // A desktop that cannot open the mail URL gets a message; otherwise nothing else happens.
    if (!launcher().openWithDesktop(*url))
        AppMessageBox(this, TDataInquiryRules::MailFailedMessage(0), ProductTitle,
                      MessageBoxFlags::Information);
}

// ---- Keys, pages and memos ----

void TDataInquiry::WatchKeys() {
    // Enter moves through the entry: edits, lists and check boxes; memos keep their line breaks.
    for (QWidget* input : findChildren<QWidget*>()) {
        // Line edits, including the edit fields inside lists, check boxes and the link list all
        // report their keys to `eventFilter`.
        if (qobject_cast<QLineEdit*>(input) || qobject_cast<QCheckBox*>(input) ||
            input == lvExtLink)
            input->installEventFilter(this);
        // Lists are watched too, since `EnterTarget` names the list and not its inner edit.
        if (auto* combo = qobject_cast<QComboBox*>(input))
            combo->installEventFilter(this);
    }
    // The tab bar's wheel events turn the pages in `eventFilter`.
    pgctlData->tabBar()->installEventFilter(this);
    // The memos are watched for losing the focus; their Enter key is passed through unchanged.
    mmoNote->installEventFilter(this);
    mmoProtectNote->installEventFilter(this);
    connectHandler(pgctlData, &QTabWidget::currentChanged, this, &TDataInquiry::pgctlDataChange);
    for (QCheckBox* box : {chkContinualAdd, chkMainNumber})
        connectHandler(box, &QCheckBox::toggled, this, [box] { paintTickedCaption(*box); });
}

QWidget* TDataInquiry::EnterTarget(QWidget* Sender) const {
    // Enter at the end of the entry goes to Update while a stored record is shown, and to Add
    // otherwise.
    QPushButton* save = CurrentRecord ? btnUpdate : btnAdd;
    const bool allowed = programState().ProtectedDataAccessible();
    QWidget* afterMyNumber = sbtnPriv->isChecked() ? static_cast<QWidget*>(nmedtNameKanji)
                                                   : static_cast<QWidget*>(nmedtCorpKanji);
    // With no prefecture yet, Enter after the telephone or post code goes to its look-up button,
    // so the address can be fetched.
    const bool hasPrefecture = !edtTdfkn->text().trimmed().isEmpty();
    // Each pair is from-field and next field; a field not listed gets the next tab stop in
    // `eventFilter`. The number field is skipped when protected data is hidden.
    const std::vector<std::pair<const QWidget*, QWidget*>> chain = {
        {cbxGroup, edtCustomCode},
        {edtTel, hasPrefecture ? static_cast<QWidget*>(chkMainNumber) : bbtnTelSch},
        {edtPos, hasPrefecture ? static_cast<QWidget*>(edtTdfkn) : bbtnPosSch},
        {edtJisCode, edtTdfkn},
        {edtAdrs1, edtAdrs2},
        {edtAdrsKana, allowed ? static_cast<QWidget*>(edtMyNumber) : afterMyNumber},
        {edtMyNumber, afterMyNumber},
        {nmedtCorpKanji, edtCorpKana},
        {cbxDptmnt, cbxPost},
        {cbxPost, edtEmployeeNo},
        {cbxHonor, sbtnCorp->isChecked() ? static_cast<QWidget*>(chkIgnoreName) : save},
        {chkIgnoreName, save},
        {cbxSender, save},
        {cbxSymbolMark, save},
        {edtURL, edtEMail1},
        {edtEMail1, edtEMail2},
        {edtEMail2, nmedtJoint[0]},
        {cbxJointHonor[0], edtJointMyNumber[0]},
        {cbxKeyword[0], cbxKeyword[1]},
        {cbxKeyword[1], cbxKeyword[2]},
        {cbxKeyword[2], mmoNote},
        {lvExtLink, cbxSymbolMark},
        {edtAddDateTime, edtUpdDateTime},
    };
    // The first pair whose from-field is the sender decides; there is no pair for the buttons.
    for (const auto& [from, to] : chain)
        if (from == Sender)
            return to;
    return nullptr;
}

bool TDataInquiry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pgctlData->tabBar() && event->type() == QEvent::Wheel) {
        // The wheel over the tabs turns the pages round; elsewhere it is the controls'.
        const int count = pgctlData->count();
        // Turning the wheel down moves on and turning it up goes back, wrapping round: from page 4
        // of 5 down gives (4 + 1 + 5) % 5 = 0.
        const int step = static_cast<QWheelEvent*>(event)->angleDelta().y() < 0 ? 1 : -1;
        pgctlData->setCurrentIndex((pgctlData->currentIndex() + step + count) % count);
        return true;
    }
    // Leaving a memo cleans up its text; the focus event itself still goes on to the memo.
    if (watched == mmoProtectNote && event->type() == QEvent::FocusOut)
        TZelmotApplication::RunReporting([this] { mmoProtectNoteExit(); });
    if (watched == mmoNote && event->type() == QEvent::FocusOut)
        TZelmotApplication::RunReporting([this] { mmoNoteExit(); });
    // Enter in a memo starts a new line there, as in any memo.
    if (event->type() != QEvent::KeyPress || watched == mmoNote || watched == mmoProtectNote)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    // Only Enter gets here, and from this point it is always consumed.
    auto* sender = static_cast<QWidget*>(watched);
    // An editable list's key events reach its edit field first.
    if (auto* combo = qobject_cast<QComboBox*>(sender->parentWidget());
        combo && combo->lineEdit() == sender)
        sender = combo;
    // The name dictionary may take the Enter first; when it does, the focus does not move.
    if (offerToNameDictionary(sender, *static_cast<QKeyEvent*>(event)))
        return true;
    QWidget* target = EnterTarget(sender);
    // A field with no pair in the chain passes the focus to the next tab stop.
    if (!target)
        target = nextTabStop(sender);
    if (target)
        focusAsByEnter(target);
    return true;
}

void TDataInquiry::pgctlDataChange() {
    static constexpr std::array<HelpTopic, 5> helpContexts = {
        HelpTopic::RecordMain, HelpTopic::RecordSub, HelpTopic::RecordMemo,
        HelpTopic::RecordProtectMemo, HelpTopic::RecordOther};
    const int page = pgctlData->currentIndex();
    // -1 means no page is current, which happens only when the tab widget is empty.
    if (page < 0)
        return;
    setHelpContext(*this, helpContexts.at(page));
    // The first field of each page, in tab order: group, URL, first keyword, first protected line
    // and the link list.
    const std::array<QWidget*, 5> first = {cbxGroup, edtURL, edtKeyword[0], edtProtectMemo[0],
                                           lvExtLink};
    // The focus moves only while the editor is showing, so page changes during loading do not
    // focus hidden fields.
    if (isVisible())
        focusAsByEnter(first.at(page));
}

void TDataInquiry::mmoNoteExit() {
    const QString text = mmoNote->toPlainText();
    const QString ended = TDataInquiryRules::NoteWithFinalLineBreak(text);
    // The text is replaced only when a final line break was added, so an unchanged memo keeps its
    // cursor and undo history.
    if (ended != text)
        mmoNote->setPlainText(ended);
}

void TDataInquiry::mmoProtectNoteInputCut() {
    AppMessageBox(this, TDataInquiryRules::ProtectNoteFullMessage(), ProductTitle,
                  MessageBoxFlags::Information);
}

void TDataInquiry::mmoProtectNoteExit() {
    // The limit counts the stored form, where every line break takes two bytes.
    const QString text = mmoProtectNote->toPlainText();
    // The text is converted to its stored form and back; any difference, such as text cut to the
    // byte limit, replaces what is shown.
    const AnsiString stored = TDataInquiryRules::StoredProtectNote(text);
    if (TDataInquiryRules::ProtectNoteText(stored) != text)
        mmoProtectNote->setPlainText(TDataInquiryRules::ProtectNoteText(stored));
}
