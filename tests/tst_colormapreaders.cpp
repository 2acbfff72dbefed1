// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The readers draw each format's maps as the format's own tool draws them. Every expected value
// here was read from the real tool: GMT 6.4 (gmt makecpt ... -Fr), GIMP 2.10
// (gimp-gradient-get-custom-samples) and ParaView's published presets.

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradient.h>

#include <QtTest>

#include <cmath>

using namespace VorlaQtGui;

Q_DECLARE_METATYPE(ColorRgba)

namespace {

ColorRgba rgb255(double r, double g, double b, double a = 1)
{
    return ColorRgba {r / 255, g / 255, b / 255, a};
}

double maxDifference(const ColorRgba &x, const ColorRgba &y)
{
    return std::max(std::max(std::fabs(x.r - y.r), std::fabs(x.g - y.g)),
                    std::max(std::fabs(x.b - y.b), std::fabs(x.a - y.a)));
}

QString describe(const ColorRgba &c)
{
    return QStringLiteral("(%1, %2, %3, %4) / 255")
        .arg(c.r * 255)
        .arg(c.g * 255)
        .arg(c.b * 255)
        .arg(c.a * 255);
}

ColorMap readOne(const QByteArray &data, ColorMapFormat format)
{
    const ColorMapFile f = readColorMaps(data, format, QStringLiteral("test"));
    if (!f.ok() || f.maps.empty())
        qWarning("%s", qPrintable(f.error));
    return f.ok() && !f.maps.empty() ? f.maps.front() : ColorMap();
}

} // namespace

class TestColorMapReaders : public QObject
{
    Q_OBJECT
private slots:
    void gmtColours_data();
    void gmtColours();
    void gmtMasterRanges_data();
    void gmtMasterRanges();
    void gmtCategorical();
    void gmtDem3AsGmtDrawsIt();
    void gimpBlends_data();
    void gimpBlends();
    void gimpPointRules_data();
    void gimpPointRules();
    void paraViewHsv_data();
    void paraViewHsv();
    void paraViewIndexed();
    void steps_data();
    void steps();
};

void TestColorMapReaders::gmtColours_data()
{
    // A table of one slice; the colour at a position, as GMT gives it.
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<double>("position");
    QTest::addColumn<ColorRgba>("expected");
    // X11 names: numbered shades as X11 lists them, not scaled from the base colour; names
    // that only X11 (not SVG) knows; case does not matter.
    QTest::newRow("brown1") << QByteArray("0 brown1 1 brown1\n") << 0.5 << rgb255(255, 64, 64);
    QTest::newRow("darkorange3") << QByteArray("0 darkorange3 1 white\n") << 0.0
                                 << rgb255(205, 102, 0);
    QTest::newRow("bisque2") << QByteArray("0 bisque2 1 white\n") << 0.0 << rgb255(238, 213, 183);
    QTest::newRow("navyblue") << QByteArray("0 navyblue 1 white\n") << 0.0 << rgb255(0, 0, 128);
    QTest::newRow("gray50") << QByteArray("0 gray50 1 white\n") << 0.0 << rgb255(127, 127, 127);
    QTest::newRow("grey50") << QByteArray("0 grey50 1 white\n") << 0.0 << rgb255(127, 127, 127);
    QTest::newRow("violetred") << QByteArray("0 violetred 1 white\n") << 0.0
                               << rgb255(208, 32, 144);
    QTest::newRow("lightgoldenrod")
        << QByteArray("0 lightgoldenrod 1 white\n") << 0.0 << rgb255(238, 221, 130);
    QTest::newRow("X11 gray, not SVG's")
        << QByteArray("0 gray 1 white\n") << 0.0 << rgb255(190, 190, 190);
    QTest::newRow("Brown1 in capitals")
        << QByteArray("0 Brown1 1 white\n") << 0.0 << rgb255(255, 64, 64);
    // c/m/y/k: red (1 - c)(1 - k) and so on, and the colours between run in RGB.
    QTest::newRow("cmyk 20/40/60/10")
        << QByteArray("0 20/40/60/10 1 white\n") << 0.0 << rgb255(183.6, 137.7, 91.8);
    QTest::newRow("cmyk 33/66/99/25")
        << QByteArray("0 33/66/99/25 1 white\n") << 0.0 << rgb255(128.14, 65.025, 1.9125);
    QTest::newRow("cmyk 1/2/3/4") << QByteArray("0 1/2/3/4 1 white\n") << 0.0
                                  << rgb255(242.3520, 239.9040, 237.4560);
    QTest::newRow("cmyk between, at a quarter")
        << QByteArray("1 20/40/60/10 2 33/66/99/25\n") << 0.25 << rgb255(169.73, 119.53, 69.328);
    // "-": as the first colour the slice is not painted (transparent white here, white in GMT's
    // raster output); as the second it repeats the first.
    QTest::newRow("skipped slice") << QByteArray("0 - 1 blue\n") << 0.5 << rgb255(255, 255, 255, 0);
    QTest::newRow("second colour -") << QByteArray("0 green 1 -\n") << 0.75 << rgb255(0, 255, 0);
}

