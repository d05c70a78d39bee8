/*
 * Checks that connectHandler wraps a form's member slot or a callable, so that an exception thrown
 * from it is caught and reported in a message box and later signals are still handled.
 * MessageBoxRecorder captures each requested box. FailingForm lets each test choose what its click
 * handler throws.
 */
#include "common/app/handler_connector.h"

#include "base/exceptions.h"
#include "tests/support/message_box_recorder.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A form-like receiver whose handlers fail in the ways a form's can.
class FailingForm : public QWidget {
public:
    // The form is shown so the button can receive a simulated mouse click.
    FailingForm() {
        button = new QPushButton(QStringLiteral("OK"), this);
        button->setObjectName(QStringLiteral("btnOk"));
        show();
    }
    void btnOkClick() {
        ++clicks;
        // An empty failure makes the click succeed.
        if (failure)
            failure();
    }
    void checked(bool state) { lastState = state; }

    QPushButton* button = nullptr;
    std::function<void()> failure;
    int clicks = 0;
    bool lastState = false;
};

class HandlerConnector : public testing::Test {
protected:
    // The display name becomes the caption of every reported box.
    void SetUp() override { QApplication::setApplicationDisplayName("Moxtiel2017 Ver.21.5"); }
    void click() { QTest::mouseClick(form.button, Qt::LeftButton); }

    // Declared before the form, so it is built before any click and destroyed after the form.
    MessageBoxRecorder recorder;
    FailingForm form;
};

} // namespace

// The message shows once per failing click, in the application's report, and the form keeps
// working: the next click reaches the handler again.
TEST_F(HandlerConnector, AnExceptionFromAClickedButtonIsShownOnceAndTheProgramGoesOn) {
    connectHandler(form.button, &QPushButton::clicked, &form, &FailingForm::btnOkClick);
    form.failure = [] { throw Exception("パスワードが違います  "); };
    click();
    ASSERT_EQ(recorder.requests.size(), 1u);
    EXPECT_EQ(recorder.requests[0].text, "パスワードが違います  ");
    EXPECT_EQ(recorder.requests[0].caption, "Moxtiel2017 Ver.21.5");
    // A library Exception is shown with the Stop flag and its own text, trailing blanks included.
    EXPECT_EQ(recorder.requests[0].flags, MessageBoxFlags::Stop);

    // A std::exception is reported by its what() text. After two failing clicks, the third still
    // reaches the handler.
    form.failure = [] { throw std::runtime_error("disk full"); };
    click();
    form.failure = nullptr;
    click();
    EXPECT_EQ(form.clicks, 3);
    ASSERT_EQ(recorder.requests.size(), 2u);
    EXPECT_EQ(recorder.requests[1].text, "disk full");
}

TEST_F(HandlerConnector, TheSilentAbortShowsNothing) {
    connectHandler(form.button, &QPushButton::clicked, &form, &FailingForm::btnOkClick);
    // EAbort is swallowed and no box is requested.
    form.failure = [] { throw EAbort(); };
    click();
    click();
    EXPECT_EQ(form.clicks, 2);
    EXPECT_TRUE(recorder.requests.empty());
}

// Handlers take the signal's arguments they want; a callable is connected the same way.
TEST_F(HandlerConnector, PassesTheSignalsArgumentsAndConnectsCallables) {
    form.button->setCheckable(true);
    // toggled's bool reaches checked, and the lambda that takes no arguments is connected to
    // clicked the same way.
    connectHandler(form.button, &QPushButton::toggled, &form, &FailingForm::checked);
    int lambdaClicks = 0;
    connectHandler(form.button, &QPushButton::clicked, &form, [&lambdaClicks] {
        ++lambdaClicks;
        throw Exception("callable");
    });
    click();
    EXPECT_TRUE(form.lastState);
    EXPECT_EQ(lambdaClicks, 1);
    ASSERT_EQ(recorder.requests.size(), 1u);
    EXPECT_EQ(recorder.requests[0].text, "callable");
}
