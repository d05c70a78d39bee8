/*
 * Drives a real address layout editor through Qt events and its own actions to check how the page
 * selection, the frame choice box, dragging, keys, undo and redo, copy and paste, double clicks
 * and the context menu work together. SelectionWiring puts the editor on screen with a known page.
 * Its helpers send mouse and key events straight to the page panel, so every check goes through
 * the panel's own handlers rather than page methods. run refreshes the action states before it
 * triggers a command, as happens between user steps. LayoutEditor lets a test claim that the
 * preview is shown, which must turn every edit off.
 */
#include "printeditors/windows/editor_selection_wiring.h"

#include "common/app/program_state.h"
#include "layoutobjects/objects/figure_rect.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/windows/editor_edit_commands.h"
#include "printeditors/windows/editor_forms.h"
#include "printeditors/windows/page_view.h"
#include "tests/printeditors/windows/test_editor_commands.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The address layout editor whose preview the test switches on and off.
class LayoutEditor : public TLayoutForm {
public:
    explicit LayoutEditor(TEditorCommandTable commands)
        : TLayoutForm(nullptr, WithIdleCommands(std::move(commands))) {}
    // Overridden so a test sets the answer through preview, with no real preview window behind it.
    bool PreviewShown() override { return preview; }
    bool preview = false;
};

// The editing commands alone.
TEditorCommandTable selectionEditCommands() {
    // Starts from an empty table, so only the commands AddEditCommands adds exist; a test that
    // needs another command, such as the font or background command, adds it itself.
    TEditorCommandTable commands;
    AddEditCommands(commands);
    return commands;
}

// An address layout editor on screen with an open 300 x 200 page at 100 %, two figures on it
// (the first on top), the editing commands and a font command that counts its runs.
class SelectionWiring : public testing::Test {
protected:
    void SetUp() override {
        ProgramState& state = programState();
        // Settings go to a folder under the test root, created before the editor is built.
        state.SettingsFolder = QString::fromStdString(testRootFolder()) + "/settings/";
        QDir().mkpath(state.SettingsFolder);
        // Emptied so that paste starts disabled and nothing copied in an earlier test reaches this
        // one.
        state.ObjectClipboard.reset();
        TEditorCommandTable commands = selectionEditCommands();
        // The double-click test reads this counter to see when the frame settings command ran.
        commands.add(TActionId::actFont, {[this](TEditorView&, int) { ++fontCommands; }, {}});
        editor = std::make_unique<LayoutEditor>(std::move(commands));
        editor->resize(700, 600);
        editor->show();
        // An active window lets key events and the focus check on the panel behave as they do for
        // a user.
        QApplication::setActiveWindow(editor.get());
        editor->action(TActionId::mmiRatio5)->setChecked(true); // 100 %
        TEditorPage& page = editor->Page();
        page.SetPageWidth(300);
        page.SetPageHeight(200);
        page.SetZoom(0.0);
        page.SetLayoutOpen(true);
        // The fixed frames have their places, as a paper gives them.
        for (TDrawRect* frame : page.FixedFrames())
            frame->SetRect({0, 0, 10, 10});
        // addFigure puts each new figure at the bottom of the z-order, so top, added first, stays
        // above lower. The two do not overlap: top spans x 20 to 120 and lower spans x 150 to 250.
        top = addFigure({20, 20, 120, 80});
        lower = addFigure({150, 60, 250, 160});
        // Once the page is built, the scroll box is sized to it and RefreshPage rebuilds the frame
        // choice, which then lists both figures.
        editor->sbxPreviewResize();
        editor->RefreshPage();
    }
    void TearDown() override {
        // The editor goes before the clipboard is reset; the printer scope, as the first member,
        // is built before the editor and destroyed after it.
        editor.reset();
        programState().ObjectClipboard.reset();
    }

