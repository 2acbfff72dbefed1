// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// GradientWidget::getRGBnodes: the RGB-node gradient text that gradientChanged carries.

#include <vorlaqtgui/gradwidget.h>

#include "widgetprobe.h"

#include "numbers_p.h"

#include <QResizeEvent>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <limits>

// Checks, as exact text, the node list that getRGBnodes builds from a gradient's curves. Two of
// the tests are driven by data rows: a row's curves go into a fresh widget, and the returned text
// is compared with the row's expectation. Well-formed curves are compared as a whole, while for
// irregular ones the added end nodes are split off first and checked on their own. The last test
// changes the widget's size, bounds and HSV flag and requires the text to stay the same. Curves
// travel in the rows by value, so Spline has to be a metatype.
Q_DECLARE_METATYPE(Spline)

using TestWidget = WidgetProbe;

// Stores the nodes exactly as listed, with no sorting or clamping here, so that rows can hold
// disorderly curves and NaN.
static Spline curve(std::initializer_list<Spline::Coord> nodes)
{
    Spline s;
    s.nodes = nodes;
    return s;
}

// The four curve texts; unlike operator== it treats equal NaNs as equal.
static QString allCurves(const Gradient &g)
{
    QStringList parts;
    for (const Spline &s : g.channels)
        parts << s.toString();
    return parts.join(QLatin1Char('#'));
}

// NaN compares unequal even to itself, so curves that hold it are compared by their text.
static const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Qt Test runs each test once per row of the function with the same name plus _data. Each run
// makes its own widget, so rows can't affect one another.
class TestRgbNodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rgbNodes_data();
    void rgbNodes();
    void invalidCurves_data();
    void invalidCurves();
    void independentOfDisplay();
};

// setup is "newRgb", "newHsv" or "curves" (channels 0 to 3 from the row, RGB flag unless hsv).
// In the expected text, S0 and S99 stand for the first and last of 100 samples of channel 0.
void TestRgbNodes::rgbNodes_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<Spline>("c0");
    QTest::addColumn<Spline>("c3");
    QTest::addColumn<QString>("expected");

    const Spline ramp = curve({{0, 0}, {1, 1}});
    const Spline none;
    // The text of channels 1 and 2, which rgbNodes() sets to this ramp in each "curves" row. It
    // starts with the separator so that it can follow channel 0's text directly.
    const QString ramps = QStringLiteral("#0;0;1;1#0;0;1;1");

    // The preset rows leave c0 and c3 empty because rgbNodes() reads them only for "curves".
    QTest::newRow("newRgb") << "newRgb" << false << false << none << none
                            << "0;0;1;1#0;0;1;1#0;0;1;1";
    QTest::newRow("newRgb alpha: one alpha node becomes a level line")
        << "newRgb" << false << true << none << none << "0;0;1;1#0;0;1;1#0;0;1;1#0;1;1;1";
    QTest::newRow("newHsv: unconverted")
        << "newHsv" << true << false << none << none << "0;0;1;1#0;1;1;1#0;0.5;1;0.5";
    QTest::newRow("newHsv alpha") << "newHsv" << true << true << none << none
                                  << "0;0;1;1#0;1;1;1#0;0.5;1;0.5#0;1;1;1";

    QTest::newRow("both ends present, nothing added")
        << "curves" << false << false << curve({{0, 0.3}, {0.4, 0.9}, {1, 0.7}}) << none
        << "0;0.3;0.4;0.9;1;0.7" + ramps;
    // On a level curve both end samples are 0.5, so they are written out here. S0 and S99 would
    // fail the check in rgbNodes() that the two samples differ.
    QTest::newRow("level curve, both ends added")
        << "curves" << false << false << curve({{0.25, 0.5}, {0.75, 0.5}}) << none
        << "0;0.5;0.25;0.5;0.75;0.5;1;0.5" + ramps;
    // The first x is 0.2 and the last 0.6, neither exactly 0 nor 1, so a node is added at each end
    // and the row's own nodes stay between them.
    QTest::newRow("both ends added from the samples")
        << "curves" << false << false << curve({{0.2, 0.1}, {0.6, 0.8}}) << none
        << "0;S0;0.2;0.1;0.6;0.8;1;S99" + ramps;
    QTest::newRow("first at 0, last at 0.8: trailing only")
        << "curves" << false << false << curve({{0, 0.2}, {0.8, 0.9}}) << none
        << "0;0.2;0.8;0.9;1;S99" + ramps;
    QTest::newRow("last at 1: leading only")
        << "curves" << false << false << curve({{0.3, 0.9}, {1, 0.1}}) << none
        << "0;S0;0.3;0.9;1;0.1" + ramps;
    QTest::newRow("first at 0.0000001: leading node, exact test")
        << "curves" << false << false << curve({{0.0000001, 0.5}, {1, 0.5}}) << none
        << "0;0.5;1e-07;0.5;1;0.5" + ramps;
    // 0.9999999 prints as 1, yet it isn't 1, so the trailing node is still added.
    QTest::newRow("last at 0.9999999: trailing node, exact test")
        << "curves" << false << false << curve({{0, 0.5}, {0.9999999, 0.5}}) << none
        << "0;0.5;1;0.5;1;0.5" + ramps;
    // A single node is replaced, not extended: its x of 0.3 vanishes and its y of 0.25 is written
    // at 0 and at 1.
    QTest::newRow("single node") << "curves" << false << false << curve({{0.3, 0.25}}) << none
                                 << "0;0.25;1;0.25" + ramps;
    // The exact end tests don't apply to a single node: although x is already 1, the result is
    // still a level line of two nodes.
    QTest::newRow("single node at 1")
        << "curves" << false << false << curve({{1, 0.7}}) << none << "0;0.7;1;0.7" + ramps;
    QTest::newRow("single node with NaN y")
        << "curves" << false << false << curve({{0.5, notANumber}}) << none
        << "0;nan;1;nan" + ramps;
    // The two nodes at x 0.1 must both survive, in the order given.
    QTest::newRow("many nodes kept in order")
        << "curves" << false << false
        << curve({{0, 0.1}, {0.1, 0.2}, {0.1, 0.3}, {0.5, 1}, {0.9, 0}, {1, 0.123457}}) << none
        << "0;0.1;0.1;0.2;0.1;0.3;0.5;1;0.9;0;1;0.123457" + ramps;
    // Chosen by the implementation: an empty curve samples as 0 everywhere.
    QTest::newRow("empty curve: level line at 0")
        << "curves" << false << false << none << none << "0;0;1;0" + ramps;
    QTest::newRow("empty alpha curve")
        << "curves" << false << true << ramp << none << "0;0;1;1" + ramps + "#0;0;1;0";
    QTest::newRow("alpha curve exported")
        << "curves" << false << true << ramp << curve({{0.2, 0.4}, {0.7, 0.4}})
        << "0;0;1;1" + ramps + "#0;0.4;0.2;0.4;0.7;0.4;1;0.4";
    // Channel 3 is deliberately irregular here, so that any use of it without alpha would show in
    // the text.
    QTest::newRow("alpha curve ignored without alpha")
        << "curves" << false << false << ramp << curve({{0.9, notANumber}, {0.1, 7}, {-3, 0.5}})
        << "0;0;1;1" + ramps;
    // The expected text equals that of the level curve row above, which has the RGB flag.
    QTest::newRow("HSV flag: curves unconverted")
        << "curves" << true << false << curve({{0.25, 0.5}, {0.75, 0.5}}) << none
        << "0;0.5;0.25;0.5;0.75;0.5;1;0.5" + ramps;
}

