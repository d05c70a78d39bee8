#include "common/app/window_place.h"

#include "common/app/window_helpers.h"
#include "platform/ini_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <optional>

namespace {

// No screen comes near this many pixels; a damaged settings file cannot make a corner or a
// size overflow when it is scaled and added.
constexpr int MaximumCoordinate = 32767;
constexpr std::int32_t MissingKey = INT32_MAX;
// How long after it is placed or framed a window placed by its frame's size is placed again
// when its size changes: a dialog or message box lays itself out again after it shows (a
// wrapped line more or less, a caption widened), sooner or later than the window manager
// frames it.
constexpr int LayoutSettlesMs = 3000;

int storedCoordinate(std::int32_t value) {
    return std::clamp<std::int32_t>(value, -MaximumCoordinate, MaximumCoordinate);
}

int storedLength(std::int32_t value, int minimum) {
    return std::clamp<std::int32_t>(value, std::max(minimum, 1), MaximumCoordinate);
}

bool hasKeys(const IniFile& ini, std::string_view section, std::string_view first,
             std::string_view second) {
    return ini.ValueExists(section, first) && ini.ValueExists(section, second);
}

int screenDpi() {
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
}

QList<QRect> workAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QRect primaryWorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QRect defaultArea(DefaultPlace place) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return place == DefaultPlace::CentredOnScreen ? screen->geometry()
                                                  : screen->availableGeometry();
}

bool decorated(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog) &&
           !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// While the window manager builds a window's frame, the frame can be smaller than the window,
// which makes margins below nought, or the window can still sit in the frame's top left corner
// with the whole border and caption past its right and bottom edges (openbox under load): either
// way the window counts as not framed yet.
QMargins framedOnly(const QMargins& margins) {
    const bool negative =
        margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0;
    const bool inCorner =
        margins.left() == 0 && margins.top() == 0 && (margins.right() > 0 || margins.bottom() > 0);
    return negative || inCorner ? QMargins() : margins;
}

// The margins the platform window reports, none before it exists.
QMargins platformFrameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle && handle->handle() ? framedOnly(handle->frameMargins()) : QMargins();
}

QMargins ownFrameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle && handle->handle())
        return framedOnly(handle->frameMargins());
    // A window that is closing has let its platform window go, but keeps the frame it last had:
    // its place is saved as that frame, not as its inner rectangle.
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return framedOnly({inner.left() - frame.left(), inner.top() - frame.top(),
                       frame.right() - inner.right(), frame.bottom() - inner.bottom()});
}

// Follows a window the program placed for as long as it lives. A window placed before its first
// show gets its frame from the window manager only once it is on the screen, and then tells its
// widget nothing of it; when the frame turns out other than guessed, the window is put once more
// where its frame belongs. The margins of its normal frame are remembered, since a maximised
// window shows those of another, thinner frame, and its place is stored as its normal frame.
class FrameTracker : public QObject {
public:
    explicit FrameTracker(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
        followPlatformWindow();
    }

    static FrameTracker& of(QWidget& window) {
        for (QObject* child : window.children())
            if (auto* tracker = dynamic_cast<FrameTracker*>(child))
                return *tracker;
        return *new FrameTracker(window);
    }

    static const FrameTracker* find(const QWidget& window) {
        for (const QObject* child : window.children())
            if (const auto* tracker = dynamic_cast<const FrameTracker*>(child))
                return tracker;
        return nullptr;
    }

    // A height kept without the caption bar was read with the guessed caption's height (-1:
    // the height holds the caption). A window placed by its frame's size (`place`) is placed
    // again by it once framed.
    void placed(const QRect& frame, const QMargins& guessed, int guessedCaption, FramePlace place) {
        frame_ = frame;
        place_ = std::move(place);
        client_ = window_.geometry();
        guessedCaption_ = guessedCaption;
        pending_ = ownFrameMargins(window_).isNull();
        placedTime_.start();
        if (normalMargins_.isNull())
            normalMargins_ = guessed;
    }

    // The frame the window was placed at while the window manager has not framed it yet and
    // nothing has moved it since.
    std::optional<QRect> unframedPlace() const {
        const bool untouched = pending_ && window_.geometry() == client_;
        return untouched ? std::optional<QRect>(frame_) : std::nullopt;
    }
    QMargins normalMargins() const { return normalMargins_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &window_ && type == QEvent::Show)
            followPlatformWindow();
        else if (watched == &window_ && type == QEvent::Hide)
            pending_ = false;
        if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize ||
            type == QEvent::Expose || type == QEvent::WindowStateChange)
            follow();
        return false;
    }

