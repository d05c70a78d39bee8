#pragma once

#include "base/colorref.h"

#include <QList>

class QAbstractButton;

// Dialogs show which options are chosen by the colour of their captions: a chosen check box or
// radio button is blue, the others keep the window-text colour. A disabled option stays grey.
inline constexpr COLORREF ChosenOptionColor = 0xFF0000;

void paintOptionCaption(QAbstractButton& option, bool chosen);

// A check box after its own state.
void paintCheckCaption(QAbstractButton& box);

// A radio group after a click: the chosen button blue, the others of its group plain.
void paintChosenOption(QAbstractButton& chosen, const QList<QAbstractButton*>& group);
