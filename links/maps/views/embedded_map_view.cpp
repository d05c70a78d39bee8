/*
 * A modal dialog that hosts a map control's window under a tool bar and turns mouse events on that
 * window into a rectangle selection. The view filters the control window's events, keeps the drag
 * corners in the control's pixels, and draws the rectangle and the chosen-position cross on a
 * transparent child frame over the map. Subclasses supply the control's steps through the virtual
 * hooks, and must call DetachControl before their control goes.
 */
#include "links/maps/views/embedded_map_view.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/pdf_output_file.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "links/maps/views/embedded_map_rules.h"
#include "platform/printing/printer_service.h"
#include "platform/printing/printer_setup_dialog.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// What the view draws over the map: the selected rectangle, blue, 2 pixels inside its edge,
// and a red cross at the chosen position.
class TMapSelectionFrame : public QWidget {
public:
    explicit TMapSelectionFrame(QWidget* map) : QWidget(map) {
        // Mouse events pass through the frame to the map, where the view's event filter sees them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // Covers the whole map; the view resets this geometry on each resize and repaint.
        setGeometry(map->rect());
    }
    std::optional<QRect> rectangle;
    std::optional<QPoint> cross;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (rectangle && !rectangle->isEmpty()) {
            painter.setPen(QPen(QColor(0, 0, 255), 2));
            painter.setBrush(Qt::NoBrush);
            // Inset by one pixel so the 2-pixel pen, centred on the path, stays inside the
            // selection's edge.
            painter.drawRect(rectangle->adjusted(1, 1, -1, -1));
        }
        if (cross) {
            painter.setPen(QPen(QColor(255, 0, 0), 3));
            // Two 10-pixel strokes crossing at the chosen pixel.
            painter.drawLine(*cross - QPoint(5, 0), *cross + QPoint(5, 0));
            painter.drawLine(*cross - QPoint(0, 5), *cross + QPoint(0, 5));
        }
    }
};

namespace {

QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(caption);
    button->setAutoRaise(true);
    return button;
}

int message(QWidget* owner, const QString& text) {
    return AppMessageBox(owner, text, QString::fromUtf8(ProductTitle),
                         MessageBoxFlags::Information);
}

} // namespace

TEmbeddedMapView::TEmbeddedMapView(QWidget* owner, MapControl* control, const QString& title)
    : QDialog(owner), control_(control) {
    setWindowTitle(title);
    sbtnClip = toolButton(this, "sbtnClip", QStringLiteral("範囲選択"));
    sbtnClip->setCheckable(true);
    sbtnCopy = toolButton(this, "sbtnCopy", QStringLiteral("コピー"));
    sbtnPrint = toolButton(this, "sbtnPrint", QStringLiteral("印刷"));
    sbtnExit = toolButton(this, "sbtnExit", QStringLiteral("閉じる"));
    actCopy = new QAction(QStringLiteral("コピー"), this);
    actCopy->setObjectName(QStringLiteral("actCopy"));
    actCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    addAction(actCopy);
    sbtnCopy->setDefaultAction(actCopy);

    toolBar_ = new QHBoxLayout;
    toolBar_->addStretch();
    for (QToolButton* button : {sbtnClip, sbtnCopy, sbtnPrint, sbtnExit})
        toolBar_->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(toolBar_);
    if (control_) {
        mapWindow_ = control_->hWnd();
        QWidget* map = mapWindow_;
        // Reparented into the dialog so it sits under the tool bar and takes the spare height.
        map->setParent(this);
        layout->addWidget(map, 1);
        map->installEventFilter(this);
        frame_ = new TMapSelectionFrame(map);
    }

    connect(sbtnClip, &QToolButton::clicked, this, &TEmbeddedMapView::sbtnClipClick);
    connect(actCopy, &QAction::triggered, this, &TEmbeddedMapView::actCopyExecute);
    connect(sbtnPrint, &QToolButton::clicked, this, &TEmbeddedMapView::sbtnPrintClick);
    // Esc clicks the close button, which cancels.
    connect(sbtnExit, &QToolButton::clicked, this, &QDialog::reject);
}

TEmbeddedMapView::~TEmbeddedMapView() {
    setCrossCursor(false);
}

void TEmbeddedMapView::DetachControl() {
    if (mapWindow_)
        mapWindow_->removeEventFilter(this);
    mapWindow_ = nullptr;
    frame_ = nullptr;
    control_ = nullptr;
}

void TEmbeddedMapView::AddToolBarWidget(QWidget* widget) {
    // The stretch and the four buttons are the last five items, so a first widget goes to index 0
    // and a second to index 1: added widgets keep their order on the left.
    toolBar_->insertWidget(toolBar_->count() - 5, widget);
}

QRect TEmbeddedMapView::Selection() const {
    return SelectionRect(first_, current_);
}

void TEmbeddedMapView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show positions the map or reports the failure.
    if (std::exchange(shown_, true))
        return;
    if (control_) {
        ShowMap();
        return;
    }
    // Without the program's control there is no map to show.
    QTimer::singleShot(0, this, [this] {
        message(this, windowTitle() + QStringLiteral("の地図が表示できませんでした\r\n") +
                          windowTitle() + QStringLiteral("のインストール状況を確認してください"));
        reject();
    });
}

void TEmbeddedMapView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (frame_)
        frame_->setGeometry(mapWindow_->rect());
    // A resize while visible drops any selection, since its corners are held in the control's
    // pixels.
    if (isVisible())
        DropSelection();
}

