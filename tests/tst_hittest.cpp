// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Spline hit tests: the node under a point and the nearest segment with its trace.
#include <vorlaqtgui/spline.h>

#include "modeltestsupport.h"

#include <QStringList>
#include <QVector>
#include <QtTest>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using namespace ModelTest;

// A string buffer that remembers the length of its text at every flush.
class FlushRecordingBuffer : public std::stringbuf
{
public:
    // Nothing is taken out of the string, so the recorded lengths never fall, and a flush with no
    // new text since the last one repeats the same length.
    std::vector<std::size_t> flushes;

protected:
    // std::flush and std::endl end up here through the stream's buffer. The whole text so far is
    // measured, so an entry is an offset from the start of the capture, not the size of one line.
    int sync() override
    {
        flushes.push_back(str().size());
        // Zero reports success; -1 would set the bad bit on std::cout and stop further output.
        return 0;
    }
};

// Redirects std::cout into a string for its lifetime.
class CaptureStdout
{
public:
    // The exchange happens in the initializer list: rdbuf installs the new buffer and returns the
    // old one. The buffer must already be constructed then, which holds because it is declared
    // before the saved pointer.
    CaptureStdout()
        : saved(std::cout.rdbuf(&buffer))
    { }
    // The old buffer goes back before the members are destroyed, so std::cout does not keep a
    // pointer to a dead buffer. Nested captures have to end in reverse order, as scopes do.
    ~CaptureStdout() { std::cout.rdbuf(saved); }
    // A second object holding the same saved pointer would put it back at a time of its own, so
    // the capture stays with one scope.
    CaptureStdout(const CaptureStdout &) = delete;
    CaptureStdout &operator=(const CaptureStdout &) = delete;

    // The captured lines; every line must have ended with a newline.
    QStringList lines() const
    {
        QString text = QString::fromStdString(buffer.str());
        // Text without a final newline, empty text included, comes back as a single marked entry
        // that matches none of the expected traces and shows up in the failure message.
        if (!text.endsWith(QLatin1Char('\n')))
            return QStringList {QStringLiteral("<unterminated> ") + text};
        // Without this the split would add an empty string after the last newline: "a\nb\n" has to
        // give two entries, not three.
        text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

    // True when the stream was flushed at the end of every line and nowhere else.
    bool flushedAfterEveryLine() const
    {
        // Compares two lists of offsets. For "ab\nc\n" the line ends are 3 and 5, so the flushes
        // must be 3 and 5 too; a missing flush, one in mid-line or one before any text makes the
        // lists differ.
        const std::string text = buffer.str();
        std::vector<std::size_t> lineEnds;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n')
                lineEnds.push_back(i + 1);
        }
        std::vector<std::size_t> flushed = buffer.flushes;
        // Several flushes at the same length count as one. As the lengths never fall, equal ones
        // are neighbours, which is all that std::unique removes.
        flushed.erase(std::unique(flushed.begin(), flushed.end()), flushed.end());
        return flushed == lineEnds;
    }

private:
    // Must stay declared before the saved pointer: members are initialized in this order, and the
    // constructor hands out the address of this one.
    FlushRecordingBuffer buffer;
    std::streambuf *saved;
};

// How a NaN distance is spelled depends on the sign bit the hardware gives 0/0.
QStringList normaliseNan(QStringList lines)
{
    // The list is a copy, so it can be edited in place. Only a line that is exactly "d=-nan"
    // changes; the rest of the trace is still compared to the letter.
    for (QString &line : lines) {
        if (line == QLatin1String("d=-nan"))
            line = QStringLiteral("d=nan");
    }
    return lines;
}

} // namespace

// Qt Test calls a slot named with _data first and then runs its partner once per row. The segment
// tests check the printed trace as well as the results, so a change of wording in findSegment
// fails them.
class TestHitTest : public QObject
{
    Q_OBJECT

private slots:
    void findNode_data();
    void findNode();
    void findSegment_data();
    void findSegment();
    void findSegmentFarNodes_data();
    void findSegmentFarNodes();
};

