/*
 * Shows one page of the table print in a window of its own, with page buttons, a zoom step chosen
 * from a combo box or a right-click menu, hand dragging and key scrolling, and a status bar for
 * the zoom and a column-fit note. RenderPage asks the link for the layout and source, renders the
 * current page into page_ with the printer's metrics, and the panel's paint event draws page_
 * scaled to the panel. appliedZoom_ holds the last zoom step applied, and -1 forces the next
 * ApplyZoom to size the panel again; shown_ keeps ApplyZoom idle until the window is shown. The
 * window place and the zoom step are read from the program settings file on construction and
 * written back on destruction, and the link is told when the window is shown or closed.
 */
#include "exchange/listprint/list_print_preview.h"

#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/app/window_place.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/resource_glyphs.h"
#include "common/text/text_helpers.h"
#include "exchange/listprint/list_print_page_rules.h"
#include "platform/ini_file.h"
#include "platform/printing/printer_service.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The size handed to the window-place format for the preview's section.
constexpr int DefaultWidth = 960;
constexpr int DefaultHeight = 720;
constexpr WindowPlaceFormat PreviewPlace{TListPrintPreview::Section, true,
                                         QSize(DefaultWidth, DefaultHeight)};

// The button has no parent here; adding it to the layout that is set on the window reparents it.
QToolButton* pageButton(const char* name, const char* glyph, const char* hint) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    setGlyph(*button, QString::fromLatin1(glyph));
    button->setToolTip(QString::fromUtf8(hint));
    button->setAutoRaise(true);
    return button;
}

} // namespace

// The controls must exist before the settings set the combo's step, and the page is rendered
// before the zoom is applied, which happens from showEvent.
TListPrintPreview::TListPrintPreview(TListPrintPreviewLink& link, QWidget* owner)
    : QWidget(owner, Qt::Window), link_(link) {
    setWindowTitle(QString::fromUtf8(Caption));
    // Closing destroys the window, so the destructor saves the settings on each close.
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own over the list print: F1 opens the preview's page, not the list print's.
    setHelpContext(*this, HelpTopic::ListPrintPreview);
    buildControls();
    LoadWindowSettings();
    RenderPage();
}

TListPrintPreview::~TListPrintPreview() {
    SaveWindowSettings();
}

