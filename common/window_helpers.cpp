/*
 * Window placement helpers: the corner that centres a window over an owner rectangle, a widget's
 * rectangle on screen, and raising and activating a window.
 */
#include "window_helpers.h"

#include <QWidget>

QPoint centredOver(const QRect& owner, const QSize& size) {
    return {owner.left() + (owner.width() - size.width()) / 2,
            owner.top() + (owner.height() - size.height()) / 2};
}

QRect screenRectOf(const QWidget& widget) {
    if (widget.isWindow())
        return widget.frameGeometry();
    // A child's frameGeometry is in its parent's coordinates, so its top-left is mapped to global
    // coordinates and paired with its size.
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

void ForceForegroundWindow(QWidget* window) {
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}
