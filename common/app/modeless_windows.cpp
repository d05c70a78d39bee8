/*
 * Keeps a program-wide table from names to guarded window pointers. Lookups treat a deleted
 * window, or one whose close was accepted, as absent. Registering sets delete-on-close, so closing
 * a window is what ends its entry. A name must be looked up before a new window is registered
 * under it.
 */
#include "common/app/modeless_windows.h"

#include <QHash>

namespace {

QHash<QString, QPointer<QWidget>>& registry() {
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}

// Qt takes delete-on-close away from a window whose close it accepted and deletes the window
// later; a registered window without it has closed.
bool closed(const QWidget* window) {
    return !window->testAttribute(Qt::WA_DeleteOnClose);
}

} // namespace

QWidget* findModelessWindow(const QString& name) {
    const auto found = registry().constFind(name);
    // The QPointer becomes null once Qt has deleted the window, and a closed window may still
    // exist until then; in both cases there is no open window.
    if (found == registry().constEnd() || found->isNull() || closed(found->data()))
        return nullptr;
    return found->data();
}

void registerModelessWindow(const QString& name, QWidget* window) {
    Q_ASSERT(!findModelessWindow(name));
    window->setAttribute(Qt::WA_DeleteOnClose);
    registry().insert(name, window);
}

void raiseModelessWindow(QWidget* window) {
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

bool closeModelessWindows(const QStringList& names) {
    for (const QString& name : names) {
        QWidget* window = findModelessWindow(name);
        if (window && !window->close())
            return false;
    }
    return true;
}

void destroyModelessWindows() {
    // The table is copied and emptied before anything is deleted, so nothing run during a deletion
    // finds a window that is being torn down. Entries already deleted are null, and deleting them
    // does nothing.
    const QList<QPointer<QWidget>> windows = registry().values();
    registry().clear();
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}
