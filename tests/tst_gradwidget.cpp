// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The GradientWidget shell: state, layout, bounds, the gradient operations, the meta-object and
// the signal/slot plumbing. Painting and mouse editing have their own tests.

#include <vorlaqtgui/gradwidget.h>

#include "widgetprobe.h"

#include <QMetaMethod>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <cmath>
#include <type_traits>

// Checks the non-drawing side of GradientWidget: starting state, box layout, value bounds,
// gradient text, the operations on curves, and Qt's meta-object and connection machinery. Most
// tests build a fresh TestWidget, whose probe base opens up internal rectangles, mouse state and
// curves, then act through a public call and compare. Gradients are compared mainly as text, where
// a semicolon separates numbers, taken as x;y pairs, and a hash separates channels. Data-driven
// tests pair a function with a _data twin that fills the table, so column names and types must
// agree between the two. Layout is tested on hidden widgets with a hand-sent resize event, while
// repaint tests need a shown widget and a running event loop.
Q_DECLARE_METATYPE(Spline)

// The probe (mouse state, layout) that also counts the paint events that reach the widget
// (without painting anything itself, so that the counts don't depend on the drawing code).
class TestWidget : public WidgetProbe
{
public:
    using WidgetProbe::WidgetProbe;

    // Paint events since the last reset. showSettled sets it to zero, and operationEffects then
    // reads it to tell whether an operation asked for a repaint.
    int paints = 0;

protected:
    // The base handler is deliberately not called, so the widget stays blank and only the count
    // changes.
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Sends the resize event that QWidget::resize only queues for a hidden widget.
static void resizeNow(QWidget &w, QSize size)
{
    // Must be read before the resize, because the event has to carry the previous size as well as
    // the new one.
    const QSize old = w.size();
    w.resize(size);
    // Takes the new size from the widget rather than from the argument, so the event matches the
    // geometry the widget really got if size limits adjusted the request.
    QResizeEvent event(w.size(), old);
    QCoreApplication::sendEvent(&w, &event);
}

// Shows the widget and waits until its first paints are done; the paint count is then 0.
static bool showSettled(TestWidget &w)
{
    // A fixed position and size gives the tests the same 400x300 starting point whatever the
    // window system would choose.
    w.setGeometry(50, 50, 400, 300);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    // Settled once a short wait brings no further paint.
    for (int tries = 0; tries < 50; ++tries) {
        // Reset at the start of each round, so a round only counts its own 50 ms. The round that
        // ends the loop has counted nothing, which is why callers start from zero.
        w.paints = 0;
        QTest::qWait(50);
        if (w.paints == 0)
            return true;
    }
    // Reached after 50 rounds, about 2.5 seconds, if the window keeps being repainted. Callers
    // must check the result, since the paint count means nothing then.
    return false;
}

// Builds a Spline directly from x, y pairs. Nothing is sorted or clamped here, so the caller must
// list the nodes in the order expected from the widget.
static Spline curve(std::initializer_list<Spline::Coord> nodes)
{
    Spline s;
    s.nodes = nodes;
    return s;
}

// Emits a Gradient and a plain notification, to drive the widget's slots through connections.
class Sender : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Qt drops the const reference when it normalises signatures, so string-based connections name
    // this as sendGradient(Gradient).
    void sendGradient(const Gradient &g);
    void fire();
};

// Qt Test runs the private slots as test functions in declaration order. A slot whose name ends in
// _data is not a test itself: it runs before its partner, which is then called once per row.
class TestGradientWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialState();
    void sizeHints();
    void layout_data();
    void layout();
    void constructorLayoutUsesInitialSize();
    void bounds_data();
    void bounds();
    void operationEffects_data();
    void operationEffects();
    void constructorText_data();
    void constructorText();
    void gradientText_data();
    void gradientText();
    void roundTrip_data();
    void roundTrip();
    void defaultsResetAlphaAndKeepHasAlpha_data();
    void defaultsResetAlphaAndKeepHasAlpha();
    void invertLeavesAlpha_data();
    void invertLeavesAlpha();
    void setGradientObjectSwitchesModel();
    void stringLiteralPicksTextOverload();
    void malformedText_data();
    void malformedText();
    void metaObjectShape();
    void metaMethods_data();
    void metaMethods();
    void metaCast();
    void metaCallBeyondOwnMethods();
    void invokeSlots();
    void connectSlots();
    void signalReachesMemberPointerConnection();
};

