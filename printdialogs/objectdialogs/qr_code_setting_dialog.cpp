/*
 * Builds the QR code settings dialog around one working TQRCodeRect: kind and carrier radio
 * groups, a stacked page of inputs for each kind, a view group for module size and colour, and a
 * preview panel that paints the object. AssignQRCode copies a source in, and showEvent loads it
 * into the controls through ShowObject and renders it. Refresh and OK write every control back
 * through the rules namespace, re-render, and resize the preview. The sender table fills the
 * sender combo and TakeFromSender, and the window size is read from the settings file at
 * construction and written back at destruction.
 */
#include "printdialogs/objectdialogs/qr_code_setting_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/name_dic_popup.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "common/controls/radio_group.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/controls/unkept_characters.h"
#include "common/controls/up_down_edit.h"
#include "common/data/data_module.h"
#include "common/data/sender_record_mapper.h"
#include "layoutobjects/objects/qr_code_rect.h"
#include "platform/ini_file.h"
#include "printdialogs/controls/limited_scroll_box.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "printdialogs/objectdialogs/qr_code_setting_dialog_rules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace TQRCodeSettingDialogRules;

namespace {

// rbKindClick picks between these: the mail page has its own topic, and the text and address pages
// share the text topic.
constexpr HelpTopic TextHelpContext = HelpTopic::QRCodeText;
constexpr HelpTopic MailHelpContext = HelpTopic::QRCodeMail;

// The limit counts characters of the QString, not the bytes the code will hold after conversion.
QLineEdit* limitedEdit(const char* name, QWidget* parent, int maxLength) {
    auto* edit = named<QLineEdit>(name, parent);
    edit->setMaxLength(maxLength);
    return edit;
}

// Both axes go through ScaleToScreenDpi with true; SaveFormSize uses false on the way back to
// stored sizes.
QSize scaledToScreen(const QSize& size) {
    return {ScaleToScreenDpi(size.width(), true), ScaleToScreenDpi(size.height(), true)};
}

// Runs f on a cursor of the sender table while it is open.
template <typename F> void withSenderTable(F&& f) {
    // With no table, f is never called, so callers keep whatever their controls already show.
    const SenderTableUse senders;
    if (!senders.table())
        return;
    TableCursor cursor(*senders.table());
    f(cursor);
}

} // namespace

// WorkObject exists before any widget. connectHandlers runs last because it hooks widgets built by
// the build methods. LoadFormSize follows the designed-size resize, so a stored size replaces it.
TQRCodeSettingDialog::TQRCodeSettingDialog(QWidget* owner)
    : QDialog(owner), WorkObject(std::make_unique<TQRCodeRect>()) {
    setWindowTitle(QStringLiteral("QRコードの設定"));
    WorkObject->WorkFolder = programState().SettingsFolder;

    sbxPreview = named<TLimitedScrollBox>("sbxPreview", this);
    // Created without a parent and handed to the scroll box by setWidget.
    pbxPreview = named<TPaintPanel>("pbxPreview", nullptr);
    sbxPreview->setWidget(pbxPreview);
    sbxPreview->setAlignment(Qt::AlignCenter);
    sbxPreview->setBackgroundRole(QPalette::Base);
    // Sets a white Base so the area around the symbol is white whatever the palette is.
    QPalette white = sbxPreview->palette();
    white.setColor(QPalette::Base, Qt::white);
    sbxPreview->setPalette(white);
    btnRefresh = named<QPushButton>("btnRefresh", this, QStringLiteral("更新"));
    btnOK = named<QPushButton>("btnOK", this, QStringLiteral("OK"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));
    // Enter presses OK only in controls that moveFocusOnEnter and focusOnEnter do not take over.
    btnOK->setDefault(true);

    auto* left = new QVBoxLayout;
    auto* options = new QHBoxLayout;
    options->addWidget(buildKindBox());
    options->addWidget(buildCarrierBox(), 1);
    left->addLayout(options);
    left->addWidget(buildInputBox(), 1);
    left->addWidget(buildViewBox());
    auto* right = new QVBoxLayout;
    right->addWidget(sbxPreview, 1);
    right->addWidget(btnRefresh);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);
    auto* columns = new QHBoxLayout;
    // The inputs take three parts of the width and the preview two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // The designed size is also the minimum, so a smaller stored size cannot shrink the window
    // below the layout.
    setMinimumSize(scaledToScreen(DesignedClientSize));
    resize(scaledToScreen(DesignedClientSize));
    LoadFormSize();
    fillSenderList();
    connectHandlers();
}

