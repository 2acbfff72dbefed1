// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// GradientEditor's mouse: a press selects, a drag begins at the drag distance and keeps the press
// offset, a double-click picks a colour.

#include "gradienteditor.h"

#include "gradienteditor_p.h"
#include "nodeediting_p.h"
#include "pixelmaps_p.h"

#include <QApplication>
#include <QMouseEvent>

#include <vector>

using namespace VorlaQtGui::Detail;

namespace {

QPoint eventPoint(const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return pixelPosition(event->position());
#else
    return pixelPosition(event->localPos());
#endif
}

} // namespace

QString GradientEditorPrivate::gestureTip()
{
    return GradientEditor::tr("Click: add a node. Drag a node: move it; drag it out of its box: "
                              "delete it. Right-drag: move a segment. Double-click: pick a "
                              "colour.");
}

void GradientEditorPrivate::press(QMouseEvent *event)
{
    const QPoint point = eventPoint(event);
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) {
        // Another button only selects a channel, as in the widget.
        q->GradientWidget::mousePressEvent(event);
        return;
    }
    q->lastMousePos = point;
    selectChannel(point);
    if (!editingShownChannel())
        return;
    pressPoint = point;
    dragPending = false;
    if (button == Qt::RightButton) {
        // The segment moves once the mouse has gone the drag distance; its first step then
        // covers the whole way from the press.
        beginSegmentDrag(point);
        dragPending = true;
        return;
    }

    q->dragMode = 1;
    detachedFrom = -1; // a node left out by an earlier drag stays out
    Spline &curve = q->gradient.channels[q->activeChannel];
    const QRect &r = q->channelRects[q->activeChannel];
    const double mouseX = boxToCurveX(point.x(), r.left(), r.width());
    const double mouseY = boxToCurveY(point.y(), r.top(), r.height());
    q->activeNode
        = curve.findNode(r.size(), point - r.topLeft(), QSize(nodeTolerance, nodeTolerance));
    q->nodeDetached = false;
    if (q->activeNode >= 0) {
        // Grabbed, not moved: the node keeps its place until the drag begins.
        const Spline::Coord &grabbed = curve.nodes[std::size_t(q->activeNode)];
        offsetX = grabbed.x - mouseX;
        offsetY = grabbed.y - mouseY;
        dragPending = true;
        return;
    }
    if (!r.contains(point)) {
        q->activeChannel = -1; // nothing to drag: the moves are ignored until the release
        return;
    }
    // Empty box space: a new node there, which the moves drag at once.
    // A level curve that now has two nodes gets its ends.
    q->activeNode = pinCurve(q->activeChannel, curve.insertNode(mouseX, mouseY));
    offsetX = 0.0;
    offsetY = 0.0;
    pressEdited = true;
    nodeDragFollow(point);
    announce();
    scheduleEditing();
}

bool GradientEditorPrivate::dragStarted(const QPoint &point)
{
    if (!dragPending)
        return true;
    if ((point - pressPoint).manhattanLength() < QApplication::startDragDistance())
        return false;
    dragPending = false;
    pressEdited = true;
    return true;
}

bool GradientEditorPrivate::nodeDragFollow(const QPoint &point)
{
    const QRect &r = q->channelRects[q->activeChannel];
    const double x = boxToCurveX(point.x(), r.left(), r.width()) + offsetX;
    const double y = boxToCurveY(point.y(), r.top(), r.height()) + offsetY;
    const int count = int(q->gradient.channels[q->activeChannel].nodes.size());
    const bool attached = !q->nodeDetached && q->activeNode >= 0 && q->activeNode < count;
    const std::size_t k = std::size_t(q->activeNode);
    const bool end = attached && pinnedNode(q->activeChannel, k);
    return nodeDragTo(point, x, y, end, !attached || deletable(q->activeChannel, k));
}

void GradientEditorPrivate::move(QMouseEvent *event)
{
    if (!editingShownChannel())
        return;
    const QPoint point = eventPoint(event);
    if (!dragStarted(point))
        return;
    bool changed = false;
    if (q->dragMode == 1) {
        changed = nodeDragFollow(point);
    } else if (q->dragMode == 2) {
        const int s = q->segStart;
        const int e = q->segEnd;
        const int count = int(q->gradient.channels[q->activeChannel].nodes.size());
        const bool found = s >= 0 && e == s + 1 && e < count;
        // A segment at a pinned end moves only in value.
        changed = segmentDragStep(point,
                                  found
                                      && (pinnedNode(q->activeChannel, std::size_t(s))
                                          || pinnedNode(q->activeChannel, std::size_t(e))));
    } else {
        q->update();
    }
    if (changed) {
        announce();
        scheduleEditing();
    }
}

bool GradientEditorPrivate::pickPosition(const QPoint &point, double &x) const
{
    const Hit hit = nodeAt(point);
    if (hit.channel >= 0) {
        x = q->gradient.channels[hit.channel].nodes[std::size_t(hit.node)].x;
        return true;
    }
    const QRect &strip = q->gradRect;
    if (!strip.contains(point) || strip.width() <= 0)
        return false;
    // Column i of the strip shows position i / width.
    x = clampTo(double(point.x() - strip.left()) / strip.width(), 0.0, 1.0);
    return true;
}

void GradientEditor::mousePressEvent(QMouseEvent *event)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    d->dropStaleNode();
    if (!d->buttonHeld) {
        d->pressGradient = gradient;
        d->pressChannel = d->channel;
        d->pressNode = d->node;
        d->pressEdited = false;
        d->beginInteraction();
    }
    d->press(event);
    d->buttonHeld = event->buttons() != Qt::NoButton;
    if (event->button() == Qt::LeftButton && dragMode == 1 && activeChannel >= 0)
        d->makeCurrent(activeChannel, activeNode);
    d->updateCursor(eventPoint(event));
}

void GradientEditor::mouseMoveEvent(QMouseEvent *event)
{
    GradientEditorPrivate::get(this)->move(event);
}

void GradientEditor::mouseReleaseEvent(QMouseEvent *event)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    // A node that is out of its curve at the release stays deleted: the node after it, or else
    // the one before, becomes current, as after Delete.
    const bool removed
        = dragMode == 1 && nodeDetached && activeChannel == d->channel && activeNode == d->node;
    d->dragPending = false;
    if (d->pressEdited) {
        GradientWidget::mouseReleaseEvent(event);
    } else {
        // A click that changed nothing reports nothing.
        d->endDrag();
    }
    d->buttonHeld = event->buttons() != Qt::NoButton;
    if (removed && d->node >= nodeCount(d->channel))
        d->makeCurrent(d->channel, d->node - 1);
    else if (removed)
        Q_EMIT currentNodeChanged(d->channel, d->node);
    d->dropStaleNode();
    d->announce();
    if (!d->buttonHeld) {
        d->pressEdited = false;
        d->endInteraction();
    }
    d->updateCursor(eventPoint(event));
}

void GradientEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    double x = 0.0;
    if (event->button() == Qt::LeftButton && !d->buttonHeld
        && d->pickPosition(eventPoint(event), x)) {
        event->accept();
        pickColorAt(x);
        return;
    }
    // Elsewhere the second press of a double-click is a press, as QWidget makes it.
    mousePressEvent(event);
}
