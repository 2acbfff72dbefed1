// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// GradientEditor's own parts of the strip: the axis that labels any range readably, and the
// checkerboard under a strip that shows alpha. GradientWidget keeps its axis and opaque strip.

#include <vorlaqtgui/axisticks.h>
#include <vorlaqtgui/gradienteditor.h>
#include <vorlaqtgui/gradwidget.h>

#include "pixelmaps_p.h"
#include "renderer_p.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTest>

#include <cmath>
#include <limits>

using namespace VorlaQtGui::Detail;

namespace {

const double Inf = std::numeric_limits<double>::infinity();

// The strip of a 400 x 300 widget at device pixel ratio r (1 or 2).
QRect stripAt(double r)
{
    return deviceRect(QRect(QPoint(5, 5), QPoint(394, 74)), r);
}

// The widget or editor drawn into an image of device pixel ratio r, returned at ratio 1.
QImage renderAt(QWidget &w, double r)
{
    QImage image(int(std::floor(w.width() * r + 0.5)), int(std::floor(w.height() * r + 0.5)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(r);
    image.fill(0xFFFF00FFu);
    w.render(&image);
    image.setDevicePixelRatio(1.0);
    return image;
}

// The labels' boxes keep gap pixels between neighbours, and the first and last lie in the strip
// with their ticks on its end columns.
QString layoutFault(const AxisTicks &axis, const QRect &strip, int gap)
{
    const std::vector<AxisTick> &t = axis.ticks;
    if (t.empty())
        return QStringLiteral("no tick");
    if (t.front().x != strip.left() || t.front().labelLeft != strip.left())
        return QStringLiteral("the first label is not at the strip's left end");
    if (t.size() > 1
        && (t.back().x != strip.right()
            || t.back().labelLeft + t.back().labelWidth != strip.right() + 1))
        return QStringLiteral("the last label is not at the strip's right end");
    for (std::size_t i = 1; i < t.size(); ++i) {
        const int space = t[i].labelLeft - (t[i - 1].labelLeft + t[i - 1].labelWidth);
        if (space < gap || t[i].x <= t[i - 1].x)
            return QStringLiteral("labels %1 and %2 are %3 pixels apart")
                .arg(t[i - 1].label, t[i].label)
                .arg(space);
    }
    return QString();
}

} // namespace

class tst_EditorAxis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readableTicks_data();
    void readableTicks();
    void readableInTheFont_data();
    void readableInTheFont();
    void publicTicks_data();
    void publicTicks();
    void checkerboard_data();
    void checkerboard();
};

void tst_EditorAxis::readableTicks_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("strip");
    QTest::addColumn<QStringList>("labels");

