#pragma once

#include "base/ansi_string.h"
#include "common/app/help_context.h"

#include <QString>
#include <Qt>
#include <array>
#include <cstdint>
#include <vector>

class IniFile;
struct ProgramState;

// The captions and input modes of the 8 keyword fields or the 10 protected memos.
enum class CaptionKind { Keyword, ProtectMemo };

// What OK does with the typed captions and chosen modes.
struct TCaptionEditOutcome {
    int EmptyRow = -1; // the first row (from 0) whose trimmed caption is empty; nothing stored
    bool SaveFailed = false; // AdrsList.ini could not be written; nothing stored
    bool CaptionsChanged = false;
    bool ModesChanged = false;
};

// The rules of the caption dialogs, without widgets.
class TCaptionEditRules {
public:
    static constexpr int MaxCaptionBytes = 12;
    static constexpr std::array<const char*, 5> ModeCaptions = {
        "全角ひらがな", "全角カタカナ", "全角英数", "半角カタカナ", "半角英数"};

    static int RowCount(CaptionKind kind);
    static QString Title(CaptionKind kind);
    static HelpTopic HelpContext(CaptionKind kind);
    // The caption and mode arrays of the program state for the kind.
    static std::vector<AnsiString> StoredCaptions(CaptionKind kind, const ProgramState& state);
    static std::vector<std::uint8_t> StoredModes(CaptionKind kind, const ProgramState& state);
    // The list entry of a stored mode (entry 0 for a value of none), and the value of an entry.
    static int ModeIndex(std::uint8_t mode);
    static std::uint8_t ModeValue(int index);
    // Input methods cannot be switched by a program here; the nearest hint an edit can take.
    static Qt::InputMethodHints InputHints(std::uint8_t mode);
    // An edit's text cut to the caption's bytes without splitting a double-byte character;
    // characters CP932 cannot hold stay, for OK to ask about.
    static QString CutCaption(const QString& text);
    // "キーワード項目３" / "保護メモ項目１０" (row from 0): how messages name a row.
    static QString RowCaption(CaptionKind kind, int row);
    // "キーワード項目３が未入力です  " / "保護メモ項目１０が未入力です  " (row from 0).
    static QString EmptyCaptionMessage(CaptionKind kind, int row);
    // Checks the rows, then writes the kind's section of AdrsList.ini and, once it is saved,
    // stores the trimmed captions and the modes in the program state.
    static TCaptionEditOutcome Apply(CaptionKind kind, const std::vector<QString>& captions,
                                     const std::vector<std::uint8_t>& modes, ProgramState& state,
                                     IniFile& ini);
};
