// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Reading curve and gradient texts with an account of what was read, dropped and ignored.
#include <vorlaqtgui/gradienttext.h>

#include "curvetextsupport.h"
#include "numbers_p.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

using VorlaQtGui::CurveTextReading;
using VorlaQtGui::GradientTextReading;
using VorlaQtGui::readCurveText;
using VorlaQtGui::readGradientText;

// Tests the text readers against a second, plain reading of the same text and the number writer
// against QString::number. Tables of hand-worked texts fix the counts that readCurveText and
// readGradientText report, while seeded random loops cover mixtures that the tables leave out. The
// data slots feed the test slots of the same name row by row, and no state passes from one slot to
// another. Nodes are compared through identicalNodes, since QCOMPARE on doubles would let small
// differences pass.
class TestGradientText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accountsForEveryPair_data();
    void accountsForEveryPair();
    void readsAsTheRuleSays();
    void gradientParts_data();
    void gradientParts();
    void numbersWrittenAsQtWrites();
};

// Each row gives a text and the account expected of it. The columns read, outside and outOfOrder
// share out the pairs, so they add up to the pair count; unreadable and oddElement are counted
// beside them and may overlap with any of the three.
void TestGradientText::accountsForEveryPair_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("outside");
    QTest::addColumn<int>("outOfOrder");
    QTest::addColumn<int>("unreadable");
    QTest::addColumn<bool>("oddElement");

    QTest::newRow("empty curve") << QString() << 0 << 0 << 0 << 0 << false;
    QTest::newRow("ramp") << QStringLiteral("0;0;1;1") << 2 << 0 << 0 << 0 << false;
    QTest::newRow("blank before a number")
        << QStringLiteral("0; 0;1;1") << 2 << 0 << 0 << 0 << false;
    QTest::newRow("exponents and signs")
        << QStringLiteral("+0;1e-05;5e-1;.5;1.;1") << 3 << 0 << 0 << 0 << false;
    // Outside wins over out of order: -5 also lies behind 1e308, yet the pair counts as outside,
    // which gives 3 outside and 0 out of order.
    QTest::newRow("outside the unit square")
        << QStringLiteral("0;0;1e308;0.5;-5;0.5;7;1") << 1 << 3 << 0 << 0 << false;
    QTest::newRow("y outside") << QStringLiteral("0.5;-0.1;0.6;1.5") << 0 << 2 << 0 << 0 << false;
    // Order is judged against the x just before, even if that pair was dropped. Here 2 is outside,
    // 0.3 is behind 2 and drops as out of order, and 0.4 is not behind 0.3, so it is read: 2 read,
    // 1 outside, 1 out of order.
    QTest::newRow("behind an x above 1")
        << QStringLiteral("0.1;0.5;2;0.5;0.3;0.5;0.4;0.5") << 2 << 1 << 1 << 0 << false;
    QTest::newRow("going back") << QStringLiteral("0.5;0.5;0.4;0.5") << 1 << 0 << 1 << 0 << false;
    // No comparison with NaN holds, so the NaN pair is outside the unit square and the 0.3 after
    // it cannot be shown to go forward; it drops as out of order.
    QTest::newRow("nan, then a pair behind it")
        << QStringLiteral("nan;0.5;0.3;0.2") << 0 << 1 << 1 << 0 << false;
    QTest::newRow("infinities") << QStringLiteral("inf;0.5;-inf;0.5") << 0 << 2 << 0 << 0 << false;
    // An unreadable element takes the value 0 and its pair stays in play: (0, 0.5) and (0.3, 0.2)
    // are both read, and only the unreadable count tells of the word.
    QTest::newRow("word reads as 0")
        << QStringLiteral("abc;0.5;0.3;0.2") << 2 << 0 << 0 << 1 << false;
    QTest::newRow("empty x reads as 0") << QStringLiteral(";0.5") << 1 << 0 << 0 << 1 << false;
    // A number too large for a double is counted twice over: as unreadable, because its conversion
    // fails, and as outside, because its value is infinite rather than 0.
    QTest::newRow("overflow") << QStringLiteral("1e400;0.5") << 0 << 1 << 0 << 1 << false;
    // Unreadable counts pairs, not elements: both halves of the first pair fail to convert, yet
    // the count is 1. The third element has no partner, so it only sets oddElement.
    QTest::newRow("decimal comma") << QStringLiteral("0,5;0,5;0,5") << 1 << 0 << 0 << 1 << true;
    QTest::newRow("odd number") << QStringLiteral("0;0;1") << 1 << 0 << 0 << 0 << true;
    // An element without a partner is not judged as a number, so the word leaves unreadable at 0.
    QTest::newRow("odd word") << QStringLiteral("0;0;x") << 1 << 0 << 0 << 0 << true;
    // What follows the last separator is empty, or blank in the next row, and does not count as an
    // odd element, so a text that ends in a separator is still clean.
    QTest::newRow("trailing separator") << QStringLiteral("0;0;") << 1 << 0 << 0 << 0 << false;
    QTest::newRow("trailing blank") << QStringLiteral("0;0;\n") << 1 << 0 << 0 << 0 << false;
}

