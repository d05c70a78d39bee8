/*
 * Runs the background dialog. A kind group switches a stacked page between nothing, picture
 * options and colour options, and each choice is written to the BackImage working copy and
 * repainted on the pnlCard preview. LoadBackImage fills the copy and sets the buttons to match
 * while loading_ is held, so the toggled handlers repaint without writing a mode back. Pictures
 * arrive either through receiver_, which listens from showing until done and passes WM_COPYDATA
 * data to PictureHandedOver, or by a drop on the preview; both paths end in takePicture. On
 * closing, done turns a picture mode that renders empty into none and stops the drop target and
 * the receiver.
 */
#include "printdialogs/objectdialogs/back_image_dialog.h"

#include "base/colorref.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/wait_cursor.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "common/controls/radio_group.h"
#include "common/controls/up_down_edit.h"
#include "layoutobjects/imaging/image_files.h"
#include "layoutobjects/objects/back_image.h"
#include "layoutobjects/objects/picture_block.h"
#include "platform/image_browser_link.h"
#include "platform/local_message_window.h"
#include "printdialogs/controls/file_dd.h"
#include "printdialogs/objectdialogs/back_image_dialog_rules.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/image_browser_call.h"
#include "printdialogs/objectdialogs/object_dialog_layout.h"
#include "printdialogs/objectdialogs/picture_direction_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic BackImageDialogHelpContext = HelpTopic::BackImage;
// The preview panel is 315 pixels square with a one-pixel border.
constexpr int PreviewClient = 313;
// For any mode up to BackTiled, LoadBackImage resets the two colours to these values, and the
// colour page then shows them.
constexpr std::int32_t DefaultColor1 = 0x5BA0FF;
constexpr std::int32_t White = 0xFFFFFF;

// Hands the checked button and its whole group to paintChosenOption. A group with nothing checked
// is left as it was painted.
void paintCheckedOption(const QList<QRadioButton*>& group) {
    for (QRadioButton* button : group)
        if (button->isChecked())
            paintChosenOption(*button, {group.begin(), group.end()});
}

// Each button of the group runs Handler once it is checked, by a click or by the program.
template <typename Handler>
void onChecked(const QList<QRadioButton*>& group, QObject* receiver, Handler handler) {
    // toggled also fires on the button losing its check. Only the true edge calls the handler, so
    // one change of choice runs it once.
    for (QRadioButton* button : group)
        connectHandler(button, &QRadioButton::toggled, receiver, [handler](bool on) {
            if (on)
                handler();
        });
}

} // namespace

TBackImageDialog::TBackImageDialog(QWidget* owner)
    : QDialog(owner), BackImage(std::make_unique<TBackImage>()),
      receiver_(std::make_unique<LocalMessageWindow>(QString::fromUtf8(BackImageDialogTitle))) {
    setWindowTitle(QString::fromUtf8(BackImageDialogTitle));
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(buildTypeBox());
    // Page order follows kindButtons: an empty page for none, then the picture page, then the
    // colour page. rbTypeClick selects the page by the chosen button's index.
    pgcType = named<QStackedWidget>("pgcType", left);
    pgcType->addWidget(new QWidget);
    pgcType->addWidget(buildImagePage());
    pgcType->addWidget(buildColorPage());
    leftLayout->addWidget(pgcType, 1);

    // The shared object-dialog layout supplies OK, Cancel and the preview panel. pnlCard is built
    // afterwards because it is a child of pnlPreview.
    const ObjectDialogParts parts = layOutObjectDialog(*this, left, nullptr, PreviewClient);
    btnOK = parts.btnOK;
    btnCancel = parts.btnCancel;
    pnlPreview = parts.pnlPreview;
    pnlCard = buildPreview();

    // These default checks come before connectHandlers, so they run no handler and write nothing
    // into BackImage. That is why the option painting and the colour rows are updated by hand just
    // below.
    rbNone->setChecked(true);
    rbStretch->setChecked(true);
    rbFilled->setChecked(true);
    for (const auto& group : {kindButtons(), placementButtons(), colourKindButtons()})
        paintCheckedOption(group);
    showColorRows();
    setHelpContext(*this, BackImageDialogHelpContext);
    connectHandlers();
}

