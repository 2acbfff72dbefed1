// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Spline: nodes, curve text, insertion, mirroring and sampling.
#include <vorlaqtgui/spline.h>

#include "modeltestsupport.h"

#include <QStringList>
#include <QVector>
#include <QtTest>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace {

using namespace ModelTest;

// Exact equality plus one special case: NaN never equals itself, so two NaNs need their own test.
// No tolerance is applied, but 0.0 and -0.0 still count as equal.
bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Exact comparison of a node list with a flat list; NaN matches NaN.
bool sameNodes(const Spline &s, const Flat &xy)
{
    // The size check comes first because the loop indexes xy up to 2 * size - 1. A flat list of
    // odd length can't match any spline.
    if (int(s.nodes.size()) * 2 != xy.size())
        return false;
    for (std::size_t i = 0; i < s.nodes.size(); ++i) {
        if (!same(s.nodes[i].x, xy[int(2 * i)]) || !same(s.nodes[i].y, xy[int(2 * i + 1)]))
            return false;
    }
    return true;
}

// Lists the nodes in list order. Seventeen significant digits tell any two different finite
// doubles apart, so a mismatch in the last bit still shows in a failure message.
QString describe(const Spline &s)
{
    QStringList parts;
    for (const Spline::Coord &c : s.nodes)
        parts << QStringLiteral("(%1, %2)").arg(c.x, 0, 'g', 17).arg(c.y, 0, 'g', 17);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Goes through makeSpline() so that expected and actual nodes are printed in the same format and
// can be compared by eye.
QString describe(const Flat &xy)
{
    return describe(makeSpline(xy));
}

// A macro rather than a function, because QVERIFY2 returns from the function it stands in and
// reports that line. Both arguments appear twice in the expansion, so pass plain variables, not
// expressions with side effects.
#define COMPARE_NODES(spline, flat)                                                                \
    QVERIFY2(                                                                                      \
        sameNodes(spline, flat),                                                                   \
        qPrintable(QStringLiteral("got %1, expected %2").arg(describe(spline), describe(flat))))

// A sample array with guard entries on both sides, every entry prefilled with a sentinel that
// sampling never produces.
class Guarded
{
public:
    // A stray write up to 16 entries before or after the samples lands in memory the buffer owns,
    // where guardsIntact() can detect it.
    static constexpr int guard = 16;
    // Lies outside [0, 1], so no clamped sample can equal it. It has to be an ordinary number, as
    // the checks look for it with == and !=, which would not work with NaN.
    static constexpr double sentinel = -7.0;

    // Negative counts become 0, so Guarded(-3) holds just the 32 guard entries. The buffer size
    // uses the clamped this->n, not count.
    explicit Guarded(int count)
        : n(count > 0 ? count : 0)
        , buffer(std::size_t(this->n + 2 * guard), sentinel)
    { }

    // Points at sample 0, which is buffer[16]. The buffer is never resized, so the pointer holds
    // for the life of the object.
    double *data() { return buffer.data() + guard; }
    // Takes sample indices, shifted by the guard. There is no bounds check; indices from -16 to n
    // + 15 stay inside the buffer.
    double operator[](int i) const { return buffer[std::size_t(i + guard)]; }

    // Checks both guards in one pass: buffer[0..15] in front and buffer[n + 16..n + 31] behind.
    // With n = 0 the two blocks simply adjoin.
    bool guardsIntact() const
    {
        for (int i = 0; i < guard; ++i) {
            if (buffer[std::size_t(i)] != sentinel
                || buffer[std::size_t(n + guard + i)] != sentinel)
                return false;
        }
        return true;
    }
    // Shows that no entry was left out. It says nothing about the values, so callers pair it with
    // a range or value check.
    bool allWritten() const
    {
        for (int i = 0; i < n; ++i) {
            if ((*this)[i] == sentinel)
                return false;
        }
        return true;
    }
    // Every entry either untouched or a value in [0, 1].
    bool inUnitRangeOrUntouched() const
    {
        for (int i = 0; i < n; ++i) {
            const double v = (*this)[i];
            // The range test is written as a negation so that NaN fails it: both comparisons are
            // false for NaN, whereas v < 0.0 || v > 1.0 would let it pass.
            if (v != sentinel && !(v >= 0.0 && v <= 1.0))
                return false;
        }
        return true;
    }

    // Must stay declared before buffer: members are initialised in declaration order, and the
    // buffer's size is computed from n.
    const int n;

private:
    std::vector<double> buffer;
};

} // namespace

