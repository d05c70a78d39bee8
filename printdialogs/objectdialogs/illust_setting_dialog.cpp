/*
 * Runs a three-tab dialog that edits a working TIllustRect, copied from a picture by LoadFrame,
 * with the same three zoom buttons under each tab. The direction page flips or turns the picture,
 * the mask page picks a shape thumbnail or a transparent colour, and the frame page edits its
 * frame. A HookedBox inside a scroll area paints the preview by calling the dialog, and its mouse
 * handlers drag the mask placement or pick a colour from the painted pixels. An event filter on
 * the scroll areas uses arrow keys to move the thumbnail selection and wheel turns to scroll. The
 * zoom and the open tab are read from the settings file at construction and written back in the
 * destructor.
 */
#include "printdialogs/objectdialogs/illust_setting_dialog.h"

#include "base/colorref.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/window_helpers.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/controls/option_captions.h"
#include "common/controls/paint_panel.h"
#include "common/controls/radio_group.h"
#include "layoutobjects/imaging/mask_files.h"
#include "layoutobjects/objects/illust_rect.h"
#include "platform/ini_file.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "printdialogs/objectdialogs/frame_page.h"
#include "printdialogs/objectdialogs/object_dialog_layout.h"
#include "printdialogs/objectdialogs/picture_direction_page.h"
#include "printdialogs/objectdialogs/preview_fitting.h"
#include "printdialogs/objectdialogs/word_setting_dialog_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

namespace {

constexpr HelpTopic HelpContextPicture = HelpTopic::IllustSetting;
constexpr HelpTopic HelpContextFrame = HelpTopic::IllustFrame;
// Tab indexes follow the order of the addTab calls in the constructor: 0 direction, 1 mask, 2
// frame.
constexpr int FramePageIndex = 2;
constexpr int MaskPageIndex = 1;
// Thumbnail size and spacing before ScaleToScreenDpi; the layout uses the scaled values, while the
// thumbnail images are rendered at the unscaled size.
constexpr int ThumbnailCell = 62;
constexpr int ThumbnailGap = 8;
// Key in the DESIGN section under which the zoom index is kept between runs.
const char* const RatioKey = "IllustSetRatio";

// A plain widget whose painting and mouse go to the dialog.
class HookedBox : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> OnPaint;
    std::function<void(QMouseEvent&)> OnPress;
    std::function<void(QMouseEvent&)> OnMove;
    std::function<void(QMouseEvent&)> OnRelease;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        if (OnPaint)
            OnPaint(canvas);
    }
    void mousePressEvent(QMouseEvent* event) override { call(OnPress, *event); }
    void mouseMoveEvent(QMouseEvent* event) override { call(OnMove, *event); }
    void mouseReleaseEvent(QMouseEvent* event) override { call(OnRelease, *event); }

private:
    // A mouse callback runs wrapped in RunReporting, while painting calls its callback directly;
    // an unset callback leaves the event unhandled.
    static void call(const std::function<void(QMouseEvent&)>& handler, QMouseEvent& event) {
        if (handler)
            TZelmotApplication::RunReporting([&] { handler(event); });
    }
};

// Renders one mask shape on a white square of the given side; the box's drawImage later stretches
// it to the box rectangle, so side need not match the box.
QImage thumbnailOf(const QString& maskFile, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    DrawMaskShape(maskFile, canvas, QRectF(0, 0, side, side));
    return image;
}

// The placement's outline and its eight handles, drawn so that drawing them again removes them.
void drawPlacement(QPainter& canvas, const TRect& r) {
    // save and restore keep the XOR mode and the dotted pen from affecting later drawing on the
    // same painter.
    canvas.save();
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    canvas.setPen(QPen(QColor(255, 255, 0), 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    // The 7-pixel squares are centred on the left edge, the middle and the last pixel column
    // (Right - 1), and the same for rows; for example, Left 10 and width 40 give x origins 7 and
    // 27.
    const int xs[] = {r.Left - 3, r.Left + r.Width() / 2 - 3, r.Right - 4};
    const int ys[] = {r.Top - 3, r.Top + r.Height() / 2 - 3, r.Bottom - 4};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1)
                canvas.fillRect(xs[i], ys[j], 7, 7, QColor(255, 255, 0));
    canvas.restore();
}

} // namespace

