// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The editor window driven in-process: command-line parsing, the controls and their wiring to the
// widget, the change label, clipboard copy and paste, the gradient text files, undo and redo
// through the window's actions, the title, the presets and the look-up table export.
#include "editortestsupport.h"
#include "gradientfile.h"
#include "lutexport.h"
#include "nodepanel.h"
#include "presets.h"

#include <vorlaqtgui/builtinmaps.h>
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradienteditor.h>
#include <vorlaqtgui/gradwidget.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

// Each test drives an EditorWindow, or the option, file and table functions behind it, and checks
// mostly the gradient text, the undo stack and the files written. Windows are built afresh from
// start options in each test, so the tests share only the two temporary directories and the system
// clipboard. Input goes through named actions, buttons, fields and synthetic mouse events, and
// results are read back from the editor widget. The settings must be redirected before a window
// exists, which Qt Test ensures by running initTestCase first. The two metatype declarations let
// options and clicks be columns of the data tables.
Q_DECLARE_METATYPE(EditorOptions)
Q_DECLARE_METATYPE(EditorClick)

namespace {

// Curves are joined by '#', and each is a list of position;value pairs. Here the first curve is a
// ramp from 0 to 1, and the other two have a single node at 0.5 with the values 1 and 0.5.
const QString hsvDefault = QStringLiteral("0;0;1;1#0.5;1#0.5;0.5");

} // namespace

