// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// GradientEditor: the keys, the current node, Escape during a drag, the cursor and tool tip over
// nodes, focus and its painting, and what QAccessible shows of the editor.
//
// Geometry of the 400 x 300 editor used throughout (RGB, no alpha): every box spans columns
// 5..394 (390 wide); red rows 84..146, green 157..219, blue 230..292 (63 high). A node (x, y) of
// a box sits at pixel (trunc(390 x + 5), trunc(63 (1 - y) + top)).

#include <vorlaqtgui/gradienteditor.h>

#include "editortestsupport.h"
#include "pixelmaps_p.h"
#include "rowkernels_p.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#ifdef VORLAQTGUI_HAVE_QPA
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

#include <cmath>
#include <memory>
#include <vector>

using namespace VorlaQtGui::Detail;

namespace {

const QString rampText = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1");
// Red with a middle node, green a level curve of two nodes, blue one node.
const QString mixedText = QStringLiteral("0;0;0.5;0.5;1;1#0.25;0.5;0.75;0.5#0;1");

// A style whose focus frame fills all of its rectangle, as a style that tints the inside does.
class FillingFocusStyle : public QProxyStyle
{
public:
    static QRgb colour() { return 0xFF123456u; }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameFocusRect)
            painter->fillRect(option->rect, QColor::fromRgb(colour()));
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// Accessibility events as the handler sees them.
struct SeenEvent
{
    QAccessible::Event type;
    QObject *object;
    int child;
    QString value;
};
std::vector<SeenEvent> seenEvents;

void recordEvent(QAccessibleEvent *event)
{
    QString value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
    seenEvents.push_back({event->type(), event->object(), event->child(), value});
}

int countEvents(QAccessible::Event type, const QObject *object, int child)
{
    int n = 0;
    for (const SeenEvent &e : seenEvents)
        n += e.type == type && e.object == object && e.child == child;
    return n;
}

// Switches accessibility on or off as an assistive technology's bridge does; false when this
// build cannot.
bool setAccessibilityActive(bool active)
{
#ifdef VORLAQTGUI_HAVE_QPA
    if (QPlatformAccessibility *platform
        = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform->setActive(active);
        return QAccessible::isActive() == active;
    }
#endif
    Q_UNUSED(active);
    return false;
}

// The value of the last ValueChanged event of a child.
QString lastValue(const QObject *object, int child)
{
    QString value = QStringLiteral("(none)");
    for (const SeenEvent &e : seenEvents) {
        if (e.type == QAccessible::ValueChanged && e.object == object && e.child == child)
            value = e.value;
    }
    return value;
}

} // namespace

class tst_GradientEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void keysUnderDragDoNothing();
    void unhandledKeysPropagate();
    void setCurrentNode_data();
    void setCurrentNode();
    void moveCurrentNode_data();
    void moveCurrentNode();
    void staleCurrentNodeIsDropped();
    void channelNames();
    void rangeConversions();

    void pressMakesNodeCurrent_data();
    void pressMakesNodeCurrent();
    void releaseOutsideMovesCurrentToNeighbour();
    void escapeRestoresPressState_data();
    void escapeRestoresPressState();
    void escapeAfterModelChangeRestoresLayout();

    void hoverCursor();
    void toolTip_data();
    void toolTip();

    void takesFocusByTabAndClick();
    void paintsOnlyWithFocus();
    void highlightFollowsDeviceRatio_data();
    void highlightFollowsDeviceRatio();
    void highlightOverFocusFrame();
    void baseWidgetIsUnchanged();

    void accessibleTree();
    void accessibleValue();
    void accessibleEvents();
};

void tst_GradientEditor::init()
{
    seenEvents.clear();
}

void tst_GradientEditor::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    setAccessibilityActive(false);
    QApplication::restoreOverrideCursor();
    VorlaQtGui::Detail::limitRowKernels(VorlaQtGui::Detail::detectedRowKernelLevel());
}

