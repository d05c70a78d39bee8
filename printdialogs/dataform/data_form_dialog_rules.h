#pragma once

#include "common/app/help_context.h"
#include "layoutobjects/printdata/data_form_rec.h"
#include "layoutobjects/printdata/print_kinds.h"

#include <QString>
#include <array>
#include <optional>

// What the formatting dialog's controls show of bytes 0-59 of a record. The three choices are
// button indexes: 0 the first button of the group, 1 the second, 2 the third.
struct DataFormChoices {
    bool Tdfkn = false;
    bool VertNumeral = false;
    bool ChineseNumeral = false;
    bool Connect = false;
    int CorpOmit = 0;
    int PosMark = 0;
    int SendPosMark = 0;
    // Standard, company, position, sender as addressee.
    std::array<QString, 4> Honorifics;
};

// Which of the dialog's controls take input; all of them until the editor says otherwise.
struct DataFormEnabling {
    bool RecipientPosMark = true;
    bool SenderPosMark = true;
    bool Honorifics = true;
    bool JointNoteShown = false; // "※連名のない場合のみ"
};

// The rules of the address formatting dialog, without widgets.
class TDataFormDialogRules {
public:
    static constexpr HelpTopic FormatHelpContext = HelpTopic::DataForm;

    // A value outside 0-2 chooses the third button.
    static DataFormChoices choicesOf(const TDataFormRec& record);
    // Writes bytes 0-59; each honorific is cut to 10 bytes without splitting a character.
    static void writeChoices(const DataFormChoices& choices, TDataFormRec& record);

    void SetPaperKind(TPaperKind kind);
    void SetDesignMode(bool designMode);

    const DataFormEnabling& enabling() const { return enabling_; }
    // 0 until the editor names the paper kind or the design mode.
    std::optional<HelpTopic> helpContext() const { return helpContext_; }

private:
    DataFormEnabling enabling_;
    std::optional<HelpTopic> helpContext_;
};
