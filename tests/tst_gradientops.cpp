// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The gradient operations, each judged by what the perceptual analysis says of its result, over a
// table of inputs in both colour models.
#include "colormapeval_p.h"
#include "modeltestsupport.h"

#include <vorlaqtgui/colorscience.h>
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/gradientops.h>
#include <vorlaqtgui/gradienttext.h>
#include <vorlaqtgui/mapanalysis.h>

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VorlaQtGui;

Q_DECLARE_METATYPE(Gradient)

namespace {

using ModelTest::makeGradient;

// The inputs: a jet-like rainbow, an HSV rainbow, a two-colour ramp, a one-hue HSV ramp from dark
// to light, and a map with a lightness turn (dark, light, dark).
Gradient jet()
{
    return makeGradient(false,
                        QStringLiteral("0;0;0.35;0;0.66;1;0.89;1;1;0.5#"
                                       "0;0;0.125;0;0.375;1;0.64;1;0.91;0;1;0#"
                                       "0;0.5;0.11;1;0.34;1;0.65;0;1;0"));
}
Gradient hsvRainbow()
{
    return makeGradient(true, QStringLiteral("0;0;0.02;0.015;0.98;0.735;1;0.75#0.5;1#0.5;0.5"));
}
Gradient twoColours()
{
    return makeGradient(false, QStringLiteral("0;0.1;1;1#0;0.15;1;0.9#0;0.5;1;0.3"));
}
Gradient hsvRamp()
{
    return makeGradient(true, QStringLiteral("0.5;0.6#0.5;0.8#0;0.15;1;0.85"));
}
Gradient lightnessTurn()
{
    return makeGradient(false,
                        QStringLiteral("0;0.05;0.5;0.95;1;0.3#0;0.05;0.5;0.9;1;0.1#"
                                       "0;0.3;0.5;0.6;1;0.05"));
}

void addInputs()
{
    QTest::addColumn<Gradient>("input");
    QTest::newRow("jet") << jet();
    QTest::newRow("hsv rainbow") << hsvRainbow();
    QTest::newRow("two colours") << twoColours();
    QTest::newRow("hsv ramp") << hsvRamp();
    QTest::newRow("lightness turn") << lightnessTurn();
}

// The gradient's colour table as pixels 0xAARRGGBB.
std::vector<unsigned int> pixels(const Gradient &g, int n, bool alpha)
{
    std::vector<unsigned int> out;
    for (const ColorRgba &c : colorTable(g, n, alpha))
        out.push_back(c.toArgb());
    return out;
}

double variation(const std::vector<double> &v)
{
    if (v.empty())
        return 0;
    double mean = 0;
    for (double x : v)
        mean += x;
    mean /= double(v.size());
    double var = 0;
    for (double x : v)
        var += (x - mean) * (x - mean);
    return mean > 0 ? std::sqrt(var / double(v.size())) / mean : 0;
}

// The lightness of each entry in the scale of the ramp: L* or J'.
std::vector<double> lightnessOf(const MapAnalysis &a, bool lab)
{
    std::vector<double> l;
    for (int i = 0; i < a.entries(); ++i)
        l.push_back(lab ? a.cielab[std::size_t(i)][0] : a.cam02ucs[std::size_t(i)][0]);
    return l;
}

double ucsDistance(const ColorTriple &a, const ColorTriple &b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The CAM02-UCS distances between neighbouring entries of the gradient's n-entry table, taken
// from its colours before their rounding to whole components.
std::vector<double> unroundedSteps(const Gradient &g, int n)
{
    std::vector<double> steps;
    ColorTriple previous {};
    const std::vector<ColorRgba> colors = Detail::fitColors(g, n, false);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const ColorTriple u = srgbToCam02Ucs(ColorTriple {{colors[i].r, colors[i].g, colors[i].b}});
        if (i > 0)
            steps.push_back(ucsDistance(previous, u));
        previous = u;
    }
    return steps;
}

// The largest CAM02-UCS distance from a colour of one analysis to the nearest colour of the other:
// how far one map's colours leave the other's path.
double pathDistance(const MapAnalysis &from, const MapAnalysis &path)
{
    double worst = 0;
    for (const ColorTriple &c : from.cam02ucs) {
        double nearest = 1e9;
        for (const ColorTriple &p : path.cam02ucs)
            nearest = std::min(nearest, ucsDistance(c, p));
        worst = std::max(worst, nearest);
    }
    return worst;
}

} // namespace

class TestGradientOps : public QObject
{
    Q_OBJECT

private slots:
    void evenSteps_data();
    void evenSteps();
    void lightnessRamp_data();
    void lightnessRamp();
    void lightnessRampRange();
    void reverse_data() { addInputs(); }
    void reverse();
    void steps_data();
    void steps();
    void cyclic_data();
    void cyclic();
    void constantInputs();
};

