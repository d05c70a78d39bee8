/*
 * Shows the Qt font dialog, or asks the installed responder instead. setFontDialogResponder swaps
 * the responder and returns the old one, so a caller can restore it.
 */
#include "common/app/font_dialog.h"

#include <QFontDialog>
#include <utility>

namespace {

FontDialogResponder* installedFontResponder = nullptr;

std::optional<QFont> showRealDialog(const FontDialogRequest& request) {
    QFontDialog dialog(request.font, request.owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // Anything but OK gives no font.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

} // namespace

FontDialogResponder* setFontDialogResponder(FontDialogResponder* responder) {
    return std::exchange(installedFontResponder, responder);
}

std::optional<QFont> ShowFontDialog(const FontDialogRequest& request) {
    return installedFontResponder ? installedFontResponder->chooseFont(request)
                                  : showRealDialog(request);
}
