// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The public face of the readable axis: its rule is the renderer's (render_axis.cpp), measured in
// a host's font along either direction.

#include "axisticks.h"

#include "renderer_p.h"

#include <QFontMetrics>

namespace VorlaQtGui {

QVector<AxisTickLabel> readableAxisTicks(double lower, double upper, int first, int last,
                                         const QFontMetrics &metrics, Qt::Orientation orientation,
                                         int gap)
{
    const Detail::LabelWidth length = orientation == Qt::Horizontal
        ? Detail::LabelWidth(
            [&metrics](const QString &label) { return Detail::layoutWidth(metrics, label); })
        : Detail::LabelWidth([&metrics](const QString &) { return metrics.height(); });
    const Detail::AxisTicks axis = Detail::readableAxisTicks(
        lower, upper, QRect(QPoint(first, 0), QPoint(last, 0)), length, gap);
    QVector<AxisTickLabel> ticks;
    ticks.reserve(int(axis.ticks.size()));
    for (const Detail::AxisTick &tick : axis.ticks)
        ticks.append({tick.x, tick.label, tick.labelLeft, tick.labelWidth});
    return ticks;
}

} // namespace VorlaQtGui
