// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The widget's paint against the plain reference renderer on the same inputs: every pixel must
// be the same, at ordinary, odd and tiny sizes, in both colour models, with and without alpha and a
// drag read-out, at every level of the row kernels that the machine has.

#include "painttestsupport.h"
#include "reference_renderer.h"

#include <vorlaqtgui/gradienteditor.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {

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
void placeReadout(WidgetProbe &w, int readout)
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

void applyCurves(WidgetProbe &w, int curves)
{
    const std::vector<Nodes> set = curveSet(curves);
    for (std::size_t k = 0; k < set.size(); ++k)
        w.mutableGradient().channels[k].nodes = set[k];
}

} // namespace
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
    void placementOnTheTarget_data();
    void placementOnTheTarget();
    void dragPaintsMatchReference();
    void tickLabelsRemeasuredForNewFontOrRange();
    void customPaletteFrame_data();
    void customPaletteFrame();
    void matchesReferenceAtDeviceRatio_data();
    void matchesReferenceAtDeviceRatio();
    void editorMatchesReference_data();
    void editorMatchesReference();
    void cleanupTestCase();
};

// The rows of matchesReference at one level of the row kernels; large adds the frames above
// 1280 x 720.
static void addReferenceRows(int level, bool large)
{
    const char *const kernels = kernelLevelName(level);

    // Ordinary sizes, odd ones, tiny ones (no strip column, a single one), boxes of one row,
    // upside-down and empty boxes, an HSV alpha box past the bottom edge, and a large frame.
    const QSize sizes[] = {{400, 300}, {200, 200}, {401, 301}, {333, 517}, {1280, 720}, {999, 37},
                           {1, 1},     {3, 200},   {11, 90},   {12, 12},   {17, 113},   {400, 70},
                           {400, 90},  {400, 134}, {400, 140}, {64, 2000}, {1920, 1080}};
    int serial = 0;
    for (const QSize &size : sizes) {
        const bool skip = !large && size.width() * size.height() > 1280 * 720;
        for (int mode = 0; mode < 4; ++mode) {
            // Every size and mode without a read-out and with one of its three placements.
            for (int readout : {0, 1 + serial % 3}) {
                const bool hsv = mode & 1;
                const bool alpha = mode & 2;
                const int curves = serial % 5;
                const int bounds = (serial / 5) % 4;
                ++serial;
                if (skip)
                    continue;
                QTest::addRow("%s %dx%d %s%s curves%d bounds%d readout%d", kernels, size.width(),
                              size.height(), hsv ? "hsv" : "rgb", alpha ? " alpha" : "", curves,
                              bounds, readout)
                    << size << hsv << alpha << curves << bounds << readout << level;
            }
        }
    }
    // Steep zig-zags and stray samples whose lines leave the frame at its bottom edge.
    for (const QSize &size : {QSize(400, 70), QSize(400, 76), QSize(300, 95), QSize(257, 101)}) {
        for (int curves : {3, 4}) {
            for (int mode = 0; mode < 4; ++mode)
                QTest::addRow("%s edge %dx%d curves%d mode %d", kernels, size.width(),
                              size.height(), curves, mode)
                    << size << bool(mode & 1) << bool(mode & 2) << curves << 0 << 0 << level;
        }
    }
    // Every curve set in both models at the preferred size with a read-out.
    for (int curves = 0; curves < 5; ++curves) {
        for (int mode = 0; mode < 4; ++mode)
            QTest::addRow("%s all curves %d mode %d", kernels, curves, mode)
                << QSize(400, 300) << bool(mode & 1) << bool(mode & 2) << curves << 1 << 1 << level;
    }
}

void tst_PaintEquality::matchesReference_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("curves");
    QTest::addColumn<int>("bounds");
    QTest::addColumn<int>("readout");
    QTest::addColumn<int>("level"); // of the row kernels

    // At the processor's own level every row; at the levels below, the frames up to 1280 x 720.
    const int detected = VorlaQtGui::Detail::detectedRowKernelLevel();
    for (int level = detected; level >= 0; --level)
        addReferenceRows(level, level == detected);
}

