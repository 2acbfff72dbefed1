// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_NODEPANEL_H
#define GRADIENT_EDITOR_NODEPANEL_H

#include <QGroupBox>
#include <QList>

class GradientEditor;
class QAbstractSpinBox;
class QDoubleSpinBox;
class QSpinBox;

// The editor's current node in numbers: its channel, its index, its position in the editor's
// range and its value, each in a spin box that follows the editor and edits it. A typed position
// or value moves the node as the editor's keys do (clamped between its neighbours and into
// [0, 1]); each change reaches the host as one gradientChanged of the editor. The spin boxes are
// disabled while there is no current node.
class NodePanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit NodePanel(GradientEditor *editor, QWidget *parent = nullptr);

    QSpinBox *channelBox() const { return m_channel; }
    QSpinBox *indexBox() const { return m_index; }
    QDoubleSpinBox *positionBox() const { return m_position; }
    QDoubleSpinBox *valueBox() const { return m_value; }
    // The boxes in the order Tab reaches them (top to bottom).
    QList<QWidget *> focusChain() const;

public Q_SLOTS:
    // Shows the editor's current node again: after anything that changes the gradient, the range
    // or the shown channels without a signal of the editor (undo, the range, the alpha setting).
    void refresh();

private:
    QList<QAbstractSpinBox *> boxes() const;
    void chooseChannel(int channel);
    void chooseIndex(int index);
    void movePosition(double position);
    void moveValue(double value);

    GradientEditor *m_editor;
    QSpinBox *m_channel = nullptr;
    QSpinBox *m_index = nullptr;
    QDoubleSpinBox *m_position = nullptr;
    QDoubleSpinBox *m_value = nullptr;
};

#endif // GRADIENT_EDITOR_NODEPANEL_H
