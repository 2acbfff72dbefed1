// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The data histogram: the counts against a plain loop, and the editor's bars against their rule
// pixel by pixel.

#include <vorlaqtgui/gradienteditor.h>
#include <vorlaqtgui/histogram.h>

#include "painttestsupport.h"
#include "pixelmaps_p.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

using namespace VorlaQtGui;
using namespace VorlaQtGui::Detail;

namespace {

class Editor : public GradientEditor
{
public:
    using GradientEditor::channelRects;
    using GradientEditor::GradientEditor;
    using GradientEditor::gradRect;
};

// The counts as the documentation states them, one value at a time.
template<typename T>
QVector<double> plainCounts(const std::vector<T> &values, double lower, double upper, int bins)
{
    QVector<double> counts(bins, 0.0);
    if (lower > upper)
        std::swap(lower, upper);
    for (const T t : values) {
        const double v = double(t);
        if (!(v >= lower && v <= upper))
            continue;
        const int b = int(std::floor((v - lower) * (bins / (upper - lower))));
        ++counts[std::min(b, bins - 1)];
    }
    return counts;
}

// A component a quarter of the way to the far end of its range.
int veiled(int c)
{
    return c < 128 ? c + (255 - c) / 4 : c - c / 4;
}

QRgb veiled(QRgb p)
{
    return qRgb(veiled(qRed(p)), veiled(qGreen(p)), veiled(qBlue(p)));
}

QImage render(GradientEditor &e, double ratio)
{
    QImage image(int(std::floor(e.width() * ratio + 0.5)),
                 int(std::floor(e.height() * ratio + 0.5)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(0xFFFF00FFu);
    e.render(&image);
    image.setDevicePixelRatio(1.0);
    return image;
}

// The rule of the bars: the height, in rows of a box of the given height, of the bar over
// column j of a strip of n columns (bin b of k covers the columns with floor(j k / (n - 1)) = b;
// the tallest scaled count reaches the top; zero, negative and NaN counts draw nothing).
class BarRule
{
public:
    BarRule(const QVector<double> &counts, bool logScale)
    {
        for (const double count : counts) {
            const double c = count > 0 ? count : 0;
            m_scaled.push_back(logScale ? std::log(1 + c) : c);
            m_tallest = std::max(m_tallest, m_scaled.back());
        }
    }
    bool drawsAny() const { return m_tallest > 0; }
    int height(int j, int n, int rows) const
    {
        const int bins = int(m_scaled.size());
        const int bin = std::min<int>(bins - 1, int(qint64(j) * bins / (n - 1)));
        return m_tallest > 0 ? int(std::floor(m_scaled[std::size_t(bin)] / m_tallest * rows + 0.5))
                             : 0;
    }

private:
    std::vector<double> m_scaled;
    double m_tallest = 0;
};

// The first pixel where two frames differ, or an empty text.
QString firstDifference(const QImage &got, const QImage &want)
{
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            if (got.pixel(x, y) != want.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixel(x, y), 8, 16)
                    .arg(want.pixel(x, y), 8, 16);
        }
    }
    return QString();
}

} // namespace

class tst_Histogram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsMatchPlainLoop_data();
    void countsMatchPlainLoop();
    void countsAtEdges();
    void barsFollowRule_data();
    void barsFollowRule();
    void hsvBarsFollowRule_data();
    void hsvBarsFollowRule();
    void clearedAndUnchangedWidget();
    void barsFollowScaleAndSize();
    void noBarsOutsideBoxesWithRows_data();
    void noBarsOutsideBoxesWithRows();
    void init();
};

void tst_Histogram::countsMatchPlainLoop_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("bins");
    QTest::newRow("small, one thread") << 1000 << -1.0 << 1.0 << 16;
    QTest::newRow("several threads") << 5000003 << -0.5 << 0.75 << 256;
    QTest::newRow("reversed bounds") << 100000 << 1.0 << -1.0 << 7;
    QTest::newRow("one bin") << 100000 << -2.0 << 2.0 << 1;
    QTest::newRow("many bins") << 2000000 << -1.5 << 1.5 << 100000;
}

