// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// GradientEditor's edits as people expect them: a click never edits, a drag begins at the drag
// distance and keeps the press offset, the colour of a position (setColorAt, the colour dialog),
// pinned ends, and the live and finished signals for hosts.
//
// Geometry of the 400 x 300 editor used throughout (RGB, no alpha): the strip spans columns
// 5..394 (390 wide) and rows 5..74; every box spans columns 5..394; red rows 84..146, green
// 157..219, blue 230..292 (63 high). A node (x, y) sits at pixel (trunc(390 x + 5),
// trunc(63 (1 - y) + top)).

#include <vorlaqtgui/gradienteditor.h>

#include "editortestsupport.h"
#include "pixelmaps_p.h"

#include <QApplication>
#include <QColorDialog>
#include <QHelpEvent>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VorlaQtGui::Detail;

Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// Red with a middle node, green a level curve of two nodes, blue one node.
const QString mixedText = QStringLiteral("0;0;0.5;0.5;1;1#0.25;0.5;0.75;0.5#0;1");
// A heat map's curves, each with its end nodes.
const QString heatText
    = QStringLiteral("0;0;0.4;1;1;1#0;0;0.4;0.1;0.8;1;1;1#0;0;0.7;0.05;1;0.9#0;1;1;1");

// Press, the moves, and the release at the last place, all sent at once (no event loop between).
void drag(QWidget &w, Qt::MouseButton button, QPoint press, const QList<QPoint> &moves)
{
    sendMouse(w, QEvent::MouseButtonPress, press, button, button);
    for (const QPoint &p : moves)
        sendMouse(w, QEvent::MouseMove, p, Qt::NoButton, button);
    sendMouse(w, QEvent::MouseButtonRelease, moves.isEmpty() ? press : moves.last(), button,
              Qt::NoButton);
}

void sendKey(QWidget &w, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&w, &event);
}

void doubleClick(QWidget &w, QPoint pos)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    sendMouse(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// The signals a host hears.
struct Heard
{
    explicit Heard(GradientEditor &e)
        : changed(&e, &GradientWidget::gradientChanged)
        , editing(&e, &GradientEditor::gradientEditing)
        , edited(&e, &GradientEditor::gradientEdited)
    { }
    QSignalSpy changed;
    QSignalSpy editing;
    QSignalSpy edited;
};

// The largest difference between two colours' components, alpha included.
int colourDistance(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
}

// The rule that pinned ends keep, on a sampling of n entries: entry 0 and entry n - 1 are the end
// nodes' values within 1/255 (unless the user put another node within 4 entries of that end,
// where the curve's step shows as it would anywhere), and every entry between lies within the
// values of the segments around it, widened by what the sampler's own cubic can overshoot there.
// A segment from node i to node i + 1 is a Hermite cubic whose tangents are the chords before
// and after it, scaled by a tension of at most 0.45; the basis functions of the tangents stay
// within 4/27 in size, so the cubic stays within its end values widened by 0.45 * 4/27 *
// (|chord before| + |chord after|). The chords of the two end segments that lead round the
// (zero-width) join of x = 1 and x = 0 are the difference of the two end values: the sampler's
// curve is periodic, and that bend of the end segments is its own; what pinned ends take away is
// the segment across the join, through which the other end's colour came in. An entry takes the
// segments whose x range meets one entry either side of it. Returns an empty string when the
// rule holds, else what broke it.
QString pinnedRuleBroken(const Spline &curve, int n)
{
    const std::vector<Spline::Coord> &nodes = curve.nodes;
    const std::size_t c = nodes.size();
    if (c < 2 || nodes.front().x != 0.0 || nodes.back().x != 1.0)
        return QStringLiteral("end nodes missing: %1").arg(curve.toString());
    std::vector<double> samples(std::size_t(n), 0.0);
    curve.generateSpline(samples.data(), n);
    const double tolerance = 1.0 / 255;
    const double near = 4.0 / n;
    if (nodes[1].x - nodes[0].x >= near && std::fabs(samples.front() - nodes.front().y) > tolerance)
        return QStringLiteral("entry 0 is %1, not %2").arg(samples.front()).arg(nodes.front().y);
    if (nodes[c - 1].x - nodes[c - 2].x >= near
        && std::fabs(samples.back() - nodes.back().y) > tolerance)
        return QStringLiteral("entry n - 1 is %1, not %2").arg(samples.back()).arg(nodes.back().y);
    const auto chord = [&nodes, c](std::size_t from) {
        // The chord from node `from` to the next, round the join at the end.
        return from + 1 < c ? nodes[from + 1].y - nodes[from].y : nodes[0].y - nodes[c - 1].y;
    };
    for (int j = 1; j + 1 < n; ++j) {
        const double lo = double(j - 1) / n;
        const double hi = double(j + 1) / n;
        double low = 2.0;
        double high = -1.0;
        for (std::size_t i = 0; i + 1 < c; ++i) {
            if (nodes[i + 1].x < lo || nodes[i].x > hi)
                continue;
            const double before = std::fabs(i > 0 ? chord(i - 1) : chord(c - 1));
            const double after = std::fabs(chord(i + 1 < c - 1 ? i + 1 : c - 1));
            const double overshoot = 0.45 * 4.0 / 27.0 * (before + after);
            low = std::min(low, std::min(nodes[i].y, nodes[i + 1].y) - overshoot);
            high = std::max(high, std::max(nodes[i].y, nodes[i + 1].y) + overshoot);
        }
        const double v = samples[std::size_t(j)];
        if (v < low - tolerance || v > high + tolerance)
            return QStringLiteral("entry %1 is %2, outside [%3, %4]")
                .arg(j)
                .arg(v)
                .arg(low)
                .arg(high);
    }
    return QString();
}

} // namespace

