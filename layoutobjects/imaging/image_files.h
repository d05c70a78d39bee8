#pragma once

#include "layoutobjects/imaging/jpeg_image.h"

#include <QImage>
#include <QString>
#include <optional>
#include <variant>

// A picture loaded from a file: a 24-bit bitmap (Format_RGB888) or a JPEG picture with the
// bytes it was read from.
using TGraphic = std::variant<QImage, TJpegImage>;

// Resolution that stands for "unknown".
constexpr int UnknownDpi = 72;

namespace ImageKind {
constexpr int Unknown = -1;
constexpr int Bitmap = 1;
constexpr int Jpeg = 2;
} // namespace ImageKind

// The kind the file name's extension promises: ".bmp", ".jpg" or ".jpeg" in any case.
int ImageFileKind(const QString& fileName);

// Loads a picture file whose extension promises a picture; what it holds decides how it is
// read: "BM" as a bitmap, FF D8 as a JPEG stream. Nothing for another extension (the file is
// not opened and dpi is left alone), for other content, for a picture that cannot be decoded
// and for one without pixels. dpi receives the file's horizontal resolution, UnknownDpi when it
// gives none that is positive. A file that cannot be opened raises EInOutError.
std::optional<TGraphic> LoadImageFileWithDpi(const QString& fileName, int& dpi);

// The resolution a bitmap file's 40-byte information header gives, UnknownDpi otherwise.
int BitmapFileDpi(const QByteArray& file);
// The X density of a JPEG stream's APP0 segment, read as dots per inch for units 1 and 2;
// UnknownDpi for units 0 (an aspect ratio only) and when the stream has none that is positive.
int JpegFileDpi(const QByteArray& file);
