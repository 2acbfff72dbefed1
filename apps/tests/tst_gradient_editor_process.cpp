// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Runs gradient-editor as a process under the offscreen platform: its options, its screenshot, the
// lines it prints on standard output and the look-up tables it exports without a window.
#include "editortestsupport.h"
#include "gradientfile.h"
#include "presets.h"

#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/gradienttext.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Counts the pixels whose red, green and blue equal those of colour. The mask 0xFFFFFF drops the
// alpha byte on both sides, so a qRgb value (alpha 255) also matches a pixel stored with another
// alpha. The match is exact: a pixel one step off in one channel is not counted. A null image has
// no rows and gives 0.
int countColour(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu))
                ++count;
        }
    }
    return count;
}

// The entries of an exported table, read back from a PNG strip (every row must hold the same
// entries) or from CSV; empty with a message in *problem when the file is not as it should be.
QVector<unsigned int> readTable(const QString &path, int rows, bool alpha, QString *problem)
{
    QVector<unsigned int> table;
    // The suffix is compared without regard to case because one data row exports to t.PNG. A name
    // with another ending is read as CSV.
    if (path.endsWith(QLatin1String("png"), Qt::CaseInsensitive)) {
        const QImage image(path);
        // A missing or unreadable file gives a null image, which is reported as 0 x 0. The alpha
        // test works in both directions: an export without alpha must not carry an alpha channel,
        // and one with alpha must.
        if (image.isNull() || image.height() != rows || image.hasAlphaChannel() != alpha) {
            *problem = QStringLiteral("image %1 x %2, alpha %3")
                           .arg(image.width())
                           .arg(image.height())
                           .arg(image.hasAlphaChannel());
            return {};
        }
        // Row 0 is the reference for the table; the loops below compare the other rows with it
        // pixel by pixel. With rows == 1 they do nothing. QImage::pixel gives 0xAARRGGBB whatever
        // the format of the image, with alpha 255 where it has no alpha channel.
        for (int x = 0; x < image.width(); ++x)
            table.append(image.pixel(x, 0));
        for (int y = 1; y < rows; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != table.at(x)) {
                    *problem = QStringLiteral("row %1 differs at %2").arg(y).arg(x);
                    return {};
                }
            }
        }
        return table;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = file.errorString();
        return {};
    }
    const QByteArray csv = file.readAll();
    // The final newline leaves an empty last element in the list, which the count below relies on.
    // split returns at least one element even for an empty file, so takeFirst always has a line to
    // take.
    QList<QByteArray> lines = csv.split('\n');
    // The comment line says which positions the entries are.
    const QByteArray comment = lines.takeFirst();
    // With the comment line already taken, the list still holds the header, the entries and the
    // empty element after the last newline, so two are subtracted. A file of one entry splits into
    // 4 elements, 3 are left here, and n is 1.
    const int n = lines.size() - 2;
    // The entries span the gradient from end to end, so entry i lies at i / (n - 1): for 256
    // entries the comment must say i / 255. A single entry would divide by 0 and has its own
    // wording.
    const QByteArray positions = n > 1
        ? "entry i is the colour at position i / " + QByteArray::number(n - 1) + " of the gradient"
        : QByteArray("the colour at position 0 of the gradient");
    if (!comment.startsWith("# ") || !comment.contains(positions)) {
        *problem = QStringLiteral("comment line %1").arg(QString::fromUtf8(comment));
        return {};
    }
    // takeFirst also removes the header line, so after this test lines holds just the entries and
    // the trailing empty element. The newline test comes first: it ensures that the removeLast
    // below drops an empty element and not an entry.
    if (!csv.endsWith('\n') || lines.takeFirst() != "index,r,g,b,a") {
        *problem = QStringLiteral("no header line, or no newline at the end");
        return {};
    }
    lines.removeLast(); // after the final newline
    for (int i = 0; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).split(',');
        // The first field must repeat the running index, so a skipped, doubled or reordered entry
        // is caught. The field count is tested first because the loop below reads fields 1 to 4 by
        // position.
        bool ok = fields.size() == 5 && fields.at(0).toInt() == i;
        unsigned int c[4] = {};
        // The ok in the loop condition keeps a line with too few fields from being indexed, and
        // ends the loop at the first bad value.
        for (int k = 0; ok && k < 4; ++k) {
            // toUInt overwrites ok, so the range test has to be joined to it afterwards. A minus
            // sign, a fraction or an empty field fails the conversion; 256 converts and then fails
            // the range test.
            c[k] = fields.at(k + 1).toUInt(&ok);
            ok = ok && c[k] <= 255;
        }
        if (!ok) {
            *problem
                = QStringLiteral("line %1: %2").arg(i + 2).arg(QString::fromLatin1(lines.at(i)));
            return {};
        }
        // Packs the values in the order that QImage::pixel uses, 0xAARRGGBB, so the caller
        // compares tables from both formats in the same way.
        table.append(qRgba(int(c[0]), int(c[1]), int(c[2]), int(c[3])));
    }
    return table;
}

} // namespace

