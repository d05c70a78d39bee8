#include "shell/books/address_select.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/program_state.h"
#include "common/app/seam_guard.h"
#include "platform/ini_file.h"
#include "shell/books/address_books.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class AddressSelectTest : public testing::Test {
protected:
    void SetUp() override {
        ProgramState& state = programState();
        state.setDataFolder(root.path() + "/data/");
        for (const char* name : {"Work", "Home", "Club"}) {
            QDir().mkpath(state.AdrsFolder + name);
            QFile(state.AdrsFolder + name + "/Adrs.DB").open(QIODevice::WriteOnly);
        }
        EnumerateAddressBooks(state, false);
        state.AdrsName = AnsiString::fromAscii("Work");
    }

    QStringList listed(TAddressSelect& dialog) const {
        QStringList captions;
        for (int row = 0; row < dialog.lvAdrs->topLevelItemCount(); ++row)
            captions << dialog.lvAdrs->topLevelItem(row)->text(0);
        return captions;
    }

    void select(TAddressSelect& dialog, const QString& caption) const {
        const auto items = dialog.lvAdrs->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        dialog.lvAdrs->clearSelection();
        items[0]->setSelected(true);
        dialog.lvAdrs->setCurrentItem(items[0]);
    }

    // Shows the dialog as アドレス帳の切り替え opens it; true once it is active.
    static bool shownForSwitching(TAddressSelect& dialog) {
        dialog.SetMode(TAddressSelectRules::ModeSwitch);
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    }

    // Starts the caption edit of the book and types the text into its editor; the editor, or
    // nothing when it did not open.
    QLineEdit* typeRename(TAddressSelect& dialog, const QString& caption,
                          const QString& typed) const {
        QLineEdit* editor = startRename(dialog, caption);
        if (editor)
            editor->setText(typed);
        return editor;
    }

    // Starts the caption edit of the book and answers its editor once it is open.
    QLineEdit* startRename(TAddressSelect& dialog, const QString& caption) const {
        select(dialog, caption);
        dialog.actRename->trigger();
        // The edit opens from the event loop; a loaded machine may need more than one turn.
        QLineEdit* editor = nullptr;
        return QTest::qWaitFor([&] { return (editor = openEditor(dialog)) != nullptr; }) ? editor
                                                                                         : nullptr;
    }

    static QStringList bookNames() {
        QStringList names;
        for (const AddressBookEntry& book : programState().AddressBooks)
            names << toWide(book.Name);
        return names;
    }

    static QLineEdit* openEditor(TAddressSelect& dialog) {
        QLineEdit* editor = dialog.lvAdrs->viewport()->findChild<QLineEdit*>();
        return editor && editor->isVisible() ? editor : nullptr;
    }

    QTemporaryDir root;
};

// Enter on the box once the user has read it: the box's own event loop has run meanwhile, with
// whatever the program had queued before it showed.
void answerAfterReading(QMessageBox& box) {
    QTimer::singleShot(100, &box, [&box] { QTest::keyClick(&box, Qt::Key_Return); });
}

// The ways a caption edit ends.
enum class EditEnd { Enter, Tab, ClickElsewhere, Escape };

// Keys reach the focused editor through the dialog's window, as the window system's keys do.
void endEdit(TAddressSelect& dialog, EditEnd end) {
    switch (end) {
    case EditEnd::Enter:
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
        break;
    case EditEnd::Tab:
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab);
        break;
    case EditEnd::ClickElsewhere:
        QTest::mouseClick(dialog.edtNew, Qt::LeftButton);
        break;
    case EditEnd::Escape:
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
        break;
    }
}

const char* endName(EditEnd end) {
    switch (end) {
    case EditEnd::Enter:
        return "Enter";
    case EditEnd::Tab:
        return "Tab";
    case EditEnd::ClickElsewhere:
        return "click elsewhere";
    case EditEnd::Escape:
        return "Escape";
    }
    return "";
}