void TListPrintPreview::buildControls() {
    sbtnFirst = pageButton("sbtnFirst", "LEFTEND", "先頭のデータ");
    sbtnPrior = pageButton("sbtnPrior", "LEFT", "１つ前のデータ");
    sbtnNext = pageButton("sbtnNext", "RIGHT", "次のデータ");
    sbtnLast = pageButton("sbtnLast", "RIGHTEND", "最後のデータ");
    lblNowPage = new QLabel;
    lblNowPage->setObjectName("lblNowPage");
    lblTotalPage = new QLabel;
    lblTotalPage->setObjectName("lblTotalPage");
    cbxZoom = new QComboBox;
    cbxZoom->setObjectName("cbxZoom");
    // The filter turns Enter in the combo into a move to the close button.
    cbxZoom->installEventFilter(this);
    for (int i = 0; i < ZoomStepCount; ++i)
        cbxZoom->addItem(ZoomStepCaption(i));
    btnClose = new QPushButton(QString::fromUtf8("閉じる"));
    btnClose->setObjectName("btnClose");
    btnClose->setShortcut(Qt::Key_Escape);

    auto* top = new QHBoxLayout;
    for (QToolButton* button : {sbtnFirst, sbtnPrior, sbtnNext, sbtnLast})
        top->addWidget(button);
    top->addSpacing(8);
    top->addWidget(lblNowPage);
    top->addWidget(new QLabel(QStringLiteral("/")));
    top->addWidget(lblTotalPage);
    top->addStretch();
    top->addWidget(new QLabel(QString::fromUtf8("倍率：")));
    top->addSpacing(8);
    top->addWidget(cbxZoom);
    top->addSpacing(16);
    top->addWidget(btnClose);
    top->addSpacing(16);

    // The panel sits on a canvas that the scroll area does not resize, so ApplyZoom sets the
    // canvas size itself from the panel's position and size.
    pnlImage = new QWidget;
    pnlImage->setObjectName("pnlImage");
    pnlImage->setCursor(Qt::OpenHandCursor);
    pnlImage->installEventFilter(this);
    auto* canvas = new QWidget; // the page plus a 20-pixel margin right of and below it
    pnlImage->setParent(canvas);
    sbxPreview = new QScrollArea;
    sbxPreview->setObjectName("sbxPreview");
    sbxPreview->setWidget(canvas);
    sbxPreview->setWidgetResizable(false);
    sbxPreview->setFocusPolicy(Qt::StrongFocus);
    // The filter on the scroll area handles the arrow and page keys; the one on its viewport gives
    // it focus on a click.
    sbxPreview->installEventFilter(this);
    sbxPreview->viewport()->installEventFilter(this);
    stbarInfo = new QStatusBar;
    stbarInfo->setSizeGripEnabled(true);
    lblZoomInfo = new QLabel;
    lblZoomInfo->setMinimumWidth(ScaleToScreenDpi(90, true));
    lblColumnFit = new QLabel;
    lblColumnFit->setObjectName("lblColumnFit");
    lblColumnFit->setStyleSheet(QStringLiteral("color: red"));
    // A long list of columns is cut by the bar, not widening the window; its tip shows it all.
    lblColumnFit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stbarInfo->addWidget(lblColumnFit, 1);
    stbarInfo->addPermanentWidget(lblZoomInfo);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addLayout(top);
    layout->addWidget(sbxPreview, 1);
    layout->addWidget(stbarInfo);
    setMinimumSize(520, 260);

    // Prior and Next can ask for a page out of range; movePage clamps it.
    connect(sbtnFirst, &QToolButton::clicked, this, [this] { movePage(1); });
    connect(sbtnPrior, &QToolButton::clicked, this, [this] { movePage(currentPage_ - 1); });
    connect(sbtnNext, &QToolButton::clicked, this, [this] { movePage(currentPage_ + 1); });
    connect(sbtnLast, &QToolButton::clicked, this, [this] { movePage(page_.pageCount); });
    connect(cbxZoom, &QComboBox::activated, this, &TListPrintPreview::chooseZoom);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void TListPrintPreview::LoadWindowSettings() {
    const IniFile ini(programSettingsFile());
    restoreWindowPlace(*this, ini, PreviewPlace);
    const int zoom = ini.ReadInteger(Section, "Zoom", 0);
    // A stored step outside 0..7 falls back to the fit step.
    cbxZoom->setCurrentIndex(zoom >= 0 && zoom < ZoomStepCount ? zoom : 0);
    // -1 makes the first ApplyZoom compute and apply the chosen step.
    appliedZoom_ = -1;
}

void TListPrintPreview::SaveWindowSettings() {
    IniFile ini(programSettingsFile());
    storeWindowPlace(*this, ini, PreviewPlace);
    // -1, when no step was applied, is stored as the fit step 0.
    ini.WriteInteger(Section, "Zoom", std::max(appliedZoom_, 0));
}

void TListPrintPreview::RenderPage() {
    const TListPrintLayout layout = link_.PreviewLayout();
    const TListPrintSource source = link_.PreviewSource(layout);
    // At least page 1 is asked for, and currentPage_ then takes the page number the rendering
    // reports.
    RenderListPrintPreviewPage(page_, source, printerService().metrics(), std::max(currentPage_, 1),
                               programState().ProtectedDataAccessible());
    currentPage_ = page_.page;
    const QString fitNote = ListPrintColumnFitNote(page_.columnFit, source.order, source.table);
    lblColumnFit->setText(fitNote);
    lblColumnFit->setToolTip(fitNote);
    UpdateNavigation();
    // Schedules the panel's paint event, which the event filter draws.
    pnlImage->update();
}

void TListPrintPreview::UpdateNavigation() {
    sbtnFirst->setEnabled(currentPage_ > 1);
    sbtnPrior->setEnabled(currentPage_ > 1);
    sbtnNext->setEnabled(currentPage_ < page_.pageCount);
    sbtnLast->setEnabled(currentPage_ < page_.pageCount);
    lblNowPage->setText(QString::number(currentPage_));
    lblTotalPage->setText(QString::number(page_.pageCount));
}

// With no pages nothing happens; with five pages a request for page 6 shows page 5 and one for
// page 0 shows page 1.
void TListPrintPreview::movePage(int page) {
    if (page_.pageCount <= 0)
        return;
    currentPage_ = std::clamp(page, 1, page_.pageCount);
    RenderPage();
}

// Starts again at page 1 under a wait cursor. appliedZoom_ of -1 makes ApplyZoom size the panel
// for the new page's paper, and shown_ is set so that ApplyZoom runs even before the window is
// shown.
void TListPrintPreview::Rebuild() {
    const WaitCursor wait;
    shown_ = false;
    appliedZoom_ = -1;
    currentPage_ = 1;
    RenderPage();
    shown_ = true;
    ApplyZoom();
}

void TListPrintPreview::chooseZoom(int index) {
    // Keeps the combo in step when the zoom is chosen from the right-click menu.
    if (cbxZoom->currentIndex() != index)
        cbxZoom->setCurrentIndex(index);
    // The same fixed step is skipped, keeping the scroll position; the fit step is always applied
    // again because it depends on the window's size.
    if (index == appliedZoom_ && index != 0)
        return;
    ApplyZoom();
}

// The factor and panel size are computed only for a new step or the fit step; the position and
// canvas are computed on every call. Example: at 100 % a paper of 794 × 1123 in a viewport of 1000
// × 600 is placed at (103, 20) on a canvas of 917 × 1163. The fit factor is taken from the whole
// scroll area's size, while the position uses the viewport's.
void TListPrintPreview::ApplyZoom() {
    if (!shown_)
        return;
    const QSize client = sbxPreview->viewport()->size();
    const int chosen = cbxZoom->currentIndex();
    if (appliedZoom_ == 0 || appliedZoom_ != chosen) {
        const double factor = PreviewZoomFactor(chosen, sbxPreview->size(), page_.paper);
        pnlImage->resize(PreviewPanelSize(page_.paper, factor));
        // The factor shows as a rounded percentage, so a fit factor of 0.62 shows 62 %.
        lblZoomInfo->setText(QString::asprintf("  %s %d%%",
                                               QString::fromUtf8("表示：").toUtf8().constData(),
                                               static_cast<int>(RoundHalfAway(factor * 100.0L))));
        appliedZoom_ = chosen;
    }
    const QPoint at = PreviewPanelPosition(client, pnlImage->size());
    pnlImage->move(at);
    sbxPreview->widget()->resize(at.x() + pnlImage->width() + PreviewMargin,
                                 at.y() + pnlImage->height() + PreviewMargin);
    // Each zoom change or resize shows the page from its top left corner.
    ResetScrollBars();
}

void TListPrintPreview::ResetScrollBars() {
    sbxPreview->horizontalScrollBar()->setValue(0);
    sbxPreview->verticalScrollBar()->setValue(0);
}

void TListPrintPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The link hears of the window before the first zoom is applied.
    link_.PreviewShown(true);
    shown_ = true;
    ApplyZoom();
}