void TestGradientOps::evenSteps_data()
{
    QTest::addColumn<Gradient>("input");
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("limit16");
    // At 16 entries, paths with corners (the primaries and secondaries of an HSV rainbow at full
    // colour, the top of a lightness turn) keep chords across a corner shorter than the others.
    QTest::newRow("jet") << jet() << 0.05 << 0.05;
    QTest::newRow("two colours") << twoColours() << 0.05 << 0.05;
    QTest::newRow("hsv ramp") << hsvRamp() << 0.05 << 0.05;
    QTest::newRow("hsv rainbow") << hsvRainbow() << 0.05 << 0.12;
    QTest::newRow("lightness turn") << lightnessTurn() << 0.05 << 0.13;
}

// Even steps: the CAM02-UCS steps between neighbouring entries of the 256-entry table become
// even, along the same path. The table is taken before its rounding to 8 bits, which alone would
// spread steps of a few tenths by about a sixth of a step.
void TestGradientOps::evenSteps()
{
    QFETCH(Gradient, input);
    QFETCH(double, limit);
    QFETCH(double, limit16);
    const Gradient result = VorlaQtGui::evenSteps(input);
    QCOMPARE(result.isHsv, input.isHsv);
    const double cvBefore = variation(unroundedSteps(input, 256));
    const double cvAfter = variation(unroundedSteps(result, 256));
    const double cv16 = variation(analyzeGradient(result, 16).deltaECam02Ucs);
    qInfo("CV of CAM02-UCS steps at 256 entries (unrounded): %.4f -> %.4f; at 16: %.4f", cvBefore,
          cvAfter, cv16);
    QVERIFY2(cvAfter <= limit, qPrintable(QString::number(cvAfter)));
    QVERIFY2(cv16 <= limit16, qPrintable(QString::number(cv16)));
    // The 8-bit table gets no less even.
    QVERIFY(variation(analyzeGradient(result, 256).deltaECam02Ucs)
            <= variation(analyzeGradient(input, 256).deltaECam02Ucs) + 0.02);
    // The same colours in the same order: the ends stay, every colour lies on the old path and
    // every old colour on the new one.
    const MapAnalysis dense = analyzeGradient(input, 512),
                      denseAfter = analyzeGradient(result, 512);
    QVERIFY(ucsDistance(dense.cam02ucs.front(), denseAfter.cam02ucs.front()) < 1.5);
    QVERIFY(ucsDistance(dense.cam02ucs.back(), denseAfter.cam02ucs.back()) < 1.5);
    QVERIFY2(pathDistance(denseAfter, dense) < 1.5,
             qPrintable(QString::number(pathDistance(denseAfter, dense))));
    QVERIFY2(pathDistance(dense, denseAfter) < 1.5,
             qPrintable(QString::number(pathDistance(dense, denseAfter))));
}

void TestGradientOps::lightnessRamp_data()
{
    QTest::addColumn<Gradient>("input");
    QTest::addColumn<bool>("lab");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    // Ramps that span 40 or more in lightness: over less (the ends of jet are 12 apart), steps of
    // 1/16 of the range are few L* and the rounding to 8 bits alone spreads them by more than 5 %.
    QTest::newRow("two colours, L*") << twoColours() << true << 0.0 << 1.0;
    QTest::newRow("hsv ramp, L*") << hsvRamp() << true << 0.0 << 1.0;
    QTest::newRow("lightness turn 0.5-1, J'") << lightnessTurn() << false << 0.5 << 1.0;
    QTest::newRow("two colours, J'") << twoColours() << false << 0.0 << 1.0;
    QTest::newRow("hsv ramp, J'") << hsvRamp() << false << 0.0 << 1.0;
}

