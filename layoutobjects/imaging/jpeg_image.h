#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// The most memory a decoded picture may take: Qt's own image readers refuse pictures above the
// same amount. A damaged or hostile header can claim any size; such a picture is refused before
// anything of that size is asked for.
constexpr qsizetype MaxPictureBytes = qsizetype{128} * 1024 * 1024;

// Whether a 24-bit picture of the size stays within MaxPictureBytes (rows padded to 4 bytes).
bool PictureSizeAllowed(qint64 width, qint64 height);

// A JPEG picture: the compressed bytes it was read from, kept verbatim so that records store
// exactly what was loaded, and the picture they decode to, 24 bits per pixel.
class TJpegImage {
public:
    // Decodes the bytes at full scale with the exact integer transform. Nothing when the bytes
    // are not a JPEG stream libjpeg can decode, the picture has no pixels or its header claims
    // more than PictureSizeAllowed.
    static std::optional<TJpegImage> fromData(QByteArray data);

    const QByteArray& data() const { return data_; }
    // Format_RGB888.
    const QImage& picture() const { return picture_; }

private:
    TJpegImage(QByteArray data, QImage picture)
        : data_(std::move(data)), picture_(std::move(picture)) {}

    QByteArray data_;
    QImage picture_;
};

// The picture as a baseline JFIF stream of the given quality (1 to 100); empty when it cannot
// be encoded.
QByteArray EncodeJpeg(const QImage& picture, int quality);
