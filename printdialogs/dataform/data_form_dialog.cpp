/*
 * Builds the "書式の設定" dialog from named widgets, then lays them out and connects their handlers.
 * SetDataForm turns a record into DataFormChoices through TDataFormDialogRules and puts them into
 * the widgets. GetDataForm collects the widgets into choices and has the rules write them back.
 * SetPaperKind and SetDesignMode change the rules' enabling and then repaint it with showEnabling.
 * OK closes the dialog only once ConfirmKeptCharacters accepts every honorific.
 */
#include "printdialogs/dataform/data_form_dialog.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/controls/ansi_byte_limit.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/radio_group.h"
#include "common/controls/unkept_characters.h"
#include "layoutobjects/printdata/data_form_rec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Taken from the type of the record's honorific field, so the edits' byte limit follows the
// record's capacity.
constexpr int HonorificBytes = static_cast<int>(decltype(TDataFormRec::DefHonor)::capacity());

} // namespace

// Widgets are created, then grouped, laid out and connected, in that order. Handlers are connected
// in the constructor, so the setChecked calls of a later SetDataForm already repaint the captions.
TDataFormDialog::TDataFormDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("書式の設定"));
    gbxConvert = named<QGroupBox>("gbxConvert", this, QStringLiteral("文字の変換"));
    ckbConnect =
        named<QCheckBox>("ckbConnect", gbxConvert, QStringLiteral("「－」 を 「の」 に変換する"));
    ckbTdfkn = named<QCheckBox>("ckbTdfkn", gbxConvert, QStringLiteral("都道府県を表示しない"));
    ckbChineseNumeral =
        named<QCheckBox>("ckbChineseNumeral", gbxConvert, QStringLiteral("数字を漢数字に変換する"));
    ckbVertNumeral = named<QCheckBox>("ckbVertNumeral", gbxConvert,
                                      QStringLiteral("縦書き時に住所の数字も縦に並べる"));

    gbxCorp = named<QGroupBox>("gbxCorp", this, QStringLiteral("法人格の表記"));
    rbNone = named<QRadioButton>("rbNone", gbxCorp, QStringLiteral("そのまま"));
    rbOmittion =
        named<QRadioButton>("rbOmittion", gbxCorp, QStringLiteral("省略（株式会社→（株））"));
    rbFull = named<QRadioButton>("rbFull", gbxCorp, QStringLiteral("展開（（株）→株式会社）"));

    gbxPosMark = named<QGroupBox>("gbxPosMark", this, QStringLiteral("郵便記号"));
    lblPosMark = named<QLabel>("lblPosMark", gbxPosMark, QStringLiteral("宛先："));
    rbPosNone = named<QRadioButton>("rbPosNone", gbxPosMark, QStringLiteral("数字のみ"));
    rbPosMark = named<QRadioButton>("rbPosMark", gbxPosMark, QStringLiteral("〒を付加"));
    rbPosHyphen = named<QRadioButton>("rbPosHyphen", gbxPosMark, QStringLiteral("ハイフンを付加"));
    lblSendPosMark = named<QLabel>("lblSendPosMark", gbxPosMark, QStringLiteral("差出人："));
    rbSendPosNone = named<QRadioButton>("rbSendPosNone", gbxPosMark, QStringLiteral("数字のみ"));
    rbSendPosMark = named<QRadioButton>("rbSendPosMark", gbxPosMark, QStringLiteral("〒を付加"));
    rbSendPosHyphen =
        named<QRadioButton>("rbSendPosHyphen", gbxPosMark, QStringLiteral("ハイフンを付加"));

    gbxHonor = named<QGroupBox>("gbxHonor", this, QStringLiteral("敬称"));
    lblDefHonor = named<QLabel>("lblDefHonor", gbxHonor, QStringLiteral("標準の敬称："));
    lblCorpHonor = named<QLabel>("lblCorpHonor", gbxHonor, QStringLiteral("会社："));
    lblPostHonor = named<QLabel>("lblPostHonor", gbxHonor, QStringLiteral("役職："));
    lblSenderHonor = named<QLabel>("lblSenderHonor", gbxHonor, QStringLiteral("差出人宛："));
    edDefHonor = named<QLineEdit>("edDefHonor", gbxHonor);
    edCorpHonor = named<QLineEdit>("edCorpHonor", gbxHonor);
    edPostHonor = named<QLineEdit>("edPostHonor", gbxHonor);
    edSenderHonor = named<QLineEdit>("edSenderHonor", gbxHonor);
    // The record keeps 10 bytes of Shift-JIS text per honorific: five kanji, not ten.
    for (QLineEdit* edit : honorEdits())
        limitAnsiBytes(*edit, HonorificBytes);
    lblJointNote = named<QLabel>("lblJointNote", gbxHonor, QStringLiteral("※連名のない場合のみ"));
    // Hidden until showEnabling shows it for a paper kind that turns JointNoteShown on.
    lblJointNote->hide();

    btnOK = named<QPushButton>("btnOK", this, QStringLiteral("OK"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));
    btnOK->setDefault(true);

    // All six postal-mark buttons share gbxPosMark as their parent, so each row of three needs its
    // own group to be exclusive on its own. rbNoneClick also reads button->group(), which these
    // groups supply.
    makeRadioGroup(this, {rbNone, rbOmittion, rbFull});
    makeRadioGroup(this, {rbPosNone, rbPosMark, rbPosHyphen});
    makeRadioGroup(this, {rbSendPosNone, rbSendPosMark, rbSendPosHyphen});
    buildLayout();
    connectHandlers();
}

