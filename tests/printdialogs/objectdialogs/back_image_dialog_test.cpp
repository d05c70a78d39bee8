/*
 * Tests for the background image dialog, driven through its widgets, through the local message
 * window the image browser sends over, through drops on the card preview, and through the rules
 * helpers for preview zoom, card size and mode. Each fixture test points the settings and exe
 * folders into a temporary folder and installs an empty printer backend list. It then loads a
 * postcard-sized TBackImage into the dialog and checks BackImage's mode, picture and colours after
 * the test's clicks. Scripted seams stand in for the launcher, message boxes and colour dialogs,
 * and record their requests instead of showing windows. Browser messages arrive through the event
 * loop, so those tests pump events with processEventsUntil.
 */
#include "printdialogs/objectdialogs/back_image_dialog.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/launcher.h"
#include "common/app/program_state.h"
#include "common/controls/paint_panel.h"
#include "common/controls/up_down_edit.h"
#include "layoutobjects/imaging/jpeg_image.h"
#include "layoutobjects/objects/back_image.h"
#include "platform/image_browser_link.h"
#include "platform/local_message_window.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/objectdialogs/back_image_dialog_rules.h"
#include "printdialogs/objectdialogs/colour_choice.h"
#include "printdialogs/objectdialogs/picture_direction_page.h"
#include "tests/printdialogs/dialog_screenshot.h"
#include "tests/support/claimed_jpeg_size.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using BackImageRules = TBackImageDialogRules;

// Postcard paper size in paper units; PaperScreenUnits turns 1000 into 378 and 1480 into 559, as
// the first rules test checks.
constexpr std::int32_t PostcardWidth = 1000;
constexpr std::int32_t PostcardHeight = 1480;

// Pumps events in 20 ms slices until done returns true or timeoutMs has passed. A timeout returns
// silently, so the test's following expectations are what catch a message that never arrived.
void processEventsUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The paint area covers the whole sheet in screen units, so every test starts from the same
// preview geometry and only the mode differs.
TBackImage postcardBackground(std::uint8_t mode) {
    TBackImage background;
    background.SetPaperSize(PostcardWidth, PostcardHeight);
    background.SetPaintArea(
        {0, 0, PaperScreenUnits(PostcardWidth), PaperScreenUnits(PostcardHeight)});
    background.SetMode(mode);
    return background;
}

// A picture of four coloured quarters, wider than high, saved as a bitmap file.
QString savePicture(const QTemporaryDir& folder, const QString& name) {
    // 40×20 rather than square, so a quarter turn shows as 20×40 and tests can tell a turned
    // picture from an unturned one by size alone.
    QImage picture(40, 20, QImage::Format_RGB888);
    QPainter canvas(&picture);
    canvas.fillRect(0, 0, 20, 10, Qt::red);
    canvas.fillRect(20, 0, 20, 10, Qt::green);
    canvas.fillRect(0, 10, 20, 10, Qt::blue);
    canvas.fillRect(20, 10, 20, 10, Qt::yellow);
    canvas.end();
    const QString path = folder.filePath(name);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(picture.save(path, "BMP"));
    return path;
}

// Builds the WM_COPYDATA payload the image browser sends: the path converted with toAnsi, a
// terminating zero, then trailing bytes. The dialog must read only up to the zero.
QByteArray handOver(const QString& path) {
    const AnsiString text = toAnsi(path);
    // The copy takes exactly text.size() bytes, so the zero appended next is the only terminator.
    QByteArray data(text.data(), static_cast<qsizetype>(text.size()));
    // What follows the terminating zero is never part of the path.
    data.append('\0');
    data.append("junk");
    return data;
}

// Fixture whose members give each test a fresh dialog over an isolated folder with no printers.
class BackImageDialogTest : public testing::Test {
protected:
    // Both folders end in a slash because tests append file names to them directly. Creating them
    // empty means the dialog sees only program and settings files that a test writes itself.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        programState().SettingsFolder = folder.filePath("home/");
        programState().ExeFolder = folder.filePath("exe/");
        QDir().mkpath(programState().SettingsFolder);
        QDir().mkpath(programState().ExeFolder);
    }

    // Waiting for exposure makes clicks, key presses and screenshots act on a mapped window.
    void showWith(std::uint8_t mode) {
        dialog.LoadBackImage(postcardBackground(mode));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Sends what the image browser sends once the user has chosen a picture, and lets the
    // dialog take it until Handled.
    void browserHandsOver(const QString& path, const std::function<bool()>& handled) {
        // The message is addressed by the dialog's window title, so it reaches the dialog only
        // while the dialog listens. send returns false when no such window exists.
        ASSERT_TRUE(LocalMessageWindow::send(QString::fromUtf8(BackImageDialogTitle), WM_COPYDATA,
                                             handOver(path)));
        processEventsUntil(handled);
    }
    // A predicate for processEventsUntil that becomes true once the dialog's picture has the given
    // size.
    std::function<bool()> pictureSize(QSize size) {
        return [this, size] { return dialog.BackImage->GetPicture().size() == size; };
    }

    // Declared first so it outlives the dialog; the fixture's members are destroyed in reverse
    // order.
    QTemporaryDir folder;
    // Constructed before the dialog, so the dialog is built while no printer backend exists.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
    TBackImageDialog dialog;
};

