/*
 * Edits the stored senders one record at a time. A RecordFormMapping carries a TSenderRecord into
 * and out of the name, address, joint-name, company and contact controls, and the arrow buttons
 * step between records. Each user edit sets Modified (title edits also set TitleChanged) unless a
 * LoadingGuard marks the change as the form's own filling. Before moving, creating, choosing or
 * closing, settleBeforeLeaving checks the title, saves through SaveSenderRecord, or asks whether
 * to discard the edits. The constructor builds the controls, then the mapping, the handlers and
 * the name dictionary, and FormCreate opens the sender table; settings go to ini files on close.
 */
#include "printdialogs/senders/sender_form.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/window_helpers.h"
#include "common/app/window_place.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/enter_presses_button.h"
#include "common/controls/input_face.h"
#include "common/controls/name_dic_popup.h"
#include "common/controls/named_component.h"
#include "common/controls/number_entry.h"
#include "common/controls/record_form_mapping.h"
#include "common/controls/resource_glyphs.h"
#include "common/controls/stored_byte_limit.h"
#include "common/controls/tnt_nmd_edit.h"
#include "common/controls/unkept_characters.h"
#include "common/data/data_module.h"
#include "common/data/history_data.h"
#include "common/data/sender_records.h"
#include "common/text/text_helpers.h"
#include "platform/ini_file.h"
#include "printdialogs/senders/sender_form_rules.h"
#include "printdialogs/senders/sender_lookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

using namespace TSenderFormRules;

namespace {

constexpr HelpTopic SenderFormHelpContext = HelpTopic::SenderForm;
constexpr WindowPlaceFormat SenderPlace{"SENDER", false, {}, DefaultPlace::CentredInWorkArea};

// The sender ini sits in the data folder, apart from the program settings file, and holds LastNo
// and the default sender.
QString senderIniFile() {
    return programState().DataFolder + "Sender.ini";
}

// The text edits take what is typed or pasted whole; the save refuses a text its field cannot
// hold, naming the field and its limit, so nothing is cut behind the user's back.
QComboBox* textCombo(const char* name, QWidget* parent) {
    auto* box = named<QComboBox>(name, parent);
    box->setEditable(true);
    // With NoInsert, typed text is not added to the list by Enter; rememberCandidate adds it when
    // a save gets that far.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QToolButton* glyphButton(const char* name, QWidget* parent, const QString& glyph,
                         const QString& hint) {
    auto* button = named<QToolButton>(name, parent);
    setGlyph(*button, glyph);
    button->setToolTip(hint);
    passOverByKeyboard(*button);
    return button;
}

QToolButton* printToggle(const char* name, QWidget* parent, const QString& caption) {
    auto* button = named<QToolButton>(name, parent);
    button->setCheckable(true);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumWidth(40);
    passOverByKeyboard(*button);
    // Built with its glyph, the form has the size it shows with before it is placed.
    setGlyph(*button, "NOPRINT");
    return button;
}

// Puts text at the top of a candidate box and of its history list (the most recent first).
void rememberCandidate(QComboBox& box, THistoryData* history, LoadingFlag& loading) {
    const QString text = box.currentText().trimmed();
    if (text.isEmpty())
        return;
    // The guard keeps the insert and index change below from being taken as user edits by
    // DataChange.
    const LoadingGuard guard(loading);
    const int existing = box.findText(text, Qt::MatchExactly);
    // The history keeps each text once: an existing entry is deleted before the text goes in at 0.
    // Example: history [A, B, C], saving B gives [B, A, C].
    if (history) {
        const std::int32_t stored = history->IndexOf(toAnsi(text));
        if (stored >= 0)
            history->Delete(stored);
        history->Insert(0, toAnsi(text), 0);
        history->Save();
    }
    // The box drops its own copy too, so its order matches the history's.
    if (existing >= 0)
        box.removeItem(existing);
    box.insertItem(0, text);
    box.setCurrentIndex(0);
}

void fillCandidates(QComboBox& box, const THistoryData* history) {
    // Clearing first keeps a refill from doubling the entries; without a history the box is left
    // empty.
    box.clear();
    if (!history)
        return;
    for (std::int32_t i = 0; i < history->GetCount(); ++i)
        box.addItem(toWide(history->GetItem(i)));
}

// A sender as the editor starts one: only a registration name, its name and joint names
// printed.
TSenderRecord blankSender(std::int32_t recNo, const QString& title) {
    TSenderRecord record;
    record.RecNo = recNo;
    record.Title = toAnsi(title);
    record.NamePrint = true;
    record.JointPrints.fill(true);
    return record;
}

// A candidate or caption box shows its entry selected when it has one for its text.
void selectShownEntry(QComboBox& box) {
    // Setting the index makes currentIndex agree with the shown text, which cbxHeadClick relies on
    // when it compares the index with the captions.
    const int found = box.findText(box.currentText(), Qt::MatchExactly);
    if (found >= 0)
        box.setCurrentIndex(found);
}

} // namespace

TSenderForm::TSenderForm(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("差出人の編集"));
    setHelpContext(*this, SenderFormHelpContext);
    buildControls();
    // The mapping is made after buildControls because it refers to the built controls; writeRecord
    // and showOverlong look its rows up by control name.
    mapping_ = std::make_unique<RecordFormMapping<TSenderRecord>>(*this, FormMapping());
    connectHandlers();
    // The dictionary hooks edName and the joint edits, so it must follow buildControls.
    hookNameDictionary();
    // FormCreate runs after the handlers are connected; its own filling is shielded by
    // LoadingGuard and the reset of Modified.
    FormCreate();
}

