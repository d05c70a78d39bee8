#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// The top-left corner that puts a window of `size` with its centre on the centre of `owner`
// (halves truncated toward zero, so a window larger than its owner sticks out on both sides).
QPoint centredOver(const QRect& owner, const QSize& size);

// The screen rectangle of a widget: the frame of a window (the work area of a maximised one),
// the widget's own area otherwise.
QRect screenRectOf(const QWidget& widget);

// The work area (the screen without panels and task bars) of the screen the widget lies on;
// the primary screen's while the widget has none yet.
QRect workAreaOf(const QWidget& widget);

// Where a dialog goes: centred over its owner but kept inside the work area (a position left
// of 0 becomes 0, one past the right or bottom edge ends at that edge), or without an owner
// centred in the work area.
QPoint centredFormPosition(const QSize& form, const std::optional<QRect>& owner,
                           const QRect& workArea);

// The size the form has on the screen, or will have once shown: a form not sized yet takes now
// the size its show would give it, and its layout's minimum wins over a smaller size set
// before the show.
QSize shownSize(QWidget& form);

// The width of a window's frame at which the window manager's caption bar shows the window's
// caption whole: the caption in a bold face of the window's font or of the desktop's caption
// font, whichever is wider, with room for the bar's icon and buttons.
int captionBarWidth(const QWidget& window);

// Makes a window at least as wide as captionBarWidth, now and each time it shows, with the
// caption it has then.
void widenForCaption(QWidget& window);

// Moves the form as centredFormPosition says, over the work area of the owner's screen (the
// primary screen's without an owner), by the frames of both as the window manager draws them
// (placeFrame): a form not framed yet is placed once more when it is. A form not shown nor sized
// yet is first given the size its show would give it, so it is centred as it will appear; a form
// is made wide enough for its caption (widenForCaption).
void CenterFormOnOwner(QWidget* form, const QWidget* owner);

// Where a dialog of a window goes while it shows: 15 pixels right of and below the window's
// corner, kept inside the work area.
QPoint CornerDialogPosition(const QWidget& owner);

// A length designed at 96 dpi for a screen of `dpi` logical pixels per inch (toScreen), or
// back to 96 dpi; the integer part of the exact quotient plus one half.
int scaleForDpi(int length, bool toScreen, int dpi);

// scaleForDpi with the primary screen's logical resolution.
int ScaleToScreenDpi(int length, bool toScreen);

// Brings a window of the program to the front and gives it the keyboard.
void ForceForegroundWindow(QWidget* window);

// A window of the program that becomes active while a modal window blocks it (a message box or
// a dialog shown modally elsewhere) brings that modal window to the front instead, the
// activated window right behind it, so the modal window is never lost behind the one the user
// clicked. Returns whether there was such a modal window.
bool BringModalWindowForward(const QWidget* activated);
