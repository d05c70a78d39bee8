#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class TEditorPage;
class TFigureRect;
class TQRCodeRect;
class TWordRect;

// The frame commands that add and edit free texts, figures and QR codes through their dialogs, and
// where new frames start.

// What the text dialog gives back on OK.
struct TWordEditAnswer {
    QStringList lines;
    std::uint8_t direction = 0; // 0 vertical, 1 horizontal
};

// The dialogs of the frame commands, each modal over the editor. Every one answers nothing when
// it was cancelled.
class TFrameDialogs {
public:
    virtual ~TFrameDialogs() = default;
    // "文章の編集" opened in the writing direction; when a text is edited, with its lines and
    // its font.
    virtual std::optional<TWordEditAnswer> EditWords(std::uint8_t direction,
                                                     const TWordRect* edited) = 0;
    // "図形の設定" on a working copy of the figure: the copy as confirmed.
    virtual std::unique_ptr<TFigureRect> EditFigure(const TFigureRect& figure) = 0;
    // "QRコードの設定" on a working copy of the QR code: the copy as confirmed.
    virtual std::unique_ptr<TQRCodeRect> EditQRCode(const TQRCodeRect& code) = 0;
};

// What the commands need beyond the page: whether new frames snap to the grid (a grid shown and
// "グリッドに合わせる" checked) and the folder the QR codes render in.
struct TFrameAddContext {
    bool snapToGrid = false;
    QString settingsFolder;
};

// An add command and its edit twin share one handler, told apart by the Tag.
enum TFrameCommandTag : int { FrameAdd = 0, FrameEdit = 1 };

// What the window does after a frame command.
struct TFrameEditOutcome {
    bool done = false;  // confirmed: one undo step recorded and the layout marked modified
    bool added = false; // a frame came: the frame choice is built again
    // The designer's sender block went back to whole-block editing ("各情報を個別に配置" off).
    bool senderBlockWhole = false;
};

// "文章の追加" (Tag 0) and "文章の編集" (Tag 1).
TFrameEditOutcome WordExecute(TEditorPage& page, int tag, TFrameDialogs& dialogs,
                              const TFrameAddContext& context);
// "図形の追加" (Tag 0) and "図形の設定" (Tag 1).
TFrameEditOutcome FigureExecute(TEditorPage& page, int tag, TFrameDialogs& dialogs,
                                const TFrameAddContext& context);
// "QRコードの追加" (Tag 0) and "QRコードの設定" (Tag 1).
TFrameEditOutcome QRCodeExecute(TEditorPage& page, int tag, TFrameDialogs& dialogs,
                                const TFrameAddContext& context);

// Where a new text or figure starts before it is fitted: a vertical text 150 x 250, a
// horizontal one 250 x 150, a figure 250 x 250, each at (50, 50).
TRect WordStartRect(std::uint8_t direction);
inline constexpr TRect FigureStartRect{50, 50, 300, 300};
// The start rectangle scaled down to fit a smaller page, then moved in where it sticks out past
// the right or bottom edge.
TRect FittedStartRect(const TRect& start, std::int32_t pageWidth, std::int32_t pageHeight);