TSenderForm::~TSenderForm() = default;

void TSenderForm::buildControls() {
    auto* top = new QGridLayout;
    edTitle = named<QLineEdit>("edTitle", this);
    edTitle->setText(QStringLiteral("標準"));
    QFont titleFont = edTitle->font();
    titleFont.setPixelSize(15);
    edTitle->setFont(titleFont);
    lblNo = named<QLabel>("lblNo", this);
    lblCount = named<QLabel>("lblCount", this);
    sbtnFirst = glyphButton("sbtnFirst", this, "LEFTEND", QStringLiteral("先頭のデータ"));
    sbtnPrior = glyphButton("sbtnPrior", this, "LEFT", QStringLiteral("前のデータ"));
    sbtnNext = glyphButton("sbtnNext", this, "RIGHT", QStringLiteral("次のデータ"));
    sbtnLast = glyphButton("sbtnLast", this, "RIGHTEND", QStringLiteral("最後のデータ"));
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("登録名"), this));
    titleRow->addWidget(edTitle, 1);
    titleRow->addWidget(lblNo);
    titleRow->addWidget(new QLabel(QStringLiteral("/"), this));
    titleRow->addWidget(lblCount);
    for (QToolButton* button : {sbtnFirst, sbtnPrior, sbtnNext, sbtnLast})
        titleRow->addWidget(button);

    edName = named<TTntNMDEdit>("edName", this);
    edTel = NewNumberEntry("edTel", this);
    edFax = NewNumberEntry("edFax", this);
    bbtnTelSearch = glyphButton("bbtnTelSearch", this, "TELSCH", QStringLiteral("電話番号検索"));
    edPos = NewNumberEntry("edPos", this);
    bbtnPosSearch = glyphButton("bbtnPosSearch", this, "POSSCH", QStringLiteral("郵便番号検索"));
    edTdfkn = named<QLineEdit>("edTdfkn", this);
    edAdrs1 = named<QLineEdit>("edAdrs1", this);
    edAdrs2 = named<QLineEdit>("edAdrs2", this);
    edAdrs3 = named<QLineEdit>("edAdrs3", this);
    bbtnAddressSearch =
        glyphButton("bbtnAddressSearch", this, "ADRSSCH", QStringLiteral("住所検索"));

    top->addWidget(new QLabel(QStringLiteral("名前"), this), 0, 0);
    top->addWidget(edName, 0, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("TEL"), this), 1, 0);
    top->addWidget(edTel, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("FAX"), this), 1, 2);
    top->addWidget(edFax, 1, 3);
    top->addWidget(bbtnTelSearch, 1, 4);
    top->addWidget(new QLabel(QStringLiteral("〒"), this), 2, 0);
    top->addWidget(edPos, 2, 1);
    top->addWidget(bbtnPosSearch, 2, 4);
    top->addWidget(new QLabel(QStringLiteral("住所"), this), 3, 0);
    top->addWidget(edTdfkn, 3, 1);
    top->addWidget(edAdrs1, 3, 2, 1, 2);
    top->addWidget(bbtnAddressSearch, 3, 4);
    top->addWidget(edAdrs2, 4, 1, 1, 3);
    top->addWidget(edAdrs3, 5, 1, 1, 3);

    pgcSelInfo = named<QTabWidget>("pgcSelInfo", this);
    pgcSelInfo->addTab(buildJointPage(), QStringLiteral("連名"));
    pgcSelInfo->addTab(buildCompanyPage(), QStringLiteral("会社"));
    pgcSelInfo->addTab(buildContactPage(), QStringLiteral("連絡先"));

    ckbDefault = named<QCheckBox>("ckbDefault", this, QStringLiteral("この差出人を標準にする"));
    bbtnNew = named<QPushButton>("bbtnNew", this, QStringLiteral("新規"));
    bbtnDelete = named<QPushButton>("bbtnDelete", this, QStringLiteral("削除"));
    btnChoice = named<QPushButton>("btnChoice", this, QStringLiteral("選択"));
    btnClose = named<QPushButton>("btnClose", this, QStringLiteral("閉じる"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ckbDefault);
    buttons->addStretch();
    for (QPushButton* button : {bbtnNew, bbtnDelete, btnChoice, btnClose})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addLayout(top);
    layout->addWidget(pgcSelInfo, 1);
    layout->addLayout(buttons);
    // This is only the initial size; restoreWindowPlace in FormCreate may replace it.
    resize(488, 481);
}

QWidget* TSenderForm::buildJointPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("連名"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("備考"), page), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("印刷対象"), page), 0, 3);
    sbtnNamePrint = printToggle("sbtnNamePrint", page, QStringLiteral("本"));
    grid->addWidget(sbtnNamePrint, 0, 4);
    // Five joint rows; the numbered object names are the names the mapping and findChild use.
    for (int i = 0; i < 5; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        edJoint[i] = named<TTntNMDEdit>(("edJoint" + n).constData(), page);
        edNote[i] = named<QLineEdit>(("edNote" + n).constData(), page);
        sbtnJointPrint[i] =
            printToggle(("sbtnJointPrint" + n).constData(), page, QString::number(i + 1));
        grid->addWidget(new QLabel(QString::number(i + 1), page), i + 1, 0);
        grid->addWidget(edJoint[i], i + 1, 1);
        grid->addWidget(edNote[i], i + 1, 2);
        grid->addWidget(sbtnJointPrint[i], i + 1, 4);
    }
    ckbHome = named<QCheckBox>("ckbHome", page, QStringLiteral("連名を印刷する"));
    grid->addWidget(ckbHome, 6, 1, 1, 4);
    return page;
}

