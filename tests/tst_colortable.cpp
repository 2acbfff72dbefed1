// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The colour tables of gradients (entries at i / (n - 1), from one dense sampling) and maps.
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradienttext.h>

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

Gradient gradientOf(bool hsv, const QString &text)
{
    Gradient gradient(hsv);
    VorlaQtGui::readGradientText(text).applyTo(gradient);
    return gradient;
}

// The gradient's colour table as pixels 0xAARRGGBB.
std::vector<unsigned int> colorPixels(const Gradient &gradient, int n, bool alpha)
{
    std::vector<unsigned int> pixels;
    for (const VorlaQtGui::ColorRgba &c : VorlaQtGui::colorTable(gradient, n, alpha))
        pixels.push_back(c.toArgb());
    return pixels;
}

// The largest difference of one 8-bit component of two pixels.
int componentDistance(unsigned int a, unsigned int b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int(a >> shift & 0xFFu) - int(b >> shift & 0xFFu)));
    return worst;
}

struct GradientCase
{
    const char *name;
    Gradient gradient;
    bool alpha;
};

std::vector<GradientCase> gradientCases()
{
    return {
        {"rgb ramp", gradientOf(false, QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0.5;1")), false},
        {"heat",
         gradientOf(false,
                    QStringLiteral("0;0;0.4;1;1;1#0;0;0.35;0;0.75;1;1;1#0;0;0.7;0;1;1#0.5;1")),
         false},
        {"hsv rainbow",
         gradientOf(true, QStringLiteral("0;0;0.02;0.015;0.98;0.735;1;0.75#0.5;1#0.5;0.5#0.5;1")),
         false},
        {"alpha ramp", gradientOf(false, QStringLiteral("0;0.2;1;0.8#0.5;0.5#0;1;1;0#0;0;1;1")),
         true},
    };
}

void addGradientRows()
{
    QTest::addColumn<Gradient>("gradient");
    QTest::addColumn<bool>("alpha");
    for (const GradientCase &c : gradientCases())
        QTest::newRow(c.name) << c.gradient << c.alpha;
}

} // namespace

Q_DECLARE_METATYPE(Gradient)

class TestColorTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesTheDenseSampling_data();
    void matchesTheDenseSampling();
    void samePositionSameColour_data() { addGradientRows(); }
    void samePositionSameColour();
    void unroundedRoundsToTheTable_data();
    void unroundedRoundsToTheTable();
    void endsOfARamp();
    void sizes();
};

void TestColorTable::matchesTheDenseSampling_data()
{
    QTest::addColumn<Gradient>("gradient");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("n");
    for (const GradientCase &c : gradientCases()) {
        for (const int n : {2, 3, 4, 16, 64, 256, 257, 1000, 4099, 65535, 65536})
            QTest::addRow("%s, %d entries", c.name, n) << c.gradient << c.alpha << n;
    }
}

// Entry i against the pixel of a 65536-pixel rasterisation whose position (j / 65536) lies
// nearest to i / (n - 1); the last pixel stands for position 1.
void TestColorTable::matchesTheDenseSampling()
{
    QFETCH(Gradient, gradient);
    QFETCH(bool, alpha);
    QFETCH(int, n);
    const int denseSize = 65536;
    std::vector<unsigned int> dense(denseSize);
    gradient.fillGradient(dense.data(), denseSize, nullptr, alpha);

    const std::vector<VorlaQtGui::ColorRgba> colours = VorlaQtGui::colorTable(gradient, n, alpha);
    const std::vector<unsigned int> table = colorPixels(gradient, n, alpha);
    QCOMPARE(table.size(), std::size_t(n));
    for (int i = 0; i < n; ++i) {
        // Every entry is a pixel's colour exactly.
        QCOMPARE(VorlaQtGui::ColorRgba::fromArgb(table[std::size_t(i)]), colours[std::size_t(i)]);
        const double position = double(i) / (n - 1);
        const int j = std::min(denseSize - 1, int(std::lround(position * denseSize)));
        const unsigned int expected = dense[std::size_t(j)];
        const unsigned int got = table[std::size_t(i)];
        if (componentDistance(got, expected) > 1)
            QFAIL(qPrintable(QStringLiteral("entry %1: %2, the dense sampling has %3 there")
                                 .arg(i)
                                 .arg(got, 8, 16, QLatin1Char('0'))
                                 .arg(expected, 8, 16, QLatin1Char('0'))));
        if (!alpha)
            QCOMPARE(got >> 24, 255u);
    }
}