TIllustSettingDialog::TIllustSettingDialog(QWidget* owner)
    : QDialog(owner), WorkRect(std::make_unique<TIllustRect>()),
      pageMemory_(programSettingsFile(), "DESIGN", "IllustSet") {
    setWindowTitle(QStringLiteral("イラストの表示設定"));
    pgcSetting = named<QTabWidget>("pgcSetting", this);
    pgcSetting->addTab(withZoomButtons(buildDirectionPage(), 0), QStringLiteral("画像の向き"));
    pgcSetting->addTab(withZoomButtons(buildMaskPage(), 1), QStringLiteral("型抜き・透明化"));
    pgcSetting->addTab(withZoomButtons(buildFramePage(), 2), QStringLiteral("飾り枠"));

    const ObjectDialogParts parts = layOutObjectDialog(*this, pgcSetting);
    btnOK = parts.btnOK;
    btnCancel = parts.btnCancel;
    // The preview scrolls over a picture larger than itself.
    sbxPreview = named<QScrollArea>("sbxPreview", parts.pnlPreview);
    sbxPreview->setFrameShape(QFrame::NoFrame);
    sbxPreview->setBackgroundRole(QPalette::Base);
    sbxPreview->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    sbxPreview->setFocusPolicy(Qt::StrongFocus);
    auto* previewBox = named<HookedBox>("pbxPreview", sbxPreview);
    // Mouse tracking delivers moves without a button pressed, so the cursor can change over the
    // placement handles.
    previewBox->setMouseTracking(true);
    previewBox->setAutoFillBackground(true);
    QPalette white = previewBox->palette();
    white.setColor(QPalette::Window, Qt::white);
    previewBox->setPalette(white);
    // Only a left press starts a drag or a colour pick; moves pass on the left-button and Shift
    // state.
    previewBox->OnPaint = [this](QPainter& canvas) { pbxPreviewPaint(canvas); };
    previewBox->OnPress = [this](QMouseEvent& event) {
        if (event.button() == Qt::LeftButton)
            pbxPreviewMouseDown(event.position().toPoint());
    };
    previewBox->OnMove = [this](QMouseEvent& event) {
        pbxPreviewMouseMove(event.position().toPoint(), event.buttons() & Qt::LeftButton,
                            event.modifiers() & Qt::ShiftModifier);
    };
    previewBox->OnRelease = [this](QMouseEvent&) { pbxPreviewMouseUp(); };
    pbxPreview = previewBox;
    sbxPreview->setWidget(pbxPreview);
    // Not resizable, because placeWorkRect sets the box size itself; a box larger than the area is
    // what lets the preview scroll.
    sbxPreview->setWidgetResizable(false);
    auto* previewLayout = new QVBoxLayout(parts.pnlPreview);
    previewLayout->setContentsMargins(1, 1, 1, 1);
    previewLayout->addWidget(sbxPreview);
    // The filter watches the viewport for wheel turns and the area itself for Leave, which clears
    // the hover cursor.
    sbxPreview->viewport()->installEventFilter(this);
    sbxPreview->installEventFilter(this);

    connectHandlers();
    setUpEnterKeys();
    // The stored zoom sets only the buttons here; showEvent applies it to the preview once the
    // scroll area has its shown size.
    zoom_ = TIllustSettingDialogRules::StoredZoom(
        IniFile(programSettingsFile()).ReadInteger("DESIGN", RatioKey, 0));
    showZoomButtons();
    // pgcSettingChange is called directly because currentChanged does not fire when the restored
    // index equals the current one, and the help context must still be set.
    pgcSetting->setCurrentIndex(pageMemory_.load(pgcSetting->count()));
    pgcSettingChange();
}

TIllustSettingDialog::~TIllustSettingDialog() {
    pageMemory_.store(pgcSetting->currentIndex());
    // The zoom is written as its enum value and read back through StoredZoom at the next
    // construction.
    IniFile(programSettingsFile()).WriteInteger("DESIGN", RatioKey, zoom_);
}

