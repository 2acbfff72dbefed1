// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The Gradient menu's operations in the window: Simplify… through real key and mouse events on
// its dialog (the slider previews in the editor, OK applies one undo step, Cancel leaves
// everything as it was), and each operation as one named undo step whose result is the library's
// and whose undo gives the gradient back.
#include "editortestsupport.h"
#include "operationdialogs.h"

#include <vorlaqtgui/gradientops.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <functional>

using namespace VorlaQtGui;

using Answer = std::function<void(QWidget *)>;
// QTest stores each column's value as a meta-type, so the std::function and Gradient columns of
// operations_data() need these declarations, at global scope and ahead of their first use.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Gradient)

namespace {

// A jet-like rainbow with many nodes: every curve sampled at 65 nodes, so that Simplify has
// something to take away.
QString denseJet()
{
    // The parts between the '#' signs are the red, green, blue and alpha curves, each a list of
    // position;value pairs. The alpha part here, "0.5;1", is read but not carried over: the loop
    // below resamples the three colour curves alone.
    const Gradient jet = gradientOf(QStringLiteral("0;0;0.35;0;0.66;1;0.89;1;1;0.5#"
                                                   "0;0;0.125;0;0.375;1;0.64;1;0.91;0;1;0#"
                                                   "0;0.5;0.11;1;0.34;1;0.65;0;1;0#0.5;1"),
                                    false);
    QStringList curves;
    for (int k = 0; k < 3; ++k) {
        std::vector<double> values(1024);
        jet.channels[k].generateSpline(values.data(), 1024);
        QStringList pairs;
        for (int j = 0; j <= 64; ++j) {
            // The 65 positions are multiples of 1/64, which have at most six decimals (63/64 is
            // 0.984375), so QString::number's default six significant digits write them exactly.
            // The last step, j = 64, would read sample 1024, one past the end, hence the clamp to
            // 1023.
            const double x = j / 64.0;
            pairs << QString::number(x)
                  << QString::number(values[std::size_t(std::min(j * 16, 1023))]);
        }
        curves << pairs.join(QLatin1Char(';'));
    }
    // An alpha curve of its own, hidden: Simplify leaves it as it is.
    curves << QStringLiteral("0;0.2;0.5;0.7;1;0.9");
    return curves.join(QLatin1Char('#'));
}

// Counts the colour channels and leaves alpha out, as Simplify does not touch it. For denseJet()
// that is 3 * 65 = 195.
int nodeCount(const Gradient &g)
{
    return int(g.channels[0].nodes.size() + g.channels[1].nodes.size()
               + g.channels[2].nodes.size());
}

// Takes the first button box below the dialog and does not test for null, so it may only be called
// for a dialog that has one.
QPushButton *button(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>()->button(which);
}

} // namespace

class TestGradientOperations : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the first test function, so the settings location is set before
    // any EditorWindow is made.
    void initTestCase() { useSettingsIn(m_dir.path()); }
    void simplify_data();
    void simplify();
    void operations_data();
    void operations();
    void menus();

private:
    // Removes its directory when destroyed; as a member it lasts until the last test function has
    // run.
    QTemporaryDir m_dir;
};

void TestGradientOperations::simplify_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

