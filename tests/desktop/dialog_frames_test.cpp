// Dialogs and message boxes on a desktop with a window manager (openbox on a private Xvfb): each
// sits with its frame centred on its owner's frame, as the window manager draws both, and its
// caption bar shows the caption whole; Escape closes an open drop-down list before it does what
// the window's Escape does; a question answered No leaves the focus on the button that asked.
// The window manager frames a window only once it is shown and shortens a caption that does not
// fit, so these faults show only here, never offscreen.

#include "common/app/app_events.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/centred_dialog.h"
#include "exchange/backup/backup_data.h"
#include "exchange/backup/restore_data.h"
#include "printdialogs/objectdialogs/layout_font_dialog.h"
#include "printdialogs/paperformat/new_layout_dialog.h"
#include "printeditors/windows/editor_window.h"
#include "shell/books/group_edit.h"
#include "shell/recordeditor/data_inquiry.h"
#include "shell/settings/environment.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/printeditors/windows/quiet_editor.h"
#include "tests/support/modal_dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int CentreTolerance = 2;

// The real message box for the life of the object, in place of the fixture's scripted one.
class RealMessageBoxes {
public:
    RealMessageBoxes() : scripted_(setMessageBoxResponder(nullptr)) {}
    ~RealMessageBoxes() { setMessageBoxResponder(scripted_); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

private:
    MessageBoxResponder* scripted_;
};

void waitUntilActive(const QWidget& window) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, FramedLimitMs))
        << window.windowTitle().toStdString() << " never became active";
}

// The caption bar of a frame as the screen shows it.
QImage captionBar(const QWidget& window) {
    const QRect frame = drawnFrame(window);
    const int height = window.geometry().top() - frame.top();
    return QApplication::primaryScreen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), height)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool sameColumn(const QImage& image, int x, int other) {
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != image.pixel(other, y))
            return false;
    return true;
}

// The caption's text as the window manager draws it in the middle of a wide bar: the columns
// that differ from the bar's plain background, which fills the bar's middle on both sides of it.
QImage captionText(const QImage& bar) {
    const int middle = bar.width() / 2;
    const int plain = bar.width() / 4;
    int left = middle;
    int right = middle;
    for (int x = plain; x < middle; ++x)
        if (!sameColumn(bar, x, plain)) {
            left = x;
            break;
        }
    for (int x = bar.width() - plain; x > middle; --x)
        if (!sameColumn(bar, x, bar.width() - plain)) {
            right = x;
            break;
        }
    return bar.copy(left, 0, right - left + 1, bar.height());
}

bool containsImage(const QImage& image, const QImage& part) {
    if (part.width() > image.width() || part.height() != image.height() || part.width() < 2)
        return false;
    for (int x = 0; x + part.width() <= image.width(); ++x) {
        bool same = true;
        for (int column = 0; same && column < part.width(); ++column)
            for (int y = 0; same && y < part.height(); ++y)
                same = image.pixel(x + column, y) == part.pixel(column, y);
        if (same)
            return true;
    }
    return false;
}

// Whether the window manager draws the caption whole in the window's bar: the bar holds the
// caption's text as a wide window of the same caption shows it, both active.
bool showsCaptionWhole(const QImage& bar, const QString& caption) {
    QWidget wide;
    wide.setWindowTitle(caption);
    wide.resize(900, 60);
    wide.show();
    ForceForegroundWindow(&wide);
    waitUntilActive(wide);
    settledFrame(wide);
    QTest::qWait(200);
    return containsImage(bar, captionText(captionBar(wide)));
}

// What a dialog showed: its frame and caption bar, and the frame of its owner then.
struct Shown {
    QRect frame;
    QRect owner;
    QImage bar;
    QString caption;
};

