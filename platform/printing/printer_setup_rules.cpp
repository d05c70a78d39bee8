/*
 * Keeps the set-up dialog's choices apart from its widgets. The constructor copies the choices
 * from the printer service's held device mode. Each choose call then corrects a choice against the
 * chosen printer's description, and apply writes the choices back to the service. The paper list
 * is rebuilt whenever the printer changes, and paperPosition searches that list.
 */
#include "platform/printing/printer_setup_rules.h"

#include "platform/printing/printer_service.h"

#include <algorithm>

PrinterSetupRules::PrinterSetupRules(PrinterService& printer) : printer_(printer) {
    printerIndex_ = printer.printerIndex();
    if (const std::optional<DevModeBlock>& held = printer.devMode()) {
        paperId_ = held->paperSize();
        // Any value other than landscape becomes portrait.
        orientation_ = held->orientation() == OrientationLandscape ? OrientationLandscape
                                                                   : OrientationPortrait;
        // A held count of 0 or less becomes 1.
        copies_ = std::max<int>(1, held->copies());
        heldUserSize_ = paperId_ == PaperUser;
    }
    listPapers();
}

int PrinterSetupRules::maxCopies() const {
    const PrinterDescription* chosen = printer_.printerAt(printerIndex_);
    return chosen ? chosen->maxCopies : 1;
}

void PrinterSetupRules::listPapers() {
    papers_.clear();
    const PrinterDescription* chosen = printer_.printerAt(printerIndex_);
    if (!chosen)
        return;
    const bool currentPrinter = printerIndex_ == printer_.printerIndex();
    for (const PaperInfo& paper : chosen->papers) {
        // The user size is listed only for the printer the service holds, and only when its mode
        // held that size, so choosing another printer hides it.
        if (paper.id != PaperUser || (currentPrinter && heldUserSize_))
            papers_.push_back(paper);
    }
}

int PrinterSetupRules::paperPosition() const {
    const auto found = std::find_if(papers_.begin(), papers_.end(), [this](const PaperInfo& paper) {
        return paper.id == paperId_;
    });
    return found == papers_.end() ? -1 : static_cast<int>(found - papers_.begin());
}

void PrinterSetupRules::choosePrinter(int index) {
    const PrinterDescription* chosen = printer_.printerAt(index);
    if (!chosen)
        return;
    printerIndex_ = index;
    listPapers();
    // Checked against the new list, so a paper the new printer lacks, the hidden user size
    // included, falls back to its default.
    if (paperPosition() < 0)
        paperId_ = chosen->defaultPaper;
    copies_ = std::min(copies_, chosen->maxCopies);
}

void PrinterSetupRules::choosePaperAt(int position) {
    if (position >= 0 && position < static_cast<int>(papers_.size()))
        paperId_ = papers_[position].id;
}

void PrinterSetupRules::chooseCopies(int copies) {
    copies_ = std::clamp(copies, 1, maxCopies());
}

void PrinterSetupRules::apply() {
    if (!printer_.printerAt(printerIndex_))
        return;
    printer_.setPrinterIndex(printerIndex_);
    DevModeBlock settings = *printer_.devMode();
    settings.addFields(DevModeFields::Orientation | DevModeFields::Copies);
    settings.setOrientation(orientation_);
    settings.setCopies(static_cast<std::int16_t>(copies_));
    // A listed paper drops the held length and width so its id alone sets the size; the user size
    // keeps them as held.
    if (paperId_ != PaperUser) {
        settings.setPaperSize(paperId_);
        settings.addFields(DevModeFields::PaperSize);
        settings.removeFields(DevModeFields::PaperLength | DevModeFields::PaperWidth);
    }
    const QString device = printer_.names().Device;
    printer_.setPrinter(device, printer_.mergeDevMode(device, settings));
}