QWidget* TSenderForm::buildCompanyPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    edCorp = named<QLineEdit>("edCorp", page);
    cbxDptmnt = textCombo("cbxDptmnt", page);
    cbxPost = textCombo("cbxPost", page);
    bbtnDptmnt = glyphButton("bbtnDptmnt", page, "LISTEDIT", QStringLiteral("部署リストの編集"));
    bbtnPost = glyphButton("bbtnPost", page, "LISTEDIT", QStringLiteral("役職リストの編集"));
    ckbCorp = named<QCheckBox>("ckbCorp", page, QStringLiteral("会社情報を印刷する"));
    grid->addWidget(new QLabel(QStringLiteral("会社名"), page), 0, 0);
    grid->addWidget(edCorp, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("部署"), page), 1, 0);
    grid->addWidget(cbxDptmnt, 1, 1);
    grid->addWidget(bbtnDptmnt, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("役職"), page), 2, 0);
    grid->addWidget(cbxPost, 2, 1);
    grid->addWidget(bbtnPost, 2, 2);
    grid->addWidget(ckbCorp, 3, 1);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* TSenderForm::buildContactPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("印刷対象"), page), 0, 3);
    static const QStringList rowCaptions = {"１", "２", "３", "４"};
    for (int i = 0; i < 4; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        cbxHead[i] = textCombo(("cbxHead" + n).constData(), page);
        // Every contact row offers HeadCaptions; CaptionIndex turns a shown text back into its
        // caption index.
        cbxHead[i]->addItems(HeadCaptions);
        edAddition[i] = named<QLineEdit>(("edAddition" + n).constData(), page);
        // The contact toggles have no caption, only their print glyph.
        sbtnAdditionPrint[i] = printToggle(("sbtnAdditionPrint" + n).constData(), page, {});
        grid->addWidget(new QLabel(rowCaptions[i], page), i + 1, 0);
        grid->addWidget(cbxHead[i], i + 1, 1);
        grid->addWidget(edAddition[i], i + 1, 2);
        grid->addWidget(sbtnAdditionPrint[i], i + 1, 3);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(5, 1);
    return page;
}

// The controls whose text edits mark the form modified; edTitle is left out because it has its own
// handler and uniqueness check.
QList<QWidget*> TSenderForm::dataControls() const {
    QList<QWidget*> controls = {edName,  edTel,   edFax,  edPos,     edTdfkn, edAdrs1,
                                edAdrs2, edAdrs3, edCorp, cbxDptmnt, cbxPost};
    for (int i = 0; i < 5; ++i)
        controls << edJoint[i] << edNote[i];
    for (int i = 0; i < 4; ++i)
        controls << cbxHead[i] << edAddition[i];
    return controls;
}

// Joint names are given names: their readings are looked up as such until the popup shows.
void TSenderForm::hookNameDictionary() {
    NameDic = new NameDicPopup(this);
    // Tag 0 marks the sender's name; the joint edits get tags 1 to 5.
    NameDic->Hook(edName, 0);
    for (int i = 0; i < 5; ++i)
        NameDic->Hook(edJoint[i], i + 1);
    // The rule forces given-name lookups for tags 1 and up and passes the offered kind through for
    // tag 0.
    NameDic->SetKindRule(
        [](int tag, TNameDicKind kind) { return tag >= 1 ? TNameDicKind::nkFirst : kind; });
}

