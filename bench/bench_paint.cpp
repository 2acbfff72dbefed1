// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Paint speed of GradientWidget: the full paint at three sizes in every mode, at every level of
// the row kernels the processor has (capped through the library's test seam), beside the floor of
// each size (one fill and one copy of a frame) and the plain reference renderer of the tests on
// the same widget; at device pixel ratio 2, a 960 x 540 and a 1920 x 1080 widget beside the floor
// of their device size; GradientEditor with the focus and a current node beside the widget, and
// the editor with a histogram beside the editor without it, each pair painted in alternation
// into one target (so that the overhead holds on a loaded machine); fillGradient beside a
// QLinearGradient fill; and drags of 100 mouse moves. After the runs a summary prints every paint
// as ratios to its floor and to the reference, with the targets they are held to. Run it on one
// core, e.g. `taskset -c 2 bench_paint --benchmark_repetitions=5`; with repetitions the medians
// are used.

#include "reference_renderer.h"
#include "rowkernels_p.h"

#if defined(VORLAQTGUI_BENCH_DESIGNER)
#include "analysispanel.h"
#include "editorwindow.h"
#endif

#include <vorlaqtgui/gradienteditor.h>

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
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

// The row kernels' instruction-set levels measured: every level the processor has, down to SSE2
// (which every x86-64 processor has; elsewhere the plain scalar code is the only level).
const char *const levelNames[VorlaQtGui::Detail::rowKernelLevels]
    = {"scalar", "sse2", "avx2", "avx512"};

std::vector<int> measuredLevels()
{
    std::vector<int> levels;
    const int detected = VorlaQtGui::Detail::detectedRowKernelLevel();
    for (int level = detected; level >= std::min(detected, 1); --level)
        levels.push_back(level);
    return levels;
}

// Caps the row kernels at a level for the lifetime of the object.
class KernelCap
{
public:
    explicit KernelCap(int level) { VorlaQtGui::Detail::limitRowKernels(level); }
    ~KernelCap()
    {
        VorlaQtGui::Detail::limitRowKernels(VorlaQtGui::Detail::detectedRowKernelLevel());
    }
    KernelCap(const KernelCap &) = delete;
    KernelCap &operator=(const KernelCap &) = delete;
};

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

