/*
 * Builds painter paths for arcs, pies, rectangles, rounded rectangles and ellipses from integer
 * box corners, rounding points to whole pixels. It also strokes polylines with dash patterns.
 * appendSegments and AppendArcSegment cut arcs into cubic Bézier segments of at most a quarter
 * turn each. TPath stores a QPainterPath as parallel arrays of rounded points and PT_ flags, and
 * marks figures that end where they began as closed. StrokeDashed hands each figure to
 * DrawDashedPolyline, which measures dashes and gaps in line widths along the polyline.
 */
#include "layoutobjects/imaging/path_utils.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

constexpr double QuarterTurn = std::numbers::pi / 2;

int roundToEven(double value) {
    // Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(value));
}

int roundBezier(double value) {
    // The small shift sends exact halves downwards: 2.5 gives 2 and 3.5 gives 3, while 2.6 still
    // gives 3.
    return roundToEven(value - 0.0001);
}

QPointF pointOn(double angle, double ry, double rx, double cy, double cx) {
    // y is subtracted because y grows downwards on screen. Angles therefore run counter-clockwise:
    // 0 is the right end of the ellipse and pi/2 the top.
    return {cx + rx * std::cos(angle), cy - ry * std::sin(angle)};
}

QPoint roundedToEven(const QPointF& point) {
    return {roundToEven(point.x()), roundToEven(point.y())};
}

QPointF roundedBezier(double x, double y) {
    return {static_cast<qreal>(roundBezier(x)), static_cast<qreal>(roundBezier(y))};
}

// Segments of a quarter turn while more than a quarter turn is left, then the rest; only the
// first moves to its start.
void appendSegments(QPainterPath& canvas, double sweep, double start, double ry, double rx,
                    double cy, double cx) {
    bool first = true;
    // A sweep of 1.25 pi gives two quarter-turn segments here, and then a last segment of 0.25 pi.
    while (sweep > QuarterTurn) {
        AppendArcSegment(canvas, first, QuarterTurn, start, ry, rx, cy, cx);
        start += QuarterTurn;
        sweep -= QuarterTurn;
        first = false;
    }
    // Negative sweeps run clockwise and are cut the same way.
    while (sweep < -QuarterTurn) {
        AppendArcSegment(canvas, first, -QuarterTurn, start, ry, rx, cy, cx);
        start -= QuarterTurn;
        sweep += QuarterTurn;
        first = false;
    }
    AppendArcSegment(canvas, first, sweep, start, ry, rx, cy, cx);
}

struct BoxEllipse {
    double rx;
    double ry;
    double cx;
    double cy;
};

BoxEllipse ellipseOfBox(int x1, int y1, int x2, int y2) {
    // A box from x 0 to 10 gives cx = 5 and rx = 4.5. Each radius is half of the span less one,
    // and never negative.
    return {std::max(0.0, (std::abs(x1 - x2) - 1) / 2.0),
            std::max(0.0, (std::abs(y1 - y2) - 1) / 2.0), (x1 + x2) / 2.0, (y1 + y2) / 2.0};
}

double angleTowards(const BoxEllipse& e, int x, int y) {
    // Scaling each offset by the other radius gives the parameter angle of the ellipse point on
    // the ray from the centre towards (x, y). y is flipped so that angles count counter-clockwise.
    return std::atan2(-(y - e.cy) * e.rx, (x - e.cx) * e.ry);
}

double distance(const QPoint& a, const QPoint& b) {
    return std::hypot(static_cast<double>(a.x() - b.x()), static_cast<double>(a.y() - b.y()));
}

// The point `back` before point j on the segment from point j - 1 to point j.
QPoint pointBefore(std::span<const QPoint> points, std::size_t j, double back) {
    const QPoint& to = points[j];
    const QPoint& from = points[j - 1];
    // Going back 3 on the segment from (0, 0) to (10, 0) gives (7, 0).
    const double length = distance(from, to);
    return {roundToEven(to.x() + back * (from.x() - to.x()) / length),
            roundToEven(to.y() + back * (from.y() - to.y()) / length)};
}

