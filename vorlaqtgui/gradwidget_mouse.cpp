// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "gradwidget.h"

#include "gradwidget_p.h"
#include "nodeediting_p.h"
#include "numbers_p.h"
#include "pixelmaps_p.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VorlaQtGui::Detail;

namespace {

// The event's position in widget pixels (pixelPosition).
QPoint eventPosition(const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return pixelPosition(event->position());
#else
    return pixelPosition(event->localPos());
#endif
}

// The part of the vertical step d that keeps y within [0, 1].
double verticalStep(double y, double d)
{
    if (y + d < 0)
        return -y;
    if (y + d > 1)
        return 1 - y;
    return d;
}

} // namespace

void GradientWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = eventPosition(event);
    lastMousePos = point;
    d_ptr->selectChannel(point);
    if (!d_ptr->editingShownChannel())
        return;
    if (event->button() == Qt::LeftButton)
        d_ptr->beginNodeDrag(event, point);
    else if (event->button() == Qt::RightButton)
        d_ptr->beginSegmentDrag(point);
}

void GradientWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!d_ptr->editingShownChannel())
        return;
    const QPoint point = eventPosition(event);
    if (dragMode == 1)
        d_ptr->nodeDragStep(point);
    else if (dragMode == 2)
        d_ptr->segmentDragStep(point);
    else
        update();
}

void GradientWidget::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    d_ptr->endDrag();
    Q_EMIT gradientChanged(getRGBnodes());
}

void GradientWidgetPrivate::endDrag()
{
    q->activeChannel = -1;
    q->valueText = QLatin1String("");
    q->dragMode = 0;
    q->segStart = -1;
    q->segEnd = -1;
    detachedFrom = -1;
    q->update();
}

void GradientWidgetPrivate::cancelDrag(const Gradient &pressed)
{
    q->setGradient(pressed);
    q->nodeDetached = false;
    endDrag();
}

bool GradientWidgetPrivate::editingShownChannel() const
{
    return q->activeChannel >= 0 && q->activeChannel < shownChannels();
}

void GradientWidgetPrivate::selectChannel(const QPoint &point)
{
    for (int c = 0; c < shownChannels(); ++c) {
        if (grown(q->channelRects[c], pickMargin).contains(point)) {
            q->activeChannel = c;
            return;
        }
    }
}

void GradientWidgetPrivate::beginNodeDrag(QMouseEvent *event, const QPoint &point)
{
    q->dragMode = 1;
    detachedFrom = -1; // a node left out by an earlier drag stays out
    Spline &curve = q->gradient.channels[q->activeChannel];
    const QRect &r = q->channelRects[q->activeChannel];
    q->activeNode
        = curve.findNode(r.size(), point - r.topLeft(), QSize(nodeTolerance, nodeTolerance));
    if (q->activeNode < 0 && r.contains(point))
        q->activeNode = curve.insertNode(boxToCurveX(point.x(), r.left(), r.width()),
                                         boxToCurveY(point.y(), r.top(), r.height()));
    if (q->activeNode >= 0) {
        q->nodeDetached = false;
        q->mouseMoveEvent(event); // the node jumps to the mouse at once
    } else {
        q->activeChannel = -1; // nothing to drag: the moves are ignored until the release
    }
}

void GradientWidgetPrivate::beginSegmentDrag(const QPoint &point)
{
    q->dragMode = 2;
    const QRect &r = q->channelRects[q->activeChannel];
    q->gradient.channels[q->activeChannel].findSegment(r.size(), point - r.topLeft(), q->segStart,
                                                       q->segEnd);
}

void GradientWidgetPrivate::nodeDragStep(const QPoint &point)
{
    const QRect &r = q->channelRects[q->activeChannel];
    nodeDragTo(point, boxToCurveX(point.x(), r.left(), r.width()),
               boxToCurveY(point.y(), r.top(), r.height()));
}