TEST_F(AddressSelectTest, CreatesRenamesMovesAndDeletesBooksThroughItsComponents) {
    ProgramState& state = programState();
    TAddressSelect dialog(nullptr);
    dialog.SetMode(TAddressSelectRules::ModeSwitch);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "アドレス帳の切り替え");
    EXPECT_EQ(listed(dialog), (QStringList{"Club", "Home", "Work"}));
    EXPECT_EQ(dialog.lvAdrs->selectedItems().value(0)->text(0), "Work");
    EXPECT_FALSE(dialog.actDown->isEnabled());

    select(dialog, "Club");
    EXPECT_FALSE(dialog.actUp->isEnabled());
    dialog.actDown->trigger();
    EXPECT_EQ(listed(dialog), (QStringList{"Home", "Club", "Work"}));
    EXPECT_EQ(dialog.lvAdrs->selectedItems().value(0)->text(0), "Club");

    {
        ScriptedMessageBoxes boxes;
        boxes.expect("アドレス帳 'Club' を削除します  \r\nよろしいですか？  ",
                     MessageBoxResult::Yes);
        dialog.actDelete->trigger();
    }
    EXPECT_EQ(listed(dialog), (QStringList{"Home", "Work"}));
    EXPECT_EQ(dialog.lvAdrs->selectedItems().value(0)->text(0), "Work");

    QLineEdit* editor = typeRename(dialog, "Home", "Family");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return listed(dialog) == QStringList{"Family", "Work"};
    })) << listed(dialog).join(", ").toStdString();

    dialog.rbNew->click();
    dialog.edtNew->setText("Golf");
    // Enter in the new book's name presses OK.
    QTest::keyClick(dialog.edtNew, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.rules().BookChanged);
    EXPECT_EQ(dialog.rules().BookName.bytes(), "Golf");
    EXPECT_TRUE(QFileInfo(state.AdrsFolder + "Golf").isDir());

    const IniFile pending(state.AdrsFolder + PendingOperationsFileName);
    EXPECT_EQ(pending.ReadString("DELETE", "1", AnsiString()).bytes(), "Club");
    EXPECT_EQ(pending.ReadString("RENAME", "1", AnsiString()).bytes(), "Home/Family");
    ASSERT_EQ(state.AddressBooks.size(), 4u);
    EXPECT_EQ(toWide(state.AddressBooks[3].Name), "Golf");
}

TEST_F(AddressSelectTest, WithoutBooksItOpensAsCreateWithTheListDisabled) {
    ProgramState& state = programState();
    state.AddressBooks.clear();
    state.AdrsName = toAnsi(QStringLiteral("アドレス"));
    TAddressSelect dialog(nullptr);
    dialog.SetMode(TAddressSelectRules::ModeStartup);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "アドレス帳の作成");
    EXPECT_TRUE(dialog.rbNew->isChecked());
    EXPECT_FALSE(dialog.rbOpen->isEnabled());
    EXPECT_FALSE(dialog.lvAdrs->isEnabled());
    EXPECT_EQ(dialog.edtNew->text(), "アドレス");

    ScriptedMessageBoxes boxes;
    boxes.expect("キャンセルした場合アドレス帳が開けませんので  \r\n"
                 "Moxtiel2017 Ver.21.5 を終了することになります  \r\nよろしいですか？  ",
                 MessageBoxResult::No);
    dialog.btnCancel->click();
    EXPECT_TRUE(dialog.isVisible());
}

// By the keyboard alone: Enter moves from the choice to the list and on to OK, one more Enter
// opens the chosen book; Escape closes the dialog.
TEST_F(AddressSelectTest, EnterReachesOkAndOneMoreEnterOpensTheChosenBook) {
    TAddressSelect dialog(nullptr);
    dialog.SetMode(TAddressSelectRules::ModeSwitch);
    dialog.show();
    select(dialog, "Home");
    const EnterWalk walk = walkByEnterToButton(dialog, *dialog.rbOpen, *dialog.btnOk);
    EXPECT_EQ(walk.entersToButton, 2) << walk.path;
    EXPECT_EQ(walk.presses, 1) << walk.path;
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(toWide(dialog.rules().BookName), "Home");

    TAddressSelect again(nullptr);
    again.SetMode(TAddressSelectRules::ModeSwitch);
    EXPECT_TRUE(escapeRejects(again));
}

