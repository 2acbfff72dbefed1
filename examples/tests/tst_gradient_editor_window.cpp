// The editor window driven in-process: command-line parsing, the controls and their wiring to the
// widget, the change label, clipboard copy and paste, and the gradient text files.
#include "editoroptions.h"
#include "editorwindow.h"
#include "gradientfile.h"

#include <vorlaqtgui/gradwidget.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Drives an editor window and compares the gradient text it reports with literal strings, so the
// tests need no access to the curves themselves. In that text '#' separates the curves and ';' the
// x and y numbers of the nodes, with alpha as a fourth curve when it is shown. Tests that need a
// window build their own, so curve state does not carry over, but the clipboard and the temporary
// directory are shared. A slot ending in _data fills a table, and its namesake runs once per row.
// The metatype declaration lets EditorOptions be a column of such a table.
Q_DECLARE_METATYPE(EditorOptions)

namespace {

// Hue rises from 0 to 1 over the range, while saturation and value are single nodes at x 0.5 with
// heights 1 and 0.5.
const QString hsvDefault = QStringLiteral("0;0;1;1#0.5;1#0.5;0.5");

// The flag is set even for an empty text, which keeps an empty argument distinct from none:
// withText(QString()) empties the first curve, while plain EditorOptions leave the defaults.
EditorOptions withText(const QString &text)
{
    EditorOptions options;
    options.hasGradientText = true;
    options.gradientText = text;
    return options;
}

} // namespace

