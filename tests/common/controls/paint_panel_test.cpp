/*
 * Checks TPaintPanel, which draws an outer bevel, a border and an inner bevel, then its picture,
 * an OnPaint hook and a caption inside them, and can size itself to its picture. The size checks
 * work out the frame as twice the border plus the bevels. The drawing checks grab the panel and
 * read single pixels; pictures from positionPicture hold their own coordinates, so a pixel shows
 * which part of the picture landed there.
 */
#include "common/controls/paint_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using enum TPanelBevel;

// A picture whose every pixel tells where it comes from: red = x, green = y.
QImage positionPicture(int width, int height) {
    // Each channel holds 0 to 255, so the colours give exact coordinates only for pictures up to
    // 256 pixels wide and high; the ones used here are at most 100.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x, y, 0));
    return picture;
}

QRgb pixelOf(QWidget& widget, QPoint point) {
    // grab() paints the widget into a pixmap even when it is not shown.
    return widget.grab().toImage().pixel(point);
}

// A bare panel: no bevels, no border, black background.
void makeBare(TPaintPanel& panel, QSize size) {
    // Leaves the inner bevel and the border as they are, so this gives a bare panel only with
    // their defaults of none and 0.
    panel.SetBevelOuter(bvNone);
    panel.SetColor(Qt::black);
    panel.resize(size);
}

} // namespace

TEST(PaintPanel, AutoSizeFitsPictureAndFrames) {
    struct Case {
        int border;
        TPanelBevel outer;
        TPanelBevel inner;
        int bevelWidth;
        QSize expected;
    };
    // The size is the picture plus twice the border and twice the width of each bevel that is not
    // bvNone. For example, border 2 with two bevels of width 1 gives 100 + 2 × (2 + 1 + 1) = 108
    // by 50 + 8 = 58. An inner bevel counts as well: bvRaised of width 2 gives 104.
    const Case cases[] = {
        {2, bvNone, bvNone, 1, {104, 54}},    {2, bvRaised, bvLowered, 1, {108, 58}},
        {0, bvLowered, bvNone, 3, {106, 56}}, {0, bvNone, bvRaised, 2, {104, 54}},
        {0, bvNone, bvNone, 1, {100, 50}},
    };
    const QImage picture = positionPicture(100, 50);
    for (const auto& [border, outer, inner, bevelWidth, expected] : cases) {
        TPaintPanel panel;
        // The panel is moved first, to check that auto-sizing changes only its size and never its
        // position.
        panel.move(7, 9);
        panel.SetBorderWidth(border);
        panel.SetBevelOuter(outer);
        panel.SetBevelInner(inner);
        panel.SetBevelWidth(bevelWidth);
        panel.SetAutoSize(true);
        panel.SetImage(&picture);
        EXPECT_EQ(panel.size(), expected) << border << " " << bevelWidth;
        EXPECT_EQ(panel.pos(), QPoint(7, 9));
        EXPECT_EQ(panel.sizeHint(), expected);
    }
}

TEST(PaintPanel, SizeFollowsPictureOnlyWhenAutoSizing) {
    TPaintPanel panel;
    panel.resize(30, 20);
    const QImage picture = positionPicture(100, 50);
    // Without auto-sizing the picture is clipped and the panel keeps its size.
    panel.SetImage(&picture);
    EXPECT_EQ(panel.size(), QSize(30, 20));

    // Turning auto-sizing on resizes at once: 100 + 2 × 1 = 102 by 52.
    panel.SetAutoSize(true); // the default raised bevel of width 1 counts
    EXPECT_EQ(panel.size(), QSize(102, 52));
    // EditImage changes the picture in place and then fits the panel again, so 40 × 30 becomes 42
    // × 32.
    panel.EditImage([](QImage& image) { image = positionPicture(40, 30); });
    EXPECT_EQ(panel.size(), QSize(42, 32));
    panel.EditImage([](QImage& image) { image = QImage(); });
    EXPECT_EQ(panel.size(), QSize(42, 32)) << "an empty picture leaves the size alone";
}

TEST(PaintPanel, AssigningNothingRemovesThePicture) {
    TPaintPanel panel;
    int width = 0;
    int height = 0;
    // Without a picture CanAutoSize returns false.
    EXPECT_FALSE(panel.CanAutoSize(width, height));

    const QImage picture = positionPicture(10, 10);
    panel.SetImage(&picture);
    panel.SetImage(nullptr);
    EXPECT_FALSE(panel.HasImage());
    EXPECT_FALSE(panel.CanAutoSize(width, height));

    EXPECT_TRUE(panel.Image().isNull());
    EXPECT_TRUE(panel.HasImage()) << "reading the picture creates an empty one";
    // An empty picture fits as just the frame: 0 + 2 × 1 for the default raised bevel gives 2 × 2.
    EXPECT_TRUE(panel.CanAutoSize(width, height));
    EXPECT_EQ(QSize(width, height), QSize(2, 2));
}

