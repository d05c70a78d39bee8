#pragma once

#include "printeditors/core/print_loop.h"

class TEditorPage;

// What a print asks of the editor window: the other windows of the application are disabled
// and the focus state saved while the document is produced, and put back afterwards.
class TPrintWindowLink {
public:
    virtual ~TPrintWindowLink() = default;
    virtual void DisableOtherWindows() = 0;
    // Re-enables the windows, brings the editor to the foreground and restores the focus.
    virtual void RestoreWindows() = 0;
};

// Failed: the document could not be completed.
enum class TLayoutPrintResult { Printed, NoPrinter, NotStarted, Failed };

inline const QString NoPrintDataMessage = QStringLiteral("印刷するデータがありません  ");
inline const QString NoPrinterMessage = QStringLiteral("プリンターがインストールされていません  ");

// Prints the page on the program's printer as one document titled by the editor, with the
// copies the printer holds: the printing loop on the printer's canvas. The document is ended
// and the windows restored also when printing fails; the error then passes on.
TLayoutPrintResult PrintLayout(TEditorPage& page, const TPrintState& state, TPrintRecordFill* fill,
                               TPrintWindowLink* windows);
