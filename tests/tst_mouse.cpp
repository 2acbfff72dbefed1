// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Mouse editing of GradientWidget: node drags (grab, create, clamp, detach, delete, rejoin),
// segment drags, the read-out, the release, and odd orders of events and calls.
//
// Geometry of the 400 x 300 widget used throughout (RGB, no alpha): every box spans columns
// 5..394 (390 wide); red rows 84..146, green 157..219, blue 230..292 (63 high). With alpha the
// four boxes are rows 84..128, 139..183, 194..238 and 249..293 (45 high). A node (x, y) of the red
// box sits at pixel (trunc(390 x + 5), trunc(63 (1 - y) + 84)).

#include <vorlaqtgui/gradwidget.h>

#include "widgetprobe.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <limits>

using TestWidget = WidgetProbe;

static const QString rampText = QStringLiteral("0;0;1;1");

// A widget of 400 x 300 with its layout done (a hidden widget only queues the resize event).
static void setUp(TestWidget &w, const QString &curves, bool alpha)
{
    w.resize(400, 300);
    w.setHasAlpha(alpha); // lays out
    w.setGradient(curves);
}

static void sendMouse(QWidget &w, QEvent::Type type, QPointF pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    // The constructor with local and global positions exists in Qt 5 and Qt 6 alike.
    QMouseEvent event(type, pos, pos, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

static Qt::MouseButton buttonNamed(const QString &name)
{
    if (name == QLatin1String("L"))
        return Qt::LeftButton;
    if (name == QLatin1String("R"))
        return Qt::RightButton;
    if (name == QLatin1String("M"))
        return Qt::MiddleButton;
    if (name == QLatin1String("X"))
        return Qt::XButton1;
    return Qt::NoButton;
}

// Runs a script of steps on the widget:
//   "L x y", "R x y", "M x y", "X x y"  press that button at (x, y) (QTest)
//   "move x y"                          a move with the buttons held so far
//   "up B"                              release button B at the last position (QTest)
//   "newRgb", "newHsv", "invert", "clear" (setGradient with an empty RGB Gradient),
//   "alpha 0|1", "text T" (setGradient with the gradient text T, empty when missing).
static bool run(TestWidget &w, const QStringList &script)
{
    Qt::MouseButtons held = Qt::NoButton;
    QPoint last(1, 1);
    for (const QString &step : script) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString op = words.at(0);
        const auto point = [&words]() { return QPoint(words.at(1).toInt(), words.at(2).toInt()); };
        if (op == QLatin1String("move")) {
            last = point();
            sendMouse(w, QEvent::MouseMove, last, Qt::NoButton, held);
        } else if (op == QLatin1String("up")) {
            const Qt::MouseButton b = buttonNamed(words.at(1));
            held &= ~Qt::MouseButtons(b);
            QTest::mouseRelease(&w, b, Qt::NoModifier, last);
        } else if (buttonNamed(op) != Qt::NoButton) {
            last = point();
            held |= buttonNamed(op);
            QTest::mousePress(&w, buttonNamed(op), Qt::NoModifier, last);
        } else if (op == QLatin1String("newRgb")) {
            w.newRgb();
        } else if (op == QLatin1String("newHsv")) {
            w.newHsv();
        } else if (op == QLatin1String("invert")) {
            w.invert();
        } else if (op == QLatin1String("clear")) {
            w.setGradient(Gradient());
        } else if (op == QLatin1String("alpha")) {
            w.setHasAlpha(words.at(1) == QLatin1String("1"));
        } else if (op == QLatin1String("text")) {
            w.setGradient(words.size() > 1 ? words.at(1) : QString());
        } else {
            qWarning("unknown script step %s", qPrintable(step));
            return false;
        }
    }
    return true;
}

static int releases(const QStringList &script)
{
    int n = 0;
    for (const QString &step : script)
        n += step.startsWith(QLatin1String("up ")) ? 1 : 0;
    return n;
}

class TestMouse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nodeDrag_data();
    void nodeDrag();
    void readout_data();
    void readout();
    void segmentDrag_data();
    void segmentDrag();
    void pressSelects_data();
    void pressSelects();
    void middlePressSelectsChannelOnly();
    void oddSequences_data();
    void oddSequences();
    void absurdPositionsStayInRange();
};