void tst_PaintEquality::matchesReference()
{
    QFETCH(QSize, size);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(int, curves);
    QFETCH(int, bounds);
    QFETCH(int, readout);
    QFETCH(int, level);
    VorlaQtGui::Detail::limitRowKernels(level);
    WidgetProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), boundSets[bounds].lower,
                  boundSets[bounds].upper);
    w.setup(size, hsv, alpha);
    applyCurves(w, curves);
    placeReadout(w, readout);
    const QString fault = difference(w.paint(), renderReference(referenceInputs(w)));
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
    WidgetProbe w;
    w.setup(QSize(300, 240), true, true);
    applyCurves(w, 1);
    placeReadout(w, 1);
    const QImage want = renderReference(referenceInputs(w)).convertToFormat(QImage::Format(format));
    const QString fault = difference(w.paint(QImage::Format(format)), want);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_PaintEquality::placementOnTheTarget_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("region"); // of the widget rendered; null: all of it
    QTest::addColumn<int>("format");
    QTest::newRow("at an offset") << QPoint(13, 9) << QRect() << int(QImage::Format_RGB32);
    QTest::newRow("premultiplied at an offset")
        << QPoint(1, 27) << QRect() << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("part of it") << QPoint(0, 0) << QRect(40, 30, 150, 200)
                                << int(QImage::Format_RGB32);
    QTest::newRow("part of it at an offset")
        << QPoint(5, 3) << QRect(0, 100, 300, 40) << int(QImage::Format_RGB32);
    QTest::newRow("past the target's edge")
        << QPoint(200, 150) << QRect() << int(QImage::Format_RGB32);
}

// The paint lands on the widget's pixels of the target, drawn there directly or through a frame of
// its own (a region, a target too small), and on no other pixel; a frame kept from a paint of the
// one kind leaves no trace in the next of the other.
void tst_PaintEquality::placementOnTheTarget()
{
    QFETCH(QPoint, offset);
    QFETCH(QRect, region);
    QFETCH(int, format);
    WidgetProbe w;
    w.setup(QSize(300, 240), true, true);
    applyCurves(w, 2);
    placeReadout(w, 1);
    const QImage reference = renderReference(referenceInputs(w));
    for (int round = 0; round < 2; ++round) {
        QImage target(420, 330, QImage::Format(format));
        target.fill(0xFFFF00FFu);
        const QRect shown = region.isNull() ? w.rect() : region;
        w.render(&target, offset, QRegion(shown));
        QImage want(target.size(), QImage::Format(format));
        want.fill(0xFFFF00FFu);
        // The region's top left corner lands on the offset.
        QPainter painter(&want);
        painter.drawImage(offset, reference, shown);
        painter.end();
        const QString fault = difference(target, want);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(fault)));
        // Between the rounds a paint of the other kind.
        const QString plain = difference(
            w.paint(round ? QImage::Format_RGB888 : QImage::Format_RGB32),
            reference.convertToFormat(round ? QImage::Format_RGB888 : QImage::Format_RGB32));
        QVERIFY2(plain.isEmpty(), qPrintable(plain));
    }
}

// A paint reuses what the previous one left behind only where it draws again: after a change of
// size, colour model, alpha display or read-out every pixel is still the reference's.
void tst_PaintEquality::keptBufferLeavesNoTrace()
{
    WidgetProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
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
        const QString fault = difference(w.paint(), renderReference(referenceInputs(w)));
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(index).arg(fault)));
        ++index;
    }
}