// Qt Test runs each private slot as a test and, where a slot of the same name with _data exists,
// calls the test once for each row that slot adds. QFETCH looks columns up by name and type, so
// names and types must agree in both slots. The class has no data members, so the tests share no
// state and don't depend on their order.
class TestSpline : public QObject
{
    Q_OBJECT

private slots:
    void toString_data();
    void toString();
    void fromString_data();
    void fromString();
    void roundTrip_data();
    void roundTrip();
    void fromStringMalformed_data();
    void fromStringMalformed();
    void fromStringMillionPairs();
    void insertNode_data();
    void insertNode();
    void invert_data();
    void invert();

    void sampleNonPositiveCountWritesNothing_data();
    void sampleNonPositiveCountWritesNothing();
    void sampleConstant_data();
    void sampleConstant();
    void sampleTwoNodeExample();
    void sampleEqualXJumps();
    void sampleValidCurveWritesEveryEntry_data();
    void sampleValidCurveWritesEveryEntry();
    void sampleNodeEntriesHoldNodeValues_data();
    void sampleNodeEntriesHoldNodeValues();
    void sampleBadInputStaysInsideArray_data();
    void sampleBadInputStaysInsideArray();
};

void TestSpline::toString_data()
{
    QTest::addColumn<Flat>("nodes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << Flat {} << QString();
    QTest::newRow("ramp") << Flat {0, 0, 1, 1} << QStringLiteral("0;0;1;1");
    QTest::newRow("half, one and zero") << Flat {0.5, 1, 1, 0} << QStringLiteral("0.5;1;1;0");
    QTest::newRow("six significant digits")
        << Flat {0.1234567, 0.9999994} << QStringLiteral("0.123457;0.999999");
    // Rounding to six digits can reach the upper bound: 0.9999996 becomes 1, while 0.9999994 in
    // the row above stays at 0.999999.
    QTest::newRow("rounds up to 1") << Flat {0.9999996, 0.25} << QStringLiteral("1;0.25");
    QTest::newRow("tiny uses exponent") << Flat {1e-7, 0.5} << QStringLiteral("1e-07;0.5");
    QTest::newRow("list order, not sorted")
        << Flat {0.5, 0.1, 0.3, 0.1} << QStringLiteral("0.5;0.1;0.3;0.1");
}

void TestSpline::toString()
{
    QFETCH(Flat, nodes);
    QFETCH(QString, text);
    QCOMPARE(makeSpline(nodes).toString(), text);
}

// The rows pin down how pairs are accepted: y must lie in [0, 1], x must not exceed 1, and x must
// not be smaller than the x of the pair before it, whether or not that pair was kept. The first
// pair is measured against 0.
void TestSpline::fromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Flat>("nodes");

    QTest::newRow("empty text") << QString() << Flat {};
    QTest::newRow("ramp") << QStringLiteral("0;0;1;1") << Flat {0, 0, 1, 1};
    QTest::newRow("bounds accepted") << QStringLiteral("0;1;1;0") << Flat {0, 1, 1, 0};
    QTest::newRow("equal x accepted")
        << QStringLiteral("0.3;0.2;0.3;0.8") << Flat {0.3, 0.2, 0.3, 0.8};
    QTest::newRow("odd count ignores last") << QStringLiteral("0.2;0.3;0.5") << Flat {0.2, 0.3};
    QTest::newRow("single element") << QStringLiteral("0.5") << Flat {};
    QTest::newRow("trailing separator, odd") << QStringLiteral("0.2;0.3;") << Flat {0.2, 0.3};
    // Four elements here, the last one empty and read as 0, so the pair (0.5, 0) is complete. The
    // row above has only three elements, and its empty last one is dropped.
    QTest::newRow("trailing separator makes empty y")
        << QStringLiteral("0.2;0.3;0.5;") << Flat {0.2, 0.3, 0.5, 0};
    QTest::newRow("empty x reads 0") << QStringLiteral(";0.7;0.5;0.5") << Flat {0, 0.7, 0.5, 0.5};
    QTest::newRow("only separators") << QStringLiteral(";;;") << Flat {0, 0, 0, 0};
    QTest::newRow("non-number reads 0") << QStringLiteral("abc;0.5;0.3;x") << Flat {0, 0.5, 0.3, 0};
    QTest::newRow("y below 0 skipped") << QStringLiteral("0.1;-0.1;0.2;0.5") << Flat {0.2, 0.5};
    QTest::newRow("y above 1 skipped") << QStringLiteral("0.1;1.5;0.2;0.5") << Flat {0.2, 0.5};
    QTest::newRow("x above 1 skipped") << QStringLiteral("0.5;0.5;1.5;0.5") << Flat {0.5, 0.5};
    QTest::newRow("negative first x skipped")
        << QStringLiteral("-0.1;0.5;0.2;0.5") << Flat {0.2, 0.5};
    // (0.2, 5) is rejected, yet 0.2 becomes the x to compare with. That is why 0.3 gets in
    // although the last node kept is at 0.5.
    QTest::newRow("skipped pair still sets previous")
        << QStringLiteral("0.5;0.1;0.2;5;0.3;0.1") << Flat {0.5, 0.1, 0.3, 0.1};
    QTest::newRow("negative x after negative x")
        << QStringLiteral("-0.5;0.2;-0.3;0.4") << Flat {-0.3, 0.4};
    // 2 is rejected but remembered, so 0.3 fails against 2. Then 0.3 is remembered in turn, and
    // 0.4 passes.
    QTest::newRow("x above 1 blocks smaller x")
        << QStringLiteral("0.1;0.5;2;0.5;0.3;0.5;0.4;0.5") << Flat {0.1, 0.5, 0.4, 0.5};
    QTest::newRow("going back in x skipped")
        << QStringLiteral("0.5;0.5;0.4;0.5;0.6;0.5") << Flat {0.5, 0.5, 0.6, 0.5};
    // Only the first pair is measured against 0. Once -1e300 has been rejected, -1e299 is larger
    // than its predecessor and is accepted, so nodes read from text can have hugely negative x.
    QTest::newRow("huge negative x read after rejection")
        << QStringLiteral("-1e300;0;-1e299;0.5;-1e298;0.5") << Flat {-1e299, 0.5, -1e298, 0.5};
    QTest::newRow("nan y skipped") << QStringLiteral("0.5;nan;0.6;0.5") << Flat {0.6, 0.5};
    // No comparison with NaN is true, so 0.5 can't pass as "not smaller" than it. The pair after
    // that is compared with 0.5 and gets in.
    QTest::newRow("nan x blocks the next pair")
        << QStringLiteral("nan;0.5;0.5;0.5;1;1") << Flat {1, 1};
    QTest::newRow("inf x skipped") << QStringLiteral("inf;0.5;0.5;0.5") << Flat {};
    QTest::newRow("minus inf x lets later pairs in")
        << QStringLiteral("-inf;0.5;0.5;0.5") << Flat {0.5, 0.5};
}