void TestMouse::nodeDrag_data()
{
    QTest::addColumn<QString>("curves");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("expected"); // all four curves after the script
    QTest::addColumn<QString>("emitted"); // the text of the last release

    const QString rest = QStringLiteral("#0;0;1;1#0;0;1;1#0.5;1");
    const QString restRgb = QStringLiteral("#0;0;1;1#0;0;1;1");
    const auto row = [&](const char *name, const QString &red, const QStringList &script,
                         const QString &redAfter) {
        QTest::newRow(name) << red << false << script << redAfter + rest << redAfter + restRgb;
    };

    // Grabbing: within 5 pixels per axis; the node jumps to the mouse, clamped into the box.
    row("grab node, clamp to corner", rampText, {"L 7 145", "move -10 50", "up L"}, "0;1;1;1");
    // (0, 151) is 5 pixels outside the box on both axes and 5 from node 0's pixel (5, 147).
    row("grab from the margin", rampText, {"L 0 151", "move -10 50", "up L"}, "0;1;1;1");
    row("6 pixels away creates instead", rampText, {"L 11 141", "up L"},
        "0;0;0.0153846;0.0952381;1;1");
    // Nodes 0 (pixel 5, 147) and 1 (6, 146) are both in reach: the lower index wins.
    row("lowest index wins", "0;0;0.005;0.01;1;1", {"L 6 146", "move -10 50", "up L"},
        "0;1;0.005;0.01;1;1");

    // Creating: x = 195 / 390, y = 1 - 31 / 63.
    row("create node", rampText, {"L 200 115", "up L"}, "0;0;0.5;0.507937;1;1");
    // Node (0.5, 0.2) sits at (200, 134), out of reach: the new node goes behind it.
    row("new node behind equal x", "0;0;0.5;0.2;1;1", {"L 200 100", "up L"},
        "0;0;0.5;0.2;0.5;0.746032;1;1");

    // Clamping between the neighbours and into [0, 1].
    row("stops at right neighbour", "0;0;0.5;0.5;0.8;0.5;1;1",
        {"L 200 115", "move 390 115", "up L"}, "0;0;0.8;0.507937;0.8;0.5;1;1");
    row("stops at left neighbour", "0;0;0.25;0.5;0.5;0.5;1;1", {"L 200 115", "move 20 115", "up L"},
        "0;0;0.25;0.5;0.25;0.507937;1;1");
    row("above the box gives y 1", rampText, {"L 200 115", "move 200 44", "up L"}, "0;0;0.5;1;1;1");
    row("below the box gives y 0", rampText, {"L 200 115", "move 200 186", "up L"},
        "0;0;0.5;0;1;1");
    row("40 pixels left still held", rampText, {"L 200 115", "move -35 115", "up L"},
        "0;0;0;0.507937;1;1");

    // 41 pixels beyond an edge the node leaves the curve; released there it stays deleted.
    row("41 pixels above deletes", rampText, {"L 200 115", "move 200 43", "up L"}, rampText);
    row("41 pixels below deletes", rampText, {"L 200 115", "move 200 187", "up L"}, rampText);
    row("41 pixels left deletes", rampText, {"L 200 115", "move -36 115", "up L"}, rampText);
    row("41 pixels right deletes", rampText, {"L 200 115", "move 435 115", "up L"}, rampText);
    // It comes back at its old index (between 0.25 and 1), whatever the mouse's x.
    row("back within 40 pixels rejoins at its index", "0;0;0.25;0.5;0.5;0.5;1;1",
        {"L 200 115", "move 200 187", "move 20 186", "up L"}, "0;0;0.25;0.5;0.25;0;1;1");
    QTest::newRow("single node is kept")
        << "0.5;0.5" << false << QStringList {"L 200 115", "move 1000 -1000", "up L"}
        << "1;1" + rest << "0;1;1;1" + restRgb;

    // Presses that edit nothing still emit at the release.
    row("margin press away from nodes", rampText, {"L 200 79", "move 200 115", "up L"}, rampText);
    // The strip lies inside the hidden alpha box (5, 5)..(394, 294), which is not searched.
    row("press on strip", rampText, {"L 200 40", "move 200 115", "up L"}, rampText);

    const QString withAlpha = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0;1;0.5;0.533333;1;1");
    QTest::newRow("alpha box edits alpha when shown")
        << "0;0;1;1#0;0;1;1#0;0;1;1#0;1;1;1" << true << QStringList {"L 200 270", "up L"}
        << withAlpha << withAlpha;
}

