#pragma once

#include "layoutobjects/paperformats/design_catalogue.h"
#include "layoutobjects/paperformats/paper_format.h"

#include <QString>
#include <cstdint>

class TEditorPage;
class TEditorPrinter;
class TFrameFiller;

// What the paper dialog of the new command answered.
struct TNewLayoutChoice {
    std::int32_t formatIndex = 0;
    TPaperFormatRec paper;
    TSheetRec sheet;
    TDesignFormatRec design;           // the designer's
    bool envelopeForSender = false;    // address layout editor: the envelope prints the sender
    bool printSender = false;          // label editor: the labels print sender records
    std::uint8_t horizontalLayout = 0; // label editor
    bool barcodeNotFitting = false;
    std::int32_t barcodeMaxSize = 0;
};

// Starts an empty layout on the chosen paper, once the save prompt has let the editor go on:
// the page cleared, the paper and print target taken, the automatic frame set active, the
// fixed frames given their fonts, writing direction and default rectangles, the page's first
// frames, the formatting record's defaults, and the frames filled by the refill rule. The
// layout is then open, new and modified; the window lays out its panel and its frame choice.
void StartNewLayout(TEditorPage& page, const TNewLayoutChoice& choice, const QString& exeFolder,
                    TEditorPrinter& printer, TFrameFiller& filler);
