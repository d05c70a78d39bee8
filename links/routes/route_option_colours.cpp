/*
 * Colours each option's caption by its checked state. A checked option gets colors[0] and an
 * unchecked one colors[1], set for both WindowText and ButtonText so that a style drawing either
 * role shows the colour. The palette does not follow later toggles, so the call has to be repeated
 * after the checked option changes.
 */
#include "links/routes/route_option_colours.h"

#include <QAbstractButton>

void colourCheckedOption(std::initializer_list<QAbstractButton*> options,
                         const std::array<COLORREF, 2>& colors) {
    for (QAbstractButton* option : options) {
        QPalette palette = option->palette();
        palette.setColor(QPalette::WindowText,
                         colorFromColorRef(colors[option->isChecked() ? 0 : 1]));
        palette.setColor(QPalette::ButtonText,
                         colorFromColorRef(colors[option->isChecked() ? 0 : 1]));
        option->setPalette(palette);
    }
}