void TSenderForm::connectHandlers() {
    connectHandler(edTitle, &QLineEdit::textChanged, this, &TSenderForm::edTitleChange);
    // The filter catches the title's FocusOut to run the uniqueness check.
    edTitle->installEventFilter(this);
    for (QWidget* control : dataControls()) {
        // textChanged also fires on setText, which is why DataChange returns early while loading_
        // is set.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            connectHandler(edit, &QLineEdit::textChanged, this, [this, edit] { DataChange(edit); });
        else if (auto* box = qobject_cast<QComboBox*>(control))
            connectHandler(box, &QComboBox::editTextChanged, this,
                           [this, box] { DataChange(box); });
    }
    // Enter moves through the title, the data controls, then the three check boxes in this order.
    moveFocusOnEnter(QList<QWidget*>{edTitle} + dataControls() +
                     QList<QWidget*>{ckbHome, ckbCorp, ckbDefault});
    for (int i = 0; i < 4; ++i) {
        // activated fires only on a user's pick, so filling the boxes does not touch the contact
        // values.
        connectHandler(cbxHead[i], &QComboBox::activated, this, [this, i] { cbxHeadClick(i); });
        connectHandler(sbtnAdditionPrint[i], &QToolButton::clicked, this,
                       [this, i] { sbtnAdditionPrintClick(i); });
    }
    QList<QToolButton*> nameToggles = {sbtnNamePrint};
    // toggled also fires on setChecked, so ShowSenderRecord's filling reaches sbtnPrintClick,
    // which ignores it while loading.
    for (QToolButton* button : sbtnJointPrint)
        nameToggles << button;
    for (QToolButton* button : nameToggles)
        connectHandler(button, &QToolButton::toggled, this,
                       [this, button] { sbtnPrintClick(button); });
    // toggled fires when ShowSenderRecord ticks the box too; ckbDefaultClick only repaints then.
    connectHandler(ckbDefault, &QCheckBox::toggled, this, &TSenderForm::ckbDefaultClick);
    for (QCheckBox* box : {ckbHome, ckbCorp})
        connectHandler(box, &QCheckBox::toggled, this, [this, box] { ckbSelInfoClick(box); });
    connectHandler(bbtnNew, &QPushButton::clicked, this, &TSenderForm::bbtnNewClick);
    connectHandler(bbtnDelete, &QPushButton::clicked, this, &TSenderForm::bbtnDeleteClick);
    connectHandler(btnChoice, &QPushButton::clicked, this, &TSenderForm::btnChoiceClick);
    // Close rejects, which goes through done and so through settleBeforeLeaving.
    connectHandler(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    const std::array<QToolButton*, 3> searches = {bbtnTelSearch, bbtnPosSearch, bbtnAddressSearch};
    // Kind 0 is telephone, 1 postal code, 2 address; bbtnSearchClick indexes its texts and focus
    // targets with the same numbers.
    for (int kind = 0; kind < 3; ++kind)
        connectHandler(searches[kind], &QToolButton::clicked, this,
                       [this, kind] { bbtnSearchClick(kind); });
    // List 0 is departments and 1 posts, matching bits 1 and 2 of what EditCandidateLists returns.
    connectHandler(bbtnDptmnt, &QToolButton::clicked, this, [this] { bbtnEditListClick(0); });
    connectHandler(bbtnPost, &QToolButton::clicked, this, [this] { bbtnEditListClick(1); });
    const std::array<std::pair<QToolButton*, Step>, 4> steps = {
        std::pair{sbtnFirst, Step::First}, std::pair{sbtnPrior, Step::Prior},
        std::pair{sbtnNext, Step::Next}, std::pair{sbtnLast, Step::Last}};
    for (const auto& [button, step] : steps)
        connectHandler(button, &QToolButton::clicked, this, [this, step = step] { moveTo(step); });
}

void TSenderForm::tell(const char* text, unsigned flags) {
    AppMessageBox(this, QString::fromUtf8(text), QString::fromUtf8(ProductTitle), flags);
}

void TSenderForm::FormCreate() {
    // LastNo must be read from the ini before it is compared with the stored record numbers below.
    LoadFormSettings();
    pgcSelInfo->setCurrentIndex(0);
    for (QComboBox* box : cbxHead)
        box->setCurrentIndex(0);
    Modified = TitleChanged = false;
    for (QToolButton* button : sbtnAdditionPrint)
        UpdatePrintGlyph(button);
    // Without a table, records_ stays null and the handlers that check it return early.
    tableUse_ = std::make_unique<SenderTableUse>();
    if (!tableUse_->table())
        return;
    records_ = std::make_unique<TSenderRecords>(*tableUse_->table());
    std::vector<std::int32_t> recNos = records_->RecNos();
    // An empty table gets a first sender numbered 1, so there is a record to show.
    if (recNos.empty()) {
        if (records_->Add(blankSender(1, QStringLiteral("差出人1"))) !=
            TSenderRecords::Outcome::Done) {
            tell(CreateFailedMessage, MessageBoxFlags::Stop);
            return;
        }
        LastNo = 1;
        recNos = {1};
    } else {
        // LastNo keeps the larger of the ini value and the last RecNo in the list. Example: ini 7,
        // records [1, 3, 5] gives 7, and the next new sender is 8.
        LastNo = std::max(LastNo, recNos.back());
    }
    // A default of 0 is taken as none set; the first record becomes the default.
    if (programState().DefaultSender == 0)
        programState().DefaultSender = recNos.front();
    lblCount->setText(QString::number(recNos.size()));
    FillDepartmentChoices();
    FillPostChoices();
    // The name and joint print toggles stay disabled until ckbHome is ticked; ckbSelInfoClick
    // enables them.
    sbtnNamePrint->setEnabled(false);
    for (QToolButton* button : sbtnJointPrint)
        button->setEnabled(false);
}

void TSenderForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // only a show by the program picks the record again.
    if (!event->spontaneous())
        FormShow();
}

void TSenderForm::FormShow() {
    if (!records_)
        return;
    const std::vector<std::int32_t> recNos = records_->RecNos();
    if (recNos.empty())
        return;
    // Position 0 means CurrentRecNo is not among the records. The default sender is tried next,
    // then the first record, which then becomes the default.
    if (RecordPosition(recNos, CurrentRecNo) == 0) {
        if (RecordPosition(recNos, programState().DefaultSender) > 0) {
            CurrentRecNo = programState().DefaultSender;
        } else {
            CurrentRecNo = recNos.front();
            programState().DefaultSender = CurrentRecNo;
        }
    }
    ShowSenderRecord();
    // The caret goes to the end of the name without a selection.
    edName->end(false);
    edName->setFocus();
}

void TSenderForm::LoadFormSettings() {
    restoreWindowPlace(*this, IniFile(programSettingsFile()), SenderPlace);
    LastNo = IniFile(senderIniFile()).ReadInteger("SENDER", "LastNo", 0);
}

void TSenderForm::SaveFormSettings() {
    IniFile place(programSettingsFile());
    storeWindowPlace(*this, place, SenderPlace);
    IniFile senders(senderIniFile());
    senders.WriteInteger("SENDER", "Default", programState().DefaultSender);
    senders.WriteInteger("SENDER", "LastNo", LastNo);
}

void TSenderForm::FillDepartmentChoices() {
    const LoadingGuard loading(loading_);
    // Without the data module the box is emptied and offers no candidates.
    fillCandidates(*cbxDptmnt, DMZelmot215 ? DMZelmot215->DptmntHistory.get() : nullptr);
}

