// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The designer with data: every data format and every bad input through the application as a
// process (the range it takes from the data, the message it gives), and in the window the range
// from the data, the histogram following the range and the preview.

#include "analysispanel.h"
#include "datafile.h"
#include "editorwindow.h"
#include "presets.h"

#include <vorlaqtgui/histogram.h>
#include <vorlaqtgui/mapanalysis.h>

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

// 160 x 120 values: row r, column c holds r + c / 1000 - 50, so that the minimum is -50 and the
// maximum 69.159, and the order of rows and columns shows in the preview's corners.
std::vector<double> grid()
{
    std::vector<double> v;
    for (int r = 0; r < 120; ++r)
        for (int c = 0; c < 160; ++c)
            v.push_back(r + c / 1000.0 - 50);
    return v;
}

template<typename T>
QByteArray bytesOf(const std::vector<double> &values)
{
    QByteArray out;
    for (double d : values) {
        const T t = T(d);
        out.append(reinterpret_cast<const char *>(&t), sizeof t);
    }
    return out;
}

// A .npy file of version 1.0 with the header's dictionary as given, padded as NumPy pads it.
QByteArray npy(const QByteArray &dict, const QByteArray &payload)
{
    QByteArray header = dict;
    while ((10 + header.size() + 1) % 64 != 0)
        header.append(' ');
    header.append('\n');
    QByteArray out("\x93NUMPY\x01\x00", 8);
    const quint16 n = quint16(header.size());
    out.append(char(n & 0xFF));
    out.append(char(n >> 8));
    return out + header + payload;
}

// Column-major bytes of the grid.
QByteArray fortranBytes()
{
    const std::vector<double> v = grid();
    std::vector<double> columns;
    for (int c = 0; c < 160; ++c)
        for (int r = 0; r < 120; ++r)
            columns.push_back(v[std::size_t(r * 160 + c)]);
    return bytesOf<double>(columns);
}

struct Run
{
    int code = -1;
    QString error;
    double lower = NAN;
    double upper = NAN;
};

Run runDesigner(const QTemporaryDir &dir, const QStringList &arguments)
{
    QProcess process;
    const QString saved = dir.filePath(QStringLiteral("out.gradient"));
    QFile::remove(saved);
    process.start(QStringLiteral(GRADIENT_EDITOR_PATH),
                  arguments + QStringList {QStringLiteral("--save-as"), saved});
    Run run;
    if (!process.waitForFinished(30000))
        return run;
    run.code = process.exitCode();
    run.error = QString::fromLocal8Bit(process.readAllStandardError());
    QFile file(saved);
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonArray range = QJsonDocument::fromJson(file.readAll())
                                     .object()
                                     .value(QStringLiteral("range"))
                                     .toArray();
        run.lower = range.at(0).toDouble();
        run.upper = range.at(1).toDouble();
    }
    return run;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

} // namespace

class tst_DesignerData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formats_data();
    void formats();
    void badData_data();
    void badData();
    void windowFollowsData();
    void rangeFieldsShowData_data();
    void rangeFieldsShowData();
};

