#pragma once

#include <QFont>
#include <optional>

class QWidget;

// The font dialog behind one seam: while a responder is installed (setFontDialogResponder, see
// common/app/seam_guard.h) no dialog shows and the responder answers.

struct FontDialogRequest {
    QWidget* owner = nullptr;
    QFont font;
};

class FontDialogResponder {
public:
    virtual ~FontDialogResponder() = default;
    // The chosen font, or nothing for Cancel.
    virtual std::optional<QFont> chooseFont(const FontDialogRequest& request) = 0;
};

// Installs a responder (nullptr restores the real dialog). Returns the previous one.
FontDialogResponder* setFontDialogResponder(FontDialogResponder* responder);

std::optional<QFont> ShowFontDialog(const FontDialogRequest& request);
