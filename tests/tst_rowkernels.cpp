// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Every instruction-set form of the row kernels, through the library's table of each level,
// against the scalar rules they stand for and entry for entry against the scalar table.

#include "painttestsupport.h"
#include "reference_renderer.h"

#include "hue_p.h"
#include "rowkernels_p.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class tst_RowKernels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowKernelsMatchScalarRules_data();
    void rowKernelsMatchScalarRules();
    void hueConversionOverAGrid_data();
    void hueConversionOverAGrid();
    void kernelsStayWithinTheirRows_data();
    void kernelsStayWithinTheirRows();
    void tablesHoldTheirOwnForms();
    void limitSteersTheTableInUse();
    void cleanupTestCase();
};

void tst_RowKernels::rowKernelsMatchScalarRules_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("strays"); // samples outside [0, 1], NaN and infinities among them

    // Every instruction set the processor has, down to plain scalar code.
    static const int available = VorlaQtGui::Detail::detectedRowKernelLevel();
    for (int level = 0; level <= available; ++level) {
        for (int n : {1, 2, 3, 4, 5, 7, 8, 9, 15, 17, 31, 33, 390}) {
            for (bool strays : {false, true})
                QTest::addRow("%s n %d%s", kernelLevelName(level), n, strays ? " strays" : "")
                    << level << n << strays;
        }
    }
}