void TestGradientWidget::initialState()
{
    QWidget parent;
    TestWidget w(&parent, "ignoredName");
    // An untouched QWidget with the same parent serves as the reference, so flags and size policy
    // are compared with Qt's defaults on the running platform instead of fixed values.
    const QWidget plain(&parent);

    QCOMPARE(w.parentWidget(), &parent);
    // The name passed to the constructor above must not end up as the object name.
    QVERIFY(w.objectName().isEmpty());
    QCOMPARE(w.windowFlags(), plain.windowFlags());
    QCOMPARE(w.sizePolicy(), plain.sizePolicy());
    QCOMPARE(w.focusPolicy(), Qt::NoFocus);
    QVERIFY(!w.hasMouseTracking());

    QCOMPARE(w.dragMode, 0);
    QCOMPARE(w.activeChannel, -1);
    QCOMPARE(w.segStart, -1);
    QCOMPARE(w.segEnd, -1);
    QCOMPARE(w.lastMousePos, QPoint(0, 0));
    QCOMPARE(w.dragNodePos, QPoint(0, 0));
    QVERIFY(w.valueText.isEmpty());
    // Empty and null are different states of a QString. The widget has to start with an empty
    // string that is not null, which isEmpty alone can't tell.
    QVERIFY(!w.valueText.isNull());
    QCOMPARE(w.alphaShown(), false);
    QCOMPARE(w.lowerBound(), 0.0);
    QCOMPARE(w.upperBound(), 1.0);

    // Default arguments: the default RGB gradient.
    QCOMPARE(w.currentGradient().isHsv, false);
    // allCurves shows the alpha curve 0.5;1 even though alpha is off, while getGradientString
    // leaves it out. Comparing both proves that the hidden channel exists and has its default.
    QCOMPARE(w.allCurves(), QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0.5;1"));
    QCOMPARE(w.getGradientString(), QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"));
}

void TestGradientWidget::sizeHints()
{
    const GradientWidget w;
    QCOMPARE(w.sizeHint(), QSize(400, 300));
    QCOMPARE(w.minimumSizeHint(), QSize(200, 200));
}

void TestGradientWidget::layout_data()
{
    // The expected columns are the gradient strip and the four channel boxes, in channel order.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QRect>("grad");
    QTest::addColumn<QRect>("c0");
    QTest::addColumn<QRect>("c1");
    QTest::addColumn<QRect>("c2");
    QTest::addColumn<QRect>("c3");

    // The two-point QRect constructor includes both corners. For a width of 400 the box spans
    // columns 5 to 394, which leaves five free columns on either side.
    const auto box = [](int w, int y1, int y2) { return QRect(QPoint(5, y1), QPoint(w - 6, y2)); };
    // Three RGB boxes share the height below the strip: the step is (300 - 80) / 3 = 73, so tops
    // are 84, 157 and 230, and a box ends at top + 73 - 11, here 146. Without alpha the fourth
    // rectangle covers the widget inside its margin instead of being a box of its own.
    QTest::newRow("rgb 400x300") << QSize(400, 300) << false << false << box(400, 5, 74)
                                 << box(400, 84, 146) << box(400, 157, 219) << box(400, 230, 292)
                                 << box(400, 5, 294);
    // With alpha the same height is divided by four: the step is 220 / 4 = 55, giving tops 84,
    // 139, 194 and 249 and a first bottom of 84 + 55 - 11 = 128.
    QTest::newRow("rgb alpha 400x300")
        << QSize(400, 300) << false << true << box(400, 5, 74) << box(400, 84, 128)
        << box(400, 139, 183) << box(400, 194, 238) << box(400, 249, 293);
    // The hidden alpha box is laid out anyway and runs past the last row 299.
    QTest::newRow("hsv 400x300") << QSize(400, 300) << true << false << box(400, 5, 74)
                                 << box(400, 84, 167) << box(400, 177, 218) << box(400, 228, 269)
                                 << box(400, 279, 320);
    // HSV gives channel 0 a double share. With alpha the unit is (300 - 90) / 5 - 10 = 32, so the
    // first box has 64 rows (84 to 147), the others 32, with nine free rows between boxes. Without
    // alpha the divisor is 4 and the unit 42, hence 84 to 167 in the row above.
    QTest::newRow("hsv alpha 400x300")
        << QSize(400, 300) << true << true << box(400, 5, 74) << box(400, 84, 147)
        << box(400, 157, 188) << box(400, 198, 229) << box(400, 239, 270);
    // The step is (200 - 80) / 3 = 40 with no remainder, so tops are 84, 124 and 164. The strip
    // keeps its rows 5 to 74 at this height too.
    QTest::newRow("rgb 200x200") << QSize(200, 200) << false << false << box(200, 5, 74)
                                 << box(200, 84, 113) << box(200, 124, 153) << box(200, 164, 193)
                                 << box(200, 5, 194);
    // Step (70 - 80) / 3 truncates to -3, not -4: every box is upside down.
    QTest::newRow("rgb height 70")
        << QSize(300, 70) << false << false << box(300, 5, 74) << box(300, 84, 70)
        << box(300, 81, 67) << box(300, 78, 64) << box(300, 5, 64);
    // Unit (100 - 90) / 4 - 10 = -8: upside-down HSV boxes, nothing clamped.
    QTest::newRow("hsv height 100")
        << QSize(300, 100) << true << false << box(300, 5, 74) << box(300, 84, 67)
        << box(300, 77, 68) << box(300, 78, 69) << box(300, 79, 70);
}

void TestGradientWidget::layout()
{
    QFETCH(QSize, size);
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(QRect, grad);
    QFETCH(QRect, c0);
    QFETCH(QRect, c1);
    QFETCH(QRect, c2);
    QFETCH(QRect, c3);

    TestWidget w;
    // The flag is set before the model changes. newHsv keeps it, so the final layout sees both
    // settings.
    w.setHasAlpha(alpha);
    if (hsv)
        w.newHsv();
    QVERIFY(w.size() != size); // the expected rects must come from the resize below
    resizeNow(w, size);

    QCOMPARE(w.gradRect, grad);
    QCOMPARE(w.channelRects[0], c0);
    QCOMPARE(w.channelRects[1], c1);
    QCOMPARE(w.channelRects[2], c2);
    QCOMPARE(w.channelRects[3], c3);
}

void TestGradientWidget::constructorLayoutUsesInitialSize()
{
    // No resize or show follows, so the rectangles can only come from the layout done during
    // construction.
    const TestWidget w;
    const int width = w.width();
    const int height = w.height();
    QCOMPARE(w.gradRect, QRect(QPoint(5, 5), QPoint(width - 6, 74)));
    // Repeats the RGB layout rule for whatever size Qt gave the widget. With a height of 480 the
    // step would be 133, so box 0 would span rows 84 to 206 and box 2 would start at row 350.
    const int step = (height - 80) / 3;
    QCOMPARE(w.channelRects[0], QRect(QPoint(5, 84), QPoint(width - 6, 84 + step - 11)));
    QCOMPARE(w.channelRects[2].top(), 84 + 2 * step);
    QCOMPARE(w.channelRects[3], QRect(QPoint(5, 5), QPoint(width - 6, height - 6)));
}

void TestGradientWidget::bounds_data()
{
    QTest::addColumn<bool>("viaSetter");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("realMin");
    QTest::addColumn<double>("realMax");

    // Runs the same pairs through the constructor and through setBounds, since both must apply the
    // same rule: equal bounds get an upper bound one above the lower, and a reversed pair is
    // stored as given.
    for (const bool viaSetter : {false, true}) {
        const char *how = viaSetter ? "setBounds" : "constructor";
        QTest::addRow("%s equal bounds widened", how) << viaSetter << 2.0 << 2.0 << 2.0 << 3.0;
        QTest::addRow("%s equal negative bounds", how) << viaSetter << -5.0 << -5.0 << -5.0 << -4.0;
        QTest::addRow("%s reversed order kept", how) << viaSetter << 1.0 << 0.0 << 1.0 << 0.0;
        QTest::addRow("%s plain range", how) << viaSetter << -10.0 << 250.5 << -10.0 << 250.5;
    }
}

void TestGradientWidget::bounds()
{
    QFETCH(bool, viaSetter);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, realMin);
    QFETCH(double, realMax);

    // For the setter rows the widget starts at 7 to 8, a range that no row expects, so a setBounds
    // that did nothing would fail the comparison.
    TestWidget w(nullptr, nullptr, QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"),
                 viaSetter ? 7.0 : lower, viaSetter ? 8.0 : upper);
    if (viaSetter)
        w.setBounds(lower, upper);
    QCOMPARE(w.lowerBound(), realMin);
    QCOMPARE(w.upperBound(), realMax);
}

// Which operations lay out, which request a repaint, and that none of them emits
// gradientChanged, touches the mouse state, or changes what it doesn't own.
void TestGradientWidget::operationEffects_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<bool>("laysOut");
    QTest::addColumn<bool>("repaints");

    // The op text selects the branch in applyOp and must match it exactly. The bounds rows assume
    // a widget built with 2 and 2, which is stored as 2 to 3.
    QTest::newRow("calcRects") << "calcRects" << true << false;
    QTest::newRow("setBounds stored pair") << "setBounds(2,3)" << false << false;
    // The request 2, 2 is compared with the stored 2, 3 before it is widened. It therefore counts
    // as a change and repaints, although the range ends up as 2 to 3 again.
    QTest::newRow("setBounds equal bounds on widened range") << "setBounds(2,2)" << false << true;
    QTest::newRow("setBounds new pair") << "setBounds(-1,4)" << false << true;
    // Setting the flag it already has is not skipped: layout and repaint are expected as for a new
    // value.
    QTest::newRow("setHasAlpha same flag") << "setHasAlpha(false)" << true << true;
    QTest::newRow("setHasAlpha new flag") << "setHasAlpha(true)" << true << true;
    // The text overload changes the curves without layout or repaint, unlike the Gradient overload
    // in the next row, which can also change the colour model.
    QTest::newRow("setGradient text") << "setGradient(QString)" << false << false;
    QTest::newRow("setGradient gradient") << "setGradient(Gradient)" << true << true;
    QTest::newRow("newRgb") << "newRgb" << true << true;
    QTest::newRow("newHsv") << "newHsv" << true << true;
    QTest::newRow("invert") << "invert" << false << true;
    QTest::newRow("getGradientString") << "getGradientString" << false << false;
    QTest::newRow("getRGBnodes") << "getRGBnodes" << false << false;
}

