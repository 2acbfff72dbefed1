// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The designer's analysis: the warnings drawn from an analysis, the JSON object of --analyze (its
// keys, their sizes, and that docs/analysis-json.md documents each), the panel following an
// editor through a drag, its severity slider and the marking of a chosen warning, and the command
// line of --analyze, parsed and run.
#include "analysisjson.h"
#include "analysispanel.h"
#include "editortestsupport.h"
#include "presets.h"

#include <vorlaqtgui/gradienteditor.h>
#include <vorlaqtgui/mapanalysis.h>

#include <QFile>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QRandomGenerator>
#include <QSet>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

using VorlaQtGui::MapAnalysis;
using VorlaQtGui::MapRange;

// QTest::addColumn and QFETCH carry a table's values through Qt's meta type system, so a type used
// as a column must be declared to it. The macro specialises a Qt template and has to stand at
// global scope.
Q_DECLARE_METATYPE(MapAnalysis)
Q_DECLARE_METATYPE(std::vector<float>)
Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<MapRange>)

namespace {

// One row of the warnings table holds a list of these, in the order analysisWarnings must return
// them. The text is not stored, as warnings() derives the part it checks from the range.
struct ExpectedWarning
{
    AnalysisWarning::Kind kind;
    // -1 stands for the map itself; 0 and up is an index into MapAnalysis::cvd, where 1 is deutan.
    int deficiency;
    // Positions on the map from 0 to 1, both ends included, not values in an editor's range.
    MapRange range;
};

} // namespace

// Stands between two anonymous namespaces because it needs ExpectedWarning complete and must
// itself be at global scope.
Q_DECLARE_METATYPE(QVector<ExpectedWarning>)

namespace {

// Takes the preset through a real GradientEditor, so that a test analyses the gradient the editor
// holds. The result of findPreset is dereferenced at once, so the name must be one of a preset.
// The editor is a widget and needs the QApplication made by QTEST_MAIN.
Gradient presetGradient(const QString &name)
{
    GradientEditor editor;
    applyPreset(&editor, *findPreset(name));
    return editor.currentGradient();
}

// The keys of an object, sorted.
QStringList keys(const QJsonObject &o)
{
    QStringList k = o.keys();
    k.sort();
    return k;
}

// Takes its list by value so that a braced list of expected names can be sorted in place. With
// keys() on the other side, QCOMPARE then fails on a missing or an extra key but not on their
// order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Qt Test finds the tests through the private slots: for a slot with a partner ending in _data it
// runs the partner first, then the slot once for each row. A new test must therefore be a private
// slot, and its table must keep the matching name.
class TestAnalysisPanel : public QObject
{
    Q_OBJECT

private slots:
    void warnings_data();
    void warnings();
    void presetWarnings();
    void warningsInTheValueRange_data();
    void dataFractions_data();
    void dataFractions();
    void dataShares_data();
    void dataShares();
    void dataShareInTheWarnings();
    void warningsInTheValueRange();
    void json();
    void jsonKeysDocumented();
    void followsADrag();
    void severityAndMarking();
    void options_data();
    void options();
    void analyzeProcess_data();
    void analyzeProcess();
};

void TestAnalysisPanel::warnings_data()
{
    QTest::addColumn<MapAnalysis>("analysis");
    QTest::addColumn<QVector<ExpectedWarning>>("expected");
    // Hand-made summaries, so that each rule of the warnings shows by itself.
    MapAnalysis clean;
    // The other fields stay at their defaults, and the rows below copy this object, so a warning
    // in a row comes from what that row sets.
    clean.cvdSeverity = 1;
    QTest::newRow("nothing to warn of") << clean << QVector<ExpectedWarning> {};

    MapAnalysis zones = clean;
    // The first two runs end and start one entry apart, at 7/255 and 8/255, and become one zone up
    // to 11/255, about 0.043. The slow stretch to 0.02 lies within it and adds no warning. The
    // zones at 0.5 and 0.8 are far enough off to stay separate, and both kinds of zone come out in
    // one order by position.
    zones.summary.equalRuns = {{0, 7 / 255.0}, {8 / 255.0, 11 / 255.0}, {0.5, 0.52}};
    zones.summary.slowStretches = {{0, 0.02}, {0.8, 0.9}};
    QTest::newRow("dead zones, neighbours merged")
        << zones
        << QVector<ExpectedWarning> {{AnalysisWarning::DeadZone, -1, {0, 11 / 255.0}},
                                     {AnalysisWarning::DeadZone, -1, {0.5, 0.52}},
                                     {AnalysisWarning::DeadZone, -1, {0.8, 0.9}}};

    MapAnalysis turns = clean;
    // The flag and the list are set together to describe a map whose lightness does turn. A turn
    // may be a single position, as at 0.5, or a stretch, as from 0.7 to 0.75, and its range is
    // passed on unchanged.
    turns.summary.lightnessMonotonic = false;
    turns.summary.lightnessTurns = {{0.5, 0.5}, {0.7, 0.75}};
    QTest::newRow("lightness turns")
        << turns
        << QVector<ExpectedWarning> {{AnalysisWarning::LightnessTurn, -1, {0.5, 0.5}},
                                     {AnalysisWarning::LightnessTurn, -1, {0.7, 0.75}}};

    // A deficiency's dead zones inside the map's own are no news; the others are steps that
    // vanish with it.
    MapAnalysis vanish = clean;
    vanish.summary.slowStretches = {{0.1, 0.2}};
    // The stretch from 0.1 to 0.15 lies inside the map's own zone and is dropped; the one from 0.5
    // to 0.7 is reported.
    vanish.cvd[1].summary.slowStretches = {{0.1, 0.15}, {0.5, 0.7}};
    vanish.cvd[0].summary.equalRuns = {{0.3, 0.32}};
    // Overlaps the equal run from 0.3 to 0.32, so the two kinds merge into one warning from 0.3 to
    // 0.4.
    vanish.cvd[0].summary.slowStretches = {{0.31, 0.4}};
    // Overlaps the map's zone from 0.1 to 0.2 only in part. It is then reported whole, not cut
    // down to 0.2 to 0.25. Its warning comes last although it starts before the others, because
    // the deficiencies follow one another by index, not by position.
    vanish.cvd[2].summary.slowStretches = {{0.15, 0.25}};
    QTest::newRow("steps that vanish")
        << vanish
        << QVector<ExpectedWarning> {{AnalysisWarning::DeadZone, -1, {0.1, 0.2}},
                                     {AnalysisWarning::VanishingSteps, 0, {0.3, 0.4}},
                                     {AnalysisWarning::VanishingSteps, 1, {0.5, 0.7}},
                                     {AnalysisWarning::VanishingSteps, 2, {0.15, 0.25}}};
}

void TestAnalysisPanel::warnings()
{
    QFETCH(MapAnalysis, analysis);
    QFETCH(QVector<ExpectedWarning>, expected);
    const QVector<AnalysisWarning> got = analysisWarnings(analysis);
    // A failing QCOMPARE leaves the slot, so the loop below can index both lists by the same i.
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].kind, expected[i].kind);
        QCOMPARE(got[i].deficiency, expected[i].deficiency);
        // The ends of a merged range may come out of arithmetic, hence a small tolerance in place
        // of equality.
        QVERIFY2(std::fabs(got[i].range.from - expected[i].range.from) < 1e-12
                     && std::fabs(got[i].range.to - expected[i].range.to) < 1e-12,
                 qPrintable(got[i].text));
        // The text points at the range.
        QVERIFY2(got[i].text.contains(QString::number(expected[i].range.from, 'f', 3)),
                 qPrintable(got[i].text));
    }
}

