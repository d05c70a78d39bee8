#include "printeditors/windows/open_print_editor.h"

#include "common/app/modeless_windows.h"
#include "common/app/window_names.h"
#include "printeditors/windows/editor_edit_commands.h"
#include "printeditors/windows/editor_format_wiring.h"
#include "printeditors/windows/editor_forms.h"
#include "printeditors/windows/frame_command_wiring.h"
#include "printeditors/windows/editor_object_commands.h"

namespace {

TEditorWindow* createEditor(TPrintDataKind kind, QWidget* owner) {
    switch (kind) {
    case TPrintDataKind::AddressLayout:
        return new TLayoutForm(owner);
    case TPrintDataKind::LabelSheet:
        return new TLabelForm(owner);
    case TPrintDataKind::BusinessCard: {
        auto* cards = new TLabelForm(owner);
        cards->SetCardMode(true);
        return cards;
    }
    case TPrintDataKind::Design:
        return new TDesignForm(owner);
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

QWidget* OpenPrintEditor(TPrintDataKind kind, QWidget* owner) {
    InstallEditCommands();
    InstallFrameCommands();
    InstallFormatCommands();
    InstallObjectCommands();
    return showModelessWindow<TEditorWindow>(QString::fromLatin1(PrintEditorWindowName(kind)),
                                             [&] { return createEditor(kind, owner); });
}
