#pragma once

#include <QString>

// What the program writes into the folders of its safety copies, so that it knows them again:
// the folders it works in while a copy is made or an earlier one goes, and the safety folders it
// chose a name for itself (see also held_safety_copies.h). No such file is part of the backup
// layout, so a restore never copies one into a data folder.

// A work folder holds this file with its own name in it: a folder the user made, or a copy of
// one of the program's folders under another name, does not name itself so.
inline constexpr const char* WorkFolderMarkFile = "Zelmot215.work";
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