void TestRgbNodes::rgbNodes()
{
    QFETCH(QString, setup);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(Spline, c0);
    QFETCH(Spline, c3);
    QFETCH(QString, expected);

    TestWidget w;
    w.setHasAlpha(alpha);
    if (setup == QLatin1String("newRgb")) {
        w.newRgb();
    } else if (setup == QLatin1String("newHsv")) {
        w.newHsv();
    } else {
        w.mutableGradient().isHsv = hsv;
        w.mutableGradient().channels[0] = c0;
        w.mutableGradient().channels[1] = curve({{0, 0}, {1, 1}});
        w.mutableGradient().channels[2] = curve({{0, 0}, {1, 1}});
        w.mutableGradient().channels[3] = c3;
    }

    // The placeholders are filled from the same curve with generateSpline and curveNumber. Such a
    // row therefore checks which samples become end nodes and how they are printed, not whether
    // the sampling itself is right.
    if (expected.contains(QLatin1String("S0")) || expected.contains(QLatin1String("S99"))) {
        double samples[100];
        w.currentGradient().channels[0].generateSpline(samples, 100);
        // The row must tell the two ends apart.
        QVERIFY(VorlaQtGui::Detail::curveNumber(samples[0])
                != VorlaQtGui::Detail::curveNumber(samples[99]));
        expected.replace(QLatin1String("S99"), VorlaQtGui::Detail::curveNumber(samples[99]));
        expected.replace(QLatin1String("S0"), VorlaQtGui::Detail::curveNumber(samples[0]));
    }

    // Taken after the setup, as is the spy, so that only getRGBnodes can cause a difference or a
    // counted signal. The call must leave curves and flag alone and emit nothing.
    const QString before = allCurves(w.currentGradient());
    QSignalSpy spy(&w, &GradientWidget::gradientChanged);
    QCOMPARE(w.getRGBnodes(), expected);
    QCOMPARE(allCurves(w.currentGradient()), before);
    QCOMPARE(w.currentGradient().isHsv, hsv);
    QCOMPARE(spy.count(), 0);
}

