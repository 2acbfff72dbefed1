// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// GradientWidget painting: the widget is rendered into a QImage and the pixels a user sees are
// checked at named places. Glyph shapes are never compared, only where text lands.

#include <vorlaqtgui/gradwidget.h>

#include "painttestsupport.h"
#include "widgetprobe.h"

#include "hue_p.h"
#include "pixelmaps_p.h"
#include "renderer_p.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QResizeEvent>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace VorlaQtGui::Detail;

namespace {

const QRgb White = 0xFFFFFFFFu;
const QRgb Black = 0xFF000000u;
const QRgb Red = 0xFFFF0000u;
const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// A red strip: red 1, green and blue 0 everywhere.
const char *const RedText = "0.5;1#0.5;0#0.5;0";

QString describe(int x, int y, QRgb got, QRgb want)
{
    return QStringLiteral("pixel (%1, %2) is %3, expected %4")
        .arg(x)
        .arg(y)
        .arg(got, 8, 16, QLatin1Char('0'))
        .arg(want, 8, 16, QLatin1Char('0'));
}

// Collects the warnings Qt prints while a paint runs.
QStringList *warnings = nullptr;
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (warnings && type != QtDebugMsg && type != QtInfoMsg)
        warnings->append(message);
}

// The widget with its layout opened for the checks, and curves set in place.
class Editor : public WidgetProbe
{
public:
    explicit Editor(double lower = 0.0, double upper = 1.0,
                    const QString &text = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"))
        : WidgetProbe(text, lower, upper)
    { }

    // Colour model, alpha display and size, laid out as for a shown widget; the curves are kept.
    void setup(QSize size, bool hsv, bool alpha)
    {
        if (hsv)
            newHsv();
        setHasAlpha(alpha);
        const QSize old = this->size();
        resize(size);
        QResizeEvent event(this->size(), old);
        QCoreApplication::sendEvent(this, &event);
    }

    void setNodes(int channel, std::vector<Spline::Coord> nodes)
    {
        mutableGradient().channels[channel].nodes = std::move(nodes);
    }

    QImage paint()
    {
        QImage image(size(), QImage::Format_RGB32);
        image.fill(0xFFFF00FFu);
        QStringList seen;
        warnings = &seen;
        const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
        render(&image);
        qInstallMessageHandler(previous);
        warnings = nullptr;
        lastWarnings = seen;
        return image;
    }

    int columns() const { return gradRect.width(); }
    int left() const { return gradRect.left(); }
    int shown() const { return alphaShown() ? 4 : 3; }

    // The pixel row and the samples that the paint draws from.
    void rasterise(std::vector<unsigned int> &pixels, std::vector<double> &samples) const
    {
        pixels.assign(std::size_t(columns()), 0u);
        samples.assign(std::size_t(shown() * columns()), 0.0);
        currentGradient().fillGradient(pixels.data(), columns(), samples.data(), alphaShown());
    }

    QStringList lastWarnings;
};

// The 9 x 9 node marker centred on (px, py): a black outline around white. Empty when it is there.
QString markerFault(const QImage &image, int px, int py)
{
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const QRgb want = (std::abs(dx) == 4 || std::abs(dy) == 4) ? Black : White;
            const QRgb got = image.pixel(px + dx, py + dy);
            if (got != want)
                return describe(px + dx, py + dy, got, want);
        }
    }
    return QString();
}

// Checks every pixel of channel box c against want(column, row offset), leaving out the pixels
// that the box's dotted curve and node markers may cover. Empty when all match.
template<class Want>
QString backgroundFault(const QImage &image, const Editor &w, int c,
                        const std::vector<double> &samples, Want want)
{
    const QRect box = w.channelRects[c];
    const int n = w.columns();
    std::vector<int> curveRows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        curveRows[std::size_t(i)]
            = paintRow(samples[std::size_t(c * n + i)], box.top(), box.bottom());
    for (int i = 0; i < n; ++i) {
        const int x = w.left() + i;
        int lo = curveRows[std::size_t(i)];
        int hi = lo;
        for (int j = std::max(0, i - 1); j <= std::min(n - 1, i + 1); ++j) {
            lo = std::min(lo, curveRows[std::size_t(j)]);
            hi = std::max(hi, curveRows[std::size_t(j)]);
        }
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (y >= lo - 1 && y <= hi + 1)
                continue;
            bool onMarker = false;
            for (const Spline::Coord &node : w.currentGradient().channels[c].nodes) {
                const int px = paintColumn(node.x, w.left(), n);
                const int py = paintRow(node.y, box.top(), box.bottom());
                onMarker = onMarker || (std::abs(x - px) <= 4 && std::abs(y - py) <= 4);
            }
            if (onMarker)
                continue;
            const QRgb expected = want(i, y - box.top());
            if (image.pixel(x, y) != expected)
                return describe(x, y, image.pixel(x, y), expected);
        }
    }
    return QString();
}

// Columns of a margin row that are black.
QList<int> blackColumns(const QImage &image, int row)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, row) == Black)
            columns << x;
    }
    return columns;
}

// Whether any pixel of the rectangle differs from the strip colour of its column.
bool differsFromStrip(const QImage &image, const Editor &w, const std::vector<unsigned int> &pixels,
                      const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = std::max(area.left(), w.left());
             x <= std::min(area.right(), w.gradRect.right()); ++x) {
            if (image.pixel(x, y) != (0xFF000000u | pixels[std::size_t(x - w.left())]))
                return true;
        }
    }
    return false;
}

} // namespace

// A tick as the axis's list gives it: column, whole (else half) unit, label.
struct Tick
{
    int x;
    bool whole;
    QString label;
    bool operator==(const Tick &o) const
    {
        return x == o.x && whole == o.whole && label == o.label;
    }
};

char *toString(const Tick &tick)
{
    return QTest::toString(
        QStringLiteral("%1 %2 %3").arg(tick.x).arg(tick.whole ? "whole" : "half", tick.label));
}

