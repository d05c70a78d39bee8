/*
 * Builds the three-page layout-detail dialog and ties it to TLayoutDetailDialogRules, which holds
 * the state that decides which controls are enabled. Callers pass paper kind, individual layout,
 * print target and design mode through the Set methods. Each of these updates the rules and then
 * redraws enabling through showEnabling. SetDetail and GetDetail move sizes, ratios, alignment and
 * break options between the widgets and a record through a LayoutDetailValues struct. The SetShow
 * and GetShow accessors move the item check boxes one at a time. The list helpers at the end fix
 * the index order that every loop and accessor relies on.
 */
#include "printdialogs/dataform/layout_detail_dialog.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/radio_group.h"
#include "printdialogs/controls/ex_track_bar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

TLayoutDetailDialog::TLayoutDetailDialog(QWidget* owner)
    : QDialog(owner), pageMemory_(programSettingsFile(), "PRINTFORM", "Detail") {
    setWindowTitle(QStringLiteral("フォント・配置の詳細設定"));
    pgcDetail = named<QTabWidget>("pgcDetail", this);
    pgcDetail->addTab(buildItemPage(), QStringLiteral("自動レイアウト"));
    pgcDetail->addTab(buildFontPage(), QStringLiteral("フォント"));
    pgcDetail->addTab(buildPlacementPage(), QStringLiteral("配置"));

    btnOK = named<QPushButton>("btnOK", this, QStringLiteral("OK"));
    btnCancel = named<QPushButton>("btnCancel", this, QStringLiteral("キャンセル"));
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgcDetail);
    layout->addLayout(buttons);
    // SetFixedSize sizes the dialog to what the pages ask for and stops the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Handlers are connected before the saved page is restored, so restoring page 1 or 2 already
    // sends currentChanged to pgcDetailChange; load receives the page count, three here.
    connectHandlers();
    pgcDetail->setCurrentIndex(pageMemory_.load(pgcDetail->count()));
}

// Page 0 puts recipient items in grid column 0 and the same eight captions for the sender in
// column 1. The sender's four contact boxes go in column 2 beside rows 1 to 4, and row 0 holds the
// two headings.
QWidget* TLayoutDetailDialog::buildItemPage() {
    auto* page = new QWidget;
    ckbAuto =
        named<QCheckBox>("ckbAuto", page, QStringLiteral("表示情報のレイアウトを自動でおこなう"));
    gbxItems = named<QGroupBox>("gbxItems", page, QStringLiteral("表示情報："));
    lblItemRecipient = named<QLabel>("lblItemRecipient", gbxItems, QStringLiteral("宛先："));
    lblItemSender = named<QLabel>("lblItemSender", gbxItems, QStringLiteral("差出人："));
    const std::array<const char*, 8> captions = {"郵便番号", "住所１", "住所２", "住所３",
                                                 "名前",     "会社名", "部署",   "役職"};
    const std::array<const char*, 8> recipientNames = {"ckbPos",      "ckbAddress1", "ckbAddress2",
                                                       "ckbAddress3", "ckbName",     "ckbCorp",
                                                       "ckbDptmnt",   "ckbPost"};
    const std::array<const char*, 8> senderNames = {
        "ckbS_Pos",  "ckbS_Address1", "ckbS_Address2", "ckbS_Address3",
        "ckbS_Name", "ckbS_Corp",     "ckbS_Dptmnt",   "ckbS_Post"};
    // sender holds the eight shared-caption boxes at 0..7 and the contact boxes at 8..11, the same
    // order senderItems returns and the offset of 8 in the addition accessors assumes.
    std::array<QCheckBox*, 8> recipient{};
    std::array<QCheckBox*, 12> sender{};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const QString caption = QString::fromUtf8(captions[i]);
        recipient[i] = named<QCheckBox>(recipientNames[i], gbxItems, caption);
        sender[i] = named<QCheckBox>(senderNames[i], gbxItems, caption);
    }
    const std::array<const char*, 4> additionNames = {"ckbAddition1", "ckbAddition2",
                                                      "ckbAddition3", "ckbAddition4"};
    const std::array<const char*, 4> additionCaptions = {"連絡先１", "連絡先２", "連絡先３",
                                                         "連絡先４"};
    for (std::size_t i = 0; i < additionNames.size(); ++i)
        sender[8 + i] =
            named<QCheckBox>(additionNames[i], gbxItems, QString::fromUtf8(additionCaptions[i]));
    // tuple_cat turns each array into a tuple so std::tie can hand the pointers to the named
    // members in one step; the member order here must match recipientItems and senderItems, or the
    // index-based accessors reach the wrong box.
    std::tie(ckbPos, ckbAddress1, ckbAddress2, ckbAddress3, ckbName, ckbCorp, ckbDptmnt, ckbPost) =
        std::tuple_cat(recipient);
    std::tie(ckbS_Pos, ckbS_Address1, ckbS_Address2, ckbS_Address3, ckbS_Name, ckbS_Corp,
             ckbS_Dptmnt, ckbS_Post, ckbAddition1, ckbAddition2, ckbAddition3, ckbAddition4) =
        std::tuple_cat(sender);

    auto* items = new QGridLayout(gbxItems);
    items->addWidget(lblItemRecipient, 0, 0);
    items->addWidget(lblItemSender, 0, 1);
    for (int i = 0; i < 8; ++i) {
        items->addWidget(recipient[i], i + 1, 0);
        items->addWidget(sender[i], i + 1, 1);
    }
    for (int i = 0; i < 4; ++i)
        items->addWidget(sender[8 + i], i + 1, 2);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ckbAuto);
    layout->addWidget(gbxItems);
    layout->addStretch();
    return page;
}