void TestAnalysisPanel::presetWarnings()
{
    // The grey preset: a dead zone at each end and nothing else.
    const QVector<AnalysisWarning> grey
        = analysisWarnings(VorlaQtGui::analyzeGradient(presetGradient(QStringLiteral("grey"))));
    QCOMPARE(grey.size(), 2);
    QCOMPARE(grey[0].kind, AnalysisWarning::DeadZone);
    // QCOMPARE compares doubles by relative difference, which leaves no room next to 0, so the
    // zone must start at exactly 0.
    QCOMPARE(grey[0].range.from, 0.0);
    // The zone must cover at least the first 12 of 256 entries, up to 11/255 or about 0.043, but
    // may reach further as long as it stays under 0.1. The zone at the other end is held to the
    // mirrored limits, 244/255 and 0.9.
    QVERIFY(grey[0].range.to >= 11 / 255.0 - 1e-12 && grey[0].range.to < 0.1);
    QCOMPARE(grey[1].kind, AnalysisWarning::DeadZone);
    QCOMPARE(grey[1].range.to, 1.0);
    QVERIFY(grey[1].range.from <= 244 / 255.0 + 1e-12 && grey[1].range.from > 0.9);
    // The diverging preset turns its lightness once, in the middle.
    const QVector<AnalysisWarning> diverging = analysisWarnings(
        VorlaQtGui::analyzeGradient(presetGradient(QStringLiteral("diverging"))));
    int turns = 0;
    // Only the turns are counted; the preset may give warnings of other kinds without failing the
    // test.
    for (const AnalysisWarning &w : diverging) {
        if (w.kind == AnalysisWarning::LightnessTurn) {
            ++turns;
            QVERIFY(w.range.from > 0.45 && w.range.to < 0.55);
        }
    }
    QCOMPARE(turns, 1);
}

void TestAnalysisPanel::warningsInTheValueRange_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    // Two expected pieces parted by a bar: the end of the turn's text, then a part of the dead
    // zone's.
    QTest::addColumn<QString>("text");
    // A turn at position 0.5 and a dead zone from 0.25 to 0.3, named in the editor's range with
    // the decimals that tell one entry of 256 from the next.
    QTest::newRow("0 to 1") << 0.0 << 1.0 << QStringLiteral("at 0.500|over 0.250 to 0.300");
    // A position p is named as lower + p * (upper - lower), so 0.5 becomes 0 and 0.25 becomes
    // -0.5. One entry is about 2/256 = 0.008 wide here, which takes three decimals.
    QTest::newRow("-1 to 1") << -1.0 << 1.0 << QStringLiteral("at 0.000|over -0.500 to -0.400");
    // An entry is about 1 wide, so one decimal is enough: 0.25 * 255 = 63.75 is written as 63.8.
    QTest::newRow("0 to 255") << 0.0 << 255.0 << QStringLiteral("at 127.5|over 63.8 to 76.5");
    // With lower above upper the values fall along the map: 0.25 gives 10 - 2.5 = 7.50 and 0.3
    // gives 7.00, so the larger number is named first.
    QTest::newRow("reversed") << 10.0 << 0.0 << QStringLiteral("at 5.00|over 7.50 to 7.00");
}

void TestAnalysisPanel::warningsInTheValueRange()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QString, text);
    MapAnalysis a;
    a.summary.lightnessMonotonic = false;
    a.summary.lightnessTurns = {{0.5, 0.5}};
    a.summary.slowStretches = {{0.25, 0.3}};
    const QVector<AnalysisWarning> w = analysisWarnings(a, lower, upper);
    // The dead zone comes before the turn, so the pieces of the text column are matched crosswise
    // below.
    QCOMPARE(w.size(), 2);
    const QStringList parts = text.split(QLatin1Char('|'));
    // endsWith also fixes the number of decimals, as a further digit after the expected ones would
    // fail.
    QVERIFY2(w[1].text.endsWith(parts[0]), qPrintable(w[1].text));
    QVERIFY2(w[0].text.contains(parts[1]), qPrintable(w[0].text));
    // The ranges themselves stay positions.
    QCOMPARE(w[1].range.from, 0.5);
}

