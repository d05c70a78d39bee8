/*
 * Tests how the editor takes pictures in from outside and how some object dialogs change the page.
 * The sources are the started picture browser, copy-data messages sent to the editor's window, and
 * files dropped on the page panel. Each test opens one shown editor through the fixture. The
 * fixture points the settings and data folders under the test root and turns off the start menu,
 * so opening shows no extra window. A browser test swaps in a launcher that runs the real program
 * and waits for its message window. Dialog tests answer each modal dialog from a callback.
 */
#include "printeditors/windows/editor_picture_link.h"

#include "base/cp932_codec.h"
#include "common/app/launcher.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/seam_guard.h"
#include "platform/image_browser_link.h"
#include "platform/ini_file.h"
#include "platform/local_message_window.h"
#include "printdialogs/objectdialogs/back_image_dialog.h"
#include "printdialogs/objectdialogs/layout_font_dialog.h"
#include "printdialogs/objectdialogs/word_setting_dialog.h"
#include "printeditors/core/editor_profiles.h"
#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/windows/editor_object_commands.h"
#include "printeditors/windows/editor_window.h"
#include "printeditors/windows/page_view.h"
#include "tests/printeditors/core/picture_fixture.h"
#include "tests/printeditors/windows/test_editor_commands.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Generous, so a loaded machine running the sanitizer build never fails a start; waits end as
// soon as what they wait for happens.
constexpr int WaitLimitMs = 30000;

// Polls the event loop in 50 ms slices until the condition holds. It returns false once
// WaitLimitMs has passed, so a caller can assert on the result instead of hanging.
bool processEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > WaitLimitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// Builds the byte block a copy-data message carries: the path converted to the ANSI code page,
// followed by one zero byte that ends the path.
QByteArray shiftJisBlock(const QString& path) {
    const AnsiString text = toAnsi(path);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size())) + QByteArray(1, '\0');
}

// Starts the real stand-in of the browser, kept so the test can see it end (and end it when
// the test fails).
class BrowserLauncher : public Launcher {
public:
    // A browser still running when the launcher goes away, for example after a failed assertion,
    // is killed and reaped so it does not outlive the test.
    ~BrowserLauncher() override {
        if (browser.state() != QProcess::NotRunning) {
            browser.kill();
            browser.waitForFinished(WaitLimitMs);
        }
    }
    // Returns once the browser's window listens, so the editor's own wait for it, which has a
    // limit of its own, finds it at once however slowly the machine starts the program.
    LaunchOutcome startProgram(const LaunchRequest& request) override {
        // Every request is recorded, so the test can check the program path and the arguments the
        // editor chose.
        requests.push_back(request);
        browser.start(request.program, request.arguments);
        // A program that never starts is reported to the editor as a failed launch.
        if (!browser.waitForStarted(WaitLimitMs))
            return {false, 0};
        // The wait ends early if the browser exits, so a crashed browser does not use up the whole
        // limit.
        const bool listens = processEventsUntil([&] {
            return browser.state() != QProcess::Running ||
                   LocalMessageWindow::exists(QString::fromUtf8(ImageBrowserTitle));
        });
        EXPECT_TRUE(listens && browser.state() == QProcess::Running)
            << "the browser's window did not come up";
        // Success is returned even when the window never came up; the EXPECT above already marks
        // the test failed.
        return {true, 0};
    }
    // Returning false means any attempt to open a URL with the desktop fails, and no outside
    // program starts.
    bool openWithDesktop(const QUrl&) override { return false; }

    QProcess browser;
    std::vector<LaunchRequest> requests;
};

// The objects' commands alone.
TEditorCommandTable pictureLinkCommands() {
    TEditorCommandTable commands;
    // Only the object commands are registered, which is enough for the picture, text, font and
    // background actions these tests trigger.
    AddObjectCommands(commands);
    return commands;
}

// An editor whose print preview the test shows and hides.
class PreviewingEditor : public TEditorWindow {
public:
    explicit PreviewingEditor(TPrintDataKind kind)
        : TEditorWindow(kind, nullptr, WithIdleCommands(pictureLinkCommands())) {}
    // The override lets a test switch the editor's preview state through the flag, without showing
    // a real preview.
    bool PreviewShown() override { return previewing; }
    bool previewing = false;
};

