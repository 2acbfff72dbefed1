// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Files that are not what they seem, through the application as a process and through the window:
// devices and named pipes, a file-size limit that cuts a save short and the other causes of a
// failed write (the old file stays whole and the message names the cause), names whose bytes are
// not UTF-8 (under LC_ALL=C and C.UTF-8), and value ranges whose width is not a finite number
// (refused where they enter, or replaced by the command line's range; every figure of the
// analysis and the node panel finite for every range taken).

#include "analysispanel.h"
#include "editortestsupport.h"
#include "mapindex.h"
#include "nodepanel.h"
#include "savefile.h"

#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/gradienteditor.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QUndoStack>
#include <QtTest>

#include <cerrno>
#include <cmath>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// These 12 bytes go into old.gradient, old.cpt and old.csv before each row. A refused write must
// leave exactly them, and a write that goes through must replace them.
const QByteArray oldContent = "old content\n";
// A GMT colour table from -1e308 to 1e308.
const QByteArray hugeColorTable = "-1e308 0 0 0 1e308 255 255 255\n";
// What a flat data file of 3e38 (a float) reads as: that float's shortest text.
const QString flatRange = QStringLiteral("the range 3e+38 to 3e+38 has no width");

// A minimal document whose range is pasted in as text, so a caller's "-1e308, 1e308" reaches the
// reader digit for digit. processTakesRange hands the result to the shell's printf as a format in
// single quotes, so it must stay free of single quotes, percent signs and backslashes.
QString documentWithRange(const QString &range)
{
    return QStringLiteral("{\"format\":\"vorlaqtgui-gradient\",\"version\":1,\"model\":\"rgb\","
                          "\"range\":[%1],\"alphaShown\":false,\"curves\":[\"0;0;1;1\","
                          "\"0;0;1;1\",\"0;0;1;1\",\"0.5;1\"]}")
        .arg(range);
}

// A plain, case-sensitive search for substrings: any word that contains "inf" or "nan" counts as
// not finite too, so a label that gains such a word makes extremeRangesInWindow() fail.
bool finiteText(const QString &text)
{
    return !text.contains(QLatin1String("inf")) && !text.contains(QLatin1String("nan"));
}

#ifdef Q_OS_UNIX
// A file-size limit of the test process itself, with SIGXFSZ ignored, for the time of a scope: a
// write past it fails with EFBIG.
class FileSizeLimit
{
public:
    // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
    // process, and that would take the whole test run with it.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // std::signal returns the handler that was in force, which the destructor puts back.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Only the soft limit is lowered. The hard limit keeps its old value, since a process
        // without privileges could not raise it again and the destructor's restore would fail.
        const rlimit limit {bytes, m_old.rlim_max};
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Undoes the constructor in reverse: the old limit is back before the old signal handler is,
    // so no write can meet the low limit while SIGXFSZ may end the process.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    // False if the limit could not be lowered. A caller must check it, or a write that goes
    // through would look like a fault of the editor.
    bool set() const { return m_set; }

private:
    rlimit m_old {};
    void (*m_signal)(int) = nullptr;
    bool m_set = false;
};
#endif

} // namespace

// Qt Test calls a _data slot once to build the rows of the slot named like it, then runs init()
// before each row. The rows are built before init() has run for them and so only name files, with
// DIR or %1 standing for the path that the test fills in.
class tst_EditorFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanupTestCase();
    void processRefuses_data();
    void processRefuses();
    void processTakesRange_data();
    void processTakesRange();
    void windowRefusesPipesAndCuts_data();
    void windowRefusesPipesAndCuts();
    void writeFailuresNameTheirCause_data();
    void writeFailuresNameTheirCause();
    void windowRefusesRanges_data();
    void windowRefusesRanges();
    void extremeRangesInWindow_data();
    void extremeRangesInWindow();

private:
    // One directory for all rows of all tests, so a file that a row leaves behind is seen by the
    // later ones. The tests remove what they make for that reason.
    QTemporaryDir dir;
};

