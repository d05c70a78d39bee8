#include "common/controls/enter_presses_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

// A button the user presses, as opposed to a check box or an option: a push button, or a tool
// button that stands for a bitmap button (a colour button, say).
QAbstractButton* pressableButton(QWidget* widget) {
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button;
    return qobject_cast<QToolButton*>(widget);
}

bool isPlainEnter(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return)
        return key.modifiers() == Qt::NoModifier;
    return key.key() == Qt::Key_Enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Sees every push button before it first shows, and Enter at each stop on its way: first the
// control it is sent to (the one that has the focus), then, while nobody takes the key, that
// control's parents.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
            if (auto* button = qobject_cast<QPushButton*>(watched))
                button->setAutoDefault(false);
            return false;
        case QEvent::KeyRelease:
            forgetEnter();
            return false;
        case QEvent::KeyPress:
            return enterPassedOnByButton(watched, static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool enterPassedOnByButton(QObject* watched, QKeyEvent* key) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || key->isAutoRepeat() || !isPlainEnter(*key))
            return false;
        if (key != enter_) {
            // The key's first stop. Enter in a field that moves the focus onto a button and
            // lets the key go on is no press of that button: only a key sent to the button is.
            enter_ = key;
            enterOn_ = pressableButton(widget);
            return false;
        }
        if (enterOn_.isNull() || widget != enterOn_->parentWidget())
            return false;
        const QPointer<QAbstractButton> button = enterOn_;
        forgetEnter();
        key->accept();
        if (button->isEnabled())
            button->click();
        return true;
    }

    void forgetEnter() {
        enter_ = nullptr;
        enterOn_ = nullptr;
    }

    const QEvent* enter_ = nullptr;
    QPointer<QAbstractButton> enterOn_;
};

} // namespace

void pressFocusedButtonsOnEnter(QCoreApplication& application) {
    application.installEventFilter(new EnterPressesButton(&application));
}

void passOverByKeyboard(QAbstractButton& button) {
    button.setFocusPolicy(Qt::NoFocus);
}