class tst_GradientEditorEdits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void clickChangesNothing_data();
    void clickChangesNothing();
    void dragKeepsPressOffset_data();
    void dragKeepsPressOffset();
    void pressOnEmptySpaceAddsNode();

    void liveAndEditedSignals();
    void keySignals();

    void setColorAt_data();
    void setColorAt();
    void setColorAtMovesNearbyNode();
    void colourDialog_data();
    void colourDialog();

    void pinnedEnds_data();
    void pinnedEnds();
    void pinningAddsEndNodes();

    void gestureTips();
};

void tst_GradientEditorEdits::initTestCase()
{
    QApplication::setStartDragDistance(10);
}

void tst_GradientEditorEdits::clickChangesNothing_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("channel"); // current after the release
    QTest::addColumn<int>("node");
    // Red's middle node (0.5, 0.5) sits at (200, 115); green's level curve runs along row 188.
    QTest::newRow("press on a node")
        << QPoint(200, 115) << int(Qt::LeftButton) << QList<QPoint> {} << 0 << 1;
    QTest::newRow("press 2 px off a node")
        << QPoint(202, 113) << int(Qt::LeftButton) << QList<QPoint> {} << 0 << 1;
    QTest::newRow("moves below the drag distance")
        << QPoint(202, 113) << int(Qt::LeftButton)
        << QList<QPoint> {QPoint(205, 113), QPoint(207, 117), QPoint(198, 113)} << 0 << 1;
    QTest::newRow("right press on a segment")
        << QPoint(200, 188) << int(Qt::RightButton) << QList<QPoint> {} << -1 << -1;
    QTest::newRow("right press, moves below the drag distance")
        << QPoint(200, 188) << int(Qt::RightButton) << QList<QPoint> {QPoint(204, 183)} << -1 << -1;
    QTest::newRow("middle click") << QPoint(200, 115) << int(Qt::MiddleButton) << QList<QPoint> {}
                                  << -1 << -1;
    QTest::newRow("click on the strip")
        << QPoint(200, 40) << int(Qt::LeftButton) << QList<QPoint> {} << -1 << -1;
    QTest::newRow("click in a box's margin")
        << QPoint(100, 81) << int(Qt::LeftButton) << QList<QPoint> {} << -1 << -1;
}

