// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "mapanalysis.h"

#include "colormap.h"
#include "colorspace_p.h"
#include "colortable.h"
#include "gradient.h"
#include "numbers_p.h"

#include <algorithm>
#include <cmath>

namespace VorlaQtGui {

using namespace Detail;

namespace {

// The linear value of each 8-bit sRGB code.
const double *linearOfCode()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t {};
        for (int i = 0; i < 256; ++i)
            t[std::size_t(i)] = srgbToLinear(i / 255.0);
        return t;
    }();
    return table.data();
}

// The linear value of a component in [0, 1]: from the table when it is a code c / 255.
double linearOf(double v)
{
    const double code = v * 255;
    const int c = int(code);
    return c == code ? linearOfCode()[c] : srgbToLinear(v);
}

// The entry's sRGB components, clamped to [0, 1].
Vec3 srgbOf(const ColorRgba &c)
{
    return Vec3 {{clamp01(c.r), clamp01(c.g), clamp01(c.b)}};
}

Vec3 linearOf(const Vec3 &srgb)
{
    return Vec3 {{linearOf(srgb[0]), linearOf(srgb[1]), linearOf(srgb[2])}};
}

// The entry's colour in 8 bits, 0x00RRGGBB.
unsigned int codesOf(const ColorRgba &c)
{
    return ColorRgba {c.r, c.g, c.b, 0}.toArgb();
}

unsigned int codeOf(double linear)
{
    return unitToByte(linearToSrgb(linear));
}

// The simulated colour of a linear colour, clipped to the displayable cube.
Vec3 simulatedLinear(const Mat3 &matrix, const Vec3 &linear)
{
    return clippedToCube(multiply(matrix, linear));
}

double positionOf(int index, int count)
{
    return count > 1 ? double(index) / (count - 1) : 0.0;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const std::size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(half), values.end());
    const double upper = values[half];
    if (values.size() % 2)
        return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(half));
    return (lower + upper) / 2;
}

// Runs of three or more equal neighbours among the 24-bit colours where every step of the
// unrounded colours within the run is slow as well (at most the threshold, so that colours that
// are equal unrounded count where the median step is 0): equal codes that rounding alone makes
// of a map that moves on are no dead zone.
std::vector<MapRange> equalRuns(const std::vector<unsigned int> &rgb,
                                const std::vector<double> &steps, double slowThreshold)
{
    std::vector<MapRange> runs;
    const int count = int(rgb.size());
    auto slowThroughout = [&](int first, int last) {
        for (int k = first; k < last; ++k) {
            if (std::size_t(k) < steps.size() && !(steps[std::size_t(k)] <= slowThreshold))
                return false;
        }
        return true;
    };
    int first = 0;
    for (int i = 1; i <= count; ++i) {
        if (i < count && rgb[std::size_t(i)] == rgb[std::size_t(first)])
            continue;
        if (i - first >= 3 && slowThroughout(first, i - 1))
            runs.push_back({positionOf(first, count), positionOf(i - 1, count)});
        first = i;
    }
    return runs;
}

// The stretches of at least 1 % of the range where every step is below the threshold.
std::vector<MapRange> slowStretches(const std::vector<double> &steps, double threshold)
{
    std::vector<MapRange> stretches;
    const int count = int(steps.size());
    const double shortest = 0.01 * count - 1e-9;
    int first = -1;
    for (int i = 0; i <= count; ++i) {
        const bool slow = i < count && steps[std::size_t(i)] < threshold;
        if (slow && first < 0)
            first = i;
        if (!slow && first >= 0) {
            if (i - first >= shortest)
                stretches.push_back({double(first) / count, double(i) / count});
            first = -1;
        }
    }
    return stretches;
}

// The turns of L*: where the direction changes, the stretch of entries holding the extreme value.
// A change of direction counts once L* has gone back from the extreme by lightnessTurnMinimum
// (a hysteresis, as a zigzag filter of a noisy series has), so that the wobble of 8-bit rounding,
// a few hundredths to a few tenths of a unit, is no turn.
std::vector<MapRange> lightnessTurns(const std::vector<ColorTriple> &lab)
{
    std::vector<MapRange> turns;
    const int count = int(lab.size());
    if (count < 2)
        return turns;
    const double minimum = lightnessTurnMinimum;
    auto lightness = [&](int i) { return lab[std::size_t(i)][0]; };
    int direction = 0;
    // Before a direction is known: the lowest and highest L* so far.
    double low = lightness(0), high = low;
    // Once it is: the extreme in that direction since the last turn, and the stretch of equal
    // neighbours that holds it first.
    double extreme = low;
    int first = 0, last = 0;
    for (int i = 1; i < count; ++i) {
        const double l = lightness(i);
        if (direction == 0) {
            low = std::min(low, l);
            high = std::max(high, l);
            if (l - low >= minimum || high - l >= minimum) {
                direction = l - low >= minimum ? 1 : -1;
                extreme = l;
                first = last = i;
            }
            continue;
        }
        if ((l - extreme) * direction > 0) {
            extreme = l;
            first = last = i;
        } else if (l == extreme && last == i - 1) {
            last = i;
        } else if ((extreme - l) * direction >= minimum) {
            turns.push_back({positionOf(first, count), positionOf(last, count)});
            direction = -direction;
            extreme = l;
            first = last = i;
        }
    }
    return turns;
}

