// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The designer with other tools' colour maps: opened (the curves fitted to the map, a file of
// many maps choosing one by --map) and saved in every format, on the command line without a
// window and in the window, where the status bar reports the fit.

#include "colormapfiles.h"
#include "editortestsupport.h"
#include "lutexport.h"

#include <vorlaqtgui/colormapfit.h>
#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortable.h>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <cmath>

using namespace VorlaQtGui;

namespace {

double difference(const ColorMap &a, const ColorMap &b, int n)
{
    const std::vector<ColorRgba> x = colorTable(a, n), y = colorTable(b, n);
    double worst = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t k = std::size_t(i);
        worst = std::max({worst, std::fabs(x[k].r - y[k].r), std::fabs(x[k].g - y[k].g),
                          std::fabs(x[k].b - y[k].b)});
    }
    return worst;
}

const QString presets = QStringLiteral(SOURCE_DIR "/tests/data/colormaps/presets.json");
const QString gapTable = QStringLiteral(SOURCE_DIR "/tests/data/colormaps/gap.cpt");
const QString haxby = QStringLiteral("/usr/share/gmt/cpt/gmt/haxby.cpt");
const QString topo = QStringLiteral("/usr/share/gmt/cpt/gmt/topo.cpt");
// Dark blue to yellow, then a hard jump to blue and on to green.
const QString hardJump = QStringLiteral(SOURCE_DIR "/tests/data/colormaps/hard-jump.ggr");

// The rows of a look-up table's CSV text as pixels 0xAARRGGBB.
std::vector<unsigned int> csvPixels(const QByteArray &csv)
{
    std::vector<unsigned int> out;
    for (const QByteArray &line : csv.split('\n')) {
        const QList<QByteArray> f = line.split(',');
        if (f.size() != 5 || line.startsWith("index"))
            continue;
        out.push_back(f[4].toUInt() << 24 | f[1].toUInt() << 16 | f[2].toUInt() << 8
                      | f[3].toUInt());
    }
    return out;
}

// The map's own colours at n entries as opaque pixels.
std::vector<unsigned int> mapPixels(const ColorMap &map, int n)
{
    std::vector<unsigned int> out;
    for (ColorRgba c : colorTable(map, n)) {
        c.a = 1;
        out.push_back(c.toArgb());
    }
    return out;
}

} // namespace

class TestColorMapDesigner : public QObject
{
    Q_OBJECT
private slots:
    void headless_data();
    void headless();
    void refused_data();
    void refused();
    void window();
    void openDefault_data();
    void openDefault();
    void openDialogFit();
    void categoricalAsSteps();
    void windowChoosesOneOfMany_data();
    void windowChoosesOneOfMany();
    void formatLists();
    void lookUpTableOfOpenedMap_data();
    void lookUpTableOfOpenedMap();
    void openedMapSavedAsItself();
    void windowRoundTrip_data();
    void windowRoundTrip();
    void savingSaysWhatIsLost_data();
    void savingSaysWhatIsLost();

private:
    QTemporaryDir m_dir;
};