// The case below: zoom = 0.9 × 313 / 559 ≈ 0.504; 378 × 0.504 ≈ 190.5 rounds to 190, and 559 ×
// 0.504 ≈ 281.7 rounds to 282.
TEST(BackImageDialogRules, FitsThePaperIntoThePreview) {
    EXPECT_EQ(PaperScreenUnits(PostcardWidth), 378);
    EXPECT_EQ(PaperScreenUnits(PostcardHeight), 559);
    const double zoom = BackImageRules::PreviewZoom(PostcardWidth, PostcardHeight, 313);
    EXPECT_DOUBLE_EQ(zoom, 0.9 * 313 / 559);
    EXPECT_EQ(BackImageRules::CardSize(PostcardWidth, PostcardHeight, zoom), QSize(190, 282));
    // Lying paper: the longer side is the width.
    EXPECT_EQ(BackImageRules::CardSize(PostcardHeight, PostcardWidth, zoom), QSize(282, 190));
    // Halves round to the even neighbour: 3 × 0.5 and 5 × 0.5.
    EXPECT_EQ(BackImageRules::CardSize(8, 13, 0.5), QSize(2, 2));
    // Paper of zero size gives zoom 1.0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(BackImageRules::PreviewZoom(0, 0, 313), 1.0);
}

// kind picks none, picture or colour. For pictures, placement 0, 1 or 2 picks fitted, centred or
// tiled. For colours, colourKind 0 or 1 picks plain or gradation. The rows show that placement
// does not matter for colour and colourKind does not matter for pictures.
TEST(BackImageDialogRules, ModeOfTheChosenButtons) {
    struct Case {
        int kind, placement, colourKind;
        std::uint8_t mode;
    } cases[] = {
        {0, 2, 1, BackNone},  {1, 0, 1, BackFitted}, {1, 1, 0, BackCentred},
        {1, 2, 0, BackTiled}, {2, 2, 0, BackColour}, {2, 0, 1, BackGradation},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackImageRules::ModeOf(c.kind, c.placement, c.colourKind), c.mode)
            << c.kind << " " << c.placement << " " << c.colourKind;
}

// Every case loads colours 0x123456 and 0x00FF00 with angle 45. Only colour modes show colour 1,
// and only the gradation shows colour 2 and the angle. The other modes show the default 0x5BA0FF,
// white and 0.
TEST_F(BackImageDialogTest, LoadingShowsTheModeAndTheColours) {
    struct Case {
        std::uint8_t mode;
        // Pointers to members name which radio buttons must be checked; choice is null for
        // BackNone, which has no placement or colour choice to show.
        QRadioButton* TBackImageDialog::*kind;
        QRadioButton* TBackImageDialog::*choice;
        COLORREF color1, color2;
        bool secondRow;
    } cases[] = {
        {BackNone, &TBackImageDialog::rbNone, nullptr, 0x5BA0FF, 0xFFFFFF, false},
        {BackCentred, &TBackImageDialog::rbImage, &TBackImageDialog::rbCenter, 0x5BA0FF, 0xFFFFFF,
         false},
        {BackTiled, &TBackImageDialog::rbImage, &TBackImageDialog::rbTiled, 0x5BA0FF, 0xFFFFFF,
         false},
        {BackColour, &TBackImageDialog::rbColor, &TBackImageDialog::rbFilled, 0x123456, 0xFFFFFF,
         false},
        {BackGradation, &TBackImageDialog::rbColor, &TBackImageDialog::rbGradation, 0x123456,
         0x00FF00, true},
    };
    for (const Case& c : cases) {
        TBackImageDialog loaded;
        TBackImage background = postcardBackground(c.mode);
        background.SetColor1(0x123456);
        background.SetColor2(0x00FF00);
        background.SetAngle(45);
        loaded.LoadBackImage(background);
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(loaded.BackImage->GetMode(), c.mode);
        EXPECT_TRUE((loaded.*c.kind)->isChecked());
        if (c.choice) {
            EXPECT_TRUE((loaded.*c.choice)->isChecked());
        }
        EXPECT_EQ(panelColor(*loaded.pnlColor1), c.color1);
        EXPECT_EQ(panelColor(*loaded.pnlColor2), c.color2);
        // BackImage's second colour follows the panel, so loading any mode but the gradation
        // resets it to white.
        EXPECT_EQ(loaded.BackImage->GetColor2(), std::int32_t(c.color2));
        // Page 0 for no background, 1 for picture modes and 2 for colour modes. The expression
        // counts every mode above BackNone up to BackTiled as a picture mode.
        EXPECT_EQ(loaded.pgcType->currentIndex(), c.mode == BackNone    ? 0
                                                  : c.mode <= BackTiled ? 1
                                                                        : 2);
        EXPECT_EQ(!loaded.udAngle->isHidden(), c.secondRow);
        EXPECT_EQ(loaded.edAngle->text(), c.mode == BackGradation ? "45" : "0");
        // The paper stands centred in the 315-pixel preview.
        EXPECT_EQ(loaded.pnlCard->geometry(), QRect(62, 16, 190, 282));
    }
}

