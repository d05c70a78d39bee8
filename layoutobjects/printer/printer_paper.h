#pragma once

#include "platform/printing/dev_mode.h"

#include <QString>
#include <cstdint>
#include <optional>

// Raw access to the settings block the program's printer holds: its names and, while locked,
// a working copy of the block.
struct TPrinterDevModeRec {
    QString Device;
    QString Driver;
    QString Port;
    std::optional<DevModeBlock> DevMode; // nothing without printers
};

// Takes the printer's names and a working copy of its block; a printer holding none is chosen
// again, which makes it hold its driver's settings.
void LockPrinterDevMode(TPrinterDevModeRec& Rec);
// With Apply, the driver merges the edited copy and the printer takes the result; without,
// the edits are dropped. The copy is released either way.
void UnlockPrinterDevMode(TPrinterDevModeRec& Rec, bool Apply);

// Sets orientation (1 portrait, 2 landscape), scale 100 and the paper of the program's printer
// before a page is measured or printed: PaperId when the printer lists it, else a listed paper
// of exactly Width x Length (0.1 mm), else the user size when the printer offers one; a driver
// that does not keep the user size falls back to its first paper.
void SetPrinterPaper(std::int16_t PaperId, std::int16_t Orientation, std::int32_t Width,
                     std::int32_t Length);

// The printer's name, the name of its paper and its orientation, for the print dialogs. When
// the printer lists no papers, both names stay as the caller had them; the paper name also
// stays when the paper is not listed.
void GetPrinterPaperInfo(QString& PrinterName, QString& PaperName, std::int32_t& Orientation);