Shown measure(QWidget& dialog, const QWidget& owner) {
    Shown shown;
    shown.frame = settledFrame(dialog);
    waitUntilActive(dialog);
    QTest::qWait(200);
    shown.owner = drawnFrame(owner);
    shown.bar = captionBar(dialog);
    shown.caption = dialog.windowTitle();
    return shown;
}

void expectCentredWithCaption(const Shown& shown, const std::string& what) {
    ASSERT_FALSE(shown.frame.isEmpty()) << what << " did not show";
    const QPoint offset = (shown.frame.topLeft() + shown.frame.bottomRight()) -
                          (shown.owner.topLeft() + shown.owner.bottomRight());
    EXPECT_LE(std::abs(offset.x()), 2 * CentreTolerance)
        << what << ": frame " << shown.frame.x() << "," << shown.frame.y() << " "
        << shown.frame.width() << "x" << shown.frame.height() << " over " << shown.owner.x() << ","
        << shown.owner.y() << " " << shown.owner.width() << "x" << shown.owner.height();
    EXPECT_LE(std::abs(offset.y()), 2 * CentreTolerance)
        << what << ": frame " << shown.frame.x() << "," << shown.frame.y() << " "
        << shown.frame.width() << "x" << shown.frame.height() << " over " << shown.owner.x() << ","
        << shown.owner.y() << " " << shown.owner.width() << "x" << shown.owner.height();
    EXPECT_TRUE(showsCaptionWhole(shown.bar, shown.caption))
        << what << ": \"" << shown.caption.toStdString() << "\" cut in a frame "
        << shown.frame.width() << " wide";
}

// Shows a modal dialog of the kind by `open`, measures it over `owner` and closes it.
template <typename Dialog>
Shown openAndMeasure(const std::function<void()>& open, const QWidget& owner,
                     const std::function<void(Dialog&)>& close) {
    Shown shown;
    const WhenModal<Dialog> dialog([&](Dialog& shownDialog) {
        shown = measure(shownDialog, owner);
        close(shownDialog);
    });
    open();
    return shown;
}

void answerNo(QMessageBox& box) {
    for (QAbstractButton* button : box.buttons())
        if (button->text() == QStringLiteral("いいえ"))
            button->click();
}

class DesktopDialogs : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (IsSkipped())
            return;
        openListWithRecords();
        settledFrame(*window);
    }

    // A backup folder the restore wizard finds data in: the order of the books.
    static QString backupFolder() {
        const QString folder = QString::fromStdString(testRootFolder()) + "/Backup";
        QDir().mkpath(folder + "/Adrs");
        QFile order(folder + "/Adrs/AdrsMng.ini");
        if (order.open(QIODevice::WriteOnly))
            order.write("[Order]\r\n");
        return folder;
    }

    // The backup wizard on its confirmation page, its focus on バックアップ.
    void toConfirmation(TBackupData& wizard) {
        wizard.edtDest->setText(QString::fromStdString(testRootFolder()) + "/Saved");
        showActive(wizard);
        wizard.btnNext->click();
    }

    void toConfirmation(TRestoreData& wizard) {
        wizard.edtSrc->setText(backupFolder());
        showActive(wizard);
        // A message on the way fails the test with its text.
        setMessageBoxResponder(&boxes);
        wizard.btnNext->click();
        setMessageBoxResponder(nullptr);
    }

    static void showActive(QWidget& window) {
        window.show();
        settledFrame(window);
        ForceForegroundWindow(&window);
        waitUntilActive(window);
    }

    RealMessageBoxes realBoxes;
};

} // namespace

TEST_F(DesktopDialogs, AMessageBoxIsCentredOnItsOwnerAndShowsItsCaptionWhole) {
    const Shown shown = openAndMeasure<QMessageBox>(
        [this] {
            AppMessageBox(window.get(), "この住所録を削除しますか？  ",
                          QString::fromUtf8(ProductTitle), MessageBoxFlags::YesNoDefaultNo);
        },
        *window, answerNo);
    expectCentredWithCaption(shown, "message box");
}