void TestSpline::fromString()
{
    QFETCH(QString, text);
    QFETCH(Flat, nodes);
    // Starting from a filled spline matters for the rows that expect no nodes: with an empty one
    // they would pass even if fromString() left the old nodes in place.
    Spline s = makeSpline(Flat {0.1, 0.1, 0.9, 0.9}); // replaced, not appended to
    s.fromString(text);
    COMPARE_NODES(s, nodes);
}

void TestSpline::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    QTest::newRow("ramp") << QStringLiteral("0;0;1;1") << QStringLiteral("0;0;1;1");
    QTest::newRow("short numbers") << QStringLiteral("0;0.25;0.125;1;0.5;0.333;1;0")
                                   << QStringLiteral("0;0.25;0.125;1;0.5;0.333;1;0");
    // Only the first writing loses digits. The text it produces has at most six, so reading and
    // writing it again must change nothing.
    QTest::newRow("seven digits kept to six")
        << QStringLiteral("0.1234567;0.7654321") << QStringLiteral("0.123457;0.765432");
    // Two different positions collapse into 0.123457 when written. Reading that back must accept
    // equal x, or the second node would be lost.
    QTest::newRow("positions equal in six digits")
        << QStringLiteral("0.12345671;0.2;0.12345674;0.3")
        << QStringLiteral("0.123457;0.2;0.123457;0.3");
}

void TestSpline::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    Spline s;
    s.fromString(text);
    QCOMPARE(s.toString(), written);
    // Remembered before the second reading, so that a node dropped on the way through the text is
    // noticed as a changed count.
    const std::size_t count = s.nodes.size();

    Spline again;
    again.fromString(written);
    QCOMPARE(again.nodes.size(), count);
    QCOMPARE(again.toString(), written);
}