Q_DECLARE_METATYPE(std::vector<Spline::Coord>)
Q_DECLARE_METATYPE(QList<Tick>)

class tst_Painting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void realValToWidgetX_data();
    void realValToWidgetX();
    void tickList_data();
    void tickList();
    void axisTicks_data();
    void axisTicks();
    void tickLabelPlacement_data();
    void tickLabelPlacement();
    void exponentLabel_data();
    void exponentLabel();
    void stripAndFrame_data();
    void stripAndFrame();
    void rgbBackgrounds_data();
    void rgbBackgrounds();
    void rgbBoxesSplitThePixel();
    void alphaBackground_data();
    void alphaBackground();
    void hsvBackgrounds_data();
    void hsvBackgrounds();
    void hueOfOneIsRed();
    void singleRowSaturationBoxShowsPureHue();
    void dottedCurves_data();
    void dottedCurves();
    void nodeMarkers_data();
    void nodeMarkers();
    void hiddenAlphaBoxDrawsNothing_data();
    void hiddenAlphaBoxDrawsNothing();
    void dragReadout_data();
    void dragReadout();
    void narrowWidgetPaintsOnlyTheFrame_data();
    void narrowWidgetPaintsOnlyTheFrame();
    void degenerateBoxesPaintCleanly_data();
    void degenerateBoxesPaintCleanly();
    void cleanup();
};

void tst_Painting::realValToWidgetX_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("column");

    QTest::newRow("unit 0") << 0.0 << 1.0 << 0.0 << 5;
    QTest::newRow("unit 0.25") << 0.0 << 1.0 << 0.25 << 102;
    QTest::newRow("unit 0.5") << 0.0 << 1.0 << 0.5 << 200;
    QTest::newRow("unit 1") << 0.0 << 1.0 << 1.0 << 394;
    QTest::newRow("byte 50") << 0.0 << 255.0 << 50.0 << 81;
    QTest::newRow("byte 250") << 0.0 << 255.0 << 250.0 << 386;
    QTest::newRow("symmetric 0.5") << -1.0 << 1.0 << 0.5 << 297;
    // q = 5.5 exactly: halfway goes to the right-hand column.
    QTest::newRow("halfway rounds right") << 0.0 << 778.0 << 1.0 << 6;
    QTest::newRow("halfway below 0") << 0.0 << 778.0 << -11.0 << 0;
    QTest::newRow("outside right") << 0.0 << 1.0 << 2.0 << 783;
    QTest::newRow("outside left") << 0.0 << 1.0 << -1.0 << -384;
    QTest::newRow("reversed lower") << 1.0 << 0.0 << 1.0 << 5;
    QTest::newRow("reversed upper") << 1.0 << 0.0 << 0.0 << 394;
    // Bounds that differ by less than the spacing of doubles are stored equal.
    QTest::newRow("equal bounds give R") << 1e20 << 1e20 << 0.0 << 394;
    QTest::newRow("far right clamps") << 0.0 << 1.0 << 1e300 << std::numeric_limits<int>::max();
    QTest::newRow("far left clamps") << 0.0 << 1.0 << -1e300 << std::numeric_limits<int>::min();
    QTest::newRow("huge range lower") << 0.0 << 1e308 << 0.0 << 5;
    QTest::newRow("huge range middle") << 0.0 << 1e308 << 5e307 << 200;
    QTest::newRow("range past double max") << -1e308 << 1e308 << 0.0 << 200;
    QTest::newRow("infinite lower bound") << -Inf << 1.0 << 0.0 << 394;
    QTest::newRow("infinite value") << 0.0 << 1.0 << Inf << std::numeric_limits<int>::max();
    QTest::newRow("NaN bound") << 0.0 << NaN << 0.5 << 0;
    QTest::newRow("NaN value") << 0.0 << 1.0 << NaN << 0;
}

void tst_Painting::realValToWidgetX()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, value);
    QFETCH(int, column);
    Editor w;
    w.setup(QSize(400, 300), false, false);
    w.setBounds(lower, upper);
    QCOMPARE(w.realValToWidgetX(value), column);
}

