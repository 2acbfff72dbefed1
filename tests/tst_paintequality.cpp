// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The widget's paint against the plain reference renderer: every pixel must be the same, at
// ordinary, odd and tiny sizes, in both colour models, with and without alpha and a drag read-out.

#include "reference_renderer.h"

#include "vorlaqtgui_p.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using Nodes = std::vector<Spline::Coord>;

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Curve sets laid over the colour model's default gradient; channel k gets set[k] unless it is
// left as is (a set shorter than four).
std::vector<Nodes> curveSet(int which)
{
    switch (which) {
    case 1: // varied shapes
        return {{{0.1, 0.2}, {0.4, 0.9}, {0.75, 0.35}},
                {{0.0, 1.0}, {0.6, 0.2}},
                {{0.3, 0.2}, {0.7, 0.9}},
                {{0.0, 0.0}, {1.0, 1.0}}};
    case 2: // ends of the box, a hue of 1, an empty curve, a jump at equal x
        return {{{0.0, 1.0}, {0.5, 0.5}, {1.0, 0.0}}, {{0.5, 1.0}}, {}, {{0.2, 0.0}, {0.2, 1.0}}};
    case 3: // single nodes whose values are copied unclamped into the samples
        return {{{0.5, 1.5}}, {{0.5, -0.25}}, {{0.5, NaN}}, {{0.5, Inf}}};
    case 4: { // a steep zig-zag of many nodes, and nodes outside the unit square
        Nodes zigzag;
        for (int i = 0; i < 60; ++i)
            zigzag.push_back({i / 60.0 + 0.004, (i % 2) ? 0.95 : 0.05});
        return {zigzag, {{-0.5, 0.3}, {0.4, 2.0}, {2.0, -1.0}}, {{0.9, 0.1}, {0.1, 0.9}}, zigzag};
    }
    default:
        return {};
    }
}

struct Bounds
{
    double lower;
    double upper;
};

// Ticks and no exponent; ticks with exponent and right-aligned last label; no tick at all (the
// exponent label takes the strip's last colour); a tie of magnitudes.
const Bounds boundSets[] = {{0.0, 1.0}, {0.0, 255.0}, {0.09, 0.1}, {-1.0, 1.0}};

// Where the read-out sits: 0 none, 1 right of the marker, 2 left of it (near R), 3 column 0.
void placeReadout(PaintProbe &w, int readout)
{
    const int right = w.gradRect.right();
    switch (readout) {
    case 1:
        w.dragNodePos = QPoint(w.width() / 2, 100);
        w.valueText = QStringLiteral("0.500");
        break;
    case 2:
        w.dragNodePos = QPoint(right - 14, 90);
        w.valueText = QStringLiteral("-12.345");
        break;
    case 3:
        w.dragNodePos = QPoint(0, 100);
        w.valueText = QStringLiteral("1.000");
        break;
    default:
        break;
    }
}

// Empty when the two images are equal; otherwise the first differing pixel and the count.
QString difference(const QImage &got, const QImage &want)
{
    if (got.size() != want.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(got.width())
            .arg(got.height())
            .arg(want.width())
            .arg(want.height());
    int count = 0;
    QString first;
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y);
            const QRgb b = want.pixel(x, y);
            if (a == b)
                continue;
            if (count++ == 0)
                first = QStringLiteral("pixel (%1, %2) is %3, expected %4")
                            .arg(x)
                            .arg(y)
                            .arg(a, 8, 16, QLatin1Char('0'))
                            .arg(b, 8, 16, QLatin1Char('0'));
        }
    }
    if (count == 0)
        return QString();
    return QStringLiteral("%1 (%2 pixels differ)").arg(first).arg(count);
}

void applyCurves(PaintProbe &w, int curves)
{
    const std::vector<Nodes> set = curveSet(curves);
    for (std::size_t k = 0; k < set.size(); ++k)
        w.gradient.channels[k].nodes = set[k];
}

} // namespace