void TestGradientOperations::simplify()
{
    QFETCH(bool, accept);
    EditorWindow window(started(withText(denseJet())));
    window.show();
    const Gradient original = window.editor()->currentGradient();
    // A baseline rather than an assumed zero: later checks look at what the dialog adds to the
    // stack, whatever starting the window put there.
    const int steps = window.undoStack()->count();
    QVector<int> counts;
    QStringList figures;
    Gradient shown;
    // QVERIFY and QCOMPARE inside the lambda return from the lambda only, not from the test. This
    // flag is set on its last line, so a failure in it, or a timer that did not fire, shows up
    // after trigger() returns.
    bool checked = false;
    // Must be queued before the action is triggered: trigger() does not return while the modal
    // dialog is open, and the dialog's own event loop is what fires the timer. For the same reason
    // the captured locals are still alive when the lambda runs.
    QTimer::singleShot(0, &window, [&]() {
        auto *dialog = qobject_cast<SimplifyDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QSlider *slider = dialog->slider();
        QCOMPARE(dialog->steps(), 1.0); // one step of 1/255 to start with
        slider->setFocus();
        // Right three times (1.5, 2, 2.5 steps), then End (8 steps): each a fit shown at once.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(slider, i < 3 ? Qt::Key_Right : Qt::Key_End);
            // Count and label text are appended in pairs, so the two lists stay the same length
            // and can be compared index by index once the dialog has closed.
            counts << dialog->fit().nodeCount;
            figures << dialog->findChild<QLabel *>(QStringLiteral("figuresLabel"))->text();
            // The editor previews the fit; the document has no new step yet.
            QCOMPARE(window.editor()->currentGradient(), dialog->fit().gradient);
            QCOMPARE(window.undoStack()->count(), steps);
            // The tolerance in steps becomes a channel value by dividing by 255: 2.5 steps allow
            // an error of about 0.0098, 8 steps about 0.0314. The 1e-9 absorbs floating-point
            // rounding.
            QVERIFY(dialog->fit().maxError <= dialog->steps() / 255 + 1e-9);
        }
        QCOMPARE(dialog->steps(), 8.0);
        // Copied before the click that closes the dialog, for comparison with the editor
        // afterwards.
        shown = dialog->fit().gradient;
        QTest::mouseClick(button(dialog, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        checked = true;
    });
    action(window, QStringLiteral("actionSimplify"))->trigger();
    QVERIFY(checked);
    // Fewer nodes as the tolerance grows, far fewer than the 195 of the input; each move named
    // its count and largest error.
    QVERIFY2(counts.back() < counts.front() && counts.front() < nodeCount(original),
             qPrintable(QStringLiteral("%1 -> %2").arg(counts.front()).arg(counts.back())));
    for (int i = 0; i < figures.size(); ++i)
        QVERIFY2(figures[i].startsWith(QStringLiteral("%1 nodes (").arg(counts[i]))
                     && figures[i].contains(QLatin1String("largest error")),
                 qPrintable(figures[i]));
    // After Cancel the gradient must be the original again although four previews have replaced it
    // in the editor, and the stack must not have grown.
    if (!accept) {
        QCOMPARE(window.editor()->currentGradient(), original);
        QCOMPARE(window.undoStack()->count(), steps);
        return;
    }
    QCOMPARE(window.editor()->currentGradient(), shown);
    QVERIFY(!window.editor()->alphaShown());
    // The hidden alpha curve has to come through the fit unchanged.
    QCOMPARE(shown.channels[3], original.channels[3]);
    // Four previews and one OK add up to a single step, so one undo below goes straight back to
    // the original and not to an earlier preview.
    QCOMPARE(window.undoStack()->count(), steps + 1);
    QCOMPARE(window.undoStack()->undoText(), QStringLiteral("Simplify"));
    QVERIFY(window.statusBar()->currentMessage().startsWith(QStringLiteral("Simplified within 8")));
    window.undoStack()->undo();
    QCOMPARE(window.editor()->currentGradient(), original);
}

void TestGradientOperations::operations_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("stepName");
    QTest::addColumn<bool>("hsv");
    // What the dialog of the action (if any) is answered with, by real key and mouse events.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<Gradient>("input");
    QTest::addColumn<Gradient>("expected");
    // Alpha runs from 0.2 to 1 here, so an operation that lost or altered it wrongly would differ
    // from the expected gradient.
    const Gradient rgb = gradientOf(QStringLiteral("0;0;0.35;0;0.66;1;0.89;1;1;0.5#"
                                                   "0;0;0.125;0;0.375;1;0.64;1;0.91;0;1;0#"
                                                   "0;0.5;0.11;1;0.34;1;0.65;0;1;0#0;0.2;1;1"),
                                    false);
    // The hue curve runs from 0 to 0.75 with extra nodes close to both ends; the other three
    // curves have a single node each.
    const Gradient hsv
        = gradientOf(QStringLiteral("0;0;0.02;0.015;0.98;0.735;1;0.75#0.5;1#0.5;0.5#0.5;1"), true);
    // An empty std::function converts to false, which tells operations() that the action opens no
    // dialog.
    const Answer none;
    // Selecting all first makes the typed 5 replace the preset value instead of joining its
    // digits. Return then accepts the dialog.
    const Answer fiveBands = [](QWidget *dialog) {
        QSpinBox *box = dialog->findChild<QSpinBox *>();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("5"));
        QTest::keyClick(box, Qt::Key_Return);
    };
    const Answer range = [](QWidget *dialog) {
        for (const char *name : {"rampFrom", "rampTo"}) {
            auto *box = dialog->findChild<QDoubleSpinBox *>(QLatin1String(name));
            box->selectAll();
            // The object name decides the number: 0.1 goes to rampFrom and 0.6 to rampTo, the same
            // bounds that the expected value passes to lightnessRamp().
            QTest::keyClicks(box,
                             QLatin1String(name) == QLatin1String("rampFrom")
                                 ? QStringLiteral("0.1")
                                 : QStringLiteral("0.6"));
        }
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    };
    // Six operations in two colour models give twelve rows. The expected gradients come from
    // calling the library directly, so these rows test that the action hands over the right input
    // and arguments, not the mathematics of the operation.
    for (const bool isHsv : {false, true}) {
        const Gradient &g = isHsv ? hsv : rgb;
        const QString model = isHsv ? QStringLiteral(", hsv") : QStringLiteral(", rgb");
        QTest::newRow(qPrintable(QStringLiteral("even steps") + model))
            << "actionEvenSteps"
            << "Even steps" << isHsv << none << g << evenSteps(g);
        QTest::newRow(qPrintable(QStringLiteral("lightness ramp") + model))
            << "actionLightnessRamp"
            << "Lightness ramp" << isHsv << none << g << lightnessRamp(g);
        // The step has the same name as the plain ramp's; only the resulting gradient tells the
        // two actions apart.
        QTest::newRow(qPrintable(QStringLiteral("lightness ramp over range") + model))
            << "actionLightnessRampOverRange"
            << "Lightness ramp" << isHsv << range << g << lightnessRamp(g, 0.1, 0.6);
        QTest::newRow(qPrintable(QStringLiteral("reverse") + model))
            << "actionReverse"
            << "Reverse" << isHsv << none << g << reverseGradient(g);
        // The band count typed in the dialog has to arrive both in the step's name and in the
        // gradient.
        QTest::newRow(qPrintable(QStringLiteral("steps") + model))
            << "actionSteps"
            << "Steps (5 bands)" << isHsv << fiveBands << g << stepGradient(g, 5);
        QTest::newRow(qPrintable(QStringLiteral("make cyclic") + model))
            << "actionMakeCyclic"
            << "Make cyclic" << isHsv << none << g << makeCyclic(g);
    }
}

