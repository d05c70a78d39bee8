/*
 * Tests the four print editor windows as the address-book window opens them through
 * OpenPrintEditor. It checks their registration as modeless windows, the start menu, status-bar
 * hints, recent files, closing prompts, zoom and scrolling, view options kept in the program
 * settings file and toolbar overflow. It also checks the frame commands, down to a QR code read
 * back from its painted pixels. The EditorWindow fixture opens editors with a command table that
 * tests may change first, and useFakeFiles routes loading and saving through FakeLayoutFiles,
 * which records each path. Modal dialogs are answered by WhenModal handlers set up before the
 * command that shows them, and message boxes by ScriptedMessageBoxes.
 */
#include "printeditors/windows/editor_window.h"

#include "common/app/help_context.h"

#include "base/cp932_codec.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/app/window_names.h"
#include "platform/ini_file.h"
#include "printdialogs/objectdialogs/figure_setting_dialog.h"
#include "printdialogs/objectdialogs/illust_setting_dialog.h"
#include "printdialogs/objectdialogs/qr_code_setting_dialog.h"
#include "printdialogs/objectdialogs/word_edit_dialog.h"
#include "printdialogs/objectdialogs/word_setting_dialog.h"
#include "printdialogs/printmenu/print_menu_dialog.h"
#include "printeditors/core/frames/free_frames.h"
#include "printeditors/windows/editor_forms.h"
#include "printeditors/windows/editor_window_rules.h"
#include "printeditors/windows/open_print_editor.h"
#include "printeditors/windows/page_view.h"
#include "tests/printeditors/windows/test_editor_commands.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/qr_symbols.h"
#include "tests/support/screenshots.h"
#include "tests/support/scripted_seams.h"
#include "tests/support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <optional>
#include <typeinfo>
#include <zbar.h>

namespace {

// Print-data files that open as a 300 x 200 page when they exist, and saves that succeed or
// fail as the test says; both recorded.
class FakeLayoutFiles {
public:
    FakeLayoutFiles() = default;
    // Copying is deleted because the functions from access capture this; a copy would hand out
    // functions that still record into the original.
    FakeLayoutFiles(const FakeLayoutFiles&) = delete;
    FakeLayoutFiles& operator=(const FakeLayoutFiles&) = delete;

    TLayoutFileAccess access() {
        return {[this](TEditorView& view, const QString& path) { return load(view, path); },
                [this](TEditorView& view, const QString& path) { return save(view, path); }};
    }