    TDrawRect* addFigure(TRect rect) {
        std::unique_ptr<TDrawRect> frame = NewFreeFrame(TFrameKind::Figure, QString());
        frame->SetRect(rect);
        TDrawRect* placed = frame.get();
        editor->Page().AppendFreeFrame(std::move(frame));
        // Appended frames come last in the choice box, so the figure names count up in the order
        // the figures were added.
        editor->Page().PlaceAtBottom(placed);
        return placed;
    }

    TPagePanel& panel() { return *editor->sbxPreview->pnlCard; }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Qt's button argument is the button that changed, so a move has none; buttons is the
        // state after the event, which is why releases pass NoButton.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, panel().mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(&panel(), &event);
    }
    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
    }
    void drag(QPoint from, QPoint to) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // Accepted means the panel handled the key itself; Qt hands an ignored key to the parent,
    // where the scroll area would scroll.
    bool key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(&panel(), &event);
        return event.isAccepted();
    }
    void run(TActionId id) {
        editor->refreshActions();
        QAction* command = editor->action(id);
        // A disabled command fails the step and names the command. As with any ASSERT in a helper,
        // the failure returns only from run, and the test goes on.
        ASSERT_TRUE(command->isEnabled()) << ActionName(id).toStdString();
        command->trigger();
    }
    QString chosen() const { return editor->cbxViewRect->currentText(); }
    QStringList choiceItems() const {
        QStringList items;
        for (int i = 0; i < editor->cbxViewRect->count(); ++i)
            items.append(editor->cbxViewRect->itemText(i));
        return items;
    }

    // Installs an empty list of printer backends for the fixture's lifetime.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
    int fontCommands = 0;
    std::unique_ptr<LayoutEditor> editor;
    TDrawRect* top = nullptr;
    TDrawRect* lower = nullptr;
};

TEST_F(SelectionWiring, AClickSelectsTheFrameUnderItAndTheFrameChoiceFollowsBothWays) {
    // The first item comes first, then the nine fixed frames, then the figures in the order they
    // were added, so the figure top is the first of them.
    EXPECT_EQ(choiceItems(), QStringList({"なし", "郵便番号", "住所", "名前", "バーコード",
                                          "差出人郵便番号", "差出人住所", "差出人名前",
                                          "差出人連絡先１", "差出人連絡先２", "図形1", "図形2"}));
    // The point (200, 100) lies inside lower only (150 to 250 across, 60 to 160 down), so lower
    // alone is selected and named in the box.
    click({200, 100});
    EXPECT_EQ(editor->Page().Selection(), std::vector<TDrawRect*>{lower});
    EXPECT_EQ(chosen(), "図形2");
    EXPECT_TRUE(panel().hasFocus());
    // Ctrl adds the other one and makes it current.
    click({50, 50}, Qt::ControlModifier);
    // Ctrl keeps lower and appends top at the end of the selection.
    EXPECT_EQ(editor->Page().Selection(), (std::vector<TDrawRect*>{lower, top}));
    EXPECT_EQ(chosen(), "図形1");
    // Choosing a selected frame only makes it current; "なし" clears the selection.
    editor->cbxViewRect->setCurrentIndex(11);
    editor->cbxViewRect->activated(11);
    EXPECT_EQ(editor->Page().Selection().size(), 2U);
    EXPECT_EQ(editor->Page().CurrentFrame(), lower);
    editor->cbxViewRect->setCurrentIndex(0);
    editor->cbxViewRect->activated(0);
    EXPECT_TRUE(editor->Page().Selection().empty());
    // A press on empty page deselects.
    click({50, 50});
    click({280, 10});
    EXPECT_TRUE(editor->Page().Selection().empty());
    EXPECT_EQ(chosen(), "なし");
    // Without a layout only "なし" is left.
    editor->Page().SetLayoutOpen(false);
    editor->RefreshPage();
    EXPECT_EQ(choiceItems(), QStringList({"なし"}));
}

