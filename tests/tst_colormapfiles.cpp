// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Real colour maps that nobody here wrote (GMT's tables, GIMP's gradients, matplotlib's maps
// written as CSV by matplotlib itself) and this repository's own fixtures of the other formats:
// each file reads, its sampled colours fit into gradient curves within 0.5 / 255, and the fitted
// gradient written back in the file's own format reads again as the same colours within 1 / 255.

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/colormapfit.h>
#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortable.h>

#include <QtTest>

#include <cmath>

using namespace VorlaQtGui;

namespace {

double maxDifference(const std::vector<ColorRgba> &x, const std::vector<ColorRgba> &y, bool alpha)
{
    double worst = x.size() == y.size() ? 0 : 1e9;
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        worst = std::max(worst, std::max(std::fabs(x[i].r - y[i].r), std::fabs(x[i].g - y[i].g)));
        worst = std::max(worst, std::fabs(x[i].b - y[i].b));
        if (alpha)
            worst = std::max(worst, std::fabs(x[i].a - y[i].a));
    }
    return worst;
}

QString matplotlibDir()
{
    return QString::fromLocal8Bit(qgetenv("VORLAQTGUI_MATPLOTLIB_CSV"));
}

} // namespace

class TestColorMapFiles : public QObject
{
    Q_OBJECT
private slots:
    void realFiles_data();
    void realFiles();
    void gmtAgreesWithMatplotlib();
    void hueWrapBetweenEntries_data();
    void hueWrapBetweenEntries();
    void hsvNodesNearRgb_data();
    void hsvNodesNearRgb();
};

void TestColorMapFiles::realFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("map"); // empty: every map of the file
    QTest::addColumn<bool>("hsv");
    const QString gmt = QStringLiteral("/usr/share/gmt/cpt/");
    // Smooth and banded tables, HSV tables (one a whole turn of hue), named colours, jumps,
    // and tables of many slices from other collections.
    for (const char *f :
         {"gmt/haxby", "gmt/earth", "gmt/globe", "gmt/topo", "gmt/cyclic", "gmt/dem3", "gmt/gray",
          "gmt/seis", "gmt/ibcso", "gmt/gebco", "gmt/nighttime", "SCM/batlow", "cmocean/phase",
          "matplotlib/viridis", "cpt-city/cubhelix"})
        QTest::newRow(f) << gmt + QLatin1String(f) + QLatin1String(".cpt") << QString() << false;
    // Tables whose reading was not GMT's: X11 shades by name (dem3), master tables of an
    // uneven default range about their hinge, and categorical tables of flat steps.
    for (const char *f :
         {"gmt/sealand", "gmt/etopo1", "gmt/categorical", "gmt/paired", "SCM/batlowS", "SCM/romaO"})
        QTest::newRow(f) << gmt + QLatin1String(f) + QLatin1String(".cpt") << QString() << false;
    QTest::newRow("gmt/topo in HSV") << gmt + QStringLiteral("gmt/topo.cpt") << QString() << true;
    QTest::newRow("gmt/cyclic in HSV")
        << gmt + QStringLiteral("gmt/cyclic.cpt") << QString() << true;
    // HSV fits that ended a hair outside the tolerance before their last entries were pinned.
    for (const char *f : {"gmt/wysiwyg", "gmt/gebco", "matlab/hot"})
        QTest::newRow(qPrintable(QLatin1String(f) + QStringLiteral(" in HSV")))
            << gmt + QLatin1String(f) + QLatin1String(".cpt") << QString() << true;
    const QString gimp = QStringLiteral("/usr/share/gimp/2.0/gradients/");
    // Every blending function and colouring GIMP has, transparency and many segments.
    for (const char *f :
         {"Default", "Golden", "Full_saturation_spectrum_CCW", "Full_saturation_spectrum_CW",
          "Flare_Rays_Size_1", "Tube_Red", "Crown_molding", "Abstract_1", "Blinds", "Sunrise",
          "Burning_Transparency", "Four_bars", "Caribbean_Blues", "Metallic_Something"})
        QTest::newRow(f) << gimp + QLatin1String(f) + QLatin1String(".ggr") << QString() << false;
    QTest::newRow("Full_saturation_spectrum_CCW in HSV")
        << gimp + QStringLiteral("Full_saturation_spectrum_CCW.ggr") << QString() << true;
    QTest::newRow("Flare_Glow_Radial_2 in HSV")
        << gimp + QStringLiteral("Flare_Glow_Radial_2.ggr") << QString() << true;
    const QString mpl = matplotlibDir() + QLatin1Char('/');
    for (const char *f :
         {"viridis", "twilight", "jet", "cividis", "tab10", "RdBu", "gist_earth", "hsv"})
        QTest::newRow(qPrintable(QStringLiteral("matplotlib ") + QLatin1String(f)))
            << mpl + QLatin1String(f) + QLatin1String(".csv") << QString() << false;
    QTest::newRow("matplotlib viridis in HSV")
        << mpl + QStringLiteral("viridis.csv") << QString() << true;
    QTest::newRow("presets.json") << QFINDTESTDATA("data/colormaps/presets.json") << QString()
                                  << false;
    QTest::newRow("presets.json in HSV") << QFINDTESTDATA("data/colormaps/presets.json")
                                         << QStringLiteral("Hue sweep (HSV)") << true;
    // ParaView's rainbow presets, without the hue wrap, and an indexed preset.
    QTest::newRow("rainbow.json") << QFINDTESTDATA("data/colormaps/rainbow.json") << QString()
                                  << false;
    QTest::newRow("rainbow.json in HSV") << QFINDTESTDATA("data/colormaps/rainbow.json")
                                         << QStringLiteral("Blue to Red Rainbow") << true;
    // GIMP's single-point rules.
    for (const char *f : {"step-middle", "middle-left", "middle-right", "zero-width-end"})
        QTest::newRow(f) << QFINDTESTDATA(QStringLiteral("data/colormaps/points/")
                                          + QLatin1String(f) + QLatin1String(".ggr"))
                         << QString() << false;
    QTest::newRow("stops.svg") << QFINDTESTDATA("data/colormaps/stops.svg") << QString() << false;
    QTest::newRow("ramp-text.lut")
        << QFINDTESTDATA("data/colormaps/ramp-text.lut") << QString() << false;
    QTest::newRow("ramp-raw.lut") << QFINDTESTDATA("data/colormaps/ramp-raw.lut") << QString()
                                  << false;
}

