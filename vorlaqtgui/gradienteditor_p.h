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
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

class QColorDialog;
class QKeyEvent;
class QMouseEvent;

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
        PickColour,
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
    // After a change of the gradient: repaint, gradientChanged, accessibility events, and a
    // gradientEditing to come while an interaction is under way.
    void changed();

    // Interactions (gradienteditor_edits.cpp). An interaction (a mouse press to the last
    // release, a key press to its release) starts from the gradient it was begun on; at its end
    // gradientEdited tells the host of a gradient that differs. gradientEditing is sent by the
    // frame timer, at most once per frame, while one is under way.
    void beginInteraction();
    void endInteraction();
    void scheduleEditing();
    void sendEditing();
    // One change from outside an interaction (setColorAt, moveCurrentNode): a whole interaction.
    void editOnce(const Gradient &before);
    // Moves the current node as moveCurrentNode does, without gradientEdited.
    bool moveNode(double x, double y);

    // Pinned ends: whether node k of channel c must keep its x, and whether it may be deleted.
    bool pinnedNode(int c, std::size_t k) const;
    bool deletable(int c, std::size_t k) const;
    // With pinned ends: adds the end nodes that curve c lacks when it has two nodes or more (a
    // curve of one node is level, its ends hold already); returns where its node k is then.
    int pinCurve(int c, int k);
    // pinCurve for every curve; true when it added any node.
    bool addEndNodes();
    void gradientReplaced() override;
    // Gives (x, c) its colour; true when the gradient changed. No signal.
    bool putColour(double x, const QColor &c);

    // Mouse (gradienteditor_mouse.cpp).
    void press(QMouseEvent *event);
    void move(QMouseEvent *event);
    // Whether the press waits for the drag distance, and its start is reached by point.
    bool dragStarted(const QPoint &point);
    // The curve position the dragged node follows: the mouse's, plus the press offset. True when
    // the curve changed.
    bool nodeDragFollow(const QPoint &point);
    // The position of a point on the preview strip or a node, for a colour pick; false for none.
    bool pickPosition(const QPoint &point, double &x) const;
    // The tool tip and status tip over empty box space.
    static QString gestureTip();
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

    // The press waits for the mouse to go the drag distance before its node or segment moves.
    bool dragPending = false;
    QPoint pressPoint;
    // The dragged node's position minus the mouse's at the press, in curve units.
    double offsetX = 0.0;
    double offsetY = 0.0;
    // The press, or a drag of it, changed the gradient (a node added, a drag begun): its release
    // reports it as the widget's does.
    bool pressEdited = false;

    // The interaction under way, if any, and the gradient it began on.
    bool interacting = false;
    Gradient interactionStart;
    // A key press began the interaction: it ends at the key's release.
    bool keyInteraction = false;
    QTimer frameTimer;
    bool editingPending = false;

    bool pinned = false;
    // The histogram behind the curves, and its count scale.
    std::vector<double> histogram;
    bool histogramLog = false;
    QPointer<QColorDialog> dialog;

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
