/*
 * Turns the current frame's kind into what the UI offers. It sets flags for the command toolbar's
 * frame settings commands and for the page context menu's entries, and gives the settings command
 * that a free frame or the sender block opens. Each function reads only the page's current frame
 * and its profile.
 */
#include "printeditors/core/commands/frame_actions.h"

#include "printeditors/core/fill/sender_actions.h"
#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"

std::optional<TFrameSettings> FrameSettingsOf(TFrameKind kind) {
    switch (kind) {
    case TFrameKind::Picture:
        return TFrameSettings::Illust;
    case TFrameKind::Text:
        return TFrameSettings::Word;
    case TFrameKind::Figure:
        return TFrameSettings::Figure;
    case TFrameKind::QRCode:
        return TFrameSettings::QRCode;
    case TFrameKind::SenderBlock:
        return TFrameSettings::Sender;
    default:
        return std::nullopt;
    }
}

TFrameActionsShown FrameActionsShown(const TEditorPage& page) {
    TFrameActionsShown shown;
    const TDrawRect* current = page.CurrentFrame();
    // With no current frame, every toolbar flag stays false.
    if (!current)
        return shown;
    const TFrameKind kind = current->FrameKind();
    shown.illustSet = kind == TFrameKind::Picture;
    shown.wordEdit = kind == TFrameKind::Text;
    shown.wordSet = kind == TFrameKind::Text;
    shown.figureSet = kind == TFrameKind::Figure;
    shown.qrCodeSet = kind == TFrameKind::QRCode;
    // The sender block flags are set only for profiles with a sender block; otherwise they keep
    // their false default.
    if (page.profile().hasSenderBlock) {
        const bool block = kind == TFrameKind::SenderBlock;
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
    // Without a current frame the kind is RecipientPostal, but every test below also checks
    // current itself.
    const TFrameKind kind = current ? current->FrameKind() : TFrameKind::RecipientPostal;
    const bool picture = current && kind == TFrameKind::Picture;
    // In the designer, the empty-spot items and the illust entry show only when no frame is
    // current.
    if (page.profile().kind == TPrintDataKind::Design) {
        shown.newFrameItems = !current;
        shown.illust = !current;
        shown.illustDefault = picture;
        shown.senderBlockItems = current && kind == TFrameKind::SenderBlock;
        shown.viewSet = current ? FrameSettingsOf(kind) : std::nullopt;
        return shown;
    }
    // Other editors show the fixed-frame items unless the current frame is a free frame, which
    // includes the case of no current frame at all.
    const bool freeFrame = current && IsFreeFrameKind(kind);
    shown.fixedFrameItems = !freeFrame;
    shown.illust = picture;
    shown.illustDefault = picture;
    shown.viewSet = freeFrame ? FrameSettingsOf(kind) : std::nullopt;
    if (IsLabelEditor(page.profile().kind)) {
        // Data editing is enabled only while the print target is the recipient alone.
        shown.editDataEnabled = page.PrintTarget() == TPrintTarget::RecipientOnly;
        shown.senderEditEnabled = LabelSenderEditEnabled(page);
    }
    return shown;
}
