// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The designer from the keyboard and for assistive technology, through real events: the Tab
// order, the names of the controls, undo and redo from every box, the document's name after a
// preset or a map, and a minimum size that fits a small screen.

#include "analysispanel.h"
#include "editordocument.h"
#include "editortestsupport.h"
#include "nodepanel.h"

#include <vorlaqtgui/gradienteditor.h>

#include <QAccessible>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSplitter>
#include <QUndoStack>
#include <QtTest>

namespace {

// The accessible objects under an interface, the interface first.
void collect(QAccessibleInterface *iface, QList<QAccessibleInterface *> *found, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 40)
        return;
    found->append(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), found, depth + 1);
}

QString describe(const QWidget *w)
{
    return w ? QStringLiteral("%1 (%2)").arg(w->objectName(),
                                             QLatin1String(w->metaObject()->className()))
             : QStringLiteral("(none)");
}

const QString thermal = QStringLiteral("/usr/share/gmt/cpt/cmocean/thermal.cpt");

} // namespace

class TestDesignerKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init() { useSettingsIn(m_dir.path()); }

    // The window starts with the editor focused, and Tab walks the screen from it: the node
    // panel beside it, the analysis under it, the row above it, and round to the editor.
    void tabOrderFollowsTheScreen()
    {
        EditorWindow window {EditorStart()};
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.editor()));
        const QStringList expected {
            QStringLiteral("nodeChannel"),    QStringLiteral("nodeIndex"),
            QStringLiteral("nodePosition"),   QStringLiteral("nodeValue"),
            QStringLiteral("severitySlider"), QStringLiteral("analysisWarnings"),
            QStringLiteral("newRgb"),         QStringLiteral("newHsv"),
            QStringLiteral("invert"),         QStringLiteral("showAlpha"),
            QStringLiteral("rangeMin"),       QStringLiteral("rangeMax"),
            QStringLiteral("editor")};
        // With a current node, so that the node panel's boxes are enabled.
        window.editor()->setCurrentNode(0, 0);
        QStringList seen;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, expected);
        // Shift+Tab goes back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rangeMax"));
    }

    // Every object a screen reader can focus has a name, and the editor is announced as what it
    // is; the range fields' labels are their buddies.
    void everyFocusableControlIsNamed()
    {
        EditorWindow window {EditorStart()};
        window.editor()->setCurrentNode(0, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QList<QAccessibleInterface *> all;
        collect(QAccessible::queryAccessibleInterface(&window), &all);
        QVERIFY(all.size() > 20);
        QStringList unnamed;
        int focusable = 0;
        for (QAccessibleInterface *iface : all) {
            const QAccessible::State state = iface->state();
            if (!state.focusable || state.invisible)
                continue;
            ++focusable;
            if (iface->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << describe(qobject_cast<QWidget *>(iface->object()));
        }
        QVERIFY(focusable >= 13);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));

        QAccessibleInterface *editor = QAccessible::queryAccessibleInterface(window.editor());
        QCOMPARE(editor->role(), QAccessible::ColorChooser);
        const auto named = [&window](const char *name) {
            return QAccessible::queryAccessibleInterface(
                       window.findChild<QWidget *>(QLatin1String(name)))
                ->text(QAccessible::Name);
        };
        QCOMPARE(named("rangeMin"), QStringLiteral("Range, lower end"));
        QCOMPARE(named("rangeMax"), QStringLiteral("Range, upper end"));
        QCOMPARE(named("severitySlider"), QStringLiteral("Deficiency severity"));
        QStringList buddies;
        for (const QLabel *label : window.findChildren<QLabel *>()) {
            if (label->buddy())
                buddies << label->buddy()->objectName();
        }
        for (const char *name : {"rangeMin", "rangeMax", "severitySlider", "nodeChannel",
                                 "nodeIndex", "nodePosition", "nodeValue"})
            QVERIFY2(buddies.contains(QLatin1String(name)), name);
        // Alt and a label's letter reach its field.
        QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rangeMax"));
    }

    void undoFromEveryBox_data()
    {
        QTest::addColumn<QString>("box");
        for (const char *name :
             {"editor", "nodeChannel", "nodeIndex", "nodePosition", "nodeValue", "rangeMin",
              "rangeMax", "severitySlider", "analysisWarnings", "showAlpha", "newRgb"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Ctrl+Z undoes and Ctrl+Y (and Ctrl+Shift+Z) redoes the document's last step whichever box
    // has the focus, also a box with an undo of its own text.
    void undoFromEveryBox()
    {
        QFETCH(QString, box);
        EditorWindow window {EditorStart()};
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.applyPresetNamed(QStringLiteral("viridis")));
        const Gradient viridis = window.editor()->currentGradient();
        window.editor()->setCurrentNode(0, 0);
        QUndoStack *stack = window.undoStack();
        QCOMPARE(stack->index(), 1);
        QWidget *target = window.findChild<QWidget *>(box);
        QVERIFY(target);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stack->index(), 0);
        QVERIFY(window.editor()->currentGradient() != viridis);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(stack->index(), 1);
        QCOMPARE(window.editor()->currentGradient(), viridis);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(stack->index(), 1);
    }

    // The node panel shows the dragged node where it is during the drag, not where it was.
    void nodePanelFollowsDragLive()
    {
        EditorWindow window(started(withText(QStringLiteral("0;0;0.5;0.5;1;1"))));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        GradientEditor *editor = window.editor();
        auto *panel = window.findChild<NodePanel *>();
        QVERIFY(panel);
        // The red box: columns 5 to width - 6, rows 84 to 84 + (height - 80) / 3 - 11.
        const int w = editor->width() - 10;
        const int h = (editor->height() - 80) / 3 - 10;
        const QPoint node(int(0.5 * w + 5), int(0.5 * h + 84));
        sendMouse(editor, QEvent::MouseButtonPress, node, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step) {
            sendMouse(editor, QEvent::MouseMove, node + QPoint(4 * step, -8 * step), Qt::NoButton,
                      Qt::LeftButton);
            // While the button is held, the panel shows the node where it is.
            const Spline::Coord now = editor->currentNodeCoord();
            QVERIFY(now.y > 0.5);
            QTRY_COMPARE(panel->valueBox()->value(), std::round(now.y * 1e4) / 1e4);
            QTRY_VERIFY(std::fabs(panel->positionBox()->value() - now.x) < 1e-3);
        }
        sendMouse(editor, QEvent::MouseButtonRelease, node + QPoint(16, -32), Qt::LeftButton,
                  Qt::NoButton);
    }

    // The document is named after the map or preset that was applied last.
    void documentNameFollowsLastApplied()
    {
        if (!QFile::exists(thermal))
            QSKIP("GMT's colour tables are not installed");
        EditorWindow window {EditorStart()};
        QString error;
        QVERIFY2(window.openFile(thermal, &error), qPrintable(error));
        QCOMPARE(window.document()->state().name, QStringLiteral("thermal"));
        QVERIFY(window.applyPresetNamed(QStringLiteral("viridis")));
        QCOMPARE(window.document()->state().name, QStringLiteral("viridis"));
        // Undo gives the map's name back.
        window.undoStack()->undo();
        QCOMPARE(window.document()->state().name, QStringLiteral("thermal"));
    }

    // A splitter shares the height between the editor and the analysis, and the window fits a
    // screen 1200 device pixels high (run at QT_SCALE_FACTOR=2 too).
    void splitterAndMinimumSize()
    {
        EditorWindow window {EditorStart()};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *splitter = window.findChild<QSplitter *>(QStringLiteral("editorSplitter"));
        QVERIFY(splitter);
        QCOMPARE(splitter->count(), 2);
        QVERIFY(splitter->widget(0)->isAncestorOf(window.editor()));
        QVERIFY(splitter->widget(1)->isAncestorOf(window.analysisPanel()));
        // Moving the handle gives the analysis more room.
        const int before = splitter->widget(1)->height();
        const QList<int> sizes = splitter->sizes();
        splitter->setSizes({sizes[0] - 60, sizes[1] + 60});
        QTRY_VERIFY(splitter->widget(1)->height() > before);

        const double ratio = window.devicePixelRatioF();
        const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
        qInfo("device pixel ratio %g, minimum size %d x %d device pixels", ratio,
              int(minimum.width() * ratio), int(minimum.height() * ratio));
        QVERIFY2(minimum.height() * ratio <= 1200, qPrintable(QString::number(minimum.height())));
        QVERIFY2(minimum.width() * ratio <= 1920, qPrintable(QString::number(minimum.width())));
        // The window can be made that small, and the editor keeps room.
        window.resize(minimum);
        QTRY_COMPARE(window.size(), minimum);
        QVERIFY(window.editor()->height() >= window.editor()->minimumSizeHint().height());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestDesignerKeyboard)
#include "tst_designer_keyboard.moc"
