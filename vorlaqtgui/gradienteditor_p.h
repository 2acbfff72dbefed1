// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_GRADIENTEDITOR_P_H
#define VORLAQTGUI_GRADIENTEDITOR_P_H

// The private half of GradientEditor (not installed): its state, the key actions and what the
// accessibility interfaces read.

#include "gradienteditor.h"

#include "gradwidget_p.h"
#include "renderer_p.h"

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <QString>

class QKeyEvent;

class GradientEditorPrivate : public GradientWidgetPrivate
{
public:
    GradientEditorPrivate() = default;

    static GradientEditorPrivate *get(const GradientEditor *editor)
    {
        return static_cast<GradientEditorPrivate *>(GradientWidgetPrivate::get(editor));
    }

    // What a key does.
    enum class Action {
        None,
        MoveLeft,
        MoveRight,
        MoveUp,
        MoveDown,
        PreviousNode,
        NextNode,
        FirstNode,
        LastNode,
        ChannelAbove,
        ChannelBelow,
        Insert,
        Delete,
        Cancel,
    };
    struct KeyAction
    {
        Action action = Action::None;
        double step = 0.0; // for the moves
    };
    static KeyAction keyAction(const QKeyEvent *event);
    void run(const KeyAction &key);

    // The node under a point, found as a left press finds the node it grabs; channel -1 for none.
    struct Hit
    {
        int channel = -1;
        int node = -1;
    };
    Hit nodeAt(const QPoint &point) const;
    QString toolTip(const Hit &hit) const;
    // The pixels in which a left press grabs the node (within the node tolerance of its pixel).
    QRect grabArea(const Hit &hit) const;

    bool validNode(int channel, int node) const;
    // Makes (channel, node) current, or none when it is out of range; repaints, emits
    // currentNodeChanged and sends the accessibility events when that changes anything.
    void makeCurrent(int channel, int node);
    // Drops a current node that the gradient no longer has.
    void dropStaleNode();
    // After a key changed the gradient: repaint, gradientChanged, accessibility events.
    void gradientEdited();
    // Escape under a held button: the drag is cancelled (cancelDrag), and the current node goes
    // back to that of the press too.
    void cancelPress();
    void updateCursor(const QPoint &point);
    void restoreCursor();

    // What the accessibility interfaces show.
    QRect channelBox(int channel) const;
    QString curveText(int channel) const;
    // The current node's value when it is in this channel, else empty.
    QString valueText(int channel) const;
    QString description() const;
    // Sends the accessibility events for everything that changed since the last call.
    void announce();

    // What the editor adds to each frame of the widget: with the focus, the focus frame and the
    // current node's highlight. Drops a stale current node first.
    void addFrameInputs(VorlaQtGui::Detail::FrameInputs &in) override;

    // The editor, set by its constructor: the widget's q as its own type.
    GradientEditor *q = nullptr;
    int channel = -1;
    int node = -1;

    bool buttonHeld = false;
    Gradient pressGradient;
    int pressChannel = -1;
    int pressNode = -1;

    // The cursor the host had set before the editor showed its own (hadCursor false: none).
    bool showingCursor = false;
    bool hadCursor = false;
    QCursor hostCursor;

    // The state that the last accessibility events described.
    struct Announced
    {
        int channel = -1;
        int node = -1;
        int channels = 0;
        QString values[4];
        QString curves[4];
        QString description;
    };
    Announced announced;
    Announced snapshot() const;
};

namespace VorlaQtGui {
namespace Detail {
// Installs the accessibility factory for GradientEditor, once per process.
void installGradientEditorAccessibility();
} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_GRADIENTEDITOR_P_H