void TestColorMapDesigner::headless_data()
{
    // The arguments (OUT stands for the output file), the output's name, the map it must give
    // within 1 / 255 at 1024 entries (file and map name), and the output's range. The maps are
    // fitted within 0.5 / 255 at 1024 entries for that.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("map");
    QTest::newRow("preset to look-up table")
        << QStringList {QStringLiteral("--open"),       presets,
                        QStringLiteral("--map"),        QStringLiteral("Dusk (Lab)"),
                        QStringLiteral("--export-lut"), QStringLiteral("OUT"),
                        QStringLiteral("--entries"),    QStringLiteral("1024"),
                        QStringLiteral("--tolerance"),  QStringLiteral("0.5")}
        << QStringLiteral("dusk.csv") << presets << QStringLiteral("Dusk (Lab)");
    QTest::newRow("cpt to ggr")
        << QStringList {QStringLiteral("--open"),      haxby,
                        QStringLiteral("--save-as"),   QStringLiteral("OUT"),
                        QStringLiteral("--entries"),   QStringLiteral("1024"),
                        QStringLiteral("--tolerance"), QStringLiteral("0.5")}
        << QStringLiteral("haxby.ggr") << haxby << QString();
    QTest::newRow("cpt in HSV to json")
        << QStringList {QStringLiteral("--hsv"),       topo,
                        QStringLiteral("--save-as"),   QStringLiteral("OUT"),
                        QStringLiteral("--entries"),   QStringLiteral("1024"),
                        QStringLiteral("--tolerance"), QStringLiteral("0.5")}
        << QStringLiteral("topo.json") << topo << QString();
    QTest::newRow("preset to svg")
        << QStringList {QStringLiteral("--open"),      presets,
                        QStringLiteral("--map"),       QStringLiteral("Blue White Red (diverging)"),
                        QStringLiteral("--save-as"),   QStringLiteral("OUT"),
                        QStringLiteral("--entries"),   QStringLiteral("1024"),
                        QStringLiteral("--tolerance"), QStringLiteral("0.5")}
        << QStringLiteral("bwr.svg") << presets << QStringLiteral("Blue White Red (diverging)");
    QTest::newRow("format named for the output")
        << QStringList {QStringLiteral("--open"),      haxby,
                        QStringLiteral("--format"),    QStringLiteral("cpt"),
                        QStringLiteral("--save-as"),   QStringLiteral("OUT"),
                        QStringLiteral("--entries"),   QStringLiteral("1024"),
                        QStringLiteral("--tolerance"), QStringLiteral("0.5")}
        << QStringLiteral("haxby.table") << haxby << QString();
}

void TestColorMapDesigner::headless()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QString, source);
    QFETCH(QString, map);
    const QString out = m_dir.filePath(output);
    arguments.replaceInStrings(QStringLiteral("OUT"), out);
    const EditorRun run = runEditor(arguments, offscreenEnvironment(m_dir.path()));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const ColorMapFile written
        = readColorMapFile(out,
                           output.endsWith(QLatin1String(".table"))
                               ? std::optional<ColorMapFormat>(ColorMapFormat::Cpt)
                               : std::nullopt);
    QVERIFY2(written.ok(), qPrintable(written.error));
    const ColorMapFile original = readColorMapFile(source);
    const ColorMap *want = map.isEmpty() ? &original.maps.front() : original.find(map);
    QVERIFY(want);
    const double d = difference(written.maps.front(), *want, 1024);
    QVERIFY2(d <= 1.0 / 255 + 1e-9, qPrintable(QString::number(d * 255)));
    // Formats with a range keep the file's.
    if (output.endsWith(QLatin1String(".json")) || output.endsWith(QLatin1String(".table"))) {
        QCOMPARE(written.maps.front().lower, want->lower);
        QCOMPARE(written.maps.front().upper, want->upper);
    }
}

