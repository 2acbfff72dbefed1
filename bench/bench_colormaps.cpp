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

#include "colormapfit_p.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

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

// Every real map: GMT's tables, GIMP's gradients, and matplotlib's maps when
// VORLAQTGUI_MATPLOTLIB_CSV names their directory (the first map of each file).
std::vector<ColorMap> realMaps();

// The HSV fit of every real map at 1024 entries within 0.5 / 255, once each, beside the RGB
// fit of the same map: the per-fit wall and CPU time (median, 90th percentile, largest), the
// fits that missed the tolerance, and the nodes of the HSV fit against twice the RGB fit's (the
// largest excess over that, and the map it belongs to on standard error). With
// VORLAQTGUI_FITSET_LIST set, one line for each map on standard error: its node counts (the HSV
// fit's per channel too), the least nodes that any HSV fit needs (per channel too), the nodes
// that a fit of straight segments would need per channel, and the HSV fit's wall time.
void fitSet(benchmark::State &state)
{
    const std::vector<ColorMap> maps = realMaps();
    const bool list = qEnvironmentVariableIsSet("VORLAQTGUI_FITSET_LIST");
    std::vector<double> wall, cpu;
    int missed = 0;
    int overBound = 0; // HSV fits of more than twice the RGB fit's nodes plus 8
    double worstExcess = -1e9;
    QString worstMap;
    for (auto _ : state) {
        wall.clear();
        cpu.clear();
        missed = 0;
        overBound = 0;
        for (const ColorMap &map : maps) {
            const std::vector<ColorRgba> samples = colorTable(map, 1024);
            GradientFitOptions options;
            options.tolerance = 0.5 / 255;
            const GradientFit rgb = fitGradient(samples, map.hasAlpha(), options);
            options.hsv = true;
            const auto w0 = std::chrono::steady_clock::now();
            const std::clock_t c0 = std::clock();
            const GradientFit hsv = fitGradient(samples, map.hasAlpha(), options);
            cpu.push_back(double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC);
            wall.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0)
                    .count());
            missed += hsv.withinTolerance ? 0 : 1;
            const double excess = hsv.nodeCount - 2.0 * rgb.nodeCount;
            if (list) {
                // What any HSV fit needs at least (the alpha curve is the RGB fit's), and what a
                // fit of straight segments would.
                const Detail::HsvNodeBound least
                    = Detail::hsvNodeLowerBound(samples, options.tolerance);
                const int alphaNodes
                    = map.hasAlpha() ? int(hsv.gradient.channels[3].nodes.size()) : 0;
                std::fprintf(stderr,
                             "fitset/hsv: %s | rgb %d | hsv %d (%d, %d, %d) | least %d (%d, %d, "
                             "%d) | straight (%d, %d, %d) | %.1f ms%s\n",
                             qPrintable(map.name), rgb.nodeCount, hsv.nodeCount,
                             int(hsv.gradient.channels[0].nodes.size()),
                             int(hsv.gradient.channels[1].nodes.size()),
                             int(hsv.gradient.channels[2].nodes.size()), least.total + alphaNodes,
                             least.nodes[0], least.nodes[1], least.nodes[2], least.straight[0],
                             least.straight[1], least.straight[2], wall.back(),
                             hsv.withinTolerance ? "" : " | missed");
            }
            overBound += excess > 8 ? 1 : 0;
            if (excess > worstExcess) {
                worstExcess = excess;
                worstMap = QStringLiteral("%1 (HSV %2, RGB %3 nodes)")
                               .arg(map.name)
                               .arg(hsv.nodeCount)
                               .arg(rgb.nodeCount);
            }
        }
    }
    const auto stat = [](std::vector<double> v, double q) {
        if (v.empty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, std::size_t(q * double(v.size() - 1) + 0.5))];
    };
    state.counters["maps"] = double(maps.size());
    state.counters["missed"] = missed;
    state.counters["wall_median_ms"] = stat(wall, 0.5);
    state.counters["wall_p90_ms"] = stat(wall, 0.9);
    state.counters["wall_max_ms"] = stat(wall, 1.0);
    state.counters["cpu_median_ms"] = stat(cpu, 0.5);
    state.counters["cpu_p90_ms"] = stat(cpu, 0.9);
    state.counters["cpu_max_ms"] = stat(cpu, 1.0);
    state.counters["nodes_over_2rgb"] = worstExcess;
    state.counters["over_2rgb_plus_8"] = overBound;
    std::fprintf(stderr, "fitset/hsv: most nodes over twice the RGB fit's: %s\n",
                 qPrintable(worstMap));
}

// The largest file of a directory with the extension.
QString largest(const QString &dir, const QString &pattern)
{
    QFileInfoList files = QDir(dir).entryInfoList({pattern}, QDir::Files, QDir::Size);
    return files.isEmpty() ? QString() : files.front().absoluteFilePath();
}

const QString gmt = QStringLiteral("/usr/share/gmt/cpt/");
const QString gimp = QStringLiteral("/usr/share/gimp/2.0/gradients/");

std::vector<ColorMap> realMaps()
{
    std::vector<ColorMap> maps;
    QStringList files;
    const auto add = [&files](const QString &dir, const QString &pattern, bool deep) {
        QDirIterator it(dir, {pattern}, QDir::Files,
                        deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (it.hasNext())
            files << it.next();
    };
    add(gmt, QStringLiteral("*.cpt"), true);
    add(gimp, QStringLiteral("*.ggr"), false);
    const QString mpl = QString::fromLocal8Bit(qgetenv("VORLAQTGUI_MATPLOTLIB_CSV"));
    if (!mpl.isEmpty())
        add(mpl, QStringLiteral("*.csv"), false);
    files.sort();
    for (const QString &f : files) {
        const ColorMapFile file = readColorMapFile(f);
        if (file.ok() && !file.maps.front().segments.empty()) {
            maps.push_back(file.maps.front());
            maps.back().name = f.section(QLatin1Char('/'), -2);
        }
    }
    return maps;
}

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
    benchmark::RegisterBenchmark("fitset/hsv", fitSet)
        ->Iterations(1)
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
