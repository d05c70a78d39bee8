/*
 * Drives a shown window by keyboard alone. The walk puts the focus on a starting control, presses
 * Enter in whichever control holds the focus, and records each stop until the target button has
 * the focus. It then counts the clicks that one more Enter produces. Escape is pressed the same
 * way, and success is read from the window hiding or, for a dialog, from its rejected result.
 */
#include "tests/support/keyboard_walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The limit on how many times the walk presses Enter before it gives up on reaching the button.
constexpr int MaxEnters = 12;

void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

// Enter goes where the user's Enter goes: to the control that has the focus.
void pressEnter(QWidget& window) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &window, Qt::Key_Return);
}

std::string focusName() {
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr)
        return "(none)";
    const QString name = focused->objectName();
    return name.isEmpty() ? focused->metaObject()->className() : name.toStdString();
}

} // namespace

EnterWalk walkByEnterToButton(QWidget& window, QWidget& from, QAbstractButton& button) {
    showActive(window);
    from.setFocus();
    EnterWalk walk;
    walk.path = focusName();
    for (int enters = 0; enters <= MaxEnters; ++enters) {
        // The check comes before each press, so a walk that starts on the button reports zero
        // Enters.
        if (QApplication::focusWidget() == &button) {
            walk.entersToButton = enters;
            break;
        }
        pressEnter(window);
        walk.path += " > " + focusName();
    }
    if (walk.entersToButton < 0)
        return walk;
    int presses = 0;
    // The counter is connected only around the final Enter, so clicks during the walk are not
    // counted, and disconnecting keeps the lambda, which refers to a local, from firing after
    // return.
    const auto counting =
        QObject::connect(&button, &QAbstractButton::clicked, [&presses] { ++presses; });
    pressEnter(window);
    QObject::disconnect(counting);
    walk.presses = presses;
    return walk;
}

bool escapeCloses(QWidget& window) {
    showActive(window);
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &window, Qt::Key_Escape);
    // A button's shortcut presses it as a click does, after its pressed look has shown.
    return QTest::qWaitFor([&window] { return !window.isVisible(); }, 1000);
}

EnterWalk walkByEnterToButton(QWidget& window, const char* from, const char* button) {
    auto* start = window.findChild<QWidget*>(from);
    auto* target = window.findChild<QAbstractButton*>(button);
    if (start == nullptr || target == nullptr) {
        ADD_FAILURE() << "no " << (start == nullptr ? from : button) << " in "
                      << window.metaObject()->className();
        return {};
    }
    return walkByEnterToButton(window, *start, *target);
}

bool escapeRejects(QDialog& dialog) {
    // The result is read only once the dialog has been seen to hide, since the && skips it
    // otherwise.
    return escapeCloses(dialog) && dialog.result() == QDialog::Rejected;
}