// Writes the input files anew before each row, so that no row depends on what an earlier one did
// to them.
void tst_EditorFiles::init()
{
    for (const char *name : {"old.gradient", "old.cpt", "old.csv"})
        QVERIFY(writeFile(dir.filePath(QLatin1String(name)), oldContent));
    // A document with nothing wrong in it: it is copied to a name that is not UTF-8, and opened
    // under a range from the command line that is refused.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("ok.gradient")),
                      documentWithRange(QStringLiteral("0, 1")).toUtf8()));
    // Each end is a finite double, but the width 1e308 - (-1e308) = 2e308 is past the largest
    // double, about 1.797e308, and becomes infinite.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("huge.gradient")),
                      documentWithRange(QStringLiteral("-1e308, 1e308")).toUtf8()));
    // The width is 1.7e308, which still fits in a double. Replacing only the upper end by 1e308
    // makes it 2e308, which does not.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("wide.gradient")),
                      documentWithRange(QStringLiteral("-1e308, 7e307")).toUtf8()));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("huge.cpt")), hugeColorTable));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("two-three.csv")), "2\n3\n"));
    // Values so large that the step of 1 that widens equal ends is lost in them.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("flat.csv")), "3e38\n3e38\n"));
#ifdef Q_OS_UNIX
    // Only fed.gradient ever gets a writer, in processTakesRange. The other three have nobody at
    // the far end, so a plain blocking open of one would never return.
    for (const char *name : {"pipe.gradient", "pipe.csv", "pipe.png", "fed.gradient"}) {
        const QByteArray path = QFile::encodeName(dir.filePath(QLatin1String(name)));
        // mkfifo fails on a name that exists, and init() runs for every row, so each pipe is made
        // once and then kept.
        if (!QFileInfo::exists(QFile::decodeName(path)))
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    }
#endif
}

// Removes the copy that the "open a name not UTF-8" rows make. The name is given as raw bytes, the
// same two that the shell's printf writes as \377\376. If those rows did not run, unlink fails and
// nothing depends on its result.
void tst_EditorFiles::cleanupTestCase()
{
#ifdef Q_OS_UNIX
    // A name that is not UTF-8 is out of QDir's reach.
    ::unlink((QFile::encodeName(dir.path()) + "/bad\xff\xfe.gradient").constData());
#endif
}