TQRCodeSettingDialog::~TQRCodeSettingDialog() {
    SaveFormSize();
}

// The buttons are listed in Kind enum order, matching kindButtons and the pages of pgcKind.
QGroupBox* TQRCodeSettingDialog::buildKindBox() {
    auto* box = named<QGroupBox>("gbxKind", this, QStringLiteral("種類"));
    rbText = named<QRadioButton>("rbText", box, QStringLiteral("文章"));
    rbAddress = named<QRadioButton>("rbAddress", box, QStringLiteral("電話帳登録"));
    rbMail = named<QRadioButton>("rbMail", box, QStringLiteral("メール作成"));
    makeRadioGroup(box, {rbText, rbAddress, rbMail});
    auto* layout = new QVBoxLayout(box);
    for (QRadioButton* button : {rbText, rbAddress, rbMail})
        layout->addWidget(button);
    return box;
}

QGroupBox* TQRCodeSettingDialog::buildCarrierBox() {
    auto* box = named<QGroupBox>("gbxCarrier", this, QStringLiteral("キャリア"));
    rbDocomo = named<QRadioButton>("rbDocomo", box, QStringLiteral("docomo"));
    rbSoftBank = named<QRadioButton>("rbSoftBank", box, QStringLiteral("SoftBank"));
    makeRadioGroup(box, {rbDocomo, rbSoftBank});
    // rbKindClick disables this note together with the carrier buttons on the text kind.
    lblInfo = named<QLabel>("lblInfo", box, QStringLiteral("※auはどちらの仕様にも対応しています"));
    lblInfo->setWordWrap(true);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(rbDocomo);
    layout->addWidget(rbSoftBank);
    layout->addWidget(lblInfo);
    return box;
}

// Pages are added in TextKind, AddressKind, MailKind order, so setCurrentIndex(kind) and
// pgcKind->widget(kind) line up with the enum.
QGroupBox* TQRCodeSettingDialog::buildInputBox() {
    auto* box = named<QGroupBox>("gbxInputData", this, QStringLiteral("内容"));
    pgcKind = named<QStackedWidget>("pgcKind", box);
    pgcKind->addWidget(buildTextPage());
    pgcKind->addWidget(buildAddressPage());
    pgcKind->addWidget(buildMailPage());
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(pgcKind);
    return box;
}

QWidget* TQRCodeSettingDialog::buildTextPage() {
    auto* page = named<QWidget>("tbsText", nullptr);
    memText = named<QPlainTextEdit>("memText", page);
    // Tab moves on, as in every memo of the program; a TAB would go into the code unseen.
    memText->setTabChangesFocus(true);
    // Both header buttons insert at the caret through bbtnAddHeaderClick.
    bbtnTelHeader = named<QToolButton>("bbtnTelHeader", page);
    bbtnTelHeader->setText(QStringLiteral("「TEL:」を付加"));
    bbtnURLHeader = named<QToolButton>("bbtnURLHeader", page);
    bbtnURLHeader->setText(QStringLiteral("「http://」を付加"));
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("文章："), page), 0, 0);
    layout->addWidget(memText, 1, 0, 1, 3);
    layout->addWidget(bbtnTelHeader, 2, 1);
    layout->addWidget(bbtnURLHeader, 2, 2);
    return page;
}

