#pragma once

#include "printeditors/core/commands/editor_commands.h"

// The commands of the print editors as the program runs them: every unit's rows in one table,
// and the print-data files. Each editor window is built with one of its own.
TEditorCommandTable PrintEditorCommands();