// Wraps a page with three checkable zoom buttons under it and keeps them in zoomButtons[page];
// page indexes the name table, so it must be 0 to 2. The buttons are not auto-exclusive, because
// showZoomButtons sets the checked state on every trio at once.
QWidget* TIllustSettingDialog::withZoomButtons(QWidget* content, int page) {
    static const char* const names[3][3] = {{"sbtnJust1", "sbtnFullScale1", "sbtnDouble1"},
                                            {"sbtnJust2", "sbtnFullScale2", "sbtnDouble2"},
                                            {"sbtnJust3", "sbtnFullScale3", "sbtnDouble3"}};
    static const char16_t* const captions[3] = {u"全体", u"ｘ１", u"ｘ２"};
    auto* pageWidget = new QWidget;
    auto* trio = new QHBoxLayout;
    trio->addStretch();
    for (int tag = 0; tag < 3; ++tag) {
        auto* button = named<QToolButton>(names[page][tag], pageWidget);
        button->setText(QString::fromUtf16(captions[tag]));
        button->setCheckable(true);
        button->setAutoExclusive(false);
        button->setMinimumWidth(44);
        zoomButtons[page][tag] = button;
        trio->addWidget(button);
    }
    auto* layout = new QVBoxLayout(pageWidget);
    layout->addWidget(content, 1);
    layout->addLayout(trio);
    return pageWidget;
}

// Keeps pointers to the direction page's controls so the Enter-key setup and the reverse and
// rotate handlers of this dialog can reach them.
QWidget* TIllustSettingDialog::buildDirectionPage() {
    auto* page = new TPictureDirectionPage(TPictureDirectionPage::MirrorOrder::LeftRightFirst);
    directionPage_ = page;
    rbHorz = page->rbHorz;
    rbVert = page->rbVert;
    bbtnReverse = page->bbtnReverse;
    rbL90 = page->rbL90;
    rbR90 = page->rbR90;
    rb180 = page->rb180;
    bbtnRotate = page->bbtnRotate;
    return page;
}

QWidget* TIllustSettingDialog::buildMaskPage() {
    auto* page = new QWidget;
    auto* display = named<QGroupBox>("gbxDisplay", page, QStringLiteral("表示"));
    rbNone = named<QRadioButton>("rbNone", display, QStringLiteral("そのまま"));
    rbMask = named<QRadioButton>("rbMask", display, QStringLiteral("型抜き"));
    rbTransparent = named<QRadioButton>("rbTransparent", display, QStringLiteral("透明色の指定"));
    makeRadioGroup(display, displayButtons());
    auto* displayLayout = new QHBoxLayout(display);
    for (QRadioButton* button : displayButtons())
        displayLayout->addWidget(button);

    sbxMask = named<QScrollArea>("sbxMask", page);
    sbxMask->setFocusPolicy(Qt::StrongFocus);
    sbxMask->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height fits two thumbnail rows with three gaps, plus the horizontal scroll bar and 4
    // pixels; the width shows four columns with five gaps. With the vertical bar off, the strip
    // scrolls only sideways.
    sbxMask->setFixedHeight(ScaleToScreenDpi(2 * ThumbnailCell + 3 * ThumbnailGap, true) +
                            sbxMask->horizontalScrollBar()->sizeHint().height() + 4);
    sbxMask->setFixedWidth(ScaleToScreenDpi(4 * ThumbnailCell + 5 * ThumbnailGap, true));
    sbxMask->installEventFilter(this);
    sbxMask->viewport()->installEventFilter(this);
    buildThumbnails();
    lblMaskNote =
        named<QLabel>("lblMaskNote", page, QStringLiteral("※切り抜き位置はドラッグで調整できます"));

    lblTransparentColor = named<QLabel>("lblTransparentColor", page, QStringLiteral("透明色："));
    pnlTransparentColor = makeColorPanel("pnlTransparentColor", page);
    lblTransparentNote =
        named<QLabel>("lblTransparentNote", page, QStringLiteral("(画像をクリックしてください)"));
    auto* colour = new QHBoxLayout;
    colour->addWidget(lblTransparentColor);
    colour->addWidget(pnlTransparentColor);
    colour->addWidget(lblTransparentNote);
    colour->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(display);
    layout->addWidget(sbxMask);
    layout->addWidget(lblMaskNote);
    layout->addLayout(colour);
    layout->addStretch();
    return page;
}