TBackImageDialog::~TBackImageDialog() = default;

QWidget* TBackImageDialog::buildTypeBox() {
    gbxType = named<QGroupBox>("gbxType", nullptr, QStringLiteral("種類"));
    rbNone = named<QRadioButton>("rbNone", gbxType, QStringLiteral("なし"));
    rbImage = named<QRadioButton>("rbImage", gbxType, QStringLiteral("画像を使用"));
    rbColor = named<QRadioButton>("rbColor", gbxType, QStringLiteral("色を指定"));
    bbtnImage = named<QPushButton>("bbtnImage", gbxType, QStringLiteral("画像を選択(&S)"));
    makeRadioGroup(gbxType, kindButtons());
    auto* layout = new QGridLayout(gbxType);
    layout->addWidget(rbNone, 0, 0);
    layout->addWidget(rbImage, 1, 0);
    layout->addWidget(bbtnImage, 1, 1);
    layout->addWidget(rbColor, 2, 0);
    layout->setColumnStretch(2, 1);
    return gbxType;
}

QWidget* TBackImageDialog::buildImagePage() {
    pgcImage = named<QTabWidget>("pgcImage", nullptr);
    auto* view = named<QWidget>("tbsView", pgcImage);
    rbStretch = named<QRadioButton>("rbStretch", view, QStringLiteral("用紙サイズにあわせて表示"));
    rbCenter = named<QRadioButton>("rbCenter", view, QStringLiteral("中央に表示"));
    rbTiled = named<QRadioButton>("rbTiled", view, QStringLiteral("並べて表示"));
    makeRadioGroup(view, placementButtons());
    auto* layout = new QVBoxLayout(view);
    for (QRadioButton* button : placementButtons())
        layout->addWidget(button);
    layout->addStretch();
    pgcImage->addTab(view, QStringLiteral("画像の配置"));
    tbsDirection =
        new TPictureDirectionPage(TPictureDirectionPage::MirrorOrder::UpsideDownFirst, pgcImage);
    tbsDirection->setObjectName(QStringLiteral("tbsDirection"));
    pgcImage->addTab(tbsDirection, QStringLiteral("画像の向き"));
    auto* page = named<QWidget>("tbsImage", nullptr);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(pgcImage);
    return page;
}

QWidget* TBackImageDialog::buildColorPage() {
    auto* page = named<QWidget>("tbsColor", nullptr);
    rbFilled = named<QRadioButton>("rbFilled", page, QStringLiteral("単色"));
    rbGradation = named<QRadioButton>("rbGradation", page, QStringLiteral("グラデーション"));
    makeRadioGroup(page, colourKindButtons());
    lblItem1 = named<QLabel>("lblItem1", page, QStringLiteral("色１"));
    pnlColor1 = makeColorPanel("pnlColor1", page);
    bbtnColorDlg1 = makeColorButton("bbtnColorDlg1", page);
    lblItem2 = named<QLabel>("lblItem2", page, QStringLiteral("色２"));
    pnlColor2 = makeColorPanel("pnlColor2", page);
    bbtnColorDlg2 = makeColorButton("bbtnColorDlg2", page);
    lblItem3 = named<QLabel>("lblItem3", page, QStringLiteral("角度"));
    udAngle = named<TUpDownEdit>("udAngle", page);
    // Angles run 0-359 with at most three typed digits. The edit is sized for four zeros plus a
    // margin.
    udAngle->SetRange(0, 359);
    udAngle->SetMaxLength(3);
    edAngle = udAngle->edit();
    edAngle->setObjectName(QStringLiteral("edAngle"));
    edAngle->setFixedWidth(edAngle->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);

    auto* layout = new QGridLayout(page);
    layout->addWidget(rbFilled, 0, 0, 1, 2);
    layout->addWidget(rbGradation, 0, 2, 1, 2);
    layout->addWidget(lblItem1, 1, 0);
    layout->addWidget(pnlColor1, 1, 1);
    layout->addWidget(bbtnColorDlg1, 1, 2, Qt::AlignLeft);
    layout->addWidget(lblItem2, 2, 0);
    layout->addWidget(pnlColor2, 2, 1);
    layout->addWidget(bbtnColorDlg2, 2, 2, Qt::AlignLeft);
    layout->addWidget(lblItem3, 3, 0);
    layout->addWidget(udAngle, 3, 1, 1, 2, Qt::AlignLeft);
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(4, 1);
    return page;
}