void TestSpline::fromStringMalformed_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("gradient separator") << QStringLiteral("0;0#1;1");
    QTest::newRow("blanks") << QStringLiteral(" ; ;\t;\n");
    QTest::newRow("long digit run") << QString(100000, QLatin1Char('9')) + QStringLiteral(";0.5");
    QTest::newRow("long fraction")
        << QStringLiteral("0.") + QString(100000, QLatin1Char('0')) + QStringLiteral("1;0.5");
    QTest::newRow("exponent overflow") << QStringLiteral("1e99999;0.5;-1e99999;0.5;0.5;1e-99999");
    QTest::newRow("many separators") << QString(200001, QLatin1Char(';'));
    QString binary;
    // Generates a fixed sequence, the same on every run. The remainder plus 1 lies between 1 and
    // 0xD7FF, which leaves out the null character and stays just below the surrogate range at
    // 0xD800. The largest product, 4095 * 7919, fits in an int.
    for (int i = 0; i < 4096; ++i)
        binary.append(QChar(ushort((i * 7919) % 0xD7FF + 1)));
    QTest::newRow("arbitrary characters") << binary;
}

void TestSpline::fromStringMalformed()
{
    QFETCH(QString, text);
    Spline s;
    s.fromString(text);
    // k separators split the text into k + 1 elements, which make at most (k + 1) / 2 pairs. For
    // the row with 200001 separators that is 100001 nodes.
    QVERIFY(int(s.nodes.size()) <= (text.count(QLatin1Char(';')) + 1) / 2);
    // x has no lower bound here, because fromString() can keep negative positions. The negated
    // condition also reports a node with NaN in x or y.
    const auto bad = std::find_if(s.nodes.begin(), s.nodes.end(), [](const Spline::Coord &c) {
        return !(c.x <= 1.0 && c.y >= 0.0 && c.y <= 1.0);
    });
    QVERIFY2(bad == s.nodes.end(),
             qPrintable(QStringLiteral("node %1").arg(bad - s.nodes.begin())));
}

// Covers large input in both directions. x rises from 0 to 0.999999 in steps that six digits can
// still tell apart, so every pair must be kept.
void TestSpline::fromStringMillionPairs()
{
    const int count = 1000000;
    QStringList parts;
    parts.reserve(2 * count);
    for (int i = 0; i < count; ++i) {
        parts << QString::number(double(i) / count, 'g', 6)
              << QString::number((i % 1000) / 999.0, 'g', 6);
    }
    const QString text = parts.join(QLatin1Char(';'));
    Spline s;
    s.fromString(text);
    QCOMPARE(int(s.nodes.size()), count);
    // Spot checks at both ends and in between. The expected values are parsed from the text parts,
    // not recomputed from i, because the text holds the rounded numbers.
    for (int i : {0, 1, 4567, 999999, count / 2, count - 1}) {
        QCOMPARE(s.nodes[std::size_t(i)].x, parts.at(2 * i).toDouble());
        QCOMPARE(s.nodes[std::size_t(i)].y, parts.at(2 * i + 1).toDouble());
    }
    QCOMPARE(s.toString(), text);
}

// The new node goes in front of the first node whose x is strictly greater, or at the end if there
// is none, and its index is returned.
void TestSpline::insertNode_data()
{
    QTest::addColumn<Flat>("before");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("index");
    QTest::addColumn<Flat>("after");

    QTest::newRow("into empty") << Flat {} << 0.4 << 0.6 << 0 << Flat {0.4, 0.6};
    QTest::newRow("equal x goes behind")
        << Flat {0, 0, 0.5, 0.5, 1, 1} << 0.5 << 0.9 << 2 << Flat {0, 0, 0.5, 0.5, 0.5, 0.9, 1, 1};
    QTest::newRow("behind every equal x")
        << Flat {0.5, 0.1, 0.5, 0.2} << 0.5 << 0.3 << 2 << Flat {0.5, 0.1, 0.5, 0.2, 0.5, 0.3};
    QTest::newRow("before all") << Flat {0.2, 0, 0.8, 1} << 0.1 << 0.5 << 0
                                << Flat {0.1, 0.5, 0.2, 0, 0.8, 1};
    QTest::newRow("between") << Flat {0.2, 0, 0.8, 1} << 0.3 << 0.5 << 1
                             << Flat {0.2, 0, 0.3, 0.5, 0.8, 1};
    QTest::newRow("beyond all returns old count")
        << Flat {0, 0, 0.5, 0.5, 1, 1} << 1.0 << 0.2 << 3 << Flat {0, 0, 0.5, 0.5, 1, 1, 1, 0.2};
    QTest::newRow("not clamped") << Flat {0, 0, 1, 1} << 1.5 << -2.0 << 2
                                 << Flat {0, 0, 1, 1, 1.5, -2};
    // No x is greater than NaN, so the search finds nothing and the node is appended.
    QTest::newRow("nan x appended")
        << Flat {0, 0, 1, 1} << NaN << 0.5 << 2 << Flat {0, 0, 1, 1, NaN, 0.5};
    // The list is unsorted on purpose. 0.5 at index 0 is already greater than 0.3, so the node
    // goes there, even though 0.2 follows later.
    QTest::newRow("first strictly greater in list order")
        << Flat {0.5, 0, 0.2, 0, 0.9, 0} << 0.3 << 1.0 << 0
        << Flat {0.3, 1, 0.5, 0, 0.2, 0, 0.9, 0};
}

