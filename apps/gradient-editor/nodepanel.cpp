// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "nodepanel.h"

#include <vorlaqtgui/gradienteditor.h>

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

// A spin box over the editor's shown channels that shows and reads their names.
class ChannelSpinBox : public QSpinBox
{
public:
    // The editor is held by pointer and asked again on each call, so the names follow whatever
    // channels it shows at that moment.
    ChannelSpinBox(GradientEditor *editor, QWidget *parent)
        : QSpinBox(parent)
        , m_editor(editor)
    { }

protected:
    QString textFromValue(int value) const override { return m_editor->channelName(value); }

    // Reverses textFromValue: the index of the channel whose name equals the text, ignoring case
    // and surrounding spaces.
    int valueFromText(const QString &text) const override
    {
        for (int c = 0; c < m_editor->channelCount(); ++c) {
            if (m_editor->channelName(c).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
                return c;
        }
        // Text that names no channel keeps the current value, so a half-typed name cannot switch
        // channels.
        return value();
    }

    // Decides which keystrokes the box accepts: a full name is Acceptable, the beginning of a name
    // is Intermediate, and anything else is Invalid, which the spin box refuses.
    QValidator::State validate(QString &text, int &) const override
    {
        const QString typed = text.trimmed();
        QValidator::State state = QValidator::Invalid;
        for (int c = 0; c < m_editor->channelCount(); ++c) {
            const QString name = m_editor->channelName(c);
            if (name.compare(typed, Qt::CaseInsensitive) == 0)
                return QValidator::Acceptable;
            // No return here, because a later channel may still match in full. Empty text begins
            // every name, so the box can be cleared while typing.
            if (name.startsWith(typed, Qt::CaseInsensitive))
                state = QValidator::Intermediate;
        }
        return state;
    }

private:
    GradientEditor *m_editor;
};

// Enough decimals to show a position to about a ten-thousandth of the range.
int positionDecimals(double span)
{
    const double magnitude = std::fabs(span);
    // Written as a negated test so that NaN is caught together with zero. The logarithm of zero or
    // infinity is not finite and could not be converted to int.
    if (!(magnitude > 0) || !std::isfinite(magnitude))
        return 4;
    // A span of 1 gives 4 decimals, 250 gives 4 - 2 = 2 and 0.01 gives 4 + 2 = 6. Spans of 100000
    // or more show none.
    return std::clamp(4 - int(std::floor(std::log10(magnitude))), 0, 12);
}

} // namespace

NodePanel::NodePanel(GradientEditor *editor, QWidget *parent)
    : QGroupBox(tr("Current node"), parent)
    , m_editor(editor)
{
    m_channel = new ChannelSpinBox(editor, this);
    m_channel->setObjectName(QStringLiteral("nodeChannel"));
    m_index = new QSpinBox(this);
    m_index->setObjectName(QStringLiteral("nodeIndex"));
    m_position = new QDoubleSpinBox(this);
    m_position->setObjectName(QStringLiteral("nodePosition"));
    m_value = new QDoubleSpinBox(this);
    m_value->setObjectName(QStringLiteral("nodeValue"));
    m_value->setDecimals(4);
    m_value->setSingleStep(0.01);
    // One change per typed number (at Enter or when the box loses focus) or per arrow step.
    for (QAbstractSpinBox *box :
         {static_cast<QAbstractSpinBox *>(m_channel), static_cast<QAbstractSpinBox *>(m_index),
          static_cast<QAbstractSpinBox *>(m_position), static_cast<QAbstractSpinBox *>(m_value)})
        box->setKeyboardTracking(false);

    auto *form = new QFormLayout(this);
    form->addRow(tr("Channel:"), m_channel);
    form->addRow(tr("Node:"), m_index);
    form->addRow(tr("Position:"), m_position);
    form->addRow(tr("Value:"), m_value);

    connect(m_channel, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &NodePanel::chooseChannel);
    connect(m_index, QOverload<int>::of(&QSpinBox::valueChanged), this, &NodePanel::chooseIndex);
    connect(m_position, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &NodePanel::movePosition);
    connect(m_value, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &NodePanel::moveValue);
    // These connections carry changes made in the editor itself back into the boxes. The boxes'
    // own edits end in refresh() too, which does no harm because refresh() only reads from the
    // editor.
    connect(editor, &GradientEditor::currentNodeChanged, this, &NodePanel::refresh);
    connect(editor, &GradientWidget::gradientChanged, this, &NodePanel::refresh);
    // A drag shows in the panel as it goes.
    connect(editor, &GradientEditor::gradientEditing, this, &NodePanel::refresh);
    refresh();
}

