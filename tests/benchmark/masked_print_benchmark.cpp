// Masked printing of a picture that fills an A4 page at 1200 dpi, into a PDF file: the time, and
// the peak memory of a process that does nothing else (each print runs in a child process of its
// own, so one print's peak never hides another's). The picture is an A4 scan at 300 dpi.
//
//   build/tests/masked_print_benchmark

#include "layoutobjects/imaging/bitmap_printing.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr COLORREF White = makeColorRef(255, 255, 255);

QImage scan() {
    QImage picture(2480, 3508, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            // Bands of colour with white dots, the transparent colour of the second print.
            const bool dot = x % 40 < 8 && y % 40 < 8;
            line[3 * x] = dot ? 255 : static_cast<uchar>(x / 10);
            line[3 * x + 1] = dot ? 255 : static_cast<uchar>(y / 14);
            line[3 * x + 2] = dot ? 255 : 128;
        }
    }
    return picture;
}

const ShapeDrawing ellipse = [](QPainter& canvas, const QRect& rectangle) {
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Qt::black);
    canvas.drawEllipse(rectangle);
};

using PagePrint = std::function<void(QPainter& canvas, const QImage& picture, const QRect& page)>;

// One A4 page at 1200 dpi, the picture stretched over all of it.
void printPage(const QString& path, const PagePrint& print) {
    const QImage picture = scan();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter canvas(&writer);
    const QRect page(0, 0, writer.width(), writer.height());
    print(canvas, picture, page);
}

// The peak resident memory, in MB, of a child process that prints the page.
double childPeakMegabytes(const QString& path, const PagePrint& print) {
    const pid_t child = fork();
    if (child == 0) {
        printPage(path, print);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024.0;
}

void measure(benchmark::State& state, const PagePrint& print) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.pdf"));
    double peak = 0;
    for (auto _ : state)
        peak = std::max(peak, childPeakMegabytes(path, print));
    state.counters["peak MB"] = peak;
    // What a child that only makes the picture and an empty page needs, for comparison.
    state.counters["without print MB"] =
        childPeakMegabytes(path, [](QPainter&, const QImage&, const QRect&) {});
}

void ShapeMaskedA4At1200Dpi(benchmark::State& state) {
    measure(state, [](QPainter& canvas, const QImage& picture, const QRect& page) {
        PrintShapeMasked(canvas, picture, ellipse, page, page);
    });
}

void ShapeClippedA4At1200Dpi(benchmark::State& state) {
    measure(state, [](QPainter& canvas, const QImage& picture, const QRect& page) {
        PrintShapeClipped(canvas, picture, ellipse, page, page);
    });
}

void TransparentA4At1200Dpi(benchmark::State& state) {
    measure(state, [](QPainter& canvas, const QImage& picture, const QRect& page) {
        PrintTransparent(canvas, picture, White, page);
    });
}

void TransparentClippedA4At1200Dpi(benchmark::State& state) {
    measure(state, [](QPainter& canvas, const QImage& picture, const QRect& page) {
        PrintTransparentClipped(canvas, picture, White, page);
    });
}

} // namespace

BENCHMARK(ShapeMaskedA4At1200Dpi)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(ShapeClippedA4At1200Dpi)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(TransparentA4At1200Dpi)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(TransparentClippedA4At1200Dpi)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