void TestSpline::insertNode()
{
    QFETCH(Flat, before);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, index);
    QFETCH(Flat, after);
    Spline s = makeSpline(before);
    // This comparison also performs the insertion, so it has to come before the check of the node
    // list.
    QCOMPARE(s.insertNode(x, y), index);
    COMPARE_NODES(s, after);
}

void TestSpline::invert_data()
{
    QTest::addColumn<Flat>("before");
    QTest::addColumn<Flat>("after");

    QTest::newRow("empty") << Flat {} << Flat {};
    // The expected x is written as 1 - 0.3 so that it carries the same rounding as the subtraction
    // it is compared with; the comparison is exact.
    QTest::newRow("one node") << Flat {0.3, 0.4} << Flat {1 - 0.3, 0.4};
    QTest::newRow("two nodes") << Flat {0, 0.2, 0.25, 0.9} << Flat {0.75, 0.9, 1, 0.2};
    // With an odd count the middle node keeps its index when the order is reversed, but its x must
    // still be mirrored, here from 0.25 to 0.75.
    QTest::newRow("three nodes, middle moves")
        << Flat {0, 0.1, 0.25, 0.5, 1, 0.9} << Flat {0, 0.9, 0.75, 0.5, 1, 0.1};
    QTest::newRow("four nodes") << Flat {0, 0.1, 0.125, 0.2, 0.5, 0.3, 0.75, 0.4}
                                << Flat {0.25, 0.4, 0.5, 0.3, 0.875, 0.2, 1, 0.1};
    // Reversing the list also swaps nodes that share an x: 0.1 before 0.9 at x = 0.25 becomes 0.9
    // before 0.1 at x = 0.75. This keeps the direction of the jump mirrored too.
    QTest::newRow("equal x stays ordered")
        << Flat {0.25, 0.1, 0.25, 0.9, 0.5, 0.5} << Flat {0.5, 0.5, 0.75, 0.9, 0.75, 0.1};
}

void TestSpline::invert()
{
    QFETCH(Flat, before);
    QFETCH(Flat, after);
    Spline s = makeSpline(before);
    s.invert();
    COMPARE_NODES(s, after);

    // Mirroring twice gives back the old nodes only where 1 - (1 - x) has no rounding error. That
    // holds for fractions such as 0.25, but 0.3 comes back as 0.30000000000000004, so that row
    // skips the second half.
    bool exact = true;
    for (const Spline::Coord &c : makeSpline(before).nodes)
        exact = exact && 1 - (1 - c.x) == c.x;
    if (exact) {
        s.invert();
        COMPARE_NODES(s, before);
    }
}

void TestSpline::sampleNonPositiveCountWritesNothing_data()
{
    QTest::addColumn<Flat>("nodes");
    QTest::addColumn<int>("n");

    const Flat curves[] = {{}, {0.5, 0.5}, {0, 0, 0.5, 1, 1, 0}};
    const char *names[] = {"no node", "one node", "three nodes"};
    for (int c = 0; c < 3; ++c) {
        // INT_MIN is included because it can't be negated within int, which would expose code that
        // turns the count around or subtracts from it.
        for (int n : {0, -1, INT_MIN})
            QTest::addRow("%s, n=%d", names[c], n) << curves[c] << n;
    }
}