// Each script is run by a shell that has the editor program in "$0". The exec puts the program in
// the shell's place, so the exit code and a crash are the program's own.
void tst_EditorFiles::processRefuses_data()
{
    QTest::addColumn<QString>("script");
    // A part of what standard error must hold, not the whole of it.
    QTest::addColumn<QString>("message");
    // A file that must still hold the old content afterwards, or one that must still be a pipe.
    QTest::addColumn<QString>("untouched");

    // An ignored signal stays ignored across exec, so the empty trap makes a write past 64 bytes
    // fail with an error in the program instead of ending it. Only the program runs under the
    // limit; the test process keeps its own.
    const QString limit = QStringLiteral("trap '' XFSZ; exec prlimit --fsize=64 \"$0\" ");
    // /dev/zero has no end, so a reader that goes on to the end of the file would never finish.
    // The refusal has to come from the kind of file, before its content is read.
    QTest::newRow("open a device")
        << QStringLiteral("exec \"$0\" --open /dev/zero --analyze")
        << QStringLiteral("/dev/zero: it is a character device") << QString();
    // The same with the format given by hand: naming a format must not lead past the check of the
    // file's kind.
    QTest::newRow("open a device as svg")
        << QStringLiteral("exec \"$0\" --format svg --open /dev/zero --analyze")
        << QStringLiteral("/dev/zero: it is a character device") << QString();
    // The pipe must neither be opened, which would wait for a reader, nor be replaced by a regular
    // file. The last column makes processRefuses() check the second.
    QTest::newRow("save onto a pipe")
        << QStringLiteral("exec \"$0\" --save-as DIR/pipe.gradient")
        << QStringLiteral("pipe.gradient: it is a named pipe (FIFO), not a regular file")
        << QStringLiteral("pipe.gradient");
    QTest::newRow("export onto a pipe")
        << QStringLiteral("exec \"$0\" --export-lut DIR/pipe.csv")
        << QStringLiteral("pipe.csv: it is a named pipe (FIFO), not a regular file")
        << QStringLiteral("pipe.csv");
    QTest::newRow("screenshot onto a pipe")
        << QStringLiteral("exec \"$0\" --screenshot DIR/pipe.png")
        << QStringLiteral("could not write the screenshot: Could not write DIR/pipe.png: it is a "
                          "named pipe (FIFO), not a regular file")
        << QStringLiteral("pipe.png");
    QTest::newRow("document past the file-size limit")
        << limit + QStringLiteral("--preset rainbow --save-as DIR/old.gradient")
        << QStringLiteral("old.gradient: the file would be larger than the system lets this "
                          "program write (the file-size limit)")
        << QStringLiteral("old.gradient");
    QTest::newRow("colour map past the file-size limit")
        << limit + QStringLiteral("--preset rainbow --save-as DIR/old.cpt")
        << QStringLiteral("old.cpt: the file would be larger") << QStringLiteral("old.cpt");
    QTest::newRow("look-up table past the file-size limit")
        << limit + QStringLiteral("--export-lut DIR/old.csv")
        << QStringLiteral("old.csv: the file would be larger") << QStringLiteral("old.csv");
    // The same bytes must be named in the message under both locales, one with UTF-8 as its
    // encoding and one without.
    for (const char *locale : {"C", "C.UTF-8"}) {
        const QString run = QStringLiteral("LC_ALL=%1 exec \"$0\" ").arg(QLatin1String(locale));
        // The doubled backslash leaves \377 for the shell's printf, which turns it into the byte
        // 0xff. An octal escape takes at most three digits, so the C after it stays a letter of
        // the name, and the message shows it right behind \xff.
        QTest::addRow("save as a name not UTF-8, LC_ALL=%s", locale)
            << run + QStringLiteral("--save-as \"$(printf 'DIR/new\\377C.gradient')\"")
            << QStringLiteral("DIR/new\\xffC.gradient' holds bytes that are not UTF-8 text "
                              "(\\xff)")
            << QString();
        // The file has to exist under its odd name before the program starts, so the shell copies
        // it there first. Both bytes must be listed in the message. cleanupTestCase() removes the
        // copy.
        QTest::addRow("open a name not UTF-8, LC_ALL=%s", locale)
            << QStringLiteral("cp DIR/ok.gradient \"$(printf 'DIR/bad\\377\\376.gradient')\"; ")
                + run
                + QStringLiteral("--open \"$(printf 'DIR/bad\\377\\376.gradient')\" --analyze")
            << QStringLiteral("(\\xff \\xfe)") << QString();
    }
    QTest::newRow("document range +-1e308")
        << QStringLiteral("exec \"$0\" --open DIR/huge.gradient --save-as DIR/out.gradient")
        << QStringLiteral("its \"range\": the range -1e+308 to 1e+308 is wider than a number can "
                          "measure")
        << QString();
    // --max replaces only the upper end. The lower one stays the document's -1e308, so the width
    // is 2e308 again, and the message has to give both the file's range and the one tried in its
    // place.
    QTest::newRow("document range +-1e308 under --max 1e308")
        << QStringLiteral("exec \"$0\" --open DIR/huge.gradient --max 1e308 --save-as "
                          "DIR/out.gradient")
        << QStringLiteral("huge.gradient: its \"range\": the range -1e+308 to 1e+308 is wider "
                          "than a number can measure: the difference of its ends is not finite; "
                          "with the ends given in its place it is -1e+308 to 1e+308, which cannot "
                          "be used either.")
        << QString();
    QTest::newRow("colour map range +-1e308")
        << QStringLiteral("exec \"$0\" --open DIR/huge.cpt --save-as DIR/out.gradient")
        << QStringLiteral("huge.cpt: the range -1e+308 to 1e+308 is wider") << QString();
    // A colour map's colours are placed by its range: nothing stands in for it.
    QTest::newRow("colour map range +-1e308 under --min and --max")
        << QStringLiteral("exec \"$0\" --open DIR/huge.cpt --min 0 --max 1 --save-as "
                          "DIR/out.gradient")
        << QStringLiteral("huge.cpt: the range -1e+308 to 1e+308 is wider than a number can "
                          "measure: the difference of its ends is not finite (the map's colours "
                          "are placed by its own range, which no range given in its place can "
                          "stand in for).")
        << QString();
    // Both ends are 3e38. Neighbouring doubles are about 3.8e22 apart there, so adding 1 to an end
    // gives the same number and the range stays without width.
    QTest::newRow("data range without width")
        << QStringLiteral("exec \"$0\" --data DIR/flat.csv --save-as DIR/out.gradient")
        << QStringLiteral("the range of the data in DIR/flat.csv: ") + flatRange << QString();
    // Neither source is at fault alone: the document's -1e308 to 7e307 is usable, and only with
    // the 1e308 of --max does the width overflow. The message therefore names both.
    QTest::newRow("--max 1e308 over a document's -1e308")
        << QStringLiteral("exec \"$0\" --open DIR/wide.gradient --max 1e308 --save-as "
                          "DIR/out.gradient")
        << QStringLiteral("DIR/wide.gradient and --max: the range -1e+308 to 1e+308 is wider")
        << QString();
    QTest::newRow("--min -1e308 --max 1e308")
        << QStringLiteral("exec \"$0\" --min -1e308 --max 1e308 --save-as DIR/out.gradient")
        << QStringLiteral("--min, --max: the range -1e+308 to 1e+308 is wider") << QString();
    // Both ends come from the command line here, so the expected text names the two options,
    // unlike the row where one end is the document's.
    QTest::newRow("--max 1e308 over a document reversed")
        << QStringLiteral("exec \"$0\" --open DIR/ok.gradient --min -1e308 --max 1e308 --save-as "
                          "DIR/out.gradient")
        << QStringLiteral("--min, --max: the range -1e+308 to 1e+308") << QString();
    // A reversed range is allowed as such, as processTakesRange shows. This one is refused for its
    // width of -2e308, which is not finite either, and the message keeps the ends in the order
    // given.
    QTest::newRow("reversed +-1e308")
        << QStringLiteral("exec \"$0\" --min 1e308 --max -1e308 --save-as DIR/out.gradient")
        << QStringLiteral("the range 1e+308 to -1e+308 is wider") << QString();
    // Equal ends get words of their own, since the difference here is 0 and not infinite.
    QTest::newRow("equal 1e308") << QStringLiteral(
        "exec \"$0\" --min 1e308 --max 1e308 --save-as DIR/out.gradient")
                                 << QStringLiteral("the range 1e+308 to 1e+308 has no width")
                                 << QString();
}