// Adds one size row in columns 1 to 4, leaving column 0 for the 宛先 and 差出人 headings. gbxSize must
// already exist because every widget is parented to it. The slider runs 1 to 5 and starts at 1
// until SetDetail loads the stored sizes.
TLayoutDetailDialog::SliderRow TLayoutDetailDialog::addSliderRow(QGridLayout* grid, int row,
                                                                 const char* name,
                                                                 const char* label,
                                                                 const QString& caption) {
    SliderRow line;
    line.caption = named<QLabel>(label, gbxSize, caption);
    line.small = new QLabel(QStringLiteral("小"), gbxSize);
    line.slider = named<TExTrackBar>(name, gbxSize);
    line.slider->setRange(1, 5);
    line.slider->setValue(1);
    line.large = new QLabel(QStringLiteral("大"), gbxSize);
    grid->addWidget(line.caption, row, 1, Qt::AlignRight);
    grid->addWidget(line.small, row, 2);
    grid->addWidget(line.slider, row, 3);
    grid->addWidget(line.large, row, 4);
    return line;
}

QWidget* TLayoutDetailDialog::buildFontPage() {
    auto* page = new QWidget;
    gbxSize = named<QGroupBox>("gbxSize", page, QStringLiteral("文字の最大サイズ："));
    auto* sizes = new QGridLayout(gbxSize);
    lblSizeRecipient = named<QLabel>("lblSizeRecipient", gbxSize, QStringLiteral("宛先："));
    lblSizeSender = named<QLabel>("lblSizeSender", gbxSize, QStringLiteral("差出人："));
    sizes->addWidget(lblSizeRecipient, 0, 0);
    // rows_ 0 to 2 are the recipient rows and 3 to 5 the sender rows, the same order as sliders(),
    // so SetDetail's Sizes[i] lands on rows_[i].slider.
    rows_[0] = addSliderRow(sizes, 0, "tbrName", "lblName", QStringLiteral("名前："));
    rows_[1] = addSliderRow(sizes, 1, "tbrAddress", "lblAddress", QStringLiteral("住所："));
    rows_[2] = addSliderRow(sizes, 2, "tbrAddition", "lblAddition", QStringLiteral("追加情報："));
    sizes->addWidget(lblSizeSender, 3, 0);
    rows_[3] = addSliderRow(sizes, 3, "tbrSendName", "lblSendName", QStringLiteral("名前："));
    rows_[4] = addSliderRow(sizes, 4, "tbrSendAddress", "lblSendAddress", QStringLiteral("住所："));
    rows_[5] =
        addSliderRow(sizes, 5, "tbrSendAddition", "lblSendAddition", QStringLiteral("連絡先："));
    // The named members and rows_ point at the same widgets, so either can be used to reach a row.
    std::tie(lblName, tbrName) = std::tie(rows_[0].caption, rows_[0].slider);
    std::tie(lblAddress, tbrAddress) = std::tie(rows_[1].caption, rows_[1].slider);
    std::tie(lblAddition, tbrAddition) = std::tie(rows_[2].caption, rows_[2].slider);
    std::tie(lblSendName, tbrSendName) = std::tie(rows_[3].caption, rows_[3].slider);
    std::tie(lblSendAddress, tbrSendAddress) = std::tie(rows_[4].caption, rows_[4].slider);
    std::tie(lblSendAddition, tbrSendAddition) = std::tie(rows_[5].caption, rows_[5].slider);

    gbxRatio = named<QGroupBox>("gbxRatio", page, QStringLiteral("会社情報の文字サイズの比率："));
    // The name share is fixed at 10 and read-only; the three lists give the company, department
    // and post shares against it.
    edNameRatio = named<QLineEdit>("edNameRatio", gbxRatio, QStringLiteral("10"));
    edNameRatio->setReadOnly(true);
    edNameRatio->setFixedWidth(40);
    lblNameRatio = named<QLabel>("lblNameRatio", gbxRatio, QStringLiteral("名前"));
    // List index i shows 10 - i, so index 0 shows 10 and index 2 shows 8; GetDetail stores the
    // index, not the text.
    const QStringList tenths = {"10", "9", "8", "7", "6", "5"};
    cbxCorpRatio = named<QComboBox>("cbxCorpRatio", gbxRatio);
    cbxDptmntRatio = named<QComboBox>("cbxDptmntRatio", gbxRatio);
    cbxPostRatio = named<QComboBox>("cbxPostRatio", gbxRatio);
    for (QComboBox* list : ratioLists()) {
        list->addItems(tenths);
        // Index -1 leaves each list blank until SetDetail chooses an entry; read before that,
        // currentIndex returns -1.
        list->setCurrentIndex(-1);
    }
    lblCorpRatio = named<QLabel>("lblCorpRatio", gbxRatio, QStringLiteral("： 会社"));
    lblDptmntRatio = named<QLabel>("lblDptmntRatio", gbxRatio, QStringLiteral("： 部署"));
    lblPostRatio = named<QLabel>("lblPostRatio", gbxRatio, QStringLiteral("： 役職"));
    auto* ratios = new QHBoxLayout(gbxRatio);
    ratios->addWidget(edNameRatio);
    ratios->addWidget(lblNameRatio);
    for (auto [list, label] :
         {std::pair{cbxCorpRatio, lblCorpRatio}, std::pair{cbxDptmntRatio, lblDptmntRatio},
          std::pair{cbxPostRatio, lblPostRatio}}) {
        // The spacing separates each list-and-label pair from the pair before it.
        ratios->addSpacing(8);
        ratios->addWidget(list);
        ratios->addWidget(label);
    }
    ratios->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gbxSize);
    layout->addWidget(gbxRatio);
    layout->addStretch();
    return page;
}