// A node dragged with the mouse: each move's paint, with its marker line and read-out, and the
// paint after the release.
void tst_PaintEquality::dragPaintsMatchReference()
{
    WidgetProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), -1.0, 1.0);
    w.setup(QSize(500, 400), true, false);
    const QRect box = w.channelRects[2];
    const QPoint node(box.left() + box.width() / 2, box.top() + box.height() / 2);
    w.sendMouse(QEvent::MouseButtonPress, node, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(!w.valueText.isEmpty());
    const QPoint moves[] = {{30, -10}, {-120, 15}, {200, 5}, {240, -3}, {-60, 200}};
    for (const QPoint &d : moves) {
        w.sendMouse(QEvent::MouseMove, node + d, Qt::NoButton, Qt::LeftButton);
        const QString fault = difference(w.paint(), renderReference(referenceInputs(w)));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    w.sendMouse(QEvent::MouseButtonRelease, node, Qt::LeftButton, Qt::NoButton);
    QVERIFY(w.valueText.isEmpty());
    const QString fault = difference(w.paint(), renderReference(referenceInputs(w)));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Tick labels are measured once per font: a paint after the font or the range changed must place
// them as a first paint would, at the strip's ends too, where the measurement picks the
// alignment.
void tst_PaintEquality::tickLabelsRemeasuredForNewFontOrRange()
{
    const QFont original = QApplication::font();
    WidgetProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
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
        const QString fault = difference(w.paint(), renderReference(referenceInputs(w)));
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
    WidgetProbe w;
    w.setup(QSize(260, 210), false, true);
    w.paint();
    QPalette palette = w.palette();
    palette.setColor(QPalette::Dark, dark);
    palette.setColor(QPalette::Light, light);
    w.setPalette(palette);
    const QString fault = difference(w.paint(), renderReference(referenceInputs(w)));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_PaintEquality::matchesReferenceAtDeviceRatio_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");

    // The preferred size, and an odd one whose edges fall between device pixels at the
    // fractional ratios.
    for (const QSize &size : {QSize(400, 300), QSize(333, 257)}) {
        for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            for (int mode = 0; mode < 4; ++mode)
                QTest::addRow("%dx%d ratio %g %s%s", size.width(), size.height(), ratio,
                              (mode & 1) ? "hsv" : "rgb", (mode & 2) ? " alpha" : "")
                    << size << ratio << bool(mode & 1) << bool(mode & 2);
        }
    }
}

// The widget rendered into an image of a device pixel ratio against the reference renderer on
// the same inputs at device scale: every pixel, with ticks, exponent label, markers, curves and a
// read-out; at ratio 1 the equality above.
void tst_PaintEquality::matchesReferenceAtDeviceRatio()
{
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    WidgetProbe w(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"), 0.0, 255.0);
    w.setup(size, hsv, alpha);
    applyCurves(w, 1);
    placeReadout(w, 1);
    const QImage painted = w.paintAt(ratio);
    const QString fault = difference(painted, renderReference(referenceInputs(w, ratio)));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_PaintEquality::editorMatchesReference_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<int>("level");

    const Bounds ranges[]
        = {{0.0, 1.0}, {0.0, -20.0}, {1000.0, 1001.0}, {-0.003, 0.004}, {0.0, 1e9}};
    for (const Bounds &range : ranges) {
        for (double ratio : {1.0, 1.5, 2.0}) {
            for (bool hsv : {false, true})
                QTest::addRow("%g to %g, ratio %g %s", range.lower, range.upper, ratio,
                              hsv ? "hsv" : "rgb")
                    << range.lower << range.upper << ratio << hsv
                    << VorlaQtGui::Detail::detectedRowKernelLevel();
        }
    }
    // The strip laid over the checkerboard by every level of the row kernels.
    for (int level = 0; level < VorlaQtGui::Detail::detectedRowKernelLevel(); ++level) {
        for (double ratio : {1.0, 1.5})
            QTest::addRow("%s, ratio %g", kernelLevelName(level), ratio)
                << 0.0 << 1.0 << ratio << false << level;
    }
}

// GradientEditor against the reference renderer given the editor's parts: the readable axis and,
// with alpha shown, the strip over a checkerboard of 8-pixel cells; every pixel.
void tst_PaintEquality::editorMatchesReference()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, ratio);
    QFETCH(bool, hsv);
    QFETCH(int, level);
    VorlaQtGui::Detail::limitRowKernels(level);
    // Alpha from transparent to opaque across a gradient of varied colours.
    const QString text = QStringLiteral("0;0;0.4;0.9;1;0.2#0;1;1;0#0.3;0.2;0.7;0.9#0;0;1;1");
    WidgetProbe w(text, lower, upper);
    w.setup(QSize(400, 300), hsv, true);
    GradientEditor editor(nullptr, nullptr, text, lower, upper);
    editor.setGradient(w.currentGradient());
    editor.setHasAlpha(true);
    editor.resize(400, 300);
    QImage painted(int(std::floor(400 * ratio + 0.5)), int(std::floor(300 * ratio + 0.5)),
                   QImage::Format_RGB32);
    painted.setDevicePixelRatio(ratio);
    painted.fill(0xFFFF00FFu);
    editor.render(&painted);
    painted.setDevicePixelRatio(1.0);

    VorlaQtGui::Detail::FrameInputs in = referenceInputs(w, ratio);
    in.readableAxis = true;
    in.checkerboard.cell = 8;
    const QString fault = difference(painted, renderReference(in));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_PaintEquality::cleanupTestCase()
{
    VorlaQtGui::Detail::limitRowKernels(VorlaQtGui::Detail::detectedRowKernelLevel());
}

QTEST_MAIN(tst_PaintEquality)
#include "tst_paintequality.moc"
