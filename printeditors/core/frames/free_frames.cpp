/*
 * Makes an empty free frame of the kind asked for, giving a QR code frame the settings folder to
 * work in; any other kind yields a null pointer, so a caller has to check the result.
 */
#include "printeditors/core/frames/free_frames.h"

#include "layoutobjects/objects/figure_rect.h"
#include "layoutobjects/objects/illust_rect.h"
#include "layoutobjects/objects/qr_code_rect.h"
#include "layoutobjects/objects/word_rect.h"

std::unique_ptr<TDrawRect> NewFreeFrame(TFrameKind kind, const QString& settingsFolder) {
    switch (kind) {
    case TFrameKind::Picture:
        return std::make_unique<TIllustRect>();
    case TFrameKind::Text:
        return std::make_unique<TWordRect>();
    case TFrameKind::Figure:
        return std::make_unique<TFigureRect>();
    case TFrameKind::QRCode: {
        auto code = std::make_unique<TQRCodeRect>();
        code->WorkFolder = settingsFolder;
        return code;
    }
    default:
        return nullptr;
    }
}
