// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// What assistive technology sees of a GradientEditor: the editor, named and described, with one
// child per shown channel whose value is the current node's value.

#include "gradienteditor.h"

#include "gradienteditor_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {

// Exposes the editor to QAccessible through two kinds of interface. Once the factory is installed,
// QAccessible calls editorFactory, which wraps a GradientEditor in an EditorAccessible; that in
// turn makes a ChannelAccessible when a channel is first asked for and keeps its registered id
// until its own destruction. Both kinds read the live editor at each query, so nothing here needs
// refreshing when the gradient changes. A channel's text, rect, state and value check isValid
// first, because a client may still hold the interface after the editor has gone or shows fewer
// channels.
class ChannelAccessible : public QAccessibleInterface, public QAccessibleValueInterface
{
public:
    ChannelAccessible(GradientEditor *editor, int channel)
        : m_editor(editor)
        , m_channel(channel)
    { }

    bool isValid() const override { return m_editor && m_channel < m_editor->channelCount(); }
    // A channel is no QObject, so QAccessible cannot find or clean up its interface through one:
    // EditorAccessible registers and deletes it by id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        // Only the top-level widget is sure to have a window handle, and that is null until its
        // native window exists.
        return m_editor ? m_editor->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_editor.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        const GradientEditorPrivate *d = GradientEditorPrivate::get(m_editor);
        switch (t) {
        case QAccessible::Name:
            return m_editor->channelName(m_channel);
        case QAccessible::Value:
            return d->valueText(m_channel);
        case QAccessible::Description:
            return d->curveText(m_channel);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect box = GradientEditorPrivate::get(m_editor)->channelBox(m_channel);
        // The box is in editor coordinates and clients expect screen ones: with the editor at
        // (300, 400), a box at (10, 20) is reported at (310, 420), its size unchanged.
        return QRect(m_editor->mapToGlobal(box.topLeft()), box.size());
    }
    QAccessible::Role role() const override { return QAccessible::Chart; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        // At most one channel reports the focus, the same one that focusChild returns.
        s.focused = m_editor->hasFocus() && m_editor->currentChannel() == m_channel;
        s.invisible = !m_editor->isVisible();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the value interface is the second base, so its address differs from
        // that of this, and a void pointer would lose the adjustment.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return nullptr;
    }

    QVariant currentValue() const override
    {
        // The current node lies in one channel only; the others have no value to give and answer
        // with an empty QVariant.
        if (!isValid() || m_editor->currentChannel() != m_channel)
            return QVariant();
        return m_editor->currentNodeCoord().y;
    }
    // Moves the current node of this channel to the value, as the keys do.
    void setCurrentValue(const QVariant &value) override
    {
        bool number = false;
        const double v = value.toDouble(&number);
        // A value that does not convert to a number is ignored, as 0.0 from the failed conversion
        // would otherwise move the node to the bottom.
        if (!isValid() || m_editor->currentChannel() != m_channel || !number)
            return;
        m_editor->moveCurrentNode(m_editor->currentNodeCoord().x, v);
    }
    QVariant maximumValue() const override { return 1.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.01; }

private:
    QPointer<GradientEditor> m_editor;
    int m_channel;
};

// The editor chooses the colours of a gradient: a colour chooser, as assistive technology names
// the role (a plain client area is announced as a "filler"), with a chart per channel.
class EditorAccessible : public QAccessibleWidget
{
public:
    explicit EditorAccessible(GradientEditor *editor)
        : QAccessibleWidget(editor, QAccessible::ColorChooser)
    { }

    ~EditorAccessible() override
    {
        // Goes over all four slots, not childCount(), so that channels no longer shown are
        // released too. An id of 0 marks a child never asked for.
        for (QAccessible::Id id : m_children) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    QString text(QAccessible::Text t) const override
    {
        const GradientEditor *e = editor();
        switch (t) {
        case QAccessible::Name:
            return e->accessibleName().isEmpty() ? GradientEditor::tr("Gradient editor")
                                                 : e->accessibleName();
        case QAccessible::Description:
            return e->accessibleDescription().isEmpty()
                ? GradientEditorPrivate::get(e)->description()
                : e->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return editor()->channelCount(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // A reference, so that the new id lands in the slot and later calls return the same
        // interface.
        QAccessible::Id &id = m_children[index];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new ChannelAccessible(editor(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            // Compares only children that exist already; a search creates none.
            if (m_children[i] && QAccessible::accessibleInterface(m_children[i]) == child)
                return i;
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *c = child(i);
            // Both the point and the child's rect are in screen coordinates.
            if (c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const GradientEditor *e = editor();
        // With no current channel (-1) the focus stays with the widget's own answer.
        if (e->hasFocus() && e->currentChannel() >= 0)
            return child(e->currentChannel());
        return QAccessibleWidget::focusChild();
    }

private:
    GradientEditor *editor() const { return static_cast<GradientEditor *>(widget()); }

    // Indexed by channel, of which a gradient has four; mutable because child() is const yet fills
    // the slots.
    mutable QAccessible::Id m_children[4] = {0, 0, 0, 0};
};

QAccessibleInterface *editorFactory(const QString &className, QObject *object)
{
    // QAccessible tries the class names up the inheritance chain, so a subclass without its own
    // interface arrives here under this name too.
    if (className != QLatin1String("GradientEditor"))
        return nullptr;
    if (auto *editor = qobject_cast<GradientEditor *>(object))
        return new EditorAccessible(editor);
    return nullptr;
}

} // namespace

void VorlaQtGui::Detail::installGradientEditorAccessibility()
{
    // The initialiser of a static local runs on the first call only, so further calls do not
    // install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(editorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