    // A label is 7 pixels a character and labels keep 24 pixels apart, twice as many at ratio 2.
    // The strip has 389 columns from end to end (779 at ratio 2), so a step s of a span d lies
    // 389 s / d columns apart. Worked at ratio 1; at ratio 2 every length doubles and the same
    // steps are chosen.
    // [0, 1]: 0.1 gives 38.9 columns for labels of 21 pixels, 17.9 apart; 0.2 gives 77.8.
    const QStringList unit {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
    // [0, -20]: 2 puts -10 (21 pixels at column 200) 22 pixels after -8 (14 at 161); 5 fits.
    const QStringList reversed {"0", "-5", "-10", "-15", "-20"};
    // [1000, 1001]: 0.1 overlaps labels of 42 pixels; at 0.2, 1000.2 (left edge 62) comes within
    // 24 of the end label 1000.0 (5 to 46), and 1000.8 (right edge 336) within 24 of 1001.0
    // (353 to 394).
    const QStringList narrow {"1000.0", "1000.4", "1000.6", "1001.0"};
    // [-0.003, 0.004]: 0.001 leaves 15 pixels between labels; at 0.002, -0.002 (column 61) comes
    // within 24 of -0.003, and 0.004 is the upper bound's own label.
    const QStringList tiny {"-0.003", "0.000", "0.002", "0.004"};
    // [0, 1e9]: 1e8 leaves 18 pixels; 2e8 is a power of 8, written in scientific notation.
    const QStringList large {"0", "2e8", "4e8", "6e8", "8e8", "1e9"};
    // [0, 255]: 50 is the first step 31 columns wide; 250 (column 386) is within 24 of 255.
    const QStringList byte {"0", "50", "100", "150", "200", "255"};
    // [0.1234, 0.5678]: 0.05 leaves 16 pixels between labels of 28; at 0.1 (one decimal) 0.2
    // comes within 24 of the end label 0.123 (three decimals: two more), and 0.5 of 0.568.
    const QStringList fine {"0.123", "0.3", "0.4", "0.568"};
    for (double r : {1.0, 2.0}) {
        const QRect strip = stripAt(r);
        const auto row
            = [r, strip](const char *name, double lower, double upper, const QStringList &labels) {
                  QTest::addRow("%s, ratio %g", name, r) << lower << upper << r << strip << labels;
              };
        row("unit", 0.0, 1.0, unit);
        row("reversed", 0.0, -20.0, reversed);
        row("narrow", 1000.0, 1001.0, narrow);
        row("tiny", -0.003, 0.004, tiny);
        row("large", 0.0, 1e9, large);
        row("byte", 0.0, 255.0, byte);
        row("fine", 0.1234, 0.5678, fine);
        // Bounds that are not finite are labelled as they are, with nothing between.
        row("infinite lower bound", -Inf, 1.0, {"-inf", "1"});
        // A strip of 36 columns has no room for "0" (7), a gap (24) and "1e9" (21): the lower
        // bound's label alone.
        QTest::addRow("narrow strip, ratio %g", r)
            << 0.0 << 1e9 << r << deviceRect(QRect(QPoint(5, 5), QPoint(40, 74)), r)
            << QStringList {"0"};
    }
}

// The ticks and labels of the editor's axis for a range, with a plain measure of the labels.
void tst_EditorAxis::readableTicks()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, ratio);
    QFETCH(QRect, strip);
    QFETCH(QStringList, labels);
    const int gap = int(24 * ratio);
    const AxisTicks axis = readableAxisTicks(
        lower, upper, strip,
        [ratio](const QString &label) { return int(7 * ratio) * int(label.size()); }, gap);
    QStringList got;
    for (const AxisTick &tick : axis.ticks) {
        got << tick.label;
        QVERIFY(tick.whole);
    }
    QCOMPARE(got, labels);
    QVERIFY(axis.exponentLabel.isEmpty());
    const QString fault = layoutFault(axis, strip, gap);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_EditorAxis::readableInTheFont_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("ratio");

    const double ranges[][2]
        = {{0.0, 1.0},   {0.0, -20.0},  {1000.0, 1001.0}, {-0.003, 0.004}, {0.0, 1e9},
           {0.0, 255.0}, {-1e-7, 3e-7}, {1e6, 1e6 + 1},   {-5e12, 5e12},   {0.09, 0.1}};
    for (double r : {1.0, 2.0}) {
        for (const auto &range : ranges)
            QTest::addRow("%g to %g, ratio %g", range[0], range[1], r) << range[0] << range[1] << r;
    }
}

