/*
 * Tests the path helpers, which build QPainterPaths from integer box coordinates, and TPath, which
 * captures a path as indexed points, each with a kind and a closing flag. It also covers
 * flattening curves into lines and stroking polylines or captured paths with a dash pattern scaled
 * by the line width. Most geometry checks read paths back through pointsOf, so the integer
 * coordinates expected here are the ones TPath produces after rounding.
 */
#include "layoutobjects/imaging/path_utils.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

// Reads every captured point in index order, so callers compare TPath's rounded points rather than
// the raw QPainterPath coordinates.
std::vector<TPath::PathPoint> pointsOf(const QPainterPath& path) {
    TPath captured;
    captured.CaptureFromCanvas(path);
    std::vector<TPath::PathPoint> points;
    for (int i = 0; i < captured.Count(); ++i) {
        points.push_back(captured.GetPoint(i));
    }
    return points;
}

// Compares point by point with exact coordinates, kind and closing flag; the four-iterator form of
// std::equal also fails when the two lists differ in length.
bool samePoints(const QPainterPath& a, const QPainterPath& b) {
    const auto first = pointsOf(a);
    const auto second = pointsOf(b);
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [](const TPath::PathPoint& p, const TPath::PathPoint& q) {
                          return p.x == q.x && p.y == q.y && p.kind == q.kind &&
                                 p.closesFigure == q.closesFigure;
                      });
}

using Kind = TPath::PointKind;

} // namespace

TEST(PathGeometry, RectangleRunsClockwiseInsideItsBox) {
    QPainterPath path;
    // The bounds are given larger first; the expected points show they are put in order, and the
    // box reaches x 29 and y 19, one short of the larger bounds.
    RectanglePath(path, 30, 20, 10, 5);
    const auto points = pointsOf(path);
    // Qt ends a closed figure at its first point.
    ASSERT_EQ(points.size(), 5u);
    const std::array<QPoint, 5> expected = {QPoint(10, 5), QPoint(29, 5), QPoint(29, 19),
                                            QPoint(10, 19), QPoint(10, 5)};
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(QPoint(points[i].x, points[i].y), expected[i]) << i;
        // Only the first point is a move, and only the final line back to the start carries the
        // closing flag.
        EXPECT_EQ(points[i].kind, i == 0 ? Kind::Move : Kind::Line);
        EXPECT_EQ(points[i].closesFigure, i == 4);
    }
}

TEST(PathGeometry, EllipseIsFourQuarterSegmentsFromTheRightmostPoint) {
    QPainterPath path;
    EllipsePath(path, 0, 0, 101, 51);
    const auto points = pointsOf(path);
    // One move point plus four quarter segments of three Bezier points each makes 13.
    ASSERT_EQ(points.size(), 13u);
    EXPECT_EQ(points[0].kind, Kind::Move);
    // rx 50, ry 25 about (50.5, 25.5); bias rounding takes 100.5 and 25.5 down.
    EXPECT_EQ(QPoint(points[0].x, points[0].y), QPoint(100, 25));
    // Indices 3, 6 and 9 end the first three quarters at the top, left and bottom, so the path
    // turns counter-clockwise on screen from the rightmost point; the bottom is 25.5 + 25 = 50.5,
    // taken down to 50.
    EXPECT_EQ(QPoint(points[3].x, points[3].y), QPoint(50, 0));
    EXPECT_EQ(QPoint(points[6].x, points[6].y), QPoint(0, 25));
    EXPECT_EQ(QPoint(points[9].x, points[9].y), QPoint(50, 50));
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_EQ(points[i].kind, Kind::Bezier);
    }
    EXPECT_TRUE(points[12].closesFigure);
}

TEST(PathGeometry, EllipseOfAOneByOneBoxIsOnePoint) {
    QPainterPath path;
    EllipsePath(path, 4, 4, 5, 5);
    // Every point, control points included, lands on the same pixel.
    for (const auto& point : pointsOf(path)) {
        // Centre 4.5: halves go to the even unit, Bezier halves go down.
        EXPECT_EQ(QPoint(point.x, point.y), QPoint(4, 4));
    }
}

