/*
 * Widget-free rules for the caption dialogs. Most functions just choose between the keyword and
 * protected-memo variant of a row count, title, help topic, settings section or program-state
 * array, or convert between stored input-mode values and combo positions. Apply is the only one
 * that changes anything: it trims and checks every caption first, writes every row to the IniFile,
 * saves the file, and only after a successful save compares the new values with the program state
 * and overwrites it. A failure at either check therefore leaves the program state as it was.
 */
#include "shell/settings/caption_edit_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/list_columns.h"
#include "common/text/ansi_fit.h"
#include "common/text/japanese_text.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <string>

namespace {

// The settings section that both the Name and the Mode keys of a kind are written under.
const char* section(CaptionKind kind) {
    return kind == CaptionKind::Keyword ? "KEYWORD" : "PROTECT MEMO";
}

// Copies the new values over the leading entries of the fixed arrays; entries past the length of
// the vectors keep their values.
template <std::size_t N>
void store(std::array<AnsiString, N>& captions, std::array<std::uint8_t, N>& modes,
           const std::vector<AnsiString>& newCaptions, const std::vector<std::uint8_t>& newModes) {
    std::copy(newCaptions.begin(), newCaptions.end(), captions.begin());
    std::copy(newModes.begin(), newModes.end(), modes.begin());
}

} // namespace

int TCaptionEditRules::RowCount(CaptionKind kind) {
    return kind == CaptionKind::Keyword ? KeywordCount : ProtectMemoCount;
}

QString TCaptionEditRules::Title(CaptionKind kind) {
    return kind == CaptionKind::Keyword ? "キーワード項目の設定" : "保護メモ項目の設定";
}

HelpTopic TCaptionEditRules::HelpContext(CaptionKind kind) {
    return kind == CaptionKind::Keyword ? HelpTopic::KeywordAndGroupNames
                                        : HelpTopic::ProtectMemoCaptions;
}

std::vector<AnsiString> TCaptionEditRules::StoredCaptions(CaptionKind kind,
                                                          const ProgramState& state) {
    if (kind == CaptionKind::Keyword)
        return {state.KeywordCaptions.begin(), state.KeywordCaptions.end()};
    return {state.ProtectMemoCaptions.begin(), state.ProtectMemoCaptions.end()};
}

std::vector<std::uint8_t> TCaptionEditRules::StoredModes(CaptionKind kind,
                                                         const ProgramState& state) {
    if (kind == CaptionKind::Keyword)
        return {state.KeywordModes.begin(), state.KeywordModes.end()};
    return {state.ProtectMemoModes.begin(), state.ProtectMemoModes.end()};
}

// A linear search of InputModes; for example, a mode equal to InputModes[3] gives entry 3, while a
// value InputModes does not hold gives 0, so an unknown setting still shows a valid entry.
int TCaptionEditRules::ModeIndex(std::uint8_t mode) {
    const auto& modes = TListColumns::InputModes;
    const auto found = std::find(modes.begin(), modes.end(), mode);
    return found == modes.end() ? 0 : static_cast<int>(found - modes.begin());
}

// An out-of-range index, including -1 from a combo with no selection, falls back to InputModes[0]
// instead of reading past the list.
std::uint8_t TCaptionEditRules::ModeValue(int index) {
    const auto& modes = TListColumns::InputModes;
    return index >= 0 && index < static_cast<int>(modes.size()) ? modes[index] : modes[0];
}

// Only the mode values 1 and 5 get a hint; every other value leaves the edit without one.
Qt::InputMethodHints TCaptionEditRules::InputHints(std::uint8_t mode) {
    switch (mode) {
    case 1:
        return Qt::ImhLatinOnly;
    case 5:
        return Qt::ImhPreferLatin;
    default:
        return Qt::ImhNone;
    }
}

// The limit counts bytes as FittingLineText measures them, not characters, so a double-byte
// character uses two of the 12.
QString TCaptionEditRules::CutCaption(const QString& text) {
    return FittingLineText(text, MaxCaptionBytes);
}

// The row number is made 1-based and full-width; for example, ProtectMemo with row 9 gives
// "保護メモ項目１０".
QString TCaptionEditRules::RowCaption(CaptionKind kind, int row) {
    const QString number = ToFullWidthW(QString::number(row + 1));
    return (kind == CaptionKind::Keyword ? "キーワード項目" : "保護メモ項目") + number;
}

QString TCaptionEditRules::EmptyCaptionMessage(CaptionKind kind, int row) {
    return RowCaption(kind, row) + "が未入力です  ";
}

TCaptionEditOutcome TCaptionEditRules::Apply(CaptionKind kind, const std::vector<QString>& captions,
                                             const std::vector<std::uint8_t>& modes,
                                             ProgramState& state, IniFile& ini) {
    TCaptionEditOutcome outcome;
    std::vector<AnsiString> trimmed;
    for (std::size_t row = 0; row < captions.size(); ++row) {
        // Trimming follows the conversion to ANSI, so a caption made only of spaces counts as
        // empty; the first empty row returns at once, before any key has been written.
        trimmed.push_back(toAnsi(captions[row]).trimmed());
        if (trimmed.back().empty()) {
            outcome.EmptyRow = static_cast<int>(row);
            return outcome;
        }
    }
    // Keys are numbered from 1, so row 0 is written as Name1 and Mode1 in the kind's section.
    for (std::size_t row = 0; row < trimmed.size(); ++row) {
        const std::string number = std::to_string(row + 1);
        ini.WriteString(section(kind), "Name" + number, trimmed[row]);
        ini.WriteInteger(section(kind), "Mode" + number, modes[row]);
    }
    // Only the file save decides success; when it fails the program state is not touched, even
    // though the IniFile object already holds the new values.
    if (!ini.UpdateFile()) {
        outcome.SaveFailed = true;
        return outcome;
    }
    // The flags are computed against the state before store overwrites it; each compares the whole
    // trimmed list or mode list with the stored one, so changing any one row sets the flag.
    outcome.CaptionsChanged = trimmed != StoredCaptions(kind, state);
    outcome.ModesChanged = modes != StoredModes(kind, state);
    if (kind == CaptionKind::Keyword)
        store(state.KeywordCaptions, state.KeywordModes, trimmed, modes);
    else
        store(state.ProtectMemoCaptions, state.ProtectMemoModes, trimmed, modes);
    return outcome;
}