void TestMouse::nodeDrag()
{
    QFETCH(QString, curves);
    QFETCH(bool, alpha);
    QFETCH(QStringList, script);
    QFETCH(QString, expected);
    QFETCH(QString, emitted);

    TestWidget w;
    setUp(w, curves, alpha);
    QSignalSpy spy(&w, &GradientWidget::gradientChanged);
    QVERIFY(run(w, script));

    QCOMPARE(w.allCurves(), expected);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), emitted);
    QVERIFY(w.mouseIdle());
}

void TestMouse::readout_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("marker");

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // (200, 84) creates (0.5, 1); (395, 84) grabs (1, 1); (5, 147) grabs (0, 0).
    QTest::newRow("unit range, middle")
        << 0.0 << 1.0 << QPoint(200, 84) << "0.500" << QPoint(200, 84);
    QTest::newRow("0 to 255, right end")
        << 0.0 << 255.0 << QPoint(395, 84) << "2.550" << QPoint(395, 84);
    QTest::newRow("-1000 to 10, left end")
        << -1000.0 << 10.0 << QPoint(5, 147) << "-1.000" << QPoint(5, 147);
    QTest::newRow("negative exponent")
        << 0.5 << 0.6 << QPoint(200, 84) << "5.500" << QPoint(200, 84);

    // Non-finite bounds: the exponent or the value is not finite, and the format says so.
    QTest::newRow("infinite upper") << 0.0 << inf << QPoint(200, 84) << "nan" << QPoint(200, 84);
    QTest::newRow("NaN lower") << nan << 1.0 << QPoint(200, 84) << "nan" << QPoint(200, 84);
    QTest::newRow("infinite lower, right end")
        << -inf << 0.0 << QPoint(395, 84) << "nan" << QPoint(395, 84);
    // Finite bounds whose span overflows: the value is infinite, the exponent 308.
    QTest::newRow("span overflows upwards")
        << -1e308 << 1e308 << QPoint(395, 84) << "inf" << QPoint(395, 84);
    QTest::newRow("span overflows downwards")
        << 1e308 << -1e308 << QPoint(395, 84) << "-inf" << QPoint(395, 84);
}

void TestMouse::readout()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QPoint, press);
    QFETCH(QString, text);
    QFETCH(QPoint, marker);

    TestWidget w;
    setUp(w, rampText, false);
    w.setBounds(lower, upper);
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, press);
    // Shown at once, before any move.
    QCOMPARE(w.valueText, text);
    QCOMPARE(w.dragNodePos, marker);

    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, press);
    QVERIFY(w.mouseIdle());
    QCOMPARE(w.dragNodePos, marker); // left for the painting of the last frame
}