void TestAnalysisPanel::json()
{
    const MapAnalysis a
        = VorlaQtGui::analyzeGradient(presetGradient(QStringLiteral("rainbow")), 40, 0.6);
    // The analysis above was made with 40 entries and severity 0.6, not the defaults of 256 and 1,
    // so sizes or a severity fixed in the JSON code would show up here.
    const QJsonObject o = analysisToJson(a);
    QCOMPARE(keys(o),
             sorted({"entries", "srgb", "cielab", "cam02ucs", "delta_e2000", "delta_e_cam02ucs",
                     "cvd", "summary"}));
    QCOMPARE(o.value(QStringLiteral("entries")).toInt(), 40);
    for (const char *key : {"srgb", "cielab", "cam02ucs"}) {
        const QJsonArray array = o.value(QLatin1String(key)).toArray();
        QCOMPARE(array.size(), 40);
        QCOMPARE(array.at(7).toArray().size(), 3);
    }
    QCOMPARE(o.value(QStringLiteral("srgb")).toArray().at(7).toArray().at(1).toDouble(),
             a.srgb[7][1]);
    QCOMPARE(o.value(QStringLiteral("cielab")).toArray().at(9).toArray().at(0).toDouble(),
             a.cielab[9][0]);
    // A colour difference belongs to a pair of neighbouring entries, so 40 entries give 39 of
    // them.
    QCOMPARE(o.value(QStringLiteral("delta_e2000")).toArray().size(), 39);
    QCOMPARE(o.value(QStringLiteral("delta_e_cam02ucs")).toArray().size(), 39);
    QCOMPARE(o.value(QStringLiteral("delta_e_cam02ucs")).toArray().at(3).toDouble(),
             a.deltaECam02Ucs[3]);
    const QJsonObject cvd = o.value(QStringLiteral("cvd")).toObject();
    QCOMPARE(keys(cvd), sorted({"deutan", "protan", "tritan"}));
    QCOMPARE(cvd.value(QStringLiteral("tritan")).toArray().size(), 40);
    // Ties the key to the index: deutan must be filled from cvd[1]. The names sorted by alphabet
    // would put it at 0, so the order of the keys says nothing about the order of the array.
    QCOMPARE(cvd.value(QStringLiteral("deutan")).toArray().at(5).toArray().at(0).toDouble(),
             a.cvd[1].srgb[5][0]);

    // The keys a summary has both for the map and for a deficiency. The map's adds only cvd to
    // them, and protan's must have exactly these.
    const QStringList figures
        = {"lightness_monotonic", "lightness_turns", "dead_zones",  "largest_step",
           "smallest_step",       "mean_step",       "median_step", "step_variation"};
    const QJsonObject summary = o.value(QStringLiteral("summary")).toObject();
    QCOMPARE(keys(summary), sorted(figures + QStringList {"cvd"}));
    QCOMPARE(summary.value(QStringLiteral("lightness_monotonic")).toBool(), false);
    QCOMPARE(summary.value(QStringLiteral("lightness_turns")).toArray().size(),
             int(a.summary.lightnessTurns.size()));
    const QJsonObject largest = summary.value(QStringLiteral("largest_step")).toObject();
    QCOMPARE(largest.value(QStringLiteral("index")).toInt(), a.summary.largestStep.index);
    QCOMPARE(largest.value(QStringLiteral("delta_e2000")).toDouble(), a.summary.largestStep.deltaE);
    // One step joins two neighbours among 40 entries at positions k/39, so its ends lie 1/39
    // apart.
    QCOMPARE(largest.value(QStringLiteral("to")).toDouble()
                 - largest.value(QStringLiteral("from")).toDouble(),
             1 / 39.0);
    const QJsonObject cvdSummary = summary.value(QStringLiteral("cvd")).toObject();
    QCOMPARE(keys(cvdSummary), sorted({"severity", "deutan", "protan", "tritan"}));
    QCOMPARE(cvdSummary.value(QStringLiteral("severity")).toDouble(), 0.6);
    QCOMPARE(keys(cvdSummary.value(QStringLiteral("protan")).toObject()), sorted(figures));

    // Dead zones of both kinds in one list by position, each with its kind.
    const QJsonArray zones
        = analysisToJson(VorlaQtGui::analyzeGradient(presetGradient(QStringLiteral("grey"))))
              .value(QStringLiteral("summary"))
              .toObject()
              .value(QStringLiteral("dead_zones"))
              .toArray();
    QSet<QString> kinds;
    // Lies before any position, so the first zone passes the order check. That check allows equal
    // starts, since zones of the two kinds may begin at the same place.
    double last = -1;
    for (const QJsonValue &z : zones) {
        const QJsonObject zone = z.toObject();
        QCOMPARE(keys(zone), sorted({"from", "to", "kind"}));
        kinds.insert(zone.value(QStringLiteral("kind")).toString());
        QVERIFY(zone.value(QStringLiteral("from")).toDouble() >= last);
        last = zone.value(QStringLiteral("from")).toDouble();
    }
    QCOMPARE(kinds, (QSet<QString> {QStringLiteral("equal_entries"), QStringLiteral("slow")}));

    // With data, each dead zone of the map and of every deficiency has the data's exact share.
    std::vector<float> values;
    // 1001 values from -10 to 120. With the bounds -5 and 95 given below, some lie outside at
    // either end; they fall in no zone but still count in the total.
    for (int i = 0; i <= 1000; ++i)
        values.push_back(float(-10 + i * 0.13));
    // Takes a bare pointer into the vector, so the vector is filled before this line and must not
    // grow while data is in use.
    const AnalysisData data {values.data(), qsizetype(values.size()), -5.0, 95.0};
    const QJsonObject withData = analysisToJson(
        VorlaQtGui::analyzeGradient(presetGradient(QStringLiteral("grey"))), &data);
    const QJsonObject withSummary = withData.value(QStringLiteral("summary")).toObject();
    // The map's own list comes first and the three deficiencies follow, so one loop can check them
    // alike and front() is the map's.
    std::vector<QJsonArray> zoneLists {withSummary.value(QStringLiteral("dead_zones")).toArray()};
    for (const char *name : {"protan", "deutan", "tritan"})
        zoneLists.push_back(withSummary.value(QStringLiteral("cvd"))
                                .toObject()
                                .value(QLatin1String(name))
                                .toObject()
                                .value(QStringLiteral("dead_zones"))
                                .toArray());
    // Data adds a share to a zone but must not add, drop or merge zones.
    QCOMPARE(zoneLists.front().size(), zones.size());
    int shared = 0;
    for (const QJsonArray &list : zoneLists) {
        for (const QJsonValue &z : list) {
            const QJsonObject zone = z.toObject();
            QCOMPARE(keys(zone), sorted({"from", "to", "kind", "data_fraction"}));
            const MapRange r {zone.value(QStringLiteral("from")).toDouble(),
                              zone.value(QStringLiteral("to")).toDouble()};
            qsizetype in = 0;
            // The plain count that the share has to equal. A value v sits at position (v + 5) /
            // 100, so 45 is at 0.5, and both ends of a zone count. One value put on the wrong side
            // of an end shifts the share by 1/1001, far more than QCOMPARE lets through.
            for (float v : values)
                in += (v + 5.0) / 100.0 >= r.from && (v + 5.0) / 100.0 <= r.to ? 1 : 0;
            QCOMPARE(zone.value(QStringLiteral("data_fraction")).toDouble(),
                     double(in) / double(values.size()));
            shared += in > 0 ? 1 : 0;
        }
    }
    // Shares that were all 0 would make the comparison above say little, so at least two zones
    // must hold data.
    QVERIFY(shared >= 2);
}