// Each entry of a level's table against the scalar rule it stands for and against the scalar
// table's entry, at lengths that exercise the vector bodies and their tails.
void tst_RowKernels::rowKernelsMatchScalarRules()
{
    using namespace VorlaQtGui::Detail;
    QFETCH(int, level);
    QFETCH(int, n);
    QFETCH(bool, strays);
    const RowKernels &table = rowKernelsOfLevel(level);
    const RowKernels &scalar = rowKernelsOfLevel(0);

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
            std::vector<unsigned int> definition(count);
            table.packRgbRow(got.data(), a, b, c, al, n, !strays);
            scalar.packRgbRow(definition.data(), a, b, c, al, n, !strays);
            QCOMPARE(got, definition);
            for (int i = 0; i < n; ++i) {
                const unsigned int want
                    = packArgb(al ? sampleToByte(al[i]) : 0xFFu, sampleToByte(a[i]),
                               sampleToByte(b[i]), sampleToByte(c[i]));
                QCOMPARE(got[std::size_t(i)], want);
            }
            table.packHsvRow(got.data(), a, b, c, al, n, !strays);
            scalar.packHsvRow(definition.data(), a, b, c, al, n, !strays);
            QCOMPARE(got, definition);
            for (int i = 0; i < n; ++i) {
                const unsigned int want = ((al ? sampleToByte(al[i]) : 0xFFu) << 24)
                    | referenceHueToRgb(a[i], b[i], c[i]);
                QCOMPARE(got[std::size_t(i)], want);
            }
        }
        // The hue sectors of the HSV boxes, against hueSector and arrangeBySector.
        {
            std::vector<double> mid(count);
            std::vector<double> definitionMid(count);
            std::vector<unsigned int> masks(2 * count);
            std::vector<unsigned int> definitionMasks(2 * count);
            const bool allUnit
                = table.hueSectorRow(mid.data(), masks.data(), masks.data() + count, a, n);
            QCOMPARE(allUnit,
                     scalar.hueSectorRow(definitionMid.data(), definitionMasks.data(),
                                         definitionMasks.data() + count, a, n));
            QVERIFY(std::memcmp(mid.data(), definitionMid.data(), count * sizeof(double)) == 0);
            QCOMPARE(masks, definitionMasks);
            QCOMPARE(allUnit, std::all_of(a, a + n, [](double h) { return h >= 0.0 && h <= 1.0; }));
            for (std::size_t i = 0; i < count; ++i) {
                const HueSector sector = hueSector(a[i]);
                const double want = 255 * sector.f;
                QVERIFY(std::memcmp(&mid[i], &want, sizeof(double)) == 0);
                const HueChroma role = arrangeBySector(sector.sector, 2.0, 1.0, 0.0);
                const auto roleOf = [&](unsigned int byte) {
                    return (masks[i] & byte) ? 2.0 : (masks[count + i] & byte) ? 1.0 : 0.0;
                };
                QCOMPARE(roleOf(0xFF0000u), role.r);
                QCOMPARE(roleOf(0xFF00u), role.g);
                QCOMPARE(roleOf(0xFFu), role.b);
            }
        }
        // Sweeps over chroma planes within 0 .. 383, as the HSV boxes give them.
        std::vector<double> chroma(3 * count);
        for (double &v : chroma)
            v = strays ? unit(random) * 2000 - 1000 : unit(random) * 383;
        // Zeros of either sign, for a base of zero too.
        chroma[random() % chroma.size()] = -0.0;
        chroma[random() % chroma.size()] = 0.0;
        const Lightness k = lightness(round % 4 == 0 ? 0.5 : unit(random));
        std::vector<unsigned int> got(count);
        std::vector<unsigned int> definition(count);
        table.sweepRow(got.data(), chroma.data(), chroma.data() + count, chroma.data() + 2 * count,
                       n, k.offset, k.scale);
        scalar.sweepRow(definition.data(), chroma.data(), chroma.data() + count,
                        chroma.data() + 2 * count, n, k.offset, k.scale);
        QCOMPARE(got, definition);
        for (int i = 0; i < n; ++i) {
            const HueChroma h = {chroma[std::size_t(i)], chroma[count + std::size_t(i)],
                                 chroma[2 * count + std::size_t(i)]};
            QCOMPARE(got[std::size_t(i)], 0xFF000000u | applyLightness(h, k));
        }
        // Sweeps of planes of 255, a varying middle and 0, placed per column by a hue's sector
        // (every sector, 6 included), against sweepRow over the planes so placed.
        {
            std::vector<double> mid(count);
            std::vector<unsigned int> maxMask(count);
            std::vector<unsigned int> midMask(count);
            std::vector<double> placed(3 * count);
            const unsigned int bytes[3] = {0xFF0000u, 0xFF00u, 0xFFu};
            for (std::size_t i = 0; i < count; ++i) {
                mid[i] = strays ? unit(random) * 2000 - 1000 : unit(random) * 255;
                const HueChroma role = arrangeBySector(int(random() % 7), 2.0, 1.0, 0.0);
                const double roles[3] = {role.r, role.g, role.b};
                maxMask[i] = midMask[i] = 0;
                for (int p = 0; p < 3; ++p) {
                    if (roles[p] == 2.0)
                        maxMask[i] |= bytes[p];
                    if (roles[p] == 1.0)
                        midMask[i] |= bytes[p];
                    placed[std::size_t(p) * count + i] = roles[p] == 2.0 ? 255.0
                        : roles[p] == 1.0                                ? mid[i]
                                                                         : 0.0;
                }
            }
            const double s = round % 5 == 0 ? 1.0 : unit(random);
            table.sweepSectorRow(got.data(), mid.data(), maxMask.data(), midMask.data(), n,
                                 (1 - s) * 128, s);
            scalar.sweepSectorRow(definition.data(), mid.data(), maxMask.data(), midMask.data(), n,
                                  (1 - s) * 128, s);
            QCOMPARE(got, definition);
            scalar.sweepRow(definition.data(), placed.data(), placed.data() + count,
                            placed.data() + 2 * count, n, (1 - s) * 128, s);
            QCOMPARE(got, definition);
        }
        // Row copies between rows at every offset of 4-byte steps within a 64-byte line, the
        // pixels beyond either end left alone.
        {
            std::vector<unsigned int> from(count + 16);
            for (unsigned int &v : from)
                v = unsigned(random());
            const std::size_t to0 = std::size_t(round) % 16;
            const std::size_t from0 = std::size_t(round * 7 + n) % 16;
            std::vector<unsigned int> copied(count + 32, 0xA5A5A5A5u);
            std::vector<unsigned int> wanted = copied;
            table.copyRow(copied.data() + to0, from.data() + from0, n);
            std::copy(from.begin() + std::ptrdiff_t(from0),
                      from.begin() + std::ptrdiff_t(from0 + count),
                      wanted.begin() + std::ptrdiff_t(to0));
            QCOMPARE(copied, wanted);
        }
        // The histogram's veil over every kind of pixel, each component by its own rule; the
        // pixels beyond the row's end left alone.
        {
            std::vector<unsigned int> pixels(count + 4);
            for (unsigned int &v : pixels)
                v = unsigned(random());
            std::vector<unsigned int> veiled = pixels;
            std::vector<unsigned int> definitionVeiled = pixels;
            table.veilRow(veiled.data(), n);
            scalar.veilRow(definitionVeiled.data(), n);
            QCOMPARE(veiled, definitionVeiled);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                unsigned int want = pixels[i];
                if (i < count) {
                    want = 0xFF000000u;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const unsigned int v = (pixels[i] >> shift) & 0xFFu;
                        want |= (v < 128 ? v + (255 - v) / 4 : v - v / 4) << shift;
                    }
                }
                QCOMPARE(veiled[i], want);
            }
        }
        // Pixels of every alpha laid over opaque colours, each component rounded as a plain
        // division would; the pixels beyond the row's end left alone, and in place too.
        {
            std::vector<unsigned int> pixels(count);
            std::vector<unsigned int> under(count);
            for (std::size_t i = 0; i < count; ++i) {
                pixels[i] = unsigned(random());
                under[i] = unsigned(random());
                // Now and then the ends of alpha, and a grey under.
                if (i % 7 == 0)
                    pixels[i] = (pixels[i] & 0x00FFFFFFu) | (i % 2 ? 0xFF000000u : 0u);
                if (i % 5 == 0)
                    under[i] = 0xFF000000u | (under[i] & 0xFFu) * 0x010101u;
            }
            std::vector<unsigned int> laid(count + 4, 0xA5A5A5A5u);
            std::vector<unsigned int> definitionLaid = laid;
            table.overRow(laid.data(), pixels.data(), under.data(), n);
            scalar.overRow(definitionLaid.data(), pixels.data(), under.data(), n);
            QCOMPARE(laid, definitionLaid);
            for (std::size_t i = 0; i < laid.size(); ++i) {
                unsigned int want = 0xA5A5A5A5u;
                if (i < count) {
                    const unsigned int opacity = pixels[i] >> 24;
                    want = 0xFF000000u;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const unsigned int top = (pixels[i] >> shift) & 0xFFu;
                        const unsigned int bottom = (under[i] >> shift) & 0xFFu;
                        // round(x / 255): 255 is odd, so no x lies halfway.
                        const unsigned int x = top * opacity + bottom * (255 - opacity);
                        want |= ((2 * x + 255) / 510) << shift;
                    }
                }
                QCOMPARE(laid[i], want);
            }
            std::vector<unsigned int> inPlace = pixels;
            table.overRow(inPlace.data(), inPlace.data(), under.data(), n);
            QVERIFY(std::equal(inPlace.begin(), inPlace.end(), laid.begin()));
        }
        // Straight pieces, from the start of a run and from deep inside a long one; in the
        // longest runs, from just below 2^53 entries into the run (where counting in doubles is
        // still exact) and across it.
        std::vector<double> run(count);
        std::vector<double> definitionRun(count);
        const double v0 = unit(random);
        const double dv = unit(random) - v0;
        const qint64 exact = qint64(1) << 53;
        const qint64 m = round % 4 < 2 ? qint64(n) + qint64(random() % 1000) : 2 * exact;
        const qint64 starts[4] = {0, m - n, exact - n - 1, exact - n / 2 - 1};
        const qint64 j0 = starts[round % 4];
        table.linearRun(run.data(), n, v0, dv, double(m), j0);
        scalar.linearRun(definitionRun.data(), n, v0, dv, double(m), j0);
        QVERIFY(std::memcmp(run.data(), definitionRun.data(), count * sizeof(double)) == 0);
        for (int i = 0; i < n; ++i) {
            const double want = v0 + double(j0 + i) * dv / double(m);
            QVERIFY(std::memcmp(&run[std::size_t(i)], &want, sizeof(double)) == 0);
        }
        // Constant pieces, each sample the value's very bits (a negative zero or a NaN too).
        const double fill = strays ? strayValues[std::size_t(round) % 10] : unit(random);
        table.fillRun(run.data(), n, fill);
        scalar.fillRun(definitionRun.data(), n, fill);
        QVERIFY(std::memcmp(run.data(), definitionRun.data(), count * sizeof(double)) == 0);
        for (int i = 0; i < n; ++i)
            QVERIFY(std::memcmp(&run[std::size_t(i)], &fill, sizeof(double)) == 0);
    }
}

