#pragma once

#include "printeditors/core/editor_paper.h"

#include <QString>
#include <cstdint>

class TEditorPage;
class TFrameFiller;

// What the paper dialog of the new command answered.
// The paper (format index and records, the label editor's writing flag, the barcode's fit)
// without a picture, which the editor loads itself.
struct TNewLayoutChoice {
    TEditorPaper paper;
    bool envelopeForSender = false; // address layout editor: the envelope prints the sender
    bool printSender = false;       // label editor: the labels print sender records
};

// Starts an empty layout on the chosen paper, once the save prompt has let the editor go on:
// the page cleared, the paper and print target taken, the automatic frame set active, the
// fixed frames given their fonts, writing direction and default rectangles, the page's first
// frames, the formatting record's defaults, and the frames filled by the refill rule. The
// layout is then open, new and modified; the window lays out its panel and its frame choice.
void StartNewLayout(TEditorPage& page, const TNewLayoutChoice& choice, const QString& exeFolder,
                    TEditorPrinter& printer, TFrameFiller& filler);