// The card sits inside pnlPreview with no bevel and paints through pnlCardPaint. LoadBackImage
// later sizes and centres it to the paper.
QWidget* TBackImageDialog::buildPreview() {
    auto* card = named<TPaintPanel>("pnlCard", pnlPreview);
    card->SetBevelOuter(TPanelBevel::bvNone);
    card->SetColor(Qt::white);
    card->OnPaint = [this](QObject*, QPainter& canvas, const QRect&) { pnlCardPaint(canvas); };
    return card;
}

void TBackImageDialog::connectHandlers() {
    onChecked(kindButtons(), this, [this] { rbTypeClick(); });
    onChecked(placementButtons(), this, [this] { rbPlacementClick(); });
    onChecked(colourKindButtons(), this, [this] { rbColorKindClick(); });
    connectHandler(tbsDirection->bbtnReverse, &QPushButton::clicked, this,
                   &TBackImageDialog::bbtnReverseClick);
    connectHandler(tbsDirection->bbtnRotate, &QPushButton::clicked, this,
                   &TBackImageDialog::bbtnRotateClick);
    connectHandler(bbtnColorDlg1, &QToolButton::clicked, this, [this] { bbtnColorDlgClick(0); });
    connectHandler(bbtnColorDlg2, &QToolButton::clicked, this, [this] { bbtnColorDlgClick(1); });
    connectHandler(udAngle, &TUpDownEdit::positionChanged, this, &TBackImageDialog::udAngleChange);
    // Typing makes Enter belong to the edit; the program's own texts leave OK the default.
    connectHandler(edAngle, &QLineEdit::textEdited, this, [this] { btnOK->setDefault(false); });
    // The filter catches Enter and focus loss on the angle edit; see eventFilter.
    edAngle->installEventFilter(this);
    connectHandler(bbtnImage, &QPushButton::clicked, this, &TBackImageDialog::bbtnImageClick);
    // Only WM_COPYDATA carries a handed-over picture, and every other message is ignored.
    connectHandler(receiver_.get(), &LocalMessageWindow::messageReceived, this,
                   [this](quint32 message, const QByteArray& data) {
                       if (message == WM_COPYDATA)
                           PictureHandedOver(data);
                   });
}

void TBackImageDialog::LoadBackImage(const TBackImage& background) {
    // While the guard lives, applyMode writes no mode. The button changes below therefore follow
    // the loaded mode without overwriting it.
    const LoadingGuard loading(loading_);
    BackImage->Assign(background);
    const QSize paper = BackImage->GetPaperSize();
    // The longer paper side fills 0.9 of the preview, and the card is centred inside the one-pixel
    // border. For example, a 200 by 282 card gets offsets 1 + 56 = 57 and 1 + 15 = 16.
    const double zoom =
        TBackImageDialogRules::PreviewZoom(paper.width(), paper.height(), PreviewClient);
    BackImage->SetZoom(zoom);
    const QSize card = TBackImageDialogRules::CardSize(paper.width(), paper.height(), zoom);
    pnlCard->setGeometry(QRect(
        QPoint(1 + (PreviewClient - card.width()) / 2, 1 + (PreviewClient - card.height()) / 2),
        card));

    const std::uint8_t mode = BackImage->GetMode();
    if (mode <= BackTiled) {
        BackImage->SetColor1(DefaultColor1);
        BackImage->SetColor2(White);
    }
    switch (mode) {
    case BackFitted:
    case BackCentred:
    case BackTiled:
        // The placement index is the mode's offset from BackFitted, in the same order as
        // placementButtons and ModeOf.
        placementButtons()[mode - BackFitted]->setChecked(true);
        rbImage->setChecked(true);
        break;
    case BackColour:
        rbColor->setChecked(true);
        rbFilled->setChecked(true);
        // A one-colour background gets white as its second colour, so a later switch to gradation
        // shows white in the second panel.
        BackImage->SetColor2(White);
        break;
    case BackGradation:
        rbColor->setChecked(true);
        rbGradation->setChecked(true);
        // Only gradation shows the stored angle. The other modes leave udAngle where it was.
        udAngle->SetPosition(BackImage->GetAngle());
        break;
    // A mode outside the listed cases shows as none in the buttons, while BackImage keeps the mode
    // it was given.
    default:
        rbNone->setChecked(true);
        break;
    }
    showPanelColor(*pnlColor1, static_cast<COLORREF>(BackImage->GetColor1()));
    showPanelColor(*pnlColor2, static_cast<COLORREF>(BackImage->GetColor2()));
    pnlCard->update();
}