void tst_RowKernels::hueConversionOverAGrid_data()
{
    QTest::addColumn<int>("level");
    static const int available = VorlaQtGui::Detail::detectedRowKernelLevel();
    for (int level = 1; level <= available; ++level)
        QTest::addRow("%s", kernelLevelName(level)) << level;
}

// The hue conversion over every combination of hues at and next to each sector's edges and
// across the circle, saturations and values on a grid with the half and its neighbours, against
// the scalar form, with and without alpha and checks.
void tst_RowKernels::hueConversionOverAGrid()
{
    using namespace VorlaQtGui::Detail;
    QFETCH(int, level);
    const RowKernels &table = rowKernelsOfLevel(level);
    const RowKernels &scalar = rowKernelsOfLevel(0);
    std::vector<double> hues;
    for (int k = 0; k <= 6; ++k) {
        const double edge = k / 6.0;
        hues.insert(hues.end(),
                    {edge, std::nextafter(edge, -1.0), std::nextafter(edge, 2.0),
                     std::nextafter(std::nextafter(edge, 2.0), 2.0)});
    }
    for (int i = 0; i <= 97; ++i)
        hues.push_back(i / 97.0);
    std::vector<double> grid = {0.5, std::nextafter(0.5, 0.0), std::nextafter(0.5, 1.0),
                                std::nextafter(1.0, 0.0), std::nextafter(0.0, 1.0)};
    for (int i = 0; i <= 16; ++i)
        grid.push_back(i / 16.0);
    std::vector<double> h;
    std::vector<double> s;
    std::vector<double> l;
    // The hue varies fastest, so that neighbouring lanes differ in their sectors.
    for (double saturation : grid) {
        for (double value : grid) {
            for (double hue : hues) {
                h.push_back(hue);
                s.push_back(saturation);
                l.push_back(value);
            }
        }
    }
    const int n = int(h.size());
    std::vector<double> alpha(h.size());
    for (std::size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = grid[i % grid.size()];
    std::vector<unsigned int> got(h.size());
    std::vector<unsigned int> definition(h.size());
    for (const bool unit : {true, false}) {
        for (const double *a :
             {static_cast<const double *>(nullptr), std::as_const(alpha).data()}) {
            table.packHsvRow(got.data(), h.data(), s.data(), l.data(), a, n, unit);
            scalar.packHsvRow(definition.data(), h.data(), s.data(), l.data(), a, n, unit);
            QCOMPARE(got, definition);
        }
    }
    // The hue sectors of the same hues.
    std::vector<double> mid(h.size());
    std::vector<double> definitionMid(h.size());
    std::vector<unsigned int> masks(2 * h.size());
    std::vector<unsigned int> definitionMasks(2 * h.size());
    QCOMPARE(table.hueSectorRow(mid.data(), masks.data(), masks.data() + h.size(), h.data(), n),
             scalar.hueSectorRow(definitionMid.data(), definitionMasks.data(),
                                 definitionMasks.data() + h.size(), h.data(), n));
    QCOMPARE(mid, definitionMid);
    QCOMPARE(masks, definitionMasks);
}

namespace {

// A row of n values that starts start values into its storage. The storage of a row that is read
// ends where the row does, so that the sanitizers and memcheck see any read past it; a row that
// is written has guard values on either side, checked afterwards.
template<typename T>
class GuardedRow
{
public:
    static const int guard = 16; // AVX-512's widest step of 32-bit values

    GuardedRow(int n, int start, bool guarded, T pattern)
        : m_before(guarded ? guard + start : start)
        , m_n(n)
        , m_pattern(pattern)
        , m_store(std::size_t(m_before + n + (guarded ? guard : 0)), pattern)
    { }
    T *data() { return m_store.data() + m_before; }
    std::vector<T> values() const
    {
        return std::vector<T>(m_store.begin() + m_before, m_store.begin() + m_before + m_n);
    }
    // Whether every guard value is as it was.
    bool guardsHold() const
    {
        for (std::size_t i = 0; i < m_store.size(); ++i) {
            const bool inRow = int(i) >= m_before && int(i) < m_before + m_n;
            if (!inRow && std::memcmp(&m_store[i], &m_pattern, sizeof(T)) != 0)
                return false;
        }
        return true;
    }

private:
    int m_before;
    int m_n;
    T m_pattern;
    std::vector<T> m_store;
};

} // namespace

void tst_RowKernels::kernelsStayWithinTheirRows_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("start"); // values into the row's storage
    static const int available = VorlaQtGui::Detail::detectedRowKernelLevel();
    for (int level = 0; level <= available; ++level) {
        for (int n : {1, 2, 3, 5, 15, 17, 31, 33}) {
            for (int start : {0, 1, 3})
                QTest::addRow("%s n %d start %d", kernelLevelName(level), n, start)
                    << level << n << start;
        }
    }
}

