#include "shell/books/group_edit_rules.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/program_state.h"
#include "common/app/settings_save.h"
#include "common/app/wait_cursor.h"
#include "common/controls/stored_byte_limit.h"
#include "common/controls/unkept_characters.h"
#include "common/text/ansi_fit.h"
#include "common/text/japanese_text.h"
#include "platform/ini_file.h"
#include "shell/books/address_books.h"

TGruopEditRules::TGruopEditRules(ProgramState& state, QWidget* owner)
    : state_(state), owner_(owner) {}

TGruopEditRules::Names TGruopEditRules::InitialNames() const {
    Names names;
    for (int i = 0; i < NameCount; ++i)
        names[i] = toWide(state_.GroupNames[i + 1]);
    return names;
}

namespace {

// "グループ項目３" (index from 0): how messages name an edit.
QString groupCaption(int index) {
    return "グループ項目" + ToFullWidthW(QString::number(index + 1));
}

} // namespace

int TGruopEditRules::Accept(const Names& texts) {
    RefusedCharacter.reset();
    RefusedLength = false;
    Names names;
    for (int i = 0; i < NameCount; ++i) {
        names[i] = StoredGroupName(texts[i]);
        if (names[i].isEmpty()) {
            AppMessageBox(owner_, groupCaption(i) + "が未入力です  ", ProductTitle,
                          MessageBoxFlags::Information);
            return i;
        }
        if (toAnsi(names[i]).size() > static_cast<std::size_t>(GroupNameMaxBytes)) {
            AppMessageBox(owner_, ByteLimitMessage(groupCaption(i), GroupNameMaxBytes),
                          ProductTitle, MessageBoxFlags::Information);
            RefusedLength = true;
            return i;
        }
    }
    // Asked about as typed, so that the character is found again where the edit shows it; a
    // blank at either end that the name loses and CP932 lacks (U+00A0, U+2003) is asked about
    // too.
    std::vector<TypedText> typed;
    for (int i = 0; i < NameCount; ++i)
        typed.push_back({groupCaption(i), texts[i]});
    if (const std::optional<UnkeptText> refused = ConfirmKeptCharacters(owner_, typed)) {
        RefusedCharacter = refused->found;
        return static_cast<int>(refused->index);
    }
    // Names are told apart as the file keeps them, "?" and all.
    for (int i = 0; i < NameCount - 1; ++i)
        for (int k = i + 1; k < NameCount; ++k)
            if (toAnsi(names[i]) == toAnsi(names[k])) {
                AppMessageBox(owner_, "同じグループ名は設定できません  ", ProductTitle,
                              MessageBoxFlags::Information);
                return k;
            }
    if (state_.CurrentBook >= 0 &&
        state_.CurrentBook < static_cast<int>(state_.AddressBooks.size())) {
        // Busy only while writing: the questions above wait for the user.
        const WaitCursor wait;
        IniFile ini(state_.AdrsFolder + toWide(state_.AddressBooks[state_.CurrentBook].Folder) +
                    "/" + GroupNamesFileName);
        for (int i = 0; i < NameCount; ++i)
            ini.WriteString("GROUP", "Group" + std::to_string(i + 1), toAnsi(names[i]));
        // Names the book's file does not hold are not taken either; the dialog stays open.
        if (!saveSettingsReported(ini, owner_))
            return 0;
    }
    Changed = false;
    for (int i = 0; i < NameCount; ++i) {
        const AnsiString name = toAnsi(names[i]);
        Changed = Changed || name != state_.GroupNames[i + 1];
        state_.GroupNames[i + 1] = name;
    }
    return -1;
}