// The share of the data in stretches of the map: a table of plain cases, and random data with NaN,
// infinities and values outside the range against a plain count per stretch.
void TestAnalysisPanel::dataFractions_data()
{
    QTest::addColumn<std::vector<float>>("values");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<std::vector<MapRange>>("stretches");
    QTest::addColumn<std::vector<double>>("expected");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The values sit at 0.1 to 0.4, all within the first stretch. The expected list has one share
    // per stretch, in the order of the stretches.
    QTest::newRow("all in one, none in the other")
        << std::vector<float> {1, 2, 3, 4} << 0.0 << 10.0
        << std::vector<MapRange> {{0, 0.5}, {0.6, 1}} << std::vector<double> {1, 0};
    // 2 and 5 sit exactly on the ends 0.2 and 0.5 and count with 4; only 8 is out, which gives 3
    // of 4.
    QTest::newRow("both ends of a stretch count")
        << std::vector<float> {2, 4, 5, 8} << 0.0 << 10.0 << std::vector<MapRange> {{0.2, 0.5}}
        << std::vector<double> {0.75};
    // Values that are not finite leave the total too: of the two that remain, 1 is in the first
    // stretch and both are in the second, so the shares are 1/2 and 2/2, not fifths.
    QTest::newRow("NaN and infinities count nowhere")
        << std::vector<float> {nan, inf, -inf, 1, 9} << 0.0 << 10.0
        << std::vector<MapRange> {{0, 0.5}, {0, 1}} << std::vector<double> {0.5, 1};
    // Unlike NaN, finite values outside the range stay in the total: 2 of 4 are inside.
    QTest::newRow("values outside the range in no stretch")
        << std::vector<float> {-5, 15, 5, 5} << 0.0 << 10.0 << std::vector<MapRange> {{0, 1}}
        << std::vector<double> {0.5};
    // The map runs from 10 down to 0, so 9 sits at 0.1 and 1 at 0.9.
    QTest::newRow("a range from high to low")
        << std::vector<float> {1, 9} << 10.0 << 0.0 << std::vector<MapRange> {{0, 0.5}}
        << std::vector<double> {0.5};
    // The row above gives one half whichever way the map runs. Here 1, 2 and 9 sit at 0.9, 0.8 and
    // 0.1, so the lower half of the map holds 1 of 3; ignoring the direction would give 2 of 3.
    QTest::newRow("a range from high to low, more values low")
        << std::vector<float> {1, 2, 9} << 10.0 << 0.0 << std::vector<MapRange> {{0, 0.5}}
        << std::vector<double> {1.0 / 3};
    // Equal bounds give a value no position, and the share has to be 0 and not the result of a
    // division by 0. In the next two rows it is the count of finite values that is 0.
    QTest::newRow("an empty range") << std::vector<float> {1, 1} << 1.0 << 1.0
                                    << std::vector<MapRange> {{0, 1}} << std::vector<double> {0};
    QTest::newRow("only NaN") << std::vector<float> {nan, nan} << 0.0 << 1.0
                              << std::vector<MapRange> {{0, 1}} << std::vector<double> {0};
    QTest::newRow("no values") << std::vector<float> {} << 0.0 << 1.0
                               << std::vector<MapRange> {{0, 1}} << std::vector<double> {0};
    // A stretch of no width still holds the values exactly on it: both 5s, 2 of 4.
    QTest::newRow("a single position")
        << std::vector<float> {5, 5, 6, 7} << 0.0 << 10.0 << std::vector<MapRange> {{0.5, 0.5}}
        << std::vector<double> {0.5};

    // Random data against a plain count.
    QRandomGenerator random(34);
    // The generator above has a fixed seed, so a failure comes back with the same values on the
    // next run.
    std::vector<float> values(20000);
    for (float &v : values) {
        const quint32 k = random.bounded(100u);
        // About one value in a hundred each is NaN, infinity and minus infinity. The rest run from
        // -20 to 120 against a range of 0 to 100, so both sides have values outside.
        v = k == 0 ? nan : k == 1 ? inf : k == 2 ? -inf : float(random.generateDouble() * 140 - 20);
    }
    const std::vector<MapRange> stretches {{0, 0.05}, {0.3, 0.31}, {0.5, 0.9}, {0.99, 1}};
    std::vector<double> expected;
    for (const MapRange &r : stretches) {
        qsizetype in = 0;
        qsizetype finite = 0;
        for (float v : values) {
            if (std::isnan(v) || std::isinf(v))
                continue;
            // Counted before the position is looked at, so that finite values outside 0 to 100
            // stay in the total.
            ++finite;
            const double p = (double(v) - 0) / 100.0;
            in += p >= r.from && p <= r.to ? 1 : 0;
        }
        expected.push_back(double(in) / double(finite));
    }
    QTest::newRow("random data") << values << 0.0 << 100.0 << stretches << expected;
}

