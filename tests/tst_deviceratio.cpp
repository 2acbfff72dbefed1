// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The paint at device pixel ratios other than 1: finer than the ratio-1 picture scaled up, node
// markers of about nine logical pixels at any ratio, the widget's own font, and a grab on a screen
// of ratio 2. (Pixel equality
// with the reference renderer at every ratio is in tst_paintequality.)

#include "widgetprobe.h"

#include "pixelmaps_p.h"
#include "renderer_p.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QTest>

#include <cmath>

namespace {

// The 2 x 2 blocks of device pixels within a logical rectangle (at ratio 2) that are not of one
// colour.
int mixedBlocks(const QImage &image, const QRect &logical)
{
    int count = 0;
    for (int y = logical.top(); y <= logical.bottom(); ++y) {
        for (int x = logical.left(); x <= logical.right(); ++x) {
            const QRgb a = image.pixel(2 * x, 2 * y);
            if (image.pixel(2 * x + 1, 2 * y) != a || image.pixel(2 * x, 2 * y + 1) != a
                || image.pixel(2 * x + 1, 2 * y + 1) != a)
                ++count;
        }
    }
    return count;
}

} // namespace

class tst_DeviceRatio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void finerThanScaledUp_data();
    void finerThanScaledUp();
    void markerKeepsItsSize_data();
    void markerKeepsItsSize();
    void widgetFontIsUsed();
    void grabOfAScaledScreen();
    void deviceRectsTile_data();
    void deviceRectsTile();
    void metricsAtRatio_data();
    void metricsAtRatio();
    void fontAtRatio_data();
    void fontAtRatio();
};

void tst_DeviceRatio::finerThanScaledUp_data()
{
    QTest::addColumn<bool>("hsv");
    QTest::newRow("rgb") << false;
    QTest::newRow("hsv") << true;
}

// At ratio 2 the text, the strip's columns and each box's curve and background have detail
// within a logical pixel, where the ratio-1 picture scaled up has none.
void tst_DeviceRatio::finerThanScaledUp()
{
    QFETCH(bool, hsv);
    WidgetProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    w.setup(QSize(400, 300), hsv, false);
    w.mutableGradient().channels[1].nodes = {{0.0, 1.0}, {0.6, 0.2}};
    QImage fine = w.paintAt(2.0);
    fine.setDevicePixelRatio(1.0);
    const QImage coarse = w.paint().scaled(800, 600, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(fine.size(), coarse.size());
    const QRect strip = w.gradRect;
    const QRect labels(strip.left(), strip.top(), strip.width(), 16);
    const QRect stripBelowLabels(strip.left(), strip.bottom() - 10, strip.width(), 10);
    QCOMPARE(mixedBlocks(coarse, labels), 0);
    QVERIFY(mixedBlocks(fine, labels) > 0);
    QVERIFY(mixedBlocks(fine, stripBelowLabels) > 0);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(mixedBlocks(coarse, w.channelRects[c]), 0);
        QVERIFY2(mixedBlocks(fine, w.channelRects[c]) > 0, qPrintable(QString::number(c)));
    }
}

void tst_DeviceRatio::markerKeepsItsSize_data()
{
    QTest::addColumn<double>("ratio");
    for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
        QTest::addRow("ratio %g", ratio) << ratio;
}