QWidget* TLayoutDetailDialog::buildPlacementPage() {
    auto* page = new QWidget;
    gbxAlign = named<QGroupBox>("gbxAlign", page, QStringLiteral("名前の文字揃え："));
    lblAlignRecipient = named<QLabel>("lblAlignRecipient", gbxAlign, QStringLiteral("宛先："));
    lblAlignSender = named<QLabel>("lblAlignSender", gbxAlign, QStringLiteral("差出人："));
    const std::array<QString, 4> captions = {QStringLiteral("均等"), QStringLiteral("左・上寄せ"),
                                             QStringLiteral("右・下寄せ"),
                                             QStringLiteral("中央寄せ")};
    rbEqual = named<QRadioButton>("rbEqual", gbxAlign, captions[0]);
    rbLeft = named<QRadioButton>("rbLeft", gbxAlign, captions[1]);
    rbRight = named<QRadioButton>("rbRight", gbxAlign, captions[2]);
    rbCenter = named<QRadioButton>("rbCenter", gbxAlign, captions[3]);
    rbS_Equal = named<QRadioButton>("rbS_Equal", gbxAlign, captions[0]);
    rbS_Left = named<QRadioButton>("rbS_Left", gbxAlign, captions[1]);
    rbS_Right = named<QRadioButton>("rbS_Right", gbxAlign, captions[2]);
    rbS_Center = named<QRadioButton>("rbS_Center", gbxAlign, captions[3]);
    // All eight buttons share gbxAlign as parent, so without separate groups Qt's auto-exclusivity
    // would let only one of the eight be checked; rbEqualClick also reads button->group(), so
    // every radio connected later needs a group from here.
    makeRadioGroup(this, {rbEqual, rbLeft, rbRight, rbCenter});
    makeRadioGroup(this, {rbS_Equal, rbS_Left, rbS_Right, rbS_Center});
    auto* align = new QGridLayout(gbxAlign);
    align->addWidget(lblAlignRecipient, 0, 0);
    align->addWidget(lblAlignSender, 1, 0);
    for (int i = 0; i < 4; ++i) {
        align->addWidget(alignButtons()[i], 0, i + 1);
        align->addWidget(sendAlignButtons()[i], 1, i + 1);
    }

    gbxJoint = named<QGroupBox>("gbxJoint", page, QStringLiteral("差出人の連名："));
    rbParallel = named<QRadioButton>("rbParallel", gbxJoint, QStringLiteral("横に並べる"));
    rbSeries = named<QRadioButton>("rbSeries", gbxJoint, QStringLiteral("まとめて表示する"));
    // The joint pair gets a group as well, because rbEqualClick repaints through button->group()
    // for these two too.
    makeRadioGroup(this, {rbParallel, rbSeries});
    auto* joint = new QHBoxLayout(gbxJoint);
    joint->addWidget(rbParallel);
    joint->addWidget(rbSeries);
    joint->addStretch();

    gbxCorpBreak = named<QGroupBox>("gbxCorpBreak", page, QStringLiteral("会社情報："));
    ckbCorpBreak = named<QCheckBox>("ckbCorpBreak", gbxCorpBreak,
                                    QStringLiteral("長い会社情報を空白で改行する"));
    (new QVBoxLayout(gbxCorpBreak))->addWidget(ckbCorpBreak);
    gbxCharSpace = named<QGroupBox>("gbxCharSpace", page, QStringLiteral("名前の文字間："));
    ckbCharSpace = named<QCheckBox>("ckbCharSpace", gbxCharSpace,
                                    QStringLiteral("枠にあわせて文字間を広げる"));
    (new QVBoxLayout(gbxCharSpace))->addWidget(ckbCharSpace);

    auto* layout = new QVBoxLayout(page);
    for (QGroupBox* group : {gbxAlign, gbxJoint, gbxCorpBreak, gbxCharSpace})
        layout->addWidget(group);
    layout->addStretch();
    return page;
}

