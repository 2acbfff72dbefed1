// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The designer's node panel: it shows the editor's current node, and a number typed into one of
// its spin boxes selects or moves the node, clamped as the editor's keys clamp, as one undo step.
#include "editortestsupport.h"
#include "nodepanel.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>

namespace {

// Red: four nodes, the third at 0.8; green a level curve of four nodes; blue one node. Every
// curve of several nodes has its end nodes, which the designer's editor keeps.
const QString startText = QStringLiteral("0;0;0.5;0.5;0.8;1;1;1#0;0.5;0.25;0.5;0.75;0.5;1;0.5#0;1");

EditorOptions startOptions()
{
    EditorOptions options = withText(startText);
    options.lower = 0.0;
    options.upper = 255.0;
    return options;
}

// Types text into a spin box or a line edit and presses Enter, as a user does.
template<class Field>
void type(Field *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

class tst_NodePanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsCurrentNode_data();
    void showsCurrentNode();
    void typedNumbersMoveNode_data();
    void typedNumbersMoveNode();
    void choosesChannelAndNode();
    void followsKeysUndoAndRange();

private:
    EditorWindow *window = nullptr;
    NodePanel *panel = nullptr;
};

void tst_NodePanel::init()
{
    window = new EditorWindow(started(startOptions()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    panel = window->findChild<NodePanel *>(QStringLiteral("nodePanel"));
    QVERIFY(panel);
}

void tst_NodePanel::cleanup()
{
    // A range field that loses the focus applies its range: let it do so while the window is
    // whole.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    delete window;
    window = nullptr;
}

void tst_NodePanel::showsCurrentNode_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("channelText");
    QTest::addColumn<QString>("nodeText");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("value");
    QTest::newRow("red's middle node")
        << 0 << 1 << QStringLiteral("Red") << QStringLiteral("2 of 4") << 127.5 << 0.5;
    QTest::newRow("green's node at 0.75")
        << 1 << 2 << QStringLiteral("Green") << QStringLiteral("3 of 4") << 191.25 << 0.5;
    QTest::newRow("blue's only node")
        << 2 << 0 << QStringLiteral("Blue") << QStringLiteral("1 of 1") << 0.0 << 1.0;
}

void tst_NodePanel::showsCurrentNode()
{
    QFETCH(int, channel);
    QFETCH(int, node);
    QFETCH(QString, channelText);
    QFETCH(QString, nodeText);
    QFETCH(double, position);
    QFETCH(double, value);
    QVERIFY(!panel->valueBox()->isEnabled());
    window->editor()->setCurrentNode(channel, node);
    QVERIFY(panel->valueBox()->isEnabled());
    QCOMPARE(panel->channelBox()->text(), channelText);
    QCOMPARE(panel->indexBox()->text(), nodeText);
    QCOMPARE(panel->positionBox()->value(), position);
    QCOMPARE(panel->valueBox()->value(), value);
    QCOMPARE(panel->positionBox()->minimum(), 0.0);
    QCOMPARE(panel->positionBox()->maximum(), 255.0);

    window->editor()->setCurrentNode(-1, -1);
    for (QAbstractSpinBox *box : {static_cast<QAbstractSpinBox *>(panel->channelBox()),
                                  static_cast<QAbstractSpinBox *>(panel->indexBox()),
                                  static_cast<QAbstractSpinBox *>(panel->positionBox()),
                                  static_cast<QAbstractSpinBox *>(panel->valueBox())}) {
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->text(), QStringLiteral("none"));
    }
}

void tst_NodePanel::typedNumbersMoveNode_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("red"); // red's curve text afterwards
    QTest::addColumn<double>("shown"); // what the box shows afterwards
    QTest::newRow("value") << QStringLiteral("value") << QStringLiteral("0.8")
                           << QStringLiteral("0;0;0.5;0.8;0.8;1;1;1") << 0.8;
    QTest::newRow("position in the range") << QStringLiteral("position") << QStringLiteral("63.75")
                                           << QStringLiteral("0;0;0.25;0.5;0.8;1;1;1") << 63.75;
    QTest::newRow("position past the next node")
        << QStringLiteral("position") << QStringLiteral("250")
        << QStringLiteral("0;0;0.8;0.5;0.8;1;1;1") << 204.0;
    QTest::newRow("position before the first node")
        << QStringLiteral("position") << QStringLiteral("0")
        << QStringLiteral("0;0;0;0.5;0.8;1;1;1") << 0.0;
    QTest::newRow("the same value")
        << QStringLiteral("value") << QStringLiteral("0.5") << QString() << 0.5;
}

