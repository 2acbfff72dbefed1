// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The parts of the paint that write the frame's pixels directly: the erase, the preview strip,
// the channel backgrounds and the node markers. Each sets exactly the pixels that the painter's
// per-column lines, image copies and rectangles set: a background row is computed once and
// copied to every row of its box, and the HSV boxes hoist what depends on the column alone out of
// their rows.

#include "gradwidget.h"

#include "vorlaqtgui_p.h"

#include <QPoint>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

using namespace VorlaQtGui::Detail;

namespace {

// The rows a one-pixel vertical line from top to bottom covers: both ends, in either order.
struct Rows
{
    int first;
    int last;
};

Rows lineRows(const QRect &box)
{
    return {std::min(box.top(), box.bottom()), std::max(box.top(), box.bottom())};
}

// Writes the fills' rows into the frame. A fill composes one row of its columns (the strip's
// columns left .. left + n - 1) in a staging row and sends it to one or more rows of the frame.
// Rows from fullFrom on are sent across the frame's whole width, margins whited out, as whole
// aligned rows; rows above (where the painter has drawn into the margins before the fills) get
// the fill's columns only.
class Rows32
{
public:
    Rows32(QImage &image, int firstColumn, int columnCount, int fullFrom)
        : bits(image.bits())
        , stride(std::size_t(image.bytesPerLine()))
        , width(image.width())
        , height(image.height())
        , left(firstColumn)
        , n(columnCount)
        , full(fullFrom)
        , staging(std::size_t(image.width()), 0xFFFFFFFFu)
    { }

    // The fill's columns of the staging row; margins are white.
    QRgb *columns() { return staging.data() + left; }

    // Sends the staging row to rows first .. last, clipped to the frame.
    void send(int first, int last) const
    {
        const int from = std::max(first, 0);
        const int to = std::min(last, height - 1);
        for (int y = from; y <= to; ++y) {
            if (y >= full)
                std::memcpy(row(y), staging.data(), std::size_t(width) * sizeof(QRgb));
            else
                std::memcpy(row(y) + left, staging.data() + left, std::size_t(n) * sizeof(QRgb));
        }
    }

    // Row y of the frame, for a fill to write its columns straight into when the row is sent
    // across the whole width: its margins are whited out here and the pointer is to its first
    // fill column. Null when row y must take the staging row instead (outside the frame, or
    // above fullFrom).
    QRgb *wholeRow(int y) const
    {
        if (!inside(y) || y < full)
            return nullptr;
        QRgb *line = row(y);
        std::fill(line, line + left, 0xFFFFFFFFu);
        std::fill(line + left + n, line + width, 0xFFFFFFFFu);
        return line + left;
    }

    // Copies row from, sent across the whole width, to row to.
    void copyWholeRow(int from, int to) const
    {
        std::memcpy(row(to), row(from), std::size_t(width) * sizeof(QRgb));
    }

    bool inside(int y) const { return y >= 0 && y < height; }
    bool wholeWidth(int y) const { return y >= full; }
    QRgb *row(int y) const { return reinterpret_cast<QRgb *>(bits + std::size_t(y) * stride); }

private:
    uchar *bits;
    std::size_t stride;
    int width;
    int height;
    int left;
    int n;
    int full;
    std::vector<QRgb> staging;
};

// Whether base + factor * c stays within int's range for a chroma value c, with the bases and
// factors of the HSV boxes (both within [0, 255]). NaN is not.
inline bool withinSweep(double c)
{
    return c >= -1048576.0 && c <= 1048576.0;
}

} // namespace

