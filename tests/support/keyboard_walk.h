#pragma once

#include <QDialog>
#include <memory>
#include <string>

class QAbstractButton;
class QWidget;

// A form driven by the keyboard alone, as a user without a mouse drives it.

struct EnterWalk {
    // Enters pressed from the starting control until the focus reached the button; -1 when it
    // never did.
    int entersToButton = -1;
    // Times the button was pressed by the one further Enter.
    int presses = 0;
    // Where each Enter left the focus (object name, or class where it has none), for the
    // message of a walk that went astray.
    std::string path;
};

// A form ready for a walk: the control the walk starts in and the button it should reach.
// Whatever the form works on or is owned by (`keep`) outlives it.
struct WalkableForm {
    QWidget* from = nullptr;
    QAbstractButton* button = nullptr;
    std::shared_ptr<void> keep;
    std::unique_ptr<QDialog> form;
};

// Shows the window, puts the focus on `from`, presses Enter until the focus is on `button`
// (at most a dozen times), then presses Enter once more on it.
EnterWalk walkByEnterToButton(QWidget& window, QWidget& from, QAbstractButton& button);

// Shows the window, presses Escape in the control that has its focus and tells whether the
// window is hidden within a second.
bool escapeCloses(QWidget& window);

// The same walk between the window's controls of these object names; a missing control fails
// the test and walks nowhere.
EnterWalk walkByEnterToButton(QWidget& window, const char* from, const char* button);

// Whether Escape closed the dialog, rejected.
bool escapeRejects(QDialog& dialog);
