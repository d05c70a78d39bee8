#pragma once

#include "layoutobjects/objects/draw_rect.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

// A page object the render tool can build: a name, what it shows, and the object itself, placed
// and filled, ready to be drawn. Later object kinds add their samples to the table.
struct RenderSample {
    const char* name;
    const char* description;
    // The paper the sample lies on: its id in the printer's list and its size in 0.1 mm.
    std::int16_t paperId;
    QSize paper;
    std::function<std::unique_ptr<TDrawRect>()> create;
};

std::span<const RenderSample> RenderSamples();
const RenderSample* findRenderSample(const QString& name);