void TestAnalysisPanel::dataFractions()
{
    QFETCH(std::vector<float>, values);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(std::vector<MapRange>, stretches);
    QFETCH(std::vector<double>, expected);
    // The leading :: picks the free function; inside the class the plain name means this test
    // slot.
    const std::vector<double> got
        = ::dataFractions(values.data(), qsizetype(values.size()), lower, upper, stretches);
    QCOMPARE(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k)
        QVERIFY2(std::abs(got[k] - expected[k]) < 1e-12,
                 qPrintable(QStringLiteral("%1: %2, not %3").arg(k).arg(got[k]).arg(expected[k])));
}

// The shares read from the data's histogram, on the same table: never less than the exact share,
// and no more than the exact share of the stretch widened by two bins at each end.
void TestAnalysisPanel::dataShares_data()
{
    // A row added to that table is run by dataShares() as well, so its expected share must be the
    // exact one: it serves there as the lower limit.
    dataFractions_data();
}

void TestAnalysisPanel::dataShares()
{
    QFETCH(std::vector<float>, values);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(std::vector<MapRange>, stretches);
    QFETCH(std::vector<double>, expected);
    const qsizetype n = qsizetype(values.size());
    // The caller counts the finite values and passes the number in, as the total that the shares
    // refer to. The bounds belong to the constructor, and fractions() is then asked about
    // stretches only.
    const DataShares shares(values.data(), n, finiteCount(values.data(), n), lower, upper);
    const std::vector<double> got = shares.fractions(stretches);
    // A histogram cannot tell where in a bin a value lies, so a bin cut by an end of a stretch may
    // bring in values from just outside. Two bins of room at each end bound that excess, while the
    // lower limit demands that no value inside is lost.
    const double margin = 2.0 / DataShares::bins;
    std::vector<MapRange> widened;
    for (const MapRange &r : stretches)
        widened.push_back({r.from - margin, r.to + margin});
    const std::vector<double> most = ::dataFractions(values.data(), n, lower, upper, widened);
    QCOMPARE(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k)
        QVERIFY2(got[k] >= expected[k] - 1e-12 && got[k] <= most[k] + 1e-12,
                 qPrintable(QStringLiteral("%1: %2, not within %3 .. %4")
                                .arg(k)
                                .arg(got[k])
                                .arg(expected[k])
                                .arg(most[k])));
}

// The panel's dead-zone warnings end with the data's share when data is set, and only then.
void TestAnalysisPanel::dataShareInTheWarnings()
{
    GradientEditor editor;
    applyPreset(&editor, *findPreset(QStringLiteral("grey")));
    // Makes a value v sit at position v / 100, as the count below assumes. Set before plain is
    // taken, so the texts with and without data name the same range.
    editor.setBounds(0, 100);
    AnalysisPanel panel;
    panel.follow(&editor);
    // 200 values 0 .. 99.5, and 800 at 50 (in no dead zone of the grey ramp).
    auto values = std::make_shared<std::vector<float>>();
    // Spread evenly over the range so that both dead zones get some. With the 800 at 50 there are
    // 1000 values, and one value is 0.1 % of the data.
    for (int i = 0; i < 200; ++i)
        values->push_back(float(i / 2.0));
    values->insert(values->end(), 800, 50.0f);
    // A copy taken while no data is set; the later texts must be these with only the share added.
    const QVector<AnalysisWarning> plain = panel.warnings();
    QCOMPARE(plain.size(), 2);
    panel.setData(values);
    auto *list = panel.findChild<QListWidget *>(QStringLiteral("analysisWarnings"));
    QVERIFY(list);
    // Read without returning to the event loop, so setData has to bring the list up to date before
    // it returns.
    QCOMPARE(list->count(), 2);
    for (int k = 0; k < 2; ++k) {
        const MapRange r = plain[k].range;
        qsizetype in = 0;
        for (float v : *values)
            in += v / 100.0 >= r.from && v / 100.0 <= r.to ? 1 : 0;
        const double share = 100.0 * double(in) / double(values->size());
        QVERIFY(share > 0);
        // A share under 1 % is written with one decimal, any other with none: 11 values in a zone
        // would be 1.1 % and read as 1 %.
        const QString tail = QStringLiteral(" (%1 % of the data)")
                                 .arg(QString::number(share, 'f', share < 1 ? 1 : 0));
        QCOMPARE(list->item(k)->text(), plain[k].text + tail);
        QCOMPARE(panel.warnings()[k].text, plain[k].text + tail);
    }
    // One value in 10000 in the first zone: a share too small for one decimal, and not 0.
    auto few = std::make_shared<std::vector<float>>(9999, 50.0f);
    // Half the sum of the ends is the middle of the zone, and times 100 it is a value in the
    // editor's range. That one value in 10000 is 0.01 %, which one decimal would round to 0.0.
    few->push_back(float(50 * (plain[0].range.from + plain[0].range.to)));
    panel.setData(few);
    QCOMPARE(list->item(0)->text(), plain[0].text + QStringLiteral(" (< 0.1 % of the data)"));
    // No value at all lies in the second zone, and a true 0 is written plainly, without a decimal
    // or a less-than sign.
    QCOMPARE(list->item(1)->text(), plain[1].text + QStringLiteral(" (0 % of the data)"));
    // A null pointer takes the data away, and the text must lose its share.
    panel.setData(nullptr);
    QCOMPARE(list->item(0)->text(), plain[0].text);
}

