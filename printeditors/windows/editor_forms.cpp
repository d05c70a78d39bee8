#include "printeditors/windows/editor_forms.h"

TLayoutForm::TLayoutForm(QWidget* owner) : TEditorWindow(TPrintDataKind::AddressLayout, owner) {
    setObjectName("LayoutForm");
}

TLabelForm::TLabelForm(QWidget* owner) : TEditorWindow(TPrintDataKind::LabelSheet, owner) {
    setObjectName("LabelForm");
}

void TLabelForm::SetCardMode(bool on) {
    if (!on)
        return;
    setKind(TPrintDataKind::BusinessCard);
    Page().PrintTarget = TPrintTarget::SenderOnly;
}

bool TLabelForm::IsCardMode() const {
    return twin().kind == TPrintDataKind::BusinessCard;
}

TDesignForm::TDesignForm(QWidget* owner) : TEditorWindow(TPrintDataKind::Design, owner) {
    setObjectName("DesignForm");
}