void TestColorMapDesigner::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString out = QStringLiteral("never-written.ggr");
    QTest::newRow("many maps, none chosen")
        << QStringList {QStringLiteral("--open"), presets, QStringLiteral("--save-as"), out}
        << QStringLiteral(
               "holds 6 maps; choose one with --map NAME: Blue White Red (diverging), Dusk");
    QTest::newRow("unknown map") << QStringList {QStringLiteral("--open"),
                                                 presets,
                                                 QStringLiteral("--map"),
                                                 QStringLiteral("Nope"),
                                                 QStringLiteral("--save-as"),
                                                 out}
                                 << QStringLiteral("holds no map named 'Nope'; it holds: Blue");
    QTest::newRow("unknown format")
        << QStringList {QStringLiteral("--open"), QStringLiteral("x.table"),
                        QStringLiteral("--format"), QStringLiteral("xyz")}
        << QStringLiteral("--format: unknown format 'xyz'");
    QTest::newRow("table with a gap")
        << QStringList {QStringLiteral("--open"), gapTable, QStringLiteral("--save-as"), out}
        << QStringLiteral("gap.cpt:3: a gap from z 1 to 2 between this slice and the one above");
    QTest::newRow("map without a colour map")
        << QStringList {QStringLiteral("--map"), QStringLiteral("a"), QStringLiteral("--save-as"),
                        out}
        << QStringLiteral("--map picks a map from a colour-map file");
    QTest::newRow("tolerance not a number")
        << QStringList {QStringLiteral("--open"),      haxby,
                        QStringLiteral("--tolerance"), QStringLiteral("fine"),
                        QStringLiteral("--save-as"),   out}
        << QStringLiteral("--tolerance: 'fine' is not a number of steps from 0.1 to 255");
    QTest::newRow("tolerance of nothing")
        << QStringList {QStringLiteral("--open"),      haxby,
                        QStringLiteral("--tolerance"), QStringLiteral("0"),
                        QStringLiteral("--save-as"),   out}
        << QStringLiteral("--tolerance: '0' is not a number of steps");
    QTest::newRow("tolerance without a file")
        << QStringList {QStringLiteral("--tolerance"), QStringLiteral("2"),
                        QStringLiteral("--save-as"), out}
        << QStringLiteral("--tolerance needs a colour-map file to open");
    QTest::newRow("one entry to fit")
        << QStringList {QStringLiteral("--open"),    haxby,
                        QStringLiteral("--entries"), QStringLiteral("1"),
                        QStringLiteral("--save-as"), out}
        << QStringLiteral("--entries: '1' is not a whole number from 2 to 65536");
}

void TestColorMapDesigner::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const EditorRun run = runEditor(arguments, offscreenEnvironment(m_dir.path()));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
    QVERIFY(!QFileInfo::exists(QStringLiteral("never-written.ggr")));
}

void TestColorMapDesigner::categoricalAsSteps()
{
    // A categorical table opens as its flat steps with true jumps: the colour table at any
    // size is the map's own, each jump four nodes per curve.
    const ColorMapFile file = readColorMapFile(QStringLiteral("/usr/share/gmt/cpt/gmt/paired.cpt"));
    QVERIFY2(file.ok(), qPrintable(file.error));
    const ColorMap &map = file.maps.front();
    const ColorMapImport imported = importColorMap(map, QStringLiteral("paired.cpt"), false);
    const Gradient &g = imported.source.document.gradient;
    const int keys = int(map.stepColors().size());
    QVERIFY(keys > 2);
    for (int k = 0; k < 3; ++k)
        QVERIFY(int(g.channels[k].nodes.size()) <= 4 * keys);
    for (const int n : {256, 1000})
        QVERIFY(tableDifference(colorTable(g, n, false), colorTable(map, n), false)
                <= 0.5 / 255 + 1e-9);
    QVERIFY2(imported.status.contains(QLatin1String("largest error 0.")),
             qPrintable(imported.status));
}

void TestColorMapDesigner::window()
{
    useSettingsIn(m_dir.path());
    EditorWindow window {EditorStart()};
    // Fitted within 0.5 / 255 at 1024 entries (the default is 1 / 255 at 256, see openDefault).
    window.setMapFit(MapFit {1024, 0.5 / 255});
    QString error;
    QVERIFY2(window.openFile(topo, &error), qPrintable(error));
    // The status bar reports the fit; the editor holds the fitted gradient, with topo's range.
    const QString status = window.statusBar()->currentMessage();
    QVERIFY2(status.contains(QLatin1String("Opened 'topo' from"))
                 && status.contains(QLatin1String(" nodes ("))
                 && status.contains(QLatin1String("largest error 0."))
                 && status.contains(QLatin1String("against the map at 1024 entries")),
             qPrintable(status));
    const ColorMapFile original = readColorMapFile(topo);
    const ColorMap fromEditor = colorMapFromTable(
        colorTable(window.findChild<GradientEditor *>(QStringLiteral("editor"))->currentGradient(),
                   1024, false),
        false, 0);
    QVERIFY(difference(fromEditor, original.maps.front(), 1024) <= 1.0 / 255 + 1e-9);
    // Saved as a GIMP gradient, it reads back as the same map.
    const QString saved = m_dir.filePath(QStringLiteral("window.ggr"));
    QVERIFY2(window.saveFile(saved, &error), qPrintable(error));
    const ColorMapFile back = readColorMapFile(saved);
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(back.maps.front().name, QStringLiteral("topo"));
    QVERIFY(difference(back.maps.front(), original.maps.front(), 1024) <= 1.0 / 255 + 1e-9);
    // A file that cannot be read leaves the editor's gradient as it was.
    const Gradient before
        = window.findChild<GradientEditor *>(QStringLiteral("editor"))->currentGradient();
    QVERIFY(!window.openFile(gapTable, &error));
    QVERIFY(error.contains(QLatin1String("a gap from z 1 to 2")));
    QVERIFY(window.findChild<GradientEditor *>(QStringLiteral("editor"))->currentGradient()
            == before);
}