// Maps the op column to a real call, because a table row can only carry data. A new row needs a
// branch here, otherwise the final else reports a failure.
static void applyOp(TestWidget &w, const QString &op)
{
    if (op == QLatin1String("calcRects"))
        w.calcRects();
    else if (op == QLatin1String("setBounds(2,3)"))
        w.setBounds(2, 3);
    else if (op == QLatin1String("setBounds(2,2)"))
        w.setBounds(2, 2);
    else if (op == QLatin1String("setBounds(-1,4)"))
        w.setBounds(-1, 4);
    else if (op == QLatin1String("setHasAlpha(false)"))
        w.setHasAlpha(false);
    else if (op == QLatin1String("setHasAlpha(true)"))
        w.setHasAlpha(true);
    else if (op == QLatin1String("setGradient(QString)"))
        w.setGradient(QStringLiteral("0;1;1;0#0.5;0.5"));
    else if (op == QLatin1String("setGradient(Gradient)"))
        w.setGradient(Gradient(false));
    else if (op == QLatin1String("newRgb"))
        w.newRgb();
    else if (op == QLatin1String("newHsv"))
        w.newHsv();
    else if (op == QLatin1String("invert"))
        w.invert();
    else if (op == QLatin1String("getGradientString"))
        w.getGradientString();
    else if (op == QLatin1String("getRGBnodes"))
        w.getRGBnodes();
    else
        QFAIL("unknown operation");
}