// Nodes are flat x, y pairs in curve units. The expected pixels follow from column = x * width and
// row = (1 - y) * height, both cut to whole numbers; an index of -1 means no node was hit.
void TestHitTest::findNode_data()
{
    // The values streamed into a row must follow the order and types of these columns, and the
    // names must match those fetched in the test.
    QTest::addColumn<Flat>("nodes");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QSize>("tolerance");
    QTest::addColumn<int>("index");

    const QSize box(100, 100);
    const QSize five(5, 5);
    const Flat centre {0.5, 0.5}; // pixel (50, 50)

    QTest::newRow("empty curve") << Flat {} << box << QPoint(50, 50) << five << -1;
    QTest::newRow("exact hit") << centre << box << QPoint(50, 50) << QSize(0, 0) << 0;
    // The node is 5 columns and 5 rows away, both just within the tolerance. The limit is
    // inclusive and applies to each axis by itself: the straight distance, about 7.07, would be
    // too far for a circle of radius 5.
    QTest::newRow("corner of box, upper right") << centre << box << QPoint(55, 45) << five << 0;
    QTest::newRow("corner of box, lower left") << centre << box << QPoint(45, 55) << five << 0;
    QTest::newRow("one column too far") << centre << box << QPoint(56, 50) << five << -1;
    QTest::newRow("one column too far left") << centre << box << QPoint(44, 50) << five << -1;
    QTest::newRow("one row too far") << centre << box << QPoint(50, 56) << five << -1;
    QTest::newRow("one row too far up") << centre << box << QPoint(50, 44) << five << -1;
    // The width of the tolerance limits columns and its height limits rows: 2 and 8 are both
    // exactly used up here, while the next row is 3 columns off and misses.
    QTest::newRow("tolerance per axis, inside")
        << centre << box << QPoint(52, 58) << QSize(2, 8) << 0;
    QTest::newRow("tolerance per axis, outside")
        << centre << box << QPoint(53, 50) << QSize(2, 8) << -1;
    // Nodes 1 and 2 lie at columns 50 and 52. The point is exactly on node 2, but node 1 is only 2
    // columns away and comes first.
    QTest::newRow("lowest index wins, not nearest")
        << Flat {0.2, 0.2, 0.5, 0.5, 0.52, 0.5} << box << QPoint(52, 50) << five << 1;
    QTest::newRow("later node found when earlier misses")
        << Flat {0.2, 0.2, 0.5, 0.5} << box << QPoint(50, 50) << five << 1;
    // The box is not square from here on, so that mixing up width and height shows.
    QTest::newRow("y = 1 on row 0")
        << Flat {0.3, 1} << QSize(100, 80) << QPoint(30, 0) << QSize(0, 0) << 0;
    QTest::newRow("y = 1 not on row 1")
        << Flat {0.3, 1} << QSize(100, 80) << QPoint(30, 1) << QSize(0, 0) << -1;
    QTest::newRow("y = 0 on row H")
        << Flat {0.3, 0} << QSize(100, 80) << QPoint(30, 80) << QSize(0, 0) << 0;
    // Column 100 is one past the last pixel of a box 100 wide: positions scale by the full width,
    // not by the width less one.
    QTest::newRow("x = 1 on column W")
        << Flat {1, 0.5} << QSize(100, 80) << QPoint(100, 40) << QSize(0, 0) << 0;
    QTest::newRow("x = 1 not on column W - 1")
        << Flat {1, 0.5} << QSize(100, 80) << QPoint(99, 40) << QSize(0, 0) << -1;
    // 0.119 * 100 = 11.9 becomes column 11. Rounding would give 12, and the zero tolerance would
    // then miss.
    QTest::newRow("column truncated")
        << Flat {0.119, 0.5} << box << QPoint(11, 50) << QSize(0, 0) << 0;
    // (1 - 0.505) * 100 = 49.5 becomes row 49; the cut is made after y is turned upside down.
    QTest::newRow("row truncated")
        << Flat {0.5, 0.505} << box << QPoint(50, 49) << QSize(0, 0) << 0;
    // -1.9 becomes -1, where rounding down would give -2.
    QTest::newRow("negative column truncated toward zero")
        << Flat {-0.019, 0.5} << box << QPoint(-1, 50) << QSize(0, 0) << 0;
    // The five nodes before the last scale to positions no int can hold, or to infinity. They must
    // neither match nor end the search, so the sixth node, index 5, is found.
    QTest::newRow("far nodes skipped")
        << Flat {1e300, 0.5, -1e300, 0.5, 0.5, Inf, 0.5, -Inf, 1e12, 1e12, 0.5, 0.5} << box
        << QPoint(50, 50) << five << 5;
    // A hit is expected although the node's true column is far below any int, as if it were held
    // at INT_MIN, 3 columns from the point. The lower edge of the tolerance, INT_MIN + 3 - 5, does
    // not fit an int either.
    QTest::newRow("far node within tolerance of a far point")
        << Flat {-1e300, 0.5} << box << QPoint(INT_MIN + 3, 50) << five << 0;
}