void TestColorMapDesigner::windowChoosesOneOfMany_data()
{
    // The map chosen in the window's list of the file's maps; empty: the list is cancelled.
    QTest::addColumn<QString>("chosen");
    QTest::newRow("a map chosen") << QStringLiteral("Dusk (Lab)");
    QTest::newRow("declined") << QString();
}

// A file of many maps asks which one to open; the chosen one opens as from the command line with
// --map, and declining the question changes nothing and reports no error.
void TestColorMapDesigner::windowChoosesOneOfMany()
{
    QFETCH(QString, chosen);
    useSettingsIn(m_dir.path());
    EditorWindow window {EditorStart()};
    window.setMapFit(MapFit {1024, 0.5 / 255});
    const Gradient before = window.editor()->currentGradient();
    QStringList offered;
    QTimer::singleShot(0, &window, [&]() {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        offered = dialog->comboBoxItems();
        if (chosen.isEmpty()) {
            dialog->reject();
        } else {
            dialog->setTextValue(chosen);
            dialog->accept();
        }
    });
    QString error = QStringLiteral("untouched");
    const bool opened = window.openFile(presets, &error);
    const ColorMapFile file = readColorMapFile(presets);
    QCOMPARE(offered, file.names());
    QVERIFY2(opened == !chosen.isEmpty(), qPrintable(error));
    if (chosen.isEmpty()) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(window.editor()->currentGradient() == before);
        QVERIFY(window.filePath().isEmpty());
        QCOMPARE(window.undoStack()->count(), 0);
        return;
    }
    QCOMPARE(window.filePath(), presets);
    QCOMPARE(window.undoStack()->undoText(), QStringLiteral("Open presets.json"));
    QVERIFY(window.statusBar()->currentMessage().startsWith(QStringLiteral("Opened 'Dusk (Lab)'")));
    const ColorMap fromEditor
        = colorMapFromTable(colorTable(window.editor()->currentGradient(), 1024, false), false, 0);
    QVERIFY(difference(fromEditor, *file.find(chosen), 1024) <= 1.0 / 255 + 1e-9);
}

void TestColorMapDesigner::openDefault_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("steps");
    QTest::addColumn<int>("maxNodes");
    const QString cmocean = QStringLiteral("/usr/share/gmt/cpt/cmocean/");
    for (const char *name : {"thermal", "haline", "balance"})
        QTest::newRow(name) << cmocean + QLatin1String(name) + QStringLiteral(".cpt") << 1.0 << 25;
    // haxby, a table of many short straight segments, needs more nodes even at 2 / 255.
    QTest::newRow("haxby within 2 steps") << haxby << 2.0 << 30;
}

