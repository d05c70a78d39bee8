/*
 * Turns each drawing call of a painter into items of the picture it was given: paths and polygons
 * become path items, pixmaps and images become image items, each mapped through the painter's
 * transform at the moment of the call. PictureRecorder owns one engine and hands it to any painter
 * opened on it. It reports the picture's size, at least one pixel each way, at 96 dots per inch.
 */
#include "layoutobjects/rendering/picture_recorder.h"

#include <QPaintEngine>

class PictureRecordingEngine : public QPaintEngine {
public:
    explicit PictureRecordingEngine(VectorPicture& picture)
        : QPaintEngine(QPaintEngine::AllFeatures), picture_(picture) {}

    // Nothing is set up or copied ahead: each draw call reads the painter's current state itself.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override {
        picture_.add(PathItem{state->transform().map(path), state->pen(), state->brush()});
    }
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + pointCount)));
        // A polyline is only stroked, never filled, and stays open.
        if (mode == PolylineMode) {
            picture_.add(PathItem{state->transform().map(path), state->pen(), Qt::NoBrush});
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        // Only the source part of the image is kept; mapRect gives the bounding rectangle of the
        // target under a turned transform.
        picture_.add(
            ImageItem{image.copy(source.toAlignedRect()), state->transform().mapRect(target)});
    }

private:
    VectorPicture& picture_;
};

PictureRecorder::PictureRecorder(VectorPicture& picture)
    : picture_(picture), engine_(std::make_unique<PictureRecordingEngine>(picture)) {}

PictureRecorder::~PictureRecorder() = default;

QPaintEngine* PictureRecorder::paintEngine() const {
    return engine_.get();
}

int PictureRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        // Never zero, so an empty picture still gives a usable device.
        return std::max(picture_.width(), 1);
    case PdmHeight:
        return std::max(picture_.height(), 1);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return 1;
    }
}
