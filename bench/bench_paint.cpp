// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Paint speed of GradientWidget: the full paint at three sizes in every mode, beside the floor of
// each size (one fill and one copy of a frame) and the plain reference renderer of the tests on
// the same widget; at device pixel ratio 2, a 960 x 540 and a 1920 x 1080 widget beside the floor
// of their device size; fillGradient beside a QLinearGradient fill; and drags of 100 mouse moves.
// After the runs a summary prints every paint as ratios to its floor and to the reference, with
// the targets they are held to. Run it on one core, e.g. `taskset -c 2 bench_paint
// --benchmark_repetitions=5`; with repetitions the medians are used.

#include "reference_renderer.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace {

struct Size
{
    int width; // logical
    int height;
    double ratio; // device pixels per logical pixel
    const char *name;
    const char *floorName; // the floor of the device size
};

const Size sizes[] = {{400, 300, 1.0, "400x300", "400x300"},
                      {1920, 1080, 1.0, "1920x1080", "1920x1080"},
                      {3840, 2160, 1.0, "3840x2160", "3840x2160"},
                      {960, 540, 2.0, "960x540@2", "1920x1080"},
                      {1920, 1080, 2.0, "1920x1080@2", "3840x2160"}};

// A target image of the size's device pixels, at its ratio.
QImage deviceImage(const Size &size)
{
    QImage image(int(size.width * size.ratio), int(size.height * size.ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(size.ratio);
    return image;
}

struct Mode
{
    bool hsv;
    bool alpha;
    bool steep; // two of the curves with steps steeper than a row per column
    const char *name;
};

const Mode modes[] = {{false, false, false, "rgb"},
                      {false, true, false, "rgb+alpha"},
                      {true, false, false, "hsv"},
                      {true, true, false, "hsv+alpha"},
                      {false, false, true, "rgb-steep"}};

// Curves with a few nodes each, so that curves, markers and backgrounds all have work to do. The
// steep set has two jumps in channel 0 and a steep rise in channel 1, whose dotted curves the
// painter draws.
void shapeCurves(WidgetProbe &w, bool steep = false)
{
    w.mutableGradient().channels[0].nodes = {{0.0, 0.1}, {0.35, 0.8}, {0.7, 0.4}, {1.0, 0.9}};
    w.mutableGradient().channels[1].nodes = {{0.1, 0.9}, {0.5, 0.3}, {0.9, 0.7}};
    w.mutableGradient().channels[2].nodes = {{0.2, 0.2}, {0.6, 0.85}};
    w.mutableGradient().channels[3].nodes = {{0.0, 0.3}, {0.5, 1.0}, {1.0, 0.6}};
    if (steep) {
        w.mutableGradient().channels[0].nodes
            = {{0.0, 0.1}, {0.3, 0.1}, {0.3, 0.9}, {0.7, 0.9}, {0.7, 0.2}, {1.0, 0.2}};
        w.mutableGradient().channels[1].nodes = {{0.1, 0.9}, {0.45, 0.2}, {0.47, 0.95}, {0.9, 0.7}};
    }
}

// Bytes of heap in use.
double heapInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
#else
    return 0.0;
#endif
}

void paintBench(benchmark::State &state, Size size, Mode mode)
{
    WidgetProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    w.setup(QSize(size.width, size.height), mode.hsv, mode.alpha);
    shapeCurves(w, mode.steep);
    QImage target = deviceImage(size);
    w.render(&target); // first touch of the buffers outside the timing
    for (auto _ : state) {
        w.render(&target);
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    }
    // What a widget keeps between paints: a fresh one, painted once (caches are warm by now).
    WidgetProbe fresh(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    fresh.setup(QSize(size.width, size.height), mode.hsv, mode.alpha);
    shapeCurves(fresh, mode.steep);
    const double before = heapInUse();
    fresh.render(&target);
    const double kept = heapInUse() - before;
    state.counters["kept_frames"] = kept / double(target.sizeInBytes());
}

void referenceBench(benchmark::State &state, Size size, Mode mode)
{
    WidgetProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    w.setup(QSize(size.width, size.height), mode.hsv, mode.alpha);
    shapeCurves(w, mode.steep);
    VorlaQtGui::Detail::FrameInputs inputs = referenceInputs(w);
    renderReference(inputs);
    // Each paint rasterises the gradient, as the widget's does.
    for (auto _ : state) {
        w.currentGradient().fillGradient(inputs.pixels.data(), inputs.columns(),
                                         inputs.samples.data(), inputs.alpha);
        QImage image = renderReference(inputs);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// One fill of a whole frame and one copy of it into a second image; both allocated once.
void floorBench(benchmark::State &state, Size size)
{
    QImage frame(size.width, size.height, QImage::Format_RGB32);
    QImage copy(size.width, size.height, QImage::Format_RGB32);
    const std::size_t bytes = std::size_t(frame.sizeInBytes());
    uchar *to = copy.bits();
    frame.fill(0xFFFFFFFFu);
    std::memcpy(to, frame.constBits(), bytes);
    for (auto _ : state) {
        frame.fill(0xFFFFFFFFu);
        std::memcpy(to, frame.constBits(), bytes);
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
}

// A node of the value box dragged along a path of 100 moves, each followed by the paint.
void dragBench(benchmark::State &state, Size size)
{
    WidgetProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    w.setup(QSize(size.width, size.height), true, false);
    QImage target = deviceImage(size);
    w.render(&target);
    const QRect box = w.channelRects[2];
    const QPoint start(box.left() + box.width() / 2, box.top() + box.height() / 2);
    for (auto _ : state) {
        w.sendMouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 100; ++k) {
            const QPoint to(start.x() + k * size.width / 256,
                            start.y() + (k % 20 - 10) * (box.height() / 25));
            w.sendMouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            w.render(&target);
            benchmark::DoNotOptimize(target.constBits());
        }
        w.sendMouse(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        // Back to the start for the next iteration.
        w.mutableGradient().channels[2].nodes = {{0.5, 0.5}};
    }
    state.counters["steps"] = 100;
}

void fillGradientBench(benchmark::State &state, int n, bool hsv)
{
    WidgetProbe w;
    w.setup(QSize(400, 300), hsv, false);
    const Gradient gradient = w.currentGradient();
    std::vector<unsigned int> pixels(static_cast<std::size_t>(n));
    std::vector<double> samples(static_cast<std::size_t>(3 * n));
    for (auto _ : state) {
        gradient.fillGradient(pixels.data(), n, samples.data(), false);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}

// Qt's own gradient fill of an n x 1 image, three stops, with the painter opened for each fill.
// Format_ARGB32 holds the same pixels as fillGradient writes (0xAARRGGBB, not premultiplied);
// the premultiplied and the opaque formats are the raster engine's fastest.
struct ImageFormat
{
    QImage::Format format;
    const char *name;
};

const ImageFormat gradientFormats[] = {{QImage::Format_ARGB32, "argb32"},
                                       {QImage::Format_ARGB32_Premultiplied, "argb32pm"},
                                       {QImage::Format_RGB32, "rgb32"}};

void linearGradientBench(benchmark::State &state, int n, QImage::Format format)
{
    QImage image(n, 1, format);
    QLinearGradient gradient(0, 0, n, 0);
    gradient.setColorAt(0.0, Qt::black);
    gradient.setColorAt(0.5, Qt::red);
    gradient.setColorAt(1.0, Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), gradient);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}

// Collects the CPU time per iteration (the median when there are repetitions) of every benchmark
// and whether any failed.
class Collector : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const std::string name = run.run_name.str();
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            const double seconds
                = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // Counters of the first run, or of the median when only aggregates are reported.
            for (const auto &entry : run.counters) {
                if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                    counters.emplace(name + "|" + entry.first, double(entry.second));
            }
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    medians[name] = seconds;
            } else {
                times[name].push_back(seconds);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration, or a negative value when the benchmark did not run.
    double time(const std::string &name) const
    {
        const auto m = medians.find(name);
        if (m != medians.end())
            return m->second;
        const auto t = times.find(name);
        if (t == times.end() || t->second.empty())
            return -1;
        std::vector<double> v = t->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

    // A counter of the benchmark's first run, or a negative value.
    double counter(const std::string &name, const std::string &key) const
    {
        const auto k = counters.find(name + "|" + key);
        return k == counters.end() ? -1 : k->second;
    }

    bool failed = false;

private:
    std::map<std::string, double> counters;
    std::map<std::string, double> medians;
    std::map<std::string, std::vector<double>> times;
};

void printSummary(const Collector &c)
{
    std::printf("\nPaint time (median CPU time per paint) as ratios; targets in brackets. kept: "
                "the heap a widget keeps after its first paint, in frames of its size.\n");
    std::printf("%-11s %-10s %10s %10s %10s %8s %8s %6s\n", "size", "mode", "paint ms", "floor ms",
                "ref ms", "/floor", "/ref", "kept");
    for (const Size &size : sizes) {
        const double floor = c.time(std::string("floor/") + size.floorName);
        for (const Mode &mode : modes) {
            const std::string suffix = std::string(size.name) + "/" + mode.name;
            const double paint = c.time("paint/" + suffix);
            const double reference = c.time("reference/" + suffix);
            if (paint < 0)
                continue;
            const bool small = size.width == 400;
            const double floorRatio = floor > 0 ? paint / floor : -1;
            const double refRatio = reference > 0 ? paint / reference : -1;
            char target[64];
            if (small)
                std::snprintf(target, sizeof target, "[<= 10, <= 0.25]");
            else
                std::snprintf(target, sizeof target, "[<= 3]");
            std::printf("%-11s %-10s %10.3f %10.3f %10.3f %8.2f %8.3f %6.2f  %s\n", size.name,
                        mode.name, paint * 1e3, floor * 1e3, reference * 1e3, floorRatio, refRatio,
                        c.counter("paint/" + suffix, "kept_frames"), target);
        }
    }
    const double floor4k = c.time("floor/3840x2160");
    for (const char *size : {"3840x2160", "1920x1080@2"}) {
        const double drag = c.time(std::string("drag/") + size + "/hsv");
        if (drag > 0)
            std::printf("drag step (%s hsv): %.3f ms, %.2f x floor of 3840x2160 [<= %s]\n", size,
                        drag * 10, floor4k > 0 ? drag / 100 / floor4k : -1.0,
                        size[0] == '3' ? "3.5" : "3");
    }
    for (int n : {4096, 30000}) {
        const std::string count = std::to_string(n);
        const double same = c.time("linearGradient/" + count + "/argb32");
        const double premultiplied = c.time("linearGradient/" + count + "/argb32pm");
        const double opaque = c.time("linearGradient/" + count + "/rgb32");
        for (const char *mode : {"rgb", "hsv"}) {
            const double fill = c.time("fillGradient/" + count + "/" + mode);
            if (fill <= 0)
                continue;
            std::printf("fillGradient n=%-6d %s: %8.2f us; QLinearGradient ARGB32 %8.2f us "
                        "(ratio %.2f [<= 1]), ARGB32_Premultiplied %8.2f us (%.2f), RGB32 %8.2f "
                        "us (%.2f)\n",
                        n, mode, fill * 1e6, same * 1e6, same > 0 ? fill / same : -1.0,
                        premultiplied * 1e6, premultiplied > 0 ? fill / premultiplied : -1.0,
                        opaque * 1e6, opaque > 0 ? fill / opaque : -1.0);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    for (const Size &size : sizes) {
        // Floors are of device sizes; the ratio-2 rows use those of their device size.
        if (size.ratio == 1.0)
            benchmark::RegisterBenchmark((std::string("floor/") + size.name).c_str(), floorBench,
                                         size)
                ->Unit(benchmark::kMillisecond);
        for (const Mode &mode : modes) {
            const std::string suffix = std::string(size.name) + "/" + mode.name;
            benchmark::RegisterBenchmark(("paint/" + suffix).c_str(), paintBench, size, mode)
                ->Unit(benchmark::kMillisecond);
            if (size.ratio == 1.0)
                benchmark::RegisterBenchmark(("reference/" + suffix).c_str(), referenceBench, size,
                                             mode)
                    ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Size &size : sizes) {
        if (size.width * size.ratio == 3840)
            benchmark::RegisterBenchmark((std::string("drag/") + size.name + "/hsv").c_str(),
                                         dragBench, size)
                ->Unit(benchmark::kMillisecond);
    }
    for (int n : {4096, 30000}) {
        const std::string count = std::to_string(n);
        benchmark::RegisterBenchmark(("fillGradient/" + count + "/rgb").c_str(), fillGradientBench,
                                     n, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("fillGradient/" + count + "/hsv").c_str(), fillGradientBench,
                                     n, true)
            ->Unit(benchmark::kMicrosecond);
        for (const ImageFormat &format : gradientFormats)
            benchmark::RegisterBenchmark(("linearGradient/" + count + "/" + format.name).c_str(),
                                         linearGradientBench, n, format.format)
                ->Unit(benchmark::kMicrosecond);
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    printSummary(collector);
    benchmark::Shutdown();
    return collector.failed ? 1 : 0;
}
