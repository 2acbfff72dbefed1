// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The dotted curves that the paint sets straight into its frame against QPainter's polylines with
// the curves' pen.

#include "painttestsupport.h"

#include "dottedcurve_p.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QTest>
#include <QVector>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <vector>

class tst_DottedCurve : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dottedCurveMatchesPainter_data();
    void dottedCurveMatchesPainter();
};

void tst_DottedCurve::dottedCurveMatchesPainter_data()
{
    QTest::addColumn<QVector<int>>("rows");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("height"); // of the test image, 10 columns wider than the polyline
    QTest::addColumn<bool>("direct"); // set directly rather than left to the painter

    // A polyline through the given steps (rows per column) from row start.
    const auto steps = [](int start, std::initializer_list<int> list) {
        QVector<int> rows = {start};
        for (const int step : list)
            rows.append(rows.back() + step);
        return rows;
    };
    // Random walks: mostly small steps, with a jump of up to maxJump rows one step in ten.
    const auto walk = [](unsigned seed, int n, int maxJump, int height) {
        std::mt19937 rng(seed);
        QVector<int> rows = {height / 2};
        for (int i = 1; i < n; ++i) {
            const int jump = rng() % 10 == 0 ? int(rng() % unsigned(2 * maxJump + 1)) - maxJump
                                             : int(rng() % 7) - 3;
            rows.append(std::clamp(rows.back() + jump, 0, height - 2));
        }
        return rows;
    };

    QTest::newRow("one point") << QVector<int> {5} << 3 << 40 << true;
    QTest::newRow("two points") << QVector<int> {5, 5} << 3 << 40 << true;
    QTest::newRow("every pair of unit steps")
        << steps(20, {0, 0, 1, 1, -1, -1, 0, 1, 0, -1, 1, -1, 0}) << 3 << 40 << true;
    QTest::newRow("descents and rises") << steps(5, {2, 3, 7, -2, -3, -9, 4, 4}) << 3 << 40 << true;
    QTest::newRow("flat after a steep descent") << steps(5, {4, 0, 5, 0, 11, 0}) << 3 << 40 << true;
    QTest::newRow("valleys of every kind")
        << steps(30, {2, -1, 2, -2, 1, -1, 1, -2, 0, -1, 0, -3, 0, -5, 5, -5, 4, -6, 6, -4}) << 3
        << 60 << true;
    QTest::newRow("valley after a rise")
        << steps(30, {-3, 0, -3, -2, 1, -2, -2, 0, 0, -4}) << 3 << 40 << true;
    QTest::newRow("final rise of two after a descent") << steps(10, {3, -2}) << 3 << 40 << true;
    QTest::newRow("final rise of two after a diagonal") << steps(10, {1, -2}) << 3 << 40 << true;
    // Long steps whose 16.16 stepping ends short of, on, or just past a column.
    QTest::newRow("long descent, last segment") << steps(5, {220}) << 3 << 240 << true;
    QTest::newRow("descent of 385 rows, last segment") << steps(5, {385}) << 3 << 400 << true;
    QTest::newRow("deep valley, long rise") << steps(10, {290, -279}) << 3 << 320 << true;
    QTest::newRow("valley, rise of 511 rows") << steps(10, {520, -511}) << 3 << 540 << true;
    QTest::newRow("valley, rise of 330 rows") << steps(10, {340, -330}) << 3 << 360 << true;
    QTest::newRow("steps of up to 3000 rows")
        << steps(3005, {-3000, 2999, -1, 1, -2998, 3000}) << 3 << 3010 << true;
    QTest::newRow("steep to the top and bottom rows")
        << steps(20, {-20, 39, 0, -39, 39}) << 0 << 40 << true;
    QTest::newRow("last column of the image") << QVector<int> {3, 9, 4} << 10 << 40 << true;
    QTest::newRow("random walk, small jumps") << walk(7, 4000, 1, 40) << 2 << 40 << true;
    QTest::newRow("random walk, jumps of 30") << walk(8, 2000, 30, 80) << 2 << 80 << true;
    QTest::newRow("random walk, jumps of 600") << walk(9, 2000, 600, 700) << 2 << 700 << true;
    QTest::newRow("step of 3001 rows") << steps(3005, {-3001}) << 3 << 3010 << false;
    QTest::newRow("row above the image") << QVector<int> {0, -1, 0} << 3 << 40 << false;
    QTest::newRow("row below the image") << QVector<int> {39, 40} << 3 << 40 << false;
    QTest::newRow("valley's extra pixel below the image") << steps(30, {9, -9}) << 3 << 40 << false;
    QTest::newRow("column left of the image") << QVector<int> {5, 5, 5} << -1 << 40 << false;
    QTest::newRow("column right of the image") << QVector<int> {5, 5, 5} << 11 << 40 << false;
}

// The dotted curves set straight into the frame are the pixels the painter draws for the same
// polyline; polylines the rules do not cover are refused untouched.
void tst_DottedCurve::dottedCurveMatchesPainter()
{
    QFETCH(QVector<int>, rows);
    QFETCH(int, left);
    QFETCH(int, height);
    QFETCH(bool, direct);
    const int n = int(rows.size());
    QImage painted(n + 10, height, QImage::Format_RGB32);
    painted.fill(0xFF808080u);
    QImage set = painted;
    const QImage untouched = painted;
    {
        QPainter painter(&painted);
        painter.setPen(VorlaQtGui::Detail::curvePen());
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QBrush(Qt::black, Qt::SolidPattern));
        std::vector<QPoint> points;
        for (int i = 0; i < n; ++i)
            points.emplace_back(left + i, rows[i]);
        painter.drawPolyline(points.data(), n);
    }
    QCOMPARE(VorlaQtGui::Detail::setDottedCurve(set, left, rows.constData(), n), direct);
    const QString fault = difference(set, direct ? painted : untouched);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_DottedCurve)
#include "tst_dottedcurve.moc"