void paintBench(benchmark::State &state, Size size, Mode mode, int level)
{
    const KernelCap cap(level);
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

// One fill of a whole frame and one copy of it into a second image; both allocated once, at the
// same offset within a page (the copy's fastest placement: some processors copy far slower when
// the destination lies a few bytes past the source modulo a page, and the widget places its frame
// to match its target).
void floorBench(benchmark::State &state, Size size)
{
    const std::size_t page = 4096;
    const std::size_t stride = std::size_t(size.width) * 4;
    const std::size_t length = (stride * std::size_t(size.height) + page - 1) / page * page;
    std::unique_ptr<uchar, void (*)(void *)> frameBits(
        static_cast<uchar *>(std::aligned_alloc(page, length)), std::free);
    std::unique_ptr<uchar, void (*)(void *)> copyBits(
        static_cast<uchar *>(std::aligned_alloc(page, length)), std::free);
    QImage frame(frameBits.get(), size.width, size.height, int(stride), QImage::Format_RGB32);
    QImage copy(copyBits.get(), size.width, size.height, int(stride), QImage::Format_RGB32);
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
void dragBench(benchmark::State &state, Size size, int level)
{
    const KernelCap cap(level);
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

// The figures of one paired benchmark over all its runs (repetitions included), round by round
// (see pairedPaints): the seconds of each side's paint, and the second side's time over the
// first's.
struct PairSamples
{
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> ratio;
};

std::map<std::string, PairSamples> &pairSamples()
{
    static std::map<std::string, PairSamples> samples;
    return samples;
}

// The value below which a share q of values lies (interpolated between neighbours).
double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const std::size_t below = std::size_t(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

double median(const std::vector<double> &values)
{
    return quantile(values, 0.5);
}

// One side of a pair: prepare (not timed) readies the state that paint (timed) draws.
struct PairSide
{
    std::function<void()> prepare;
    std::function<void()> paint;
};

// Paints first and second on equal terms, in the order first, second, second, first each
// iteration, each paint timed by the steady clock, after a few such rounds of warm-up. The two
// paints of a side are one sample (their mean), and the round's ratio is the second side's over
// the first's: the order is symmetric, so that neither side gains from coming after the other,
// and a load that changes over the run slows both sides of a round alike. The benchmark's time
// is the round's.
void pairedPaints(benchmark::State &state, const std::string &name, const PairSide &first,
                  const PairSide &second)
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [](const PairSide &side) {
        side.prepare();
        const Clock::time_point start = Clock::now();
        side.paint();
        benchmark::ClobberMemory();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (int k = 0; k < 3; ++k) {
        timed(first);
        timed(second);
    }
    PairSamples &samples = pairSamples()[name];
    for (auto _ : state) {
        const double a1 = timed(first);
        const double b1 = timed(second);
        const double b2 = timed(second);
        const double a2 = timed(first);
        samples.first.push_back((a1 + a2) / 2);
        samples.second.push_back((b1 + b2) / 2);
        samples.ratio.push_back((b1 + b2) / (a1 + a2));
        state.SetIterationTime(a1 + b1 + b2 + a2);
    }
}

// GradientEditor with the focus and a current node, the same gradient, mode and size as the
// widget of paintBench, shown as the active window (the focus frame is drawn only with the
// focus), and optionally with a histogram of 256 bins; null (and the state's error set) when
// the editor did not get the focus or the node.
std::unique_ptr<GradientEditor> focusedEditor(benchmark::State &state, Size size, Mode mode,
                                              const QVector<double> &histogram)
{
    WidgetProbe shaped(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    shaped.setup(QSize(size.width, size.height), mode.hsv, mode.alpha);
    shapeCurves(shaped, mode.steep);
    auto editor = std::make_unique<GradientEditor>(
        nullptr, nullptr, QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    editor->setGradient(shaped.currentGradient());
    editor->setHasAlpha(mode.alpha);
    if (!histogram.isEmpty())
        editor->setHistogram(histogram);
    editor->resize(size.width, size.height);
    editor->show();
    editor->activateWindow();
    QApplication::setActiveWindow(editor.get());
    editor->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    editor->setCurrentNode(0, 1);
    if (!editor->hasFocus() || editor->currentNode() != 1 || editor->size() != shaped.size()) {
        state.SkipWithError("the editor has no focus or no current node");
        return nullptr;
    }
    return editor;
}

// 256 bins of a bell, a quarter of them empty: bars of every height.
QVector<double> bellHistogram()
{
    QVector<double> counts(256);
    for (int i = 0; i < 256; ++i)
        counts[i] = i < 32 || i >= 224 ? 0.0 : std::exp(-(i - 128) * (i - 128) / 2000.0) * 1e6;
    return counts;
}

// The editor's extras over the widget's paint of the same frame: the widget (shown too) and the
// editor painted in rounds into one target, at the row kernels' level in use.
void editorPairBench(benchmark::State &state, const std::string &name, Size size, Mode mode)
{
    WidgetProbe widget(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    widget.setup(QSize(size.width, size.height), mode.hsv, mode.alpha);
    shapeCurves(widget, mode.steep);
    widget.show();
    const std::unique_ptr<GradientEditor> editor = focusedEditor(state, size, mode, {});
    if (!editor)
        return;
    QImage target = deviceImage(size);
    const auto nothing = [] {};
    pairedPaints(state, name, {nothing, [&] { widget.render(&target); }},
                 {nothing, [&] { editor->render(&target); }});
}

// The histogram's cost: the editor of editorPairBench painted in rounds into one target without
// and with a histogram of 256 bins, set and cleared between the paints.
void histogramPairBench(benchmark::State &state, const std::string &name, Size size, Mode mode,
                        int level)
{
    const KernelCap cap(level);
    const QVector<double> counts = bellHistogram();
    const std::unique_ptr<GradientEditor> editor = focusedEditor(state, size, mode, {});
    if (!editor)
        return;
    QImage target = deviceImage(size);
    const auto paint = [&] { editor->render(&target); };
    pairedPaints(state, name, {[&] { editor->clearHistogram(); }, paint},
                 {[&] { editor->setHistogram(counts); }, paint});
}

#if defined(VORLAQTGUI_BENCH_DESIGNER)
// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The designer's drag step end to end: its window at 1920 x 1080 on the default HSV gradient, a
// press on the value curve's node, 100 moves and the release sent to the editor, the event loop
// run after each as the window's would (the analysis of 256 entries, the repaint of the editor and
// of the analysis panel, and at the release the change line). One step is a hundredth.
void designerDragBench(benchmark::State &state)
{
    EditorWindow window {EditorStart()};
    window.resize(1920, 1080);
    window.show();
    window.newHsv();
    QCoreApplication::processEvents();
    GradientEditor *editor = window.editor();
    // The editor's layout, from a widget of its size, model and alpha display.
    WidgetProbe layout;
    layout.setup(editor->size(), true, editor->alphaShown());
    const QRect box = layout.channelRects[2];
    const QPoint start(box.left() + box.width() / 2, box.top() + box.height() / 2);
    PaintCounter counter;
    editor->installEventFilter(&counter);
    int analyses = 0;
    QObject::connect(window.analysisPanel(), &AnalysisPanel::analysed, [&analyses] { ++analyses; });
    const auto send
        = [editor](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
              QMouseEvent event(type, QPointF(at), QPointF(editor->mapToGlobal(at)), button,
                                buttons, Qt::NoModifier);
              QCoreApplication::sendEvent(editor, &event);
              QCoreApplication::processEvents();
          };
    for (auto _ : state) {
        counter.paints = 0;
        analyses = 0;
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 100; ++k) {
            const QPoint to(start.x() + k * box.width() / 256,
                            start.y() + (k % 20 - 10) * (box.height() / 25));
            send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        if (counter.paints < 100 || analyses < 100) {
            state.SkipWithError("a move was not analysed or not repainted");
            break;
        }
        state.PauseTiming();
        window.newHsv(); // back to the start for the next iteration
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["steps"] = 100;
}
#endif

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

// The target of a paint as a multiple of its floor: within 4 at 400 x 300, within 3 at device
// pixel ratio 2, otherwise within 2 with AVX2 or AVX-512 and within 3 with SSE2 (or plain code).
double floorTarget(const Size &size, int level)
{
    if (size.width == 400)
        return 4;
    if (size.ratio != 1.0)
        return 3;
    return level >= 2 ? 2 : 3;
}

void printSummary(const Collector &c)
{
    const std::vector<int> levels = measuredLevels();
    std::printf(
        "\nMedian CPU time per paint. Floor: one fill of a frame of the device size and one "
        "copy of it into a second image. Each level of the row kernels is given as ms and "
        "as a multiple of the floor, its target in brackets. kept: the heap a widget keeps "
        "after its first paint, in frames of its size.\n");
    std::printf("%-12s %-10s %8s %9s", "size", "mode", "floor ms", "ref ms");
    for (int level : levels)
        std::printf(" %9s %-13s", levelNames[level], "/floor");
    std::printf(" %6s\n", "kept");
    const auto row
        = [&](const char *sizeName, const char *modeName, const Size &size,
              const std::string &prefix, const std::string &suffix, double reference, double kept) {
              const double floor = c.time(std::string("floor/") + size.floorName);
              char ref[16] = "-";
              if (reference > 0)
                  std::snprintf(ref, sizeof ref, "%.3f", reference * 1e3);
              std::printf("%-12s %-10s %8.3f %9s", sizeName, modeName, floor * 1e3, ref);
              for (int level : levels) {
                  const double paint = c.time(prefix + levelNames[level] + "/" + suffix);
                  char ratio[32];
                  std::snprintf(ratio, sizeof ratio, "%.2f [<= %g]", floor > 0 ? paint / floor : -1,
                                floorTarget(size, level));
                  std::printf(" %9.3f %-13s", paint * 1e3, ratio);
              }
              if (kept >= 0)
                  std::printf(" %6.2f", kept);
              std::printf("\n");
          };
    for (const Size &size : sizes) {
        for (const Mode &mode : modes) {
            const std::string suffix = std::string(size.name) + "/" + mode.name;
            const std::string first = std::string("paint/") + levelNames[levels.front()] + "/";
            if (c.time(first + suffix) < 0)
                continue;
            row(size.name, mode.name, size, "paint/", suffix, c.time("reference/" + suffix),
                c.counter(first + suffix, "kept_frames"));
        }
    }
    // The drags: 100 moves, each followed by the paint; one step is a hundredth.
    for (const Size &size : sizes) {
        const std::string suffix = std::string(size.name) + "/hsv";
        const double floor = c.time(std::string("floor/") + size.floorName);
        if (c.time(std::string("drag/") + levelNames[levels.front()] + "/" + suffix) < 0)
            continue;
        std::printf("%-12s %-10s %8.3f %9s", size.name, "drag step", floor * 1e3, "");
        for (int level : levels) {
            const double step
                = c.time(std::string("drag/") + levelNames[level] + "/" + suffix) / 100;
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.2f [<= %g]", floor > 0 ? step / floor : -1,
                          floorTarget(size, level));
            std::printf(" %9.3f %-13s", step * 1e3, ratio);
        }
        std::printf("\n");
    }

    // The paired benchmarks: the editor's extras over the widget's paint of the same frame, and
    // the histogram's over the editor's paint without it.
    const char *const inUse = levelNames[levels.front()];
    const auto pairRow
        = [](const char *sizeName, const char *modeName, const PairSamples &p, double floor) {
              const double first = median(p.first);
              const double second = median(p.second);
              std::printf("%-12s %-10s %11.3f %10.3f %8.1f%% %7.1f%% %7.1f%% %7zu", sizeName,
                          modeName, second * 1e3, first * 1e3, (median(p.ratio) - 1) * 100,
                          (quantile(p.ratio, 0.25) - 1) * 100, (quantile(p.ratio, 0.75) - 1) * 100,
                          p.ratio.size());
              if (floor > 0)
                  std::printf(" %8.2f", second / floor);
              std::printf("\n");
          };
    const auto pairHeader = [](const char *secondName, const char *firstName, bool floor,
                               const char *firstColumn = "size") {
        std::printf("%-12s %-10s %11s %10s %9s %8s %8s %7s%s\n", firstColumn, "mode", secondName,
                    firstName, "overhead", "q1", "q3", "rounds", floor ? "   /floor" : "");
    };
    const std::map<std::string, PairSamples> &pairs = pairSamples();
    std::printf(
        "\nGradientEditor (focus, current node) against GradientWidget, the same frame, "
        "row kernels %s, painted into one target in rounds of widget, editor, editor, "
        "widget, each paint timed by the steady clock: the medians of each paint's time "
        "and of the rounds' ratios, with the ratios' quartiles; target: at most 10 %% more, and at "
        "ratio 2 within 3 x the floor of the device size.\n",
        inUse);
    pairHeader("editor ms", "widget ms", true);
    for (const Size &size : sizes) {
        const double floor = c.time(std::string("floor/") + size.floorName);
        for (const Mode &mode : modes) {
            const auto p = pairs.find("editorPair/" + std::string(size.name) + "/" + mode.name);
            if (p != pairs.end() && !p->second.ratio.empty())
                pairRow(size.name, mode.name, p->second, floor);
        }
    }

    std::printf("\nGradientEditor with a histogram of 256 bins against without it, the same "
                "frame at 1920 x 1080, at every level of the row kernels, painted in rounds as "
                "above; target: at most 10 %% more.\n");
    pairHeader("with ms", "without ms", false, "kernels");
    for (int level : measuredLevels()) {
        for (const Mode &mode : modes) {
            const auto p = pairs.find(std::string("histogramPair/") + levelNames[level]
                                      + "/1920x1080/" + mode.name);
            if (p != pairs.end() && !p->second.ratio.empty())
                pairRow(levelNames[level], mode.name, p->second, -1);
        }
    }

    const double designer = c.time("designerDrag/1920x1080/hsv");
    if (designer > 0)
        std::printf("\nThe designer's drag step (1920 x 1080 window, HSV; editor repaint, analysis "
                    "of 256 entries, panel repaint, the change line at the release): %.3f ms "
                    "[<= 8]\n",
                    designer / 100 * 1e3);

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
            for (int level : measuredLevels())
                benchmark::RegisterBenchmark(
                    (std::string("paint/") + levelNames[level] + "/" + suffix).c_str(), paintBench,
                    size, mode, level)
                    ->Unit(benchmark::kMillisecond);
            if (size.ratio == 1.0)
                benchmark::RegisterBenchmark(("reference/" + suffix).c_str(), referenceBench, size,
                                             mode)
                    ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Size &size : sizes) {
        for (const Mode &mode : {modes[3], modes[1]}) {
            const std::string suffix = std::string(size.name) + "/" + mode.name;
            const std::string editor = "editorPair/" + suffix;
            benchmark::RegisterBenchmark(editor.c_str(), editorPairBench, editor, size, mode)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            if (size.width == 1920 && size.ratio == 1.0) {
                for (int level : measuredLevels()) {
                    const std::string histogram
                        = std::string("histogramPair/") + levelNames[level] + "/" + suffix;
                    benchmark::RegisterBenchmark(histogram.c_str(), histogramPairBench, histogram,
                                                 size, mode, level)
                        ->UseManualTime()
                        ->Unit(benchmark::kMillisecond);
                }
            }
        }
        if ((size.ratio == 1.0 && size.width >= 1920) || size.width * size.ratio == 3840) {
            for (int level : measuredLevels())
                benchmark::RegisterBenchmark(
                    (std::string("drag/") + levelNames[level] + "/" + size.name + "/hsv").c_str(),
                    dragBench, size, level)
                    ->Unit(benchmark::kMillisecond);
        }
    }
#if defined(VORLAQTGUI_BENCH_DESIGNER)
    benchmark::RegisterBenchmark("designerDrag/1920x1080/hsv", designerDragBench)
        ->Unit(benchmark::kMillisecond);
#endif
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
