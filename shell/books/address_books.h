#pragma once

struct ProgramState;

// The address books of the data folder: each subfolder of AdrsFolder holding an address-book
// table. AdrsMng.ini beside them gives their order; AdrsOp.ini carries deletions and renamings
// of books that wait for the next start, when no book is open.
inline constexpr const char* BookOrderFileName = "AdrsMng.ini";
inline constexpr const char* PendingOperationsFileName = "AdrsOp.ini";
inline constexpr const char* GroupNamesFileName = "Group.dat";

// Rebuilds AddressBooks (CurrentBook becomes -1). At start the pending deletions and renamings
// are carried out first; otherwise books are listed with their pending states.
void EnumerateAddressBooks(ProgramState& state, bool atStart);

// Reads the current book's Group.dat into GroupNames.
void LoadGroupNames(ProgramState& state);

// Writes the order of AddressBooks to AdrsMng.ini; nothing while there are no books.
void SaveBookOrder(const ProgramState& state);
