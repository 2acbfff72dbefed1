// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Gradient: channel curves rasterised into 0xAARRGGBB pixels, in RGB and HSV mode.
#include <vorlaqtgui/gradient.h>

#include "modeltestsupport.h"

#include <QVector>
#include <QtTest>

#include <climits>
#include <cmath>
#include <type_traits>
#include <vector>

// Checks how fillGradient turns four channel curves into packed pixels, how it treats the caller's
// sample buffer, and that invert mirrors the colour curves but not alpha. Expected pixels come
// from tables fed through single-node gradients, from sampling the curves separately, or from
// refilling one pixel at a time. Output arrays sit inside Guarded buffers prefilled with a
// sentinel, so a write before, after or into a part that must stay alone shows up as a changed
// entry. Curves with NaN, infinite or unordered nodes are held only to that memory rule, not to
// pixel values.
static_assert(!std::is_convertible<bool, Gradient>::value, "Gradient(bool) must be explicit");
// It takes both assertions to pin an explicit constructor: the first would also hold if there were
// no such constructor, and this one would also hold for an implicit one.
static_assert(std::is_constructible<Gradient, bool>::value, "Gradient(bool) must exist");

namespace {

using namespace ModelTest;

// A gradient whose channels are single nodes, so every sample is exactly the given value.
Gradient levels(bool hsv, double c0, double c1, double c2, double c3)
{
    Gradient g(hsv);
    // In HSV mode the same four slots are hue, saturation, lightness and alpha.
    const double values[4] = {c0, c1, c2, c3};
    for (int k = 0; k < 4; ++k)
        g.channels[k].nodes = {Spline::Coord {0.5, values[k]}};
    return g;
}

// An array with guard entries on both sides, prefilled with a sentinel.
template<typename T>
class Guarded
{
public:
    // An overrun is noticed only within 16 entries of either end. With a count of 3 the vector has
    // 35 entries: guards at 0..15, the caller's at 16..18, guards at 19..34.
    static constexpr int guard = 16;

    // A count of zero or below leaves just the two guard zones, so data() still points into the
    // vector.
    Guarded(int count, T fill)
        : n(count > 0 ? count : 0)
        , sentinel(fill)
        , buffer(std::size_t(this->n + 2 * guard), sentinel)
    { }

    T *data() { return buffer.data() + guard; }
    // The index is relative to data(), so -16 up to n + 15 stays inside the vector and the guards
    // can be read too.
    T operator[](int i) const { return buffer[std::size_t(i + guard)]; }

    bool guardsIntact() const
    {
        // Comparison is by ==, so the sentinel must equal itself; with NaN each guard would look
        // overwritten.
        for (int i = 0; i < guard; ++i) {
            if (!(buffer[std::size_t(i)] == sentinel)
                || !(buffer[std::size_t(n + guard + i)] == sentinel))
                return false;
        }
        return true;
    }
    // Covers the half-open range from..to-1. A write that happens to store the sentinel's own
    // value goes unnoticed.
    bool untouched(int from, int to) const
    {
        for (int i = from; i < to; ++i) {
            if (!((*this)[i] == sentinel))
                return false;
        }
        return true;
    }

    // n and sentinel must stay declared before buffer: members are initialised in declaration
    // order, and the buffer's size and fill are taken from them.
    const int n;
    const T sentinel;

private:
    std::vector<T> buffer;
};

const unsigned int pixelSentinel = 0x12345678u;
const double sampleSentinel = -7.0;

// Pads to eight digits so that a failed comparison shows the bytes in place: 0x0F3F7FBF prints as
// 0x0f3f7fbf, where a plain unsigned comparison would print decimals.
QString hex(unsigned int v)
{
    return QStringLiteral("0x%1").arg(v, 8, 16, QLatin1Char('0'));
}

} // namespace

