#pragma once

#include "printeditors/core/commands/editor_commands.h"
#include "printeditors/windows/editor_edit_commands.h"
#include "printeditors/windows/editor_format_wiring.h"
#include "printeditors/windows/editor_object_commands.h"
#include "printeditors/windows/frame_command_wiring.h"

// The commands of the editors these tests open: editing, arranging and adding frames, the
// settings dialogs and the objects' commands. The new layout, the sender commands and the
// print-data files are left for a test to add, real or its own, so an editor without its start
// menu opens without asking for a paper.
inline TEditorCommandTable TestEditorCommands() {
    TEditorCommandTable commands;
    AddEditCommands(commands);
    AddFrameCommands(commands);
    AddFormatCommands(commands);
    AddObjectCommands(commands);
    return commands;
}
