// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Colour maps: sampling by each rule, fitting gradient curves to sampled maps, and the readers
// and writers of every format, their messages for bad input included.

#include "colormapeval_p.h"
#include "colormapfit_p.h"
#include "colormapio_p.h"

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/colormapfit.h>
#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradient.h>

#include <QColor>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace VorlaQtGui;

// Exercises the colour map library with Qt Test, mostly by tables: a slot ending in _data fills
// rows, and the slot of the same name runs once per row and fetches the columns by name and type.
// Maps come from small builders, from gradients or from files held in byte arrays, are sampled at
// positions or into tables, and are compared component by component within a tolerance. What the
// writers produce goes straight back to the readers in memory. The test class has no fields, so
// tests do not depend on one another's results. The types registered here are the ones that travel
// through the tables' columns.
Q_DECLARE_METATYPE(ColorRgba)
Q_DECLARE_METATYPE(ColorMap)
Q_DECLARE_METATYPE(ColorMapFormat)
Q_DECLARE_METATYPE(std::vector<ColorRgba>)

namespace {

// Shorthand for a colour, opaque unless an alpha is given. The components are passed on as they
// are, without clamping, and the braces fill red, green, blue and alpha in that order.
ColorRgba rgb(double r, double g, double b, double a = 1)
{
    return ColorRgba {r, g, b, a};
}

// The largest absolute difference over the four components. Alpha counts like a colour, so one
// tolerance bounds them all and an opaque result for a half transparent expectation differs by
// 0.5.
double maxDifference(const ColorRgba &x, const ColorRgba &y)
{
    return std::max(std::max(std::fabs(x.r - y.r), std::fabs(x.g - y.g)),
                    std::max(std::fabs(x.b - y.b), std::fabs(x.a - y.a)));
}

// The largest difference over two tables, entry by entry. Two empty tables differ by 0.
double maxDifference(const std::vector<ColorRgba> &x, const std::vector<ColorRgba> &y)
{
    // Tables of unequal length start at 1e9, far above the tolerances in use here, so a missing or
    // extra entry fails the comparison even when the entries in common agree.
    double worst = x.size() == y.size() ? 0 : 1e9;
    // Stops at the end of the shorter table, so that a difference in length gives the large value
    // above and not a read past the end.
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i)
        worst = std::max(worst, maxDifference(x[i], y[i]));
    return worst;
}

// Text for failure messages. QString::arg writes a double with six significant digits, so two
// colours that differ by 1e-9 can print alike.
QString describe(const ColorRgba &c)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(c.r).arg(c.g).arg(c.b).arg(c.a);
}

// A map of a single segment. Its left and right edges are not set, so it keeps the default span,
// which the rows of colorAt take as 0 to 1. The two hues are counted in turns of the colour
// circle: 0 to 1 is once round.
ColorMap segmentMap(ColorRgba a, ColorRgba b, ColorMap::Space space,
                    ColorMap::Blend blend = ColorMap::Blend::Linear, double middle = 0.5,
                    double hue0 = 0, double hue1 = 0)
{
    ColorMap m;
    ColorMap::Segment s;
    s.leftColor = a;
    s.rightColor = b;
    s.space = space;
    s.blend = blend;
    s.middle = middle;
    s.leftHue = hue0;
    s.rightHue = hue1;
    m.segments.push_back(s);
    return m;
}

