/*
 * Colours option captions after their chosen state by rewriting each button's palette.
 */
#include "common/controls/option_captions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>

void paintOptionCaption(QAbstractButton& option, bool chosen) {
    // An unchosen option takes the application's window-text colour for its widget class, so a
    // blue set earlier is undone.
    const QColor colour = chosen ? colorFromColorRef(ChosenOptionColor)
                                 : QApplication::palette(&option).color(QPalette::WindowText);
    QPalette palette = option.palette();
    // Only the active and inactive groups change, so the disabled group keeps its grey.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
    }
    option.setPalette(palette);
}

void paintCheckCaption(QAbstractButton& box) {
    paintOptionCaption(box, box.isChecked());
}

void paintChosenOption(QAbstractButton& chosen, const QList<QAbstractButton*>& group) {
    for (QAbstractButton* option : group)
        paintOptionCaption(*option, option == &chosen);
}