QWidget* TIllustSettingDialog::buildFramePage() {
    framePage = new TFramePage(FrameColorDialog::KeepingCustomColors);
    framePage->setObjectName(QStringLiteral("framePage"));
    return framePage;
}

// Adds one box per mask file, placed by ThumbnailPosition. thumbnails_ and thumbnailBoxes_ share
// the index k with MaskFileList. Each box paints its cached image with a thick red frame when k is
// the selected mask and a thin grey one otherwise, and a press on it selects it.
void TIllustSettingDialog::buildThumbnails() {
    const int cell = ScaleToScreenDpi(ThumbnailCell, true);
    const int gap = ScaleToScreenDpi(ThumbnailGap, true);
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("pnlMaskStrip"));
    const QStringList& masks = MaskFileList();
    for (int k = 0; k < masks.size(); ++k) {
        thumbnails_.push_back(thumbnailOf(masks[k], ThumbnailCell));
        auto* box = new HookedBox(strip);
        box->setObjectName(QStringLiteral("pbxMask%1").arg(k));
        box->setGeometry(
            QRect(TIllustSettingDialogRules::ThumbnailPosition(k, cell, gap), QSize(cell, cell)));
        box->OnPaint = [this, k, box](QPainter& canvas) {
            const QRect all = box->rect();
            canvas.drawImage(all, thumbnails_[static_cast<std::size_t>(k)]);
            if (k == selectedMask_) {
                canvas.setPen(QPen(QColor(255, 0, 0), 3));
                canvas.drawRect(all.adjusted(1, 1, -2, -2));
            } else {
                canvas.setPen(QPen(QColor(128, 128, 128), 1));
                canvas.drawRect(all.adjusted(0, 0, -1, -1));
            }
        };
        box->OnPress = [this, k](QMouseEvent&) { MaskThumbnailPress(k); };
        thumbnailBoxes_.push_back(box);
    }
    // The strip as wide as its filled columns, an odd last thumbnail beyond it, as it was.
    const int columns = (static_cast<int>(masks.size()) + 1) / 2;
    // The width is the larger of StripWidth and the width of ceil(n/2) columns; for example, 7
    // masks give 4 columns and (4 + 1) * gap + 4 * cell.
    strip->setFixedSize(
        std::max(TIllustSettingDialogRules::StripWidth(static_cast<int>(masks.size()), cell, gap),
                 (columns + 1) * gap + columns * cell),
        2 * cell + 3 * gap);
    sbxMask->setWidget(strip);
    // One arrow step on the scroll bar moves half a column.
    sbxMask->horizontalScrollBar()->setSingleStep((cell + gap) / 2);
}

QList<QRadioButton*> TIllustSettingDialog::displayButtons() const {
    return {rbNone, rbMask, rbTransparent};
}

// Each tag is cast straight to Zoom in ZoomClick and compared with zoom_ in showZoomButtons, so
// the button order must match the Zoom values.
void TIllustSettingDialog::connectHandlers() {
    for (auto& trio : zoomButtons)
        for (int tag = 0; tag < 3; ++tag)
            connectHandler(trio[tag], &QToolButton::clicked, this, [this, tag] { ZoomClick(tag); });
    connectHandler(bbtnReverse, &QPushButton::clicked, this,
                   &TIllustSettingDialog::bbtnReverseClick);
    connectHandler(bbtnRotate, &QPushButton::clicked, this, &TIllustSettingDialog::bbtnRotateClick);
    for (QRadioButton* button : displayButtons())
        connectHandler(button, &QRadioButton::clicked, this,
                       [this, button] { rbDisplayClick(button); });
    connectHandler(pgcSetting, &QTabWidget::currentChanged, this,
                   &TIllustSettingDialog::pgcSettingChange);
    // The frame page writes into WorkRect's frame itself, so only a repaint is needed here.
    framePage->OnChange = [this] { pbxPreview->update(); };
}