void TestColorMapReaders::gmtColours()
{
    QFETCH(QByteArray, table);
    QFETCH(double, position);
    QFETCH(ColorRgba, expected);
    const ColorMap m = readOne(table, ColorMapFormat::Cpt);
    QVERIFY(!m.segments.empty());
    const ColorRgba got = m.colorAt(position);
    // GMT prints its colours with five significant digits.
    QVERIFY2(maxDifference(got, expected) < 0.006 / 255, qPrintable(describe(got)));
}

void TestColorMapReaders::gmtMasterRanges_data()
{
    // A master table's z stretched to its "# RANGE" as GMT stretches it by default (read back
    // through gmt makecpt -C file): lower and upper are the range, and z 0 of a hinged table
    // sits at the range's 0.
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("position");
    QTest::addColumn<ColorRgba>("expected");
    const QByteArray hinged("# HARD_HINGE\n# RANGE = -6000/3000\n-1 black 0 white\n0 red 1 blue\n");
    QTest::newRow("hinge, at 0") << hinged << -6000.0 << 3000.0 << 6000.0 / 9000
                                 << rgb255(255, 0, 0);
    QTest::newRow("hinge, half way below")
        << hinged << -6000.0 << 3000.0 << 3000.0 / 9000 << rgb255(127.5, 127.5, 127.5);
    QTest::newRow("hinge, half way above")
        << hinged << -6000.0 << 3000.0 << 7500.0 / 9000 << rgb255(127.5, 0, 127.5);
    QTest::newRow("soft hinge") << QByteArray(
        "# SOFT_HINGE\n# RANGE = -100/300\n-1 black 0 white\n0 red 1 blue\n")
                                << -100.0 << 300.0 << 0.25 << rgb255(255, 0, 0);
    QTest::newRow("no hinge") << QByteArray("# RANGE = -7000/0\n0 black 0.5 white\n0.5 red 1 red\n")
                              << -7000.0 << 0.0 << 0.25 << rgb255(127.5, 127.5, 127.5);
    QTest::newRow("no range") << QByteArray("# HARD_HINGE\n-1 black 0 white\n0 red 1 blue\n")
                              << -1.0 << 1.0 << 0.5 << rgb255(255, 0, 0);
}

void TestColorMapReaders::gmtMasterRanges()
{
    QFETCH(QByteArray, table);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, position);
    QFETCH(ColorRgba, expected);
    const ColorMap m = readOne(table, ColorMapFormat::Cpt);
    QCOMPARE(m.lower, lower);
    QCOMPARE(m.upper, upper);
    const ColorRgba got = m.colorAt(position);
    QVERIFY2(maxDifference(got, expected) < 1e-9, qPrintable(describe(got)));
}

