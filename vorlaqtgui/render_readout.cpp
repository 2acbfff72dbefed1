// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The drag marker, a dotted line across the strip at the dragged node's column, and the read-out
// of its value beside it.

#include "renderer_p.h"

#include "dottedcurve_p.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

namespace VorlaQtGui {
namespace Detail {

void drawReadout(QPainter &painter, const FrameInputs &in, bool gapsFilled)
{
    if (!in.readoutShown)
        return;
    const int dx = in.dragMarker.x();
    const int top = in.strip.top();
    const FrameMetrics &m = in.metrics;

    // The curves' dots, as many pixels wide as the frame's lines (a wide pen spaces its dots by
    // its width).
    painter.setPen(m.line > 1 ? curvePen(m.line) : curvePen());
    painter.setBackgroundMode(gapsFilled ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(QBrush(Qt::black, Qt::SolidPattern));
    const int lineX = dx + m.line / 2;
    painter.drawLine(lineX, top, lineX, in.strip.bottom());

    painter.setPen(
        QPen(QBrush(Qt::black, Qt::SolidPattern), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBackground(QBrush(Qt::white, Qt::SolidPattern));
    painter.setBackgroundMode(Qt::OpaqueMode);
    const int baseline = top + m.readoutBaseline;
    const QRect measured = painter.boundingRect(QRect(dx, baseline, m.labelBox, m.labelBox),
                                                Qt::AlignLeft, in.readout);
    if (in.strip.right() > measured.right())
        painter.drawText(QPoint(dx, baseline), in.readout);
    else
        painter.drawText(QPoint(dx - measured.width(), baseline), in.readout);
}

} // namespace Detail
} // namespace VorlaQtGui