// Qt Test runs each slot that has a partner named with _data once for each row of that partner;
// only construction runs without rows.
class TestGradient : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void rgbPixel_data();
    void rgbPixel();
    void hsvPixel_data();
    void hsvPixel();
    void emptyCurves_data();
    void emptyCurves();
    void callerSampleBuffer_data();
    void callerSampleBuffer();
    void nonPositiveCountWritesNothing_data();
    void nonPositiveCountWritesNothing();
    void invertLeavesAlpha_data();
    void invertLeavesAlpha();
    void invalidCurvesStayInsideArrays_data();
    void invalidCurvesStayInsideArrays();
};

void TestGradient::construction()
{
    const Gradient rgb;
    QVERIFY(!rgb.isHsv);
    const Gradient hsv(true);
    QVERIFY(hsv.isHsv);
    QVERIFY(!Gradient(false).isHsv);
    // A new gradient has four curves without nodes, which is the state that emptyCurves
    // rasterises.
    for (int k = 0; k < 4; ++k)
        QVERIFY(rgb.channels[k].nodes.empty() && hsv.channels[k].nodes.empty());
}

void TestGradient::rgbPixel_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("a");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<uint>("pixel");

    QTest::newRow("black, opaque without alpha")
        << 0.0 << 0.0 << 0.0 << 0.0 << false << 0xFF000000u;
    QTest::newRow("black, transparent") << 0.0 << 0.0 << 0.0 << 0.0 << true << 0x00000000u;
    QTest::newRow("white without alpha") << 1.0 << 1.0 << 1.0 << 0.0 << false << 0xFFFFFFFFu;
    QTest::newRow("white with alpha") << 1.0 << 1.0 << 1.0 << 1.0 << true << 0xFFFFFFFFu;
    // Scaling truncates: 0.5 × 255.99 = 127.995 gives 0x7F and 0.25 × 255.99 = 63.9975 gives 0x3F.
    // Rounding to nearest would give 0x80 and 0x40.
    QTest::newRow("half, quarter, full") << 0.5 << 0.25 << 1.0 << 0.0 << false << 0xFF7F3FFFu;
    // 0.998 × 255.99 is about 255.48 and truncates to 255, while 0.998 × 255 is about 254.49 and
    // would give 0xFE.
    QTest::newRow("factor 255.99, not 255") << 0.998 << 0.0 << 0.0 << 0.0 << false << 0xFFFF0000u;
    // Four different levels give four different bytes, so two swapped channels cannot cancel out:
    // alpha 0x0F, red 0x3F, green 0x7F, blue 0xBF.
    QTest::newRow("byte positions") << 0.25 << 0.5 << 0.75 << 0.0625 << true << 0x0F3F7FBFu;
    QTest::newRow("alpha channel ignored without alpha")
        << 0.0 << 0.0 << 0.0 << 0.2 << false << 0xFF000000u;
    // Blue stays at 0xFF under half alpha: the colour is not premultiplied.
    QTest::newRow("alpha half") << 0.0 << 0.0 << 1.0 << 0.5 << true << 0x7F0000FFu;
}

void TestGradient::rgbPixel()
{
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    QFETCH(double, a);
    QFETCH(bool, alpha);
    QFETCH(uint, pixel);
    const Gradient grad = levels(false, r, g, b, a);
    Guarded<unsigned int> pixels(3, pixelSentinel);
    grad.fillGradient(pixels.data(), 3, nullptr, alpha);
    QVERIFY(pixels.guardsIntact());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(hex(pixels[i]), hex(pixel));
}