void tst_GradientEditor::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("startChannel");
    QTest::addColumn<int>("startNode");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("gradientSignals");
    QTest::addColumn<int>("nodeSignals");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    const QString m = mixedText;
    const QString greenBlue = QStringLiteral("#0.25;0.5;0.75;0.5#0;1");

    // Moves: x by 0.01 (Shift 0.001) within the neighbours, y within [0, 1].
    QTest::newRow("right") << int(Qt::Key_Right) << none << false << m << 0 << 1
                           << QStringLiteral("0;0;0.51;0.5;1;1") + greenBlue << 0 << 1 << 1 << 0;
    QTest::newRow("shift right") << int(Qt::Key_Right) << shift << false << m << 0 << 1
                                 << QStringLiteral("0;0;0.501;0.5;1;1") + greenBlue << 0 << 1 << 1
                                 << 0;
    QTest::newRow("left") << int(Qt::Key_Left) << none << false << m << 0 << 1
                          << QStringLiteral("0;0;0.49;0.5;1;1") + greenBlue << 0 << 1 << 1 << 0;
    QTest::newRow("shift left") << int(Qt::Key_Left) << shift << false << m << 0 << 1
                                << QStringLiteral("0;0;0.499;0.5;1;1") + greenBlue << 0 << 1 << 1
                                << 0;
    QTest::newRow("up") << int(Qt::Key_Up) << none << false << m << 0 << 1
                        << QStringLiteral("0;0;0.5;0.51;1;1") + greenBlue << 0 << 1 << 1 << 0;
    QTest::newRow("shift down") << int(Qt::Key_Down) << shift << false << m << 0 << 1
                                << QStringLiteral("0;0;0.5;0.499;1;1") + greenBlue << 0 << 1 << 1
                                << 0;
    QTest::newRow("keypad right") << int(Qt::Key_Right) << int(Qt::KeypadModifier) << false << m
                                  << 0 << 1 << QStringLiteral("0;0;0.51;0.5;1;1") + greenBlue << 0
                                  << 1 << 1 << 0;
    QTest::newRow("right stops at the next node")
        << int(Qt::Key_Right) << none << false << QStringLiteral("0;0;0.995;0.5;0.999;1") << 0 << 1
        << QStringLiteral("0;0;0.999;0.5;0.999;1#0;0;1;1#0;0;1;1") << 0 << 1 << 1 << 0;
    QTest::newRow("right on the next node's x")
        << int(Qt::Key_Right) << none << false << QStringLiteral("0;0;1;0.5;1;1") << 0 << 1
        << QStringLiteral("0;0;1;0.5;1;1#0;0;1;1#0;0;1;1") << 0 << 1 << 0 << 0;
    QTest::newRow("left stops at 0")
        << int(Qt::Key_Left) << none << false << QStringLiteral("0.004;0;1;1") << 0 << 0 << rampText
        << 0 << 0 << 1 << 0;
    QTest::newRow("left at 0") << int(Qt::Key_Left) << none << false << rampText << 0 << 0
                               << rampText << 0 << 0 << 0 << 0;
    QTest::newRow("right of the last node stops at 1")
        << int(Qt::Key_Right) << none << false << QStringLiteral("0;0;0.995;1") << 0 << 1
        << rampText << 0 << 1 << 1 << 0;
    QTest::newRow("up stops at 1")
        << int(Qt::Key_Up) << none << false << QStringLiteral("0;0;1;0.995") << 0 << 1 << rampText
        << 0 << 1 << 1 << 0;
    QTest::newRow("up at 1") << int(Qt::Key_Up) << none << false << rampText << 0 << 1 << rampText
                             << 0 << 1 << 0 << 0;
    QTest::newRow("down at 0") << int(Qt::Key_Down) << none << false << rampText << 1 << 0
                               << rampText << 1 << 0 << 0 << 0;

    // Selection: no gradient change.
    QTest::newRow("ctrl right") << int(Qt::Key_Right) << ctrl << false << m << 0 << 1 << m << 0 << 2
                                << 0 << 1;
    QTest::newRow("ctrl right at the last")
        << int(Qt::Key_Right) << ctrl << false << m << 0 << 2 << m << 0 << 2 << 0 << 0;
    QTest::newRow("ctrl left") << int(Qt::Key_Left) << ctrl << false << m << 0 << 1 << m << 0 << 0
                               << 0 << 1;
    QTest::newRow("ctrl left at the first")
        << int(Qt::Key_Left) << ctrl << false << m << 0 << 0 << m << 0 << 0 << 0 << 0;
    QTest::newRow("home") << int(Qt::Key_Home) << none << false << m << 0 << 2 << m << 0 << 0 << 0
                          << 1;
    QTest::newRow("end") << int(Qt::Key_End) << none << false << m << 0 << 0 << m << 0 << 2 << 0
                         << 1;
    QTest::newRow("ctrl down to the nearest in x")
        << int(Qt::Key_Down) << ctrl << false << m << 0 << 2 << m << 1 << 1 << 0 << 1;
    QTest::newRow("ctrl up to the nearest in x")
        << int(Qt::Key_Up) << ctrl << false << m << 2 << 0 << m << 1 << 0 << 0 << 1;
    QTest::newRow("ctrl up at the top")
        << int(Qt::Key_Up) << ctrl << false << m << 0 << 1 << m << 0 << 1 << 0 << 0;
    QTest::newRow("ctrl down at the bottom without alpha")
        << int(Qt::Key_Down) << ctrl << false << m << 2 << 0 << m << 2 << 0 << 0 << 0;
    QTest::newRow("ctrl down into alpha")
        << int(Qt::Key_Down) << ctrl << true << m + QStringLiteral("#0.5;1") << 2 << 0
        << m + QStringLiteral("#0.5;1") << 3 << 0 << 0 << 1;
    QTest::newRow("ctrl down past an empty channel")
        << int(Qt::Key_Down) << ctrl << false << QStringLiteral("0;0;1;1##0.7;1") << 0 << 1
        << QStringLiteral("0;0;1;1##0.7;1") << 2 << 0 << 0 << 1;

    // Insert: midway to the next node (the previous from the last), on the curve.
    QTest::newRow("insert") << int(Qt::Key_Insert) << none << false << rampText << 0 << 0
                            << QStringLiteral("0;0;0.5;0.5;1;1#0;0;1;1#0;0;1;1") << 0 << 1 << 1
                            << 1;
    QTest::newRow("insert from the last")
        << int(Qt::Key_Insert) << none << false << m << 1 << 1
        << QStringLiteral("0;0;0.5;0.5;1;1#0.25;0.5;0.5;0.5;0.75;0.5#0;1") << 1 << 1 << 1 << 1;
    QTest::newRow("insert after a single node")
        << int(Qt::Key_Insert) << none << false << m << 2 << 0
        << QStringLiteral("0;0;0.5;0.5;1;1#0.25;0.5;0.75;0.5#0;1;0.5;1") << 2 << 1 << 1 << 1;
    QTest::newRow("shift plus") << int(Qt::Key_Plus) << shift << false << m << 1 << 0
                                << QStringLiteral("0;0;0.5;0.5;1;1#0.25;0.5;0.5;0.5;0.75;0.5#0;1")
                                << 1 << 1 << 1 << 1;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << false << m << 1
                                 << 0
                                 << QStringLiteral("0;0;0.5;0.5;1;1#0.25;0.5;0.5;0.5;0.75;0.5#0;1")
                                 << 1 << 1 << 1 << 1;

    // Delete: the next node, or else the previous, becomes current; the last node stays.
    QTest::newRow("delete") << int(Qt::Key_Delete) << none << false << m << 0 << 1
                            << QStringLiteral("0;0;1;1") + greenBlue << 0 << 1 << 1 << 1;
    QTest::newRow("delete the last")
        << int(Qt::Key_Delete) << none << false << m << 0 << 2
        << QStringLiteral("0;0;0.5;0.5") + greenBlue << 0 << 1 << 1 << 1;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << false << m << 1 << 0
                               << QStringLiteral("0;0;0.5;0.5;1;1#0.75;0.5#0;1") << 1 << 0 << 1
                               << 1;
    QTest::newRow("delete a single node")
        << int(Qt::Key_Delete) << none << false << m << 2 << 0 << m << 2 << 0 << 0 << 0;

    // Without a current node the first key only makes the first node current.
    QTest::newRow("right without a node")
        << int(Qt::Key_Right) << none << false << m << -1 << -1 << m << 0 << 0 << 0 << 1;
    QTest::newRow("delete without a node, red empty")
        << int(Qt::Key_Delete) << none << false << QStringLiteral("#0;0;1;1") << -1 << -1
        << QStringLiteral("#0;0;1;1#0;0;1;1") << 1 << 0 << 0 << 1;
    QTest::newRow("insert without any node")
        << int(Qt::Key_Insert) << none << false << QStringLiteral("##") << -1 << -1
        << QStringLiteral("##") << -1 << -1 << 0 << 0;

    // Keys that the editor leaves alone.
    QTest::newRow("alt right") << int(Qt::Key_Right) << int(Qt::AltModifier) << false << m << 0 << 1
                               << m << 0 << 1 << 0 << 0;
    QTest::newRow("ctrl delete") << int(Qt::Key_Delete) << ctrl << false << m << 0 << 1 << m << 0
                                 << 1 << 0 << 0;
    QTest::newRow("letter") << int(Qt::Key_A) << none << false << m << 0 << 1 << m << 0 << 1 << 0
                            << 0;
    QTest::newRow("escape without a button")
        << int(Qt::Key_Escape) << none << false << m << 0 << 1 << m << 0 << 1 << 0 << 0;
}

