#pragma once

class QLineEdit;

// A one-line edit keeps what the user types, pastes or drops on one line: each line break
// (CR LF counting as one) and each other control character but TAB becomes the blank the edit
// shows for it, so no stored one-line field holds a break that its exchange file would carry
// back as something else. Text the program sets is left as it is.
void keepOnOneLine(QLineEdit& edit);