void TestGradientWidget::operationEffects()
{
    QFETCH(QString, op);
    QFETCH(bool, laysOut);
    QFETCH(bool, repaints);
    const QString text = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1");

    // Layout: a hidden widget queues its resize event, so only a layout call sees the new size.
    {
        // Uses its own widget that stays hidden. Showing it would deliver the pending resize event
        // and lay it out, which would hide whether the operation did so.
        TestWidget w(nullptr, nullptr, text, 2, 2);
        const QRect oldGrad = w.gradRect;
        w.resize(w.width() - 100, w.height() - 100);
        // Confirms the stale layout first: the size has changed but the rectangles still belong to
        // the old one.
        QCOMPARE(w.gradRect, oldGrad);
        applyOp(w, op);
        const QRect newGrad(QPoint(5, 5), QPoint(w.width() - 6, 74));
        QCOMPARE(w.gradRect, laysOut ? newGrad : oldGrad);
        if (laysOut)
            QCOMPARE(w.channelRects[0].top(), 84);
    }

    // Repaints, the signal and the state the operations leave alone.
    TestWidget w(nullptr, nullptr, text, 2, 2);
    QVERIFY(showSettled(w));
    // Created only after the widget has settled, so that anything it records comes from the
    // operation.
    QSignalSpy spy(&w, &GradientWidget::gradientChanged);
    const bool alphaBefore = w.alphaShown();

    applyOp(w, op);
    if (repaints) {
        // update() only schedules a paint, so the check has to keep the event loop running until
        // the paint arrives or the macro times out.
        QTRY_VERIFY(w.paints > 0);
    } else {
        // No event marks the absence of a paint, so the test gives a stray one 100 ms to show up.
        QTest::qWait(100);
        QCOMPARE(w.paints, 0);
        // The widget does repaint when asked, so the zero above is meaningful.
        w.update();
        QTRY_VERIFY(w.paints > 0);
    }

    QCOMPARE(spy.count(), 0);
    QVERIFY(w.mouseIdle());
    // The setHasAlpha operations own this flag and are left out. For the others it must be
    // unchanged.
    if (!op.startsWith(QLatin1String("setHasAlpha")))
        QCOMPARE(w.alphaShown(), alphaBefore);
    if (op == QLatin1String("setBounds(-1,4)")) {
        QCOMPARE(w.lowerBound(), -1.0);
        QCOMPARE(w.upperBound(), 4.0);
    } else {
        // 2 to 3 is the widened form of the 2, 2 given to the constructor, and it is also the
        // result of both other setBounds rows.
        QCOMPARE(w.lowerBound(), 2.0);
        QCOMPARE(w.upperBound(), 3.0);
    }
}

void TestGradientWidget::constructorText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("curves");

    // Parts fill the channels from the left, and channels without a part keep their default. Here
    // three parts set the colours and alpha stays 0.5;1.
    QTest::newRow("three parts") << "0;1;1;0#0.5;0.5#0;0.25;1;0.75"
                                 << "0;1;1;0#0.5;0.5#0;0.25;1;0.75#0.5;1";
    QTest::newRow("two parts keep blue and alpha") << "0;1;1;0#0.2;0.4"
                                                   << "0;1;1;0#0.2;0.4#0;0;1;1#0.5;1";
    // Empty text still counts as one part, an empty one. It clears channel 0 instead of leaving
    // the default gradient in place.
    QTest::newRow("empty text empties red") << ""
                                            << "#0;0;1;1#0;0;1;1#0.5;1";
    QTest::newRow("single hash empties red and green") << "#"
                                                       << "##0;0;1;1#0.5;1";
    QTest::newRow("four parts replace alpha") << "0;0.1#0;0.2#0;0.3#0;0.4"
                                              << "0;0.1#0;0.2#0;0.3#0;0.4";
    QTest::newRow("six parts, the last two ignored") << "0;0.1#0;0.2#0;0.3#0;0.4#0;0.5#0;0.6"
                                                     << "0;0.1#0;0.2#0;0.3#0;0.4";
}

void TestGradientWidget::constructorText()
{
    QFETCH(QString, text);
    QFETCH(QString, curves);

    const TestWidget w(nullptr, nullptr, text);
    QCOMPARE(w.allCurves(), curves);
    QCOMPARE(w.currentGradient().isHsv, false);
    QCOMPARE(w.alphaShown(), false);
}

void TestGradientWidget::gradientText_data()
{
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    // Tells whether the text is read after the defaults are set. When it is false the text column
    // is unused.
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gradientString");
    QTest::addColumn<QString>("curves");

    QTest::newRow("newRgb") << false << false << false << QString() << "0;0;1;1#0;0;1;1#0;0;1;1"
                            << "0;0;1;1#0;0;1;1#0;0;1;1#0.5;1";
    QTest::newRow("newRgb alpha") << false << true << false << QString()
                                  << "0;0;1;1#0;0;1;1#0;0;1;1#0.5;1"
                                  << "0;0;1;1#0;0;1;1#0;0;1;1#0.5;1";
    QTest::newRow("newHsv") << true << false << false << QString() << "0;0;1;1#0.5;1#0.5;0.5"
                            << "0;0;1;1#0.5;1#0.5;0.5#0.5;1";
    QTest::newRow("newHsv alpha") << true << true << false << QString()
                                  << "0;0;1;1#0.5;1#0.5;0.5#0.5;1"
                                  << "0;0;1;1#0.5;1#0.5;0.5#0.5;1";
    QTest::newRow("empty text") << false << false << true << ""
                                << "#0;0;1;1#0;0;1;1"
                                << "#0;0;1;1#0;0;1;1#0.5;1";
    QTest::newRow("single hash") << false << false << true << "#"
                                 << "##0;0;1;1"
                                 << "##0;0;1;1#0.5;1";
    QTest::newRow("three parts with alpha keep alpha")
        << false << true << true << "0;1;1;0#0;1;1;0#0;1;1;0"
        << "0;1;1;0#0;1;1;0#0;1;1;0#0.5;1"
        << "0;1;1;0#0;1;1;0#0;1;1;0#0.5;1";
    // Showing and storing alpha are separate: the fourth part is stored although the flag is off,
    // and only getGradientString omits it.
    QTest::newRow("four parts without alpha set the hidden alpha")
        << false << false << true << "0;1#0;0.9#0;0.8#0.25;0.3"
        << "0;1#0;0.9#0;0.8"
        << "0;1#0;0.9#0;0.8#0.25;0.3";
    QTest::newRow("text in HSV mode")
        << true << true << true << "0;0.5;1;0.5#0.2;0.3#0.4;0.6#0.7;0.8"
        << "0;0.5;1;0.5#0.2;0.3#0.4;0.6#0.7;0.8"
        << "0;0.5;1;0.5#0.2;0.3#0.4;0.6#0.7;0.8";
}

