/*
 * Checks that the print editors' fill and sender commands are wired to the open address book, the
 * sender table and the paper report. SetUp builds a fresh data folder, points the global
 * DMZelmot215 at the fixture's module and makes the fixture's book the open one. Each test then
 * opens an editor through OpenPrintEditor, with its modal dialogs answered by WhenModal, and
 * drives it through its actions or the book. TearDown destroys the modeless windows and runs their
 * deferred deletes before it puts the previous book back and clears the global.
 */
#include "printeditors/windows/fill_dialogs.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/modeless_windows.h"
#include "common/app/program_state.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "common/data/sender_records.h"
#include "layoutobjects/objects/name_rect.h"
#include "platform/ini_file.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "printdialogs/paperformat/new_design_dialog.h"
#include "printdialogs/paperformat/new_layout_dialog.h"
#include "printdialogs/printmenu/print_menu_dialog.h"
#include "printdialogs/senders/sender_form.h"
#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/core/fill/fill_commands.h"
#include "printeditors/core/frames/frame_roles.h"
#include "printeditors/windows/editor_window.h"
#include "printeditors/windows/open_print_editor.h"
#include "printeditors/windows/page_view.h"
#include "tests/printeditors/windows/test_editor_commands.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_environment.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The commands of the editors these tests open, with the new layout and the senders as the
// program has them.
TEditorCommandTable fillWiringCommands() {
    // TestEditorCommands leaves out the new layout and the sender commands, so adding the fill
    // commands gives these editors the program's own. The address editor therefore asks for a
    // paper, which openOnFirstPaper answers.
    TEditorCommandTable commands = TestEditorCommands();
    AddEditorFillCommands(commands);
    return commands;
}

// The program on a fresh data folder: the book "Book1" open with three people, two senders of
// which Sender.ini names the second the default, the shipped paper catalogues of the build, and
// the book's list shown with its first row selected.
class FillWiring : public testing::Test {
protected:
    void SetUp() override {
        // Every folder, table and settings file below lies under this temporary path, so nothing
        // can go on without it.
        ASSERT_TRUE(data.isValid());
        ProgramState& state = programState();
        // The folder of the built program, from which the fixture expects the shipped paper
        // catalogues to be read.
        state.ExeFolder = QString::fromStdString(programFolder()) + "/";
        state.SettingsFolder = data.path() + "/settings/";
        // The folders created next are read only after this call.
        state.setDataFolder(data.path() + "/data/");
        for (const QString& folder :
             {state.SettingsFolder, state.LayoutFolder, state.LabelFolder, state.CardFolder,
              state.DesignFolder, state.AdrsFolder + "Book1"})
            ASSERT_TRUE(QDir().mkpath(folder));
        // Set before any table is created and cleared only in TearDown, after the windows that use
        // the data are gone.
        DMZelmot215 = &module;
        module.CreateAdrsTable(AnsiString::fromAscii("Book1"));
        module.CreateSenderTable();
        // addPerson appends to this table, so it must be open first; TearDown closes it only while
        // AdrsOpenCount shows it open.
        ASSERT_TRUE(module.OpenAdrsTable());
        for (const char* name : {"見本　一郎", "試験　二郎", "仮名　三郎"})
            addPerson(name);
        addSenders();
        IniFile senderIni(state.DataFolder + "Sender.ini");
        // Sender 2 is the default, so a record that names no sender prints the second sender
        // rather than the first.
        senderIni.WriteInteger("SENDER", "Default", 2);
        EXPECT_TRUE(senderIni.UpdateFile());
        IniFile settings(programSettingsFile());
        // With the layout menu off, the address editor skips its start menu and begins a new
        // layout at once.
        settings.WriteBool("LAYOUT", "Menu", false);
        EXPECT_TRUE(settings.UpdateFile());

        // The book that was open before is kept so TearDown can restore it.
        previousBook = setOpenBook(&book);
        book.RefreshList(true);
        book.LoadSenderList();
        // Row 0 is the first person added, whose record number the tests take to be 1 (see
        // senderOf(1)).
        book.SelectRow(0, true, false);
    }

    void TearDown() override {
        // The windows go first, while the book and module they read from still exist.
        destroyModelessWindows();
        // Runs the deleteLater calls that closing the windows posted, so no window is left over
        // for the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setOpenBook(previousBook);
        book.ForgetRows();
        if (module.AdrsOpenCount > 0)
            module.CloseAdrsTable();
        DMZelmot215 = nullptr;
    }

