#pragma once

#include "layoutobjects/printdata/print_kinds.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// A document of the kind as the editors write it, as far as the open and save dialogs read it:
// magic, version, a zero header and the thumbnail; `length` overrides the stored length.
void writePrintDataFile(const QString& path, TPrintDataKind kind, const QByteArray& thumbnail,
                        std::optional<std::int32_t> length = std::nullopt);

// A small JPEG picture of the given size.
QByteArray sampleThumbnail(int width, int height);

// A fresh data folder with the kind's folder created; returns the kind's folder.
QString freshPrintDataFolder(TPrintDataKind kind);