void TestAnalysisPanel::jsonKeysDocumented()
{
    // Every key of the object, at every level, is named in docs/analysis-json.md (as `key`).
    QFile readme(QStringLiteral(VORLAQTGUI_ANALYSIS_KEYS_DOC));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    QSet<QString> all;
    // A std::function because the lambda calls itself through the captured reference. It goes into
    // arrays as well, since objects such as the dead zones sit inside them.
    std::function<void(const QJsonValue &)> collect = [&](const QJsonValue &v) {
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) {
                all.insert(it.key());
                collect(it.value());
            }
        } else if (v.isArray()) {
            for (const QJsonValue &e : v.toArray())
                collect(e);
        }
    };
    collect(analysisToJson(VorlaQtGui::analyzeGradient(presetGradient(QStringLiteral("grey")), 8)));
    // The keys that come with data, on a map with dead zones.
    const std::vector<float> values {0.0f, 0.5f, 1.0f};
    const AnalysisData data {values.data(), qsizetype(values.size()), 0.0, 1.0};
    collect(
        analysisToJson(VorlaQtGui::analyzeGradient(presetGradient(QStringLiteral("grey"))), &data));
    // The keys of a dead zone appear only when there is one to list. This check and the next keep
    // the test from passing on a walk that found little.
    QVERIFY(all.contains(QStringLiteral("data_fraction")));
    QVERIFY(all.size() > 20);
    // The backquotes on both sides matter: short keys such as from and to would be found in
    // ordinary prose. as_const keeps the loop from detaching the set.
    for (const QString &key : std::as_const(all))
        QVERIFY2(text.contains(QLatin1Char('`') + key + QLatin1Char('`')), qPrintable(key));
}

void TestAnalysisPanel::followsADrag()
{
    QWidget window;
    // Owned by the window. The panel is declared after the window, so it is destroyed first, while
    // the editor it follows still exists.
    auto *editor = new GradientEditor(&window);
    // A fixed size, as the mouse positions below are meant for this layout.
    editor->setGeometry(0, 0, 500, 400);
    applyPreset(editor, *findPreset(QStringLiteral("grey")));
    AnalysisPanel panel;
    panel.follow(editor);
    // follow() has to analyse the current gradient at once, as no events are processed before this
    // line.
    const MapAnalysis before = panel.analysis();
    QCOMPARE(before.srgb, VorlaQtGui::analyzeGradient(editor->currentGradient()).srgb);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy analysed(&panel, &AnalysisPanel::analysed);

    // A press in the red box makes a node there and drags it: the panel follows before the
    // release, and again at each move.
    sendMouse(editor, QEvent::MouseButtonPress, QPoint(200, 100), Qt::LeftButton, Qt::LeftButton);
    // Waits in the event loop for the analysis, with the button still down.
    QTRY_VERIFY(analysed.count() >= 1);
    const MapAnalysis pressed = panel.analysis();
    QVERIFY(pressed.srgb != before.srgb);
    QCOMPARE(pressed.srgb, VorlaQtGui::analyzeGradient(editor->currentGradient()).srgb);
    // A move has no button of its own, but the left one is still among those held, which makes it
    // a drag.
    sendMouse(editor, QEvent::MouseMove, QPoint(240, 60), Qt::NoButton, Qt::LeftButton);
    QTRY_VERIFY(panel.analysis().srgb != pressed.srgb);
    QCOMPARE(panel.analysis().srgb, VorlaQtGui::analyzeGradient(editor->currentGradient()).srgb);
    sendMouse(editor, QEvent::MouseButtonRelease, QPoint(240, 60), Qt::LeftButton, Qt::NoButton);
    // The release need not change the gradient, so there may be no signal to wait for. A short
    // wait lets pending events run before the comparison.
    QTest::qWait(10);
    QCOMPARE(panel.analysis().srgb, VorlaQtGui::analyzeGradient(editor->currentGradient()).srgb);

    // The editor's range names the positions.
    editor->setBounds(0, 255);
    // The condition is evaluated again and again, so the list is tested for being empty before
    // first() is called on it. With a range of 255 the positions have one decimal.
    QTRY_VERIFY(
        !panel.warnings().isEmpty()
        && panel.warnings().first().text.startsWith(QStringLiteral("Dead zone over 0.0 to ")));
    // A change through a slot is followed too; an event that changes nothing analyses nothing.
    editor->invert();
    QTRY_COMPARE(panel.analysis().srgb,
                 VorlaQtGui::analyzeGradient(editor->currentGradient()).srgb);
    // Taken once the panel has caught up with invert(), so an analysis still due to it is not
    // blamed on update(), which only asks for a repaint.
    const int count = analysed.count();
    editor->update();
    QTest::qWait(20);
    QCOMPARE(analysed.count(), count);
}

