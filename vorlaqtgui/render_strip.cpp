// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The preview strip and its sunken frame.

#include "renderer_p.h"

#include "fillrows_p.h"
#include "pixelmaps_p.h"
#include "rowkernels_p.h"

#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

#include <algorithm>
#include <memory>

namespace VorlaQtGui {
namespace Detail {

void drawStripFrame(const Frame &frame, QPainter &painter, const FrameInputs &in)
{
    const int t = in.metrics.line;
    const int x = in.strip.left() - t;
    const int y = in.strip.top() - t;
    const int w = in.strip.width() + 2 * t;
    const int h = in.strip.height() + 2 * t;
    if (w <= 0 || h <= 0)
        return;
    // The sunken panel: the shade on the top rows and left columns, the light on the bottom rows
    // and right columns. Of one-pixel lines, the shade on the top row (but its last column) and
    // the left column (but its last row), then the light on the bottom row and the right column
    // (but its last row): written directly when the ring lies inside the frame and both colours
    // are opaque (a solid pen puts an opaque colour on this frame as QColor::rgba() rounds it).
    // Otherwise, and for thicker lines, by the painter.
    QImage &image = frame.image;
    const QColor shade = in.shade.color();
    const QColor light = in.light.color();
    if (t != 1 || w < 3 || h < 3 || x < 0 || y < 0 || x + w > image.width()
        || y + h > image.height() || shade.alpha() != 255 || light.alpha() != 255) {
        QPalette palette;
        palette.setBrush(QPalette::Dark, in.shade);
        palette.setBrush(QPalette::Light, in.light);
        qDrawShadePanel(&painter, x, y, w, h, palette, true, t, nullptr);
        return;
    }
    const QRgb dark = shade.rgba();
    const QRgb bright = light.rgba();
    const auto row = [&image](int r) { return reinterpret_cast<QRgb *>(image.scanLine(r)); };
    std::fill(row(y) + x, row(y) + x + w - 1, dark);
    for (int r = y + 1; r < y + h - 1; ++r)
        row(r)[x] = dark;
    for (int r = y; r < y + h - 1; ++r)
        row(r)[x + w - 1] = bright;
    std::fill(row(y + h - 1) + x, row(y + h - 1) + x + w, bright);
}

void drawStrip(const Frame &frame, const FrameInputs &in, const FillBox &fill)
{
    const int n = in.columns();
    // Every colour opaque: the strip does not show transparency.
    FillRows rows(frame.image, in.strip.left(), n, frame.fullRowsFrom);
    QRgb *row = rows.columns();
    for (int i = 0; i < n; ++i)
        row[i] = 0xFF000000u | in.pixels[std::size_t(i)];
    rows.send(fill.first, fill.last);
}

void drawCheckeredStrip(const Frame &frame, const FrameInputs &in, const FillBox &fill)
{
    const int n = in.columns();
    const double r = in.ratio;
    const int cell = in.checkerboard.cell;
    // The device pixel offset of cell edge k from the strip's first pixel.
    const auto edge = [r, cell](int k) { return deviceEdge(k * cell, r); };
    // The greys under each column of the two rows, the first starting with a light cell and the
    // second with a dark one.
    const std::unique_ptr<QRgb[]> greys(new QRgb[2 * std::size_t(n)]);
    QRgb *const under[2] = {greys.get(), greys.get() + n};
    const QRgb light = in.checkerboard.light;
    const QRgb dark = in.checkerboard.dark;
    for (int k = 0, i = 0; i < n; ++k) {
        const int end = std::min(n, edge(k + 1));
        std::fill(under[0] + i, under[0] + end, k % 2 == 0 ? light : dark);
        i = end;
    }
    // The other grey in every column.
    const QRgb swap = light ^ dark;
    for (int i = 0; i < n; ++i)
        under[1][i] = under[0][i] ^ swap;
    // Each row laid over its greys and sent to the bands of cells that start so.
    const auto overRow = rowKernels().overRow;
    FillRows rows(frame.image, in.strip.left(), n, frame.fullRowsFrom);
    for (int parity = 0; parity < 2; ++parity) {
        overRow(rows.columns(), in.pixels.data(), under[parity], n);
        for (int band = parity;; band += 2) {
            const int top = fill.first + edge(band);
            if (top > fill.last)
                break;
            rows.send(top, std::min(fill.last, fill.first + edge(band + 1) - 1));
        }
    }
}

} // namespace Detail
} // namespace VorlaQtGui
