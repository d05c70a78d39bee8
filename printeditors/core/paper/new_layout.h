#pragma once

#include "printeditors/core/paper/editor_paper.h"

#include <QString>
#include <cstdint>
#include <optional>

class TEditorPage;
class TFrameFiller;

// The new command: the paper dialog's choice, and a new layout started on it.

// What the paper dialog of the new command answered.
// The paper (format index and records, the label editor's writing flag, the barcode's fit)
// without a picture, which the editor loads itself.
struct TNewLayoutChoice {
    TEditorPaper paper;
    bool envelopeForSender = false; // address layout editor: the envelope prints the sender
    bool printSender = false;       // label editor: the labels print sender records
};

// The print target a chosen paper gives: labels and cards print the sender or address records
// as chosen, an envelope the sender or the recipient, a postcard recipient and sender unless it
// has the few default frames of a return-address format.
TPrintTarget PrintTargetFor(const TEditorPage& page, const TNewLayoutChoice& choice);

// Starts an empty layout on the chosen paper, once the save prompt has let the editor go on:
// the page cleared, the paper and print target taken, the automatic frame set active, the
// fixed frames given their fonts, writing direction and default rectangles, the page's first
// frames, the formatting record's defaults, and the frames filled by the refill rule. The
// layout is then open, new and modified; the window lays out its panel and its frame choice.
void StartNewLayout(TEditorPage& page, const TNewLayoutChoice& choice, const QString& exeFolder,
                    TEditorPrinter& printer, TFrameFiller& filler);

// How the paper dialog of the new command opens: the open layout's format (else record 0), and
// the sender chosen as the envelope's or the labels' target when the layout prints senders.
struct TPaperDialogPreset {
    std::int32_t formatIndex = 0;
    bool envelopeForSender = false;
    bool printSender = false;
};
TPaperDialogPreset PaperDialogPreset(const TEditorPage& page);

// What the new command needs of the window: the paper dialog and the save prompt.
class TNewLayoutLink {
public:
    virtual ~TNewLayoutLink() = default;
    // The answer of the paper dialog; nothing when it was cancelled.
    virtual std::optional<TNewLayoutChoice> ChoosePaper(const TPaperDialogPreset& preset) = 0;
    // The editor's save prompt: false when the layout is to stay.
    virtual bool QuerySaveChanges() = 0;
};

// "新規作成(&N)": the paper dialog, the save prompt, then the new layout. False when nothing
// was started: the preview is shown, the dialog was cancelled or the save prompt refused.
bool RunNewCommand(TEditorPage& page, bool previewShown, TNewLayoutLink& link,
                   const QString& exeFolder, TEditorPrinter& printer, TFrameFiller& filler);
