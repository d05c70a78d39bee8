#pragma once

#include "common/app/application.h"

#include <QObject>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

// An exception must never leave a slot that a signal invoked: Qt does not define what happens
// then. Forms therefore connect their handlers only through connectHandler, which reports an
// ordinary exception as the application object reports one that escapes an event handler
// (its message in the program's box) and drops the silent abort (EAbort); the program goes on.
//
//     connectHandler(btnOk, &QPushButton::clicked, this, &TInputPassword::btnOkClick);
//     connectHandler(timer, &QTimer::timeout, this, [this] { ... });
//
// The handler may take fewer arguments than the signal gives, as with QObject::connect; the
// connection ends with the receiver.

// A callable that runs its target under the application's report.
template <typename Target> class ReportingHandler {
public:
    explicit ReportingHandler(Target target) : target_(std::move(target)) {}

    // Constrained, so that Qt can count the signal's arguments the target takes.
    template <typename... Arguments>
    requires std::invocable<Target&, Arguments...>
    void operator()(Arguments&&... arguments) {
        TZelmotApplication::RunReporting(
            [&] { std::invoke(target_, std::forward<Arguments>(arguments)...); });
    }

private:
    Target target_;
};

// A member handler of the receiver.
template <typename Sender, typename Signal, typename Receiver, typename Class, typename Handler>
requires std::derived_from<Receiver, Class> && std::is_member_function_pointer_v<Handler Class::*>
    QMetaObject::Connection connectHandler(const Sender* sender, Signal signal, Receiver* receiver,
                                           Handler Class::*handler,
                                           Qt::ConnectionType type = Qt::AutoConnection) {
    return QObject::connect(sender, signal, receiver,
                            ReportingHandler(std::bind_front(handler, receiver)), type);
}

// Any other callable, run in the receiver's thread and disconnected with it.
template <typename Sender, typename Signal, typename Handler>
requires(!std::is_member_function_pointer_v<std::decay_t<Handler>>) QMetaObject::Connection
    connectHandler(const Sender* sender, Signal signal, const QObject* receiver, Handler&& handler,
                   Qt::ConnectionType type = Qt::AutoConnection) {
    return QObject::connect(sender, signal, receiver,
                            ReportingHandler<std::decay_t<Handler>>(std::forward<Handler>(handler)),
                            type);
}