void TestGradient::hsvPixel_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    // The rows treat the third channel as HSL lightness, although the flag says HSV: 0 is black,
    // 0.5 the pure colour and 1 white.
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("a");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<uint>("pixel");

    QTest::newRow("red") << 0.0 << 1.0 << 0.5 << 0.0 << false << 0xFFFF0000u;
    // 1 × 6 = 6 is one past the last sector, 5, so the hue has to wrap round to red.
    QTest::newRow("hue 1 is red") << 1.0 << 1.0 << 0.5 << 0.0 << false << 0xFFFF0000u;
    // 0.5 × 6 = 3 with no remainder: green, the falling component of sector 3, is still full here
    // and is down to 191 a quarter of a sector later.
    QTest::newRow("cyan, odd sector at its start")
        << 0.5 << 1.0 << 0.5 << 0.0 << false << 0xFF00FFFFu;
    // A quarter into each sector: the rising component is 63, the falling one 191.
    QTest::newRow("sector 0") << 0.25 / 6 << 1.0 << 0.5 << 0.0 << false << 0xFFFF3F00u;
    QTest::newRow("sector 1") << 1.25 / 6 << 1.0 << 0.5 << 0.0 << false << 0xFFBFFF00u;
    QTest::newRow("sector 2") << 2.25 / 6 << 1.0 << 0.5 << 0.0 << false << 0xFF00FF3Fu;
    QTest::newRow("sector 3") << 3.25 / 6 << 1.0 << 0.5 << 0.0 << false << 0xFF00BFFFu;
    QTest::newRow("sector 4") << 4.25 / 6 << 1.0 << 0.5 << 0.0 << false << 0xFF3F00FFu;
    QTest::newRow("sector 5") << 5.25 / 6 << 1.0 << 0.5 << 0.0 << false << 0xFFFF00BFu;
    // With saturation 0 the hue must not tint the result. Level 0.5 gives 128 here but 127 in the
    // RGB table, so the two modes cannot share one scaling.
    QTest::newRow("grey 128 at l = 0.5") << 0.3 << 0.0 << 0.5 << 0.0 << false << 0xFF808080u;
    QTest::newRow("grey 191 at l = 0.75") << 0.7 << 0.0 << 0.75 << 0.0 << false << 0xFFBFBFBFu;
    QTest::newRow("black at l = 0") << 0.3 << 1.0 << 0.0 << 0.0 << false << 0xFF000000u;
    QTest::newRow("white at l = 1") << 0.3 << 1.0 << 1.0 << 0.0 << false << 0xFFFFFFFFu;
    // Below 0.5 the strongest component shrinks, here to half; above it, as in the next row, the
    // weakest ones rise towards white instead.
    QTest::newRow("dark red") << 0.0 << 1.0 << 0.25 << 0.0 << false << 0xFF7F0000u;
    QTest::newRow("light red") << 0.0 << 1.0 << 0.75 << 0.0 << false << 0xFFFF7F7Fu;
    QTest::newRow("half saturated red") << 0.0 << 0.5 << 0.5 << 0.0 << false << 0xFFBF4040u;
    QTest::newRow("alpha from channel 3") << 0.0 << 1.0 << 0.5 << 0.5 << true << 0x7FFF0000u;
    // Fully transparent pixels keep their colour bits, so comparing whole pixels checks the colour
    // as well.
    QTest::newRow("alpha 0") << 0.5 << 1.0 << 0.5 << 0.0 << true << 0x0000FFFFu;
}

void TestGradient::hsvPixel()
{
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, l);
    QFETCH(double, a);
    QFETCH(bool, alpha);
    QFETCH(uint, pixel);
    const Gradient grad = levels(true, h, s, l, a);
    Guarded<unsigned int> pixels(3, pixelSentinel);
    grad.fillGradient(pixels.data(), 3, nullptr, alpha);
    QVERIFY(pixels.guardsIntact());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(hex(pixels[i]), hex(pixel));
}

void TestGradient::emptyCurves_data()
{
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<uint>("pixel");

    // A curve without nodes counts as level 0: black in both modes, since HSV lightness is 0 too,
    // and transparent once alpha is used.
    QTest::newRow("rgb") << false << false << 0xFF000000u;
    QTest::newRow("rgb, alpha") << false << true << 0x00000000u;
    QTest::newRow("hsv") << true << false << 0xFF000000u;
    QTest::newRow("hsv, alpha") << true << true << 0x00000000u;
}

void TestGradient::emptyCurves()
{
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(uint, pixel);
    const Gradient grad(hsv);
    const int n = 50;
    Guarded<unsigned int> pixels(n, pixelSentinel);
    grad.fillGradient(pixels.data(), n, nullptr, alpha);
    QVERIFY(pixels.guardsIntact());
    for (int i = 0; i < n; ++i)
        QCOMPARE(hex(pixels[i]), hex(pixel));
}

