// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Colour maps: fitting gradient curves to a sampled map of 1024 entries (aim: at most 20 ms),
// and reading files of every format (aim: at most 5 ms a file). The real maps are GMT's tables
// and GIMP's gradients as Debian installs them (the largest of each collection), matplotlib's
// maps as the tests write them (when VORLAQTGUI_MATPLOTLIB_CSV names their directory), and the
// repository's fixtures.
#include <vorlaqtgui/colormapfit.h>
#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortable.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace VorlaQtGui;

namespace {

ColorMap fileMap(const QString &path)
{
    const ColorMapFile f = readColorMapFile(path);
    return f.ok() ? f.maps.front() : ColorMap();
}

void fit(benchmark::State &state, const QString &path, bool hsv, double tolerance = 0.5 / 255)
{
    const ColorMap map = fileMap(path);
    if (map.segments.empty()) {
        state.SkipWithError(qPrintable(QStringLiteral("cannot read ") + path));
        return;
    }
    const std::vector<ColorRgba> samples = colorTable(map, int(state.range(0)));
    GradientFitOptions options;
    options.hsv = hsv;
    options.tolerance = tolerance;
    GradientFit result;
    for (auto _ : state) {
        result = fitGradient(samples, map.hasAlpha(), options);
        benchmark::DoNotOptimize(result.nodeCount);
    }
    state.counters["nodes"] = result.nodeCount;
    state.counters["error/255"] = result.maxError * 255;
    if (!result.withinTolerance)
        state.SkipWithError("the fit missed the tolerance");
}

void read(benchmark::State &state, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError(qPrintable(QStringLiteral("cannot open ") + path));
        return;
    }
    const QByteArray data = file.readAll();
    const ColorMapFormat format = *colorMapFormatForPath(path);
    for (auto _ : state) {
        const ColorMapFile f = readColorMaps(data, format, path);
        benchmark::DoNotOptimize(f.maps.data());
        if (!f.ok())
            state.SkipWithError(qPrintable(f.error));
    }
    state.counters["bytes"] = double(data.size());
}

// The largest file of a directory with the extension.
QString largest(const QString &dir, const QString &pattern)
{
    QFileInfoList files = QDir(dir).entryInfoList({pattern}, QDir::Files, QDir::Size);
    return files.isEmpty() ? QString() : files.front().absoluteFilePath();
}

const QString gmt = QStringLiteral("/usr/share/gmt/cpt/");
const QString gimp = QStringLiteral("/usr/share/gimp/2.0/gradients/");

int registerAll()
{
    const QString fixtures = QStringLiteral(VORLAQTGUI_SOURCE_DIR "/tests/data/colormaps/");
    // Fits at 1024 entries: smooth tables, a banded one, a many-segment gradient, a preset, and
    // the slowest table of all (a 256-slice table of whole components: nodes nearly everywhere).
    const QStringList fits
        = {gmt + QStringLiteral("gmt/haxby.cpt"),     gmt + QStringLiteral("gmt/globe.cpt"),
           gmt + QStringLiteral("SCM/batlow.cpt"),    gimp + QStringLiteral("Golden.ggr"),
           fixtures + QStringLiteral("presets.json"), gmt + QStringLiteral("cmocean/diff.cpt")};
    for (const QString &p : fits) {
        benchmark::RegisterBenchmark(
            qPrintable(QStringLiteral("fit/rgb/") + QFileInfo(p).fileName()),
            [p](benchmark::State &s) { fit(s, p, false); })
            ->Arg(1024)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(
        "fit/hsv/haxby.cpt",
        [](benchmark::State &s) { fit(s, gmt + QStringLiteral("gmt/haxby.cpt"), true); })
        ->Arg(1024)
        ->Unit(benchmark::kMillisecond);
    // The fit behind a tolerance slider: maps sampled at 256 entries, at tolerances from half a
    // step to eight steps of 1/255 (aim: at most 16 ms each, to follow the hand).
    for (const char *name : {"thermal", "haline", "balance"}) {
        const QString p
            = gmt + QStringLiteral("cmocean/") + QLatin1String(name) + QStringLiteral(".cpt");
        for (const double steps : {0.5, 1.0, 2.0, 8.0}) {
            benchmark::RegisterBenchmark(
                qPrintable(QStringLiteral("fit256/rgb/%1/%2").arg(QLatin1String(name)).arg(steps)),
                [p, steps](benchmark::State &s) { fit(s, p, false, steps / 255); })
                ->Arg(256)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("fit256/hsv/thermal/1",
                                 [](benchmark::State &s) {
                                     fit(s, gmt + QStringLiteral("cmocean/thermal.cpt"), true,
                                         1.0 / 255);
                                 })
        ->Arg(256)
        ->Unit(benchmark::kMillisecond);
    // Reads: the largest file of each collection and every fixture.
    QStringList reads;
    for (const char *sub :
         {"gmt", "SCM", "cmocean", "matplotlib", "cpt-city", "google", "matlab", "panoply"})
        reads << largest(gmt + QLatin1String(sub), QStringLiteral("*.cpt"));
    reads << largest(gimp, QStringLiteral("*.ggr"));
    const QString mpl = QString::fromLocal8Bit(qgetenv("VORLAQTGUI_MATPLOTLIB_CSV"));
    if (!mpl.isEmpty())
        reads << largest(mpl, QStringLiteral("*.csv"));
    for (const char *f : {"presets.json", "stops.svg", "ramp-text.lut", "ramp-raw.lut"})
        reads << fixtures + QLatin1String(f);
    for (const QString &p : reads) {
        if (p.isEmpty())
            continue;
        benchmark::RegisterBenchmark(
            qPrintable(QStringLiteral("read/") + p.section(QLatin1Char('/'), -2)),
            [p](benchmark::State &s) { read(s, p); })
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}

const int registered = registerAll();

} // namespace

BENCHMARK_MAIN();
