// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The designer opening files of 10^6 nodes per curve: a gradient text file and a document, read
// alone and opened by the window (reading, the undo step, the change line), and saved. The data's
// share in the dead zones at 10^6 and 10^7 values: counted over every value (what --analyze does
// once), against the histogram the analysis panel counts when the data or the range changes and
// the shares it then reads at each change of the gradient.
#include "datafile.h"
#include "editorwindow.h"
#include "gradientfile.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <limits>
#include <map>
#include <random>
#include <vector>

namespace {

QTemporaryDir &benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A file of `curves` curves of `nodes` nodes each, as gradient text or as a document.
QString bigFile(int nodes, int curves, bool document)
{
    const QString path = benchDir().filePath(
        QStringLiteral("big-%1-%2.%3")
            .arg(nodes)
            .arg(curves)
            .arg(document ? QStringLiteral("gradient") : QStringLiteral("txt")));
    if (QFile::exists(path))
        return path;
    GradientDocument big;
    for (int c = 0; c < 4; ++c) {
        Spline &curve = big.gradient.channels[c];
        const int count = c < curves ? nodes : 2;
        curve.nodes.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i)
            curve.nodes.push_back(Spline::Coord {double(i) / (count - 1), ((i + c) % 7) / 6.0});
    }
    QString error;
    if (!writeDocumentFile(path, big, &error))
        qFatal("%s", qPrintable(error));
    return path;
}

void BM_ReadFile(benchmark::State &state)
{
    const QString path = bigFile(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    for (auto _ : state) {
        GradientSource source;
        QString error;
        if (!readGradientSource(path, &source, &error))
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(source.reading.curves.data());
    }
}
BENCHMARK(BM_ReadFile)
    ->ArgNames({"nodes", "curves", "document"})
    ->Args({1000000, 1, 0})
    ->Args({1000000, 4, 0})
    ->Args({1000000, 4, 1})
    ->Unit(benchmark::kMillisecond);

// File > Open as the window does it: read, undo step, change line; the window starts empty each
// time (not timed).
void BM_WindowOpen(benchmark::State &state)
{
    const QString path = bigFile(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto *window = new EditorWindow(EditorStart());
        state.ResumeTiming();
        QString error;
        if (!window->openFile(path, &error))
            state.SkipWithError(qPrintable(error));
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowOpen)
    ->ArgNames({"nodes", "curves", "document"})
    ->Args({1000000, 1, 0})
    ->Args({1000000, 4, 1})
    ->Unit(benchmark::kMillisecond);

void BM_SaveDocument(benchmark::State &state)
{
    const QString path = bigFile(int(state.range(0)), int(state.range(1)), true);
    GradientSource source;
    QString error;
    if (!readGradientSource(path, &source, &error))
        qFatal("%s", qPrintable(error));
    const QString out = benchDir().filePath(QStringLiteral("saved.gradient"));
    for (auto _ : state) {
        if (!writeDocumentFile(out, source.document, &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_SaveDocument)
    ->ArgNames({"nodes", "curves"})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

// n values over 0 .. 100 with a few NaN, made once per size.
const std::vector<float> &dataValues(qsizetype n)
{
    static std::map<qsizetype, std::vector<float>> made;
    std::vector<float> &values = made[n];
    if (values.empty()) {
        std::mt19937 random(34);
        std::uniform_real_distribution<float> value(0.0f, 100.0f);
        values.resize(std::size_t(n));
        for (float &v : values)
            v = random() % 1000 == 0 ? std::numeric_limits<float>::quiet_NaN() : value(random);
    }
    return values;
}

// Four dead zones, as a map with some would have.
const std::vector<VorlaQtGui::MapRange> deadZones {
    {0.0, 0.03}, {0.25, 0.3}, {0.6, 0.62}, {0.97, 1.0}};

void BM_DataFractions(benchmark::State &state)
{
    const std::vector<float> &values = dataValues(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            dataFractions(values.data(), qsizetype(values.size()), 0.0, 100.0, deadZones));
}
BENCHMARK(BM_DataFractions)
    ->ArgNames({"values"})
    ->Args({1000000})
    ->Args({10000000})
    ->Unit(benchmark::kMillisecond);

void BM_DataSharesCount(benchmark::State &state)
{
    const std::vector<float> &values = dataValues(state.range(0));
    const qsizetype finite = finiteCount(values.data(), qsizetype(values.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            DataShares(values.data(), qsizetype(values.size()), finite, 0.0, 100.0));
}
BENCHMARK(BM_DataSharesCount)
    ->ArgNames({"values"})
    ->Args({1000000})
    ->Args({10000000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DataSharesRead(benchmark::State &state)
{
    const std::vector<float> &values = dataValues(state.range(0));
    const DataShares shares(values.data(), qsizetype(values.size()),
                            finiteCount(values.data(), qsizetype(values.size())), 0.0, 100.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(shares.fractions(deadZones));
}
BENCHMARK(BM_DataSharesRead)->ArgNames({"values"})->Args({10000000})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window's settings (the recent files) go to the benchmark's directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(benchDir().path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