void TestSpline::sampleNonPositiveCountWritesNothing()
{
    QFETCH(Flat, nodes);
    QFETCH(int, n);
    Guarded out(8); // generateSpline is given room, and must still not touch it
    makeSpline(nodes).generateSpline(out.data(), n);
    QVERIFY(out.guardsIntact());
    for (int i = 0; i < out.n; ++i)
        QCOMPARE(out[i], Guarded::sentinel);
}

void TestSpline::sampleConstant_data()
{
    QTest::addColumn<Flat>("nodes");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("value");

    QTest::newRow("no node") << Flat {} << 10 << 0.0;
    QTest::newRow("one node") << Flat {0.7, 0.3} << 10 << 0.3;
    QTest::newRow("one node, n=1") << Flat {0.7, 0.3} << 1 << 0.3;
    // A single node is passed through as it is, even outside [0, 1]. The clamping expected
    // elsewhere applies to curves with at least two nodes.
    QTest::newRow("one node above 1 unclamped") << Flat {0.2, 1.7} << 33 << 1.7;
    QTest::newRow("one node below 0 unclamped") << Flat {0.2, -0.5} << 33 << -0.5;
    QTest::newRow("level curve") << Flat {0.1, 0.5, 0.4, 0.5, 0.45, 0.5, 0.9, 0.5} << 97 << 0.5;
    QTest::newRow("level curve, ends and equal x")
        << Flat {0, 0.25, 0.5, 0.25, 0.5, 0.25, 1, 0.25} << 400 << 0.25;
    QTest::newRow("level curve, n=1") << Flat {0.3, 0.75, 0.6, 0.75} << 1 << 0.75;
}

void TestSpline::sampleConstant()
{
    QFETCH(Flat, nodes);
    QFETCH(int, n);
    QFETCH(double, value);
    Guarded out(n);
    makeSpline(nodes).generateSpline(out.data(), n);
    QVERIFY(out.guardsIntact());
    // QCOMPARE allows doubles a tiny relative error, which leaves room for rounding in the level
    // curves. For the expected value 0.0 that margin vanishes, so the curve without nodes must
    // give exact zeros.
    for (int i = 0; i < n; ++i)
        QCOMPARE(out[i], value);
}

void TestSpline::sampleTwoNodeExample()
{
    const Spline s = makeSpline(Flat {0, 0.2, 1, 0.9});
    Guarded out(10);
    s.generateSpline(out.data(), 10);
    QVERIFY(out.guardsIntact());
    QVERIFY(out.allWritten());
    // The sample at t = 0.125 lies at x = 0.04296875 and so also falls on entry 0.
    QVERIFY2(std::fabs(out[0] - 0.2042) < 1e-4, qPrintable(QString::number(out[0], 'g', 17)));
    // Rules out the plain node value: entry 0 must hold the later sample, which has already
    // climbed a little above 0.2.
    QVERIFY(out[0] > 0.2);
    // The curve runs from 0.2 up to 0.9 and wraps back at x = 1.
    QVERIFY(out[9] > 0.8 && out[9] < 0.9);

    // n = 1: the last write to entry 0 comes from the step whose end sample (t = 0.5, x = 0.5)
    // first rounds to index 1, so entry 0 holds the sample at t = 0.375:
    // 0.2 * 0.68359375 + 0.9 * 0.31640625 - 0.7 * (0.146484375 - 0.087890625) * 0.45.
    Guarded one(1);
    s.generateSpline(one.data(), 1);
    QVERIFY(one.guardsIntact());
    QVERIFY2(std::fabs(one[0] - 0.40302734375) < 1e-12,
             qPrintable(QString::number(one[0], 'g', 17)));
}

void TestSpline::sampleEqualXJumps()
{
    const Spline s = makeSpline(Flat {0.3, 0.2, 0.3, 0.8});
    Guarded out(10);
    s.generateSpline(out.data(), 10);
    QVERIFY(out.guardsIntact());
    QVERIFY(out.allWritten());
    // The zero-width segment writes nothing; the second one starts at entry 3 near 0.8 and
    // wraps round to entry 2 near 0.2.
    QVERIFY2(std::fabs(out[3] - 0.8) < 0.01, qPrintable(QString::number(out[3])));
    QVERIFY2(std::fabs(out[2] - 0.2) < 0.05, qPrintable(QString::number(out[2])));
    // The wrapping segment falls by 0.6 over nine steps from entry 3 round to entry 2, about 0.067
    // each on average, so 0.15 leaves room for its steeper middle. Only the step from entry 2 to
    // entry 3 may be larger, as that is the jump itself. The remainder joins entry 9 to entry 0.
    for (int i = 0; i < 10; ++i) {
        if (i != 2)
            QVERIFY2(std::fabs(out[(i + 1) % 10] - out[i]) < 0.15, qPrintable(QString::number(i)));
    }
}

