#pragma once

#include <QString>
#include <memory>

class InstanceLock;
class QWidget;

// The name of the single-instance lock and of the window mark of the running copy.
inline constexpr const char* InstanceName = "Zelmot215.Instance";

// True when another copy of the program runs for this user, or when the lock cannot be made;
// with bringToFront the running copy is asked to restore its window and come forward.
// Otherwise false, and the lock goes to `handle` (when given) to be held until the program
// ends; without a handle it is released at once.
bool CheckSingleInstance(std::unique_ptr<InstanceLock>* handle, const QString& name,
                         bool bringToFront);

// Marks `window` as the running copy's window: a later start that asks this copy to come
// forward restores and raises the marked window. True when the request channel is open.
bool SetInstanceWindowProp(QWidget* window, const QString& name);

// Takes the mark off again and closes the request channel.
void RemoveInstanceWindowProp(QWidget* window, const QString& name);

// The first top-level window of this program carrying the mark, or nullptr.
QWidget* FindInstanceWindow(const QString& name);
