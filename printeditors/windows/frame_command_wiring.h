#pragma once

// Installs the arranging commands (centring, equal spacing, aligning, stacking order) and the
// frame commands (adding and editing texts, figures and QR codes) under their action names, the
// frame commands with the editor's own dialogs.
void InstallFrameCommands();