void TestGradientWidget::gradientText()
{
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(bool, read);
    QFETCH(QString, text);
    QFETCH(QString, gradientString);
    QFETCH(QString, curves);

    // Starts with four curves that differ from both default gradients, so a channel that newRgb or
    // newHsv failed to reset would show in the result.
    TestWidget w(nullptr, nullptr, QStringLiteral("0.1;0.1#0.2;0.2#0.3;0.3#0.4;0.4"));
    w.setHasAlpha(alpha);
    if (hsv)
        w.newHsv();
    else
        w.newRgb();
    if (read)
        w.setGradient(text);

    QCOMPARE(w.getGradientString(), gradientString);
    QCOMPARE(w.allCurves(), curves);
    QCOMPARE(w.currentGradient().isHsv, hsv);
    QCOMPARE(w.alphaShown(), alpha);
}

void TestGradientWidget::roundTrip_data()
{
    QTest::addColumn<bool>("alpha");
    // QFETCH carries values through QVariant, which is why Spline had to be declared as a
    // metatype.
    QTest::addColumn<Spline>("c0");
    QTest::addColumn<Spline>("c2");

    QTest::newRow("defaults") << false << curve({{0, 0}, {1, 1}}) << curve({{0, 0}, {1, 1}});
    QTest::newRow("thirds and sevenths, alpha")
        << true << curve({{0, 1.0 / 3}, {1.0 / 7, 2.0 / 3}, {6.0 / 7, 0.123456789}, {1, 1e-7}})
        << curve({{0.5, 0.25}});
    // Covers a curve without nodes and two nodes at the same x, whose order and count must survive
    // the text form.
    QTest::newRow("empty curve") << false << Spline() << curve({{0.2, 0.2}, {0.2, 0.9}});
}

void TestGradientWidget::roundTrip()
{
    QFETCH(bool, alpha);
    QFETCH(Spline, c0);
    QFETCH(Spline, c2);

    TestWidget a;
    a.setHasAlpha(alpha);
    // Written straight into the gradient, past the text parser, so that only the output of
    // getGradientString is under test at this point.
    a.mutableGradient().channels[0] = c0;
    a.mutableGradient().channels[2] = c2;
    a.mutableGradient().channels[3] = curve({{0.1, 0.9}, {0.9, 0.1}});
    const QString text = a.getGradientString();

    // Three hashes make four empty parts, so the second widget starts with no nodes and anything
    // it holds later was read from the text.
    TestWidget b(nullptr, nullptr, QStringLiteral("###"));
    b.setHasAlpha(alpha);
    b.setGradient(text);
    // Writing the parsed text again must give the same text, so repeated saving and loading
    // doesn't drift.
    QCOMPARE(b.getGradientString(), text);
    // The alpha curve is in the text only when alpha is shown. Otherwise the two widgets rightly
    // differ in channel 3, and it is left out.
    for (int i = 0; i < (alpha ? 4 : 3); ++i) {
        const std::vector<Spline::Coord> &want = a.currentGradient().channels[i].nodes;
        const std::vector<Spline::Coord> &got = b.currentGradient().channels[i].nodes;
        QCOMPARE(got.size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k) {
            // A relative error of 5e-6 is the most that rounding to six significant digits can
            // cause: 0.123456789 becomes 0.123457, off by about 1.7e-6 of its value. For a wanted
            // 0 the tolerance is 0 too, so zero must come back exactly.
            QVERIFY(std::fabs(got[k].x - want[k].x) <= 5e-6 * std::fabs(want[k].x));
            QVERIFY(std::fabs(got[k].y - want[k].y) <= 5e-6 * std::fabs(want[k].y));
        }
    }
}

void TestGradientWidget::defaultsResetAlphaAndKeepHasAlpha_data()
{
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QString>("curves");

    // The alpha part 0.5;1 is the same for both models, and it must replace the custom alpha curve
    // whether alpha is shown or not.
    const QString rgb = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0.5;1");
    const QString hsv = QStringLiteral("0;0;1;1#0.5;1#0.5;0.5#0.5;1");
    QTest::newRow("newRgb without alpha") << false << false << rgb;
    QTest::newRow("newRgb with alpha") << false << true << rgb;
    QTest::newRow("newHsv without alpha") << true << false << hsv;
    QTest::newRow("newHsv with alpha") << true << true << hsv;
}

void TestGradientWidget::defaultsResetAlphaAndKeepHasAlpha()
{
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);
    QFETCH(QString, curves);

    TestWidget w(nullptr, nullptr, QStringLiteral("0;0.3#0;0.3#0;0.3#0.1;0.2;0.9;0.3"));
    w.setHasAlpha(alpha);
    // Start from the other model so that the flag has to change.
    w.mutableGradient().isHsv = !hsv;
    if (hsv)
        w.newHsv();
    else
        w.newRgb();
    QCOMPARE(w.allCurves(), curves);
    QCOMPARE(w.currentGradient().isHsv, hsv);
    QCOMPARE(w.alphaShown(), alpha);
}

