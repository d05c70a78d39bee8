#pragma once

class QCoreApplication;

// Escape closes what is open first, in every window of the program: while a pop-up is open (a
// drop-down list, a completer's list, a menu), the key goes to it and closes it, and a window's
// own Escape (a shortcut that closes the window or ends the program) fires only for an Escape
// pressed on the window itself. Qt looks up a window's shortcuts before the pop-up sees the key,
// and of the pop-ups only a menu claims Escape for itself; a drop-down list does not.
void letPopupsTakeEscape(QCoreApplication& application);