// Lightness ramp: over its range the lightness runs one way in the 256-entry table, by steps of
// one size (judged at 17 entries, as above); an L* ramp over the whole map has no turn that the
// analysis finds.
void TestGradientOps::lightnessRamp()
{
    QFETCH(Gradient, input);
    QFETCH(bool, lab);
    QFETCH(double, from);
    QFETCH(double, to);
    const Gradient result = VorlaQtGui::lightnessRamp(
        input, from, to, lab ? LightnessScale::CieLab : LightnessScale::Cam02Ucs);
    QCOMPARE(result.isHsv, input.isHsv);
    QCOMPARE(result.channels[3], input.channels[3]);
    const MapAnalysis before = analyzeGradient(input, 256), after = analyzeGradient(result, 256);
    const std::vector<double> l = lightnessOf(after, lab);
    const std::size_t first = std::size_t(std::ceil(from * 255)), last = std::size_t(to * 255);
    const double direction = l[last] >= l[first] ? 1 : -1;
    for (std::size_t i = first + 1; i <= last; ++i)
        QVERIFY2(direction * (l[i] - l[i - 1]) >= 0, qPrintable(QString::number(i)));
    if (lab && from == 0 && to == 1)
        QVERIFY(after.summary.lightnessMonotonic);
    // 17 entries over the range, each 1/16 of it apart.
    std::vector<double> steps;
    double previous = 0;
    const std::vector<double> fine = lightnessOf(analyzeGradient(result, 4096), lab);
    for (int i = 0; i <= 16; ++i) {
        const double p = from + (to - from) * i / 16;
        const double v = fine[std::size_t(std::lround(p * 4095))];
        if (i > 0)
            steps.push_back(v - previous);
        previous = v;
    }
    const double spread = variation(steps);
    qInfo("lightness steps over the range at 17 entries: CV %.4f; L* monotonic %d -> %d", spread,
          before.summary.lightnessMonotonic, after.summary.lightnessMonotonic);
    QVERIFY2(spread <= 0.05, qPrintable(QString::number(spread)));
    // The hue stays where the gamut leaves room for it: the hue angle of the colourful entries
    // (colourfulness above 10 both before and after) moves by less than 10 degrees at most.
    double worst = 0;
    for (int i = 0; i < 256; ++i) {
        const ColorTriple &u = before.cam02ucs[std::size_t(i)], &v = after.cam02ucs[std::size_t(i)];
        if (std::hypot(u[1], u[2]) < 10 || std::hypot(v[1], v[2]) < 10)
            continue;
        double d = std::fabs(std::atan2(u[2], u[1]) - std::atan2(v[2], v[1])) * 180 / M_PI;
        worst = std::max(worst, std::min(d, 360 - d));
    }
    QVERIFY2(worst < 10, qPrintable(QString::number(worst)));
}

// Over a range only: the colours outside it stay, those inside run linearly in L*.
void TestGradientOps::lightnessRampRange()
{
    const Gradient input = lightnessTurn();
    const Gradient result = VorlaQtGui::lightnessRamp(input, 0.6, 0.05, LightnessScale::CieLab);
    const MapAnalysis before = analyzeGradient(input, 256), after = analyzeGradient(result, 256);
    for (int i = 0; i < 256; ++i) {
        const double p = i / 255.0;
        if (p < 0.04 || p > 0.61)
            QVERIFY2(ucsDistance(before.cam02ucs[std::size_t(i)], after.cam02ucs[std::size_t(i)])
                         < 1.5,
                     qPrintable(QString::number(p)));
    }
    // Entries 0.05 to 0.6 at 0.05 apart: a ramp between the lightness at the ends of the range.
    const MapAnalysis coarse = analyzeGradient(result, 21);
    std::vector<double> steps;
    for (int i = 2; i <= 12; ++i)
        steps.push_back(coarse.cielab[std::size_t(i)][0] - coarse.cielab[std::size_t(i - 1)][0]);
    for (double s : steps)
        QVERIFY(s * steps.front() > 0); // one way: the turn's light top at 0.5 is gone
    QVERIFY2(variation(steps) <= 0.05, qPrintable(QString::number(variation(steps))));
}

// Reverse: the table read backwards, alpha included.
void TestGradientOps::reverse()
{
    QFETCH(Gradient, input);
    input.channels[3].fromString(QStringLiteral("0;0.2;1;0.9"));
    const Gradient result = reverseGradient(input);
    QCOMPARE(result.isHsv, input.isHsv);
    const std::vector<unsigned int> a = pixels(input, 256, true), b = pixels(result, 256, true);
    int worst = 0;
    for (int i = 0; i < 256; ++i) {
        const unsigned int p = a[std::size_t(i)], q = b[std::size_t(255 - i)];
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)));
    }
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    // Twice is the input again (up to the rounding of 1 - (1 - x)).
    const Gradient twice = reverseGradient(result);
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(twice.channels[k].nodes.size(), input.channels[k].nodes.size());
        for (std::size_t j = 0; j < twice.channels[k].nodes.size(); ++j) {
            QVERIFY(std::fabs(twice.channels[k].nodes[j].x - input.channels[k].nodes[j].x) < 1e-12);
            QCOMPARE(twice.channels[k].nodes[j].y, input.channels[k].nodes[j].y);
        }
    }
}

void TestGradientOps::steps_data()
{
    QTest::addColumn<Gradient>("input");
    QTest::addColumn<int>("bands");
    QTest::newRow("jet, 2") << jet() << 2;
    QTest::newRow("jet, 7") << jet() << 7;
    QTest::newRow("hsv rainbow, 5") << hsvRainbow() << 5;
    QTest::newRow("hsv rainbow, 12") << hsvRainbow() << 12;
    QTest::newRow("two colours, 9") << twoColours() << 9;
    QTest::newRow("hsv ramp, 3") << hsvRamp() << 3;
}