class tst_PaintEquality : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesReference_data();
    void matchesReference();
    void matchesReferenceOnEveryTargetFormat_data();
    void matchesReferenceOnEveryTargetFormat();
    void keptBufferLeavesNoTrace();
    void dragPaintsMatchReference();
    void tickLabelsRemeasuredForNewFontOrRange();
    void customPaletteFrame_data();
    void customPaletteFrame();
    void hueConversionMatchesPlainSteps();
    void rasterisationMatchesPlainSteps_data();
    void rasterisationMatchesPlainSteps();
    void dottedCurveMatchesPainter_data();
    void dottedCurveMatchesPainter();
    void rowKernelsMatchScalarRules_data();
    void rowKernelsMatchScalarRules();
    void cleanupTestCase();
};

void tst_PaintEquality::matchesReference_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("curves");
    QTest::addColumn<int>("bounds");
    QTest::addColumn<int>("readout");

    // Ordinary sizes, odd ones, tiny ones (no strip column, a single one), boxes of one row,
    // upside-down and empty boxes, an HSV alpha box past the bottom edge, and a large frame.
    const QSize sizes[] = {{400, 300}, {200, 200}, {401, 301}, {333, 517}, {1280, 720}, {999, 37},
                           {1, 1},     {3, 200},   {11, 90},   {12, 12},   {17, 113},   {400, 70},
                           {400, 90},  {400, 134}, {400, 140}, {64, 2000}, {1920, 1080}};
    int serial = 0;
    for (const QSize &size : sizes) {
        for (int mode = 0; mode < 4; ++mode) {
            // Every size and mode without a read-out and with one of its three placements.
            for (int readout : {0, 1 + serial % 3}) {
                const bool hsv = mode & 1;
                const bool alpha = mode & 2;
                const int curves = serial % 5;
                const int bounds = (serial / 5) % 4;
                ++serial;
                QTest::addRow("%dx%d %s%s curves%d bounds%d readout%d", size.width(), size.height(),
                              hsv ? "hsv" : "rgb", alpha ? " alpha" : "", curves, bounds, readout)
                    << size << hsv << alpha << curves << bounds << readout;
            }
        }
    }
    // Steep zig-zags and stray samples whose lines leave the frame at its bottom edge.
    for (const QSize &size : {QSize(400, 70), QSize(400, 76), QSize(300, 95), QSize(257, 101)}) {
        for (int curves : {3, 4}) {
            for (int mode = 0; mode < 4; ++mode)
                QTest::addRow("edge %dx%d curves%d mode %d", size.width(), size.height(), curves,
                              mode)
                    << size << bool(mode & 1) << bool(mode & 2) << curves << 0 << 0;
        }
    }
    // Every curve set in both models at the preferred size with a read-out.
    for (int curves = 0; curves < 5; ++curves) {
        for (int mode = 0; mode < 4; ++mode)
            QTest::addRow("all curves %d mode %d", curves, mode)
                << QSize(400, 300) << bool(mode & 1) << bool(mode & 2) << curves << 1 << 1;
    }
}

void tst_PaintEquality::matchesReference()
{
    QFETCH(QSize, size);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(int, curves);
    QFETCH(int, bounds);
    QFETCH(int, readout);
    PaintProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), boundSets[bounds].lower,
                 boundSets[bounds].upper);
    w.setup(size, hsv, alpha);
    applyCurves(w, curves);
    placeReadout(w, readout);
    const QString fault = difference(w.paint(), renderReference(w.state()));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_PaintEquality::matchesReferenceOnEveryTargetFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("RGB32") << int(QImage::Format_RGB32);
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
    QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("RGB888") << int(QImage::Format_RGB888);
}

// The copy onto the target is opaque: whatever the target holds before is covered.
void tst_PaintEquality::matchesReferenceOnEveryTargetFormat()
{
    QFETCH(int, format);
    PaintProbe w;
    w.setup(QSize(300, 240), true, true);
    applyCurves(w, 1);
    placeReadout(w, 1);
    const QImage want = renderReference(w.state()).convertToFormat(QImage::Format(format));
    const QString fault = difference(w.paint(QImage::Format(format)), want);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// A paint reuses what the previous one left behind only where it draws again: after a change of
// size, colour model, alpha display or read-out every pixel is still the reference's.
void tst_PaintEquality::keptBufferLeavesNoTrace()
{
    PaintProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    struct Step
    {
        QSize size;
        bool hsv;
        bool alpha;
        int curves;
        int readout;
    };
    const Step steps[] = {{{640, 480}, true, true, 1, 1},  {{640, 480}, true, true, 1, 0},
                          {{640, 480}, false, true, 2, 2}, {{300, 200}, false, false, 4, 0},
                          {{700, 520}, true, false, 3, 3}, {{700, 520}, true, false, 0, 0},
                          {{12, 12}, false, true, 0, 1},   {{400, 300}, true, true, 1, 1},
                          {{400, 300}, true, true, 1, 1}};
    int index = 0;
    for (const Step &step : steps) {
        w.setup(step.size, step.hsv, step.alpha);
        applyCurves(w, step.curves);
        w.dragNodePos = QPoint();
        w.valueText.clear();
        placeReadout(w, step.readout);
        const QString fault = difference(w.paint(), renderReference(w.state()));
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(index).arg(fault)));
        ++index;
    }
}

