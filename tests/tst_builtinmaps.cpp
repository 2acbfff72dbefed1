// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The built-in colour maps: the published tables as they are, the grey linear in L*, Moreland's
// cool-warm against matplotlib's (Debian's python3-matplotlib, coolwarm, which is Moreland's
// table), and what the analysis says of each.
#include <vorlaqtgui/builtinmaps.h>
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/mapanalysis.h>

#include <QtTest>

#include <cmath>
#include <set>

using namespace VorlaQtGui;

namespace {

// The map's table of n entries in whole 8-bit components, as a file or a screen would hold it.
std::vector<ColorRgba> table(const ColorMap &map, int n)
{
    std::vector<ColorRgba> out;
    for (const ColorRgba &c : colorTable(map, n))
        out.push_back(ColorRgba::fromArgb(c.toArgb()));
    return out;
}

} // namespace

class TestBuiltinMaps : public QObject
{
    Q_OBJECT

private slots:
    void list();
    void publishedTables_data();
    void publishedTables();
    void lightnessGrey();
    void coolWarm_data();
    void coolWarm();
    void perceptual();
};

void TestBuiltinMaps::list()
{
    QStringList names;
    std::set<QString> seen;
    for (const BuiltinMap &m : builtinMaps()) {
        names << m.name;
        QVERIFY(seen.insert(m.name).second);
        QCOMPARE(m.map.name, m.title);
        QVERIFY(!m.map.segments.empty());
        QCOMPARE(findBuiltinMap(m.name), &m);
    }
    QCOMPARE(names,
             QStringList({QStringLiteral("viridis"), QStringLiteral("magma"),
                          QStringLiteral("inferno"), QStringLiteral("plasma"),
                          QStringLiteral("grey-lightness"), QStringLiteral("cool-warm")}));
    QCOMPARE(findBuiltinMap(QStringLiteral("jet")), nullptr);
    QCOMPARE(findBuiltinMap(QStringLiteral("cool-warm"))->kind, BuiltinMap::Kind::Diverging);
}

void TestBuiltinMaps::publishedTables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    // First, a middle and last rows of matplotlib's _cm_listed.py.
    QTest::newRow("viridis 0") << "viridis" << 0 << 0.267004 << 0.004874 << 0.329415;
    QTest::newRow("viridis 255") << "viridis" << 255 << 0.993248 << 0.906157 << 0.143936;
    QTest::newRow("magma 0") << "magma" << 0 << 0.001462 << 0.000466 << 0.013866;
    QTest::newRow("inferno 0") << "inferno" << 0 << 0.001462 << 0.000466 << 0.013866;
    QTest::newRow("plasma 0") << "plasma" << 0 << 0.050383 << 0.029803 << 0.527975;
}

void TestBuiltinMaps::publishedTables()
{
    QFETCH(QString, name);
    QFETCH(int, entry);
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    const ColorRgba c = colorTable(findBuiltinMap(name)->map, 256)[std::size_t(entry)];
    QCOMPARE(c.r, r);
    QCOMPARE(c.g, g);
    QCOMPARE(c.b, b);
}

void TestBuiltinMaps::lightnessGrey()
{
    const MapAnalysis a
        = analyzeColorTable(table(findBuiltinMap(QStringLiteral("grey-lightness"))->map, 256));
    for (int i = 0; i < 256; ++i) {
        const ColorTriple &lab = a.cielab[std::size_t(i)];
        // Within the L* of half an 8-bit step of a grey (at most 0.45 near black).
        QVERIFY2(std::fabs(lab[0] - 100.0 * i / 255) < 0.5, qPrintable(QString::number(i)));
        QVERIFY(std::fabs(lab[1]) < 1e-3 && std::fabs(lab[2]) < 1e-3);
    }
    QVERIFY(a.summary.lightnessMonotonic);
}

void TestBuiltinMaps::coolWarm_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("b");
    // matplotlib.colormaps["coolwarm"](p)[:3] * 255.
    QTest::newRow("0") << 0.0 << 58.6 << 76.2 << 192.2;
    QTest::newRow("0.125") << 0.125 << 97.8 << 130.1 << 234.0;
    QTest::newRow("0.25") << 0.25 << 141.3 << 176.0 << 253.9;
    QTest::newRow("0.375") << 0.375 << 184.6 << 207.8 << 248.8;
    QTest::newRow("0.5") << 0.5 << 221.2 << 220.4 << 220.0;
    QTest::newRow("0.625") << 0.625 << 244.7 << 195.6 << 171.9;
    QTest::newRow("0.75") << 0.75 << 243.9 << 152.5 << 121.7;
    QTest::newRow("0.875") << 0.875 << 220.7 << 94.6 << 75.4;
}

void TestBuiltinMaps::coolWarm()
{
    QFETCH(double, position);
    QFETCH(double, r);
    QFETCH(double, g);
    QFETCH(double, b);
    const ColorRgba c = findBuiltinMap(QStringLiteral("cool-warm"))->map.colorAt(position);
    const double worst
        = std::max({std::fabs(c.r * 255 - r), std::fabs(c.g * 255 - g), std::fabs(c.b * 255 - b)});
    QVERIFY2(worst <= 2.5,
             qPrintable(QStringLiteral("%1 %2 %3").arg(c.r * 255).arg(c.g * 255).arg(c.b * 255)));
}

// The sequential maps run one way in L* without dead stretches; the diverging one rises to its
// middle and falls after it.
void TestBuiltinMaps::perceptual()
{
    for (const BuiltinMap &m : builtinMaps()) {
        const MapAnalysis a = analyzeColorTable(table(m.map, 64));
        if (m.kind == BuiltinMap::Kind::Sequential) {
            QVERIFY2(a.summary.lightnessMonotonic, qPrintable(m.name));
        } else {
            QCOMPARE(int(a.summary.lightnessTurns.size()), 1);
            QVERIFY(std::fabs(a.summary.lightnessTurns[0].from - 0.5) < 0.02);
        }
        QVERIFY2(a.summary.equalRuns.empty(), qPrintable(m.name));
    }
}

QTEST_MAIN(TestBuiltinMaps)
#include "tst_builtinmaps.moc"
