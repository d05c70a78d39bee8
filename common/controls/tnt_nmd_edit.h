#pragma once

#include "common/controls/reading_capture_control.h"

// The reading-capture edit for wide text (names and their readings); its associate is a wide
// edit.
class TTntNMDEdit : public ReadingCaptureControl<QLineEdit> {
public:
    explicit TTntNMDEdit(QWidget* parent = nullptr);

    // Puts a name chosen in the name dictionary in place of the selection and its reading into
    // the associate (the other way round for a kana edit). A surname put at the start is
    // followed by a blank in both, ready for the given name.
    void InsertConversion(const AnsiString& Kanji, const AnsiString& Reading, TNameDicKind Kind);
};

// The reading-capture combo box (the name of the phone-book search); it captures only while it
// is editable. Its associate is a wide edit.
class TTntNMDComboBox : public ReadingCaptureControl<QComboBox> {
public:
    explicit TTntNMDComboBox(QWidget* parent = nullptr);

    // As TTntNMDEdit::InsertConversion, on the edit field.
    void InsertConversion(const AnsiString& Kanji, const AnsiString& Reading, TNameDicKind Kind);
};