void tst_Painting::tickList_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QRect>("strip");
    QTest::addColumn<QList<Tick>>("ticks");
    QTest::addColumn<QString>("exponent");

    // The strip of a 400 x 300 widget, columns 5 to 394: x = 394 + (v - upper) * 389 / range,
    // rounded half up. A tick every half unit of 10^e (e of the larger bound's magnitude) from
    // the whole unit at or below lower, before column 394; ticks left of column 0 are skipped.
    const QRect strip(QPoint(5, 5), QPoint(394, 74));
    const QString none;
    const auto whole = [](int x, const char *label) {
        return Tick {x, true, QLatin1String(label)};
    };
    const auto half = [](int x, const char *label) {
        return Tick {x, false, QLatin1String(label)};
    };
    QTest::newRow("unit") << 0.0 << 1.0 << strip << QList<Tick> {whole(5, "0.0"), half(200, "0.5")}
                          << none;
    // 50 at 5 + 50 * 389 / 255 = 81.3, 100 at 157.5, ..., 250 at 386.4; 300 is past the strip.
    QTest::newRow("byte") << 0.0 << 255.0 << strip
                          << QList<Tick> {whole(5, "0.0"),  half(81, "0.5"),   whole(158, "1.0"),
                                          half(234, "1.5"), whole(310, "2.0"), half(386, "2.5")}
                          << QStringLiteral("x1e2");
    // 97.25 columns per unit: -1.5 at 53.6, -1 at 102.25, 0 at 199.5 (rounds up), 1.5 at 345.4.
    QTest::newRow("negative mantissas")
        << -2.0 << 2.0 << strip
        << QList<Tick> {whole(5, "-2.0"),  half(54, "-1.5"), whole(102, "-1.0"), half(151, "-0.5"),
                        whole(200, "0.0"), half(248, "0.5"), whole(297, "1.0"),  half(345, "1.5")}
        << none;
    // Units of 0.1 over 1556 columns per unit: 0.05 at 82.8, 0.1 at 160.6, 0.15 at 238.4.
    QTest::newRow("negative exponent")
        << 0.0 << 0.25 << strip
        << QList<Tick> {whole(5, "0.0"), half(83, "0.5"), whole(161, "1.0"), half(238, "1.5"),
                        whole(316, "2.0")}
        << QStringLiteral("x1e-1");
    // From 0, which falls left of column 0 (at -53.4), to 2 at 335.65; 2.5 is past the strip.
    QTest::newRow("lower bound between ticks")
        << 0.3 << 2.3 << strip
        << QList<Tick> {half(44, "0.5"), whole(141, "1.0"), half(238, "1.5"), whole(336, "2.0")}
        << none;
    // 0 lands at column 1.07, left of the strip but not of the frame.
    QTest::newRow("tick left of the strip")
        << 0.01 << 1.0 << strip << QList<Tick> {whole(1, "0.0"), half(198, "0.5")} << none;
    // From 1 at column 5 the ticks run left of column 0 until mantissa 11 ends them.
    QTest::newRow("reversed") << 1.0 << 0.0 << strip << QList<Tick> {whole(5, "1.0")} << none;
    // 0 is at column -3496, 0.05 at -1551, 0.1 on the strip's right column.
    QTest::newRow("no tick fits") << 0.09 << 0.1 << strip << QList<Tick> {}
                                  << QStringLiteral("x1e-1");
    QTest::newRow("huge") << 0.0 << 1e308 << strip
                          << QList<Tick> {whole(5, "0.0"), half(200, "0.5")}
                          << QStringLiteral("x1e308");
    QTest::newRow("infinite lower bound")
        << -Inf << 1.0 << strip << QList<Tick> {} << QStringLiteral("x1einf");
    QTest::newRow("NaN bound") << 0.0 << NaN << strip << QList<Tick> {} << QStringLiteral("x1enan");
    // 10^-324 underflows to 0: the mantissa of the lower bound is NaN.
    QTest::newRow("power of ten underflows")
        << 0.0 << 5e-324 << strip << QList<Tick> {} << QStringLiteral("x1e-324");
    // At device pixel ratio 2 the strip is columns 10 to 789, 779 / 255 columns per unit: 50 at
    // 162.7, 100 at 315.5, 150 at 468.2, 200 at 621.0, 250 at 773.7.
    QTest::newRow("strip at ratio 2")
        << 0.0 << 255.0 << QRect(QPoint(10, 10), QPoint(789, 149))
        << QList<Tick> {whole(10, "0.0"), half(163, "0.5"),  whole(315, "1.0"),
                        half(468, "1.5"), whole(621, "2.0"), half(774, "2.5")}
        << QStringLiteral("x1e2");
}

// The axis's ticks are computed from the range and the strip alone.
void tst_Painting::tickList()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QRect, strip);
    QFETCH(QList<Tick>, ticks);
    QFETCH(QString, exponent);
    const AxisTicks axis = VorlaQtGui::Detail::axisTicks(lower, upper, strip);
    QList<Tick> got;
    for (const AxisTick &tick : axis.ticks)
        got << Tick {tick.x, tick.whole, tick.label};
    QCOMPARE(got, ticks);
    QCOMPARE(axis.exponentLabel, exponent);
}

void tst_Painting::axisTicks_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QList<int>>("whole");
    QTest::addColumn<QList<int>>("half");

    QTest::newRow("unit") << 0.0 << 1.0 << QList<int> {5} << QList<int> {200};
    QTest::newRow("byte") << 0.0 << 255.0 << QList<int> {5, 158, 310} << QList<int> {81, 234, 386};
    QTest::newRow("symmetric") << -1.0 << 1.0 << QList<int> {5, 200} << QList<int> {102, 297};
    QTest::newRow("five to six") << 5.0 << 6.0 << QList<int> {5} << QList<int> {200};
    QTest::newRow("tenths") << 0.5 << 0.6 << QList<int> {5} << QList<int> {200};
    QTest::newRow("no tick") << 0.09 << 0.1 << QList<int> {} << QList<int> {};
    QTest::newRow("reversed") << 1.0 << 0.0 << QList<int> {5} << QList<int> {};
    QTest::newRow("huge") << 0.0 << 1e308 << QList<int> {5} << QList<int> {200};
    QTest::newRow("infinite lower bound") << -Inf << 1.0 << QList<int> {} << QList<int> {};
    QTest::newRow("NaN bound") << 0.0 << NaN << QList<int> {} << QList<int> {};
    // The power of ten underflows to 0 and the mantissa is NaN or -inf: no tick, no endless loop.
    QTest::newRow("smallest denormal") << 0.0 << 5e-324 << QList<int> {} << QList<int> {};
    QTest::newRow("negative denormal") << -5e-324 << 0.0 << QList<int> {} << QList<int> {};
    // A NaN lower bound beside a finite upper one gives a NaN mantissa with a finite exponent.
    QTest::newRow("endless ticks for a NaN lower bound")
        << NaN << 6e-275 << QList<int> {} << QList<int> {};
    QTest::newRow("NaN lower bound") << NaN << 1.0 << QList<int> {} << QList<int> {};
}

// Ticks rise from the strip's top row (5) into the margin: a whole-number tick, width 2 and length
// 7, covers columns x - 1 and x up to the widget's top edge; a half tick, width 1 and length 3,
// covers column x from row 2.
void tst_Painting::axisTicks()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QList<int>, whole);
    QFETCH(QList<int>, half);
    Editor w(lower, upper, QString::fromLatin1(RedText));
    w.setup(QSize(400, 300), false, false);
    const QImage image = w.paint();
    QVERIFY2(w.lastWarnings.isEmpty(), qPrintable(w.lastWarnings.join(QLatin1Char('\n'))));

    QList<int> high;
    for (int x : whole)
        high << x - 1 << x;
    QList<int> low = high;
    for (int x : half)
        low << x;
    std::sort(low.begin(), low.end());
    QCOMPARE(blackColumns(image, 0), high);
    QCOMPARE(blackColumns(image, 1), high);
    QCOMPARE(blackColumns(image, 2), low);
    QCOMPARE(blackColumns(image, 3), low);
}