// The radio buttons act through the dialog's own handlers. The plain colour fill hides the angle
// row, while the gradation shows it together with the second colour.
TEST_F(BackImageDialogTest, TheButtonsSetTheModeAndShowTheirPages) {
    showWith(BackNone);
    dialog.rbColor->click();
    EXPECT_EQ(dialog.BackImage->GetMode(), BackColour);
    EXPECT_EQ(dialog.pgcType->currentIndex(), 2);
    EXPECT_TRUE(dialog.udAngle->isHidden());
    dialog.rbGradation->click();
    EXPECT_EQ(dialog.BackImage->GetMode(), BackGradation);
    EXPECT_FALSE(dialog.udAngle->isHidden());
    EXPECT_FALSE(dialog.pnlColor2->isHidden());
    saveScreenshot(dialog, QStringLiteral("back_image_dialog_gradation"));
    // Picture kind first, then its placement; the picture page has index 1.
    dialog.rbImage->click();
    dialog.rbTiled->click();
    EXPECT_EQ(dialog.BackImage->GetMode(), BackTiled);
    EXPECT_EQ(dialog.pgcType->currentIndex(), 1);
    // The clicked option is blue, the others of its group plain.
    EXPECT_EQ(dialog.rbTiled->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_NE(dialog.rbStretch->palette().color(QPalette::WindowText), QColor(Qt::blue));
    dialog.rbNone->click();
    EXPECT_EQ(dialog.BackImage->GetMode(), BackNone);
}

// A picture mode with no picture loaded falls back to BackNone when OK is pressed.
TEST_F(BackImageDialogTest, ClosingInAPictureModeWithoutAPictureLeavesNoBackground) {
    showWith(BackNone);
    dialog.rbImage->click();
    dialog.rbCenter->click();
    EXPECT_EQ(dialog.BackImage->GetMode(), BackCentred);
    dialog.btnOK->click();
    EXPECT_EQ(dialog.BackImage->GetMode(), BackNone);
}

// The dialog is never shown and is closed at once. The picture alone keeps the tiled mode, without
// any preview having painted it.
TEST_F(BackImageDialogTest, APictureKeepsItsModeOnCloseEvenBeforeThePreviewShowedIt) {
    TBackImage background = postcardBackground(BackTiled);
    QImage picture(10, 10, QImage::Format_RGB888);
    picture.fill(Qt::red);
    background.SetPicture(TGraphic(picture));
    background.SetMode(BackTiled);
    dialog.LoadBackImage(background);
    dialog.reject();
    EXPECT_EQ(dialog.BackImage->GetMode(), BackTiled);
}

TEST_F(BackImageDialogTest, TheAngleEditTakesOnlyValidNumbers) {
    showWith(BackGradation);
    // The spin control and BackImage both start at 30, so the rejected texts below have a known
    // value to fall back to.
    dialog.udAngle->SetPosition(30);
    dialog.BackImage->SetAngle(30);
    const auto typeAndLeave = [&](const QString& text) {
        dialog.edAngle->setFocus();
        dialog.edAngle->selectAll();
        QTest::keyClicks(dialog.edAngle, text);
        // While text is being typed, OK is not the default button, so Enter commits the edit
        // instead of closing the dialog.
        EXPECT_FALSE(dialog.btnOK->isDefault()) << text.toStdString();
        dialog.rbFilled->setFocus();
        // The edit validates on focus-out; sending the event directly makes that happen whether or
        // not the focus change above delivered one.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(dialog.edAngle, &out);
    };
    // A negative number and a non-number both restore the last valid angle and give OK back its
    // default role.
    for (const QString& text : {QStringLiteral("-5"), QStringLiteral("abc")}) {
        typeAndLeave(text);
        EXPECT_EQ(dialog.edAngle->text(), "30") << text.toStdString();
        EXPECT_EQ(dialog.BackImage->GetAngle(), 30);
        EXPECT_TRUE(dialog.btnOK->isDefault());
    }

    dialog.edAngle->setFocus();
    // PageUp steps by 10 (30 → 40) and Down by 1 (40 → 39). The typed value and BackImage follow
    // each step.
    QTest::keyClick(dialog.edAngle, Qt::Key_PageUp);
    EXPECT_EQ(dialog.edAngle->text(), "40");
    EXPECT_EQ(dialog.BackImage->GetAngle(), 40);
    QTest::keyClick(dialog.edAngle, Qt::Key_Down);
    EXPECT_EQ(dialog.BackImage->GetAngle(), 39);

    // Enter takes the typed angle and leaves the dialog open; 400 is limited to 359.
    dialog.edAngle->selectAll();
    QTest::keyClicks(dialog.edAngle, "400");
    QTest::keyClick(dialog.edAngle, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.edAngle->text(), "359");
    EXPECT_EQ(dialog.BackImage->GetAngle(), 359);
    EXPECT_TRUE(dialog.btnOK->isDefault());
}

TEST_F(BackImageDialogTest, TheColourButtonsSetTheirColour) {
    TBackImage gradation = postcardBackground(BackGradation);
    gradation.SetColor1(0x123456);
    gradation.SetColor2(0xFFFFFF);
    dialog.LoadBackImage(gradation);
    ScriptedColorDialogs colors;
    // The first answer picks blue for colour 2; the second is a cancel, so colour 1 stays
    // 0x123456.
    colors.answer({0x0000FF, {}}).answer({std::nullopt, {}});
    dialog.bbtnColorDlg2->click();
    EXPECT_EQ(dialog.BackImage->GetColor2(), 0x0000FF);
    EXPECT_EQ(panelColor(*dialog.pnlColor2), COLORREF(0x0000FF));
    dialog.bbtnColorDlg1->click();
    EXPECT_EQ(dialog.BackImage->GetColor1(), 0x123456);
    ASSERT_EQ(colors.requests().size(), 2u);
    // Each request carries the colour the dialog offered as a start, which is the panel's current
    // colour.
    EXPECT_EQ(colors.requests()[0].color, COLORREF(0xFFFFFF));
    EXPECT_EQ(colors.requests()[1].color, COLORREF(0x123456));
}

// A listening window with the browser's title stands in for a running browser. Both clicks must
// only send it WM_APP_IMAGEBROWSER, and the launcher must start nothing.
TEST_F(BackImageDialogTest, ASecondClickOnlyBringsTheRunningBrowserForward) {
    showWith(BackNone);
    LocalMessageWindow browser(QString::fromUtf8(ImageBrowserTitle));
    std::vector<quint32> received;
    QObject::connect(&browser, &LocalMessageWindow::messageReceived,
                     [&](quint32 message, const QByteArray&) { received.push_back(message); });
    ASSERT_TRUE(browser.listen());
    ScriptedLauncher launcher; // nothing may be started
    dialog.bbtnImage->click();
    dialog.bbtnImage->click();
    // Sent messages are delivered through the event loop, so the test pumps events until both have
    // arrived.
    processEventsUntil([&] { return received.size() == 2; });
    EXPECT_EQ(received, (std::vector<quint32>{WM_APP_IMAGEBROWSER, WM_APP_IMAGEBROWSER}));
}

// The exe folder is empty, so no browser program is found. The user gets an information box owned
// by the dialog, and the mode stays as loaded.
TEST_F(BackImageDialogTest, WithoutTheBrowserProgramTheUserIsTold) {
    showWith(BackNone);
    ScriptedLauncher launcher;
    ScriptedMessageBoxes boxes;
    // The expected text is compared exactly, trailing spaces included.
    boxes.expect(QStringLiteral("画像参照ツールがみつかりません  "));
    dialog.bbtnImage->click();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].caption, QString::fromUtf8(ProductTitle));
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Information);
    EXPECT_EQ(boxes.requests()[0].owner, &dialog);
    EXPECT_EQ(dialog.BackImage->GetMode(), BackNone);
}