void GradientWidget::eraseUncovered(int n)
{
    const int w = frame.width();
    const int h = frame.height();
    const Rows32 rows(frame, gradRect.left(), std::max(n, 0), fullRowsFrom);

    // The rows that the fills below cover from the strip's left column to its right one.
    std::vector<char> covered(std::size_t(h), 0);
    const auto cover = [&covered, h](int first, int last) {
        for (int y = std::max(first, 0); y <= std::min(last, h - 1); ++y)
            covered[std::size_t(y)] = 1;
    };
    if (n > 0) {
        cover(gradRect.top(), gradRect.bottom());
        for (int c = 0; c < 3; ++c) {
            if (!gradient.isHsv) {
                const Rows r = lineRows(channelRects[c]);
                cover(r.first, r.last);
            } else if (channelRects[c].height() > 0) {
                cover(channelRects[c].top(), channelRects[c].bottom());
            }
        }
        if (hasAlpha) {
            const Rows r = lineRows(channelRects[3]);
            cover(r.first, r.last);
        }
    }

    const int left = std::clamp(gradRect.left(), 0, w);
    const int right = std::clamp(gradRect.left() + n, left, w);
    for (int y = 0; y < h; ++y) {
        QRgb *line = rows.row(y);
        // White is 0xFFFFFFFF: every byte 0xFF. A covered row written across the whole width
        // gets its margins from its fill.
        if (covered[std::size_t(y)] && rows.wholeWidth(y))
            continue;
        if (covered[std::size_t(y)]) {
            std::memset(line, 0xFF, std::size_t(left) * sizeof(QRgb));
            std::memset(line + right, 0xFF, std::size_t(w - right) * sizeof(QRgb));
        } else {
            std::memset(line, 0xFF, std::size_t(w) * sizeof(QRgb));
        }
    }
}

void GradientWidget::fillStrip(const unsigned int *pixels, int n)
{
    if (n <= 0)
        return;
    // Every colour opaque: the strip does not show transparency.
    Rows32 rows(frame, gradRect.left(), n, fullRowsFrom);
    QRgb *row = rows.columns();
    for (int i = 0; i < n; ++i)
        row[i] = 0xFF000000u | pixels[i];
    rows.send(gradRect.top(), gradRect.bottom());
}

void GradientWidget::fillRgbBackgrounds(const unsigned int *pixels, int n)
{
    if (n <= 0)
        return;
    static const unsigned int masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    Rows32 rows(frame, gradRect.left(), n, fullRowsFrom);
    QRgb *row = rows.columns();
    for (int c = 0; c < 3; ++c) {
        const unsigned int mask = masks[c];
        for (int i = 0; i < n; ++i)
            row[i] = 0xFF000000u | (pixels[i] & mask);
        const Rows r = lineRows(channelRects[c]);
        rows.send(r.first, r.last);
    }
}

void GradientWidget::fillAlphaBackground(const unsigned int *pixels, int n)
{
    if (n <= 0)
        return;
    Rows32 rows(frame, gradRect.left(), n, fullRowsFrom);
    QRgb *row = rows.columns();
    for (int i = 0; i < n; ++i) {
        const unsigned int a = pixels[i] >> 24;
        row[i] = packArgb(0xFF, a, a, a);
    }
    const Rows r = lineRows(channelRects[3]);
    rows.send(r.first, r.last);
}