// A node dragged with the mouse: each move's paint, with its marker line and read-out, and the
// paint after the release.
void tst_PaintEquality::dragPaintsMatchReference()
{
    PaintProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), -1.0, 1.0);
    w.setup(QSize(500, 400), true, false);
    const QRect box = w.channelRects[2];
    const QPoint node(box.left() + box.width() / 2, box.top() + box.height() / 2);
    w.sendMouse(QEvent::MouseButtonPress, node, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(!w.valueText.isEmpty());
    const QPoint moves[] = {{30, -10}, {-120, 15}, {200, 5}, {240, -3}, {-60, 200}};
    for (const QPoint &d : moves) {
        w.sendMouse(QEvent::MouseMove, node + d, Qt::NoButton, Qt::LeftButton);
        const QString fault = difference(w.paint(), renderReference(w.state()));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    w.sendMouse(QEvent::MouseButtonRelease, node, Qt::LeftButton, Qt::NoButton);
    QVERIFY(w.valueText.isEmpty());
    const QString fault = difference(w.paint(), renderReference(w.state()));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Tick labels are measured once per font: a paint after the font or the range changed must place
// them as a first paint would, at the strip's ends too, where the measurement picks the
// alignment.
void tst_PaintEquality::tickLabelsRemeasuredForNewFontOrRange()
{
    const QFont original = QApplication::font();
    PaintProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    w.setup(QSize(333, 260), false, false);
    struct Step
    {
        int pixelSize; // 0: the original font
        Bounds bounds;
    };
    const Step steps[] = {{0, {0.0, 255.0}}, {26, {0.0, 255.0}}, {26, {0.0, 0.97}},
                          {7, {0.0, 0.97}},  {0, {-1.0, 1.0}},   {0, {0.0, 255.0}}};
    int index = 0;
    for (const Step &step : steps) {
        QFont font = original;
        if (step.pixelSize > 0)
            font.setPixelSize(step.pixelSize);
        QApplication::setFont(font);
        w.setBounds(step.bounds.lower, step.bounds.upper);
        const QString fault = difference(w.paint(), renderReference(w.state()));
        QApplication::setFont(original);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(index).arg(fault)));
        ++index;
    }
}

void tst_PaintEquality::customPaletteFrame_data()
{
    QTest::addColumn<QColor>("dark");
    QTest::addColumn<QColor>("light");
    QTest::newRow("8-bit colours") << QColor(0xFF204080u) << QColor(0xFF80C040u);
    // Components that 8 bits do not hold: the frame must round them as a pen does.
    QTest::newRow("16-bit colours") << QColor::fromRgba64(0x9FF4, 0x0080, 0xFF7F, 0xFFFF)
                                    << QColor::fromRgba64(0x007F, 0x8080, 0xFE81, 0xFFFF);
    QTest::newRow("translucent shade") << QColor(32, 64, 128, 100) << QColor(0xFF80C040u);
    QTest::newRow("translucent light") << QColor(0xFF204080u) << QColor(128, 192, 64, 1);
}

