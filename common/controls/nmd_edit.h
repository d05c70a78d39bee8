#pragma once

#include "common/controls/reading_capture_control.h"

// The reading-capture edit for ANSI text (the company name of the record editor): its associate
// is an ANSI edit, whose maximum length counts CP932 bytes.
class TNMDEdit : public ReadingCaptureControl<QLineEdit> {
public:
    explicit TNMDEdit(QWidget* parent = nullptr);

    // The selection in CP932 bytes of the text, as the ANSI callers count positions.
    int XPSelStart() const;
    void SetXPSelStart(int bytes);
    int XPSelLength() const;
    void SetXPSelLength(int bytes);
};