TEST_F(SelectionWiring, ADragMovesTheFramesAndUndoAndRedoPutThemBackAndAgain) {
    const TRect before = top->GetRect();
    click({50, 50});
    // Over the selected frame the pointer shows a move.
    mouse(QEvent::MouseMove, {60, 60}, Qt::NoButton);
    EXPECT_EQ(panel().cursor().shape(), Qt::SizeAllCursor);
    saveScreenshot(*editor, "editor-frame-selected");
    // Grabbed before the press, so the drag picture has something to compare against.
    const QImage still = panel().grab().toImage();
    mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    // The pointer moves by 30, 20 at 100 %, which takes top's edge from y 20 to y 40. The edge is
    // dotted, so only one of two neighbouring pixels on it has to differ.
    mouse(QEvent::MouseMove, {80, 70}, Qt::LeftButton);
    // The dragged place is painted over the page: its dotted top edge now runs along y 40.
    const QImage dragging = panel().grab().toImage();
    saveScreenshot(*editor, "editor-frame-dragged");
    EXPECT_TRUE(dragging.pixel(80, 40) != still.pixel(80, 40) ||
                dragging.pixel(81, 40) != still.pixel(81, 40));
    mouse(QEvent::MouseButtonRelease, {80, 70}, Qt::NoButton);
    const TRect moved = top->GetRect();
    // At zoom 1 the frame moves by exactly the pointer's 30, 20.
    EXPECT_EQ(moved.Left - before.Left, 30);
    EXPECT_EQ(moved.Top - before.Top, 20);
    EXPECT_TRUE(editor->Page().Modified());

    run(TActionId::actUndo);
    EXPECT_EQ(top->GetRect().Left, before.Left);
    EXPECT_EQ(top->GetRect().Top, before.Top);
    // Undo also brings the selection back, so the box names top again.
    EXPECT_EQ(chosen(), "図形1");
    run(TActionId::actRedo);
    EXPECT_EQ(top->GetRect().Left, moved.Left);
    // With the only step redone, there is nothing left to redo.
    editor->refreshActions();
    EXPECT_FALSE(editor->action(TActionId::actRedo)->isEnabled());
}