// Opening a colour map by default fits its curves within 1 / 255 of the map at 256 entries: the
// maps of cmocean then have at most 25 nodes a curve, the status bar says the error against the
// map, and the table of 256 entries is within that step (and the rasteriser's rounding) of the
// map. A tolerance set for the window counts the same way (fewer nodes).
void TestColorMapDesigner::openDefault()
{
    QFETCH(QString, path);
    QFETCH(double, steps);
    QFETCH(int, maxNodes);
    useSettingsIn(m_dir.path());
    EditorWindow window {EditorStart()};
    QCOMPARE(window.mapFit().entries, 256);
    QCOMPARE(window.mapFit().tolerance, 1.0 / 255);
    if (steps != 1.0)
        window.setMapFit(MapFit {256, steps / 255});
    QString error;
    QVERIFY2(window.openFile(path, &error), qPrintable(error));
    const Gradient g = window.editor()->currentGradient();
    QString counts;
    for (int k = 0; k < 3; ++k) {
        counts += QString::number(g.channels[k].nodes.size()) + QLatin1Char(' ');
        QVERIFY2(int(g.channels[k].nodes.size()) <= maxNodes, qPrintable(counts));
    }
    qInfo("%s: nodes per curve %s", qPrintable(QFileInfo(path).fileName()), qPrintable(counts));
    const QString status = window.statusBar()->currentMessage();
    QVERIFY2(status.contains(QLatin1String("against the map at 256 entries"))
                 && !status.contains(QLatin1String("above the tolerance")),
             qPrintable(status));
    const ColorMap map = readColorMapFile(path).maps.front();
    const ColorMap fromEditor = colorMapFromTable(colorTable(g, 256, false), false, 0);
    const double d = difference(fromEditor, map, 256);
    QVERIFY2(d <= (steps + 0.5) / 255 + 1e-9, qPrintable(QString::number(d * 255)));
}

// File > Open's row of fit options: typed into, they fit the map chosen in the dialog and stay for
// the next Open.
void TestColorMapDesigner::openDialogFit()
{
    useSettingsIn(m_dir.path());
    EditorWindow window {EditorStart()};
    const QString thermal = QStringLiteral("/usr/share/gmt/cpt/cmocean/thermal.cpt");
    bool answered = false;
    QTimer::singleShot(0, &window, [&]() {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *steps = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("fitTolerance"));
        auto *entries = dialog->findChild<QSpinBox *>(QStringLiteral("fitEntries"));
        QVERIFY(steps && entries);
        QCOMPARE(steps->value(), 1.0);
        QCOMPARE(entries->value(), 256);
        steps->selectAll();
        QTest::keyClicks(steps, QStringLiteral("4"));
        entries->selectAll();
        QTest::keyClicks(entries, QStringLiteral("512"));
        dialog->selectFile(thermal);
        QMetaObject::invokeMethod(dialog, "accept");
        answered = true;
    });
    window.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
    QVERIFY(answered);
    QCOMPARE(window.filePath(), thermal);
    QCOMPARE(window.mapFit().entries, 512);
    QCOMPARE(window.mapFit().tolerance, 4.0 / 255);
    const QString status = window.statusBar()->currentMessage();
    QVERIFY2(status.contains(QLatin1String("against the map at 512 entries")), qPrintable(status));
    const Gradient g = window.editor()->currentGradient();
    const ColorMap fromEditor = colorMapFromTable(colorTable(g, 512, false), false, 0);
    QVERIFY(difference(fromEditor, readColorMapFile(thermal).maps.front(), 512) <= 4.5 / 255);
}

void TestColorMapDesigner::lookUpTableOfOpenedMap_data()
{
    // Look-up tables of a map as opened (the fit not edited) hold the map's own colours, at any
    // size: the fit's colours strayed near the jump by up to 6 steps at 5,000 entries and those of
    // GMT's mag by 85 at 65,536.
    QTest::addColumn<QString>("map");
    QTest::addColumn<int>("entries");
    QTest::newRow("hard jump at 256") << hardJump << 256;
    QTest::newRow("hard jump at 5000") << hardJump << 5000;
    QTest::newRow("mag at 65536") << QStringLiteral("/usr/share/gmt/cpt/gmt/mag.cpt") << 65536;
}