void TestSpline::sampleValidCurveWritesEveryEntry_data()
{
    QTest::addColumn<Flat>("nodes");
    QTest::addColumn<int>("n");

    // 0.005 * 100 + 0.5 is 1, so the first node sits right where rounding switches from entry 0 to
    // entry 1. The next row does the same with 0.45 * 50 = 22.5. Entries next to such a node are
    // easily missed where the curve closes.
    QTest::newRow("closing rule, first x 0.005") << Flat {0.005, 0.3, 0.6, 0.8} << 100;
    QTest::newRow("closing rule, first x 0.45") << Flat {0.45, 0.3, 0.7, 0.9, 0.95, 0.1} << 50;
    QTest::newRow("closing rule, one third") << Flat {1.0 / 3, 0.5, 2.0 / 3, 0.2} << 3;
    QTest::newRow("ends") << Flat {0, 0, 1, 1} << 400;
    QTest::newRow("n=1") << Flat {0.2, 0.1, 0.7, 0.9} << 1;
    QTest::newRow("n=2") << Flat {0.2, 0.1, 0.7, 0.9} << 2;
    QTest::newRow("overshooting, clamped") << Flat {0, 0, 0.1, 1, 0.2, 0, 0.3, 1, 0.9, 0} << 256;
    QTest::newRow("equal x in the middle") << Flat {0.1, 0.9, 0.5, 0.1, 0.5, 0.9, 0.8, 0.2} << 64;
    QTest::newRow("all nodes on one x") << Flat {0.6, 0.1, 0.6, 0.5, 0.6, 0.9} << 17;
    Flat dense;
    // Nodes are 0.0025 apart while an entry is 0.02 wide at n = 50, so eight segments share each
    // entry. y alternates between 0 and 1.
    for (int i = 0; i < 200; ++i)
        dense << i / 400.0 << (i % 2);
    QTest::newRow("segments narrower than an entry") << dense << 50;
    Flat many;
    // The fractional parts scatter x irregularly over [0, 1), and the remainder keeps y within 0
    // to 1. Both depend on i alone, so the row is the same on every run.
    for (int i = 0; i < 1000; ++i)
        many << (i * 0.618034 - std::floor(i * 0.618034)) << ((i * 37) % 101) / 100.0;
    std::vector<double> xs;
    for (int i = 0; i < many.size(); i += 2)
        xs.push_back(many[i]);
    // Only the x values are sorted and written back to the even positions; each y stays where it
    // was. This gives a valid curve with rising x and still irregular y.
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i < xs.size(); ++i)
        many[int(2 * i)] = xs[i];
    QTest::newRow("many irregular nodes") << many << 1021;
}

void TestSpline::sampleValidCurveWritesEveryEntry()
{
    QFETCH(Flat, nodes);
    QFETCH(int, n);
    Guarded out(n);
    makeSpline(nodes).generateSpline(out.data(), n);
    QVERIFY(out.guardsIntact());
    QVERIFY(out.allWritten());
    // allWritten() has already ruled out the sentinel, so at this point the check means that every
    // entry lies in [0, 1].
    QVERIFY(out.inUnitRangeOrUntouched());
}

// Within a row, nodes must fall on different entries unless they share a y, since one entry can't
// hold two values.
void TestSpline::sampleNodeEntriesHoldNodeValues_data()
{
    QTest::addColumn<Flat>("nodes");
    QTest::addColumn<int>("n");

    QTest::newRow("three nodes") << Flat {0.1, 0.3, 0.5, 0.7, 0.8, 0.2} << 100;
    QTest::newRow("extreme values") << Flat {0.2, 0, 0.45, 1, 0.7, 0, 0.95, 1} << 200;
    QTest::newRow("half-up rounding") << Flat {0.125, 0.6, 0.625, 0.4} << 100; // entries 13, 63
}

