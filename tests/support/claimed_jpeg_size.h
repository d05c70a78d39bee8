#pragma once

#include <QByteArray>

// The JPEG stream with the picture size in its frame header replaced: a small file whose header
// claims a huge picture, as a damaged or hostile file does. Unchanged when it has no frame
// header (baseline or progressive).
inline QByteArray withClaimedJpegSize(QByteArray jpeg, int width, int height) {
    for (qsizetype at = 2; at + 9 < jpeg.size();) {
        if (static_cast<uchar>(jpeg[at]) != 0xFF)
            break;
        const auto marker = static_cast<uchar>(jpeg[at + 1]);
        if (marker == 0xC0 || marker == 0xC2) {
            // Marker 2, length 2, precision 1, then height and width, big-endian.
            jpeg[at + 5] = static_cast<char>(height >> 8);
            jpeg[at + 6] = static_cast<char>(height & 0xFF);
            jpeg[at + 7] = static_cast<char>(width >> 8);
            jpeg[at + 8] = static_cast<char>(width & 0xFF);
            break;
        }
        at += 2 + (static_cast<uchar>(jpeg[at + 2]) << 8 | static_cast<uchar>(jpeg[at + 3]));
    }
    return jpeg;
}
