#pragma once

class TEditorCommandTable;

// Adds the editors' formatting and print-option commands (data form, layout detail, barcode,
// additions, printer setup, record commands, edit data) and the paper command, each showing its
// real dialog over the editor.
void AddFormatCommands(TEditorCommandTable& table);