// Curves that break the node order or hold non-numbers: their nodes are written as they are,
// the end nodes are decided by the two exact tests alone, and nothing crashes.
void TestRgbNodes::invalidCurves_data()
{
    // lead and trail say whether a node is expected before the first one and after the last.
    QTest::addColumn<Spline>("c0");
    QTest::addColumn<QString>("nodes");
    QTest::addColumn<bool>("lead");
    QTest::addColumn<bool>("trail");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("out of order") << curve({{0.7, 0.2}, {0.3, 0.9}}) << "0.7;0.2;0.3;0.9" << true
                                  << true;
    QTest::newRow("out of order between the ends")
        << curve({{0, 0.2}, {0.8, 0.4}, {0.2, 0.6}, {1, 0.8}}) << "0;0.2;0.8;0.4;0.2;0.6;1;0.8"
        << false << false;
    // Only equality counts: -0.5 isn't 0 and 1.5 isn't 1, so nodes at 0 and 1 are added even
    // though x then no longer ascends.
    QTest::newRow("outside the unit square")
        << curve({{-0.5, -2}, {1.5, 3}}) << "-0.5;-2;1.5;3" << true << true;
    // NaN never equals 0, so the leading node is added, while the last x of exactly 1 prevents a
    // trailing one.
    QTest::newRow("NaN x") << curve({{notANumber, 0.5}, {1, 0.5}}) << "nan;0.5;1;0.5" << true
                           << false;
    // The end tests look at x alone, so a NaN y adds nothing.
    QTest::newRow("NaN y at both ends")
        << curve({{0, notANumber}, {1, notANumber}}) << "0;nan;1;nan" << false << false;
    QTest::newRow("NaN y inside") << curve({{0.2, 0.1}, {0.5, notANumber}, {0.7, 0.3}})
                                  << "0.2;0.1;0.5;nan;0.7;0.3" << true << true;
    QTest::newRow("infinite x") << curve({{-inf, 0.1}, {inf, 0.9}}) << "-inf;0.1;inf;0.9" << true
                                << true;
    // Spans of zero width must still give end samples within [0, 1], which a NaN would fail.
    QTest::newRow("all at one x") << curve({{0.4, 0.1}, {0.4, 0.9}, {0.4, 0.5}})
                                  << "0.4;0.1;0.4;0.9;0.4;0.5" << true << true;
}

void TestRgbNodes::invalidCurves()
{
    QFETCH(Spline, c0);
    QFETCH(QString, nodes);
    QFETCH(bool, lead);
    QFETCH(bool, trail);

    TestWidget w;
    w.setHasAlpha(true);
    // The same curve goes into channels 0 and 3, so colour and alpha must give identical text.
    w.mutableGradient().channels[0] = c0;
    w.mutableGradient().channels[3] = c0;

    const QStringList parts = w.getRGBnodes().split(QLatin1Char('#'));
    // Checked before the at() calls, since QCOMPARE leaves the function on failure and the indices
    // up to 3 need four parts.
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0), parts.at(3));
    QCOMPARE(parts.at(1), QStringLiteral("0;0;1;1"));

    QStringList numbers = parts.at(0).split(QLatin1Char(';'));
    // Each node is two numbers. The "out of order" row has two nodes and gains two, so 4 + 4 = 8
    // numbers are expected.
    const int extra = (lead ? 2 : 0) + (trail ? 2 : 0);
    QCOMPARE(numbers.size(), int(c0.nodes.size()) * 2 + extra);
    if (lead) {
        QCOMPARE(numbers.takeFirst(), QStringLiteral("0"));
        // Only the range is checked, as the rows give no exact sample for these curves. A NaN
        // fails both comparisons.
        const double y = numbers.takeFirst().toDouble();
        QVERIFY(y >= 0.0 && y <= 1.0);
    }
    if (trail) {
        // Taken from the back, so y comes off before x.
        const double y = numbers.takeLast().toDouble();
        QVERIFY(y >= 0.0 && y <= 1.0);
        QCOMPARE(numbers.takeLast(), QStringLiteral("1"));
    }
    // With the added ends removed, the row's own nodes must remain, unsorted and unclamped.
    QCOMPARE(numbers.join(QLatin1Char(';')), nodes);
}

void TestRgbNodes::independentOfDisplay()
{
    // The third of the four fields is empty, so the text under test covers uneven curves as well.
    TestWidget w(nullptr, nullptr, QStringLiteral("0.2;0.1;0.6;0.8#0.5;0.3##0.1;0.9;0.4;0.2"));
    w.setHasAlpha(true);
    const QString text = w.getRGBnodes();
    QCOMPARE(text.count(QLatin1Char('#')), 3);

    w.setBounds(-100, 1e6);
    QCOMPARE(w.getRGBnodes(), text);

    const QSize old = w.size();
    w.resize(217, 913);
    // A widget that isn't shown gets no resize event from resize() right away, so one is sent by
    // hand to run the handler before the comparison.
    QResizeEvent event(w.size(), old);
    QCoreApplication::sendEvent(&w, &event);
    QCOMPARE(w.getRGBnodes(), text);

    // Only the flag changes and the nodes stay, so a conversion between the colour models would
    // show as different text.
    Gradient flipped = w.currentGradient();
    flipped.isHsv = !flipped.isHsv;
    w.setGradient(flipped);
    QCOMPARE(w.getRGBnodes(), text);
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestRgbNodes)
#include "tst_rgbnodes.moc"
