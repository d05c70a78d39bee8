#include "shell/books/address_select.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/program_state.h"
#include "platform/ini_file.h"
#include "shell/books/address_books.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/scripted_seams.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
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

    QTemporaryDir root;
};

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

    select(dialog, "Home");
    dialog.actRename->trigger();
    // The edit opens from the event loop; a loaded machine may need more than one turn.
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (editor = dialog.lvAdrs->viewport()->findChild<QLineEdit*>()) != nullptr; }));
    editor->setText("Family");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(listed(dialog), (QStringList{"Family", "Work"}));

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

} // namespace