void TestGradientText::accountsForEveryPair()
{
    QFETCH(QString, text);
    QFETCH(int, read);
    QFETCH(int, outside);
    QFETCH(int, outOfOrder);
    QFETCH(int, unreadable);
    QFETCH(bool, oddElement);

    const CurveTextReading reading = readCurveText(text);
    QCOMPARE(int(reading.read()), read);
    QCOMPARE(int(reading.outside), outside);
    QCOMPARE(int(reading.outOfOrder), outOfOrder);
    QCOMPARE(int(reading.unreadable), unreadable);
    QCOMPARE(reading.oddElement, oddElement);
    // A text with n separators has n + 1 elements, and halving rounds an unpaired one away:
    // "0;0;1" has 2 separators, so (2 + 1) / 2 = 1 pair, and the empty text gives (0 + 1) / 2 = 0.
    QCOMPARE(reading.pairs, std::size_t((text.count(QLatin1Char(';')) + 1) / 2));
    // No pair may vanish without being counted, whatever the row's own numbers say.
    QCOMPARE(reading.read() + reading.dropped(), reading.pairs);
    QCOMPARE(reading.isClean(), reading.dropped() == 0 && unreadable == 0 && !oddElement);
    QVERIFY(identicalNodes(reading.curve.nodes, plainCurveReading(text)));
}

// Texts of numbers in every form the reader treats apart (the plain decimals it reads itself, and
// all that it leaves to QString::toDouble), bit for bit against the plain rule, and
// Spline::fromString with them.
void TestGradientText::readsAsTheRuleSays()
{
    // Several entries sit where a slightly inexact conversion would change the outcome:
    // 1.0000000000000002 is the next double above 1 and so falls outside, while
    // 0.99999999999999994 must stay just below 1. Others have more digits than a 64-bit integer
    // can hold.
    const QStringList numbers = {QStringLiteral("0"),
                                 QStringLiteral("1"),
                                 QStringLiteral("-0"),
                                 QStringLiteral("-0.0"),
                                 QStringLiteral("0.5"),
                                 QStringLiteral("0.123457"),
                                 QStringLiteral("000.25"),
                                 QStringLiteral("0.1000000000000000055511151231257827"),
                                 QStringLiteral("1.0000000000000002"),
                                 QStringLiteral("0.99999999999999994"),
                                 QStringLiteral("0.30000000000000004"),
                                 QStringLiteral("0.000000000000000000000000000000000000001"),
                                 QStringLiteral("0.0000000000000000000000000000000000000000001"),
                                 QStringLiteral(".5"),
                                 QStringLiteral("5."),
                                 QStringLiteral("+0.5"),
                                 QStringLiteral(" 0.5"),
                                 QStringLiteral("0.5\t"),
                                 QStringLiteral("1e-5"),
                                 QStringLiteral("2.5E-1"),
                                 QStringLiteral("nan"),
                                 QStringLiteral("inf"),
                                 QStringLiteral("-inf"),
                                 QStringLiteral("1e400"),
                                 QStringLiteral("1e-400"),
                                 QStringLiteral("-"),
                                 QStringLiteral("."),
                                 QStringLiteral("-."),
                                 QStringLiteral("0x1"),
                                 QStringLiteral("0,5"),
                                 QStringLiteral("1.2.3"),
                                 QStringLiteral("--1"),
                                 QStringLiteral("abc"),
                                 QString(),
                                 QString::fromUtf8("\xef\xbc\x91"),
                                 QString::fromUtf8("\xd9\xa0.\xd9\xa5"),
                                 QString::fromUtf8("0\xc2\xa0"),
                                 QStringLiteral("0.75#0.25")};
    // The fixed seed makes each run build the same texts, so a failing one comes back.
    QRandomGenerator random(20);
    for (int t = 0; t < 3000; ++t) {
        QStringList elements;
        // From 0 to 11 elements, so empty texts and texts with an unpaired last element turn up
        // too.
        const int count = int(random.bounded(12));
        for (int e = 0; e < count; ++e) {
            // The value runs from -0.1 to just under 1.1, so some of these decimals fall outside
            // the unit square; they are written with 0 to 19 decimal places.
            if (random.bounded(3) == 0) // a plain decimal of random digits
                elements << QString::number(random.generateDouble() * 1.2 - 0.1, 'f',
                                            int(random.bounded(20)));
            else
                elements << numbers.at(int(random.bounded(numbers.size())));
        }
        const QString text = elements.join(QLatin1Char(';'));
        const std::vector<Spline::Coord> expected = plainCurveReading(text);
        QVERIFY2(identicalNodes(readCurveText(text).curve.nodes, expected), qPrintable(text));
        Spline spline;
        // A node already in the spline shows that fromString replaces the nodes instead of adding
        // to them.
        spline.nodes.push_back(Spline::Coord {0.5, 0.5});
        spline.fromString(text);
        QVERIFY2(identicalNodes(spline.nodes, expected), qPrintable(text));
    }
}

