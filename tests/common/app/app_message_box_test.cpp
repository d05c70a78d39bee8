/*
 * Exercises AppMessageBox both as a real QMessageBox and through a recording responder. For the
 * real box, a WhenModal hook is installed before each call, because AppMessageBox blocks until the
 * box is answered. The hook reads the box's geometry, texts, default button, icon and the owner's
 * state into captured locals, then closes the box with a key or click. OwnerWindow supplies an
 * owner whose enabled state and focus can be checked after the box closes. The RealMessageBox
 * fixture keeps the responder seam empty, and the last test installs MessageBoxRecorder, which
 * answers every call and shows no box.
 */
#include "common/app/app_message_box.h"
#include "common/app/seam_guard.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/modal_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Sends only a key press, synchronously; QMessageBox acts on Return and Escape from the press
// alone.
void pressKey(QWidget& widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// The captions from left to right.
QStringList captionsOf(const QMessageBox& box) {
    // buttons() does not follow screen order, so the buttons are sorted by their global left edge
    // to read captions as the user sees them.
    QList<QAbstractButton*> buttons = box.buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList captions;
    for (QAbstractButton* button : buttons)
        captions << button->text();
    return captions;
}

QAbstractButton* buttonCaptioned(const QMessageBox& box, const QString& caption) {
    for (QAbstractButton* button : box.buttons())
        if (button->text() == caption)
            return button;
    // nullptr when no button carries the caption.
    return nullptr;
}

class OwnerWindow : public QWidget {
public:
    // Shows the window and focuses the second field, then processes events so the window is up and
    // focused before any box opens; tests then check that focus returns to second.
    OwnerWindow(const QRect& geometry) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(first);
        layout->addWidget(second);
        setGeometry(geometry);
        show();
        activateWindow();
        second->setFocus();
        QApplication::processEvents();
    }
    // The layout reparents both fields to the window, which then owns them.
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
};

// These tests drive the real box.
class RealMessageBox : public testing::Test {
    // A null responder for the fixture's lifetime, so AppMessageBox shows a real box.
    SeamGuard<setMessageBoxResponder> realBox_{nullptr};
};

} // namespace

// A box larger than its owner near the screen's bottom-right corner is centred on the owner and
// sticks out past the screen: there is no clamping. Enter presses the default button, the
// second one for 292.
TEST_F(RealMessageBox, CentresOverSmallOwnerWithoutClampingAndAnswersDefaultNo) {
    const QRect screen = QApplication::primaryScreen()->geometry();
    // A 60 x 40 owner whose right edge sits 10 px inside the screen, so any centred box wider than
    // about 80 px must cross the screen's right edge.
    OwnerWindow owner(QRect(screen.right() - 70, screen.bottom() - 80, 60, 40));
    // Checks that re-enabling after the box touches only what the box disabled: this widget stays
    // disabled.
    QWidget alreadyDisabled;
    alreadyDisabled.setEnabled(false);
    alreadyDisabled.show();

    QRect boxRect;
    QPoint expected;
    QString defaultCaption, text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool ownerEnabledWhileShown = true;
    const WhenModal<QMessageBox> shown1([&](QMessageBox& box) {
        boxRect = box.frameGeometry();
        // Computed inside the hook, from the box's real size while it is shown.
        expected = centredOver(owner.frameGeometry(), box.frameGeometry().size());
        defaultCaption = box.defaultButton()->text();
        text = box.text();
        title = box.windowTitle();
        icon = box.icon();
        ownerEnabledWhileShown = owner.isEnabled();
        pressKey(box, Qt::Key_Return);
    });
    const int result = AppMessageBox(&owner, "削除しますか？  \r\n元に戻せません  ",
                                     "Moxtiel2017 Ver.21.5", MessageBoxFlags::YesNoDefaultNo);

    EXPECT_EQ(result, MessageBoxResult::No);
    EXPECT_EQ(boxRect.topLeft(), expected);
    EXPECT_GT(boxRect.right(), screen.right());
    EXPECT_GT(boxRect.width(), owner.frameGeometry().width());
    EXPECT_EQ(defaultCaption, "いいえ");
    EXPECT_EQ(text, "削除しますか？  \n元に戻せません  ");
    EXPECT_EQ(title, "Moxtiel2017 Ver.21.5");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_FALSE(ownerEnabledWhileShown);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(alreadyDisabled.isEnabled());
    EXPECT_EQ(owner.focusWidget(), owner.second);
}

