/*
 * Records drawing calls instead of turning them into pixels. A CapturingDevice hands its one
 * CapturingEngine to any QPainter that paints on it. The engine stores text items with their
 * points, paths, and image target rectangles, each mapped through the painter's current transform.
 * Tests paint onto the device, then read the engine's three vectors in call order. The device
 * reports a fixed 2000-pixel square at 96 dpi, so layout arithmetic sees stable metrics.
 */
#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QString>
#include <utility>
#include <vector>

// A paint device that keeps what a painter hands it: every text item with the point it lands
// on, and every path, both in device coordinates.
class CapturingEngine : public QPaintEngine {
public:
    CapturingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& point, const QTextItem& item) override {
        // updateState keeps nothing, so the transform is read from state at draw time: a painter
        // translated by (10, 5) drawing text at (0, 0) records (10, 5).
        texts.push_back({item.text(), state->transform().map(point)});
    }
    void drawImage(const QRectF& target, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override {
        images.push_back(state->transform().mapRect(target));
    }
    void drawPath(const QPainterPath& path) override {
        paths.push_back(state->transform().map(path));
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<std::pair<QString, QPointF>> texts;
    std::vector<QPainterPath> paths;
    std::vector<QRectF> images;
};

class CapturingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because paintEngine is const yet must hand out a non-const engine pointer.
    mutable CapturingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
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
};
