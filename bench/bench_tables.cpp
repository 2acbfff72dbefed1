// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The colour table at several sizes, and a gradient text of four curves of 10^6 nodes each read
// with its account of every pair (what opening such a file in the designer costs in the library).
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradienttext.h>

#include <QString>

#include <benchmark/benchmark.h>

namespace {

// A curve text of `pairs` nodes as the library writes them: x rising from 0 to 1, y a zig-zag.
QString curveText(int pairs)
{
    Spline curve;
    curve.nodes.reserve(std::size_t(pairs));
    for (int i = 0; i < pairs; ++i)
        curve.nodes.push_back(Spline::Coord {double(i) / (pairs - 1), (i % 7) / 6.0});
    return curve.toString();
}

void BM_ColorTable(benchmark::State &state)
{
    Gradient heat;
    VorlaQtGui::readGradientText(
        QStringLiteral("0;0;0.4;1;1;1#0;0;0.35;0;0.75;1;1;1#0;0;0.7;0;1;1#0.5;1"))
        .applyTo(heat);
    const int n = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(VorlaQtGui::colorTable(heat, n, true));
}
BENCHMARK(BM_ColorTable)->Arg(2)->Arg(256)->Arg(65536)->Unit(benchmark::kMicrosecond);

void BM_ReadGradientText(benchmark::State &state)
{
    const QString curve = curveText(int(state.range(0)));
    const QString text = QStringList {curve, curve, curve, curve}.join(QLatin1Char('#'));
    for (auto _ : state) {
        const VorlaQtGui::GradientTextReading reading = VorlaQtGui::readGradientText(text);
        if (!reading.isClean())
            state.SkipWithError("the text did not read clean");
        benchmark::DoNotOptimize(reading.curves.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * qint64(sizeof(QChar)));
}
BENCHMARK(BM_ReadGradientText)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