// A step under the busy cursor that asks on its way shows the arrow over the box, and the busy
// cursor again once it is answered.
TEST_F(RealMessageBox, ShowsTheArrowWhileTheProgramIsBusy) {
    // Each variable starts at the opposite of its expected value, so a hook that never ran fails
    // the checks.
    Qt::CursorShape overTheBox = Qt::WaitCursor;
    Qt::CursorShape afterTheBox = Qt::ArrowCursor;
    {
        const WaitCursor busy;
        const WhenModal<QMessageBox> shown([&](QMessageBox& box) {
            overTheBox = QGuiApplication::overrideCursor()->shape();
            pressKey(box, Qt::Key_Return);
        });
        EXPECT_EQ(AppMessageBox(nullptr, "a", "b", MessageBoxFlags::YesNoDefaultNo),
                  MessageBoxResult::No);
        afterTheBox = QGuiApplication::overrideCursor()->shape();
    }
    EXPECT_EQ(overTheBox, Qt::ArrowCursor);
    EXPECT_EQ(afterTheBox, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Mode 2 puts the box where the system puts its own: in the middle of the screen, with or
// without an owner.
TEST_F(RealMessageBox, PointModeUsesThePointAndSystemModeCentresOnTheScreen) {
    OwnerWindow owner(QRect(10, 10, 50, 50));

    QPoint atPoint;
    const WhenModal<QMessageBox> shown2([&](QMessageBox& box) {
        atPoint = box.frameGeometry().topLeft();
        pressKey(box, Qt::Key_Return);
    });
    // Mode 1 with the point (123, 77): the box's top-left goes exactly there, ignoring the owner.
    AppMessageBox(&owner, "a", "b", MessageBoxFlags::Information, 1, 123, 77);
    EXPECT_EQ(atPoint, QPoint(123, 77));

    QPoint withOwner;
    const WhenModal<QMessageBox> shown3([&](QMessageBox& box) {
        withOwner = box.frameGeometry().center();
        pressKey(box, Qt::Key_Return);
    });
    AppMessageBox(&owner, "a", "b", MessageBoxFlags::Information, 2);
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // The 4 px Manhattan tolerance absorbs rounding when the box or the screen has an odd size;
    // mode 2 is measured against the available geometry, not the full screen.
    EXPECT_LE((withOwner - screen.center()).manhattanLength(), 4)
        << withOwner.x() << "," << withOwner.y();

    QPoint centre;
    const WhenModal<QMessageBox> shown4([&](QMessageBox& box) {
        centre = box.frameGeometry().center();
        pressKey(box, Qt::Key_Return);
    });
    AppMessageBox(nullptr, "a", "b", MessageBoxFlags::Information, 2);
    EXPECT_LE((centre - screen.center()).manhattanLength(), 4);
}

// Each flag value in use: its buttons in order, its default, and what Escape answers (the
// Yes/No sets cannot be escaped, so the test then presses Yes).
TEST_F(RealMessageBox, FlagsChooseButtonsIconDefaultAndEscapeAnswer) {
    struct Case {
        unsigned flags;
        QStringList captions;
        QString defaultCaption;
        QMessageBox::Icon icon;
        int escapeResult;
    };
    const Case cases[] = {
        {16, {"OK"}, "OK", QMessageBox::Critical, MessageBoxResult::Ok},
        {48, {"OK"}, "OK", QMessageBox::Warning, MessageBoxResult::Ok},
        {64, {"OK"}, "OK", QMessageBox::Information, MessageBoxResult::Ok},
        {36, {"はい", "いいえ"}, "はい", QMessageBox::Question, MessageBoxResult::Yes},
        {292, {"はい", "いいえ"}, "いいえ", QMessageBox::Question, MessageBoxResult::Yes},
        {35,
         {"はい", "いいえ", "キャンセル"},
         "はい",
         QMessageBox::Question,
         MessageBoxResult::Cancel},
        {291,
         {"はい", "いいえ", "キャンセル"},
         "いいえ",
         QMessageBox::Question,
         MessageBoxResult::Cancel},
    };
    // One owner serves all cases; each loop pass installs a fresh hook.
    OwnerWindow owner(QRect(200, 200, 300, 200));
    for (const Case& c : cases) {
        QStringList captions;
        QString defaultCaption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        const WhenModal<QMessageBox> shown5([&](QMessageBox& box) {
            captions = captionsOf(box);
            defaultCaption = box.defaultButton()->text();
            icon = box.icon();
            // Escape answers Cancel for the sets that have Cancel; close() is tried as well, and
            // if the box is still visible, はい is clicked, which gives the expected Yes.
            pressKey(box, Qt::Key_Escape);
            box.close();
            if (box.isVisible())
                buttonCaptioned(box, "はい")->click();
        });
        // Streaming the flag value names the failing case in the output.
        EXPECT_EQ(AppMessageBox(&owner, "t", "c", c.flags), c.escapeResult) << c.flags;
        EXPECT_EQ(captions, c.captions) << c.flags;
        EXPECT_EQ(defaultCaption, c.defaultCaption) << c.flags;
        EXPECT_EQ(icon, c.icon) << c.flags;
    }
}

TEST(AppMessageBox, ResponderRecordsTheRequestAndShowsNothing) {
    OwnerWindow owner(QRect(0, 0, 100, 100));
    // Answers Yes to every request without showing anything, so no WhenModal hook is needed.
    MessageBoxRecorder responder(MessageBoxResult::Yes);
    EXPECT_EQ(AppMessageBox(&owner, "text", "caption", 35, 1, 4, 9), MessageBoxResult::Yes);
    EXPECT_EQ(ApplicationMessageBox("failed", "caption", 16), MessageBoxResult::Yes);

    ASSERT_EQ(responder.requests.size(), 2u);
    const MessageBoxRequest& first = responder.requests[0];
    EXPECT_EQ(first.owner, &owner);
    EXPECT_EQ(first.text, "text");
    EXPECT_EQ(first.caption, "caption");
    EXPECT_EQ(first.flags, 35u);
    EXPECT_EQ(first.mode, 1);
    EXPECT_EQ(first.point, QPoint(4, 9));
    EXPECT_FALSE(first.applicationBox);
    const MessageBoxRequest& second = responder.requests[1];
    EXPECT_TRUE(second.applicationBox);
    EXPECT_EQ(second.flags, 16u);
    // ApplicationMessageBox takes no mode and records the system-default placement.
    EXPECT_EQ(second.mode, static_cast<int>(MessageBoxPlacement::SystemDefault));
    EXPECT_EQ(owner.isEnabled(), true);
}