void TestMouse::segmentDrag_data()
{
    QTest::addColumn<QString>("red");
    QTest::addColumn<QStringList>("script"); // without the release
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("marker");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    // The segment (0.2, 0.3)-(0.6, 0.8) runs from pixel (83, 128) to (239, 96).
    const QString seg = QStringLiteral("0.2;0.3;0.6;0.8");
    // Each end node is held on its own side: nothing moves in any direction.
    QTest::newRow("default ramp holds")
        << rampText
        << QStringList {"R 200 115", "move 250 100", "move 150 130", "move 100 50", "move 300 200"}
        << rampText << "" << QPoint(0, 0) << 0 << 1;
    QTest::newRow("39 pixels right")
        << seg << QStringList {"R 161 112", "move 200 112"} << "0.3;0.3;0.7;0.8"
        << "" << QPoint(0, 0) << 0 << 1;
    QTest::newRow("195 pixels right, end stops at 1")
        << seg << QStringList {"R 161 112", "move 356 112"} << "0.6;0.3;1;0.8"
        << "" << QPoint(0, 0) << 0 << 1;
    QTest::newRow("195 pixels right in two steps")
        << seg << QStringList {"R 161 112", "move 200 112", "move 356 112"} << "0.6;0.3;1;0.8"
        << "" << QPoint(0, 0) << 0 << 1;
    QTest::newRow("left, start stops at 0")
        << seg << QStringList {"R 161 112", "move 5 112"} << "0;0.3;0.4;0.8"
        << "" << QPoint(0, 0) << 0 << 1;
    QTest::newRow("up, end stops at 1")
        << seg << QStringList {"R 161 112", "move 161 12"} << "0.2;0.5;0.6;1"
        << "" << QPoint(0, 0) << 0 << 1;
    QTest::newRow("down, start stops at 0")
        << seg << QStringList {"R 161 112", "move 161 212"} << "0.2;0;0.6;0.5"
        << "" << QPoint(0, 0) << 0 << 1;
    // Nodes 1 and 2 share x = 0.5: the read-out shows the x before the last step.
    QTest::newRow("vertical segment shows its x")
        << "0;0;0.5;0.2;0.5;0.8;1;1" << QStringList {"R 200 115", "move 239 115", "move 278 115"}
        << "0;0;0.7;0.2;0.7;0.8;1;1"
        << "0.600" << QPoint(239, 0) << 1 << 2;

    // No segment: the moves change nothing.
    QTest::newRow("single node has no segment")
        << "0.5;0.5" << QStringList {"R 200 115", "move 250 100"} << "0.5;0.5"
        << "" << QPoint(0, 0) << 0 << -1;
    QTest::newRow("empty curve has no segment")
        << "" << QStringList {"R 200 115", "move 250 100", "move 100 300"} << ""
        << "" << QPoint(0, 0) << -1 << -1;
}

void TestMouse::segmentDrag()
{
    QFETCH(QString, red);
    QFETCH(QStringList, script);
    QFETCH(QString, expected);
    QFETCH(QString, text);
    QFETCH(QPoint, marker);
    QFETCH(int, first);
    QFETCH(int, second);

    TestWidget w;
    setUp(w, red, false);
    QSignalSpy spy(&w, &GradientWidget::gradientChanged);
    QVERIFY(run(w, script));

    QCOMPARE(w.dragMode, 2);
    QCOMPARE(w.segStart, first);
    QCOMPARE(w.segEnd, second);
    QCOMPARE(w.allCurves(), expected + QStringLiteral("#0;0;1;1#0;0;1;1#0.5;1"));
    QCOMPARE(w.valueText, text);
    QCOMPARE(w.dragNodePos, marker);
    QCOMPARE(spy.count(), 0);

    QVERIFY(run(w, {"up R"}));
    QVERIFY(w.mouseIdle());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), w.getRGBnodes());
}

void TestMouse::pressSelects_data()
{
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("mode");

    QTest::newRow("left on a node") << false << "L 7 145" << 0 << 1;
    // A left press that neither grabs nor creates leaves no channel for the moves.
    QTest::newRow("left in the margin away from nodes") << false << "L 200 79" << -1 << 1;
    QTest::newRow("left on the strip") << false << "L 200 40" << -1 << 0;
    QTest::newRow("right on blue") << false << "R 200 260" << 2 << 2;
    QTest::newRow("middle on green") << false << "M 200 188" << 1 << 0;
    // The red and green pick areas meet between rows 151 and 152.
    QTest::newRow("middle at the red pick edge") << false << "M 200 151" << 0 << 0;
    QTest::newRow("middle at the green pick edge") << false << "M 200 152" << 1 << 0;
    QTest::newRow("middle one pixel left of the pick area") << false << "M -1 115" << -1 << 0;
    // The hidden alpha box (5, 5)..(394, 294) is not searched.
    QTest::newRow("middle on the strip") << false << "M 200 40" << -1 << 0;
    QTest::newRow("middle below the last box") << false << "M 200 298" << -1 << 0;
    QTest::newRow("middle on the alpha box, shown") << true << "M 200 270" << 3 << 0;
}

void TestMouse::pressSelects()
{
    QFETCH(bool, alpha);
    QFETCH(QString, press);
    QFETCH(int, channel);
    QFETCH(int, mode);

    TestWidget w;
    setUp(w, rampText, alpha);
    QSignalSpy spy(&w, &GradientWidget::gradientChanged);
    QVERIFY(run(w, {press}));
    QCOMPARE(w.activeChannel, channel);
    QCOMPARE(w.dragMode, mode);

    QVERIFY(run(w, {"up " + press.left(1)}));
    QVERIFY(w.mouseIdle());
    QCOMPARE(spy.count(), 1);
}

