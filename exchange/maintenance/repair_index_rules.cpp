/*
 * Rules behind the index repair, read from the shared program state. Books marked DeletePending
 * are left out of every list and lookup, and names are compared as toWide gives them. Repair
 * resolves the chosen name to an AddressBooks index, copies only what it will repair, then
 * rebuilds the book's indexes and the sender's.
 */
#include "exchange/maintenance/repair_index_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "exchange/maintenance/maintenance_steps.h"
#include "platform/table/table.h"

namespace {

bool listed(const AddressBookEntry& book) {
    return book.State != AddressBookEntry::DeletePending;
}

} // namespace

TRepairIndexRules::TRepairIndexRules(const ProgramState& state)
    : RebuildIndexes([](Table& table) { table.repairIndexes(); }), state_(state) {}

QStringList TRepairIndexRules::BookNames() const {
    QStringList names;
    for (const AddressBookEntry& book : state_.AddressBooks) {
        if (listed(book))
            names << toWide(book.Name);
    }
    return names;
}

int TRepairIndexRules::OpenBookRow() const {
    const AddressBookEntry* open = OpenBookEntry(state_);
    if (!open || !listed(*open))
        return -1;
    // Counts only listed books before the open one: with A, B (deleting) and C open, C is row 1.
    int row = 0;
    for (const AddressBookEntry& book : state_.AddressBooks) {
        if (&book == open)
            return row;
        if (listed(book))
            ++row;
    }
    return -1;
}

int TRepairIndexRules::bookIndex(const QString& name) const {
    for (std::size_t i = 0; i < state_.AddressBooks.size(); ++i) {
        const AddressBookEntry& book = state_.AddressBooks[i];
        if (listed(book) && toWide(book.Name) == name)
            return static_cast<int>(i);
    }
    return -1;
}

MaintenanceOutcome TRepairIndexRules::Repair(const std::optional<QString>& book, bool sender) {
    // Cleared first, so a failed or book-less run never reports the open book.
    repairedOpenBook_ = false;
    const int index = book ? bookIndex(*book) : -1;
    const AddressBookEntry* entry =
        index >= 0 ? &state_.AddressBooks[static_cast<std::size_t>(index)] : nullptr;
    // A name no longer listed fails before any copy is made.
    if (book && !entry)
        return MaintenanceOutcome::Failed;
    if (!MakeSafetyCopy(state_, RepairSafetyFolder, entry, sender))
        return MaintenanceOutcome::SafetyCopyFailed;
    bool done = true;
    if (entry) {
        repairedOpenBook_ = index == state_.CurrentBook;
        done = repairedOpenBook_ ? WithOpenBookExclusive(entry->Folder, RebuildIndexes)
                                 : WithExclusiveBook(entry->Folder, RebuildIndexes);
    }
    if (sender)
        done = WithExclusiveSender(RebuildIndexes) && done;
    return done ? MaintenanceOutcome::Done : MaintenanceOutcome::Failed;
}