// Runs one script and checks that the program ended by itself with code 1, said why on standard
// error, printed nothing on standard output and left the directory's files alone.
void tst_EditorFiles::processRefuses()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, script);
    QFETCH(QString, message);
    QFETCH(QString, untouched);
    // Every DIR in the text is replaced, and most scripts use the path without quotes, so the
    // directory's path must hold no space or other character that the shell treats specially.
    script.replace(QStringLiteral("DIR"), dir.path());
    message.replace(QStringLiteral("DIR"), dir.path());
    const EditorRun run = runEditorScript(script);
    QVERIFY(!run.crashed);
    // Exactly 1, not just any failure: a shell that cannot find or run the program gives 127 or
    // 126, which must not pass for a refusal.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    QCOMPARE(run.out, QByteArray());
    // The rows with a bad range save to out.gradient, so a range that got through would show as
    // this file.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out.gradient"))));
    // Nothing written under another name.
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        QVERIFY2(!name.startsWith(QLatin1String("new")), qPrintable(name));
    // The start of the name picks the check. An empty string begins with neither "old" nor "pipe",
    // so such rows skip both.
    if (untouched.startsWith(QLatin1String("old")))
        QCOMPARE(readFile(dir.filePath(untouched)), oldContent);
    // stat looks at the pipe without opening it, which could block. A save that writes a new file
    // and renames it over the old name would leave a regular file here.
    if (untouched.startsWith(QLatin1String("pipe"))) {
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(dir.filePath(untouched)).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }
#else
    QSKIP("the refusals are tested through a POSIX shell");
#endif
}

// The counterpart of processRefuses: ranges at the edge of what a double can hold that must be
// taken, and unusable ranges of a document that others replace.
void tst_EditorFiles::processTakesRange_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    // On standard error: what the opening changed; empty for nothing.
    QTest::addColumn<QString>("note");
    // 5e-324 is the smallest positive double. The width is tiny but not 0, so the range is usable.
    QTest::newRow("5e-324 apart") << QStringLiteral("--min 0 --max 5e-324") << 0.0 << 5e-324
                                  << QString();
    QTest::newRow("+-5e-324") << QStringLiteral("--min -5e-324 --max 5e-324") << -5e-324 << 5e-324
                              << QString();
    // The ends must come back in the order given, not sorted.
    QTest::newRow("reversed") << QStringLiteral("--min 1 --max -1") << 1.0 << -1.0 << QString();
    QTest::newRow("-1e308 to 7e307")
        << QStringLiteral("--min -1e308 --max 7e307") << -1e308 << 7e307 << QString();
    // A named pipe with a writer: the command line reads it.
    QTest::newRow("from a pipe") << QStringLiteral("--open DIR/fed.gradient") << 2.0 << 3.0
                                 << QString();
    // The command line's range replaces a document's own that cannot be used.
    const QString note = QStringLiteral(
        "huge.gradient: its own range cannot be used (the range -1e+308 to 1e+308 is wider than a "
        "number can measure: the difference of its ends is not finite); it opens with the range "
        "given in its place, %1.");
    QTest::newRow("document range +-1e308 under --min and --max")
        << QStringLiteral("--open DIR/huge.gradient --min -5 --max 5") << -5.0 << 5.0
        << note.arg(QLatin1String("-5 to 5"));
    // Only the lower end is replaced. The file's 1e308 stays, and the width from 0 is 1e308, which
    // is finite.
    QTest::newRow("document range +-1e308 under --min")
        << QStringLiteral("--open DIR/huge.gradient --min 0") << 0.0 << 1e308
        << note.arg(QLatin1String("0 to 1e+308"));
    // The data's smallest and largest values, 2 and 3, replace both ends of the document.
    QTest::newRow("document range +-1e308 under the data's range")
        << QStringLiteral("--open DIR/huge.gradient --data DIR/two-three.csv") << 2.0 << 3.0
        << note.arg(QLatin1String("2 to 3"));
}