// A click (and a wobble below the drag distance) selects at most: the gradient, the read-out and
// every signal of the gradient stay as they were.
void tst_GradientEditorEdits::clickChangesNothing()
{
    QFETCH(QPoint, press);
    QFETCH(int, button);
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, channel);
    QFETCH(int, node);
    Editor e;
    setUp(e, mixedText, false);
    Heard heard(e);
    drag(e, Qt::MouseButton(button), press, moves);
    QTest::qWait(40); // a live signal would have come by now
    QCOMPARE(e.getGradientString(), mixedText);
    QCOMPARE(heard.changed.count(), 0);
    QCOMPARE(heard.editing.count(), 0);
    QCOMPARE(heard.edited.count(), 0);
    QCOMPARE(e.currentChannel(), channel);
    QCOMPARE(e.currentNode(), node);
}

void tst_GradientEditorEdits::dragKeepsPressOffset_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QList<int>>("nodes"); // the nodes that move
    QTest::addColumn<QPoint>("shift"); // by the mouse's way from the press, in pixels
    QTest::newRow("exactly the drag distance")
        << QPoint(202, 113) << int(Qt::LeftButton) << QList<QPoint> {QPoint(212, 113)} << 0
        << QList<int> {1} << QPoint(10, 0);
    QTest::newRow("up, pressed off centre")
        << QPoint(197, 118) << int(Qt::LeftButton) << QList<QPoint> {QPoint(197, 98)} << 0
        << QList<int> {1} << QPoint(0, -20);
    QTest::newRow("a wobble first, then the drag: nothing lost")
        << QPoint(202, 113) << int(Qt::LeftButton)
        << QList<QPoint> {QPoint(206, 113), QPoint(232, 120)} << 0 << QList<int> {1}
        << QPoint(30, 7);
    QTest::newRow("segment past the drag distance")
        << QPoint(200, 188) << int(Qt::RightButton)
        << QList<QPoint> {QPoint(203, 186), QPoint(200, 170)} << 1 << QList<int> {0, 1}
        << QPoint(0, -18);
}

// Once the drag begins the node follows the mouse by the way it went from the press, without the
// jump to the mouse that the widget makes.
void tst_GradientEditorEdits::dragKeepsPressOffset()
{
    QFETCH(QPoint, press);
    QFETCH(int, button);
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, channel);
    QFETCH(QList<int>, nodes);
    QFETCH(QPoint, shift);
    Editor e;
    setUp(e, mixedText, false);
    const Gradient before = e.currentGradient();
    Heard heard(e);
    drag(e, Qt::MouseButton(button), press, moves);
    const QRect &r = e.channelRects[channel];
    for (int k : nodes) {
        const Spline::Coord was = before.channels[channel].nodes[std::size_t(k)];
        const Spline::Coord now = e.nodeAt(channel, k);
        QVERIFY2(std::fabs(now.x - (was.x + double(shift.x()) / r.width())) < 1e-12,
                 qPrintable(QString::number(now.x)));
        QVERIFY2(std::fabs(now.y - (was.y - double(shift.y()) / r.height())) < 1e-12,
                 qPrintable(QString::number(now.y)));
    }
    QCOMPARE(heard.changed.count(), 1);
    QCOMPARE(heard.edited.count(), 1);
    QCOMPARE(heard.edited.at(0).at(0).toString(), e.getRGBnodes());
    QCOMPARE(heard.changed.at(0).at(0).toString(), e.getRGBnodes());
}

// A press on empty box space adds a node there at once, and the release reports it.
void tst_GradientEditorEdits::pressOnEmptySpaceAddsNode()
{
    Editor e;
    setUp(e, mixedText, false);
    Heard heard(e);
    drag(e, Qt::LeftButton, QPoint(300, 170), {});
    QCOMPARE(e.nodeCount(1), 3);
    QCOMPARE(e.currentChannel(), 1);
    QCOMPARE(e.currentNode(), 2);
    QCOMPARE(e.nodeAt(1, 2).x, (300.0 - 5) / 390);
    QCOMPARE(e.nodeAt(1, 2).y, 1 - (170.0 - 157) / 63);
    QCOMPARE(heard.changed.count(), 1);
    QCOMPARE(heard.edited.count(), 1);
    QCOMPARE(heard.edited.at(0).at(0).toString(), e.getRGBnodes());
}

