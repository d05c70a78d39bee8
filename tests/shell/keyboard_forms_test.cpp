/*
 * Drives dialogs of the address book window by the keyboard alone through the support helpers.
 * walkByEnterToButton starts at a named control and presses Enter towards a named button; it
 * reports how many Enters reached the button, how often the button fired and the path it took.
 * escapeRejects sends Escape and reports whether the dialog was rejected. Each case builds its
 * dialog fresh through a factory that first fills the program state the dialog reads, and the
 * fixture holds an EnvironmentMachine for each test.
 */
#include "common/app/program_state.h"
#include "common/data/list_columns.h"
#include "shell/books/group_edit.h"
#include "shell/narrowing/address_search.h"
#include "shell/narrowing/duplicate_search.h"
#include "shell/narrowing/word_search.h"
#include "shell/recordeditor/copy_item_set.h"
#include "shell/recordeditor/data_inquiry_rules.h"
#include "shell/settings/caption_edit.h"
#include "shell/settings/environment.h"
#include "shell/settings/header_select.h"

#include "tests/shell/settings/environment_machine.h"
#include "tests/support/keyboard_walk.h"
#include "tests/support/scripted_seams.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The address-book window's dialogs driven by the keyboard alone: Enter moves on to a button
// and a further Enter presses it; Escape closes them.

namespace {

// The item captions in place, as the address list window reads them before it opens one of the
// dialogs that shows them.
void defaultCaptions() {
    // Captions are numbered from 1, so index i takes the default caption of keyword i + 1.
    for (int i = 0; i < KeywordCount; ++i)
        programState().KeywordCaptions[i] = TListColumns::DefaultKeywordCaption(i + 1);
}

std::unique_ptr<THeaderSelect> headerSelect() {
    defaultCaptions();
    auto dialog = std::make_unique<THeaderSelect>(nullptr);
    dialog->SetColumns(TListColumns::DefaultColumns());
    return dialog;
}

std::unique_ptr<QDialog> groupNames() {
    // Slot 0 is left as it is; slots 1 onwards get G1, G2 and so on.
    for (std::size_t i = 1; i < programState().GroupNames.size(); ++i)
        programState().GroupNames[i] = AnsiString::fromAscii("G" + std::to_string(i));
    programState().CurrentBook = -1;
    return std::make_unique<TGruopEdit>(nullptr);
}

std::unique_ptr<QDialog> copyItems() {
    auto dialog = std::make_unique<TCopyItemSet>(nullptr);
    dialog->SetItems(TDataInquiryRules::DefaultCopyItems(), false);
    return dialog;
}

// 環境設定 open on one of its pages.
std::unique_ptr<QDialog> environmentOn(int page) {
    auto dialog = std::make_unique<TEnvironment>(nullptr);
    // The index of the environment dialog's page control; the cases use pages 0, 3, 5 and 6.
    dialog->pgctlEnv->setCurrentIndex(page);
    return dialog;
}

class KeyboardForms : public testing::Test {
protected:
    // Constructed before and destroyed after each test, so each test gets its own.
    EnvironmentMachine machine_;
};

} // namespace

TEST_F(KeyboardForms, EnterReachesTheButtonAndAFurtherEnterPressesItOnce) {
    struct Case {
        const char* form;
        std::function<std::unique_ptr<QDialog>()> make;
        const char* from;
        const char* button;
        // The Enters from the start control until the button has focus; the copy items dialog
        // needs 2 and the narrowing dialog 3.
        int entersToButton;
    };
    const Case cases[] = {
        {"一覧内のワード検索",
         [] {
             auto dialog = std::make_unique<TWordSearch>();
             dialog->SetWord("会社");
             // Converted so that every factory returns the same unique_ptr<QDialog> type.
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         "edtWord", "btnSearch", 1},
        {"項目の表示", [] { return std::unique_ptr<QDialog>(headerSelect()); }, "lvHeader", "btnOk",
         1},
        {"キーワード項目名",
         [] {
             defaultCaptions();
             return std::make_unique<TKeywordEdit>(nullptr);
         },
         "cbxKeyword8", "btnOk", 1},
        {"グループ名の設定", [] { return groupNames(); }, "edtGroup10", "btnOk", 1},
        {"コピーする項目の設定", [] { return copyItems(); }, "lvCopyItem", "btnOk", 2},
        {"絞り込み", [] { return std::make_unique<TAddressSearch>(); }, "cbxItem", "btnView", 3},
        {"環境設定, 基本設定", [] { return environmentOn(0); }, "cbxDataPath", "btnSet", 1},
        {"環境設定, 表示", [] { return environmentOn(3); }, "chkBGPaint", "btnSet", 1},
        {"環境設定, アップデート", [] { return environmentOn(5); }, "chkUpdate", "btnSet", 1},
        {"環境設定, マイナンバー", [] { return environmentOn(6); }, "cbxMyNumberLabel", "btnSet",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // No message box is expected during the walk.
        const ScriptedMessageBoxes noMessage;
        const std::unique_ptr<QDialog> form = c.make();
        const EnterWalk walk = walkByEnterToButton(*form, c.from, c.button);
        EXPECT_EQ(walk.entersToButton, c.entersToButton) << walk.path;
        // Exactly one press, after which the dialog must be hidden and accepted.
        EXPECT_EQ(walk.presses, 1) << walk.path;
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
}

TEST_F(KeyboardForms, EscapeClosesTheDialogsWithACancelButton) {
    const std::function<std::unique_ptr<QDialog>()> forms[] = {
        [] { return std::make_unique<TWordSearch>(); },
        [] { return std::make_unique<TDuplicateSearch>(); },
        [] { return std::unique_ptr<QDialog>(headerSelect()); },
        [] { return environmentOn(0); },
        [] { return std::make_unique<TKeywordEdit>(nullptr); },
        [] { return groupNames(); },
        [] { return copyItems(); },
        [] { return std::make_unique<TAddressSearch>(); },
    };
    for (const auto& make : forms) {
        const std::unique_ptr<QDialog> form = make();
        // The class name shows which dialog failed.
        EXPECT_TRUE(escapeRejects(*form)) << form->metaObject()->className();
    }
}
