#pragma once

#include "base/ansi_string.h"

#include <functional>
#include <string_view>
#include <vector>

class IniFile;

// A book's rename that waits for the next start: the book in `folder` is to be called `name`.
// AdrsOp.ini keeps renames as "old/new" entries that are carried out one after the other; the
// previous versions wrote one entry for every rename the user made, so a book renamed twice
// stands in a chain ("Book3/R13", "R13/Old2").
struct PendingRename {
    AnsiString folder;
    AnsiString name;
};
using PendingRenames = std::vector<PendingRename>;

// What entries read in their order come to: one rename per folder. An entry renames the book
// the entries before it already call `old`, and only failing that the folder `old`, so a chain
// renames its book whether or not a folder of a name it passes through stands beside it. A book
// named back to its folder's name waits for nothing and is left out.
PendingRenames ComposeRenames(const PendingRenames& entries);

// Makes the book in `folder` wait to be called `name`: its rename changed in place, or a new
// one; none when the name is its folder's.
void SetPendingRename(PendingRenames& renames, const AnsiString& folder, const AnsiString& name);

// Whether `name` is a folder or a new name of one of the renames, letter case counting for
// nothing: a folder of that name made now would be taken for the book the entries mean.
bool NamedByRenames(const PendingRenames& renames, const AnsiString& name);

// The entries that carry the renames out one after the other and that ComposeRenames reads back
// as them, whichever version reads them: a folder is renamed only after the folder bearing its
// new name has moved away, and books that trade names pass one of them through a free folder
// name, one that `taken` leaves free and no rename names.
PendingRenames RenameSteps(const PendingRenames& renames,
                           const std::function<bool(const AnsiString&)>& taken);

// The numbered keys 1..Count of a section of AdrsOp.ini, in order, as far as the file holds them:
// the loop follows the entries present, so a damaged Count cannot keep a reader busy.
std::vector<int> NumberedKeys(const IniFile& ini, std::string_view section);

// A folder name read from AdrsOp.ini names a book only when it is one plain entry of the books'
// folder that this file system can spell: nothing read there may reach outside the books.
bool IsBookFolderName(const AnsiString& name);

// AdrsOp.ini's rename entries as they stand, in their order, those naming no book folder left
// out; a file of the previous version may hold a chain of them for one book.
PendingRenames ReadRenameEntries(const IniFile& ini);

// Puts the renames in place of AdrsOp.ini's [RENAME] in `ini`, as the entries that carry them out
// in their order (see RenameSteps; `taken` tells the folder names that stand).
void WriteRenameEntries(IniFile& ini, const PendingRenames& renames,
                        const std::function<bool(const AnsiString&)>& taken);