// The parts between '#' signs become curves up to the fourth, and the rest are only counted. An
// empty part is a curve without nodes, so the empty text still gives one curve.
void TestGradientText::gradientParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("curves");
    QTest::addColumn<int>("ignoredParts");
    QTest::addColumn<bool>("clean");

    QTest::newRow("empty text") << QString() << 1 << 0 << true;
    QTest::newRow("two empty curves") << QStringLiteral("#") << 2 << 0 << true;
    QTest::newRow("three curves") << QStringLiteral("0;0;1;1#0;0;1;1#0.5;1") << 3 << 0 << true;
    QTest::newRow("four curves, one dropping")
        << QStringLiteral("0;0#0;0#0;0#7;1") << 4 << 0 << false;
    // The closing '#' opens a sixth, empty part: 4 curves are kept and 2 parts ignored. Ignored
    // parts alone make the reading unclean, though each of the four curves reads without loss.
    QTest::newRow("six parts") << QStringLiteral("0;0#0;0#0;0#0;1#0;1#") << 4 << 2 << false;
    QTest::newRow("odd element in the third")
        << QStringLiteral("0;0#0;0#0;0;1#0;1") << 4 << 0 << false;
}

void TestGradientText::gradientParts()
{
    QFETCH(QString, text);
    QFETCH(int, curves);
    QFETCH(int, ignoredParts);
    QFETCH(bool, clean);

    const GradientTextReading reading = readGradientText(text);
    QCOMPARE(int(reading.curves.size()), curves);
    QCOMPARE(int(reading.ignoredParts), ignoredParts);
    QCOMPARE(reading.isClean(), clean);

    const QStringList parts = text.split(QLatin1Char('#'));
    // Both the HSV flag and the nodes differ from a default or empty result, so any channel or
    // flag that applyTo should leave alone would show a change.
    Gradient before(true);
    for (Spline &channel : before.channels)
        channel.nodes.push_back(Spline::Coord {0.25, 0.75});
    Gradient after = before;
    reading.applyTo(after);
    QVERIFY(after.isHsv);
    // Channels that the text has a curve for take it over, even an empty one; those beyond the
    // last curve keep their old nodes. With "#" channels 0 and 1 are emptied and 2 and 3 stay.
    for (int i = 0; i < 4; ++i) {
        if (i < curves) {
            QVERIFY(identicalNodes(reading.curves[std::size_t(i)].curve.nodes,
                                   plainCurveReading(parts.at(i))));
            QCOMPARE(after.channels[i], reading.curves[std::size_t(i)].curve);
        } else {
            QCOMPARE(after.channels[i], before.channels[i]);
        }
    }
}

// The curve text's numbers, written without QString::number for speed, are exactly what
// QString::number(v, 'g', 6) writes: at round numbers, ties of the sixth digit, every magnitude
// and the special values.
void TestGradientText::numbersWrittenAsQtWrites()
{
    // Includes the places where 'g' changes its notation: 1e-4 is written 0.0001 but 1e-5 as
    // 1e-05, and 999999.5 rounds up to a seventh digit and becomes 1e+06.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.5,
                                  0.1,
                                  1e-5,
                                  1e-4,
                                  123456.0,
                                  1234567.0,
                                  999999.5,
                                  0.1234565,
                                  2.5e-7,
                                  1e21,
                                  1e100,
                                  DBL_MIN,
                                  DBL_MAX,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    QRandomGenerator random(6);
    for (int i = 0; i < 20000; ++i) {
        const double mantissa = random.generateDouble() * 2.0 - 1.0;
        // The exponent runs from -1070 to 1023 and the mantissa is at most 1 in size, so the
        // product reaches down into the subnormal numbers but cannot overflow.
        values.push_back(std::ldexp(mantissa, int(random.bounded(-1070, 1024))));
        // Decimal ties and near-ties in [0, 1], as curve texts hold them.
        values.push_back(double(random.bounded(2000000)) / 2000000.0);
        // Steps of 5e-8 move the ties one decimal place on: 246913 / 20000000 = 0.01234565 has its
        // sixth significant digit followed by a 5, as 246913 / 2000000 = 0.1234565 has in the line
        // before.
        values.push_back(double(random.bounded(20000000)) / 20000000.0);
    }
    for (const double v : values) {
        // The leading x proves that the number is appended and the text already there is kept.
        QString appended = QStringLiteral("x");
        VorlaQtGui::Detail::appendCurveNumber(appended, v);
        const QString expected = QString::number(v, 'g', 6);
        if (appended != QLatin1Char('x') + expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2, Qt writes %3")
                                 .arg(v, 0, 'g', 17)
                                 .arg(appended.mid(1), expected)));
    }
}

// The guiless main starts a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestGradientText)
#include "tst_gradienttext.moc"