// Has the program open its input and save it as a document, then reads that document back, so the
// range is checked after a full round trip through the file's text.
void tst_EditorFiles::processTakesRange()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, arguments);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QString, note);
    arguments.replace(QStringLiteral("DIR"), dir.path());
    const QString out = dir.filePath(QStringLiteral("taken.gradient"));
    QString script = QStringLiteral("exec \"$0\" %1 --save-as %2").arg(arguments, out);
    // Opening a pipe for writing waits until a reader opens it. The & puts printf in the
    // background, so the shell can go on to start the program that reads; without it the two would
    // wait for each other for ever.
    if (arguments.contains(QLatin1String("fed.gradient")))
        script.prepend(QStringLiteral("printf '%1' > %2 & ")
                           .arg(documentWithRange(QStringLiteral("2, 3")),
                                dir.filePath(QStringLiteral("fed.gradient"))));
    const EditorRun run = runEditorScript(script);
    QVERIFY(!run.crashed);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QString err = QString::fromUtf8(run.err);
    // With no note expected, other output on standard error is allowed, only not the words of a
    // replaced range.
    if (note.isEmpty())
        QVERIFY2(!err.contains(QLatin1String("cannot be used")), run.err.constData());
    else
        QVERIFY2(err.contains(note), run.err.constData());
    GradientSource source;
    QString error;
    QVERIFY2(readGradientSource(out, &source, &error), qPrintable(error));
    // QCOMPARE takes doubles as equal within a relative tolerance, so even here 0 and 5e-324 count
    // as different, and an end rounded to 0 is caught.
    QCOMPARE(source.document.lower, lower);
    QCOMPARE(source.document.upper, upper);
    QFile::remove(out);
#else
    QSKIP("the pipe is fed through a POSIX shell");
#endif
}

// The refusals again, now through the window's own methods in the test process. %1 is the file's
// path, which the test fills in with native separators.
void tst_EditorFiles::windowRefusesPipesAndCuts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("open a pipe")
        << QStringLiteral("open") << QStringLiteral("pipe.gradient")
        << QStringLiteral("Could not read %1: it is a named pipe (FIFO), not a file.");
    QTest::newRow("save onto a pipe")
        << QStringLiteral("save") << QStringLiteral("pipe.gradient")
        << QStringLiteral("Could not write %1: it is a named pipe (FIFO), not a regular file");
    QTest::newRow("save a document past the file-size limit")
        << QStringLiteral("limited save") << QStringLiteral("old.gradient")
        << QStringLiteral("Could not write %1: the file would be larger than the system lets "
                          "this program write (the file-size limit).");
    QTest::newRow("save a colour map past the file-size limit")
        << QStringLiteral("limited save") << QStringLiteral("old.cpt")
        << QStringLiteral("Could not write %1: the file would be larger");
    QTest::newRow("export a table past the file-size limit")
        << QStringLiteral("limited export") << QStringLiteral("old.csv")
        << QStringLiteral("Could not write %1: the file would be larger");
    QTest::newRow("save under a name with U+FFFD")
        << QStringLiteral("save") << QStringLiteral("new\uFFFDC.gradient")
        << QStringLiteral("Could not write %1: its name holds U+FFFD");
}

void tst_EditorFiles::windowRefusesPipesAndCuts()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(QString, message);
    EditorWindow window(started(EditorOptions()));
    const QString path = dir.filePath(name);
    // A refused open or save must not change which file the window works on.
    const QString before = window.filePath();
    QString error;
    // Starts as true, so that the check below fails unless the action itself reported a failure.
    bool done = true;
    if (action == QLatin1String("open")) {
        // Opening a pipe without a writer would wait for ever: the test would hang.
        done = window.openFile(path, &error);
    } else if (action == QLatin1String("save")) {
        done = window.saveFile(path, &error);
    } else {
        // The limit holds for every file this process writes, also a log of the test. It is
        // therefore set only after the window is built, and ends with this block, before the
        // checks below.
        FileSizeLimit limit(64);
        QVERIFY(limit.set());
        done = action == QLatin1String("limited save")
            ? window.saveFile(path, &error)
            : window.exportLut(path, LutSize {256, 1}, &error);
    }
    QVERIFY(!done);
    QVERIFY2(error.startsWith(message.arg(QDir::toNativeSeparators(path))), qPrintable(error));
    QCOMPARE(window.filePath(), before);
    if (name.startsWith(QLatin1String("old")))
        QCOMPARE(readFile(path), oldContent);
    if (name.startsWith(QLatin1String("new"))) {
        for (const QString &entry : QDir(dir.path()).entryList(QDir::Files))
            QVERIFY2(!entry.startsWith(QLatin1String("new")), qPrintable(entry));
    }