QWidget* TQRCodeSettingDialog::buildAddressPage() {
    auto* page = named<QWidget>("tbsAddress", nullptr);
    edName = named<TTntNMDEdit>("edName", page);
    edName->setMaxLength(15);
    edKana = limitedEdit("edKana", page, 30);
    edTel1 = limitedEdit("edTel1", page, 13);
    edTel2 = limitedEdit("edTel2", page, 13);
    // StoreContacts keeps only the digits of these fields in any case.
    setInputMethodOff(*edTel1);
    setInputMethodOff(*edTel2);
    edMail1 = limitedEdit("edMail1", page, 128);
    edMail2 = limitedEdit("edMail2", page, 128);
    edMemo = limitedEdit("edMemo", page, 200);
    btnSender = named<QPushButton>("btnSender", page, QStringLiteral("差出人から取得"));
    cbxSender = named<QComboBox>("cbxSender", page);
    auto* layout = new QGridLayout(page);
    // Each caption gets a label on its first row, and each edit takes its own row across columns 1
    // and 2. 名前 is row 0, カナ row 1, TEL rows 2–3, E-Mail rows 4–5 and メモ row 6, which leaves row 7
    // for the sender button and combo.
    const std::pair<const char*, QList<QWidget*>> rows[] = {
        {"名前：", {edName}},        {"カナ：", {edKana}},
        {"TEL：", {edTel1, edTel2}}, {"E-Mail：", {edMail1, edMail2}},
        {"メモ：", {edMemo}},
    };
    int row = 0;
    for (const auto& [caption, edits] : rows) {
        // The label goes on the current row before the inner loop advances it, so the second TEL
        // and E-Mail edits sit under an empty caption cell.
        layout->addWidget(new QLabel(QString::fromUtf8(caption), page), row, 0);
        for (QWidget* edit : edits)
            layout->addWidget(edit, row++, 1, 1, 2);
    }
    layout->addWidget(btnSender, row, 1);
    layout->addWidget(cbxSender, row, 2);
    return page;
}

QWidget* TQRCodeSettingDialog::buildMailPage() {
    auto* page = named<QWidget>("tbsMail", nullptr);
    edMailTo = limitedEdit("edMailTo", page, 128);
    edSubject = limitedEdit("edSubject", page, 100);
    edBody = limitedEdit("edBody", page, 200);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("宛先："), page), 0, 0);
    layout->addWidget(edMailTo, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("件名："), page), 1, 0);
    layout->addWidget(edSubject, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("本文："), page), 2, 0);
    layout->addWidget(edBody, 2, 1);
    // The stretch in row 3 keeps the three fields at the top of the page.
    layout->setRowStretch(3, 1);
    return page;
}

QGroupBox* TQRCodeSettingDialog::buildViewBox() {
    auto* box = named<QGroupBox>("gbxView", this, QStringLiteral("表示"));
    udSize = named<TUpDownEdit>("udSize", box);
    // The sizes are 1 to 5, so a single typed digit is enough.
    udSize->SetRange(1, 5);
    udSize->SetMaxLength(1);
    udSize->edit()->setObjectName("edSize");
    pnlColor = makeColorPanel("pnlColor", box);
    bbtnColor = makeColorButton("bbtnColor", box);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(new QLabel(QStringLiteral("サイズ："), box));
    layout->addWidget(udSize);
    layout->addWidget(new QLabel(QStringLiteral("色："), box));
    layout->addWidget(pnlColor);
    layout->addWidget(bbtnColor);
    layout->addStretch();
    return box;
}

