// Stand-in of the other party's QR code control: one symbol at a time built from CP932 data at
// error-correction level M (kanji in Kanji mode), written as a 1-bit bitmap file with a quiet
// zone of 4 modules, and measured in millimetres at the rendering resolution.
#include "outside/bitmaps/mono_bitmap_file.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <qrencode.h>
#include <string>

#define QR_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

constexpr int QuietModules = 4;

struct Control {
    int cellUnit = 96;
    int cellPitch = 3;
    std::uint32_t foreColor = 0;
    std::uint32_t backColor = 0xFFFFFF;
    std::string data;
    // The built symbol: its modules and the module size in pixels; empty when there is none.
    std::unique_ptr<MonoPicture> picture;
    int resolution = 96;
};

struct QRcodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

// The picture of a symbol: 4 light modules around it, each module Pixels square.
std::unique_ptr<MonoPicture> drawSymbol(const QRcode& code, int pixels) {
    const int modules = code.width + 2 * QuietModules;
    auto picture = std::make_unique<MonoPicture>(modules * pixels, modules * pixels);
    for (int row = 0; row < code.width; ++row)
        for (int column = 0; column < code.width; ++column) {
            if ((code.data[row * code.width + column] & 1) == 0)
                continue;
            for (int y = 0; y < pixels; ++y)
                for (int x = 0; x < pixels; ++x)
                    picture->at((column + QuietModules) * pixels + x,
                                (row + QuietModules) * pixels + y) = 1;
        }
    return picture;
}

float millimetres(const Control& control, int pixels) {
    return static_cast<float>(pixels) / static_cast<float>(control.resolution) * 25.4F;
}

} // namespace

QR_ENTRY void* QrCreate() {
    return new Control;
}

QR_ENTRY void QrDestroy(void* control) {
    delete static_cast<Control*>(control);
}

QR_ENTRY void QrSetCellUnit(void* control, std::int16_t value) {
    static_cast<Control*>(control)->cellUnit = value;
}

QR_ENTRY void QrSetCellPitch(void* control, std::int16_t value) {
    static_cast<Control*>(control)->cellPitch = value;
}

QR_ENTRY void QrSetForeBColor(void* control, std::uint32_t color) {
    static_cast<Control*>(control)->foreColor = color;
}

QR_ENTRY void QrSetForeWColor(void* control, std::uint32_t color) {
    static_cast<Control*>(control)->backColor = color;
}

QR_ENTRY void QrSetData(void* control, const char* bytes, std::int32_t length) {
    static_cast<Control*>(control)->data.assign(bytes,
                                                static_cast<std::size_t>(std::max(length, 0)));
}

// Builds the symbol; data too long for any symbol (or none at all) leaves no symbol.
QR_ENTRY void QrRefresh(void* control) {
    auto& c = *static_cast<Control*>(control);
    c.picture.reset();
    c.resolution = c.cellUnit > 0 ? c.cellUnit : 96;
    if (c.data.empty() || c.data.find('\0') != std::string::npos)
        return;
    const std::unique_ptr<QRcode, QRcodeFree> code(
        QRcode_encodeString(c.data.c_str(), 0, QR_ECLEVEL_M, QR_MODE_KANJI, 1));
    if (!code)
        return;
    const int pixels =
        std::max(1, static_cast<int>(std::lround(c.cellPitch * c.resolution / 96.0)));
    c.picture = drawSymbol(*code, pixels);
}

// Writes the symbol as a bitmap file; no file without a symbol. 0 when written.
QR_ENTRY std::int16_t QrSavePicture(void* control, std::int32_t, const char* path, std::int16_t) {
    const auto& c = *static_cast<Control*>(control);
    if (!c.picture || path == nullptr)
        return -1;
    return WriteMonoBitmapFile(path, *c.picture, c.resolution) ? 0 : -1;
}

QR_ENTRY float QrImageHeight(void* control) {
    const auto& c = *static_cast<Control*>(control);
    return c.picture ? millimetres(c, c.picture->height) : 0.0F;
}

QR_ENTRY float QrImageWidth(void* control) {
    const auto& c = *static_cast<Control*>(control);
    return c.picture ? millimetres(c, c.picture->width) : 0.0F;
}