void tst_Painting::tickLabelPlacement_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRect>("layout");
    QTest::addColumn<int>("flags");

    // Range [0, 255]. The label of the tick at column 5 would reach left of column 0 and starts at
    // column 0; the one at 158 is centred on its tick; the one at 386 would pass R (394) and
    // ends at column 393.
    QTest::newRow("first label from column 0")
        << QStringLiteral("0.0") << QRect(0, 5, 40, 40) << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("centred on its tick")
        << QStringLiteral("1.0") << QRect(138, 5, 40, 40) << int(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("last label ends before R")
        << QStringLiteral("2.5") << QRect(354, 5, 40, 40) << int(Qt::AlignRight | Qt::AlignTop);
}

// A label is black text on a white box that hangs from the strip's top row.
void tst_Painting::tickLabelPlacement()
{
    QFETCH(QString, label);
    QFETCH(QRect, layout);
    QFETCH(int, flags);
    Editor w(0.0, 255.0, QString::fromLatin1(RedText));
    w.setup(QSize(400, 300), false, false);
    const QImage image = w.paint();

    // Where the text lands in that layout box with the painter's default font; the filled box
    // may come out a pixel narrower than the measured one.
    QPixmap scratch(1, 1);
    QPainter measurer(&scratch);
    const QRect box = measurer.boundingRect(layout, flags, label);
    QCOMPARE(box.top(), 5);
    const int y = box.top() + box.height() / 2;
    for (int x = std::max(5, box.left() + 1); x < box.right(); ++x)
        QVERIFY2(image.pixel(x, y) != Red, qPrintable(QStringLiteral("column %1").arg(x)));
    if (box.left() - 2 >= 5)
        QCOMPARE(image.pixel(box.left() - 2, y), Red);
    QCOMPARE(image.pixel(std::min(box.right() + 2, 394), y), Red);
    bool black = false;
    for (int x = box.left(); x <= box.right(); ++x) {
        for (int row = box.top(); row <= box.bottom(); ++row)
            black = black || (x >= 0 && image.pixel(x, row) == Black);
    }
    QVERIFY(black);
}

void tst_Painting::exponentLabel_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("onWhiteBox");

    QTest::newRow("unit") << 0.0 << 1.0 << false << false;
    QTest::newRow("symmetric") << -1.0 << 1.0 << false << false;
    QTest::newRow("byte") << 0.0 << 255.0 << true << true;
    QTest::newRow("tenths") << 0.5 << 0.6 << true << true;
    // No tick drawn: the label takes the pen of the strip's last column on a transparent ground.
    QTest::newRow("no tick") << 0.09 << 0.1 << true << false;
    QTest::newRow("huge") << 0.0 << 1e308 << true << true;
    QTest::newRow("infinite lower bound") << -Inf << 1.0 << true << false;
    QTest::newRow("NaN bound") << 0.0 << NaN << true << false;
}

void tst_Painting::exponentLabel()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(bool, shown);
    QFETCH(bool, onWhiteBox);
    // A strip from black to red, so that the last column's colour stands out on the left.
    Editor w(lower, upper, QStringLiteral("0;0;1;1#0.5;0#0.5;0"));
    w.setup(QSize(400, 300), false, false);
    const QImage image = w.paint();
    std::vector<unsigned int> pixels;
    std::vector<double> samples;
    w.rasterise(pixels, samples);

    // The label's baseline is the strip's bottom row (74), its left end column 5.
    const QRect corner(QPoint(5, 62), QPoint(60, 73));
    QCOMPARE(differsFromStrip(image, w, pixels, corner), shown);
    bool white = false;
    for (int y = corner.top(); y <= corner.bottom(); ++y) {
        for (int x = corner.left(); x <= corner.right(); ++x)
            white = white || image.pixel(x, y) == White;
    }
    QCOMPARE(white, onWhiteBox);
}

void tst_Painting::stripAndFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");

    QTest::newRow("400x300 rgb") << QSize(400, 300) << false << false;
    QTest::newRow("400x300 rgb alpha") << QSize(400, 300) << false << true;
    QTest::newRow("400x300 hsv") << QSize(400, 300) << true << false;
    QTest::newRow("400x300 hsv alpha") << QSize(400, 300) << true << true;
    QTest::newRow("200x200 rgb alpha") << QSize(200, 200) << false << true;
    QTest::newRow("200x200 hsv") << QSize(200, 200) << true << false;
}