// Every kernel of a level over rows of odd lengths at unaligned starts, each input and output in
// storage of its own: nothing is read past an input row's end or written outside an output row,
// and every value written is the scalar form's.
void tst_RowKernels::kernelsStayWithinTheirRows()
{
    using namespace VorlaQtGui::Detail;
    QFETCH(int, level);
    QFETCH(int, n);
    QFETCH(int, start);
    const RowKernels &table = rowKernelsOfLevel(level);
    const RowKernels &scalar = rowKernelsOfLevel(0);
    std::mt19937 random(std::uint32_t(31 * n + 7 * start + level));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const unsigned int pixelGuard = 0xA5A5A5A5u;
    const double sampleGuard = -12345.0;
    const auto samples = [&] {
        GuardedRow<double> row(n, start, false, 0.0);
        for (int i = 0; i < n; ++i)
            row.data()[i] = unit(random);
        return row;
    };
    const auto pixels = [&] {
        GuardedRow<unsigned int> row(n, start, false, 0u);
        for (int i = 0; i < n; ++i)
            row.data()[i] = unsigned(random());
        return row;
    };
    const auto pixelsOut = [&] { return GuardedRow<unsigned int>(n, start, true, pixelGuard); };
    const auto samplesOut = [&] { return GuardedRow<double>(n, start, true, sampleGuard); };
    // One output of a kernel: its guards hold and its values are the scalar form's, bit for bit.
    const auto same = [](const auto &got, const auto &want) {
        const auto a = got.values();
        const auto b = want.values();
        return got.guardsHold() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
    };

    GuardedRow<double> h = samples(), s = samples(), l = samples(), alpha = samples();
    for (const bool unitSamples : {true, false}) {
        for (double *al : {static_cast<double *>(nullptr), alpha.data()}) {
            GuardedRow<unsigned int> got = pixelsOut(), want = pixelsOut();
            table.packRgbRow(got.data(), h.data(), s.data(), l.data(), al, n, unitSamples);
            scalar.packRgbRow(want.data(), h.data(), s.data(), l.data(), al, n, unitSamples);
            QVERIFY(same(got, want));
            table.packHsvRow(got.data(), h.data(), s.data(), l.data(), al, n, unitSamples);
            scalar.packHsvRow(want.data(), h.data(), s.data(), l.data(), al, n, unitSamples);
            QVERIFY(same(got, want));
        }
    }
    {
        GuardedRow<double> got = samplesOut(), want = samplesOut();
        table.linearRun(got.data(), n, 0.25, 0.5, double(n + 3), 2);
        scalar.linearRun(want.data(), n, 0.25, 0.5, double(n + 3), 2);
        QVERIFY(same(got, want));
        table.fillRun(got.data(), n, 0.75);
        scalar.fillRun(want.data(), n, 0.75);
        QVERIFY(same(got, want));
    }
    {
        GuardedRow<double> mid = samplesOut(), wantMid = samplesOut();
        GuardedRow<unsigned int> maxMask = pixelsOut(), wantMax = pixelsOut();
        GuardedRow<unsigned int> midMask = pixelsOut(), wantMidMask = pixelsOut();
        QCOMPARE(
            table.hueSectorRow(mid.data(), maxMask.data(), midMask.data(), h.data(), n),
            scalar.hueSectorRow(wantMid.data(), wantMax.data(), wantMidMask.data(), h.data(), n));
        QVERIFY(same(mid, wantMid));
        QVERIFY(same(maxMask, wantMax));
        QVERIFY(same(midMask, wantMidMask));
        // The sweeps over the sectors, from exactly sized copies of those rows.
        GuardedRow<double> mids(n, start, false, 0.0);
        GuardedRow<unsigned int> maxMasks(n, start, false, 0u), midMasks(n, start, false, 0u);
        std::copy_n(wantMid.data(), n, mids.data());
        std::copy_n(wantMax.data(), n, maxMasks.data());
        std::copy_n(wantMidMask.data(), n, midMasks.data());
        GuardedRow<unsigned int> got = pixelsOut(), want = pixelsOut();
        table.sweepSectorRow(got.data(), mids.data(), maxMasks.data(), midMasks.data(), n, 30.0,
                             0.75);
        scalar.sweepSectorRow(want.data(), mids.data(), maxMasks.data(), midMasks.data(), n, 30.0,
                              0.75);
        QVERIFY(same(got, want));
    }
    for (const double base : {0.0, 40.0}) {
        GuardedRow<double> red = samples(), green = samples(), blue = samples();
        for (double *plane : {red.data(), green.data(), blue.data()})
            std::transform(plane, plane + n, plane, [](double v) { return 255 * v; });
        GuardedRow<unsigned int> got = pixelsOut(), want = pixelsOut();
        table.sweepRow(got.data(), red.data(), green.data(), blue.data(), n, base, 0.8);
        scalar.sweepRow(want.data(), red.data(), green.data(), blue.data(), n, base, 0.8);
        QVERIFY(same(got, want));
    }
    GuardedRow<unsigned int> from = pixels(), under = pixels();
    {
        GuardedRow<unsigned int> got = pixelsOut();
        table.copyRow(got.data(), from.data(), n);
        QVERIFY(got.guardsHold());
        QCOMPARE(got.values(), from.values());
    }
    // The kernels that change a row in place: once between guards, once in storage that ends
    // with the row.
    for (const bool guarded : {true, false}) {
        GuardedRow<unsigned int> got(n, start, guarded, pixelGuard);
        GuardedRow<unsigned int> want(n, start, guarded, pixelGuard);
        std::copy_n(from.data(), n, got.data());
        std::copy_n(from.data(), n, want.data());
        table.veilRow(got.data(), n);
        scalar.veilRow(want.data(), n);
        QVERIFY(same(got, want));
        std::copy_n(from.data(), n, got.data());
        std::copy_n(from.data(), n, want.data());
        table.overRow(got.data(), got.data(), under.data(), n);
        scalar.overRow(want.data(), want.data(), under.data(), n);
        QVERIFY(same(got, want));
        GuardedRow<unsigned int> laid(n, start, guarded, pixelGuard);
        table.overRow(laid.data(), from.data(), under.data(), n);
        QVERIFY(same(laid, want));
    }
}

