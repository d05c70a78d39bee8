/*
 * Records text and shapes into a VectorPicture and replays them through a capturing paint device,
 * checking where each glyph, path and image lands. A recording is made through a RecordingCanvas
 * at printer resolution. Replay then maps the picture's size onto a target rectangle one pixel
 * larger each way, while drawAt paints at the recorded scale from a given point. The capturing
 * engine keeps texts, paths and images in drawing order, so the tests compare them index by index
 * with what was recorded.
 */
#include "common/fonts/font_helpers.h"
#include "layoutobjects/rendering/recording_canvas.h"
#include "layoutobjects/rendering/text_output.h"
#include "layoutobjects/rendering/vector_picture.h"
#include "tests/layoutobjects/capturing_device.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A horizontal and a vertical line of text recorded at 600 dpi on a square of 1200 pixels.
VectorPicture printerRecording() {
    VectorPicture picture;
    picture.setSize(1200, 1200);
    RecordingCanvas canvas(picture, 600, 600);
    SetFontAttributes(&canvas.Font(), FontCharset::SHIFTJIS_CHARSET, u"ＭＳ ゴシック"_qs, 12, 0);
    canvas.Brush().setStyle(Qt::NoBrush);
    EXPECT_TRUE(TextOutWide(canvas, 100, 300, u"東京都AB"_qs));
    // The second line is set vertical, and its four glyphs join the first line's five, giving the
    // nine listings the replay test expects.
    SetFontVertical(canvas.Font());
    EXPECT_TRUE(TextOutWide(canvas, 1100, 100, u"千代田区"_qs));
    return picture;
}

// Recorded at 600 dpi and shown at 96 dpi, every glyph lands where it was recorded, scaled:
// nothing is laid out anew.
TEST(VectorPicture, ReplayScalesRecordedPositionsIntoTheTarget) {
    const VectorPicture picture = printerRecording();
    const std::vector<GlyphListing> recorded = picture.glyphs();
    ASSERT_EQ(recorded.size(), 9u);
    const QRect target(30, 40, 192, 192); // 1200 printer pixels at 96 dpi
    // The target is 192 wide but replay covers one pixel more, so 1200 recorded pixels span 193: a
    // glyph recorded at x 600 lands at 30 + 96.5.
    const double scale = 193.0 / 1200.0;

    CapturingDevice device;
    {
        QPainter painter(&device);
        picture.replay(painter, target);
        EXPECT_EQ(painter.transform(), QTransform()); // the painter comes back as it was
        EXPECT_FALSE(painter.hasClipping());
    }
    const auto& drawn = device.engine.texts;
    ASSERT_EQ(drawn.size(), recorded.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].first, recorded[i].text);
        const QPointF expected = QPointF(target.topLeft()) + recorded[i].position * scale;
        EXPECT_NEAR(drawn[i].second.x(), expected.x(), 1e-6) << i;
        EXPECT_NEAR(drawn[i].second.y(), expected.y(), 1e-6) << i;
    }
}

TEST(VectorPicture, ReplayCoversOnePixelMoreAndDrawAtKeepsTheScale) {
    VectorPicture picture;
    picture.setSize(600, 600);
    QPainterPath square;
    square.addRect(0, 0, 600, 600);
    picture.add(PathItem{square, QPen(Qt::NoPen), QBrush(Qt::black)});
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture.add(ImageItem{image, QRectF(60, 120, 300, 150)});

    CapturingDevice device;
    {
        QPainter painter(&device);
        picture.replay(painter, QRect(10, 10, 96, 96));
        picture.drawAt(painter, QPoint(5, 7));
    }
    ASSERT_EQ(device.engine.paths.size(), 2u);
    EXPECT_EQ(device.engine.paths[0].boundingRect(), QRectF(10, 10, 97, 97));
    EXPECT_EQ(device.engine.paths[1].boundingRect(), QRectF(5, 7, 600, 600));
    ASSERT_EQ(device.engine.images.size(), 2u);
    // The 96-pixel target grows to 97, so the image recorded at 60,120 lands at 10 + 9.7, 10 +
    // 19.4; drawAt only shifts it by its point, to 65,127.
    const double scale = 97.0 / 600;
    EXPECT_EQ(device.engine.images[0],
              QRectF(10 + 60 * scale, 10 + 120 * scale, 300 * scale, 150 * scale));
    EXPECT_EQ(device.engine.images[1], QRectF(65, 127, 300, 150));
}

TEST(VectorPicture, ClearEmptiesAndEmptyPictureDrawsNothing) {
    VectorPicture picture = printerRecording();
    picture.clear();
    EXPECT_TRUE(picture.isEmpty());
    EXPECT_EQ(picture.width(), 0);
    CapturingDevice device;
    {
        QPainter painter(&device);
        picture.replay(painter, QRect(0, 0, 100, 100));
    }
    EXPECT_TRUE(device.engine.texts.empty());
}

} // namespace
