#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <concepts>

// The program's single-instance modeless windows (record editor, copy between books, the
// search and export windows, ...). Each is known by a name, held by a program-wide QPointer and
// deleted when it closes; a window whose close was accepted counts as gone at once, although
// Qt deletes it on the next turn of the event loop. Names are constants of the unit that owns
// the window, so lower layers can find a window of a higher one without knowing its class.

// The open window of that name, or nullptr.
QWidget* findModelessWindow(const QString& name);

template <typename Window> Window* findModelessWindow(const QString& name) {
    return dynamic_cast<Window*>(findModelessWindow(name));
}

// Makes `window` the one window of that name: it is deleted when it closes. A name that still
// has an open window is a programming error (the caller finds before it creates).
void registerModelessWindow(const QString& name, QWidget* window);

// Brings the window forward: restored when minimised, raised and activated.
void raiseModelessWindow(QWidget* window);

// The window of that name, created by `create` (which returns a new Window) when there is none,
// then shown and raised.
template <typename Window, typename Create>
requires std::convertible_to<std::invoke_result_t<Create&>, Window*> Window*
showModelessWindow(const QString& name, Create&& create) {
    Window* window = findModelessWindow<Window>(name);
    if (!window) {
        window = create();
        registerModelessWindow(name, window);
    }
    window->show();
    raiseModelessWindow(window);
    return window;
}

// Asks the named windows to close, in the given order. A window that refuses (its close event
// was ignored, say after the user cancelled a save question) stops the round: the answer is
// false and the windows after it stay open. Names without an open window are passed over.
bool closeModelessWindows(const QStringList& names);

// Deletes every registered window at once, without asking; for the end of the program and the
// reset between tests.
void destroyModelessWindows();