void GradientWidget::fillHsvBackgrounds(const double *samples, int n)
{
    if (n <= 0)
        return;
    const std::size_t count = std::size_t(n);
    const double *hue = samples;
    const double *saturation = samples + n;
    Rows32 rows(frame, gradRect.left(), n, fullRowsFrom);
    QRgb *row = rows.columns();
    // Per-column values of the saturation and value boxes: red, green and blue planes.
    std::vector<double> planes(3 * count);
    double *red = planes.data();
    double *green = red + count;
    double *blue = green + count;

    // Hue: the fully saturated hue of each column, the same in every row.
    const QRect &hueBox = channelRects[0];
    if (hueBox.height() > 0) {
        for (std::size_t g = 0; g < count; ++g)
            row[g] = 0xFF000000u | hueToRgb(hue[g], 1.0, 0.5);
        rows.send(hueBox.top(), hueBox.bottom());
    }

    // Saturation: from 1 on the top row to 0 on the row bottom - top, one colour per two rows. A
    // box of one row has nothing to fade over and shows the pure hue.
    const QRect &saturationBox = channelRects[1];
    if (saturationBox.height() > 0) {
        const int h1 = saturationBox.bottom() - saturationBox.top();
        // At lightness 0.5 (offset 0, scale 1) a component is the grey of the row plus the row's
        // saturation times the column's share, 255, 255 f or 0 by its hue's sector. For hues in
        // [0, 1] every component lies in 0 .. 255 and the rows are filled in one sweep each;
        // other hues take the whole conversion per pixel.
        bool plain = true;
        for (std::size_t g = 0; g < count; ++g) {
            const double h = hue[g];
            plain = plain && h >= 0.0 && h <= 1.0;
            const HueSector sector = hueSector(h);
            const HueChroma share = arrangeBySector(sector.sector, 255.0, 255 * sector.f, 0.0);
            red[g] = share.r;
            green[g] = share.g;
            blue[g] = share.b;
        }
        for (int r = 0; r <= h1; r += 2) {
            const int y = saturationBox.top() + r;
            const int last = std::min(y + 1, saturationBox.bottom());
            if (!rows.inside(y) && !rows.inside(last))
                continue;
            const double s = h1 > 0 ? 1 - double(r) / h1 : 1.0;
            if (QRgb *direct = plain ? rows.wholeRow(y) : nullptr) {
                // Straight into the frame, then the row below from it (also sent whole).
                sweepRow(direct, red, green, blue, n, (1 - s) * 128, s);
                if (last != y && rows.inside(last))
                    rows.copyWholeRow(y, last);
                continue;
            }
            if (plain) {
                sweepRow(row, red, green, blue, n, (1 - s) * 128, s);
            } else {
                for (std::size_t g = 0; g < count; ++g)
                    row[g] = 0xFF000000u | hueToRgb(hue[g], s, 0.5);
            }
            rows.send(y, last);
        }
    }

    // Value: white on the top row, the column's colour halfway down, toward black at the bottom.
    // The chroma of a column depends on its hue and saturation only, the lightness on the row
    // only.
    const QRect &valueBox = channelRects[2];
    if (valueBox.height() > 0) {
        const int v = valueBox.height();
        bool plain = true;
        for (std::size_t g = 0; g < count; ++g) {
            const HueChroma c = hueChroma(hue[g], saturation[g]);
            plain = plain && withinSweep(c.r) && withinSweep(c.g) && withinSweep(c.b);
            red[g] = c.r;
            green[g] = c.g;
            blue[g] = c.b;
        }
        for (int r = 0; r < v; ++r) {
            const int y = valueBox.top() + r;
            if (!rows.inside(y))
                continue;
            const Lightness k = lightness(1 - double(r) / v);
            if (QRgb *direct = plain ? rows.wholeRow(y) : nullptr) {
                sweepRow(direct, red, green, blue, n, k.offset, k.scale);
                continue;
            }
            if (plain) {
                sweepRow(row, red, green, blue, n, k.offset, k.scale);
            } else {
                for (std::size_t g = 0; g < count; ++g)
                    row[g] = 0xFF000000u | applyLightness({red[g], green[g], blue[g]}, k);
            }
            rows.send(y, y);
        }
    }
}

void GradientWidget::drawMarkers(int n)
{
    if (n <= 0)
        return;
    const Rows32 rows(frame, gradRect.left(), 0, fullRowsFrom);
    const int w = frame.width();
    const int left = gradRect.left();
    for (int c = 0; c < shownChannels(); ++c) {
        const QRect &box = channelRects[c];
        for (const Spline::Coord &node : gradient.channels[c].nodes) {
            const int px = paintColumn(node.x, left, n);
            const int py = paintRow(node.y, box.top(), box.bottom());
            // The painter's rectangle from (px - 4, py - 4), 8 x 8, with a one-pixel outline: a
            // white square of 7 x 7 pixels inside a black ring, 9 x 9 in all.
            const int x0 = std::max(px - 4, 0);
            const int x1 = std::min(px + 4, w - 1);
            if (x0 > x1)
                continue;
            for (int y = std::max(py - 4, 0); y <= py + 4 && rows.inside(y); ++y) {
                QRgb *line = rows.row(y);
                const bool edgeRow = y == py - 4 || y == py + 4;
                for (int x = x0; x <= x1; ++x)
                    line[x] = (edgeRow || x == px - 4 || x == px + 4) ? 0xFF000000u : 0xFFFFFFFFu;
            }
        }
    }
}
