// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The value axis above the strip: a tick every half unit of the axis's power of ten, a label
// under each, and the exponent label at the strip's bottom left.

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

bool drawAxis(QPainter &painter, const FrameInputs &in, TickLabels &labels, const QPen &textPen)
{
    const int right = in.strip.right();
    const int top = in.strip.top();
    const double e = axisExponent(in.lower, in.upper);
    const double unit = std::pow(10.0, e);
    const FrameMetrics &m = in.metrics;
    const QPen wholePen = tickPen(m.wholeTickWidth);
    const QPen halfPen = tickPen(m.halfTickWidth);
    const int box = m.labelBox;
    painter.setPen(textPen);
    painter.setBackgroundMode(Qt::TransparentMode); // until the first tick
    bool ticks = false;

    // Bounds that are not finite draw no tick, nor do bounds so close to 0 that the power of ten
    // underflows to 0: a mantissa that is not finite would never pass the last tick.
    const double first = std::floor(in.lower / unit);
    if (std::isfinite(e) && std::isfinite(first)) {
        for (double t = first;; t += 0.5) {
            const int x = valueToStripX(unit * t, in.lower, in.upper, in.strip);
            if (x >= right || t > 11)
                break;
            if (x < 0)
                continue;
            int length;
            if (std::floor(t) == t) {
                painter.setPen(wholePen);
                length = m.wholeTick;
            } else {
                painter.setPen(halfPen);
                length = m.halfTick;
            }
            painter.drawLine(x, top, x, top - length);
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(QBrush(Qt::white, Qt::SolidPattern));
            ticks = true;

            const QString label = tickLabel(t);
            const QRect centred(x - box / 2, top, box, box);
            const QRect measured = labels.measure(painter, in.ratio, centred, label);
            if (measured.left() < 0)
                painter.drawText(QRect(0, top, box, box), Qt::AlignLeft | Qt::AlignTop, label);
            else if (measured.right() <= right)
                painter.drawText(centred, Qt::AlignHCenter | Qt::AlignTop, label);
            else
                painter.drawText(QRect(right - box, top, box, box), Qt::AlignRight | Qt::AlignTop,
                                 label);
        }
    }

    if (e != 0)
        painter.drawText(QPoint(in.strip.left(), in.strip.bottom()), exponentLabel(e));
    return ticks;
}

} // namespace Detail
} // namespace VorlaQtGui
