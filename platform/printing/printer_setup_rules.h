#pragma once

#include "platform/printing/printer_description.h"

#include <cstdint>
#include <vector>

class PrinterService;

// What the printer set-up dialog decides, without widgets: the printer, its paper, the
// orientation and the copies, taken from the program's printer and given back to it on OK.
class PrinterSetupRules {
public:
    explicit PrinterSetupRules(PrinterService& printer);

    int printerIndex() const { return printerIndex_; }
    std::int16_t paperId() const { return paperId_; }
    std::int16_t orientation() const { return orientation_; }
    int copies() const { return copies_; }
    int maxCopies() const;
    // The papers the chosen printer offers in the list: its papers, without the user size
    // unless the printer holds one now.
    const std::vector<PaperInfo>& papers() const { return papers_; }
    // The list position of the chosen paper, or -1.
    int paperPosition() const;

    // Another printer keeps the paper when it lists it, else takes that printer's default.
    void choosePrinter(int index);
    void choosePaperAt(int position);
    void chooseOrientation(std::int16_t orientation) { orientation_ = orientation; }
    void chooseCopies(int copies);

    // OK: the program's printer becomes the chosen one, its driver merging the choices.
    void apply();

private:
    void listPapers();

    PrinterService& printer_;
    int printerIndex_ = -1;
    std::int16_t paperId_ = 0;
    std::int16_t orientation_ = 1;
    int copies_ = 1;
    bool heldUserSize_ = false;
    std::vector<PaperInfo> papers_;
};