TEST_F(DesktopDialogs, TheEnvironmentDialogIsCentredOnTheAddressBookWindow) {
    const Shown shown =
        openAndMeasure<TEnvironment>([this] { window->actEnvironment->trigger(); }, *window,
                                     [](TEnvironment& dialog) { dialog.reject(); });
    expectCentredWithCaption(shown, "環境設定");
}

// The start menu over a maximised editor, then the new layout and font dialogs over the editor
// made normal again.
TEST_F(DesktopDialogs, TheEditorsDialogsAreCentredOnTheEditorMaximisedOrNot) {
    TEditorWindow& editor = OpenEditorQuietly(TPrintDataKind::AddressLayout, window.get());
    settledFrame(editor);
    ASSERT_TRUE(setMaximisedByWindowManager(editor.winId(), true));
    const QRect workArea = QApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return editor.isMaximized() && drawnFrame(editor) == workArea; }, FramedLimitMs));
    auto* showMenu = editor.findChild<QAction*>(QStringLiteral("mmiShowMenu"));
    ASSERT_NE(showMenu, nullptr);
    showMenu->setChecked(true);
    expectCentredWithCaption(openAndMeasure<QDialog>(
                                 [&] {
                                     QCoreApplication::postEvent(&editor,
                                                                 new QEvent(WM_APP_STARTMENU));
                                     QCoreApplication::sendPostedEvents(&editor);
                                 },
                                 editor, [](QDialog& menu) { menu.reject(); }),
                             "start menu");

    ASSERT_TRUE(setMaximisedByWindowManager(editor.winId(), false));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !editor.isMaximized() && drawnFrame(editor) != workArea; }, FramedLimitMs));
    settledFrame(editor);
    const ProgramState& state = programState();
    expectCentredWithCaption(openAndMeasure<TNewLayoutDialog>(
                                 [&] {
                                     TNewLayoutDialog dialog(&editor, state.ExeFolder,
                                                             state.DataFolder);
                                     execCentredOnOwner(dialog, &editor);
                                 },
                                 editor, [](TNewLayoutDialog& dialog) { dialog.reject(); }),
                             "新規作成");
    expectCentredWithCaption(openAndMeasure<TLayoutFontDialog>(
                                 [&] {
                                     TLayoutFontDialog dialog(&editor);
                                     execCentredOnOwner(dialog, &editor);
                                 },
                                 editor, [](TLayoutFontDialog& dialog) { dialog.reject(); }),
                             "フォントの設定");
    editor.close();
    QApplication::processEvents();
}

TEST_F(DesktopDialogs, TheWizardsQuestionsAreCentredOnTheWizards) {
    const auto question = [this](auto& wizard, QPushButton& asking, const QStackedWidget& pages,
                                 const std::string& what) {
        toConfirmation(wizard);
        ASSERT_EQ(pages.currentIndex(), 1) << what;
        expectCentredWithCaption(
            openAndMeasure<QMessageBox>([&] { asking.click(); }, wizard, answerNo), what);
        wizard.reject();
    };
    TBackupData backup(window.get());
    question(backup, *backup.btnBackup, *backup.pgctlBackup, "backup question");
    TRestoreData restore(window.get());
    question(restore, *restore.btnRestore, *restore.pgctlRestore, "restore question");
}

