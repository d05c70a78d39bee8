#pragma once

#include "layoutobjects/geometry/rect.h"
#include "platform/printing/print_job.h"
#include "printeditors/core/printing/print_loop.h"

class TEditorPage;
class TFrameFiller;

// Printing a layout from an editor: the records it prints, the fills on the way and the windows put
// aside meanwhile.

// What a print asks of the editor window: the other windows of the application are disabled
// and the focus state saved while the document is produced, and put back afterwards.
class TPrintWindowLink {
public:
    virtual ~TPrintWindowLink() = default;
    virtual void DisableOtherWindows() = 0;
    // Re-enables the windows, brings the editor to the foreground and restores the focus.
    virtual void RestoreWindows() = 0;
};

// The printing loop's fill through the editor's own fills: the record into the recipient frames
// and, in the address layout editor, its sender into the sender frames; afterwards the editor's
// refill rule shows the first selected record again.
class TFillerRecordFill : public TPrintRecordFill {
public:
    TFillerRecordFill(const TEditorPage& page, TFrameFiller& filler)
        : page_(page), filler_(filler) {}
    bool FillRecord(std::int32_t recNo) override;
    void RestoreFrames() override;

private:
    const TEditorPage& page_;
    TFrameFiller& filler_;
};

// Whether the editor has something to print: rows of the address book when it prints records,
// a sender when the label editor prints senders, and frames on the page (or the designer's
// background).
bool HasPrintData(const TEditorPage& page, int bookRows, std::int32_t currentSender);

// The area the frames of the page cover, in design units; on a sheet widened over all cells.
TRect PrintAreaOf(const TEditorPage& page);

// Failed: the document could not be completed.
enum class TLayoutPrintOutcome { Printed, NoPrinter, NotStarted, Failed };

struct TLayoutPrintResult {
    TLayoutPrintOutcome outcome = TLayoutPrintOutcome::Printed;
    // Failed: where the document was going.
    PrintJobFailure failure;
};

inline const QString NoPrintDataMessage = QStringLiteral("印刷するデータがありません  ");
inline const QString NoPrinterMessage = QStringLiteral("プリンターがインストールされていません  ");

// Prints the page on the program's printer as one document titled by the editor, with the
// copies the printer holds: the printing loop on the printer's canvas. The document is ended
// and the windows restored also when printing fails; the error then passes on.
TLayoutPrintResult PrintLayout(TEditorPage& page, const TPrintState& state, TPrintRecordFill* fill,
                               TPrintWindowLink* windows);