void TestColorMapDesigner::lookUpTableOfOpenedMap()
{
    QFETCH(QString, map);
    QFETCH(int, entries);
    const ColorMapFile original = readColorMapFile(map);
    QVERIFY2(original.ok(), qPrintable(original.error));
    const std::vector<unsigned int> want = mapPixels(original.maps.front(), entries);
    // On the command line, the fit at the same entries as the table.
    const QString out = m_dir.filePath(QStringLiteral("opened-lut.csv"));
    const EditorRun run = runEditor({QStringLiteral("--open"), map, QStringLiteral("--export-lut"),
                                     out, QStringLiteral("--entries"), QString::number(entries)},
                                    offscreenEnvironment(m_dir.path()));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(csvPixels(readFile(out)) == want);
    // In the window, the fit at 1024 entries and the table at another size.
    useSettingsIn(m_dir.path());
    EditorWindow window {EditorStart()};
    window.setMapFit(MapFit {1024, 0.5 / 255});
    QString error;
    QVERIFY2(window.openFile(map, &error), qPrintable(error));
    QVERIFY2(window.exportLut(out, LutSize {entries, 1}, &error), qPrintable(error));
    QVERIFY(csvPixels(readFile(out)) == want);
    // Once the gradient is edited, the table is the gradient's.
    auto *editor = window.findChild<GradientEditor *>(QStringLiteral("editor"));
    Gradient edited = editor->currentGradient();
    edited.invert();
    editor->setGradient(edited);
    QVERIFY2(window.exportLut(out, LutSize {entries, 1}, &error), qPrintable(error));
    const QVector<unsigned int> own = lookUpTable(edited, entries, false);
    QVERIFY(csvPixels(readFile(out)) == std::vector<unsigned int>(own.begin(), own.end()));
}

void TestColorMapDesigner::openedMapSavedAsItself()
{
    // A map opened and saved without an edit is written as the map, in the format's own terms:
    // GIMP's Sunrise keeps its 6 segments (the fit's colours took 29), and its colours.
    const QString sunrise = QStringLiteral("/usr/share/gimp/2.0/gradients/Sunrise.ggr");
    const QString out = m_dir.filePath(QStringLiteral("sunrise.ggr"));
    const EditorRun run = runEditor({sunrise, QStringLiteral("--save-as"), out},
                                    offscreenEnvironment(m_dir.path()));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const ColorMapFile original = readColorMapFile(sunrise);
    const ColorMapFile back = readColorMapFile(out);
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(back.maps.front().segments.size(), original.maps.front().segments.size());
    QVERIFY(difference(back.maps.front(), original.maps.front(), 1024) < 1e-6);
}

void TestColorMapDesigner::windowRoundTrip_data()
{
    QTest::addColumn<QString>("extension");
    for (const ColorMapFormatInfo &info : colorMapFormats()) {
        if (info.format != ColorMapFormat::ImageJLut)
            QTest::newRow(qPrintable(info.extension)) << info.extension;
    }
}

void TestColorMapDesigner::windowRoundTrip()
{
    // A gradient saved in a colour-map format and opened again is the same gradient, with its
    // alpha setting: the file carries it beside the colours (ImageJ's tables have no room).
    QFETCH(QString, extension);
    useSettingsIn(m_dir.path());
    EditorOptions options = withText(QStringLiteral(
        "0;0.1;0.3333333333333333;0.9;1;0.2#0;0.7;0.25;0.123456789012345;0.6;0.9;1;0.05#0;1;0.5;"
        "0.1;1;0.6#0;1;1;0.3"));
    options.alpha = true;
    EditorWindow window {started(options)};
    auto *editor = window.findChild<GradientEditor *>(QStringLiteral("editor"));
    const Gradient saved = editor->currentGradient();
    const QString path = m_dir.filePath(QStringLiteral("round-trip.") + extension);
    QString error;
    QVERIFY2(window.saveFile(path, &error), qPrintable(error));
    editor->newRgb();
    editor->setHasAlpha(false);
    QVERIFY2(window.openFile(path, &error), qPrintable(error));
    QVERIFY(editor->currentGradient() == saved);
    QVERIFY(editor->alphaShown());
    const QString status = window.statusBar()->currentMessage();
    QVERIFY2(status.contains(QLatin1String("the gradient saved with it, 12 nodes")),
             qPrintable(status));
}

