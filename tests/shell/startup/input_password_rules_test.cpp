#include "shell/startup/input_password_rules.h"

#include "common/app/app_message_box.h"

#include "tests/support/sample_text.h"
#include <gtest/gtest.h>

namespace {

using Outcome = TInputPasswordRules::OkOutcome;

} // namespace

// What OK does with what was typed: only the exact text passes; blanks count, letter case
// counts, and a damaged stored password lets nothing through.
TEST(InputPasswordRules, OkAcceptsOnlyTheExactPassword) {
    struct Case {
        StartupPassword expected;
        const char* typed;
        Outcome outcome;
    };
    const StartupPassword secret = StartupPassword::text(ansi("Secret12"));
    const Case cases[] = {
        {secret, "", Outcome::AskForInput},
        {secret, "Secret12", Outcome::Accept},
        {secret, "secret12", Outcome::WrongPassword},
        {secret, " Secret12", Outcome::WrongPassword},
        {secret, "Secret12 ", Outcome::WrongPassword},
        {secret, "Secret1", Outcome::WrongPassword},
        {StartupPassword::unmatchable(), "", Outcome::AskForInput},
        {StartupPassword::unmatchable(), "Secret12", Outcome::WrongPassword},
    };
    for (const Case& c : cases) {
        const TInputPasswordRules rules(c.expected);
        EXPECT_EQ(rules.okClicked(ansi(c.typed)), c.outcome) << "\"" << c.typed << "\"";
    }
}

TEST(InputPasswordRules, MessagesOfOk) {
    EXPECT_EQ(TInputPasswordRules::messageFor(Outcome::AskForInput),
              "パスワードを入力してください  ");
    EXPECT_EQ(TInputPasswordRules::messageFor(Outcome::WrongPassword),
              "パスワードが違います  \r\n正しいパスワードを入力してください  ");
    EXPECT_TRUE(TInputPasswordRules::messageFor(Outcome::Accept).isEmpty());
}

// Closing with OK goes ahead at once; any other way asks, and only No keeps the dialog open.
TEST(InputPasswordRules, TheCloseQuestion) {
    EXPECT_FALSE(TInputPasswordRules::asksBeforeClosing(true));
    EXPECT_TRUE(TInputPasswordRules::asksBeforeClosing(false));
    EXPECT_EQ(TInputPasswordRules::closeQuestion(),
              "Moxtiel2017 Ver.21.5 の起動を中止します  \r\nよろしいですか？  ");
    EXPECT_FALSE(TInputPasswordRules::closeAllowed(MessageBoxResult::No));
    EXPECT_TRUE(TInputPasswordRules::closeAllowed(MessageBoxResult::Yes));
    EXPECT_TRUE(TInputPasswordRules::closeAllowed(MessageBoxResult::Cancel));
}
