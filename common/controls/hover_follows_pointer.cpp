#include "common/controls/hover_follows_pointer.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace {

// The widget of `window` at a global position: the deepest one, as Qt picks the widget a mouse
// event goes to; none where the position lies outside the window.
QWidget* widgetAtPointer(QWidget& window, QPointF global) {
    const QPoint local = window.mapFromGlobal(global.toPoint());
    if (!window.rect().contains(local))
        return nullptr;
    QWidget* child = window.childAt(local);
    return child != nullptr ? child : &window;
}

bool pointerInside(const QWidget& widget, const QWidget* pointed) {
    return pointed != nullptr && (pointed == &widget || widget.isAncestorOf(pointed));
}

// The widgets below `parent` taken for under the mouse that the pointer is not in, the deepest
// first, as Qt leaves them. Qt enters a widget together with the widgets around it, so the
// search goes down only where it finds that state.
void collectMissedLeaves(QWidget& parent, const QWidget* pointed,
                         std::vector<QPointer<QWidget>>& missed) {
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow() || !widget->testAttribute(Qt::WA_UnderMouse))
            continue;
        collectMissedLeaves(*widget, pointed, missed);
        if (!pointerInside(*widget, pointed))
            missed.emplace_back(widget);
    }
}

// As Qt leaves a widget: the Leave, which ends the state, and the hover's end for a widget that
// draws its hovered parts.
void sendMissedLeave(QWidget& widget, QPointF global) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
    if (!widget.testAttribute(Qt::WA_Hover))
        return;
    QHoverEvent hoverLeave(QEvent::HoverLeave, QPointF(-1, -1), global,
                           widget.mapFromGlobal(global));
    QCoreApplication::sendEvent(&widget, &hoverLeave);
}

// `pointed` is the widget of `window` the pointer is over, or none.
void leaveWhatThePointerIsNotIn(QWidget& window, const QWidget* pointed, QPointF global) {
    std::vector<QPointer<QWidget>> missed;
    collectMissedLeaves(window, pointed, missed);
    if (window.testAttribute(Qt::WA_UnderMouse) && !pointerInside(window, pointed))
        missed.emplace_back(&window);
    for (const QPointer<QWidget>& widget : missed) {
        // A Leave handler may have closed a widget of the list or left it already.
        if (widget != nullptr && widget->testAttribute(Qt::WA_UnderMouse))
            sendMissedLeave(*widget, global);
    }
}

// A modal window of another window has the mouse to itself: nothing of a window it blocks is
// under the mouse.
bool blockedByModal(const QWidget& window) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != &window && !modal->isAncestorOf(&window);
}

QWidget* topLevelWidgetOf(const QWindow& window) {
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget* widget : topLevels)
        if (widget->windowHandle() == &window)
            return widget;
    return nullptr;
}

// Qt's Enter and Leave under an open menu or a grab follow rules of their own, and a mouse
// button held down keeps the widget it was pressed on entered until it is let go.
bool qtLeavesByItsOwnRules(Qt::MouseButtons held) {
    return QApplication::activePopupWidget() != nullptr || QWidget::mouseGrabber() != nullptr ||
           held != Qt::NoButton;
}

class HoverFollowsPointer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter:
            if (auto* widget = qobject_cast<QWidget*>(watched))
                if (const auto* enter = dynamic_cast<const QEnterEvent*>(event))
                    afterEnter(*widget, enter->globalPosition());
            return false;
        case QEvent::MouseMove:
            // Qt has entered and left what the move asked for before the widget gets it.
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && event->spontaneous())
                afterMove(*widget, static_cast<const QMouseEvent&>(*event));
            return false;
        case QEvent::Leave:
            if (watched->isWindowType())
                checkOnceLeft(*static_cast<QWindow*>(watched));
            return false;
        default:
            return false;
        }
    }

private:
    // An Enter goes to the widget under the pointer and to the widgets around it, the outermost
    // first; the first of them already tells where the pointer is.
    static void afterEnter(QWidget& entered, QPointF global) {
        if (qtLeavesByItsOwnRules(QGuiApplication::mouseButtons()))
            return;
        QWidget& window = *entered.window();
        const QWidget* pointed = widgetAtPointer(window, global);
        // An Enter sent for a place the widget does not cover is nobody's pointer.
        if (pointerInside(entered, pointed))
            leaveWhatThePointerIsNotIn(window, pointed, global);
    }

    static void afterMove(QWidget& receiver, const QMouseEvent& move) {
        if (qtLeavesByItsOwnRules(move.buttons()))
            return;
        QWidget& window = *receiver.window();
        const QPointF global = move.globalPosition();
        if (const QWidget* pointed = widgetAtPointer(window, global))
            leaveWhatThePointerIsNotIn(window, pointed, global);
    }

    // Qt leaves a window's widgets before the window's Leave is through, and may enter one of
    // its own windows right after it: what is left over is looked at once both are done, by
    // where the pointer is then.
    void checkOnceLeft(QWindow& left) {
        QPointer<QWidget> window = topLevelWidgetOf(left);
        if (window == nullptr)
            return;
        QMetaObject::invokeMethod(
            this,
            [window] {
                if (window == nullptr || qtLeavesByItsOwnRules(QGuiApplication::mouseButtons()))
                    return;
                const QPoint global = QCursor::pos();
                QWidget* pointed = QApplication::widgetAt(global);
                if (pointed != nullptr && (pointed->window() != window || blockedByModal(*window)))
                    pointed = nullptr;
                leaveWhatThePointerIsNotIn(*window, pointed, global);
            },
            Qt::QueuedConnection);
    }
};

} // namespace

void makeHoverFollowThePointer(QCoreApplication& application) {
    application.installEventFilter(new HoverFollowsPointer(&application));
}