void NodePanel::refresh()
{
    // Without the blockers, the range and value changes below would emit valueChanged and call the
    // choose and move slots, which would write half-updated or rounded numbers back to the editor.
    // They release on each return path.
    const QSignalBlocker blockChannel(m_channel);
    const QSignalBlocker blockIndex(m_index);
    const QSignalBlocker blockPosition(m_position);
    const QSignalBlocker blockValue(m_value);

    const int channel = m_editor->currentChannel();
    const double left = m_editor->toRange(0.0);
    const double right = m_editor->toRange(1.0);
    // Decimals come before the range, since QDoubleSpinBox rounds its bounds to the decimals in
    // force.
    m_position->setDecimals(positionDecimals(right - left));
    // The editor's range may run downwards, while a spin box needs its smaller bound first.
    m_position->setRange(std::min(left, right), std::max(left, right));
    m_position->setSingleStep(std::fabs(right - left) / 100);
    const bool current = channel >= 0;
    for (QAbstractSpinBox *box : boxes()) {
        box->setEnabled(current);
        // Shown at the minimum, where the boxes stand while there is no current node.
        box->setSpecialValueText(current ? QString() : tr("none"));
    }
    if (!current) {
        m_channel->setRange(0, 0);
        m_index->setRange(0, 0);
        m_index->setSuffix(QString());
        // Shrinks the range to a single value, so the box stands at its minimum and shows the
        // special text. The setRange call above restores the range at the next refresh.
        m_position->setMinimum(m_position->maximum());
        m_value->setRange(0.0, 0.0);
        return;
    }
    m_channel->setRange(0, m_editor->channelCount() - 1);
    m_value->setRange(0.0, 1.0);
    const int count = m_editor->nodeCount(channel);
    // Each range is set before its value, because setValue clamps to the range in force, which may
    // still be that of another channel or of no node at all.
    m_channel->setValue(channel);
    m_index->setRange(1, count);
    m_index->setSuffix(tr(" of %1").arg(count));
    // The box counts from 1 and the editor from 0: node 2 of a channel with 5 nodes shows as "3 of
    // 5". chooseIndex subtracts the 1 again.
    m_index->setValue(m_editor->currentNode() + 1);
    const Spline::Coord node = m_editor->currentNodeCoord();
    m_position->setValue(m_editor->toRange(node.x));
    m_value->setValue(node.y);
}

QList<QWidget *> NodePanel::focusChain() const
{
    return {m_channel, m_index, m_position, m_value};
}

QList<QAbstractSpinBox *> NodePanel::boxes() const
{
    return {m_channel, m_index, m_position, m_value};
}

void NodePanel::chooseChannel(int channel)
{
    // The channel's node nearest in x, as Ctrl+Up and Ctrl+Down choose it; a channel without
    // nodes keeps the node where it is.
    const int node = m_editor->nearestNode(channel, m_editor->currentNodeCoord().x);
    // A negative result means that the channel has no node to choose.
    if (node >= 0)
        m_editor->setCurrentNode(channel, node);
    // Puts the box back to the editor's channel when the choice was not taken.
    refresh();
}

void NodePanel::chooseIndex(int index)
{
    m_editor->setCurrentNode(m_editor->currentChannel(), index - 1);
    refresh();
}

void NodePanel::movePosition(double position)
{
    // The box holds a value of the editor's range, which fromRange turns back into the node's x.
    // The y comes from the editor rather than from the value box, whose rounding to four decimals
    // would shift the node slightly.
    m_editor->moveCurrentNode(m_editor->fromRange(position), m_editor->currentNodeCoord().y);
    refresh(); // shows the clamped position, also when the node could not move
}

void NodePanel::moveValue(double value)
{
    // Likewise x is read from the editor, not from the rounded position box, so that editing the
    // value leaves the position exactly as it was.
    m_editor->moveCurrentNode(m_editor->currentNodeCoord().x, value);
    refresh();
}