void TSenderForm::FillPostChoices() {
    const LoadingGuard loading(loading_);
    fillCandidates(*cbxPost, DMZelmot215 ? DMZelmot215->PostHistory.get() : nullptr);
}

void TSenderForm::RememberDepartment() {
    rememberCandidate(*cbxDptmnt, DMZelmot215 ? DMZelmot215->DptmntHistory.get() : nullptr,
                      loading_);
}

void TSenderForm::RememberPost() {
    rememberCandidate(*cbxPost, DMZelmot215 ? DMZelmot215->PostHistory.get() : nullptr, loading_);
}

void TSenderForm::UpdatePrintGlyph(QToolButton* button) {
    setGlyph(*button, button->isChecked() ? "PRINTER" : "NOPRINT");
}

QStringList TSenderForm::senderTitles() {
    // The titles of every stored sender, which NewSenderTitle uses to pick an unused title.
    QStringList titles;
    for (const TSenderRecord& sender : records_->All())
        titles << toWide(sender.Title.text());
    return titles;
}

void TSenderForm::ShowSenderRecord() {
    if (!records_)
        return;
    const std::optional<TSenderRecord> found = records_->Find(CurrentRecNo);
    if (!found)
        return;
    const TSenderRecord& record = *found;
    // Filling the controls fires their change handlers; the guard keeps those from setting
    // Modified.
    const LoadingGuard loading(loading_);
    ckbDefault->setChecked(record.RecNo == programState().DefaultSender);
    paintTickedCaption(*ckbDefault);
    mapping_->fill(record);
    for (QComboBox* box : {cbxDptmnt, cbxPost, cbxHead[0], cbxHead[1], cbxHead[2], cbxHead[3]})
        selectShownEntry(*box);
    for (std::size_t i = 0; i < edAddition.size(); ++i)
        edAddition[i]->setText(ShownAddition(record, i));
    // The contact tab stays in front when the user is on it; otherwise SelectInfo 2 shows the
    // company tab and any other value the joint tab.
    if (pgcSelInfo->currentIndex() != 2)
        pgcSelInfo->setCurrentIndex(record.SelectInfo == 2 ? 1 : 0);
    // Once two contact items are marked for printing, further ones are shown unmarked.
    AdditionPrintCount = 0;
    // Example: toggles filled as marked, marked, unmarked, marked become marked, marked, unmarked,
    // unmarked, with AdditionPrintCount 2.
    for (QToolButton* toggle : sbtnAdditionPrint) {
        const bool printed = toggle->isChecked() && AdditionPrintCount < 2;
        AdditionPrintCount += printed ? 1 : 0;
        toggle->setChecked(printed);
    }
    // The glyphs are set here because the toggle handlers return before UpdatePrintGlyph while
    // loading.
    for (QToolButton* toggle : printToggles())
        UpdatePrintGlyph(toggle);
    const std::vector<std::int32_t> recNos = records_->RecNos();
    const int position = RecordPosition(recNos, CurrentRecNo);
    const int count = static_cast<int>(recNos.size());
    lblNo->setText(QString::number(position));
    lblCount->setText(QString::number(count));
    // Position 1 disables first and prior, position equal to count disables next and last; with
    // one record all four are disabled.
    sbtnFirst->setEnabled(position != 1);
    sbtnPrior->setEnabled(position != 1);
    sbtnNext->setEnabled(position != count);
    sbtnLast->setEnabled(position != count);
}

QString TSenderForm::shownText(const QString& control) const {
    // A combo box gives its current text and a line edit its text; any other control, or none of
    // that name, gives an empty string.
    const QWidget* widget = findChild<QWidget*>(control);
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->currentText();
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    return edit ? edit->text() : QString();
}

void TSenderForm::selectWhole(const QString& control) {
    auto* widget = findChild<QWidget*>(control);
    if (auto* box = qobject_cast<QComboBox*>(widget))
        box->lineEdit()->selectAll();
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    widget->setFocus();
}

QList<QToolButton*> TSenderForm::printToggles() const {
    QList<QToolButton*> toggles = {sbtnNamePrint};
    // Order: the name toggle, the five joint toggles, then the four contact toggles.
    toggles << QList<QToolButton*>(sbtnJointPrint.begin(), sbtnJointPrint.end())
            << QList<QToolButton*>(sbtnAdditionPrint.begin(), sbtnAdditionPrint.end());
    return toggles;
}

std::optional<OverlongText> TSenderForm::writeRecord(TSenderRecord& record) const {
    // Lengths are checked before the record is touched, so a refused text leaves the caller's
    // record as it was.
    if (std::optional<OverlongText> overlong = FirstOverlongText(
            mapping_->rows(), [this](const QString& control) { return shownText(control); }))
        return overlong;
    // Starting from a default record leaves every field the mapping does not read at its default.
    record = TSenderRecord();
    mapping_->read(record, true);
    record.RecNo = CurrentRecNo;
    for (std::size_t i = 0; i < edAddition.size(); ++i)
        record.Addition[i] = StoredAddition(CaptionIndex(cbxHead[i]->currentText().trimmed()),
                                            edAddition[i]->text(), edTel->text(), edFax->text());
    return std::nullopt;
}