class EditorPictureLink : public testing::Test {
protected:
    void SetUp() override {
        ProgramState& state = programState();
        // ExeFolder is saved here because several tests change it; TearDown puts it back after the
        // editor is gone.
        savedExeFolder_ = state.ExeFolder;
        const QString root = QString::fromStdString(testRootFolder());
        state.SettingsFolder = root + "/settings/";
        state.setDataFolder(root + "/data/");
        QDir().mkpath(state.SettingsFolder);
        // No start menu: the editor opens quietly.
        IniFile ini(programSettingsFile());
        // The Menu option is written as false for both editor kinds, since the tests open address
        // layouts as well as designs.
        for (const TPrintDataKind kind : {TPrintDataKind::AddressLayout, TPrintDataKind::Design})
            ini.WriteBool(editorProfile(kind).optionSection, "Menu", false);
        EXPECT_TRUE(ini.UpdateFile());
    }
    void TearDown() override {
        // The editor is destroyed first, then deferred deletions are flushed, so no window queued
        // for deletion outlives the fixture's state.
        editor_.reset();
        programState().ExeFolder = savedExeFolder_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An editor with an open 560 x 800 layout, shown.
    PreviewingEditor& openEditor(TPrintDataKind kind = TPrintDataKind::AddressLayout) {
        editor_ = std::make_unique<PreviewingEditor>(kind);
        TEditorPage& page = editor_->Page();
        page.SetLayoutOpen(true);
        page.SetPageWidth(560);
        page.SetPageHeight(800);
        // The printable rect covers the whole page, so frames placed anywhere on the 560 x 800
        // page are inside it.
        page.SetPrintableRect(QRect(0, 0, 560, 800));
        editor_->resize(900, 700);
        editor_->show();
        // Called after show so the preview area is laid out to its real size; the drop test later
        // reads the resulting zoom.
        editor_->sbxPreviewResize();
        return *editor_;
    }

    PictureFiles files;
    std::unique_ptr<PreviewingEditor> editor_;

private:
    QString savedExeFolder_;
};

TEST_F(EditorPictureLink, TheStartedBrowserHandsOnePictureOverAndClosesWithTheEditor) {
    // Points ExeFolder at the built programs, so the editor finds the browser executable there.
    programState().ExeFolder = QString::fromStdString(programFolder()) + "/";
    PreviewingEditor& editor = openEditor();
    BrowserLauncher launcher;
    // SeamGuard installs the recording launcher only for this test's scope.
    SeamGuard<setLauncher> started(&launcher);

    editor.action(TActionId::actIllust)->trigger();
    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.requests[0].program, programState().ExeFolder + "Pixmend.exe");
    // The browser opens centred on the editor.
    EXPECT_EQ(launcher.requests[0].arguments,
              QStringList({"Select", "--over", imageBrowserOverValue(editor.frameGeometry())}));
    ASSERT_TRUE(LocalMessageWindow::exists(QString::fromUtf8(ImageBrowserTitle)));

    // The fixture is given 72 and 36; the expected frame below is 96 x 48, four thirds of those
    // numbers, placed at the page's top-left corner.
    const QString picture = files.bitmap("花の絵.bmp", 72, 36, 0);
    QProcess handOver;
    // A second run of the browser program hands the picture's path to the window the first run
    // opened.
    handOver.start(programState().ExeFolder + "Pixmend.exe", {"--hand-over", picture});
    // The wait is on the page rather than on the process, because the picture arrives through the
    // event loop this loop drives.
    ASSERT_TRUE(processEventsUntil([&] { return !editor.Page().Pictures().empty(); }));
    ASSERT_TRUE(handOver.waitForFinished(WaitLimitMs));
    EXPECT_EQ(handOver.exitCode(), 0);
    ASSERT_EQ(editor.Page().Pictures().size(), 1u);
    EXPECT_EQ(editor.Page().Pictures()[0]->GetRect(), (TRect{0, 0, 96, 48}));
    // A handed-over picture becomes the current frame.
    EXPECT_EQ(editor.Page().CurrentFrame(), editor.Page().Pictures()[0].get());
    saveScreenshot(editor, QStringLiteral("editor-picture-from-browser"));

    // The modified flag is cleared so closing does not stop on unsaved changes; the browser is
    // then expected to end normally along with the editor.
    editor.Page().SetModified(false);
    editor.close();
    ASSERT_TRUE(launcher.browser.waitForFinished(WaitLimitMs));
    EXPECT_EQ(launcher.browser.exitStatus(), QProcess::NormalExit);
}

TEST_F(EditorPictureLink, WithoutTheBrowserProgramTheUserIsTold) {
    // The nobrowser folder holds no browser program, so the action must show a message box owned
    // by the editor instead of launching anything.
    programState().ExeFolder = QString::fromStdString(testRootFolder()) + "/nobrowser/";
    PreviewingEditor& editor = openEditor();
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("画像参照ツールがみつかりません  "));
    editor.action(TActionId::actIllust)->trigger();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].owner, &editor);
}

