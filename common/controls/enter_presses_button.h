#pragma once

class QAbstractButton;
class QCoreApplication;

// Enter on a push button that has the focus presses it, as Space does, in every window and
// dialog of the program, as on the platform the program comes from. Qt presses a focused
// button by Enter only in a dialog and only when the button is an auto-default one; a plain
// window's buttons ignore the key, and a tool button (the program's bitmap buttons, such as the
// colour buttons) passes it on to the dialog's default button. The rule presses both kinds;
// check boxes and options keep Qt's meaning of Enter. The rule acts only on an Enter that the
// button and its own filters left alone: a form that gives Enter on one of its buttons another
// meaning keeps it.
//
// Enter elsewhere moves on or presses the default button, as each form says, and only the
// button a form names as its default: Qt's auto-default, which makes a dialog that names none
// take its first button as the default (so that Enter in a field presses whatever button comes
// next), is off for every push button.
void pressFocusedButtonsOnEnter(QCoreApplication& application);

// A bitmap button that Enter and Tab pass over: Tab never stops on it, and a click presses it
// and leaves the focus where it was (or where the button's own action put it), so that Enter
// after the click does what it does there instead of pressing the button again.
void passOverByKeyboard(QAbstractButton& button);
