// Software resampling of a 4000 x 3000 picture: area averaging down to 1200 x 900 (the print
// copy of a large photograph) and bicubic enlargement to 6000 x 4500.

#include "layoutobjects/imaging/resample_bitmap.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

QImage photograph() {
    QImage picture(4000, 3000, QImage::Format_RGB888);
    unsigned value = 2463534242u;
    for (int y = 0; y < picture.height(); ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < picture.width() * 3; ++x) {
            value ^= value << 13;
            value ^= value >> 17;
            value ^= value << 5;
            // x counts bytes, so x / 3 is the pixel column: diagonal bands 28 pixels wide raise
            // the level by 9 each, and the low four bits of the xorshift state add 0 to 15 per
            // channel. For example, pixel 28 of row 0 gets 9 plus noise, and the uchar cast wraps
            // levels past 255.
            line[x] = static_cast<uchar>((x / 3 + y) / 28 * 9 + (value & 15));
        }
    }
    return picture;
}

const QImage& source() {
    // Built on first use and then shared, so the picture is generated before any timed loop runs.
    static const QImage picture = photograph();
    return picture;
}

void scale(benchmark::State& state, int width, int height, ResampleFilter filter) {
    QImage from = source();
    // Allocated once, outside the loop, so each iteration times only the resampling into it.
    QImage destination(width, height, QImage::Format_RGB888);
    for (auto _ : state) {
        ResizeBitmap(from, &destination, width, height, filter);
        benchmark::DoNotOptimize(destination.constBits());
    }
    // An iteration-invariant rate multiplies the per-iteration megapixels by the iteration count
    // and divides by the elapsed time: 1.08 per iteration for 1200 x 900, 27 for 6000 x 4500.
    state.counters["output Mpixel/s"] = benchmark::Counter(
        double(width) * height / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void AreaAverage4000x3000To1200x900(benchmark::State& state) {
    scale(state, 1200, 900, ResampleFilter::Best);
}

void Bicubic4000x3000To6000x4500(benchmark::State& state) {
    // This uses the same Best filter as the reduction; only the target size differs.
    scale(state, 6000, 4500, ResampleFilter::Best);
}

void Bilinear4000x3000To6000x4500(benchmark::State& state) {
    scale(state, 6000, 4500, ResampleFilter::Bilinear);
}

} // namespace

BENCHMARK(AreaAverage4000x3000To1200x900)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Bicubic4000x3000To6000x4500)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Bilinear4000x3000To6000x4500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