void TestColorMapReaders::gmtCategorical()
{
    // One key and one colour per line: one flat colour per key, true jumps between them, key k
    // at the value k; labels and B/F/N lines as in any table.
    const ColorMap m = readOne("# COLOR_MODEL = RGB\n0 green ;grass\n1 blue\n2 255/153/238\nB -\n",
                               ColorMapFormat::Cpt);
    QCOMPARE(m.lower, -0.5);
    QCOMPARE(m.upper, 2.5);
    const struct
    {
        double position;
        ColorRgba colour;
    } points[] = {{0, rgb255(0, 255, 0)},       {1 / 3.0 - 1e-9, rgb255(0, 255, 0)},
                  {1 / 3.0, rgb255(0, 0, 255)}, {0.5, rgb255(0, 0, 255)},
                  {0.9, rgb255(255, 153, 238)}, {1, rgb255(255, 153, 238)}};
    for (const auto &p : points)
        QVERIFY2(maxDifference(m.colorAt(p.position), p.colour) < 1e-12,
                 qPrintable(QString::number(p.position)));
    QVERIFY(m.below && m.below->a == 0);
    // GMT's own categorical tables.
    for (const char *path :
         {"/usr/share/gmt/cpt/gmt/categorical.cpt", "/usr/share/gmt/cpt/SCM/batlowS.cpt"}) {
        const ColorMapFile f = readColorMapFile(QString::fromLatin1(path));
        QVERIFY2(f.ok(), qPrintable(f.error));
        QVERIFY(f.maps.front().segments.size() > 2);
    }
}

void TestColorMapReaders::gmtDem3AsGmtDrawsIt()
{
    // gmt/dem3 names its colours (darkorange3, bisque2, ivory2...) over its default range
    // 0 to 6000: at these z its colours are GMT's own.
    const ColorMapFile f = readColorMapFile(QStringLiteral("/usr/share/gmt/cpt/gmt/dem3.cpt"));
    QVERIFY2(f.ok(), qPrintable(f.error));
    const ColorMap &m = f.maps.front();
    QCOMPARE(m.lower, 0.0);
    QCOMPARE(m.upper, 6000.0);
    const struct
    {
        double z;
        ColorRgba colour;
    } points[] = {{300, rgb255(108.6, 180.5, 119.6)},
                  {1200, rgb255(218.6, 167.6, 108)},
                  {2500, rgb255(172, 85.5, 9.5)},
                  {4100, rgb255(238, 215.5, 187.1)},
                  {5000, rgb255(238, 238, 224)}};
    for (const auto &p : points) {
        const ColorRgba got = m.colorAt(p.z / 6000);
        QVERIFY2(maxDifference(got, p.colour) < 0.01 / 255,
                 qPrintable(QStringLiteral("z %1: %2").arg(p.z).arg(describe(got))));
    }
}

void TestColorMapReaders::gimpBlends_data()
{
    // GIMP's rendering of one black-to-white segment with each blending function and middle,
    // at positions 0, 0.1, 0.3, 0.5, 0.7, 0.9 and 1.
    QTest::addColumn<int>("blend");
    QTest::addColumn<double>("middle");
    QTest::addColumn<QVector<double>>("grey");
    const struct
    {
        int blend;
        double middle;
        double grey[7];
    } rows[] = {
        {0, 0.3, {0, 0.1666666692, 0.5000000085, 0.6428571429, 0.7857142772, 0.9285714115, 1}},
        {0, 0, {0, 0.5500000007, 0.650000006, 0.75, 0.849999994, 0.9499999881, 1}},
        {0, 1, {0, 0.05000000075, 0.150000006, 0.25, 0.349999994, 0.4499999881, 0.5}},
        {1, 0.3, {0, 0.265633816, 0.5000000114, 0.6709528803, 0.8143673613, 0.941145228, 1}},
        {1, 0, {1, 1, 1, 1, 1, 1, 1}},
        {1, 1, {0, 0, 0, 0, 0, 0, 0}},
        {2, 0.3, {0, 0.06698730006, 0.5000000134, 0.7169418696, 0.8909157329, 0.9874639501, 1}},
        {2, 0, {0, 0.5782172337, 0.7269952582, 0.8535533906, 0.9455032578, 0.9938441674, 1}},
        {2, 1, {0, 0.006155829886, 0.05449674216, 0.1464466094, 0.2730047418, 0.421782749, 0.5}},
        {3, 0.3, {0, 0.5527708021, 0.8660254087, 0.9340497736, 0.9767710218, 0.9974457162, 1}},
        {3, 0, {0, 0.8930285554, 0.936749702, 0.9682458366, 0.9886859958, 0.9987492172, 1}},
        {3,
         1,
         {0, 0.3122499022, 0.5267826973, 0.6614378278, 0.7599342026, 0.8351646466, 0.8660254038}},
        {4, 0.3, {0, 0.01398670324, 0.1339746011, 0.2340139075, 0.3814104151, 0.6288462129, 1}},
        {4, 0, {0, 0.1648353461, 0.2400657974, 0.3385621722, 0.4732173027, 0.6877500638, 1}},
        {4,
         1,
         {0, 0.001250782265, 0.01131400424, 0.03175416345, 0.06325029801, 0.106971439,
          0.1339745962}},
        {5, 0.3, {0, 0, 1, 1, 1, 1, 1}},
        {5, 0, {1, 1, 1, 1, 1, 1, 1}},
        {5, 1, {0, 0, 0, 0, 0, 0, 1}},
    };
    const char *names[6] = {
        "linear", "curved", "sinusoidal", "spherical increasing", "spherical decreasing", "step"};
    for (const auto &r : rows) {
        QTest::addRow("%s, middle %g", names[r.blend], r.middle)
            << r.blend << r.middle << QVector<double>(std::begin(r.grey), std::end(r.grey));
    }
}