void tst_Painting::stripAndFrame()
{
    QFETCH(QSize, size);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    Editor w;
    w.setup(size, hsv, alpha);
    if (!hsv) {
        w.setNodes(1, {{0.0, 1.0}, {0.6, 0.2}});
        w.setNodes(2, {{0.3, 0.2}, {0.7, 0.9}});
    }
    // Transparent towards the left: the strip still shows every colour opaque.
    w.setNodes(3, {{0.0, 0.0}, {1.0, 1.0}});
    QPalette palette = w.palette();
    const QRgb dark = 0xFF204080u;
    const QRgb light = 0xFF80C040u;
    palette.setColor(QPalette::Dark, QColor(dark));
    palette.setColor(QPalette::Light, QColor(light));
    w.setPalette(palette);
    const QImage image = w.paint();
    std::vector<unsigned int> pixels;
    std::vector<double> samples;
    w.rasterise(pixels, samples);
    const int right = size.width() - 6;
    const int half = w.realValToWidgetX(0.5); // the half tick of the range [0, 1]
    QCOMPARE(w.columns(), size.width() - 10);

    // Strip: column i is pixel i made opaque, from the top row 5 to the bottom row 74. The rows
    // 5 .. 29 near the two tick labels of the range [0, 1] are checked away from them only.
    for (int i = 0; i < w.columns(); ++i) {
        const int x = 5 + i;
        const QRgb want = 0xFF000000u | pixels[std::size_t(i)];
        const bool nearLabel = x < 45 || std::abs(x - half) < 30;
        for (int y : {5, 20, 30, 50, 74}) {
            if (y < 30 && nearLabel)
                continue;
            if (image.pixel(x, y) != want)
                QFAIL(qPrintable(describe(x, y, image.pixel(x, y), want)));
        }
    }

    // Frame: a sunken one-pixel ring just outside the strip, dark on the top and left edges and
    // light on the bottom and right edges (the ticks at columns 4, 5 and the half tick cut the
    // top edge, the first label the left edge); white around it.
    for (int x = 6; x <= right; ++x) {
        if (x == half)
            continue;
        QCOMPARE(image.pixel(x, 4), dark);
        QCOMPARE(image.pixel(x, 3), White);
    }
    for (int y = 30; y <= 74; ++y) {
        QCOMPARE(image.pixel(4, y), dark);
        QCOMPARE(image.pixel(3, y), White);
    }
    for (int x = 4; x <= right + 1; ++x) {
        QCOMPARE(image.pixel(x, 75), light);
        QCOMPARE(image.pixel(x, 76), White);
    }
    for (int y = 4; y <= 75; ++y) {
        QCOMPARE(image.pixel(right + 1, y), light);
        QCOMPARE(image.pixel(right + 2, y), White);
    }
}

void tst_Painting::rgbBackgrounds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");

    QTest::newRow("400x300") << QSize(400, 300) << false;
    QTest::newRow("400x300 alpha") << QSize(400, 300) << true;
    QTest::newRow("200x200") << QSize(200, 200) << false;
    QTest::newRow("200x200 alpha") << QSize(200, 200) << true;
}

// Each colour box shows, column by column, its own component of the strip's pixel.
void tst_Painting::rgbBackgrounds()
{
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    Editor w;
    w.setup(size, false, alpha);
    w.setNodes(1, {{0.0, 1.0}, {0.6, 0.2}});
    w.setNodes(2, {{0.3, 0.2}, {0.7, 0.9}});
    const QImage image = w.paint();
    std::vector<unsigned int> pixels;
    std::vector<double> samples;
    w.rasterise(pixels, samples);

    const unsigned int masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    for (int c = 0; c < 3; ++c) {
        const QString fault = backgroundFault(image, w, c, samples, [&](int i, int) {
            return 0xFF000000u | (pixels[std::size_t(i)] & masks[c]);
        });
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("box %1: %2").arg(c).arg(fault)));
    }
    // The 10 rows between two boxes stay white.
    for (int y = w.channelRects[0].bottom() + 5; y < w.channelRects[1].top() - 5; ++y)
        QCOMPARE(image.pixel(100, y), White);
}

void tst_Painting::rgbBoxesSplitThePixel()
{
    // Pixel 0xFF, 255, 128, 0: red 255 in the red box, green 128 in the green box, black in blue.
    Editor w(0.0, 1.0, QStringLiteral("0.5;1#0.5;0.5002#0.5;0"));
    w.setup(QSize(400, 300), false, false);
    const QImage image = w.paint();
    QCOMPARE(image.pixel(100, 40), 0xFFFF8000u);
    QCOMPARE(image.pixel(100, 115), 0xFFFF0000u);
    QCOMPARE(image.pixel(100, 170), 0xFF008000u);
    QCOMPARE(image.pixel(100, 240), 0xFF000000u);
}

void tst_Painting::alphaBackground_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hsv");

    QTest::newRow("400x300 rgb") << QSize(400, 300) << false;
    QTest::newRow("400x300 hsv") << QSize(400, 300) << true;
    QTest::newRow("200x200 rgb") << QSize(200, 200) << false;
    QTest::newRow("200x200 hsv") << QSize(200, 200) << true;
}

// The alpha box shows each column's alpha as a grey.
void tst_Painting::alphaBackground()
{
    QFETCH(QSize, size);
    QFETCH(bool, hsv);
    Editor w;
    w.setup(size, hsv, true);
    w.setNodes(3, {{0.1, 0.0}, {0.8, 1.0}});
    const QImage image = w.paint();
    std::vector<unsigned int> pixels;
    std::vector<double> samples;
    w.rasterise(pixels, samples);
    const QString fault = backgroundFault(image, w, 3, samples, [&](int i, int) {
        const unsigned int a = pixels[std::size_t(i)] >> 24;
        return packArgb(0xFF, a, a, a);
    });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_Painting::hsvBackgrounds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("level"); // of the row kernels, which fill the boxes

    for (int level = VorlaQtGui::Detail::detectedRowKernelLevel(); level >= 0; --level) {
        const char *const kernels = kernelLevelName(level);
        QTest::addRow("%s 400x300", kernels) << QSize(400, 300) << false << level;
        QTest::addRow("%s 400x300 alpha", kernels) << QSize(400, 300) << true << level;
        QTest::addRow("%s 200x200", kernels) << QSize(200, 200) << false << level;
        QTest::addRow("%s 200x200 alpha", kernels) << QSize(200, 200) << true << level;
    }
}