// QtTest finds the tests through the private slots, so a new test has to be declared in that
// section to run.
class TestGradientEditorWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesOptions()
    {
        EditorOptions options;
        QString error;
        // The first list entry is the program name and must not be taken for the gradient text.
        // "-5" has to be read as the value of --min although it starts with a dash, and "3,
        // 4,right" checks that a space after the comma is tolerated.
        QVERIFY(parseEditorOptions(
            {QStringLiteral("gradient-editor"), QStringLiteral("0;1"), QStringLiteral("--min"),
             QStringLiteral("-5"), QStringLiteral("--max=2.5e3"), QStringLiteral("--alpha"),
             QStringLiteral("--hsv"), QStringLiteral("--screenshot"), QStringLiteral("a.png"),
             QStringLiteral("--click"), QStringLiteral("1,2"), QStringLiteral("--click"),
             QStringLiteral("3, 4,right")},
            &options, &error));
        QVERIFY(options.hasGradientText);
        QCOMPARE(options.gradientText, QStringLiteral("0;1"));
        QCOMPARE(options.lower, -5.0);
        QCOMPARE(options.upper, 2500.0);
        QVERIFY(options.alpha);
        QVERIFY(options.hsv);
        QCOMPARE(options.screenshotFile, QStringLiteral("a.png"));
        QCOMPARE(options.clicks.size(), 2);
        QCOMPARE(options.clicks.at(0).pos, QPoint(1, 2));
        // A click given without a button name counts as a left click.
        QCOMPARE(options.clicks.at(0).button, Qt::LeftButton);
        QCOMPARE(options.clicks.at(1).pos, QPoint(3, 4));
        QCOMPARE(options.clicks.at(1).button, Qt::RightButton);

        EditorOptions defaults;
        QVERIFY(parseEditorOptions({QStringLiteral("gradient-editor")}, &defaults, &error));
        QVERIFY(!defaults.hasGradientText);
        // QCOMPARE on doubles uses a relative tolerance, which shrinks to nothing at zero, so this
        // bound must be exactly 0.
        QCOMPARE(defaults.lower, 0.0);
        QCOMPARE(defaults.upper, 1.0);
        QVERIFY(!defaults.alpha && !defaults.hsv);
        QVERIFY(defaults.screenshotFile.isEmpty() && defaults.clicks.isEmpty());
    }

    // The text is read after the colour model is chosen: with --hsv the parts not given keep the
    // HSV defaults.
    void optionsReachTheEditor_data()
    {
        QTest::addColumn<EditorOptions>("options");
        QTest::addColumn<QString>("text");
        // Only two curves are given. The third comes from the HSV default 0.5;0.5 and the fourth
        // from the alpha default 0.5;1, which shows that both flags took effect before the text
        // was read.
        EditorOptions hsvAlpha = withText(QStringLiteral("0;0;1;1#0.5;0.3"));
        hsvAlpha.hsv = true;
        hsvAlpha.alpha = true;
        QTest::newRow("hsv and alpha")
            << hsvAlpha << QStringLiteral("0;0;1;1#0.5;0.3#0.5;0.5#0.5;1");
        // The same text without --hsv gets the RGB default 0;0;1;1 as its third curve, and no
        // fourth.
        QTest::newRow("rgb") << withText(QStringLiteral("0;0;1;1#0.5;0.3"))
                             << QStringLiteral("0;0;1;1#0.5;0.3#0;0;1;1");
        EditorOptions hsvOnly;
        hsvOnly.hsv = true;
        QTest::newRow("hsv without text") << hsvOnly << hsvDefault;
        QTest::newRow("empty text empties red")
            << withText(QString()) << QStringLiteral("#0;0;1;1#0;0;1;1");
    }

    void optionsReachTheEditor()
    {
        // The fetched names and types must match the columns added in the _data slot, or QtTest
        // stops the run.
        QFETCH(EditorOptions, options);
        QFETCH(QString, text);
        EditorWindow window(options);
        QCOMPARE(window.editor()->getGradientString(), text);
        QCOMPARE(window.findChild<QCheckBox *>(QStringLiteral("showAlpha"))->isChecked(),
                 options.alpha);
    }

    void boundsReachTheEditor()
    {
        EditorOptions options;
        options.lower = -10;
        options.upper = 30;
        EditorWindow window(options);
        window.show();
        // The expected position depends on the editor's width, which is settled only once the
        // window has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const GradientWidget *editor = window.editor();
        // The bounds map to the pixels 5 and width - 6, a margin of five pixels on either side.
        // With a width of 400 the range would cover pixels 5 to 394.
        QCOMPARE(editor->realValToWidgetX(-10), 5);
        QCOMPARE(editor->realValToWidgetX(30), editor->width() - 6);
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("rangeMin"))->text(),
                 QStringLiteral("-10"));
    }

    void rangeFieldsSetTheBounds()
    {
        // Braces are needed here: with parentheses around EditorOptions() the line would declare a
        // function instead of a window.
        EditorWindow window {EditorOptions()};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *minEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMin"));
        auto *maxEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMax"));
        minEdit->setText(QStringLiteral("100"));
        // setText() alone does not emit returnPressed or editingFinished, so the Return key stands
        // for the user finishing the entry. The lower bound becomes 100 while the upper one is
        // still 1, so the fields must cope with a range that is reversed until the second entry.
        QTest::keyClick(minEdit, Qt::Key_Return);
        maxEdit->setText(QStringLiteral("1e3"));
        QTest::keyClick(maxEdit, Qt::Key_Return);
        const GradientWidget *editor = window.editor();
        QCOMPARE(editor->realValToWidgetX(100), 5);
        QCOMPARE(editor->realValToWidgetX(1000), editor->width() - 6);
    }

    void buttonsCallTheSlots_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("new rgb") << QStringLiteral("newRgb")
                                 << QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1");
        QTest::newRow("new hsv") << QStringLiteral("newHsv") << hsvDefault;
        // Inverting replaces each height y by 1 - y and keeps the positions: 0;0.2;1;0.8 becomes
        // 0;0.8;1;0.2, and a node at height 0.5 stays where it is.
        QTest::newRow("invert") << QStringLiteral("invert")
                                << QStringLiteral("0;0.8;1;0.2#0;1;1;0#0.5;0.5");
    }

    void buttonsCallTheSlots()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        // The starting curves differ from both defaults and from their own inverse, so a button
        // that is not wired up fails its row.
        EditorWindow window(withText(QStringLiteral("0;0.2;1;0.8#0;0;1;1#0.5;0.5")));
        QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(window.editor()->getGradientString(), text);
    }

    void alphaCheckBoxShowsAlpha()
    {
        EditorWindow window {EditorOptions()};
        auto *box = window.findChild<QCheckBox *>(QStringLiteral("showAlpha"));
        box->setChecked(true);
        // Switching alpha on appends a fourth curve with one node at height 1. Switching it off
        // must take that curve out of the text again and leave the other three alone.
        QCOMPARE(window.editor()->getGradientString(),
                 QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0.5;1"));
        box->setChecked(false);
        QCOMPARE(window.editor()->getGradientString(), QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"));
    }

    void labelShowsLastChange()
    {
        // Red starts with nodes at 0.25 and 0.75 only, so it reaches neither end of the range.
        EditorOptions options = withText(QStringLiteral("0.25;0.5;0.75;0.5"));
        options.alpha = true;
        EditorWindow window(options);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The text and alpha flag applied at construction must not be reported as a change; only
        // the click below may fill the label.
        QVERIFY(window.lastChange().isEmpty());
        QTest::mouseClick(window.editor(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 40));
        // After the click red has gained nodes at 0 and 1 with the height 0.5 of their neighbours,
        // and the single alpha node 0.5;1 has become 0;1;1;1. Green and blue already span the
        // range and stay as they were.
        const QString expected
            = QStringLiteral("0;0.5;0.25;0.5;0.75;0.5;1;0.5#0;0;1;1#0;0;1;1#0;1;1;1");
        QCOMPARE(window.lastChange(), expected);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lastChange"))->text(), expected);
    }

    void copyPutsGradientTextOnClipboard()
    {
        EditorWindow window(withText(QStringLiteral("0;0.5;1;0.25")));
        window.copyGradient();
        // Only red was given, yet the copied text holds all three curves, defaults included.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("0;0.5;1;0.25#0;0;1;1#0;0;1;1"));
    }

    void pasteReadsOnlyGradientText_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        // A refused paste must leave the window's initial gradient in place, so the refused rows
        // expect this text.
        const QString unchanged = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1");
        QTest::newRow("two curves") << QStringLiteral("0;0.5;1;0.5#0;1;1;0") << true
                                    << QStringLiteral("0;0.5;1;0.5#0;1;1;0#0;0;1;1");
        QTest::newRow("white space around")
            << QStringLiteral(" 0;1;1;0\n") << true << QStringLiteral("0;1;1;0#0;0;1;1#0;0;1;1");
        QTest::newRow("prose") << QStringLiteral("hello") << false << unchanged;
        QTest::newRow("empty") << QString() << false << unchanged;
    }

    void pasteReadsOnlyGradientText()
    {
        QFETCH(QString, clipboard);
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        EditorWindow window {EditorOptions()};
        // The clipboard outlives a single row, so it is set afresh before each paste, for the
        // empty row too.
        QGuiApplication::clipboard()->setText(clipboard);
        QCOMPARE(window.pasteGradient(), accepted);
        QCOMPARE(window.editor()->getGradientString(), text);
    }

    void recognisesGradientText_data()
    {
        // A valid text has one to four curves, each with an even count of finite numbers. White
        // space is allowed around the whole text but not inside it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("three curves") << QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1") << true;
        QTest::newRow("four curves") << QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0.5;1") << true;
        QTest::newRow("exponents and signs") << QStringLiteral("1e-3;+.5;-0;1.") << true;
        QTest::newRow("empty curve part") << QStringLiteral("#0;0;1;1") << true;
        QTest::newRow("trailing newline") << QStringLiteral("0;0;1;1\n") << true;
        // An empty text is refused although an empty part beside a filled curve is accepted.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("only white space") << QStringLiteral(" \n") << false;
        QTest::newRow("five curves") << QStringLiteral("0;1#0;1#0;1#0;1#0;1") << false;
        QTest::newRow("odd count") << QStringLiteral("0;0;1") << false;
        // The last semicolon opens a fifth, empty number, so the count is odd as well.
        QTest::newRow("trailing separator") << QStringLiteral("0;0;1;1;") << false;
        QTest::newRow("inner space") << QStringLiteral("0;0; 1;1") << false;
        QTest::newRow("nan") << QStringLiteral("nan;0") << false;
        QTest::newRow("two lines") << QStringLiteral("0;0;1;1\n0;0;1;1") << false;
    }

    void recognisesGradientText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(isGradientText(text), valid);
    }

    void fileRoundTrip()
    {
        const QString path = dir.filePath(QStringLiteral("round.gradient"));
        const QString text = QStringLiteral("0;0;0.333333;0.5;1;1#0.5;1#0;1;1;0");
        QString error;
        QVERIFY2(writeGradientFile(path, text, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes are checked before reading back, since the writer adds one newline that
        // the reader strips again; a round trip alone would not show it.
        QCOMPARE(file.readAll(), text.toUtf8() + '\n');
        QString read;
        QVERIFY2(readGradientFile(path, &read, &error), qPrintable(error));
        QCOMPARE(read, text);
    }

    void fileErrorsNameFileAndReason_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read missing file") << false << QStringLiteral("missing.gradient")
                                           << QByteArray() << QStringLiteral("Could not read");
        QTest::newRow("read directory") << false << QStringLiteral("sub") << QByteArray()
                                        << QStringLiteral("it is a directory");
        QTest::newRow("read prose")
            << false << QStringLiteral("prose.txt") << QByteArray("not a gradient\n")
            << QStringLiteral("does not hold a gradient text");
        // QByteArray("") is empty but not null, so the file is created with no content. The rows
        // with QByteArray() are null and create no file.
        QTest::newRow("read empty file") << false << QStringLiteral("empty.txt") << QByteArray("")
                                         << QStringLiteral("does not hold a gradient text");
        QTest::newRow("write into missing directory")
            << true << QStringLiteral("missing/out.gradient") << QByteArray()
            << QStringLiteral("Could not write");
        QTest::newRow("write onto directory")
            << true << QStringLiteral("sub") << QByteArray() << QStringLiteral("Could not write");
    }

    void fileErrorsNameFileAndReason()
    {
        QFETCH(bool, write);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        // The directory persists between rows, and mkpath() also succeeds when "sub" already
        // exists.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        const QString path = dir.filePath(name);
        if (!content.isNull()) {
            // The inner scope closes the file, and so flushes it, before the reader opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QString error;
        // A failed read must not touch its output argument; this marker would reveal a partial
        // result.
        QString text = QStringLiteral("untouched");
        const bool ok = write ? writeGradientFile(path, QStringLiteral("0;0;1;1"), &error)
                              : readGradientFile(path, &text, &error);
        QVERIFY(!ok);
        // Messages show the path with the platform's separators, so the expected path is converted
        // too.
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(text, QStringLiteral("untouched"));
    }

private:
    // Shared by the file tests and removed with the test object. Nothing may create
    // "missing.gradient" or "missing" in it, because rows above rely on their absence.
    QTemporaryDir dir;
};

// Creates the application object that widgets need before any slot runs.
QTEST_MAIN(TestGradientEditorWindow)
#include "tst_gradient_editor_window.moc"
