/*
 * Compares the typed administrator password, with outer blanks trimmed, against the stored
 * password deciphered under the administrator key.
 */
#include "shell/settings/switch_admin_mode_rules.h"

#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"

bool TSwitchAdminModeRules::PasswordMatches(const AnsiString& typed,
                                            const AnsiString& storedPassword) {
    const AnsiString input = typed.trimmed();
    return DecryptText(storedPassword, AdminKeyText()) == input;
}
