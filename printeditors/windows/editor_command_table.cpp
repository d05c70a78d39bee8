/*
 * Builds the complete editor command table by letting each command unit add its rows in turn and
 * then attaching the print-data files. Each call returns a new table.
 */
#include "printeditors/windows/editor_command_table.h"

#include "printeditors/windows/editor_edit_commands.h"
#include "printeditors/windows/editor_format_wiring.h"
#include "printeditors/windows/editor_object_commands.h"
#include "printeditors/windows/editor_print_wiring.h"
#include "printeditors/windows/fill_dialogs.h"
#include "printeditors/windows/frame_command_wiring.h"

TEditorCommandTable PrintEditorCommands() {
    TEditorCommandTable table;
    AddEditCommands(table);
    AddFrameCommands(table);
    AddFormatCommands(table);
    AddObjectCommands(table);
    AddEditorFillCommands(table);
    table.files = EditorLayoutFiles();
    return table;
}
