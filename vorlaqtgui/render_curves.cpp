// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The curves: one dotted polyline per shown channel through the rows of its samples, one point
// per strip column, white dots on black gaps on any background. Set straight into the frame
// where dottedcurve.cpp's rules cover the polyline, by the painter otherwise.

#include "renderer_p.h"

#include "dottedcurve_p.h"
#include "pixelmaps_p.h"

#include <QBrush>
#include <QPainter>
#include <QPoint>

#include <vector>

namespace VorlaQtGui {
namespace Detail {

void drawCurves(const Frame &frame, QPainter &painter, const FrameInputs &in)
{
    const int n = in.columns();
    if (n <= 0)
        return;
    painter.setPen(curvePen());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QBrush(Qt::black, Qt::SolidPattern));
    const int left = in.strip.left();
    std::vector<int> rows(static_cast<std::size_t>(n));
    for (int c = 0; c < in.shownChannels(); ++c) {
        const QRect &box = in.boxes[c];
        const double *channel = in.channelSamples(c);
        for (int i = 0; i < n; ++i)
            rows[std::size_t(i)] = paintRow(channel[i], box.top(), box.bottom());
        if (!setDottedCurve(frame.image, left, rows.data(), n)) {
            std::vector<QPoint> points(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                points[std::size_t(i)] = QPoint(left + i, rows[std::size_t(i)]);
            painter.drawPolyline(points.data(), n);
        }
    }
}

} // namespace Detail
} // namespace VorlaQtGui