// Enter moves the focus on from these controls. The mirror buttons lead to whichever turn button
// is checked, the turn buttons and the background box lead to OK, and the width list leads to the
// background box.
void TIllustSettingDialog::setUpEnterKeys() {
    moveFocusOnEnter({rbNone, rbMask, rbTransparent, framePage->cbxLineCount, framePage->cbxCorner,
                      framePage->ckbFrame});
    const auto checkedTurn = [this]() -> QWidget* { return directionPage_->CheckedTurnButton(); };
    focusOnEnter(rbHorz, checkedTurn);
    focusOnEnter(rbVert, checkedTurn);
    for (QWidget* control :
         {static_cast<QWidget*>(rbL90), static_cast<QWidget*>(rbR90), static_cast<QWidget*>(rb180),
          static_cast<QWidget*>(framePage->ckbBack)})
        focusOnEnter(control, [this] { return btnOK; });
    focusOnEnter(framePage->cbxLineWidth, [this] { return framePage->ckbBack; });
}

// Copies the picture and moves its rectangle to the origin, keeping width and height.
void TIllustSettingDialog::LoadFrame(const TIllustRect& picture) {
    WorkRect->Assign(picture);
    const TRect rect = WorkRect->GetRect();
    WorkRect->SetRect({0, 0, rect.Width(), rect.Height()});
    selectedMask_ = 0;
    const QImage& bitmap = WorkRect->GetBitmap();
    // The transparent-colour panel starts at the bitmap's bottom-left pixel, unless a stored
    // transparent colour replaces it below.
    if (!bitmap.isNull())
        showPanelColor(*pnlTransparentColor,
                       colorRefFromColor(bitmap.pixelColor(0, bitmap.height() - 1)));
    // A shape index of 0 or more selects mask mode; otherwise a set transparent colour selects
    // transparent mode; otherwise no mode is used.
    QRadioButton* mode = rbNone;
    if (WorkRect->GetShapeIndex() >= 0) {
        selectedMask_ = WorkRect->GetShapeIndex();
        mode = rbMask;
    } else if (WorkRect->GetTransparentColor() != NoTransparentColor) {
        showPanelColor(*pnlTransparentColor,
                       static_cast<COLORREF>(WorkRect->GetTransparentColor()));
        mode = rbTransparent;
    }
    mode->setChecked(true);
    // Called directly because setChecked does not emit clicked; it shows the mode's controls and
    // writes the mode back into WorkRect.
    rbDisplayClick(mode);
    framePage->LoadFrame(WorkRect->GetFrame());
}

void TIllustSettingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the first control of the open tab: the vertical mirror button, the checked
    // display button, or the frame check box.
    switch (pgcSetting->currentIndex()) {
    case 0:
        rbVert->setFocus();
        break;
    case MaskPageIndex:
        for (QRadioButton* button : displayButtons())
            if (button->isChecked())
                button->setFocus();
        break;
    default:
        framePage->ckbFrame->setFocus();
        break;
    }
    // ZoomClick runs again so the zoom factor uses the preview area's size once the dialog is
    // shown.
    ZoomClick(zoom_);
}

void TIllustSettingDialog::pgcSettingChange() {
    setHelpContext(*this, pgcSetting->currentIndex() == FramePageIndex ? HelpContextFrame
                                                                       : HelpContextPicture);
}

// Scrolls back to the origin, takes the factor from ZoomFactor with the preview height and the
// working rectangle, and then placeWorkRect recomputes the screen rectangle and the box size.
void TIllustSettingDialog::ZoomClick(int tag) {
    zoom_ = static_cast<TIllustSettingDialogRules::Zoom>(tag);
    sbxPreview->horizontalScrollBar()->setValue(0);
    sbxPreview->verticalScrollBar()->setValue(0);
    showZoomButtons();
    WorkRect->SetZoom(
        TIllustSettingDialogRules::ZoomFactor(zoom_, sbxPreview->height(), WorkRect->GetRect()));
    placeWorkRect();
}

// Every page's trio shows the current zoom pressed.
void TIllustSettingDialog::showZoomButtons() {
    for (auto& trio : zoomButtons)
        for (int tag = 0; tag < 3; ++tag) {
            trio[tag]->setChecked(tag == zoom_);
            paintOptionCaption(*trio[tag], tag == zoom_);
        }
}

