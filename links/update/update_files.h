#pragma once

#include "links/update/update_manifest.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The files the update check writes into its update folder and reads from the program folder.

// "updateinfo.dat", the updater's instruction file, written anew: [APP] with the product
// title, the program to start again, its ident and Run; one [FILEn] per downloaded entry, with
// the manifest's path and version beside the updater's keys. DateTime is
// "yyyy/mm/dd hh:nn:ss" whatever the locale. False when it could not be written.
bool writeUpdateInfo(const QString& updateFolder, const std::vector<TUpdateFileEntry>& entries,
                     bool restart, const QString& programPath);

// "upderr.dat": the failure code between two rules, an empty line, then what was received.
bool writeUpdateError(const QString& updateFolder, int code, const QByteArray& received);

// "runapp.log": the error number of a failed updater start.
void writeRunAppLog(const QString& updateFolder, int error);

// The file version of a program file as the build recorded it in "versions.ini" of the program
// folder ("%d.%d.%d.%d"); empty when none is recorded. relativePath uses "/".
QString localFileVersion(const QString& exeFolder, const QString& relativePath);