// Samples of a function of position, n entries.
template<typename F>
std::vector<ColorRgba> samplesOf(int n, F f)
{
    // Entry i lies at i / (n - 1), so the first is exactly 0 and the last exactly 1; entry 51 of
    // 256 is at 0.2. The count must be at least 2, as one entry would divide 0 by 0.
    std::vector<ColorRgba> out;
    for (int i = 0; i < n; ++i)
        out.push_back(f(double(i) / (n - 1)));
    return out;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here; the _data slots are not tests of their own but are called to fill the rows. A failed
// QVERIFY or QCOMPARE returns from the slot, which ends that row while the following rows still
// run.
class TestColorMap : public QObject
{
    Q_OBJECT
private slots:
    void colorAt_data();
    void colorAt();
    void boundaries();
    void pixels();
    void fit_data();
    void fit();
    void fitHonoursTolerance();
    void leastStraightPieces_data();
    void leastStraightPieces();
    void hsvNodeLowerBound_data();
    void hsvNodeLowerBound();
    void curveEvaluationMatchesSampling();
    void writeKeepsFewPoints();
    void read_data();
    void read();
    void badInput_data();
    void badInput();
    void roundTrip_data();
    void roundTrip();
    void writeCoversEnds_data();
    void writeCoversEnds();
    void gradientRoundTrip_data();
    void gradientRoundTrip();
    void editedColorsWin_data();
    void editedColorsWin();
    void writeLosses_data();
    void writeLosses();
    void paraViewPresets();
    void svgStops();
    void svgMarkup_data();
    void svgMarkup();
    void css();
    void formatNames();
};

// One row per rule of interpolation: the colour spaces, the blends with their middle, and separate
// opacity points. The tolerance follows the expected number: 1e-12 where it is exact arithmetic,
// wider where the colour is written with a few digits, and 0 for steps, which must return an end
// colour itself.
void TestColorMap::colorAt_data()
{
    QTest::addColumn<ColorMap>("map");
    QTest::addColumn<double>("position");
    QTest::addColumn<ColorRgba>("expected");
    QTest::addColumn<double>("tolerance");
    const ColorRgba black = rgb(0, 0, 0), white = rgb(1, 1, 1);
    // The alpha is interpolated with the colours: halfway between (0, 0.2, 1, 0) and (1, 0.6, 0,
    // 1) lies 0.5, 0.4, 0.5 and alpha 0.5.
    QTest::newRow("rgb middle") << segmentMap(rgb(0, 0.2, 1, 0), rgb(1, 0.6, 0, 1),
                                              ColorMap::Space::Rgb)
                                << 0.5 << rgb(0.5, 0.4, 0.5, 0.5) << 1e-12;
    // Red to blue the short way round the hue circle passes magenta.
    ColorMap hsvShort
        = ColorMap::fromPoints({0, 1}, {rgb(1, 0, 0), rgb(0, 0, 1)}, ColorMap::Space::Hsv);
    // Red is hue 1 as well as hue 0, and blue is 2/3. The shorter way is a third of a turn, and
    // its middle is 5/6, magenta; the long way would pass green.
    QTest::newRow("hsv nearest") << hsvShort << 0.5 << rgb(1, 0, 1) << 1e-12;
    // Both ends are red, so the colours alone give no direction and no movement. The hues given, 0
    // and 1, make it a full turn, whose middle is hue 0.5, cyan.
    QTest::newRow("hsv whole turn") << segmentMap(rgb(1, 0, 0), rgb(1, 0, 0), ColorMap::Space::Hsv,
                                                  ColorMap::Blend::Linear, 0.5, 0, 1)
                                    << 0.5 << rgb(0, 1, 1) << 1e-12;
    // L* = 50 is the grey 0.4663 (118.9 / 255) in sRGB.
    QTest::newRow("lab grey") << segmentMap(black, white, ColorMap::Space::Lab) << 0.5
                              << rgb(0.4663, 0.4663, 0.4663) << 5e-4;
    // Moreland's cool-warm ends meet in the neutral of M = 88: L* 88, the grey 0.865.
    QTest::newRow("diverging neutral") << segmentMap(
        rgb(0.230, 0.299, 0.754), rgb(0.706, 0.016, 0.150), ColorMap::Space::Diverging)
                                       << 0.5 << rgb(0.8654, 0.8654, 0.8654) << 2e-3;
    // At the very end the given colour has to come back within 1e-9, much closer than at the
    // middle, where the expected grey is a rounded figure.
    QTest::newRow("diverging end") << segmentMap(rgb(0.230, 0.299, 0.754), rgb(0.706, 0.016, 0.150),
                                                 ColorMap::Space::Diverging)
                                   << 0.0 << rgb(0.230, 0.299, 0.754) << 1e-9;
    // The middle, not the centre of the segment, is where half the way is reached. As a power
    // curve with exponent log 0.5 / log 0.25 = 0.5 this gives 0.25^0.5 = 0.5.
    QTest::newRow("curved reaches half at middle")
        << segmentMap(black, white, ColorMap::Space::Rgb, ColorMap::Blend::Curved, 0.25) << 0.25
        << rgb(0.5, 0.5, 0.5) << 1e-12;
    // The line bends at the middle: half the change happens up to 0.2 and the other half from 0.2
    // to 1. Position 0.6 is halfway through the second part, so the blend is 0.5 + 0.5 * 0.4 / 0.8
    // = 0.75.
    QTest::newRow("linear bent at middle")
        << segmentMap(black, white, ColorMap::Space::Rgb, ColorMap::Blend::Linear, 0.2) << 0.6
        << rgb(0.75, 0.75, 0.75) << 1e-12;
    // With the middle at 0.5 the sine blend passes through one half there, as the linear one does;
    // the next row tells the two apart.
    QTest::newRow("sine half at middle")
        << segmentMap(black, white, ColorMap::Space::Rgb, ColorMap::Blend::Sine, 0.5) << 0.5
        << rgb(0.5, 0.5, 0.5) << 1e-12;
    // A quarter of the way the sine blend has covered (1 - cos(pi / 4)) / 2 = 0.1464466, where a
    // linear blend would have 0.25.
    QTest::newRow("sine slow start")
        << segmentMap(black, white, ColorMap::Space::Rgb, ColorMap::Blend::Sine, 0.5) << 0.25
        << rgb(0.1464466, 0.1464466, 0.1464466) << 1e-6;
    // A quarter circle that rises fast at first: sqrt(1 - (0.5 - 1)^2) = sqrt(0.75) = 0.8660254.
    QTest::newRow("sphere increasing")
        << segmentMap(black, white, ColorMap::Space::Rgb, ColorMap::Blend::SphereIncreasing) << 0.5
        << rgb(0.8660254, 0.8660254, 0.8660254) << 1e-6;
    // The mirror image of the row above, slow at first: 1 - sqrt(1 - 0.5^2) = 0.1339746. The two
    // values add up to 1.
    QTest::newRow("sphere decreasing")
        << segmentMap(black, white, ColorMap::Space::Rgb, ColorMap::Blend::SphereDecreasing) << 0.5
        << rgb(0.1339746, 0.1339746, 0.1339746) << 1e-6;
    // Just below the middle of 0.7 the left colour still holds unchanged, and the tolerance of 0
    // leaves no room for a blend across the step. The next row takes the other side; the middle
    // itself is not tested.
    QTest::newRow("step before middle")
        << segmentMap(black, white, ColorMap::Space::Rgb, ColorMap::Blend::Step, 0.7) << 0.69
        << black << 0.0;
    QTest::newRow("step after middle")
        << segmentMap(black, white, ColorMap::Space::Rgb, ColorMap::Blend::Step, 0.7) << 0.71
        << white << 0.0;
    // Both end colours are opaque, so an alpha below 1 can only come from the opacity points. At
    // 0.25 it is halfway between 1.0 at 0 and 0.2 at 0.5, which is 0.6, while the colour moves on
    // along its own segment.
    ColorMap faded = segmentMap(rgb(1, 0, 0), rgb(0, 0, 1), ColorMap::Space::Rgb);
    faded.opacity = {{0.0, 1.0}, {0.5, 0.2}, {1.0, 0.2}};
    QTest::newRow("opacity points") << faded << 0.25 << rgb(0.75, 0, 0.25, 0.6) << 1e-12;
}

// Samples one position of the row's map. The comparison is <= and not <, as the step rows have a
// tolerance of 0 and pass only by exact equality.
void TestColorMap::colorAt()
{
    QFETCH(ColorMap, map);
    QFETCH(double, position);
    QFETCH(ColorRgba, expected);
    QFETCH(double, tolerance);
    const ColorRgba got = map.colorAt(position);
    QVERIFY2(maxDifference(got, expected) <= tolerance, qPrintable(describe(got)));
}

// Positions where no single segment answers plainly: a shared edge, a gap, outside the ends, NaN,
// and a map without segments. The comparisons ask for the segments' own colours, with no tolerance
// given.
void TestColorMap::boundaries()
{
    // A jump at 0.5, a gap from 0.6 to 0.8: at the jump the later segment gives the colour, in
    // the gap the earlier segment's right colour holds, beyond the ends the end colours.
    ColorMap m;
    // Sets the edges and colours only; space, blend and middle stay at their defaults.
    const auto seg = [](double l, double r, ColorRgba a, ColorRgba b) {
        ColorMap::Segment s;
        s.left = l;
        s.right = r;
        s.leftColor = a;
        s.rightColor = b;
        return s;
    };
    // The segments are listed from left to right. The first two share the edge 0.5 with different
    // colours, red on the left and green on the right, which makes the jump.
    m.segments
        = {seg(0.1, 0.5, rgb(0, 0, 0), rgb(1, 0, 0)), seg(0.5, 0.6, rgb(0, 1, 0), rgb(0, 0, 1)),
           seg(0.8, 0.9, rgb(1, 1, 1), rgb(0.5, 0.5, 0.5))};
    QCOMPARE(m.colorAt(0.5), rgb(0, 1, 0));
    QCOMPARE(m.colorAt(0.7), rgb(0, 0, 1));
    // 0.0 lies before the first edge at 0.1 and 1.0 past the last at 0.9, so the end colours must
    // be held and not extrapolated.
    QCOMPARE(m.colorAt(0.0), rgb(0, 0, 0));
    QCOMPARE(m.colorAt(1.0), rgb(0.5, 0.5, 0.5));
    // NaN compares false with every edge, so a search through the segments needs a defined answer
    // for it. Here that is opaque black, which is also the first segment's left colour.
    QCOMPARE(m.colorAt(std::nan("")), rgb(0, 0, 0));
    // Three entries sit at 0, 0.5 and 1, so the middle one hits the jump and must follow the same
    // rule as colorAt: green, from the later segment.
    const std::vector<ColorRgba> three = colorTable(m, 3);
    QCOMPARE(int(three.size()), 3);
    QCOMPARE(three[1], rgb(0, 1, 0));
    // A count of 0 gives an empty table, and a map with no segments, below, gives opaque black.
    QCOMPARE(int(colorTable(m, 0).size()), 0);
    QCOMPARE(ColorMap().colorAt(0.3), rgb(0, 0, 0));
}

// Packing of colours into 32-bit pixels and back, alpha in the top byte, then red, green and blue.
// Halves go up: 0.5 is 127.5 of 255 and becomes 0x80, 1.5 / 255 becomes 2, 2.49 / 255 also 2, and
// an alpha of 0.5 / 255 becomes 1, together 0x01800202.
void TestColorMap::pixels()
{
    // Every component code comes back from its colour, in its own byte.
    for (unsigned int c = 0; c < 256; ++c) {
        // Four different one-to-one functions of c, so that each byte runs through all 256 codes
        // during the loop and swapped bytes show up. The factor 7 is odd, which keeps c * 7 modulo
        // 256 one-to-one. For c = 1 the pixel is 0x01FE5B07.
        const unsigned int pixel = c << 24 | (255 - c) << 16 | (c ^ 0x5Au) << 8 | (c * 7 & 0xFFu);
        const ColorRgba colour = ColorRgba::fromArgb(pixel);
        // QCOMPARE takes doubles as equal within about one part in 10^12, so this allows for
        // rounding of the quotient, while the comparison of the whole pixel below is exact.
        QCOMPARE(colour.a, c / 255.0);
        QCOMPARE(colour.r, (255 - c) / 255.0);
        QCOMPARE(colour.toArgb(), pixel);
    }
    // Components are rounded to the nearest code, those outside [0, 1] and NaN clamped.
    QCOMPARE((ColorRgba {0.5, 1.5 / 255, 2.49 / 255, 0.5 / 255}.toArgb()), 0x01800202u);
    // -0.2 becomes 0, 1.2 becomes 255 and NaN becomes 0. NaN needs care, since it compares false
    // with both limits and converting it to an integer is undefined.
    QCOMPARE((ColorRgba {-0.2, 1.2, std::nan(""), 1}.toArgb()), 0xFF00FF00u);
}

// Sampled maps with the most nodes their fit may use, summed over the fitted channels. The limits
// guard against a fit that meets its tolerance only by spending nodes. exactTable marks rows made
// of whole 8-bit components whose table must come out without any difference.
void TestColorMap::fit_data()
{
    QTest::addColumn<std::vector<ColorRgba>>("samples");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("maxNodes");
    QTest::addColumn<bool>("exactTable");
    const auto n = 256;
    // Whole components: the table must come out equal.
    const auto whole = [](double v) { return std::round(v * 255) / 255; };
    // Three ramps rounded to whole components. The third rises only half as fast, so its rounding
    // gives steps of two entries or so that the fit must pass with straight pieces; 12 nodes leave
    // four for each channel.
    QTest::newRow("straight ramp") << samplesOf(n, [&](double x) {
        return rgb(whole(x), whole(1 - x), whole(0.25 + 0.5 * x));
    }) << false << false << 12 << true;
    // Three channels need at least one node each, so a limit of 4 leaves room for a single spare
    // one.
    QTest::newRow("constant") << samplesOf(n, [](double) { return rgb(0.2, 0.4, 0.6); }) << false
                              << false << 4 << false;
    QTest::newRow("corner") << samplesOf(n,
                                         [&](double x) {
                                             // Rises with slope 2 to 0.6 at 0.3, then falls with
                                             // slope 0.5 to 0.25 at the end. The corner lies at
                                             // 76.5 entries, between two samples, so no entry
                                             // shows its peak.
                                             const double v
                                                 = x < 0.3 ? x * 2 : 0.6 - (x - 0.3) * 0.5;
                                             return rgb(whole(v), whole(v), whole(v));
                                         })
                            << false << false << 30 << true;
    // 0.37 falls between entry 94 (0.3686) and entry 95 (0.3725). The fit has to put the whole
    // change between neighbouring entries without disturbing either side.
    QTest::newRow("jump") << samplesOf(
        n, [&](double x) { return x < 0.37 ? rgb(0.1, 0.2, 0.9) : rgb(0.95, 0.8, 0.05); })
                          << false << false << 30 << false;
    QTest::newRow("smooth") << samplesOf(
        n, [](double x) { return rgb(0.5 + 0.45 * std::sin(6 * x), x * x, std::sqrt(x)); })
                            << false << false << 150 << false;
    // Past 400 entries the fit starts from a fit at fewer entries.
    QTest::newRow("smooth, 1024 entries") << samplesOf(1024, [](double x) {
        // Two smooth channels and one with a jump at 0.6, which lies between entries 613 and 614
        // of 1024. Whatever the shorter first fit finds must still place that jump exactly at the
        // full number of entries.
        return rgb(0.5 + 0.45 * std::sin(6 * x), x * x, x < 0.6 ? 0.1 : 0.8);
    }) << false << false << 150 << false;
    // The only row with alpha: four channels are fitted and counted, so 16 nodes are again four
    // for each.
    QTest::newRow("alpha ramp") << samplesOf(n, [&](double x) {
        return rgb(whole(x), 0, whole(1 - x), whole(0.2 + 0.8 * x));
    }) << false << true << 16 << true;
    // The shortest table with two different positions, 0 and 1. The component 0.5 is 127.5 of 255
    // and not whole, so equality of the table is not asked.
    QTest::newRow("two entries") << std::vector<ColorRgba> {rgb(0, 0, 0), rgb(1, 0.5, 0.25)}
                                 << false << false << 12 << false;
    QTest::newRow("hsv hue sweep") << samplesOf(n, [](double x) {
        // The hue runs from 0 to 4.8 sixths of a turn, from red to a violet short of the full
        // circle. At x = 0.5, h is 2.4: sector 2, f = 0.4, colour (0, 1, 0.4). The limit of 5
        // keeps the index inside the six colours.
        const double h = 6 * x * 0.8;
        const int sector = std::min(int(h), 5);
        const double f = h - sector;
        const ColorRgba c[6] = {rgb(1, f, 0),     rgb(1 - f, 1, 0), rgb(0, 1, f),
                                rgb(0, 1 - f, 1), rgb(f, 0, 1),     rgb(1, 0, 1 - f)};
        return c[sector];
    }) << true << false << 60 << false;
    // A grey has no hue of its own, so the fit must choose a hue curve freely and not spend nodes
    // on it; 12 are allowed for the three channels.
    QTest::newRow("hsv greys") << samplesOf(n, [](double x) { return rgb(x, x, x); }) << true
                               << false << 12 << false;
}

// Fits the row's samples and checks the result from three sides: the curves against the samples,
// the curves' nodes against the rules of a Spline, and the 8-bit table that the gradient gives
// against the samples. The tolerance is left at its default.
void TestColorMap::fit()
{
    QFETCH(std::vector<ColorRgba>, samples);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(int, maxNodes);
    QFETCH(bool, exactTable);
    GradientFitOptions options;
    options.hsv = hsv;
    const GradientFit fit = fitGradient(samples, alpha, options);
    QVERIFY2(fit.withinTolerance, qPrintable(QString::number(fit.maxError * 255)));
    // Half an 8-bit step, about 0.00196, is the largest error accepted between curve and sample;
    // the 1e-9 only absorbs rounding.
    QVERIFY(fit.maxError <= 0.5 / 255 + 1e-9);
    QCOMPARE(fit.gradient.isHsv, hsv);
    int nodes = 0;
    // The alpha channel is looked at only when it was fitted. The sum must equal fit.nodeCount, so
    // the node that an unfitted alpha curve still has (see the end) is not part of that count.
    for (int k = 0; k < (alpha ? 4 : 3); ++k) {
        const std::vector<Spline::Coord> &c = fit.gradient.channels[k].nodes;
        nodes += int(c.size());
        // The curves keep the nodes' invariant: x non-decreasing, both coordinates in [0, 1].
        for (std::size_t i = 0; i < c.size(); ++i) {
            QVERIFY(c[i].x >= 0 && c[i].x <= 1 && c[i].y >= 0 && c[i].y <= 1);
            // Two nodes may share an x, which is how a curve can hold a jump, but the order may
            // not go back.
            QVERIFY(i == 0 || c[i].x >= c[i - 1].x);
        }
        // The curve text carries them all (six digits; the nodes are placed on entries).
        Spline back;
        // Only the number of nodes is compared after the trip through text: the values lose digits
        // there, but no node may vanish, not even one that shares its x with another.
        back.fromString(fit.gradient.channels[k].toString());
        QCOMPARE(back.nodes.size(), c.size());
    }
    QCOMPARE(fit.nodeCount, nodes);
    QVERIFY2(nodes <= maxNodes, qPrintable(QString::number(nodes)));
    // The table of whole components: within one step everywhere, equal where the map is whole.
    const std::vector<ColorRgba> table = colorTable(fit.gradient, int(samples.size()), alpha);
    // The difference is computed here anew, so the fit's own figure is checked and not just
    // trusted. One step is half a step of curve error plus half a step of rounding: a sample at
    // 100.4 with the curve at 100.8 gives 101, 0.6 away, while a whole sample of 100 with the
    // curve at 100.4 still gives 100.
    const double tableError = tableDifference(table, samples, alpha);
    QCOMPARE(fit.tableError, tableError);
    QVERIFY(tableError <= 1.0 / 255 + 1e-9);
    if (exactTable)
        QCOMPARE(tableError, 0.0);
    // Without alpha the fourth curve is left with exactly one node.
    if (!alpha)
        QCOMPARE(fit.gradient.channels[3].nodes.size(), std::size_t(1));
}

// A tolerance eight times the half step that fit() demands must be kept and must save nodes. The
// count has to be strictly smaller, so a fit that ignored the option would fail here.
void TestColorMap::fitHonoursTolerance()
{
    // Two waves of different length and a straight line. The waves give the looser tolerance
    // something to save, since a straight line needs few nodes at either setting.
    const std::vector<ColorRgba> samples = samplesOf(200, [](double x) {
        return rgb(0.5 + 0.4 * std::sin(9 * x), 0.5 + 0.4 * std::cos(5 * x), x);
    });
    GradientFitOptions loose;
    loose.tolerance = 4.0 / 255;
    const GradientFit a = fitGradient(samples, false);
    const GradientFit b = fitGradient(samples, false, loose);
    QVERIFY(b.withinTolerance && b.maxError <= loose.tolerance + 1e-9);
    QVERIFY2(b.nodeCount < a.nodeCount,
             qPrintable(QStringLiteral("%1 %2").arg(b.nodeCount).arg(a.nodeCount)));
    // A table of one entry has no extent to fit: the result has no nodes and is not a failure of
    // the call.
    QCOMPARE(fitGradient({rgb(1, 1, 1)}, false).nodeCount, 0);
}

// The least number of straight pieces that pass through a band around given values, where a new
// piece may start at any height. Worked rows: the tent takes entries 0, 0.5, 1 in one piece and
// 0.5, 0 in another; the parabola's seven entries, at most two to a piece, need four.
void TestColorMap::leastStraightPieces_data()
{
    QTest::addColumn<std::vector<double>>("values"); // at 0, 1/(n-1), ..., 1
    QTest::addColumn<double>("room"); // either side of each value
    QTest::addColumn<int>("pieces");
    QTest::newRow("none") << std::vector<double> {} << 0.0 << 0;
    // A single entry still needs one piece, while no entries need none.
    QTest::newRow("one entry") << std::vector<double> {0.3} << 0.0 << 1;
    // Equal steps of 0.125 put all five values on one line, so one piece must do even with no
    // room, despite the rounding of the values.
    QTest::newRow("a line") << std::vector<double> {0.2, 0.325, 0.45, 0.575, 0.7} << 0.0 << 1;
    // Three collinear entries, then two more on the way down: a jump between entries is free.
    QTest::newRow("tent") << std::vector<double> {0, 0.5, 1, 0.5, 0} << 0.0 << 2;
    // No three of the points on a parabola lie on a line: two entries a piece.
    QTest::newRow("parabola") << std::vector<double> {0,         1.0 / 36,  4.0 / 36, 9.0 / 36,
                                                      16.0 / 36, 25.0 / 36, 1}
                              << 0.0 << 4;
    // A zigzag of 0.1 within room of 0.05 either side: one flat line passes all.
    QTest::newRow("zigzag in room") << std::vector<double> {0.5, 0.6, 0.5, 0.6, 0.5} << 0.05 << 1;
    // With room of 0.04 the bands are 0.46 to 0.54 and 0.56 to 0.64. A line that is at most 0.54
    // at two entries is at most 0.54 at the one between them, which needs 0.56, so no piece covers
    // three entries: five entries take three pieces.
    QTest::newRow("zigzag out of room")
        << std::vector<double> {0.5, 0.6, 0.5, 0.6, 0.5} << 0.04 << 3;
}

// Turns the values into lower and upper limits at evenly spaced positions and asks for the least
// count, which is compared exactly and not as a bound.
void TestColorMap::leastStraightPieces()
{
    QFETCH(std::vector<double>, values);
    QFETCH(double, room);
    QFETCH(int, pieces);
    std::vector<double> positions, lo, hi;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // One entry goes to position 0, as the quotient would be 0 / 0. For an empty row the loop
        // does not run, so the unsigned size() - 1 is not formed either.
        positions.push_back(values.size() > 1 ? double(i) / double(values.size() - 1) : 0.0);
        lo.push_back(values[i] - room);
        hi.push_back(values[i] + room);
    }
    QCOMPARE(Detail::leastStraightPieces(positions, lo, hi), pieces);
}