void TestSpline::sampleNodeEntriesHoldNodeValues()
{
    QFETCH(Flat, nodes);
    QFETCH(int, n);
    const Spline s = makeSpline(nodes);
    Guarded out(n);
    s.generateSpline(out.data(), n);
    QVERIFY(out.guardsIntact());
    for (const Spline::Coord &c : s.nodes) {
        // Rounds half up to the nearest entry: 0.125 * 100 + 0.5 = 13. The cast truncates towards
        // zero, so this needs x >= 0. The remainder maps a node that rounds to n back to entry 0,
        // because the array is treated as a ring.
        const int entry = int(c.x * n + 0.5) % n;
        QVERIFY2(
            out[entry] == c.y,
            qPrintable(
                QStringLiteral("entry %1: %2, node y %3").arg(entry).arg(out[entry]).arg(c.y)));
    }
}

void TestSpline::sampleBadInputStaysInsideArray_data()
{
    QTest::addColumn<Flat>("nodes");

    QTest::newRow("out of x order") << Flat {0.8, 0.2, 0.2, 0.9, 0.5, 0.5};
    QTest::newRow("reversed") << Flat {1, 0, 0.5, 1, 0, 0};
    QTest::newRow("negative x") << Flat {-0.3, 0.4, 0.5, 0.5};
    QTest::newRow("x beyond 1") << Flat {0.5, 0.5, 3.7, 0.4};
    QTest::newRow("y outside unit range") << Flat {0.2, -5, 0.4, 7, 0.6, 1e300};
    Spline read;
    // Uses fromString() itself, so the row holds positions that can really arrive through text.
    // Indexing nodes 0 and 1 below relies on exactly the last two pairs being accepted.
    read.fromString(QStringLiteral("-1e300;0;-1e299;0.5;-1e298;0.5"));
    QTest::newRow("read from huge negative text")
        << Flat {read.nodes[0].x, read.nodes[0].y, read.nodes[1].x, read.nodes[1].y};
    QTest::newRow("nan x") << Flat {0.2, 0.5, NaN, 0.5, 0.8, 0.1};
    QTest::newRow("nan y") << Flat {0.2, 0.5, 0.5, NaN, 0.8, 0.1};
    QTest::newRow("all nan") << Flat {NaN, NaN, NaN, NaN};
    QTest::newRow("inf x") << Flat {0.2, 0.5, Inf, 0.5};
    QTest::newRow("minus inf x") << Flat {-Inf, 0.5, 0.8, 0.5};
    QTest::newRow("inf y") << Flat {0.2, Inf, 0.8, -Inf};
    QTest::newRow("huge x") << Flat {-1e300, 0.2, 1e300, 0.8};
    // The distance between the first two nodes exceeds the range of double and becomes infinite,
    // although each x is finite. The last two nodes share an x, so their distance is 0.
    QTest::newRow("largest doubles") << Flat {-DBL_MAX, 0.2, DBL_MAX, 0.8, DBL_MAX, 0.1};
    // 3e18 still fits in a 64-bit integer, whose limit is about 9.22e18, but 3e18 * 10 no longer
    // does. The different sample counts therefore fall on both sides of that limit.
    QTest::newRow("near index limit") << Flat {-1e18, 0.3, 1e18, 0.6, 3e18, 0.9};
    Flat wild;
    // x jumps between the signs with sizes up to 6e300 and is zero whenever i is a multiple of 7;
    // y cycles through -2, 0 and 2.
    for (int i = 0; i < 500; ++i)
        wild << ((i % 2) ? 1e300 : -1e300) * (i % 7) << ((i % 3) - 1) * 2.0;
    QTest::newRow("many wild nodes") << wild;
    // A run of more than 2^52 entries, where the straight piece's rounding left [0, 1].
    QTest::newRow("value outside unit range from a huge run") << Flat {
        0, 0, -33010, 0, -3, 0.2, 0, 0, -Inf, 0, -Inf, 0, -33010, 0, -3, 0.2, -1.2e16, 0.5};
}

void TestSpline::sampleBadInputStaysInsideArray()
{
    QFETCH(Flat, nodes);
    const Spline s = makeSpline(nodes);
    // Every curve is sampled at several sizes, each into a fresh array so that nothing carries
    // over. Untouched entries are allowed here, unlike for valid curves: the requirement is only
    // to stay inside the array and write nothing outside [0, 1], NaN included.
    for (int n : {1, 2, 10, 401, 997}) {
        Guarded out(n);
        s.generateSpline(out.data(), n);
        QVERIFY2(out.guardsIntact(), qPrintable(QStringLiteral("n=%1").arg(n)));
        QVERIFY2(out.inUnitRangeOrUntouched(), qPrintable(QStringLiteral("n=%1").arg(n)));
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestSpline)
#include "tst_spline.moc"