void tst_DesignerData::formats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    const std::vector<double> v = grid();
    // The range from float data: each end the number its float's shortest text names.
    const double lowF = -50.0;
    const double highF = 69.159;
    const QByteArray f4 = bytesOf<float>(v);
    QTest::newRow("npy float32, C order")
        << "c.npy" << npy("{'descr': '<f4', 'fortran_order': False, 'shape': (120, 160), }", f4)
        << QStringList() << lowF << highF;
    QTest::newRow("npy float64, Fortran order")
        << "f.npy"
        << npy("{'descr': '<f8', 'fortran_order': True, 'shape': (120, 160), }", fortranBytes())
        << QStringList() << lowF << highF;
    QTest::newRow("npy float32, one dimension")
        << "one.npy" << npy("{'descr': '<f4', 'fortran_order': False, 'shape': (19200,), }", f4)
        << QStringList() << lowF << highF;
    QTest::newRow("raw float32 by its shape")
        << "a.raw" << f4 << QStringList {"--data-shape", "160", "120"} << lowF << highF;
    QTest::newRow("raw float64 by --data-type")
        << "b.raw" << bytesOf<double>(v) << QStringList {"--data-type", "float64"} << lowF << highF;
    QTest::newRow("npy float32, 0.1 to 2.7")
        << "p.npy"
        << npy("{'descr': '<f4', 'fortran_order': False, 'shape': (3,), }",
               bytesOf<float>({2.7, 0.1, 1.5}))
        << QStringList() << 0.1 << 2.7;
    QTest::newRow("raw float32 by its size")
        << "c.f32" << bytesOf<float>({1, 2, 3}) << QStringList() << 1.0 << 3.0;
    QTest::newRow("csv, first numeric column")
        << "a.csv" << QByteArray("name,value,other\nx,2.5,9\ny,-1,10\nz,4,11\n") << QStringList()
        << -1.0 << 4.0;
    QTest::newRow("csv, --data-column 3")
        << "b.csv" << QByteArray("name,value,other\nx,2.5,9\ny,-1,10\nz,4,11\n")
        << QStringList {"--data-column", "3"} << 9.0 << 11.0;
    QTest::newRow("text columns, NaN left out")
        << "c.txt" << QByteArray("# t v\n1 0.5\n2 nan\n3 7\n") << QStringList {"--data-column", "2"}
        << 0.5 << 7.0;
    QTest::newRow("--min given, the maximum from the data")
        << "d.csv" << QByteArray("1\n2\n3\n") << QStringList {"--min", "-4"} << -4.0 << 3.0;
}

// Each format read, the range taken from the data's minimum and maximum.
void tst_DesignerData::formats()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QTemporaryDir dir;
    write(dir.filePath(name), bytes);
    const Run run = runDesigner(dir, QStringList {"--data", dir.filePath(name)} + options);
    QVERIFY2(run.code == 0, qPrintable(run.error));
    QCOMPARE(run.lower, lower);
    QCOMPARE(run.upper, upper);
}

void tst_DesignerData::badData_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("reason");
    const QByteArray f4 = bytesOf<float>(grid());
    QTest::newRow("truncated raw")
        << "t.raw" << f4.left(f4.size() - 2) << QStringList() << "not a whole number";
    QTest::newRow("raw short of its shape")
        << "s.raw" << f4.left(f4.size() - 4) << QStringList {"--data-shape", "160", "120"}
        << "neither";
    QTest::newRow("raw of either type") << "e.raw" << f4 << QStringList() << "--data-type";
    QTest::newRow("npy of integers")
        << "i.npy"
        << npy("{'descr': '<i4', 'fortran_order': False, 'shape': (3,), }", QByteArray(12, '\0'))
        << QStringList() << "dtype '<i4' is not float32 or float64";
    QTest::newRow("npy with a bad header")
        << "h.npy"
        << npy("{'descr': '<f4', 'fortran_order': Maybe, 'shape': (3,), }", QByteArray(12, '\0'))
        << QStringList() << "bad .npy header";
    QTest::newRow("npy without magic")
        << "m.npy" << QByteArray("hello world") << QStringList() << "does not start";
    QTest::newRow("npy cut short")
        << "c.npy"
        << npy("{'descr': '<f8', 'fortran_order': False, 'shape': (3,), }", QByteArray(12, '\0'))
        << QStringList() << "shape needs 24";
    QTest::newRow("empty csv") << "e.csv" << QByteArray() << QStringList() << "empty";
    QTest::newRow("csv without numbers")
        << "w.csv" << QByteArray("a,b\nc,d\n") << QStringList() << "no numeric column";
    QTest::newRow("csv with a word among numbers")
        << "x.csv" << QByteArray("v\n1\n2\nthree\n") << QStringList() << "line 4";
    QTest::newRow("only NaN") << "n.csv" << QByteArray("nan\nnan\n") << QStringList()
                              << "no finite value";
}

// A message that names the file and what is wrong, and nothing written.
void tst_DesignerData::badData()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    write(dir.filePath(name), bytes);
    const Run run = runDesigner(dir, QStringList {"--data", dir.filePath(name)} + options);
    QCOMPARE(run.code, 1);
    QVERIFY2(run.error.contains(dir.filePath(name)), qPrintable(run.error));
    QVERIFY2(run.error.contains(reason), qPrintable(run.error));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.gradient"))));
}