void TestHitTest::findNode()
{
    QFETCH(Flat, nodes);
    QFETCH(QSize, box);
    QFETCH(QPoint, point);
    QFETCH(QSize, tolerance);
    QFETCH(int, index);
    QCOMPARE(makeSpline(nodes).findNode(box, point, tolerance), index);
}

// The trace has a heading, then for each tested segment its number and distance, with "Keeping
// it!" only when it beats the best so far, and last the chosen pair. Distances have the stream's
// default six significant digits.
void TestHitTest::findSegment_data()
{
    QTest::addColumn<Flat>("nodes");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("trace");

    const QSize box(100, 100);

    // The nodes lie at pixels (0, 100) and (100, 0), as rows count downwards.
    QTest::newRow("diagonal through the point")
        << Flat {0, 0, 1, 1} << box << QPoint(50, 50) << 0 << 1
        << QStringList {QStringLiteral("Finding segment closest to (50,50) ..."),
                        QStringLiteral("Testing segment 0-1"), QStringLiteral("d=0"),
                        QStringLiteral("Keeping it!"), QStringLiteral("Found nodes :0,1")};
    // With no nodes there is nothing to test, so the heading is followed at once by the result.
    QTest::newRow("empty curve") << Flat {} << box << QPoint(3, -4) << -1 << -1
                                 << QStringList {
                                        QStringLiteral("Finding segment closest to (3,-4) ..."),
                                        QStringLiteral("Found nodes :-1,-1")};
    // A single node makes no segment, yet it is reported as the first of the pair, with -1 for the
    // second. A first index of 0 or more therefore doesn't prove that a segment was found.
    QTest::newRow("one node") << Flat {0.5, 0.5} << box << QPoint(-7, 12) << 0 << -1
                              << QStringList {
                                     QStringLiteral("Finding segment closest to (-7,12) ..."),
                                     QStringLiteral("Found nodes :0,-1")};
    // Nodes at pixels (0, 0) and (50, 0).
    QTest::newRow("beyond the last node")
        << Flat {0, 1, 0.5, 1} << box << QPoint(53, 4) << 0 << 1
        << QStringList {QStringLiteral("Finding segment closest to (53,4) ..."),
                        QStringLiteral("Testing segment 0-1"), QStringLiteral("d=5"),
                        QStringLiteral("Keeping it!"), QStringLiteral("Found nodes :0,1")};
    // Past an end the distance is to the node itself: sqrt(1 + 9) = 3.16228 from (0, 0), where the
    // endless line would be only 3 away.
    QTest::newRow("before the first node")
        << Flat {0, 1, 0.5, 1} << box << QPoint(-1, 3) << 0 << 1
        << QStringList {QStringLiteral("Finding segment closest to (-1,3) ..."),
                        QStringLiteral("Testing segment 0-1"), QStringLiteral("d=3.16228"),
                        QStringLiteral("Keeping it!"), QStringLiteral("Found nodes :0,1")};
    // The foot of the perpendicular, (20, 0), is between the nodes, so the distance is 7 and not
    // the 21.2 to the nearer node.
    QTest::newRow("distance to the line between the nodes")
        << Flat {0, 1, 0.5, 1} << box << QPoint(20, 7) << 0 << 1
        << QStringList {QStringLiteral("Finding segment closest to (20,7) ..."),
                        QStringLiteral("Testing segment 0-1"), QStringLiteral("d=7"),
                        QStringLiteral("Keeping it!"), QStringLiteral("Found nodes :0,1")};
    // Unlike the centre of the box, this point also tells whether rows are turned upside down: on
    // the mirrored diagonal it would be about 35.4 away.
    QTest::newRow("on the segment")
        << Flat {0, 0, 1, 1} << box << QPoint(25, 75) << 0 << 1
        << QStringList {QStringLiteral("Finding segment closest to (25,75) ..."),
                        QStringLiteral("Testing segment 0-1"), QStringLiteral("d=0"),
                        QStringLiteral("Keeping it!"), QStringLiteral("Found nodes :0,1")};
    // Pixels (0, 50), (50, 50), (100, 50): both segments are 10 away.
    QTest::newRow("tie, lower index wins")
        << Flat {0, 0.5, 0.5, 0.5, 1, 0.5} << box << QPoint(50, 60) << 0 << 1
        << QStringList {QStringLiteral("Finding segment closest to (50,60) ..."),
                        QStringLiteral("Testing segment 0-1"),
                        QStringLiteral("d=10"),
                        QStringLiteral("Keeping it!"),
                        QStringLiteral("Testing segment 1-2"),
                        QStringLiteral("d=10"),
                        QStringLiteral("Found nodes :0,1")};
    // Pixels (0, 50), (50, 50), (100, 80).
    QTest::newRow("nearer later segment replaces")
        << Flat {0, 0.5, 0.5, 0.5, 1, 0.2} << box << QPoint(90, 80) << 1 << 2
        << QStringList {QStringLiteral("Finding segment closest to (90,80) ..."),
                        QStringLiteral("Testing segment 0-1"),
                        QStringLiteral("d=50"),
                        QStringLiteral("Keeping it!"),
                        QStringLiteral("Testing segment 1-2"),
                        QStringLiteral("d=5.14496"),
                        QStringLiteral("Keeping it!"),
                        QStringLiteral("Found nodes :1,2")};
    // No segment from the last node back to the first.
    QTest::newRow("not closed") << Flat {0, 0, 0.5, 1, 1, 0} << box << QPoint(50, 110) << 0 << 1
                                << QStringList {
                                       QStringLiteral("Finding segment closest to (50,110) ..."),
                                       QStringLiteral("Testing segment 0-1"),
                                       QStringLiteral("d=49.1935"),
                                       QStringLiteral("Keeping it!"),
                                       QStringLiteral("Testing segment 1-2"),
                                       QStringLiteral("d=49.1935"),
                                       QStringLiteral("Found nodes :0,1")};
    // Pixels (10000, 0) and (20000, 0).
    QTest::newRow("exactly 10000 away")
        << Flat {0.5, 1, 1, 1} << QSize(20000, 20000) << QPoint(0, 0) << -1 << -1
        << QStringList {QStringLiteral("Finding segment closest to (0,0) ..."),
                        QStringLiteral("Testing segment 0-1"), QStringLiteral("d=10000"),
                        QStringLiteral("Found nodes :-1,-1")};
    // Together with the row before, this fixes the reach of the search: a distance must be
    // strictly less than 10000 to be kept.
    QTest::newRow("just under 10000 away")
        << Flat {0.5, 1, 1, 1} << QSize(20000, 20000) << QPoint(1, 0) << 0 << 1
        << QStringList {QStringLiteral("Finding segment closest to (1,0) ..."),
                        QStringLiteral("Testing segment 0-1"), QStringLiteral("d=9999"),
                        QStringLiteral("Keeping it!"), QStringLiteral("Found nodes :0,1")};
    // Both nodes are cut to pixel (50, 50), so the segment has no length and its distance comes
    // out as 0/0. A NaN is less than nothing, so it is not kept even with the point on that very
    // pixel.
    QTest::newRow("two nodes on one pixel never chosen")
        << Flat {0.5, 0.5, 0.501, 0.5} << box << QPoint(50, 50) << -1 << -1
        << QStringList {QStringLiteral("Finding segment closest to (50,50) ..."),
                        QStringLiteral("Testing segment 0-1"), QStringLiteral("d=nan"),
                        QStringLiteral("Found nodes :-1,-1")};
    // The NaN must not become the best distance, because 10 < NaN is false and the good segment
    // 1-2 would then be lost.
    QTest::newRow("search goes on after a one-pixel segment")
        << Flat {0.5, 0.5, 0.501, 0.5, 1, 0.5} << box << QPoint(70, 60) << 1 << 2
        << QStringList {QStringLiteral("Finding segment closest to (70,60) ..."),
                        QStringLiteral("Testing segment 0-1"),
                        QStringLiteral("d=nan"),
                        QStringLiteral("Testing segment 1-2"),
                        QStringLiteral("d=10"),
                        QStringLiteral("Keeping it!"),
                        QStringLiteral("Found nodes :1,2")};
}

