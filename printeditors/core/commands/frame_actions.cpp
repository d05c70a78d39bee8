#include "printeditors/core/commands/frame_actions.h"

#include "printeditors/core/fill/sender_actions.h"
#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"

std::optional<TFrameSettings> FrameSettingsOf(std::uint8_t kind) {
    switch (kind) {
    case 10:
        return TFrameSettings::Illust;
    case 11:
        return TFrameSettings::Word;
    case 12:
        return TFrameSettings::Figure;
    case 13:
        return TFrameSettings::QRCode;
    case SenderBlockKind:
        return TFrameSettings::Sender;
    default:
        return std::nullopt;
    }
}

TFrameActionsShown FrameActionsShown(const TEditorPage& page) {
    TFrameActionsShown shown;
    const TDrawRect* current = page.CurrentFrame();
    if (!current)
        return shown;
    const std::uint8_t kind = current->GetKind();
    shown.illustSet = kind == 10;
    shown.wordEdit = kind == 11;
    shown.wordSet = kind == 11;
    shown.figureSet = kind == 12;
    shown.qrCodeSet = kind == 13;
    if (page.profile().hasSenderBlock) {
        const bool block = kind == SenderBlockKind;
        shown.senderSet = block;
        shown.detail = block;
        shown.dataForm = block;
        shown.senderLayout = block;
    }
    return shown;
}

TContextMenuShown ContextMenuShown(const TEditorPage& page) {
    TContextMenuShown shown;
    const TDrawRect* current = page.CurrentFrame();
    const std::uint8_t kind = current ? current->GetKind() : 0;
    const bool picture = current && kind == 10;
    if (page.profile().kind == TPrintDataKind::Design) {
        shown.newFrameItems = !current;
        shown.illust = !current;
        shown.illustDefault = picture;
        shown.senderBlockItems = current && kind == SenderBlockKind;
        shown.viewSet = current ? FrameSettingsOf(kind) : std::nullopt;
        return shown;
    }
    const bool freeFrame = current && IsFreeFrameKind(kind);
    shown.fixedFrameItems = !freeFrame;
    shown.illust = picture;
    shown.illustDefault = picture;
    shown.viewSet = freeFrame ? FrameSettingsOf(kind) : std::nullopt;
    if (IsLabelEditor(page.profile().kind)) {
        shown.editDataEnabled = page.PrintTarget == TPrintTarget::RecipientOnly;
        shown.senderEditEnabled = LabelSenderEditEnabled(page);
    }
    return shown;
}