void TestGradient::callerSampleBuffer_data()
{
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");

    QTest::newRow("rgb") << false << false;
    QTest::newRow("rgb, alpha") << false << true;
    QTest::newRow("hsv") << true << false;
    QTest::newRow("hsv, alpha") << true << true;
}

void TestGradient::callerSampleBuffer()
{
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    const int n = 37;
    Gradient grad(hsv);
    grad.channels[0] = makeSpline(Flat {0.1, 0.9, 0.6, 0.1});
    grad.channels[1] = makeSpline(Flat {0, 0.2, 1, 1});
    grad.channels[2] = makeSpline(Flat {0.3, 0.5, 0.35, 1, 0.8, 0});
    grad.channels[3] = makeSpline(Flat {0.5, 0, 0.9, 0.7});

    Guarded<unsigned int> pixels(n, pixelSentinel);
    Guarded<double> samples(4 * n, sampleSentinel);
    grad.fillGradient(pixels.data(), n, samples.data(), alpha);
    QVERIFY(pixels.guardsIntact());
    QVERIFY(samples.guardsIntact());
    // Intact guards would also be found if nothing had been written; this requires that at least
    // one pixel was.
    QVERIFY(!pixels.untouched(0, n));

    // Block k holds channel k's samples; without alpha the fourth block is left alone.
    const int blocks = alpha ? 4 : 3;
    // The sample of channel k at pixel i is at k × n + i: for n = 37, entry 5 of channel 2 is
    // samples[79]. The reference comes from the channel's own generateSpline with the same count.
    for (int k = 0; k < blocks; ++k) {
        std::vector<double> own(std::size_t(n), sampleSentinel);
        grad.channels[k].generateSpline(own.data(), n);
        for (int i = 0; i < n; ++i)
            QCOMPARE(samples[k * n + i], own[std::size_t(i)]);
    }
    // The buffer has room for four blocks even without alpha, so a stray fourth block would land
    // in entries 111..147 and be seen here.
    if (!alpha)
        QVERIFY(samples.untouched(3 * n, 4 * n));

    // Pixel i depends on entry i of each block only, as if those were the curves' levels.
    for (int i = 0; i < n; ++i) {
        // Without alpha the fourth block still holds the sentinel -7, so 0.0 is passed in its
        // place.
        const Gradient single = levels(hsv, samples[i], samples[n + i], samples[2 * n + i],
                                       alpha ? samples[3 * n + i] : 0.0);
        unsigned int expected = 0;
        single.fillGradient(&expected, 1, nullptr, alpha);
        QCOMPARE(hex(pixels[i]), hex(expected));
    }

    // Without a buffer of the caller's the same pixels come out.
    Guarded<unsigned int> scratchPixels(n, pixelSentinel);
    grad.fillGradient(scratchPixels.data(), n, nullptr, alpha);
    QVERIFY(scratchPixels.guardsIntact());
    for (int i = 0; i < n; ++i)
        QCOMPARE(hex(scratchPixels[i]), hex(pixels[i]));
}

void TestGradient::nonPositiveCountWritesNothing_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("alpha");

    // INT_MIN is the extreme case: a size such as 4 × n, worked out in int before the count is
    // checked, would overflow.
    for (int n : {0, -1, INT_MIN}) {
        QTest::addRow("n=%d", n) << n << false;
        QTest::addRow("n=%d, alpha", n) << n << true;
    }
}

void TestGradient::nonPositiveCountWritesNothing()
{
    QFETCH(int, n);
    QFETCH(bool, alpha);
    const Gradient grad = levels(false, 0.5, 0.5, 0.5, 0.5);
    // Both arrays have real room, four pixels and four blocks of four samples, so a wrongly
    // written entry is found by untouched() as well as by the guards.
    Guarded<unsigned int> pixels(4, pixelSentinel);
    Guarded<double> samples(16, sampleSentinel);
    grad.fillGradient(pixels.data(), n, samples.data(), alpha);
    grad.fillGradient(pixels.data(), n, nullptr, alpha);
    QVERIFY(pixels.guardsIntact() && pixels.untouched(0, 4));
    QVERIFY(samples.guardsIntact() && samples.untouched(0, 16));
}

