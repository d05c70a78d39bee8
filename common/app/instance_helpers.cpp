/*
 * Keeps one running copy per lock name. CheckSingleInstance takes a platform lock, or asks the
 * holder to come forward through an InstanceChannel. The running copy's window carries a dynamic
 * property named after the lock and owns the listening channel. An activation request finds that
 * window by the property, then restores and raises it.
 */
#include "common/app/instance_helpers.h"

#include "common/app/window_helpers.h"

#include "platform/instance_lock.h"

#include <QApplication>
#include <QWidget>

namespace {

// The mark is a dynamic property of the window, as the window property is on the original
// system; the channel object is the window's child, so it closes with the window.
QByteArray propertyName(const QString& name) {
    return name.toUtf8();
}

QString channelObjectName(const QString& name) {
    return QStringLiteral("InstanceChannel:") + name;
}

void bringInstanceWindowForward(const QString& name) {
    QWidget* window = FindInstanceWindow(name);
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    ForceForegroundWindow(window);
}

} // namespace

bool CheckSingleInstance(std::unique_ptr<InstanceLock>* handle, const QString& name,
                         bool bringToFront) {
    auto lock = std::make_unique<InstanceLock>(name);
    switch (lock->tryLock()) {
    case InstanceLock::Result::Acquired:
        if (handle)
            *handle = std::move(lock);
        return false;
    case InstanceLock::Result::HeldByOther:
        if (bringToFront)
            InstanceChannel::requestActivation(name);
        return true;
    case InstanceLock::Result::Failed:
        break;
    }
    return true;
}

bool SetInstanceWindowProp(QWidget* window, const QString& name) {
    window->setProperty(propertyName(name), 1);
    auto* channel = new InstanceChannel(name, window);
    channel->setObjectName(channelObjectName(name));
    QObject::connect(channel, &InstanceChannel::activationRequested, window,
                     [name] { bringInstanceWindowForward(name); });
    return channel->listen();
}

void RemoveInstanceWindowProp(QWidget* window, const QString& name) {
    window->setProperty(propertyName(name), QVariant());
    // With no such channel, findChild gives nullptr and deleting nullptr does nothing; the mark is
    // cleared either way.
    delete window->findChild<InstanceChannel*>(channelObjectName(name), Qt::FindDirectChildrenOnly);
}

QWidget* FindInstanceWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->property(propertyName(name)).toInt() == 1)
            return window;
    return nullptr;
}