// The dead zones are looked for in a table of 8-bit colours at the resolution of a 256-entry
// table: its 24-bit colours and the CIEDE2000 steps between them.
struct ZoneTable
{
    std::vector<unsigned int> rgb;
    std::vector<double> steps;
};

// The largest of the steps and its index; index -1 without steps.
MapStep largestOf(const std::vector<double> &steps)
{
    if (steps.empty())
        return {};
    const auto largest = std::max_element(steps.begin(), steps.end());
    return {int(largest - steps.begin()), *largest};
}

// The summary of a map from its L*a*b* and its steps, and its dead zones from its zone table,
// slow where a step falls below the threshold.
MapSummary summarize(const std::vector<ColorTriple> &lab, const std::vector<double> &steps,
                     const ZoneTable &zones, double slowThreshold)
{
    MapSummary s;
    s.lightnessTurns = lightnessTurns(lab);
    s.lightnessMonotonic = s.lightnessTurns.empty();
    s.equalRuns = equalRuns(zones.rgb, zones.steps, slowThreshold);
    s.slowStretches = slowStretches(zones.steps, slowThreshold);
    if (steps.empty())
        return s;
    const auto smallest = std::min_element(steps.begin(), steps.end());
    s.largestStep = largestOf(steps);
    s.smallestStep = {int(smallest - steps.begin()), *smallest};
    double sum = 0;
    for (double d : steps)
        sum += d;
    s.meanStep = sum / double(steps.size());
    double squares = 0;
    for (double d : steps)
        squares += (d - s.meanStep) * (d - s.meanStep);
    s.stepVariation = s.meanStep > 0 ? std::sqrt(squares / double(steps.size())) / s.meanStep : 0;
    s.medianStep = median(steps);
    return s;
}

std::vector<double> deltaE2000Steps(const std::vector<ColorTriple> &lab)
{
    std::vector<double> steps;
    if (lab.size() < 2)
        return steps;
    steps.resize(lab.size() - 1);
    for (std::size_t i = 0; i + 1 < lab.size(); ++i)
        steps[i] = deltaE2000(lab[i], lab[i + 1]);
    return steps;
}

// The 256 entries nearest to the positions k / 255 (the table itself when it has at most 256).
std::vector<ColorRgba> zoneEntries(const std::vector<ColorRgba> &table)
{
    const std::size_t count = table.size();
    if (count <= 256)
        return table;
    std::vector<ColorRgba> sampled(256);
    for (std::size_t k = 0; k < 256; ++k)
        sampled[k] = table[std::size_t(std::lround(double(k) * double(count - 1) / 255))];
    return sampled;
}

unsigned int codesOf(const Vec3 &linear)
{
    return packArgb(0, codeOf(linear[0]), codeOf(linear[1]), codeOf(linear[2]));
}

// The zone table of linear colours: their 8-bit colours and the steps between them.
ZoneTable zoneTableOf(const std::vector<Vec3> &linear, const Vec3 &white)
{
    ZoneTable z;
    z.rgb.resize(linear.size());
    std::vector<ColorTriple> lab(linear.size());
    for (std::size_t i = 0; i < linear.size(); ++i) {
        z.rgb[i] = codesOf(linear[i]);
        lab[i] = xyzToLab(linearRgbToXyz(linear[i]), white);
    }
    z.steps = deltaE2000Steps(lab);
    return z;
}

// The colours of each entry: sRGB, CIE L*a*b* and CAM02-UCS, and when asked for, the linear
// colour and the sRGB value of the grey of the same L*.
void entryColours(const std::vector<ColorRgba> &table, std::vector<ColorTriple> &srgb,
                  std::vector<ColorTriple> &cielab, std::vector<ColorTriple> &cam02ucs,
                  std::vector<Vec3> *linear, std::vector<double> *greyscale)
{
    const std::size_t count = table.size();
    srgb.resize(count);
    cielab.resize(count);
    cam02ucs.resize(count);
    if (linear)
        linear->resize(count);
    if (greyscale)
        greyscale->resize(count);
    const Vec3 white = d65White();
    const Cam02Conditions &viewing = srgbCam02Conditions();
    for (std::size_t i = 0; i < count; ++i) {
        srgb[i] = srgbOf(table[i]);
        const Vec3 lin = linearOf(srgb[i]);
        const Vec3 xyz = linearRgbToXyz(lin);
        cielab[i] = xyzToLab(xyz, white);
        cam02ucs[i] = xyzToCam02Ucs(xyz, viewing);
        if (linear)
            (*linear)[i] = lin;
        // A grey's Y is the linear value of its components, so the grey of the same L* is Y
        // companded.
        if (greyscale)
            (*greyscale)[i] = clamp01(linearToSrgb(xyz[1] / white[1]));
    }
}