TEST_F(SelectionWiring, ThePanelKeysMoveAndDeleteFramesWithoutScrollingThePage) {
    click({50, 50});
    const TRect before = top->GetRect();
    // Shift+Right moves the frame by 10. The key is accepted and the horizontal bar stays at 0,
    // which shows the panel handled the key and the scroll area did not.
    EXPECT_TRUE(key(Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_EQ(top->GetRect().Left, before.Left + 10);
    EXPECT_EQ(editor->sbxPreview->horizontalScrollBar()->value(), 0);

    // Deleting top leaves lower as the only figure, and the choice then renumbers it as the first
    // figure.
    EXPECT_TRUE(key(Qt::Key_Delete));
    EXPECT_EQ(editor->Page().Figures().size(), 1U);
    EXPECT_EQ(choiceItems().last(), "図形1");
    EXPECT_EQ(chosen(), "なし");
    // Undo brings top back, restores both names and makes it current again.
    run(TActionId::actUndo);
    EXPECT_EQ(editor->Page().Figures().size(), 2U);
    EXPECT_EQ(choiceItems().last(), "図形2");
    EXPECT_EQ(chosen(), "図形1");
}

TEST_F(SelectionWiring, CopyAndPasteAddTheFramesToTheChoiceAndUndoTakesThemAway) {
    // With nothing selected and the clipboard emptied in SetUp, copy and paste both start
    // disabled.
    editor->refreshActions();
    EXPECT_FALSE(editor->action(TActionId::actCopy)->isEnabled());
    EXPECT_FALSE(editor->action(TActionId::actPaste)->isEnabled());
    click({200, 100});
    // Picking a frame enables copying it at once, for the shortcut as well.
    EXPECT_TRUE(editor->action(TActionId::actCopy)->isEnabled());
    QTest::keyClick(&panel(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(programState().ObjectClipboard.has_value());
    // The pasted copy becomes a third figure, on top of the z-order and current.
    run(TActionId::actPaste);
    EXPECT_EQ(editor->Page().Figures().size(), 3U);
    EXPECT_EQ(editor->Page().ZOrder().front(), editor->Page().CurrentFrame());
    EXPECT_EQ(choiceItems().last(), "図形3");
    EXPECT_EQ(chosen(), "図形3");
    // The group corner lands on the page's top left.
    EXPECT_EQ(editor->Page().CurrentFrame()->GetRect().Left, 0);
    // Undoing the paste removes the copy and leaves no selection.
    run(TActionId::actUndo);
    EXPECT_EQ(editor->Page().Figures().size(), 2U);
    EXPECT_EQ(choiceItems().last(), "図形2");
    EXPECT_EQ(chosen(), "なし");
}

TEST_F(SelectionWiring, DeletingTheBarcodeAndUndoingAndRedoingItMovesTheFrameChoice) {
    TEditorPage& page = editor->Page();
    const auto barcode = std::find_if(page.FixedFrames().begin(), page.FixedFrames().end(),
                                      [](const TDrawRect* frame) { return frame->GetKind() == 9; });
    // The test stops here if the page has no fixed frame of that kind.
    ASSERT_NE(barcode, page.FixedFrames().end());
    (*barcode)->SetZoom(page.Zoom());
    (*barcode)->SetRect({160, 170, 290, 190});
    // The frame is placed inside the 300 x 200 page, below lower's bottom at 160, and then added
    // to the z-order so a click can reach it.
    page.PlaceAtBottom(*barcode);
    editor->RefreshPage();
    // The point (200, 180) falls inside the frame (160 to 290 across, 170 to 190 down) and outside
    // both figures.
    click({200, 180});
    ASSERT_EQ(chosen(), "バーコード");
    run(TActionId::actDelete);
    EXPECT_FALSE(choiceItems().contains("バーコード"));
    EXPECT_EQ(chosen(), "なし");
    run(TActionId::actUndo);
    EXPECT_TRUE(choiceItems().contains("バーコード"));
    EXPECT_EQ(chosen(), "バーコード");
    run(TActionId::actRedo);
    EXPECT_FALSE(choiceItems().contains("バーコード"));
    EXPECT_EQ(chosen(), "なし");
}

TEST_F(SelectionWiring, ADoubleClickOpensTheSettingsOfTheFrameOnTheSecondRelease) {
    // The third fixed frame is made visible and placed at 160 to 290 across and 10 to 40 down,
    // clear of both figures.
    TDrawRect* name = editor->Page().FixedFrames().at(2);
    ASSERT_LT(name->GetKind(), 8);
    name->SetVisible(1);
    name->SetZoom(editor->Page().Zoom());
    name->SetRect({160, 10, 290, 40});
    editor->Page().PlaceAtBottom(name);
    editor->RefreshPage();
    click({200, 20});
    // Qt delivers a double click as press, release, double click, release; nothing runs on the
    // double-click event itself.
    mouse(QEvent::MouseButtonDblClick, {200, 20}, Qt::LeftButton);
    EXPECT_EQ(fontCommands, 0);
    mouse(QEvent::MouseButtonRelease, {200, 20}, Qt::NoButton);
    // The settings command runs once, on the second release.
    EXPECT_EQ(fontCommands, 1);
    // The frame's left is unchanged, so the double click did not move it.
    EXPECT_EQ(name->GetRect().Left, 160);
}

TEST_F(SelectionWiring, TheDesignerOpensTheBackgroundFromAnEmptySpotAndOffersItsNewFrameItems) {
    int backgrounds = 0;
    TEditorCommandTable commands = selectionEditCommands();
    commands.add(TActionId::actBackImage, {[&](TEditorView&, int) { ++backgrounds; }, {}});
    // A separate designer, apart from the fixture's editor, with a counting background command.
    TDesignForm designer(nullptr, WithIdleCommands(std::move(commands)));
    designer.show();
    TEditorPage& page = designer.Page();
    page.SetPageWidth(300);
    page.SetPageHeight(200);
    page.SetLayoutOpen(true);
    designer.sbxPreviewResize();
    designer.RefreshPage();
    QWidget& card = *designer.sbxPreview->pnlCard;
    // The same double-click order at (40, 40), an empty spot on a page with no frames. The
    // designer runs the background command once for it.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // The left button is held for the press and the double click; releases carry no buttons.
        const bool press = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, QPointF(40, 40), card.mapToGlobal(QPointF(40, 40)), Qt::LeftButton,
                          press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&card, &event);
    }
    EXPECT_EQ(backgrounds, 1);
    // aboutToShow is emitted by hand so the menu updates which items it shows without popping up.
    designer.PopupMenu->aboutToShow();
    const auto item = [&](const char* name) {
        return designer.PopupMenu->findChild<QAction*>(name);
    };
    ASSERT_NE(item("pmiBackImage"), nullptr);
    EXPECT_TRUE(item("pmiBackImage")->isVisible());
    EXPECT_TRUE(item("pmiWord")->isVisible());
    EXPECT_FALSE(item("pmiDetail")->isVisible());
    EXPECT_FALSE(item("pmiViewSet")->isVisible());
}

TEST_F(SelectionWiring, TheContextMenuShowsTheItemsOfTheCurrentFrameAndNoneOverThePreview) {
    QMenu& menu = *editor->PopupMenu;
    const auto item = [&](const char* name) { return menu.findChild<QAction*>(name); };
    ASSERT_NE(item("pmiFont"), nullptr);
    ASSERT_NE(item("pmiBarcodeSet"), nullptr);
    struct Case {
        const char* what;
        QPoint press;
        bool fixedFrameItems;
    };
    // A press on an empty spot leaves no current frame, and the fixed-frame items show; a press on
    // a figure hides them. Copy shows either way.
    const Case cases[] = {{"no current frame", {280, 10}, true}, {"a figure", {50, 50}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(c.press);
        menu.aboutToShow();
        EXPECT_EQ(item("pmiFont")->isVisible(), c.fixedFrameItems);
        EXPECT_EQ(item("pmiBarcodeSet")->isVisible(), c.fixedFrameItems);
        EXPECT_TRUE(item("pmiCopy")->isVisible());
        // Hiding the menu's item leaves the command in the main menu.
        EXPECT_TRUE(editor->action(TActionId::actFont)->isVisible());
        // The menu pops up only for the screenshot, then is hidden again.
        menu.popup(panel().mapToGlobal(c.press));
        saveScreenshot(*editor, menu,
                       QStringLiteral("editor-context-menu-%1").arg(c.fixedFrameItems));
        menu.hide();
    }
    // While the preview is claimed, a context menu request on the panel leaves the menu closed.
    editor->preview = true;
    QContextMenuEvent request(QContextMenuEvent::Mouse, {50, 50},
                              panel().mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(&panel(), &request);
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(SelectionWiring, NothingIsEditedWhileThePreviewIsShown) {
    click({50, 50});
    // Copying before the preview is shown fills the clipboard, so paste would otherwise be
    // enabled.
    run(TActionId::actCopy);
    editor->preview = true;
    const TRect before = top->GetRect();
    // While the preview is shown, top neither moves nor loses its current status to lower.
    drag({50, 50}, {90, 90});
    click({200, 100});
    EXPECT_EQ(top->GetRect().Left, before.Left);
    EXPECT_EQ(editor->Page().CurrentFrame(), top);
    // Triggered directly rather than through run, which would fail on a disabled paste; the figure
    // count staying at 2 shows the paste did nothing.
    editor->action(TActionId::actPaste)->trigger();
    EXPECT_EQ(editor->Page().Figures().size(), 2U);
}

} // namespace