void tst_GradientEditor::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, alpha);
    QFETCH(QString, start);
    QFETCH(int, startChannel);
    QFETCH(int, startNode);
    QFETCH(QString, expected);
    QFETCH(int, channel);
    QFETCH(int, node);
    QFETCH(int, gradientSignals);
    QFETCH(int, nodeSignals);

    GradientEditor e;
    setUp(e, start, alpha);
    e.setCurrentNode(startChannel, startNode);
    QCOMPARE(e.currentChannel(), startChannel);
    QCOMPARE(e.currentNode(), startNode);

    QSignalSpy changed(&e, &GradientWidget::gradientChanged);
    QSignalSpy current(&e, &GradientEditor::currentNodeChanged);
    QTest::keyClick(&e, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(e.getGradientString(), expected);
    QCOMPARE(e.currentChannel(), channel);
    QCOMPARE(e.currentNode(), node);
    QCOMPARE(changed.count(), gradientSignals);
    // The text that a mouse release carries.
    for (const QList<QVariant> &args : changed)
        QCOMPARE(args.at(0).toString(), e.getRGBnodes());
    QCOMPARE(current.count(), nodeSignals);
    if (nodeSignals > 0) {
        QCOMPARE(current.last().at(0).toInt(), channel);
        QCOMPARE(current.last().at(1).toInt(), node);
    }
}

// While a button is held only Escape acts; the other keys wait for the release.
void tst_GradientEditor::keysUnderDragDoNothing()
{
    Editor e;
    setUp(e, mixedText, false);
    const QPoint node = e.nodePixel(0, 1);
    sendMouse(e, QEvent::MouseButtonPress, node, Qt::LeftButton, Qt::LeftButton);
    const QString during = e.getGradientString();
    QSignalSpy changed(&e, &GradientWidget::gradientChanged);
    for (int key : {int(Qt::Key_Right), int(Qt::Key_Delete), int(Qt::Key_Insert)})
        QTest::keyClick(&e, Qt::Key(key));
    QCOMPARE(e.getGradientString(), during);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(e.currentNode(), 1);
}

// A key the editor doesn't take reaches its parent.
void tst_GradientEditor::unhandledKeysPropagate()
{
    struct Parent : QWidget
    {
        QList<int> keys;
        void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
    } parent;
    GradientEditor *e = new GradientEditor(&parent);
    setUp(*e, rampText, false);
    e->setCurrentNode(0, 0);
    QTest::keyClick(e, Qt::Key_A);
    QTest::keyClick(e, Qt::Key_Escape);
    QTest::keyClick(e, Qt::Key_Right);
    QCOMPARE(parent.keys, (QList<int> {Qt::Key_A, Qt::Key_Escape}));
}

void tst_GradientEditor::setCurrentNode_data()
{
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("node");
    QTest::addColumn<bool>("valid");
    QTest::newRow("first") << false << 0 << 0 << true;
    QTest::newRow("last of blue") << false << 2 << 0 << true;
    QTest::newRow("node past the end") << false << 0 << 3 << false;
    QTest::newRow("negative node") << false << 1 << -1 << false;
    QTest::newRow("hidden alpha") << false << 3 << 0 << false;
    QTest::newRow("shown alpha") << true << 3 << 0 << true;
    QTest::newRow("channel 4") << true << 4 << 0 << false;
    QTest::newRow("negative channel") << false << -1 << 0 << false;
}

void tst_GradientEditor::setCurrentNode()
{
    QFETCH(bool, alpha);
    QFETCH(int, channel);
    QFETCH(int, node);
    QFETCH(bool, valid);
    GradientEditor e;
    setUp(e, mixedText + QStringLiteral("#0.5;1"), alpha);
    e.setCurrentNode(1, 1);
    QSignalSpy current(&e, &GradientEditor::currentNodeChanged);
    e.setCurrentNode(channel, node);
    QCOMPARE(e.currentChannel(), valid ? channel : -1);
    QCOMPARE(e.currentNode(), valid ? node : -1);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0).at(0).toInt(), e.currentChannel());
    QCOMPARE(current.at(0).at(1).toInt(), e.currentNode());
    // The same node again is no change.
    e.setCurrentNode(channel, node);
    QCOMPARE(current.count(), 1);
}