bool GradientWidgetPrivate::nodeDragTo(const QPoint &point, double mouseX, double mouseY,
                                       bool fixedX, bool mayLeave)
{
    Spline &curve = q->gradient.channels[q->activeChannel];
    std::vector<Spline::Coord> &nodes = curve.nodes;
    const QRect &r = q->channelRects[q->activeChannel];
    const bool held = grown(r, holdMargin).contains(point);
    const int count = int(nodes.size());

    if (q->nodeDetached) {
        // The node only rejoins the curve it was taken from; after a press of another button
        // moved the drag to another box it waits until the drag is back on its own.
        if (!held || q->activeChannel != detachedFrom)
            return false;
        q->nodeDetached = false;
        detachedFrom = -1;
        if (q->activeNode >= 0 && q->activeNode <= count) {
            nodes.insert(nodes.begin() + q->activeNode, Spline::Coord());
        } else {
            // The curve was replaced meanwhile and its old place is gone: it comes back where
            // the mouse is.
            q->activeNode = curve.insertNode(mouseX, mouseY);
        }
    } else {
        // The curve may have been replaced, or the drag moved to another curve, since the press.
        if (q->activeNode < 0 || q->activeNode >= count)
            return false;
        if (count >= 2 && !held && mayLeave) {
            nodes.erase(nodes.begin() + q->activeNode);
            q->nodeDetached = true;
            detachedFrom = q->activeChannel;
            q->update();
            return true;
        }
    }

    const std::size_t k = std::size_t(q->activeNode);
    const double x
        = fixedX ? nodes[k].x : clampTo(mouseX, lowerBound(nodes, k), upperBound(nodes, k));
    const double y = clampTo(mouseY, 0.0, 1.0);
    const bool changed = nodes.size() != std::size_t(count) || !(nodes[k] == Spline::Coord {x, y});
    nodes[k] = Spline::Coord {x, y};
    q->dragNodePos
        = QPoint(curveToBoxX(x, r.left(), r.width()), curveToBoxY(y, r.top(), r.height()));
    q->valueText = readout(x);
    q->update();
    return changed;
}

bool GradientWidgetPrivate::segmentDragStep(const QPoint &point, bool fixedX)
{
    const QRect &r = q->channelRects[q->activeChannel];
    double dx = (double(point.x()) - q->lastMousePos.x()) / r.width();
    double dy = -(double(point.y()) - q->lastMousePos.y()) / r.height();
    q->lastMousePos = point;
    // A box without width or height gives 0 / 0 for a move along the other axis: no step.
    if (dx != dx)
        dx = 0;
    if (dy != dy)
        dy = 0;

    // No segment was found at the press (segStart, segEnd or both -1), or the curve lost it since.
    std::vector<Spline::Coord> &nodes = q->gradient.channels[q->activeChannel].nodes;
    if (q->segStart < 0 || q->segEnd != q->segStart + 1 || q->segEnd >= int(nodes.size()))
        return false;

    const std::size_t s = std::size_t(q->segStart);
    const std::size_t e = std::size_t(q->segEnd);
    const Spline::Coord start = nodes[s];
    const Spline::Coord end = nodes[e];
    const double lowS = lowerBound(nodes, s);
    const double highS = upperBound(nodes, s);
    const double lowE = lowerBound(nodes, e);
    const double highE = upperBound(nodes, e);

    // The start node is held by its lower bound, the end node by its upper bound; the other bound
    // of each is the other node, except across a gap of more than 1.
    double dxs = dx;
    if (start.x + dx < lowS)
        dxs = lowS - start.x;
    else if (highS - start.x > 1.0 && start.x + dx > highS)
        dxs = highS - start.x;
    double dxe = dx;
    if (lowE - end.x > 1.0 && end.x + dx < lowE)
        dxe = lowE - end.x;
    else if (end.x + dx > highE)
        dxe = highE - end.x;
    const double h = std::fabs(dxe) <= std::fabs(dxs) ? dxe : dxs;

    const double dys = verticalStep(start.y, dy);
    const double dye = verticalStep(end.y, dy);
    const double v = std::fabs(dys) <= std::fabs(dye) ? dys : dye;

    // A step held by a bound lands on it exactly: x + (bound - x) can round a hair past it.
    nodes[s] = Spline::Coord {fixedX ? start.x : std::max(start.x + h, lowS),
                              clampTo(start.y + v, 0.0, 1.0)};
    nodes[e]
        = Spline::Coord {fixedX ? end.x : std::min(end.x + h, highE), clampTo(end.y + v, 0.0, 1.0)};

    // A vertical segment shows its position, as it was before this step.
    if (start.x == end.x) {
        q->dragNodePos.setX(curveToBoxX(end.x, r.left(), r.width()));
        q->valueText = readout(end.x);
    }
    q->update();
    return !(nodes[s] == start) || !(nodes[e] == end);
}

QString GradientWidgetPrivate::readout(double t) const
{
    // Non-finite bounds give a non-finite exponent or value; the format writes those as inf or
    // nan, and nothing here converts them to an integer.
    const double v = rangeValue(q->realMin, q->realMax, t);
    return readoutNumber(v / std::pow(10.0, axisExponent(q->realMin, q->realMax)));
}
