// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The rasterisation (Gradient::fillGradient, the curve sampling and the hue conversion) against
// its plain steps written out one value at a time, bit for bit, at every level of the row kernels
// that the machine has.

#include "painttestsupport.h"
#include "reference_renderer.h"

#include "hue_p.h"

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

} // namespace

class tst_Rasterisation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hueConversionMatchesPlainSteps();
    void rasterisationMatchesPlainSteps_data();
    void rasterisationMatchesPlainSteps();
    void cleanupTestCase();
};

// The hue conversion, split into parts that painting hoists out of its loops, against its steps
// written out in one piece: a grid over [0, 1] with the sector edges, and values outside.
void tst_Rasterisation::hueConversionMatchesPlainSteps()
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
                const unsigned int got = VorlaQtGui::Detail::lightnessHsvToRgb(h, s, l);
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

void tst_Rasterisation::rasterisationMatchesPlainSteps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("level"); // of the row kernels

    // Kinds: 0 random curves in the unit square, 1 single nodes outside [0, 1] (copied
    // unclamped), 2 nodes out of order and outside the square, 3 sector edges of the hue and
    // the value's halfway point, 4 few nodes close together (short runs).
    const char *const kinds[] = {"random", "unclamped", "disorderly", "edges", "dense"};
    for (int level = VorlaQtGui::Detail::detectedRowKernelLevel(); level >= 0; --level) {
        for (int kind = 0; kind < 5; ++kind) {
            for (int mode = 0; mode < 4; ++mode) {
                for (int n : {1, 2, 3, 5, 8, 9, 31, 390, 1001, 4096}) {
                    QTest::addRow("%s %s %s%s n %d", kernelLevelName(level), kinds[kind],
                                  (mode & 1) ? "hsv" : "rgb", (mode & 2) ? " alpha" : "", n)
                        << kind << bool(mode & 1) << bool(mode & 2) << n << level;
                }
            }
        }
    }
}

// Gradient::fillGradient and the curve sampling, with their row kernels, against the plain steps:
// the same samples and pixels, bit for bit, and no write outside the n entries.
void tst_Rasterisation::rasterisationMatchesPlainSteps()
{
    QFETCH(int, kind);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(int, n);
    QFETCH(int, level);
    VorlaQtGui::Detail::limitRowKernels(level);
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

void tst_Rasterisation::cleanupTestCase()
{
    VorlaQtGui::Detail::limitRowKernels(VorlaQtGui::Detail::detectedRowKernelLevel());
}

QTEST_MAIN(tst_Rasterisation)
#include "tst_rasterisation.moc"
