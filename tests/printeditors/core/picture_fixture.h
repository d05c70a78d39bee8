#pragma once

#include "layoutobjects/imaging/bitmap_file.h"
#include "layoutobjects/imaging/jpeg_image.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

// Picture files made for a test in a folder of its own.
class PictureFiles {
public:
    static QImage picture(int width, int height) {
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(QColor(40, 120, 200));
        return image;
    }

    // A JPEG file whose JFIF segment gives these density units and X density.
    QString jpeg(const QString& name, int width, int height, int units, int density) {
        QByteArray bytes = EncodeJpeg(picture(width, height), 80);
        bytes[13] = static_cast<char>(units);
        bytes[14] = static_cast<char>(density >> 8);
        bytes[15] = static_cast<char>(density & 0xFF);
        return write(name, bytes);
    }
    // A bitmap file with the 40-byte information header and this horizontal resolution.
    QString bitmap(const QString& name, int width, int height, std::int32_t pixelsPerMetre) {
        QByteArray bytes = WriteBitmapFile(picture(width, height));
        qToLittleEndian(pixelsPerMetre, bytes.data() + 38);
        return write(name, bytes);
    }
    // A bitmap file with the 12-byte header of the first bitmap format, which gives no
    // resolution.
    QString coreBitmap(const QString& name, int width, int height) {
        const int rowBytes = (width * 3 + 3) / 4 * 4;
        QByteArray bytes(26 + rowBytes * height, '\0');
        bytes[0] = 'B';
        bytes[1] = 'M';
        qToLittleEndian<quint32>(static_cast<quint32>(bytes.size()), bytes.data() + 2);
        qToLittleEndian<quint32>(26, bytes.data() + 10);
        qToLittleEndian<quint32>(12, bytes.data() + 14);
        qToLittleEndian<quint16>(static_cast<quint16>(width), bytes.data() + 18);
        qToLittleEndian<quint16>(static_cast<quint16>(height), bytes.data() + 20);
        qToLittleEndian<quint16>(1, bytes.data() + 22);
        qToLittleEndian<quint16>(24, bytes.data() + 24);
        return write(name, bytes);
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

private:
    QTemporaryDir folder_;
};