void TestGradient::invertLeavesAlpha_data()
{
    QTest::addColumn<bool>("hsv");
    QTest::newRow("rgb") << false;
    QTest::newRow("hsv") << true;
}

void TestGradient::invertLeavesAlpha()
{
    QFETCH(bool, hsv);
    Gradient grad(hsv);
    grad.channels[0] = makeSpline(Flat {0, 0.1, 0.25, 0.5});
    grad.channels[1] = makeSpline(Flat {0.5, 0.3});
    grad.channels[2] = makeSpline(Flat {0.125, 0, 0.5, 1, 1, 0.5});
    grad.channels[3] = makeSpline(Flat {0, 1, 0.25, 0});

    // invert works in place, so the curves to compare with have to be copied first.
    const Gradient before = grad;
    grad.invert();
    QCOMPARE(grad.isHsv, hsv);
    // Only the three colour curves are expected to turn round, each exactly as Spline::invert
    // turns a copy of it.
    for (int k = 0; k < 3; ++k) {
        Spline mirrored = before.channels[k];
        mirrored.invert();
        QVERIFY(grad.channels[k] == mirrored);
    }
    QVERIFY(grad.channels[3] == before.channels[3]);
    // If Spline::invert did nothing, the comparisons above would still pass; this one would not.
    QVERIFY(grad.channels[0] != before.channels[0]);
}

void TestGradient::invalidCurvesStayInsideArrays_data()
{
    QTest::addColumn<Flat>("curve");

    // The lists are x, y pairs, so this row has nodes at x = 0.8, 0.2 and 0.5.
    QTest::newRow("out of x order") << Flat {0.8, 0.2, 0.2, 0.9, 0.5, 0.5};
    QTest::newRow("negative x") << Flat {-0.3, 0.4, 0.5, 0.5};
    QTest::newRow("huge") << Flat {-1e300, 0.2, 1e300, 0.8};
    QTest::newRow("huge single y") << Flat {0.5, 1e300};
    QTest::newRow("negative single y") << Flat {0.5, -3.5};
    QTest::newRow("nan single y") << Flat {0.5, NaN};
    QTest::newRow("nan") << Flat {0.2, NaN, NaN, 0.5, 0.8, 0.1};
    QTest::newRow("infinities") << Flat {-Inf, Inf, 0.5, -Inf, Inf, 0.5};
}

void TestGradient::invalidCurvesStayInsideArrays()
{
    QFETCH(Flat, curve);
    for (bool hsv : {false, true}) {
        Gradient grad(hsv);
        for (int k = 0; k < 4; ++k)
            grad.channels[k] = makeSpline(curve);
        for (bool alpha : {false, true}) {
            for (int n : {1, 7, 300}) {
                // Kept in a named array because QVERIFY2 takes a plain character pointer, and
                // needed because one data row runs through twelve combinations.
                const QByteArray where = QStringLiteral("hsv %1, alpha %2, n %3")
                                             .arg(hsv)
                                             .arg(alpha)
                                             .arg(n)
                                             .toLatin1();
                Guarded<unsigned int> pixels(n, pixelSentinel);
                // Sized to exactly three blocks without alpha, unlike in callerSampleBuffer, so a
                // fourth block would run straight into the guard: for n = 300 it would start at
                // entry 900.
                Guarded<double> samples((alpha ? 4 : 3) * n, sampleSentinel);
                grad.fillGradient(pixels.data(), n, samples.data(), alpha);
                QVERIFY2(pixels.guardsIntact() && samples.guardsIntact(), where.constData());
                // The second call covers the path where the caller supplies no sample buffer.
                grad.fillGradient(pixels.data(), n, nullptr, alpha);
                QVERIFY2(pixels.guardsIntact(), where.constData());
            }
        }
    }
}

// Pixels are plain integers here, so a core application without a GUI is enough. The moc include
// below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestGradient)
#include "tst_gradient.moc"