void TestColorMapFiles::realFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, map);
    QFETCH(bool, hsv);
    QVERIFY2(
        QFileInfo::exists(path),
        qPrintable(path + QStringLiteral(" is missing (bash scripts/deps.sh test installs it)")));
    const ColorMapFile file = readColorMapFile(path);
    QVERIFY2(file.ok(), qPrintable(file.error));
    QVERIFY(!file.maps.empty());
    const ColorMapFormat format = *colorMapFormatForPath(path);
    const int n = 256;
    for (const ColorMap &m : file.maps) {
        if (!map.isEmpty() && m.name != map)
            continue;
        const bool alpha = m.hasAlpha();
        const std::vector<ColorRgba> samples = colorTable(m, n);
        GradientFitOptions options;
        options.hsv = hsv;
        const GradientFit fit = fitGradient(samples, alpha, options);
        QVERIFY2(fit.withinTolerance && fit.maxError <= 0.5 / 255 + 1e-9,
                 qPrintable(QStringLiteral("%1: %2 / 255").arg(m.name).arg(fit.maxError * 255)));
        const QByteArray written = writeGradient(fit.gradient, format, n, alpha, m.name);
        const ColorMapFile back = readColorMaps(written, format, QStringLiteral("written"));
        QVERIFY2(back.ok(), qPrintable(back.error));
        QCOMPARE(int(back.maps.size()), 1);
        const bool keepsAlpha = alpha && format != ColorMapFormat::ImageJLut;
        const double again = maxDifference(colorTable(back.maps[0], n), samples, keepsAlpha);
        QVERIFY2(again <= 1.0 / 255 + 1e-9,
                 qPrintable(QStringLiteral("%1: read back %2 / 255").arg(m.name).arg(again * 255)));
        // For the notes: the error and the node count of each map.
        qInfo("fit %s | %s | %s | nodes %d | error %.3f/255 | table %.3f/255 | again %.3f/255",
              qPrintable(QFileInfo(path).fileName()), qPrintable(m.name), hsv ? "hsv" : "rgb",
              fit.nodeCount, fit.maxError * 255, fit.tableError * 255, again * 255);
    }
}

void TestColorMapFiles::gmtAgreesWithMatplotlib()
{
    // GMT ships matplotlib's viridis as a table of 256 slices: read at 256 entries it gives
    // matplotlib's own colours within rounding to whole components.
    const ColorMapFile gmt
        = readColorMapFile(QStringLiteral("/usr/share/gmt/cpt/matplotlib/viridis.cpt"));
    const ColorMapFile mpl = readColorMapFile(matplotlibDir() + QStringLiteral("/viridis.csv"));
    QVERIFY2(gmt.ok(), qPrintable(gmt.error));
    QVERIFY2(mpl.ok(), qPrintable(mpl.error));
    const double d
        = maxDifference(colorTable(gmt.maps[0], 256), colorTable(mpl.maps[0], 256), false);
    QVERIFY2(d <= 0.5 / 255 + 1e-9, qPrintable(QString::number(d * 255)));
}

