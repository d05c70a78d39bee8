#pragma once

#include "printeditors/core/commands/format_commands.h"

class TEditorPage;
class TFrameFiller;

// The barcode and addition commands: what the address layout editor and the label editor show
// beside the names and addresses, and when they are offered.

// "バーコードの設定(&B)..." of the address layout editor: shows or hides the customer barcode of
// the active set and sets its size. A change is one undo step; a barcode turned on lands on top
// as the only selected frame. OK without a change records and marks nothing.
TFormatOutcome RunBarcodeCommand(TEditorPage& page, TFormatDialogs& dialogs, TFrameFiller& filler);
// Whether the barcode command is offered: not while the paper has no room for a barcode or the
// layout prints the sender only.
bool BarcodeCommandEnabled(const TEditorPage& page);

// "追加情報の設定(&A)..." of the label editor: the four additions of the active set (shown,
// item, free text) and, on label sheets, the barcode; as the barcode command, one undo step when
// something changed, the frames turned on selected, the last one current.
TFormatOutcome RunAdditionCommand(TEditorPage& page, TFormatDialogs& dialogs, TFrameFiller& filler);