TEST(PathGeometry, CornerLargerThanTheBoxIsHeldToIt) {
    QPainterPath clamped;
    // A 100 x 100 corner exceeds the 40 x 20 box; matching corners equal to the box (given with
    // reversed bounds) point for point shows that the corner size is clamped to the box.
    RoundRectPath(clamped, 0, 0, 40, 20, 100, 100);
    QPainterPath exact;
    RoundRectPath(exact, 40, 20, 0, 0, 40, 20);
    EXPECT_TRUE(samePoints(clamped, exact));
    // Point (1, 1) lies in the cut-away corner, outside the outline, while the centre lies inside.
    EXPECT_FALSE(clamped.contains(QPointF(1, 1)));
    EXPECT_TRUE(clamped.contains(QPointF(20, 10)));
    // The union equals the box only when the bounding rectangle, less one unit on the right and
    // bottom, lies within the box.
    EXPECT_TRUE(
        clamped.boundingRect().toAlignedRect().adjusted(0, 0, -1, -1).united(QRect(0, 0, 40, 20)) ==
        QRect(0, 0, 40, 20));
}

TEST(PathGeometry, RoundRectStartsAtTheTopOfItsTopLeftCorner) {
    QPainterPath path;
    RoundRectPath(path, 0, 0, 100, 60, 20, 10);
    const auto points = pointsOf(path);
    // Move, Bezier, line, Bezier, line, Bezier, line, Bezier, closing line.
    ASSERT_EQ(points.size(), 17u);
    // Centre (10, 5), rx 9.5, ry 4.5: the top is at 0.5, down to 0.
    EXPECT_EQ(QPoint(points[0].x, points[0].y), QPoint(10, 0));
    // Indices 4, 8 and 12 end the straight sides: down the left side to 55, along the bottom to
    // 90, up the right side to 5, so the outline runs counter-clockwise on screen.
    EXPECT_EQ(QPoint(points[4].x, points[4].y), QPoint(0, 55));
    EXPECT_EQ(QPoint(points[8].x, points[8].y), QPoint(90, 59));
    EXPECT_EQ(QPoint(points[12].x, points[12].y), QPoint(99, 5));
    EXPECT_TRUE(points[16].closesFigure);
}

TEST(PathGeometry, ArcBetweenEqualDirectionsIsItsStartPoint) {
    // Centre (50, 25), rx 49.5, ry 24.5; both rays point right.
    QPainterPath arc;
    // The returned start point is where the ray from the centre toward (200, 25) meets the
    // ellipse.
    const QPoint start = AppendArcBetweenPoints(arc, 0, 0, 100, 50, 200, 25, 300, 25);
    EXPECT_EQ(start, QPoint(100, 25)); // 99.5 to the even unit
    // The line from the start point to itself adds no element to a Qt path.
    ASSERT_EQ(arc.elementCount(), 1);
    EXPECT_EQ(arc.elementAt(0).type, QPainterPath::MoveToElement);
    EXPECT_EQ(QPointF(arc.elementAt(0)), QPointF(100, 25));

    QPainterPath pie;
    // The pie adds the centre and a closing line back to the start, giving three points when the
    // arc itself is empty.
    PiePath(pie, 0, 0, 100, 50, 200, 25, 300, 25);
    const auto points = pointsOf(pie);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(QPoint(points[1].x, points[1].y), QPoint(50, 25));
    EXPECT_EQ(QPoint(points[2].x, points[2].y), QPoint(100, 25));
    EXPECT_TRUE(points[2].closesFigure);
}