// A dash of no length is a dot of the line's width with round caps and nothing with flat ones,
// as on the printers; Qt's stroker alone draws nothing for it.
void strokeDash(QPainter& canvas, const std::vector<QPoint>& dash, const QPen& pen) {
    if (dash.size() < 2) {
        return;
    }
    // A dash is treated as having no length when every point equals the first.
    const bool noLength =
        std::all_of(dash.begin(), dash.end(), [&](const QPoint& p) { return p == dash.front(); });
    if (noLength) {
        if (pen.capStyle() == Qt::RoundCap) {
            const qreal radius = pen.widthF() / 2;
            QPainterPath dot;
            dot.addEllipse(QPointF(dash.front()), radius, radius);
            canvas.fillPath(dot, pen.color());
        }
        return;
    }
    QPainterPath path(dash.front());
    for (std::size_t i = 1; i < dash.size(); ++i) {
        path.lineTo(dash[i]);
    }
    canvas.strokePath(path, pen);
}

// The pen a caller had, given back also when stroking fails.
class SavedPen {
public:
    // The caller's pen is copied here and set back by the destructor. That still happens when
    // DrawDashedPolyline throws after taking it.
    explicit SavedPen(QPainter& canvas) : canvas_(canvas), pen_(canvas.pen()) {}
    ~SavedPen() { canvas_.setPen(pen_); }
    SavedPen(const SavedPen&) = delete;
    SavedPen& operator=(const SavedPen&) = delete;

private:
    QPainter& canvas_;
    QPen pen_;
};

} // namespace

void AppendArcSegment(QPainterPath& canvas, bool moveFirst, double sweep, double start, double ry,
                      double rx, double cy, double cx) {
    // A zero sweep adds one point: a move to it when it starts the figure, then a line onto
    // itself.
    if (sweep == 0) {
        const QPoint point = roundedToEven(pointOn(start, ry, rx, cy, cx));
        if (moveFirst) {
            canvas.moveTo(point);
        }
        canvas.lineTo(point);
        return;
    }
    const double half = sweep / 2;
    // k is the control-point distance for a unit arc: 4/3 · tan(sweep/4), written with h =
    // sweep/2. For a quarter turn it is about 0.5523.
    const double k = 4.0 / 3.0 * (1 - std::cos(half)) / std::sin(half);
    const double end = start + sweep;
    // On the unit circle, y upwards; the tangent at angle a points along (-sin a, cos a).
    const double x0 = std::cos(start), y0 = std::sin(start);
    const double x3 = std::cos(end), y3 = std::sin(end);
    // The inner control points lie k along the tangents at both ends. The unit circle is then
    // scaled by rx and ry and moved to the centre.
    const double x1 = x0 - k * y0, y1 = y0 + k * x0;
    const double x2 = x3 + k * y3, y2 = y3 - k * x3;
    const auto place = [&](double x, double y) { return roundedBezier(cx + rx * x, cy - ry * y); };
    if (moveFirst) {
        canvas.moveTo(place(x0, y0));
    }
    canvas.cubicTo(place(x1, y1), place(x2, y2), place(x3, y3));
}

QPoint AppendArc(QPainterPath& canvas, double sweep, double start, double ry, double rx, double cy,
                 double cx) {
    // The returned start uses roundToEven, while the path's own points go through roundBezier.
    const QPoint first = roundedToEven(pointOn(start, ry, rx, cy, cx));
    appendSegments(canvas, sweep, start, ry, rx, cy, cx);
    return first;
}

QPoint AppendArcBetweenPoints(QPainterPath& canvas, int x1, int y1, int x2, int y2, int x3, int y3,
                              int x4, int y4) {
    const BoxEllipse e = ellipseOfBox(x1, y1, x2, y2);
    const double a1 = angleTowards(e, x3, y3);
    const double a2 = angleTowards(e, x4, y4);
    // The arc runs counter-clockwise from a1 to a2, so the sweep is kept between 0 and 2 pi. When
    // the two angles are equal the sweep is 0 and only a single point is added.
    double sweep = a2 - a1;
    if (sweep < 0) {
        sweep += 2 * std::numbers::pi;
    }
    const QPoint first = roundedToEven(pointOn(a1, e.ry, e.rx, e.cy, e.cx));
    appendSegments(canvas, sweep, a1, e.ry, e.rx, e.cy, e.cx);
    return first;
}

void PiePath(QPainterPath& canvas, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const QPoint first = AppendArcBetweenPoints(canvas, x1, y1, x2, y2, x3, y3, x4, y4);
    // The arc is closed into a wedge by a line to the box centre and then a line back to the arc's
    // start.
    canvas.lineTo(roundToEven((x1 + x2) / 2.0), roundToEven((y1 + y2) / 2.0));
    canvas.lineTo(first);
    canvas.closeSubpath();
}

