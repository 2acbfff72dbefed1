// Runs gradient-editor as a process under the offscreen platform: its options, its screenshot and
// the lines it prints on standard output.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What one process run left behind. The initial values stand for failure: runEditor returns them
// unchanged when the process doesn't start or finish, and the tests then fail at their check of
// crashed.
struct Run
{
    int exitCode = -1;
    bool crashed = true;
    QByteArray out;
    QByteArray err;
};

// Keeps the inherited environment, which may hold library paths the program needs, and overrides
// the platform.
QProcessEnvironment offscreenEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Runs the editor to its end, so the arguments must make it exit by itself, as --screenshot and
// --help do; otherwise the run lasts until the 60 seconds are over.
Run runEditor(const QStringList &arguments, const QProcessEnvironment &env = offscreenEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(GRADIENT_EDITOR_PATH), arguments);
    Run run;
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        // Waiting after kill() lets the process end before the QProcess object is destroyed.
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The mask drops the alpha byte, so 0xFFFF0000 and 0x00FF0000 count as the same red.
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

const char defaultRgbNodes[] = "0;0;1;1#0;0;1;1#0;0;1;1";

} // namespace

// Each test starts the program anew and judges it by exit code, output and picture. The runs share
// nothing but the temporary folder.
class TestGradientEditorProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test row; without a usable folder the screenshots would fail for another
    // reason.
    void init() { QVERIFY(dir.isValid()); }

    void helpListsTheOptions()
    {
        const Run run = runEditor({QStringLiteral("--help")});
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 0);
        for (const char *option :
             {"--min", "--max", "--alpha", "--hsv", "--screenshot", "--click", "gradient"})
            QVERIFY2(run.out.contains(option), option);
    }

    void rejectsBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("min not a number")
            << QStringList {QStringLiteral("--min"), QStringLiteral("abc")}
            << QStringLiteral("--min: 'abc' is not a finite number");
        // "inf" parses as a number but isn't finite, so it needs a row of its own.
        QTest::newRow("max infinite")
            << QStringList {QStringLiteral("--max"), QStringLiteral("inf")}
            << QStringLiteral("--max: 'inf' is not a finite number");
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
        // The temporary folder exists, but "missing" inside it is not created. This row brings its
        // own --screenshot, so the test function adds none.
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
        const Run run = runEditor(arguments);
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
        // Errors belong on stderr; standard output must stay empty.
        QCOMPARE(run.out, QByteArray());
    }

    void worksWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("interactive is refused")
            << QStringList() << 1 << QStringLiteral("no display");
        QTest::newRow("help") << QStringList {QStringLiteral("--help")} << 0 << QString();
        // The test function replaces SHOT by a path in the temporary folder.
        QTest::newRow("screenshot")
            << QStringList {QStringLiteral("--screenshot"), QStringLiteral("SHOT")} << 0
            << QString();
    }

    void worksWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString shot = dir.filePath(QStringLiteral("headless.png"));
        arguments.replaceInStrings(QStringLiteral("SHOT"), shot);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With all three gone the program finds neither a display nor a chosen platform; an
        // inherited value would defeat the test.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        const Run run = runEditor(arguments, env);
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, exitCode);
        // Rows without a message pass here, as an empty string is contained in any text.
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
        if (arguments.contains(shot))
            QVERIFY(!QImage(shot).isNull());
    }

    // Counts of one colour in the screenshot show that the options reach the editor and that the
    // editor is in the picture: a pure red gradient fills the preview strip and the red (or hue)
    // box, some 100000 pixels in the 640 x 560 window; a grey alpha of 0.5 fills the alpha box.
    void screenshotShowsTheEditor_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<int>("atMost");
        const QRgb red = qRgb(255, 0, 0);
        // 0.5 * 255 = 127.5, cut to 127.
        const QRgb grey = qRgb(127, 127, 127);
        // Flat curves at 0, 1 and 0.5. With --hsv they give red; read as RGB they give (0, 255,
        // 127), so the same text tells whether the option took effect.
        const QString hsvRed = QStringLiteral("0;0;1;0#0;1;1;1#0;0.5;1;0.5");
        // Red, green and blue are flat at 0, so a large grey area can come only from the alpha
        // curve, flat at 0.5. The same text is run with and without --alpha.
        const QString halfAlpha = QStringLiteral("0;0;1;0#0;0;1;0#0;0;1;0#0;0.5;1;0.5");
        QTest::newRow("red gradient text")
            << QStringList {QStringLiteral("0;1;1;1#0;0;1;0#0;0;1;0")} << red << 40000 << INT_MAX;
        // The upper limit is above 0 because a few pixels of that colour may appear elsewhere in
        // the window.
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
        // The rows share one file name; a picture left by the row before could hide a run that
        // wrote none.
        QFile::remove(shot);
        const Run run = runEditor(arguments << QStringLiteral("--screenshot") << shot);
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
        const QImage image(shot);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 400 && image.height() >= 300);
        const int count = countColour(image, colour);
        QVERIFY2(count >= atLeast && count <= atMost, qPrintable(QString::number(count)));
    }

    // Each click ends with a mouse release and so with one gradientChanged line; standard output
    // carries those lines and nothing else, the trace of the segment search goes to stderr.
    void printsEveryChange_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("traced");
        const QString rgb = QString::fromLatin1(defaultRgbNodes);
        const QString click = QStringLiteral("--click");
        const QString onStrip = QStringLiteral("200,40");
        QTest::newRow("no click, no line") << QStringList() << QStringList() << false;
        QTest::newRow("click on the preview strip")
            << QStringList {click, onStrip} << QStringList {rgb} << false;
        QTest::newRow("two clicks, two lines")
            << QStringList {click, onStrip, click, QStringLiteral("100,40")}
            << QStringList {rgb, rgb} << false;
        // --alpha adds a fourth curve, which the line shows with the value 1 at both ends.
        QTest::newRow("alpha") << QStringList {QStringLiteral("--alpha"), click, onStrip}
                               << QStringList {rgb + QStringLiteral("#0;1;1;1")} << false;
        QTest::newRow("hsv") << QStringList {QStringLiteral("--hsv"), click, onStrip}
                             << QStringList {QStringLiteral("0;0;1;1#0;1;1;1#0;0.5;1;0.5")}
                             << false;
        // One curve is given, so green and blue keep their default ramps. Red has nodes at 0.25
        // and 0.75; the line shows it with added nodes at 0 and 1, each with the value 0.5 of its
        // neighbour.
        QTest::newRow("gradient text")
            << QStringList {QStringLiteral("0.25;0.5;0.75;0.5"), click, onStrip}
            << QStringList {QStringLiteral("0;0.5;0.25;0.5;0.75;0.5;1;0.5#0;0;1;1#0;0;1;1")}
            << false;
        // Changes no curve, yet the release still prints a line.
        QTest::newRow("middle click on the red box")
            << QStringList {click, QStringLiteral("200,100,middle")} << QStringList {rgb} << false;
        // Leaves the curves as they were too, but starts the segment search, hence traced is true.
        QTest::newRow("right click on the red box")
            << QStringList {click, QStringLiteral("200,100,right")} << QStringList {rgb} << true;
    }

    void printsEveryChange()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, lines);
        QFETCH(bool, traced);
        const Run run = runEditor(arguments << QStringLiteral("--screenshot")
                                            << dir.filePath(QStringLiteral("lines.png")));
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 0);
        // Each line ends in a line break; without clicks the output must be empty and not a lone
        // line break.
        const QString expected
            = lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        QCOMPARE(QString::fromUtf8(run.out), expected);
        // Compared for equality, so the message must also be absent where traced is false.
        QCOMPARE(run.err.contains("Finding segment closest to"), traced);
    }

    void clickInBoxCreatesNode()
    {
        const Run run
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
        // Six numbers are three nodes: the ends (0, 0) and (1, 1) with the new one between them,
        // at places 2 and 3.
        QCOMPARE(red.size(), 6);
        QCOMPARE(red.mid(0, 2), (QStringList {QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(red.mid(4, 2), (QStringList {QStringLiteral("1"), QStringLiteral("1")}));
        const double x = red.at(2).toDouble();
        const double y = red.at(3).toDouble();
        // Column 200 in an editor a little narrower than the 640 window is roughly 0.3 of the
        // width. The limits are loose because the box's exact place depends on margins.
        QVERIFY2(x > 0.2 && x < 0.6, qPrintable(red.at(2)));
        QVERIFY2(y > 0.0 && y < 1.0, qPrintable(red.at(3)));
    }

private:
    // The folder and the screenshots in it are deleted with the test object.
    QTemporaryDir dir;
};

// A QCoreApplication is enough: the widgets live in the other process, and QImage reads files
// without a GUI application, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestGradientEditorProcess)
#include "tst_gradient_editor_process.moc"