// Steps: the analysis finds one plateau per band, each the band's whole width, with true jumps.
void TestGradientOps::steps()
{
    QFETCH(Gradient, input);
    QFETCH(int, bands);
    Gradient withAlpha = input;
    withAlpha.channels[3].fromString(QStringLiteral("0;0.3;1;1"));
    const Gradient result = stepGradient(withAlpha, bands);
    QCOMPARE(result.isHsv, input.isHsv);
    const MapAnalysis after = analyzeGradient(result, 256);
    QCOMPARE(int(after.summary.equalRuns.size()), bands);
    const std::vector<unsigned int> table = pixels(result, 256, true);
    for (int b = 0; b < bands; ++b) {
        const MapRange &run = after.summary.equalRuns[std::size_t(b)];
        QVERIFY2(std::fabs(run.from - double(b) / bands) <= 1.001 / 255
                     && std::fabs(run.to - double(b + 1) / bands) <= 1.001 / 255,
                 qPrintable(QStringLiteral("band %1: %2 to %3").arg(b).arg(run.from).arg(run.to)));
        // Its colour and alpha: the input's at the band's middle.
        const int middle = int(std::lround((b + 0.5) / bands * 255));
        const unsigned int want = pixels(withAlpha, 2 * bands + 1, true)[std::size_t(2 * b + 1)];
        const unsigned int got = table[std::size_t(middle)];
        for (int shift = 0; shift < 32; shift += 8)
            QVERIFY(std::abs(int(want >> shift & 0xFF) - int(got >> shift & 0xFF)) <= 2);
    }
    // True jumps: the step between the last entry of one band and the first of the next is the
    // whole difference between the bands (no entry between them).
    for (int b = 1; b < bands; ++b) {
        const int last = int(std::ceil(double(b) / bands * 255)) - 1;
        const double jump = after.deltaE2000[std::size_t(last)];
        QVERIFY2(jump > 0.8 * after.summary.largestStep.deltaE || jump > 2,
                 qPrintable(QStringLiteral("jump %1: %2").arg(b).arg(jump)));
    }
}

void TestGradientOps::cyclic_data()
{
    QTest::addColumn<Gradient>("input");
    QTest::newRow("hsv rainbow") << hsvRainbow();
    QTest::newRow("rgb hue wheel to magenta")
        << makeGradient(false,
                        QStringLiteral("0;1;0.17;1;0.33;0;0.67;0;0.83;0.8;1;0.8#"
                                       "0;0;0.17;1;0.5;1;0.67;0;1;0#"
                                       "0;0;0.33;0;0.5;1;0.83;1;1;0.9"));
    QTest::newRow("hsv hue half way round")
        << makeGradient(true, QStringLiteral("0;0.1;1;0.85#0.5;0.9#0.5;0.5"));
}

// Make cyclic: the ends meet (CIEDE2000 at most 1), and the middle moves little.
void TestGradientOps::cyclic()
{
    QFETCH(Gradient, input);
    const Gradient result = makeCyclic(input);
    QCOMPARE(result.isHsv, input.isHsv);
    const MapAnalysis before = analyzeGradient(input, 256), after = analyzeGradient(result, 256);
    const double seamBefore = deltaE2000(before.cielab.front(), before.cielab.back());
    const double seam = deltaE2000(after.cielab.front(), after.cielab.back());
    qInfo("CIEDE2000 between the ends: %.3f -> %.3f", seamBefore, seam);
    QVERIFY2(seam <= 1, qPrintable(QString::number(seam)));
    QVERIFY(ucsDistance(before.cam02ucs[128], after.cam02ucs[128]) < 2);
}

// A gradient of one colour, or of no curves, comes back as it is from the operations that respace
// or reshape lightness; Steps of one band is one node a curve.
void TestGradientOps::constantInputs()
{
    const Gradient flat = makeGradient(false, QStringLiteral("0.5;0.3#0.5;0.6#0.5;0.2"));
    QCOMPARE(VorlaQtGui::evenSteps(flat), flat);
    QCOMPARE(VorlaQtGui::lightnessRamp(flat, 0.5, 0.5), flat);
    QCOMPARE(makeCyclic(flat), flat);
    const Gradient one = stepGradient(jet(), 0);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(int(one.channels[k].nodes.size()), 1);
    const Gradient empty(true);
    QCOMPARE(stepGradient(empty, 4), empty);
    QCOMPARE(reverseGradient(empty), empty);
}

QTEST_MAIN(TestGradientOps)
#include "tst_gradientops.moc"