    void addPerson(const char* name) {
        TableCursor cursor(*module.AdrsTable);
        cursor.append();
        // Text columns take encoded bytes, so the UTF-8 literals are converted first.
        adrsField(cursor, AdrsField::NameKanji).setString(ansiFromUtf8(name));
        adrsField(cursor, AdrsField::PrivCorp).setBoolean(true);
        adrsField(cursor, AdrsField::JointPrint).setBoolean(true);
        adrsField(cursor, AdrsField::Pos).setString(AnsiString::fromAscii("1500001"));
        adrsField(cursor, AdrsField::Tdfkn).setString(ansiFromUtf8("東京都"));
        adrsField(cursor, AdrsField::Adrs1).setString(ansiFromUtf8("渋谷区見本町１－２－３"));
        cursor.post();
        // Each post is followed by FlushAfterPost, as renamePerson does too.
        TDMZelmot215::FlushAfterPost(cursor);
    }

    void addSenders() {
        // The sender table is open only while the senders are added; SetUp later has the book load
        // the sender list.
        ASSERT_TRUE(module.OpenSenderTable());
        TSenderRecords records(*module.SenderTable);
        for (const auto& [recNo, title, name] :
             {std::tuple{1, "自宅", "差出　一子"}, std::tuple{2, "会社", "差出　二子"}}) {
            TSenderRecord sender;
            sender.RecNo = recNo;
            sender.Title = ansiFromUtf8(title);
            // The name goes through EncodeWideText, while the title is converted like the address
            // columns.
            sender.Name = EncodeWideText(QString::fromUtf8(name));
            sender.SelectInfo = 1;
            sender.NamePrint = true;
            sender.Pos = AnsiString::fromAscii("1000001");
            // A fatal failure here ends only addSenders; SetUp goes on unless it checks
            // HasFatalFailure.
            ASSERT_EQ(records.Add(sender), TSenderRecords::Outcome::Done);
        }
        module.CloseSenderTable();
    }

    // Changes only the stored name; the book hears nothing until the test calls
    // NotifyRecordsUpdated.
    void renamePerson(std::int32_t recNo, const char* name) {
        TableCursor cursor(*module.AdrsTable);
        ASSERT_TRUE(cursor.findKey({TableValue(recNo)}));
        cursor.edit();
        adrsField(cursor, AdrsField::NameKanji).setString(ansiFromUtf8(name));
        cursor.post();
        TDMZelmot215::FlushAfterPost(cursor);
    }

    std::int32_t senderOf(std::int32_t recNo) {
        TableCursor cursor(*module.AdrsTable);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(cursor.findKey({TableValue(recNo)}));
        return adrsField(cursor, AdrsField::Sender).asInteger();
    }

    // Opens the editor as the address-book window does; without the start menu it starts a
    // new layout at once, on the first paper of the catalogue.
    template <typename PaperDialog> TEditorWindow& openOnFirstPaper(TPrintDataKind kind) {
        // The handler is installed before the editor opens, so the paper dialog that the new
        // layout shows is accepted as it stands, on its first paper.
        WhenModal<PaperDialog> paper([](PaperDialog& dialog) { dialog.accept(); });
        auto* editor =
            static_cast<TEditorWindow*>(OpenPrintEditor(kind, &owner, WithIdleCommands(commands)));
        // Delivers the events posted to the editor while it opened, so the new layout is in place
        // before the test reads it.
        QCoreApplication::sendPostedEvents(editor);
        return *editor;
    }

    static QString nameOn(TEditorWindow& editor, bool sender) {
        return FrameRoles(editor.Page().FixedFrames(), sender, false).name->Name;
    }

    static QStringList frameChoice(TEditorWindow& editor) {
        // The entries of the frame choice; tests compare them to see sender frames come and go.
        QStringList items;
        for (int i = 0; i < editor.cbxViewRect->count(); ++i)
            items << editor.cbxViewRect->itemText(i);
        return items;
    }

    // The members are destroyed in reverse order, so owner and its editors go before the book, the
    // module and the folder.
    QTemporaryDir data;
    TDMZelmot215 module;
    TOpenBook book;
    TOpenBook* previousBook = nullptr;
    // Built per test, so a test can replace a command before it opens an editor, as AGonePaper
    // does.
    TEditorCommandTable commands = fillWiringCommands();
    QWidget owner;
};