// Each group in tag order.
QList<QRadioButton*> TBackImageDialog::kindButtons() const {
    return {rbNone, rbImage, rbColor};
}

QList<QRadioButton*> TBackImageDialog::placementButtons() const {
    return {rbStretch, rbCenter, rbTiled};
}

QList<QRadioButton*> TBackImageDialog::colourKindButtons() const {
    return {rbFilled, rbGradation};
}

// Paints the new choice, shows the matching stacked page and sets the help topic again, then
// writes the mode.
void TBackImageDialog::rbTypeClick() {
    paintCheckedOption(kindButtons());
    pgcType->setCurrentIndex(chosenIndex(kindButtons()));
    setHelpContext(*this, BackImageDialogHelpContext);
    applyMode();
}

void TBackImageDialog::rbPlacementClick() {
    paintCheckedOption(placementButtons());
    applyMode();
}

void TBackImageDialog::rbColorKindClick() {
    paintCheckedOption(colourKindButtons());
    showColorRows();
    applyMode();
}

// While a background loads, the buttons follow its mode and write nothing back.
void TBackImageDialog::applyMode() {
    // ModeOf takes the indexes of all three groups, so a change in any group yields the full mode.
    // For example, picture with centred placement gives BackFitted + 1.
    if (!loading_.isLoading())
        BackImage->SetMode(TBackImageDialogRules::ModeOf(chosenIndex(kindButtons()),
                                                         chosenIndex(placementButtons()),
                                                         chosenIndex(colourKindButtons())));
    pnlCard->update();
}

// Gradation needs the second colour and the angle. One colour hides them and shows only colour 1.
void TBackImageDialog::showColorRows() {
    const bool gradation = rbGradation->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblItem2, pnlColor2, bbtnColorDlg2, lblItem3, udAngle})
        control->setVisible(gradation);
}

// Used by flip, rotate and closing. The cache is updated first, so IsEmpty is asked after the
// current settings are applied.
bool TBackImageDialog::rendersEmpty() {
    BackImage->UpdateCache(false);
    return BackImage->IsEmpty();
}

// With nothing rendered, flipping does nothing and the preview is not repainted; rotation below
// follows the same rule.
void TBackImageDialog::bbtnReverseClick() {
    if (rendersEmpty())
        return;
    BackImage->Flip(tbsDirection->ChosenFlip());
    pnlCard->update();
}

void TBackImageDialog::bbtnRotateClick() {
    if (rendersEmpty())
        return;
    BackImage->Rotate(tbsDirection->ChosenTurn());
    pnlCard->update();
}

