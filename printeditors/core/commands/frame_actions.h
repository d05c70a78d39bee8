#pragma once

#include "layoutobjects/objects/frame_kind.h"
#include "printeditors/core/view/pointer_controller.h"

#include <optional>

class TEditorPage;

// What the current frame offers: the frame settings commands of the command toolbar, the settings a
// double click opens, and the entries of the page's context menu.

// Which frame settings commands the command toolbar shows for the current frame.
struct TFrameActionsShown {
    bool illustSet = false;
    bool wordEdit = false;
    bool wordSet = false;
    bool figureSet = false;
    bool qrCodeSet = false;
    // The designer's sender block commands; the other editors leave theirs as they are.
    bool senderSet = false;
    bool detail = false;
    bool dataForm = false;
    bool senderLayout = false;
};

TFrameActionsShown FrameActionsShown(const TEditorPage& page);

// The settings command of a free frame or the sender block; nothing for other kinds.
std::optional<TFrameSettings> FrameSettingsOf(TFrameKind kind);

// Which items the page's context menu shows for the current frame; items not named here are
// always shown and enable themselves.
struct TContextMenuShown {
    // Address layout and label editors: the items for fixed frames (font, details, formatting,
    // data and sender editing, the sender or addition item, the barcode and their separators).
    bool fixedFrameItems = false;
    // "イラスト" and its default.
    bool illust = false;
    bool illustDefault = false;
    // "表示の設定" with the settings command of the current free frame or sender block.
    std::optional<TFrameSettings> viewSet;
    // Label editor: data editing only while address records are printed, sender editing only
    // while senders are.
    bool editDataEnabled = true;
    bool senderEditEnabled = true;
    // Designer: the items that add things to an empty spot (background, its clearing and
    // border, picture, text, figure, QR code, sender), and those of the sender block (its
    // default, details, formatting and editing).
    bool newFrameItems = false;
    bool senderBlockItems = false;
};

TContextMenuShown ContextMenuShown(const TEditorPage& page);