private:
    void followPlatformWindow() {
        QWindow* handle = window_.windowHandle();
        if (handle && handle != platformWindow_) {
            handle->installEventFilter(this);
            platformWindow_ = handle;
        }
    }

    void follow() {
        const QMargins margins = platformFrameMargins(window_);
        // A window the window manager maximised tells its platform window first, already with
        // the margins of the maximised frame, and its widget only after.
        const bool normal =
            !(window_.windowState() & ~Qt::WindowActive) &&
            !(platformWindow_ && (platformWindow_->windowStates() & ~Qt::WindowActive));
        // Waiting lasts until the frame comes, whenever that is: a program busy with its start
        // handles the platform window's events late, and a window manager that draws no frames
        // leaves the window where it was put.
        if (!window_.isVisible() || margins.isNull())
            return;
        if (pending_) {
            pending_ = false;
            putBack(margins, normal);
            // A program busy with its start frames its window late; the layout settles after
            // the frame comes as much as after the placing.
            placedTime_.start();
        } else if (normal && laidOutAgainWhereItWasPut()) {
            putBack(margins, normal);
        }
        if (normal)
            normalMargins_ = margins;
    }

    void putBack(const QMargins& margins, bool normal) {
        QRect frame = frame_;
        if (place_)
            frame = place_(window_.size().grownBy(margins));
        if (guessedCaption_ >= 0)
            frame.setHeight(frame.height() + margins.top() - guessedCaption_);
        if (normal && window_.geometry().marginsAdded(margins) != frame)
            window_.setGeometry(frame.marginsRemoved(margins));
        client_ = window_.geometry();
    }

    // Only a window nobody has moved since, shortly after it was placed: a user's own resize
    // later leaves the window where it stands.
    bool laidOutAgainWhereItWasPut() const {
        const QRect now = window_.geometry();
        return place_ && placedTime_.isValid() && !placedTime_.hasExpired(LayoutSettlesMs) &&
               now.topLeft() == client_.topLeft() && now.size() != client_.size();
    }

    QWidget& window_;
    QPointer<QWindow> platformWindow_;
    QRect frame_;
    QRect client_;
    FramePlace place_;
    QElapsedTimer placedTime_;
    int guessedCaption_ = -1;
    bool pending_ = false;
    QMargins normalMargins_;
};

// Without a caption in the stored height, `guessedCaption` is -1. A window placed again before
// the window manager framed it (a stored place, then centred on the window that opens it) goes
// where it was placed last.
void applyFrame(QWidget& window, const QRect& frame, const QMargins& margins,
                int guessedCaption = -1, FramePlace place = {}) {
    window.setGeometry(frame.marginsRemoved(margins));
    FrameTracker::of(window).placed(frame, margins, guessedCaption, std::move(place));
}

// The margins of the frame the window has when neither maximised nor minimised: those last seen
// on it so, which it keeps while maximised and once it has been hidden, else what it is placed
// with.
QMargins normalFrameMarginsOf(const QWidget& window) {
    const FrameTracker* tracker = FrameTracker::find(window);
    if (!tracker || tracker->normalMargins().isNull())
        return frameMarginsOf(window);
    return tracker->normalMargins();
}

// A window shown but not framed yet has no margins of its own: its frame is its size grown by
// the margins it is guessed to get.
QSize frameSizeOf(QWidget& window, const QMargins& margins) {
    if (window.isVisible())
        return window.size().grownBy(margins);
    return shownSize(window).grownBy(margins);
}

// The show lays a window out no smaller than its contents allow, so a window given the format's
// size is centred and kept on screen at the size it will show with, not at a smaller one.
QSize smallestFrameOf(const QWidget& window, const QMargins& margins) {
    return window.minimumSizeHint().grownBy(margins);
}

} // namespace

QRect keptOnScreen(const QRect& frame, const QList<QRect>& workAreas, const QRect& fallback) {
    QRect area = fallback;
    qint64 largest = 0;
    for (const QRect& candidate : workAreas) {
        const QRect common = candidate.intersected(frame);
        const qint64 shared = static_cast<qint64>(common.width()) * common.height();
        if (shared > largest) {
            largest = shared;
            area = candidate;
        }
    }
    QRect kept(frame.topLeft(), frame.size().boundedTo(area.size()));
    kept.moveLeft(std::clamp(kept.left(), area.left(), area.x() + area.width() - kept.width()));
    kept.moveTop(std::clamp(kept.top(), area.top(), area.y() + area.height() - kept.height()));
    return kept;
}