void TEmbeddedMapView::DropSelection() {
    selecting_ = false;
    selected_ = false;
    SelectionDropped();
    RepaintOverlay();
}

void TEmbeddedMapView::RepaintOverlay() {
    if (!frame_)
        return;
    frame_->setGeometry(mapWindow_->rect());
    frame_->rectangle.reset();
    // The rectangle shows while dragging, and once finished only when the subclass does not draw
    // it itself; the cross is asked of the subclass each time.
    if (selecting_ || (selected_ && DrawsFinishedSelection()))
        frame_->rectangle = Selection();
    frame_->cross = ChosenPixel();
    // Keeps the frame above any other children of the map window.
    frame_->raise();
    frame_->update();
}

void TEmbeddedMapView::sbtnClipClick(bool down) {
    if (control_)
        SetSelectionMode(down);
    setCrossCursor(down);
    DropSelection();
}

void TEmbeddedMapView::setCrossCursor(bool cross) {
    // Override cursors stack, so each set needs exactly one restore; the exchange skips repeated
    // calls with the same state, and the destructor restores a cross still set.
    if (cross == std::exchange(crossCursor_, cross))
        return;
    if (cross)
        QApplication::setOverrideCursor(Qt::CrossCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool TEmbeddedMapView::eventFilter(QObject* watched, QEvent* event) {
    if (mapWindow_ && watched == mapWindow_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            mousePressed(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            mouseMoved(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            mouseReleased();
            break;
        case QEvent::MouseButtonDblClick:
            // The subclass may move the chosen position, so the cross is redrawn.
            MapDoubleClicked();
            RepaintOverlay();
            break;
        default:
            break;
        }
    }
    // Nothing is consumed here; the event goes on to the base filter.
    return QDialog::eventFilter(watched, event);
}

void TEmbeddedMapView::mousePressed(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Outside selection mode a left click on the map drops any finished selection.
    if (!sbtnClip->isChecked()) {
        DropSelection();
        return;
    }
    selected_ = false;
    selecting_ = true;
    // The subclass maps the press to the starting pixel; both corners start there, so the
    // rectangle begins empty.
    first_ = current_ = SelectionStart(event->position().toPoint());
    RepaintOverlay();
}

void TEmbeddedMapView::mouseMoved(QMouseEvent* event) {
    if (!selecting_)
        return;
    // The corner stays inside the map.
    const QRect area = mapWindow_->rect();
    const QPoint at = event->position().toPoint();
    // With a map 400 pixels wide, x 450 becomes 399 and x -10 becomes 0.
    current_ = QPoint(std::clamp(at.x(), area.left(), area.right()),
                      std::clamp(at.y(), area.top(), area.bottom()));
    RepaintOverlay();
}

void TEmbeddedMapView::mouseReleased() {
    if (!selecting_)
        return;
    selecting_ = false;
    // A click without a drag leaves no selection.
    if (first_ == current_) {
        DropSelection();
    } else {
        selected_ = true;
        SelectionFinished();
    }
    // The selection mode ends with the selection.
    sbtnClip->setChecked(false);
    // setChecked does not emit clicked, so sbtnClipClick does not run; the cursor and the
    // control's mode are reset here directly.
    setCrossCursor(false);
    SetSelectionMode(false);
    RepaintOverlay();
}

void TEmbeddedMapView::actCopyExecute() {
    if (!control_ || isMinimized())
        return;
    // The wait cursor lasts for the copy only and goes when this scope ends.
    const WaitCursor wait;
    CopyToClipboard();
}

void TEmbeddedMapView::sbtnPrintClick() {
    if (!control_)
        return;
    PrinterService& printer = printerService();
    if (!printer.hasPrinter()) {
        message(this, QStringLiteral("プリンターがインストールされていません"));
        return;
    }
    // A cancelled setup dialog ends the print without a message.
    if (!ExecutePrinterSetupDialog(this, CornerDialogPosition(*this)))
        return;
    QString failure;
    {
        // Scoped so the wait cursor is gone before the result message appears.
        const WaitCursor wait;
        failure = printPicture(MapPicture());
    }
    if (failure.isEmpty())
        ApplicationMessageBox(QStringLiteral("印刷しました"), QString::fromUtf8(ProductTitle),
                              MessageBoxFlags::Information);
    else
        ApplicationMessageBox(failure, QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
}

// The picture at the page's top-left corner, enlarged from the screen's resolution to the
// printer's.
QString TEmbeddedMapView::printPicture(const QImage& picture) {
    const QString failed = QStringLiteral("印刷できませんでした");
    std::unique_ptr<PrintJob> job = printerService().beginDoc(PrintTitle());
    if (!job)
        return failed;
    const QScreen* screen = this->screen();
    // Without a screen the view assumes 96 dots per inch.
    const double screenX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double screenY = screen ? screen->logicalDotsPerInchY() : 96.0;
    // Screen dots to printer dots: 800 pixels at 96 dpi on a 600 dpi printer become 5000 printer
    // dots, so the size on paper matches the screen.
    const QSizeF size(picture.width() * job->metrics().dpiX / screenX,
                      picture.height() * job->metrics().dpiY / screenY);
    job->canvas().drawImage(QRectF(QPointF(0, 0), size), picture);
    if (!job->endDoc())
        return PrintFailureMessage(failed, job->failure());
    return {};
}
