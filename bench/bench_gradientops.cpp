// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The gradient operations on a jet-like rainbow (RGB) and an HSV rainbow, at their default of
// 256 entries fitted within half a step (aim: each a menu command, at most 100 ms), and the
// built-in maps fitted as presets are (256 entries within one step).
#include <vorlaqtgui/builtinmaps.h>
#include <vorlaqtgui/colormapfit.h>
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradientops.h>

#include "modeltestsupport.h"

#include <QStringList>

#include <benchmark/benchmark.h>

using namespace VorlaQtGui;

namespace {

using ModelTest::makeGradient;

const Gradient &input(int which)
{
    static const Gradient jet = makeGradient(false,
                                             QStringLiteral("0;0;0.35;0;0.66;1;0.89;1;1;0.5#"
                                                            "0;0;0.125;0;0.375;1;0.64;1;0.91;0;1;0#"
                                                            "0;0.5;0.11;1;0.34;1;0.65;0;1;0"));
    static const Gradient rainbow
        = makeGradient(true, QStringLiteral("0;0;0.02;0.015;0.98;0.735;1;0.75#0.5;1#0.5;0.5"));
    return which == 0 ? jet : rainbow;
}

template<typename Op>
void run(benchmark::State &state, Op op)
{
    const Gradient &g = input(int(state.range(0)));
    for (auto _ : state) {
        const Gradient result = op(g);
        benchmark::DoNotOptimize(result.channels[0].nodes.data());
    }
    state.SetLabel(state.range(0) == 0 ? "jet (RGB)" : "rainbow (HSV)");
}

void evenStepsBench(benchmark::State &s)
{
    run(s, [](const Gradient &g) { return evenSteps(g); });
}
void lightnessRampBench(benchmark::State &s)
{
    run(s, [](const Gradient &g) { return lightnessRamp(g); });
}
void reverseBench(benchmark::State &s)
{
    run(s, [](const Gradient &g) { return reverseGradient(g); });
}
void stepsBench(benchmark::State &s)
{
    run(s, [](const Gradient &g) { return stepGradient(g, 9); });
}
void cyclicBench(benchmark::State &s)
{
    run(s, [](const Gradient &g) { return makeCyclic(g); });
}

void presetFit(benchmark::State &state)
{
    const BuiltinMap &m = builtinMaps()[std::size_t(state.range(0))];
    const std::vector<ColorRgba> samples = colorTable(m.map, 256);
    GradientFitOptions options;
    options.tolerance = 1.0 / 255;
    GradientFit fit;
    for (auto _ : state) {
        fit = fitGradient(samples, false, options);
        benchmark::DoNotOptimize(fit.nodeCount);
    }
    state.SetLabel(m.name.toStdString());
    state.counters["nodes"] = fit.nodeCount;
}

} // namespace

BENCHMARK(evenStepsBench)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(lightnessRampBench)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(reverseBench)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(stepsBench)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(cyclicBench)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(presetFit)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