void TDataFormDialog::buildLayout() {
    auto* convert = new QVBoxLayout(gbxConvert);
    for (QCheckBox* box : checkBoxes())
        convert->addWidget(box);

    auto* corp = new QVBoxLayout(gbxCorp);
    for (QRadioButton* button : corpButtons())
        corp->addWidget(button);

    auto* posMark = new QGridLayout(gbxPosMark);
    posMark->addWidget(lblPosMark, 0, 0);
    posMark->addWidget(lblSendPosMark, 1, 0);
    // Column 0 holds the labels and columns 1 to 3 the buttons. Row 0 is the recipient and row 1
    // the sender.
    for (int i = 0; i < 3; ++i) {
        posMark->addWidget(posMarkButtons()[i], 0, i + 1);
        posMark->addWidget(sendPosMarkButtons()[i], 1, i + 1);
    }

    auto* honor = new QGridLayout(gbxHonor);
    const std::array<QLabel*, 4> labels = {lblDefHonor, lblCorpHonor, lblPostHonor, lblSenderHonor};
    for (int i = 0; i < 4; ++i) {
        // Four honorifics in a 2 by 2 grid: i = 3 gives row 1, with the label in column 2 and the
        // edit in column 3.
        honor->addWidget(labels[i], i / 2, (i % 2) * 2, Qt::AlignRight);
        honor->addWidget(honorEdits()[i], i / 2, (i % 2) * 2 + 1);
    }
    // The note spans all four columns of row 2, under the honorifics.
    honor->addWidget(lblJointNote, 2, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* top = new QHBoxLayout;
    top->addWidget(gbxConvert);
    top->addWidget(gbxCorp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gbxPosMark);
    layout->addWidget(gbxHonor);
    layout->addLayout(buttons);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TDataFormDialog::connectHandlers() {
    for (QCheckBox* box : checkBoxes())
        connectHandler(box, &QCheckBox::toggled, this, [this, box] { ckbConnectClick(box); });
    for (const auto& group : {corpButtons(), posMarkButtons(), sendPosMarkButtons()}) {
        for (QRadioButton* button : group)
            connectHandler(button, &QRadioButton::toggled, this, [this, button](bool checked) {
                if (checked)
                    rbNoneClick(button);
            });
    }
    connectHandler(btnOK, &QPushButton::clicked, this, &TDataFormDialog::btnOKClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Enter moves the focus through the check boxes, the radio buttons and the edits in this
    // order. OK and Cancel are not in the list.
    QList<QWidget*> enterMoves;
    for (QCheckBox* box : checkBoxes())
        enterMoves.append(box);
    for (const auto& group : {corpButtons(), posMarkButtons(), sendPosMarkButtons()})
        for (QRadioButton* button : group)
            enterMoves.append(button);
    for (QLineEdit* edit : honorEdits())
        enterMoves.append(edit);
    moveFocusOnEnter(enterMoves);
}

void TDataFormDialog::btnOKClick() {
    // The layout keeps the honorifics in CP932.
    const std::array<QLabel*, 4> labels = {lblDefHonor, lblCorpHonor, lblPostHonor, lblSenderHonor};
    std::vector<TypedText> typed;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // chopped(1) drops the trailing "：", so "会社：" becomes "会社".
        const QString label = labels[i]->text().chopped(1);
        // The first honorific is named by its bare label, "標準の敬称". The others are wrapped, as
        // "敬称（会社）", when they are reported.
        typed.push_back({i == 0 ? label : "敬称（" + label + "）", honorEdits()[i]->text()});
    }
    // typed follows honorEdits order, so refused->index picks the edit holding the refused
    // character. The dialog stays open with that character selected.
    if (const std::optional<UnkeptText> refused =
            ConfirmKeptCharacters(this, typed, "レイアウト")) {
        SelectUnkeptCharacter(honorEdits()[refused->index], refused->found);
        return;
    }
    accept();
}

void TDataFormDialog::ckbConnectClick(QCheckBox* box) {
    paintCheckCaption(*box);
}

void TDataFormDialog::rbNoneClick(QRadioButton* button) {
    paintChosenOption(*button, button->group()->buttons());
}

void TDataFormDialog::SetDataForm(const TDataFormRec& record) {
    const DataFormChoices choices = TDataFormDialogRules::choicesOf(record);
    const std::array<bool, 4> checks = {choices.Connect, choices.Tdfkn, choices.ChineseNumeral,
                                        choices.VertNumeral};
    for (std::size_t i = 0; i < checks.size(); ++i)
        checkBoxes()[i]->setChecked(checks[i]);
    // choicesOf yields only 0 to 2, so each index falls inside its three-button list.
    corpButtons()[choices.CorpOmit]->setChecked(true);
    posMarkButtons()[choices.PosMark]->setChecked(true);
    sendPosMarkButtons()[choices.SendPosMark]->setChecked(true);
    for (std::size_t i = 0; i < honorEdits().size(); ++i)
        honorEdits()[i]->setText(choices.Honorifics[i]);
}

void TDataFormDialog::GetDataForm(TDataFormRec& record) const {
    DataFormChoices choices;
    choices.Connect = ckbConnect->isChecked();
    choices.Tdfkn = ckbTdfkn->isChecked();
    choices.ChineseNumeral = ckbChineseNumeral->isChecked();
    choices.VertNumeral = ckbVertNumeral->isChecked();
    // The position of the checked button in its list becomes the value handed to writeChoices.
    choices.CorpOmit = chosenIndex(corpButtons());
    choices.PosMark = chosenIndex(posMarkButtons());
    choices.SendPosMark = chosenIndex(sendPosMarkButtons());
    for (std::size_t i = 0; i < honorEdits().size(); ++i)
        choices.Honorifics[i] = honorEdits()[i]->text();
    // writeChoices maps the indexes back through buttonOf and converts the honorifics to ANSI
    // bytes.
    TDataFormDialogRules::writeChoices(choices, record);
}

void TDataFormDialog::SetPaperKind(TPaperKind kind) {
    // The rules only ever turn controls off, so calling both setters combines their effects before
    // the repaint.
    rules_.SetPaperKind(kind);
    showEnabling();
}

void TDataFormDialog::SetDesignMode(bool designMode) {
    rules_.SetDesignMode(designMode);
    showEnabling();
}

void TDataFormDialog::showEnabling() {
    const DataFormEnabling& enabling = rules_.enabling();
    // The label follows its buttons, so a disabled row greys out as a whole.
    lblPosMark->setEnabled(enabling.RecipientPosMark);
    for (QRadioButton* button : posMarkButtons())
        button->setEnabled(enabling.RecipientPosMark);
    lblSendPosMark->setEnabled(enabling.SenderPosMark);
    for (QRadioButton* button : sendPosMarkButtons())
        button->setEnabled(enabling.SenderPosMark);
    gbxHonor->setEnabled(enabling.Honorifics);
    for (QLineEdit* edit : honorEdits())
        setInputEnabled(*edit, enabling.Honorifics);
    lblJointNote->setVisible(enabling.JointNoteShown);
    // SetDesignMode(false) alone sets no help topic, and the dialog's help context is then left as
    // it was.
    if (rules_.helpContext())
        setHelpContext(*this, *rules_.helpContext());
}

// Same order as the checks array in SetDataForm: Connect, Tdfkn, ChineseNumeral, VertNumeral.
// Reordering either breaks the mapping.
std::array<QCheckBox*, 4> TDataFormDialog::checkBoxes() const {
    return {ckbConnect, ckbTdfkn, ckbChineseNumeral, ckbVertNumeral};
}

// The list position is the button index of DataFormChoices: 0 keeps the name as written, 1
// abbreviates it, 2 expands it.
QList<QRadioButton*> TDataFormDialog::corpButtons() const {
    return {rbNone, rbOmittion, rbFull};
}

// Index 0 is digits only, 1 adds 〒 and 2 adds a hyphen. The sender list below uses the same order.
QList<QRadioButton*> TDataFormDialog::posMarkButtons() const {
    return {rbPosNone, rbPosMark, rbPosHyphen};
}

QList<QRadioButton*> TDataFormDialog::sendPosMarkButtons() const {
    return {rbSendPosNone, rbSendPosMark, rbSendPosHyphen};
}

// Same order as the labels and as DataFormChoices::Honorifics: standard, company, position,
// sender.
std::array<QLineEdit*, 4> TDataFormDialog::honorEdits() const {
    return {edDefHonor, edCorpHonor, edPostHonor, edSenderHonor};
}
