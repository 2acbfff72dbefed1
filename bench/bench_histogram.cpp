// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// histogramOf over 10^6, 10^7 and 10^8 random float and double values (a few NaN and values
// outside the range among them) into 256 bins; target: 10^8 floats in at most 0.3 s, and time
// linear in the count.

#include <vorlaqtgui/histogram.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

template<typename T>
const std::vector<T> &values(qsizetype n)
{
    static std::vector<T> v;
    if (qsizetype(v.size()) != n) {
        v.assign(std::size_t(n), T(0));
        std::mt19937 random(7);
        std::normal_distribution<float> normal(0.0f, 1.0f);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = i % 997 == 0 ? T(NAN) : T(normal(random));
    }
    return v;
}

template<typename T>
void countBench(benchmark::State &state)
{
    const qsizetype n = qsizetype(state.range(0));
    const std::vector<T> &v = values<T>(n);
    for (auto _ : state) {
        QVector<double> counts = VorlaQtGui::histogramOf(v.data(), n, -3.0, 3.0, 256);
        benchmark::DoNotOptimize(counts.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK_TEMPLATE(countBench, float)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Arg(100000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(countBench, double)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Arg(100000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