void TQRCodeSettingDialog::connectHandlers() {
    for (QRadioButton* button : {rbText, rbAddress, rbMail})
        connectHandler(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                rbKindClick(button);
        });
    for (QRadioButton* button : {rbDocomo, rbSoftBank})
        connectHandler(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                rbCarrierClick(button);
        });
    connectHandler(btnRefresh, &QPushButton::clicked, this, &TQRCodeSettingDialog::btnRefreshClick);
    connectHandler(btnOK, &QPushButton::clicked, this, &TQRCodeSettingDialog::btnOKClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connectHandler(bbtnTelHeader, &QToolButton::clicked, this,
                   [this] { bbtnAddHeaderClick(QStringLiteral("TEL:")); });
    connectHandler(bbtnURLHeader, &QToolButton::clicked, this,
                   [this] { bbtnAddHeaderClick(QStringLiteral("http://")); });
    connectHandler(bbtnColor, &QToolButton::clicked, this, &TQRCodeSettingDialog::bbtnColorClick);
    // TakeFromSender counts records from 1, so combo index 0 is record 1. With the "なし" entry the
    // button is disabled and never fires.
    connectHandler(btnSender, &QPushButton::clicked, this,
                   [this] { TakeFromSender(cbxSender->currentIndex() + 1); });
    // The object's rect sits at the origin (AssignQRCode and btnRefreshClick place it there), so
    // drawing at 0,0 fills the panel that showPreview sized to it.
    pbxPreview->OnPaint = [this](QObject*, QPainter& canvas, const QRect&) {
        WorkObject->Draw(canvas, 0, 0);
    };
    moveFocusOnEnter({rbText, rbAddress, rbMail, rbDocomo, rbSoftBank, edName, edKana, edTel1,
                      edTel2, edMail1, edMail2, edMemo, edMailTo, edSubject, edBody});
    // Enter in the size edit sends focus to OK instead of pressing it.
    focusOnEnter(udSize->edit(), [this] { return btnOK; });
    NameDic = new NameDicPopup(this);
    NameDic->Hook(edName, 0);
}

// A missing key reads as MissingSize, and StoredWindowSize then gives nothing, so the designed
// size stays.
void TQRCodeSettingDialog::LoadFormSize() {
    const IniFile ini(programSettingsFile());
    const std::optional<QSize> stored =
        StoredWindowSize(ini.ReadInteger("DESIGN", "QRWidth", MissingSize),
                         ini.ReadInteger("DESIGN", "QRHeight", MissingSize));
    // The stored size includes the border, so BorderSize is removed to get the client size. A
    // clamped 500×400 becomes 580×460 and then 572×453, which is exactly DesignedClientSize.
    if (stored)
        resize(scaledToScreen(*stored - BorderSize));
}

// The destructor calls this, so each time the dialog is destroyed the settings file is rewritten.
void TQRCodeSettingDialog::SaveFormSize() {
    // When maximised, the restored geometry is saved instead of the screen-filling size.
    const QSize client = isMaximized() ? normalGeometry().size() : size();
    IniFile ini(programSettingsFile());
    // This mirrors LoadFormSize: the size is brought back to 96 dpi and the border is added, so
    // loading and saving round-trip.
    ini.WriteInteger("DESIGN", "QRWidth",
                     ScaleToScreenDpi(client.width(), false) + BorderSize.width());
    ini.WriteInteger("DESIGN", "QRHeight",
                     ScaleToScreenDpi(client.height(), false) + BorderSize.height());
}

// Titles are added in cursor order, so combo index i names the record that TakeFromSender reaches
// in i steps from the first.
void TQRCodeSettingDialog::fillSenderList() {
    withSenderTable([this](TableCursor& cursor) {
        for (cursor.first(); !cursor.eof(); cursor.next())
            cbxSender->addItem(toWide(senderField(cursor, SenderField::Title).asString()));
    });
    const bool none = cbxSender->count() == 0;
    // With no table or no records, a "なし" placeholder fills the combo and the take button is
    // disabled.
    if (none)
        cbxSender->addItem(QStringLiteral("なし"));
    cbxSender->setCurrentIndex(0);
    btnSender->setEnabled(!none);
}

