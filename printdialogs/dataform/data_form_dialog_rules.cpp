/*
 * Translates between the formatting part of TDataFormRec and the dialog's DataFormChoices. Integer
 * fields are folded through buttonOf and the honorifics are converted between ANSI bytes and
 * QString. The rules object also keeps which controls take input and the help topic. SetPaperKind
 * and SetDesignMode only ever clear enabling flags, so the result depends on which calls were
 * made, not on their order.
 */
#include "printdialogs/dataform/data_form_dialog_rules.h"

#include "base/cp932_codec.h"

#include <algorithm>

namespace {

int buttonOf(std::int32_t value) {
    // Values 0 and 1 pass through and anything else becomes 2: -1 or 7 both give 2. writeChoices
    // uses it too, so the record only ever receives 0 to 2.
    return value == 0 || value == 1 ? value : 2;
}

// Standard, company, position, sender as addressee; const or not as the record.
template <typename Record> auto honorificsOf(Record& record) {
    // A template, so the same list serves the const record in choicesOf and the writable one in
    // writeChoices.
    return std::array{&record.DefHonor, &record.CorpHonor, &record.PostHonor, &record.SenderHonor};
}

} // namespace

DataFormChoices TDataFormDialogRules::choicesOf(const TDataFormRec& record) {
    DataFormChoices choices;
    choices.Tdfkn = record.HideTdfkn;
    choices.VertNumeral = record.VertNumeral;
    choices.ChineseNumeral = record.ChineseNumeral;
    choices.Connect = record.Connect;
    choices.CorpOmit = buttonOf(record.CorpOmit);
    choices.PosMark = buttonOf(record.PosMark);
    choices.SendPosMark = buttonOf(record.SendPosMark);
    const auto honorifics = honorificsOf(record);
    std::transform(honorifics.begin(), honorifics.end(), choices.Honorifics.begin(),
                   [](const ShortText<10>* text) { return toWide(text->text()); });
    return choices;
}

void TDataFormDialogRules::writeChoices(const DataFormChoices& choices, TDataFormRec& record) {
    record.HideTdfkn = choices.Tdfkn;
    record.VertNumeral = choices.VertNumeral;
    record.ChineseNumeral = choices.ChineseNumeral;
    record.Connect = choices.Connect;
    record.CorpOmit = buttonOf(choices.CorpOmit);
    record.PosMark = buttonOf(choices.PosMark);
    record.SendPosMark = buttonOf(choices.SendPosMark);
    const auto honorifics = honorificsOf(record);
    for (std::size_t i = 0; i < honorifics.size(); ++i)
        honorifics[i]->assign(toAnsi(choices.Honorifics[i]));
}

void TDataFormDialogRules::SetPaperKind(TPaperKind kind) {
    // A label sheet turns off the sender postal mark and shows the joint-name note. A business
    // card turns off the sender postal mark and the honorifics. Other kinds change only the help
    // topic.
    if (kind == TPaperKind::LabelSheet) {
        enabling_.SenderPosMark = false;
        enabling_.JointNoteShown = true;
    } else if (kind == TPaperKind::BusinessCard) {
        enabling_.SenderPosMark = false;
        enabling_.Honorifics = false;
    }
    helpContext_ = FormatHelpContext;
}

void TDataFormDialogRules::SetDesignMode(bool designMode) {
    // false changes nothing, not even the help topic.
    if (!designMode)
        return;
    enabling_.RecipientPosMark = false;
    enabling_.Honorifics = false;
    helpContext_ = FormatHelpContext;
}