void TSenderForm::showOverlong(const OverlongText& overlong) {
    AppMessageBox(this, overlong.message, QString::fromUtf8(ProductTitle),
                  MessageBoxFlags::Information);
    QLineEdit* edit = lineEditOf(*findChild<QWidget*>(overlong.control));
    // The tab holding the overlong control is brought to front so its selection can be seen.
    for (int i = 0; i < pgcSelInfo->count(); ++i)
        if (pgcSelInfo->widget(i)->isAncestorOf(edit))
            pgcSelInfo->setCurrentIndex(i);
    // Limit 0 selects the whole text; a name field has the part past its character limit selected,
    // any other field the part past its byte limit.
    if (overlong.limit == 0)
        selectWhole(overlong.control);
    else if (overlong.name)
        SelectBeyondCharacterLimit(*edit, overlong.limit);
    else
        SelectBeyondByteLimit(*edit, overlong.limit);
}

TSenderForm::SaveOutcome TSenderForm::SaveSenderRecord() {
    // A blank title keeps the user on the form with the caret in the title.
    if (edTitle->text().trimmed().isEmpty()) {
        tell(TitleMissingMessage, MessageBoxFlags::Information);
        edTitle->end(false);
        edTitle->setFocus();
        return SaveOutcome::Kept;
    }
    if (!records_)
        return SaveOutcome::Kept;
    // Numbers are checked against the stored record, or a blank one when it has gone.
    if (const std::optional<RefusedNumber> refused =
            FirstRefusedNumber([this](const QString& control) { return shownText(control); },
                               records_->Find(CurrentRecNo).value_or(TSenderRecord()))) {
        AppMessageBox(this, refused->message, QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::Information);
        selectWhole(refused->control);
        return SaveOutcome::Kept;
    }
    TSenderRecord record;
    if (const std::optional<OverlongText> overlong = writeRecord(record)) {
        showOverlong(*overlong);
        return SaveOutcome::Kept;
    }
    if (const std::optional<UnkeptTextField> refused = ConfirmStoredTexts(
            this, [this](const QString& control) { return shownText(control); })) {
        // The control holding a character that cannot be stored is shown with that character
        // selected.
        SelectUnkeptCharacter(findChild<QWidget*>(refused->control), refused->found);
        return SaveOutcome::Kept;
    }
    // The candidate histories are updated once every check has passed, before the record itself is
    // saved.
    RememberDepartment();
    RememberPost();
    // Only a completed save clears Modified; a refused save falls through to Refused.
    switch (records_->Save(CurrentRecNo, record)) {
    case TSenderRecords::Outcome::Done:
        Modified = false;
        return SaveOutcome::Saved;
    case TSenderRecords::Outcome::Gone:
        return SaveOutcome::Gone;
    case TSenderRecords::Outcome::Refused:
        break;
    }
    return SaveOutcome::Refused;
}

bool TSenderForm::CheckTitleUnique() {
    // Returns true when another sender already has the trimmed title, after telling the user;
    // callers store this in TitleChanged so a taken title is checked again.
    const AnsiString title = toAnsi(edTitle->text()).trimmed();
    for (const TSenderRecord& sender : records_->All()) {
        if (sender.RecNo != CurrentRecNo && sender.Title.text() == title) {
            tell(TitleTakenMessage, MessageBoxFlags::Information);
            return true;
        }
    }
    return false;
}

TSenderForm::Leaving TSenderForm::settleBeforeLeaving(bool checkTitle, bool closing) {
    // An unmodified record is left without saving or asking.
    if (!Modified)
        return Leaving::Leave;
    // Creating and choosing pass checkTitle false and skip the uniqueness check; closing also puts
    // the focus back on the title.
    if (checkTitle && TitleChanged) {
        TitleChanged = CheckTitleUnique();
        if (TitleChanged) {
            edTitle->selectAll();
            if (closing)
                edTitle->setFocus();
            return Leaving::Stay;
        }
    }
    switch (SaveSenderRecord()) {
    case SaveOutcome::Saved:
        return Leaving::Leave;
    case SaveOutcome::Kept:
        return Leaving::Stay;
    case SaveOutcome::Gone:
        // The record was deleted elsewhere: the edits are dropped and the caller moves to another
        // sender.
        tell(RecordGoneMessage, MessageBoxFlags::Information);
        Modified = TitleChanged = false;
        return Leaving::RecordGone;
    case SaveOutcome::Refused:
        break;
    }
    // A refused save asks whether to discard; anything but Yes keeps the user on the record.
    if (AppMessageBox(this, QString::fromUtf8(DiscardQuestion), QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::YesNoDefaultNo) != MessageBoxResult::Yes)
        return Leaving::Stay;
    Modified = TitleChanged = false;
    return Leaving::Leave;
}

void TSenderForm::showRemainingSender() {
    // Moves to the next record number after the current one; without one the form stays as it is.
    const std::optional<std::int32_t> next =
        NeighbourRecNo(records_->RecNos(), CurrentRecNo, Step::Next);
    if (!next)
        return;
    CurrentRecNo = *next;
    ShowSenderRecord();
}

void TSenderForm::moveTo(Step step) {
    // Stay stops the move; Leave and RecordGone both let it proceed.
    if (!records_ || settleBeforeLeaving(true, false) == Leaving::Stay)
        return;
    const std::optional<std::int32_t> target =
        NeighbourRecNo(records_->RecNos(), CurrentRecNo, step);
    if (!target)
        return;
    CurrentRecNo = *target;
    ShowSenderRecord();
}

void TSenderForm::done(int result) {
    // Accepted comes from btnChoiceClick, which has already settled, so only other results are
    // settled here, with closing set.
    if (result != QDialog::Accepted && settleBeforeLeaving(true, true) == Leaving::Stay)
        return;
    // Window place, default sender and LastNo are written on every close that gets past the
    // settle.
    SaveFormSettings();
    QDialog::done(result);
}

