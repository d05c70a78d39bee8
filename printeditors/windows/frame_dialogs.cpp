/*
 * Shows the text, figure and QR code dialogs over the editor's window for the frame commands. Each
 * dialog is centred on its owner and counts as confirmed unless it is rejected. Figure and QR code
 * edits go through workingCopy and return an edited copy instead of the frame itself.
 */
#include "printeditors/windows/frame_dialogs.h"

#include "common/app/window_helpers.h"
#include "layoutobjects/objects/figure_rect.h"
#include "layoutobjects/objects/qr_code_rect.h"
#include "layoutobjects/objects/word_rect.h"
#include "printdialogs/objectdialogs/figure_setting_dialog.h"
#include "printdialogs/objectdialogs/qr_code_setting_dialog.h"
#include "printdialogs/objectdialogs/word_edit_dialog.h"

namespace {

// Shows the dialog over its owner; only Cancel counts as cancelling.
bool confirmed(QDialog& dialog, const QWidget* owner) {
    CenterFormOnOwner(&dialog, owner);
    // Any result other than Rejected, including custom done codes, counts as confirmed.
    return dialog.exec() != QDialog::Rejected;
}

// A settings dialog on a working copy of the frame: the copy as confirmed.
template <typename Dialog, typename Frame>
std::unique_ptr<Frame> workingCopy(QWidget* owner, const Frame& frame,
                                   void (Dialog::*load)(const Frame&),
                                   std::unique_ptr<Frame> Dialog::*copy) {
    Dialog dialog(owner);
    (dialog.*load)(frame);
    if (!confirmed(dialog, owner))
        return nullptr;
    // The dialog's copy is moved out, so the caller owns the edited frame; a cancelled dialog
    // gives nullptr.
    return std::move(dialog.*copy);
}

} // namespace

std::optional<TWordEditAnswer> TEditorFrameDialogs::EditWords(std::uint8_t direction,
                                                              const TWordRect* edited) {
    TWordEditDialog dialog(owner_);
    // With no edited frame the dialog starts empty for a new text and is set only with the
    // direction.
    if (edited) {
        dialog.SetLines(edited->GetLines());
        dialog.SetEditFont(edited->GetFont());
    }
    dialog.SetDirection(direction);
    if (!confirmed(dialog, owner_))
        return std::nullopt;
    // The dialog's direction is cast back to std::uint8_t to fit the answer.
    return TWordEditAnswer{dialog.GetLines(), static_cast<std::uint8_t>(dialog.GetDirection())};
}

std::unique_ptr<TFigureRect> TEditorFrameDialogs::EditFigure(const TFigureRect& figure) {
    return workingCopy(owner_, figure, &TFigureSettingDialog::LoadFrame,
                       &TFigureSettingDialog::WorkRect);
}

std::unique_ptr<TQRCodeRect> TEditorFrameDialogs::EditQRCode(const TQRCodeRect& code) {
    return workingCopy(owner_, code, &TQRCodeSettingDialog::AssignQRCode,
                       &TQRCodeSettingDialog::WorkObject);
}