// In the window: the range from the data (both choices, one undo step each), the histogram over
// every range, the preview of two-dimensional data through the map.
void tst_DesignerData::windowFollowsData()
{
    QTemporaryDir dir;
    // 1000 values 0 .. 999: the 2 % and 98 % percentiles near 20 and 980.
    QByteArray csv;
    for (int i = 0; i < 1000; ++i)
        csv += QByteArray::number(i) + '\n';
    write(dir.filePath(QStringLiteral("a.csv")), csv);
    EditorWindow window((EditorStart()));
    QString error;
    QVERIFY2(window.openDataFile(dir.filePath(QStringLiteral("a.csv")), DataRequest(), &error),
             qPrintable(error));
    GradientEditor *e = window.editor();
    QCOMPARE(e->lowerBound(), 0.0);
    QCOMPARE(e->upperBound(), 999.0);
    QVERIFY(window.dataPreview()->isHidden());
    const auto histogramShown = [&] {
        const std::vector<float> &v = window.data()->values;
        return e->histogram()
            == VorlaQtGui::histogramOf(v.data(), qsizetype(v.size()), e->lowerBound(),
                                       e->upperBound(), 256);
    };
    QVERIFY(histogramShown());
    window.findChild<QAction *>(QStringLiteral("actionRangeFromPercentiles"))->trigger();
    QVERIFY(std::abs(e->lowerBound() - 20) < 1.5);
    QVERIFY(std::abs(e->upperBound() - 979) < 1.5);
    QVERIFY(histogramShown());
    auto *minEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMin"));
    auto *maxEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMax"));
    // The percentiles read as short decimals, good to a quarter of their 65536th of the range.
    QVERIFY2(minEdit->text().size() <= 5 && maxEdit->text().size() <= 6,
             qPrintable(minEdit->text() + QLatin1Char(' ') + maxEdit->text()));
    QCOMPARE(e->lowerBound(), minEdit->text().toDouble());
    minEdit->setText(QStringLiteral("500"));
    emit minEdit->editingFinished();
    QCOMPARE(e->lowerBound(), 500.0);
    QVERIFY(histogramShown());
    window.undoStack()->undo();
    QVERIFY(histogramShown());
    window.findChild<QAction *>(QStringLiteral("actionRangeFromData"))->trigger();
    QCOMPARE(e->lowerBound(), 0.0);
    QVERIFY(histogramShown());

    // The analysis gives the share of the data in each dead zone of the map: the grey ramp's
    // dead zones at its ends hold the values 0 .. 999 that fall in them.
    applyPreset(e, *findPreset(QStringLiteral("grey")));
    e->setBounds(0, 999);
    auto *warningList = window.findChild<QListWidget *>(QStringLiteral("analysisWarnings"));
    QVERIFY(warningList);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.analysisPanel()->warnings().size() == 2
                && window.analysisPanel()->warnings().last().text.contains(QLatin1String("999"))
                && window.analysisPanel()->analysis().srgb
                    == VorlaQtGui::analyzeGradient(e->currentGradient()).srgb);
    int zones = 0;
    const QVector<AnalysisWarning> &warnings = window.analysisPanel()->warnings();
    for (int k = 0; k < warnings.size(); ++k) {
        if (warnings[k].kind != AnalysisWarning::DeadZone)
            continue;
        ++zones;
        int in = 0;
        for (int i = 0; i < 1000; ++i)
            in += i / 999.0 >= warnings[k].range.from && i / 999.0 <= warnings[k].range.to;
        const double share = in / 10.0;
        QVERIFY(share >= 1);
        QVERIFY2(warningList->item(k)->text().endsWith(
                     QStringLiteral(" (%1 % of the data)")
                         .arg(QString::number(share, 'f', share > 0 && share < 1 ? 1 : 0))),
                 qPrintable(warningList->item(k)->text()));
    }
    QCOMPARE(zones, 2);

    // Two-dimensional data: the preview shows it through the map, and follows the map.
    const QByteArray f4 = bytesOf<float>(grid());
    write(dir.filePath(QStringLiteral("g.npy")),
          npy("{'descr': '<f4', 'fortran_order': False, 'shape': (120, 160), }", f4));
    QVERIFY2(window.openDataFile(dir.filePath(QStringLiteral("g.npy")), DataRequest(), &error),
             qPrintable(error));
    QVERIFY(!window.dataPreview()->isHidden());
    const QImage before = window.dataPreview()->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(before.size(), QSize(256, 192));
    // The default ramps: black at the minimum (top left), white at the maximum (bottom right).
    QCOMPARE(before.pixel(0, 0) & 0xFFFFFFu, 0x000000u);
    QCOMPARE(before.pixel(255, 191) & 0xFFFFFFu, 0xFFFFFFu);
    e->invert();
    emit e->gradientChanged(e->getRGBnodes());
    const QImage after = window.dataPreview()->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(after.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
}

