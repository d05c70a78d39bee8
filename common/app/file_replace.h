#pragma once

#include <QString>
#include <functional>

class QIODevice;

// A user's file is replaced only by a complete new one: what is written goes to a temporary file
// beside it that takes the file's place at the end, with the old file's permissions (a new file
// gets its owner's only, as every file the program makes). When writing fails, nothing changes.

// Copies what remains of `from` to `to` in blocks; false when a read or a write fails.
bool copyDeviceContents(QIODevice& from, QIODevice& to);

// Writes FileName anew, or after its old contents when Append is set, through `write`, which
// answers false when it could not write everything. False when the new file could not be
// made, written or put in place; an exception from `write` passes on, the file unchanged.
bool replaceFileWhole(const QString& FileName, bool Append,
                      const std::function<bool(QIODevice&)>& write);