void tst_Painting::hsvBackgrounds()
{
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    QFETCH(int, level);
    VorlaQtGui::Detail::limitRowKernels(level);
    Editor w;
    w.setup(size, true, alpha);
    // A saturation that varies, so that the value box's middle rows show it; its curve keeps
    // away from the top and bottom rows of the saturation box.
    w.setNodes(1, {{0.2, 0.7}, {0.7, 0.3}});
    const QImage image = w.paint();
    std::vector<unsigned int> pixels;
    std::vector<double> samples;
    w.rasterise(pixels, samples);
    const int n = w.columns();
    const auto hue = [&](int i) { return samples[std::size_t(i)]; };
    const auto saturation = [&](int i) { return samples[std::size_t(n + i)]; };

    QString fault = backgroundFault(image, w, 0, samples, [&](int i, int) {
        return 0xFF000000u | lightnessHsvToRgb(hue(i), 1.0, 0.5);
    });
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("hue: ") + fault));

    // Saturation from 1 down to 0 over bottom - top, two rows per step.
    const int h1 = w.channelRects[1].bottom() - w.channelRects[1].top();
    fault = backgroundFault(image, w, 1, samples, [&](int i, int r) {
        return 0xFF000000u | lightnessHsvToRgb(hue(i), 1.0 - 2.0 * (r / 2) / h1, 0.5);
    });
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("saturation: ") + fault));

    // Lightness from 1 on the top row down to 1 / height on the bottom row.
    const int v = w.channelRects[2].height();
    fault = backgroundFault(image, w, 2, samples, [&](int i, int r) {
        return 0xFF000000u | lightnessHsvToRgb(hue(i), saturation(i), 1.0 - double(r) / v);
    });
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("value: ") + fault));

    // Named rows. Column 100 is away from every node marker.
    const int x = 100;
    const int i = x - 5;
    const QRect sat = w.channelRects[1];
    const QRect val = w.channelRects[2];
    QCOMPARE(image.pixel(x, sat.top()), 0xFF000000u | lightnessHsvToRgb(hue(i), 1.0, 0.5));
    QCOMPARE(image.pixel(x, sat.top() + 1), 0xFF000000u | lightnessHsvToRgb(hue(i), 1.0, 0.5));
    QCOMPARE(image.pixel(x, val.top()), White);
    if (size == QSize(200, 200) && !alpha) {
        QCOMPARE(sat.top(), 127);
        QCOMPARE(sat.bottom(), 143);
        QCOMPARE(image.pixel(x, 143), 0xFF808080u);
    }
    if (size == QSize(400, 300) && !alpha) {
        QCOMPARE(sat.top(), 177);
        QCOMPARE(sat.bottom(), 218);
        QCOMPARE(image.pixel(x, 217), 0xFF000000u | lightnessHsvToRgb(hue(i), 1.0 / 41, 0.5));
        QCOMPARE(image.pixel(x, 218), 0xFF000000u | lightnessHsvToRgb(hue(i), 1.0 / 41, 0.5));
        QCOMPARE(val.top(), 228);
        QCOMPARE(val.bottom(), 269);
        QCOMPARE(image.pixel(x, 269),
                 0xFF000000u | lightnessHsvToRgb(hue(i), saturation(i), 1.0 / 42));
    }
}

void tst_Painting::hueOfOneIsRed()
{
    Editor w;
    w.setup(QSize(400, 300), true, false);
    w.setNodes(0, {{0.5, 1.0}});
    // At every level of the row kernels, which place the components by the hue's sector.
    for (int level = VorlaQtGui::Detail::detectedRowKernelLevel(); level >= 0; --level) {
        VorlaQtGui::Detail::limitRowKernels(level);
        const QImage image = w.paint();
        for (int x : {5, 100, 300, 394})
            QCOMPARE(image.pixel(x, 120), Red);
    }
}

void tst_Painting::singleRowSaturationBoxShowsPureHue()
{
    // Height 134 in HSV mode gives a unit of one row: the saturation box is row 95 alone. Its
    // curve is moved off that row by a node that is not finite (row 0), so the row shows through.
    Editor w;
    w.setup(QSize(400, 134), true, false);
    QCOMPARE(w.channelRects[1].top(), 95);
    QCOMPARE(w.channelRects[1].bottom(), 95);
    w.setNodes(1, {{0.5, Inf}});
    const QImage image = w.paint();
    QVERIFY2(w.lastWarnings.isEmpty(), qPrintable(w.lastWarnings.join(QLatin1Char('\n'))));
    std::vector<unsigned int> pixels;
    std::vector<double> samples;
    w.rasterise(pixels, samples);
    for (int i = 0; i < w.columns(); ++i) {
        const QRgb want = 0xFF000000u | lightnessHsvToRgb(samples[std::size_t(i)], 1.0, 0.5);
        if (image.pixel(5 + i, 95) != want)
            QFAIL(qPrintable(describe(5 + i, 95, image.pixel(5 + i, 95), want)));
    }
}

void tst_Painting::dottedCurves_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("channel");
    QTest::addColumn<std::vector<Spline::Coord>>("nodes");
    QTest::addColumn<int>("row"); // -1: follows the samples

    using Nodes = std::vector<Spline::Coord>;
    QTest::newRow("flat middle") << QSize(400, 300) << false << 1.0 << 0 << Nodes {{0.5, 0.5}}
                                 << 115;
    QTest::newRow("empty curve on the bottom row")
        << QSize(400, 300) << false << 1.0 << 1 << Nodes {} << 219;
    QTest::newRow("hsv flat top") << QSize(400, 300) << true << 1.0 << 1 << Nodes {{0.5, 1.0}}
                                  << 177;
    QTest::newRow("200x200 flat bottom")
        << QSize(200, 200) << false << 1.0 << 2 << Nodes {{0.3, 0.0}} << 193;
    // The axis draws no tick here, and the curves still get their black gaps.
    QTest::newRow("gaps without ticks")
        << QSize(400, 300) << false << 0.1 << 0 << Nodes {{0.5, 0.5}} << 115;
    QTest::newRow("ramp follows the samples")
        << QSize(400, 300) << false << 1.0 << 0 << Nodes {{0.1, 0.1}, {0.9, 0.8}} << -1;
    QTest::newRow("hsv ramp follows the samples")
        << QSize(200, 200) << true << 1.0 << 2 << Nodes {{0.2, 0.9}, {0.6, 0.3}} << -1;
}