// A slot ending in _data fills a table, and the slot of the same name without the ending then runs
// once per row, with QFETCH reading the columns by name and exact type. A failed QVERIFY or
// QCOMPARE returns from the function it stands in, so later lines may rely on what earlier ones
// checked.
class TestGradientEditorWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The recent-files list goes to settings of this run's own, neither the user's nor those of
    // another test that runs at the same time.
    void initTestCase()
    {
        // When initTestCase fails, Qt Test runs none of the test functions, so the others can use
        // both directories without checking them again.
        QVERIFY(dir.isValid());
        QVERIFY(configDir.isValid());
        // useSettingsIn returns where the settings now live. The prefix check proves that the
        // redirection took effect, so that no window opened later writes outside the temporary
        // directory.
        const QString settings = useSettingsIn(configDir.path());
        QVERIFY2(settings.startsWith(configDir.path()), qPrintable(settings));
    }

    // Three argument lists are parsed into three separate option objects, so that values of one
    // list cannot leak into the checks of the next.
    void parsesOptions()
    {
        EditorOptions options;
        QString error;
        // The list mixes the spellings that must work: a negative number as a separate argument,
        // which must be read as the value of --min and not as an option, the joined form
        // --max=2.5e3, which gives 2500, and --click given twice, with a space after the comma and
        // an optional button.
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
        // Clicks keep the order of the command line, which matters because they are replayed on
        // the window. The first names no button and so becomes a left click.
        QCOMPARE(options.clicks.at(0).pos, QPoint(1, 2));
        QCOMPARE(options.clicks.at(0).button, Qt::LeftButton);
        QCOMPARE(options.clicks.at(1).pos, QPoint(3, 4));
        QCOMPARE(options.clicks.at(1).button, Qt::RightButton);

        EditorOptions defaults;
        // With only the program name the parser must succeed and leave the defaults: range 0 to 1,
        // RGB without alpha, and a table of 256 entries in one row.
        QVERIFY(parseEditorOptions({QStringLiteral("gradient-editor")}, &defaults, &error));
        QVERIFY(!defaults.hasGradientText);
        QCOMPARE(defaults.lower, 0.0);
        QCOMPARE(defaults.upper, 1.0);
        QVERIFY(!defaults.alpha && !defaults.hsv);
        QVERIFY(defaults.screenshotFile.isEmpty() && defaults.clicks.isEmpty());
        QVERIFY(defaults.preset.isEmpty() && defaults.lutFile.isEmpty());
        QCOMPARE(defaults.lutSize.entries, 256);
        QCOMPARE(defaults.lutSize.rows, 1);

        EditorOptions lut;
        // The upper-case ending of t.PNG must come through unchanged, since the parser hands on
        // the file name as given.
        QVERIFY(parseEditorOptions({QStringLiteral("gradient-editor"), QStringLiteral("--preset"),
                                    QStringLiteral("heat"), QStringLiteral("--export-lut"),
                                    QStringLiteral("t.PNG"), QStringLiteral("--entries"),
                                    QStringLiteral("512"), QStringLiteral("--lut-height=32")},
                                   &lut, &error));
        QCOMPARE(lut.preset, QStringLiteral("heat"));
        QCOMPARE(lut.lutFile, QStringLiteral("t.PNG"));
        QCOMPARE(lut.lutSize.entries, 512);
        QCOMPARE(lut.lutSize.rows, 32);
    }

    // The text is read after the colour model is chosen: with --hsv the parts not given keep the
    // HSV defaults.
    void optionsReachTheEditor_data()
    {
        QTest::addColumn<EditorOptions>("options");
        QTest::addColumn<QString>("text");
        EditorOptions hsvAlpha = withText(QStringLiteral("0;0;1;1#0.5;0.3"));
        hsvAlpha.hsv = true;
        hsvAlpha.alpha = true;
        // The text gives two curves only. The third keeps 0.5;0.5 and the alpha curve 0.5;1 from
        // the HSV defaults. Had the text been applied before the model was chosen, the new model's
        // defaults would have replaced it.
        QTest::newRow("hsv and alpha")
            << hsvAlpha << QStringLiteral("0;0;1;1#0.5;0.3#0.5;0.5#0.5;1");
        // The same text without --hsv: the third curve, blue, keeps the RGB ramp 0;0;1;1 instead,
        // and no fourth curve is printed because alpha is off.
        QTest::newRow("rgb") << withText(QStringLiteral("0;0;1;1#0.5;0.3"))
                             << QStringLiteral("0;0;1;1#0.5;0.3#0;0;1;1");
        EditorOptions hsvOnly;
        hsvOnly.hsv = true;
        QTest::newRow("hsv without text") << hsvOnly << hsvDefault;
        // A text that is given but empty counts as one empty curve. Red loses its nodes while
        // green and blue keep their ramps, which differs from giving no text at all.
        QTest::newRow("empty text empties red")
            << withText(QString()) << QStringLiteral("#0;0;1;1#0;0;1;1");
    }

    void optionsReachTheEditor()
    {
        QFETCH(EditorOptions, options);
        QFETCH(QString, text);
        EditorWindow window(started(options));
        // The gradient text holds the alpha curve only while alpha is shown, so this comparison
        // also covers the alpha option. The check box is compared separately because it must agree
        // with the widget.
        QCOMPARE(window.editor()->getGradientString(), text);
        QCOMPARE(window.findChild<QCheckBox *>(QStringLiteral("showAlpha"))->isChecked(),
                 options.alpha);
    }

    void boundsReachTheEditor()
    {
        EditorOptions options;
        options.lower = -10;
        options.upper = 30;
        EditorWindow window(started(options));
        window.show();
        // The pixel checks below depend on the editor's laid-out width, which is final only once
        // the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const GradientWidget *editor = window.editor();
        // The lower bound falls on column 5 and the upper one on width - 6, the first and last
        // columns of the drawing area. For a width of 400 that is 5 and 394.
        QCOMPARE(editor->realValToWidgetX(-10), 5);
        QCOMPARE(editor->realValToWidgetX(30), editor->width() - 6);
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("rangeMin"))->text(),
                 QStringLiteral("-10"));
    }

    // The minimum is committed first, while the maximum still has its old, smaller value. The
    // fields must cope with that passing state and end at the range 100 to 1000.
    void rangeFieldsSetTheBounds()
    {
        EditorWindow window {EditorStart()};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *minEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMin"));
        auto *maxEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMax"));
        minEdit->setText(QStringLiteral("100"));
        // Setting the text from code only fills the field. The Return key is what commits it, as
        // it does for a user.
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
        // Inverting replaces each value v by 1 - v and leaves the positions: 0.2 and 0.8 become
        // 0.8 and 0.2, the green ramp turns round, and a blue value of 0.5 maps to itself.
        QTest::newRow("invert") << QStringLiteral("invert")
                                << QStringLiteral("0;0.8;1;0.2#0;1;1;0#0.5;0.5");
    }

    void buttonsCallTheSlots()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        EditorWindow window(started(withText(QStringLiteral("0;0.2;1;0.8#0;0;1;1#0.5;0.5"))));
        // The data column holds the button's object name, so renaming a button in the window makes
        // the lookup return null here.
        QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(window.editor()->getGradientString(), text);
    }

    void alphaCheckBoxShowsAlpha()
    {
        EditorWindow window {EditorStart()};
        auto *box = window.findChild<QCheckBox *>(QStringLiteral("showAlpha"));
        box->setChecked(true);
        // Showing alpha appends a fourth curve to the text, by default a single node with the
        // value 1, which is fully opaque. Hiding it takes the curve out of the text again.
        QCOMPARE(window.editor()->getGradientString(),
                 QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0.5;1"));
        box->setChecked(false);
        QCOMPARE(window.editor()->getGradientString(), QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"));
    }

    // The label shows the RGB-node text after a change; a click that changes nothing leaves it.
    void labelShowsLastChange()
    {
        EditorOptions options = withText(QStringLiteral("0.25;0.5;0.75;0.5"));
        options.alpha = true;
        EditorWindow window(started(options));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Loading the start text is not a change, so the label starts out empty.
        QVERIFY(window.lastChange().isEmpty());
        // Row 40 lies in the preview strip above the curve boxes, which begin at row 84. The
        // release there changes nothing, while the next click, at row 100, lands in the red box
        // and adds a node.
        QTest::mouseClick(window.editor(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 40));
        QVERIFY(window.lastChange().isEmpty());
        QTest::mouseClick(window.editor(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        // The red curve's two nodes, its end nodes (the designer pins the ends) and the new one.
        QCOMPARE(window.editor()->currentGradient().channels[0].nodes.size(), std::size_t(5));
        const QString expected = window.editor()->getRGBnodes();
        QCOMPARE(window.lastChange(), expected);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lastChange"))->text(), expected);
    }

    void copyPutsGradientTextOnClipboard()
    {
        EditorWindow window(started(withText(QStringLiteral("0;0.5;1;0.25"))));
        window.copyGradient();
        // Only red was given at the start, yet all three curves are copied, so the copied text
        // does not depend on the defaults of whoever pastes it.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("0;0.5;1;0.25#0;0;1;1#0;0;1;1"));
    }

    void pasteReadsOnlyGradientText_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        const QString unchanged = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1");
        // Two curves replace red and green. Blue is not in the text and keeps the ramp it had.
        QTest::newRow("two curves") << QStringLiteral("0;0.5;1;0.5#0;1;1;0") << true
                                    << QStringLiteral("0;0.5;1;0.5#0;1;1;0#0;0;1;1");
        QTest::newRow("white space around")
            << QStringLiteral(" 0;1;1;0\n") << true << QStringLiteral("0;1;1;0#0;0;1;1#0;0;1;1");
        // Text that is not a gradient, and an empty clipboard, must be refused as a whole:
        // pasteGradient returns false and no curve changes.
        QTest::newRow("prose") << QStringLiteral("hello") << false << unchanged;
        QTest::newRow("empty") << QString() << false << unchanged;
    }

    void pasteReadsOnlyGradientText()
    {
        QFETCH(QString, clipboard);
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        EditorWindow window {EditorStart()};
        // The clipboard outlives each test, so it is set for every row. Otherwise a row could pass
        // on the text that an earlier one left behind.
        QGuiApplication::clipboard()->setText(clipboard);
        QCOMPARE(window.pasteGradient(), accepted);
        QCOMPARE(window.editor()->getGradientString(), text);
    }

    // A document holds the colour model, the range, the alpha setting, all four curves and the
    // name; a gradient text file the curves.
    void fileRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        // The file name's ending alone selects the format, both when writing and in the
        // expectation below.
        QTest::newRow("document") << QStringLiteral("round.gradient");
        QTest::newRow("gradient text") << QStringLiteral("round.txt");
    }

    void fileRoundTrip()
    {
        QFETCH(QString, name);
        const QString path = dir.filePath(name);
        GradientDocument document;
        // The gradient is HSV so that the colour model is seen to survive. The RGB gradient passed
        // when the file is read back would hide nothing if the model were lost.
        document.gradient = Gradient(true);
        gradientTextSource(QStringLiteral("0;0;0.333333;0.5;1;1#0.5;1#0;1;1;0#0.25;0.5"))
            .reading.applyTo(document.gradient);
        // The bounds are awkward on purpose: -0.1 has no exact binary form and 1e300 is far too
        // large for plain digits in a short field. Writing them with too little precision or range
        // would show below.
        document.lower = -0.1;
        document.upper = 1e300;
        // Alpha is marked as hidden although the alpha curve 0.25;0.5 is set. The file must hold
        // the curve regardless, or it would be lost when alpha is shown again.
        document.alphaShown = false;
        document.name = QStringLiteral("Round trip");
        QString error;
        QVERIFY2(writeDocumentFile(path, document, &error), qPrintable(error));
        GradientSource read;
        QVERIFY2(readGradientSource(path, &read, &error), qPrintable(error));
        QVERIFY(read.reading.isClean());
        const bool isDocument = name.endsWith(QLatin1String(".gradient"));
        QCOMPARE(read.isDocument, isDocument);
        // The second argument is the gradient that the source is applied to. A document overrides
        // its colour model, whereas gradient text carries only curves, so the model is checked for
        // the document alone.
        const Gradient opened = sourceGradient(read, Gradient(false));
        QCOMPARE(fullText(opened), fullText(document.gradient));
        if (isDocument) {
            QVERIFY(opened.isHsv);
            QCOMPARE(read.document.lower, document.lower);
            QCOMPARE(read.document.upper, document.upper);
            QCOMPARE(read.document.alphaShown, false);
            QCOMPARE(read.document.name, document.name);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // A gradient text file is exactly the text of all four curves and one newline, with no
            // header.
            QCOMPARE(file.readAll(), fullText(document.gradient).toUtf8() + '\n');
        }
    }

    void fileErrorsNameFileAndReason_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // A null QByteArray in the content column means that no file is created for the row. That
        // fits missing files, directories and the writing rows.
        QTest::newRow("read missing file") << false << QStringLiteral("missing.gradient")
                                           << QByteArray() << QStringLiteral("Could not read");
        QTest::newRow("read directory") << false << QStringLiteral("sub") << QByteArray()
                                        << QStringLiteral("it is a directory");
        QTest::newRow("read prose")
            << false << QStringLiteral("prose.txt") << QByteArray("not a gradient\n")
            << QStringLiteral("holds no gradient text");
        // QByteArray("") is empty but not null, so an empty file is really created. With
        // QByteArray() the row would test a missing file instead.
        QTest::newRow("read empty file")
            << false << QStringLiteral("empty.txt") << QByteArray("") << QStringLiteral("is empty");
        // The length is given because the data ends in two NUL bytes, at which the constructor
        // without a length would stop.
        QTest::newRow("read binary")
            << false << QStringLiteral("image.png") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)
            << QStringLiteral("is not a text file");
        // A pair takes two numbers, so 2 * 16000000 + 2 = 32000002 separators are just over the
        // limit. The file holds no numbers at all, which shows that the size is refused before the
        // content is judged.
        QTest::newRow("read too many pairs")
            << false << QStringLiteral("separators.txt")
            << QByteArray(int(2 * maxGradientPairs + 2), ';')
            << QStringLiteral("more than the 16000000 that the editor takes");
        QTest::newRow("write unknown format") << true << QStringLiteral("out.map") << QByteArray()
                                              << QStringLiteral("Cannot tell the format");
        QTest::newRow("write into missing directory")
            << true << QStringLiteral("missing/out.gradient") << QByteArray()
            << QStringLiteral("Could not write");
        // The directory's name has a valid ending, so the format is recognised and the failure
        // comes from the writing itself.
        QTest::newRow("write onto directory") << true << QStringLiteral("sub.gradient")
                                              << QByteArray() << QStringLiteral("Could not write");
    }

    void fileErrorsNameFileAndReason()
    {
        QFETCH(bool, write);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        // Both directories are made for every row. mkpath also succeeds when the directory is
        // already there, so the rows can run in any order or alone.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub.gradient")));
        const QString path = dir.filePath(name);
        if (!content.isNull())
            QVERIFY(writeFile(path, content));
        QString error;
        GradientSource source;
        // A marker in the output object: a failed read must leave the caller's source as it was,
        // which the last check confirms.
        source.document.name = QStringLiteral("untouched");
        const bool ok = write ? writeDocumentFile(path, GradientDocument(), &error)
                              : readGradientSource(path, &source, &error);
        QVERIFY(!ok);
        // The messages show paths with the platform's own separators, so the expected path is
        // converted before it is searched for.
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(source.document.name, QStringLiteral("untouched"));
    }

    // Every kind of change is one undo step that restores the whole gradient, colour model and
    // hidden alpha curve included, and that redo brings back.
    void undoAndRedoEveryStep_data()
    {
        QTest::addColumn<EditorOptions>("options");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("after"); // the gradient text after the step; empty: any other
        QTest::addColumn<bool>("afterHsv");
        const EditorOptions rgb = withText(QStringLiteral("0;0.2;1;0.8#0;0;1;1#0.5;0.5"));
        QTest::newRow("new rgb") << hsvStart() << QStringLiteral("actionNewRgb")
                                 << QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1") << false;
        QTest::newRow("new hsv") << rgb << QStringLiteral("actionNewHsv") << hsvDefault << true;
        QTest::newRow("invert") << hsvStart() << QStringLiteral("actionInvert")
                                << QStringLiteral("0;0.6;1;0.1#0.5;0.8#0.5;0.4") << true;
        // The two preset rows start in the other colour model, so applying the preset must also
        // switch the model, and undo must switch it back.
        QTest::newRow("preset in rgb from hsv")
            << hsvStart() << QStringLiteral("preset_heat")
            << QStringLiteral("0;0;0.4;1;1;1#0;0;0.35;0;0.75;1;1;1#0;0;0.7;0;1;1") << false;
        QTest::newRow("preset in hsv from rgb")
            << rgb << QStringLiteral("preset_rainbow")
            << QStringLiteral("0;0;0.02;0.015;0.98;0.735;1;0.75#0.5;1#0.5;0.5") << true;
        // The file holds two curves. They replace the first two, while the third curve, 0.5;0.4,
        // and the HSV model stay as they were in the window.
        QTest::newRow("open") << hsvStart() << QStringLiteral("open")
                              << QStringLiteral("0;1;1;0#0.5;0.5#0.5;0.4") << true;
        QTest::newRow("paste") << rgb << QStringLiteral("paste")
                               << QStringLiteral("0;0;1;1#0.25;0.75#0.5;0.5") << false;
        // Where the clicked node lands depends on the size of the window, so no text is expected.
        // The test then checks only that the gradient differs from the start.
        QTest::newRow("mouse edit") << rgb << QStringLiteral("click") << QString() << false;
        EditorOptions alpha = rgb;
        alpha.alpha = true;
        QTest::newRow("mouse edit of alpha")
            << alpha << QStringLiteral("alphaClick") << QString() << false;
    }

    void undoAndRedoEveryStep()
    {
        QFETCH(EditorOptions, options);
        QFETCH(QString, step);
        QFETCH(QString, after);
        QFETCH(bool, afterHsv);
        EditorWindow window(started(options));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The start is taken from the editor and not from the options, because loading adds end
        // nodes that the option text may lack.
        const Gradient start = window.editor()->currentGradient();
        // Building the window must record nothing. Otherwise undo could go back past the gradient
        // the window was opened with.
        QVERIFY(!action(window, QStringLiteral("actionUndo"))->isEnabled());

        if (step == QLatin1String("open")) {
            const QString path = dir.filePath(QStringLiteral("step.gradient"));
            QString error;
            QVERIFY(writeGradientFile(path, QStringLiteral("0;1;1;0#0.5;0.5"), &error));
            QVERIFY2(window.openFile(path, &error), qPrintable(error));
            QVERIFY(!window.isWindowModified()); // the opened file is what the window holds
        } else if (step == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(QStringLiteral("0;0;1;1#0.25;0.75"));
            // The paste goes through the menu action, not pasteGradient, so that the action's
            // wiring is covered as well.
            action(window, QStringLiteral("actionPaste"))->trigger();
        } else if (step == QLatin1String("click")) {
            window.click(EditorClick {QPoint(200, 100), Qt::LeftButton}); // the red box
        } else if (step == QLatin1String("alphaClick")) {
            // The alpha box, the lowest of four.
            window.click(EditorClick {QPoint(200, window.editor()->height() - 30), Qt::LeftButton});
        } else {
            // The remaining step names are object names of actions, so a new row for an action
            // needs no branch of its own.
            action(window, step)->trigger();
        }
        const Gradient changed = window.editor()->currentGradient();
        QVERIFY(changed != start);
        if (!after.isEmpty())
            QCOMPARE(window.editor()->getGradientString(), after);
        QCOMPARE(changed.isHsv, afterHsv);
        // Exactly one step, however many signals or curves the change involved. Two would make the
        // user undo twice.
        QCOMPARE(window.undoStack()->count(), 1);

        action(window, QStringLiteral("actionUndo"))->trigger();
        // The text is compared first since a mismatch prints both strings. The comparison of whole
        // gradients after it also covers the colour model, which the text does not contain.
        QCOMPARE(fullText(window.editor()->currentGradient()), fullText(start));
        QVERIFY(window.editor()->currentGradient() == start);
        // The clean state moves with an opened file. Opening makes the state after step 1 the
        // clean one, so undoing it leaves the window modified and redo cleans it. For the other
        // steps the clean state is the start, and the two results are the other way round.
        QCOMPARE(window.isWindowModified(), step == QLatin1String("open"));

        action(window, QStringLiteral("actionRedo"))->trigger();
        QVERIFY(window.editor()->currentGradient() == changed);
        QCOMPARE(window.isWindowModified(), step != QLatin1String("open"));
    }

    // The widget reports every mouse release; one that changed nothing is no undo step, also
    // where the reported text (with explicit end nodes) differs from the gradient text.
    void releaseWithoutChangeAddsNoStep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<EditorClick>("click");
        const QString ramp = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1");
        const QString inner = QStringLiteral("0.25;0.5;0.75;0.5");
        QTest::newRow("click on the preview strip") << ramp << EditorClick {QPoint(200, 40)};
        // This curve has no nodes at 0 and 1, so the text reported on release, which spells out
        // the end nodes, differs from the gradient text. Comparing the two texts to detect a
        // change would record a false step.
        QTest::newRow("curve without end nodes") << inner << EditorClick {QPoint(200, 40)};
        QTest::newRow("middle button on a box")
            << inner << EditorClick {QPoint(200, 100), Qt::MiddleButton};
        QTest::newRow("right button, no move")
            << inner << EditorClick {QPoint(200, 100), Qt::RightButton};
    }

    void releaseWithoutChangeAddsNoStep()
    {
        QFETCH(QString, text);
        QFETCH(EditorClick, click);
        EditorWindow window(started(withText(text)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Inverting first gives the stack one known step and the label a text. The release must
        // then neither add a step nor alter the one on top, which is why both the count and the
        // name are checked.
        action(window, QStringLiteral("actionInvert"))->trigger();
        window.click(click);
        QVERIFY(!window.lastChange().isEmpty());
        QCOMPARE(window.undoStack()->count(), 1);
        QCOMPARE(window.undoStack()->undoText(), QStringLiteral("Invert"));
    }

    // A click on a node selects it and changes nothing: the document stays unmodified, with no
    // undo step and no change reported; the node panel shows the node. A drag of the node is one
    // step; a wobble below the drag distance is none.
    void clickOnNodeLeavesDocumentUnmodified()
    {
        EditorWindow window(started(withText(QStringLiteral("0;0;0.5;0.5;1;1"))));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        GradientEditor *editor = window.editor();
        // The red box: columns 5 to width - 6, rows 84 to 84 + (height - 80) / 3 - 11.
        const int w = editor->width() - 10;
        const int h = (editor->height() - 80) / 3 - 10;
        // The middle node at position 0.5 and value 0.5, in widget pixels. For an editor of 410 by
        // 380 pixels, w is 400 and h is 90, so the node is at (205, 129).
        const QPoint node(int(0.5 * w + 5), int(0.5 * h + 84));
        const QString start = editor->getGradientString();
        QSignalSpy edited(editor, &GradientEditor::gradientEdited);
        // The second click is two pixels off the centre. It must still select the node and must
        // not pull it to the pointer, which would count as a change.
        for (const QPoint &off : {QPoint(0, 0), QPoint(2, -2)}) {
            window.click(EditorClick {node + off, Qt::LeftButton});
            QCOMPARE(editor->currentChannel(), 0);
            QCOMPARE(editor->currentNode(), 1);
        }
        // The pointer moves 4 and 3 pixels while the button is down, which stays below the drag
        // distance. The move of 20 pixels further down exceeds it.
        drag(editor, Qt::LeftButton, node, node + QPoint(4, 3));
        QCOMPARE(editor->getGradientString(), start);
        QVERIFY(!window.isWindowModified());
        QCOMPARE(window.undoStack()->count(), 0);
        QVERIFY(window.lastChange().isEmpty());
        QCOMPARE(edited.count(), 0);
        auto *panel = window.findChild<NodePanel *>();
        QVERIFY(panel);
        // The panel follows the selection itself. It shows the node's value although no edit was
        // reported.
        QCOMPARE(panel->valueBox()->value(), 0.5);

        drag(editor, Qt::LeftButton, node, node + QPoint(0, -20));
        QVERIFY(editor->getGradientString() != start);
        QCOMPARE(window.undoStack()->count(), 1);
        QCOMPARE(window.undoStack()->undoText(), QStringLiteral("Move node"));
        QVERIFY(window.isWindowModified());
        // The whole drag gives a single edit report, on release, which is what makes it a single
        // undo step.
        QCOMPARE(edited.count(), 1);
    }

    // The designer pins the ends: a file's curves get their end nodes, which stay.
    void endsArePinned()
    {
        EditorWindow window(started(withText(QStringLiteral("0.2;0.3;0.8;0.9"))));
        GradientEditor *editor = window.editor();
        QVERIFY(editor->pinnedEnds());
        // Two nodes were given, at 0.2 and 0.8, and loading adds one at each end. This must not
        // mark the window as modified, because the user has changed nothing.
        QCOMPARE(editor->nodeCount(0), 4);
        QVERIFY(!window.isWindowModified());
        // Node 0 of channel 0 is the added left end. Delete must not remove it and the Right key
        // must not move it, so the count stays 4, the position stays 0, and neither key leaves an
        // undo step.
        editor->setCurrentNode(0, 0);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Right);
        QCOMPARE(editor->nodeCount(0), 4);
        QCOMPARE(editor->currentNodeCoord().x, 0.0);
        QCOMPARE(window.undoStack()->count(), 0);
    }

    // New RGB on the default gradient, and a preset that is already there, change nothing.
    void unchangedGradientAddsNoStep()
    {
        EditorWindow window {EditorStart()};
        action(window, QStringLiteral("actionNewRgb"))->trigger();
        // The grey preset equals the default gradient, a ramp from 0 to 1 in all three curves, so
        // applying it is no change either.
        action(window, QStringLiteral("preset_grey"))->trigger();
        QCOMPARE(window.undoStack()->count(), 0);
        QVERIFY(!window.isWindowModified());
        QVERIFY(!action(window, QStringLiteral("actionUndo"))->isEnabled());
    }

    // Undo in the middle of a drag puts the recorded gradient back; the drag then goes on on it
    // and its release is the next step, which undoes to exactly that gradient.
    void undoDuringDragThenRelease()
    {
        EditorWindow window(started(withText(QStringLiteral("0;0.2;1;0.8"))));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Gradient start = window.editor()->currentGradient();
        action(window, QStringLiteral("actionInvert"))->trigger();
        GradientWidget *editor = window.editor();
        // The drag is sent as separate events so that undo can run while the button is down. A
        // press and a release name the button that changed, and a move names none but lists the
        // left button as held.
        sendMouse(editor, QEvent::MouseButtonPress, QPoint(200, 100), Qt::LeftButton,
                  Qt::LeftButton);
        action(window, QStringLiteral("actionUndo"))->trigger();
        QVERIFY(window.editor()->currentGradient() == start);
        sendMouse(editor, QEvent::MouseMove, QPoint(220, 110), Qt::NoButton, Qt::LeftButton);
        sendMouse(editor, QEvent::MouseButtonRelease, QPoint(220, 110), Qt::LeftButton,
                  Qt::NoButton);
        // The count is 1 and not 2: undo left the inversion as a step to redo, and QUndoStack
        // drops such steps when a new one is pushed, so the drag takes its place.
        QCOMPARE(window.undoStack()->count(), 1);
        QCOMPARE(window.undoStack()->undoText(), QStringLiteral("Move node"));
        action(window, QStringLiteral("actionUndo"))->trigger();
        QVERIFY(window.editor()->currentGradient() == start);
    }

    void keyboardUndoAndRedo()
    {
        EditorWindow window(started(withText(QStringLiteral("0;0.2;1;0.8"))));
        window.show();
        window.activateWindow();
        // Qt delivers shortcuts only to an active window, so being exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QString start = window.editor()->getGradientString();
        action(window, QStringLiteral("actionInvert"))->trigger();
        const QString inverted = window.editor()->getGradientString();
        QVERIFY(inverted != start);
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.editor()->getGradientString(), start);
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window.editor()->getGradientString(), inverted);
    }

    // The title names the file and marks changes since it was opened or saved.
    void titleShowsUnsavedChanges()
    {
        EditorWindow window {EditorStart()};
        // The [*] is Qt's placeholder for the modified mark. windowTitle returns it unchanged, and
        // the state itself is read from isWindowModified.
        QCOMPARE(window.windowTitle(), QStringLiteral("Untitled[*] - Gradient editor"));
        QVERIFY(!window.isWindowModified());
        action(window, QStringLiteral("actionInvert"))->trigger();
        QVERIFY(window.isWindowModified());

        const QString path = dir.filePath(QStringLiteral("title.gradient"));
        QString error;
        QVERIFY2(window.saveFile(path, &error), qPrintable(error));
        QCOMPARE(window.windowTitle(), QStringLiteral("title.gradient[*] - Gradient editor"));
        QCOMPARE(window.filePath(), path);
        QVERIFY(!window.isWindowModified());
        // Saving makes the current place in the undo history the clean one. Going back from it
        // marks the window as modified, and returning to it by redo clears the mark without
        // another save.
        action(window, QStringLiteral("actionUndo"))->trigger();
        QVERIFY(window.isWindowModified());
        action(window, QStringLiteral("actionRedo"))->trigger();
        QVERIFY(!window.isWindowModified());

        // Save goes to the window's file without asking.
        action(window, QStringLiteral("actionNewHsv"))->trigger();
        QVERIFY(window.isWindowModified());
        action(window, QStringLiteral("actionSave"))->trigger();
        QVERIFY(!window.isWindowModified());
        GradientSource saved;
        QVERIFY(readGradientSource(path, &saved, &error));
        QVERIFY(saved.isDocument);
        // The file is read back to show that the save wrote the new HSV gradient and did not
        // merely clear the mark.
        QVERIFY(saved.document.gradient == window.editor()->currentGradient());

        // A failed open changes nothing.
        QVERIFY(!window.openFile(dir.filePath(QStringLiteral("missing.gradient")), &error));
        QCOMPARE(window.filePath(), path);
        // The two steps are the inversion and New HSV. Saving, undo followed by redo, and the
        // failed open leave the count alone.
        QCOMPARE(window.undoStack()->count(), 2);
    }

    // The presets at their named places, in a table of 256 entries with alpha: all opaque.
    void presetsLookRight_data()
    {
        QTest::addColumn<QString>("name");
        for (const GradientPreset &preset : gradientPresets())
            QTest::newRow(qPrintable(preset.name)) << preset.name;
    }

    void presetsLookRight()
    {
        QFETCH(QString, name);
        EditorOptions options;
        options.alpha = true;
        EditorWindow window(started(options));
        // Each preset is applied by name to a window that shows alpha, so an alpha curve that was
        // not opaque would show in the table.
        QVERIFY(window.applyPresetNamed(name));
        const QVector<unsigned int> table
            = lookUpTable(window.editor()->currentGradient(), 256, true);
        QCOMPARE(table.size(), 256);
        const auto r = [&table](int i) { return qRed(table.at(i)); };
        const auto g = [&table](int i) { return qGreen(table.at(i)); };
        const auto b = [&table](int i) { return qBlue(table.at(i)); };
        for (int i = 0; i < 256; ++i)
            QCOMPARE(qAlpha(table.at(i)), 255);
        if (name == QLatin1String("grey")) {
            for (int i = 0; i < 256; ++i) {
                QVERIFY(r(i) == g(i) && g(i) == b(i));
                if (i > 0)
                    QVERIFY2(r(i) >= r(i - 1), qPrintable(QString::number(i)));
            }
            QVERIFY(r(0) < 8 && r(255) > 247);
        } else if (name == QLatin1String("rainbow")) {
            // Hue runs from red at the left to violet at the right, at full colour.
            QVERIFY(r(0) == 255 && g(0) < 16 && b(0) < 16);
            // The hue is 0.75 times the position. Entry 114 is at 114/255 = 0.447, which gives
            // 0.335, and entry 228 at 0.894 gives 0.671. Neither falls exactly on 1/3 or 2/3, so
            // the other two channels get some room.
            QVERIFY(g(114) == 255 && r(114) < 32 && b(114) < 32); // hue 1/3, green
            QVERIFY(b(228) == 255 && r(228) < 32 && g(228) < 32); // hue 2/3, blue
            QVERIFY(b(255) == 255 && r(255) > 96 && g(255) < 16); // hue 3/4, violet
        } else if (name == QLatin1String("heat")) {
            // Black through red and yellow to white, never with more green than red or more
            // blue than green.
            for (int i = 0; i < 256; ++i)
                QVERIFY2(r(i) >= g(i) && g(i) >= b(i), qPrintable(QString::number(i)));
            QVERIFY(r(0) < 8);
            // Entry 100 is at 0.392. Red, which reaches 1 at 0.4, is about 250 there, and green,
            // which rises from 0.35 to 0.75, has only reached about 27.
            QVERIFY(r(100) > 240 && g(100) < 32); // red
            // Entry 190 is at 0.745, where green is almost full at about 252 and blue, which
            // starts at 0.7, is at about 38.
            QVERIFY(r(190) > 240 && g(190) > 200 && b(190) < 64); // yellow
            QVERIFY(b(255) > 240);
        } else if (name == QLatin1String("diverging")) {
            QVERIFY(b(0) > 150 && r(0) < 64 && g(0) < 80); // blue
            // With 256 entries none lies exactly in the middle. Entry 128 is at 0.502, just past
            // it, so the limit is a little below 255.
            QVERIFY(r(128) > 245 && g(128) > 245 && b(128) > 245); // white
            QVERIFY(r(255) > 150 && g(255) < 64 && b(255) < 64); // red
        } else if (const VorlaQtGui::BuiltinMap *map = VorlaQtGui::findBuiltinMap(name)) {
            // The library's perceptual map within a step of its colours at 256 entries (the fit
            // within 1/255 before the rasteriser's rounding).
            const std::vector<VorlaQtGui::ColorRgba> colors = VorlaQtGui::colorTable(map->map, 256);
            for (int i = 0; i < 256; ++i) {
                const VorlaQtGui::ColorRgba &c = colors[std::size_t(i)];
                // The library's channels run from 0 to 1 and are scaled to 255 here. The tolerance
                // of 1.5 is one step for the fit and half a step for rounding to whole numbers.
                QVERIFY2(std::fabs(r(i) - 255 * c.r) <= 1.5 && std::fabs(g(i) - 255 * c.g) <= 1.5
                             && std::fabs(b(i) - 255 * c.b) <= 1.5,
                         qPrintable(QString::number(i)));
            }
        } else {
            // The rows come from the list of presets itself, so a newly added preset fails here
            // until it gets checks of its own.
            QFAIL("a preset without checks");
        }
    }

    // The table carries the alpha curve while alpha is shown and is opaque otherwise.
    void exportFollowsAlphaSetting()
    {
        EditorWindow window(
            started(withText(QStringLiteral("0;0.5;1;0.5#0;0;1;1#0;1;1;0#0.5;0.5"))));
        const QString path = dir.filePath(QStringLiteral("alpha.csv"));
        QString error;
        for (const bool shown : {false, true}) {
            window.findChild<QCheckBox *>(QStringLiteral("showAlpha"))->setChecked(shown);
            // Three entries in one row. Both rounds write to the same path, so the second export
            // must replace the first file completely for the comparison below to hold.
            QVERIFY2(window.exportLut(path, LutSize {3, 1}, &error), qPrintable(error));
            const QVector<unsigned int> table
                = lookUpTable(window.editor()->currentGradient(), 3, shown);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), lutCsv(table));
            // The alpha curve is constant at 0.5, and 0.5 * 255 = 127.5 is cut to 127. With alpha
            // hidden the entry is 255 although the curve is still in the gradient.
            QCOMPARE(qAlpha(table.at(1)), shown ? 127 : 255);
        }
    }

    // File > Export Look-up Table asks for the file and the size; the rows apply to PNG only.
    void exportActionWritesTheChosenFile()
    {
        EditorWindow window {EditorStart()};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString path = dir.filePath(QStringLiteral("menu.png"));
        bool filled = false;
        // The action opens a modal dialog and does not return until it is closed. The timer is
        // therefore started first, and it fires inside the dialog's own event loop, where it can
        // fill in the fields.
        QTimer::singleShot(0, &window, [&]() {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("lutPath"));
            auto *rows = dialog->findChild<QSpinBox *>(QStringLiteral("lutRows"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(file && rows && buttons);
            QCOMPARE(dialog->findChild<QSpinBox *>(QStringLiteral("lutEntries"))->value(), 256);
            // An ending that names no table format keeps OK disabled. With .csv the row count is
            // disabled, and changing to .png enables it again, so the dialog must react to each
            // new text.
            file->setText(dir.filePath(QStringLiteral("menu.txt")));
            QVERIFY(!buttons->button(QDialogButtonBox::Ok)->isEnabled());
            file->setText(dir.filePath(QStringLiteral("menu.csv")));
            QVERIFY(!rows->isEnabled());
            file->setText(path);
            QVERIFY(rows->isEnabled());
            dialog->findChild<QSpinBox *>(QStringLiteral("lutEntries"))->setValue(40);
            rows->setValue(32);
            // A failed check in the lambda leaves only the lambda, so this flag tells the outer
            // function that all of it ran.
            filled = true;
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        action(window, QStringLiteral("actionExportLut"))->trigger();
        QVERIFY(filled);
        const QImage image(path);
        // An image has one column per entry and as many rows as were asked for.
        QCOMPARE(image.size(), QSize(40, 32));
        const QVector<unsigned int> table
            = lookUpTable(window.editor()->currentGradient(), 40, false);
        // The last row is compared, which shows that the table is repeated all the way down and
        // not written to the first row only.
        for (int x = 0; x < 40; ++x)
            QCOMPARE(image.pixel(x, 31), table.at(x));
    }

private:
    // Shared by the file tests, which keep apart by using different file names. It is deleted with
    // its contents when the test object is destroyed.
    QTemporaryDir dir;
    // Kept apart from dir so that the settings file never lies among the files the tests read and
    // write.
    QTemporaryDir configDir;
};

// QTEST_MAIN creates a QApplication, which widgets need, and runs the slots. The moc output is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestGradientEditorWindow)
#include "tst_gradient_editor_window.moc"
