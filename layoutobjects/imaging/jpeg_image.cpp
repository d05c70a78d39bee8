#include "layoutobjects/imaging/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back to
// the call that started the work; nothing with a destructor lives between the two.
struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings about damaged but readable data are not shown to anybody.
void keepQuiet(j_common_ptr) {}

// For the decompressor and the compressor alike.
template <typename Info> void installErrorManager(ErrorManager& errors, Info& info) {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpBack;
    errors.manager.output_message = keepQuiet;
}

// Adobe writes CMYK JPEG inverted: a sample of 255 is no ink.
void cmykToRgb(const JSAMPLE* cmyk, uchar* rgb, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const int black = cmyk[3];
        for (int channel = 0; channel < 3; ++channel) {
            rgb[channel] = static_cast<uchar>(cmyk[channel] * black / 255);
        }
    }
}

// Decodes into `picture`; false (and `picture` untouched or null) on any failure.
bool decode(const QByteArray& data, QImage& picture) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    installErrorManager(errors, info);
    jpeg_create_decompress(&info);
    JSAMPLE* volatile cmykRow = nullptr;
    if (setjmp(errors.jump)) {
        std::free(cmykRow);
        jpeg_destroy_decompress(&info);
        picture = QImage();
        return false;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // Checked before decompression starts: libjpeg allocates for the whole picture from there.
    if (!PictureSizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.scale_num = 1;
    info.scale_denom = 1;
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    picture = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                     QImage::Format_RGB888);
    if (picture.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (cmyk) {
        cmykRow = static_cast<JSAMPLE*>(std::malloc(std::size_t{info.output_width} * 4));
    }
    while (info.output_scanline < info.output_height) {
        uchar* line = picture.scanLine(static_cast<int>(info.output_scanline));
        JSAMPROW row = cmyk ? static_cast<JSAMPROW>(cmykRow) : line;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk) {
            cmykToRgb(row, line, info.output_width);
        }
    }
    jpeg_finish_decompress(&info);
    std::free(cmykRow);
    jpeg_destroy_decompress(&info);
    return true;
}

// Encodes into a buffer that libjpeg allocates; the caller frees it. libjpeg replaces the
// buffer while it grows and hands the last one back only at the end, so after a failure while
// writing (out of memory) the caller's pointer is stale: it is cleared and the memory left.
bool encode(const QImage& rgb, int quality, unsigned char*& buffer, unsigned long& size) {
    jpeg_compress_struct info;
    ErrorManager errors;
    installErrorManager(errors, info);
    jpeg_create_compress(&info);
    volatile bool writing = false;
    if (setjmp(errors.jump)) {
        if (writing) {
            buffer = nullptr;
        }
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    info.dct_method = JDCT_ISLOW;
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    writing = true;
    while (info.next_scanline < info.image_height) {
        // libjpeg reads the row only; its interface lacks const.
        JSAMPROW row = const_cast<uchar*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool PictureSizeAllowed(qint64 width, qint64 height) {
    if (width <= 0 || height <= 0 || width > MaxPictureBytes || height > MaxPictureBytes)
        return false;
    const qint64 rowBytes = (3 * width + 3) / 4 * 4;
    return rowBytes * height <= MaxPictureBytes;
}

std::optional<TJpegImage> TJpegImage::fromData(QByteArray data) {
    QImage picture;
    if (data.isEmpty() || !decode(data, picture) || picture.isNull()) {
        return std::nullopt;
    }
    return TJpegImage(std::move(data), std::move(picture));
}

QByteArray EncodeJpeg(const QImage& picture, int quality) {
    if (picture.isNull()) {
        return {};
    }
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool encoded = encode(rgb, quality, buffer, size);
    QByteArray result;
    if (encoded) {
        result = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    }
    std::free(buffer);
    return result;
}