void TestHitTest::findSegment()
{
    QFETCH(Flat, nodes);
    QFETCH(QSize, box);
    QFETCH(QPoint, point);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, trace);

    // 42 is neither -1 nor an index in these curves, so a result that findSegment leaves unwritten
    // fails the comparison.
    int a = 42;
    int b = 42;
    QStringList lines;
    {
        // The block ends the capture before the results are compared; the lines are copied out
        // because the buffer goes with it.
        CaptureStdout capture;
        makeSpline(nodes).findSegment(box, point, a, b);
        lines = capture.lines();
        // A failed QVERIFY returns from the test at once, and the destructor still gives std::cout
        // its buffer back.
        QVERIFY(capture.flushedAfterEveryLine());
    }
    QCOMPARE(a, first);
    QCOMPARE(b, second);
    QCOMPARE(normaliseNan(lines), trace);
}

// No expected segment is listed for these rows; the test checks only what must hold whichever
// segment is chosen.
void TestHitTest::findSegmentFarNodes_data()
{
    QTest::addColumn<Flat>("nodes");
    QTest::addColumn<QPoint>("point");

    QTest::newRow("huge positions") << Flat {1e300, 0.5, -1e300, 0.5, 0.5, 1e300} << QPoint(50, 60);
    QTest::newRow("infinities") << Flat {Inf, -Inf, -Inf, Inf, 0.5, 0.5} << QPoint(50, 60);
    QTest::newRow("nan") << Flat {NaN, 0.5, 0.5, NaN, NaN, NaN} << QPoint(50, 60);
    // The differences between this point and the nodes do not fit an int: 100 - INT_MIN is already
    // too large.
    QTest::newRow("extreme point") << Flat {0, 0, 1, 1, 1e300, -1e300} << QPoint(INT_MIN, INT_MAX);
}

void TestHitTest::findSegmentFarNodes()
{
    QFETCH(Flat, nodes);
    QFETCH(QPoint, point);
    const Spline s = makeSpline(nodes);
    int a = 42;
    int b = 42;
    QStringList lines;
    {
        CaptureStdout capture;
        s.findSegment(QSize(100, 100), point, a, b);
        lines = capture.lines();
    }
    // Either nothing was chosen, or the segment's second node exists too. The sum a + 1 stays in
    // int, which avoids comparing a negative number with an unsigned size.
    QVERIFY(a >= -1 && a + 1 < int(s.nodes.size()));
    QCOMPARE(b, a == -1 ? -1 : a + 1);
    // Unusable positions must not make the search skip a segment or leave early: the first segment
    // is still traced, exactly once.
    QCOMPARE(lines.count(QStringLiteral("Testing segment 0-1")), 1);
    QCOMPARE(lines.last(), QStringLiteral("Found nodes :%1,%2").arg(a).arg(b));
}

// The tests need only the core application object, so they run without a display.
QTEST_GUILESS_MAIN(TestHitTest)
#include "tst_hittest.moc"