void tst_GradientEditor::moveCurrentNode_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("moved");
    const QString rest = QStringLiteral("#0.25;0.5;0.75;0.5#0;1");
    QTest::newRow("inside") << 0.3 << 0.7 << QStringLiteral("0;0;0.3;0.7;1;1") + rest << true;
    QTest::newRow("past both bounds")
        << 2.0 << -3.0 << QStringLiteral("0;0;1;0;1;1") + rest << true;
    QTest::newRow("below the lower neighbour")
        << -0.5 << 2.0 << QStringLiteral("0;0;0;1;1;1") + rest << true;
    QTest::newRow("not a number") << qQNaN() << qQNaN() << QStringLiteral("0;0;0;0;1;1") + rest
                                  << true;
    QTest::newRow("where it is") << 0.5 << 0.5 << mixedText << false;
}

void tst_GradientEditor::moveCurrentNode()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, expected);
    QFETCH(bool, moved);
    GradientEditor e;
    setUp(e, mixedText, false);
    e.setCurrentNode(0, 1);
    QSignalSpy changed(&e, &GradientWidget::gradientChanged);
    QCOMPARE(e.moveCurrentNode(x, y), moved);
    QCOMPARE(e.getGradientString(), expected);
    QCOMPARE(changed.count(), moved ? 1 : 0);
    QCOMPARE(e.currentNodeCoord().x, e.getGradientString().split(QLatin1Char(';'))[2].toDouble());

    e.setCurrentNode(-1, -1);
    QVERIFY(!e.moveCurrentNode(0.2, 0.2));
    QCOMPARE(e.getGradientString(), expected);
}

// A current node that the host's calls took away is not reported, and the next event drops it.
void tst_GradientEditor::staleCurrentNodeIsDropped()
{
    GradientEditor e;
    setUp(e, mixedText + QStringLiteral("#0.5;1"), true);
    e.setCurrentNode(3, 0);
    QSignalSpy current(&e, &GradientEditor::currentNodeChanged);
    e.setHasAlpha(false);
    QCOMPARE(e.currentChannel(), -1);
    QCOMPARE(e.currentNode(), -1);
    QCOMPARE(e.currentNodeCoord().x, 0.0);
    QTest::keyClick(&e, Qt::Key_Up); // drops it, then makes red's first node current
    QCOMPARE(current.count(), 2);
    QCOMPARE(current.at(0), (QList<QVariant> {-1, -1}));
    QCOMPARE(current.at(1), (QList<QVariant> {0, 0}));
    // Shown again, alpha's node does not come back.
    e.setHasAlpha(true);
    QCOMPARE(e.currentChannel(), 0);

    e.setCurrentNode(0, 2);
    e.setGradient(QStringLiteral("0;0"));
    QCOMPARE(e.currentNode(), -1);
    QCOMPARE(e.moveCurrentNode(0.5, 0.5), false);
    QCOMPARE(e.getGradientString().left(3), QStringLiteral("0;0"));
}

void tst_GradientEditor::channelNames()
{
    GradientEditor e;
    const QStringList rgb {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue"),
                           QStringLiteral("Alpha")};
    const QStringList hsv {QStringLiteral("Hue"), QStringLiteral("Saturation"),
                           QStringLiteral("Value"), QStringLiteral("Alpha")};
    for (int c = 0; c < 4; ++c)
        QCOMPARE(e.channelName(c), rgb.at(c));
    e.newHsv();
    for (int c = 0; c < 4; ++c)
        QCOMPARE(e.channelName(c), hsv.at(c));
    QVERIFY(e.channelName(4).isEmpty());
    QVERIFY(e.channelName(-1).isEmpty());
    QCOMPARE(e.nodeCount(0), 2);
    QCOMPARE(e.nodeCount(4), 0);
    QCOMPARE(e.nearestNode(0, 0.7), 1);
    QCOMPARE(e.nearestNode(0, 0.5), 0); // the first of equals
    QCOMPARE(e.nearestNode(4, 0.5), -1);
    e.setGradient(QStringLiteral("#"));
    QCOMPARE(e.nearestNode(0, 0.5), -1);
    QCOMPARE(e.channelCount(), 3);
    e.setHasAlpha(true);
    QCOMPARE(e.channelCount(), 4);
}

void tst_GradientEditor::rangeConversions()
{
    GradientEditor e(nullptr, nullptr, rampText, -10.0, 30.0);
    QCOMPARE(e.toRange(0.0), -10.0);
    QCOMPARE(e.toRange(0.25), 0.0);
    QCOMPARE(e.toRange(1.0), 30.0);
    QCOMPARE(e.fromRange(20.0), 0.75);
    e.setBounds(5.0, 5.0); // widened to [5, 6]
    QCOMPARE(e.toRange(0.5), 5.5);
    QCOMPARE(e.fromRange(6.0), 1.0);
}

void tst_GradientEditor::pressMakesNodeCurrent_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("node");
    // (0.5, 0.5) of red is pixel (200, 115); green's level curve runs through row 188.
    QTest::newRow("grab red's middle node") << QPoint(202, 113) << int(Qt::LeftButton) << 0 << 1;
    QTest::newRow("create in green") << QPoint(300, 170) << int(Qt::LeftButton) << 1 << 2;
    QTest::newRow("right press on a node") << QPoint(200, 115) << int(Qt::RightButton) << 2 << 0;
    QTest::newRow("margin away from nodes") << QPoint(100, 81) << int(Qt::LeftButton) << 2 << 0;
    QTest::newRow("on the strip") << QPoint(200, 40) << int(Qt::LeftButton) << 2 << 0;
}

