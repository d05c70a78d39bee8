#pragma once

#include <QByteArray>
#include <QImage>
#include <memory>
#include <optional>
#include <qrencode.h>
#include <vector>

// The modules of a QR code, read from the encoder or from a picture of it, row by row: true for a
// dark module. The tests that use it link libqrencode.
struct QRSymbolModules {
    int width = 0;
    std::vector<bool> modules;
};

// The symbol the encoder makes of the bytes at level M, kanji in Kanji mode, as the QR control
// stand-in does; nothing when no symbol holds them.
inline std::optional<QRSymbolModules> encodedQRSymbol(const QByteArray& data) {
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_M, QR_MODE_KANJI, 1), QRcode_free);
    if (!code)
        return std::nullopt;
    QRSymbolModules symbol{code->width, {}};
    for (int i = 0; i < code->width * code->width; ++i)
        symbol.modules.push_back((code->data[i] & 1) != 0);
    return symbol;
}

// The modules of a symbol picture with a quiet zone of four modules, each `pixels` square,
// read at their centres. Only the symbol itself, quiet zone left out.
inline std::vector<bool> pictureModules(const QImage& picture, int pixels, int width) {
    std::vector<bool> modules;
    for (int row = 0; row < width; ++row)
        for (int column = 0; column < width; ++column)
            modules.push_back(qGray(picture.pixel((column + 4) * pixels + pixels / 2,
                                                  (row + 4) * pixels + pixels / 2)) < 128);
    return modules;
}
