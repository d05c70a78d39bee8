#pragma once

#include "layoutobjects/printdata/print_kinds.h"

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

// One document of a kind's folder as the open and save dialogs list it.
struct TPrintDataEntry {
    QString Title; // the file name without extension
    QString Date;  // the modification day, "yyyy/MM/dd"
};

// The documents of the folder: every file with the kind's extension whose first bytes are the
// kind's complemented magic, sorted by path without regard to case. A file that cannot be
// opened or is shorter than the magic is no document of the kind.
std::vector<TPrintDataEntry> ListPrintDataFiles(const QString& folder, TPrintDataKind kind);

// folder + title + the kind's extension.
QString PrintDataPath(const QString& folder, const QString& title, TPrintDataKind kind);

// The thumbnail a document keeps behind its header. Nothing when the file cannot be read, its
// length field is negative or larger than what the file still holds (nothing is allocated for
// it then), or the bytes are no picture the JPEG decoder takes.
std::optional<QImage> ReadPrintDataThumbnail(const QString& path, TPrintDataKind kind);
