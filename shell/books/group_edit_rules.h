#pragma once

#include "common/text/ansi_fit.h"

#include <QString>
#include <array>
#include <optional>

class QWidget;
struct ProgramState;

// What the group-name dialog decides: each of the ten names must be given and differ from the
// others (letter case counts); a character CP932 cannot hold is stored as "?" only when the user
// says so; OK stores them in GroupNames and the open book's Group.dat.
class TGruopEditRules {
public:
    static constexpr int NameCount = 10;
    using Names = std::array<QString, NameCount>;

    TGruopEditRules(ProgramState& state, QWidget* owner);

    // The names the edits start with: GroupNames 1 to 10.
    Names InitialNames() const;

    // A name cut to what a group name may take, as leaving an edit does; characters CP932
    // cannot hold stay, for OK to ask about.
    static QString CutName(const QString& text);

    // -1 when stored; otherwise the (0-based) edit to focus after the refusal.
    int Accept(const Names& texts);

    bool Changed = false;
    // The character to go back to when the user chose to type a name again rather than store
    // "?" in its place, placed in the text as given (the edit's, blanks and all).
    std::optional<UnkeptCharacter> RefusedCharacter;

private:
    ProgramState& state_;
    QWidget* owner_;
};