void TestAnalysisPanel::severityAndMarking()
{
    AnalysisPanel panel;
    panel.setGradient(presetGradient(QStringLiteral("rainbow")));
    QCOMPARE(panel.severity(), 1.0);
    QCOMPARE(panel.analysis().cvdSeverity, 1.0);
    auto *slider = panel.findChild<QSlider *>(QStringLiteral("severitySlider"));
    QVERIFY(slider);
    // The slider counts in percent, 40 for a severity of 0.4, and the analysis must be renewed
    // before setValue returns.
    slider->setValue(40);
    QCOMPARE(panel.analysis().cvdSeverity, 0.4);
    const MapAnalysis expected
        = VorlaQtGui::analyzeGradient(presetGradient(QStringLiteral("rainbow")), 256, 0.4);
    QCOMPARE(panel.analysis().cvd[0].srgb, expected.cvd[0].srgb);
    panel.setSeverity(0.0);
    // The link works both ways: setting the severity in code moves the slider.
    QCOMPARE(slider->value(), 0);
    // Normal vision: each deficiency sees the map as it is.
    for (std::size_t i = 0; i < 256; i += 5) {
        for (std::size_t c = 0; c < 3; ++c)
            QVERIFY(std::fabs(panel.analysis().cvd[2].srgb[i][c] - panel.analysis().srgb[i][c])
                    < 1e-9);
    }

    // The list shows the warnings; choosing one marks its range.
    auto *list = panel.findChild<QListWidget *>(QStringLiteral("analysisWarnings"));
    QVERIFY(list);
    QVERIFY(!panel.warnings().isEmpty());
    QCOMPARE(list->count(), panel.warnings().size());
    // A range whose start lies beyond its end means that nothing is marked. A range from 0 to 0
    // would not do, as it is a valid single position.
    QVERIFY(panel.markedRange().from > panel.markedRange().to);
    // Row k of the list stands for warnings()[k], so the list must keep the order of the warnings.
    // This needs a preset with at least two of them.
    list->setCurrentRow(1);
    QCOMPARE(panel.markedRange().from, panel.warnings()[1].range.from);
    QCOMPARE(panel.markedRange().to, panel.warnings()[1].range.to);
    QCOMPARE(list->item(1)->text(), panel.warnings()[1].text);

    // Each deficiency's strip says in its tool tip what it simulates, at the chosen severity.
    panel.setSeverity(0.4);
    auto *view = panel.findChild<QWidget *>(QStringLiteral("analysisView"));
    QVERIFY(view);
    panel.resize(600, 600);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSet<QString> tips;
    // Sends a tool tip request at each pixel row down the middle of the view, so the test need not
    // know where the strips lie. A tip still showing from the row above only adds a text the set
    // already has.
    for (int y = 0; y < view->height(); ++y) {
        QHelpEvent help(QEvent::ToolTip, QPoint(view->width() / 2, y),
                        view->mapToGlobal(QPoint(view->width() / 2, y)));
        QApplication::sendEvent(view, &help);
        if (QToolTip::isVisible())
            tips.insert(QToolTip::text());
    }
    // One tip per deficiency; a tip on any other part of the view would make the count larger.
    QCOMPARE(tips.size(), 3);
    for (const char *name : {"Protanopia", "Deuteranopia", "Tritanopia"}) {
        const auto hit = std::find_if(tips.cbegin(), tips.cend(), [name](const QString &tip) {
            return tip.startsWith(QLatin1String(name));
        });
        QVERIFY2(hit != tips.cend(), name);
        QVERIFY2(hit->contains(QLatin1String("Machado, Oliveira and Fernandes (2009)"))
                     && hit->contains(QLatin1String("40 %")),
                 qPrintable(*hit));
    }
}

void TestAnalysisPanel::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A piece that the message must contain, not the whole message. In rows with an error the two
    // columns after it are not looked at and hold 0.
    QTest::addColumn<QString>("error"); // empty: parses
    QTest::addColumn<int>("entries");
    QTest::addColumn<double>("severity");
    QTest::newRow("defaults") << QStringList {"--analyze"} << QString() << 256 << 1.0;
    QTest::newRow("entries and severity")
        << QStringList {"--preset", "heat",           "--analyze", "--entries",
                        "1024",     "--cvd-severity", "0.25"}
        << QString() << 1024 << 0.25;
    // 0 is the lower end of the allowed range and must not be mistaken for an option that was not
    // given.
    QTest::newRow("severity 0") << QStringList {"--analyze", "--cvd-severity", "0"} << QString()
                                << 256 << 0.0;
    QTest::newRow("one entry") << QStringList {"--analyze", "--entries", "1"}
                               << QStringLiteral("--entries: the analysis needs at least 2") << 0
                               << 0.0;
    QTest::newRow("entries not a number")
        << QStringList {"--analyze", "--entries", "many"}
        << QStringLiteral("--entries: 'many' is not a whole number") << 0 << 0.0;
    QTest::newRow("severity above 1")
        << QStringList {"--analyze", "--cvd-severity", "1.5"}
        << QStringLiteral("--cvd-severity: '1.5' is not a number") << 0 << 0.0;
    // Qt can read the text nan as a double, and comparisons with NaN are false, so a test for
    // below 0 or above 1 alone would let it through.
    QTest::newRow("severity not a number")
        << QStringList {"--analyze", "--cvd-severity", "nan"}
        << QStringLiteral("--cvd-severity: 'nan' is not a number") << 0 << 0.0;
    QTest::newRow("severity without analyze")
        << QStringList {"--cvd-severity", "0.5"} << QStringLiteral("--cvd-severity needs --analyze")
        << 0 << 0.0;
    QTest::newRow("entries without analyze or export")
        << QStringList {"--entries", "16"}
        << QStringLiteral("--entries needs --export-lut, --analyze or a colour-map file to open")
        << 0 << 0.0;
    QTest::newRow("with an export") << QStringList {"--analyze", "--export-lut", "map.png"}
                                    << QStringLiteral("does not go with --export-lut") << 0 << 0.0;
    QTest::newRow("with a screenshot") << QStringList {"--analyze", "--screenshot", "shot.png"}
                                       << QStringLiteral("does not go with") << 0 << 0.0;
    QTest::newRow("lut height") << QStringList {"--analyze", "--lut-height", "4"}
                                << QStringLiteral("--lut-height needs --export-lut") << 0 << 0.0;
}

