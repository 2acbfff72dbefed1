// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Large colour maps: GMT tables of 10^4 to 10^6 slices, GIMP gradients of as many segments and
// SVG gradients of as many stops, read from memory, sampled at 1024 entries, and opened as the
// designer opens them (read, sample, fit; aim: under 1 s at 10^6). Every size holds the same
// smooth map (three turns of a sine in each channel), so that the fit's work does not grow with
// the file: reading and sampling report their complexity fit (expected: O(N)).
#include <vorlaqtgui/colormapfit.h>
#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortable.h>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace VorlaQtGui;

namespace {

const double pi = 3.14159265358979323846;

// The map's colour at position t, 0 to 1.
double channel(double t, int k)
{
    return 0.5 + 0.45 * std::sin(2 * pi * (3 * t + k / 3.0));
}

QByteArray number(double v)
{
    return QByteArray::number(v, 'g', 7);
}

QByteArray cptText(int n)
{
    QByteArray out = "# COLOR_MODEL = RGB\n";
    out.reserve(n * 48);
    const auto colour = [](double t) {
        return QByteArray::number(int(255 * channel(t, 0))) + '/'
            + QByteArray::number(int(255 * channel(t, 1))) + '/'
            + QByteArray::number(int(255 * channel(t, 2)));
    };
    for (int i = 0; i < n; ++i) {
        const double t0 = double(i) / n, t1 = double(i + 1) / n;
        out += QByteArray::number(i) + ' ' + colour(t0) + ' ' + QByteArray::number(i + 1) + ' '
            + colour(t1) + '\n';
    }
    return out;
}

QByteArray ggrText(int n)
{
    QByteArray out = "GIMP Gradient\nName: large\n" + QByteArray::number(n) + '\n';
    out.reserve(n * 100);
    const auto colour = [](double t) {
        return number(channel(t, 0)) + ' ' + number(channel(t, 1)) + ' ' + number(channel(t, 2))
            + " 1";
    };
    for (int i = 0; i < n; ++i) {
        const double t0 = double(i) / n, t1 = i + 1 == n ? 1.0 : double(i + 1) / n;
        out += number(t0) + ' ' + number((t0 + t1) / 2) + ' ' + number(t1) + ' ' + colour(t0) + ' '
            + colour(t1) + " 0 0\n";
    }
    return out;
}

QByteArray svgText(int n)
{
    QByteArray out = "<svg xmlns=\"http://www.w3.org/2000/svg\"><defs><linearGradient "
                     "id=\"large\">\n";
    out.reserve(n * 64);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / (n - 1);
        out += "<stop offset=\"" + number(t) + "\" stop-color=\"rgb("
            + QByteArray::number(int(255 * channel(t, 0))) + ','
            + QByteArray::number(int(255 * channel(t, 1))) + ','
            + QByteArray::number(int(255 * channel(t, 2))) + ")\"/>\n";
    }
    out += "</linearGradient></defs></svg>\n";
    return out;
}

QByteArray textOf(ColorMapFormat format, int n)
{
    switch (format) {
    case ColorMapFormat::Cpt:
        return cptText(n);
    case ColorMapFormat::Ggr:
        return ggrText(n);
    default:
        return svgText(n);
    }
}

void read(benchmark::State &state, ColorMapFormat format)
{
    const QByteArray data = textOf(format, int(state.range(0)));
    for (auto _ : state) {
        const ColorMapFile file = readColorMaps(data, format, QStringLiteral("large"));
        if (!file.ok()) {
            state.SkipWithError(qPrintable(file.error));
            return;
        }
        benchmark::DoNotOptimize(file.maps.front().segments.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(qint64(state.iterations()) * data.size());
}

void sample(benchmark::State &state, ColorMapFormat format)
{
    const ColorMapFile file
        = readColorMaps(textOf(format, int(state.range(0))), format, QStringLiteral("large"));
    if (!file.ok()) {
        state.SkipWithError(qPrintable(file.error));
        return;
    }
    for (auto _ : state) {
        const std::vector<ColorRgba> samples = colorTable(file.maps.front(), 1024);
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetComplexityN(state.range(0));
}

// What the designer does to open one: read, sample at 1024 entries, fit.
void open(benchmark::State &state, ColorMapFormat format)
{
    const QByteArray data = textOf(format, int(state.range(0)));
    GradientFit fit;
    for (auto _ : state) {
        const ColorMapFile file = readColorMaps(data, format, QStringLiteral("large"));
        if (!file.ok()) {
            state.SkipWithError(qPrintable(file.error));
            return;
        }
        fit = fitGradient(colorTable(file.maps.front(), 1024), false);
        benchmark::DoNotOptimize(fit.nodeCount);
    }
    state.counters["nodes"] = fit.nodeCount;
    state.counters["error/255"] = fit.maxError * 255;
}

#define LARGE_MAP_BENCHMARKS(kind, format)                                                         \
    BENCHMARK_CAPTURE(read, kind, format)                                                          \
        ->RangeMultiplier(10)                                                                      \
        ->Range(10000, 1000000)                                                                    \
        ->Complexity(benchmark::oN)                                                                \
        ->Unit(benchmark::kMillisecond);                                                           \
    BENCHMARK_CAPTURE(sample, kind, format)                                                        \
        ->RangeMultiplier(10)                                                                      \
        ->Range(10000, 1000000)                                                                    \
        ->Complexity(benchmark::oN)                                                                \
        ->Unit(benchmark::kMillisecond);                                                           \
    BENCHMARK_CAPTURE(open, kind, format)                                                          \
        ->RangeMultiplier(10)                                                                      \
        ->Range(10000, 1000000)                                                                    \
        ->Unit(benchmark::kMillisecond)

LARGE_MAP_BENCHMARKS(cpt, ColorMapFormat::Cpt);
LARGE_MAP_BENCHMARKS(ggr, ColorMapFormat::Ggr);
LARGE_MAP_BENCHMARKS(svg, ColorMapFormat::Svg);

} // namespace

BENCHMARK_MAIN();