// CentredInBox places the zoomed picture in the preview area, and PaintBoxSize sizes the paint
// box; a picture larger than the area gives a larger box that scrolls.
void TIllustSettingDialog::placeWorkRect() {
    const TRect screen = WorkRect->GetScreenRect();
    const QSize box = sbxPreview->size();
    WorkRect->SetScreenRect(
        TIllustSettingDialogRules::CentredInBox(box, screen.Width(), screen.Height()));
    pbxPreview->setGeometry(QRect(QPoint(0, 0), TIllustSettingDialogRules::PaintBoxSize(
                                                    box, screen.Width(), screen.Height())));
    pbxPreview->update();
}

void TIllustSettingDialog::bbtnReverseClick() {
    WorkRect->Flip(directionPage_->ChosenFlip());
    pbxPreview->update();
}

// A quarter turn swaps width and height, so the rectangle is transposed and the preview is
// rescrolled and placed again; a half turn keeps the size and only repaints.
void TIllustSettingDialog::bbtnRotateClick() {
    const std::uint8_t turn = directionPage_->ChosenTurn();
    WorkRect->Rotate(turn);
    if (turn != BitmapTurn::Half) {
        WorkRect->SetRect(TWordSettingDialogRules::Transposed(WorkRect->GetRect()));
        sbxPreview->horizontalScrollBar()->setValue(0);
        sbxPreview->verticalScrollBar()->setValue(0);
        placeWorkRect();
    }
    pbxPreview->update();
}

void TIllustSettingDialog::showMaskModeControls() {
    const bool mask = rbMask->isChecked();
    const bool transparent = rbTransparent->isChecked();
    sbxMask->setVisible(mask);
    lblMaskNote->setVisible(mask);
    lblTransparentColor->setVisible(transparent);
    pnlTransparentColor->setVisible(transparent);
    lblTransparentNote->setVisible(transparent);
}

// Mask mode writes the selected shape index, transparent mode writes the panel's colour, and no
// mode clears both, with -1 for the shape.
void TIllustSettingDialog::rbDisplayClick(QRadioButton* button) {
    paintChosenOption(*button, {rbNone, rbMask, rbTransparent});
    showMaskModeControls();
    if (button == rbMask) {
        WorkRect->SetShapeIndex(selectedMask_);
    } else if (button == rbTransparent) {
        WorkRect->SetTransparentColor(static_cast<std::int32_t>(panelColor(*pnlTransparentColor)));
    } else {
        WorkRect->SetShapeIndex(-1);
        WorkRect->SetTransparentColor(NoTransparentColor);
    }
    pbxPreview->update();
}

// Reselecting the current mask does nothing; otherwise every thumbnail repaints so that the old
// and new frames change.
void TIllustSettingDialog::selectMask(int index) {
    if (index == selectedMask_)
        return;
    selectedMask_ = index;
    for (QWidget* box : thumbnailBoxes_)
        box->update();
    WorkRect->SetShapeIndex(index);
    pbxPreview->update();
}

void TIllustSettingDialog::MaskThumbnailPress(int index) {
    sbxMask->setFocus();
    selectMask(index);
}

bool TIllustSettingDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == sbxMask || watched == sbxMask->viewport()) &&
        event->type() == QEvent::KeyPress) {
        // Arrow keys on the thumbnail strip move the selection through MovedSelection and then
        // scroll so the new thumbnail shows. They are consumed even when nothing moves, so the
        // scroll area never scrolls on them itself.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            const int last = static_cast<int>(thumbnailBoxes_.size()) - 1;
            const int moved = TIllustSettingDialogRules::MovedSelection(selectedMask_, last, key);
            // last is -1 when there are no masks, and then no selection is made.
            if (moved != selectedMask_ && last >= 0) {
                selectMask(moved);
                QScrollBar* bar = sbxMask->horizontalScrollBar();
                bar->setValue(TIllustSettingDialogRules::ScrollToShow(
                    moved, ScaleToScreenDpi(ThumbnailCell, true),
                    ScaleToScreenDpi(ThumbnailGap, true), bar->value(),
                    sbxMask->viewport()->width()));
            }
            return true;
        }
    }
    if (event->type() == QEvent::Wheel &&
        (watched == sbxMask->viewport() || watched == sbxPreview->viewport())) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // One wheel notch is 120 units; for example, one notch up on the preview, with 3 wheel
        // lines and a single step of 20, moves the bar 60 toward the start.
        const int notches = wheel->angleDelta().y() / 120;
        // The strip scrolls one step per notch and only sideways; the preview uses its vertical
        // bar when that bar shows, and the horizontal one otherwise.
        QScrollArea* area = watched == sbxMask->viewport() ? sbxMask : sbxPreview;
        QScrollBar* bar = area == sbxPreview && area->verticalScrollBar()->isVisible()
                              ? area->verticalScrollBar()
                              : area->horizontalScrollBar();
        const int lines = area == sbxPreview ? QApplication::wheelScrollLines() : 1;
        if (bar->isVisible())
            bar->setValue(bar->value() - notches * lines * bar->singleStep());
        return true;
    }
    // Leaving the preview clears the cursor that mouse moves set over the handles.
    if (watched == sbxPreview && event->type() == QEvent::Leave)
        pbxPreview->unsetCursor();
    return QDialog::eventFilter(watched, event);
}

