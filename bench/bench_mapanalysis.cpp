// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The perceptual analysis of a colour map, as the designer runs it at every edit: a colourful
// table of 256 and of 1024 entries (budget 1 ms and 4 ms), everything included (L*a*b*,
// CAM02-UCS, both kinds of steps, the three simulated deficiencies and all summaries), and the
// same from a gradient, its sampling included.
#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/mapanalysis.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A rainbow-like table whose entries all differ, so that no shortcut applies.
std::vector<VorlaQtGui::ColorRgba> colourfulTable(int n)
{
    std::vector<VorlaQtGui::ColorRgba> table(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / (n - 1);
        const double r = 0.5 + 0.5 * std::sin(6.2832 * t);
        const double g = 0.5 + 0.5 * std::sin(6.2832 * t + 2.0944);
        const double b = 0.5 + 0.5 * std::sin(6.2832 * t + 4.1888);
        table[std::size_t(i)]
            = VorlaQtGui::ColorRgba::fromArgb(0xFF000000u | unsigned(r * 255.99) << 16
                                              | unsigned(g * 255.99) << 8 | unsigned(b * 255.99));
    }
    return table;
}

void BM_AnalyzeColorTable(benchmark::State &state)
{
    const std::vector<VorlaQtGui::ColorRgba> table = colourfulTable(int(state.range(0)));
    for (auto _ : state) {
        VorlaQtGui::MapAnalysis a = VorlaQtGui::analyzeColorTable(table, 0.8);
        benchmark::DoNotOptimize(a.summary.meanStep);
    }
}
BENCHMARK(BM_AnalyzeColorTable)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

// The whole road from an edited gradient: its colour tables sampled (the analysed one and the
// 256-entry one of the dead zones), then analysed.
void BM_AnalyzeGradient(benchmark::State &state)
{
    Gradient g(true);
    g.channels[0].fromString(QStringLiteral("0;0;0.02;0.015;0.98;0.735;1;0.75"));
    g.channels[1].fromString(QStringLiteral("0.5;1"));
    g.channels[2].fromString(QStringLiteral("0.3;0.3;0.7;0.6"));
    for (auto _ : state) {
        VorlaQtGui::MapAnalysis a = VorlaQtGui::analyzeGradient(g, int(state.range(0)), 0.8);
        benchmark::DoNotOptimize(a.summary.meanStep);
    }
}
BENCHMARK(BM_AnalyzeGradient)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
