#include "common/app/program_state.h"
#include "common/data/list_columns.h"
#include "shell/narrowing/duplicate_search.h"
#include "shell/narrowing/word_search.h"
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

std::unique_ptr<THeaderSelect> headerSelect() {
    for (int i = 0; i < KeywordCount; ++i)
        programState().KeywordCaptions[i] = TListColumns::DefaultKeywordCaption(i + 1);
    auto dialog = std::make_unique<THeaderSelect>(nullptr);
    dialog->SetColumns(TListColumns::DefaultColumns());
    return dialog;
}

// 環境設定 open on one of its pages.
std::unique_ptr<QDialog> environmentOn(int page) {
    auto dialog = std::make_unique<TEnvironment>(nullptr);
    dialog->pgctlEnv->setCurrentIndex(page);
    return dialog;
}

class KeyboardForms : public testing::Test {
protected:
    EnvironmentMachine machine_;
};

} // namespace

TEST_F(KeyboardForms, EnterReachesTheButtonAndAFurtherEnterPressesItOnce) {
    struct Case {
        const char* form;
        std::function<std::unique_ptr<QDialog>()> make;
        const char* from;
        const char* button;
        int entersToButton;
    };
    const Case cases[] = {
        {"一覧内のワード検索",
         [] {
             auto dialog = std::make_unique<TWordSearch>();
             dialog->SetWord("会社");
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         "edtWord", "btnSearch", 1},
        {"項目の表示", [] { return std::unique_ptr<QDialog>(headerSelect()); }, "lvHeader", "btnOk",
         1},
        {"環境設定, 基本設定", [] { return environmentOn(0); }, "cbxDataPath", "btnSet", 1},
        {"環境設定, 表示", [] { return environmentOn(3); }, "chkBGPaint", "btnSet", 1},
        {"環境設定, アップデート", [] { return environmentOn(5); }, "chkUpdate", "btnSet", 1},
        {"環境設定, マイナンバー", [] { return environmentOn(6); }, "cbxMyNumberLabel", "btnSet",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const ScriptedMessageBoxes noMessage;
        const std::unique_ptr<QDialog> form = c.make();
        const EnterWalk walk = walkByEnterToButton(*form, c.from, c.button);
        EXPECT_EQ(walk.entersToButton, c.entersToButton) << walk.path;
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
    };
    for (const auto& make : forms) {
        const std::unique_ptr<QDialog> form = make();
        EXPECT_TRUE(escapeRejects(*form)) << form->metaObject()->className();
    }
}
