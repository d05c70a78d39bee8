#pragma once

#include "printeditors/windows/editor_window.h"

// The three editor forms: the editor window with the profile of each kind.

// The address layout editor: postcards and envelopes.
class TLayoutForm : public TEditorWindow {
    Q_OBJECT

public:
    explicit TLayoutForm(QWidget* owner, TEditorCommandTable commands);
};

// The label editor: label sheets, or business cards once SetCardMode(true) ran before it is
// shown. It serves one of the two at a time.
class TLabelForm : public TEditorWindow {
    Q_OBJECT

public:
    explicit TLabelForm(QWidget* owner, TEditorCommandTable commands);

    // Switches to business cards; false leaves the mode as it is.
    void SetCardMode(bool on);
    bool IsCardMode() const;
};

// The message-side designer.
class TDesignForm : public TEditorWindow {
    Q_OBJECT

public:
    explicit TDesignForm(QWidget* owner, TEditorCommandTable commands);
};
