#pragma once

#include <QString>
#include <optional>

// What the program writes into the folders of its safety copies, so that it knows them again:
// the folders it works in while a copy is made or an earlier one goes, the safety folders it
// chose a name for itself, and the copy that the book it was made of may still have to be
// brought back from. No such file is part of the backup layout, so a restore never copies one
// into a data folder.

// A work folder holds this file with its own name in it: a folder the user made, or a copy of
// one of the program's folders under another name, does not name itself so.
inline constexpr const char* WorkFolderMarkFile = "Zelmot215.work";
// A safety copy holds this file, with the name of the book it copies, while that book may still
// have to be brought back from it: the run that made the copy has not ended, or its stop told
// the user to restore the book from it.
inline constexpr const char* RestorePendingMarkFile = "Zelmot215.restore";
// A safety folder made under a name that may as well be the user's holds this file with its own
// name in it, as a work folder does.
inline constexpr const char* SafetyFolderMarkFile = "Zelmot215.copy";

// Writes the mark that makes `folder` (ending with "/") a work folder; false when it could not be
// written whole.
bool MarkWorkFolder(const QString& folder);
// The folder is a folder, reached without a link, that holds the mark naming it.
bool IsOwnWorkFolder(const QString& folder);
// Writes into `workFolder` the mark that makes it, once it has become `safetyFolder`, a safety
// folder of the program's; false when it could not be written whole.
bool MarkSafetyFolder(const QString& workFolder, const QString& safetyFolder);
// The folder is a folder, reached without a link, that holds the safety folder's mark naming it.
bool IsOwnSafetyFolder(const QString& folder);
// Removes a work folder, its mark last, so that what cannot be removed is still known as the
// program's own; true when the folder is gone.
bool RemoveWorkFolder(const QString& folder);
// Whatever is at `path` goes; a link is removed itself, never followed.
bool RemoveEntry(const QString& path);

// Writes the mark that keeps the copy in `folder` for the book; false when it could not be
// written whole.
bool MarkRestorePending(const QString& folder, const QString& book);
// The book that the copy in `folder` is kept for, or nothing when it is kept for none (a mark
// that cannot be read keeps the copy all the same, for a book of no known name).
std::optional<QString> RestorePendingBook(const QString& folder);
// The copy is kept no longer; false when its mark stays.
bool ClearRestorePending(const QString& folder);