void tst_GradientEditor::pressMakesNodeCurrent()
{
    QFETCH(QPoint, press);
    QFETCH(int, button);
    QFETCH(int, channel);
    QFETCH(int, node);
    Editor e;
    setUp(e, mixedText, false);
    e.setCurrentNode(2, 0);
    const Qt::MouseButton b = Qt::MouseButton(button);
    sendMouse(e, QEvent::MouseButtonPress, press, b, b);
    QCOMPARE(e.currentChannel(), channel);
    QCOMPARE(e.currentNode(), node);
    sendMouse(e, QEvent::MouseButtonRelease, press, b, Qt::NoButton);
    QCOMPARE(e.currentChannel(), channel);
    QCOMPARE(e.currentNode(), node);
}

// A node dragged out of its curve and released there is deleted, as Delete deletes it.
void tst_GradientEditor::releaseOutsideMovesCurrentToNeighbour()
{
    for (int k : {1, 2}) {
        Editor e;
        setUp(e, mixedText, false);
        const QPoint node = e.nodePixel(0, k);
        sendMouse(e, QEvent::MouseButtonPress, node, Qt::LeftButton, Qt::LeftButton);
        QSignalSpy current(&e, &GradientEditor::currentNodeChanged);
        sendMouse(e, QEvent::MouseMove, QPoint(200, 10), Qt::NoButton, Qt::LeftButton);
        sendMouse(e, QEvent::MouseButtonRelease, QPoint(200, 10), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(e.nodeCount(0), 2);
        QCOMPARE(e.currentChannel(), 0);
        QCOMPARE(e.currentNode(), 1);
        QCOMPARE(current.count(), 1);
    }
}

void tst_GradientEditor::escapeRestoresPressState_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<int>("channel"); // current before the press
    QTest::addColumn<int>("node");
    QTest::newRow("node drag") << QPoint(200, 115) << int(Qt::LeftButton) << QPoint(300, 90) << 1
                               << 0;
    QTest::newRow("new node") << QPoint(300, 170) << int(Qt::LeftButton) << QPoint(320, 160) << -1
                              << -1;
    QTest::newRow("node out of its curve")
        << QPoint(200, 115) << int(Qt::LeftButton) << QPoint(200, 10) << 0 << 2;
    QTest::newRow("segment drag") << QPoint(100, 200) << int(Qt::RightButton) << QPoint(140, 170)
                                  << 2 << 0;
}

void tst_GradientEditor::escapeRestoresPressState()
{
    QFETCH(QPoint, press);
    QFETCH(int, button);
    QFETCH(QPoint, move);
    QFETCH(int, channel);
    QFETCH(int, node);
    Editor e;
    setUp(e, mixedText, false);
    e.setCurrentNode(channel, node);
    const Qt::MouseButton b = Qt::MouseButton(button);
    QSignalSpy changed(&e, &GradientWidget::gradientChanged);
    QSignalSpy current(&e, &GradientEditor::currentNodeChanged);

    sendMouse(e, QEvent::MouseButtonPress, press, b, b);
    sendMouse(e, QEvent::MouseMove, move, Qt::NoButton, b);
    QVERIFY(e.getGradientString() != mixedText);
    QTest::keyClick(&e, Qt::Key_Escape);
    QCOMPARE(e.getGradientString(), mixedText);
    QCOMPARE(e.currentChannel(), channel);
    QCOMPARE(e.currentNode(), node);
    QCOMPARE(changed.count(), 0);
    // The press's node change and its undoing, or neither.
    QCOMPARE(current.count() % 2, 0);

    // The drag is over: further moves change nothing; the release reports the gradient as usual.
    sendMouse(e, QEvent::MouseMove, press, Qt::NoButton, b);
    QCOMPARE(e.getGradientString(), mixedText);
    sendMouse(e, QEvent::MouseButtonRelease, press, b, Qt::NoButton);
    QCOMPARE(e.getGradientString(), mixedText);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), e.getRGBnodes());
}

// The host switches the colour model while a drag is held (the boxes take the other layout);
// Escape brings back the press's gradient, and the boxes must be those of its model again, or
// presses and paints would use the other model's boxes.
void tst_GradientEditor::escapeAfterModelChangeRestoresLayout()
{
    Editor e;
    setUp(e, mixedText, false);
    Editor fresh;
    setUp(fresh, mixedText, false);
    const QPoint press = e.nodePixel(0, 1);
    sendMouse(e, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    sendMouse(e, QEvent::MouseMove, press + QPoint(20, -10), Qt::NoButton, Qt::LeftButton);
    e.newHsv();
    QVERIFY(e.channelRects[0] != fresh.channelRects[0]);
    QTest::keyClick(&e, Qt::Key_Escape);
    QCOMPARE(e.getGradientString(), mixedText);
    QCOMPARE(e.currentGradient().isHsv, false);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(e.channelRects[c], fresh.channelRects[c]);
    // A press goes to the box as it is shown: the node grabbed is the one under the mouse.
    sendMouse(e, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
    sendMouse(e, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(e.currentChannel(), 0);
    QCOMPARE(e.currentNode(), 1);
}

void tst_GradientEditor::hoverCursor()
{
    QWidget window;
    auto *e = new Editor(&window);
    setUp(*e, mixedText, false);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!e->hasMouseTracking());

    const QPoint node = e->nodePixel(0, 1);
    QTest::mouseMove(e, QPoint(200, 40));
    QCOMPARE(e->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(e, node + QPoint(3, -2));
    QTRY_COMPARE(e->cursor().shape(), Qt::OpenHandCursor);
    QTest::mouseMove(e, node + QPoint(10, 0));
    QTRY_COMPARE(e->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!e->testAttribute(Qt::WA_SetCursor));

    // A host's own cursor comes back after the hand.
    e->setCursor(Qt::CrossCursor);
    QTest::mouseMove(e, node);
    QTRY_COMPARE(e->cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, node);
    QCOMPARE(e->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(e, Qt::LeftButton, Qt::NoModifier, QPoint(200, 40));
    QCOMPARE(e->cursor().shape(), Qt::CrossCursor);
}

void tst_GradientEditor::toolTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("tip");
    QTest::newRow("red") << QStringLiteral("0;0;0.25;0.8;0.75;0.5;1;1") << false << 0.0 << 255.0
                         << 0 << 1 << QStringLiteral("Red, node 2 of 4: 63.75 (x 0.25), value 0.8");
    QTest::newRow("saturation") << QStringLiteral("0;0;1;1#0.5;1") << true << -1.0 << 1.0 << 1 << 0
                                << QStringLiteral("Saturation, node 1 of 1: 0 (x 0.5), value 1");
}

void tst_GradientEditor::toolTip()
{
    QFETCH(QString, text);
    QFETCH(bool, hsv);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(int, channel);
    QFETCH(int, node);
    QFETCH(QString, tip);
    Editor e(nullptr, nullptr, rampText, lower, upper);
    if (hsv)
        e.newHsv();
    setUp(e, text, false);
    e.setToolTip(QStringLiteral("host tip"));
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));

    const QPoint at = e.nodePixel(channel, node) + QPoint(-4, 5);
    QHelpEvent over(QEvent::ToolTip, at, e.mapToGlobal(at));
    QVERIFY(QCoreApplication::sendEvent(&e, &over));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);

    // Away from every node the host's tool tip shows.
    const QPoint away(e.nodePixel(channel, node).x() + 40, 40);
    QHelpEvent elsewhere(QEvent::ToolTip, away, e.mapToGlobal(away));
    QCoreApplication::sendEvent(&e, &elsewhere);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("host tip"));
    QToolTip::hideText();
}