void TestMouse::middlePressSelectsChannelOnly()
{
    TestWidget w;
    setUp(w, rampText, false);
    QSignalSpy spy(&w, &GradientWidget::gradientChanged);
    const QString before = w.allCurves();

    QVERIFY(run(w, {"M 200 188", "move 250 200"}));
    QCOMPARE(w.activeChannel, 1);
    QCOMPARE(w.dragMode, 0);
    QCOMPARE(w.segStart, -1);
    QCOMPARE(w.segEnd, -1);
    QCOMPARE(w.valueText, QString());
    QCOMPARE(w.allCurves(), before);
    QCOMPARE(spy.count(), 0);

    QVERIFY(run(w, {"up M"}));
    QVERIFY(w.mouseIdle());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"));
}

void TestMouse::oddSequences_data()
{
    QTest::addColumn<QString>("curves");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("expected"); // all four curves

    const QString three = QStringLiteral("0;0;0.5;0.5;1;1");
    const QString rest = QStringLiteral("#0;0;1;1#0;0;1;1#0.5;1");

    // A press of another button moves the drag to the box under the mouse.
    QTest::newRow("middle press onto a curve with the dragged index")
        << three + "#" + three << false
        << QStringList {"L 200 115", "M 200 188", "move 300 188", "up M", "up L"}
        << "0;0;0.5;0.507937;1;1#0;0;0.75641;0.507937;1;1#0;0;1;1#0.5;1";
    QTest::newRow("middle press onto a curve without the dragged index")
        << three << false << QStringList {"L 395 84", "M 200 188", "move 300 188", "up M", "up L"}
        << three + rest;
    QTest::newRow("regression: missed left press, middle press, stale detached node")
        << rampText << false << QStringList {"L 200 115", "move 200 187", "up L", "L 200 80",
                                             "M 200 115", "move 200 115", "up M", "up L"}
        << rampText + rest;
    QTest::newRow("regression: missed left press, middle press, no node")
        << rampText << false
        << QStringList {"L 200 80", "M 200 115", "move 200 115", "up M", "up L"} << rampText + rest;
    QTest::newRow("detached node does not join another curve")
        << three << false
        << QStringList {"L 200 115", "move 200 187", "M 200 188", "move 200 188", "up M", "up L"}
        << rampText + rest;
    QTest::newRow("detached node rejoins when the drag is back on its box")
        << three << false
        << QStringList {"L 200 115",    "move 200 187", "M 200 188", "move 200 188", "X 200 115",
                        "move 200 115", "up X",         "up M",      "up L"}
        << "0;0;0.5;0.507937;1;1" + rest;
    QTest::newRow("second left press without release forgets the detached node")
        << rampText << false
        << QStringList {"L 200 115",    "move 200 187", "L 200 80", "M 200 115",
                        "move 200 115", "up M",         "up L",     "up L"}
        << rampText + rest;
    QTest::newRow("right press abandons a detached node")
        << three << false
        << QStringList {"L 200 115", "move 200 187", "R 200 115", "move 210 115", "up R", "up L"}
        << rampText + rest;

    // The gradient operations while a button is held.
    QTest::newRow("setGradient text removes the dragged node")
        << three << false << QStringList {"L 395 84", "text 0;0;1;1", "move 300 100", "up L"}
        << rampText + rest;
    QTest::newRow("newRgb keeps the dragged index")
        << three << false << QStringList {"L 7 145", "newRgb", "move -10 50", "up L"}
        << "0;1;1;1" + rest;
    QTest::newRow("newHsv removes the picked segment")
        << rampText << false << QStringList {"R 200 188", "newHsv", "move 250 150", "up R"}
        << "0;0;1;1#0.5;1#0.5;0.5#0.5;1";
    QTest::newRow("invert while detached, old index fits")
        << three << false
        << QStringList {"L 200 115", "move 200 187", "invert", "move 200 115", "up L"}
        << "0;1;0.5;0.507937;1;0#0;1;1;0#0;1;1;0#0.5;1";
    // Node 3 of five is out when the ramp replaces the curve: it comes back under the mouse
    // (x = 115 / 390) and the drag goes on with it.
    QTest::newRow("newRgb while detached, old index gone")
        << "0;0;0.25;0.5;0.5;0.5;0.75;0.5;1;1" << false
        << QStringList {"L 297 115",    "move 297 187", "newRgb",
                        "move 120 115", "move 140 84",  "up L"}
        << "0;0;0.346154;1;1;1" + rest;
    QTest::newRow("emptied curve takes the detached node back")
        << three << false
        << QStringList {"L 200 115", "move 200 187", "clear", "move 200 115", "up L"}
        << "0.5;0.507937###";
    QTest::newRow("hidden alpha box ignores the moves")
        << "0;0;1;1#0;0;1;1#0;0;1;1#0;1;1;1" << true
        << QStringList {"L 200 270", "alpha 0", "move 250 260", "up L"}
        << "0;0;1;1#0;0;1;1#0;0;1;1#0;1;0.5;0.533333;1;1";
    QTest::newRow("alpha box shown again resumes the drag")
        << "0;0;1;1#0;0;1;1#0;0;1;1#0;1;1;1" << true
        << QStringList {"L 200 270", "alpha 0", "move 250 260", "alpha 1", "move 250 260", "up L"}
        << "0;0;1;1#0;0;1;1#0;0;1;1#0;1;0.628205;0.755556;1;1";
}

