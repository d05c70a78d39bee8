#pragma once

#include "base/ansi_string.h"

// What the administrator-mode dialog decides, without its widgets.
class TSwitchAdminModeRules {
public:
    static constexpr int MaxPasswordLength = 16;
    static constexpr const char* WrongPasswordMessage = "パスワードが違います  ";

    // The typed text with its outer blanks and control characters removed, against the stored
    // administrator password deciphered under the administrator key (case-sensitive, byte for
    // byte). A damaged stored value raises the silent abort.
    static bool PasswordMatches(const AnsiString& typed, const AnsiString& storedPassword);
};