void tst_DesignerData::rangeFieldsShowData_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("lowText");
    QTest::addColumn<QString>("highText");
    QTest::newRow("npy float32, 0.1 to 2.7")
        << "a.npy"
        << npy("{'descr': '<f4', 'fortran_order': False, 'shape': (4,), }",
               bytesOf<float>({2.7, 0.1, 1.5, 2.7}))
        << "0.1"
        << "2.7";
    QTest::newRow("raw float32, -0.3 to 1e-07")
        << "b.f32" << bytesOf<float>({1e-7, -0.3, 0}) << "-0.3"
        << "1e-07";
    QTest::newRow("raw float32, the longest text of a float")
        << "c.f32" << bytesOf<float>({-1.00000015e-10, 0, 0}) << "-1.00000015e-10"
        << "0";
}

// Data opened in the window: the range fields show its minimum and maximum as their floats'
// shortest texts, in full, and the editor's bounds are the numbers shown, which still hold every
// value of the data in the histogram and the analysis.
void tst_DesignerData::rangeFieldsShowData()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, lowText);
    QFETCH(QString, highText);
    QTemporaryDir dir;
    write(dir.filePath(name), bytes);
    EditorWindow window((EditorStart()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString error;
    QVERIFY2(window.openDataFile(dir.filePath(name), DataRequest(), &error), qPrintable(error));
    GradientEditor *e = window.editor();
    auto *minEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMin"));
    auto *maxEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMax"));
    QCOMPARE(minEdit->text(), lowText);
    QCOMPARE(maxEdit->text(), highText);
    QCOMPARE(e->lowerBound(), QLocale::c().toDouble(lowText));
    QCOMPARE(e->upperBound(), QLocale::c().toDouble(highText));
    // The bounds are the data's own minimum and maximum as floats.
    const std::vector<float> &v = window.data()->values;
    QCOMPARE(float(e->lowerBound()), *std::min_element(v.begin(), v.end()));
    QCOMPARE(float(e->upperBound()), *std::max_element(v.begin(), v.end()));
    // Every value, the extremes too, is in the histogram and in the analysis' whole range.
    const QVector<double> histogram = e->histogram();
    QCOMPARE(std::accumulate(histogram.begin(), histogram.end(), 0.0), double(v.size()));
    const std::vector<VorlaQtGui::MapRange> whole {{0.0, 1.0}};
    QCOMPARE(dataFractions(v.data(), qsizetype(v.size()), e->lowerBound(), e->upperBound(), whole)
                 .front(),
             1.0);
    QCOMPARE(DataShares(v.data(), qsizetype(v.size()), qsizetype(v.size()), e->lowerBound(),
                        e->upperBound())
                 .fractions(whole)
                 .front(),
             1.0);
    // Each field shows its whole text: with the cursor at its start, the field's right edge is
    // past the text's end.
    for (QLineEdit *edit : {minEdit, maxEdit}) {
        edit->setCursorPosition(0);
        QCOMPARE(edit->cursorPositionAt(QPoint(edit->width() - 4, edit->height() / 2)),
                 int(edit->text().size()));
    }
    // Leaving the fields as they are changes nothing.
    const int steps = window.undoStack()->count();
    emit minEdit->editingFinished();
    emit maxEdit->editingFinished();
    QCOMPARE(window.undoStack()->count(), steps);
    QCOMPARE(minEdit->text(), lowText);
    QCOMPARE(e->upperBound(), QLocale::c().toDouble(highText));
}

QTEST_MAIN(tst_DesignerData)
#include "tst_designer_data.moc"
