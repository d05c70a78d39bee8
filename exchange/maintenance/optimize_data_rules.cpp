/*
 * Carries out the optimisation without widgets: once the open book is found, it makes a safety
 * copy that covers that book and the sender table, then packs both tables through helpers that
 * open each one exclusively with PackTable as the per-table step.
 */
#include "exchange/maintenance/optimize_data_rules.h"

#include "common/app/program_state.h"
#include "common/data/data_module.h"
#include "exchange/maintenance/maintenance_steps.h"
#include "platform/table/table.h"

TOptimizeDataRules::TOptimizeDataRules(const ProgramState& state)
    : PackTable([](Table& table) { table.pack(); }), state_(state) {}

MaintenanceOutcome TOptimizeDataRules::Optimize() {
    const AddressBookEntry* book = OpenBookEntry(state_);
    if (!book || !MakeSafetyCopy(state_, OptimizeSafetyFolder, book, true))
        return MaintenanceOutcome::SafetyCopyFailed;
    const bool bookPacked = WithOpenBookExclusive(book->Folder, PackTable);
    // The sender is packed even when the book failed; either failure gives Failed.
    const bool senderPacked = PackSender();
    return bookPacked && senderPacked ? MaintenanceOutcome::Done : MaintenanceOutcome::Failed;
}

// Opening the shared sender table first creates it when it does not exist yet.
bool TOptimizeDataRules::PackSender() {
    if (!DMZelmot215)
        return false;
    const bool opened = DMZelmot215->OpenSenderTable();
    DMZelmot215->CloseSenderTable();
    // Only the side effect of opening matters here, so the table is closed again at once.
    return opened && WithExclusiveSender(PackTable);
}
