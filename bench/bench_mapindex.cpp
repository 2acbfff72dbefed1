// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The map browser's index: the built-in maps and the collections installed on this machine
// (GMT's cpt folders, GIMP's and Krita's gradients) scanned and read, each file once; and the
// analysis of every map's traits, which the browser does only for maps that come into view.

#include "mapindex.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IndexInstalled(benchmark::State &state)
{
    int maps = 0;
    for (auto _ : state) {
        MapIndex index;
        index.addAll({});
        maps = index.size();
        benchmark::DoNotOptimize(maps);
    }
    state.counters["maps"] = maps;
}
BENCHMARK(BM_IndexInstalled)->Unit(benchmark::kMillisecond);

void BM_IndexAndAnalyzeAll(benchmark::State &state)
{
    int maps = 0;
    for (auto _ : state) {
        MapIndex index;
        index.addAll({});
        for (int i = 0; i < index.size(); ++i)
            benchmark::DoNotOptimize(index.traits(i).kind);
        maps = index.size();
    }
    state.counters["maps"] = maps;
}
BENCHMARK(BM_IndexAndAnalyzeAll)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