TEST_F(FillWiring, ANewPostcardShowsTheSelectedPersonAndFollowsTheBook) {
    TEditorWindow& editor = openOnFirstPaper<TNewLayoutDialog>(TPrintDataKind::AddressLayout);
    TEditorPage& page = editor.Page();
    ASSERT_TRUE(page.LayoutOpen());
    // The new layout has no file yet, which the title shows.
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("宛名印刷 - 新規"));
    // The stored name has a full-width space; the frame shows it with an ordinary space.
    EXPECT_EQ(nameOn(editor, false), QStringLiteral("見本 一郎"));
    // The record names no sender: the default of Sender.ini, not the first sender.
    EXPECT_EQ(nameOn(editor, true), QStringLiteral("差出 二子"));
    EXPECT_TRUE(editor.action(TActionId::actSender)->isChecked());
    // The sender is printed, so its frames add entries to the choice.
    EXPECT_GT(frameChoice(editor).size(), 1);
    EXPECT_FALSE(editor.sbxPreview->pnlCard->isHidden());
    EXPECT_GT(page.Zoom(), 0.0);
    saveScreenshot(editor, QStringLiteral("editor-new-postcard"));

    // Selecting row 1 moves the recipient frames to the second person.
    book.SelectRow(1, true, false);
    EXPECT_EQ(nameOn(editor, false), QStringLiteral("試験 二郎"));
    saveScreenshot(editor, QStringLiteral("editor-follows-list-selection"));
    renamePerson(2, "試験　次郎");
    // The editor updates from this notification; the rename alone is not seen.
    book.NotifyRecordsUpdated({2});
    EXPECT_EQ(nameOn(editor, false), QStringLiteral("試験 次郎"));
    // A layout that prints no address records does not follow the book.
    page.SetPrintTarget(TPrintTarget::SenderOnly);
    book.SelectRow(2, true, false);
    // The third person is selected, yet the frame still shows the renamed second person.
    EXPECT_EQ(nameOn(editor, false), QStringLiteral("試験 次郎"));
}

TEST_F(FillWiring, TheSenderCommandsChangeTheFramesAndTheRecord) {
    TEditorWindow& editor = openOnFirstPaper<TNewLayoutDialog>(TPrintDataKind::AddressLayout);
    TEditorPage& page = editor.Page();
    ASSERT_TRUE(page.LayoutOpen());
    const QStringList withSender = frameChoice(editor);

    // Turning the sender off leaves only the recipient, and its frames leave the choice.
    editor.action(TActionId::actSender)->trigger();
    EXPECT_EQ(page.PrintTarget(), TPrintTarget::RecipientOnly);
    EXPECT_FALSE(editor.action(TActionId::actSender)->isChecked());
    EXPECT_LT(frameChoice(editor).size(), withSender.size());
    editor.action(TActionId::actSender)->trigger();
    EXPECT_TRUE(editor.action(TActionId::actSender)->isChecked());
    // Turning it back on restores the same entries in the same order.
    EXPECT_EQ(frameChoice(editor), withSender);

    // The first sender chosen in the dialog prints and becomes the selected person's sender.
    WhenModal<TSenderForm> dialog([](TSenderForm& form) {
        // Moves to the first sender, then chooses it, which closes the dialog.
        form.sbtnFirst->click();
        form.btnChoice->click();
    });
    editor.action(TActionId::actSenderEdit)->trigger();
    EXPECT_EQ(nameOn(editor, true), QStringLiteral("差出 一子"));
    // Record 1, the selected person, now names sender 1.
    EXPECT_EQ(senderOf(1), 1);
}

