#pragma once

#include "printeditors/core/paper/editor_paper.h"

// What the editors' paper dialogs hand back alike, for the new command and the paper command.

// The paper chosen in the address layout or label dialog, with its barcode's fit; without its
// picture, which the editor loads itself.
template <typename Dialog> TEditorPaper chosenPaper(const Dialog& dialog) {
    TEditorPaper paper;
    paper.FormatIndex = dialog.FormatIndex;
    paper.PaperFormat = dialog.PaperFormat;
    paper.SheetFormat = dialog.Sheet;
    paper.BarcodeNotFitting = dialog.NoBarcode;
    paper.BarcodeMaxSize = dialog.BarcodeSize;
    return paper;
}
