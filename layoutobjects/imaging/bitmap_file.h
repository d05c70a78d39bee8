#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

class LittleEndianReader;

// Windows bitmap files as records embed them.

// The picture as a bitmap file image: file header, 40-byte information header, 24 bits per
// pixel, rows bottom-up, each padded with zeros to a multiple of 4 bytes; bfSize is the exact
// length. Empty for a null picture.
QByteArray WriteBitmapFile(const QImage& picture);

// Reads one bitmap file image from the reader: its length is the file header's bfSize, bounded
// by what remains. The picture is converted to Format_RGB888. Nothing when the bytes are short
// or are not a bitmap the decoder reads; the reader then stands anywhere inside them.
std::optional<QImage> ReadBitmapFile(LittleEndianReader& reader);