void TestColorMapDesigner::savingSaysWhatIsLost_data()
{
    // What the format cannot hold, said on standard error by --save-as (and in the status bar
    // by the window's save, through the same list).
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("said");
    const QString text = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0;1;1;0.5");
    QTest::newRow("lut with alpha and a range")
        << QStringList {text,
                        QStringLiteral("--alpha"),
                        QStringLiteral("--min"),
                        QStringLiteral("-2"),
                        QStringLiteral("--max"),
                        QStringLiteral("3")}
        << QStringLiteral("lost.lut")
        << QStringList {QStringLiteral("lost.lut: ImageJ look-up tables hold no value range: -2 "
                                       "to 3 is saved as 0 to 1"),
                        QStringLiteral("hold no alpha"), QStringLiteral("fits new nodes")};
    QTest::newRow("ggr with a range")
        << QStringList {text, QStringLiteral("--max"), QStringLiteral("3")}
        << QStringLiteral("lost.ggr")
        << QStringList {QStringLiteral("GIMP gradients hold no value range")};
    QTest::newRow("cpt of an HSV gradient")
        << QStringList {QStringLiteral("--hsv"), QStringLiteral("0;0;1;1#0.5;0.5#0.5;0.5")}
        << QStringLiteral("lost.cpt") << QStringList {QStringLiteral("as RGB pieces")};
    QTest::newRow("json keeps everything")
        << QStringList {text, QStringLiteral("--alpha"), QStringLiteral("--max"),
                        QStringLiteral("3")}
        << QStringLiteral("kept.json") << QStringList();
}

void TestColorMapDesigner::savingSaysWhatIsLost()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QStringList, said);
    const QString out = m_dir.filePath(output);
    const EditorRun run = runEditor(arguments << QStringLiteral("--save-as") << out,
                                    offscreenEnvironment(m_dir.path()));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QStringList lines = QString::fromLocal8Bit(run.err)
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .filter(QStringLiteral("gradient-editor: "));
    QCOMPARE(lines.size(), said.size());
    for (int i = 0; i < said.size(); ++i)
        QVERIFY2(lines[i].contains(said[i]), qPrintable(lines[i]));
}

void TestColorMapDesigner::formatLists()
{
    // Every format of the library's table in the designer's lists: the patterns of the Open
    // filter, the formats of --format in --help, and its message for a name of none.
    std::optional<ColorMapFormat> format;
    QString error;
    QVERIFY(!colorMapFormatFor(QStringLiteral("x.table"), QStringLiteral("xyz"), &format, &error));
    const EditorRun run = runEditor({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    const QString help = QString::fromLocal8Bit(run.out).simplified();
    QStringList patterns, names;
    QString last;
    for (const ColorMapFormatInfo &info : colorMapFormats()) {
        const QString name = colorMapFormatName(info.format);
        const QString item = QStringLiteral("%1 (%2)").arg(name, info.title);
        patterns.append(QStringLiteral("*.") + info.extension);
        names.append(name);
        last = item;
        QVERIFY2(colorMapFormatHelp().contains(item), qPrintable(item));
        QVERIFY2(help.contains(item), qPrintable(item));
    }
    QCOMPARE(colorMapFilePatterns(), patterns.join(QLatin1Char(' ')));
    QCOMPARE(error,
             QStringLiteral("--format: unknown format 'xyz' (%1)")
                 .arg(names.join(QStringLiteral(", "))));
    QVERIFY(colorMapFilePatterns().startsWith(QLatin1String("*.json *.cpt *.ggr ")));
    QVERIFY(colorMapFormatHelp().startsWith(QLatin1String("json (ParaView presets), cpt (GMT ")));
    QVERIFY(colorMapFormatHelp().endsWith(QStringLiteral(" or ") + last));
}

QTEST_MAIN(TestColorMapDesigner)
#include "tst_colormap_designer.moc"
