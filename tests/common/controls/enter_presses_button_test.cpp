#include "common/controls/enter_moves_focus.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

// The program's application object presses a focused button by Enter (tests run under it).

namespace {

// edit (moves on by Enter unless told not to) | action button | default button, in a plain
// window or a dialog.
struct ButtonForm {
    std::unique_ptr<QWidget> window;
    QLineEdit* edit;
    QPushButton* action;
    QPushButton* byDefault;
    int actions = 0;
    int defaults = 0;

    explicit ButtonForm(bool dialog, bool editMovesOn = true)
        : window(dialog ? new QDialog : new QWidget(nullptr, Qt::Window)),
          edit(new QLineEdit(window.get())), action(new QPushButton("action", window.get())),
          byDefault(new QPushButton("default", window.get())) {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(edit);
        layout->addWidget(action);
        layout->addWidget(byDefault);
        byDefault->setDefault(true);
        QObject::connect(action, &QPushButton::clicked, [this] { ++actions; });
        QObject::connect(byDefault, &QPushButton::clicked, [this] { ++defaults; });
        if (editMovesOn)
            moveFocusOnEnter({edit});
        window->show();
        QApplication::setActiveWindow(window.get());
    }
};

// Gives Enter on a button a meaning of its own: it moves the focus back to the edit.
class EnterGoesBack : public QObject {
public:
    EnterGoesBack(QObject* owner, QWidget* target) : QObject(owner), target_(target) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!isEnterKeyPress(event))
            return false;
        target_->setFocus();
        return true;
    }

private:
    QWidget* target_;
};

} // namespace

TEST(EnterPressesButton, EnterOnTheFocusedButtonPressesItOnceInEveryKindOfWindow) {
    struct Case {
        const char* name;
        bool dialog;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"plain window", false, Qt::Key_Return, Qt::NoModifier},
        {"dialog", true, Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter in a dialog", true, Qt::Key_Enter, Qt::KeypadModifier},
        {"keypad Enter", false, Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ButtonForm form(test.dialog);
        form.edit->setFocus();
        QTest::keyClick(form.edit, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), form.action);
        QTest::keyClick(form.action, test.key, test.modifiers);
        EXPECT_EQ(form.actions, 1);
        EXPECT_EQ(form.defaults, 0);
    }
}

TEST(EnterPressesButton, EnterWithAModifierOrARepeatedKeyPressesNothing) {
    ButtonForm form(false);
    form.action->setFocus();
    QTest::keyClick(form.action, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(form.action, Qt::Key_Return, Qt::ShiftModifier);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(form.action, &repeated);
    EXPECT_EQ(form.actions, 0);
    EXPECT_EQ(form.defaults, 0);
}

TEST(EnterPressesButton, AFormsOwnMeaningOfEnterOnAButtonWins) {
    ButtonForm form(true);
    form.action->installEventFilter(new EnterGoesBack(form.action, form.edit));
    form.action->setFocus();
    QTest::keyClick(form.action, Qt::Key_Return);
    EXPECT_EQ(form.actions, 0);
    EXPECT_EQ(QApplication::focusWidget(), form.edit);
}

// Enter in an edit that passes the key on presses the default button a dialog names, and no
// button at all in a dialog that names none (Qt would take the button after the edit).
TEST(EnterPressesButton, EnterInAnEditThatPassesItOnPressesOnlyANamedDefaultButton) {
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "default named" : "no default named");
        QDialog dialog;
        auto* edit = new QLineEdit(&dialog);
        auto* other = new QPushButton("other", &dialog);
        auto* byDefault = new QPushButton("default", &dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(other);
        layout->addWidget(byDefault);
        byDefault->setDefault(named);
        int defaults = 0;
        int others = 0;
        QObject::connect(byDefault, &QPushButton::clicked, [&] { ++defaults; });
        QObject::connect(other, &QPushButton::clicked, [&] { ++others; });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(defaults, named ? 1 : 0);
        EXPECT_EQ(others, 0);
        EXPECT_FALSE(other->isDefault());
    }
}

// A field that moves the focus onto a button when Enter is pressed in it, and lets the key go
// on to its parents, as a line edit's returnPressed handler does.
TEST(EnterPressesButton, EnterThatMovedTheFocusOntoAButtonDoesNotPressIt) {
    ButtonForm form(true, false);
    QObject::connect(form.edit, &QLineEdit::returnPressed, [&] { form.action->setFocus(); });
    form.edit->setFocus();
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.action);
    EXPECT_EQ(form.actions, 0);
    QTest::keyClick(form.action, Qt::Key_Return);
    EXPECT_EQ(form.actions, 1);
}

// A tool button standing for a bitmap button is pressed by Enter as a push button is, not
// passed over to the dialog's default button; a check box keeps Qt's meaning of Enter (none of
// its own: the dialog's default button).
TEST(EnterPressesButton, EnterOnAFocusedToolButtonPressesItButACheckBoxPassesItOn) {
    QDialog dialog;
    auto* tool = new QToolButton(&dialog);
    tool->setFocusPolicy(Qt::StrongFocus);
    auto* box = new QCheckBox("box", &dialog);
    auto* byDefault = new QPushButton("default", &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(tool);
    layout->addWidget(box);
    layout->addWidget(byDefault);
    byDefault->setDefault(true);
    int tools = 0;
    int defaults = 0;
    QObject::connect(tool, &QToolButton::clicked, [&] { ++tools; });
    QObject::connect(byDefault, &QPushButton::clicked, [&] { ++defaults; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    tool->setFocus();
    QTest::keyClick(tool, Qt::Key_Return);
    EXPECT_EQ(tools, 1);
    EXPECT_EQ(defaults, 0);
    EXPECT_TRUE(dialog.isVisible());

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(defaults, 1);
}