void TestGradientWidget::invertLeavesAlpha_data()
{
    QTest::addColumn<bool>("hsv");
    QTest::addColumn<bool>("alpha");
    QTest::newRow("rgb") << false << false;
    QTest::newRow("rgb with alpha") << false << true;
    QTest::newRow("hsv with alpha") << true << true;
}

void TestGradientWidget::invertLeavesAlpha()
{
    QFETCH(bool, hsv);
    QFETCH(bool, alpha);

    TestWidget w;
    w.setHasAlpha(alpha);
    if (hsv)
        w.newHsv();
    // Uneven curves make a mirrored result differ from the input: two nodes, one node and none. A
    // symmetric curve could pass without being inverted.
    w.mutableGradient().channels[0] = curve({{0, 0.1}, {0.25, 0.8}});
    w.mutableGradient().channels[1] = curve({{0.2, 0.3}});
    w.mutableGradient().channels[2] = Spline();
    const Spline alphaCurve = curve({{0.1, 0.2}, {0.3, 0.7}, {0.35, 1}});
    w.mutableGradient().channels[3] = alphaCurve;
    const QRect rect1 = w.channelRects[1];

    w.invert();
    // Inverting maps x to 1 - x, keeps y and reverses the node order so that x still rises: (0,
    // 0.1) and (0.25, 0.8) become (0.75, 0.8) and (1, 0.1).
    QCOMPARE(w.currentGradient().channels[0], curve({{0.75, 0.8}, {1, 0.1}}));
    QCOMPARE(w.currentGradient().channels[1], curve({{0.8, 0.3}}));
    QCOMPARE(w.currentGradient().channels[2], Spline());
    QCOMPARE(w.currentGradient().channels[3], alphaCurve);
    QCOMPARE(w.currentGradient().isHsv, hsv);
    QCOMPARE(w.channelRects[1], rect1);
}

void TestGradientWidget::setGradientObjectSwitchesModel()
{
    TestWidget w;
    resizeNow(w, QSize(400, 300));
    QCOMPARE(w.channelRects[0], QRect(QPoint(5, 84), QPoint(394, 146)));

    Gradient hsv(true);
    hsv.channels[0] = curve({{0.1, 0.2}});
    hsv.channels[1] = curve({{0, 0.5}, {1, 0.25}});
    hsv.channels[3] = curve({{0.6, 0.4}}); // copied although alpha isn't shown
    w.setGradient(hsv);
    QCOMPARE(w.currentGradient(), hsv);
    // Assigning an HSV gradient must lay out again at once: the bottom of box 0 moves from row 146
    // to 167 without a resize.
    QCOMPARE(w.channelRects[0], QRect(QPoint(5, 84), QPoint(394, 167)));
    QCOMPARE(w.channelRects[3], QRect(QPoint(5, 279), QPoint(394, 320)));
    // The trailing hash is the empty channel 2, which was not filled above. Channel 3 was copied
    // but is missing from the text because alpha is hidden.
    QCOMPARE(w.getGradientString(), QStringLiteral("0.1;0.2#0;0.5;1;0.25#"));

    w.setGradient(Gradient(false));
    QCOMPARE(w.currentGradient(), Gradient(false));
    QCOMPARE(w.channelRects[0], QRect(QPoint(5, 84), QPoint(394, 146)));
    QCOMPARE(w.channelRects[3], QRect(QPoint(5, 5), QPoint(394, 294)));
}

void TestGradientWidget::stringLiteralPicksTextOverload()
{
    // An implicit conversion from a literal to Gradient would compete with the one to QString, and
    // the setGradient call below could become ambiguous.
    static_assert(!std::is_convertible<const char *, Gradient>::value,
                  "a string literal must not turn into a Gradient");
    TestWidget w;
    w.newHsv();
    w.setGradient("0;1;1;0");
    // Text carries no colour model, so HSV mode stays and only channel 0 is replaced. The Gradient
    // overload would have brought its own model along.
    QCOMPARE(w.currentGradient().isHsv, true);
    QCOMPARE(w.allCurves(), QStringLiteral("0;1;1;0#0.5;1#0.5;0.5#0.5;1"));
}

void TestGradientWidget::malformedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "abc#def;ghi#;;;#x";
    QTest::newRow("only separators") << "#;#;;#;;;;#;#";
    QTest::newRow("odd element count") << "0;0;1#0.5";
    QTest::newRow("out of range") << "-1;0;2;0.5#0;-3;1;7#1e308;1e-308";
    QTest::newRow("going back in x") << "0.8;0.1;0.2;0.3;0.9;0.4";
    QTest::newRow("nan and inf") << "nan;nan;inf;0;0;inf#-inf;0.5";
    QTest::newRow("spaces and garbage numbers") << " 0 ; 1 ;0x10;1e;.;-.";
    // Gives 1001 parts, the last one empty, of which only the first four can have a channel.
    QTest::newRow("many parts") << QString(QStringLiteral("0;0.5#")).repeated(1000);
    QTest::newRow("long curve") << QString(QStringLiteral("0.5;0.5;")).repeated(5000);
}