#else
    QSKIP("named pipes and file-size limits are Unix's");
#endif
}

// The errors come from setWriteFailureForTesting(), so no full disk or read-only file system is
// needed. The cause is the whole text between the path and the final full stop, since the test
// compares the complete message.
void tst_EditorFiles::writeFailuresNameTheirCause_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QString>("cause");
    const QString save = QStringLiteral("save");
    const QString exportLut = QStringLiteral("export");
#ifdef EDQUOT
    const QString quota = QStringLiteral("the disk quota is used up");
    QTest::newRow("document, quota") << save << QStringLiteral("old.gradient") << EDQUOT << quota;
    QTest::newRow("colour map, quota") << save << QStringLiteral("old.cpt") << EDQUOT << quota;
    QTest::newRow("look-up table, quota")
        << exportLut << QStringLiteral("old.csv") << EDQUOT << quota;
#endif
    QTest::newRow("document, no space") << save << QStringLiteral("old.gradient") << ENOSPC
                                        << QStringLiteral("no space is left on the device");
    QTest::newRow("colour map, read-only file system")
        << save << QStringLiteral("old.cpt") << EROFS
        << QStringLiteral("the file system is read-only");
    // The one row whose target does not exist beforehand: a failed write must not leave a new file
    // either.
    QTest::newRow("look-up table strip, permission")
        << exportLut << QStringLiteral("new.png") << EACCES << QStringLiteral("permission denied");
    // A cause without words of its own: the system's.
    QTest::newRow("look-up table, input/output error")
        << exportLut << QStringLiteral("old.csv") << EIO << qt_error_string(EIO);
}

void tst_EditorFiles::writeFailuresNameTheirCause()
{
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(int, errorNumber);
    QFETCH(QString, cause);
    EditorWindow window(started(EditorOptions()));
    const QString path = dir.filePath(name);
    // Hidden files are listed too, so that a temporary file left by the failed write is noticed
    // even if its name begins with a dot.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QString error;
    setWriteFailureForTesting(errorNumber);
    const bool done = action == QLatin1String("save")
        ? window.saveFile(path, &error)
        : window.exportLut(path, LutSize {256, 1}, &error);
    // Switched off before the first check, because a failing QVERIFY returns from the function at
    // once and would leave the failure on for the rows that follow.
    setWriteFailureForTesting(0);
    QVERIFY(!done);
    QCOMPARE(error,
             QStringLiteral("Could not write %1: %2.").arg(QDir::toNativeSeparators(path), cause));
    // The old file as it was, a new one not made, and nothing left beside them.
    if (name.startsWith(QLatin1String("old")))
        QCOMPARE(readFile(path), oldContent);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    // The same write without the failure goes through.
    QVERIFY2(action == QLatin1String("save") ? window.saveFile(path, &error)
                                             : window.exportLut(path, LutSize {256, 1}, &error),
             qPrintable(error));
    // Shows that the second write did replace the old content, so the first one failed for the set
    // error and not for some other reason.
    QVERIFY(readFile(path) != oldContent);
    // init() does not clear this file, and two other tests fail on any name that begins with
    // "new". For the other rows there is nothing to remove.
    QFile::remove(dir.filePath(QStringLiteral("new.png")));
}