TEST_F(EditorPictureLink, APathIsTakenOnlyWhileNeitherThePreviewNorADialogShows) {
    PreviewingEditor& editor = openEditor();
    const QString picture = files.bitmap("絵.bmp", 72, 36, 0);
    const QString editorWindow = QString::fromUtf8(PictureEditorTitle);

    // While the preview is shown, an incoming path must be ignored. The test can only wait a fixed
    // second and then check that nothing was added.
    editor.previewing = true;
    ASSERT_TRUE(LocalMessageWindow::send(editorWindow, WM_COPYDATA, shiftJisBlock(picture)));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(editor.Page().Pictures().empty());

    editor.previewing = false;
    // Bytes past the ending zero are no part of the path.
    ASSERT_TRUE(
        LocalMessageWindow::send(editorWindow, WM_COPYDATA, shiftJisBlock(picture) + "junk"));
    ASSERT_TRUE(processEventsUntil([&] { return editor.Page().Pictures().size() == 1; }));
    // One picture taken in counts as exactly one undo step.
    EXPECT_EQ(editor.Page().UndoList().Count(), 1);
}

TEST_F(EditorPictureLink, DroppedFilesComeInWhereTheyAreDropped) {
    PreviewingEditor& editor = openEditor();
    TPagePanel* panel = editor.sbxPreview->pnlCard;
    const double zoom = editor.Page().Zoom();
    ASSERT_GT(zoom, 0.0);
    QMimeData data;
    // Three files are dropped, one of them text; only the two bitmaps become pictures.
    data.setUrls({QUrl::fromLocalFile(files.bitmap("a.bmp", 72, 36, 0)),
                  QUrl::fromLocalFile(files.write("b.txt", "text")),
                  QUrl::fromLocalFile(files.bitmap("c.bmp", 72, 36, 0))});
    const QPoint at(40, 30);
    // The enter event goes first so the panel accepts the drag; the drop alone would not be taken.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &drop);

    const TEditorPage& page = editor.Page();
    ASSERT_EQ(page.Pictures().size(), 2u);
    // The drop point is converted from panel pixels to page units by dividing by the zoom. At zoom
    // 0.5, for example, the point (40, 30) becomes (80, 60).
    const int left = static_cast<int>(std::lround(at.x() / zoom));
    const int top = static_cast<int>(std::lround(at.y() / zoom));
    EXPECT_EQ(page.Pictures()[0]->GetRect().Left, left);
    EXPECT_EQ(page.Pictures()[0]->GetRect().Top, top);
    // Each further dropped picture is offset by 20 in both directions from the one before, so the
    // two do not cover each other exactly.
    EXPECT_EQ(page.Pictures()[1]->GetRect().Left, left + 20);
    EXPECT_EQ(page.Pictures()[1]->GetRect().Top, top + 20);
    EXPECT_EQ(page.Selection().size(), 2u);
    // Both pictures end up selected, the last one current, and the whole drop is a single undo
    // step.
    EXPECT_EQ(page.CurrentIndex(), 1);
    EXPECT_EQ(page.UndoList().Count(), 1);
    saveScreenshot(editor, QStringLiteral("editor-dropped-pictures"));
}

// A free text of the page, placed on top and selected after the ones before.
TWordRect& addText(TEditorPage& page, TRect rect, std::uint8_t horizontal, const QString& line) {
    auto text = std::make_unique<TWordRect>();
    // Sets the text's zoom to the page's own, so the frame is drawn at the page's current scale.
    text->SetHorizontal(horizontal);
    text->SetLineCount(1);
    text->SetLine(0, line);
    text->SetZoom(page.Zoom());
    text->SetRect(rect);
    TWordRect& placed = *text;
    page.AppendFreeFrame(std::move(text));
    // Each new text is put on top and added to the selection, so the order of the calls sets both
    // the stacking and the selection order.
    page.PlaceOnTop(&placed, false);
    page.AddToSelection(&placed);
    return placed;
}