bool TSenderForm::eventFilter(QObject* watched, QEvent* event) {
    // The check runs once the edit has let the focus go, so that selecting the name again
    // is not undone by the edit's own leaving.
    if (watched == edTitle && event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this,
                           [this] { TZelmotApplication::RunReporting([this] { edTitleExit(); }); });
    return QDialog::eventFilter(watched, event);
}

void TSenderForm::edTitleChange() {
    // Filling the title is not a user edit.
    if (loading_.isLoading())
        return;
    Modified = true;
    // TitleChanged is kept apart so uniqueness is checked only after the title itself was edited.
    TitleChanged = true;
}

void TSenderForm::edTitleExit() {
    if (!TitleChanged || !records_)
        return;
    // A taken title is selected and focused again so the user must change it.
    TitleChanged = CheckTitleUnique();
    if (TitleChanged) {
        edTitle->selectAll();
        edTitle->setFocus();
    }
}

void TSenderForm::DataChange(QObject* sender) {
    if (loading_.isLoading())
        return;
    Modified = true;
    // Only telephone and fax edits are copied into the contact rows.
    const bool tel = sender == edTel;
    if (!tel && sender != edFax)
        return;
    // The guard stops the contact setText calls from re-entering DataChange as edits.
    const LoadingGuard loading(loading_);
    for (int i = 0; i < 4; ++i) {
        const int index = CaptionIndex(cbxHead[i]->currentText().trimmed());
        // The telephone feeds rows captioned telephone or telephone-and-fax; the fax feeds fax
        // rows. Example: row 2 captioned fax follows each change to edFax.
        if (tel && (index == TelCaption || index == TelFaxCaption))
            edAddition[i]->setText(edTel->text());
        else if (!tel && index == FaxCaption)
            edAddition[i]->setText(edFax->text());
    }
}

void TSenderForm::cbxHeadClick(int item) {
    // DigitsOf keeps only digits and hyphens for the comparison and copy.
    const int flags = NumberChars::Digits | NumberChars::Hyphen;
    const QString tel = DigitsOf(edTel->text(), flags);
    const QString fax = DigitsOf(edFax->text(), flags);
    // With neither number set, the row's value is left alone.
    if (!tel.isEmpty() || !fax.isEmpty()) {
        const int index = cbxHead[item]->currentIndex();
        QLineEdit& value = *edAddition[item];
        if (index == TelCaption || index == TelFaxCaption)
            value.setText(tel);
        else if (index == FaxCaption)
            value.setText(fax);
        else if (value.text() == tel || value.text() == fax)
            value.clear();
    }
    Modified = true;
}

void TSenderForm::sbtnPrintClick(QToolButton* button) {
    if (loading_.isLoading())
        return;
    Modified = true;
    UpdatePrintGlyph(button);
}

void TSenderForm::sbtnAdditionPrintClick(int item) {
    if (loading_.isLoading())
        return;
    Modified = true;
    QToolButton* button = sbtnAdditionPrint[item];
    UpdatePrintGlyph(button);
    // Unmarking one lowers the count of marked contact items.
    if (!button->isChecked()) {
        --AdditionPrintCount;
        return;
    }
    std::array<bool, 4> down{};
    for (int i = 0; i < 4; ++i)
        down[i] = sbtnAdditionPrint[i]->isChecked();
    // A negative result means no other toggle must be released and the count goes up; otherwise
    // one is released and the count stays the same.
    const int released = ReleasedPrintToggle(down, item);
    if (released < 0) {
        ++AdditionPrintCount;
        return;
    }
    // setChecked does not emit clicked, so the released toggle's glyph is updated here.
    sbtnAdditionPrint[released]->setChecked(false);
    UpdatePrintGlyph(sbtnAdditionPrint[released]);
}

void TSenderForm::ckbDefaultClick() {
    paintTickedCaption(*ckbDefault);
    // Only ticking changes the default; unticking leaves the default sender as it is.
    if (!loading_.isLoading() && ckbDefault->isChecked())
        programState().DefaultSender = CurrentRecNo;
}

void TSenderForm::ckbSelInfoClick(QCheckBox* box) {
    // The name and joint toggles follow ckbHome even while loading, so a shown record gets the
    // right enabled state.
    const bool joints = ckbHome->isChecked();
    sbtnNamePrint->setEnabled(joints);
    for (QToolButton* button : sbtnJointPrint)
        button->setEnabled(joints);
    paintTickedCaption(*ckbHome);
    paintTickedCaption(*ckbCorp);
    if (loading_.isLoading())
        return;
    // Joint and company printing exclude each other: ticking one unticks the other under the
    // guard, so the other's handler only repaints.
    if (box->isChecked()) {
        const LoadingGuard loading(loading_);
        (box == ckbHome ? ckbCorp : ckbHome)->setChecked(false);
    }
    Modified = true;
}

void TSenderForm::bbtnNewClick() {
    // Creating settles the current record without the title check.
    if (!records_ || settleBeforeLeaving(false, false) == Leaving::Stay)
        return;
    // The new sender takes LastNo + 1 and an unused title; LastNo advances only when the add
    // succeeds.
    if (records_->Add(blankSender(LastNo + 1, NewSenderTitle(senderTitles()))) !=
        TSenderRecords::Outcome::Done) {
        tell(CreateFailedMessage, MessageBoxFlags::Stop);
        return;
    }
    CurrentRecNo = ++LastNo;
    ShowSenderRecord();
    edName->setFocus();
}