// The frame takes the widget's palette at every paint.
void tst_PaintEquality::customPaletteFrame()
{
    QFETCH(QColor, dark);
    QFETCH(QColor, light);
    PaintProbe w;
    w.setup(QSize(260, 210), false, true);
    w.paint();
    QPalette palette = w.palette();
    palette.setColor(QPalette::Dark, dark);
    palette.setColor(QPalette::Light, light);
    w.setPalette(palette);
    const QString fault = difference(w.paint(), renderReference(w.state()));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The hue conversion, split into parts that painting hoists out of its loops, against its steps
// written out in one piece: a grid over [0, 1] with the sector edges, and values outside.
void tst_PaintEquality::hueConversionMatchesPlainSteps()
{
    std::vector<double> hues;
    for (int i = 0; i <= 600; ++i)
        hues.push_back(i / 600.0);
    for (int k = 0; k <= 6; ++k) {
        hues.push_back(std::nextafter(k / 6.0, 0.0));
        hues.push_back(std::nextafter(k / 6.0, 1.0));
    }
    const std::vector<double> odd = {-0.5, -0.0, 1.5, 7.25, 1e300, -1e300, Inf, -Inf, NaN};
    hues.insert(hues.end(), odd.begin(), odd.end());
    std::vector<double> levels
        = {0.0, 1.0 / 42, 0.25, 1.0 / 3, 0.5, std::nextafter(0.5, 1.0), 0.75, 0.9, 1.0};
    levels.insert(levels.end(), odd.begin(), odd.end());
    int checked = 0;
    for (const double h : hues) {
        for (const double s : levels) {
            for (const double l : levels) {
                const unsigned int got = VorlaQtGui::Detail::hueToRgb(h, s, l);
                const unsigned int want = referenceHueToRgb(h, s, l);
                if (got != want)
                    QFAIL(qPrintable(QStringLiteral("h %1 s %2 l %3: %4, expected %5")
                                         .arg(h, 0, 'g', 17)
                                         .arg(s, 0, 'g', 17)
                                         .arg(l, 0, 'g', 17)
                                         .arg(got, 6, 16, QLatin1Char('0'))
                                         .arg(want, 6, 16, QLatin1Char('0'))));
                ++checked;
            }
        }
    }
    QVERIFY(checked > 100000);
}

void tst_PaintEquality::rasterisationMatchesPlainSteps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("n");

    // Kinds: 0 random curves in the unit square, 1 single nodes outside [0, 1] (copied
    // unclamped), 2 nodes out of order and outside the square, 3 sector edges of the hue and
    // the value's halfway point, 4 few nodes close together (short runs).
    const char *const kinds[] = {"random", "unclamped", "disorderly", "edges", "dense"};
    for (int kind = 0; kind < 5; ++kind) {
        for (int mode = 0; mode < 4; ++mode) {
            for (int n : {1, 2, 3, 5, 8, 9, 31, 390, 1001, 4096}) {
                QTest::addRow("%s %s%s n %d", kinds[kind], (mode & 1) ? "hsv" : "rgb",
                              (mode & 2) ? " alpha" : "", n)
                    << kind << bool(mode & 1) << bool(mode & 2) << n;
            }
        }
    }
}