void tst_GradientEditor::takesFocusByTabAndClick()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *e = new GradientEditor(&window);
    layout->addWidget(before);
    layout->addWidget(e);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(e->focusPolicy(), Qt::StrongFocus);

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(e->hasFocus());
    before->setFocus();
    QVERIFY(!e->hasFocus());
    QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(e->hasFocus());
}

// Without focus the editor looks exactly like GradientWidget; with focus it adds the focus frame
// and the current node's marker, and nothing else changes.
void tst_GradientEditor::paintsOnlyWithFocus()
{
    QWidget window;
    auto *e = new Editor(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 310);
    window.resize(400, 340);
    setUp(*e, mixedText, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // An editor that never has the focus: its axis and strip are the editor's own.
    GradientEditor plain;
    plain.resize(400, 300);
    plain.setGradient(mixedText);

    other->setFocus();
    e->setCurrentNode(0, 1);
    const QImage base = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(e->grab().toImage().convertToFormat(QImage::Format_RGB32), base);

    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    const QImage focused = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(focused != base);
    // The marker is filled with the highlight colour at the node's pixel; the strip and every
    // box but red's are as before.
    const QPoint nodePixel(paintColumn(0.5, 5, 390), paintRow(0.5, 84, 146));
    QCOMPARE(focused.pixel(nodePixel), e->palette().color(QPalette::Highlight).rgb());
    QCOMPARE(focused.copy(0, 0, 400, 79), base.copy(0, 0, 400, 79));
    QCOMPARE(focused.copy(0, 152, 400, 148), base.copy(0, 152, 400, 148));
    // The focus frame lies in the gap around red's box, and the box keeps its colours.
    QVERIFY(focused.copy(0, 79, 400, 5) != base.copy(0, 79, 400, 5));
    QCOMPARE(focused.copy(5, 84, 150, 63), base.copy(5, 84, 150, 63));

    // The marker follows the node.
    QTest::keyClick(e, Qt::Key_Down, Qt::ControlModifier);
    const QImage moved = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(moved.pixel(nodePixel), base.pixel(nodePixel));
    QCOMPARE(moved.copy(0, 0, 400, 79), base.copy(0, 0, 400, 79));
    QVERIFY(moved.copy(0, 152, 400, 70) != base.copy(0, 152, 400, 70));
}

void tst_GradientEditor::highlightFollowsDeviceRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("filling"); // the focus frame fills its rectangle
    for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        QTest::addRow("ratio %g", ratio) << ratio << false;
        QTest::addRow("ratio %g, filling frame", ratio) << ratio << true;
    }
}