void TestColorMapReaders::gimpBlends()
{
    QFETCH(int, blend);
    QFETCH(double, middle);
    QFETCH(QVector<double>, grey);
    const QByteArray ggr = "GIMP Gradient\nName: t\n1\n0 " + QByteArray::number(middle)
        + " 1 0 0 0 1 1 1 1 1 " + QByteArray::number(blend) + " 0\n";
    const ColorMap m = readOne(ggr, ColorMapFormat::Ggr);
    const double positions[7] = {0, 0.1, 0.3, 0.5, 0.7, 0.9, 1};
    for (int i = 0; i < 7; ++i) {
        const ColorRgba got = m.colorAt(positions[i]);
        QVERIFY2(std::fabs(got.r - grey[i]) < 1e-6 && got.g == got.r && got.b == got.r,
                 qPrintable(QStringLiteral("at %1: %2, GIMP %3")
                                .arg(positions[i])
                                .arg(got.r, 0, 'g', 10)
                                .arg(grey[i], 0, 'g', 10)));
    }
}

void TestColorMapReaders::gimpPointRules_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("position");
    QTest::addColumn<ColorRgba>("expected");
    // A step segment at its exact middle shows its right colour.
    QTest::newRow("step at its middle")
        << QStringLiteral("step-middle.ggr") << 0.5 << rgb255(255, 255, 255);
    QTest::newRow("step before its middle")
        << QStringLiteral("step-middle.ggr") << 0.4999 << rgb255(0, 0, 0);
    // A middle on the left end: the left colour at the end itself, half way just after it.
    QTest::newRow("middle on the left end, at it")
        << QStringLiteral("middle-left.ggr") << 0.0 << rgb255(0, 0, 0);
    QTest::newRow("middle on the left end, after it")
        << QStringLiteral("middle-left.ggr") << 0.25 << rgb255(159.375, 159.375, 159.375);
    // A middle on the right end: half way at the end itself.
    QTest::newRow("middle on the right end, at it")
        << QStringLiteral("middle-right.ggr") << 1.0 << rgb255(127.5, 127.5, 127.5);
    // A zero-width last segment at 1 shows the colour half way through it; before 1 the
    // segment before it holds.
    QTest::newRow("zero-width end segment at 1")
        << QStringLiteral("zero-width-end.ggr") << 1.0 << rgb255(127.5, 0, 127.5);
    QTest::newRow("zero-width end segment, before 1")
        << QStringLiteral("zero-width-end.ggr") << 0.75 << rgb255(191.25, 191.25, 191.25);
}

void TestColorMapReaders::gimpPointRules()
{
    QFETCH(QString, file);
    QFETCH(double, position);
    QFETCH(ColorRgba, expected);
    const ColorMapFile f
        = readColorMapFile(QFINDTESTDATA(QStringLiteral("data/colormaps/points/") + file));
    QVERIFY2(f.ok(), qPrintable(f.error));
    const ColorRgba got = f.maps.front().colorAt(position);
    QVERIFY2(maxDifference(got, expected) < 1e-9, qPrintable(describe(got)));
}

