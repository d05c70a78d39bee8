/*
 * Checks that the program's application object catches exceptions escaping event handlers, reports
 * them through the message-box seam and keeps running. HandlerObject throws from its handler on
 * User events, either delivered directly with sendEvent or posted to the event loop. The recorder
 * held by the fixture captures each report's text, caption, flags and kind. EAbort is the one
 * exception expected to pass silently.
 */
#include "base/exceptions.h"
#include "common/app/application.h"
#include "platform/table/table_error.h"

#include "tests/support/message_box_recorder.h"

#include <QEvent>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// An object whose event handler runs the given action.
class HandlerObject : public QObject {
public:
    explicit HandlerObject(std::function<void()> action) : action_(std::move(action)) {}
    // Only User events run the action; every other event keeps QObject's handling.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // Counted before the action runs, so the count is raised even when the action throws.
        ++handled;
        action_();
        return true;
    }
    int handled = 0;

private:
    std::function<void()> action_;
};

// The message boxes carry the product title whatever the display name is (unset in the
// program, where it reads as the program's file name).
class ApplicationTest : public testing::Test {
protected:
    // A display name unlike the product title, to show that the caption does not come from it.
    void SetUp() override { QApplication::setApplicationDisplayName("zelmot215"); }
    void TearDown() override { QApplication::setApplicationDisplayName(displayName_); }
    MessageBoxRecorder recorder;

private:
    // Captured when the fixture is constructed, before SetUp changes the name, and restored in
    // TearDown.
    QString displayName_ = QApplication::applicationDisplayName();
};

} // namespace

TEST_F(ApplicationTest, IsTheProgramsApplicationObject) {
    // The exception handling tested below belongs to this class, so the other tests depend on the
    // instance being one.
    EXPECT_NE(dynamic_cast<TZelmotApplication*>(QCoreApplication::instance()), nullptr);
}

TEST_F(ApplicationTest, ShowsTheMessageOfAnExceptionEscapingAHandler) {
    HandlerObject object([] { throw Exception("データが読み込めませんでした\r\n/tmp/x.mtd"); });
    QEvent event(QEvent::User);
    // sendEvent returns false because the exception is caught and the event counts as unhandled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));

    ASSERT_EQ(recorder.requests.size(), 1u);
    const MessageBoxRequest& request = recorder.requests[0];
    // The text reaches the responder unchanged, CRLF included.
    EXPECT_EQ(request.text, "データが読み込めませんでした\r\n/tmp/x.mtd");
    EXPECT_EQ(request.caption, "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(request.flags, MessageBoxFlags::Stop);
    EXPECT_TRUE(request.applicationBox);
}

TEST_F(ApplicationTest, ShowsTheTextOfAStandardException) {
    HandlerObject object([] { throw std::runtime_error("out of range"); });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    ASSERT_EQ(recorder.requests.size(), 1u);
    EXPECT_EQ(recorder.requests[0].text, "out of range");
}

TEST_F(ApplicationTest, ShowsTheJapaneseCauseOfATableFailureInsteadOfTheStoresText) {
    HandlerObject object(
        [] { throw ETableError("Table /tmp/Adrs.DB: post failed: database or disk is full", 13); });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    ASSERT_EQ(recorder.requests.size(), 1u);
    // The recorded text is a fixed Japanese message with two trailing spaces, not the store's
    // English text.
    EXPECT_EQ(recorder.requests[0].text, "ディスクの空き容量が足りません  ");
}

TEST_F(ApplicationTest, SilentAbortShowsNothing) {
    HandlerObject object([] { throw EAbort(); });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    // handled is 1, which proves the handler ran and threw, so the empty record list is not caused
    // by a missed event.
    EXPECT_EQ(object.handled, 1);
    EXPECT_TRUE(recorder.requests.empty());
}

// The event loop carries on after a report: the posted events behind the failing one and a
// timer's handler are still delivered.
TEST_F(ApplicationTest, EventLoopCarriesOnAfterAnEscapedException) {
    HandlerObject failing([] { throw Exception("first"); });
    HandlerObject following([] {});
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&following, new QEvent(QEvent::User));
    bool timerRan = false;
    QTimer::singleShot(0, [&timerRan] {
        timerRan = true;
        throw Exception("second");
    });
    // At most ten passes, stopping once the timer has run, so a lost event cannot hang the test.
    for (int i = 0; i < 10 && !timerRan; ++i)
        QCoreApplication::processEvents();

    EXPECT_EQ(following.handled, 1);
    ASSERT_EQ(recorder.requests.size(), 2u);
    // The posted failure is reported before the timer's, matching the order in which they were
    // delivered.
    EXPECT_EQ(recorder.requests[0].text, "first");
    EXPECT_EQ(recorder.requests[1].text, "second");
}
