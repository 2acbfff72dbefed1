// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Growth with the input: curves of 10^4 to 10^6 nodes read, sampled, exported and painted, and
// a text of 10^7 characters read. Each benchmark reports its complexity fit (expected: O(N)).
#include "widgetprobe.h"

#include <vorlaqtgui/gradwidget.h>

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A valid curve text of `pairs` nodes: x rising from 0 to 1, y a zig-zag.
QString curveText(int pairs)
{
    QString text;
    text.reserve(pairs * 16);
    for (int i = 0; i < pairs; ++i) {
        if (i)
            text += QLatin1Char(';');
        text += QString::number(double(i) / (pairs - 1), 'g', 6);
        text += QLatin1Char(';');
        text += QString::number((i % 7) / 6.0, 'g', 6);
    }
    return text;
}

Spline curveOf(int nodes)
{
    Spline s;
    s.nodes.reserve(std::size_t(nodes));
    for (int i = 0; i < nodes; ++i)
        s.nodes.push_back(Spline::Coord {double(i) / nodes + 0.5 / nodes, (i % 7) / 6.0});
    return s;
}

void BM_ReadCurveText(benchmark::State &state)
{
    const QString text = curveText(int(state.range(0)));
    Spline s;
    for (auto _ : state) {
        s.fromString(text);
        benchmark::DoNotOptimize(s.nodes.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadCurveText)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_ReadLongText(benchmark::State &state)
{
    // A text of about 10^7 characters, mostly malformed pairs that are skipped.
    QString text;
    text.reserve(10000000);
    while (text.size() < 10000000)
        text += QStringLiteral("0.5;x;-1;2;;0.25;0.75;");
    Spline s;
    for (auto _ : state) {
        s.fromString(text);
        benchmark::DoNotOptimize(s.nodes.data());
    }
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_ReadLongText)->Unit(benchmark::kMillisecond);

void BM_SampleCurve(benchmark::State &state)
{
    const Spline s = curveOf(int(state.range(0)));
    std::vector<double> out(4096);
    for (auto _ : state) {
        s.generateSpline(out.data(), int(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SampleCurve)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_ExportCurve(benchmark::State &state)
{
    WidgetProbe w;
    w.mutableGradient().channels[0] = curveOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(w.getRGBnodes());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExportCurve)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_PaintCurve(benchmark::State &state)
{
    WidgetProbe w;
    w.resize(400, 300);
    w.mutableGradient().channels[0] = curveOf(int(state.range(0)));
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PaintCurve)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM")
                                                         : QByteArray("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