// A refused or questioned rename shows the system's box, whose event loop runs while the edit
// closes, however the edit ends. A refusal restores the old caption and renames nothing; a name
// taken or too long opens the edit again; Escape drops the edit without a word.
TEST_F(AddressSelectTest, ARenameEndsTheSameByEnterTabAClickOrEscape) {
    struct Case {
        const char* name;
        const char* book;
        QString typed;
        const char* messagePart; // nullptr: the rename is taken
        QString captionAfter;
        bool editsAgain;
    };
    const Case cases[] = {
        {"a character Shift-JIS lacks", "Home", "仮𠮷", "「𠮷」", "Home", false},
        {"a character a folder name cannot hold", "Home", "仮:*", "「:」「*」", "Home", false},
        {"the open book", "Work", "仮", "現在編集中のアドレス帳の名前は変更できません", "Work",
         false},
        {"a name taken", "Home", "club", "既に存在します", "Home", true},
        {"blanks only", "Home", "   ", "空白の名前に変更することはできません", "Home", false},
        {"full-width blanks only", "Home", "　　", "空白の名前に変更することはできません", "Home",
         false},
        {"a good name", "Home", "Family", nullptr, "Family", false},
        {"a good name between blanks", "Home", " Family　", nullptr, "Family", false},
    };
    const SeamGuard<setMessageBoxResponder> realBox(nullptr);
    for (const Case& c : cases) {
        for (const EditEnd end :
             {EditEnd::Enter, EditEnd::Tab, EditEnd::ClickElsewhere, EditEnd::Escape}) {
            SCOPED_TRACE(std::string(c.name) + " by " + endName(end));
            SetUp();
            TAddressSelect dialog(nullptr);
            ASSERT_TRUE(shownForSwitching(dialog));
            QLineEdit* editor = typeRename(dialog, c.book, c.typed);
            ASSERT_NE(editor, nullptr);
            const bool asks = c.messagePart && end != EditEnd::Escape;
            QString shown;
            {
                std::optional<WhenModal<QMessageBox>> answer;
                if (asks)
                    answer.emplace([&](QMessageBox& box) {
                        shown = box.text();
                        answerAfterReading(box);
                    });
                endEdit(dialog, end);
                if (asks)
                    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->handled(); }));
            }
            if (asks)
                EXPECT_TRUE(shown.contains(c.messagePart)) << shown.toStdString();
            const bool renamed = !c.messagePart && end != EditEnd::Escape;
            const QString caption = renamed ? c.captionAfter : QString(c.book);
            QStringList books = {"Club", "Home", "Work"};
            books.replace(books.indexOf(c.book), caption);
            EXPECT_TRUE(QTest::qWaitFor([&] { return listed(dialog) == books; }))
                << listed(dialog).join(", ").toStdString();
            if (asks && c.editsAgain) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return openEditor(dialog) != nullptr; }));
                EXPECT_EQ(openEditor(dialog)->text(), caption);
                // The edit started again is checked as the first one was.
                openEditor(dialog)->setText("仮:*");
                const WhenModal<QMessageBox> again([&](QMessageBox& box) {
                    shown = box.text();
                    answerAfterReading(box);
                });
                endEdit(dialog, end);
                ASSERT_TRUE(QTest::qWaitFor([&] { return again.handled(); }));
                EXPECT_TRUE(shown.contains("「:」「*」")) << shown.toStdString();
                EXPECT_TRUE(QTest::qWaitFor([&] { return listed(dialog) == books; }))
                    << listed(dialog).join(", ").toStdString();
            } else {
                QTest::qWait(50);
                EXPECT_EQ(openEditor(dialog), nullptr);
            }
            EXPECT_EQ(dialog.lvAdrs->currentItem()->text(0), caption);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(QFileInfo::exists(programState().AdrsFolder + PendingOperationsFileName),
                      renamed);
            EXPECT_EQ(bookNames(), books);
            dialog.reject();
            QFile::remove(programState().AdrsFolder + PendingOperationsFileName);
        }
    }
}