// In the editor's font: at least two labels, their drawn text apart and inside the strip, the
// ends labelled with the bounds, and every label's text painted in the editor's frame.
void tst_EditorAxis::readableInTheFont()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, ratio);
    GradientEditor editor(nullptr, nullptr, QStringLiteral("0;1#0;1#0;1"), lower, upper);
    editor.resize(400, 300);
    const QImage frame = renderAt(editor, ratio);

    // The labels as the renderer measures them: in the font at the ratio, on an image.
    QImage device(8, 8, QImage::Format_RGB32);
    QPainter painter(&device);
    painter.setFont(fontAtRatio(editor.font(), ratio));
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect strip = stripAt(ratio);
    const int gap = FrameMetrics::atRatio(ratio).labelGap;
    const int box = FrameMetrics::atRatio(ratio).labelBox;
    const AxisTicks axis = readableAxisTicks(
        lower, upper, strip,
        [&metrics](const QString &label) { return layoutWidth(metrics, label); }, gap);
    QVERIFY2(axis.ticks.size() >= 2, qPrintable(QString::number(axis.ticks.size())));
    const QString fault = layoutFault(axis, strip, gap);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    int previousRight = std::numeric_limits<int>::min();
    for (const AxisTick &tick : axis.ticks) {
        // The text's own pixels as drawn in the label's columns.
        const QRect drawn
            = painter.boundingRect(QRect(tick.labelLeft, strip.top(), tick.labelWidth, box),
                                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, tick.label);
        QVERIFY2(drawn.left() >= strip.left() && drawn.right() <= strip.right(),
                 qPrintable(QStringLiteral("%1 drawn at %2..%3 left %4 width %5")
                                .arg(tick.label)
                                .arg(drawn.left())
                                .arg(drawn.right())
                                .arg(tick.labelLeft)
                                .arg(tick.labelWidth)));
        QVERIFY2(drawn.left() > previousRight, qPrintable(tick.label));
        previousRight = drawn.right();
        int black = 0;
        for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
            for (int x = drawn.left(); x <= drawn.right(); ++x)
                black += qGray(frame.pixel(x, y)) < 96;
        }
        QVERIFY2(black > 0, qPrintable(tick.label));
    }
    // The ends name the bounds: the bound read back from its label is within the label's last
    // digit of it.
    const auto readBack = [](const QString &label) { return label.toDouble(); };
    const double last = std::fabs(upper - lower) / 100;
    QVERIFY(std::fabs(readBack(axis.ticks.front().label) - lower) <= last);
    QVERIFY(std::fabs(readBack(axis.ticks.back().label) - upper) <= last);
}

void tst_EditorAxis::publicTicks_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::newRow("unit") << 0.0 << 1.0;
    QTest::newRow("reversed, as a vertical axis from its top") << 100.0 << 0.0;
    QTest::newRow("tiny") << 1e-6 << 3e-6;
}

// The public ticks are the editor's along a row; along a column each label is the font's height,
// and the labels keep the gap between them.
void tst_EditorAxis::publicTicks()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    const QFontMetrics metrics(QGuiApplication::font());
    const int gap = 3;
    const QVector<VorlaQtGui::AxisTickLabel> row
        = VorlaQtGui::readableAxisTicks(lower, upper, 10, 409, metrics, Qt::Horizontal, gap);
    const AxisTicks axis = readableAxisTicks(
        lower, upper, QRect(10, 0, 400, 1),
        [&metrics](const QString &label) { return layoutWidth(metrics, label); }, gap);
    QCOMPARE(row.size(), int(axis.ticks.size()));
    for (int i = 0; i < row.size(); ++i) {
        const AxisTick &tick = axis.ticks[std::size_t(i)];
        QCOMPARE(row[i].pixel, tick.x);
        QCOMPARE(row[i].label, tick.label);
        QCOMPARE(row[i].labelStart, tick.labelLeft);
        QCOMPARE(row[i].labelLength, tick.labelWidth);
    }
    const QVector<VorlaQtGui::AxisTickLabel> column
        = VorlaQtGui::readableAxisTicks(lower, upper, 6, 106, metrics, Qt::Vertical, gap);
    QVERIFY(column.size() >= 3);
    QCOMPARE(column.first().pixel, 6);
    QCOMPARE(column.last().pixel, 106);
    QCOMPARE(column.first().labelStart, 6);
    QCOMPARE(column.last().labelStart + column.last().labelLength - 1, 106);
    for (int i = 0; i < column.size(); ++i) {
        QCOMPARE(column[i].labelLength, metrics.height());
        if (i > 0)
            QVERIFY2(column[i].labelStart
                         >= column[i - 1].labelStart + column[i - 1].labelLength + gap,
                     qPrintable(column[i].label));
    }
}