void TSenderForm::bbtnDeleteClick() {
    if (!records_)
        return;
    // A sender deleted elsewhere is reported, its edits dropped, and the next one shown.
    if (!records_->Find(CurrentRecNo)) {
        tell(RecordGoneMessage, MessageBoxFlags::Information);
        Modified = TitleChanged = false;
        showRemainingSender();
        return;
    }
    if (AppMessageBox(this, DeleteQuestion(edTitle->text()), QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::YesNoDefaultNo) != MessageBoxResult::Yes)
        return;
    const std::vector<std::int32_t> recNos = records_->RecNos();
    // The last sender is not deleted: a blank sender numbered 1 is saved over it, and number 1
    // becomes the shown and default sender.
    if (recNos.size() == 1) {
        if (records_->Save(CurrentRecNo, blankSender(1, QStringLiteral("差出人1"))) !=
            TSenderRecords::Outcome::Done) {
            tell(ClearFailedMessage, MessageBoxFlags::Stop);
            return;
        }
        CurrentRecNo = 1;
        programState().DefaultSender = 1;
        AdditionPrintCount = 0;
    } else {
        const bool wasDefault = CurrentRecNo == programState().DefaultSender;
        if (records_->Delete(CurrentRecNo) != TSenderRecords::Outcome::Done) {
            tell(DeleteFailedMessage, MessageBoxFlags::Stop);
            return;
        }
        // The next record by number is shown; with none, CurrentRecNo stays unchanged.
        CurrentRecNo =
            NeighbourRecNo(records_->RecNos(), CurrentRecNo, Step::Next).value_or(CurrentRecNo);
        // Deleting the default sender hands the default to the sender now shown.
        if (wasDefault)
            programState().DefaultSender = CurrentRecNo;
    }
    Modified = TitleChanged = false;
    ShowSenderRecord();
}

void TSenderForm::btnChoiceClick() {
    if (!records_)
        return;
    const Leaving leaving = settleBeforeLeaving(false, false);
    if (leaving == Leaving::Stay)
        return;
    // A sender that no longer exists cannot be chosen: the user picks another.
    if (leaving == Leaving::RecordGone || !records_->Find(CurrentRecNo)) {
        // RecordGone was already reported inside settleBeforeLeaving.
        if (leaving != Leaving::RecordGone)
            tell(RecordGoneMessage, MessageBoxFlags::Information);
        showRemainingSender();
        return;
    }
    // accept ends in done with Accepted, which does not settle again.
    accept();
}

void TSenderForm::bbtnSearchClick(int kind) {
    SenderLookups* lookups = offeredSenderLookups();
    if (!lookups)
        return;
    // The searched text is the telephone number, the postal code, or the four address parts
    // joined.
    const std::array<QString, 3> texts = {edTel->text(), edPos->text(),
                                          edTdfkn->text() + edAdrs1->text() + edAdrs2->text() +
                                              edAdrs3->text()};
    const std::optional<TSenderLookUpAnswer> answer = lookups->Search(this, kind, texts[kind]);
    if (!answer)
        return;
    // An individual's name fills the name; any other name goes to the company field further down.
    if (answer->Individual && !answer->Name.isEmpty())
        edName->setText(answer->Name);
    if (!answer->Number.isEmpty()) {
        // Division 1 fills only the fax, 2 fills both, any other value only the telephone; numbers
        // change only when the answer has one.
        const bool tel = answer->Division != 1;
        const bool fax = answer->Division == 1 || answer->Division == 2;
        edTel->setText(tel ? answer->Number : QString());
        edFax->setText(fax ? answer->Number : QString());
    }
    // The postal code is replaced even when the answer's is empty.
    edPos->setText(answer->PostalCode);
    if (!answer->Prefecture.isEmpty() || !answer->City.isEmpty() || !answer->Town.isEmpty() ||
        !answer->Address3.isEmpty()) {
        edTdfkn->setText(answer->Prefecture);
        edAdrs1->setText(answer->City);
        // When the second address line already starts with the town, the user's longer text is
        // kept. Example: town "Chuo" and "Chuo 1-2-3" stays; address 3 changes only if the answer
        // has one.
        if (!edAdrs2->text().startsWith(answer->Town)) {
            edAdrs2->setText(answer->Town);
            edAdrs3->setText(answer->Address3);
        } else if (!answer->Address3.isEmpty()) {
            edAdrs3->setText(answer->Address3);
        }
    }
    if (!answer->Individual && !answer->Name.isEmpty()) {
        edCorp->setText(answer->Name);
        pgcSelInfo->setCurrentIndex(1);
    }
    // Focus returns to the field the search started from.
    QLineEdit* target = std::array<QLineEdit*, 3>{edTel, edPos, edAdrs2}[kind];
    target->end(false);
    target->setFocus();
}

void TSenderForm::bbtnEditListClick(int list) {
    SenderLookups* lookups = offeredSenderLookups();
    if (!lookups)
        return;
    const std::optional<std::uint8_t> changed = lookups->EditCandidateLists(this, list);
    if (!changed)
        return;
    const auto refill = [this](QComboBox& box, void (TSenderForm::*fill)()) {
        // The user's text survives the refill: a matching item is selected, otherwise the text is
        // put back into the edit.
        const QString text = box.currentText();
        (this->*fill)();
        const LoadingGuard loading(loading_);
        const int found = box.findText(text, Qt::MatchExactly);
        if (found > 0)
            box.setCurrentIndex(found);
        else
            box.setEditText(text);
    };
    if (*changed & 1)
        refill(*cbxDptmnt, &TSenderForm::FillDepartmentChoices);
    if (*changed & 2)
        refill(*cbxPost, &TSenderForm::FillPostChoices);
}
