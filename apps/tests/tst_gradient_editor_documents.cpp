// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The designer keeps the user's work, driven in-process through real key and mouse events: the
// close question, one change line per change of the gradient, named undo steps, the range fields,
// what reading a text dropped, documents and their refusals, and the recent files.
#include "editortestsupport.h"
#include "gradientfile.h"
#include "nodepanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {

// Builds a curve text with the given number of nodes for the large paste. x runs evenly from 0 to
// 1 and y cycles through 0, 0.5 and 1, so every pair is in range and x always rises. For 3 nodes
// that is (0, 0), (0.5, 0.5), (1, 1). It needs at least 2 nodes, since the step divides by nodes -
// 1.
QString curveText(int nodes)
{
    Spline curve;
    for (int i = 0; i < nodes; ++i)
        curve.nodes.push_back(Spline::Coord {double(i) / (nodes - 1), (i % 3) / 2.0});
    return curve.toString();
}

} // namespace

// Each slot ending in _data fills a table, and the slot of the same name without the ending runs
// once per row. Every run builds its own window, so undo steps and gradients do not carry over
// between rows. The temporary directory, the recent-files settings and the clipboard do carry
// over, so a test that depends on one of them has to set it up itself.
class TestGradientEditorDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The recent-files list goes to settings of this run's own, neither the user's nor those of
    // another test that runs at the same time.
    void initTestCase()
    {
        // Qt Test runs this slot before the others and skips them all if it fails, so no test
        // writes files or settings without valid temporary directories.
        QVERIFY(dir.isValid());
        QVERIFY(configDir.isValid());
        const QString settings = useSettingsIn(configDir.path());
        // The settings path must lie inside the temporary directory. Otherwise the saves and opens
        // below would change a recent-files list outside this run.
        QVERIFY2(settings.startsWith(configDir.path()), qPrintable(settings));
    }

    // Ctrl+Q, or closing the window, with unsaved changes asks Save / Discard / Cancel.
    void closeAsks_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        // The prepared answer is Cancel, which would keep the window open. The row expects it to
        // close, so it passes only if nothing is asked.
        QTest::newRow("nothing unsaved: no question")
            << false << true << int(QMessageBox::Cancel) << true << false;
        QTest::newRow("Ctrl+Q, Cancel")
            << true << true << int(QMessageBox::Cancel) << false << false;
        QTest::newRow("Ctrl+Q, Discard")
            << true << true << int(QMessageBox::Discard) << true << false;
        QTest::newRow("Ctrl+Q, Save") << true << true << int(QMessageBox::Save) << true << true;
        QTest::newRow("close, Cancel")
            << true << false << int(QMessageBox::Cancel) << false << false;
        QTest::newRow("close, Save") << true << false << int(QMessageBox::Save) << true << true;
    }

    // The document is saved first, so it has a name for the question to mention and a file that
    // Save can write to. The bytes from that first save are the reference for whether closing
    // wrote the file again.
    void closeAsks()
    {
        QFETCH(bool, changed);
        QFETCH(bool, byKey);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        EditorWindow window {EditorStart()};
        const QString path = dir.filePath(QStringLiteral("close.gradient"));
        QString error;
        QVERIFY2(window.saveFile(path, &error), qPrintable(error));
        const QByteArray before = readFile(path);
        window.show();
        window.activateWindow();
        // Key shortcuts reach only an active window, so Ctrl+Q must wait for this. Being shown is
        // not enough.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (changed)
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("invert")),
                              Qt::LeftButton);
        // The rows rest on this state: Invert must have marked the window as modified, and a fresh
        // save must have left it unmodified.
        QCOMPARE(window.isWindowModified(), changed);

        // The answer has to be in place before the close is requested, because the question comes
        // up while the close is being handled and the test could not reply afterwards.
        const MessageBoxAnswer reply {QMessageBox::StandardButton(answer)};
        if (byKey)
            QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        else
            window.close();
        QCoreApplication::processEvents();
        QCOMPARE(reply.boxes(), changed ? 1 : 0);
        if (changed)
            QVERIFY2(reply.text().contains(QStringLiteral("close.gradient")),
                     qPrintable(reply.text()));
        QCOMPARE(window.isVisible(), !closed);
        // Inverting changes the document, so a save shows up as different bytes. With Cancel,
        // Discard or no question the file must stay byte for byte the same.
        QCOMPARE(readFile(path) != before, saved);
        // Different bytes alone could also be a damaged file, so the saved document is read back
        // and compared with the gradient still held by the window.
        if (saved) {
            GradientSource source;
            QVERIFY(readGradientSource(path, &source, &error));
            QVERIFY(source.document.gradient == window.editor()->currentGradient());
        }
    }

    // One gradientEdited (the printed line) and one "Last change" per change of the gradient,
    // whatever made it; nothing for what leaves the gradient as it was.
    void oneLinePerChange_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("lines");
        // These rows change the gradient and expect exactly one line. Undo, redo, paste and
        // opening a file count like any edit.
        for (const char *row :
             {"click in the red box", "drag a node", "Down on a node", "Delete on a node",
              "node panel value", "invert button", "new hsv button", "preset heat", "Ctrl+Z",
              "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+V", "open"})
            QTest::newRow(row) << QString::fromLatin1(row) << 1;
        // These rows expect no line. Some act where nothing can change, such as Delete on an end
        // node. Others, such as the range and the alpha setting, change the document but not the
        // gradient.
        for (const char *row :
             {"click on the strip", "middle click in the red box", "new rgb button on the default",
              "preset grey on the default", "show alpha", "range", "Ctrl+Z with nothing to undo",
              "Up on the top node", "Delete on an end node"})
            QTest::newRow(row) << QString::fromLatin1(row) << 0;
    }

    // The step name selects both the preparation and the action. Everything up to the signal spy
    // is preparation and is not counted; the one action after it must give the expected number of
    // lines.
    void oneLinePerChange()
    {
        QFETCH(QString, step);
        QFETCH(int, lines);
        EditorWindow window {EditorStart()};
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        GradientEditor *editor = window.editor();
        // Steps back and forth need a step to undo or redo first.
        if (step == QLatin1String("Ctrl+Z") || step.startsWith(QLatin1String("Ctrl+Y"))
            || step == QLatin1String("Ctrl+Shift+Z"))
            action(window, QStringLiteral("actionInvert"))->trigger();
        // Redo needs a step that has been undone, so the Invert from above is taken back here. The
        // row "Ctrl+Z with nothing to undo" matches neither condition and keeps its empty stack.
        if (step.startsWith(QLatin1String("Ctrl+Y")) || step == QLatin1String("Ctrl+Shift+Z"))
            action(window, QStringLiteral("actionUndo"))->trigger();
        // A node inside the red ramp, beside its end nodes (which the designer keeps).
        if (step == QLatin1String("drag a node") || step == QLatin1String("Delete on a node"))
            QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        // Selects node 1 of the red curve by its position in the list. For "Delete on a node" that
        // is the node just added between the ends. For the other rows no node was added, so it is
        // the end node (1, 1), which can move down but can be neither raised nor deleted.
        if (step.contains(QLatin1String("node")) && !step.contains(QLatin1String("drag"))) {
            editor->setFocus();
            editor->setCurrentNode(0, 1);
            QCOMPARE(editor->currentNode(), 1);
        }
        const QString path = dir.filePath(QStringLiteral("lines.gradient"));
        // The file is written before counting starts, so that only the opening is measured. Its
        // text holds four curves separated by #, each a list of x;y pairs: the second part, 0.5;1,
        // is a single node at x 0.5 with value 1. The content differs from the default gradient,
        // so opening it is a real change.
        if (step == QLatin1String("open")) {
            QString error;
            GradientDocument document;
            document.gradient = Gradient(true);
            gradientTextSource(QStringLiteral("0;0;1;1#0.5;1#0.5;0.5#0.5;1"))
                .reading.applyTo(document.gradient);
            QVERIFY(writeDocumentFile(path, document, &error));
        }

        // Created only after the preparation, so the clicks, Invert and Undo above do not count as
        // lines.
        QSignalSpy spy(&window, &EditorWindow::gradientEdited);
        const int steps = window.undoStack()->count();
        if (step == QLatin1String("click in the red box")) {
            QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        } else if (step == QLatin1String("drag a node")) {
            // Starts at the point clicked during the preparation, so it takes hold of the node
            // added there instead of adding another one.
            drag(editor, Qt::LeftButton, QPoint(200, 100), QPoint(230, 110));
        } else if (step == QLatin1String("Down on a node")) {
            QTest::keyClick(editor, Qt::Key_Down);
        } else if (step == QLatin1String("Up on the top node")) {
            // The node (1, 1) of the ramp cannot go higher: nothing changes.
            QTest::keyClick(editor, Qt::Key_Up);
        } else if (step == QLatin1String("Delete on a node")
                   || step == QLatin1String("Delete on an end node")) {
            QTest::keyClick(editor, Qt::Key_Delete);
        } else if (step == QLatin1String("node panel value")) {
            auto *value = window.findChild<NodePanel *>()->valueBox();
            value->setValue(0.25);
            QCOMPARE(editor->currentNodeCoord().y, 0.25);
        } else if (step == QLatin1String("click on the strip")) {
            QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(200, 40));
        } else if (step == QLatin1String("middle click in the red box")) {
            QTest::mouseClick(editor, Qt::MiddleButton, Qt::NoModifier, QPoint(200, 100));
        } else if (step == QLatin1String("invert button")) {
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("invert")),
                              Qt::LeftButton);
        } else if (step == QLatin1String("new hsv button")) {
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("newHsv")),
                              Qt::LeftButton);
        } else if (step == QLatin1String("new rgb button on the default")) {
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("newRgb")),
                              Qt::LeftButton);
        } else if (step.startsWith(QLatin1String("preset "))) {
            // The second word of the step completes the action's object name: "preset heat"
            // triggers preset_heat and "preset grey on the default" triggers preset_grey.
            action(window, QStringLiteral("preset_") + step.section(QLatin1Char(' '), 1, 1))
                ->trigger();
        } else if (step.startsWith(QLatin1String("Ctrl+Z"))) {
            // Serves two rows: "Ctrl+Z", with an Invert to take back, and "Ctrl+Z with nothing to
            // undo", with an empty stack.
            QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        } else if (step == QLatin1String("Ctrl+Y")) {
            QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
        } else if (step == QLatin1String("Ctrl+Shift+Z")) {
            QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else if (step == QLatin1String("Ctrl+V")) {
            QApplication::clipboard()->setText(QStringLiteral("0;0.5;1;0.5"));
            QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
        } else if (step == QLatin1String("open")) {
            QString error;
            QVERIFY2(window.openFile(path, &error), qPrintable(error));
        } else if (step == QLatin1String("show alpha")) {
            QTest::mouseClick(window.findChild<QCheckBox *>(QStringLiteral("showAlpha")),
                              Qt::LeftButton);
            QVERIFY(editor->alphaShown());
        } else if (step == QLatin1String("range")) {
            auto *field = window.findChild<QLineEdit *>(QStringLiteral("rangeMax"));
            // Selecting the old text makes the typed 10 replace it instead of being inserted into
            // it. Return then applies the field.
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("10"));
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(editor->upperBound(), 10.0);
        } else {
            // A row whose name matches no branch fails here. Without this, a misspelt row that
            // expects 0 lines would pass without doing anything.
            QFAIL("unknown step");
        }
        QCOMPARE(spy.count(), lines);
        // Undo and redo only move the position in the stack and leave its count unchanged, so the
        // Ctrl+ rows are exempt from the count check. For the rest, a printed line must come with
        // a new undo step. The reverse is not required: the range and the alpha setting are undo
        // steps without a line.
        const bool stepped
            = window.undoStack()->count() != steps || step.startsWith(QLatin1String("Ctrl+"));
        QVERIFY(stepped || lines == 0);
        if (lines == 1) {
            // The signal's text, the editor's own node text, the window's stored last change and
            // the visible label must all agree, so what is printed is also what is shown.
            const QString text = spy.at(0).at(0).toString();
            QCOMPARE(text, editor->getRGBnodes());
            QCOMPARE(window.lastChange(), text);
            QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lastChange"))->text(), text);
        } else {
            QVERIFY(window.lastChange().isEmpty());
        }
    }

    // The first column selects the action and the second is the exact undo text expected. Where
    // the step is an action's object name, such as actionPaste or preset_heat, the test triggers
    // that action directly.
    void namedUndoSteps_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("name");
        QTest::newRow("click in a box") << QStringLiteral("click") << QStringLiteral("Add node");
        QTest::newRow("drag a node") << QStringLiteral("drag") << QStringLiteral("Move node");
        QTest::newRow("drag a node far out")
            << QStringLiteral("drag out") << QStringLiteral("Delete node");
        QTest::newRow("shift a segment")
            << QStringLiteral("segment") << QStringLiteral("Move nodes");
        QTest::newRow("preset") << QStringLiteral("preset_heat")
                                << QStringLiteral("Preset Heat Map");
        QTest::newRow("open") << QStringLiteral("open") << QStringLiteral("Open heat.gradient");
        QTest::newRow("paste") << QStringLiteral("actionPaste") << QStringLiteral("Paste");
        QTest::newRow("invert") << QStringLiteral("actionInvert") << QStringLiteral("Invert");
        QTest::newRow("show alpha") << QStringLiteral("alpha") << QStringLiteral("Show alpha");
        QTest::newRow("range") << QStringLiteral("range") << QStringLiteral("Range");
    }

    // The red curve starts at 0.2 and ends at 0.8, so both end nodes have room to move up or down
    // when the segment is shifted.
    void namedUndoSteps()
    {
        QFETCH(QString, step);
        QFETCH(QString, name);
        EditorWindow window(started(withText(QStringLiteral("0;0.2;1;0.8"))));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        GradientEditor *editor = window.editor();
        const QPoint inRed(200, 100);
        // Both drag rows need a node under the pointer. Adding it is an undo step of its own, so
        // the count is taken only afterwards.
        if (step.startsWith(QLatin1String("drag")))
            window.click(EditorClick {inRed, Qt::LeftButton});
        const int before = window.undoStack()->count();
        if (step == QLatin1String("click")) {
            window.click(EditorClick {inRed, Qt::LeftButton});
        } else if (step == QLatin1String("drag")) {
            drag(editor, Qt::LeftButton, inRed, inRed + QPoint(20, 8));
        } else if (step == QLatin1String("drag out")) {
            // Releasing the node 300 pixels below the editor's lower edge removes it, so the step
            // is named Delete node although it began as a move.
            drag(editor, Qt::LeftButton, inRed, QPoint(200, editor->height() + 300));
        } else if (step == QLatin1String("segment")) {
            // A right-button drag with no node under the pointer moves the segment and with it the
            // nodes at both of its ends, hence the plural in Move nodes.
            drag(editor, Qt::RightButton, inRed, inRed + QPoint(0, 10));
        } else if (step == QLatin1String("open")) {
            // The undo text carries the file name without its directory, so the name chosen here
            // has to match the one in the table.
            const QString path = dir.filePath(QStringLiteral("heat.gradient"));
            QString error;
            GradientDocument document;
            gradientTextSource(QStringLiteral("0;0;1;1#0;1;1;1#0.5;0.5#0.5;1"))
                .reading.applyTo(document.gradient);
            QVERIFY(writeDocumentFile(path, document, &error));
            QVERIFY2(window.openFile(path, &error), qPrintable(error));
        } else if (step == QLatin1String("alpha")) {
            window.findChild<QCheckBox *>(QStringLiteral("showAlpha"))->click();
        } else if (step == QLatin1String("range")) {
            auto *field = window.findChild<QLineEdit *>(QStringLiteral("rangeMin"));
            field->setText(QStringLiteral("-3"));
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            // The clipboard is filled for each step that arrives here, but only the paste reads
            // it.
            QApplication::clipboard()->setText(QStringLiteral("0;0;1;1#0.5;0.5"));
            action(window, step)->trigger();
        }
        // Each action must add exactly one step. A drag sends several mouse events and still has
        // to end up as a single step.
        QCOMPARE(window.undoStack()->count(), before + 1);
        QCOMPARE(window.undoStack()->undoText(), name);
    }

    // A run of key nudges of one node is one undo step, undone at once; another node, a mouse
    // edit, the node panel or a save between two nudges starts a new step. Every press is still a
    // change line of its own.
    void keyNudgesOfOneNodeAreOneStep_data()
    {
        // The script, one word per thing done: Right and Up press the keys, next is Ctrl+Right
        // (the next node), click adds a node in the red box, panel types a value into the node
        // panel, save saves the document.
        QTest::addColumn<QString>("script");
        // steps counts undo steps and lines counts printed changes. In "Right Right click Right
        // Right" the two runs and the click make 3 steps, while the four presses and the click
        // make 5 lines.
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("lines");
        // Whether undoing the last run leaves changes unsaved (not back at the start or the save).
        QTest::addColumn<bool>("modifiedAfterUndo");
        QTest::newRow("five presses of Right")
            << QStringLiteral("Right Right Right Right Right") << 1 << 5 << false;
        QTest::newRow("Right and Up on one node")
            << QStringLiteral("Right Up Right Up") << 1 << 4 << false;
        // Moving on to the next node changes nothing in the gradient, so it adds neither a step
        // nor a line, but it ends the run: 2 steps and 4 lines. Undoing the second run still
        // leaves the first one unsaved.
        QTest::newRow("the next node")
            << QStringLiteral("Right Right next Right Right") << 2 << 4 << true;
        QTest::newRow("a mouse edit between")
            << QStringLiteral("Right Right click Right Right") << 3 << 5 << true;
        QTest::newRow("the node panel between")
            << QStringLiteral("Right Right panel Right Right") << 3 << 5 << true;
        // The save splits the run. If the later presses joined the step from before it, one undo
        // would jump past the saved state. As separate steps, undoing the second run lands exactly
        // on the save and the window is unmodified.
        QTest::newRow("saved between")
            << QStringLiteral("Right Right save Right Right") << 2 << 4 << false;
    }

    // Plays the script word by word and notes the gradient at the start of each run of presses.
    // One undo at the end must return to exactly that gradient, and one redo must bring the whole
    // run back.
    void keyNudgesOfOneNodeAreOneStep()
    {
        QFETCH(QString, script);
        QFETCH(int, steps);
        QFETCH(int, lines);
        QFETCH(bool, modifiedAfterUndo);
        // Four nodes, so that nodes 1 at (0.3, 0.5) and 2 at (0.6, 0.4) both lie between the ends
        // and have room to move right and up.
        EditorWindow window(started(withText(QStringLiteral("0;0.2;0.3;0.5;0.6;0.4;1;0.8"))));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        EditorWidget *editor = window.editor();
        editor->setFocus();
        // Focus may arrive only after some events have been handled, so this retries instead of
        // checking once.
        QTRY_VERIFY(editor->hasFocus());
        editor->setCurrentNode(0, 1);
        QSignalSpy spy(&window, &EditorWindow::gradientEdited);
        // The gradient before the last run of nudges.
        Gradient beforeRun = editor->currentGradient();
        // True while the last word was a nudge. Only the first press of a run records the
        // gradient, and every other word resets the flag. For "Right Right next Right Right",
        // beforeRun ends up as the gradient after the first two presses.
        bool nudged = false;
        for (const QString &word : script.split(QLatin1Char(' '))) {
            const Gradient before = editor->currentGradient();
            if (word == QLatin1String("Right") || word == QLatin1String("Up")) {
                QTest::keyClick(editor, word == QLatin1String("Up") ? Qt::Key_Up : Qt::Key_Right);
                // Each press must really move the node. A press stopped at a limit would give no
                // line and make the counts below meaningless.
                QVERIFY(editor->currentGradient() != before);
                if (!nudged)
                    beforeRun = before;
                nudged = true;
                continue;
            }
            if (word == QLatin1String("next")) {
                QTest::keyClick(editor, Qt::Key_Right, Qt::ControlModifier);
                QCOMPARE(editor->currentNode(), 2);
            } else if (word == QLatin1String("click")) {
                QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
                QVERIFY(editor->currentGradient() != before);
            } else if (word == QLatin1String("panel")) {
                window.findChild<NodePanel *>()->valueBox()->setValue(0.25);
                QVERIFY(editor->currentGradient() != before);
            } else if (word == QLatin1String("save")) {
                QString error;
                QVERIFY2(window.saveFile(dir.filePath(QStringLiteral("nudges.gradient")), &error),
                         qPrintable(error));
            } else {
                QFAIL("unknown word");
            }
            nudged = false;
        }
        QCOMPARE(spy.count(), lines);
        QCOMPARE(window.undoStack()->count(), steps);
        // Every script ends with a nudge, so the latest step is always the last run, whatever came
        // before it.
        QCOMPARE(window.undoStack()->undoText(), QStringLiteral("Move node"));
        QVERIFY(window.isWindowModified());
        const Gradient end = editor->currentGradient();
        action(window, QStringLiteral("actionUndo"))->trigger();
        QVERIFY(editor->currentGradient() == beforeRun);
        QCOMPARE(window.isWindowModified(), modifiedAfterUndo);
        action(window, QStringLiteral("actionRedo"))->trigger();
        QVERIFY(editor->currentGradient() == end);
    }

    // The range fields take finite numbers only and say why they refuse the rest; a reversed
    // range is taken as it is, equal bounds widened, as the widget does.
    void rangeFields_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<double>("lowerAfter");
        QTest::addColumn<double>("upperAfter");
        // A refused row expects the bounds to stay at the default 0 and 1, also when the other
        // field holds a valid number.
        QTest::newRow("word") << QStringLiteral("abc") << QStringLiteral("1")
                              << QStringLiteral(
                                     "The lower end of the range, 'abc', is not a number.")
                              << 0.0 << 1.0;
        QTest::newRow("empty") << QString() << QStringLiteral("1")
                               << QStringLiteral("The lower end of the range, '', is not a number.")
                               << 0.0 << 1.0;
        QTest::newRow("infinity")
            << QStringLiteral("0") << QStringLiteral("inf")
            << QStringLiteral("The upper end of the range, 'inf', is not a finite number.") << 0.0
            << 1.0;
        // The text is a well-formed number but lies beyond the largest double, so it is refused as
        // not finite, with a different message from that for a word.
        QTest::newRow("overflow")
            << QStringLiteral("-1e999") << QStringLiteral("1")
            << QStringLiteral("The lower end of the range, '-1e999', is not a finite number.")
            << 0.0 << 1.0;
        QTest::newRow("nan") << QStringLiteral("nan") << QStringLiteral("1")
                             << QStringLiteral("The lower end of the range, 'nan', is not a finite "
                                               "number. The range stays 0 to 1.")
                             << 0.0 << 1.0;
        QTest::newRow("exponent") << QStringLiteral("-2.5e3") << QStringLiteral("1e3") << QString()
                                  << -2500.0 << 1000.0;
        QTest::newRow("reversed") << QStringLiteral("5") << QStringLiteral("1") << QString() << 5.0
                                  << 1.0;
        // Equal bounds would leave a range without width, so the upper one is moved up by 1: 2 and
        // 2 become 2 and 3.
        QTest::newRow("equal") << QStringLiteral("2") << QStringLiteral("2") << QString() << 2.0
                               << 3.0;
    }

    // The upper text is set by code, which does not count as finished editing, and Return is
    // pressed only in the lower field. That one Return must therefore apply both fields together.
    void rangeFields()
    {
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, message);
        QFETCH(double, lowerAfter);
        QFETCH(double, upperAfter);
        EditorWindow window {EditorStart()};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *minEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMin"));
        auto *maxEdit = window.findChild<QLineEdit *>(QStringLiteral("rangeMax"));
        maxEdit->setText(upper);
        minEdit->clear();
        QTest::keyClicks(minEdit, lower);
        QTest::keyClick(minEdit, Qt::Key_Return);
        QCOMPARE(window.editor()->lowerBound(), lowerAfter);
        QCOMPARE(window.editor()->upperBound(), upperAfter);
        // The fields have to show the range in force, not the text as typed. For equal bounds the
        // upper field changes from 2 to 3, and a refused inf gives way to 1 again.
        QCOMPARE(minEdit->text().toDouble(), lowerAfter);
        QCOMPARE(maxEdit->text().toDouble(), upperAfter);
        const QString status = window.statusBar()->currentMessage();
        if (message.isEmpty()) {
            // Both bounds change in one undo step. A refused entry must leave no step at all.
            QCOMPARE(window.undoStack()->count(), 1);
        } else {
            QVERIFY2(status.contains(message), qPrintable(status));
            QCOMPARE(window.undoStack()->count(), 0);
        }
    }

    // What the reading of a pasted text dropped is said, curve by curve; emptying a curve that
    // has nodes is asked first.
    void pasteSaysWhatWasDropped_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message"); // empty: no message box
        QTest::addColumn<int>("redNodes"); // -1: the gradient is unchanged
        QTest::newRow("clean, with a blank") << QStringLiteral("0; 0;1;1") << 0 << QString() << 2;
        // Of the four pairs only (0, 0) is kept: the x values 1e308, -5 and 7 all lie outside [0,
        // 1]. The pair with 1e308 is a valid number and so counts as outside, not as something
        // that is not a number.
        QTest::newRow("outside [0, 1]")
            << QStringLiteral("0;0;1e308;0.5;-5;0.5;7;1") << int(QMessageBox::Ok)
            << QStringLiteral("Red curve: 3 of 4 pairs dropped (3 outside [0, 1]).") << 1;
        // x may not fall from one kept pair to the next: 0.4 after 0.5 is dropped, while the
        // following 1 is kept.
        QTest::newRow("going back")
            << QStringLiteral("0.5;0.5;0.4;0.5;1;1") << int(QMessageBox::Ok)
            << QStringLiteral("Red curve: 1 of 3 pairs dropped (1 going back in x).")
            << 3; // the two kept and the end node at 0 that the designer adds
        QTest::newRow("blue not numbers")
            << QStringLiteral("0;0;1;1#0;0;1;1#x;0.5") << int(QMessageBox::Ok)
            << QStringLiteral("Blue curve: 1 pair with something that is not a number") << 2;
        // The only red pair has x 7 and is dropped, which would empty the curve. Cancel must leave
        // the gradient as it was.
        QTest::newRow("emptied, declined")
            << QStringLiteral("7;1#0;0;1;1") << int(QMessageBox::Cancel)
            << QStringLiteral("This leaves the red curve without nodes.") << -1;
        // The same text as in the row above, now accepted. One box carries both the question and
        // the report of what was dropped, since the test allows just one.
        QTest::newRow("emptied, accepted")
            << QStringLiteral("7;1#0;0;1;1") << int(QMessageBox::Yes)
            << QStringLiteral("Red curve: 1 of 1 pair dropped (1 outside [0, 1]).") << 0;
        // A single # separates two empty parts, red and green. Blue is missing from the text, not
        // emptied by it, so the question does not name it.
        QTest::newRow("two emptied, asked")
            << QStringLiteral("#") << int(QMessageBox::Yes)
            << QStringLiteral("This leaves the red and green curves without nodes.") << 0;
        QTest::newRow("an empty part, asked")
            << QStringLiteral("#0;0;1;1") << int(QMessageBox::Yes)
            << QStringLiteral("This leaves the red curve without nodes.") << 0;
        QTest::newRow("5000 nodes") << curveText(5000) << 0 << QString() << 5000;
        // Text that is no gradient at all is turned down without a message box and without a
        // change.
        QTest::newRow("prose") << QStringLiteral("hello") << 0 << QString() << -1;
    }

    void pasteSaysWhatWasDropped()
    {
        QFETCH(QString, clipboard);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(int, redNodes);
        EditorWindow window {EditorStart()};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Gradient start = window.editor()->currentGradient();
        QApplication::clipboard()->setText(clipboard);
        // Rows that expect no box have 0 as their answer, which is no button, so Ok stands in for
        // it. A box that comes up all the same is then answered and counted, and the check on the
        // number of boxes fails.
        const MessageBoxAnswer reply {
            QMessageBox::StandardButton(answer ? answer : QMessageBox::Ok)};
        const bool pasted = window.pasteGradient();
        QCOMPARE(reply.boxes(), message.isEmpty() ? 0 : 1);
        QVERIFY2(reply.text().contains(message), qPrintable(reply.text()));
        QCOMPARE(pasted, redNodes >= 0);
        if (redNodes < 0) {
            QVERIFY(window.editor()->currentGradient() == start);
            // A declined or unreadable paste must not leave an undo step behind either.
            QCOMPARE(window.undoStack()->count(), 0);
        } else {
            QCOMPARE(int(window.editor()->currentGradient().channels[0].nodes.size()), redNodes);
        }
    }

    // A document brings back everything: the model, the range, the alpha setting, all four
    // curves (the hidden alpha too) and the name; Save adds .gradient.
    void documentKeepsEverything()
    {
        // The options differ from the defaults in model, range and alpha curve, so a value that
        // was not saved would show up as the default in the second window.
        EditorOptions options = hsvStart();
        options.lower = -40;
        options.upper = 1e-3;
        EditorWindow window(started(options));
        QString error;
        // The name is given without an ending. The window's file path and the file on disk must
        // both have .gradient added.
        QVERIFY2(window.saveFile(dir.filePath(QStringLiteral("kept")), &error), qPrintable(error));
        const QString path = dir.filePath(QStringLiteral("kept.gradient"));
        QCOMPARE(window.filePath(), path);
        QVERIFY(QFile::exists(path));

        EditorWindow other {EditorStart()};
        QVERIFY2(other.openFile(path, &error), qPrintable(error));
        // Compares the whole documents first. The checks that follow then look at single values
        // and at the controls that display them, which could be out of date even when the document
        // is right.
        QVERIFY(editorDocument(other.editor()) == editorDocument(window.editor()));
        QVERIFY(other.editor()->currentGradient().isHsv);
        QCOMPARE(other.editor()->currentGradient().channels[3].toString(),
                 QStringLiteral("0;0.3;1;0.9"));
        QVERIFY(!other.findChild<QCheckBox *>(QStringLiteral("showAlpha"))->isChecked());
        QCOMPARE(other.findChild<QLineEdit *>(QStringLiteral("rangeMin"))->text(),
                 QStringLiteral("-40"));
        // Qt returns the title with its [*] placeholder still in it. The mark for unsaved changes
        // takes that place only on display.
        QCOMPARE(other.windowTitle(), QStringLiteral("kept.gradient[*] - Gradient editor"));
        QVERIFY(!other.isWindowModified());
    }

    void documentsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // Most rows damage one spot in a valid document, so that only this spot can be the reason
        // for the refusal. Each works on a copy, because replace changes the array in place. The
        // search texts must match the writer's spacing exactly: without a match the document stays
        // valid, is opened, and the row fails.
        const QByteArray good = documentJson(GradientDocument());
        QTest::newRow("newer version")
            << QByteArray(good).replace("\"version\": 1", "\"version\": 2")
            << QStringLiteral("newer version of the format (version 2)");
        QTest::newRow("version not a number")
            << QByteArray(good).replace("\"version\": 1", "\"version\": \"one\"")
            << QStringLiteral("format version is unknown");
        QTest::newRow("version 0") << QByteArray(good).replace("\"version\": 1", "\"version\": 0")
                                   << QStringLiteral("format version is unknown");
        QTest::newRow("other format") << QByteArray(good).replace("vorlaqtgui-gradient", "palette")
                                      << QStringLiteral("not a gradient document");
        QTest::newRow("unknown model") << QByteArray(good).replace("\"rgb\"", "\"lab\"")
                                       << QStringLiteral("\"model\" must be");
        QTest::newRow("three curves")
            << QByteArray("{\"format\": \"vorlaqtgui-gradient\", \"version\": 1, \"model\": "
                          "\"rgb\", \"range\": [0, 1], \"alphaShown\": false, \"curves\": [\"\", "
                          "\"\", \"\"]}")
            << QStringLiteral("\"curves\" must be four curve texts");
        // Puts a string in front of the existing bounds, so the list starts with something that is
        // not a number.
        QTest::newRow("range not numbers")
            << QByteArray(good).replace("\"range\": [", "\"range\": [\"a\", ")
            << QStringLiteral("\"range\" must be two finite numbers");
        QTest::newRow("broken JSON")
            << good.left(good.size() / 2) << QStringLiteral("not valid JSON");
    }

    // A refusal must be complete: the error names the reason and the file, while the document and
    // the window's file path stay as they were. The start differs from a default document, so a
    // reset to the defaults would be noticed too.
    void documentsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = dir.filePath(QStringLiteral("refused.gradient"));
        QVERIFY(writeFile(path, content));
        EditorWindow window(started(withText(QStringLiteral("0;0.1;1;0.6"))));
        const GradientDocument start = editorDocument(window.editor());
        QString error;
        QVERIFY(!window.openFile(path, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY(editorDocument(window.editor()) == start);
        QVERIFY(window.filePath().isEmpty());
    }

    // Open Recent lists the files opened and saved, the latest first; a file that has gone is
    // reported and leaves the list.
    void recentFiles()
    {
        EditorWindow window {EditorStart()};
        QAction *clear = action(window, QStringLiteral("actionClearRecent"));
        // Other tests of this run save and open files with the same settings, so the list has to
        // be emptied before its exact content can be checked.
        clear->trigger();
        QVERIFY(window.recentFiles().isEmpty());
        QVERIFY(!clear->isEnabled());
        const QString first = dir.filePath(QStringLiteral("first.gradient"));
        const QString second = dir.filePath(QStringLiteral("second.txt"));
        QString error;
        QVERIFY(window.saveFile(first, &error));
        action(window, QStringLiteral("actionInvert"))->trigger();
        QVERIFY(window.saveFile(second, &error));
        QCOMPARE(window.recentFiles(), (QStringList {second, first}));
        // The actions are numbered from 0, so recentFile1 is the second entry. After the two saves
        // the list is second, first, and the action stands for the first file.
        QCOMPARE(action(window, QStringLiteral("recentFile1"))->toolTip(),
                 QDir::toNativeSeparators(first));

        // Opening an entry moves it to the front without adding it twice. From here on recentFile1
        // stands for the second file, which is the one removed next.
        action(window, QStringLiteral("recentFile1"))->trigger();
        QCOMPARE(window.filePath(), first);
        QCOMPARE(window.recentFiles(), (QStringList {first, second}));

        QVERIFY(QFile::remove(second));
        const MessageBoxAnswer reply {QMessageBox::Ok};
        action(window, QStringLiteral("recentFile1"))->trigger();
        QCOMPARE(reply.boxes(), 1);
        QVERIFY2(reply.text().contains(QStringLiteral("Could not read")), qPrintable(reply.text()));
        QCOMPARE(window.recentFiles(), QStringList {first});
        // A failed open must not change which document the window holds.
        QCOMPARE(window.filePath(), first);
    }

    // A window deleted while a range field has the focus (and so finishes its editing) goes
    // without touching what it has already destroyed; the field's text is not applied.
    void deletedWithFocusInARangeField()
    {
        // Created with new so that the test can delete it at a chosen moment, while the field
        // still has the focus and unapplied text.
        auto *window = new EditorWindow(EditorStart());
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *field = window->findChild<QLineEdit *>(QStringLiteral("rangeMin"));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("5"));
        // QObject's own destructor sends this signal, after the window's destructor has run. One
        // signal therefore shows that the destruction got through to the end.
        QSignalSpy destroyed(window, &QObject::destroyed);
        delete window;
        QCOMPARE(destroyed.count(), 1);
    }

    // Save As is Ctrl+Shift+S on every platform.
    void saveAsKey()
    {
        EditorWindow window {EditorStart()};
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        bool asked = false;
        // The file dialog blocks inside the key click below, so the reply is scheduled beforehand
        // and runs in the dialog's own event loop. Rejecting the dialog lets the key click return
        // and saves nothing. If no file dialog is open at that moment, asked stays false and the
        // test fails.
        QTimer::singleShot(0, &window, [&asked]() {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                asked = true;
                dialog->reject();
            }
        });
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(asked);
    }

private:
    // Shared by all tests of the run and removed together with the test object. Each test uses
    // file names of its own, so a new test needs names that are not yet taken here.
    QTemporaryDir dir;
    QTemporaryDir configDir;
};

// Supplies a main function that creates the application object the widgets need. The moc file
// included after it is required because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestGradientEditorDocuments)
#include "tst_gradient_editor_documents.moc"