// Starts a browser that opens its window at once.
class BrowserStarter : public Launcher {
public:
    // Opens the browser's window at once, as a started browser would, then reports a successful
    // start.
    LaunchOutcome startProgram(const LaunchRequest& request) override {
        requests.push_back(request);
        browser.listen();
        return {true, 0};
    }
    bool openWithDesktop(const QUrl&) override { return false; }

    std::vector<LaunchRequest> requests;
    LocalMessageWindow browser{QString::fromUtf8(ImageBrowserTitle)};
    // Installs this launcher for its lifetime. Declared last, so it is removed first on
    // destruction, before the window and the recorded requests go.
    SeamGuard<setLauncher> guard{this};
};

// The program file is created empty; these cases need it to exist, and the launcher seams decide
// whether it starts.
TEST_F(BackImageDialogTest, TheBrowserProgramIsStartedToSelectAndAwaited) {
    showWith(BackNone);
    const QString program = programState().ExeFolder + "Pixmend.exe";
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    {
        BrowserStarter starter;
        dialog.bbtnImage->click();
        ASSERT_EQ(starter.requests.size(), 1u);
        EXPECT_EQ(starter.requests[0].program, program);
        EXPECT_EQ(starter.requests[0].arguments, QStringList{"Select"});
        // The window exists because startProgram opened it during the click.
        EXPECT_TRUE(LocalMessageWindow::exists(QString::fromUtf8(ImageBrowserTitle)));
    }
    {
        // A browser that never opens its window: the wait ends at the limit, silently.
        ScriptedLauncher launcher;
        launcher.answerStart({true, 0});
        // The wait limit is lowered so the click blocks for about 300 ms. The checks below bound
        // that time from both sides and make sure the wait restores the override cursor.
        dialog.BrowserWaitLimit = std::chrono::milliseconds(300);
        QElapsedTimer waited;
        waited.start();
        dialog.bbtnImage->click();
        EXPECT_GE(waited.elapsed(), 300);
        EXPECT_LT(waited.elapsed(), 3000);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    {
        // A program that cannot be started is as good as missing.
        ScriptedLauncher launcher;
        // A start that fails gives the same message as a missing program.
        launcher.answerStart({false, 0});
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("画像参照ツールがみつかりません  "));
        dialog.bbtnImage->click();
    }
}