// The chosen sender goes to the selected person's record; when the table cannot write it (a full
// disc), the user is told, the record keeps its sender, the record editor hears nothing of a new
// one and the editor keeps showing the sender the record prints with.
TEST_F(FillWiring, ASenderTheRecordCannotTakeIsToldAndNotAnnounced) {
    struct Case {
        const char* what;
        bool discFull;
        std::int32_t recordSender;
        const char* shownSender;
    };
    // In the full-disc case the record keeps sender 0 and the editor shows the default, the second
    // sender; otherwise record 1 takes sender 1 and shows it.
    for (const Case& c : {Case{"a full disc", true, 0, "差出 二子"},
                          Case{"a book that takes it", false, 1, "差出 一子"}}) {
        SCOPED_TRACE(c.what);
        TEditorWindow& editor = openOnFirstPaper<TNewLayoutDialog>(TPrintDataKind::AddressLayout);
        // The record editor shows the selected person.
        TAddressRecord shown;
        ASSERT_EQ(book.ReadRowRecord(0, shown), TBookRead::Read);
        QSignalSpy announced(&book, &TOpenBook::recordSenderSet);
        MessageBoxRecorder boxes;
        // The disc fills once the dialog has closed and the sender list is read again, right
        // before the record is written.
        std::optional<FileSizeLimit> full;
        // Connected for this round only and cut after the trigger, so the limit applies just while
        // the chosen sender is written.
        const QMetaObject::Connection fills =
            QObject::connect(&book, &TOpenBook::sendersChanged, [&] {
                if (c.discFull)
                    full.emplace(0);
            });
        WhenModal<TSenderForm> dialog([](TSenderForm& form) {
            form.sbtnFirst->click();
            form.btnChoice->click();
        });
        editor.action(TActionId::actSenderEdit)->trigger();
        // The limit is lifted before senderOf reads the record back.
        full.reset();
        QObject::disconnect(fills);
        EXPECT_EQ(nameOn(editor, true), QString::fromUtf8(c.shownSender));
        EXPECT_EQ(senderOf(1), c.recordSender);
        // recordSenderSet is emitted once on success and never when the write failed.
        EXPECT_EQ(announced.count(), c.discFull ? 0 : 1);
        if (c.discFull) {
            ASSERT_EQ(boxes.requests.size(), 1u);
            // The table's cause, as its other errors tell it: the disc refused the write.
            EXPECT_EQ(boxes.requests[0].text,
                      QString::fromUtf8("データの差出人を変更できませんでした  \r\n"
                                        "ファイルの読み書きに失敗しました  "));
            // Stop is the flag the failure box is shown with.
            EXPECT_EQ(boxes.requests[0].flags, MessageBoxFlags::Stop);
        } else {
            EXPECT_TRUE(boxes.requests.empty());
        }
        // Each round closes its editor so the next round opens a fresh one.
        destroyModelessWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The sender records editor opens centred on the editor, at the same frame and size each time:
// it is laid out with its glyphs before it is placed, so showing a sender does not grow it.
TEST_F(FillWiring, TheSenderEditorOpensCentredOnTheEditorEveryTime) {
    TEditorWindow& editor = openOnFirstPaper<TNewLayoutDialog>(TPrintDataKind::AddressLayout);
    // A normal window with a fixed frame gives the dialog a known centre to be placed on.
    editor.showNormal();
    editor.setGeometry(60, 40, 680, 540);
    QCoreApplication::processEvents();
    QList<QRect> frames;
    for (int round = 0; round < 3; ++round) {
        WhenModal<TSenderForm> dialog([&](TSenderForm& form) {
            // Lets the dialog finish its layout and placement before its frame is read.
            QCoreApplication::processEvents();
            frames << form.frameGeometry();
            form.reject();
        });
        editor.action(TActionId::actSenderEdit)->trigger();
    }
    ASSERT_EQ(frames.size(), 3);
    // Three openings of the same dialog must share one frame; a dialog that grew after being
    // placed would differ here.
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[2], frames[0]);
    const QPoint offCentre = frames[0].center() - editor.frameGeometry().center();
    // A Manhattan distance of at most 1 allows half a pixel of rounding when a size difference is
    // odd, for example 681 against 680 wide.
    EXPECT_LE(offCentre.manhattanLength(), 1) << offCentre.x() << "," << offCentre.y();
}

TEST_F(FillWiring, TheLabelEditorEditsSendersOnlyWhileItPrintsThem) {
    IniFile settings(programSettingsFile());
    // With the label menu on, opening shows the print menu, which is rejected, so no layout is
    // open.
    settings.WriteBool("LABEL", "Menu", true);
    EXPECT_TRUE(settings.UpdateFile());
    WhenModal<TPrintMenuDialog> menu([](TPrintMenuDialog& dialog) { dialog.reject(); });
    auto* editor = static_cast<TEditorWindow*>(
        OpenPrintEditor(TPrintDataKind::LabelSheet, &owner, WithIdleCommands(commands)));
    QCoreApplication::sendPostedEvents(editor);
    TEditorPage& page = editor->Page();
    // Marks a layout open without loading one, so only the print target decides the sender
    // command.
    page.SetLayoutOpen(true);
    for (const auto& [target, enabled] : {std::pair{TPrintTarget::RecipientOnly, false},
                                          std::pair{TPrintTarget::SenderOnly, true}}) {
        page.SetPrintTarget(target);
        // Enabled states are read again only when refreshActions runs.
        editor->refreshActions();
        EXPECT_EQ(editor->action(TActionId::actSenderEdit)->isEnabled(), enabled);
    }
    page.SetLayoutOpen(false);
    editor->refreshActions();
    // Without an open layout the command is off whatever the target.
    EXPECT_FALSE(editor->action(TActionId::actSenderEdit)->isEnabled());
}

TEST_F(FillWiring, TheDesignerAddsItsSenderBlockAndSwitchesItsChildMode) {
    TEditorWindow& editor = openOnFirstPaper<TNewDesignDialog>(TPrintDataKind::Design);
    TEditorPage& page = editor.Page();
    ASSERT_TRUE(page.LayoutOpen());
    // A new design starts with no objects, so there is no sender block yet.
    EXPECT_TRUE(page.ZOrder().empty());
    QAction* sender = editor.action(TActionId::actSender);
    EXPECT_TRUE(sender->isEnabled());
    EXPECT_FALSE(sender->isChecked());
    // Child mode needs a sender block, so it is off until one is added.
    EXPECT_FALSE(editor.action(TActionId::actSenderLayout)->isEnabled());

    sender->trigger();
    ASSERT_TRUE(page.SenderBlock());
    EXPECT_FALSE(sender->isEnabled()); // one block per design
    EXPECT_TRUE(sender->isChecked());
    // The block's entry, the last of the choice, shows the block as the current frame.
    EXPECT_EQ(editor.cbxViewRect->currentIndex(), editor.cbxViewRect->count() - 1);
    EXPECT_GT(editor.cbxViewRect->currentIndex(), 0);

    QAction* childMode = editor.action(TActionId::actSenderLayout);
    ASSERT_TRUE(childMode->isEnabled());
    childMode->trigger();
    // Checked child mode sets WholeBlock to 0; unchecking sets it back to 1.
    EXPECT_EQ(page.SenderBlock()->WholeBlock, 0);
    EXPECT_TRUE(childMode->isChecked());
    childMode->trigger();
    EXPECT_EQ(page.SenderBlock()->WholeBlock, 1);
    EXPECT_FALSE(childMode->isChecked());

    // The sender chosen in the dialog names the block and the template for the next ones.
    WhenModal<TSenderForm> dialog([](TSenderForm& form) {
        form.sbtnFirst->click();
        form.btnChoice->click();
    });
    editor.action(TActionId::actSenderEdit)->trigger();
    EXPECT_EQ(page.SenderBlock()->Title, QStringLiteral("自宅"));
    EXPECT_EQ(page.DefaultSenderBlock().Title, QStringLiteral("自宅"));
    // The chosen title becomes the default for the next blocks, which counts as changed frame
    // defaults.
    EXPECT_TRUE(page.FrameDefaultsChanged());
}

TEST_F(FillWiring, AGonePaperIsToldAndThePaperCommandFollows) {
    int paperCommands = 0;
    // Replaced before the editor opens, so the paper command only counts its calls.
    commands.replace(TActionId::actFormat, {[&](TEditorView&, int) { ++paperCommands; }, {}});
    TEditorWindow& editor = openOnFirstPaper<TNewLayoutDialog>(TPrintDataKind::AddressLayout);
    MessageBoxRecorder boxes;
    struct Case {
        TPaperReading reading;
        const char* message;
        unsigned flags;
        int paperCommands;
    };
    const Case cases[] = {
        {TPaperReading::NotCatalogue, "用紙情報ファイルが見つかりません  ", MessageBoxFlags::Stop,
         0},
        {TPaperReading::Deleted, "選択された宛名レイアウトは用紙情報が削除されています  ",
         MessageBoxFlags::Information, 1},
        {TPaperReading::Read, nullptr, 0, 1},
    };
    for (const Case& c : cases) {
        // Only the boxes are cleared; paperCommands is not, so the expected counts are running
        // totals. 0, 1, 1 means only the deleted paper runs the paper command.
        boxes.requests.clear();
        ReportPaperReading(editor, c.reading);
        if (c.message) {
            ASSERT_EQ(boxes.requests.size(), 1u);
            EXPECT_EQ(boxes.requests[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.requests[0].flags, c.flags);
        } else {
            EXPECT_TRUE(boxes.requests.empty());
        }
        EXPECT_EQ(paperCommands, c.paperCommands);
    }
}

} // namespace