void TQRCodeSettingDialog::AssignQRCode(const TQRCodeRect& Source) {
    WorkObject->Assign(Source);
    // Unit zoom means the preview shows the symbol at the size the object renders.
    WorkObject->SetZoom(1.0);
    WorkObject->SetRect({0, 0, 0, 0});
}

// The controls are reloaded from WorkObject every time the dialog is shown. UpdateCache runs
// before showPreview reads the object's rect for the panel size.
void TQRCodeSettingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowObject();
    WorkObject->UpdateCache(false);
    showPreview();
}

std::array<QRadioButton*, 3> TQRCodeSettingDialog::kindButtons() const {
    return {rbText, rbAddress, rbMail};
}

void TQRCodeSettingDialog::ShowObject() {
    const std::uint8_t kind = WorkObject->GetPayloadKind();
    QRadioButton* kindButton = kindButtons()[KindOf(kind)];
    (IsSoftBank(kind) ? rbSoftBank : rbDocomo)->setChecked(true);
    kindButton->setChecked(true);
    // Called directly because setChecked on a button already checked emits no toggled, so the
    // page, help topic and carrier enabling would otherwise not follow.
    rbKindClick(kindButton);
    memText->setPlainText(toWide(WorkObject->Text));
    edName->setText(toWide(WorkObject->Name));
    edKana->setText(toWide(WorkObject->Kana));
    edTel1->setText(toWide(WorkObject->GetTel(0)));
    edTel2->setText(toWide(WorkObject->GetTel(1)));
    edMail1->setText(toWide(WorkObject->GetMail(0)));
    edMail2->setText(toWide(WorkObject->GetMail(1)));
    edMemo->setText(toWide(WorkObject->Memo));
    edMailTo->setText(toWide(WorkObject->MailTo));
    edSubject->setText(toWide(WorkObject->Subject));
    edBody->setText(toWide(WorkObject->Body));
    udSize->SetPosition(WorkObject->GetModuleSize());
    showPanelColor(*pnlColor, WorkObject->GetForeColor());
}

// The paint box takes the symbol's size; the scroll box centres it while it fits.
void TQRCodeSettingDialog::showPreview() {
    const TRect rect = WorkObject->GetRect();
    // The 1-pixel floor keeps the panel from collapsing to zero size while the object has no
    // rendered size.
    pbxPreview->setFixedSize(std::max(rect.Width(), 1), std::max(rect.Height(), 1));
    pbxPreview->update();
}

void TQRCodeSettingDialog::rbKindClick(QRadioButton* button) {
    paintChosenOption(*button, {rbText, rbAddress, rbMail});
    const bool text = button == rbText;
    setHelpContext(*this, button == rbMail ? MailHelpContext : TextHelpContext);
    // Free text has a single payload kind whatever the carrier (PayloadKindOf ignores it), so the
    // carrier controls are greyed out.
    for (QWidget* carrier : std::initializer_list<QWidget*>{rbDocomo, rbSoftBank, lblInfo})
        carrier->setEnabled(!text);
    pgcKind->setCurrentIndex(button == rbText      ? TextKind
                             : button == rbAddress ? AddressKind
                                                   : MailKind);
}

void TQRCodeSettingDialog::rbCarrierClick(QRadioButton* button) {
    paintChosenOption(*button, {rbDocomo, rbSoftBank});
}