// Random values with NaN, infinities and values outside the range, as doubles and as floats.
void tst_Histogram::countsMatchPlainLoop()
{
    QFETCH(int, n);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(int, bins);
    std::mt19937_64 random(qHash(QTest::currentDataTag()));
    std::uniform_real_distribution<double> uniform(-2.0, 2.0);
    std::vector<double> values(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto kind = random() % 50;
        values[i] = kind == 0 ? std::numeric_limits<double>::quiet_NaN()
            : kind == 1       ? std::numeric_limits<double>::infinity()
            : kind == 2       ? -std::numeric_limits<double>::infinity()
            : kind == 3       ? upper
            : kind == 4       ? lower
                              : uniform(random);
    }
    const QVector<double> counts = histogramOf(values.data(), values.size(), lower, upper, bins);
    QCOMPARE(counts, plainCounts(values, lower, upper, bins));
    double total = 0;
    for (double c : counts)
        total += c;
    QVERIFY(total > 0 && total < n);

    const std::vector<float> floats(values.cbegin(), values.cend());
    QCOMPARE(histogramOf(floats.data(), floats.size(), lower, upper, bins),
             plainCounts(floats, lower, upper, bins));
}

void tst_Histogram::countsAtEdges()
{
    // Bin edges at whole numbers: an edge belongs to the bin above it, the upper bound to the
    // last bin, anything beyond the bounds to none.
    const std::vector<double> v {0, 0.5, 1, 1.999, 2, 9.5, 10, -0.001, 10.001, std::nan("")};
    QCOMPARE(histogramOf(v.data(), v.size(), 0, 10, 10),
             (QVector<double> {2, 2, 1, 0, 0, 0, 0, 0, 0, 2}));
    QCOMPARE(histogramOf(v.data(), v.size(), 3, 3, 4), (QVector<double> {0, 0, 0, 0}));
    QCOMPARE(histogramOf(v.data(), v.size(), 0, std::nan(""), 2), (QVector<double> {0, 0}));
    QCOMPARE(histogramOf(v.data(), v.size(), 0, 10, 0), QVector<double>());
    QCOMPARE(histogramOf(v.data(), 0, 0, 10, 2), (QVector<double> {0, 0}));

    // A range wider than a double holds: its width overflows, its halves do not.
    const std::vector<double> wide {-1e308, -0.4e308, 0.3e308, 1e308, 1.5e308};
    QCOMPARE(histogramOf(wide.data(), wide.size(), -1e308, 1e308, 2), (QVector<double> {2, 2}));
    const std::vector<double> widest {-1.6e308, -0.5e308, 0.5e308, 1.6e308, 1.7e308};
    QCOMPARE(histogramOf(widest.data(), widest.size(), -1.7e308, 1.7e308, 4),
             (QVector<double> {1, 1, 1, 2}));
}

void tst_Histogram::barsFollowRule_data()
{
    QTest::addColumn<QVector<double>>("counts");
    QTest::addColumn<bool>("logScale");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("level"); // of the row kernels, whose veil draws the bars
    const double nan = std::nan("");
    const QVector<QPair<const char *, QVector<double>>> vectors {
        {"one bin", {5}},
        {"a ramp", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"zeros, negative, NaN", {0, 3, -2, nan, 1, 0}},
        {"a spike", {1, 1, 1, 1000, 1, 1, 1, 1, 1, 1, 1}},
        {"all zero", {0, 0, 0}},
        {"256 bins",
         [] {
             QVector<double> c(256);
             for (int i = 0; i < 256; ++i)
                 c[i] = std::exp(-(i - 100) * (i - 100) / 800.0) * 1e4;
             return c;
         }()},
    };
    // At the processor's own level every row; at the levels below, those with alpha (all four
    // boxes) at ratio 1.
    const int detected = VorlaQtGui::Detail::detectedRowKernelLevel();
    for (int level = detected; level >= 0; --level) {
        for (const auto &v : vectors) {
            for (bool logScale : {false, true}) {
                for (bool alpha : {false, true}) {
                    for (double ratio : {1.0, 2.0}) {
                        if (level != detected && (!alpha || ratio != 1.0))
                            continue;
                        QTest::addRow("%s, %s, %s, %s, ratio %g", kernelLevelName(level), v.first,
                                      logScale ? "log" : "linear", alpha ? "alpha" : "no alpha",
                                      ratio)
                            << v.second << logScale << alpha << ratio << level;
                    }
                }
            }
        }
    }
}

