#pragma once

#include "layoutobjects/printdata/print_kinds.h"
#include "printeditors/windows/editor_command_table.h"

class QWidget;

// Opens the print editor of a kind from the address-book window (its owner): created when it is
// not open (the label editor switched to business cards for cards), then restored when
// minimised, else shown, and brought forward. The caller closes the other editors first. A new
// editor runs the commands of the table.
QWidget* OpenPrintEditor(TPrintDataKind kind, QWidget* owner,
                         TEditorCommandTable commands = PrintEditorCommands());

// The name an editor of that kind registers under, so the address-book window can close it.
const char* PrintEditorWindowName(TPrintDataKind kind);
