/*
 * Gives the name edit and the name combo box their own longest-reading limits, with the
 * associate's length counted in characters. Each dictionary conversion passes straight to the
 * shared reading-capture code.
 */
#include "common/controls/tnt_nmd_edit.h"

TTntNMDEdit::TTntNMDEdit(QWidget* parent)
    : ReadingCaptureControl(parent, LongestEditReading, AssociateLength::Characters) {}

void TTntNMDEdit::InsertConversion(const AnsiString& Kanji, const AnsiString& Reading,
                                   TNameDicKind Kind) {
    insertConversion(Kanji, Reading, Kind);
}

TTntNMDComboBox::TTntNMDComboBox(QWidget* parent)
    : ReadingCaptureControl(parent, LongestComboReading, AssociateLength::Characters) {}

void TTntNMDComboBox::InsertConversion(const AnsiString& Kanji, const AnsiString& Reading,
                                       TNameDicKind Kind) {
    insertConversion(Kanji, Reading, Kind);
}