// Gradient::fillGradient and the curve sampling, with their row kernels, against the plain steps:
// the same samples and pixels, bit for bit, and no write outside the n entries.
void tst_PaintEquality::rasterisationMatchesPlainSteps()
{
    QFETCH(int, kind);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(int, n);
    std::mt19937 random(std::uint32_t(1000 * kind + 10 * n + (hsv ? 1 : 0) + (alpha ? 2 : 0)));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 8; ++round) {
        Gradient gradient(hsv);
        for (int c = 0; c < 4; ++c) {
            Nodes &nodes = gradient.channels[c].nodes;
            switch (kind) {
            case 0: {
                const int count = 2 + int(random() % 6);
                for (int k = 0; k < count; ++k)
                    nodes.push_back({unit(random), unit(random)});
                std::sort(nodes.begin(), nodes.end(),
                          [](const Spline::Coord &a, const Spline::Coord &b) { return a.x < b.x; });
                break;
            }
            case 1: {
                const double values[] = {1.5, -0.25, NaN, Inf, 1.0, 0.0, 0.3, -Inf};
                nodes.push_back({0.5, values[(round + 3 * c) % 8]});
                break;
            }
            case 2:
                nodes = {{0.8, 0.1}, {-0.3, 1.0}, {0.2, 0.6}, {1.7, -2.0}, {NaN, 0.5}};
                std::rotate(nodes.begin(), nodes.begin() + (round + c) % 5, nodes.end());
                break;
            case 3:
                nodes.push_back(
                    {0.5,
                     c == 2 ? std::nextafter(0.5, 1.0 * (round % 2)) : ((round + c) % 7) / 6.0});
                if (round % 3 == 0)
                    nodes.push_back({0.75, std::nextafter(((round + c) % 7) / 6.0, 0.0)});
                break;
            default:
                for (int k = 0; k < 12; ++k)
                    nodes.push_back({0.4 + k * 0.001 * (round + 1), unit(random)});
                break;
            }
        }
        const std::size_t count = std::size_t(alpha ? 4 : 3) * std::size_t(n);
        // Guard entries on both sides; the same starting content in both buffers.
        const std::size_t guard = 8;
        std::vector<unsigned int> pixels(std::size_t(n) + 2 * guard, 0xDEADBEEFu);
        std::vector<unsigned int> wantPixels = pixels;
        std::vector<double> samples(count + 2 * guard, -7.0);
        std::vector<double> wantSamples = samples;
        gradient.fillGradient(pixels.data() + guard, n, samples.data() + guard, alpha);
        referenceFill(gradient, wantPixels.data() + guard, n, wantSamples.data() + guard, alpha);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (std::memcmp(&samples[i], &wantSamples[i], sizeof(double)) != 0)
                QFAIL(qPrintable(QStringLiteral("round %1: sample %2 is %3, expected %4")
                                     .arg(round)
                                     .arg(qint64(i) - qint64(guard))
                                     .arg(samples[i], 0, 'g', 17)
                                     .arg(wantSamples[i], 0, 'g', 17)));
        }
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (pixels[i] != wantPixels[i])
                QFAIL(qPrintable(QStringLiteral("round %1: pixel %2 is %3, expected %4")
                                     .arg(round)
                                     .arg(qint64(i) - qint64(guard))
                                     .arg(pixels[i], 8, 16, QLatin1Char('0'))
                                     .arg(wantPixels[i], 8, 16, QLatin1Char('0'))));
        }
        // The scratch buffer gives the same pixels.
        std::vector<unsigned int> scratchPixels(static_cast<std::size_t>(n));
        gradient.fillGradient(scratchPixels.data(), n, nullptr, alpha);
        QVERIFY(std::equal(scratchPixels.begin(), scratchPixels.end(), pixels.begin() + guard));
    }
}