// The user answers the wizard's question No by the keyboard (No is the default) and presses
// Enter again: the question comes again, and the wizard stays on its page.
TEST_F(DesktopDialogs, NoToAWizardsQuestionLeavesTheFocusOnTheButtonThatAsked) {
    const auto walk = [](QWidget& wizard, QPushButton& asking, const QStackedWidget& pages,
                         const std::string& what) {
        ASSERT_EQ(QApplication::focusWidget(), &asking) << what;
        for (int round = 1; round <= 2; ++round) {
            {
                const WhenModal<QMessageBox> question([](QMessageBox& box) {
                    waitUntilActive(box);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                });
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            waitUntilActive(wizard);
            QTest::qWait(300);
            EXPECT_EQ(pages.currentIndex(), 1) << what << ", round " << round;
            EXPECT_TRUE(wizard.isVisible()) << what << ", round " << round;
            const QWidget* focus = QApplication::focusWidget();
            ASSERT_EQ(focus, &asking) << what << ", round " << round << ": the focus is on "
                                      << (focus ? focus->objectName().toStdString() : "nothing");
        }
    };
    TBackupData backup(window.get());
    toConfirmation(backup);
    walk(backup, *backup.btnBackup, *backup.pgctlBackup, "backup");
    backup.reject();

    TRestoreData restore(window.get());
    toConfirmation(restore);
    walk(restore, *restore.btnRestore, *restore.pgctlRestore, "restore");
    restore.reject();
}

// A group name with a character Shift-JIS lacks, answered No ("入力し直す") by the keyboard: the
// focus is back on that name with the character selected once the window manager has given the
// dialog back its focus, not on the OK that asked.
TEST_F(DesktopDialogs, NoToTheUnkeptCharacterQuestionGoesBackToTheCharacter) {
    TGruopEdit dialog(window.get());
    dialog.show();
    settledFrame(dialog);
    ForceForegroundWindow(&dialog);
    waitUntilActive(dialog);
    dialog.edtGroup[2]->setText("家族𠮷");
    dialog.btnOk->setFocus();
    bool asked = false;
    {
        const RealMessageBoxes real;
        const WhenModal<QMessageBox> no([&](QMessageBox& box) {
            asked = true;
            waitUntilActive(box);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTest::keyClick(dialog.btnOk, Qt::Key_Space);
    }
    ASSERT_TRUE(asked);
    waitUntilActive(dialog);
    QTest::qWait(300);
    EXPECT_TRUE(dialog.isVisible());
    const QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, dialog.edtGroup[2])
        << "the focus is on " << (focus ? focus->objectName().toStdString() : "nothing");
    EXPECT_EQ(dialog.edtGroup[2]->selectedText(), "𠮷");
    dialog.reject();
}

// The address-book window ends the program on Escape; Escape on its open drop-down lists (group
// and order) closes the list alone.
TEST_F(DesktopDialogs, EscapeOnAnOpenDropDownListClosesTheListAndTheProgramRunsOn) {
    for (QComboBox* list : {window->cbxGroup, window->cbxSort}) {
        const std::string what = list->objectName().toStdString();
        list->setFocus();
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return list->view()->isVisible() && QApplication::activePopupWidget(); },
            FramedLimitMs))
            << what;
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }, FramedLimitMs))
            << what << " stayed open";
        QTest::qWait(200);
        ASSERT_TRUE(window->isVisible()) << "Escape on " << what << " closed the window";
    }
}

// The group-name dialog opened by the record editor's group button belongs to the editor: after
// Escape the window manager gives the editor back the focus, instead of raising the address-book
// window over it (where a second Escape would ask to end the program).
TEST_F(DesktopDialogs, EscapeOnTheEditorsGroupNameDialogLeavesTheEditorActive) {
    window->actInquiry->trigger();
    TDataInquiry* editor = TDataInquiry::Find();
    ASSERT_NE(editor, nullptr);
    settledFrame(*editor);
    ForceForegroundWindow(editor);
    waitUntilActive(*editor);
    bool shown = false;
    {
        const WhenModal<TGruopEdit> escape([&](TGruopEdit& dialog) {
            shown = true;
            waitUntilActive(dialog);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QTest::mouseClick(editor->bbtnEditGroup, Qt::LeftButton);
    }
    ASSERT_TRUE(shown);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }, FramedLimitMs))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                         : std::string("nothing"));
    // Settled there: the window manager does not hand the focus on afterwards.
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activeWindow(), editor);
}