// Tag 0 edits colour 1 and any other tag edits colour 2. The colour dialog starts at the panel's
// colour, and Cancel leaves both the background and the panel unchanged.
void TBackImageDialog::bbtnColorDlgClick(int tag) {
    TPaintPanel& panel = tag == 0 ? *pnlColor1 : *pnlColor2;
    const std::optional<COLORREF> chosen = chooseColorKeepingCustom(this, panelColor(panel));
    if (!chosen)
        return;
    if (tag == 0)
        BackImage->SetColor1(static_cast<std::int32_t>(*chosen));
    else
        BackImage->SetColor2(static_cast<std::int32_t>(*chosen));
    showPanelColor(panel, *chosen);
    pnlCard->update();
}

// Each position change updates the angle and repaints the preview at once.
void TBackImageDialog::udAngleChange(int angle) {
    BackImage->SetAngle(angle);
    pnlCard->update();
}

// Enter in the angle edit makes OK the default again, then lets the up-down control take the typed
// text.
void TBackImageDialog::edAngleCommit() {
    btnOK->setDefault(true);
    udAngle->TakeEditText();
}

// Enter in the angle edit is consumed, so it commits the angle instead of pressing OK. Leaving the
// edit makes OK the default again, undoing the change made on textEdited. All events then go on to
// QDialog.
bool TBackImageDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edAngle) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                TZelmotApplication::RunReporting([this] { edAngleCommit(); });
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            btnOK->setDefault(true);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Only a missing browser is reported here. The chosen picture arrives later through
// PictureHandedOver.
void TBackImageDialog::bbtnImageClick() {
    if (CallImageBrowser(*this, BrowserWaitLimit) == TImageBrowserCall::Missing)
        TellImageBrowserMissing(this);
}

void TBackImageDialog::PictureHandedOver(const QByteArray& data) {
    takePicture(HandedOverPicturePath(data));
}

void TBackImageDialog::takePicture(const QString& fileName) {
    // Checking the picture kind first shows the picture page and, through rbTypeClick and
    // applyMode, writes a picture mode with the current placement.
    if (!rbImage->isChecked()) {
        rbImage->setChecked(true);
        rbImage->setFocus();
    }
    WaitCursor wait;
    // dpi starts as UnknownDpi and is used only when the load succeeds. A failed load keeps the
    // previous picture and dpi.
    int dpi = UnknownDpi;
    const std::optional<TGraphic> graphic = LoadImageFileWithDpi(fileName, dpi);
    if (graphic) {
        BackImage->SetPicture(*graphic);
        BackImage->SetDpi(dpi);
    }
    pnlCard->update();
    // A damaged file, or one claiming a picture too large to hold, is refused aloud: the user
    // sees why the background stayed as it was.
    if (!graphic)
        AppMessageBox(this, PictureUnreadableMessage, QString::fromUtf8(ProductTitle),
                      MessageBoxFlags::Exclamation);
}

// The grey frame is drawn at width - 1 and height - 1, so it lies on the card's outermost pixels
// and over the drawn background.
void TBackImageDialog::pnlCardPaint(QPainter& canvas) {
    BackImage->Draw(canvas, 0, 0);
    canvas.setPen(QColor(0x80, 0x80, 0x80));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(0, 0, pnlCard->width() - 1, pnlCard->height() - 1);
}

// The drop target is created on the first show and registered again on later shows, because done
// revokes it. The receiver listens only from showing until done.
void TBackImageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!dropTarget_) {
        dropTarget_ = new TFileDD(pnlCard);
        dropTarget_->OnDropFiles = [this](const QStringList& files, DropKeyState, Qt::DropAction&,
                                          const QPoint&) {
            // Only the first of several dropped files is taken.
            if (!files.isEmpty())
                takePicture(files.first());
        };
    } else {
        dropTarget_->RegisterTarget(pnlCard);
    }
    receiver_->listen();
}

// Whatever the result, a picture mode that renders empty falls back to none before the dialog
// closes.
void TBackImageDialog::done(int result) {
    const std::uint8_t mode = BackImage->GetMode();
    if (mode >= BackFitted && mode <= BackTiled && rendersEmpty())
        BackImage->SetMode(BackNone);
    if (dropTarget_)
        dropTarget_->RevokeTarget();
    receiver_->close();
    QDialog::done(result);
}