// What the input is depends on the action: a file name for "open" and "data", the content itself
// for "paste" and "browse".
void tst_EditorFiles::windowRefusesRanges_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    // File > Open has no range to put in place of a file's own.
    QTest::newRow("open a document of range +-1e308")
        << QStringLiteral("open") << QByteArray("huge.gradient")
        << QStringLiteral("Could not open DIR/huge.gradient: its \"range\": the range -1e+308 to "
                          "1e+308 is wider than a number can measure");
    QTest::newRow("open a colour map of range +-1e308")
        << QStringLiteral("open") << QByteArray("huge.cpt")
        << QStringLiteral("Could not open DIR/huge.cpt: the range -1e+308 to 1e+308 is wider");
    QTest::newRow("paste a document of range +-1e308")
        << QStringLiteral("paste") << documentWithRange(QStringLiteral("-1e308, 1e308")).toUtf8()
        << QStringLiteral("The clipboard holds a designer document that cannot be pasted: its "
                          "\"range\": the range -1e+308 to 1e+308 is wider");
    QTest::newRow("paste a colour table of range +-1e308")
        << QStringLiteral("paste") << hugeColorTable
        << QStringLiteral("The clipboard holds a colour map (GMT colour tables) whose range cannot "
                          "be used: the range -1e+308 to 1e+308 is wider");
    QTest::newRow("browse to a colour table of range +-1e308")
        << QStringLiteral("browse") << hugeColorTable
        << QStringLiteral("Could not open 'huge' from DIR/huge.cpt: the range -1e+308 to 1e+308 "
                          "is wider");
    QTest::newRow("open data without width")
        << QStringLiteral("data") << QByteArray("flat.csv")
        << QStringLiteral("The data's range cannot be used: ") + flatRange;
}

// Tries to bring one unusable range into a fresh window, by one of five ways, and checks that the
// message names the cause while bounds, gradient and undo steps stay as they were.
void tst_EditorFiles::windowRefusesRanges()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    message.replace(QStringLiteral("DIR"), QDir::toNativeSeparators(dir.path()));
    EditorWindow window(started(EditorOptions()));
    auto *editor = window.findChild<GradientEditor *>(QStringLiteral("editor"));
    QVERIFY(editor);
    const Gradient gradient = editor->currentGradient();
    const int steps = window.undoStack()->count();
    QString error;
    if (action == QLatin1String("open")) {
        QVERIFY(!window.openFile(dir.filePath(QString::fromUtf8(input)), &error));
    } else if (action == QLatin1String("paste")) {
        QApplication::clipboard()->setText(QString::fromUtf8(input));
        // pasteGradient() has no error argument; the reason is read from the status bar right
        // after the call, before another message can take its place. The same holds for
        // openColorMap() and rangeFromData().
        QVERIFY(!window.pasteGradient());
        error = window.statusBar()->currentMessage();
    } else if (action == QLatin1String("browse")) {
        const QString path = dir.filePath(QStringLiteral("huge.cpt"));
        // Reading the table must succeed, although its range cannot be used. That way it is the
        // window's refusal that is tested below, not a parse error.
        const VorlaQtGui::ColorMapFile file
            = VorlaQtGui::readColorMaps(input, VorlaQtGui::ColorMapFormat::Cpt, path);
        QVERIFY2(file.ok() && file.maps.size() == 1, qPrintable(file.error));
        const IndexedMap indexed {QStringLiteral("huge"), QStringLiteral("maps"), path,
                                  std::make_shared<const VorlaQtGui::ColorMap>(file.maps.front())};
        QVERIFY(!window.openColorMap(indexed));
        error = window.statusBar()->currentMessage();
    } else {
        // Opening the data is fine, since values without spread are still data. Only the next
        // step, making them the range, is refused.
        QVERIFY2(window.openDataFile(dir.filePath(QString::fromUtf8(input)), DataRequest(), &error),
                 qPrintable(error));
        QVERIFY(!window.rangeFromData(true));
        error = window.statusBar()->currentMessage();
    }
    QVERIFY2(error.startsWith(message), qPrintable(error));
    QCOMPARE(editor->lowerBound(), 0.0);
    QCOMPARE(editor->upperBound(), 1.0);
    QCOMPARE(editor->currentGradient(), gradient);
    // A refused range must not leave an undo step that changes nothing.
    QCOMPARE(window.undoStack()->count(), steps);
}

// The ends are text because they are typed into the two fields. A refused pair has either an
// infinite width, such as 2e308, or none; a width of 1.7e308 or 5e-324, in either direction, is
// taken.
void tst_EditorFiles::extremeRangesInWindow_data()
{
    QTest::addColumn<QString>("lowerText");
    QTest::addColumn<QString>("upperText");
    QTest::addColumn<bool>("taken");
    QTest::newRow("+-1e308") << QStringLiteral("-1e308") << QStringLiteral("1e308") << false;
    QTest::newRow("reversed +-1e308")
        << QStringLiteral("1e308") << QStringLiteral("-1e308") << false;
    QTest::newRow("equal 1e308") << QStringLiteral("1e308") << QStringLiteral("1e308") << false;
    QTest::newRow("-1e308 to 7e307") << QStringLiteral("-1e308") << QStringLiteral("7e307") << true;
    QTest::newRow("reversed 1e308 to -7e307")
        << QStringLiteral("1e308") << QStringLiteral("-7e307") << true;
    QTest::newRow("5e-324 apart") << QStringLiteral("0") << QStringLiteral("5e-324") << true;
    QTest::newRow("+-5e-324") << QStringLiteral("-5e-324") << QStringLiteral("5e-324") << true;
    QTest::newRow("reversed 5e-324 apart")
        << QStringLiteral("5e-324") << QStringLiteral("0") << true;
    QTest::newRow("equal -1e308") << QStringLiteral("-1e308") << QStringLiteral("-1e308") << false;
}