void tst_PaintEquality::dottedCurveMatchesPainter_data()
{
    QTest::addColumn<QVector<int>>("rows");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("height"); // of the test image, 10 columns wider than the polyline
    QTest::addColumn<bool>("direct"); // set directly rather than left to the painter

    // A polyline through the given steps (rows per column) from row start.
    const auto steps = [](int start, std::initializer_list<int> list) {
        QVector<int> rows = {start};
        for (const int step : list)
            rows.append(rows.back() + step);
        return rows;
    };
    // Random walks: mostly small steps, with a jump of up to maxJump rows one step in ten.
    const auto walk = [](unsigned seed, int n, int maxJump, int height) {
        std::mt19937 rng(seed);
        QVector<int> rows = {height / 2};
        for (int i = 1; i < n; ++i) {
            const int jump = rng() % 10 == 0 ? int(rng() % unsigned(2 * maxJump + 1)) - maxJump
                                             : int(rng() % 7) - 3;
            rows.append(std::clamp(rows.back() + jump, 0, height - 2));
        }
        return rows;
    };

    QTest::newRow("one point") << QVector<int> {5} << 3 << 40 << true;
    QTest::newRow("two points") << QVector<int> {5, 5} << 3 << 40 << true;
    QTest::newRow("every pair of unit steps")
        << steps(20, {0, 0, 1, 1, -1, -1, 0, 1, 0, -1, 1, -1, 0}) << 3 << 40 << true;
    QTest::newRow("descents and rises") << steps(5, {2, 3, 7, -2, -3, -9, 4, 4}) << 3 << 40 << true;
    QTest::newRow("flat after a steep descent") << steps(5, {4, 0, 5, 0, 11, 0}) << 3 << 40 << true;
    QTest::newRow("valleys of every kind")
        << steps(30, {2, -1, 2, -2, 1, -1, 1, -2, 0, -1, 0, -3, 0, -5, 5, -5, 4, -6, 6, -4}) << 3
        << 60 << true;
    QTest::newRow("valley after a rise")
        << steps(30, {-3, 0, -3, -2, 1, -2, -2, 0, 0, -4}) << 3 << 40 << true;
    QTest::newRow("final rise of two after a descent") << steps(10, {3, -2}) << 3 << 40 << true;
    QTest::newRow("final rise of two after a diagonal") << steps(10, {1, -2}) << 3 << 40 << true;
    // Long steps whose 16.16 stepping ends short of, on, or just past a column.
    QTest::newRow("long descent, last segment") << steps(5, {220}) << 3 << 240 << true;
    QTest::newRow("descent of 385 rows, last segment") << steps(5, {385}) << 3 << 400 << true;
    QTest::newRow("deep valley, long rise") << steps(10, {290, -279}) << 3 << 320 << true;
    QTest::newRow("valley, rise of 511 rows") << steps(10, {520, -511}) << 3 << 540 << true;
    QTest::newRow("valley, rise of 330 rows") << steps(10, {340, -330}) << 3 << 360 << true;
    QTest::newRow("steps of up to 3000 rows")
        << steps(3005, {-3000, 2999, -1, 1, -2998, 3000}) << 3 << 3010 << true;
    QTest::newRow("steep to the top and bottom rows")
        << steps(20, {-20, 39, 0, -39, 39}) << 0 << 40 << true;
    QTest::newRow("last column of the image") << QVector<int> {3, 9, 4} << 10 << 40 << true;
    QTest::newRow("random walk, small jumps") << walk(7, 4000, 1, 40) << 2 << 40 << true;
    QTest::newRow("random walk, jumps of 30") << walk(8, 2000, 30, 80) << 2 << 80 << true;
    QTest::newRow("random walk, jumps of 600") << walk(9, 2000, 600, 700) << 2 << 700 << true;
    QTest::newRow("step of 3001 rows") << steps(3005, {-3001}) << 3 << 3010 << false;
    QTest::newRow("row above the image") << QVector<int> {0, -1, 0} << 3 << 40 << false;
    QTest::newRow("row below the image") << QVector<int> {39, 40} << 3 << 40 << false;
    QTest::newRow("valley's extra pixel below the image") << steps(30, {9, -9}) << 3 << 40 << false;
    QTest::newRow("column left of the image") << QVector<int> {5, 5, 5} << -1 << 40 << false;
    QTest::newRow("column right of the image") << QVector<int> {5, 5, 5} << 11 << 40 << false;
}

// The dotted curves set straight into the frame are the pixels the painter draws for the same
// polyline; polylines the rules do not cover are refused untouched.
void tst_PaintEquality::dottedCurveMatchesPainter()
{
    QFETCH(QVector<int>, rows);
    QFETCH(int, left);
    QFETCH(int, height);
    QFETCH(bool, direct);
    const int n = int(rows.size());
    QImage painted(n + 10, height, QImage::Format_RGB32);
    painted.fill(0xFF808080u);
    QImage set = painted;
    const QImage untouched = painted;
    {
        QPainter painter(&painted);
        painter.setPen(VorlaQtGui::Detail::curvePen());
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QBrush(Qt::black, Qt::SolidPattern));
        std::vector<QPoint> points;
        for (int i = 0; i < n; ++i)
            points.emplace_back(left + i, rows[i]);
        painter.drawPolyline(points.data(), n);
    }
    QCOMPARE(VorlaQtGui::Detail::setDottedCurve(set, left, rows.constData(), n), direct);
    const QString fault = difference(set, direct ? painted : untouched);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_PaintEquality::rowKernelsMatchScalarRules_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("strays"); // samples outside [0, 1], NaN and infinities among them

    // Every instruction set the processor has, down to plain scalar code.
    static const int available = VorlaQtGui::Detail::rowKernelLevel();
    const char *const levels[] = {"scalar", "sse2", "avx2", "avx512"};
    for (int level = 0; level <= available; ++level) {
        for (int n : {1, 3, 4, 7, 8, 9, 15, 17, 390}) {
            for (bool strays : {false, true})
                QTest::addRow("%s n %d%s", levels[level], n, strays ? " strays" : "")
                    << level << n << strays;
        }
    }
}