// A node marker, 9 x 9 pixels at ratio 1, is an odd number of device pixels within a pixel or
// two of 9 r, and its ring is as thick as a logical pixel.
void tst_DeviceRatio::markerKeepsItsSize()
{
    QFETCH(double, ratio);
    WidgetProbe w(QStringLiteral("0.5;0.5#0;0;1;1#0;0;1;1"), 0.0, 1.0);
    w.setup(QSize(400, 300), false, false);
    w.mutableGradient().channels[0].nodes = {{0.5, 0.5}};
    QImage image = w.paintAt(ratio);
    image.setDevicePixelRatio(1.0);
    const QRect box = VorlaQtGui::Detail::deviceRect(w.channelRects[0], ratio);
    const QRect strip = VorlaQtGui::Detail::deviceRect(w.gradRect, ratio);
    const int px = VorlaQtGui::Detail::paintColumn(0.5, strip.left(), strip.width());
    const int py = VorlaQtGui::Detail::paintRow(0.5, box.top(), box.bottom());
    const QRgb black = 0xFF000000u;
    const QRgb white = 0xFFFFFFFFu;
    // Up the marker's middle column from its white centre: the white, then the black ring.
    int y = py - 1;
    while (image.pixel(px, y) == white)
        --y;
    int ring = 0;
    while (image.pixel(px, y - ring) == black)
        ++ring;
    const int half = py - y - 1 + ring;
    const int size = 2 * half + 1;
    QVERIFY2(std::abs(size - 9 * ratio) <= 2, qPrintable(QString::number(size)));
    QCOMPARE(ring, std::max(1, int(std::floor(ratio + 0.5))));
    // Across its top row the ring is black from one edge to the other, and only there.
    const int top = py - half;
    for (int x = px - half; x <= px + half; ++x)
        QCOMPARE(image.pixel(x, top), black);
    QVERIFY(image.pixel(px - half - 1, top) != black && image.pixel(px + half + 1, top) != black);
}

// QWidget::setFont reaches the axis labels: a larger font draws other pixels than the default
// one, at ratio 1 and 2.
void tst_DeviceRatio::widgetFontIsUsed()
{
    for (double ratio : {1.0, 2.0}) {
        WidgetProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
        w.setup(QSize(400, 300), false, false);
        const QImage plain = w.paintAt(ratio);
        QFont font = w.font();
        font.setPixelSize(22);
        w.setFont(font);
        const QImage large = w.paintAt(ratio);
        const QRect labels(0, 0, plain.width(), int(30 * ratio));
        QVERIFY(plain.copy(labels) != large.copy(labels));
        // Below the axis nothing moves.
        const QRect below(0, int(90 * ratio), plain.width(), plain.height() - int(90 * ratio));
        QCOMPARE(plain.copy(below), large.copy(below));
    }
}

// On a screen of ratio 2 (this test runs with QT_SCALE_FACTOR=2), QWidget::grab gives the
// device's pixels, the same picture as a render into an image of ratio 2.
void tst_DeviceRatio::grabOfAScaledScreen()
{
    WidgetProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    w.setup(QSize(400, 300), true, true);
    QCOMPARE(w.devicePixelRatioF(), 2.0);
    QImage grabbed = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(grabbed.size(), QSize(800, 600));
    QImage rendered = w.paintAt(2.0);
    grabbed.setDevicePixelRatio(1.0);
    rendered.setDevicePixelRatio(1.0);
    QCOMPARE(grabbed, rendered);
}

void tst_DeviceRatio::deviceRectsTile_data()
{
    QTest::addColumn<double>("ratio");
    for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        QTest::addRow("ratio %g", ratio) << ratio;
}

// Rectangles that meet in logical pixels meet in device pixels, without a gap or an overlap, and
// each is as wide as its logical width times the ratio, rounded either way.
void tst_DeviceRatio::deviceRectsTile()
{
    QFETCH(double, ratio);
    using VorlaQtGui::Detail::deviceRect;
    for (int x = -7; x < 700; x += 3) {
        for (int w = 0; w < 12; ++w) {
            const QRect left(x, x / 2, w, 5);
            const QRect right(x + w, x / 2, 7, 5);
            const QRect below(x, x / 2 + 5, w, 3);
            const QRect a = deviceRect(left, ratio);
            QCOMPARE(a.right() + 1, deviceRect(right, ratio).left());
            QCOMPARE(a.bottom() + 1, deviceRect(below, ratio).top());
            QVERIFY(a.width() >= int(std::floor(w * ratio))
                    && a.width() <= int(std::ceil(w * ratio)));
        }
    }
}

