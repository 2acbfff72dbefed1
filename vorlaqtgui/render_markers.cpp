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
    const int left = in.strip.left();
    uchar *bits = image.bits();
    const std::size_t stride = std::size_t(image.bytesPerLine());
    for (int c = 0; c < in.shownChannels(); ++c) {
        const QRect &box = in.boxes[c];
        for (const Spline::Coord &node : in.nodes[c]) {
            const int px = paintColumn(node.x, left, n);
            const int py = paintRow(node.y, box.top(), box.bottom());
            // The painter's rectangle from (px - 4, py - 4), 8 x 8, with a one-pixel outline: a
            // white square of 7 x 7 pixels inside a black ring, 9 x 9 in all.
            const int x0 = std::max(px - 4, 0);
            const int x1 = std::min(px + 4, w - 1);
            if (x0 > x1)
                continue;
            for (int y = std::max(py - 4, 0); y <= py + 4 && y < h; ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(bits + std::size_t(y) * stride);
                const bool edgeRow = y == py - 4 || y == py + 4;
                for (int x = x0; x <= x1; ++x)
                    line[x] = (edgeRow || x == px - 4 || x == px + 4) ? 0xFF000000u : 0xFFFFFFFFu;
            }
        }
    }
}

} // namespace Detail
} // namespace VorlaQtGui