// A name over the limit is told, and the edit opens again with the name as typed, for the user
// to shorten; the list goes on naming the book as it is. However that second edit ends, its text
// is checked again: Enter, Tab or a click take the shortened name as the book's new name, Escape
// keeps the old one.
TEST_F(AddressSelectTest, ANameOverTheLimitIsEditedAgainAsTypedAndCheckedHoweverItsEditEnds) {
    const QString tooLong(51, QChar(0x9AD9)); // 髙, two bytes in the code page
    const QString cut(50, QChar(0x9AD9));
    const SeamGuard<setMessageBoxResponder> realBox(nullptr);
    for (const EditEnd first : {EditEnd::Enter, EditEnd::Tab, EditEnd::ClickElsewhere}) {
        for (const EditEnd second :
             {EditEnd::Enter, EditEnd::Tab, EditEnd::ClickElsewhere, EditEnd::Escape}) {
            SCOPED_TRACE(std::string(endName(first)) + ", then " + endName(second));
            SetUp();
            TAddressSelect dialog(nullptr);
            ASSERT_TRUE(shownForSwitching(dialog));
            QLineEdit* editor = typeRename(dialog, "Home", tooLong);
            ASSERT_NE(editor, nullptr);
            QString shown;
            QStringList behindTheBox;
            {
                const WhenModal<QMessageBox> answer([&](QMessageBox& box) {
                    shown = box.text();
                    behindTheBox = listed(dialog);
                    answerAfterReading(box);
                });
                endEdit(dialog, first);
                ASSERT_TRUE(QTest::qWaitFor([&] { return answer.handled(); }));
            }
            EXPECT_TRUE(shown.contains("全角で５０文字分まで")) << shown.toStdString();
            EXPECT_EQ(behindTheBox, (QStringList{"Club", "Home", "Work"}));
            ASSERT_TRUE(QTest::qWaitFor([&] { return openEditor(dialog) != nullptr; }));
            EXPECT_EQ(openEditor(dialog)->text(), tooLong);
            EXPECT_EQ(listed(dialog), (QStringList{"Club", "Home", "Work"}));
            QTest::keyClick(openEditor(dialog), Qt::Key_End);
            QTest::keyClick(openEditor(dialog), Qt::Key_Backspace);

            endEdit(dialog, second);
            const bool renamed = second != EditEnd::Escape;
            const QStringList books = {"Club", renamed ? cut : "Home", "Work"};
            EXPECT_TRUE(QTest::qWaitFor([&] { return listed(dialog) == books; }))
                << listed(dialog).join(", ").toStdString();
            QTest::qWait(50);
            EXPECT_EQ(openEditor(dialog), nullptr);
            EXPECT_EQ(listed(dialog), books);
            EXPECT_EQ(bookNames(), books);
            const IniFile pending(programState().AdrsFolder + PendingOperationsFileName);
            EXPECT_EQ(toWide(pending.ReadString("RENAME", "1", AnsiString())),
                      renamed ? "Home/" + cut : QString());
            dialog.reject();
            QFile::remove(programState().AdrsFolder + PendingOperationsFileName);
        }
    }
}

// OK after a name was refused opens a book that is there: the shortened name once it is taken,
// or the book under its old name when the second edit was dropped.
TEST_F(AddressSelectTest, OkAfterARefusedLongNameOpensARealBook) {
    const QString tooLong(51, QChar(0x9AD9));
    const QString cut(50, QChar(0x9AD9));
    const SeamGuard<setMessageBoxResponder> realBox(nullptr);
    for (const bool escapeFirst : {false, true}) {
        SCOPED_TRACE(escapeFirst ? "Escape, then OK" : "OK ends the edit");
        SetUp();
        TAddressSelect dialog(nullptr);
        ASSERT_TRUE(shownForSwitching(dialog));
        QLineEdit* editor = typeRename(dialog, "Home", tooLong);
        ASSERT_NE(editor, nullptr);
        {
            const WhenModal<QMessageBox> answer([](QMessageBox& box) { answerAfterReading(box); });
            endEdit(dialog, EditEnd::Enter);
            ASSERT_TRUE(QTest::qWaitFor([&] { return answer.handled(); }));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return openEditor(dialog) != nullptr; }));
        if (escapeFirst) {
            endEdit(dialog, EditEnd::Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return openEditor(dialog) == nullptr; }));
        } else {
            QTest::keyClick(openEditor(dialog), Qt::Key_End);
            QTest::keyClick(openEditor(dialog), Qt::Key_Backspace);
        }
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const QString chosen = escapeFirst ? "Home" : cut;
        EXPECT_EQ(toWide(dialog.rules().BookName), chosen);
        EXPECT_TRUE(dialog.rules().BookChanged);
        EXPECT_TRUE(bookNames().contains(chosen)) << bookNames().join(", ").toStdString();
        QFile::remove(programState().AdrsFolder + PendingOperationsFileName);
    }
}

