#pragma once

#include "base/colorref.h"
#include "base/exceptions.h"

#include <QPainterPath>
#include <QPoint>
#include <cstdint>
#include <span>
#include <vector>

class QPainter;

// Outlines of shapes as path figures of straight lines and cubic Bezier segments, appended to
// the path being built (the canvas's current path). Coordinates are whole device units; angles
// are radians counter-clockwise from the positive x axis, and the point of an ellipse at angle
// a is (cx + rx cos a, cy - ry sin a), since y grows downwards. Bezier points are rounded to
// the nearest unit after 0.0001 is taken off (halves go down), all other points to the nearest
// unit with halves to the even one.

class EPathError : public Exception {
public:
    using Exception::Exception;
};

// A broken precondition of the calling code ("アサートの?").
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// One Bezier from the ellipse point at `start` to the one at start + sweep (at most a quarter
// turn either way), after a move to the start point with moveFirst. A sweep of exactly 0 is a
// line from the start point to itself.
void AppendArcSegment(QPainterPath& canvas, bool moveFirst, double sweep, double start, double ry,
                      double rx, double cy, double cx);
// An elliptic arc of any sweep as quarter-turn segments, the first after a move to its start
// point, which is returned.
QPoint AppendArc(QPainterPath& canvas, double sweep, double start, double ry, double rx, double cy,
                 double cx);
// The arc of the ellipse in the box (x1, y1)-(x2, y2) from the ray towards (x3, y3)
// counter-clockwise to the ray towards (x4, y4), after a move to its start point, which is
// returned. Equal directions give the start point alone.
QPoint AppendArcBetweenPoints(QPainterPath& canvas, int x1, int y1, int x2, int y2, int x3, int y3,
                              int x4, int y4);
// The arc as above, lines to the centre and back to the arc's start, closed.
void PiePath(QPainterPath& canvas, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
// Clockwise on the screen from the top-left corner; right and bottom edges lie inside the box.
void RectanglePath(QPainterPath& canvas, int x1, int y1, int x2, int y2);
// Counter-clockwise from the top end of the top-left corner; the corner size is held to the
// box's size.
void RoundRectPath(QPainterPath& canvas, int x1, int y1, int x2, int y2, int cornerWidth,
                   int cornerHeight);
// Four quarter segments from the rightmost point, closed.
void EllipsePath(QPainterPath& canvas, int x1, int y1, int x2, int y2);

// The path with every curve replaced by straight lines between whole device units.
QPainterPath FlattenPath(const QPainterPath& path);

// A captured path: its points and their kinds as the path's elements give them. A figure whose
// last point is its first point is closed (that is how a closed subpath ends); its last point
// carries the close flag.
class TPath {
public:
    static constexpr std::uint8_t PT_CLOSEFIGURE = 1;
    static constexpr std::uint8_t PT_LINETO = 2;
    static constexpr std::uint8_t PT_BEZIERTO = 4;
    static constexpr std::uint8_t PT_MOVETO = 6;

    enum class PointKind { Move = 0, Line = 1, Bezier = 2 };
    struct PathPoint {
        int x;
        int y;
        PointKind kind;
        bool closesFigure;
    };

    // An empty path keeps the points read before, but none of them can be read any more.
    void CaptureFromCanvas(const QPainterPath& canvas);
    int Count() const { return count_; }
    // Raises EPathError for an index outside 0 to Count() - 1.
    PathPoint GetPoint(int index) const;
    void Assign(const TPath& source);

    // Strokes every figure of the (flattened) path with the dash pattern; a closed figure is
    // dashed across its closing edge back to its first point.
    void StrokeDashed(QPainter& canvas, COLORREF colour, int lineWidth,
                      std::span<const double> pattern, bool flatCaps) const;

private:
    int count_ = 0;
    std::vector<QPoint> points_;
    std::vector<std::uint8_t> types_;
};

// Strokes the polyline dash by dash: the pattern gives dash and gap lengths alternately, in
// units of the line width, used cyclically. The pen is geometric: the width, flat or round caps,
// round joins. The pattern's sum must be positive (EAssertionFailed otherwise).
void DrawDashedPolyline(std::span<const QPoint> points, QPainter& canvas, COLORREF colour,
                        int lineWidth, std::span<const double> pattern, bool flatCaps);