// Rendered into an image of any device pixel ratio, the current node's highlight covers exactly
// the widget's own marker of the node, in a black and a white ring each as thick as the marker's
// ring; the focus frame is drawn around the box and leaves the box's device pixels as they were.
void tst_GradientEditor::highlightFollowsDeviceRatio()
{
    QFETCH(double, ratio);
    QFETCH(bool, filling);
    FillingFocusStyle fillingStyle;
    QWidget window;
    auto *e = new Editor(&window);
    if (filling)
        e->setStyle(&fillingStyle);
    auto *other = new QLineEdit(&window);
    other->move(0, 310);
    window.resize(400, 340);
    // Red's middle node falls between device pixels at the fractional ratios.
    setUp(*e, QStringLiteral("0;0;0.37;0.61;1;1#0;0;1;1#0;0;1;1"), false);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    e->setCurrentNode(0, 1);
    const auto render = [e, ratio] {
        QImage image(int(std::floor(e->width() * ratio + 0.5)),
                     int(std::floor(e->height() * ratio + 0.5)), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(0xFFFF00FFu);
        e->render(&image);
        image.setDevicePixelRatio(1.0);
        return image;
    };
    other->setFocus();
    const QImage base = render();
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    const QImage focused = render();
    // Painted again, the focus frame comes from the one kept (its wider rows put by the row
    // kernels' copy) and the highlight is written without a painter: the same pixels, at every
    // level of the row kernels.
    for (int level = VorlaQtGui::Detail::detectedRowKernelLevel(); level >= 0; --level) {
        VorlaQtGui::Detail::limitRowKernels(level);
        QCOMPARE(render(), focused);
    }
    VorlaQtGui::Detail::limitRowKernels(VorlaQtGui::Detail::detectedRowKernelLevel());

    // The marker's centre as the renderer places it on the device's strip and box.
    const QRect box = deviceRect(e->channelRects[0], ratio);
    const QRect strip = deviceRect(e->gradRect, ratio);
    const Spline::Coord n = e->nodeAt(0, 1);
    const QPoint centre(paintColumn(n.x, strip.left(), strip.width()),
                        paintRow(n.y, box.top(), box.bottom()));
    // The unfocused marker there: as much white, then as much black ring, in all four directions.
    const QRgb white = 0xFFFFFFFFu;
    const QRgb black = 0xFF000000u;
    const auto run = [&base](QPoint p, QPoint step, QRgb colour) {
        int k = 0;
        while (base.valid(p) && base.pixel(p) == colour) {
            ++k;
            p += step;
        }
        return k;
    };
    QCOMPARE(base.pixel(centre), white);
    const QPoint right(1, 0);
    const int inside = run(centre + right, right, white);
    const int ring = run(centre + (inside + 1) * right, right, black);
    QVERIFY(inside > 0 && ring > 0);
    for (const QPoint step : {QPoint(-1, 0), QPoint(0, -1), QPoint(0, 1)}) {
        QCOMPARE(run(centre + step, step, white), inside);
        QCOMPARE(run(centre + (inside + 1) * step, step, black), ring);
    }
    const int half = inside + ring;

    // The highlight: the marker's square in the highlight colour, then the two rings.
    const QRgb highlight = e->palette().color(QPalette::Highlight).rgb();
    const int outer = half + 2 * ring;
    const QRect covered(centre - QPoint(outer, outer), centre + QPoint(outer, outer));
    QVERIFY(box.contains(covered));
    for (int y = covered.top(); y <= covered.bottom(); ++y) {
        for (int x = covered.left(); x <= covered.right(); ++x) {
            const int d = std::max(std::abs(x - centre.x()), std::abs(y - centre.y()));
            const QRgb expected = d <= half ? highlight : d <= half + ring ? black : white;
            if (focused.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(focused.pixel(x, y), 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }

    // Elsewhere the box is as without focus; the focus frame changes the gap above the box, and
    // nothing above or below the frame.
    const auto boxBut = [&box, &covered](QImage image) {
        QPainter(&image).fillRect(covered, Qt::black);
        return image.copy(box);
    };
    QCOMPARE(boxBut(focused), boxBut(base));
    const QRect frame = deviceRect(e->channelRects[0].adjusted(-3, -3, 3, 3), ratio);
    const QRect gap(frame.left(), frame.top(), frame.width(), box.top() - frame.top());
    QVERIFY(focused.copy(gap) != base.copy(gap));
    if (filling) {
        // The frame's fill reaches the box's device pixels on every side.
        for (const QPoint p :
             {QPoint(box.left() - 1, centre.y()), QPoint(box.right() + 1, centre.y()),
              QPoint(centre.x(), box.top() - 1), QPoint(centre.x(), box.bottom() + 1)})
            QCOMPARE(focused.pixel(p), FillingFocusStyle::colour());
    }
    const QRect above(0, 0, base.width(), frame.top());
    const QRect below(0, frame.bottom() + 1, base.width(), base.height() - frame.bottom() - 1);
    QCOMPARE(focused.copy(above), base.copy(above));
    QCOMPARE(focused.copy(below), base.copy(below));
}

// A node on the box's top row: its highlight reaches into the focus frame's ring above the box
// and is drawn over the frame.
void tst_GradientEditor::highlightOverFocusFrame()
{
    FillingFocusStyle fillingStyle;
    QWidget window;
    auto *e = new Editor(&window);
    e->setStyle(&fillingStyle);
    window.resize(400, 300);
    setUp(*e, QStringLiteral("0;0;0.5;1;1;0#0;0;1;1#0;0;1;1"), false);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    e->setCurrentNode(0, 1);
    const QImage image = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect &box = e->channelRects[0];
    const QPoint centre(paintColumn(0.5, e->gradRect.left(), e->gradRect.width()),
                        paintRow(1.0, box.top(), box.bottom()));
    QCOMPARE(centre.y(), box.top());
    // The marker's square of 9 pixels, then a black and a white ring of one pixel each; the
    // frame's fill beyond them, up to 3 rows above the box.
    const QRgb highlight = e->palette().color(QPalette::Highlight).rgb();
    for (int dy = 1; dy <= 3; ++dy) {
        const int y = centre.y() - dy;
        QCOMPARE(image.pixel(centre.x(), y), highlight);
        QCOMPARE(image.pixel(centre.x() + 4, y), highlight);
        QCOMPARE(image.pixel(centre.x() - 5, y), 0xFF000000u);
        QCOMPARE(image.pixel(centre.x() + 6, y), 0xFFFFFFFFu);
        QCOMPARE(image.pixel(centre.x() - 7, y), FillingFocusStyle::colour());
    }
}

// GradientWidget itself gains nothing: no focus, no hover, no accessible children.
void tst_GradientEditor::baseWidgetIsUnchanged()
{
    GradientEditor editor; // installs the editor's accessibility factory
    GradientWidget w;
    QCOMPARE(w.focusPolicy(), Qt::NoFocus);
    QVERIFY(!w.testAttribute(Qt::WA_Hover));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&w);
    QVERIFY(iface);
    QCOMPARE(iface->childCount(), 0);
    QVERIFY(iface->text(QAccessible::Name).isEmpty());
    QVERIFY(!iface->state().focusable);
}

void tst_GradientEditor::accessibleTree()
{
    QWidget window;
    auto *e = new Editor(&window);
    setUp(*e, mixedText, false);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(e);
    QVERIFY(iface);
    QVERIFY(iface->isValid());
    QCOMPARE(iface->object(), e);
    // A colour chooser, not a plain client area (which a screen reader calls a filler).
    QCOMPARE(iface->role(), QAccessible::ColorChooser);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Gradient editor"));
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("RGB colour model; Red 3 nodes, Green 2 nodes, Blue 1 node"));
    QVERIFY(iface->state().focusable);
    QCOMPARE(iface->childCount(), 3);

    const QStringList names {QStringLiteral("Red"), QStringLiteral("Green"),
                             QStringLiteral("Blue")};
    const QStringList curves = mixedText.split(QLatin1Char('#'));
    for (int c = 0; c < 3; ++c) {
        QAccessibleInterface *child = iface->child(c);
        QVERIFY(child);
        QCOMPARE(child, iface->child(c)); // one interface per channel
        QCOMPARE(iface->indexOfChild(child), c);
        QCOMPARE(child->parent(), iface);
        QCOMPARE(child->text(QAccessible::Name), names.at(c));
        QCOMPARE(child->text(QAccessible::Description), curves.at(c));
        QVERIFY(child->text(QAccessible::Value).isEmpty());
        const QRect box = e->channelRects[c];
        QCOMPARE(child->rect(), QRect(e->mapToGlobal(box.topLeft()), box.size()));
        QCOMPARE(iface->childAt(child->rect().center().x(), child->rect().center().y()), child);
    }
    QVERIFY(!iface->child(3));

    e->setAccessibleName(QStringLiteral("Opacity map"));
    e->setHasAlpha(true);
    e->newHsv();
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Opacity map"));
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("HSV colour model; Hue 2 nodes, Saturation 1 node, Value 1 node, "
                            "Alpha 1 node"));
    QCOMPARE(iface->childCount(), 4);
    QCOMPARE(iface->child(1)->text(QAccessible::Name), QStringLiteral("Saturation"));
    QCOMPARE(iface->child(3)->text(QAccessible::Name), QStringLiteral("Alpha"));

    // The focus child is the current node's channel.
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    e->setCurrentNode(2, 0);
    QCOMPARE(iface->focusChild(), iface->child(2));
    QVERIFY(iface->child(2)->state().focused);
    QVERIFY(!iface->child(1)->state().focused);
}

void tst_GradientEditor::accessibleValue()
{
    Editor e;
    setUp(e, mixedText, false);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&e);
    QAccessibleValueInterface *red = iface->child(0)->valueInterface();
    QVERIFY(red);
    QVERIFY(!red->currentValue().isValid());
    e.setCurrentNode(0, 1);
    QCOMPARE(red->currentValue().toDouble(), 0.5);
    QCOMPARE(iface->child(0)->text(QAccessible::Value), QStringLiteral("0.5"));
    QVERIFY(iface->child(1)->text(QAccessible::Value).isEmpty());
    QCOMPARE(red->minimumValue().toDouble(), 0.0);
    QCOMPARE(red->maximumValue().toDouble(), 1.0);

    QSignalSpy changed(&e, &GradientWidget::gradientChanged);
    red->setCurrentValue(0.7);
    QCOMPARE(e.getGradientString(), QStringLiteral("0;0;0.5;0.7;1;1#0.25;0.5;0.75;0.5#0;1"));
    red->setCurrentValue(4.0); // clamped
    QCOMPARE(e.nodeAt(0, 1).y, 1.0);
    QCOMPARE(changed.count(), 2);
    red->setCurrentValue(QStringLiteral("high")); // not a number: nothing
    QCOMPARE(changed.count(), 2);
    // Another channel's value is not the current node's.
    iface->child(1)->valueInterface()->setCurrentValue(0.1);
    QCOMPARE(changed.count(), 2);
}