void TestGradientOperations::operations()
{
    QFETCH(QString, actionName);
    QFETCH(QString, stepName);
    QFETCH(bool, hsv);
    QFETCH(Answer, answer);
    QFETCH(Gradient, input);
    QFETCH(Gradient, expected);
    EditorOptions options = withText(fullText(input));
    options.hsv = hsv;
    options.alpha = true;
    EditorWindow window(started(options));
    window.show();
    // The input reaches the window as text, so this first makes sure that it survives the round
    // trip; otherwise the comparisons after the operation would prove nothing.
    QCOMPARE(window.editor()->currentGradient(), input);
    const int steps = window.undoStack()->count();
    bool answered = false;
    if (answer) {
        // Queued ahead of trigger() as in simplify(), and only for rows with an answer.
        QTimer::singleShot(0, &window, [&]() {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            answer(dialog);
            answered = true;
        });
    }
    action(window, actionName)->trigger();
    // With a dialog both sides are true, without one both are false. A dialog that failed to open
    // is caught here.
    QCOMPARE(answered, bool(answer));
    QCOMPARE(window.editor()->currentGradient().isHsv, hsv);
    QCOMPARE(window.editor()->currentGradient(), expected);
    QCOMPARE(window.undoStack()->count(), steps + 1);
    QCOMPARE(window.undoStack()->undoText(), stepName);
    window.undoStack()->undo();
    QCOMPARE(window.editor()->currentGradient(), input);
    // Redo must give the operation's result again, not just undo the input's return.
    window.undoStack()->redo();
    QCOMPARE(window.editor()->currentGradient(), expected);
}

// The Gradient menu lists the operations after Invert; the Presets menu the perceptual maps after
// a separator.
void TestGradientOperations::menus()
{
    EditorWindow window(started(EditorOptions()));
    QMenu *gradientMenu = nullptr, *presetMenu = nullptr;
    for (QMenu *menu : window.findChildren<QMenu *>()) {
        // The title keeps the ampersand that marks the shortcut letter, so it is part of the
        // comparison.
        if (menu->title() == QLatin1String("&Gradient"))
            gradientMenu = menu;
        if (menu->title() == QLatin1String("&Presets"))
            presetMenu = menu;
    }
    QVERIFY(gradientMenu && presetMenu);
    // Separators are written as "-", so one list comparison covers order, grouping and
    // completeness.
    QStringList names;
    for (QAction *a : gradientMenu->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(
        names,
        QStringList({"actionNewRgb", "actionNewHsv", "actionInvert", "-", "actionSimplify", "-",
                     "actionEvenSteps", "actionLightnessRamp", "actionLightnessRampOverRange",
                     "actionReverse", "actionSteps", "actionMakeCyclic"}));
    names.clear();
    for (QAction *a : presetMenu->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(names,
             QStringList({"preset_grey", "preset_rainbow", "preset_heat", "preset_diverging", "-",
                          "preset_viridis", "preset_magma", "preset_inferno", "preset_plasma",
                          "preset_grey-lightness", "preset_cool-warm"}));
}

// Creates the application object and runs the private slots in their order of declaration. The
// .moc include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestGradientOperations)
#include "tst_gradient_operations.moc"
