#pragma once

#include "layoutobjects/printdata/print_kinds.h"
#include "printeditors/windows/editor_actions.h"

class TEditorCommandTable;
class TEditorView;

// Adds the commands of pictures (the image browser, natural size, display settings), of the
// text settings, fonts and standard layout, and of the designer's background and sender block.
void AddObjectCommands(TEditorCommandTable& table);

// The context menu items of those commands that only the context menu has, in order, for the
// editor kind; the settings commands come through its "表示の設定".
TMenuItems ObjectCommandMenuItems(TPrintDataKind kind);

// Whether new frames snap to the grid ("グリッドに合わせる").
bool SnapsToGrid(TEditorView& view);
// What the window shows after pictures came in, or did not: the selection changed either way.
void ShowPictureOutcome(TEditorView& view);
