#pragma once

#include "printeditors/core/commands/format_dialogs.h"

class TEditorPage;
class TFrameFiller;

// The formatting and layout-detail commands, and which frames show the items the formatting dialog
// lists.

// What the window does after a settings command.
struct TFormatOutcome {
    // The dialog was confirmed and the page changed.
    bool confirmed = false;
    // Frames came or went or the frame set switched: the page panel is laid out anew at the
    // fitting zoom and the frame choice rebuilt.
    bool layoutAgain = false;
    // Frames came or went: the frame choice is built again.
    bool framesChanged = false;
};

// "表示情報の書式の設定(&F)...": the formatting record's text options. Each editor takes back
// only its own fields, the address frames take the vertical-numeral setting, the frames are
// refilled and the layout is marked modified; the undo history stays. The designer works only
// while its sender block is the current frame.
TFormatOutcome RunDataFormCommand(TEditorPage& page, TFormatDialogs& dialogs, TFrameFiller& filler);

// "フォント・配置の詳細設定(&Y)...": sizes, ratios, name arrangement and the shown frames of the
// individual set, and the choice between the automatic and the individual set. Switching the
// set empties the selection and the undo history; otherwise both stay unless frames came or
// went. Always marks the layout modified.
TFormatOutcome RunLayoutDetailCommand(TEditorPage& page, TFormatDialogs& dialogs,
                                      TFrameFiller& filler);

// Where the dialog's shown-item boxes lie in the individual set of the editor (-1: no frame).
std::array<int, RecipientItemCount + SenderItemCount> ShownItemFrames(const TEditorPage& page);
