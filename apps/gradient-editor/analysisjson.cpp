// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "analysisjson.h"

#include "datafile.h"

#include <QJsonArray>

#include <algorithm>

using namespace VorlaQtGui;

namespace {

// Gives one three-number array per table entry, in table order, so index i names the same entry in
// each list built with it. An empty vector gives an empty array, not null.
QJsonArray triples(const std::vector<ColorTriple> &values)
{
    QJsonArray array;
    for (const ColorTriple &t : values)
        array.append(QJsonArray {t[0], t[1], t[2]});
    return array;
}

QJsonArray numbers(const std::vector<double> &values)
{
    QJsonArray array;
    for (double v : values)
        array.append(v);
    return array;
}

QJsonObject range(const MapRange &r)
{
    return QJsonObject {{QStringLiteral("from"), r.from}, {QStringLiteral("to"), r.to}};
}

// Turns a step's index into the positions of its two ends on 0 .. 1. Step i lies between entries i
// and i + 1: with 256 entries, index 51 runs from 51/255 = 0.2 to 52/255, about 0.204. A negative
// index means there is no such step and gives null.
QJsonValue step(const MapStep &s, int entries)
{
    if (s.index < 0)
        return QJsonValue(QJsonValue::Null);
    // Kept as a double so that the divisions below are not integer ones, and at least 1 so that a
    // table of one entry does not divide by zero.
    const double span = entries > 1 ? entries - 1 : 1;
    return QJsonObject {{QStringLiteral("index"), s.index},
                        {QStringLiteral("from"), s.index / span},
                        {QStringLiteral("to"), (s.index + 1) / span},
                        {QStringLiteral("delta_e2000"), s.deltaE}};
}

// Both kinds of dead zone in one list, by position, with the data's share in each.
QJsonArray deadZones(const MapSummary &s, const AnalysisData *data)
{
    struct Zone
    {
        MapRange range;
        const char *kind;
    };
    std::vector<Zone> zones;
    for (const MapRange &r : s.equalRuns)
        zones.push_back({r, "equal_entries"});
    for (const MapRange &r : s.slowStretches)
        zones.push_back({r, "slow"});
    // Stable, so that zones starting at the same position keep the order they were added in:
    // equal_entries before slow.
    std::stable_sort(zones.begin(), zones.end(),
                     [](const Zone &a, const Zone &b) { return a.range.from < b.range.from; });
    // Filled after the sort, from the zones in their final order, so that shares[k] belongs to
    // zones[k]. Without data it stays empty and is not read below.
    std::vector<double> shares;
    if (data) {
        std::vector<MapRange> stretches;
        for (const Zone &z : zones)
            stretches.push_back(z.range);
        shares = dataFractions(data->values, data->n, data->lower, data->upper, stretches);
    }
    QJsonArray array;
    for (std::size_t k = 0; k < zones.size(); ++k) {
        QJsonObject o = range(zones[k].range);
        o.insert(QStringLiteral("kind"), QLatin1String(zones[k].kind));
        if (data)
            o.insert(QStringLiteral("data_fraction"), shares[k]);
        array.append(o);
    }
    return array;
}

// Builds the figures for the map and for a deficiency alike. The number of entries is passed along
// because a step holds an index, which needs the table's length to become a position.
QJsonObject summary(const MapSummary &s, int entries, const AnalysisData *data)
{
    QJsonArray turns;
    for (const MapRange &r : s.lightnessTurns)
        turns.append(range(r));
    return QJsonObject {
        {QStringLiteral("lightness_monotonic"), s.lightnessMonotonic},
        {QStringLiteral("lightness_turns"), turns},
        {QStringLiteral("dead_zones"), deadZones(s, data)},
        {QStringLiteral("largest_step"), step(s.largestStep, entries)},
        {QStringLiteral("smallest_step"), step(s.smallestStep, entries)},
        {QStringLiteral("mean_step"), s.meanStep},
        {QStringLiteral("median_step"), s.medianStep},
        {QStringLiteral("step_variation"), s.stepVariation},
    };
}

} // namespace

QJsonObject analysisToJson(const MapAnalysis &analysis, const AnalysisData *data)
{
    const int n = analysis.entries();
    QJsonObject cvd;
    QJsonObject cvdSummary;
    cvdSummary.insert(QStringLiteral("severity"), analysis.cvdSeverity);
    for (int k = 0; k < deficiencyCount; ++k) {
        // The same name keys the colours in cvd and the figures in summary.cvd, so a reader can
        // match the two.
        const QString name = QLatin1String(deficiencyName(Deficiency(k)));
        cvd.insert(name, triples(analysis.cvd[std::size_t(k)].srgb));
        cvdSummary.insert(name, summary(analysis.cvd[std::size_t(k)].summary, n, data));
    }
    // Held in a variable because the map's own summary gets one more key, cvd; the summaries of
    // the deficiencies are inserted without it.
    QJsonObject mapSummary = summary(analysis.summary, n, data);
    mapSummary.insert(QStringLiteral("cvd"), cvdSummary);
    return QJsonObject {
        {QStringLiteral("entries"), n},
        {QStringLiteral("srgb"), triples(analysis.srgb)},
        {QStringLiteral("cielab"), triples(analysis.cielab)},
        {QStringLiteral("cam02ucs"), triples(analysis.cam02ucs)},
        {QStringLiteral("delta_e2000"), numbers(analysis.deltaE2000)},
        {QStringLiteral("delta_e_cam02ucs"), numbers(analysis.deltaECam02Ucs)},
        {QStringLiteral("cvd"), cvd},
        {QStringLiteral("summary"), mapSummary},
    };
}
