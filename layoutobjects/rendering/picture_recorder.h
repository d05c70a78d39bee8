#pragma once

#include "layoutobjects/rendering/vector_picture.h"

#include <QPaintDevice>
#include <memory>

class PictureRecordingEngine;

// A paint device that records what a painter draws into a picture: paths and polygons as path
// items with the painter's pen and brush, images as image items, all in device units. It lets
// drawing code written for a painter (the dashed strokes of the path helpers) add to an
// object's recorded content.
class PictureRecorder : public QPaintDevice {
public:
    explicit PictureRecorder(VectorPicture& picture);
    ~PictureRecorder() override;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    VectorPicture& picture_;
    std::unique_ptr<PictureRecordingEngine> engine_;
};