MapAnalysis analyze(const std::vector<ColorRgba> &table, const std::vector<ColorRgba> &zoneTable,
                    double cvdSeverity)
{
    MapAnalysis a;
    const std::size_t count = table.size();
    const double severity = clamp01(cvdSeverity);
    a.cvdSeverity = severity;
    std::vector<Vec3> linear;
    const Vec3 white = d65White();
    entryColours(table, a.srgb, a.cielab, a.cam02ucs, &linear, &a.greyscale);
    a.deltaE2000 = deltaE2000Steps(a.cielab);
    a.deltaECam02Ucs.resize(a.deltaE2000.size());
    for (std::size_t i = 0; i + 1 < count; ++i) {
        double sum = 0;
        for (int c = 0; c < 3; ++c) {
            const double d = a.cam02ucs[i + 1][std::size_t(c)] - a.cam02ucs[i][std::size_t(c)];
            sum += d * d;
        }
        a.deltaECam02Ucs[i] = std::sqrt(sum);
    }

    // The zone table, from the analysed entries themselves when it is the same table.
    const bool sameTable
        = zoneTable.size() == count && std::equal(table.begin(), table.end(), zoneTable.begin());
    std::vector<Vec3> zoneLinear;
    ZoneTable zones;
    if (sameTable) {
        zones.rgb.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            zones.rgb[i] = codesOf(table[i]);
        zones.steps = a.deltaE2000;
    } else {
        zoneLinear.resize(zoneTable.size());
        for (std::size_t i = 0; i < zoneTable.size(); ++i)
            zoneLinear[i] = linearOf(srgbOf(zoneTable[i]));
        zones = zoneTableOf(zoneLinear, white);
    }
    // A step of at most a hundredth of a CIEDE2000 unit is no step: a flat piece of a gradient
    // evaluates to colours that differ in their last bits, and its median step may be 0.
    const double slowThreshold = std::max(median(zones.steps) / 4, 0.01);
    a.summary = summarize(a.cielab, a.deltaE2000, zones, slowThreshold);

    std::vector<Vec3> simulated(count);
    for (int kind = 0; kind < deficiencyCount; ++kind) {
        DeficiencyView &view = a.cvd[std::size_t(kind)];
        const Mat3 matrix = deficiencyMatrix(kind, severity);
        view.srgb.resize(count);
        view.cielab.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Vec3 &sim = simulated[i] = simulatedLinear(matrix, linear[i]);
            view.srgb[i] = linearToSrgb(sim);
            view.cielab[i] = xyzToLab(linearRgbToXyz(sim), white);
        }
        view.deltaE2000 = deltaE2000Steps(view.cielab);
        ZoneTable simulatedZones;
        if (sameTable) {
            simulatedZones.rgb.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                simulatedZones.rgb[i] = codesOf(simulated[i]);
            simulatedZones.steps = view.deltaE2000;
        } else {
            std::vector<Vec3> zoneSimulated(zoneLinear.size());
            for (std::size_t i = 0; i < zoneLinear.size(); ++i)
                zoneSimulated[i] = simulatedLinear(matrix, zoneLinear[i]);
            simulatedZones = zoneTableOf(zoneSimulated, white);
        }
        view.summary = summarize(view.cielab, view.deltaE2000, simulatedZones, slowThreshold);
    }
    return a;
}

} // namespace

MapProfile profileColorTable(const std::vector<ColorRgba> &table)
{
    MapProfile p;
    entryColours(table, p.srgb, p.cielab, p.cam02ucs, nullptr, nullptr);
    p.deltaE2000 = deltaE2000Steps(p.cielab);
    p.largestStep = largestOf(p.deltaE2000);
    return p;
}

MapAnalysis analyzeColorTable(const std::vector<ColorRgba> &table, double cvdSeverity)
{
    return analyze(table, zoneEntries(table), cvdSeverity);
}

MapAnalysis analyzeGradient(const Gradient &gradient, int entries, double cvdSeverity)
{
    const int n = entries < 2 ? 2 : entries;
    // The dead zones are looked for in the gradient's 256 colours before their rounding: equal
    // codes count as a dead zone only where the gradient itself is slow there too.
    return analyze(colorTable(gradient, n, false), unroundedColorTable(gradient, 256, false),
                   cvdSeverity);
}

} // namespace VorlaQtGui