// Straight lines in RGB seen as hue, saturation and lightness, where they are often not straight.
// An expected 2 means exactly two pieces; -2 means two or more, for channels that follow a curve
// and so need as many pieces as the tolerance calls for.
void TestColorMap::hsvNodeLowerBound_data()
{
    QTest::addColumn<ColorRgba>("from");
    QTest::addColumn<ColorRgba>("to");
    // The least straight pieces of each channel; a negative number: at least its opposite.
    QTest::addColumn<int>("huePieces");
    QTest::addColumn<int>("saturationPieces");
    QTest::addColumn<int>("lightnessPieces");
    // Red to blue, a straight line in RGB. The lightness is the largest component / 510, down
    // from 1/2 to 1/4 and up again: two pieces. The hue (red, magenta, blue) runs on a curve,
    // 1 - x / (6 (1 - x)) up to the middle. The saturation is 1 exactly at the ends (a component
    // at the top) and below it in the middle, where the zero component must stay a hair above 0
    // (the bounds' margin): not one value.
    QTest::newRow("red to blue") << rgb(1, 0, 0) << rgb(0, 0, 1) << -2 << -2 << 2;
    // Cyan to magenta: the blue stays at the top, so the saturation is 1 throughout, and the
    // lightness (255 + the smallest component) / 510 rises to 3/4 and falls again.
    QTest::newRow("cyan to magenta") << rgb(0, 1, 1) << rgb(1, 0, 1) << -2 << 1 << 2;
    // A map of one colour is constant in each of the three channels, so one piece each is the
    // exact answer.
    QTest::newRow("one colour") << rgb(0.8, 0.4, 0.2) << rgb(0.8, 0.4, 0.2) << 1 << 1 << 1;
}

void TestColorMap::hsvNodeLowerBound()
{
    // The least straight pieces of each channel through its ranges, and that the HSV fit of the
    // same map never has fewer nodes in a channel than the bound drawn from them.
    QFETCH(ColorRgba, from);
    QFETCH(ColorRgba, to);
    QFETCH(int, huePieces);
    QFETCH(int, saturationPieces);
    QFETCH(int, lightnessPieces);
    // 1024 colours along the straight line from one end to the other, each component on its own:
    // entry i is i / 1023 of the way.
    const std::vector<ColorRgba> samples = samplesOf(1024, [&](double x) {
        return rgb(from.r + x * (to.r - from.r), from.g + x * (to.g - from.g),
                   from.b + x * (to.b - from.b));
    });
    // The same tolerance goes to the bound, to the ranges and to the fit below. A bound worked out
    // for a smaller tolerance would say nothing about a fit allowed a larger one.
    const double tolerance = 0.5 / 255;
    const Detail::HsvNodeBound bound = Detail::hsvNodeLowerBound(samples, tolerance);
    const int expected[3] = {huePieces, saturationPieces, lightnessPieces};
    for (int k = 0; k < 3; ++k) {
        // A negative expectation is turned round and taken as a minimum, a positive one as the
        // exact count.
        const bool ok
            = expected[k] < 0 ? bound.pieces[k] >= -expected[k] : bound.pieces[k] == expected[k];
        QVERIFY2(ok,
                 qPrintable(QStringLiteral("channel %1: %2 pieces, expected %3")
                                .arg(k)
                                .arg(bound.pieces[k])
                                .arg(expected[k])));
    }
    // Each range holds the channel's value of the entry's own colour (its continuous
    // components, half a step above 255 times the map's).
    const Detail::HsvChannelRanges ranges = Detail::hsvChannelRanges(samples, tolerance);
    // A stride of 97 checks 11 entries, from 0 to 970, spread over the map.
    for (std::size_t i = 0; i < samples.size(); i += 97) {
        const ColorRgba &c = samples[i];
        // The half step puts a component in the middle of its code's interval: 0.2 becomes 51.5,
        // which belongs to code 51. The cap matters at the top, where 1 would give 255.5.
        const Detail::Vec3 hsl = Detail::lightnessHsvFromComponents(
            Detail::Vec3 {{std::min(255 * c.r + 0.5, 255.0), std::min(255 * c.g + 0.5, 255.0),
                           std::min(255 * c.b + 0.5, 255.0)}});
        for (int k = 0; k < 3; ++k)
            QVERIFY2(ranges.lo[k][i] <= hsl[k] + 1e-12 && hsl[k] <= ranges.hi[k][i] + 1e-12,
                     qPrintable(QStringLiteral("entry %1 channel %2").arg(i).arg(k)));
    }
    // The HSV fit at the same tolerance is the other side of the test: a valid fit with fewer
    // nodes than the bound in one channel would prove the bound wrong. The check of
    // withinTolerance comes first, because a fit that misses its tolerance may have fewer nodes
    // without contradicting anything.
    GradientFitOptions options;
    options.hsv = true;
    options.tolerance = tolerance;
    const GradientFit fit = fitGradient(samples, false, options);
    QVERIFY(fit.withinTolerance);
    for (int k = 0; k < 3; ++k)
        QVERIFY2(int(fit.gradient.channels[k].nodes.size()) >= bound.nodes[k],
                 qPrintable(QStringLiteral("channel %1: %2 nodes, bound %3")
                                .arg(k)
                                .arg(fit.gradient.channels[k].nodes.size())
                                .arg(bound.nodes[k])));
    // The total is a figure of its own in the bound, so it is held against the fit's total as well
    // as channel by channel.
    QVERIFY(fit.nodeCount >= bound.total);
}

// Compares two independent evaluations of one curve: the sampling that fills a whole array and the
// one the fit uses at arbitrary positions.
void TestColorMap::curveEvaluationMatchesSampling()
{
    // The fit's evaluation of a curve is generateSpline's in the limit of many entries: at
    // entry positions of a dense sampling they agree within the curve's change over one entry.
    Spline curve;
    // The text is x and y in turn, six nodes in all. The two at x = 0.35, with y 0.3 and 0.9, form
    // a jump.
    curve.fromString(QStringLiteral("0;0.1;0.2;0.8;0.35;0.3;0.35;0.9;0.7;0.2;1;0.6"));
    const int n = 8192;
    std::vector<double> sampled(n), positions(n), evaluated(n);
    curve.generateSpline(sampled.data(), n);
    // The positions are i / n here and not i / (n - 1) as in the tables of colours: the last one
    // is 8191 / 8192, just short of 1.
    for (int i = 0; i < n; ++i)
        positions[std::size_t(i)] = double(i) / n;
    Detail::evaluateCurve(curve, positions.data(), n, evaluated.data());
    // Starts at 1 and stops before the last entry, since each step looks at both neighbours.
    for (int i = 1; i + 1 < n; ++i) {
        // The larger change to either neighbour is the allowance: a sampling may be off by up to
        // one entry along x, which shows as that much in y. The jump lies at 2867.2 entries, so
        // entries 2866 to 2869 are passed over; there the change between neighbours would excuse
        // an error of any size.
        const double slope
            = std::max(std::fabs(evaluated[std::size_t(i + 1)] - evaluated[std::size_t(i)]),
                       std::fabs(evaluated[std::size_t(i)] - evaluated[std::size_t(i - 1)]));
        // The jump at 0.35 lies between entries.
        if (std::fabs(positions[std::size_t(i)] - 0.35) < 2.0 / n)
            continue;
        QVERIFY2(std::fabs(sampled[std::size_t(i)] - evaluated[std::size_t(i)]) <= slope + 1e-9,
                 qPrintable(QStringLiteral("entry %1: %2 vs %3")
                                .arg(i)
                                .arg(sampled[std::size_t(i)])
                                .arg(evaluated[std::size_t(i)])));
    }
}

// Going from a gradient to a map should find the corners again and not write a point for each of
// the 256 entries.
void TestColorMap::writeKeepsFewPoints()
{
    // A gradient of straight pieces written with control points: no more points than corners,
    // and every entry within 0.5 / 255 of the gradient.
    Gradient g;
    // Each node is given twice, at x = 0, 0.5 and 1, which makes the curve run straight from 0 up
    // to 1 and down to 0.2. The three colour channels are alike; alpha is left alone and not asked
    // for.
    for (int k = 0; k < 3; ++k)
        g.channels[k].fromString(QStringLiteral("0;0;0;0;0.5;1;0.5;1;1;0.2;1;0.2"));
    const ColorMap m = colorMapFromGradient(g, 256, false);
    // Two segments would be enough, one on each side of the corner at 0.5; up to four are
    // accepted.
    QVERIFY2(m.segments.size() <= 4, qPrintable(QString::number(m.segments.size())));
    const std::vector<ColorRgba> back = colorTable(m, 256);
    const std::vector<ColorRgba> want = Detail::fitColors(g, 256, false);
    QVERIFY(maxDifference(back, want) <= 0.5 / 255 + 1e-9);
    // A table of whole components gives points that hold them exactly.
    const std::vector<ColorRgba> table = colorTable(g, 256, false);
    // The other way in, from a finished table and without the gradient. It must give back the
    // table within half a step, too little to move a whole component to the next code.
    const ColorMap fromTable = colorMapFromTable(table, false);
    QCOMPARE(tableDifference(table, colorTable(fromTable, 256), false) <= 0.5 / 255 + 1e-9, true);
}