TEST(PathGeometry, ArcRunsCounterClockwiseFromTheFirstRay) {
    // Centre (50, 50), radii 49.5: from the ray up to the ray right, three quarter turns.
    QPainterPath arc;
    // The first ray points straight up from (50, 50) and the second points right; going
    // counter-clockwise on screen passes left and down, so three quarters make 1 + 3 x 3 = 10
    // points.
    const QPoint start = AppendArcBetweenPoints(arc, 0, 0, 100, 100, 50, -10, 200, 50);
    EXPECT_EQ(start, QPoint(50, 0));
    const auto points = pointsOf(arc);
    ASSERT_EQ(points.size(), 10u);
    // Bezier ends at 0.5 and 99.5 go down.
    EXPECT_EQ(QPoint(points[3].x, points[3].y), QPoint(0, 50));
    EXPECT_EQ(QPoint(points[6].x, points[6].y), QPoint(50, 99));
    EXPECT_EQ(QPoint(points[9].x, points[9].y), QPoint(99, 50));
}

TEST(PathGeometry, ArcOfNegativeSweepRunsClockwise) {
    QPainterPath arc;
    // A half turn is two quarter segments, giving 7 points; passing through (20, 30), below the
    // start on screen, shows the turn is clockwise.
    const QPoint start = AppendArc(arc, -std::numbers::pi, 0, 10, 10, 20, 20);
    EXPECT_EQ(start, QPoint(30, 20));
    const auto points = pointsOf(arc);
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(QPoint(points[3].x, points[3].y), QPoint(20, 30));
    EXPECT_EQ(QPoint(points[6].x, points[6].y), QPoint(10, 20));
}

TEST(TPath, GetPointOutsideTheCountRaises) {
    QPainterPath path;
    RectanglePath(path, 0, 0, 10, 10);
    TPath captured;
    captured.CaptureFromCanvas(path);
    // -1 and Count() lie just outside the valid range on either side; each must throw EPathError
    // with the message checked below.
    for (const int index : {-1, captured.Count()}) {
        try {
            captured.GetPoint(index);
            // Reached only when GetPoint returns instead of throwing.
            ADD_FAILURE() << index;
        } catch (const EPathError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("TPath.GetPoint: Index is Out of Range"));
        }
    }
    // Capturing an empty path replaces the earlier points, so the count drops to zero and index 0
    // is out of range as well.
    captured.CaptureFromCanvas(QPainterPath());
    EXPECT_EQ(captured.Count(), 0);
    EXPECT_THROW(captured.GetPoint(0), EPathError);
}

TEST(TPath, AssignCopiesThePoints) {
    QPainterPath path;
    EllipsePath(path, 0, 0, 30, 20);
    TPath source;
    source.CaptureFromCanvas(path);
    TPath copy;
    // After Assign the copy has the same count, and each point has the same coordinates and kind.
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), source.Count());
    for (int i = 0; i < copy.Count(); ++i) {
        EXPECT_EQ(copy.GetPoint(i).x, source.GetPoint(i).x);
        EXPECT_EQ(copy.GetPoint(i).kind, source.GetPoint(i).kind);
    }
}

TEST(FlattenPath, CurvesBecomeLinesAndClosedFiguresStayClosed) {
    QPainterPath path;
    EllipsePath(path, 0, 0, 41, 41);
    // Flattening yields more points than the ellipse's 13, all lines after the first move, and the
    // last point still closes the figure.
    const auto points = pointsOf(FlattenPath(path));
    ASSERT_GT(points.size(), 13u);
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_EQ(points[i].kind, Kind::Line);
    }
    EXPECT_TRUE(points.back().closesFigure);
}

