#pragma once

class TEditorCommandTable;

// Adds the arranging commands (centring, equal spacing, aligning, stacking order) and the frame
// commands (adding and editing texts, figures and QR codes), the frame commands with the
// editor's own dialogs.
void AddFrameCommands(TEditorCommandTable& table);
