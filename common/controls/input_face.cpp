/*
 * Helpers that set an input's look or state through its palette and widget attributes.
 */
#include "common/controls/input_face.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <QWidget>

void setInputMethodOff(QWidget& edit) {
    edit.setAttribute(Qt::WA_InputMethodEnabled, false);
}

void setInputEnabled(QWidget& input, bool enabled) {
    input.setEnabled(enabled);
    const QPalette standard = QApplication::palette(&input);
    // The face comes from the application palette for this widget's class, not from the widget's
    // own palette, so an earlier face does not carry over.
    const QColor face = standard.color(enabled ? QPalette::Base : QPalette::Button);
    QPalette palette = input.palette();
    // All three groups get it, so the face does not change when disabled or when the window is
    // inactive.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, face);
    input.setPalette(palette);
}

void paintTickedCaption(QAbstractButton& box) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::WindowText, box.isChecked()
                                               ? QColor(Qt::blue)
                                               : QApplication::palette().windowText().color());
    box.setPalette(palette);
}