void tst_EditorAxis::checkerboard_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("alpha");
    QTest::addColumn<bool>("greys");

    for (double r : {1.0, 2.0}) {
        QTest::addRow("transparent, ratio %g", r) << r << QStringLiteral("0.5;0") << true;
        QTest::addRow("opaque, ratio %g", r) << r << QStringLiteral("0.5;1") << false;
    }
}

// A red strip with alpha shown: transparent, the editor's strip shows the light and the dark grey
// in 8-pixel cells from its top-left pixel (16 device pixels at ratio 2); opaque, it is red with
// no grey. GradientWidget's strip is opaque red either way.
void tst_EditorAxis::checkerboard()
{
    QFETCH(double, ratio);
    QFETCH(QString, alpha);
    QFETCH(bool, greys);
    const QString text = QStringLiteral("0.5;1#0.5;0#0.5;0#") + alpha;
    GradientEditor editor(nullptr, nullptr, text, 0.0, 1.0);
    editor.setHasAlpha(true);
    editor.setGradient(text);
    editor.resize(400, 300);
    GradientWidget widget(nullptr, nullptr, text, 0.0, 1.0);
    widget.setHasAlpha(true);
    widget.setGradient(text);
    widget.resize(400, 300);
    const QImage image = renderAt(editor, ratio);
    const QImage plain = renderAt(widget, ratio);

    const QRgb light = 0xFFCCCCCCu;
    const QRgb dark = 0xFF999999u;
    const QRgb red = 0xFFFF0000u;
    const QRect strip = stripAt(ratio);
    const int c = int(8 * ratio);
    // Below the labels (their boxes hang 40 pixels from the strip's top), left of the axis's
    // ticks and the exponent label: cells (k, j) from the strip's bottom-left corner.
    const int bottom = strip.bottom();
    const int bottomCell = (bottom - strip.top()) / c; // the cell row of the strip's last row
    struct Place
    {
        int x;
        int y;
        bool lightCell;
    };
    const auto cellAt = [&](int k, int j, int dx, int dy) {
        return Place {strip.left() + 20 * c + k * c + dx, strip.top() + j * c + dy,
                      (20 + k + j) % 2 == 0};
    };
    const int j = bottomCell - 1; // a whole cell row above the last one
    const Place places[]
        = {cellAt(0, j, 0, 0),     cellAt(0, j, c - 1, c - 1), // one cell's corners
           cellAt(1, j, 0, 0),     cellAt(1, j, c - 1, 0), // its right neighbour
           cellAt(0, j + 1, 0, 0), cellAt(1, j + 1, c - 1, 0), // and the cells below them
           cellAt(15, j, 3, 2),    cellAt(26, j + 1, 1, 1)};
    for (const Place &p : places) {
        const QRgb want = greys ? (p.lightCell ? light : dark) : red;
        QVERIFY2(image.pixel(p.x, p.y) == want,
                 qPrintable(QStringLiteral("(%1, %2) is %3")
                                .arg(p.x)
                                .arg(p.y)
                                .arg(image.pixel(p.x, p.y), 8, 16)));
        QCOMPARE(plain.pixel(p.x, p.y), red);
    }
    // No grey of the checkerboard anywhere in the opaque strip or in the widget's strip.
    for (int y = strip.top() + 5 * c; y < strip.top() + 7 * c; ++y) {
        for (int x = strip.left() + 8 * c; x <= strip.right(); ++x) {
            QVERIFY(plain.pixel(x, y) == red);
            if (!greys)
                QVERIFY(image.pixel(x, y) == red);
        }
    }
}

QTEST_MAIN(tst_EditorAxis)
#include "tst_editoraxis.moc"