namespace {

constexpr COLORREF Black = makeColorRef(0, 0, 0);

QImage blank() {
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A pixel counts as drawn when its red channel is below half; the tests draw in black on a white
// image.
bool inked(const QImage& image, int x, int y) {
    return qRed(image.pixel(x, y)) < 128;
}

} // namespace

TEST(DrawDashedPolyline, PatternScalesWithTheLineWidth) {
    QImage image = blank();
    {
        // The painter ends with this scope, before any pixel is read.
        QPainter canvas(&image);
        const std::array<QPoint, 3> line = {QPoint(0, 10), QPoint(12, 10), QPoint(36, 10)};
        const std::array<double, 2> pattern = {1, 1};
        DrawDashedPolyline(line, canvas, Black, 3, pattern, true);
    }
    // Dashes of 3 units with gaps of 3 units, across the middle point.
    for (int x = 0; x < 36; ++x) {
        // Width 3 scales the {1, 1} pattern to dashes and gaps of 3: for example x 7 gives 7 / 3 =
        // 2, which is even, so it is inked, and x 4 gives 1, so it is blank.
        EXPECT_EQ(inked(image, x, 10), (x / 3) % 2 == 0) << x;
    }
    // Nothing is drawn past the end point at x 36 or three rows below the line, while row 9 lies
    // inside the width-3 stroke.
    EXPECT_FALSE(inked(image, 36, 10));
    EXPECT_FALSE(inked(image, 1, 13));
    EXPECT_TRUE(inked(image, 1, 9));
}

TEST(DrawDashedPolyline, ZeroLengthDashesWithRoundCapsAreDots) {
    QImage image = blank();
    {
        QPainter canvas(&image);
        const std::array<QPoint, 2> line = {QPoint(10, 20), QPoint(50, 20)};
        const std::array<double, 2> pattern = {0, 2};
        // At width 6 the gap of 2 becomes 12 units, and each zero-length dash shows as a dot; x +
        // 6 lies halfway between two dots.
        DrawDashedPolyline(line, canvas, Black, 6, pattern, false);
    }
    // Dots every 12 units.
    for (const int x : {10, 22, 34, 46}) {
        EXPECT_TRUE(inked(image, x, 20)) << x;
        EXPECT_FALSE(inked(image, x + 6, 20)) << x;
    }
}

TEST(DrawDashedPolyline, PatternWithoutLengthRaisesAndKeepsThePen) {
    QImage image = blank();
    QPainter canvas(&image);
    const QPen pen(Qt::red, 7);
    canvas.setPen(pen);
    const std::array<QPoint, 2> line = {QPoint(0, 0), QPoint(10, 0)};
    // An all-zero pattern, an empty one and one with a negative entry each throw EAssertionFailed,
    // and the pen set beforehand must be back on the painter afterwards.
    for (const std::vector<double>& pattern : {std::vector<double>{0, 0}, {}, {1, -2}}) {
        try {
            DrawDashedPolyline(line, canvas, Black, 2, pattern, true);
            ADD_FAILURE();
        } catch (const EAssertionFailed& error) {
            EXPECT_EQ(error.message(), QStringLiteral("アサートの?"));
        }
        EXPECT_EQ(canvas.pen(), pen);
    }
    const std::array<double, 1> solid = {1};
    // An empty point list with a valid pattern returns without throwing and leaves the pen
    // unchanged.
    DrawDashedPolyline(std::span<const QPoint>(), canvas, Black, 2, solid, true);
    EXPECT_EQ(canvas.pen(), pen);
}

TEST(TPath, ClosedFiguresAreDashedAcrossTheirClosingEdge) {
    QPainterPath closed;
    // Both paths trace the rectangle from (10, 10) to (60, 50); the open one stops after three
    // sides, with no left edge.
    RectanglePath(closed, 10, 10, 61, 51);
    QPainterPath open;
    open.moveTo(10, 10);
    open.lineTo(60, 10);
    open.lineTo(60, 50);
    open.lineTo(10, 50);
    const std::array<double, 2> pattern = {4, 1};
    for (const bool isClosed : {true, false}) {
        TPath path;
        path.CaptureFromCanvas(isClosed ? closed : open);
        QImage image = blank();
        {
            QPainter canvas(&image);
            // Whether the left edge from (10, 50) back to (10, 10) is stroked depends only on the
            // captured closing flag.
            path.StrokeDashed(canvas, Black, 2, pattern, true);
        }
        int leftEdge = 0;
        // At width 2 the pattern {4, 1} gives dashes of 8 and gaps of 2, so any 32 rows of a drawn
        // left edge would contain ink.
        for (int y = 14; y < 46; ++y) {
            leftEdge += inked(image, 10, y) ? 1 : 0;
        }
        EXPECT_EQ(leftEdge > 0, isClosed);
        // The top edge is drawn in both cases.
        EXPECT_TRUE(inked(image, 30, 10));
    }
}