// Enters the range in the fields, checks whether it was taken, and then checks that everything
// derived from the bounds in force is finite. A refused row goes on with the bounds left by the
// two setters.
void tst_EditorFiles::extremeRangesInWindow()
{
    QFETCH(QString, lowerText);
    QFETCH(QString, upperText);
    QFETCH(bool, taken);
    EditorWindow window(started(EditorOptions()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *editor = window.findChild<GradientEditor *>(QStringLiteral("editor"));
    auto *minEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMin"));
    auto *maxEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMax"));
    auto *figures = window.findChild<QLabel *>(QStringLiteral("analysisFigures"));
    auto *warnings = window.findChild<QListWidget *>(QStringLiteral("analysisWarnings"));
    auto *position = window.findChild<QDoubleSpinBox *>(QStringLiteral("nodePosition"));
    QVERIFY(editor && minEdit && maxEdit && figures && warnings && position);
    // A map with a dead zone and a turn of lightness, so that the warnings show positions.
    QVERIFY(window.applyGradientText(QStringLiteral("0;0;0.3;0.5;0.5;0.5;1;0#0;0;0.3;0.5;0.5;0.5;"
                                                    "1;0#0;0;1;1"),
                                     QStringLiteral("test map")));
    // Node 1 of the first curve lies at 0.3, between two others, so the position box has a real
    // node to show.
    editor->setCurrentNode(0, 1);
    // setText() does not emit editingFinished, so the signal is sent by hand, and only once both
    // texts are in. Otherwise the first new end would be judged together with the other field's
    // old one.
    minEdit->setText(lowerText);
    maxEdit->setText(upperText);
    Q_EMIT maxEdit->editingFinished();
    const double lower = lowerText.toDouble();
    const double upper = upperText.toDouble();
    if (taken) {
        QCOMPARE(editor->lowerBound(), lower);
        QCOMPARE(editor->upperBound(), upper);
    } else {
        QCOMPARE(editor->lowerBound(), 0.0);
        QCOMPARE(editor->upperBound(), 1.0);
        QVERIFY2(window.statusBar()->currentMessage().contains(QLatin1String("The range stays 0 to "
                                                                             "1")),
                 qPrintable(window.statusBar()->currentMessage()));
        // The Designer properties, set one after the other, never make the range that the
        // fields could not.
        editor->setLowerBound(lower);
        // The second call is the critical one: -1e308 to 1 has a finite width, and only the upper
        // end 1e308 would complete the pair that the fields refused.
        editor->setUpperBound(upper);
        QVERIFY(GradientEditor::usableBounds(editor->lowerBound(), editor->upperBound()));
        QVERIFY(editor->lowerBound() != lower || editor->upperBound() != upper);
    }
    editor->update();
    QTRY_VERIFY2(figures->text().contains(QLatin1String("at ")), qPrintable(figures->text()));
    // Gives updates that are still queued time to arrive, so that the final texts are checked and
    // not those from before the new range.
    QTest::qWait(50);
    QVERIFY2(finiteText(figures->text()), qPrintable(figures->text()));
    // Without this check the loop below would pass on an empty list.
    QVERIFY(warnings->count() > 0);
    for (int i = 0; i < warnings->count(); ++i)
        QVERIFY2(finiteText(warnings->item(i)->text()), qPrintable(warnings->item(i)->text()));
    // Arithmetic on the bounds can overflow although both ends are fine: 1 / 5e-324 is infinite,
    // and so is a sum of two ends near 1e308. Hence the box's limits and step and both conversions
    // are checked.
    for (double v :
         {position->value(), position->minimum(), position->maximum(), position->singleStep(),
          editor->toRange(0.5), editor->fromRange(editor->upperBound())})
        QVERIFY2(std::isfinite(v), qPrintable(QString::number(v)));
    QVERIFY(finiteText(position->text()));
}

QTEST_MAIN(tst_EditorFiles)
#include "tst_editor_files.moc"
