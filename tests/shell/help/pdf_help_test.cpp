/*
 * Drives TPDFHelp the way the main form sets it up: locate the reader, set the guide file and
 * title and a page offset of 3, then request pages by help context. Each successful request shows
 * the same TGuideViewer, reached through the static Viewer(), turned to the context plus the
 * offset while the offset is enabled. A missing guide raises an error box at each request and
 * still allows a later file to be found, while a guide that cannot be rendered opens nothing and
 * leaves help not ready. CloseDocument removes the viewer, and the last test checks its placement
 * and key handling over an application-modal dialog.
 */
#include "shell/help/pdf_help.h"

#include "common/app/app_message_box.h"
#include "common/app/modeless_windows.h"
#include "shell/help/guide_viewer.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Used both as the title given to the help and inside the expected error texts.
const QString GuideTitle = QStringLiteral("Moxtiel2017 Ver.21.5 操作ガイド");

// Screenshots, and the wait before them, happen only when this environment variable is set.
bool screenshotsWanted() {
    return qEnvironmentVariableIsSet("ZELMOT_SCREENSHOTS");
}

QString sampleGuide() {
    return QString::fromStdString(programFolder()) + "/Zelmot215.pdf";
}

// Prepared as the main form prepares it at start.
void prepare(TPDFHelp& help, const QString& fileName) {
    help.LocateReader();
    help.SetFileName(fileName);
    help.SetTitle(GuideTitle);
    // An offset of 3 makes context 5 open page 8, matching pageOf in the viewer test.
    help.SetPageOffset(3);
    help.SetPageOffsetEnabled(true);
}

} // namespace

TEST(PDFHelpTest, RequestedPagesAreOffsetAndShownInTheOneGuideWindow) {
    TPDFHelp help;
    prepare(help, sampleGuide());
    ASSERT_FALSE(help.NotReady());
    struct Case {
        int context;
        int shownPage;
    };
    // Out-of-range contexts such as -1 and 100000 fall back to page 0 rather than failing; 43 plus
    // the offset of 3 shows 46.
    const Case cases[] = {{5, 8}, {0, 0}, {43, 46}, {1, 4}, {-1, 0}, {100000, 0}};
    // QPointer turns null if the window is deleted, so it never dangles.
    QPointer<TGuideViewer> first;
    for (const Case& c : cases) {
        help.ShowPage(c.context);
        TGuideViewer* viewer = TPDFHelp::Viewer();
        ASSERT_NE(viewer, nullptr) << c.context;
        if (!first)
            first = viewer;
        EXPECT_EQ(viewer, first.data()) << "one window for every request";
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->CurrentPage(), c.shownPage) << c.context;
    }
    // Out-of-range requests leave the error code at Ready.
    EXPECT_EQ(help.ErrorCode(), TPDFHelp::Ready);
}

TEST(PDFHelpTest, WithoutTheOffsetThePageIsTheRequestedOne) {
    TPDFHelp help;
    prepare(help, sampleGuide());
    help.SetPageOffsetEnabled(false);
    help.ShowPage(5);
    ASSERT_NE(TPDFHelp::Viewer(), nullptr);
    EXPECT_EQ(TPDFHelp::Viewer()->CurrentPage(), 5);
}

TEST(PDFHelpTest, AMissingGuideIsReportedAtEveryRequestAndNothingOpens) {
    const QString missing = QString::fromStdString(testRootFolder()) + "/Zelmot215.pdf";
    TPDFHelp help;
    prepare(help, missing);
    ScriptedMessageBoxes boxes;
    const QString text = "『" + GuideTitle + "』が見つかりません  ";
    // Two boxes are scripted for the two requests, because the missing file is reported every time
    // and not just once.
    boxes.expect(text).expect(text);
    help.ShowPage(5);
    help.ShowPage(0);
    EXPECT_EQ(TPDFHelp::Viewer(), nullptr);
    EXPECT_EQ(help.ErrorCode(), TPDFHelp::GuideMissing);
    EXPECT_EQ(help.ErrorText(), text);
    // NotReady stays false, so the next request looks for the file again.
    EXPECT_FALSE(help.NotReady()) << "a guide put in place later is shown";
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].flags, MessageBoxFlags::Stop);
    EXPECT_EQ(boxes.requests()[0].caption, QStringLiteral("Moxtiel2017 Ver.21.5"));
}

