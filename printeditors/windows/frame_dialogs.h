#pragma once

#include "printeditors/core/frames/frame_adding.h"

class QWidget;

// The frame commands' dialogs as the editor shows them: created with the editor as owner,
// centred over it and shown modally; Cancel answers nothing, any other close is OK.
class TEditorFrameDialogs : public TFrameDialogs {
public:
    explicit TEditorFrameDialogs(QWidget* owner) : owner_(owner) {}

    std::optional<TWordEditAnswer> EditWords(std::uint8_t direction,
                                             const TWordRect* edited) override;
    std::unique_ptr<TFigureRect> EditFigure(const TFigureRect& figure) override;
    std::unique_ptr<TQRCodeRect> EditQRCode(const TQRCodeRect& code) override;

private:
    QWidget* owner_;
};