TEST_F(BackImageDialogTest, APictureHandedOverBecomesTheBackground) {
    showWith(BackColour);
    // A non-ASCII file name exercises the toAnsi path conversion.
    const QString path = savePicture(folder, QStringLiteral("海の写真.bmp"));
    browserHandsOver(path, pictureSize({40, 20}));
    EXPECT_TRUE(dialog.rbImage->isChecked());
    // A handed-over picture switches a colour background to the picture kind in fitted mode.
    EXPECT_EQ(dialog.BackImage->GetMode(), BackFitted);
    EXPECT_EQ(dialog.BackImage->GetPicture().size(), QSize(40, 20));

    // The last picture wins; turning and mirroring act on it.
    dialog.tbsDirection->rbR90->click();
    // After the quarter-turn option and the rotate button, the 40×20 picture becomes 20×40.
    dialog.tbsDirection->bbtnRotate->click();
    EXPECT_EQ(dialog.BackImage->GetPicture().size(), QSize(20, 40));
    const QString second = savePicture(folder, QStringLiteral("second.bmp"));
    // The second picture replaces the turned one, so the size is back to 40×20.
    browserHandsOver(second, pictureSize({40, 20}));
    EXPECT_EQ(dialog.BackImage->GetPicture().size(), QSize(40, 20));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.BackImage->GetMode(), BackFitted);
    // Once closed the dialog takes nothing more.
    EXPECT_FALSE(LocalMessageWindow::exists(QString::fromUtf8(BackImageDialogTitle), 200));
}

