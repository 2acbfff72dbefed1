// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The value axis above the strip: the ticks computed from the range, a tick every half unit of
// the axis's power of ten, a label under each, and the exponent label at the strip's bottom left.

#include "renderer_p.h"

#include "numbers_p.h"
#include "pixelmaps_p.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace VorlaQtGui {
namespace Detail {

namespace {

QPen tickPen(int width)
{
    return QPen(QBrush(Qt::black, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap,
                Qt::BevelJoin);
}

} // namespace

QRect TickLabels::measure(QPainter &painter, double frameRatio, const QRect &box,
                          const QString &label)
{
    // An axis has a few dozen labels at most.
    if (painter.font() != font || painter.layoutDirection() != direction || frameRatio != ratio
        || measured.size() > 64) {
        font = painter.font();
        direction = painter.layoutDirection();
        ratio = frameRatio;
        measured.clear();
    }
    const QPoint at = box.topLeft();
    for (const Measured &known : measured) {
        if (known.label == label)
            return known.rect.translated(at);
    }
    const QRect rect = painter.boundingRect(box, Qt::AlignHCenter | Qt::AlignTop, label);
    measured.push_back({label, rect.translated(-at)});
    return rect;
}

AxisTicks axisTicks(double lower, double upper, const QRect &strip)
{
    AxisTicks axis;
    const double e = axisExponent(lower, upper);
    if (e != 0)
        axis.exponentLabel = exponentLabel(e);
    const double unit = std::pow(10.0, e);
    const double first = std::floor(lower / unit);
    // A mantissa that is not finite would never pass the last tick.
    if (!std::isfinite(e) || !std::isfinite(first))
        return axis;
    const int right = strip.right();
    for (double t = first;; t += 0.5) {
        const int x = valueToStripX(unit * t, lower, upper, strip);
        if (x >= right || t > 11)
            break;
        if (x >= 0)
            axis.ticks.push_back({x, std::floor(t) == t, tickLabel(t)});
    }
    return axis;
}

void drawAxis(QPainter &painter, const FrameInputs &in, const AxisTicks &axis, TickLabels &labels,
              const QPen &textPen)
{
    const int right = in.strip.right();
    const int top = in.strip.top();
    const FrameMetrics &m = in.metrics;
    const QPen wholePen = tickPen(m.wholeTickWidth);
    const QPen halfPen = tickPen(m.halfTickWidth);
    const int box = m.labelBox;
    painter.setPen(textPen);
    painter.setBackgroundMode(Qt::TransparentMode); // until the first tick

    for (const AxisTick &tick : axis.ticks) {
        const int x = tick.x;
        painter.setPen(tick.whole ? wholePen : halfPen);
        painter.drawLine(x, top, x, top - (tick.whole ? m.wholeTick : m.halfTick));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QBrush(Qt::white, Qt::SolidPattern));

        // Centred under its tick, or moved right to start at the frame's left edge, or left to
        // end at the strip's right column.
        const QRect centred(x - box / 2, top, box, box);
        const QRect measured = labels.measure(painter, in.ratio, centred, tick.label);
        if (measured.left() < 0)
            painter.drawText(QRect(0, top, box, box), Qt::AlignLeft | Qt::AlignTop, tick.label);
        else if (measured.right() <= right)
            painter.drawText(centred, Qt::AlignHCenter | Qt::AlignTop, tick.label);
        else
            painter.drawText(QRect(right - box, top, box, box), Qt::AlignRight | Qt::AlignTop,
                             tick.label);
    }

    if (!axis.exponentLabel.isEmpty())
        painter.drawText(QPoint(in.strip.left(), in.strip.bottom()), axis.exponentLabel);
}

} // namespace Detail
} // namespace VorlaQtGui