// OK clicked while a caption is edited ends the edit first: a refused name keeps the dialog open
// on the books as they were, and opens nothing under that name.
TEST_F(AddressSelectTest, OkDuringARefusedRenameKeepsTheDialogOpen) {
    const SeamGuard<setMessageBoxResponder> realBox(nullptr);
    TAddressSelect dialog(nullptr);
    ASSERT_TRUE(shownForSwitching(dialog));
    QLineEdit* editor = typeRename(dialog, "Home", "仮:*");
    ASSERT_NE(editor, nullptr);
    {
        const WhenModal<QMessageBox> answer([](QMessageBox& box) { answerAfterReading(box); });
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.handled(); }));
    }
    QTest::qWait(50);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(listed(dialog), (QStringList{"Club", "Home", "Work"}));
    EXPECT_EQ(dialog.rules().BookName.bytes(), "Work");
    EXPECT_EQ(bookNames(), (QStringList{"Club", "Home", "Work"}));
}

// A name pasted into 新しいアドレス帳 stays whole, however long; OK refuses one over the limit
// with the limit, creating nothing, and the name is there for the user to shorten.
TEST_F(AddressSelectTest, APastedNameOverTheLimitIsRefusedWholeNotCut) {
    TAddressSelect dialog(nullptr);
    dialog.SetMode(TAddressSelectRules::ModeCreate);
    dialog.show();
    const QString pasted = QString(120, QChar(0x9AD9));
    dialog.edtNew->clear();
    QGuiApplication::clipboard()->setText(pasted);
    dialog.edtNew->paste();
    EXPECT_EQ(dialog.edtNew->text(), pasted);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("アドレス帳の名前の長さは全角で５０文字分までです  ");
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.edtNew->text(), pasted);
    EXPECT_EQ(bookNames(), (QStringList{"Club", "Home", "Work"}));
    EXPECT_EQ(QDir(programState().AdrsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"Club", "Home", "Work"}));
    dialog.edtNew->setText(pasted.left(50));
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo(programState().AdrsFolder + pasted.left(50)).isDir());
}

// A deletion or renaming that AdrsOp.ini cannot take is told, naming the file and why, and the
// list shows the books as they are.
TEST_F(AddressSelectTest, ADeletionOrRenameThatCannotBeRecordedIsToldAndNotShownDone) {
    const QString file = programState().AdrsFolder + PendingOperationsFileName;
    ASSERT_TRUE(QDir().mkpath(file));
    TAddressSelect dialog(nullptr);
    ASSERT_TRUE(shownForSwitching(dialog));
    const QString why =
        QString("を記録できませんでした  \r\n%1  \r\n同じ名前のフォルダーがあります  "
                "\r\nアドレス帳は元のままです  ")
            .arg(QDir::toNativeSeparators(file));
    select(dialog, "Club");
    {
        ScriptedMessageBoxes boxes;
        boxes
            .expect("アドレス帳 'Club' を削除します  \r\nよろしいですか？  ", MessageBoxResult::Yes)
            .expect("アドレス帳 'Club' の削除" + why);
        dialog.actDelete->trigger();
    }
    EXPECT_EQ(listed(dialog), (QStringList{"Club", "Home", "Work"}));
    EXPECT_EQ(dialog.lvAdrs->selectedItems().value(0)->text(0), "Club");
    QLineEdit* editor = typeRename(dialog, "Home", "Family");
    ASSERT_NE(editor, nullptr);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("アドレス帳 'Home' の名前の変更" + why);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.requests().empty(); }));
    }
    QTest::qWait(50);
    EXPECT_EQ(listed(dialog), (QStringList{"Club", "Home", "Work"}));
    EXPECT_EQ(bookNames(), (QStringList{"Club", "Home", "Work"}));
    for (const AddressBookEntry& book : programState().AddressBooks)
        EXPECT_EQ(book.State, AddressBookEntry::Normal) << book.Folder.bytes();
}

} // namespace