void TLayoutDetailDialog::connectHandlers() {
    connectHandler(ckbAuto, &QCheckBox::toggled, this, &TLayoutDetailDialog::ckbAutoClick);
    // The two option boxes and all twenty item boxes only repaint their caption on toggle; the
    // lambda ignores the new state, so repainting happens on both check and uncheck.
    QList<QCheckBox*> colouredBoxes = {ckbCharSpace, ckbCorpBreak};
    for (QCheckBox* box : recipientItems())
        colouredBoxes.append(box);
    for (QCheckBox* box : senderItems())
        colouredBoxes.append(box);
    for (QCheckBox* box : colouredBoxes)
        connectHandler(box, &QCheckBox::toggled, this, [this, box] { ckbPosClick(box); });
    QList<QRadioButton*> radios = {rbParallel, rbSeries};
    for (const auto& row : {alignButtons(), sendAlignButtons()})
        radios.append(row);
    // A radio change emits toggled twice, false for the old button and true for the new one;
    // acting only on true repaints the group once per choice.
    for (QRadioButton* button : radios)
        connectHandler(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            if (checked)
                rbEqualClick(button);
        });
    // Only the click position is used, so any mouse button moves the slider to the clicked spot.
    for (TExTrackBar* slider : sliders())
        connectHandler(slider, &TExTrackBar::OnMouseDown, this,
                       [this, slider](Qt::MouseButton, Qt::KeyboardModifiers, QPoint position) {
                           tbrNameMouseDown(slider, position);
                       });
    connectHandler(pgcDetail, &QTabWidget::currentChanged, this,
                   &TLayoutDetailDialog::pgcDetailChange);
    // Both buttons end in done(), which stores the current page, so the page is remembered on
    // Cancel as well as OK.
    connectHandler(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Enter moves focus through ckbAuto, the 22 check boxes, 10 radios, 6 sliders and 3 lists;
    // edNameRatio and the push buttons are not in the list.
    QList<QWidget*> enterMoves = {ckbAuto};
    for (QCheckBox* box : colouredBoxes)
        enterMoves.append(box);
    for (QRadioButton* button : radios)
        enterMoves.append(button);
    for (TExTrackBar* slider : sliders())
        enterMoves.append(slider);
    for (QComboBox* list : ratioLists())
        enterMoves.append(list);
    moveFocusOnEnter(enterMoves);
}

