#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner that puts a window of `size` with its centre on the centre of `owner`
// (halves truncated toward zero, so a window larger than its owner sticks out on both sides).
QPoint centredOver(const QRect& owner, const QSize& size);

// The screen rectangle of a widget: the frame of a window, the widget's own area otherwise.
QRect screenRectOf(const QWidget& widget);

// Brings a window of the program to the front and gives it the keyboard.
void ForceForegroundWindow(QWidget* window);
