#pragma once

#include "base/ansi_string.h"
#include "common/data/pending_renames.h"

#include <QString>

class IniFile;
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

// AdrsOp.ini's rename entries as they stand, those naming no plain folder name left out; a
// file of the previous version may hold a chain of them for one book.
PendingRenames ReadRenameEntries(const ProgramState& state);
// The renames waiting in AdrsOp.ini, one per book, as the next start carries them out (a book
// waiting for deletion has none).
PendingRenames ReadPendingRenames(const ProgramState& state);
// Puts the renames in place of AdrsOp.ini's [RENAME] in `ini`, as entries that carry them out in
// their order.
void WritePendingRenames(IniFile& ini, const ProgramState& state, const PendingRenames& renames);

// Reads the current book's Group.dat into GroupNames.
void LoadGroupNames(ProgramState& state);

// Writes the order of AddressBooks to AdrsMng.ini; nothing while there are no books. False when
// the file could not be written: it keeps what it held.
[[nodiscard]] bool SaveBookOrder(const ProgramState& state);
// The message telling that AdrsMng.ini could not be written, naming the file and why.
QString BookOrderUnsavedMessage(const ProgramState& state);

// Why the file `file` beside the books cannot be written, as far as the file system tells. Where
// a listed book's folder stands in its place (the previous version let a book be named so), the
// reason names that book and what frees the file.
QString BookFileUnwritableReason(const ProgramState& state, const char* file);

// A book of the previous version may bear the name of a file the program keeps beside the
// books; its folder then stands where the file should be, and nothing can be recorded there
// until the folder is renamed, which is done at once (the book is not open). One move of the
// whole folder: false when it could not be moved, or when a folder of the new name exists.
bool RenameBookFolderNow(const ProgramState& state, const AnsiString& folder,
                         const AnsiString& newFolder);
