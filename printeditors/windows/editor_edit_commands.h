#pragma once

class TEditorCommandTable;

// Adds the editing commands of every print editor: "元に戻す" and "やり直し" of the page's
// history, and "枠のコピー", "枠の貼り付け" and "枠の削除" through the program's frame clipboard.
void AddEditCommands(TEditorCommandTable& table);