// The caption is repainted even while loading_ is set. Only the rules update and the enabling
// refresh are skipped, so a setChecked done by code does not run AutoChanged a second time.
void TLayoutDetailDialog::ckbAutoClick() {
    paintCheckCaption(*ckbAuto);
    if (loading_.isLoading())
        return;
    rules_.AutoChanged(ckbAuto->isChecked());
    showEnabling();
}

void TLayoutDetailDialog::ckbPosClick(QCheckBox* box) {
    paintCheckCaption(*box);
}

void TLayoutDetailDialog::rbEqualClick(QRadioButton* button) {
    paintChosenOption(*button, button->group()->buttons());
}

void TLayoutDetailDialog::tbrNameMouseDown(TExTrackBar* slider, QPoint position) {
    const QRect channel = slider->channelRect();
    slider->setValue(TLayoutDetailDialogRules::positionAt(
        position.x(), channel.left(), channel.right(), slider->minimum(), slider->maximum()));
}

// The help context follows the page index through helpContextOfPage.
void TLayoutDetailDialog::pgcDetailChange() {
    setHelpContext(*this, TLayoutDetailDialogRules::helpContextOfPage(pgcDetail->currentIndex()));
}

void TLayoutDetailDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // This runs here too because restoring page 0 in the constructor emits no currentChanged, so
    // that page would otherwise get no help context.
    pgcDetailChange();
    // Entries follow the tab order; with page 1 restored, tbrName gets focus unless showEnabling
    // disabled it. at() throws for an index outside 0..2, so this list must grow with the tab
    // count.
    const std::array<QWidget*, 3> firstControls = {ckbAuto, tbrName, ckbCharSpace};
    QWidget* first = firstControls.at(static_cast<std::size_t>(pgcDetail->currentIndex()));
    if (first->isEnabled())
        first->setFocus(Qt::OtherFocusReason);
}

// Stores the page for every way the dialog ends (OK, Cancel or Escape through reject) before
// QDialog::done closes it.
void TLayoutDetailDialog::done(int result) {
    pageMemory_.store(pgcDetail->currentIndex());
    QDialog::done(result);
}

// Each of the four setters passes its value to rules_ first and then redraws enabling from the
// rules' updated state.
void TLayoutDetailDialog::SetPaperKind(TPaperKind kind) {
    rules_.SetPaperKind(kind);
    showEnabling();
}

// After the rules take the new flag, the box is set from autoChecked under the guard so its
// caption repaints without reaching AutoChanged.
void TLayoutDetailDialog::SetIndividualLayout(bool individual) {
    rules_.SetIndividualLayout(individual);
    {
        // The box's change has run in the rules; here it only recolours.
        LoadingGuard guard(loading_);
        ckbAuto->setChecked(rules_.autoChecked());
    }
    // Enabling is redrawn once, after the guard is released, from the final state.
    showEnabling();
}

void TLayoutDetailDialog::SetPrintTarget(TPrintTarget target) {
    rules_.SetPrintTarget(target);
    showEnabling();
}

void TLayoutDetailDialog::SetDesignMode(bool designMode) {
    rules_.SetDesignMode(designMode);
    showEnabling();
}