// One small file per feature of each format, with one position to look up and the colour expected
// there. Positions run from 0 to 1 over the whole map whatever the file's own keys are: in the row
// from -5 to 5, position 0.25 is the key -2.5.
void TestColorMap::read_data()
{
    QTest::addColumn<ColorMapFormat>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<double>("position");
    QTest::addColumn<ColorRgba>("expected");
    const auto cpt = ColorMapFormat::Cpt;
    // A slice is key, colour, key, colour. Position 0.5 is the key 5, halfway: red 127.5 and green
    // 64 of 255.
    QTest::newRow("cpt r/g/b slice")
        << cpt << QByteArray("0 0/0/0 10 255/128/0\n") << 0.5 << rgb(127.5 / 255, 64.0 / 255, 0);
    QTest::newRow("cpt three numbers") << cpt << QByteArray("# old form\n-5 0 0 0 5 255 255 255\n")
                                       << 0.25 << rgb(63.75 / 255, 63.75 / 255, 63.75 / 255);
    // A single number in place of a colour is a grey level: 51 / 255 = 0.2.
    QTest::newRow("cpt grey level")
        << cpt << QByteArray("0\t51\t1\t255\n") << 0.0 << rgb(0.2, 0.2, 0.2);
    // The comment line is not just a comment: it switches the components to hue in degrees,
    // saturation and value. Half of 0 to 360 is 180, cyan; a reader that took the shorter way
    // round would stay at red.
    QTest::newRow("cpt hsv model")
        << cpt << QByteArray("# COLOR_MODEL = HSV\n0 0-1-1 1 360-1-1\n") << 0.5 << rgb(0, 1, 1);
    QTest::newRow("cpt names") << cpt << QByteArray("0 red 1 green\n") << 1.0 << rgb(0, 1, 0);
    // The named grey is a whole component, 127, not 127.5, and the tolerance of read() tells the
    // two apart.
    QTest::newRow("cpt grey name") << cpt << QByteArray("0 gray50 1 white\n") << 0.0
                                   << rgb(127 / 255.0, 127 / 255.0, 127 / 255.0);
    // The annotation letter and the label after the second colour must be passed over, leaving the
    // colour at the upper key as it is.
    QTest::newRow("cpt hex and label")
        << cpt << QByteArray("0 #ff0000 1 #0000ff L ;low\n") << 1.0 << rgb(0, 0, 1);
    // The number after @ is transparency in percent and not opacity. With 50 it gives the same
    // alpha either way, so this row checks that the suffix is taken up, not its direction.
    QTest::newRow("cpt transparency")
        << cpt << QByteArray("0 255/0/0@50 1 0/0/255@50\n") << 0.5 << rgb(0.5, 0, 0.5, 0.5);
    // No magenta or yellow light is left and no black is added: cyan 0 gives red 1, magenta 100
    // gives green 0 and yellow 100 gives blue 0.
    QTest::newRow("cpt cmyk") << cpt
                              << QByteArray("# COLOR_MODEL = CMYK\n0 0/100/100/0 1 0/0/0/100\n")
                              << 0.0 << rgb(1, 0, 0);
    // The keys run from 0 to 2, so the shared key 1 is position 0.5. The rule is that of
    // boundaries(): the later slice gives the colour.
    QTest::newRow("cpt jump takes the slice above")
        << cpt << QByteArray("0 black 1 black\n1 white 2 white\n") << 0.5 << rgb(1, 1, 1);
    // Ends whose difference overflows: every colour was placed at the low end.
    QTest::newRow("regression cpt range wider than a double")
        << cpt << QByteArray("-1e308 0/0/0 1e308 255/255/255\n") << 0.75
        << rgb(191.25 / 255, 191.25 / 255, 191.25 / 255);
    const auto ggr = ColorMapFormat::Ggr;
    // The fields are left, middle and right, four components for each end, then the codes of blend
    // and colour kind. The end alphas are 1 and 0.5, so the middle has 0.75.
    QTest::newRow("ggr linear") << ggr
                                << QByteArray(
                                       "GIMP Gradient\nName: t\n1\n0 0.5 1 0 0 0 1 1 1 1 0.5 0 0\n")
                                << 0.5 << rgb(0.5, 0.5, 0.5, 0.75);
    // The longer form adds two fields at the end. The second segment has blend 5, a step at its
    // middle of 0.75, so at 0.8 the right colour, green, holds unchanged.
    QTest::newRow("ggr two segments, 15 fields")
        << ggr
        << QByteArray("GIMP Gradient\nName: t\n2\n0 0.25 0.5 1 0 0 1 1 0 0 1 0 0 0 0\n"
                      "0.5 0.75 1 0 0 1 1 0 1 0 1 5 0 0 0\n")
        << 0.8 << rgb(0, 1, 0);
    // Both ends are red and the colour kind 2 asks for a turn in a given direction. That must be a
    // whole turn and not none, so the middle is cyan.
    QTest::newRow("ggr hsv clockwise")
        << ggr << QByteArray("GIMP Gradient\nName: t\n1\n0 0.5 1 1 0 0 1 1 0 0 1 0 2\n") << 0.5
        << rgb(0, 1, 1);
    const auto lut = ColorMapFormat::ImageJLut;
    // The raw table is 256 reds, then 256 greens, then 256 blues. Red rises, green stays 0 and
    // blue falls, so the first entry is pure blue and the last pure red; reading the bytes as
    // triples would give other colours.
    QByteArray raw(768, '\0');
    for (int i = 0; i < 256; ++i) {
        raw[i] = char(i);
        raw[512 + i] = char(255 - i);
    }
    QTest::newRow("lut raw") << lut << raw << 1.0 << rgb(1, 0, 0);
    // The same 768 bytes behind a header of 32. The first entry is looked up, since a reader that
    // started too early would take header bytes for reds.
    QTest::newRow("lut with header")
        << lut << QByteArray("ICOL").append(QByteArray(28, '\0')).append(raw) << 0.0
        << rgb(0, 0, 1);
    QByteArray text = "index\tred\tgreen\tblue\n";
    // The text form: a heading, then 256 rows of index, red, green and blue with tabs between. The
    // index column must not be taken for a colour.
    for (int i = 0; i < 256; ++i)
        text += QByteArray::number(i) + '\t' + QByteArray::number(i) + "\t0\t"
            + QByteArray::number(255 - i) + '\n';
    QTest::newRow("lut text") << lut << text << 1.0 << rgb(1, 0, 0);
    const auto csv = ColorMapFormat::Csv;
    // Values above 1 make the scale 0 to 255, for alpha as well. The heading and the index column
    // fall away, and halfway between the two rows everything is 0.5.
    QTest::newRow("csv 0-255 with header and index")
        << csv << QByteArray("index,r,g,b,a\n0,0,0,0,255\n1,255,255,255,0\n") << 0.5
        << rgb(0.5, 0.5, 0.5, 0.5);
    // No value exceeds 1, so the components are taken as they stand, and three rows without
    // positions lie at 0, 0.5 and 1.
    QTest::newRow("csv 0-1 plain")
        << csv << QByteArray("0,0,0\n0.5,1,0\n1,1,1\n") << 0.5 << rgb(0.5, 1, 0);
    // Four columns where the first runs from 0 to 1: it is the position. Rows spaced evenly
    // instead would give a mid grey at 0.25 and not white.
    QTest::newRow("csv positions")
        << csv << QByteArray("0,0,0,0\n0.25,1,1,1\n1,1,1,1\n") << 0.25 << rgb(1, 1, 1);
    // Also four columns, but the first runs from 0.5 to 1 and must be taken as red, with alpha
    // last.
    QTest::newRow("csv rgba without index")
        << csv << QByteArray("0.5,0.5,0.5,1\n1,0,0,0.5\n") << 1.0 << rgb(1, 0, 0, 0.5);
    const auto json = ColorMapFormat::ParaView;
    // A lone object is accepted where presets usually stand in an array. RGBPoints holds x, red,
    // green and blue in turn; the x values 5 and 15 become the ends 0 and 1.
    QTest::newRow("json single object")
        << json << QByteArray(R"({"Name":"x","RGBPoints":[5,0,0,0,15,1,0.5,0]})") << 0.5
        << rgb(0.5, 0.25, 0);
    // In a stepped map an interval has the colour of its second point, so anywhere between the red
    // point at 0 and the green one at 0.5 the answer is green.
    QTest::newRow("json step")
        << json
        << QByteArray(
               R"([{"Name":"s","ColorSpace":"Step","RGBPoints":[0,1,0,0,0.5,0,1,0,1,0,0,1]}])")
        << 0.25 << rgb(0, 1, 0);
    // The difference of the ends, 2e308, is beyond the largest double of about 1.8e308, so the
    // position cannot be had by dividing by it directly. A quarter of the way must still give a
    // quarter of the colour.
    QTest::newRow("regression json range wider than a double")
        << json << QByteArray(R"([{"Name":"w","RGBPoints":[-1e308,0,0,0,1e308,1,1,1]}])") << 0.25
        << rgb(0.25, 0.25, 0.25);
    const auto svg = ColorMapFormat::Svg;
    // Offsets in percent, with stops inside the range: 0.5 is halfway between 20% and 80%. The
    // short colours #000 and #fff are read as well.
    QTest::newRow("svg percent offsets")
        << svg
        << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'><linearGradient id='g'>"
                      "<stop offset='20%' stop-color='#000'/><stop offset='80%' stop-color='#fff'/>"
                      "</linearGradient></svg>")
        << 0.5 << rgb(0.5, 0.5, 0.5);
}

// Reads the row's bytes as the format given, so nothing is guessed from a name; the name serves
// for messages. Each row holds exactly one map.
void TestColorMap::read()
{
    QFETCH(ColorMapFormat, format);
    QFETCH(QByteArray, data);
    QFETCH(double, position);
    QFETCH(ColorRgba, expected);
    const ColorMapFile f = readColorMaps(data, format, QStringLiteral("test"));
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(int(f.maps.size()), 1);
    const ColorRgba got = f.maps[0].colorAt(position);
    QVERIFY2(maxDifference(got, expected) < 1e-9, qPrintable(describe(got)));
}