void TestMouse::oddSequences()
{
    QFETCH(QString, curves);
    QFETCH(bool, alpha);
    QFETCH(QStringList, script);
    QFETCH(QString, expected);

    TestWidget w;
    setUp(w, curves, alpha);
    QSignalSpy spy(&w, &GradientWidget::gradientChanged);
    QVERIFY(run(w, script));

    QCOMPARE(w.allCurves(), expected);
    QCOMPARE(spy.count(), releases(script));
    QCOMPARE(spy.last().at(0).toString(), w.getRGBnodes());
    QVERIFY(w.mouseIdle());
}

// Positions far outside any screen, and NaN, straight into the handlers: nothing overflows, and
// they act as points far outside the boxes (NaN as 0).
void TestMouse::absurdPositionsStayInRange()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto event = [](QEvent::Type type, QPointF pos, Qt::MouseButton button) {
        return QMouseEvent(type, pos, pos, button, button, Qt::NoModifier);
    };

    TestWidget w;
    setUp(w, QStringLiteral("0.5;0.5#0.2;0.3;0.6;0.8"), false);

    QMouseEvent outside = event(QEvent::MouseButtonPress, QPointF(1e15, -1e15), Qt::LeftButton);
    w.mousePressEvent(&outside);
    QCOMPARE(w.activeChannel, -1);

    QMouseEvent grab = event(QEvent::MouseButtonPress, QPointF(200, 115), Qt::LeftButton);
    w.mousePressEvent(&grab);
    QMouseEvent far = event(QEvent::MouseMove, QPointF(1e12, 1e12), Qt::NoButton);
    w.mouseMoveEvent(&far);
    QCOMPARE(w.currentGradient().channels[0].toString(), QStringLiteral("1;0"));
    QMouseEvent notANumber = event(QEvent::MouseMove, QPointF(-1e300, nan), Qt::NoButton);
    w.mouseMoveEvent(&notANumber);
    QCOMPARE(w.currentGradient().channels[0].toString(), QStringLiteral("0;1"));
    w.mouseReleaseEvent(&notANumber);

    // Segment (0.2, 0.3)-(0.6, 0.8) of the green box, dragged far right and up.
    QMouseEvent pick = event(QEvent::MouseButtonPress, QPointF(161, 185), Qt::RightButton);
    w.mousePressEvent(&pick);
    QCOMPARE(w.segEnd, 1);
    QMouseEvent flung = event(QEvent::MouseMove, QPointF(1e12, -1e12), Qt::NoButton);
    w.mouseMoveEvent(&flung);
    QCOMPARE(w.currentGradient().channels[1].toString(), QStringLiteral("0.6;0.5;1;1"));
    w.mouseReleaseEvent(&flung);
    QVERIFY(w.mouseIdle());
}

QTEST_MAIN(TestMouse)
#include "tst_mouse.moc"