// Reads one LayoutDetailEnabling snapshot from the rules and applies each flag to its group of
// controls. The groups are the item boxes, the ratio controls, the recipient addition-size row,
// the recipient font rows with their alignment, and the sender font rows with their alignment.
void TLayoutDetailDialog::showEnabling() {
    const LayoutDetailEnabling& enabling = rules_.enabling();
    for (QCheckBox* box : recipientItems())
        box->setEnabled(enabling.RecipientItems);
    for (QCheckBox* box : senderItems())
        box->setEnabled(enabling.SenderItems);

    edNameRatio->setEnabled(enabling.Ratios);
    for (QComboBox* list : ratioLists())
        setInputEnabled(*list, enabling.Ratios);
    for (QLabel* label : {lblNameRatio, lblCorpRatio, lblDptmntRatio, lblPostRatio})
        label->setEnabled(enabling.Ratios);

    // The recipient addition row, rows_[2], follows AdditionSize rather than RecipientFont, so it
    // can be off while the name and address rows are on.
    lblAddition->setEnabled(enabling.AdditionSize);
    tbrAddition->setEnabled(enabling.AdditionSize);

    lblSizeRecipient->setEnabled(enabling.RecipientFont);
    // For rows 0 and 1 the 小 and 大 labels switch together with the caption and slider.
    for (const SliderRow& row : {rows_[0], rows_[1]})
        for (QWidget* widget :
             {static_cast<QWidget*>(row.caption), static_cast<QWidget*>(row.slider),
              static_cast<QWidget*>(row.small), static_cast<QWidget*>(row.large)})
            widget->setEnabled(enabling.RecipientFont);
    lblAlignRecipient->setEnabled(enabling.RecipientFont);
    for (QRadioButton* button : alignButtons())
        button->setEnabled(enabling.RecipientFont);

    lblSizeSender->setEnabled(enabling.SenderFont);
    for (const SliderRow& row : {rows_[3], rows_[4], rows_[5]}) {
        row.caption->setEnabled(enabling.SenderFont);
        row.slider->setEnabled(enabling.SenderFont);
    }
    lblAlignSender->setEnabled(enabling.SenderFont);
    for (QRadioButton* button : sendAlignButtons())
        button->setEnabled(enabling.SenderFont);
}

// Sizes[i] goes to sliders()[i] and Ratios[i] to ratioLists()[i] by position, so those orders must
// match what valuesOf produces. NameAlign and SendNameAlign index the four-button lists and must
// be 0..3. ckbAuto and the item boxes are left alone here; they come through SetIndividualLayout
// and the SetShow accessors.
void TLayoutDetailDialog::SetDetail(const TDataFormRec& record) {
    const LayoutDetailValues values = TLayoutDetailDialogRules::valuesOf(record);
    for (std::size_t i = 0; i < values.Sizes.size(); ++i)
        sliders()[i]->setValue(values.Sizes[i]);
    for (std::size_t i = 0; i < values.Ratios.size(); ++i)
        ratioLists()[i]->setCurrentIndex(values.Ratios[i]);
    ckbCharSpace->setChecked(values.CharSpace);
    alignButtons()[values.NameAlign]->setChecked(true);
    sendAlignButtons()[values.SendNameAlign]->setChecked(true);
    (values.Series ? rbSeries : rbParallel)->setChecked(true);
    ckbCorpBreak->setChecked(values.CorpBreak);
}

// Fills the same fields SetDetail reads, in the same orders, and hands the struct to writeValues.
// A ratio list showing 8 writes 2, and a list never set writes -1.
void TLayoutDetailDialog::GetDetail(TDataFormRec& record) const {
    LayoutDetailValues values;
    for (std::size_t i = 0; i < values.Sizes.size(); ++i)
        values.Sizes[i] = sliders()[i]->value();
    for (std::size_t i = 0; i < values.Ratios.size(); ++i)
        values.Ratios[i] = ratioLists()[i]->currentIndex();
    values.CharSpace = ckbCharSpace->isChecked();
    values.CorpBreak = ckbCorpBreak->isChecked();
    values.NameAlign = chosenIndex(alignButtons());
    values.SendNameAlign = chosenIndex(sendAlignButtons());
    values.Series = rbSeries->isChecked();
    TLayoutDetailDialogRules::writeValues(values, record);
}