void TestGradientWidget::malformedText()
{
    QFETCH(QString, text);

    TestWidget w;
    // With alpha shown, the strings read back below have four channels and therefore three hashes.
    w.setHasAlpha(true);
    w.setGradient(text);
    for (const Spline &s : w.currentGradient().channels) {
        double previous = 0.0;
        for (const Spline::Coord &c : s.nodes) {
            // The rule that any input must meet: x lies in 0 to 1 and doesn't fall from node to
            // node, though equal values are allowed. Comparisons with NaN are false, so a NaN that
            // got through would fail here as well.
            QVERIFY(c.x >= previous && c.x <= 1.0);
            QVERIFY(c.y >= 0.0 && c.y <= 1.0);
            previous = c.x;
        }
    }
    QCOMPARE(w.getGradientString().count(QLatin1Char('#')), 3);
    QCOMPARE(w.getRGBnodes().count(QLatin1Char('#')), 3);
}

void TestGradientWidget::metaObjectShape()
{
    const QMetaObject &mo = GradientWidget::staticMetaObject;
    QCOMPARE(mo.className(), "GradientWidget");
    QCOMPARE(mo.superClass(), &QWidget::staticMetaObject);
    // The class adds one signal and four slots. The text overload of setGradient is not among
    // them, so it can't be reached by name.
    QCOMPARE(mo.methodCount() - mo.methodOffset(), 5);
    // A count equal to the offset means that the class adds nothing of that kind to what it
    // inherits. The next two checks work the same way.
    QCOMPARE(mo.propertyCount(), mo.propertyOffset());
    QCOMPARE(mo.enumeratorCount(), mo.enumeratorOffset());
    QCOMPARE(mo.classInfoCount(), mo.classInfoOffset());
    QCOMPARE(mo.constructorCount(), 0);

    const GradientWidget w;
    QCOMPARE(w.metaObject(), &mo);
}

void TestGradientWidget::metaMethods_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("parameterName");

    // Signals are public in Qt 5 and 6 (Qt 4 made them protected), so every method is public.
    QTest::newRow("gradientChanged") << 0 << QByteArray("gradientChanged(QString)")
                                     << int(QMetaMethod::Signal) << QByteArray("s");
    QTest::newRow("setGradient") << 1 << QByteArray("setGradient(Gradient)")
                                 << int(QMetaMethod::Slot) << QByteArray("gradient");
    QTest::newRow("newRgb") << 2 << QByteArray("newRgb()") << int(QMetaMethod::Slot)
                            << QByteArray();
    QTest::newRow("newHsv") << 3 << QByteArray("newHsv()") << int(QMetaMethod::Slot)
                            << QByteArray();
    QTest::newRow("invert") << 4 << QByteArray("invert()") << int(QMetaMethod::Slot)
                            << QByteArray();
}

void TestGradientWidget::metaMethods()
{
    QFETCH(int, index);
    QFETCH(QByteArray, signature);
    QFETCH(int, type);
    QFETCH(QByteArray, parameterName);

    const QMetaObject &mo = GradientWidget::staticMetaObject;
    const QMetaMethod m = mo.method(mo.methodOffset() + index);
    QCOMPARE(m.methodSignature(), signature);
    QCOMPARE(int(m.methodType()), type);
    QCOMPARE(m.returnType(), int(QMetaType::Void));
    QCOMPARE(m.access(), QMetaMethod::Public);
    const QList<QByteArray> names = m.parameterNames();
    if (parameterName.isEmpty())
        QVERIFY(names.isEmpty());
    else
        QCOMPARE(names, QList<QByteArray> {parameterName});
    // Looks the method up the other way round, from signature to index, which is the way
    // string-based connections find it.
    QCOMPARE(mo.indexOfMethod(signature.constData()), mo.methodOffset() + index);
}

void TestGradientWidget::metaCast()
{
    GradientWidget w;
    QCOMPARE(w.qt_metacast("GradientWidget"), static_cast<void *>(&w));
    QCOMPARE(w.qt_metacast("QWidget"), static_cast<void *>(static_cast<QWidget *>(&w)));
    QCOMPARE(w.qt_metacast("QObject"), static_cast<void *>(static_cast<QObject *>(&w)));
    QCOMPARE(w.qt_metacast(nullptr), static_cast<void *>(nullptr));
    // One letter short: the cast has to match the whole class name, not a prefix.
    QCOMPARE(w.qt_metacast("GradientWidge"), static_cast<void *>(nullptr));
    QCOMPARE(w.qt_metacast("Gradient"), static_cast<void *>(nullptr));

    QObject *object = &w;
    QCOMPARE(qobject_cast<GradientWidget *>(object), &w);
    QWidget plain;
    QCOMPARE(qobject_cast<GradientWidget *>(&plain), static_cast<GradientWidget *>(nullptr));
    QVERIFY(w.inherits("GradientWidget"));
    QVERIFY(w.inherits("QWidget"));
}

void TestGradientWidget::metaCallBeyondOwnMethods()
{
    TestWidget w;
    w.newHsv();
    const int offset = w.metaObject()->methodOffset();
    // Slot 0 of the argument array is for the return value. The slots called here take no
    // arguments, so nothing follows it.
    void *args[] = {nullptr};
    // The base classes take the ids below the offset and the class takes its own five. For offset
    // + 7 that leaves 7 - 5 = 2, and a result that isn't negative means nobody handled the call,
    // so the HSV model must still be there.
    QCOMPARE(w.qt_metacall(QMetaObject::InvokeMetaMethod, offset + 7, args), 2);
    QCOMPARE(w.currentGradient().isHsv, true);
    // Index offset + 2 is newRgb.
    QCOMPARE(w.qt_metacall(QMetaObject::InvokeMetaMethod, offset + 2, args), -3);
    QCOMPARE(w.currentGradient().isHsv, false);
}

