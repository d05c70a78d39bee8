/*
 * Maps each print-data kind to the form that edits it and to the window name that form registers
 * under. It opens the editor by passing that name and a factory to showModelessWindow, and the
 * factory builds the form only when it is called.
 */
#include "printeditors/windows/open_print_editor.h"

#include "common/app/modeless_windows.h"
#include "common/app/window_names.h"
#include "printeditors/windows/editor_forms.h"

namespace {

// Business cards reuse the label form, switched to card mode after it is built. A kind outside the
// four cases gives nullptr.
TEditorWindow* createEditor(TPrintDataKind kind, QWidget* owner, TEditorCommandTable commands) {
    switch (kind) {
    case TPrintDataKind::AddressLayout:
        return new TLayoutForm(owner, std::move(commands));
    case TPrintDataKind::LabelSheet:
        return new TLabelForm(owner, std::move(commands));
    case TPrintDataKind::BusinessCard: {
        auto* cards = new TLabelForm(owner, std::move(commands));
        cards->SetCardMode(true);
        return cards;
    }
    case TPrintDataKind::Design:
        return new TDesignForm(owner, std::move(commands));
    }
    return nullptr;
}

} // namespace

const char* PrintEditorWindowName(TPrintDataKind kind) {
    switch (kind) {
    case TPrintDataKind::AddressLayout:
        return LayoutEditorWindowName;
    case TPrintDataKind::LabelSheet:
        return LabelEditorWindowName;
    case TPrintDataKind::BusinessCard:
        return CardEditorWindowName;
    case TPrintDataKind::Design:
        return DesignEditorWindowName;
    }
    return "";
}

QWidget* OpenPrintEditor(TPrintDataKind kind, QWidget* owner, TEditorCommandTable commands) {
    // The lambda captures by reference, so commands is moved from only if the factory runs during
    // this call.
    return showModelessWindow<TEditorWindow>(QString::fromLatin1(PrintEditorWindowName(kind)), [&] {
        return createEditor(kind, owner, std::move(commands));
    });
}