// Every page's fields are stored, not only the chosen kind's, so switching kinds loses no input.
// The chosen kind only decides what is encoded.
void TQRCodeSettingDialog::btnRefreshClick() {
    const WaitCursor busy;
    const int kind = rbText->isChecked()      ? TextKind
                     : rbAddress->isChecked() ? AddressKind
                                              : MailKind;
    // For example, the address kind with SoftBank checked gives CarrierCard, and with docomo
    // checked gives MeCard.
    WorkObject->SetKind(PayloadKindOf(kind, rbSoftBank->isChecked()));
    WorkObject->SetModuleSize(udSize->Position());
    WorkObject->SetForeColor(panelColor(*pnlColor));
    WorkObject->SetText(toAnsi(memText->toPlainText()));
    WorkObject->SetName(toAnsi(edName->text()));
    WorkObject->SetKana(toAnsi(edKana->text()));
    StoreContacts(*WorkObject, edTel1->text(), edTel2->text(), edMail1->text(), edMail2->text());
    WorkObject->SetMemo(toAnsi(edMemo->text()));
    WorkObject->SetMailTo(toAnsi(edMailTo->text()));
    WorkObject->SetSubject(toAnsi(edSubject->text()));
    WorkObject->SetBody(toAnsi(edBody->text()));
    WorkObject->UpdateCache(false);
    const TRect rect = WorkObject->GetRect();
    // After rendering, the rect is moved back to the origin with its new size, so the paint
    // handler's 0,0 matches it.
    WorkObject->SetRect({0, 0, rect.Width(), rect.Height()});
    showPreview();
}

bool TQRCodeSettingDialog::confirmStoredTexts() {
    // The telephone fields are left out; StoreContacts keeps only their digits. The order here is
    // also the order of typed, so refused->index points back into this list.
    const std::vector<std::pair<QWidget*, TypedText>> fields = {
        {memText, {"文章", memText->toPlainText()}}, {edName, {"名前", edName->text()}},
        {edKana, {"カナ", edKana->text()}},          {edMail1, {"E-Mail", edMail1->text()}},
        {edMail2, {"E-Mail", edMail2->text()}},      {edMemo, {"メモ", edMemo->text()}},
        {edMailTo, {"宛先", edMailTo->text()}},      {edSubject, {"件名", edSubject->text()}},
        {edBody, {"本文", edBody->text()}},
    };
    std::vector<TypedText> typed;
    for (const auto& field : fields)
        typed.push_back(field.second);
    const std::optional<UnkeptText> refused = ConfirmKeptCharacters(this, typed, "QRコード");
    if (!refused)
        return true;
    QWidget* control = fields[refused->index].first;
    // Finds the page holding the refused control and clicks its kind button, which shows that page
    // before the character is selected.
    for (int kind = TextKind; kind <= MailKind; ++kind)
        if (pgcKind->widget(kind)->isAncestorOf(control))
            kindButtons()[kind]->click();
    SelectUnkeptCharacter(control, refused->found);
    return false;
}

// Refresh runs after the check, so WorkObject holds exactly what the controls showed when OK was
// accepted.
void TQRCodeSettingDialog::btnOKClick() {
    if (!confirmStoredTexts())
        return;
    btnRefreshClick();
    accept();
}

// The text is held in characters, so the header goes in at the caret as it stands.
void TQRCodeSettingDialog::bbtnAddHeaderClick(const QString& header) {
    memText->insertPlainText(header);
    memText->setFocus();
}

void TQRCodeSettingDialog::bbtnColorClick() {
    // A cancelled choice gives no value and leaves the panel colour unchanged.
    if (const std::optional<COLORREF> chosen =
            chooseColorKeepingCustom(this, panelColor(*pnlColor)))
        showPanelColor(*pnlColor, *chosen);
}

// N of 1 or less stays on the first record. An N past the last record reaches eof and changes
// nothing.
void TQRCodeSettingDialog::TakeFromSender(int N) {
    withSenderTable([this, N](TableCursor& cursor) {
        cursor.first();
        for (int i = 1; i < N && !cursor.eof(); ++i)
            cursor.next();
        if (cursor.eof())
            return;
        const SenderContacts contacts = ContactsOf(ReadSenderRecord(cursor));
        edName->setText(contacts.Name);
        // Kana is cleared because ContactsOf gives no kana; the memo is left as it was.
        edKana->clear();
        edTel1->setText(contacts.Tel1);
        edTel2->setText(contacts.Tel2);
        edMail1->setText(contacts.Mail1);
        edMail2->setText(contacts.Mail2);
    });
}
