/*
 * Sets and reads the paper, orientation and scale of the program's printer through a lock, edit
 * and unlock cycle. LockPrinterDevMode takes the printer's names and a working copy of its block,
 * the caller edits the copy, and UnlockPrinterDevMode has the driver merge the copy and the
 * printer take the result, or drops the copy. SetPrinterPaper chooses a paper in a fixed order.
 * When it asked for the user size, it locks again to check whether the driver kept the width and
 * length. GetPrinterPaperInfo only reads and unlocks without applying.
 */
#include "layoutobjects/printer/printer_paper.h"

#include "platform/printing/printer_service.h"

#include <algorithm>

namespace {

// These flags are set only together with the user size and are cleared whenever a listed paper is
// chosen, so only the user size carries explicit dimensions.
constexpr std::uint32_t UserSizeFields = DevModeFields::PaperLength | DevModeFields::PaperWidth;

bool listsPaper(const std::vector<PaperInfo>& papers, std::int16_t id) {
    return std::any_of(papers.begin(), papers.end(),
                       [id](const PaperInfo& paper) { return paper.id == id; });
}

// The first paper of exactly this size, in the driver's order; never the user size.
const PaperInfo* paperOfSize(const std::vector<PaperInfo>& papers, std::int32_t width,
                             std::int32_t length) {
    const auto found = std::find_if(papers.begin(), papers.end(), [&](const PaperInfo& paper) {
        return paper.id != PaperUser && paper.size.width() == width &&
               paper.size.height() == length;
    });
    return found == papers.end() ? nullptr : &*found;
}

void choosePaper(DevModeBlock& block, std::int16_t id) {
    block.setPaperSize(id);
    block.removeFields(UserSizeFields);
}

// Chooses the paper in the block; true when it asked for the user size.
bool choosePaperFor(DevModeBlock& block, const std::vector<PaperInfo>& papers, std::int16_t paperId,
                    std::int32_t width, std::int32_t length) {
    if (papers.empty())
        return false;
    // A PaperId of 0 means that no paper was asked for.
    if (paperId != 0 && listsPaper(papers, paperId)) {
        choosePaper(block, paperId);
        return false;
    }
    // Only an exact match counts, in 0.1 mm: a request for 1000 x 1480 does not match a paper
    // listed as 1480 x 1000.
    if (const PaperInfo* sized = paperOfSize(papers, width, length)) {
        choosePaper(block, sized->id);
        return false;
    }
    // Without a user size on offer, the block keeps its previous paper.
    if (!listsPaper(papers, PaperUser))
        return false;
    block.setPaperSize(PaperUser);
    block.setPaperWidth(static_cast<std::int16_t>(width));
    block.setPaperLength(static_cast<std::int16_t>(length));
    block.addFields(UserSizeFields);
    return true;
}

} // namespace

void LockPrinterDevMode(TPrinterDevModeRec& Rec) {
    PrinterService& printer = printerService();
    // A printer holding no block is selected again at its own index before its block is read.
    if (printer.hasPrinter() && !printer.devMode())
        printer.setPrinterIndex(printer.printerIndex());
    const PrinterNames names = printer.names();
    Rec.Device = names.Device;
    Rec.Driver = names.Driver;
    Rec.Port = names.Port;
    Rec.DevMode = printer.devMode();
}

void UnlockPrinterDevMode(TPrinterDevModeRec& Rec, bool Apply) {
    if (Apply && Rec.DevMode) {
        PrinterService& printer = printerService();
        // If the merge gives nothing, the printer keeps its block and the edits are lost.
        if (std::optional<DevModeBlock> merged = printer.mergeDevMode(Rec.Device, *Rec.DevMode))
            printer.setPrinter(Rec.Device, std::move(merged));
    }
    Rec.DevMode.reset();
}

void SetPrinterPaper(std::int16_t PaperId, std::int16_t Orientation, std::int32_t Width,
                     std::int32_t Length) {
    TPrinterDevModeRec rec;
    LockPrinterDevMode(rec);
    if (!rec.DevMode)
        return;
    const std::vector<PaperInfo> papers = printerService().papers(rec.Device);
    // A scale of 100 prints unscaled.
    rec.DevMode->setScale(100);
    rec.DevMode->setOrientation(Orientation);
    const bool userSize = choosePaperFor(*rec.DevMode, papers, PaperId, Width, Length);
    UnlockPrinterDevMode(rec, true);
    if (!userSize)
        return;

    // The second lock reads what the printer took after the merge. For example, a request for 1000
    // x 1480 that comes back as 2100 x 2970 counts as dropped, so the first listed paper is chosen
    // and applied. papers cannot be empty here, because the user size is only chosen from a listed
    // paper.
    LockPrinterDevMode(rec);
    const bool dropped = rec.DevMode->paperWidth() != Width || rec.DevMode->paperLength() != Length;
    if (dropped)
        choosePaper(*rec.DevMode, papers.front().id);
    UnlockPrinterDevMode(rec, dropped);
}

void GetPrinterPaperInfo(QString& PrinterName, QString& PaperName, std::int32_t& Orientation) {
    TPrinterDevModeRec rec;
    LockPrinterDevMode(rec);
    if (!rec.DevMode)
        return;
    const std::vector<PaperInfo> papers = printerService().papers(rec.Device);
    // The printer name is also set only when the printer lists papers.
    if (!papers.empty()) {
        PrinterName = rec.Device.trimmed();
        const auto found = std::find_if(papers.begin(), papers.end(), [&](const PaperInfo& paper) {
            return paper.id == rec.DevMode->paperSize();
        });
        if (found != papers.end())
            PaperName = found->name.trimmed();
    }
    // The orientation is reported even when no papers are listed.
    Orientation = rec.DevMode->orientation();
    UnlockPrinterDevMode(rec, false);
}