bool TLayoutDetailDialog::GetShowPos() const {
    return ckbPos->isChecked();
}
void TLayoutDetailDialog::SetShowPos(bool shown) {
    ckbPos->setChecked(shown);
}
// Adding 1 skips ckbPos at position 0, so addressBox must give 0..2 to land on ckbAddress1..3; the
// sender accessors use the same offset.
bool TLayoutDetailDialog::GetShowAddress(int index) const {
    return recipientItems()[1 + TLayoutDetailDialogRules::addressBox(index)]->isChecked();
}
void TLayoutDetailDialog::SetShowAddress(int index, bool shown) {
    recipientItems()[1 + TLayoutDetailDialogRules::addressBox(index)]->setChecked(shown);
}
bool TLayoutDetailDialog::GetShowName() const {
    return ckbName->isChecked();
}
void TLayoutDetailDialog::SetShowName(bool shown) {
    ckbName->setChecked(shown);
}
bool TLayoutDetailDialog::GetShowCorp() const {
    return ckbCorp->isChecked();
}
void TLayoutDetailDialog::SetShowCorp(bool shown) {
    ckbCorp->setChecked(shown);
}
bool TLayoutDetailDialog::GetShowDptmnt() const {
    return ckbDptmnt->isChecked();
}
void TLayoutDetailDialog::SetShowDptmnt(bool shown) {
    ckbDptmnt->setChecked(shown);
}
bool TLayoutDetailDialog::GetShowPost() const {
    return ckbPost->isChecked();
}
void TLayoutDetailDialog::SetShowPost(bool shown) {
    ckbPost->setChecked(shown);
}
bool TLayoutDetailDialog::GetShowSenderPos() const {
    return ckbS_Pos->isChecked();
}
void TLayoutDetailDialog::SetShowSenderPos(bool shown) {
    ckbS_Pos->setChecked(shown);
}
bool TLayoutDetailDialog::GetShowSenderAddress(int index) const {
    return senderItems()[1 + TLayoutDetailDialogRules::addressBox(index)]->isChecked();
}
void TLayoutDetailDialog::SetShowSenderAddress(int index, bool shown) {
    senderItems()[1 + TLayoutDetailDialogRules::addressBox(index)]->setChecked(shown);
}
bool TLayoutDetailDialog::GetShowSenderName() const {
    return ckbS_Name->isChecked();
}
void TLayoutDetailDialog::SetShowSenderName(bool shown) {
    ckbS_Name->setChecked(shown);
}
bool TLayoutDetailDialog::GetShowSenderCorp() const {
    return ckbS_Corp->isChecked();
}
void TLayoutDetailDialog::SetShowSenderCorp(bool shown) {
    ckbS_Corp->setChecked(shown);
}
bool TLayoutDetailDialog::GetShowSenderDptmnt() const {
    return ckbS_Dptmnt->isChecked();
}
void TLayoutDetailDialog::SetShowSenderDptmnt(bool shown) {
    ckbS_Dptmnt->setChecked(shown);
}
bool TLayoutDetailDialog::GetShowSenderPost() const {
    return ckbS_Post->isChecked();
}
void TLayoutDetailDialog::SetShowSenderPost(bool shown) {
    ckbS_Post->setChecked(shown);
}
// Offset 8 skips the eight shared-caption boxes, so additionBox must give 0..3 to reach
// ckbAddition1..4.
bool TLayoutDetailDialog::GetShowSenderAddition(int index) const {
    return senderItems()[8 + TLayoutDetailDialogRules::additionBox(index)]->isChecked();
}
void TLayoutDetailDialog::SetShowSenderAddition(int index, bool shown) {
    senderItems()[8 + TLayoutDetailDialogRules::additionBox(index)]->setChecked(shown);
}

// A fresh array is built on each call, and its order is the index contract for the loops and
// accessors above; a new box has to be added here and in buildItemPage in the same position.
std::array<QCheckBox*, 8> TLayoutDetailDialog::recipientItems() const {
    return {ckbPos, ckbAddress1, ckbAddress2, ckbAddress3, ckbName, ckbCorp, ckbDptmnt, ckbPost};
}

std::array<QCheckBox*, 12> TLayoutDetailDialog::senderItems() const {
    return {ckbS_Pos,    ckbS_Address1, ckbS_Address2, ckbS_Address3, ckbS_Name,    ckbS_Corp,
            ckbS_Dptmnt, ckbS_Post,     ckbAddition1,  ckbAddition2,  ckbAddition3, ckbAddition4};
}

std::array<TExTrackBar*, 6> TLayoutDetailDialog::sliders() const {
    return {tbrName, tbrAddress, tbrAddition, tbrSendName, tbrSendAddress, tbrSendAddition};
}

std::array<QComboBox*, 3> TLayoutDetailDialog::ratioLists() const {
    return {cbxCorpRatio, cbxDptmntRatio, cbxPostRatio};
}

// Position 0..3 is the alignment value SetDetail applies: 均等, 左・上寄せ, 右・下寄せ, 中央寄せ, matching the
// grid columns 1..4.
QList<QRadioButton*> TLayoutDetailDialog::alignButtons() const {
    return {rbEqual, rbLeft, rbRight, rbCenter};
}

QList<QRadioButton*> TLayoutDetailDialog::sendAlignButtons() const {
    return {rbS_Equal, rbS_Left, rbS_Right, rbS_Center};
}