void TestGradientWidget::invokeSlots()
{
    TestWidget w;
    QSignalSpy spy(&w, &GradientWidget::gradientChanged);

    // Sender and receiver share a thread, so the call runs directly and its effect can be checked
    // on the next line.
    QVERIFY(QMetaObject::invokeMethod(&w, "newHsv"));
    QCOMPARE(w.currentGradient().isHsv, true);
    QVERIFY(QMetaObject::invokeMethod(&w, "newRgb"));
    QCOMPARE(w.currentGradient().isHsv, false);

    w.mutableGradient().channels[0] = curve({{0.1, 0.2}, {0.5, 0.6}});
    QVERIFY(QMetaObject::invokeMethod(&w, "invert"));
    QCOMPARE(w.currentGradient().channels[0], curve({{0.5, 0.6}, {0.9, 0.2}}));

    Gradient g(true);
    g.channels[2] = curve({{0.4, 0.4}});
    // The name alone isn't enough here: Q_ARG supplies the type name that selects the
    // setGradient(Gradient) slot.
    QVERIFY(QMetaObject::invokeMethod(&w, "setGradient", Q_ARG(Gradient, g)));
    QCOMPARE(w.currentGradient(), g);
    // Slots called by name stay as silent as direct calls: none of the four emits gradientChanged.
    QCOMPARE(spy.count(), 0);
}

void TestGradientWidget::connectSlots()
{
    Gradient g(true);
    g.channels[1] = curve({{0.3, 0.7}});

    // String-based connections.
    {
        Sender sender;
        TestWidget w;
        QVERIFY(QObject::connect(&sender, SIGNAL(sendGradient(Gradient)), &w,
                                 SLOT(setGradient(Gradient))));
        QVERIFY(QObject::connect(&sender, SIGNAL(fire()), &w, SLOT(invert())));
        Q_EMIT sender.sendGradient(g);
        QCOMPARE(w.currentGradient(), g);
        Q_EMIT sender.fire();
        QCOMPARE(w.currentGradient().channels[1], curve({{0.7, 0.7}}));
        // fire() is reused for several slots. The old connection has to go first, or both slots
        // would run and the check couldn't tell which one set the state.
        QVERIFY(QObject::disconnect(&sender, SIGNAL(fire()), &w, SLOT(invert())));
        QVERIFY(QObject::connect(&sender, SIGNAL(fire()), &w, SLOT(newRgb())));
        Q_EMIT sender.fire();
        QCOMPARE(w.currentGradient().isHsv, false);
        QVERIFY(QObject::disconnect(&sender, SIGNAL(fire()), &w, SLOT(newRgb())));
        QVERIFY(QObject::connect(&sender, SIGNAL(fire()), &w, SLOT(newHsv())));
        Q_EMIT sender.fire();
        QCOMPARE(w.currentGradient().isHsv, true);
    }

    // Member-function pointer connections.
    {
        Sender sender;
        TestWidget w;
        // setGradient is overloaded, so its address alone is ambiguous and qOverload has to pick
        // the Gradient version.
        QVERIFY(QObject::connect(&sender, &Sender::sendGradient, &w,
                                 qOverload<const Gradient &>(&GradientWidget::setGradient)));
        QVERIFY(QObject::connect(&sender, &Sender::fire, &w, &GradientWidget::newHsv));
        Q_EMIT sender.sendGradient(g);
        QCOMPARE(w.currentGradient(), g);
        // The gradient just received is already HSV. Clearing the flag by hand makes the effect of
        // newHsv visible.
        w.mutableGradient().isHsv = false;
        Q_EMIT sender.fire();
        QCOMPARE(w.currentGradient().isHsv, true);
        QCOMPARE(w.currentGradient().channels[1], curve({{0.5, 1}}));
        // A null slot removes whatever connects fire() to this widget, so the slot doesn't have to
        // be named again.
        QObject::disconnect(&sender, &Sender::fire, &w, nullptr);
        QVERIFY(QObject::connect(&sender, &Sender::fire, &w, &GradientWidget::newRgb));
        Q_EMIT sender.fire();
        QCOMPARE(w.currentGradient().isHsv, false);
        QObject::disconnect(&sender, &Sender::fire, &w, nullptr);
        w.mutableGradient().channels[0] = curve({{0, 0.25}});
        QVERIFY(QObject::connect(&sender, &Sender::fire, &w, &GradientWidget::invert));
        Q_EMIT sender.fire();
        QCOMPARE(w.currentGradient().channels[0], curve({{1, 0.25}}));
    }
}

void TestGradientWidget::signalReachesMemberPointerConnection()
{
    GradientWidget w;
    QStringList received;
    QVERIFY(QObject::connect(&w, &GradientWidget::gradientChanged,
                             [&received](const QString &s) { received << s; }));
    // The spy connects by signature string while the lambda uses the member pointer, so one
    // emission tests both ways of connecting.
    QSignalSpy spy(&w, SIGNAL(gradientChanged(QString)));

    // Method 0 is the signal: invoking it emits with the given text, and only that.
    const QMetaMethod signal = w.metaObject()->method(w.metaObject()->methodOffset());
    // A direct connection runs the receivers before invoke returns, so the list and the spy can be
    // read without an event loop.
    QVERIFY(signal.invoke(&w, Qt::DirectConnection, Q_ARG(QString, QStringLiteral("0;1;1;1"))));
    QCOMPARE(received, QStringList {QStringLiteral("0;1;1;1")});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("0;1;1;1"));
}

// Creates the application object that widgets need and runs the test class. The moc file is
// included below because classes with Q_OBJECT are defined in this source file rather than in a
// header.
QTEST_MAIN(TestGradientWidget)
#include "tst_gradwidget.moc"