void TestAnalysisPanel::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(int, entries);
    QFETCH(double, severity);
    EditorOptions options;
    QString message;
    // The first string takes the place of the program's name, as in the arguments of a process,
    // and is not read as an option.
    const bool ok = parseEditorOptions(QStringList {QStringLiteral("gradient-editor")} + arguments,
                                       &options, &message);
    if (error.isEmpty()) {
        QVERIFY2(ok, qPrintable(message));
        QVERIFY(options.analyze);
        QCOMPARE(options.analysisEntries, entries);
        QCOMPARE(options.cvdSeverity, severity);
    } else {
        QVERIFY(!ok);
        QVERIFY2(message.contains(error), qPrintable(message));
    }
}

// DATA and FILE in the source column are placeholders that analyzeProcess() replaces with paths in
// its temporary directory. In rows with a preset the text and hsv columns are not used for the
// expected gradient.
void TestAnalysisPanel::analyzeProcess_data()
{
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QString>("gradientText");
    QTest::addColumn<bool>("hsv");
    QTest::newRow("a preset") << QStringList {"--preset", "rainbow"} << QString() << true;
    QTest::newRow("a preset and data")
        << QStringList {"--preset", "grey", "--data", "DATA"} << QString() << false;
    QTest::newRow("a gradient text") << QStringList {"0;0.2;1;0.9#0;0;1;1#0.5;0.3"}
                                     << QStringLiteral("0;0.2;1;0.9#0;0;1;1#0.5;0.3") << false;
    QTest::newRow("an opened file")
        << QStringList {"--open", "FILE"} << QStringLiteral("0;1;1;0#0;0;1;1#0;0.5;1;0.5") << false;
}

void TestAnalysisPanel::analyzeProcess()
{
    QFETCH(QStringList, source);
    QFETCH(QString, gradientText);
    QFETCH(bool, hsv);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Built in this process without the command line, so that the program's output is held against
    // a separate path to the same gradient.
    const Gradient expected = source.first() == QLatin1String("--preset")
        ? presetGradient(source.at(1))
        : gradientOf(gradientText, hsv);
    if (source.contains(QStringLiteral("FILE"))) {
        const QString path = dir.filePath(QStringLiteral("map.txt"));
        QVERIFY(writeFile(path, gradientText.toUtf8() + '\n'));
        source.replace(source.indexOf(QStringLiteral("FILE")), path);
    }
    // Data over 2 .. 12 (its range, as no --min or --max is given), denser at the ends.
    std::vector<float> values;
    if (source.contains(QStringLiteral("DATA"))) {
        QByteArray csv("value\n");
        for (int i = 0; i <= 200; ++i) {
            const double t = i / 200.0;
            // t * t * (3 - 2 * t) climbs slowly near 0 and 1, which crowds the values at both
            // ends, where the grey preset has its dead zones. At t = 0.25 it is 0.15625, giving
            // the value 3.5625.
            values.push_back(float(2 + 10 * t * t * (3 - 2 * t)));
            // Nine significant digits bring a float back unchanged, so the program counts the same
            // values as this test. The stored float is written, not the double it was rounded
            // from.
            csv += QByteArray::number(double(values.back()), 'g', 9) + '\n';
        }
        const QString path = dir.filePath(QStringLiteral("data.csv"));
        QVERIFY(writeFile(path, csv));
        source.replace(source.indexOf(QStringLiteral("DATA")), path);
    }
    QProcessEnvironment env = environmentWithoutDisplay(); // --analyze needs no display of its own
    // Points the program's settings at the temporary directory, so the user's own cannot change
    // the result.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    const EditorRun run = runEditor(
        source + QStringList {"--analyze", "--entries", "64", "--cvd-severity", "0.7"}, env);
    QVERIFY(!run.crashed);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QByteArray out = run.out;
    // One line, one object: the analysis of the gradient the window would start with.
    QCOMPARE(out.count('\n'), 1);
    QVERIFY(out.endsWith('\n'));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(out, &parseError);
    QVERIFY2(document.isObject(), qPrintable(parseError.errorString()));
    // 2 and 12 are the smallest and the largest value written, which the program has to find by
    // itself. In rows without data the vector is empty and a null pointer is passed instead, as
    // the JSON then has no data_fraction.
    const AnalysisData data {values.data(), qsizetype(values.size()), 2.0, 12.0};
    // Compares the whole object, so every number has to survive being written as text and read
    // back.
    QCOMPARE(document.object(),
             analysisToJson(VorlaQtGui::analyzeGradient(expected, 64, 0.7),
                            values.empty() ? nullptr : &data));
}

// Makes the QApplication that the widgets here need. The moc file is included after it because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestAnalysisPanel)
#include "tst_analysis_panel.moc"