// A curve is a white dotted line with black gaps, one point per column, whatever lies behind it.
void tst_Painting::dottedCurves()
{
    QFETCH(QSize, size);
    QFETCH(bool, hsv);
    QFETCH(double, upper);
    QFETCH(int, channel);
    QFETCH(std::vector<Spline::Coord>, nodes);
    QFETCH(int, row);
    Editor w(upper == 1.0 ? 0.0 : 0.09, upper);
    w.setup(size, hsv, false);
    w.setNodes(channel, nodes);
    const QImage image = w.paint();
    std::vector<unsigned int> pixels;
    std::vector<double> samples;
    w.rasterise(pixels, samples);
    const QRect box = w.channelRects[channel];

    int white = 0;
    int black = 0;
    for (int i = 0; i < w.columns(); ++i) {
        const int x = 5 + i;
        bool onMarker = false;
        for (const Spline::Coord &node : nodes)
            onMarker = onMarker || std::abs(x - paintColumn(node.x, 5, w.columns())) <= 4;
        if (onMarker)
            continue;
        const double s = samples[std::size_t(channel * w.columns() + i)];
        const int y = row >= 0 ? row : paintRow(s, box.top(), box.bottom());
        const QRgb got = image.pixel(x, y);
        if (got != White && got != Black)
            QFAIL(qPrintable(QStringLiteral("(%1, %2) is neither white nor black").arg(x).arg(y)));
        (got == White ? white : black) += 1;
    }
    QVERIFY2(white > w.columns() / 5, qPrintable(QString::number(white)));
    QVERIFY2(black > w.columns() / 5, qPrintable(QString::number(black)));
}

void tst_Painting::nodeMarkers_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");

    // The boxes of the layout; markers for x = 0 at L (5), x = 1 at R, y = 1 on the top row and
    // y = 0 on the bottom row.
    QTest::newRow("400x300 rgb red") << QSize(400, 300) << false << false << 0 << 84 << 146;
    QTest::newRow("400x300 rgb blue") << QSize(400, 300) << false << false << 2 << 230 << 292;
    QTest::newRow("400x300 rgb alpha") << QSize(400, 300) << false << true << 3 << 249 << 293;
    QTest::newRow("400x300 hsv hue") << QSize(400, 300) << true << false << 0 << 84 << 167;
    QTest::newRow("400x300 hsv value") << QSize(400, 300) << true << false << 2 << 228 << 269;
    QTest::newRow("400x300 hsv alpha") << QSize(400, 300) << true << true << 3 << 239 << 270;
    QTest::newRow("200x200 rgb green") << QSize(200, 200) << false << false << 1 << 124 << 153;
    QTest::newRow("200x200 rgb alpha") << QSize(200, 200) << false << true << 3 << 174 << 193;
    QTest::newRow("200x200 hsv saturation") << QSize(200, 200) << true << false << 1 << 127 << 143;
    QTest::newRow("200x200 hsv alpha") << QSize(200, 200) << true << true << 3 << 159 << 170;
}

void tst_Painting::nodeMarkers()
{
    QFETCH(QSize, size);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(int, channel);
    QFETCH(int, top);
    QFETCH(int, bottom);
    Editor w;
    w.setup(size, hsv, alpha);
    w.setNodes(channel, {{0.0, 1.0}, {0.5, 0.5}, {1.0, 0.0}});
    const QImage image = w.paint();
    const int right = size.width() - 6;
    const int n = right - 4;

    QString fault = markerFault(image, 5, top);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("x 0, y 1: ") + fault));
    fault = markerFault(image, 5 + (n - 1) / 2, top + (bottom - top) / 2);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("x 0.5, y 0.5: ") + fault));
    fault = markerFault(image, right, bottom);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("x 1, y 0: ") + fault));
    // The ring around a marker in the empty margin is not part of it.
    QCOMPARE(image.pixel(0, top), White);
    QCOMPARE(image.pixel(size.width() - 1, bottom), White);
}

void tst_Painting::hiddenAlphaBoxDrawsNothing_data()
{
    QTest::addColumn<bool>("hsv");
    QTest::newRow("rgb") << false;
    QTest::newRow("hsv") << true;
}

void tst_Painting::hiddenAlphaBoxDrawsNothing()
{
    QFETCH(bool, hsv);
    Editor w;
    w.setup(QSize(400, 300), hsv, false);
    // Without alpha, RGB mode leaves channelRects[3] at (5, 5)-(394, 294), so a node at
    // (0.5, 0.5) would be marked on row 149, between the green and blue boxes. HSV mode lays it
    // out at rows 279 .. 320, below the value box.
    w.setNodes(3, {{0.5, 0.5}, {0.9, 1.0}});
    const QImage image = w.paint();
    // (The shown boxes' own end markers reach 4 rows into the RGB gap at columns 1 .. 9 and
    // 390 .. 398.)
    const int from = hsv ? 279 : 147;
    const int to = hsv ? 299 : 156;
    for (int y = from; y <= to; ++y) {
        for (int x = hsv ? 0 : 10; x < (hsv ? 400 : 390); ++x) {
            if (image.pixel(x, y) != White)
                QFAIL(qPrintable(describe(x, y, image.pixel(x, y), White)));
        }
    }
}

void tst_Painting::dragReadout_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("side"); // 1 right of the marker, -1 left of it, 0 nothing drawn
    QTest::addColumn<bool>("gapsFilled");

    const QString text = QStringLiteral("0.500");
    QTest::newRow("right of the marker") << QPoint(200, 100) << text << 0.0 << 1.0 << 1 << true;
    QTest::newRow("left of the marker near R")
        << QPoint(380, 90) << text << 0.0 << 1.0 << -1 << true;
    QTest::newRow("at column 0") << QPoint(0, 100) << text << 0.0 << 1.0 << 1 << true;
    QTest::newRow("no tick leaves gaps open")
        << QPoint(200, 100) << text << 0.09 << 0.1 << 1 << false;
    QTest::newRow("empty text") << QPoint(200, 100) << QString() << 0.0 << 1.0 << 0 << false;
    QTest::newRow("position (0, 0)") << QPoint(0, 0) << text << 0.0 << 1.0 << 0 << false;
}