// Input that must be refused, with the part of the message that says where and why. Places count
// from 1 and include comment and heading lines, so that they match what an editor shows.
void TestColorMap::badInput_data()
{
    QTest::addColumn<ColorMapFormat>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    const auto cpt = ColorMapFormat::Cpt;
    QTest::newRow("cpt keys among slices")
        << cpt << QByteArray("# c\n0 red 1 red\n1 blue\n")
        << QStringLiteral("bad.cpt:3: a line of one key and one colour among the slices of line 2");
    QTest::newRow("cpt gap")
        << cpt << QByteArray("0 red 1 blue\n2 green 3 white\n")
        << QStringLiteral("bad.cpt:2: a gap from z 1 to 2 between this slice and the one above");
    QTest::newRow("cpt unknown name") << cpt << QByteArray("0 red 1 nocolour\n")
                                      << QStringLiteral("bad.cpt:1: \"nocolour\" is not a colour");
    QTest::newRow("cpt component range") << cpt << QByteArray("0 0/0/0 1 0/300/0\n")
                                         << QStringLiteral("bad.cpt:1: colour \"0/300/0\"");
    // The slice begins at 0.5, inside the one above, which ends at 1. Slices may touch but not
    // overlap or, in the row with the gap, stand apart.
    QTest::newRow("cpt backwards") << cpt << QByteArray("0 red 1 red\n0.5 blue 2 blue\n")
                                   << QStringLiteral("bad.cpt:2: the slice starts at z 0.5");
    QTest::newRow("cpt nothing") << cpt << QByteArray("# only comments\n")
                                 << QStringLiteral("bad.cpt:1: no colour slices");
    // A pattern in place of a colour is a known part of the format that a colour map cannot hold,
    // so it has a message of its own.
    QTest::newRow("cpt pattern") << cpt << QByteArray("0 p200/1 1 red\n")
                                 << QStringLiteral("bad.cpt:1: pattern fills");
    // Keys past 2^53 round together, so the keys spanned no range; the table was read as one.
    QTest::newRow("regression cpt keys too large to tell apart")
        << cpt << QByteArray("011111111111111111111111111 red\n1 blue\n")
        << QStringLiteral("bad.cpt:1: the key 1.11111e+25 is too large");
    QTest::newRow("cpt z not a number") << cpt << QByteArray("0 red 1 red\nx red 2 red\n")
                                        << QStringLiteral("bad.cpt:2: \"x\" is not a z value");
    const auto ggr = ColorMapFormat::Ggr;
    QTest::newRow("ggr magic") << ggr << QByteArray("GIMP Palette\n")
                               << QStringLiteral(
                                      "bad.ggr:1: the first line is not \"GIMP Gradient\"");
    // The third line promises three segments and one follows, so a file cut short is not read as a
    // smaller gradient.
    QTest::newRow("ggr count") << ggr
                               << QByteArray(
                                      "GIMP Gradient\nName: x\n3\n0 0.5 1 0 0 0 1 1 1 1 1 0 0\n")
                               << QStringLiteral("3 segments announced, 1 given");
    QTest::newRow("ggr fields") << ggr << QByteArray("GIMP Gradient\nName: x\n1\n0 0.5 1 0 0\n")
                                << QStringLiteral(
                                       "bad.ggr:4: a segment has 13 or 15 numbers, not 5");
    QTest::newRow("ggr gap") << ggr
                             << QByteArray(
                                    "GIMP Gradient\nName: x\n2\n0 0.2 0.4 0 0 0 1 1 1 1 1 0 0\n"
                                    "0.5 0.7 1 0 0 0 1 1 1 1 1 0 0\n")
                             << QStringLiteral("bad.ggr:5: the segment starts at 0.5");
    QTest::newRow("ggr blend") << ggr
                               << QByteArray("GIMP Gradient\n1\n0 0.5 1 0 0 0 1 1 1 1 1 9 0\n")
                               << QStringLiteral("bad.ggr:3: unknown blending function 9");
    // A code far beyond int's range was converted to int before its range was checked.
    QTest::newRow("regression ggr huge blend code")
        << ggr << QByteArray("GIMP Gradient\n1\n0 0.5 1 0 0 0 1 1 1 1 1 1e300 0\n")
        << QStringLiteral("bad.ggr:3: unknown blending function 1e+300");
    // The last of 15 fields is the kind of the right end colour. Like the blend code it is read as
    // a double, and its range must be checked before it becomes an int.
    QTest::newRow("regression ggr huge end colour kind")
        << ggr << QByteArray("GIMP Gradient\n1\n0 0.5 1 0 0 0 1 1 1 1 1 0 0 0 -1e300\n")
        << QStringLiteral("bad.ggr:3: unknown kind of end colour -1e+300");
    const auto json = ColorMapFormat::ParaView;
    QTest::newRow("json syntax") << json << QByteArray("[\n{\"Name\": \"a\",\n]")
                                 << QStringLiteral("bad.json:3: not JSON");
    QTest::newRow("json points") << json << QByteArray(R"([{"Name":"a","RGBPoints":[0,1,2]}])")
                                 << QStringLiteral("preset 1 (\"a\"): RGBPoints holds 3 numbers");
    // The message counts single numbers from 1: the second point's x is the fifth number, and its
    // 0 lies before the first point's 1.
    QTest::newRow("json order") << json
                                << QByteArray(R"([{"Name":"a","RGBPoints":[1,0,0,0,0,1,1,1]}])")
                                << QStringLiteral("RGBPoints goes back in x at entry 5");
    // A preset without colours is passed over and counted; it is an error only because none is
    // left.
    QTest::newRow("json only empty presets")
        << json << QByteArray(R"([{"Name":"c","Annotations":[0,"a"]}])")
        << QStringLiteral(
               "no preset with RGBPoints or IndexedColors (1 empty presets passed over)");
    // Indexed colours come as triples without an x, so four numbers leave one over.
    QTest::newRow("json indexed colours")
        << json << QByteArray(R"([{"Name":"c","IndexedColors":[1,0,0,1]}])")
        << QStringLiteral("IndexedColors holds 4 numbers, not a non-zero multiple of 3");
    QTest::newRow("json space") << json
                                << QByteArray(
                                       R"({"Name":"a","ColorSpace":"CMY","RGBPoints":[0,0,0,0]})")
                                << QStringLiteral("unknown ColorSpace \"CMY\"");
    const auto svg = ColorMapFormat::Svg;
    QTest::newRow("svg xml") << svg << QByteArray("<svg>\n<linearGradient>\n</svg>")
                             << QStringLiteral("bad.svg:3: not SVG");
    QTest::newRow("svg colour")
        << svg
        << QByteArray("<svg><linearGradient id='a'>\n<stop offset='0' stop-color='blurple'/>"
                      "</linearGradient></svg>")
        << QStringLiteral("bad.svg:2: stop-color \"blurple\" is not a colour");
    QTest::newRow("svg none") << svg << QByteArray("<svg><rect/></svg>")
                              << QStringLiteral("no linearGradient with stops");
    const auto lut = ColorMapFormat::ImageJLut;
    // 500 bytes are neither the 768 of a raw table nor the 800 of one with a header. A binary file
    // has no lines, so the place is given as a byte.
    QTest::newRow("lut binary size")
        << lut << QByteArray(500, '\x01')
        << QStringLiteral("bad.lut: byte 0: not a look-up table: 500 bytes");
    QTest::newRow("lut text rows")
        << lut << QByteArray("1 2 3\n4 5 6\n")
        << QStringLiteral("bad.lut:2: a text look-up table has 256 rows, not 2");
    const auto csv = ColorMapFormat::Csv;
    QTest::newRow("csv columns") << csv << QByteArray("1,2,3\n4,5\n")
                                 << QStringLiteral(
                                        "bad.csv:2: 2 columns where the rows above have 3");
    // A row of text is taken as a heading at the top but not further down.
    QTest::newRow("csv text") << csv << QByteArray("r,g,b\n1,2,3\nfour,5,6\n")
                              << QStringLiteral("bad.csv:3: \"four,5,6\" is not a row of numbers");
    // The 255 in the same row sets the scale, and the message names the range that follows from
    // it.
    QTest::newRow("csv range") << csv << QByteArray("0,0,0\n255,0,-1\n")
                               << QStringLiteral("bad.csv:2: -1 is outside 0 to 255");
    QTest::newRow("csv empty") << csv << QByteArray("")
                               << QStringLiteral("bad.csv:1: no rows of numbers");
}

// A refusal must be complete: an error, no maps at all, and a message that begins with the file's
// name. The name is built from the format's own, for example bad.cpt. The row's text is looked for
// anywhere in the message, as more detail may follow.
void TestColorMap::badInput()
{
    QFETCH(ColorMapFormat, format);
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    const QString name = QStringLiteral("bad.") + colorMapFormatName(format);
    const ColorMapFile f = readColorMaps(data, format, name);
    QVERIFY(!f.ok());
    QVERIFY(f.maps.empty());
    QVERIFY2(f.error.contains(message), qPrintable(f.error));
    QVERIFY2(f.error.startsWith(name), qPrintable(f.error));
}

// The first rows are drawn from the library's own table of formats, so a format added there is
// tested here without a new row.
void TestColorMap::roundTrip_data()
{
    QTest::addColumn<ColorMapFormat>("format");
    QTest::addColumn<bool>("keepsAlpha");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    // Every format of the table; ImageJ's tables have no alpha.
    for (const ColorMapFormatInfo &info : colorMapFormats()) {
        QTest::newRow(qPrintable(colorMapFormatName(info.format)))
            << info.format << (info.format != ColorMapFormat::ImageJLut) << 0.0 << 1.0;
    }
    // The formats that hold a range, with ends whose difference a double cannot hold.
    QTest::newRow("regression cpt range wider than a double")
        << ColorMapFormat::Cpt << true << -1e308 << 1e308;
    // Ends of unequal size, so that a reader or writer relying on a range centred on 0 would show.
    QTest::newRow("regression json range wider than a double")
        << ColorMapFormat::ParaView << true << -1e308 << 1.5e308;
}

void TestColorMap::roundTrip()
{
    // A map with a jump, a curved blend and fading alpha, written and read back: the same
    // colours at 256 entries within 1 / 255 (the table formats hold whole components).
    QFETCH(ColorMapFormat, format);
    QFETCH(bool, keepsAlpha);
    QFETCH(double, lower);
    QFETCH(double, upper);
    // The position given twice makes the jump: the map ends at 0.8 alpha on the left of 0.4 and
    // starts again at 0.6 on the right. No colour is a whole component throughout, hence the
    // tolerance of a full step.
    ColorMap m = ColorMap::fromPoints({0, 0.4, 0.4, 1},
                                      {rgb(0.1, 0.2, 0.3, 1), rgb(0.9, 0.5, 0.1, 0.8),
                                       rgb(0.2, 0.9, 0.4, 0.6), rgb(1, 1, 0.95, 0.4)},
                                      ColorMap::Space::Rgb);
    // Only the part after the jump is curved. Its middle of 0.3 is a fraction of the segment,
    // which runs from 0.4 to 1, and lies outside it as a position on the map.
    m.segments.back().blend = ColorMap::Blend::Curved;
    m.segments.back().middle = 0.3;
    m.name = QStringLiteral("Round trip");
    m.nan = rgb(0.5, 0.5, 0.5);
    m.lower = lower;
    m.upper = upper;
    const QByteArray text = writeColorMap(m, format, 256);
    const ColorMapFile back = readColorMaps(text, format, QStringLiteral("written"));
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(int(back.maps.size()), 1);
    // These two formats hold a range of values. The ends are compared as numbers, since a double
    // of 1e308 must survive being written as text.
    if (format == ColorMapFormat::ParaView || format == ColorMapFormat::Cpt) {
        QCOMPARE(back.maps[0].lower, lower);
        QCOMPARE(back.maps[0].upper, upper);
    }
    // Both tables are taken from maps by the same sampling, so what differs comes from the file.
    std::vector<ColorRgba> want = colorTable(m, 256), got = colorTable(back.maps[0], 256);
    // The expected colours are made opaque for a format without alpha, which is what its reader
    // gives.
    if (!keepsAlpha) {
        for (ColorRgba &c : want)
            c.a = 1;
    }
    QVERIFY2(maxDifference(want, got) <= 1.0 / 255 + 1e-9,
             qPrintable(QString::number(maxDifference(want, got) * 255)));
    // The colour for NaN is held by the same two formats; it is checked to be there before it is
    // read.
    if (format == ColorMapFormat::ParaView || format == ColorMapFormat::Cpt) {
        QVERIFY(back.maps[0].nan.has_value());
        QVERIFY(maxDifference(*back.maps[0].nan, *m.nan) < 1e-9);
    }
    if (format == ColorMapFormat::ParaView || format == ColorMapFormat::Ggr)
        QCOMPARE(back.maps[0].name, m.name);
}

