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

    // -1 when stored; otherwise the (0-based) edit to focus after the refusal. A name longer
    // than a group name may be is refused with its limit, never cut.
    int Accept(const Names& texts);

    bool Changed = false;
    // The character to go back to when the user chose to type a name again rather than store
    // "?" in its place, placed in the text as given (the edit's, blanks and all).
    std::optional<UnkeptCharacter> RefusedCharacter;
    // Whether the refused name was too long, for the edit to show what does not fit.
    bool RefusedLength = false;

private:
    ProgramState& state_;
    QWidget* owner_;
};
