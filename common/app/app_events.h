#pragma once

#include <QCoreApplication>
#include <QEvent>

// The program's own window messages: custom event types with the numbers the windows have
// always used, posted with postAppEvent and handled in customEvent. Every number lives here
// once, so no two windows can pick the same one by accident.

// Start-up continues on the hidden main form.
inline constexpr QEvent::Type WM_APP_STARTUP = static_cast<QEvent::Type>(0x8100);
// Work once the window is visible (address-book window, map views).
inline constexpr QEvent::Type WM_APP_AFTERSHOW = static_cast<QEvent::Type>(0x8101);
// The pending dictionary search of a blank record form.
inline constexpr QEvent::Type WM_APP_DICSEARCH = static_cast<QEvent::Type>(0x8102);
// The reading-capture step of the reading-capture edits.
inline constexpr QEvent::Type WM_APP_READING = static_cast<QEvent::Type>(0x83E8);
// A name was chosen in the name-dictionary popup (posted to its owner form).
inline constexpr QEvent::Type WM_APP_NAMEDIC = static_cast<QEvent::Type>(0x83E9);
// The start menu of a print editor.
inline constexpr QEvent::Type WM_APP_STARTMENU = static_cast<QEvent::Type>(0x8450);
// The deferred offset change of the list print.
inline constexpr QEvent::Type WM_APP_OFFSETCHANGED = static_cast<QEvent::Type>(0x8300);

// The notification one outside map program posts to the view window it was given.
inline constexpr QEvent::Type WM_USER_MAPEVENT = static_cast<QEvent::Type>(0x800);

// Qt leaves the numbers from QEvent::User to QEvent::MaxUser to programs.
static_assert(WM_USER_MAPEVENT >= QEvent::User && WM_APP_STARTMENU <= QEvent::MaxUser);

// Posts one of the messages above to a window; it arrives in its customEvent on a later turn
// of the event loop.
inline void postAppEvent(QObject* window, QEvent::Type type) {
    QCoreApplication::postEvent(window, new QEvent(type));
}