TEST_F(EditorPictureLink, TextSettingsOfTheDialogTurnTheOtherSelectedVerticalText) {
    PreviewingEditor& editor = openEditor();
    TEditorPage& page = editor.Page();
    // Both texts start vertical (0); the current one is index 0, so the dialog edits it while the
    // other is merely selected.
    TWordRect& current = addText(page, {100, 100, 150, 300}, 0, QStringLiteral("謹賀新年"));
    TWordRect& other = addText(page, {300, 100, 340, 260}, 0, QStringLiteral("本年もよろしく"));
    page.SetCurrentIndex(0);
    // Actions are refreshed after the selection changes, otherwise the text-settings action may
    // still be disabled.
    editor.refreshActions();
    ASSERT_TRUE(editor.action(TActionId::actWordSet)->isEnabled());
    {
        WhenModal<TWordSettingDialog> settings([](TWordSettingDialog& dialog) {
            dialog.rbHorizontal->click();
            dialog.rbHorzCenter->click();
            saveScreenshot(dialog, QStringLiteral("text-settings-dialog-horizontal-centred"));
            dialog.btnOK->click();
        });
        editor.action(TActionId::actWordSet)->trigger();
    }
    EXPECT_EQ(current.GetHorizontal(), 1);
    EXPECT_EQ(other.GetHorizontal(), 1);
    // Turning the other text horizontal swaps its size about its top-left corner: the 40 x 160
    // frame at (300, 100) becomes 160 x 40, ending at (460, 140).
    EXPECT_EQ(other.GetRect(), (TRect{300, 100, 460, 140}));
    EXPECT_EQ(other.GetAlignment(), current.GetAlignment());
    // Changing both texts counts as one undo step.
    EXPECT_EQ(page.UndoList().Count(), 1);
    saveScreenshot(editor, QStringLiteral("editor-text-set-horizontal"));
}

TEST_F(EditorPictureLink, TheFontDialogsApplyToAllReachesEveryTextFrame) {
    PreviewingEditor& editor = openEditor();
    TEditorPage& page = editor.Page();
    // The first fixed frame is moved and sent to the bottom, then made the only selection, so the
    // font dialog starts from a fixed frame rather than the free text.
    TDrawRect* postal = page.FixedFrames()[0];
    postal->SetRect({300, 20, 500, 60});
    page.PlaceAtBottom(postal);
    TWordRect& text = addText(page, {100, 100, 300, 140}, 1, QStringLiteral("見本"));
    page.SetSelection({postal}, 0);
    editor.refreshActions();
    {
        WhenModal<TLayoutFontDialog> font([](TLayoutFontDialog& dialog) {
            dialog.ckbBold->click();
            // With the apply-to-all box checked, bold must reach every text frame, not just the
            // selected one.
            dialog.ckbAll->setChecked(true);
            saveScreenshot(dialog, QStringLiteral("font-dialog-bold-for-all"));
            dialog.btnOK->click();
        });
        editor.action(TActionId::actFont)->trigger();
    }
    for (TDrawRect* frame : page.FixedFrames()) {
        // Only fixed frames that are TMetaRect carry a font; the other fixed frames are skipped.
        if (const auto* fixed = dynamic_cast<const TMetaRect*>(frame)) {
            EXPECT_TRUE(fixed->GetFont().Style().fsBold) << int(frame->GetKind());
        }
    }
    EXPECT_TRUE(text.GetFont().Style().fsBold);
    EXPECT_EQ(page.UndoList().Count(), 1);
}

TEST_F(EditorPictureLink, TheDesignersBackgroundTakesTheDialogsPicture) {
    PreviewingEditor& editor = openEditor(TPrintDataKind::Design);
    TEditorPage& page = editor.Page();
    // The paper size is the page in tenths of a millimetre at 96 pixels per inch: 560 / 96 × 254 ≈
    // 1482 and 800 / 96 × 254 ≈ 2117.
    page.Background().SetPaperSize(1482, 2117); // the 560 x 800 page in 0.1 mm
    page.Background().SetPaintArea({0, 0, 560, 800});
    // A gradient fills the picture, so the screenshot shows a real image rather than one flat
    // colour.
    QImage scene(120, 180, QImage::Format_RGB888);
    for (int y = 0; y < scene.height(); ++y)
        for (int x = 0; x < scene.width(); ++x)
            scene.setPixelColor(x, y, QColor(40 + x, 90 + y / 2, 220 - y));
    const QString picture = files.write("背景.bmp", WriteBitmapFile(scene));
    {
        WhenModal<TBackImageDialog> background([&](TBackImageDialog& dialog) {
            // The dialog is handed the path block directly, as the browser would deliver it, so no
            // browser program is needed.
            dialog.PictureHandedOver(shiftJisBlock(picture));
            saveScreenshot(dialog, QStringLiteral("background-dialog-with-picture"));
            dialog.btnOK->click();
        });
        editor.action(TActionId::actBackImage)->trigger();
    }
    // After OK the background must hold the 120 x 180 picture in mode 1, and the change counts as
    // a single undo step.
    EXPECT_EQ(page.Background().GetMode(), 1);
    EXPECT_EQ(page.Background().GetPicture().size(), QSize(120, 180));
    EXPECT_EQ(page.UndoList().Count(), 1);
    saveScreenshot(editor, QStringLiteral("designer-with-background-picture"));
}

} // namespace