StoredFrame readStoredFrame(const IniFile& ini, const WindowPlaceFormat& format, QSize ownSize,
                            int dpi, int captionHeight) {
    const std::string_view section = format.section;
    const auto toScreen = [dpi](int length96) { return scaleForDpi(length96, true, dpi); };
    QSize size = format.defaultSize96.isEmpty() ? ownSize
                                                : QSize(toScreen(format.defaultSize96.width()),
                                                        toScreen(format.defaultSize96.height()));
    if (format.keepsSize && hasKeys(ini, section, "Width", "Height")) {
        const int width = storedLength(ini.ReadInteger(section, "Width", MissingKey),
                                       format.minimumSize96.width());
        const int height = storedLength(ini.ReadInteger(section, "Height", MissingKey),
                                        format.minimumSize96.height());
        size = QSize(toScreen(width),
                     toScreen(height) + (format.heightWithoutCaption ? captionHeight : 0));
    }
    StoredFrame stored;
    stored.frame.setSize(size);
    if (hasKeys(ini, section, "Left", "Top")) {
        QPoint corner(storedCoordinate(ini.ReadInteger(section, "Left", MissingKey)),
                      storedCoordinate(ini.ReadInteger(section, "Top", MissingKey)));
        if (!format.positionInScreenPixels)
            corner = QPoint(toScreen(corner.x()), toScreen(corner.y()));
        stored.stored = true;
        stored.frame.moveTopLeft(corner);
    }
    return stored;
}

void writeStoredFrame(IniFile& ini, const WindowPlaceFormat& format, const QRect& frame, int dpi,
                      int captionHeight) {
    const std::string_view section = format.section;
    const auto to96 = [dpi](int length) { return scaleForDpi(length, false, dpi); };
    const bool scaled = !format.positionInScreenPixels;
    ini.WriteInteger(section, "Left", scaled ? to96(frame.left()) : frame.left());
    ini.WriteInteger(section, "Top", scaled ? to96(frame.top()) : frame.top());
    if (!format.keepsSize)
        return;
    ini.WriteInteger(section, "Width", to96(frame.width()));
    ini.WriteInteger(section, "Height",
                     to96(frame.height() - (format.heightWithoutCaption ? captionHeight : 0)));
}

QMargins frameMarginsOf(const QWidget& window) {
    const QMargins own = ownFrameMargins(window);
    if (!own.isNull() || !decorated(window))
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || !decorated(*other))
            continue;
        const QMargins margins = ownFrameMargins(*other);
        if (!margins.isNull())
            return margins;
    }
    return {};
}

void restoreWindowPlace(QWidget& window, const IniFile& ini, const WindowPlaceFormat& format) {
    const QMargins margins = frameMarginsOf(window);
    StoredFrame stored =
        readStoredFrame(ini, format, frameSizeOf(window, margins), screenDpi(), margins.top());
    if (!format.defaultSize96.isEmpty())
        stored.frame.setSize(stored.frame.size().expandedTo(smallestFrameOf(window, margins)));
    if (!stored.stored)
        stored.frame.moveTopLeft(
            centredOver(defaultArea(format.defaultPlace), stored.frame.size()));
    applyFrame(window, keptOnScreen(stored.frame, workAreas(), primaryWorkArea()), margins,
               format.heightWithoutCaption ? margins.top() : -1);
}

void storeWindowPlace(const QWidget& window, IniFile& ini, const WindowPlaceFormat& format) {
    const bool normal = !(window.windowState() & ~Qt::WindowActive);
    const FrameTracker* tracker = FrameTracker::find(window);
    const QMargins margins = normalFrameMarginsOf(window);
    const QRect client = normal ? window.geometry() : window.normalGeometry();
    // Closed before the window manager framed it, the window keeps the place it was given.
    const std::optional<QRect> unframed =
        normal && tracker ? tracker->unframedPlace() : std::nullopt;
    writeStoredFrame(ini, format, unframed.value_or(client.marginsAdded(margins)), screenDpi(),
                     margins.top());
}

void placeCentredOnOwner(QWidget& window, const QWidget* owner) {
    placeFrame(window, [owner = QPointer<const QWidget>(owner)](const QSize& frame) {
        const QRect area = owner ? screenRectOf(*owner) : primaryWorkArea();
        const QRect centred(centredOver(area, frame), frame);
        return keptOnScreen(centred, workAreas(), primaryWorkArea());
    });
}

void placeFrame(QWidget& window, FramePlace placeFor) {
    const QMargins margins = frameMarginsOf(window);
    const QRect frame = placeFor(frameSizeOf(window, margins));
    applyFrame(window, frame, margins, -1, std::move(placeFor));
}