void tst_Painting::dragReadout()
{
    QFETCH(QPoint, position);
    QFETCH(QString, text);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(int, side);
    QFETCH(bool, gapsFilled);
    Editor w(lower, upper, QString::fromLatin1(RedText));
    w.setup(QSize(400, 300), false, false);
    w.dragNodePos = position;
    w.valueText = text;
    const QImage image = w.paint();
    const int dx = position.x();
    const QRgb behind = dx >= 5 ? Red : White;

    // The marker line in rows 50 .. 74, below the read-out: white dots, with black gaps when the
    // axis left the background opaque.
    int white = 0;
    int black = 0;
    int other = 0;
    for (int y = 50; y <= 74; ++y) {
        const QRgb p = image.pixel(dx, y);
        if (p == White && behind != White)
            ++white;
        else if (p == Black)
            ++black;
        else if (p != behind)
            ++other;
    }
    QCOMPARE(other, 0);
    QCOMPARE(black > 0, side != 0 && gapsFilled);
    if (behind != White)
        QCOMPARE(white > 0, side != 0);

    // The read-out's baseline is row 43; rows 32 .. 42 lie inside its glyphs.
    const auto textIn = [&](int from, int to) {
        bool found = false;
        for (int y = 32; y <= 42; ++y) {
            for (int x = std::max(from, 5); x <= std::min(to, 394); ++x)
                found = found || image.pixel(x, y) != Red;
        }
        return found;
    };
    QCOMPARE(textIn(dx + 1, dx + 40), side == 1);
    QCOMPARE(textIn(dx - 40, dx - 1), side == -1);
    // Its white box starts at the marker, or ends in the column just left of it. The box that
    // Qt fills can be a pixel narrower than the measured text, which rounds its width up.
    QPixmap scratch(1, 1);
    QPainter measurer(&scratch);
    const int width = measurer.boundingRect(QRect(dx, 43, 40, 40), Qt::AlignLeft, text).width();
    const int y = 37;
    if (side == 1 && dx >= 5) {
        QVERIFY(image.pixel(dx + 1, y) != Red);
        QVERIFY(image.pixel(dx + width - 2, y) != Red);
        QCOMPARE(image.pixel(dx + width + 1, y), Red);
    }
    if (side == -1) {
        QCOMPARE(image.pixel(dx - width - 1, y), Red);
        QVERIFY(image.pixel(dx - width + 1, y) != Red);
        QVERIFY(image.pixel(dx - 2, y) != Red);
        QCOMPARE(image.pixel(dx + 1, y), Red);
    }
}

void tst_Painting::narrowWidgetPaintsOnlyTheFrame_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");

    QTest::newRow("10 rgb") << 10 << false << false;
    QTest::newRow("10 hsv alpha") << 10 << true << true;
    QTest::newRow("9 rgb alpha") << 9 << false << true;
    QTest::newRow("8 hsv") << 8 << true << false;
    QTest::newRow("5 rgb") << 5 << false << false;
    QTest::newRow("1 hsv alpha") << 1 << true << true;
}

// No strip column: nothing is rasterised, and only the frame (while it has a width) is drawn.
void tst_Painting::narrowWidgetPaintsOnlyTheFrame()
{
    QFETCH(int, width);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    Editor w;
    w.setup(QSize(width, 300), hsv, alpha);
    QPalette palette = w.palette();
    palette.setColor(QPalette::Dark, QColor(0xFF204080u));
    palette.setColor(QPalette::Light, QColor(0xFF80C040u));
    w.setPalette(palette);
    const QImage image = w.paint();
    QVERIFY2(w.lastWarnings.isEmpty(), qPrintable(w.lastWarnings.join(QLatin1Char('\n'))));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const bool frame = p == 0xFF204080u || p == 0xFF80C040u;
            if (p != White && !(frame && y >= 4 && y <= 75))
                QFAIL(qPrintable(describe(x, y, p, White)));
        }
    }
}

void tst_Painting::degenerateBoxesPaintCleanly_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");

    QTest::newRow("rgb upside-down boxes") << QSize(400, 70) << false << false;
    QTest::newRow("hsv negative heights") << QSize(400, 90) << true << true;
    QTest::newRow("hsv zero heights") << QSize(400, 140) << true << true;
    QTest::newRow("one row high") << QSize(400, 1) << true << false;
}

// Boxes of no or negative height: the paint completes without warnings and the strip is intact.
void tst_Painting::degenerateBoxesPaintCleanly()
{
    QFETCH(QSize, size);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    Editor w;
    w.setup(size, hsv, alpha);
    const QImage image = w.paint();
    QVERIFY2(w.lastWarnings.isEmpty(), qPrintable(w.lastWarnings.join(QLatin1Char('\n'))));
    std::vector<unsigned int> pixels;
    std::vector<double> samples;
    w.rasterise(pixels, samples);
    const int row = std::min(50, size.height() - 1);
    if (size.height() > 5) {
        for (int x = 60; x < 190; ++x)
            QCOMPARE(image.pixel(x, row), 0xFF000000u | pixels[std::size_t(x - 5)]);
    } else {
        QCOMPARE(image.pixel(100, 0), White);
    }
}

// Each test at the processor's own level of the row kernels unless it picks another.
void tst_Painting::cleanup()
{
    VorlaQtGui::Detail::limitRowKernels(VorlaQtGui::Detail::detectedRowKernelLevel());
}

QTEST_MAIN(tst_Painting)
#include "tst_painting.moc"