    QStringList loaded;
    QStringList saved;
    bool saveSucceeds = true;
    // The size the next load gives the page; tests change it between loads.
    QSize pageSize{300, 200};

private:
    bool load(TEditorView& view, const QString& path) {
        // The path is recorded before the existence check, so failed loads are listed too. A
        // missing file returns false and leaves the page untouched.
        loaded.append(path);
        if (!QFile::exists(path))
            return false;
        TEditorPage& page = view.Page();
        page.SetFileName(path);
        page.SetPageWidth(pageSize.width());
        page.SetPageHeight(pageSize.height());
        page.SetLayoutOpen(true);
        // The page is opened with the size and zoom 0, the file joins the recent list, and then
        // the scroll box is resized and the page redrawn.
        page.SetZoom(0.0);
        view.AddRecentFile(path);
        view.sbxPreviewResize();
        view.RefreshPage();
        return true;
    }
    bool save(TEditorView& view, const QString& path) {
        // Saves are recorded even when set to fail. Only a save that succeeds takes the name and
        // clears the modified flag, which is what lets a close go ahead.
        saved.append(path);
        if (!saveSucceeds)
            return false;
        view.Page().SetFileName(path);
        view.Page().SetModified(false);
        return true;
    }
};

class EditorWindow : public testing::Test {
protected:
    void SetUp() override { UseTestEditorFolders(); }
    void TearDown() override {
        // Windows a test left open are destroyed, and deferred deletes are flushed so none of them
        // reaches the next test.
        destroyModelessWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void writeIni(const std::function<void(IniFile&)>& write) {
        // Written before an editor opens, so the editor reads these values; a failed write fails
        // the test.
        IniFile ini(programSettingsFile());
        write(ini);
        EXPECT_TRUE(ini.UpdateFile());
    }
    static QString touch(const QString& path) {
        // An empty file is enough, because the fake load checks only that the file exists; the
        // file closes when QFile leaves scope.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

    // Opens an editor as the address-book window does and answers its start menu.
    TEditorWindow& open(
        TPrintDataKind kind, const std::function<void(TPrintMenuDialog&)>& answer =
                                 [](TPrintMenuDialog& menu) { menu.reject(); }) {
        // The handler lives only for this call, so the start menu has to be answered before open
        // returns. It records the menu's title and offered choice before the test's answer runs.
        WhenModal<TPrintMenuDialog> startMenu([&](TPrintMenuDialog& menu) {
            startMenuTitle = menu.windowTitle();
            startMenuChoice = menu.GetChoice();
            answer(menu);
        });
        auto* editor =
            static_cast<TEditorWindow*>(OpenPrintEditor(kind, &owner, WithIdleCommands(commands)));
        // Delivers the events posted to the new window before the window is handed back.
        QCoreApplication::sendPostedEvents(editor);
        return *editor;
    }

    // Opens an editor without its start menu.
    TEditorWindow& openQuietly(TPrintDataKind kind) {
        writeIni(
            [&](IniFile& ini) { ini.WriteBool(editorProfile(kind).optionSection, "Menu", false); });
        auto* editor =
            static_cast<TEditorWindow*>(OpenPrintEditor(kind, &owner, WithIdleCommands(commands)));
        QCoreApplication::sendPostedEvents(editor);
        return *editor;
    }

    // The editors opened from now on read and write the fake print-data files.
    void useFakeFiles() { commands.files = files.access(); }

    // The files outlive every editor of the test.
    FakeLayoutFiles files;
    TEditorCommandTable commands = TestEditorCommands();
    QWidget owner;
    QString startMenuTitle;
    // Stays -1 until a start menu is seen.
    int startMenuChoice = -1;
};

TEST_F(EditorWindow, EveryEditorOpensAsATopLevelWindowWithItsStartMenu) {
    struct Case {
        TPrintDataKind kind;
        const char* registeredAs;
        const char* objectName;
        const char* caption;
        std::size_t fixedFrames;
        int helpContext; // the guide's page that F1 opens
    };
    // The business card editor registers under its own name but keeps the label form's object
    // name. The designer has no AutoFrames.
    const Case cases[] = {
        {TPrintDataKind::AddressLayout, "LayoutForm", "LayoutForm", "宛名印刷", 9, 65},
        {TPrintDataKind::LabelSheet, "LabelForm", "LabelForm", "ラベル印刷", 8, 78},
        {TPrintDataKind::BusinessCard, "CardForm", "LabelForm", "名刺印刷", 7, 86},
        {TPrintDataKind::Design, "DesignForm", "DesignForm", "文面印刷", 0, 94},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        int menuHelp = 0;
        // The screenshot is taken while the menu is up, so it shows the window and the menu
        // together.
        TEditorWindow& editor = open(c.kind, [&](TPrintMenuDialog& menu) {
            saveScreenScreenshot({findModelessWindow(c.registeredAs), &menu},
                                 QStringLiteral("editor-%1-start-menu").arg(c.registeredAs));
            menuHelp = helpContextFor(&menu);
            menu.reject();
        });
        EXPECT_EQ(helpContextFor(&editor), c.helpContext);
        EXPECT_EQ(helpContextFor(editor.sbxPreview), c.helpContext);
        EXPECT_EQ(menuHelp, 66); // the start menu has its own page
        EXPECT_EQ(findModelessWindow(c.registeredAs), &editor);
        EXPECT_EQ(editor.objectName(), c.objectName);
        // The window has no parent, even though an owner was passed.
        EXPECT_EQ(editor.parentWidget(), nullptr);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(editor.Page().AutoFrames().size(), c.fixedFrames);
        // The start menu came up for this kind, offering a new layout; cancelling it leaves the
        // window open without a layout, every layout command off and the zoom panel hidden.
        EXPECT_TRUE(startMenuTitle.startsWith(QString::fromUtf8(c.caption).chopped(2)))
            << startMenuTitle.toStdString();
        EXPECT_EQ(startMenuChoice, 0);
        EXPECT_FALSE(editor.Page().LayoutOpen());
        for (const TActionId command :
             {TActionId::actClose, TActionId::actSave, TActionId::actSaveAs, TActionId::actPrint,
              TActionId::actFormat})
            EXPECT_FALSE(editor.action(command)->isEnabled()) << ActionName(command).toStdString();
        EXPECT_TRUE(editor.StatusPanels[1]->isHidden());
        saveScreenshot(editor, QStringLiteral("editor-%1-without-layout").arg(c.registeredAs));
        editor.close();
        // Deleting the closed window also removes it from the modeless registry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(findModelessWindow(c.registeredAs), nullptr);
    }
}

TEST_F(EditorWindow, TheLabelEditorInCardModeSpeaksOfCards) {
    TEditorWindow& editor = open(TPrintDataKind::BusinessCard);
    auto* cards = dynamic_cast<TLabelForm*>(&editor);
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->IsCardMode());
    // In card mode the page prints the sender only.
    EXPECT_EQ(editor.Page().PrintTarget(), TPrintTarget::SenderOnly);
    EXPECT_EQ(editor.action(TActionId::actNew)->statusTip(), "新しく名刺のレイアウトを作成します");
    EXPECT_EQ(editor.action(TActionId::actOpen)->statusTip(), "保存された名刺レイアウトを開きます");
    EXPECT_EQ(editor.action(TActionId::actExit)->statusTip(), "名刺印刷を終了します");
    // The label editor has the addition settings where the address layout editor has the
    // sender display and the barcode.
    EXPECT_NE(editor.findAction(TActionId::actAdditionSet), nullptr);
    EXPECT_EQ(editor.findAction(TActionId::actBarcodeSet), nullptr);
    EXPECT_EQ(editor.findAction(TActionId::actBackImage), nullptr);
}

// The status bar explains the edit, arranging and paper commands; pasting names what each
// editor pastes into.
TEST_F(EditorWindow, EditAndArrangingCommandsExplainThemselvesInTheStatusBar) {
    struct Hint {
        TActionId action;
        const char* layout;
        const char* label;
        const char* design;
    };
    const Hint hints[] = {
        {TActionId::actUndo, "直前の操作を取り消します", nullptr, nullptr},
        {TActionId::actRedo, "取り消した操作をやり直します", nullptr, nullptr},
        {TActionId::actCopy, "選択した枠をコピーします", nullptr, nullptr},
        {TActionId::actDelete, "選択している枠を削除します", nullptr, nullptr},
        {TActionId::actPaste, "コピーした枠を宛名レイアウトに貼り付けます",
         "コピーした枠をレイアウトに貼り付けます", "コピーした枠を文面デザインに貼り付けます"},
        {TActionId::actEqualPaperH, "選択した複数の枠を用紙内で横に等間隔に並べます", nullptr,
         nullptr},
        {TActionId::actRectTop, "選択した複数の枠の位置を上辺で揃えます", nullptr, nullptr},
        {TActionId::actTop, "選択した枠を最も上に移動します", nullptr, nullptr},
        {TActionId::actFormat, "印刷する用紙を設定・変更します", nullptr, nullptr},
    };
    for (const TPrintDataKind kind : {TPrintDataKind::AddressLayout, TPrintDataKind::LabelSheet,
                                      TPrintDataKind::BusinessCard, TPrintDataKind::Design}) {
        TEditorWindow& editor = openQuietly(kind);
        for (const Hint& hint : hints) {
            SCOPED_TRACE(ActionName(hint.action).toStdString());
            // The designer's text wins in the designer and the label text in the label editors;
            // otherwise the layout text applies. A null entry means the layout text holds for
            // every kind.
            const char* expected = kind == TPrintDataKind::Design && hint.design ? hint.design
                                   : IsLabelEditor(kind) && hint.label           ? hint.label
                                                                                 : hint.layout;
            // Asserted first, so a missing command ends the test with its name instead of reaching
            // action.
            ASSERT_NE(editor.findAction(hint.action), nullptr);
            EXPECT_EQ(editor.action(hint.action)->statusTip(), QString::fromUtf8(expected));
        }
        editor.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

// Every item of a menu and of its submenus, separators left out.
void collectMenuItems(const QMenu* menu, std::vector<const QAction*>& items) {
    // Submenu entries are kept themselves, then followed by their own items, depth first.
    for (const QAction* item : menu->actions()) {
        if (item->isSeparator())
            continue;
        items.push_back(item);
        if (item->menu())
            collectMenuItems(item->menu(), items);
    }
}

// What a user can point at in an editor's menus, context menu and toolbars, each by a name
// that tells where it is.
std::vector<std::pair<QString, QString>> pointedAtTips(const TEditorWindow& editor) {
    std::vector<const QAction*> items;
    for (const QAction* top : editor.menuBar()->actions())
        collectMenuItems(top->menu(), items);
    collectMenuItems(editor.PopupMenu, items);
    collectMenuItems(editor.GridPopupMenu, items);
    std::vector<std::pair<QString, QString>> tips;
    for (const QAction* item : items)
        tips.emplace_back(item->objectName() + " " + item->text(), item->statusTip());
    // Qt's own overflow button of a toolbar is not ours.
    for (const QToolButton* button : editor.pnlToolBar->findChildren<QToolButton*>())
        if (!button->objectName().startsWith(QStringLiteral("qt_")))
            tips.emplace_back(button->objectName() + " " + button->text(), button->statusTip());
    // The print preview's zoom box, among its buttons.
    if (editor.PreviewToolBar != nullptr)
        for (const QComboBox* box : editor.PreviewToolBar->findChildren<QComboBox*>())
            tips.emplace_back(box->objectName(), box->statusTip());
    return tips;
}

} // namespace

// Pointing at any command of an editor, in its menus, its context menu or on its toolbars,
// puts a sentence about it in the status bar.
TEST_F(EditorWindow, EveryCommandOfTheMenusAndToolbarsHasAStatusBarHint) {
    for (const TPrintDataKind kind : {TPrintDataKind::AddressLayout, TPrintDataKind::LabelSheet,
                                      TPrintDataKind::BusinessCard, TPrintDataKind::Design}) {
        TEditorWindow& editor = openQuietly(kind);
        SCOPED_TRACE(editor.windowTitle().toStdString());
        const auto tips = pointedAtTips(editor);
        // More than 60 items guards against a collection that finds almost nothing and so passes
        // trivially.
        EXPECT_GT(tips.size(), 60u);
        for (const auto& [item, tip] : tips)
            EXPECT_FALSE(tip.trimmed().isEmpty()) << item.toStdString();
        editor.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EditorWindow, TheStartMenuOffersTheLastFileWhenItExists) {
    useFakeFiles();
    int newLayouts = 0;
    commands.add(TActionId::actNew, {[&](TEditorView&, int) { ++newLayouts; }, {}});
    // The last file is created; the gone file never is.
    const QString last = touch(programState().LayoutFolder + "案内状.gpl");
    const QString gone = programState().LayoutFolder + "消えた.gpl";
    struct Case {
        const char* name;
        QString history1;
        int offered;
        int newLayouts;
        QStringList loaded;
    };
    // When the last file exists, choice 2 is offered and accepting opens it through the fake load.
    // When it is gone, choice 0 is offered and accepting makes a new layout, with nothing loaded.
    const Case cases[] = {
        {"the last file exists", last, 2, 0, {last}},
        {"the last file is gone", gone, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.loaded.clear();
        newLayouts = 0;
        // Only History1 is written for each case.
        writeIni([&](IniFile& ini) { ini.WriteString("LAYOUT", "History1", toAnsi(c.history1)); });
        TEditorWindow& editor =
            open(TPrintDataKind::AddressLayout, [](TPrintMenuDialog& menu) { menu.accept(); });
        EXPECT_EQ(startMenuChoice, c.offered);
        EXPECT_EQ(newLayouts, c.newLayouts);
        EXPECT_EQ(files.loaded, c.loaded);
        if (!c.loaded.isEmpty()) {
            // The title is the caption followed by the file name, without its folder and
            // extension.
            EXPECT_EQ(editor.windowTitle(), "宛名印刷 - 案内状");
        }
        editor.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EditorWindow, ActionsFollowTheLayoutState) {
    useFakeFiles();
    TEditorWindow& editor = openQuietly(TPrintDataKind::AddressLayout);
    struct Case {
        const char* name;
        bool layoutOpen;
        const char* fileName;
        bool modified;
        bool close, save, saveAs, print, undo;
    };
    // Save is off only for an unchanged loaded file; a new layout without a name can always be
    // saved. Close, save as and print need only an open layout.
    const Case cases[] = {
        {"no layout", false, "", false, false, false, false, false, false},
        {"new layout", true, "", false, true, true, true, true, false},
        {"loaded, unchanged", true, "/x/a.gpl", false, true, false, true, true, false},
        {"loaded, changed", true, "/x/a.gpl", true, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.Page().SetLayoutOpen(c.layoutOpen);
        editor.Page().SetFileName(QString::fromUtf8(c.fileName));
        editor.Page().SetModified(c.modified);
        editor.refreshActions();
        EXPECT_EQ(editor.action(TActionId::actClose)->isEnabled(), c.close);
        EXPECT_EQ(editor.action(TActionId::actSave)->isEnabled(), c.save);
        EXPECT_EQ(editor.action(TActionId::actSaveAs)->isEnabled(), c.saveAs);
        EXPECT_EQ(editor.action(TActionId::actPrint)->isEnabled(), c.print);
        // Nothing to undo on a page without a history.
        EXPECT_EQ(editor.action(TActionId::actUndo)->isEnabled(), c.undo);
    }
    // Switching windows: the address-book window is there, the record editor is not.
    EXPECT_TRUE(editor.action(TActionId::actAdrsList)->isEnabled());
    EXPECT_FALSE(editor.action(TActionId::actAdrsView)->isEnabled());
    editor.Page().SetLayoutOpen(false);
}

TEST_F(EditorWindow, RecentFilesKeepOneEntryPerFileAndOnlyThisFolder) {
    useFakeFiles();
    const QString first = touch(programState().LayoutFolder + "Nenga.gpl");
    const QString second = touch(programState().LayoutFolder + "Shochu.gpl");
    // Differs from first only in the case of its base name.
    QString sameInOtherCase = first;
    sameInOtherCase.replace("Nenga", "NENGA");
    // Five entries: first, first in other case, a file in the label folder, second, and a missing
    // file in the layout folder.
    writeIni([&](IniFile& ini) {
        ini.WriteString("LAYOUT", "History1", toAnsi(first));
        ini.WriteString("LAYOUT", "History2", toAnsi(sameInOtherCase));
        ini.WriteString("LAYOUT", "History3", toAnsi(programState().LabelFolder + "Other.gpl"));
        ini.WriteString("LAYOUT", "History4", toAnsi(second));
        ini.WriteString("LAYOUT", "History5", toAnsi(programState().LayoutFolder + "Missing.gpl"));
    });
    TEditorWindow& editor =
        open(TPrintDataKind::AddressLayout, [](TPrintMenuDialog& menu) { menu.accept(); });
    // Accepting the start menu loads the first history entry.
    ASSERT_EQ(files.loaded, QStringList{first});
    editor.refreshActions();
    const QList<QAction*> items = editor.mmiRecent->actions();
    // The other-case duplicate and the other-folder file are dropped, leaving 3 items numbered &1
    // to &3. The missing file stays in the list but is disabled.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "&1 Nenga");
    EXPECT_EQ(items[1]->text(), "&2 Shochu");
    EXPECT_EQ(items[2]->text(), "&3 Missing");
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_EQ(items[0]->statusTip(), "最近開いた宛名レイアウトを開きます");

    // The first item is the open file itself: nothing happens.
    items[0]->trigger();
    EXPECT_EQ(files.loaded.size(), 1);
    // Loading second puts it first in the history.
    items[1]->trigger();
    EXPECT_EQ(files.loaded.last(), second);
    EXPECT_EQ(editor.windowTitle(), "宛名印刷 - Shochu");

    editor.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // On close the list is written back as second, first, then the missing file. Nothing follows
    // them, so the dropped entries are gone from the file.
    const IniFile ini(programSettingsFile());
    EXPECT_EQ(toWide(ini.ReadString("LAYOUT", "History1", AnsiString())), second);
    EXPECT_EQ(toWide(ini.ReadString("LAYOUT", "History2", AnsiString())), first);
    EXPECT_EQ(toWide(ini.ReadString("LAYOUT", "History3", AnsiString())),
              programState().LayoutFolder + "Missing.gpl");
    EXPECT_FALSE(ini.ValueExists("LAYOUT", "History4"));
}

TEST_F(EditorWindow, ClosingAsksToSaveAndMayRefuse) {
    using namespace MessageBoxResult;
    // The text is compared exactly, trailing spaces included.
    const QString ask = "宛名印刷のレイアウトの変更を保存しますか？  ";
    struct Case {
        const char* name;
        std::vector<int> answers;
        bool saveSucceeds;
        bool closed;
        int saves;
    };
    // Cancel keeps the window. Yes saves and closes only if the save succeeds. No asks a second
    // question, where Yes closes without saving and No keeps the window.
    const Case cases[] = {
        {"cancel", {Cancel}, true, false, 0},       {"yes, the save fails", {Yes}, false, false, 1},
        {"yes, saved", {Yes}, true, true, 1},       {"no, then no", {No, No}, true, false, 0},
        {"no, then yes", {No, Yes}, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again each round, because each round opens a new editor from commands.
        useFakeFiles();
        files.saved.clear();
        files.saveSucceeds = c.saveSucceeds;
        TEditorWindow& editor = openQuietly(TPrintDataKind::AddressLayout);
        editor.Page().SetLayoutOpen(true);
        editor.Page().SetFileName(programState().LayoutFolder + "a.gpl");
        editor.Page().MarkModified();
        // The title marks the change.
        EXPECT_EQ(editor.windowTitle(), "宛名印刷 - a (更新)");
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(ask, c.answers[0]);
            if (c.answers.size() > 1)
                boxes.expect(QString(), c.answers[1]);
            // closeModelessWindows reports whether the editor closed; the scripted boxes end with
            // this block.
            EXPECT_EQ(closeModelessWindows({LayoutEditorWindowName}), c.closed);
        }
        EXPECT_EQ(files.saved.size(), c.saves);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(findModelessWindow(LayoutEditorWindowName) == nullptr, c.closed);
        if (!c.closed) {
            // The modified flag is cleared so the clean-up close asks nothing.
            editor.Page().SetModified(false);
            editor.close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(EditorWindow, EscapeClosesAnUnchangedEditor) {
    TEditorWindow& editor = openQuietly(TPrintDataKind::Design);
    // A single Escape closes an editor that has nothing to save.
    QTest::keyClick(&editor, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(findModelessWindow(DesignEditorWindowName), nullptr);
}

TEST_F(EditorWindow, ThePageViewFitsCentresAndScrolls) {
    useFakeFiles();
    const QString path = touch(programState().LayoutFolder + "a.gpl");
    TEditorWindow& editor = openQuietly(TPrintDataKind::AddressLayout);
    // A fixed size gives a 640 x 440 view inside the box.
    editor.sbxPreview->setFixedSize(644, 444);
    QCoreApplication::processEvents();
    // Fit is chosen before loading. For the 300 x 200 page, (640 - 40) / 300 and (440 - 40) / 200
    // both give 2, a 600 x 400 panel with a 20 margin.
    editor.cbxRatioClick(0);
    files.pageSize = QSize(300, 200);
    editor.Page().SetZoom(0.0);
    ASSERT_TRUE(files.access().LoadLayoutFile(editor, path));
    EXPECT_DOUBLE_EQ(editor.Page().Zoom(), 2.0);
    EXPECT_EQ(editor.sbxPreview->bvSpacer->geometry(), QRect(0, 0, 640, 440));
    EXPECT_EQ(editor.sbxPreview->pnlCard->geometry(), QRect(20, 20, 600, 400));
    EXPECT_TRUE(editor.sbxPreview->pnlCard->isVisible());
    EXPECT_EQ(editor.StatusPanels[1]->text(), "  表示： 200%");

    // 50 %: the page is centred; no scroll bar.
    editor.cbxRatioClick(7);
    // At 50 % the panel is 150 x 100. With 20 on each side that makes 190 x 140, centred at (640 -
    // 190) / 2 = 225 and (440 - 140) / 2 = 150.
    EXPECT_EQ(editor.sbxPreview->bvSpacer->geometry(), QRect(225, 150, 190, 140));
    EXPECT_EQ(editor.action(TActionId::mmiRatio7)->isChecked(), true);
    QScrollBar* down = editor.sbxPreview->verticalScrollBar();
    // An angle delta of -120 is one wheel notch down.
    QWheelEvent notch(QPointF(10, 10), editor.sbxPreview->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(editor.sbxPreview->viewport(), &notch);
    // At 50 % there is nothing to scroll, so the bar stays at 0.
    EXPECT_EQ(down->value(), 0);

    // 200 % of a larger page needs both bars; a wheel notch down moves the vertical one.
    files.pageSize = QSize(600, 400);
    ASSERT_TRUE(files.access().LoadLayoutFile(editor, path));
    editor.cbxRatioClick(1);
    EXPECT_TRUE(down->isVisible());
    EXPECT_TRUE(editor.sbxPreview->horizontalScrollBar()->isVisible());
    QCoreApplication::sendEvent(editor.sbxPreview->viewport(), &notch);
    // One notch moves the bar by wheelScrollLines times Increment, and the spacer moves up by the
    // same amount.
    EXPECT_EQ(down->value(), QApplication::wheelScrollLines() * TPageScrollBox::Increment);
    EXPECT_EQ(editor.sbxPreview->bvSpacer->y(), -down->value());

    // Closing the layout hides the zoom panel and empties the view.
    editor.action(TActionId::actClose)->trigger();
    EXPECT_TRUE(editor.StatusPanels[1]->isHidden());
    EXPECT_EQ(editor.windowTitle(), "宛名印刷");
    EXPECT_TRUE(editor.sbxPreview->pnlCard->isHidden());
}

TEST_F(EditorWindow, ViewOptionsAreKeptAndSharedByTheDesigner) {
    TEditorWindow& layout = openQuietly(TPrintDataKind::AddressLayout);
    // Ratio 3, the normal grid, grid adjusting and a hidden toolbar are all written to LAYOUT when
    // the window closes.
    layout.cbxRatioClick(3);
    layout.action(TActionId::actGridNomal)->trigger();
    layout.action(TActionId::actAdjustGrid)->trigger();
    layout.action(TActionId::mmiToolBar)->trigger();
    EXPECT_TRUE(layout.pnlToolBar->isHidden());
    EXPECT_TRUE(layout.action(TActionId::actGrid)->isChecked());
    layout.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        const IniFile ini(programSettingsFile());
        EXPECT_EQ(ini.ReadInteger("LAYOUT", "Ratio", -1), 3);
        EXPECT_EQ(ini.ReadInteger("LAYOUT", "Grid", -1), 2);
        EXPECT_TRUE(ini.ReadBool("LAYOUT", "AdjustGrid", false));
        EXPECT_FALSE(ini.ReadBool("LAYOUT", "ToolBar", true));
    }
    // Opened directly, not through the helpers. The designer takes the grid, grid adjusting and
    // toolbar settings from LAYOUT but starts at ratio 0.
    auto* design = static_cast<TEditorWindow*>(
        OpenPrintEditor(TPrintDataKind::Design, &owner, WithIdleCommands(commands)));
    QCoreApplication::sendPostedEvents(design);
    EXPECT_TRUE(design->action(TActionId::actGridNomal)->isChecked());
    EXPECT_TRUE(design->action(TActionId::actAdjustGrid)->isChecked());
    EXPECT_TRUE(design->pnlToolBar->isHidden());
    // The zoom is the designer's own.
    EXPECT_TRUE(design->action(TActionId::mmiRatio0)->isChecked());
    EXPECT_EQ(design->cbxRatio->currentIndex(), 0);
}

TEST_F(EditorWindow, AMaximisedWindowKeepsItsNormalGeometry) {
    TEditorWindow& editor = openQuietly(TPrintDataKind::LabelSheet);
    // The normal geometry is set before maximising; on close, Max and the normal size are stored.
    editor.setGeometry(40, 50, 600, 520);
    editor.showMaximized();
    QCoreApplication::processEvents();
    // The stored size is the frame's, as for every window that keeps its place, and an
    // editor's height leaves out its caption.
    const QSize frameExtra = editor.frameGeometry().size() - editor.geometry().size();
    const int caption = editor.geometry().top() - editor.frameGeometry().top();
    editor.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const IniFile ini(programSettingsFile());
    EXPECT_TRUE(ini.ReadBool("LABEL", "Max", false));
    // The stored width adds the frame's extra width, and the stored height adds the extra height
    // minus the caption. A frame 8 wider and 31 taller, 23 of that caption, stores 608 and 528.
    EXPECT_EQ(ini.ReadInteger("LABEL", "Width", 0), 600 + frameExtra.width());
    EXPECT_EQ(ini.ReadInteger("LABEL", "Height", 0), 520 + frameExtra.height() - caption);
}

} // namespace

// ---- grid, zoom and the frame commands ------------------------------------------------------

namespace {

// An editor with a 600 x 400 layout open at 100 %.
class EditorFrameCommands : public EditorWindow {
protected:
    TEditorWindow& openLayout(TPrintDataKind kind = TPrintDataKind::AddressLayout) {
        useFakeFiles();
        TEditorWindow& editor = openQuietly(kind);
        // Fixing the view size keeps zoom and grid counts independent of the window size.
        editor.sbxPreview->setFixedSize(644, 444);
        QCoreApplication::processEvents();
        files.pageSize = QSize(600, 400);
        // Ratio 5 is chosen before the load, so the page opens at 100 %.
        editor.cbxRatioClick(5);
        // The file is created first, so the fake load, called directly rather than through the
        // editor's open command, succeeds.
        EXPECT_TRUE(files.access().LoadLayoutFile(
            editor, touch(TEditorWindowRules::LayoutPath(editor.profile(), "frames"))));
        return editor;
    }
};

// What a QR reader finds in the picture: the bytes of the first symbol, nothing without one.
std::optional<QByteArray> decodedQRCode(const QImage& picture) {
    using namespace zbar;
    // One grey byte per pixel, which is the layout zbar's Y800 format expects.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    // Copied row by row, width bytes at a time, which drops the padding QImage may add to each
    // scan line so the rows lie end to end.
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // All symbologies are switched off except QR, and binary mode returns the stored bytes without
    // converting them to text.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(grey.width()),
                        static_cast<unsigned>(grey.height()));
    // With no cleanup function zbar does not free the pixels; pixels outlives image, which is
    // destroyed before the function returns.
    zbar_image_set_data(image, pixels.constData(), static_cast<unsigned long>(pixels.size()),
                        nullptr);
    std::optional<QByteArray> found;
    // A positive result means at least one symbol was found; only the first one is read.
    if (zbar_scan_image(scanner, image) > 0) {
        const zbar_symbol_t* symbol = zbar_image_first_symbol(image);
        found = QByteArray(zbar_symbol_get_data(symbol),
                           static_cast<qsizetype>(zbar_symbol_get_data_length(symbol)));
    }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return found;
}

} // namespace

TEST_F(EditorFrameCommands, TheGridKeepsItsPitchAtEveryZoomAndTheSameRatioKeepsTheScroll) {
    TEditorWindow& editor = openLayout();
    TEditorPage& page = editor.Page();
    // Choosing the small grid also turns the grid on, so both the menu item and the toolbar button
    // are checked.
    editor.action(TActionId::actGridSmall)->trigger();
    EXPECT_TRUE(editor.action(TActionId::actGrid)->isChecked());
    EXPECT_TRUE(editor.tbtnGrid->isChecked());
    for (const TActionId ratio : {TActionId::mmiRatio7, TActionId::mmiRatio1}) {
        SCOPED_TRACE(ActionName(ratio).toStdString());
        editor.action(ratio)->trigger();
        // The pitch stays at 15 screen pixels at 50 % and at 200 %, and columns and rows are the
        // panel size divided by 15.
        EXPECT_EQ(page.GridPitch(), 15);
        EXPECT_EQ(page.GridColumns(), editor.sbxPreview->pnlCard->width() / 15);
        EXPECT_EQ(page.GridRows(), editor.sbxPreview->pnlCard->height() / 15);
    }
    // mmiRatio1 ran last, giving zoom 2 with the box at index 1.
    EXPECT_DOUBLE_EQ(page.Zoom(), 2.0);
    EXPECT_EQ(editor.cbxRatio->currentIndex(), 1);

    // The ratio already chosen, from the menu or the combo box, leaves the view where it is;
    // another one starts again at the top left.
    QScrollBar* across = editor.sbxPreview->horizontalScrollBar();
    QScrollBar* down = editor.sbxPreview->verticalScrollBar();
    across->setValue(30);
    down->setValue(40);
    // Choosing ratio 1 again, by menu and by box, keeps the scroll at 30, 40; ratio 2 resets it to
    // 0, 0 and updates the box.
    editor.action(TActionId::mmiRatio1)->trigger();
    editor.cbxRatioClick(1);
    EXPECT_EQ(std::pair(across->value(), down->value()), std::pair(30, 40));
    editor.action(TActionId::mmiRatio2)->trigger();
    EXPECT_EQ(std::pair(across->value(), down->value()), std::pair(0, 0));
    EXPECT_EQ(editor.cbxRatio->currentIndex(), 2);
    EXPECT_TRUE(editor.action(TActionId::mmiRatio2)->isChecked());

    // The grid button opens the sizes and never switches the grid by itself.
    EXPECT_EQ(editor.tbtnGrid->popupMode(), QToolButton::InstantPopup);
    editor.action(TActionId::actGridBig)->trigger();
    EXPECT_EQ(page.GridPitch(), 35);
    // Choosing no grid turns the grid off and sets both its index and its pitch to 0.
    editor.action(TActionId::actGridNone)->trigger();
    EXPECT_FALSE(editor.action(TActionId::actGrid)->isChecked());
    EXPECT_EQ(std::tuple(page.GridIndex(), page.GridPitch()), std::tuple(0, 0));
}

TEST_F(EditorFrameCommands, ArrangingCommandsOpenAsTheSelectionAllows) {
    TEditorWindow& editor = openLayout(TPrintDataKind::Design);
    TEditorPage& page = editor.Page();
    std::vector<TDrawRect*> frames;
    // Three figures 100 wide, at lefts 300, 0 and 100. Each one goes to the bottom, so frames[0]
    // stays on top.
    for (int left : {300, 0, 100}) {
        auto figure = std::make_unique<TFigureRect>();
        figure->SetRect({left, 10, left + 100, 60});
        frames.push_back(figure.get());
        page.PlaceAtBottom(figure.get());
        page.AppendFreeFrame(std::move(figure));
    }
    // With one frame selected the position command is on, while unite and equal spacing need more
    // than one. Top is off because the frame is already on top.
    page.SetSelection({frames[0]}, 0);
    editor.refreshActions();
    EXPECT_TRUE(editor.action(TActionId::actRectPos)->isEnabled());
    EXPECT_FALSE(editor.action(TActionId::actRectUnite)->isEnabled());
    EXPECT_FALSE(editor.action(TActionId::actEqualPaperH)->isEnabled());
    EXPECT_FALSE(editor.action(TActionId::actTop)->isEnabled()) << "the top frame is selected";
    EXPECT_TRUE(editor.action(TActionId::actBottom)->isEnabled());

    page.SetSelection(frames, 0);
    editor.refreshActions();
    ASSERT_TRUE(editor.action(TActionId::actEqualPaperH)->isEnabled());
    editor.action(TActionId::actEqualPaperH)->trigger();
    // Sorted by left the order is frames[1], frames[2], frames[0]. The free width 600 - 300 splits
    // into 4 gaps of 75, giving lefts 75, 250 and 425.
    EXPECT_EQ(frames[1]->GetRect().Left, 75); // (600 - 300) div 4
    EXPECT_EQ(frames[2]->GetRect().Left, 250);
    EXPECT_EQ(frames[0]->GetRect().Left, 425);
    EXPECT_TRUE(editor.windowTitle().endsWith("(更新)") || page.FileName().isEmpty());
    EXPECT_TRUE(page.Modified());
}

TEST_F(EditorFrameCommands, AQRCodeAddedThroughItsDialogIsTheEncodersSymbolAndReadsBack) {
    // Dialogs opened by the command are given the program folder.
    programState().ExeFolder = QString::fromStdString(programFolder());
    TEditorWindow& editor = openLayout(TPrintDataKind::LabelSheet);
    const QString typed = QStringLiteral("見本 QR-12345");
    bool shown = false;
    WhenModal<TQRCodeSettingDialog> answer([&](TQRCodeSettingDialog& dialog) {
        shown = true;
        dialog.memText->setPlainText(typed);
        dialog.btnOK->click();
    });
    editor.action(TActionId::actQRCode)->trigger();
    ASSERT_TRUE(shown);
    TEditorPage& page = editor.Page();
    ASSERT_EQ(page.QRCodes().size(), 1u);
    TQRCodeRect& code = *page.QRCodes()[0];
    // The new code is on top at 50, 50, and adding it is a single undo step.
    EXPECT_EQ(page.ZOrder().front(), &code);
    EXPECT_EQ(code.GetRect().Left, 50);
    EXPECT_EQ(code.GetRect().Top, 50);
    EXPECT_TRUE(page.Modified());
    EXPECT_EQ(page.UndoList().Count(), 1);

    // The expected bytes are the typed text converted from UTF-8 by ansiFromUtf8.
    const QByteArray payload = QByteArray::fromStdString(ansiFromUtf8(typed.toStdString()).bytes());
    ASSERT_EQ(QByteArray::fromStdString(code.Payload().bytes()), payload);
    // The reference symbol is encoded from the same bytes.
    const std::optional<QRSymbolModules> symbol = encodedQRSymbol(payload);
    ASSERT_TRUE(symbol);

    // Painted at zoom 1 as the page paints it: module size 3 and a quiet zone of 4 modules.
    EXPECT_DOUBLE_EQ(page.Zoom(), 1.0);
    const TRect r = code.GetScreenRect();
    // Module size 3 plus 4 quiet modules each side: a 25-module symbol would give (25 + 8) * 3 =
    // 99 pixels.
    ASSERT_EQ(r.Width(), (symbol->width + 8) * 3);
    QImage picture(r.Width(), r.Height(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        // Drawn offset by minus its left and top, so the code's corner lands at the picture's
        // origin.
        code.Draw(painter, -r.Left, -r.Top);
    }
    // Each module must match the reference, and zbar must read the payload back.
    EXPECT_EQ(pictureModules(picture, 3, symbol->width), symbol->modules);
    EXPECT_EQ(decodedQRCode(picture), std::optional(payload));
    saveScreenshot(editor, "TEditorWindow-qr-code-added");
}

// The command toolbar's settings buttons follow the current frame: a picture shows
// "イラストの表示設定", a text "文章の編集" and "文章の表示設定", each button opening the dialog of
// its menu command; without a current frame none of them shows.
TEST_F(EditorFrameCommands, TheSettingsButtonsOfTheCurrentPictureOrTextOpenTheirDialogs) {
    TEditorWindow& editor = openLayout();
    editor.resize(1400, editor.height());
    TEditorPage& page = editor.Page();
    // A picture at 20 and a text at 200, with no current frame yet.
    for (const auto& [kind, left] : {std::pair{TFrameKind::Picture, 20}, {TFrameKind::Text, 200}}) {
        std::unique_ptr<TDrawRect> frame = NewFreeFrame(kind, QString());
        frame->SetRect({left, 20, left + 100, 80});
        page.PlaceAtBottom(frame.get());
        page.AppendFreeFrame(std::move(frame));
    }
    editor.refreshActions();
    QApplication::processEvents();
    const QStringList settings = {"tbtnIllustSet", "tbtnWordEdit", "tbtnWordSet", "tbtnFigureSet",
                                  "tbtnQRCodeSet"};
    // The settings buttons shown, by caption, in their order on the bar.
    const auto shownSettings = [&] {
        QStringList shown;
        for (QAction* tool : editor.CommandToolBar->actions()) {
            const QWidget* button = editor.CommandToolBar->widgetForAction(tool);
            if (tool->isVisible() && button != nullptr && settings.contains(button->objectName()))
                shown.append(tool->iconText());
        }
        return shown.join(QLatin1Char(','));
    };
    // setCurrentIndex does not emit activated, so the test emits it as a user's choice would. The
    // ASSERT returns only from this lambda.
    const auto choose = [&](const QString& name) {
        const int index = editor.cbxViewRect->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        editor.cbxViewRect->setCurrentIndex(index);
        emit editor.cbxViewRect->activated(index);
        QApplication::processEvents();
    };
    EXPECT_EQ(shownSettings(), QString());

    struct Case {
        QString frame;
        QString shown;
        const char* button;
        const std::type_info& dialog;
        const char* screenshot;
    };
    const Case cases[] = {
        {"イラスト1", "イラストの表示設定", "tbtnIllustSet", typeid(TIllustSettingDialog),
         "TEditorWindow-command-tools-picture"},
        {"文章1", "文章の編集,文章の表示設定", "tbtnWordSet", typeid(TWordSettingDialog),
         "TEditorWindow-command-tools-text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.toStdString());
        choose(c.frame);
        EXPECT_EQ(shownSettings(), c.shown);
        saveScreenshot(*editor.CommandToolBar, c.screenshot);
        auto* button = editor.CommandToolBar->findChild<QToolButton*>(c.button);
        ASSERT_NE(button, nullptr);
        const std::type_info* opened = nullptr;
        // Catches any dialog and notes its dynamic type through typeid on the reference, then
        // rejects it.
        WhenModal<QDialog> dialog([&opened](QDialog& shown) {
            opened = &typeid(shown);
            shown.reject();
        });
        button->click();
        EXPECT_TRUE(opened != nullptr && *opened == c.dialog);
    }
}

TEST_F(EditorFrameCommands, FramesAddedThroughTheirDialogsAreAlignedAndSpacedFromTheMenus) {
    programState().ExeFolder = QString::fromStdString(programFolder());
    TEditorWindow& editor = openLayout(TPrintDataKind::Design);
    TEditorPage& page = editor.Page();
    {
        // Two lines of vertical text; the frame comes out at 50, 50 to 200, 300.
        WhenModal<TWordEditDialog> words([](TWordEditDialog& dialog) {
            dialog.memWords->setPlainText(QStringLiteral("謹賀新年\n本年もよろしく"));
            dialog.rbVertical->click();
            dialog.btnOK->click();
        });
        editor.action(TActionId::actWord)->trigger();
    }
    ASSERT_EQ(page.Texts().size(), 1u);
    EXPECT_EQ(page.Texts()[0]->GetLines(), (QStringList{"謹賀新年", "本年もよろしく"}));
    EXPECT_EQ(page.Texts()[0]->GetRect(), (TRect{50, 50, 200, 300}));
    {
        WhenModal<TFigureSettingDialog> figure([](TFigureSettingDialog& dialog) {
            dialog.cbxFigureKind->setCurrentIndex(FigureEllipse);
            dialog.btnOK->click();
        });
        editor.action(TActionId::actFigure)->trigger();
    }
    ASSERT_EQ(page.Figures().size(), 1u);
    EXPECT_EQ(page.Figures()[0]->GetFigureKind(), FigureEllipse);
    // The default figure remembers the last kind chosen, ellipse.
    EXPECT_EQ(page.DefaultFigure().GetFigureKind(), FigureEllipse);
    {
        WhenModal<TQRCodeSettingDialog> code([](TQRCodeSettingDialog& dialog) {
            dialog.memText->setPlainText(QStringLiteral("見本"));
            dialog.btnOK->click();
        });
        editor.action(TActionId::actQRCode)->trigger();
    }
    ASSERT_EQ(page.QRCodes().size(), 1u);
    // Each added frame is one undo step. The box holds its first item plus the three frames.
    EXPECT_EQ(page.UndoList().Count(), 3);
    EXPECT_EQ(editor.cbxViewRect->currentText(), "QRコード1") << "the new frame is chosen";
    EXPECT_EQ(editor.cbxViewRect->count(), 4);

    // The three frames, the QR code current: tops aligned to it, then spaced across the page.
    page.SetSelection(page.ZOrder(), 0);
    editor.refreshActions();
    // The tops are aligned to the current frame's top, 50.
    editor.action(TActionId::actRectTop)->trigger();
    for (const TDrawRect* frame : page.ZOrder())
        EXPECT_EQ(frame->GetRect().Top, 50);
    editor.action(TActionId::actEqualPaperH)->trigger();
    // Equal lefts: the frames keep their selection order from the left.
    std::vector<TRect> spaced;
    for (const TDrawRect* frame : page.Selection())
        spaced.push_back(frame->GetRect());
    // Equal spacing makes the left margin equal to each gap between frames.
    const std::int32_t gap = spaced[0].Left;
    EXPECT_GT(gap, 0);
    EXPECT_EQ(spaced[1].Left - spaced[0].Right, gap);
    EXPECT_EQ(spaced[2].Left - spaced[1].Right, gap);
    // Each of the two arranging commands adds one step, for 5.
    EXPECT_EQ(page.UndoList().Count(), 5);

    // The grid and ratio are set only for the screenshot.
    editor.action(TActionId::actGridSmall)->trigger();
    editor.action(TActionId::mmiRatio6)->trigger();
    saveScreenshot(editor, "TEditorWindow-frames-added-and-spaced");
}

namespace {

// The tools a toolbar cut off for want of room: shown actions whose control the bar hid (its
// spacer, which has nothing to offer, aside).
std::vector<QAction*> cutOffTools(const QToolBar& bar) {
    std::vector<QAction*> cut;
    for (QAction* tool : bar.actions()) {
        const QWidget* control = bar.widgetForAction(tool);
        // A tool is cut off when its action is shown but its control is hidden.
        if (tool->isVisible() && !tool->isSeparator() && control != nullptr &&
            !control->isVisible() && control->objectName() != QStringLiteral("pnlSpacer"))
            cut.push_back(tool);
    }
    return cut;
}

QToolButton* extensionButton(const QToolBar& bar) {
    // Qt gives its own toolbar extension button this object name.
    return bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
}

// Used in failure messages; a null menu gives an empty string.
QString menuTextsOf(const QMenu* menu) {
    QStringList texts;
    if (menu != nullptr)
        for (const QAction* item : menu->actions())
            texts.append(item->text());
    return texts.join(QLatin1Char(','));
}

} // namespace

// Every tool a toolbar cuts off, at the editor's first size and at its narrowest, is offered by
// the menu of the toolbar's "»" button; the address layout editor cuts off tools at its first
// size already.
TEST_F(EditorWindow, TheToolbarsExtensionButtonOffersEveryToolCutOff) {
    for (const TPrintDataKind kind :
         {TPrintDataKind::AddressLayout, TPrintDataKind::LabelSheet, TPrintDataKind::Design}) {
        TEditorWindow& editor = openQuietly(kind);
        SCOPED_TRACE(editor.windowTitle().toStdString());
        QApplication::processEvents();
        // The address layout editor must cut off tools at its first size, the size the keyboard
        // test relies on.
        if (kind == TPrintDataKind::AddressLayout) {
            EXPECT_FALSE(cutOffTools(*editor.CommandToolBar).empty()) << editor.width();
        }
        // Checked at the first width and at the minimum width.
        for (const int width : {editor.width(), editor.minimumWidth()}) {
            editor.resize(width, editor.height());
            QApplication::processEvents();
            for (const QToolBar* bar : {editor.MainToolBar, editor.CommandToolBar}) {
                const std::vector<QAction*> cut = cutOffTools(*bar);
                if (cut.empty())
                    continue;
                const QToolButton* more = extensionButton(*bar);
                ASSERT_NE(more, nullptr);
                EXPECT_TRUE(more->isVisible() && more->isEnabled())
                    << bar->objectName().toStdString() << " at " << width;
                for (QAction* tool : cut)
                    EXPECT_TRUE(more->menu() != nullptr && more->menu()->actions().contains(tool))
                        << bar->objectName().toStdString() << " at " << width << ": "
                        << tool->text().toStdString() << " not in "
                        << menuTextsOf(more->menu()).toStdString();
            }
        }
        editor.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Picked by the keyboard from the "»" menu of the address layout editor at its first size, the
// frame chooser chooses a figure and the QR code tool opens its dialog.
TEST_F(EditorWindow, AToolChosenFromTheExtensionMenuByTheKeyboardRuns) {
    programState().ExeFolder = QString::fromStdString(programFolder());
    TEditorWindow& editor = openQuietly(TPrintDataKind::AddressLayout);
    // Activating the window lets the key clicks reach the popup menus.
    QApplication::setActiveWindow(&editor);
    TEditorPage& page = editor.Page();
    page.SetPageWidth(300);
    page.SetPageHeight(200);
    page.SetLayoutOpen(true);
    // One figure, so the frame chooser has an entry for it.
    std::unique_ptr<TDrawRect> figure = NewFreeFrame(TFrameKind::Figure, QString());
    figure->SetRect({20, 20, 120, 80});
    TDrawRect* placed = figure.get();
    page.PlaceAtBottom(figure.get());
    page.AppendFreeFrame(std::move(figure));
    editor.sbxPreviewResize();
    editor.RefreshPage();
    editor.refreshActions();
    QApplication::processEvents();
    QToolButton* more = extensionButton(*editor.CommandToolBar);
    ASSERT_NE(more, nullptr);

    // Opens the menu by a click and walks it by the keys: Down to the entry, Right into its
    // submenu and Down to the choice there, Enter.
    const auto choose = [&](const QString& entry, const QString& choice) {
        QStringList walked;
        // The click opens the menu and waits in its loop until the menu closes, so the walk is
        // queued on a zero timer and runs from inside that loop.
        QTimer::singleShot(0, [&] {
            const auto downTo = [&](const QString& text) {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                // At most one step more than the menu has actions, so a missing entry ends the
                // search; the menu's texts are then recorded for the failure message.
                for (int step = 0; menu != nullptr && step <= menu->actions().size(); ++step) {
                    if (menu->activeAction() != nullptr && menu->activeAction()->text() == text)
                        return true;
                    QTest::keyClick(menu, Qt::Key_Down);
                }
                walked.append(menuTextsOf(menu));
                return false;
            };
            bool found = downTo(entry);
            if (found && !choice.isEmpty()) {
                // Right opens the submenu of the entry just reached.
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
                found = downTo(choice);
            }
            if (found)
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
            // Any popups still open are closed, so the click returns even when the walk failed.
            while (QWidget* open = QApplication::activePopupWidget())
                open->close();
        });
        QTest::mouseClick(more, Qt::LeftButton);
        QApplication::processEvents();
        return walked.join(QLatin1Char('/')).toStdString();
    };

    // The frame chooser's submenu picks the figure, and both the selection and the current frame
    // follow.
    const std::string frameWalk = choose(QStringLiteral("選択枠"), QStringLiteral("図形1"));
    EXPECT_EQ(editor.cbxViewRect->currentText(), QStringLiteral("図形1")) << frameWalk;
    EXPECT_EQ(page.Selection(), std::vector<TDrawRect*>{placed});
    EXPECT_EQ(page.CurrentFrame(), placed);

    bool opened = false;
    WhenModal<TQRCodeSettingDialog> dialog([&](TQRCodeSettingDialog& shown) {
        opened = true;
        shown.reject();
    });
    // The QR code tool is reached by its action's text, with no submenu, and the dialog it opens
    // is rejected.
    const std::string toolWalk = choose(editor.action(TActionId::actQRCode)->text(), QString());
    EXPECT_TRUE(opened) << toolWalk;
}
