#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <vector>

class TEditorPage;

// The mouse and keys over the page panel: what they select, move and open.

// The settings command a double click opens, by the current frame.
enum class TFrameSettings : std::uint8_t {
    Barcode,
    Addition,
    Illust,
    Word,
    Figure,
    QRCode,
    Font,
    Sender,
    BackImage,
};

// What the pointer and keys ask of the editor window.
class TPointerLink {
public:
    virtual ~TPointerLink() = default;
    // The selection changed: the frame choice follows and the page is painted again.
    virtual void SelectionChanged() = 0;
    // The feedback rectangles changed: the page panel paints them again.
    virtual void FeedbackChanged() = 0;
    // A drop or an arrow key changed frames (one undo step was recorded).
    virtual void FramesChanged() = 0;
    // Runs the settings command (its enabled state honoured).
    virtual void OpenFrameSettings(TFrameSettings command) = 0;
    // Runs "枠の削除" (its enabled state honoured).
    virtual void DeleteFrames() = 0;
    // The designer's sender block went back to whole-block editing: "各情報を個別に配置" is
    // unchecked.
    virtual void SenderBlockWhole() = 0;
    // A drop arranged the sender block's items: the default block takes its layout.
    virtual void SenderBlockArranged() = 0;
};

// The pointer and key state machine of one editor's page panel, without widgets: the panel hands
// it presses, moves, releases, double clicks, keys, Shift and leaving, in panel pixels; it keeps
// the feedback rectangles the panel paints and the pointer shape the panel shows.
class TPointerController {
public:
    TPointerController(TEditorPage& page, TPointerLink& link);

    // Set by the window: the preview is shown (nothing is edited), and "グリッドに合わせる" is
    // checked.
    bool PreviewMode = false;
    bool SnapToGrid = false;

    void Press(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void Move(QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void Release(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Delivered in place of the second press.
    void DoubleClick();
    // True when the key was used up (Delete); the arrow keys act but pass on.
    bool Key(int key, Qt::KeyboardModifiers modifiers);
    // Shift went down or up: a running drag is worked out again at the last pointer position.
    void ShiftChanged(bool down);
    void Leave();

    Qt::CursorShape Cursor() const { return CursorState; }
    // Panel pixels: one per selected frame while dragging, one while the rubber band is drawn.
    const std::vector<TRect>& FeedbackRects() const { return Feedback; }
    bool FeedbackShown() const { return FeedbackDrawn; }
    bool Dragging() const { return Phase == TPhase::Dragging; }

private:
    enum class TPhase : std::uint8_t { Idle, Pressed, DragPending, Dragging };

    bool snapping() const;
    void hover(QPoint point, Qt::KeyboardModifiers modifiers);
    // False when the press went to the sender block in child mode and picked no item.
    bool selectAt(QPoint point, bool ctrl);
    void selectionStep(QPoint point, bool ctrl);
    void startDrag(QPoint point);
    void rubberBand(QPoint point);
    void takeBandFrames();
    void dragOver(QPoint point);
    void moveFeedback(int dx, int dy);
    void resizeFeedback(int dx, int dy);
    void drop();
    void openSettings();

    TEditorPage& Page;
    TPointerLink& Link;
    TPhase Phase = TPhase::Idle;
    Qt::CursorShape CursorState = Qt::ArrowCursor;
    Qt::CursorShape DragCursor = Qt::ArrowCursor;
    QPoint DragOrigin{-1, -1};
    QPoint LastPoint{-1, -1};
    std::uint8_t ZoneX = HitZoneNone;
    std::uint8_t ZoneY = HitZoneNone;
    std::vector<TRect> Feedback;
    bool FeedbackDrawn = false;
    bool DoubleClicked = false;
    bool ShiftConstrain = false;
};