void TestColorTable::samePositionSameColour()
{
    QFETCH(Gradient, gradient);
    QFETCH(bool, alpha);
    // Position 1/2 is entry k of a (2k + 1)-entry table, position 1/4 entry k of a (4k + 1)-entry
    // table, whatever k.
    const std::vector<unsigned int> reference = colorPixels(gradient, 5, alpha);
    for (const int k : {1, 2, 3, 64, 1000, 16383}) {
        const std::vector<unsigned int> halves = colorPixels(gradient, 2 * k + 1, alpha);
        QCOMPARE(halves[std::size_t(k)], reference[2]);
        const std::vector<unsigned int> quarters = colorPixels(gradient, 4 * k + 1, alpha);
        QCOMPARE(quarters[std::size_t(k)], reference[1]);
        QCOMPARE(quarters.front(), reference.front());
        QCOMPARE(quarters.back(), reference.back());
    }
}

void TestColorTable::unroundedRoundsToTheTable_data()
{
    QTest::addColumn<Gradient>("gradient");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("n");
    for (const GradientCase &c : gradientCases()) {
        for (const int n : {2, 256, 1000})
            QTest::addRow("%s, %d entries", c.name, n) << c.gradient << c.alpha << n;
    }
}

// The unrounded colours lie within half a code of the table's entries (and the little that the
// table's dense sampling moves an entry), so that they round to them, but at a tie (a component
// the rasteriser makes a whole code exactly); at position 1, which the table takes from the last
// pixel of its sampling, within a code. They are not whole codes themselves.
void TestColorTable::unroundedRoundsToTheTable()
{
    QFETCH(Gradient, gradient);
    QFETCH(bool, alpha);
    QFETCH(int, n);
    const std::vector<VorlaQtGui::ColorRgba> unrounded
        = VorlaQtGui::unroundedColorTable(gradient, n, alpha);
    const std::vector<unsigned int> table = colorPixels(gradient, n, alpha);
    QCOMPARE(unrounded.size(), table.size());
    int between = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const VorlaQtGui::ColorRgba &c = unrounded[i];
        const VorlaQtGui::ColorRgba entry = VorlaQtGui::ColorRgba::fromArgb(table[i]);
        const double u[] = {c.r, c.g, c.b, c.a}, t[] = {entry.r, entry.g, entry.b, entry.a};
        for (int k = 0; k < 4; ++k) {
            QVERIFY2(std::fabs(u[k] - t[k]) * 255 <= (i + 1 < table.size() ? 0.52 : 1.0),
                     qPrintable(QStringLiteral("entry %1, component %2: %3, the table has %4")
                                    .arg(i)
                                    .arg(k)
                                    .arg(u[k] * 255)
                                    .arg(t[k] * 255)));
            between += std::fabs(u[k] * 255 - std::round(u[k] * 255)) > 1e-6;
        }
        if (!alpha)
            QCOMPARE(c.a, 1.0);
    }
    if (n > 2)
        QVERIFY(between > n);
}

void TestColorTable::endsOfARamp()
{
    // Red runs from 0 at the left end to 1 at the right end; position 1 is the right end, not the
    // start of the next period.
    const Gradient ramp = gradientOf(false, QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"));
    const std::vector<unsigned int> table = colorPixels(ramp, 2, false);
    QCOMPARE(table.size(), std::size_t(2));
    QCOMPARE(table[0], 0xFF000000u);
    QCOMPARE(table[1], 0xFFFFFFFFu);
}

void TestColorTable::sizes()
{
    const Gradient ramp = gradientOf(false, QStringLiteral("0;0;1;1#0.5;0.5#0;1;1;0#0.5;0.3"));
    QVERIFY(colorPixels(ramp, 0, false).empty());
    QVERIFY(VorlaQtGui::unroundedColorTable(ramp, 0, false).empty());
    QVERIFY(colorPixels(ramp, -3, false).empty());
    const std::vector<unsigned int> one = colorPixels(ramp, 1, true);
    QCOMPARE(one.size(), std::size_t(1));
    QCOMPARE(one[0], colorPixels(ramp, 9, true).front());
    // Alpha 0.3 gives 0.3 * 255.99 = 76.8, truncated.
    QCOMPARE(one[0] >> 24, 76u);
    for (const unsigned int pixel : colorPixels(ramp, 300, false))
        QCOMPARE(pixel >> 24, 255u);
    // More entries than dense samples: every entry still in order along the gradient.
    const std::vector<unsigned int> many = colorPixels(ramp, 100000, false);
    QCOMPARE(many.size(), std::size_t(100000));
    for (std::size_t i = 1; i < many.size(); ++i)
        QVERIFY(((many[i] >> 16) & 0xFFu) >= ((many[i - 1] >> 16) & 0xFFu));
    QCOMPARE(many.back(), colorPixels(ramp, 2, false).back());
}

QTEST_GUILESS_MAIN(TestColorTable)
#include "tst_colortable.moc"
