#pragma once

#include <QString>
#include <QStringList>

// Outside programs are started from a program path and an argument list, never through a
// shell, so no text of a record or a setting can change what runs.

// The working folder a caller asks for: trimmed; "@" stands for the folder of `program`
// (empty when the program is named without a folder). A folder that does not exist gives the
// empty text, so the program inherits ours.
QString resolveWorkingFolder(const QString& requested, const QString& program);

// Starts the program in the working folder. Unless noWait, the user interface keeps running
// while it waits for the program to end, and the answer is its exit code (-1 when it
// crashed); with noWait the answer is 0 once it has started. A program that cannot start
// answers the system error number (ENOENT when it is missing, EACCES when it may not be run,
// ENOEXEC otherwise).
int RunProgramAndWait(const QString& program, const QStringList& arguments,
                      const QString& workFolder, bool noWait);

// Opens a file as the desktop would: a program is run with the arguments (waiting for it
// without running the user interface, unless noWait), any other file is handed to its
// associated application. "@" as the folder stands for the file's own folder. Answers 0, or
// the system error number when it could not be opened.
int ShellOpenAndWait(const QString& file, const QStringList& arguments, const QString& folder,
                     bool noWait);