// Without Center the picture's top-left part shows; with it the middle part, and a picture
// smaller than the area sits in its middle.
TEST(PaintPanel, CenterShowsTheMiddleOfThePicture) {
    TPaintPanel panel;
    makeBare(panel, {50, 40});
    const QImage picture = positionPicture(100, 100);
    panel.SetImage(&picture);
    // The panel is 50 × 40 and the picture 100 × 100, so without Center the pixel at (49, 39) is
    // the picture's (49, 39).
    EXPECT_EQ(pixelOf(panel, {0, 0}), qRgb(0, 0, 0));
    EXPECT_EQ(pixelOf(panel, {49, 39}), qRgb(49, 39, 0));

    panel.SetCenter(true);
    // Centred, the offset is ((100 − 50) / 2, (100 − 40) / 2) = (25, 30), so (0, 0) shows (25, 30)
    // and (49, 39) shows (74, 69).
    EXPECT_EQ(pixelOf(panel, {0, 0}), qRgb(25, 30, 0));
    EXPECT_EQ(pixelOf(panel, {49, 39}), qRgb(74, 69, 0));

    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(Qt::red);
    panel.SetImage(&small);
    // The 10 × 10 picture sits at ((50 − 10) / 2, (40 − 10) / 2) = (20, 15) and covers up to (29,
    // 24); the pixels just outside it are the black background.
    EXPECT_EQ(pixelOf(panel, {20, 15}), qRgb(255, 0, 0));
    EXPECT_EQ(pixelOf(panel, {29, 24}), qRgb(255, 0, 0));
    EXPECT_EQ(pixelOf(panel, {19, 14}), qRgb(0, 0, 0));
    EXPECT_EQ(pixelOf(panel, {30, 25}), qRgb(0, 0, 0));
}

// The picture and the hook get the area inside outer bevel, border and inner bevel; the hook
// draws over the picture.
TEST(PaintPanel, PaintHookGetsTheInnerAreaAfterThePicture) {
    TPaintPanel panel;
    panel.resize(60, 40);
    panel.SetBorderWidth(2);
    panel.SetBevelInner(bvLowered);
    const QImage picture = positionPicture(100, 100);
    panel.SetImage(&picture);
    QRect hookRect;
    // OnPaint is called after the picture is drawn, with the panel as sender and the inner
    // rectangle.
    panel.OnPaint = [&](QObject* sender, QPainter& canvas, const QRect& rect) {
        EXPECT_EQ(sender, &panel);
        hookRect = rect;
        canvas.fillRect(rect.left(), rect.top(), 5, 5, Qt::blue);
    };
    const QImage shot = panel.grab().toImage();
    // The default outer bevel of 1, a border of 2 and the inner bevel of 1 inset each side by 4,
    // so a 60 × 40 panel leaves 52 × 32 at (4, 4).
    EXPECT_EQ(hookRect, QRect(4, 4, 52, 32));
    EXPECT_EQ(shot.pixel(4, 4), qRgb(0, 0, 255));
    // The pixel (10, 4) lies 6 to the right of the inner corner, so it shows the picture's (6, 0),
    // just past the 5 × 5 blue square of the hook.
    EXPECT_EQ(shot.pixel(10, 4), qRgb(6, 0, 0)) << "the picture starts at the inner corner";
}

TEST(PaintPanel, BevelsLightAndShadeTheirEdges) {
    struct Case {
        TPanelBevel bevel;
        QPalette::ColorRole topLeft;
        QPalette::ColorRole bottomRight;
    };
    const Case cases[] = {{bvRaised, QPalette::Light, QPalette::Dark},
                          {bvLowered, QPalette::Dark, QPalette::Light}};
    for (const auto& [bevel, topLeft, bottomRight] : cases) {
        TPaintPanel panel;
        panel.resize(20, 20);
        panel.SetBevelOuter(bevel);
        panel.SetBevelWidth(2);
        const QImage shot = panel.grab().toImage();
        const QPalette colours = panel.palette();
        // With width 2, the top and left bands are lit for bvRaised and shaded for bvLowered; the
        // bottom and right bands are the reverse.
        for (QPoint point : {QPoint(0, 5), QPoint(5, 0), QPoint(1, 1)})
            EXPECT_EQ(shot.pixel(point), colours.color(topLeft).rgb());
        // The corner (0, 19) takes the bottom-right colour, so the bottom band runs under the left
        // band.
        for (QPoint point : {QPoint(19, 5), QPoint(5, 19), QPoint(18, 18), QPoint(0, 19)})
            EXPECT_EQ(shot.pixel(point), colours.color(bottomRight).rgb());
        // Just inside the bevel, (2, 2) shows the panel's own colour.
        EXPECT_EQ(shot.pixel(2, 2), panel.Color().rgb());
    }
}

TEST(PaintPanel, CaptionIsDrawnInTheInnerArea) {
    TPaintPanel panel;
    makeBare(panel, {120, 40});
    panel.SetColor(Qt::white);
    panel.SetCaption("プレビュー");
    panel.SetAlignment(TAlignment::taLeftJustify);
    const QImage shot = panel.grab().toImage();
    // Scans for the leftmost pixel darker than mid-grey, where the black caption on the white
    // panel begins.
    int darkLeft = shot.width();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 128)
                darkLeft = std::min(darkLeft, x);
    EXPECT_LT(darkLeft, 10) << "left-aligned text starts at the left edge";
}

// Arrow keys stay with the focused panel instead of scrolling or moving focus in its parent;
// other keys go on to the parent.
TEST(PaintPanel, KeepsArrowKeys) {
    // Records each key that reaches the parent; a key the panel ignores is passed on to its parent
    // by Qt.
    struct KeyRecorder : QWidget {
        std::vector<int> keys;
        void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
    } parent;
    auto* panel = new TPaintPanel(&parent);
    parent.show();
    panel->setFocus();
    for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_A}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(panel, &press);
    }
    EXPECT_EQ(parent.keys, std::vector<int>{Qt::Key_A});
}