void TListPrintPreview::closeEvent(QCloseEvent* event) {
    // The link is told before the window closes and, since it deletes on close, is destroyed.
    link_.PreviewShown(false);
    QWidget::closeEvent(event);
}

void TListPrintPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // For the fit step the factor is computed again; for a fixed step the panel is only centred
    // again.
    ApplyZoom();
}

void TListPrintPreview::showZoomMenu(const QPoint& globalPos) {
    QMenu menu(this);
    QMenu* steps = menu.addMenu(QString::fromUtf8("倍率"));
    for (int i = 0; i < ZoomStepCount; ++i) {
        QAction* action = steps->addAction(ZoomStepCaption(i));
        action->setCheckable(true);
        action->setChecked(i == cbxZoom->currentIndex());
        // Each menu action goes through chooseZoom, which also sets the combo.
        connect(action, &QAction::triggered, this, [this, i] { chooseZoom(i); });
    }
    menu.exec(globalPos);
}

bool TListPrintPreview::dragPage(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    // Only press, move and release reach this point, and all three are mouse events.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        sbxPreview->setFocus();
        if (mouse->button() == Qt::RightButton) {
            showZoomMenu(mouse->globalPosition().toPoint());
        } else if (mouse->button() == Qt::LeftButton) {
            // The grab point is in panel coordinates, and the panel moves with the scroll bars.
            grab_ = mouse->position().toPoint();
            pnlImage->setCursor(Qt::ClosedHandCursor);
        }
        return true;
    case QEvent::MouseMove:
        if (mouse->buttons() & Qt::LeftButton) {
            // The bars keep themselves within their ranges, so the page follows the hand.
            const QPoint by = grab_ - mouse->position().toPoint();
            QScrollBar* across = sbxPreview->horizontalScrollBar();
            QScrollBar* down = sbxPreview->verticalScrollBar();
            across->setValue(across->value() + by.x());
            down->setValue(down->value() + by.y());
        }
        return true;
    case QEvent::MouseButtonRelease:
        pnlImage->setCursor(Qt::OpenHandCursor);
        return true;
    default:
        return false;
    }
}

bool TListPrintPreview::scrollByKey(QEvent* event) {
    QScrollBar* down = sbxPreview->verticalScrollBar();
    // Without a vertical bar the key is not consumed and keeps its normal handling.
    if (!down->isVisible())
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
        down->setValue(down->value() - down->singleStep());
        return true;
    case Qt::Key_Down:
        down->setValue(down->value() + down->singleStep());
        return true;
    // Page Up and Page Down scroll by one viewport height, while the arrows use the bar's single
    // step.
    case Qt::Key_PageUp:
        down->setValue(down->value() - sbxPreview->viewport()->height());
        return true;
    case Qt::Key_PageDown:
        down->setValue(down->value() + sbxPreview->viewport()->height());
        return true;
    default:
        return false;
    }
}

bool TListPrintPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlImage) {
        if (event->type() == QEvent::Paint) {
            QPainter painter(pnlImage);
            // Draws page_ at the panel's current size, so the zoom only resizes the panel and
            // nothing is rendered again.
            PaintListPrintPreviewPage(painter, page_, pnlImage->size());
            return true;
        }
        // Every other event on the panel goes to dragPage, which consumes presses, moves and
        // releases.
        return dragPage(event);
    }
    if (watched == sbxPreview->viewport() && event->type() == QEvent::MouseButtonPress)
        sbxPreview->setFocus();
    if (watched == sbxPreview && event->type() == QEvent::KeyPress)
        return scrollByKey(event);
    if (watched == cbxZoom && isEnterKeyPress(event)) {
        // Enter in the combo moves on to the close button and is consumed.
        btnClose->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