void RectanglePath(QPainterPath& canvas, int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    // The far sides are exclusive: a box from (0, 0) to (10, 5) gives corners (0, 0) and (9, 4).
    const int right = std::max(x1, x2) - 1;
    const int bottom = std::max(y1, y2) - 1;
    canvas.moveTo(left, top);
    canvas.lineTo(right, top);
    canvas.lineTo(right, bottom);
    canvas.lineTo(left, bottom);
    canvas.closeSubpath();
}

void RoundRectPath(QPainterPath& canvas, int x1, int y1, int x2, int y2, int cornerWidth,
                   int cornerHeight) {
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int right = std::max(x1, x2);
    const int bottom = std::max(y1, y2);
    // Corner sizes are kept between zero and the box's own width and height.
    const int cw = std::clamp(cornerWidth, 0, right - left);
    const int ch = std::clamp(cornerHeight, 0, bottom - top);
    // A corner width of 10 gives rx = 4.5, with the left arc's centre at left + 5.
    const double rx = (cw - 1) / 2.0;
    const double ry = (ch - 1) / 2.0;
    const double leftCentre = left + cw / 2.0;
    const double rightCentre = right - cw / 2.0;
    const double topCentre = top + ch / 2.0;
    const double bottomCentre = bottom - ch / 2.0;
    const double pi = std::numbers::pi;
    // The corners go top-left, bottom-left, bottom-right and top-right. Each arc turns a quarter
    // counter-clockwise from the end of the straight edge before it.
    AppendArcSegment(canvas, true, QuarterTurn, pi / 2, ry, rx, topCentre, leftCentre);
    canvas.lineTo(left, bottom - ch / 2);
    AppendArcSegment(canvas, false, QuarterTurn, pi, ry, rx, bottomCentre, leftCentre);
    canvas.lineTo(right - cw / 2, bottom - 1);
    AppendArcSegment(canvas, false, QuarterTurn, 3 * pi / 2, ry, rx, bottomCentre, rightCentre);
    canvas.lineTo(right - 1, top + ch / 2);
    AppendArcSegment(canvas, false, QuarterTurn, 0, ry, rx, topCentre, rightCentre);
    canvas.closeSubpath();
}

void EllipsePath(QPainterPath& canvas, int x1, int y1, int x2, int y2) {
    const BoxEllipse e = ellipseOfBox(x1, y1, x2, y2);
    // A full turn that starts at the right end of the box.
    AppendArc(canvas, 2 * std::numbers::pi, 0, e.ry, e.rx, e.cy, e.cx);
    canvas.closeSubpath();
}

QPainterPath FlattenPath(const QPainterPath& path) {
    QPainterPath flat;
    // Curves come out as many line points. Each polygon becomes a new figure of rounded points.
    for (const QPolygonF& figure : path.toSubpathPolygons()) {
        if (figure.isEmpty()) {
            continue;
        }
        flat.moveTo(roundedToEven(figure.front()));
        for (qsizetype i = 1; i < figure.size(); ++i) {
            flat.lineTo(roundedToEven(figure[i]));
        }
    }
    return flat;
}

void TPath::CaptureFromCanvas(const QPainterPath& canvas) {
    const int count = canvas.elementCount();
    // An empty path only resets count_. The old arrays stay, but GetPoint never reads past count_.
    if (count <= 0) {
        count_ = 0;
        return;
    }
    points_.assign(static_cast<std::size_t>(count), QPoint());
    types_.assign(static_cast<std::size_t>(count), 0);
    int figureStart = 0;
    // A figure of two or more points whose last point equals its first gets PT_CLOSEFIGURE on that
    // last point.
    const auto closeIfBack = [this](int first, int last) {
        if (last > first &&
            points_[static_cast<std::size_t>(last)] == points_[static_cast<std::size_t>(first)]) {
            types_[static_cast<std::size_t>(last)] |= PT_CLOSEFIGURE;
        }
    };
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element element = canvas.elementAt(i);
        const auto at = static_cast<std::size_t>(i);
        points_[at] = roundedToEven(QPointF(element.x, element.y));
        switch (element.type) {
        case QPainterPath::MoveToElement:
            closeIfBack(figureStart, i - 1);
            figureStart = i;
            types_[at] = PT_MOVETO;
            break;
        case QPainterPath::LineToElement:
            types_[at] = PT_LINETO;
            break;
        // Qt stores a cubic as a curve element and two data elements, and each of the three is
        // marked PT_BEZIERTO.
        default:
            types_[at] = PT_BEZIERTO;
            break;
        }
    }
    closeIfBack(figureStart, count - 1);
    count_ = count;
}

