#include "shell/books/group_edit_rules.h"

#include "base/cp932_codec.h"
#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/program_state.h"
#include "common/app/settings_save.h"
#include "common/text/japanese_text.h"
#include "common/text/text_helpers.h"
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

QString TGruopEditRules::CutName(const QString& text) {
    return toWide(TruncateMbcs(toAnsi(text), GroupNameMaxBytes));
}

int TGruopEditRules::Accept(const Names& texts) {
    Names names;
    for (int i = 0; i < NameCount; ++i) {
        names[i] = StoredGroupName(texts[i]);
        if (names[i].isEmpty()) {
            const QString number = ToFullWidthW(QString::number(i + 1));
            AppMessageBox(owner_, "グループ項目" + number + "が未入力です  ", ProductTitle,
                          MessageBoxFlags::Information);
            return i;
        }
    }
    for (int i = 0; i < NameCount - 1; ++i)
        for (int k = i + 1; k < NameCount; ++k)
            if (names[i] == names[k]) {
                AppMessageBox(owner_, "同じグループ名は設定できません  ", ProductTitle,
                              MessageBoxFlags::Information);
                return k;
            }
    if (state_.CurrentBook >= 0 &&
        state_.CurrentBook < static_cast<int>(state_.AddressBooks.size())) {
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