void TestColorMap::writeCoversEnds_data()
{
    // Maps that do not run from 0 to 1 by themselves: one stop (a swatch), stops inside with
    // flat ends, and one stop on each side of a jump. Every format, each map; colours of whole
    // components so that the table formats hold them exactly.
    QTest::addColumn<ColorMapFormat>("format");
    QTest::addColumn<ColorMap>("map");
    const ColorRgba c1 = rgb(51 / 255.0, 102 / 255.0, 153 / 255.0);
    const ColorRgba c2 = rgb(1, 204 / 255.0, 0);
    // One stop has no interval; the map must still give that colour from 0 to 1.
    const ColorMap one = ColorMap::fromPoints({0.4}, {c1}, ColorMap::Space::Rgb);
    const ColorMap inside = ColorMap::fromPoints({0.25, 0.75}, {c1, c2}, ColorMap::Space::Rgb);
    const ColorMap jump = ColorMap::fromPoints({0.5, 0.5}, {c1, c2}, ColorMap::Space::Rgb);
    ColorMap insideHsv = ColorMap::fromPoints({0.25, 0.75}, {c1, c2}, ColorMap::Space::Hsv);
    // Flat thirds, their jumps where ten digits fall a hair beside them (2 / 3 written as
    // 0.6666666667 read back the next colour at entry 682 of 1024).
    const ColorRgba c3 = rgb(0, 0, 1);
    // 1/3 and 2/3 fall exactly on entries 85 and 170 of 256 and on 341 and 682 of 1024. An edge
    // moved by a hair therefore changes a whole entry, which makes this map sensitive to the
    // digits written.
    const double third = 1.0 / 3, twoThirds = 2.0 / 3;
    const ColorMap thirds = ColorMap::fromPoints({0, third, third, twoThirds, twoThirds, 1},
                                                 {c1, c1, c2, c2, c3, c3}, ColorMap::Space::Rgb);
    // Steps right after each segment's left end, as presets of steps read: a middle that the
    // file must keep after the left end, where GIMP has a rule of its own.
    ColorMap steps = ColorMap::fromPoints({0, 0.4, 1}, {c1, c2, c3}, ColorMap::Space::Rgb);
    // The middle is the smallest normal double: greater than 0, but 0.4 + 0.6 times it rounds to
    // 0.4 itself. Written as a position it is no longer apart from the left end, so the writer
    // must keep the step there in some other way.
    for (ColorMap::Segment &s : steps.segments) {
        s.blend = ColorMap::Blend::Step;
        s.middle = std::numeric_limits<double>::min();
    }
    for (const ColorMapFormatInfo &info : colorMapFormats()) {
        const QByteArray name = colorMapFormatName(info.format).toLatin1();
        QTest::newRow(name + " one stop") << info.format << one;
        QTest::newRow(name + " stops at 0.25 and 0.75") << info.format << inside;
        QTest::newRow(name + " HSV stops at 0.25 and 0.75") << info.format << insideHsv;
        QTest::newRow(name + " a jump alone") << info.format << jump;
        QTest::newRow(name + " flat thirds") << info.format << thirds;
        // (Only GIMP's format has steps; the others get straight pieces through 1024 entries.)
        if (info.format == ColorMapFormat::Ggr)
            QTest::newRow(name + " steps at the left ends") << info.format << steps;
    }
}

void TestColorMap::writeCoversEnds()
{
    // Written and read back: the map's colours at 256 entries within 0.5 / 255, flat ends and
    // all (a writer that spread the stops over the whole range was 3.4 steps off; a one-stop map
    // was written to GMT as "0 c 0 c", which GMT refuses).
    QFETCH(ColorMapFormat, format);
    QFETCH(ColorMap, map);
    // The file is written with 1024 entries and compared at 256, so the formats that hold tables
    // are finer than the comparison.
    const QByteArray text = writeColorMap(map, format, 1024);
    const ColorMapFile back = readColorMaps(text, format, QStringLiteral("written"));
    // The written text goes into the message, since a failure is hard to follow without the file.
    QVERIFY2(back.ok(), qPrintable(back.error + QLatin1Char('\n') + QString::fromUtf8(text)));
    QCOMPARE(int(back.maps.size()), 1);
    const double worst = maxDifference(colorTable(map, 256), colorTable(back.maps[0], 256));
    QVERIFY2(
        worst <= 0.5 / 255 + 1e-9,
        qPrintable(QString::number(worst * 255) + QLatin1Char('\n') + QString::fromUtf8(text)));
}

namespace {

// A gradient of 3, 4 and 3 colour nodes and fading alpha, with numbers that no short decimal
// form holds.
Gradient tripGradient(bool hsv)
{
    // The curves are the same for both models; only their meaning changes with hsv. The text is x
    // and y in turn, so the second channel's eight numbers are its four nodes. 0.3333333333333333
    // is the double next to 1/3 and shows a writer that keeps too few digits.
    Gradient g(hsv);
    g.channels[0].fromString(QStringLiteral("0;0.1;0.3333333333333333;0.9;1;0.2"));
    g.channels[1].fromString(QStringLiteral("0;0.7;0.25;0.123456789012345;0.6;0.9;1;0.05"));
    g.channels[2].fromString(QStringLiteral("0;1;0.5;0.1;1;0.6"));
    g.channels[3].fromString(QStringLiteral("0;1;1;0.3"));
    return g;
}

} // namespace

// Two rows for each format, one per colour model, as the file must carry which one it is.
void TestColorMap::gradientRoundTrip_data()
{
    QTest::addColumn<ColorMapFormat>("format");
    QTest::addColumn<bool>("hsv");
    for (const ColorMapFormatInfo &info : colorMapFormats()) {
        const QByteArray name = colorMapFormatName(info.format).toLatin1();
        QTest::newRow(name + " rgb") << info.format << false;
        QTest::newRow(name + " hsv") << info.format << true;
    }
}

void TestColorMap::gradientRoundTrip()
{
    // A gradient saved and read back gives the same nodes bit for bit, through every format that
    // has room for it beside the colours; ImageJ's 768 bytes have none.
    QFETCH(ColorMapFormat, format);
    QFETCH(bool, hsv);
    const Gradient g = tripGradient(hsv);
    // The two table formats are written with 256 entries, the number a look-up table has; the
    // others get 1024.
    const bool table = format == ColorMapFormat::ImageJLut || format == ColorMapFormat::Csv;
    const QByteArray text
        = writeGradient(g, format, table ? 256 : 1024, true, QStringLiteral("Trip"), 0, 1);
    const ColorMapFile back = readColorMaps(text, format, QStringLiteral("trip"));
    QVERIFY2(back.ok(), qPrintable(back.error));
    // No notes means the reader found nothing to report, such as colours that disagree with the
    // gradient beside them.
    QVERIFY2(back.notes.isEmpty(), qPrintable(back.notes.join(QLatin1Char('\n'))));
    QCOMPARE(int(back.maps.size()), 1);
    const ColorMap &m = back.maps.front();
    // Here the absence of a gradient is the expected outcome, and the rest does not apply.
    if (format == ColorMapFormat::ImageJLut) {
        QVERIFY(!m.carried);
        return;
    }
    QVERIFY(m.carried.has_value());
    QCOMPARE(m.carried->gradient.isHsv, hsv);
    for (int k = 0; k < 4; ++k) {
        const std::vector<Spline::Coord> &want = g.channels[k].nodes;
        const std::vector<Spline::Coord> &got = m.carried->gradient.channels[k].nodes;
        // The sizes are compared first, so the loop below cannot index past the end of the shorter
        // curve.
        QCOMPARE(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            // Compares the bytes of the doubles. QCOMPARE would accept a difference in the last
            // digits, and == would take -0 for 0; neither is the same number bit for bit.
            QVERIFY(std::memcmp(&want[i].x, &got[i].x, sizeof(double)) == 0);
            QVERIFY(std::memcmp(&want[i].y, &got[i].y, sizeof(double)) == 0);
        }
    }
    // That alpha was in use is carried as a flag of its own, apart from the alpha curve.
    QVERIFY(m.carried->alpha);
}

void TestColorMap::editedColorsWin_data()
{
    // A file saved with its gradient, then one colour changed by another tool.
    QTest::addColumn<ColorMapFormat>("format");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    // The edits keep the file well formed: a digit goes in front of a number, or one number
    // replaces another. What they search for follows the writers' layout and digits, so a change
    // there needs a change here.
    QTest::newRow("cpt first colour")
        << ColorMapFormat::Cpt << QByteArray("\n0\t") << QByteArray("\n0\t1");
    QTest::newRow("csv first entry")
        << ColorMapFormat::Csv << QByteArray("\n0,") << QByteArray("\n0,1");
    QTest::newRow("svg first stop") << ColorMapFormat::Svg << QByteArray("stop-color=\"rgb(")
                                    << QByteArray("stop-color=\"rgb(4");
    QTest::newRow("ggr first segment")
        << ColorMapFormat::Ggr << QByteArray(" 0.09842745098039217 ") << QByteArray(" 0.5 ");
}

void TestColorMap::editedColorsWin()
{
    // The file's colours win over the gradient it carries, with a note that says so; the file
    // itself still reads.
    QFETCH(ColorMapFormat, format);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QByteArray text
        = writeGradient(tripGradient(false), format, 256, false, QStringLiteral("Trip"));
    // Makes sure the edit will happen. If the writer's form changed, the text would stay as
    // written and the test would then fail for a misleading reason.
    QVERIFY(text.contains(from));
    // Only the first occurrence is replaced, which is one colour in one place.
    text.replace(text.indexOf(from), from.size(), to);
    const ColorMapFile back = readColorMaps(text, format, QStringLiteral("edited"));
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(int(back.maps.size()), 1);
    // The carried gradient is dropped altogether and not merged with the edit, and exactly one
    // note tells the user so.
    QVERIFY(!back.maps.front().carried);
    QCOMPARE(back.notes.size(), 1);
    QVERIFY2(back.notes.front().contains(QLatin1String("colours were changed")),
             qPrintable(back.notes.front()));
}

// What a format cannot hold of a gradient, as the user would be told before saving. The lower end
// is 0 in each row, so an upper end of 5 is a range to lose and one of 1 is not. The words stand
// in the order of the sentences expected.
void TestColorMap::writeLosses_data()
{
    QTest::addColumn<ColorMapFormat>("format");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QStringList>("words"); // one per expected sentence
    QTest::newRow("json keeps all")
        << ColorMapFormat::ParaView << true << true << 5.0 << QStringList();
    // An HSV gradient loses something in this format and the same curves in RGB, in the next row,
    // do not.
    QTest::newRow("cpt hsv") << ColorMapFormat::Cpt << true << true << 5.0 << QStringList {"HSV"};
    QTest::newRow("cpt rgb") << ColorMapFormat::Cpt << false << true << 5.0 << QStringList();
    QTest::newRow("ggr range") << ColorMapFormat::Ggr << false << true << 5.0
                               << QStringList {"range"};
    QTest::newRow("ggr no range") << ColorMapFormat::Ggr << true << true << 1.0 << QStringList();
    QTest::newRow("svg range") << ColorMapFormat::Svg << false << false << 5.0
                               << QStringList {"range"};
    QTest::newRow("csv range") << ColorMapFormat::Csv << false << false << 5.0
                               << QStringList {"range"};
    // The look-up table loses the most: range, alpha and the curves' nodes. With alpha off and the
    // plain range, in the next row, only the nodes remain.
    QTest::newRow("lut alpha, range") << ColorMapFormat::ImageJLut << false << true << 5.0
                                      << QStringList {"range", "alpha", "nodes"};
    QTest::newRow("lut nodes") << ColorMapFormat::ImageJLut << false << false << 1.0
                               << QStringList {"nodes"};
}

// Compares the number of sentences before their words, so an extra warning fails as well as a
// missing one, and the loop can index both lists.
void TestColorMap::writeLosses()
{
    QFETCH(ColorMapFormat, format);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(double, upper);
    QFETCH(QStringList, words);
    const QStringList losses = gradientWriteLosses(tripGradient(hsv), format, alpha, 0, upper);
    QCOMPARE(losses.size(), words.size());
    for (int i = 0; i < words.size(); ++i)
        QVERIFY2(losses[i].contains(words[i]), qPrintable(losses[i]));
}

