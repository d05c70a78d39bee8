#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>
#include <string_view>

class IniFile;
class QWidget;

// Where a window goes when its section holds no place.
enum class DefaultPlace {
    CentredOnScreen,   // centred on the primary screen as a whole
    CentredInWorkArea, // centred in the primary screen's work area
};

// How a window keeps its place in a section of Zelmot215.ini: Left and Top always, Width and
// Height when it keeps its size. Lengths are stored at 96 dpi and the place is the window's
// frame, so a window opened again comes back exactly where it was closed.
struct WindowPlaceFormat {
    std::string_view section;
    bool keepsSize = false;
    // The size the window opens with when none is stored (96 dpi); empty: its own size.
    QSize defaultSize96{};
    DefaultPlace defaultPlace = DefaultPlace::CentredOnScreen;
    // The smallest size a stored one is raised to (96 dpi).
    QSize minimumSize96{};
    // The print editors keep Left and Top in screen pixels, and their Height without the
    // caption bar.
    bool positionInScreenPixels = false;
    bool heightWithoutCaption = false;
};

// The frame moved (and, when larger, shrunk) into the work area that holds most of it, or into
// the fallback when it lies on none.
QRect keptOnScreen(const QRect& frame, const QList<QRect>& workAreas, const QRect& fallback);

// A stored place read back: the frame in screen pixels, or none when a key is missing.
struct StoredFrame {
    bool stored = false;
    QRect frame;
};

// The frame a format's keys describe at a screen of `dpi` logical pixels per inch, a frame
// whose caption bar is `captionHeight` high; values a damaged file holds are bounded first.
StoredFrame readStoredFrame(const IniFile& ini, const WindowPlaceFormat& format, QSize ownSize,
                            int dpi, int captionHeight);
// Writes a frame (screen pixels) as the format's keys.
void writeStoredFrame(IniFile& ini, const WindowPlaceFormat& format, const QRect& frame, int dpi,
                      int captionHeight);

// Gives a window not shown yet its stored place, else the format's default, kept on screen.
void restoreWindowPlace(QWidget& window, const IniFile& ini, const WindowPlaceFormat& format);
// Writes the window's frame (its normal frame while it is maximised or minimised).
void storeWindowPlace(const QWidget& window, IniFile& ini, const WindowPlaceFormat& format);

// Centres a window that keeps no place on its owner's frame, kept on screen; without an owner
// in the primary screen's work area.
void placeCentredOnOwner(QWidget& window, const QWidget* owner);

// Where a window's frame goes, by the size of the frame.
using FramePlace = std::function<QRect(const QSize& frame)>;

// Puts a window's frame (its caption bar and borders as the window manager draws them) where
// `placeFor` says for its size: at once, with the margins of the frame as far as they are known
// (those of another window of the program while the window manager has not framed this one),
// and once more when the window manager has framed it and its frame turns out other than
// guessed, at the frame it really has.
void placeFrame(QWidget& window, FramePlace placeFor);

// The width of a window's frame on each side: its own once known, else that of another window
// of the program on the screen, which the window manager decorates alike.
QMargins frameMarginsOf(const QWidget& window);
