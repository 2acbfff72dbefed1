// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The node markers, set straight into the frame.

#include "renderer_p.h"

#include "pixelmaps_p.h"

#include <algorithm>
#include <cstddef>

namespace VorlaQtGui {
namespace Detail {

void drawMarkers(const Frame &frame, const FrameInputs &in)
{
    const int n = in.columns();
    if (n <= 0)
        return;
    QImage &image = frame.image;
    const int w = image.width();
    const int h = image.height();
    const int a = in.metrics.markerHalf;
    const int t = in.metrics.line;
    uchar *bits = image.bits();
    const std::size_t stride = std::size_t(image.bytesPerLine());
    for (int c = 0; c < in.shownChannels(); ++c) {
        const QRect &box = in.boxes[c];
        for (const Spline::Coord &node : in.nodes[c]) {
            const QPoint centre = markerPixel(node.x, node.y, in.strip, box);
            const int px = centre.x();
            const int py = centre.y();
            // A white square inside a black ring of t pixels, 2 a + 1 pixels square in all: at
            // ratio 1 the painter's rectangle from (px - 4, py - 4), 8 x 8, with a one-pixel
            // outline.
            const int x0 = std::max(px - a, 0);
            const int x1 = std::min(px + a, w - 1);
            if (x0 > x1)
                continue;
            for (int y = std::max(py - a, 0); y <= py + a && y < h; ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(bits + std::size_t(y) * stride);
                const bool edgeRow = y < py - a + t || y > py + a - t;
                for (int x = x0; x <= x1; ++x)
                    line[x]
                        = (edgeRow || x < px - a + t || x > px + a - t) ? 0xFF000000u : 0xFFFFFFFFu;
            }
        }
    }
}

} // namespace Detail
} // namespace VorlaQtGui