// During a drag gradientEditing comes at most once a frame (the moves sent at once are one
// frame's), with the text of the moment; the release sends gradientEdited once when the gradient
// differs from the press's, and nothing live after it.
void tst_GradientEditorEdits::liveAndEditedSignals()
{
    Editor e;
    setUp(e, mixedText, false);
    Heard heard(e);
    const QPoint node = e.nodePixel(0, 1);
    sendMouse(e, QEvent::MouseButtonPress, node, Qt::LeftButton, Qt::LeftButton);
    for (int dx : {12, 20, 30})
        sendMouse(e, QEvent::MouseMove, node + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(heard.editing.count(), 0);
    QTRY_COMPARE(heard.editing.count(), 1);
    QCOMPARE(heard.editing.at(0).at(0).toString(), e.getRGBnodes());
    const QString firstFrame = e.getRGBnodes();
    for (int dx : {40, 50})
        sendMouse(e, QEvent::MouseMove, node + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
    QTRY_COMPARE(heard.editing.count(), 2);
    QCOMPARE(heard.editing.at(1).at(0).toString(), e.getRGBnodes());
    QVERIFY(heard.editing.at(1).at(0).toString() != firstFrame);
    // A move that changes nothing (the same place) sends nothing live.
    sendMouse(e, QEvent::MouseMove, node + QPoint(50, 0), Qt::NoButton, Qt::LeftButton);
    QTest::qWait(40);
    QCOMPARE(heard.editing.count(), 2);
    sendMouse(e, QEvent::MouseMove, node + QPoint(60, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(e, QEvent::MouseButtonRelease, node + QPoint(60, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(heard.edited.count(), 1);
    QCOMPARE(heard.edited.at(0).at(0).toString(), e.getRGBnodes());
    QCOMPARE(heard.changed.count(), 1);
    QTest::qWait(40);
    QCOMPARE(heard.editing.count(), 2);

    // A drag that comes back to where it began: the release reports as the widget's does, but
    // nothing was edited.
    const QString start = e.getGradientString();
    const QPoint moved = e.nodePixel(0, 1);
    drag(e, Qt::LeftButton, moved, {moved + QPoint(0, 30), moved});
    QCOMPARE(e.getGradientString(), start);
    QCOMPARE(heard.changed.count(), 2);
    QCOMPARE(heard.edited.count(), 1);

    // Escape gives the drag up: nothing edited.
    sendMouse(e, QEvent::MouseButtonPress, moved, Qt::LeftButton, Qt::LeftButton);
    sendMouse(e, QEvent::MouseMove, moved + QPoint(0, 30), Qt::NoButton, Qt::LeftButton);
    QTest::keyClick(&e, Qt::Key_Escape);
    sendMouse(e, QEvent::MouseButtonRelease, moved + QPoint(0, 30), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(e.getGradientString(), start);
    QCOMPARE(heard.edited.count(), 1);

    // Calls are interactions of their own.
    e.setCurrentNode(0, 1);
    QVERIFY(e.moveCurrentNode(0.3, 0.2));
    QCOMPARE(heard.edited.count(), 2);
    QCOMPARE(heard.edited.last().at(0).toString(), e.getRGBnodes());
    QVERIFY(!e.moveCurrentNode(0.3, 0.2));
    QCOMPARE(heard.edited.count(), 2);
    e.setColorAt(0.6, Qt::red);
    QCOMPARE(heard.edited.count(), 3);
    QCOMPARE(heard.edited.last().at(0).toString(), e.getRGBnodes());
}

// A key's press begins an interaction and its release ends it; a held key's repeats belong to
// it and are followed live.
void tst_GradientEditorEdits::keySignals()
{
    Editor e;
    setUp(e, mixedText, false);
    e.setCurrentNode(0, 1);
    Heard heard(e);
    sendKey(e, QEvent::KeyPress, Qt::Key_Right, false);
    sendKey(e, QEvent::KeyRelease, Qt::Key_Right, true);
    sendKey(e, QEvent::KeyPress, Qt::Key_Right, true);
    sendKey(e, QEvent::KeyRelease, Qt::Key_Right, true);
    sendKey(e, QEvent::KeyPress, Qt::Key_Right, true);
    QCOMPARE(heard.changed.count(), 3);
    QCOMPARE(heard.edited.count(), 0);
    QTRY_COMPARE(heard.editing.count(), 1);
    QCOMPARE(heard.editing.at(0).at(0).toString(), e.getRGBnodes());
    sendKey(e, QEvent::KeyRelease, Qt::Key_Right, false);
    QCOMPARE(heard.edited.count(), 1);
    QCOMPARE(heard.edited.at(0).at(0).toString(), e.getRGBnodes());
    QVERIFY(std::fabs(e.currentNodeCoord().x - 0.53) < 1e-12);

    // A key that changes nothing (the first node against x = 0) reports nothing.
    e.setCurrentNode(0, 0);
    QTest::keyClick(&e, Qt::Key_Left);
    QCOMPARE(heard.changed.count(), 3);
    QCOMPARE(heard.edited.count(), 1);
    QTest::keyClick(&e, Qt::Key_Up);
    QCOMPARE(heard.changed.count(), 4);
    QCOMPARE(heard.edited.count(), 2);
}

void tst_GradientEditorEdits::setColorAt_data()
{
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<double>("x");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance"); // in components of 255
    QTest::newRow("RGB") << false << false << 0.3 << QColor(200, 40, 90) << 0;
    QTest::newRow("RGB with alpha") << false << true << 0.3 << QColor(200, 40, 90, 120) << 0;
    QTest::newRow("RGB, alpha not shown: opaque")
        << false << false << 0.7 << QColor(10, 250, 128) << 0;
    QTest::newRow("RGB at the right end") << false << false << 1.0 << QColor(0, 0, 0) << 0;
    QTest::newRow("HSV") << true << false << 0.3 << QColor(200, 40, 90) << 1;
    QTest::newRow("HSV with alpha") << true << true << 0.6 << QColor(30, 90, 240, 60) << 1;
    QTest::newRow("HSV light") << true << false << 0.45 << QColor(250, 230, 200) << 1;
    QTest::newRow("HSV grey keeps the hue") << true << false << 0.8 << QColor(128, 128, 128) << 1;
}

// The colour given to a position is the colour the strip then shows there, in either colour
// model; one change signal.
void tst_GradientEditorEdits::setColorAt()
{
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(double, x);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);
    Editor e;
    e.resize(400, 300);
    if (hsv)
        e.newHsv();
    e.setHasAlpha(alpha);
    QCOMPARE(e.isHsv(), hsv);
    const Gradient before = e.currentGradient();
    Heard heard(e);
    e.setColorAt(x, colour);
    const QColor shown = alpha ? colour : QColor(colour.red(), colour.green(), colour.blue());
    QVERIFY2(colourDistance(e.colorAt(x), shown) <= tolerance,
             qPrintable(e.colorAt(x).name(QColor::HexArgb) + QStringLiteral(" for ")
                        + shown.name(QColor::HexArgb)));
    QCOMPARE(heard.changed.count(), 1);
    QCOMPARE(heard.edited.count(), 1);
    QCOMPARE(heard.changed.at(0).at(0).toString(), e.getRGBnodes());
    // The strip's own pixel there shows the same colour.
    const int column = std::min(int(x * 390), 389);
    const QImage strip = e.grab().toImage();
    QVERIFY(colourDistance(QColor::fromRgba(strip.pixel(5 + column, 40)), e.colorAt(x)) <= 1
            || alpha);
    // The alpha curve changes only when it is shown.
    if (!alpha)
        QVERIFY(e.currentGradient().channels[3] == before.channels[3]);
    // Giving the colour that is there changes nothing.
    e.setColorAt(x, e.colorAt(x));
    QCOMPARE(heard.edited.count(), 1);
    e.setColorAt(x, QColor());
    QCOMPARE(heard.changed.count(), 1);
}

// A node within the position step of x takes the colour; no node doubles it.
void tst_GradientEditorEdits::setColorAtMovesNearbyNode()
{
    Editor e;
    setUp(e, mixedText, false);
    const double x = 0.5 + 0.5 / 390;
    e.setColorAt(x, QColor(255, 0, 51));
    QCOMPARE(e.nodeCount(0), 3); // red's middle node moved
    QCOMPARE(e.nodeAt(0, 1).x, x);
    QCOMPARE(e.nodeAt(0, 1).y, 1.0);
    QCOMPARE(e.nodeCount(1), 3); // green had no node near: one added
    QCOMPARE(e.nodeCount(2), 2);
    QCOMPARE(e.colorAt(x), QColor(255, 0, 51));
    e.setColorAt(x + 2.0 / 390, QColor(0, 0, 0));
    QCOMPARE(e.nodeCount(0), 4);
}

void tst_GradientEditorEdits::colourDialog_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<double>("x");
    // Column 200 of the strip shows position 195 / 390 = 0.5.
    QTest::newRow("strip, OK") << QStringLiteral("strip") << false << true << 0.5;
    QTest::newRow("strip, Cancel") << QStringLiteral("strip") << false << false << 0.5;
    QTest::newRow("strip with alpha, OK") << QStringLiteral("strip") << true << true << 0.5;
    QTest::newRow("node, OK") << QStringLiteral("node") << false << true << 0.5;
    QTest::newRow("Return, OK") << QStringLiteral("return") << false << true << 0.5;
    QTest::newRow("Return with alpha, Cancel") << QStringLiteral("return") << true << false << 0.5;
}

// Double-click on the strip or a node, or Return on the current node, opens the colour dialog at
// the colour there; OK gives the position the chosen colour, Cancel changes nothing.
void tst_GradientEditorEdits::colourDialog()
{
    QFETCH(QString, how);
    QFETCH(bool, alpha);
    QFETCH(bool, accept);
    QFETCH(double, x);
    Editor e;
    setUp(e, mixedText, alpha);
    const QString start = e.getGradientString();
    Heard heard(e);
    if (how == QLatin1String("strip")) {
        doubleClick(e, QPoint(200, 40));
    } else if (how == QLatin1String("node")) {
        doubleClick(e, e.nodePixel(0, 1));
    } else {
        e.setCurrentNode(0, 1);
        QTest::keyClick(&e, Qt::Key_Return);
    }
    QCOMPARE(e.getGradientString(), start);
    QPointer<QColorDialog> dialog = e.colorDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->parent(), &e);
    QCOMPARE(dialog->testOption(QColorDialog::ShowAlphaChannel), alpha);
    QCOMPARE(dialog->currentColor(), e.colorAt(x));
    const QColor chosen(20, 200, 60, alpha ? 100 : 255);
    dialog->setCurrentColor(chosen);
    if (accept)
        dialog->accept();
    else
        dialog->reject();
    QTRY_VERIFY(!dialog);
    QVERIFY(!e.colorDialog());
    if (accept) {
        QCOMPARE(e.colorAt(x), chosen);
        QCOMPARE(heard.changed.count(), 1);
        QCOMPARE(heard.edited.count(), 1);
    } else {
        QCOMPARE(e.getGradientString(), start);
        QCOMPARE(heard.changed.count(), 0);
        QCOMPARE(heard.edited.count(), 0);
    }
}

void tst_GradientEditorEdits::pinnedEnds_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("expected"); // the edited curve after the edit
    // Red: (0, 0), (0.4, 1), (1, 1); pixels (5, 146), (161, 84), (395, 84).
    QTest::newRow("Right on the first node")
        << QStringLiteral("key Right") << 0 << 0 << QStringLiteral("0;0;0.4;1;1;1");
    QTest::newRow("Up on the first node")
        << QStringLiteral("key Up") << 0 << 0 << QStringLiteral("0;0.01;0.4;1;1;1");
    QTest::newRow("Left on the last node")
        << QStringLiteral("key Left") << 0 << 2 << QStringLiteral("0;0;0.4;1;1;1");
    QTest::newRow("Delete the first node")
        << QStringLiteral("key Delete") << 0 << 0 << QStringLiteral("0;0;0.4;1;1;1");
    QTest::newRow("Delete the last node")
        << QStringLiteral("key Delete") << 2 << 2 << QStringLiteral("0;0;0.7;0.05;1;0.9");
    QTest::newRow("Delete a middle node")
        << QStringLiteral("key Delete") << 1 << 1 << QStringLiteral("0;0;0.8;1;1;1");
    QTest::newRow("drag the first node right and up")
        << QStringLiteral("drag 100 -21") << 0 << 0 << QStringLiteral("0;0.333333;0.4;1;1;1");
    QTest::newRow("drag the last node out of its box")
        << QStringLiteral("drag -100 -200") << 0 << 2 << QStringLiteral("0;0;0.4;1;1;1");
    QTest::newRow("drag a middle node to the left end")
        << QStringLiteral("drag -190 0") << 0 << 1 << QStringLiteral("0;0;0;1;1;1");
    QTest::newRow("drag a middle node out: deleted")
        << QStringLiteral("drag 0 -200") << 0 << 1 << QStringLiteral("0;0;1;1");
    QTest::newRow("segment drag at the left end") << QStringLiteral("segment 60 -20") << 2 << 0
                                                  << QStringLiteral("0;0.31746;0.7;0.36746;1;0.9");
    QTest::newRow("segment drag at the right end")
        << QStringLiteral("segment -60 20") << 1 << 2
        << QStringLiteral("0;0;0.4;0.1;0.8;0.68254;1;0.68254");
    QTest::newRow("move the last node")
        << QStringLiteral("move 0.5 0.5") << 0 << 2 << QStringLiteral("0;0;0.4;1;1;0.5");
    QTest::newRow("colour at the left end")
        << QStringLiteral("colour 0") << 0 << 0 << QStringLiteral("0;0.501961;0.4;1;1;1");
}

// With pinned ends every edit leaves the end nodes at x = 0 and x = 1, and the sampled curves
// keep the rule of pinnedRuleBroken: nothing comes in from the other end.
void tst_GradientEditorEdits::pinnedEnds()
{
    QFETCH(QString, edit);
    QFETCH(int, channel);
    QFETCH(int, node);
    QFETCH(QString, expected);
    Editor e;
    setUp(e, heatText, false);
    e.setPinnedEnds(true);
    QCOMPARE(e.getGradientString(), heatText.section(QLatin1Char('#'), 0, 2));
    e.setCurrentNode(channel, node);
    const QStringList words = edit.split(QLatin1Char(' '));
    const QPoint nodePixel = e.nodePixel(channel, node);
    if (words[0] == QLatin1String("key")) {
        const int key = words[1] == QLatin1String("Right") ? Qt::Key_Right
            : words[1] == QLatin1String("Left")            ? Qt::Key_Left
            : words[1] == QLatin1String("Up")              ? Qt::Key_Up
                                                           : Qt::Key_Delete;
        QTest::keyClick(&e, Qt::Key(key));
    } else if (words[0] == QLatin1String("drag")) {
        const QPoint by(words[1].toInt(), words[2].toInt());
        drag(e, Qt::LeftButton, nodePixel, {nodePixel + by / 2, nodePixel + by});
    } else if (words[0] == QLatin1String("segment")) {
        // A press in the middle of the segment from the node to the next.
        const QPoint next = e.nodePixel(channel, node + 1);
        const QPoint press = (nodePixel + next) / 2;
        drag(e, Qt::RightButton, press, {press + QPoint(words[1].toInt(), words[2].toInt())});
    } else if (words[0] == QLatin1String("move")) {
        e.moveCurrentNode(words[1].toDouble(), words[2].toDouble());
    } else {
        e.setColorAt(words[1].toDouble(), QColor(128, 40, 10));
    }
    QCOMPARE(e.currentGradient().channels[channel].toString(), expected);
    for (int c = 0; c < 3; ++c) {
        const QString broken = pinnedRuleBroken(e.currentGradient().channels[c], 4096);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("channel %1: ").arg(c) + broken));
    }
}

// A gradient without end nodes given to an editor with pinned ends gets them, with the values
// that its exported text has there, as one change with the gradient; a level curve of one node
// gets them with its second node.
void tst_GradientEditorEdits::pinningAddsEndNodes()
{
    Editor e;
    setUp(e, QStringLiteral("0.1;0;0.9;1#0.2;0.5#0;0;0.5;1;1;0"), false);
    const QString exported = e.getRGBnodes();
    QSignalSpy changed(&e, &GradientWidget::gradientChanged);
    e.setPinnedEnds(true);
    QVERIFY(e.pinnedEnds());
    QCOMPARE(e.getRGBnodes(), exported);
    QCOMPARE(e.getGradientString(),
             QStringLiteral("0;0.5;0.1;0;0.9;1;1;0.60498#0.2;0.5#0;0;0.5;1;1;0"));
    // Every gradient the editor is given gets them: texts, gradients and the slots.
    e.setGradient(QStringLiteral("0.3;0.2;0.6;0.9"));
    QCOMPARE(e.nodeCount(0), 4);
    QCOMPARE(e.nodeAt(0, 0).x, 0.0);
    QCOMPARE(e.nodeAt(0, 3).x, 1.0);
    e.newHsv();
    QCOMPARE(e.getGradientString(), QStringLiteral("0;0;1;1#0.5;1#0.5;0.5"));
    Gradient ramp;
    ramp.channels[1].nodes = {{0.25, 0.5}, {0.75, 0.5}};
    e.setGradient(ramp);
    QCOMPARE(e.getGradientString(), QStringLiteral("#0;0.5;0.25;0.5;0.75;0.5;1;0.5#"));
    QCOMPARE(changed.count(), 0);

    // A second node in a level curve brings the ends: by a click, a key, a colour.
    e.setGradient(QStringLiteral("0.5;0.5#0.5;0.5#0.5;0.5"));
    drag(e, Qt::LeftButton, QPoint(300, 120), {});
    QCOMPARE(e.nodeCount(0), 4);
    QCOMPARE(e.currentNode(), 2);
    QCOMPARE(e.nodeAt(0, 2).x, (300.0 - 5) / 390);
    e.setCurrentNode(1, 0);
    QTest::keyClick(&e, Qt::Key_Insert);
    QCOMPARE(e.currentGradient().channels[1].toString(),
             QStringLiteral("0;0.5;0.5;0.5;0.75;0.5;1;0.5"));
    QCOMPARE(e.currentNode(), 2);
    e.setColorAt(0.2, Qt::white);
    QCOMPARE(e.nodeCount(2), 4);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(e.nodeAt(c, 0).x, 0.0);
        QCOMPARE(e.nodeAt(c, e.nodeCount(c) - 1).x, 1.0);
    }

    // Off again, the nodes stay and may go.
    e.setPinnedEnds(false);
    e.setCurrentNode(0, 0);
    const int count = e.nodeCount(0);
    QTest::keyClick(&e, Qt::Key_Delete);
    QCOMPARE(e.nodeCount(0), count - 1);
    // Off by default.
    QVERIFY(!GradientEditor().pinnedEnds());
}

// Over empty box space the tool tip names the gestures; the status tip too.
void tst_GradientEditorEdits::gestureTips()
{
    Editor e;
    setUp(e, mixedText, false);
    for (const QString &tip : {e.statusTip()}) {
        for (const char *gesture : {"Click", "out of its box", "Right-drag", "Double-click"})
            QVERIFY2(tip.contains(QLatin1String(gesture)), qPrintable(tip));
    }
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    const QPoint empty(300, 240);
    QHelpEvent help(QEvent::ToolTip, empty, e.mapToGlobal(empty));
    QCoreApplication::sendEvent(&e, &help);
    QTRY_COMPARE(QToolTip::text(), e.statusTip());
    QToolTip::hideText();
}

QTEST_MAIN(tst_GradientEditorEdits)
#include "tst_gradienteditor_edits.moc"
