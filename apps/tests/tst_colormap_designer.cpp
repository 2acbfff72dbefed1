// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The designer with other tools' colour maps: opened (the curves fitted to the map, a file of
// many maps choosing one by --map) and saved in every format, on the command line without a
// window and in the window, where the status bar reports the fit.

#include "colormapfiles.h"
#include "editortestsupport.h"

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
