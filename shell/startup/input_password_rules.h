#pragma once

#include "base/ansi_string.h"
#include "common/codecs/text_codecs.h"

#include <QString>

// What the start-up password dialog decides, without its widgets: what OK does with the typed
// text and whether an attempt to close may go ahead.
class TInputPasswordRules {
public:
    static constexpr int MaxPasswordLength = 16;

    // What OK does with the edit's text.
    enum class OkOutcome {
        AskForInput,   // nothing typed: say so and put the focus back into the edit
        WrongPassword, // say so, clear the edit and focus it
        Accept,        // close with the modal result OK
    };

    explicit TInputPasswordRules(StartupPassword expected);

    // The text exactly as typed: no trimming, case-sensitive, byte for byte.
    OkOutcome okClicked(const AnsiString& typed) const;

    // Whether closing with this modal result first asks the user: every way but OK does.
    static bool asksBeforeClosing(bool modalResultOk) { return !modalResultOk; }
    // The answer to the question: only No keeps the dialog open.
    static bool closeAllowed(int answer);

    // The message OK shows for the outcome (empty for Accept).
    static QString messageFor(OkOutcome outcome);
    static QString closeQuestion();

private:
    StartupPassword expected_;
};