void TestColorMapFiles::hueWrapBetweenEntries_data()
{
    QTest::addColumn<QString>("path");
    // GIMP gradients whose hue runs through red between their last two entries at 256.
    const QString gimp = QStringLiteral("/usr/share/gimp/2.0/gradients/");
    for (const char *f : {"Burning_Paper", "Burning_Transparency"})
        QTest::newRow(f) << gimp + QLatin1String(f) + QLatin1String(".ggr");
}

void TestColorMapFiles::hueWrapBetweenEntries()
{
    // Fitted in the HSV model, the colour table of the fit (whose pixels lie a little beside
    // the entries) stays within one step of the map there too.
    QFETCH(QString, path);
    const ColorMapFile file = readColorMapFile(path);
    QVERIFY2(file.ok(), qPrintable(file.error));
    const int n = 256;
    const ColorMap &m = file.maps.front();
    const std::vector<ColorRgba> samples = colorTable(m, n);
    GradientFitOptions options;
    options.hsv = true;
    const GradientFit fit = fitGradient(samples, m.hasAlpha(), options);
    QVERIFY2(fit.withinTolerance, qPrintable(QString::number(fit.maxError * 255)));
    const double table
        = tableDifference(colorTable(fit.gradient, n, m.hasAlpha()), samples, m.hasAlpha());
    QVERIFY2(table <= 1.0 / 255 + 1e-9, qPrintable(QString::number(table * 255)));
}

void TestColorMapFiles::hsvNodesNearRgb_data()
{
    QTest::addColumn<QString>("path");
    // Tables of few slices whose HSV fits used to pin nearly every entry in all three channels
    // (gebco, no_green, hot), others of GMT's, rounded tables of 256 slices (the perceptual
    // maps), and GIMP gradients of smooth blends, hue sweeps and many segments. Then maps whose
    // curves within boxes of hue, saturation and lightness had more than twice the RGB fit's
    // nodes (RGB blends of distant colours, rounded tables of 256 slices) until the curves were
    // pruned one channel at a time with the other two held.
    const QString gmt = QStringLiteral("/usr/share/gmt/cpt/");
    for (const char *f :
         {"gmt/gebco", "gmt/no_green", "matlab/hot", "gmt/wysiwyg", "gmt/topo", "gmt/globe",
          "gmt/haxby", "SCM/lajolla", "SCM/batlow", "matplotlib/inferno", "cmocean/thermal",
          "SCM/brocO", "SCM/cork", "SCM/oleron", "cmocean/ice", "gmt/drywet", "gmt/split",
          "gmt/seis", "matplotlib/viridis"})
        QTest::newRow(f) << gmt + QLatin1String(f) + QLatin1String(".cpt");
    const QString gimp = QStringLiteral("/usr/share/gimp/2.0/gradients/");
    for (const char *f :
         {"Golden", "Flare_Glow_Radial_2", "Burning_Paper", "Full_saturation_spectrum_CCW",
          "Pastels", "Sunrise", "Tropical_Colors", "Abstract_2", "Abstract_3"})
        QTest::newRow(f) << gimp + QLatin1String(f) + QLatin1String(".ggr");
    for (const char *f : {"RdBu", "gist_earth"})
        QTest::newRow(qPrintable(QStringLiteral("matplotlib ") + QLatin1String(f)))
            << matplotlibDir() + QLatin1Char('/') + QLatin1String(f) + QLatin1String(".csv");
}

void TestColorMapFiles::hsvNodesNearRgb()
{
    // At 1024 entries within 0.5 / 255, the HSV fit of a real map is within its tolerance with
    // at most twice the nodes of the RGB fit of the same map, and 8 more.
    QFETCH(QString, path);
    const ColorMapFile file = readColorMapFile(path);
    QVERIFY2(file.ok(), qPrintable(file.error));
    const ColorMap &m = file.maps.front();
    const std::vector<ColorRgba> samples = colorTable(m, 1024);
    GradientFitOptions options;
    const GradientFit rgb = fitGradient(samples, m.hasAlpha(), options);
    options.hsv = true;
    const GradientFit hsv = fitGradient(samples, m.hasAlpha(), options);
    QVERIFY(rgb.withinTolerance);
    QVERIFY2(hsv.withinTolerance, qPrintable(QString::number(hsv.maxError * 255)));
    QVERIFY2(
        hsv.nodeCount <= 2 * rgb.nodeCount + 8,
        qPrintable(QStringLiteral("HSV %1 nodes, RGB %2").arg(hsv.nodeCount).arg(rgb.nodeCount)));
}

QTEST_APPLESS_MAIN(TestColorMapFiles)
#include "tst_colormapfiles.moc"