// Whether the processor has AVX-512's byte and word instructions, which the veil's AVX-512 form
// takes.
static bool hasAvx512Bytes()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    return __builtin_cpu_supports("avx512bw");
#else
    return false;
#endif
}

// Each level's table has the forms of its instruction set where it has them: SSE2 the straight
// pieces, the hue conversion, the hue sectors, the sweeps, the row copy and the veil, AVX2 every
// kernel but the hue sectors (SSE2's), AVX-512 the hue conversion, the sweep and (with AVX-512BW)
// the veil. Laying pixels over colours has a form of AVX2 only.
void tst_RowKernels::tablesHoldTheirOwnForms()
{
    using namespace VorlaQtGui::Detail;
    const int available = detectedRowKernelLevel();
    QVERIFY(available >= 0 && available < rowKernelLevels);
    const RowKernels *level[rowKernelLevels];
    for (int l = 0; l < rowKernelLevels; ++l)
        level[l] = &rowKernelsOfLevel(l);
    if (available < 1)
        QSKIP("no vector forms on this processor");
    QVERIFY(level[1]->sweepRow != level[0]->sweepRow);
    QVERIFY(level[1]->sweepSectorRow != level[0]->sweepSectorRow);
    QVERIFY(level[1]->copyRow != level[0]->copyRow);
    QVERIFY(level[1]->veilRow != level[0]->veilRow);
    QVERIFY(level[1]->linearRun != level[0]->linearRun);
    QVERIFY(level[1]->packHsvRow != level[0]->packHsvRow);
    QVERIFY(level[1]->hueSectorRow != level[0]->hueSectorRow);
    QVERIFY(level[1]->packRgbRow == level[0]->packRgbRow);
    QVERIFY(level[1]->overRow == level[0]->overRow);
    if (available < 2)
        return;
    QVERIFY(level[2]->linearRun != level[1]->linearRun);
    QVERIFY(level[2]->fillRun != level[1]->fillRun);
    QVERIFY(level[2]->packRgbRow != level[1]->packRgbRow);
    QVERIFY(level[2]->packHsvRow != level[1]->packHsvRow);
    QVERIFY(level[2]->sweepRow != level[1]->sweepRow);
    QVERIFY(level[2]->sweepSectorRow != level[1]->sweepSectorRow);
    QVERIFY(level[2]->copyRow != level[1]->copyRow);
    QVERIFY(level[2]->veilRow != level[1]->veilRow);
    QVERIFY(level[2]->overRow != level[1]->overRow);
    QVERIFY(level[2]->hueSectorRow == level[1]->hueSectorRow);
    if (available < 3)
        return;
    QVERIFY(level[3]->packHsvRow != level[2]->packHsvRow);
    QVERIFY(level[3]->sweepRow != level[2]->sweepRow);
    QVERIFY(level[3]->sweepSectorRow == level[2]->sweepSectorRow);
    QCOMPARE(level[3]->veilRow != level[2]->veilRow, hasAvx512Bytes());
    QVERIFY(level[3]->packRgbRow == level[2]->packRgbRow);
    QVERIFY(level[3]->overRow == level[2]->overRow);
}

// The cap picks the table that the rasterisation and the paint use, never above the processor's.
void tst_RowKernels::limitSteersTheTableInUse()
{
    using namespace VorlaQtGui::Detail;
    const int available = detectedRowKernelLevel();
    for (int cap = 0; cap < rowKernelLevels; ++cap) {
        limitRowKernels(cap);
        const int want = std::min(cap, available);
        QCOMPARE(rowKernelLevel(), want);
        QVERIFY(&rowKernels() == &rowKernelsOfLevel(want));
    }
    limitRowKernels(-1);
    QCOMPARE(rowKernelLevel(), 0);
}

void tst_RowKernels::cleanupTestCase()
{
    VorlaQtGui::Detail::limitRowKernels(VorlaQtGui::Detail::detectedRowKernelLevel());
}

QTEST_GUILESS_MAIN(tst_RowKernels)
#include "tst_rowkernels.moc"
