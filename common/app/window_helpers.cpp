#include "common/app/window_helpers.h"

#include "common/app/window_place.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

QPoint centredOver(const QRect& owner, const QSize& size) {
    return {owner.left() + (owner.width() - size.width()) / 2,
            owner.top() + (owner.height() - size.height()) / 2};
}

QRect screenRectOf(const QWidget& widget) {
    // A window maximised before the window manager got round to it still has its normal frame;
    // maximised, it covers its screen's work area.
    if (widget.isWindow() && widget.isMaximized() && !widget.isMinimized())
        return workAreaOf(widget);
    // The frame the window manager draws now, not the one the widget last heard of: a window that
    // has just been resized can report a frame without its margins for a moment, and a dialog
    // centred by it would stand half a caption bar too low.
    if (widget.isWindow())
        return widget.geometry().marginsAdded(frameMarginsOf(widget));
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

QRect workAreaOf(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

namespace {

// One axis of the clamp: 0 is the floor (not the work area's start), the work area's far
// edge the ceiling.
int keptInside(int start, int length, int workAreaEnd) {
    if (start < 0)
        return 0;
    if (start + length > workAreaEnd)
        return workAreaEnd - length;
    return start;
}

} // namespace

QPoint centredFormPosition(const QSize& form, const std::optional<QRect>& owner,
                           const QRect& workArea) {
    if (!owner)
        return centredOver(workArea, form);
    const QPoint centred = centredOver(*owner, form);
    return {keptInside(centred.x(), form.width(), workArea.x() + workArea.width()),
            keptInside(centred.y(), form.height(), workArea.y() + workArea.height())};
}

QSize shownSize(QWidget& form) {
    if (form.isVisible())
        return form.frameGeometry().size();
    if (!form.testAttribute(Qt::WA_Resized))
        form.adjustSize();
    return form.size().expandedTo(form.minimumSizeHint()).boundedTo(form.maximumSize());
}

int captionBarWidth(const QWidget& window) {
    QFont windowFace = window.font();
    windowFace.setBold(true);
    QFont captionFace = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    captionFace.setBold(true);
    const QFontMetrics windowMetrics(windowFace);
    const QFontMetrics captionMetrics(captionFace);
    const QString caption = window.windowTitle();
    // The icon, the buttons and the bar's padding, each about as wide as the caption text is
    // high.
    constexpr int ButtonRoom = 6;
    return std::max(windowMetrics.horizontalAdvance(caption),
                    captionMetrics.horizontalAdvance(caption)) +
           ButtonRoom * std::max(windowMetrics.height(), captionMetrics.height());
}

namespace {

constexpr const char* CaptionRoomName = "CaptionRoom";

constexpr const char* CaptionStrutName = "captionStrut";

// A layout that fixes its window's size to its own size hint sets the window's minimum width
// again each time it lays the window out, so the room for the caption has to stand in the
// layout: a vertical box takes it as a strut and lays the window out at once, before the window
// manager maps it at a width it would lose a moment later. Other fixed layouts lie side by side
// and are wide anyway.
void widenFixedLayout(QLayout& layout, int needed) {
    auto* box = qobject_cast<QBoxLayout*>(&layout);
    if (!box || (box->direction() != QBoxLayout::TopToBottom &&
                 box->direction() != QBoxLayout::BottomToTop))
        return;
    const QMargins margins = box->contentsMargins();
    const int inner = needed - margins.left() - margins.right();
    if (inner <= box->property(CaptionStrutName).toInt())
        return;
    box->addStrut(inner);
    box->setProperty(CaptionStrutName, inner);
    box->activate();
}

// A window whose contents are wider than its caption needs is left to its layout, which follows
// the contents as they change; a window without a caption has no bar to make room for.
void widenNowForCaption(QWidget& window) {
    if (window.windowTitle().isEmpty())
        return;
    const int needed = captionBarWidth(window);
    if (QLayout* layout = window.layout();
        layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        widenFixedLayout(*layout, needed);
        return;
    }
    if (needed > window.minimumSizeHint().width() && needed > window.minimumWidth())
        window.setMinimumWidth(needed);
}

// A caption set after the window was widened for the one before, as a dialog that names what it
// shows in its caption does, counts when the window shows.
class CaptionRoom : public QObject {
public:
    explicit CaptionRoom(QWidget& window) : QObject(&window) {
        setObjectName(QLatin1String(CaptionRoomName));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent())
            widenNowForCaption(*static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void widenForCaption(QWidget& window) {
    if (window.findChild<QObject*>(QLatin1String(CaptionRoomName), Qt::FindDirectChildrenOnly) ==
        nullptr)
        new CaptionRoom(window);
    widenNowForCaption(window);
}

void CenterFormOnOwner(QWidget* form, const QWidget* owner) {
    widenForCaption(*form);
    placeFrame(*form, [owner = QPointer<const QWidget>(owner)](const QSize& frame) {
        const QRect workArea =
            owner ? workAreaOf(*owner) : QGuiApplication::primaryScreen()->availableGeometry();
        std::optional<QRect> ownerRect;
        if (owner)
            ownerRect = screenRectOf(*owner);
        return QRect(centredFormPosition(frame, ownerRect, workArea), frame);
    });
}

int scaleForDpi(int length, bool toScreen, int dpi) {
    const long double scaled = toScreen ? static_cast<long double>(length) * dpi / 96
                                        : static_cast<long double>(length) * 96 / dpi;
    return static_cast<int>(std::trunc(scaled + 0.5L));
}

QPoint CornerDialogPosition(const QWidget& owner) {
    const QRect work = workAreaOf(owner);
    const QPoint corner = owner.frameGeometry().topLeft() + QPoint(15, 15);
    return QPoint(std::clamp(corner.x(), work.left(), std::max(work.left(), work.right() - 100)),
                  std::clamp(corner.y(), work.top(), std::max(work.top(), work.bottom() - 100)));
}

int ScaleToScreenDpi(int length, bool toScreen) {
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    return scaleForDpi(length, toScreen, dpi);
}

void ForceForegroundWindow(QWidget* window) {
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

bool BringModalWindowForward(const QWidget* activated) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!activated || !modal || modal == activated->window())
        return false;
    // A window-modal dialog blocks only the window it belongs to.
    const QWidget* owner = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
    if (modal->windowModality() != Qt::ApplicationModal && owner != activated->window())
        return false;
    ForceForegroundWindow(modal);
    return true;
}