// Each instruction-set form of the row kernels (on the test's own copy of them) against the
// scalar rule it stands for, at lengths that exercise the vector bodies and their tails.
void tst_PaintEquality::rowKernelsMatchScalarRules()
{
    using namespace VorlaQtGui::Detail;
    QFETCH(int, level);
    QFETCH(int, n);
    QFETCH(bool, strays);
    limitRowKernels(level);
    QCOMPARE(rowKernelLevel(), level);

    std::mt19937 random(std::uint32_t(97 * n + level + (strays ? 1000 : 0)));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double strayValues[] = {-0.0, 1.0, 0.5, 1.5, -0.25, NaN, Inf, -Inf, 1e300, 6.0 / 6.0};
    // What the sampling may give besides [0, 1] itself: a signed zero and an ulp beyond.
    const double nearUnit[] = {-0.0, std::nextafter(0.0, -1.0), std::nextafter(1.0, 2.0), 1.0};
    const auto sample = [&]() {
        if (strays && random() % 3 == 0)
            return strayValues[random() % 10];
        if (random() % 9 == 0)
            return nearUnit[random() % 4];
        // Sector edges and exact halves now and then.
        if (random() % 5 == 0)
            return (random() % 13) / 12.0;
        return unit(random);
    };
    const std::size_t count = std::size_t(n);
    for (int round = 0; round < 20; ++round) {
        std::vector<double> planes(5 * count);
        for (double &v : planes)
            v = sample();
        const double *a = planes.data();
        const double *b = a + count;
        const double *c = b + count;
        const double *alpha = c + count;
        for (const bool withAlpha : {false, true}) {
            const double *al = withAlpha ? alpha : nullptr;
            std::vector<unsigned int> got(count);
            packRgbRow(got.data(), a, b, c, al, n, !strays);
            for (int i = 0; i < n; ++i) {
                const unsigned int want
                    = packArgb(al ? sampleToByte(al[i]) : 0xFFu, sampleToByte(a[i]),
                               sampleToByte(b[i]), sampleToByte(c[i]));
                QCOMPARE(got[std::size_t(i)], want);
            }
            packHsvRow(got.data(), a, b, c, al, n, !strays);
            for (int i = 0; i < n; ++i) {
                const unsigned int want = ((al ? sampleToByte(al[i]) : 0xFFu) << 24)
                    | referenceHueToRgb(a[i], b[i], c[i]);
                QCOMPARE(got[std::size_t(i)], want);
            }
        }
        // Sweeps over chroma planes within 0 .. 383, as the HSV boxes give them.
        std::vector<double> chroma(3 * count);
        for (double &v : chroma)
            v = strays ? unit(random) * 2000 - 1000 : unit(random) * 383;
        const Lightness k = lightness(round % 4 == 0 ? 0.5 : unit(random));
        std::vector<unsigned int> got(count);
        sweepRow(got.data(), chroma.data(), chroma.data() + count, chroma.data() + 2 * count, n,
                 k.offset, k.scale);
        for (int i = 0; i < n; ++i) {
            const HueChroma h = {chroma[std::size_t(i)], chroma[count + std::size_t(i)],
                                 chroma[2 * count + std::size_t(i)]};
            QCOMPARE(got[std::size_t(i)], 0xFF000000u | applyLightness(h, k));
        }
        // Straight pieces, from the start of a run and from deep inside a long one.
        std::vector<double> run(count);
        const double v0 = unit(random);
        const double dv = unit(random) - v0;
        const qint64 m = qint64(n) + qint64(random() % 1000);
        const qint64 j0 = round % 2 ? 0 : m - n;
        linearRun(run.data(), n, v0, dv, double(m), j0);
        for (int i = 0; i < n; ++i) {
            const double want = v0 + double(j0 + i) * dv / double(m);
            QVERIFY(std::memcmp(&run[std::size_t(i)], &want, sizeof(double)) == 0);
        }
        // Constant pieces, each sample the value's very bits (a negative zero or a NaN too).
        const double fill = strays ? strayValues[std::size_t(round) % 10] : unit(random);
        fillRun(run.data(), n, fill);
        for (int i = 0; i < n; ++i)
            QVERIFY(std::memcmp(&run[std::size_t(i)], &fill, sizeof(double)) == 0);
    }
}

void tst_PaintEquality::cleanupTestCase()
{
    VorlaQtGui::Detail::limitRowKernels(3);
}

QTEST_MAIN(tst_PaintEquality)
#include "tst_paintequality.moc"
