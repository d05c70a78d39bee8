/*
 * Constructs the three editor forms, each passing its print-data kind and the command table to
 * TEditorWindow and setting its object name.
 */
#include "printeditors/windows/editor_forms.h"

TLayoutForm::TLayoutForm(QWidget* owner, TEditorCommandTable commands)
    : TEditorWindow(TPrintDataKind::AddressLayout, owner, std::move(commands)) {
    setObjectName("LayoutForm");
}

TLabelForm::TLabelForm(QWidget* owner, TEditorCommandTable commands)
    : TEditorWindow(TPrintDataKind::LabelSheet, owner, std::move(commands)) {
    setObjectName("LabelForm");
}

void TLabelForm::SetCardMode(bool on) {
    if (!on)
        return;
    // Business cards switch the kind and then print the sender side only.
    setKind(TPrintDataKind::BusinessCard);
    Page().SetPrintTarget(TPrintTarget::SenderOnly);
}

bool TLabelForm::IsCardMode() const {
    return profile().kind == TPrintDataKind::BusinessCard;
}

TDesignForm::TDesignForm(QWidget* owner, TEditorCommandTable commands)
    : TEditorWindow(TPrintDataKind::Design, owner, std::move(commands)) {
    setObjectName("DesignForm");
}