// Reads a file of several presets from the test data and looks at one feature in each. The names
// must come in the file's order.
void TestColorMap::paraViewPresets()
{
    const ColorMapFile f = readColorMapFile(QFINDTESTDATA("data/colormaps/presets.json"));
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(
        f.names(),
        QStringList({QStringLiteral("Blue White Red (diverging)"), QStringLiteral("Dusk (Lab)"),
                     QStringLiteral("Hue sweep (HSV)"), QStringLiteral("Five bands (step)"),
                     QStringLiteral("Fading ramp (RGB, opacity)"), QStringLiteral("Categories")}));
    const ColorMap *dusk = f.find(QStringLiteral("Dusk (Lab)"));
    // Checks the pointer first and the optional colours next, before any of them is read.
    QVERIFY(dusk && dusk->nan && dusk->below && dusk->above);
    QVERIFY(maxDifference(*dusk->nan, rgb(0.25, 0, 0)) < 1e-12);
    QVERIFY(maxDifference(*dusk->above, rgb(1, 1, 1)) < 1e-12);
    // The list of names has been compared above, so the presets looked up from here on are known
    // to be in the file.
    const ColorMap *diverging = f.find(QStringLiteral("Blue White Red (diverging)"));
    QCOMPARE(diverging->lower, -1.0);
    QCOMPARE(diverging->upper, 1.0);
    // Step: each interval has the colour of its second point; the points keep their own.
    const ColorMap *bands = f.find(QStringLiteral("Five bands (step)"));
    QVERIFY(maxDifference(bands->colorAt(0.1), rgb(0.2, 0.5, 0.8)) < 1e-12);
    QVERIFY(maxDifference(bands->colorAt(0.4), rgb(0.3, 0.8, 0.3)) < 1e-12);
    QVERIFY(maxDifference(bands->colorAt(0.0), rgb(0.1, 0.1, 0.4)) < 1e-12);
    // Opacity from Points, over the colour points' range 10 to 20.
    const ColorMap *fading = f.find(QStringLiteral("Fading ramp (RGB, opacity)"));
    // The range of 10 to 20 puts position 0.5 at 15, where the opacity is a half. Colour and
    // opacity have points of their own that need not coincide.
    QVERIFY(fading->hasAlpha());
    QVERIFY(std::fabs(fading->colorAt(0.5).a - 0.5) < 1e-12);
    QVERIFY(maxDifference(fading->colorAt(0.5), rgb(0.9, 0.4, 0.1, 0.5)) < 1e-12);
    // The categorical preset: one flat colour per entry, a true jump between them, entry k at
    // the value k.
    const ColorMap *categories = f.find(QStringLiteral("Categories"));
    QVERIFY(categories);
    // Two entries, each one unit wide and centred on its index: the range is -0.5 to 1.5, so
    // position 0.25 is the value 0, position 0.75 the value 1, and the change of colour at 0.5 is
    // the value 0.5.
    QVERIFY(maxDifference(categories->colorAt(0.4999), rgb(1, 0, 0)) < 1e-12);
    QVERIFY(maxDifference(categories->colorAt(0.5), rgb(0, 1, 0)) < 1e-12);
    QVERIFY(maxDifference(categories->colorAt(0), rgb(1, 0, 0)) < 1e-12);
    QCOMPARE(categories->lower, -0.5);
    QCOMPARE(categories->upper, 1.5);
}

// Gradients from a drawing in the test data, named by their ids in the order of the document. The
// one that refers to another counts as a map of its own, and its table must be identical, with a
// difference of exactly 0.
void TestColorMap::svgStops()
{
    const ColorMapFile f = readColorMapFile(QFINDTESTDATA("data/colormaps/stops.svg"));
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.names(),
             QStringList({QStringLiteral("sunset"), QStringLiteral("flag"),
                          QStringLiteral("sunset-again")}));
    const ColorMap *sunset = f.find(QStringLiteral("sunset"));
    QVERIFY(maxDifference(sunset->colorAt(0.35), rgb(190 / 255.0, 40 / 255.0, 90 / 255.0)) < 1e-12);
    QVERIFY(maxDifference(sunset->colorAt(1), rgb(1, 0xee / 255.0, 0x88 / 255.0)) < 1e-12);
    // A stop before the one above it moves up to it: a jump from white to red at 0.5.
    const ColorMap *flag = f.find(QStringLiteral("flag"));
    // At the jump the later stop gives the colour, as in boundaries().
    QVERIFY(maxDifference(flag->colorAt(0.5), rgb(1, 0, 0)) < 1e-12);
    QVERIFY(maxDifference(flag->colorAt(0.49), rgb(0, 0, 128 / 255.0)) < 1e-12);
    QVERIFY(std::fabs(flag->colorAt(0.75).a - 0.75) < 1e-12);
    // The referencing gradient has the stops of the one it names.
    QVERIFY(maxDifference(colorTable(*f.find(QStringLiteral("sunset-again")), 64),
                          colorTable(*sunset, 64))
            == 0);
}