TPath::PathPoint TPath::GetPoint(int index) const {
    if (index < 0 || index >= count_) {
        throw EPathError(QStringLiteral("TPath.GetPoint: Index is Out of Range"));
    }
    const auto at = static_cast<std::size_t>(index);
    const std::uint8_t type = types_[at];
    // The close flag is masked off before the kind is chosen, and is reported separately.
    const PointKind kind = (type & ~PT_CLOSEFIGURE) == PT_MOVETO   ? PointKind::Move
                           : (type & ~PT_CLOSEFIGURE) == PT_LINETO ? PointKind::Line
                                                                   : PointKind::Bezier;
    return {points_[at].x(), points_[at].y(), kind, (type & PT_CLOSEFIGURE) != 0};
}

void TPath::Assign(const TPath& source) {
    count_ = source.count_;
    points_ = source.points_;
    types_ = source.types_;
}

void TPath::StrokeDashed(QPainter& canvas, COLORREF colour, int lineWidth,
                         std::span<const double> pattern, bool flatCaps) const {
    int i = 0;
    while (i < count_ - 1) {
        int j = i + 1;
        // A figure runs up to the next point marked PT_MOVETO, or to the end of the path.
        while (j < count_ && types_[static_cast<std::size_t>(j)] != PT_MOVETO) {
            ++j;
        }
        // A figure of a single point has nothing to stroke and is skipped.
        if (j - i >= 2) {
            std::vector<QPoint> figure(points_.begin() + i, points_.begin() + j);
            if (types_[static_cast<std::size_t>(j - 1)] & PT_CLOSEFIGURE) {
                // A closed figure repeats its start, so the dashes carry on along the closing
                // edge.
                figure.push_back(figure.front());
            }
            DrawDashedPolyline(figure, canvas, colour, lineWidth, pattern, flatCaps);
        }
        i = j;
    }
}

void DrawDashedPolyline(std::span<const QPoint> points, QPainter& canvas, COLORREF colour,
                        int lineWidth, std::span<const double> pattern, bool flatCaps) {
    SavedPen saved(canvas);
    // A pattern that is empty or sums to zero or less is refused. The pen has already been saved
    // at this point.
    if (pattern.empty() || std::accumulate(pattern.begin(), pattern.end(), 0.0) <= 0) {
        throw EAssertionFailed(QStringLiteral("アサートの?"));
    }
    if (points.empty()) {
        return;
    }
    // The dashes are measured in line widths: a width below one pixel (a damaged or foreign
    // record) would never get past the first dash. It draws one pixel wide, as solid lines do.
    lineWidth = std::max(lineWidth, 1);
    const QPen pen(colorFromColorRef(colour), lineWidth, Qt::SolidLine,
                   flatCaps ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
    canvas.setPen(pen);
    // pos is the distance along the polyline up to points[j]. [s, e] is the current dash in
    // pixels. With width 2 and pattern {3, 1}, the first dash covers 0 to 6, the gap 6 to 8, and
    // the next dash 8 to 14.
    const std::size_t last = points.size() - 1;
    std::size_t j = 0;
    double pos = 0;
    std::size_t index = 0;
    double s = 0;
    double e = lineWidth * pattern[0];
    const auto nextEntry = [&] {
        index = (index + 1) % pattern.size();
        s = e;
        e += lineWidth * pattern[index];
    };
    while (true) {
        // Segments are walked until points[j] reaches the dash's start. Running out of points
        // first ends the stroking.
        while (pos < s) {
            if (j == last) {
                return;
            }
            ++j;
            pos += distance(points[j - 1], points[j]);
        }
        std::vector<QPoint> dash;
        // The dash starts inside the segment that ends at j, pos - s back from points[j].
        if (pos > s) {
            dash.push_back(pointBefore(points, j, pos - s));
        }
        bool passedLast = false;
        // Every corner up to the dash's end goes into the dash, so dashes follow bends.
        while (pos <= e) {
            dash.push_back(points[j]);
            if (j == last) {
                passedLast = true;
                break;
            }
            ++j;
            pos += distance(points[j - 1], points[j]);
        }
        if (!passedLast) {
            // The dash ends inside the segment that ends at j, pos - e back from points[j].
            dash.push_back(pointBefore(points, j, pos - e));
        }
        strokeDash(canvas, dash, pen);
        if (passedLast) {
            return;
        }
        nextEntry(); // the gap
        nextEntry(); // the next dash
    }
}
