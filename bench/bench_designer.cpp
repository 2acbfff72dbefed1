// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The designer opening files of 10^6 nodes per curve: a gradient text file and a document, read
// alone and opened by the window (reading, the undo step, the change line), and saved.
#include "editorwindow.h"
#include "gradientfile.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