TEST(PDFHelpTest, AGuideThatCannotBeRenderedLeavesHelpNotReady) {
    const QString broken = QString::fromStdString(testRootFolder()) + "/Zelmot215.pdf";
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A PDF header followed by junk: the file exists but cannot be rendered.
    file.write("%PDF-1.4\nthis is no guide\n");
    file.close();
    TPDFHelp help;
    prepare(help, broken);
    ScriptedMessageBoxes boxes;
    boxes.expect("『" + GuideTitle + "』を表示できません  ");
    help.ShowPage(5);
    EXPECT_EQ(TPDFHelp::Viewer(), nullptr);
    EXPECT_EQ(help.ErrorCode(), TPDFHelp::GuideNotRenderable);
    // Unlike a missing file, this failure leaves help not ready.
    EXPECT_TRUE(help.NotReady());
}

TEST(PDFHelpTest, ClosingTheDocumentClosesTheGuideWindow) {
    TPDFHelp help;
    prepare(help, sampleGuide());
    help.CloseDocument(); // nothing open: nothing happens
    help.ShowPage(5);
    QPointer<TGuideViewer> viewer = TPDFHelp::Viewer();
    ASSERT_FALSE(viewer.isNull());
    // Waits a second for background rendering only when screenshots are wanted; otherwise a zero
    // wait just processes pending events.
    QTest::qWait(screenshotsWanted() ? 1000 : 0); // pages render in the background
    saveScreenshot(*viewer, "TGuideViewer-page8");
    help.CloseDocument();
    EXPECT_EQ(TPDFHelp::Viewer(), nullptr);
    // After closing, a new request opens a viewer again, this time on the cover page.
    help.ShowPage(0);
    ASSERT_NE(TPDFHelp::Viewer(), nullptr);
    EXPECT_EQ(TPDFHelp::Viewer()->CurrentPage(), 0);
}

TEST(PDFHelpTest, TheGuideOpensCentredOnTheWindowThatAskedAndUsableOverAModalDialog) {
    // Called at the start and at the end so that no window from another test takes part.
    destroyModelessWindows();
    QWidget owner;
    owner.setGeometry(60, 40, 700, 500);
    owner.show();
    QDialog dialog(&owner);
    dialog.resize(300, 200);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QApplication::processEvents();
    // The dialog must be the active modal widget, or the test would not cover input over a modal
    // dialog.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    TPDFHelp help;
    prepare(help, sampleGuide());
    help.ShowPage(5);
    TGuideViewer* viewer = TPDFHelp::Viewer();
    ASSERT_NE(viewer, nullptr);
    QApplication::processEvents();
    // The viewer is made transient for the dialog, the window that asked, and not for its owner.
    EXPECT_EQ(viewer->windowHandle()->transientParent(), dialog.windowHandle());
    const QPoint offset = viewer->frameGeometry().center() - dialog.frameGeometry().center();
    // Centred on the dialog across; the guide is taller than the screen, which it fills.
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_TRUE(viewer->screen()->availableGeometry().contains(viewer->frameGeometry()));

    // Keys reach the guide through the window system, which drops input to blocked windows.
    QTest::keyClick(viewer->windowHandle(), Qt::Key_PageDown);
    // From page 8 (context 5 plus 3), PageDown reaches page 9 even though the modal dialog blocks
    // the other windows.
    EXPECT_EQ(viewer->CurrentPage(), 9);

    dialog.close();
    destroyModelessWindows();
}