void TestColorMapReaders::paraViewHsv_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<double>("position");
    QTest::addColumn<ColorRgba>("expected");
    // Without HSVWrap the hue runs straight between the two hues: blue, cyan, green, yellow,
    // red, as ParaView draws its rainbow presets.
    const QString blueToRed = QStringLiteral("Blue to Red Rainbow");
    QTest::newRow("blue to red at 0.5 is green") << blueToRed << 0.5 << rgb255(0, 255, 0);
    QTest::newRow("blue to red at 0.25 is cyan") << blueToRed << 0.25 << rgb255(0, 255, 255);
    QTest::newRow("blue to red at 2/15") << blueToRed << 2 / 15.0 << rgb255(0, 136, 255);
    QTest::newRow("red to blue at 0.75 is cyan")
        << QStringLiteral("Red to Blue Rainbow") << 0.75 << rgb255(0, 255, 255);
    // HSVWrap: the short way round, through magenta.
    QTest::newRow("the short way, at 0.5")
        << QStringLiteral("Blue to Red the short way") << 0.5 << rgb255(255, 0, 255);
}

void TestColorMapReaders::paraViewHsv()
{
    QFETCH(QString, preset);
    QFETCH(double, position);
    QFETCH(ColorRgba, expected);
    const ColorMapFile f = readColorMapFile(QFINDTESTDATA("data/colormaps/rainbow.json"));
    QVERIFY2(f.ok(), qPrintable(f.error));
    const ColorMap *m = f.find(preset);
    QVERIFY(m);
    const ColorRgba got = m->colorAt(position);
    QVERIFY2(maxDifference(got, expected) < 1e-9, qPrintable(describe(got)));
}

void TestColorMapReaders::paraViewIndexed()
{
    const ColorMapFile f = readColorMapFile(QFINDTESTDATA("data/colormaps/rainbow.json"));
    const ColorMap *m = f.find(QStringLiteral("Three categories"));
    QVERIFY(m);
    QCOMPARE(m->lower, -0.5);
    QCOMPARE(m->upper, 2.5);
    const std::vector<ColorRgba> entries = colorTable(*m, 7);
    const ColorRgba expected[7]
        = {rgb255(255, 0, 0), rgb255(255, 0, 0), rgb255(0, 255, 0), rgb255(0, 255, 0),
           rgb255(0, 0, 255), rgb255(0, 0, 255), rgb255(0, 0, 255)};
    for (int i = 0; i < 7; ++i)
        QVERIFY2(maxDifference(entries[std::size_t(i)], expected[i]) < 1e-12,
                 qPrintable(QString::number(i)));
}

void TestColorMapReaders::steps_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("entries");
    // Up to n (m - 1) = 25,000, the resolution of the colour table's own sampling.
    for (const int n : {1, 2, 9, 10, 20, 24, 64, 97})
        for (const int m : {2, 7, 256, 1024}) {
            if (n * (m - 1) <= 25000)
                QTest::addRow("%d steps at %d entries", n, m) << n << m;
        }
}

void TestColorMapReaders::steps()
{
    // The gradient of n flat steps and the map of them give entry i of an m-entry table the
    // colour floor(n i / (m - 1)), boundaries included, as a categorical map draws it.
    QFETCH(int, colours);
    QFETCH(int, entries);
    std::vector<ColorRgba> colors;
    for (int k = 0; k < colours; ++k)
        colors.push_back(rgb255((k * 97) % 256, (k * 53 + 40) % 256, (k * 31 + 200) % 256,
                                ((k * 71) % 256) / 255.0));
    for (const bool alpha : {false, true}) {
        const Gradient g = gradientFromSteps(colors, alpha);
        const std::vector<ColorRgba> table = colorTable(g, entries, alpha);
        const std::vector<ColorRgba> sampled = colorTable(ColorMap::fromSteps(colors), entries);
        for (int i = 0; i < entries; ++i) {
            const double x = double(i) / (entries - 1);
            const int k = std::min(int(std::floor(x * colours)), colours - 1);
            ColorRgba want = colors[std::size_t(k)];
            if (!alpha)
                want.a = 1;
            QVERIFY2(maxDifference(table[std::size_t(i)], want) < 1e-9,
                     qPrintable(QStringLiteral("table entry %1").arg(i)));
            QVERIFY2(maxDifference(sampled[std::size_t(i)], colors[std::size_t(k)]) < 1e-12,
                     qPrintable(QStringLiteral("map entry %1").arg(i)));
        }
    }
}

QTEST_APPLESS_MAIN(TestColorMapReaders)
#include "tst_colormapreaders.moc"