// A file named .bmp that holds text: the kind switches to picture, but no picture loads, so OK
// falls back to BackNone.
TEST_F(BackImageDialogTest, AHandedOverFileThatIsNoPictureChangesNothingButTheKind) {
    showWith(BackNone);
    const QString text = folder.filePath("note.bmp");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("これは画像ではありません\n");
    file.close();
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("画像が読み込めませんでした  "));
    // Waits for the message box instead of for a picture, since no picture will come.
    browserHandsOver(text, [&] { return !boxes.requests().empty(); });
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(dialog.rbImage->isChecked());
    EXPECT_TRUE(dialog.BackImage->GetPicture().isNull());
    dialog.btnOK->click();
    EXPECT_EQ(dialog.BackImage->GetMode(), BackNone);
}

TEST_F(BackImageDialogTest, AMissingFileIsReportedAndChangesNoPicture) {
    showWith(BackNone);
    ScriptedMessageBoxes boxes;
    boxes.expect(QString());
    // The message text is not fixed here; the check below only requires it to name the missing
    // file.
    browserHandsOver(folder.filePath("gone.bmp"), [&] { return !boxes.requests().empty(); });
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(boxes.requests()[0].text.contains("gone.bmp"))
        << boxes.requests()[0].text.toStdString();
    EXPECT_TRUE(dialog.BackImage->GetPicture().isNull());
}

// Files of a few kilobytes whose headers claim pictures of gigabytes, handed over by the browser
// or dropped: refused with the message, quickly, the picture before them kept.
TEST_F(BackImageDialogTest, APictureClaimingAHugeSizeIsRefusedOnEveryWayIn) {
    // A picture is loaded first, so a refusal shows as the size staying 40×20.
    showWith(BackNone);
    const QString kept = savePicture(folder, QStringLiteral("kept.bmp"));
    browserHandsOver(kept, pictureSize({40, 20}));
    QImage small(16, 16, QImage::Format_RGB888);
    small.fill(Qt::gray);
    // A real 16×16 JPEG, whose header withClaimedJpegSize rewrites to claim side × side pixels:
    // 20000² and 60000².
    const QByteArray jpeg = EncodeJpeg(small, 90);
    for (const int side : {20000, 60000}) {
        const QString path = folder.filePath(QStringLiteral("claims%1.jpg").arg(side));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(withClaimedJpegSize(jpeg, side, side));
        file.close();
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE(std::to_string(side) + (dropped ? " dropped" : " handed over"));
            ScriptedMessageBoxes boxes;
            boxes.expect(QStringLiteral("画像が読み込めませんでした  "));
            QElapsedTimer timer;
            timer.start();
            if (dropped) {
                QMimeData data;
                data.setUrls({QUrl::fromLocalFile(path)});
                // Enter before drop gives the panel the same order of events a real drag produces.
                QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                      Qt::NoModifier);
                QApplication::sendEvent(dialog.pnlCard, &enter);
                QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                Qt::NoModifier);
                QApplication::sendEvent(dialog.pnlCard, &drop);
            } else {
                browserHandsOver(path, [&] { return !boxes.requests().empty(); });
            }
            ASSERT_EQ(boxes.requests().size(), 1u);
            // Refusal within 2 s for a header that claims gigapixels.
            EXPECT_LT(timer.elapsed(), 2000);
            EXPECT_EQ(dialog.BackImage->GetPicture().size(), QSize(40, 20));
        }
    }
}

TEST_F(BackImageDialogTest, ADroppedPictureBecomesTheBackground) {
    showWith(BackNone);
    const QString first = savePicture(folder, QStringLiteral("dropped.bmp"));
    QMimeData data;
    // Of two URLs only the first is a picture on disk, and it is the one that becomes the
    // background.
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(folder.filePath("other.bmp"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.pnlCard, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.pnlCard, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(dialog.rbImage->isChecked());
    EXPECT_EQ(dialog.BackImage->GetPicture().size(), QSize(40, 20));
    // Centred placement chosen after the drop survives OK.
    dialog.rbCenter->click();
    saveScreenshot(dialog, QStringLiteral("back_image_dialog"));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.BackImage->GetMode(), BackCentred);
}

// Mirror and turn leave the picture null. Choosing the picture kind alone already sets BackFitted.
TEST_F(BackImageDialogTest, MirrorAndTurnDoNothingWithoutAPicture) {
    showWith(BackNone);
    dialog.rbImage->click();
    dialog.tbsDirection->bbtnReverse->click();
    dialog.tbsDirection->bbtnRotate->click();
    EXPECT_TRUE(dialog.BackImage->GetPicture().isNull());
    EXPECT_EQ(dialog.BackImage->GetMode(), BackFitted);
}

} // namespace