// Draws the picture at the box origin. A frame with neither border nor fill gets an outline so the
// picture's edge still shows, and in mask mode the placement and its handles are drawn over it.
void TIllustSettingDialog::pbxPreviewPaint(QPainter& canvas) {
    WorkRect->Draw(canvas, 0, 0);
    const TRectFrame& frame = WorkRect->GetFrame();
    if (!frame.GetBorder() && !frame.GetFill())
        drawPreviewOutline(canvas, WorkRect->GetScreenRect());
    if (rbMask->isChecked())
        drawPlacement(canvas, WorkRect->GetPlacementScreenRect());
}

// In mask mode, a press where the placement cursor is not the arrow starts a drag, moving the
// placement for the move cursor and sizing it otherwise; any other press in mask mode does
// nothing.
void TIllustSettingDialog::pbxPreviewMouseDown(const QPoint& point) {
    sbxPreview->setFocus();
    if (rbMask->isChecked()) {
        dragCursor_ = WorkRect->GetPlacementCursor(point.x(), point.y());
        if (dragCursor_ != Qt::ArrowCursor)
            drag_.Press(point, dragCursor_ == Qt::SizeAllCursor,
                        WorkRect->GetPlacementHitZone(point.x(), point.y()));
        return;
    }
    // In transparent mode on the mask tab, a press inside the picture takes the painted pixel
    // under the point, as shown on screen, as the transparent colour.
    if (pgcSetting->currentIndex() == MaskPageIndex && rbTransparent->isChecked() &&
        RectContains(WorkRect->GetScreenRect(), point.x(), point.y())) {
        const QColor colour =
            pbxPreview->grab(QRect(point, QSize(1, 1))).toImage().pixelColor(0, 0);
        const COLORREF picked = colorRefFromColor(colour);
        showPanelColor(*pnlTransparentColor, picked);
        WorkRect->SetTransparentColor(static_cast<std::int32_t>(picked));
        pbxPreview->update();
    }
}

// Without the left button, only the hover cursor follows the mouse; with it, a drag started on
// press moves or sizes the placement through drag_.Step, with Shift passed along.
void TIllustSettingDialog::pbxPreviewMouseMove(const QPoint& point, bool leftButton, bool shift) {
    if (!rbMask->isChecked())
        return;
    if (!leftButton) {
        pbxPreview->setCursor(WorkRect->GetPlacementCursor(point.x(), point.y()));
        return;
    }
    if (dragCursor_ == Qt::ArrowCursor)
        return;
    drag_.SetDragging(true);
    WorkRect->SetPlacementScreenRect(drag_.Step(WorkRect->GetPlacementScreenRect(), point, shift));
    pbxPreview->update();
}

// On release, PlacementDrag::Released adjusts the placement against the picture's screen
// rectangle, and then the drag state and cursor are reset.
void TIllustSettingDialog::pbxPreviewMouseUp() {
    if (!drag_.Dragging())
        return;
    WorkRect->SetPlacementScreenRect(
        PlacementDrag::Released(WorkRect->GetPlacementScreenRect(), WorkRect->GetScreenRect()));
    drag_.SetDragging(false);
    dragCursor_ = Qt::ArrowCursor;
    pbxPreview->update();
}
