/*
 * Recognises picture files by their extension, reads them whole, and loads them as 24-bit bitmaps
 * or JPEG pictures along with their horizontal resolution. LoadImageFileWithDpi checks the
 * extension first. The first two bytes then pick the reader: BitmapFileDpi and loadBitmap for
 * "BM", JpegFileDpi and loadJpeg for FF D8. A resolution that is missing, unreadable or not
 * positive becomes UnknownDpi.
 */
#include "layoutobjects/imaging/image_files.h"

#include "base/exceptions.h"
#include "base/little_endian.h"
#include "common/text/text_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <string_view>

namespace {

// The information header's size field follows the 14-byte file header. The horizontal
// pixels-per-metre field sits 24 bytes into that header, at 14 + 24 = 38.
constexpr std::size_t BitmapInfoHeaderSizeAt = 14;
constexpr std::size_t BitmapXPelsPerMeterAt = 38;
constexpr std::int32_t BitmapInfoHeaderSize = 40;

// Reads the high byte first. It gives nothing when fewer than two bytes remain at or after at,
// which is how the marker walk stops at the end of the data.
std::optional<int> bigEndian16(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || bytes.size() - at < 2) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(bytes[at]) << 8 | static_cast<std::uint8_t>(bytes[at + 1]);
}

// Negative or zero resolutions say nothing usable about the picture.
int knownDpiOr72(std::int64_t dpi) {
    // Values of zero or below become UnknownDpi.
    return dpi > 0 ? static_cast<int>(dpi) : UnknownDpi;
}

bool startsWith(const QByteArray& bytes, char first, char second) {
    return bytes.size() >= 2 && bytes[0] == first && bytes[1] == second;
}

QByteArray readWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EInOutError(QStringLiteral("ファイル \"%1\" を開けません。").arg(fileName));
    }
    return file.readAll();
}

std::optional<TGraphic> loadBitmap(const QByteArray& file) {
    const QImage picture = QImage::fromData(file, "BMP");
    if (picture.isNull()) {
        return std::nullopt;
    }
    // Whatever depth the file had, every bitmap graphic ends up as Format_RGB888.
    return TGraphic(picture.convertToFormat(QImage::Format_RGB888));
}

std::optional<TGraphic> loadJpeg(const QByteArray& file) {
    std::optional<TJpegImage> jpeg = TJpegImage::fromData(file);
    if (!jpeg) {
        return std::nullopt;
    }
    return TGraphic(std::move(*jpeg));
}

} // namespace

int ImageFileKind(const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toUpper();
    if (extension == u"BMP") {
        return ImageKind::Bitmap;
    }
    if (extension == u"JPG" || extension == u"JPEG") {
        return ImageKind::Jpeg;
    }
    return ImageKind::Unknown;
}

int BitmapFileDpi(const QByteArray& file) {
    LittleEndianReader reader(
        std::string_view(file.constData(), static_cast<std::size_t>(file.size())));
    // Only files with the 40-byte information header are read. Short files and other header sizes
    // give UnknownDpi.
    if (!reader.seek(BitmapInfoHeaderSizeAt) || reader.readInt32() != BitmapInfoHeaderSize ||
        !reader.seek(BitmapXPelsPerMeterAt)) {
        return UnknownDpi;
    }
    const auto pelsPerMeter = reader.readInt32();
    if (!pelsPerMeter) {
        return UnknownDpi;
    }
    // For example, 3780 pixels per metre gives 3780 / 1000 * 25.4 = 96.012, which rounds to 96
    // dpi.
    return knownDpiOr72(RoundHalfAway(static_cast<long double>(*pelsPerMeter) / 1000 * 25.4L));
}

int JpegFileDpi(const QByteArray& file) {
    constexpr int App0 = 0xFFE0;
    // From the marker: length 2, identifier 5, version 2, then the units byte and the density.
    constexpr qsizetype App0UnitsOffset = 2 + 9;
    constexpr qsizetype App0DensityOffset = App0UnitsOffset + 1;
    // The walk starts just after the FF D8 marker. Each segment is a 2-byte marker followed by a
    // length that counts itself but not the marker. So a segment at 2 with length 100 puts the
    // next marker at 104.
    qsizetype at = 2;
    while (const auto marker = bigEndian16(file, at)) {
        if (*marker == App0) {
            // Units 0 give only the pixels' aspect ratio (1:1 is what most encoders write):
            // the resolution is unknown. Dots per inch and per centimetre read as they stand.
            if (at + App0UnitsOffset < file.size() && file[at + App0UnitsOffset] == 0)
                return UnknownDpi;
            // A density cut off by the end of the data reads as 0, which gives UnknownDpi.
            return knownDpiOr72(bigEndian16(file, at + App0DensityOffset).value_or(0));
        }
        const auto length = bigEndian16(file, at + 2);
        // A length below 2 would stand still or step back: the walk would never end.
        if (!length || *length < 2) {
            break;
        }
        at += 2 + *length;
    }
    return UnknownDpi;
}

std::optional<TGraphic> LoadImageFileWithDpi(const QString& fileName, int& dpi) {
    if (ImageFileKind(fileName) == ImageKind::Unknown) {
        return std::nullopt;
    }
    // dpi is reset before the file is read. It therefore holds UnknownDpi when reading throws or
    // when the content is neither kind.
    dpi = UnknownDpi;
    const QByteArray file = readWholeFile(fileName);
    if (startsWith(file, 'B', 'M')) {
        dpi = BitmapFileDpi(file);
        return loadBitmap(file);
    }
    if (startsWith(file, '\xFF', '\xD8')) {
        dpi = JpegFileDpi(file);
        return loadJpeg(file);
    }
    // The content decides, not the extension: a ".jpg" file that starts with "BM" still loads as a
    // bitmap.
    return std::nullopt;
}
