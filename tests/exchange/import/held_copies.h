#pragma once

#include "common/app/program_state.h"
#include "exchange/backup/backup_layout.h"
#include "exchange/backup/held_safety_copies.h"
#include "exchange/import/file_import_rules.h"
#include "exchange/import/import_held_copies_rules.h"
#include "exchange/maintenance/maintenance_steps.h"

#include <gtest/gtest.h>
#include <optional>

// A copy of the open book in that folder of the data folder, held as a stopped run's.
inline void makeHeldCopy(const QString& folder = QString::fromLatin1(ImportSafetyFolder)) {
    const ProgramState& state = programState();
    const AddressBookEntry& open =
        state.AddressBooks.at(static_cast<std::size_t>(state.CurrentBook));
    const std::optional<BookIdentity> book =
        CountBookRun(state.AdrsFolder, LiveBookFolders(state), toWide(open.Folder));
    ASSERT_TRUE(book);
    const SafetyCopyRun run = NewSafetyCopyRun(*book, BackupBookName(open));
    ASSERT_TRUE(MakeImportSafetyCopy(state, nullptr, folder, &run));
    ASSERT_TRUE(HoldCopy(state.DataFolder, folder, run));
}

// The book whose copy in that folder ("backup.imp/") is held, by its name now, or nothing.
inline std::optional<QString> heldBook(const QString& folder) {
    for (const HeldImportSafetyCopy& copy : ChooseImportSafetyFolder(programState()).Held) {
        if (copy.Folder == folder)
            return copy.Book;
    }
    return std::nullopt;
}