void tst_NodePanel::typedNumbersMoveNode()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, red);
    QFETCH(double, shown);
    GradientEditor *editor = window->editor();
    editor->setCurrentNode(0, 1);
    QDoubleSpinBox *spin = box == QLatin1String("value") ? panel->valueBox() : panel->positionBox();
    const int steps = window->undoStack()->count();
    QSignalSpy changed(editor, &GradientWidget::gradientChanged);

    type(spin, typed);
    const bool moves = !red.isEmpty();
    QCOMPARE(editor->getGradientString().section(QLatin1Char('#'), 0, 0),
             moves ? red : startText.section(QLatin1Char('#'), 0, 0));
    QCOMPARE(spin->value(), shown);
    QCOMPARE(changed.count(), moves ? 1 : 0);
    QCOMPARE(window->undoStack()->count(), steps + (moves ? 1 : 0));
    QCOMPARE(editor->currentNode(), 1);

    // Undo puts the node back, and the panel shows it there.
    if (moves) {
        window->undoStack()->undo();
        QCOMPARE(editor->getGradientString(), startText);
        QCOMPARE(panel->positionBox()->value(), 127.5);
        QCOMPARE(panel->valueBox()->value(), 0.5);
    }
}

void tst_NodePanel::choosesChannelAndNode()
{
    GradientEditor *editor = window->editor();
    editor->setCurrentNode(0, 2); // red's node at 0.8
    type(panel->channelBox(), QStringLiteral("green"));
    QCOMPARE(editor->currentChannel(), 1);
    QCOMPARE(editor->currentNode(), 2); // the node nearest to 0.8
    type(panel->indexBox(), QStringLiteral("2"));
    QCOMPARE(editor->currentNode(), 1);
    QCOMPARE(panel->positionBox()->value(), 63.75);
    QCOMPARE(editor->getGradientString(), startText);
    QCOMPARE(window->undoStack()->count(), 0);
}

void tst_NodePanel::followsKeysUndoAndRange()
{
    GradientEditor *editor = window->editor();
    editor->setCurrentNode(0, 1);
    QTest::keyClick(editor, Qt::Key_Up);
    QCOMPARE(panel->valueBox()->value(), 0.51);
    window->undoStack()->undo();
    QCOMPARE(panel->valueBox()->value(), 0.5);
    QTest::keyClick(editor, Qt::Key_Insert); // midway to 0.8: the node at 0.65
    QCOMPARE(panel->indexBox()->text(), QStringLiteral("3 of 5"));
    QCOMPARE(panel->positionBox()->value(), 0.65 * 255);
    window->undoStack()->undo();
    QCOMPARE(editor->getGradientString(), startText);
    QCOMPARE(panel->indexBox()->text(), QStringLiteral("3 of 4"));
    QCOMPARE(panel->positionBox()->value(), 0.8 * 255);

    auto *maxEdit = window->findChild<QLineEdit *>(QStringLiteral("rangeMax"));
    QVERIFY(maxEdit);
    type(maxEdit, QStringLiteral("100"));
    QCOMPARE(panel->positionBox()->maximum(), 100.0);
}

QTEST_MAIN(tst_NodePanel)
#include "tst_nodepanel.moc"