// Each test starts gradient-editor through runEditor and judges it by exit code, the two output
// streams and the files left in dir. Tests with a _data partner take one row per run: options,
// expected result, and often a placeholder such as FILE that is replaced by a path in dir. One
// object serves the whole run, so files of earlier rows are still there; tests that reuse a name
// remove the old file first or overwrite it.
class TestGradientEditorProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. A failure here skips the
    // test, so no test runs with paths from a directory that could not be created.
    void init() { QVERIFY(dir.isValid()); }

    void helpListsTheOptions()
    {
        const EditorRun run = runEditor({QStringLiteral("--help")});
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 0);
        // The last entry is not an option but the way the help text writes the positional
        // argument, which takes a file or a gradient text. The name passed as second argument of
        // QVERIFY2 shows which one is missing.
        for (const char *option :
             {"--min", "--max", "--alpha", "--hsv", "--preset", "--screenshot", "--click",
              "--export-lut", "--entries", "--lut-height", "--open", "--save-as", "file|gradient"})
            QVERIFY2(run.out.contains(option), option);
    }

    // Each message is only a part of what the editor has to print on standard error, so a row may
    // leave out the wording around it.
    void rejectsBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("min not a number")
            << QStringList {QStringLiteral("--min"), QStringLiteral("abc")}
            << QStringLiteral("--min: 'abc' is not a finite number");
        // Qt converts the text "inf" to a double without an error, so testing only whether the
        // conversion worked would let this one through.
        QTest::newRow("max infinite")
            << QStringList {QStringLiteral("--max"), QStringLiteral("inf")}
            << QStringLiteral("--max: 'inf' is not a finite number");
        // The option must stay the last argument to have no value. That is why the test puts its
        // --screenshot in front: added at the end, --screenshot would be taken as the value of
        // --min.
        QTest::newRow("min without value") << QStringList {QStringLiteral("--min")}
                                           << QStringLiteral("Missing value after '--min'");
        QTest::newRow("unknown option")
            << QStringList {QStringLiteral("--bogus")} << QStringLiteral("Unknown option 'bogus'");
        QTest::newRow("two gradient texts")
            << QStringList {QStringLiteral("0;0;1;1"), QStringLiteral("1;1")}
            << QStringLiteral("at most one gradient text");
        QTest::newRow("click without y")
            << QStringList {QStringLiteral("--click"), QStringLiteral("3")}
            << QStringLiteral("--click: '3' is not X,Y");
        QTest::newRow("click with unknown button")
            << QStringList {QStringLiteral("--click"), QStringLiteral("1,2,up")}
            << QStringLiteral("unknown button 'up'");
        // The expected text lists the preset names in their order, so a preset that is added,
        // renamed or moved needs a change here too.
        QTest::newRow("unknown preset")
            << QStringList {QStringLiteral("--preset"), QStringLiteral("jet")}
            << QStringLiteral("--preset: unknown preset 'jet' (grey, rainbow, heat, diverging, "
                              "viridis, magma, inferno, plasma, grey-lightness, cool-warm)");
        QTest::newRow("preset and gradient text")
            << QStringList {QStringLiteral("--preset"), QStringLiteral("heat"),
                            QStringLiteral("0;0;1;1")}
            << QStringLiteral("--preset replaces the gradient text");
        QTest::newRow("preset and hsv")
            << QStringList {QStringLiteral("--preset"), QStringLiteral("grey"),
                            QStringLiteral("--hsv")}
            << QStringLiteral("leave out --hsv");
        QTest::newRow("entries without export")
            << QStringList {QStringLiteral("--entries"), QStringLiteral("8")}
            << QStringLiteral("--entries needs --export-lut");
        QTest::newRow("lut height without export")
            << QStringList {QStringLiteral("--lut-height"), QStringLiteral("8")}
            << QStringLiteral("--lut-height needs --export-lut");
        // This row brings its own --screenshot, so the test adds none. The directory "missing" is
        // not created by any test here, and it has to stay that way for this row to fail in the
        // editor.
        QTest::newRow("screenshot into a missing directory")
            << QStringList {QStringLiteral("--screenshot"),
                            dir.filePath(QStringLiteral("missing/shot.png"))}
            << QStringLiteral("could not write the screenshot");
    }

    void rejectsBadArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Arguments that are accepted would start the interactive editor; the screenshot keeps
        // such a fault from hanging the test.
        if (!arguments.contains(QStringLiteral("--screenshot")))
            arguments = QStringList {QStringLiteral("--screenshot"),
                                     dir.filePath(QStringLiteral("x.png"))}
                + arguments;
        // A rejected call has to end by itself with code 1. The crash check comes first, as the
        // exit code of a crashed process says nothing.
        const EditorRun run = runEditor(arguments);
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
        // Standard output is kept for gradient lines, so an error message must not show up there,
        // even in part.
        QCOMPARE(run.out, QByteArray());
    }

    // SHOT, LUT and DOC stand for output paths that the test fills in. Only the row without
    // arguments needs a window that stays open, and only that one must fail; the others have to
    // finish their work without a display.
    void worksWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("interactive is refused")
            << QStringList() << 1 << QStringLiteral("no display");
        // A row that expects success has a null message. Every text contains it, so the check on
        // standard error passes whatever the editor prints there.
        QTest::newRow("help") << QStringList {QStringLiteral("--help")} << 0 << QString();
        QTest::newRow("screenshot")
            << QStringList {QStringLiteral("--screenshot"), QStringLiteral("SHOT")} << 0
            << QString();
        QTest::newRow("export") << QStringList {QStringLiteral("--export-lut"),
                                                QStringLiteral("LUT")}
                                << 0 << QString();
        QTest::newRow("save as") << QStringList {QStringLiteral("--save-as"), QStringLiteral("DOC")}
                                 << 0 << QString();
    }

    void worksWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString shot = dir.filePath(QStringLiteral("headless.png"));
        const QString lut = dir.filePath(QStringLiteral("headless.csv"));
        // The replacement is case-sensitive and works on parts of an argument. The upper-case
        // placeholders therefore leave the options --screenshot and --export-lut as they are.
        arguments.replaceInStrings(QStringLiteral("SHOT"), shot);
        arguments.replaceInStrings(QStringLiteral("LUT"), lut);
        const QString document = dir.filePath(QStringLiteral("headless.gradient"));
        arguments.replaceInStrings(QStringLiteral("DOC"), document);
        const EditorRun run = runEditor(arguments, environmentWithoutDisplay());
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
        // On a string list, contains looks for a whole element, so each of these checks applies
        // only to the row that asked for that file. The screenshot must also load as an image; the
        // other two files need only exist.
        if (arguments.contains(shot))
            QVERIFY(!QImage(shot).isNull());
        if (arguments.contains(lut))
            QVERIFY(QFile::exists(lut));
        if (arguments.contains(document))
            QVERIFY(QFile::exists(document));
    }

    // The export opens no window: it succeeds with no display even where the environment names
    // a platform that needs one.
    void exportNeedsNoDisplay()
    {
        QProcessEnvironment env = environmentWithoutDisplay();
        // Qt ends the process with a fatal error when the xcb platform finds no X server. If the
        // export path set up a GUI application, this run would crash instead of returning 0.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const QString lut = dir.filePath(QStringLiteral("nodisplay.png"));
        const EditorRun run = runEditor({QStringLiteral("--export-lut"), lut}, env);
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 0);
        // Without --entries and --lut-height the strip has 256 entries in a single row.
        QCOMPARE(QImage(lut).size(), QSize(256, 1));
    }

    // Every exported entry is, within 1 / 255, the colour at position i / (N - 1) of a dense
    // rasterisation (65536 pixels, pixel j at position j / 65536), in both formats and in both
    // colour models, with and without alpha.
    void exportsTheLookUpTable_data()
    {
        QTest::addColumn<QStringList>("arguments"); // FILE stands for the file
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text"); // all four curves of the exported gradient
        QTest::addColumn<bool>("hsv");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("rows");
        const QString lut = QStringLiteral("--export-lut");
        const QString entries = QStringLiteral("--entries");
        // The curves the editor starts with in each colour model. The expected text always has all
        // four, so curves the command line leaves out are filled in from here: in the hsv row
        // below, "0;0;1;1#0.5;0.6" becomes "0;0;1;1#0.5;0.6#0.5;0.5#0.5;1".
        const QString rgbDefault = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0.5;1");
        const QString hsvDefault = QStringLiteral("0;0;1;1#0.5;1#0.5;0.5#0.5;1");
        // Each of the four curves differs from the others and from the defaults, so a mixed-up
        // channel or an ignored argument changes the table.
        const QString curves
            = QStringLiteral("0;0.1;0.3;0.9;1;0.2#0.5;0.7#0;1;0.6;0;1;0.4#0;0;1;1");
        QTest::newRow("png, default gradient and size")
            << QStringList {lut, QStringLiteral("FILE")} << QStringLiteral("t.png") << rgbDefault
            << false << false << 256 << 1;
        QTest::newRow("png strip to look at, with alpha")
            << QStringList {QStringLiteral("--alpha"),
                            curves,
                            lut,
                            QStringLiteral("FILE"),
                            entries,
                            QStringLiteral("100"),
                            QStringLiteral("--lut-height"),
                            QStringLiteral("32")}
            << QStringLiteral("t.png") << curves << false << true << 100 << 32;
        // Also covers an upper-case extension and a value joined to its option by an equals sign.
        QTest::newRow("png, hsv without alpha")
            << QStringList {QStringLiteral("--hsv"), QStringLiteral("0;0;1;1#0.5;0.6"), lut,
                            QStringLiteral("FILE"), QStringLiteral("--entries=17")}
            << QStringLiteral("t.PNG") << QStringLiteral("0;0;1;1#0.5;0.6#0.5;0.5#0.5;1") << true
            << false << 17 << 1;
        QTest::newRow("csv, hsv with alpha")
            << QStringList {QStringLiteral("--hsv"),
                            QStringLiteral("--alpha"),
                            curves,
                            lut,
                            QStringLiteral("FILE"),
                            entries,
                            QStringLiteral("300")}
            << QStringLiteral("t.csv") << curves << true << true << 300 << 1;
        // With one entry i / (N - 1) would be 0 / 0; the entry must be the colour at position 0.
        QTest::newRow("csv, one entry")
            << QStringList {curves, lut, QStringLiteral("FILE"), entries, QStringLiteral("1")}
            << QStringLiteral("t.csv") << curves << false << false << 1 << 1;
        // 65536 is the largest number that --entries accepts; exportRejects tries 65537.
        QTest::newRow("csv, most entries, upper-case name")
            << QStringList {lut, QStringLiteral("FILE"), entries, QStringLiteral("65536"),
                            QStringLiteral("--hsv")}
            << QStringLiteral("T.CSV") << hsvDefault << true << false << 65536 << 1;
        QTest::newRow("csv, the range does not change the table")
            << QStringList {QStringLiteral("--min"),
                            QStringLiteral("-40"),
                            QStringLiteral("--max"),
                            QStringLiteral("900"),
                            curves,
                            lut,
                            QStringLiteral("FILE")}
            << QStringLiteral("t.csv") << curves << false << false << 256 << 1;
        // The rows below read the name, the text and the colour model through this pointer, so the
        // preset "heat" has to exist under that name.
        const GradientPreset *heat = findPreset(QStringLiteral("heat"));
        // Two entries are just the ends of the gradient, three add the middle at 0.5, and 256 is
        // the default size.
        for (const int n : {2, 3, 16, 256}) {
            QTest::addRow("heat, %d entries", n)
                << QStringList {QStringLiteral("--preset"), heat->name, lut,
                                QStringLiteral("FILE"),     entries,    QString::number(n)}
                << QStringLiteral("t.csv") << heat->text << heat->hsv << false << n << 1;
            QTest::addRow("default, %d entries", n)
                << QStringList {lut, QStringLiteral("FILE"), entries, QString::number(n)}
                << QStringLiteral("t.png") << rgbDefault << false << false << n << 1;
        }
        // Runs over the list of presets itself, so a new preset is tested without a new row. The
        // expected colours come from the text and hsv members of the preset, while the editor is
        // given its name only.
        for (const GradientPreset &preset : gradientPresets()) {
            QTest::newRow(qPrintable(QStringLiteral("preset ") + preset.name))
                << QStringList {QStringLiteral("--preset"), preset.name,
                                QStringLiteral("--alpha"),  lut,
                                QStringLiteral("FILE"),     entries,
                                QStringLiteral("64")}
                << QStringLiteral("t.csv") << preset.text << preset.hsv << true << 64 << 1;
        }
    }

    void exportsTheLookUpTable()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(bool, hsv);
        QFETCH(bool, alpha);
        QFETCH(int, entries);
        QFETCH(int, rows);
        const QString path = dir.filePath(file);
        // Many rows write to t.csv or t.png. Without this, an export that wrote nothing could be
        // judged by the table of an earlier row.
        QFile::remove(path);
        arguments.replaceInStrings(QStringLiteral("FILE"), path);
        const EditorRun run = runEditor(arguments);
        QVERIFY(!run.crashed);
        // QVERIFY2 instead of QCOMPARE, so that a failure shows what the editor printed on
        // standard error.
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, QByteArray());

        const int denseSize = 65536;
        QVector<unsigned int> dense(denseSize);
        // The reference is computed in this process from the expected text, not from the command
        // line. A fault in how the editor reads its options therefore cannot affect both sides.
        gradientOf(text, hsv).fillGradient(dense.data(), denseSize, nullptr, alpha);
        QString problem;
        const QVector<unsigned int> table = readTable(path, rows, alpha, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Comes before the loop, which reads table.at(i) for each expected entry.
        QCOMPARE(table.size(), entries);
        for (int i = 0; i < entries; ++i) {
            // For 256 entries, entry 1 lies at 1 / 255 and lround(65536 / 255) picks dense pixel
            // 257. The last entry lies at 1, which gives 65536, one past the end, so std::min
            // takes it back to 65535. A single entry is at 0, without a division by 0.
            const double position = entries > 1 ? double(i) / (entries - 1) : 0.0;
            const unsigned int expected
                = dense.at(std::min(denseSize - 1, int(std::lround(position * denseSize))));
            int distance = 0;
            // Shifts 0, 8, 16 and 24 pick blue, green, red and alpha; distance keeps the largest
            // difference of the four. The bytes become int before the subtraction, as an unsigned
            // difference below 0 would wrap. For example 0xFF804020 against 0xFF814020 gives 1 and
            // passes, against 0xFF824020 it gives 2 and fails.
            for (int shift = 0; shift < 32; shift += 8)
                distance = std::max(
                    distance,
                    std::abs(int(table.at(i) >> shift & 0xFFu) - int(expected >> shift & 0xFFu)));
            if (distance > 1)
                QFAIL(qPrintable(QStringLiteral("entry %1: %2, expected %3")
                                     .arg(i)
                                     .arg(table.at(i), 8, 16, QLatin1Char('0'))
                                     .arg(expected, 8, 16, QLatin1Char('0'))));
        }
    }

    // A bad size, a name of another format or a file that can't be written: a message on
    // standard error, exit code 1, and no file.
    void exportRejects_data()
    {
        QTest::addColumn<QStringList>("arguments"); // FILE stands for the file
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QString lut = QStringLiteral("--export-lut");
        const QString file = QStringLiteral("FILE");
        const QString entries = QStringLiteral("--entries");
        const QString height = QStringLiteral("--lut-height");
        const QString png = QStringLiteral("t.png");
        const QString csv = QStringLiteral("t.csv");
        // The rows for --entries and --lut-height take the values next to the accepted ranges: 0
        // and 65537 for 1 to 65536, 0 and 257 for 1 to 256.
        QTest::newRow("no entries")
            << QStringList {lut, file, entries, QStringLiteral("0")} << png
            << QStringLiteral("--entries: '0' is not a whole number from 1 to 65536");
        QTest::newRow("negative entries")
            << QStringList {lut, file, QStringLiteral("--entries=-5")} << csv
            << QStringLiteral("--entries: '-5' is not a whole number");
        QTest::newRow("entries not a number")
            << QStringList {lut, file, entries, QStringLiteral("many")} << csv
            << QStringLiteral("--entries: 'many' is not a whole number");
        QTest::newRow("entries fractional")
            << QStringList {lut, file, entries, QStringLiteral("2.5")} << csv
            << QStringLiteral("--entries: '2.5' is not a whole number");
        QTest::newRow("too many entries")
            << QStringList {lut, file, entries, QStringLiteral("65537")} << png
            << QStringLiteral("--entries: '65537' is not a whole number from 1 to 65536");
        QTest::newRow("no rows") << QStringList {lut, file, height, QStringLiteral("0")} << png
                                 << QStringLiteral(
                                        "--lut-height: '0' is not a whole number from 1 to 256");
        QTest::newRow("too many rows")
            << QStringList {lut, file, height, QStringLiteral("257")} << png
            << QStringLiteral("--lut-height: '257' is not a whole number from 1 to 256");
        // 32 is a valid height, so the CSV format is the only reason to refuse this call.
        QTest::newRow("rows for csv")
            << QStringList {lut, file, height, QStringLiteral("32")} << csv
            << QStringLiteral("--lut-height applies to PNG strips only");
        QTest::newRow("unknown extension") << QStringList {lut, file} << QStringLiteral("t.txt")
                                           << QStringLiteral("must end in .png or .csv");
        // The whole file name is "png", without a dot: a test for the ending "png" alone would
        // accept it.
        QTest::newRow("no extension") << QStringList {lut, file} << QStringLiteral("png")
                                      << QStringLiteral("must end in .png or .csv");
        // The arguments hold no FILE here. The name t.png only serves the check that no such file
        // appears.
        QTest::newRow("empty name") << QStringList {lut, QString()} << png
                                    << QStringLiteral("--export-lut: the file name is empty");
        QTest::newRow("with a screenshot")
            << QStringList {lut, file, QStringLiteral("--screenshot"), QStringLiteral("s.png")}
            << png << QStringLiteral("does not go with --screenshot or --click");
        QTest::newRow("with a click")
            << QStringList {lut, file, QStringLiteral("--click"), QStringLiteral("1,2")} << csv
            << QStringLiteral("does not go with --screenshot or --click");
        QTest::newRow("missing directory")
            << QStringList {lut, file} << QStringLiteral("missing/t.png")
            << QStringLiteral("Could not write");
        // The test creates dir.csv as a directory. The name passes the check of the extension, so
        // the failure comes only when the file is to be written.
        QTest::newRow("onto a directory") << QStringList {lut, file} << QStringLiteral("dir.csv")
                                          << QStringLiteral("Could not write");
    }

    void exportRejects()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, message);
        // mkpath also succeeds when the directory is already there, so this can run before each
        // row.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("dir.csv")));
        const QString path = dir.filePath(file);
        // Clears what an earlier run may have left, so that a file found afterwards was written by
        // this run. QFile::remove does not delete directories, so dir.csv stays.
        QFile::remove(path);
        arguments.replaceInStrings(QStringLiteral("FILE"), path);
        const EditorRun run = runEditor(arguments);
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
        QCOMPARE(run.out, QByteArray());
        // Asks for a regular file, not for mere existence, because in the row "onto a directory"
        // the path does exist.
        QVERIFY(!QFileInfo(path).isFile());
        // When writing fails, the message must also name the file, with the separators of the
        // platform. The other messages are about options and are not held to this.
        if (message.startsWith(QLatin1String("Could not write")))
            QVERIFY2(run.err.contains(QDir::toNativeSeparators(path).toLocal8Bit()),
                     run.err.constData());
    }

    // Counts of one colour in the screenshot show that the options reach the editor and that the
    // editor is in the picture: a pure red gradient fills the preview strip and the red (or hue)
    // box, some 100000 pixels in the window; a grey alpha of 0.5 fills the alpha box.
    void screenshotShowsTheEditor_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<int>("atMost");
        const QRgb red = qRgb(255, 0, 0);
        // Half of 255 is 127.5, and the expected grey is 127. As countColour matches exactly,
        // rounding to 128 in the editor would make the count drop to almost nothing.
        const QRgb grey = qRgb(127, 127, 127);
        // Read as hsv this is hue 0, second curve 1 and third curve 0.5 at every position, which
        // must show as pure red. Read as rgb the same text is red 0, green 1 and blue 0.5, so the
        // pair of rows that uses it tells whether --hsv took effect.
        const QString hsvRed = QStringLiteral("0;0;1;0#0;1;1;1#0;0.5;1;0.5");
        // Red, green and blue are 0 throughout, so the gradient itself is black and the grey can
        // come only from the alpha curve. The same text is run with and without --alpha.
        const QString halfAlpha = QStringLiteral("0;0;1;0#0;0;1;0#0;0;1;0#0;0.5;1;0.5");
        QTest::newRow("red gradient text")
            << QStringList {QStringLiteral("0;1;1;1#0;0;1;0#0;0;1;0")} << red << 40000 << INT_MAX;
        // The upper limit is 5000 and not 0, which leaves room for some pixels of this colour
        // elsewhere in the window. It is still far below the 20000 or 40000 demanded where the
        // colour fills a box.
        QTest::newRow("default ramp") << QStringList() << red << 0 << 5000;
        QTest::newRow("hsv text with --hsv")
            << QStringList {QStringLiteral("--hsv"), hsvRed} << red << 40000 << INT_MAX;
        QTest::newRow("hsv text read as rgb") << QStringList {hsvRed} << red << 0 << 5000;
        QTest::newRow("alpha shown")
            << QStringList {QStringLiteral("--alpha"), halfAlpha} << grey << 20000 << INT_MAX;
        QTest::newRow("alpha hidden") << QStringList {halfAlpha} << grey << 0 << 5000;
    }

    void screenshotShowsTheEditor()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QRgb, colour);
        QFETCH(int, atLeast);
        QFETCH(int, atMost);
        const QString shot = dir.filePath(QStringLiteral("shot.png"));
        // All rows write to shot.png, so an old picture must not stand in for one that was not
        // written.
        QFile::remove(shot);
        const EditorRun run = runEditor(arguments << QStringLiteral("--screenshot") << shot);
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
        const QImage image(shot);
        QVERIFY(!image.isNull());
        // Rejects a picture too small to be the editor window; the counts expected below also need
        // a window of some size.
        QVERIFY(image.width() >= 400 && image.height() >= 300);
        const int count = countColour(image, colour);
        QVERIFY2(count >= atLeast && count <= atMost, qPrintable(QString::number(count)));
    }

    // A click that changes the gradient prints one line, its RGB-node text with the shown curves;
    // one that changes nothing prints nothing. Standard output carries those lines and nothing
    // else; the trace of the segment search goes to stderr.
    void printsEveryChange_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("curves");
        QTest::addColumn<bool>("traced");
        const QString click = QStringLiteral("--click");
        // Window coordinates for --click, given as X,Y with an optional button. They depend on the
        // layout of the window: if the strip or the red box moves or changes its size, these two
        // have to follow.
        const QString onStrip = QStringLiteral("200,40");
        const QString inRed = QStringLiteral("200,100");
        QTest::newRow("no click, no line") << QStringList() << 0 << 3 << false;
        QTest::newRow("click on the preview strip")
            << QStringList {click, onStrip} << 0 << 3 << false;
        QTest::newRow("click in the red box") << QStringList {click, inRed} << 1 << 3 << false;
        // The first click adds a node and prints a line. The second one lands on that node and
        // takes hold of it without moving it, so nothing changes and no second line appears.
        QTest::newRow("the same spot twice: the second grabs the new node")
            << QStringList {click, inRed, click, inRed} << 1 << 3 << false;
        QTest::newRow("two spots, two lines")
            << QStringList {click, inRed, click, QStringLiteral("300,100")} << 2 << 3 << false;
        // The number of curves in a line follows what is shown: four with --alpha, otherwise
        // three.
        QTest::newRow("alpha") << QStringList {QStringLiteral("--alpha"), click, inRed} << 1 << 4
                               << false;
        QTest::newRow("hsv") << QStringList {QStringLiteral("--hsv"), click, inRed} << 1 << 3
                             << false;
        QTest::newRow("middle click on the red box")
            << QStringList {click, QStringLiteral("200,100,middle")} << 0 << 3 << false;
        // The right click starts the segment search, which leaves its trace on standard error, but
        // the gradient stays as it was. So this row expects no line and yet a trace.
        QTest::newRow("right click on the red box")
            << QStringList {click, QStringLiteral("200,100,right")} << 0 << 3 << true;
    }

    void printsEveryChange()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, lines);
        QFETCH(int, curves);
        QFETCH(bool, traced);
        const EditorRun run = runEditor(arguments << QStringLiteral("--screenshot")
                                                  << dir.filePath(QStringLiteral("lines.png")));
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 0);
        // Output that does not end in a newline would mean a line cut short.
        QVERIFY(run.out.isEmpty() || run.out.endsWith('\n'));
        // The empty part after the last newline is skipped, so "a\nb\n" counts as two lines.
        const QStringList printed
            = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(printed.size(), lines);
        for (const QString &line : printed) {
            // A printed line has to be a gradient text that the library reads back without
            // dropping or ignoring anything, so it can be handed to the editor again.
            const VorlaQtGui::GradientTextReading reading = VorlaQtGui::readGradientText(line);
            QVERIFY2(reading.isClean(), qPrintable(line));
            QCOMPARE(int(reading.curves.size()), curves);
        }
        // Each line is the gradient after its own click, so the second must contain a change that
        // the first does not.
        if (lines == 2)
            QVERIFY(printed.at(0) != printed.at(1));
        // Compares in both directions: the trace must be there for the right click and must be
        // absent in the other rows.
        QCOMPARE(run.err.contains("Finding segment closest to"), traced);
    }

    // Starts from the default ramp 0;0;1;1 and follows one click into the text that is printed.
    // Green and blue must stay as they were, and red must gain one node between its ends.
    void clickInBoxCreatesNode()
    {
        const EditorRun run
            = runEditor({QStringLiteral("--click"), QStringLiteral("200,100"),
                         QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("node.png"))});
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 0);
        const QStringList lines
            = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        const QStringList parts = lines.first().split(QLatin1Char('#'));
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(1), QStringLiteral("0;0;1;1"));
        QCOMPARE(parts.at(2), QStringLiteral("0;0;1;1"));
        const QStringList red = parts.at(0).split(QLatin1Char(';'));
        // Two old nodes and the new one make six numbers: 0;0;x;y;1;1. The next two checks hold
        // the end nodes in place, so x and y at index 2 and 3 belong to the node made by the
        // click.
        QCOMPARE(red.size(), 6);
        QCOMPARE(red.mid(0, 2), (QStringList {QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(red.mid(4, 2), (QStringList {QStringLiteral("1"), QStringLiteral("1")}));
        const double x = red.at(2).toDouble();
        const double y = red.at(3).toDouble();
        // The limits are wide because the position depends on the size of the box in the window.
        // They only ensure that the node lies about where x = 200 falls and well away from the end
        // nodes.
        QVERIFY2(x > 0.2 && x < 0.6, qPrintable(red.at(2)));
        QVERIFY2(y > 0.0 && y < 1.0, qPrintable(red.at(3)));
    }

    // Saved with alpha hidden, the document keeps the alpha curve: opened again, all four curves
    // come back.
    void alphaHiddenSavedKeepsFourCurves()
    {
        // Has no extension on purpose: the editor has to add .gradient, and the second run opens
        // the file under that longer name.
        const QString document = dir.filePath(QStringLiteral("hidden"));
        const QString text = dir.filePath(QStringLiteral("hidden.txt"));
        // The alpha curve 0.25;0.5 is not the default 0.5;1, so a curve lost on the way and
        // replaced by the default would show.
        const QString curves = QStringLiteral("0;0.2;1;0.8#0;0;1;1#0;0;1;1#0.25;0.5");
        EditorRun run = runEditor({curves, QStringLiteral("--save-as"), document});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        run = runEditor(
            {document + QStringLiteral(".gradient"), QStringLiteral("--save-as"), text});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // The text file has to hold the curves character for character, followed by one newline.
        // Neither run is given --alpha, and the fourth curve must still be written.
        QCOMPARE(readFile(text), curves.toUtf8() + '\n');
    }

    // An HSV document with its range, reopened in a new process, gives the same document and the
    // same table as the preset it was saved from.
    void hsvDocumentInANewProcess()
    {
        const QString first = dir.filePath(QStringLiteral("rainbow.gradient"));
        const QString second = dir.filePath(QStringLiteral("again.gradient"));
        EditorRun run
            = runEditor({QStringLiteral("--preset"), QStringLiteral("rainbow"),
                         QStringLiteral("--min"), QStringLiteral("-1"), QStringLiteral("--max"),
                         QStringLiteral("2.5"), QStringLiteral("--save-as"), first});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QByteArray saved = readFile(first);
        // No --hsv was given: the colour model comes with the preset and has to be stored, or the
        // second process would read hue as red.
        QVERIFY2(saved.contains("\"model\": \"hsv\""), saved.constData());
        run = runEditor({QStringLiteral("--open"), first, QStringLiteral("--save-as"), second});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // The second run is given neither --min nor --max, so equal bytes show that the range -1
        // to 2.5 was read from the document. The check also requires that writing the same
        // gradient twice gives the same bytes.
        QCOMPARE(readFile(second), saved);

        const QString fromDocument = dir.filePath(QStringLiteral("document.csv"));
        const QString fromPreset = dir.filePath(QStringLiteral("preset.csv"));
        // Here the document is a plain argument, while the run above used --open.
        QCOMPARE(runEditor({first, QStringLiteral("--export-lut"), fromDocument}).exitCode, 0);
        QCOMPARE(runEditor({QStringLiteral("--preset"), QStringLiteral("rainbow"),
                            QStringLiteral("--export-lut"), fromPreset})
                     .exitCode,
                 0);
        // Two empty results would compare equal below, so first make sure that there is a table at
        // all.
        QVERIFY(!readFile(fromPreset).isEmpty());
        QCOMPARE(readFile(fromDocument), readFile(fromPreset));
    }

    // An argument that names a file opens it, as --open does; a gradient text file is read into
    // the colour model of the start.
    void argumentNamingAFileOpensIt_data()
    {
        // The input file has only the first curve. The expected text shows where the other three
        // come from: the defaults of the colour model in use, which is why the row with --hsv
        // differs from the second curve on.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("written");
        QTest::newRow("argument") << QStringList {QStringLiteral("FILE")}
                                  << QStringLiteral("0;0.5;1;0.5#0;0;1;1#0;0;1;1#0.5;1");
        QTest::newRow("--open") << QStringList {QStringLiteral("--open"), QStringLiteral("FILE")}
                                << QStringLiteral("0;0.5;1;0.5#0;0;1;1#0;0;1;1#0.5;1");
        QTest::newRow("into hsv") << QStringList {QStringLiteral("--hsv"), QStringLiteral("FILE")}
                                  << QStringLiteral("0;0.5;1;0.5#0.5;1#0.5;0.5#0.5;1");
    }

    void argumentNamingAFileOpensIt()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, written);
        const QString file = dir.filePath(QStringLiteral("plain.txt"));
        const QString out = dir.filePath(QStringLiteral("out.txt"));
        QVERIFY(writeFile(file, "0;0.5;1;0.5\n"));
        arguments.replaceInStrings(QStringLiteral("FILE"), file);
        const EditorRun run = runEditor(arguments << QStringLiteral("--save-as") << out);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(readFile(out), written.toUtf8() + '\n');
    }

    // A file of 10^6 nodes opens whole (its time is measured in bench/).
    void millionNodeFileOpens()
    {
        // Builds the big curve in memory, has the editor convert its text to a document, and reads
        // that document back in this process to compare.
        Spline curve;
        const int count = 1000000;
        curve.nodes.reserve(count);
        // x runs from exactly 0 to exactly 1 and grows with each node, since nodes that go back in
        // x or lie outside [0, 1] would be dropped. y repeats 0, 0.25, 0.5, 0.75, 1: node 7 gets 7
        // % 5 = 2 and so 0.5.
        for (int i = 0; i < count; ++i)
            curve.nodes.push_back(Spline::Coord {double(i) / (count - 1), (i % 5) / 4.0});
        const QString text = curve.toString();
        const QString file = dir.filePath(QStringLiteral("million.txt"));
        const QString out = dir.filePath(QStringLiteral("million.gradient"));
        QVERIFY(writeFile(file, text.toUtf8()));
        const EditorRun run = runEditor({file, QStringLiteral("--save-as"), out});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        GradientSource source;
        QString error;
        QVERIFY2(readGradientSource(out, &source, &error), qPrintable(error));
        // The number of nodes is compared before the text, so that a loss is reported as a count
        // and not as a difference between two very long strings.
        QCOMPARE(source.document.gradient.channels[0].nodes.size(), std::size_t(count));
        QCOMPARE(source.document.gradient.channels[0].toString(), text);
    }

    // A file or text that does not read clean, a document of another version and options that
    // don't go together: a message on standard error, exit code 1, nothing written.
    void refusesFilesAndTexts_data()
    {
        QTest::addColumn<QStringList>("arguments"); // FILE: a file with the content; OUT: output
        // A null content means that no input file is written for the row. Rows that use FILE give
        // their content here.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QString file = QStringLiteral("FILE");
        const QString saveAs = QStringLiteral("--save-as");
        const QString out = QStringLiteral("OUT");
        const QByteArray plain("0;0;1;1");
        // The pairs are (0, 0), (1e308, 0.5), (-5, 0.5) and (7, 1). Only the first has its x in
        // [0, 1], hence 3 of 4.
        QTest::newRow("text with nodes outside [0, 1]")
            << QStringList {QStringLiteral("0;0;1e308;0.5;-5;0.5;7;1"), saveAs, out} << QByteArray()
            << QStringLiteral("Red curve: 3 of 4 pairs dropped (3 outside [0, 1]).");
        // In the second curve x goes from 0.5 to 0.2, so the second of its two pairs is dropped.
        QTest::newRow("text with a pair going back")
            << QStringList {QStringLiteral("0;0;1;1#0.5;0;0.2;1"), saveAs, out} << QByteArray()
            << QStringLiteral("Green curve: 1 of 2 pairs dropped (1 going back in x).");
        QTest::newRow("argument naming no file")
            << QStringList {QStringLiteral("heat.gradient"), saveAs, out} << QByteArray()
            << QStringLiteral("'heat.gradient' names no file, and as a gradient text it does not "
                              "read clean");
        QTest::newRow("prose as a text")
            << QStringList {QStringLiteral("hello world"), saveAs, out} << QByteArray()
            << QStringLiteral("It is not a gradient text: it holds no x y pair. Expected is a "
                              "gradient text (");
        QTest::newRow("text with an odd count of numbers")
            << QStringList {QStringLiteral("0;0;1;1;0.5"), saveAs, out} << QByteArray()
            << QStringLiteral("Red curve: a last number without a partner, ignored.");
        // Two curves have faults: in red the pair 0.5;7 has a y above 1, in green x is not a
        // number. Both must be reported in one message, each on its own indented line.
        QTest::newRow("file with dropped nodes")
            << QStringList {file, saveAs, out} << QByteArray("0;0;0.5;7;1;1#x;0")
            << QStringLiteral("Red curve: 1 of 3 pairs dropped (1 outside [0, 1]).\n  Green "
                              "curve: 1 pair with something that is not a number");
        // The content has five parts, one more than the four curves a gradient can have.
        QTest::newRow("file with a sixth part")
            << QStringList {file, QStringLiteral("--export-lut"), QStringLiteral("OUT.csv")}
            << QByteArray("0;0#0;0#0;0#0;0#0;0") << QStringLiteral("1 part after the fourth curve");
        QTest::newRow("file with prose") << QStringList {file, saveAs, out} << QByteArray("hello\n")
                                         << QStringLiteral("holds no gradient text");
        QTest::newRow("newer document")
            << QStringList {file, saveAs, out}
            << QByteArray("{\"format\": \"vorlaqtgui-gradient\", \"version\": 7}")
            << QStringLiteral("written in a newer version of the format (version 7)");
        // 1.5 is a number but not a whole one, so it must be refused as unknown and not rounded to
        // a version that can be read.
        QTest::newRow("unknown version")
            << QStringList {file, saveAs, out}
            << QByteArray("{\"format\": \"vorlaqtgui-gradient\", \"version\": 1.5}")
            << QStringLiteral("its format version is unknown");
        QTest::newRow("--open a missing file")
            << QStringList {QStringLiteral("--open"), QStringLiteral("missing.gradient"), saveAs,
                            out}
            << QByteArray() << QStringLiteral("Could not read");
        QTest::newRow("--open and an argument")
            << QStringList {QStringLiteral("--open"), file, QStringLiteral("0;0;1;1"), saveAs, out}
            << plain << QStringLiteral("leave out the argument");
        // The document states its own model, rgb, so --hsv contradicts it. For a plain gradient
        // text file the same option is accepted, as argumentNamingAFileOpensIt shows.
        QTest::newRow("--hsv with a document")
            << QStringList {QStringLiteral("--hsv"), file, saveAs, out}
            << QByteArray("{\"format\": \"vorlaqtgui-gradient\", \"version\": 1, \"model\": "
                          "\"rgb\", \"range\": [0, 1], \"alphaShown\": false, \"curves\": "
                          "[\"0;0\", \"0;0\", \"0;0\", \"0;0\"]}")
            << QStringLiteral("leave out --hsv");
        QTest::newRow("preset and a file")
            << QStringList {QStringLiteral("--preset"), QStringLiteral("heat"), file, saveAs, out}
            << plain << QStringLiteral("--preset replaces the file's gradient");
        QTest::newRow("--save-as of unknown format")
            << QStringList {saveAs, QStringLiteral("OUT.map")} << QByteArray()
            << QStringLiteral("--save-as: Cannot tell the format");
        // The same call as in the row above: a row can check only one part of the message, and
        // this one checks the list of formats.
        QTest::newRow("--save-as of unknown format, every format named")
            << QStringList {saveAs, QStringLiteral("OUT.map")} << QByteArray()
            << QStringLiteral(".txt (gradient texts), .json (ParaView presets), .cpt (GMT colour "
                              "tables), .ggr (GIMP gradients)");
        QTest::newRow("--save-as with --screenshot")
            << QStringList {saveAs, out, QStringLiteral("--screenshot"), QStringLiteral("OUT.png")}
            << QByteArray() << QStringLiteral("does not go with --screenshot");
        QTest::newRow("--save-as into a missing directory")
            << QStringList {saveAs, QStringLiteral("missing/OUT")} << QByteArray()
            << QStringLiteral("Could not write");
    }

    void refusesFilesAndTexts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString file = dir.filePath(QStringLiteral("input.gradient"));
        const QString out = dir.filePath(QStringLiteral("written"));
        // Without this the input of an earlier row would still be there for a row that is meant to
        // have none.
        QFile::remove(file);
        // Tests for null and not for empty, so a row could also ask for an empty file.
        if (!content.isNull())
            QVERIFY(writeFile(file, content));
        arguments.replaceInStrings(QStringLiteral("FILE"), file);
        arguments.replaceInStrings(QStringLiteral("OUT"), out);
        const EditorRun run = runEditor(arguments);
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
        QCOMPARE(run.out, QByteArray());
        // The pattern covers each name that OUT can lead to, such as written, written.gradient,
        // written.csv or written.png. Output files of other tests in the same directory therefore
        // must not begin with "written".
        const QStringList written = QDir(dir.path()).entryList({QStringLiteral("written*")});
        QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char(' '))));
    }

private:
    // Shared by all tests and rows, and deleted with its contents when the test object is
    // destroyed. Names used in one test can therefore meet files from another.
    QTemporaryDir dir;
};

// The test process itself gets only a QCoreApplication: it starts the editor as a child and reads
// images with QImage, neither of which needs a display. The .moc file has to be included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestGradientEditorProcess)
#include "tst_gradient_editor_process.moc"