void tst_GradientEditor::accessibleEvents()
{
    QWidget window;
    auto *e = new Editor(&window);
    setUp(*e, mixedText, false);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    // Events reach the handler only while accessibility is active, as a screen reader makes it.
    if (!setAccessibilityActive(true))
        QSKIP("This build cannot switch accessibility on (Qt's platform headers are missing)");
    QAccessible::installUpdateHandler(recordEvent);

    QTest::keyClick(e, Qt::Key_Home); // the first key: red's first node
    QCOMPARE(countEvents(QAccessible::Focus, e, 0), 1);
    QCOMPARE(countEvents(QAccessible::ValueChanged, e, 0), 1);
    QCOMPARE(lastValue(e, 0), QStringLiteral("0"));

    seenEvents.clear();
    QTest::keyClick(e, Qt::Key_Up);
    QCOMPARE(countEvents(QAccessible::ValueChanged, e, 0), 1);
    QCOMPARE(lastValue(e, 0), QStringLiteral("0.01"));
    QCOMPARE(countEvents(QAccessible::DescriptionChanged, e, 0), 1);
    QCOMPARE(countEvents(QAccessible::Focus, e, 0), 0);
    QCOMPARE(countEvents(QAccessible::DescriptionChanged, e, -1), 0);

    seenEvents.clear();
    QTest::keyClick(e, Qt::Key_Right); // x only: the curve's text, not the value
    QCOMPARE(countEvents(QAccessible::ValueChanged, e, 0), 0);
    QCOMPARE(countEvents(QAccessible::DescriptionChanged, e, 0), 1);

    seenEvents.clear();
    QTest::keyClick(e, Qt::Key_Down, Qt::ControlModifier); // to green
    QCOMPARE(countEvents(QAccessible::Focus, e, 1), 1);
    QCOMPARE(countEvents(QAccessible::ValueChanged, e, 0), 1); // red no longer has it
    QCOMPARE(countEvents(QAccessible::ValueChanged, e, 1), 1);

    seenEvents.clear();
    QTest::keyClick(e, Qt::Key_Insert); // the node counts change
    QCOMPARE(countEvents(QAccessible::DescriptionChanged, e, -1), 1);
    QCOMPARE(countEvents(QAccessible::DescriptionChanged, e, 1), 1);

    seenEvents.clear();
    e->clearFocus();
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    QCOMPARE(countEvents(QAccessible::Focus, e, 1), 1);

    seenEvents.clear();
    QTest::keyClick(e, Qt::Key_A);
    QVERIFY(seenEvents.empty());
}

QTEST_MAIN(tst_GradientEditor)
#include "tst_gradienteditor.moc"