// Every pixel of every box: where the background lies (each column's most frequent pixel in the
// box without the histogram) and the column's bar reaches, it is veiled; everything else, the
// curves and markers included, is as without the histogram, and so is all outside the boxes.
void tst_Histogram::barsFollowRule()
{
    QFETCH(QVector<double>, counts);
    QFETCH(bool, logScale);
    QFETCH(bool, alpha);
    QFETCH(double, ratio);
    QFETCH(int, level);
    VorlaQtGui::Detail::limitRowKernels(level);
    Editor e;
    e.resize(400, 300);
    e.setHasAlpha(alpha);
    // Backgrounds away from black and white, so that the curves' black and white pixels never
    // equal them.
    e.setGradient(QStringLiteral("0;0.2;0.4;0.7;1;0.8#0;0.3;1;0.7#0;0.6;1;0.4#0;0.25;1;0.75"));
    e.setHistogramLogScale(logScale);
    const QImage base = render(e, ratio);
    e.setHistogram(counts);
    const QVector<double> kept = e.histogram();
    QCOMPARE(kept.size(), counts.size());
    for (int b = 0; b < counts.size(); ++b)
        QVERIFY(kept[b] == counts[b] || (std::isnan(kept[b]) && std::isnan(counts[b])));
    const QImage got = render(e, ratio);

    const QRect strip = deviceRect(e.gradRect, ratio);
    const int n = strip.width();
    const BarRule rule(counts, logScale);
    QImage want = base;
    bool topReached = false;
    for (int c = 0; c < (alpha ? 4 : 3); ++c) {
        const QRect box = deviceRect(e.channelRects[c], ratio);
        for (int j = 0; j < n; ++j) {
            const int x = strip.left() + j;
            const int bar = rule.height(j, n, box.height());
            std::map<QRgb, int> seen;
            for (int y = box.top(); y <= box.bottom(); ++y)
                ++seen[base.pixel(x, y)];
            QRgb background = 0;
            int most = 0;
            for (const auto &p : seen) {
                if (p.second > most) {
                    most = p.second;
                    background = p.first;
                }
            }
            for (int y = box.bottom() - bar + 1; y <= box.bottom(); ++y) {
                if (base.pixel(x, y) == background)
                    want.setPixel(x, y, veiled(background));
            }
            topReached = topReached || (bar == box.height() && rule.drawsAny());
        }
    }
    QCOMPARE(topReached, rule.drawsAny());
    const QString difference = firstDifference(got, want);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The HSV boxes, whose backgrounds change from row to row: the frame under a histogram whose bars
// all reach the top has every pixel of the boxes either as without it or veiled; a histogram's
// bars take the first frame's pixels within them and leave all else as without a histogram.
void tst_Histogram::hsvBarsFollowRule_data()
{
    barsFollowRule_data();
}

void tst_Histogram::hsvBarsFollowRule()
{
    QFETCH(QVector<double>, counts);
    QFETCH(bool, logScale);
    QFETCH(bool, alpha);
    QFETCH(double, ratio);
    QFETCH(int, level);
    VorlaQtGui::Detail::limitRowKernels(level);
    Editor e;
    e.resize(400, 300);
    e.newHsv();
    e.setHasAlpha(alpha);
    e.setHistogramLogScale(logScale);
    const QImage base = render(e, ratio);
    e.setHistogram(QVector<double>(5, 1.0));
    const QImage full = render(e, ratio);
    e.setHistogram(counts);
    const QImage got = render(e, ratio);

    const QRect strip = deviceRect(e.gradRect, ratio);
    const int n = strip.width();
    const BarRule rule(counts, logScale);
    QImage want = base;
    qint64 veiledPixels = 0;
    qint64 area = 0;
    for (int c = 0; c < (alpha ? 4 : 3); ++c) {
        const QRect box = deviceRect(e.channelRects[c], ratio);
        area += qint64(n) * box.height();
        for (int j = 0; j < n; ++j) {
            const int x = strip.left() + j;
            const int bar = rule.height(j, n, box.height());
            for (int y = box.top(); y <= box.bottom(); ++y) {
                const QRgb f = full.pixel(x, y);
                QVERIFY2(f == base.pixel(x, y) || f == veiled(base.pixel(x, y)),
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                veiledPixels += f != base.pixel(x, y) ? 1 : 0;
                if (y > box.bottom() - bar)
                    want.setPixel(x, y, f);
            }
        }
    }
    // The full bars veil all of the boxes but the curves and markers (a few pixels a column).
    QVERIFY2(veiledPixels >= area - qint64(n) * 8 * (alpha ? 4 : 3),
             qPrintable(QStringLiteral("%1 of %2").arg(veiledPixels).arg(area)));
    const QString difference = firstDifference(got, want);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// clearHistogram gives back the frame without it.
void tst_Histogram::clearedAndUnchangedWidget()
{
    Editor e;
    e.resize(400, 300);
    const QImage base = render(e, 1.0);
    e.setHistogram({1, 2, 3});
    QVERIFY(render(e, 1.0) != base);
    e.clearHistogram();
    QVERIFY(e.histogram().isEmpty());
    QCOMPARE(render(e, 1.0), base);
}

// An editor repainted after a change of the count scale, of its size or of the alpha box, the
// counts the same, paints as a fresh editor with those settings.
void tst_Histogram::barsFollowScaleAndSize()
{
    const QVector<double> counts {1, 1000, 40, 0, 7};
    const auto fresh = [&counts](bool logScale, QSize size, bool alpha) {
        Editor e;
        e.resize(size);
        e.newHsv();
        e.setHasAlpha(alpha);
        e.setHistogramLogScale(logScale);
        e.setHistogram(counts);
        return render(e, 1.0);
    };
    Editor e;
    e.resize(400, 300);
    e.newHsv();
    e.setHistogram(counts);
    QCOMPARE(render(e, 1.0), fresh(false, QSize(400, 300), false));
    e.setHistogramLogScale(true);
    QCOMPARE(render(e, 1.0), fresh(true, QSize(400, 300), false));
    e.resize(400, 220);
    QCOMPARE(render(e, 1.0), fresh(true, QSize(400, 220), false));
    e.setHasAlpha(true);
    QCOMPARE(render(e, 1.0), fresh(true, QSize(400, 220), true));
}

void tst_Histogram::noBarsOutsideBoxesWithRows_data()
{
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("height");
    // Editors too short for their boxes (upside-down boxes and boxes of no rows), and one of the
    // preferred size.
    for (bool hsv : {false, true}) {
        for (bool alpha : {false, true}) {
            for (int height : {40, 90, 120, 130, 300})
                QTest::addRow("%s%s, height %d", hsv ? "hsv" : "rgb", alpha ? " alpha" : "", height)
                    << hsv << alpha << height;
        }
    }
}

// The bars veil only the rows of the boxes' backgrounds: those of an HSV box of one row or more,
// and the rows from top to bottom in either order of the boxes drawn as lines (RGB, alpha). A
// short HSV editor, whose boxes have no rows, used to veil the rows between their bottoms and
// tops, where the strip, the axis and the gaps lie.
void tst_Histogram::noBarsOutsideBoxesWithRows()
{
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(int, height);
    Editor e;
    if (hsv)
        e.newHsv();
    e.setHasAlpha(alpha);
    e.resize(400, height);
    const QImage base = render(e, 1.0);
    // Bars of equal counts reach every box's top.
    e.setHistogram(QVector<double>(8, 1.0));
    const QImage got = render(e, 1.0);
    std::vector<char> background(std::size_t(height), 0);
    for (int c = 0; c < (alpha ? 4 : 3); ++c) {
        const QRect &box = e.channelRects[c];
        const bool lines = !hsv || c == 3;
        if (!lines && box.height() <= 0)
            continue;
        for (int y = std::min(box.top(), box.bottom()); y <= std::max(box.top(), box.bottom()); ++y)
            if (y >= 0 && y < height)
                background[std::size_t(y)] = 1;
    }
    bool veiledAny = false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < got.width(); ++x) {
            if (got.pixel(x, y) == base.pixel(x, y))
                continue;
            veiledAny = true;
            QVERIFY2(background[std::size_t(y)],
                     qPrintable(QStringLiteral("(%1, %2) veiled outside every box").arg(x).arg(y)));
        }
    }
    QCOMPARE(veiledAny, std::find(background.begin(), background.end(), 1) != background.end());
}

// Every test at the processor's own level of the row kernels unless it picks another.
void tst_Histogram::init()
{
    VorlaQtGui::Detail::limitRowKernels(VorlaQtGui::Detail::detectedRowKernelLevel());
}

QTEST_MAIN(tst_Histogram)
#include "tst_histogram.moc"