void tst_DeviceRatio::metricsAtRatio_data()
{
    QTest::addColumn<double>("ratio");
    // line, markerHalf, wholeTick, halfTick, wholeTickWidth, halfTickWidth, labelBox,
    // readoutBaseline, labelMargin
    QTest::addColumn<QList<int>>("metrics");
    // At ratio 1: a one-pixel line, a 9 x 9 marker, ticks 7 and 3 long, 2 and 1 wide, 40-pixel
    // label boxes, the read-out 38 rows below the strip's top, 3 rows below the exponent label.
    QTest::newRow("ratio 1") << 1.0 << QList<int> {1, 4, 7, 3, 2, 1, 40, 38, 3};
    // Each length times r rounded half up; markerHalf is floor(4.5 r), the marker 9 r rounded
    // down to an odd width: 1.25 gives 11.25 -> 11, 1.5 gives 13.5 -> 13.
    QTest::newRow("ratio 1.25") << 1.25 << QList<int> {1, 5, 9, 4, 3, 1, 50, 48, 4};
    QTest::newRow("ratio 1.5") << 1.5 << QList<int> {2, 6, 11, 5, 3, 2, 60, 57, 5};
    QTest::newRow("ratio 2") << 2.0 << QList<int> {2, 9, 14, 6, 4, 2, 80, 76, 6};
    QTest::newRow("ratio 3") << 3.0 << QList<int> {3, 13, 21, 9, 6, 3, 120, 114, 9};
    QTest::newRow("ratio 0.5") << 0.5 << QList<int> {1, 2, 4, 2, 1, 1, 20, 19, 2};
    // Nothing shrinks below one pixel.
    QTest::newRow("ratio 0.1") << 0.1 << QList<int> {1, 1, 1, 1, 1, 1, 4, 4, 1};
}

void tst_DeviceRatio::metricsAtRatio()
{
    QFETCH(double, ratio);
    QFETCH(QList<int>, metrics);
    const VorlaQtGui::Detail::FrameMetrics m = VorlaQtGui::Detail::FrameMetrics::atRatio(ratio);
    QCOMPARE((QList<int> {m.line, m.markerHalf, m.wholeTick, m.halfTick, m.wholeTickWidth,
                          m.halfTickWidth, m.labelBox, m.readoutBaseline, m.labelMargin}),
             metrics);
}

void tst_DeviceRatio::fontAtRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("pixelSize"); // of the font given; -1 for a point size
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<int>("pixelsAtRatio"); // of the font returned; -1 for a point size
    QTest::addColumn<double>("pointsAtRatio");

    QTest::newRow("pixels at 1") << 1.0 << 12 << -1.0 << 12 << -1.0;
    // 13 x 1.25 = 16.25 rounds down, 13 x 1.5 = 19.5 up.
    QTest::newRow("pixels at 1.25") << 1.25 << 13 << -1.0 << 16 << -1.0;
    QTest::newRow("pixels at 1.5") << 1.5 << 13 << -1.0 << 20 << -1.0;
    QTest::newRow("pixels at 2") << 2.0 << 13 << -1.0 << 26 << -1.0;
    QTest::newRow("one pixel at 0.1") << 0.1 << 1 << -1.0 << 1 << -1.0;
    QTest::newRow("points at 1") << 1.0 << -1 << 9.0 << -1 << 9.0;
    QTest::newRow("points at 1.5") << 1.5 << -1 << 9.0 << -1 << 13.5;
    QTest::newRow("points at 3") << 3.0 << -1 << 10.5 << -1 << 31.5;
}

void tst_DeviceRatio::fontAtRatio()
{
    QFETCH(double, ratio);
    QFETCH(int, pixelSize);
    QFETCH(double, pointSize);
    QFETCH(int, pixelsAtRatio);
    QFETCH(double, pointsAtRatio);
    QFont font(QStringLiteral("Sans"));
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    else
        font.setPointSizeF(pointSize);
    const QFont scaled = VorlaQtGui::Detail::fontAtRatio(font, ratio);
    QCOMPARE(scaled.pixelSize(), pixelsAtRatio);
    QCOMPARE(scaled.pointSizeF(), pointsAtRatio);
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_DeviceRatio test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_deviceratio.moc"