void TestColorMap::svgMarkup_data()
{
    // Markup of every kind around the stops, with what the XML reader makes of it: the maps (name,
    // then the colours at 0, 0.5 and 1) or the refusal. Plain markup and everything beyond it
    // (document types, entities, references, other encodings, faults) must read the same.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("outcome");
    // The colours are written as alpha, red, green and blue in two hex digits each. Halfway
    // between black and white is 127.5, shown as 80. Spaces around the equals sign and single
    // quotes are part of the test.
    QTest::newRow("declaration and comments")
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<!-- a - comment "
               "-->\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n<defs><linearGradient "
               "id=\"g\"><stop offset=\"0\" stop-color=\"#000\"/><!-- between --><stop offset = "
               "'1' stop-color = 'white' /></linearGradient></defs></svg>\n<!-- after -->\n")
        << QStringLiteral("g: #ff000000 #ff808080 #ffffffff;");
    // The first stop has no offset and lies at 0; its alpha of 0.5 is 80. The stop at 0.25 comes
    // after the one at 50% and moves up to it, so 0.5 shows the later green. The last has no
    // colour and is black. The second gradient takes its stops from the first through href.
    QTest::newRow("stops of every form")
        << QByteArray(
               "<svg><linearGradient id=\"p\"><stop style=\"stop-color: rgb(100%, 50%, 0%) ; "
               "stop-opacity:0.5\"/><stop offset=\"50%\" stop-color=\"RED\" stop-opacity=\" 1 "
               "\"/><stop offset=\"0.25\" stop-color=\"#0f0\"/><stop offset=\"1\"/>"
               "</linearGradient><linearGradient id=\"q\" href=\"#p\"/></svg>")
        << QStringLiteral("p: #80ff8000 #ff00ff00 #ff000000;q: #80ff8000 #ff00ff00 #ff000000;");
    // Elements count by their namespace and not by their prefix, and the reference is found
    // through xlink:href as well as plain href.
    QTest::newRow("prefixes and a reference")
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:s=\"http://www.w3.org/2000/svg\"><s:linearGradient id=\"a\"><s:stop "
                      "offset=\"0\" stop-color=\"red\"/><s:stop offset=\"1\" "
                      "stop-color=\"blue\"/></s:linearGradient><linearGradient id=\"b\" "
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"#a\"/></svg>")
        << QStringLiteral("a: #ffff0000 #ff800080 #ff0000ff;b: #ffff0000 #ff800080 #ff0000ff;");
    // Attributes with a foreign prefix are not the stop's own: offset 0.5 and the colour red are
    // ignored, leaving red at 0 and lime at 1.
    QTest::newRow("prefixed stop attributes")
        << QByteArray("<svg xmlns:p=\"urn:p\"><linearGradient id=\"g\"><stop p:offset=\"0.5\" "
                      "offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" p:stop-color=\"red\" "
                      "stop-color=\"lime\"/></linearGradient></svg>")
        << QStringLiteral("g: #ffff0000 #ff808000 #ff00ff00;");
    // The references stand for the characters 0 and #, and must be replaced before the offset and
    // colours are interpreted.
    QTest::newRow("character references") << QByteArray(
        "<svg><linearGradient id=\"g\"><stop offset=\"&#48;\" stop-color=\"&#x23;00ff00\"/><stop "
        "offset=\"1\" stop-color=\"&#35;0000ff\"/></linearGradient></svg>")
                                          << QStringLiteral("g: #ff00ff00 #ff008080 #ff0000ff;");
    QTest::newRow("predefined entity") << QByteArray(
        "<svg><linearGradient id=\"&lt;g&gt;\"><stop offset=\"0\" stop-color=\"red\"/><stop "
        "offset=\"1\" stop-color=\"blue\"/></linearGradient><desc>a &amp; b</desc></svg>")
                                       << QStringLiteral("<g>: #ffff0000 #ff800080 #ff0000ff;");
    // An entity declared in the document itself is replaced within an attribute, giving blue at
    // the start.
    QTest::newRow("internal entity") << QByteArray(
        "<!DOCTYPE svg [<!ENTITY c \"#0000ff\">]><svg><linearGradient id=\"g\"><stop offset=\"0\" "
        "stop-color=\"&c;\"/><stop offset=\"1\" stop-color=\"red\"/></linearGradient></svg>")
                                     << QStringLiteral("g: #ff0000ff #ff800080 #ffff0000;");
    QTest::newRow("document type")
        << QByteArray("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                      "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n<svg><linearGradient "
                      "id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" "
                      "stop-color=\"blue\"/></linearGradient></svg>")
        << QStringLiteral("g: #ffff0000 #ff800080 #ff0000ff;");
    QTest::newRow("external entity") << QByteArray(
        "<!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>\n<svg><linearGradient "
        "id=\"g\"><stop offset=\"0\" stop-color=\"&x;\"/></linearGradient></svg>")
                                     << QStringLiteral("m.svg:2: not SVG");
    // The first entity is 10 characters and each of the seven after it repeats the one before ten
    // times, so the last would grow to 10^8 characters. The reader must refuse it at the point of
    // use.
    QTest::newRow("billion laughs") << QByteArray(
        "<!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
        "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY "
        "d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e "
        "\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY "
        "g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h "
        "\"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>\n<svg><desc>&h;</desc><linearGradient "
        "id=\"g\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient></svg>")
                                    << QStringLiteral("m.svg:2: not SVG");
    QTest::newRow("undeclared entity")
        << QByteArray("<svg><linearGradient id=\"g\"><stop offset=\"0\" "
                      "stop-color=\"&red;\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    // The stop inside the character data is text and must not become the start of the gradient,
    // which is lime and not red.
    QTest::newRow("cdata and instruction") << QByteArray(
        "<svg><?render fast?><desc><![CDATA[<stop offset=\"0\" "
        "stop-color=\"red\"/>]]></desc><linearGradient id=\"g\"><stop offset=\"0\" "
        "stop-color=\"lime\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient></svg>")
                                           << QStringLiteral("g: #ff00ff00 #ff008080 #ff0000ff;");
    // Line breaks and tabs within attribute values count as spaces. 10, 20, 30 is 0a141e; halfway
    // to blue lies 5, 10, 142.5, shown as 050a8f.
    QTest::newRow("attribute over lines")
        << QByteArray("<svg><linearGradient\nid=\"g\"><stop offset=\"0\"\n "
                      "stop-color=\"rgb(10,\n20,\t30)\"/><stop offset=\"1\" "
                      "style=\"stop-color:\r\nblue\"/></linearGradient></svg>")
        << QStringLiteral("g: #ff0a141e #ff050a8f #ff0000ff;");
    // The file starts with a byte order mark, and the id holds a character of two bytes that must
    // come out whole in the map's name.
    QTest::newRow("bytes beyond ASCII")
        << QByteArray("\xef\xbb\xbf<svg><!-- gr\xc3\xbcn --><linearGradient "
                      "id=\"gr\xc3\xbcn\"><stop offset=\"0\" stop-color=\"red\"/><stop "
                      "offset=\"1\" stop-color=\"blue\"/></linearGradient></svg>")
        << QString::fromUtf8("gr\xc3\xbcn: #ffff0000 #ff800080 #ff0000ff;");
    // The byte FF does not occur in UTF-8, so this is refused and not replaced by a substitute
    // character in the name.
    QTest::newRow("invalid UTF-8")
        << QByteArray("<svg><linearGradient id=\"g\xff\"><stop offset=\"0\" "
                      "stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("undeclared prefix")
        << QByteArray("<svg><linearGradient id=\"g\"><a:stop offset=\"0\" "
                      "stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("undeclared attribute prefix")
        << QByteArray("<svg><linearGradient id=\"g\"><stop a:offset=\"0\" "
                      "stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("attribute twice")
        << QByteArray("<svg><linearGradient id=\"g\"><stop offset=\"0\" offset=\"1\" "
                      "stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    // The two prefixes are bound to the same namespace, so a:k and b:k are one attribute given
    // twice.
    QTest::newRow("same attribute by two prefixes") << QByteArray(
        "<svg xmlns:a=\"urn:x\" xmlns:b=\"urn:x\"><linearGradient id=\"g\"><stop a:k=\"0\" "
        "b:k=\"1\" offset=\"0\" stop-color=\"red\"/></linearGradient></svg>")
                                                    << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("mismatched end") << QByteArray(
        "<svg>\n<linearGradient id=\"g\">\n<stop offset=\"0\" stop-color=\"red\"/></svg>")
                                    << QStringLiteral("m.svg:3: not SVG");
    QTest::newRow("text after the root")
        << QByteArray("<svg><linearGradient id=\"g\"><stop offset=\"0\" "
                      "stop-color=\"red\"/></linearGradient></svg>x")
        << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("second root") << QByteArray("<svg><linearGradient id=\"g\"><stop offset=\"0\" "
                                               "stop-color=\"red\"/></linearGradient></svg><svg/>")
                                 << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("double hyphen in a comment")
        << QByteArray("<svg><!-- a -- b --><linearGradient id=\"g\"><stop offset=\"0\" "
                      "stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("cdata end in text")
        << QByteArray("<svg>]]><linearGradient id=\"g\"><stop offset=\"0\" "
                      "stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("attributes without a space")
        << QByteArray("<svg><linearGradient id=\"g\"><stop "
                      "offset=\"0\"stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("less-than in a value")
        << QByteArray("<svg><linearGradient id=\"g\"><stop offset=\"0\" "
                      "stop-color=\"<red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("cut short") << QByteArray(
        "<svg><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/>")
                               << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("control byte") << QByteArray(
        "<svg>\x01<linearGradient id=\"g\"><stop offset=\"0\" "
        "stop-color=\"red\"/></linearGradient></svg>")
                                  << QStringLiteral("m.svg:1: not SVG");
    // The declaration may stand only at the very first byte, so a single space before it is enough
    // for a refusal.
    QTest::newRow("declaration not first")
        << QByteArray(" <?xml version=\"1.0\"?><svg><linearGradient id=\"g\"><stop offset=\"0\" "
                      "stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("declaration version")
        << QByteArray("<?xml version=\"2.0\"?><svg><linearGradient id=\"g\"><stop offset=\"0\" "
                      "stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    // Under the encoding declared, the byte E9 is one character, which becomes two bytes in UTF-8.
    // The single stop fills the map from end to end.
    QTest::newRow("declaration encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><svg><linearGradient "
                      "id=\"g\xe9\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient></svg>")
        << QString::fromUtf8("g\xc3\xa9: #ffff0000 #ffff0000 #ffff0000;");
    // A prefix cannot be bound to nothing; only the default namespace can be cleared in this way.
    QTest::newRow("empty prefix declaration")
        << QByteArray("<svg xmlns:p=\"\"><linearGradient id=\"g\"><stop offset=\"0\" "
                      "stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("text before the root")
        << QByteArray("x<svg><linearGradient id=\"g\"><stop offset=\"0\" "
                      "stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    // White space alone has no root element, so an empty file is an error and not a file without
    // maps.
    QTest::newRow("nothing") << QByteArray("  \n") << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("unquoted value") << QByteArray(
        "<svg><linearGradient id=g><stop offset=\"0\" stop-color=\"red\"/></linearGradient></svg>")
                                    << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("space in a name")
        << QByteArray("< svg><linearGradient id=\"g\"><stop offset=\"0\" "
                      "stop-color=\"red\"/></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
    QTest::newRow("end tag with attribute")
        << QByteArray("<svg><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"></stop "
                      "x=\"1\"></linearGradient></svg>")
        << QStringLiteral("m.svg:1: not SVG");
}

// Reads the markup twice, through the public reader and directly through the XML reader, and
// compares both with the row's text and with each other.
void TestColorMap::svgMarkup()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, outcome);
    // Puts a result into one line: the error, if there is one, then each map's name and its
    // colours at both ends and the middle. Accepted and refused files can so be compared by the
    // same string.
    const auto describeFile = [](const ColorMapFile &f) {
        QString text = f.error;
        for (const ColorMap &m : f.maps) {
            text += m.name + QLatin1Char(':');
            for (const double p : {0.0, 0.5, 1.0}) {
                const ColorRgba c = m.colorAt(p);
                text += QStringLiteral(" %1").arg(
                    QColor::fromRgbF(c.r, c.g, c.b, c.a).name(QColor::HexArgb));
            }
            text += QLatin1Char(';');
        }
        return text;
    };
    const ColorMapFile f = readColorMaps(data, ColorMapFormat::Svg, QStringLiteral("m.svg"));
    const QString got = describeFile(f);
    // A refusal of the XML reader's own is compared up to its message (which is Qt's text).
    const int xml = int(got.indexOf(QLatin1String("not SVG")));
    QCOMPARE(xml >= 0 ? got.left(xml + 7) : got, outcome);
    // Whichever way the file was read, the XML reader gives the same maps, segment by segment.
    const ColorMapFile x = Detail::readSvgXml(data, QStringLiteral("m.svg"));
    // Compared in full, messages included, so a refusal must read the same from both, not only up
    // to the cut.
    QCOMPARE(describeFile(x), got);
    QCOMPARE(x.maps.size(), f.maps.size());
    for (std::size_t k = 0; k < f.maps.size(); ++k) {
        QCOMPARE(x.maps[k].segments.size(), f.maps[k].segments.size());
        for (std::size_t i = 0; i < f.maps[k].segments.size(); ++i) {
            const ColorMap::Segment &a = x.maps[k].segments[i], &b = f.maps[k].segments[i];
            // Exact equality of edges and colours: two readings of the same numbers have no reason
            // to differ even in the last digit, which the three sampled colours would not show.
            QVERIFY(a.left == b.left && a.right == b.right && a.leftColor == b.leftColor
                    && a.rightColor == b.rightColor);
        }
    }
}

// The text for a style sheet. Opaque colours are written in hex and others as rgba with a decimal
// alpha; the jump becomes two stops at the same 50%.
void TestColorMap::css()
{
    ColorMap m = ColorMap::fromPoints(
        {0, 0.5, 0.5, 1}, {rgb(1, 0, 0), rgb(0, 0, 1), rgb(1, 1, 1, 0.5), rgb(0, 0, 0, 0.5)},
        ColorMap::Space::Rgb);
    QCOMPARE(cssLinearGradient(m),
             QStringLiteral(
                 "linear-gradient(to right, #ff0000 0%, #0000ff 50%, rgba(255, 255, 255, 0.5) "
                 "50%, rgba(0, 0, 0, 0.5) 100%)"));
    // A Lab segment goes through straight pieces: more stops, the ends kept.
    const QString lab
        = cssLinearGradient(segmentMap(rgb(0, 0, 0), rgb(1, 1, 1), ColorMap::Space::Lab));
    QVERIFY(lab.startsWith(QLatin1String("linear-gradient(to right, #000000 0%, ")));
    QVERIFY(lab.endsWith(QLatin1String(", #ffffff 100%)")));
    // Each stop has one percent sign, so this asks for at least four stops. Two would mean a plain
    // blend in RGB, which differs from the one in Lab between its ends.
    QVERIFY(lab.count(QLatin1Char('%')) > 3);
}

void TestColorMap::formatNames()
{
    // Every row of the table of formats: its names and extension read back in any case, its
    // filter, and its place in the filter of all formats and in the message for an unknown one.
    const std::vector<ColorMapFormatInfo> formats = colorMapFormats();
    QCOMPARE(int(formats.size()), int(ColorMapFormat::Count));
    QStringList filters;
    // The message expected is about the name, not about a missing file. It is kept for the loop,
    // where each extension must be listed in it.
    const QString unknown = readColorMapFile(QStringLiteral("map.xyz")).error;
    QVERIFY2(unknown.startsWith(QLatin1String("map.xyz: cannot tell the format from the name")),
             qPrintable(unknown));
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const ColorMapFormatInfo &info = formats[i];
        const QString name = colorMapFormatName(info.format);
        // A row's place equals its format's number, which lets the table be indexed by the format,
        // as is done further down.
        QCOMPARE(int(info.format), int(i));
        QVERIFY(!info.names.isEmpty() && !info.extension.isEmpty() && !info.title.isEmpty());
        // The first name in a row is the one written out; the others are only accepted when read.
        QCOMPARE(name, info.names.first());
        QCOMPARE(info.extension, info.extension.toLower());
        for (const QString &n : info.names) {
            QCOMPARE(colorMapFormatForName(n), std::optional<ColorMapFormat>(info.format));
            QCOMPARE(colorMapFormatForName(n.toUpper()),
                     std::optional<ColorMapFormat>(info.format));
        }
        // Only the part after the last dot decides, so the .c. before it is ignored, and capitals
        // make no difference.
        QCOMPARE(colorMapFormatForPath(QStringLiteral("/a/b.c.") + info.extension.toUpper()),
                 std::optional<ColorMapFormat>(info.format));
        QCOMPARE(colorMapFormatForPath(QStringLiteral("b.") + info.extension),
                 std::optional<ColorMapFormat>(info.format));
        const QString filter = colorMapFileFilter(info.format);
        QCOMPARE(filter, info.title + QStringLiteral(" (*.") + info.extension + QLatin1Char(')'));
        filters.append(filter);
        QVERIFY2(unknown.contains(QLatin1Char('.') + info.extension), qPrintable(unknown));
    }
    // The file dialogs of Qt separate filters by two semicolons. The rows' order is kept, so a new
    // format appears at its own place.
    QCOMPARE(colorMapFileFilter(), filters.join(QStringLiteral(";;")));
    // A few rows as users know them.
    QCOMPARE(colorMapFormatForName(QStringLiteral("paraview")),
             std::optional<ColorMapFormat>(ColorMapFormat::ParaView));
    QCOMPARE(colorMapFormatName(ColorMapFormat::ParaView), QStringLiteral("json"));
    QCOMPARE(colorMapFileFilter(ColorMapFormat::Cpt), QStringLiteral("GMT colour tables (*.cpt)"));
    QCOMPARE(colorMapFileFilter(ColorMapFormat::ImageJLut),
             QStringLiteral("ImageJ look-up tables (*.lut)"));
    QVERIFY(formats[std::size_t(ColorMapFormat::Csv)].table);
    QVERIFY(formats[std::size_t(ColorMapFormat::ImageJLut)].table);
    QVERIFY(!formats[std::size_t(ColorMapFormat::Ggr)].table);
    // What no row names.
    QVERIFY(!colorMapFormatForPath(QStringLiteral("map.png")));
    // A bare format name without a dot is a file name with no extension and names no format as a
    // path, though it does as a name.
    QVERIFY(!colorMapFormatForPath(QStringLiteral("json")));
    QVERIFY(!colorMapFormatForName(QString()));
    QVERIFY(!colorMapFormatForName(QStringLiteral("json paraview")));
    // Count is the number of formats and not one of them. The functions must answer it with
    // something empty, or with an error from the reader, and not look past the end of the table.
    QVERIFY(colorMapFormatName(ColorMapFormat::Count).isEmpty());
    QVERIFY(colorMapFileFilter(ColorMapFormat::Count).isEmpty());
    QVERIFY(writeColorMap(ColorMap(), ColorMapFormat::Count).isEmpty());
    const ColorMapFile none = readColorMaps("x", ColorMapFormat::Count, QStringLiteral("f"));
    QVERIFY(!none.ok() && none.error.startsWith(QLatin1String("f: ")));
    // A file that cannot be opened gives an error that begins with the whole path, in the same
    // form as an error in its content.
    const ColorMapFile missing = readColorMapFile(QStringLiteral("/nonexistent/map.cpt"));
    QVERIFY(!missing.ok() && missing.error.startsWith(QLatin1String("/nonexistent/map.cpt: ")));
}

// No application object is created: the tests work on values and bytes and need neither windows
// nor an event loop. The include that follows brings in the meta-object code for the class, which
// is declared in a source file and not a header, so it must come after the class.
QTEST_APPLESS_MAIN(TestColorMap)
#include "tst_colormap.moc"
