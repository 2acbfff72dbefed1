// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The channel backgrounds, written straight into the frame's rows with exactly the pixels of the
// painter's per-column lines (RGB and alpha) and images (HSV): a background row is computed once
// and copied to every row of its box, and the HSV boxes hoist what depends on the column alone
// out of their rows.

#include "renderer_p.h"

#include "fillrows_p.h"
#include "hue_p.h"
#include "rowkernels_p.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace VorlaQtGui {
namespace Detail {

namespace {

// Whether base + factor * c stays within int's range for a chroma value c, with the bases and
// factors of the HSV boxes (both within [0, 255]). NaN is not.
inline bool withinSweep(double c)
{
    return c >= -1048576.0 && c <= 1048576.0;
}

// Red, green or blue of each column's colour; alpha as grey.
void fillChannel(FillRows &rows, const FrameInputs &in, const FillBox &fill)
{
    const int n = in.columns();
    QRgb *row = rows.columns();
    if (fill.kind == FillBox::Alpha) {
        for (int i = 0; i < n; ++i) {
            const unsigned int a = in.pixels[std::size_t(i)] >> 24;
            row[i] = packArgb(0xFF, a, a, a);
        }
    } else {
        const unsigned int mask = fill.kind == FillBox::Red ? 0x00FF0000u
            : fill.kind == FillBox::Green                   ? 0x0000FF00u
                                                            : 0x000000FFu;
        for (int i = 0; i < n; ++i)
            row[i] = 0xFF000000u | (in.pixels[std::size_t(i)] & mask);
    }
    rows.send(fill.first, fill.last);
}

// The sector of each column's hue, shared by the hue, saturation and value boxes of a frame: at
// lightness 0.5 (offset 0, scale 1) a component is the grey (1 - s) 128 plus s times the column's
// share, 255, 255 f or 0 by its hue's sector, and a column's sector places them.
const HueColumns &hueColumns(const FrameInputs &in, HueColumns &columns)
{
    if (columns.made)
        return columns;
    const std::size_t count = std::size_t(in.columns());
    const double *hue = in.channelSamples(0);
    columns.mid.resize(count);
    columns.maxMask.resize(count);
    columns.midMask.resize(count);
    columns.plain = rowKernels().hueSectorRow(columns.mid.data(), columns.maxMask.data(),
                                              columns.midMask.data(), hue, int(count));
    columns.made = true;
    return columns;
}

// Hue: the fully saturated hue of each column, the same in every row. At saturation 1 and
// lightness 0.5 the grey is 0 and the components are 255, 255 f and 0 (0 + 1 c is c): a sector
// sweep with offset 0 and scale 1 gives them, for hues in [0, 1].
void fillHue(FillRows &rows, const FrameInputs &in, const FillBox &fill, HueColumns &shared)
{
    const HueColumns &c = hueColumns(in, shared);
    const double *hue = in.channelSamples(0);
    QRgb *row = rows.columns();
    if (c.plain) {
        rowKernels().sweepSectorRow(row, c.mid.data(), c.maxMask.data(), c.midMask.data(),
                                    in.columns(), 0.0, 1.0);
    } else {
        for (int g = 0; g < in.columns(); ++g)
            row[g] = 0xFF000000u | lightnessHsvToRgb(hue[g], 1.0, 0.5);
    }
    rows.send(fill.first, fill.last);
}

// Saturation: from 1 on the top row to 0 on the row bottom - top, one colour per two rows. A box
// of one row has nothing to fade over and shows the pure hue.
void fillSaturation(FillRows &rows, const FrameInputs &in, const FillBox &fill, HueColumns &shared)
{
    const int n = in.columns();
    const std::size_t count = std::size_t(n);
    const double *hue = in.channelSamples(0);
    QRgb *row = rows.columns();
    const HueColumns &c = hueColumns(in, shared);
    const double *mid = c.mid.data();
    const unsigned int *maxMask = c.maxMask.data();
    const unsigned int *midMask = c.midMask.data();
    const int h1 = fill.last - fill.first;
    // Two of the three components are the same in every column of a row. For hues in [0, 1]
    // every component lies in 0 .. 255 and the rows are filled in one sweep each; other hues
    // take the whole conversion per pixel.
    const bool plain = c.plain;
    const RowKernels &kernels = rowKernels();
    for (int r = 0; r <= h1; r += 2) {
        const int y = fill.first + r;
        const int last = std::min(y + 1, fill.last);
        if (!rows.inside(y) && !rows.inside(last))
            continue;
        const double s = h1 > 0 ? 1 - double(r) / h1 : 1.0;
        if (QRgb *direct = plain ? rows.wholeRow(y) : nullptr) {
            // Straight into the frame and veiled, then the row below copied from it, where only
            // the bars that begin on that row are still to veil.
            kernels.sweepSectorRow(direct, mid, maxMask, midMask, n, (1 - s) * 128, s);
            rows.veilRow(y);
            if (last != y && rows.inside(last)) {
                rows.copyWholeRow(y, last);
                rows.veilRow(last, last);
            }
            continue;
        }
        if (plain) {
            kernels.sweepSectorRow(row, mid, maxMask, midMask, n, (1 - s) * 128, s);
        } else {
            for (std::size_t g = 0; g < count; ++g)
                row[g] = 0xFF000000u | lightnessHsvToRgb(hue[g], s, 0.5);
        }
        rows.send(y, last);
    }
}

// Value: white on the top row, the column's colour halfway down, toward black at the bottom. The
// chroma of a column depends on its hue and saturation only, the lightness on the row only.
void fillValue(FillRows &rows, const FrameInputs &in, const FillBox &fill, HueColumns &shared)
{
    const int n = in.columns();
    const std::size_t count = std::size_t(n);
    const double *saturation = in.channelSamples(1);
    const HueColumns &columns = hueColumns(in, shared);
    QRgb *row = rows.columns();
    std::vector<double> planes(3 * count);
    double *red = planes.data();
    double *green = red + count;
    double *blue = green + count;
    const int v = fill.last - fill.first + 1;
    bool plain = true;
    for (std::size_t g = 0; g < count; ++g) {
        // hueChroma from the column's sector: its grey plus 255 s, 255 f s and 0, so placed.
        const double s = saturation[g];
        const double grey = (1 - s) * 128;
        const double max = grey + 255 * s;
        const double mid = grey + columns.mid[g] * s;
        const unsigned int maxMask = columns.maxMask[g];
        const unsigned int midMask = columns.midMask[g];
        const auto place = [&](unsigned int component) {
            return maxMask & component ? max : midMask & component ? mid : grey;
        };
        const HueChroma c = {place(0xFF0000u), place(0xFF00u), place(0xFFu)};
        plain = plain && withinSweep(c.r) && withinSweep(c.g) && withinSweep(c.b);
        red[g] = c.r;
        green[g] = c.g;
        blue[g] = c.b;
    }
    const RowKernels &kernels = rowKernels();
    for (int r = 0; r < v; ++r) {
        const int y = fill.first + r;
        if (!rows.inside(y))
            continue;
        const Lightness k = lightness(1 - double(r) / v);
        if (QRgb *direct = plain ? rows.wholeRow(y) : nullptr) {
            kernels.sweepRow(direct, red, green, blue, n, k.offset, k.scale);
            rows.veilRow(y);
            continue;
        }
        if (plain) {
            kernels.sweepRow(row, red, green, blue, n, k.offset, k.scale);
        } else {
            for (std::size_t g = 0; g < count; ++g)
                row[g] = 0xFF000000u | applyLightness({red[g], green[g], blue[g]}, k);
        }
        rows.send(y, y);
    }
}

} // namespace

void drawBackground(const Frame &frame, const FrameInputs &in, const FillBoxes &fills,
                    const FillBox &fill, const HistogramVeil &veil, HueColumns &columns)
{
    FillRows rows(frame.image, in.strip.left(), in.columns(), frame.fullRowsFrom);
    // The histogram's veil goes into the rows as they are written.
    const int box = histogramBoxOf(in, fills, fill);
    if (box >= 0 && veil.box[box].highest <= fill.last)
        rows.veilFrom(veil.box[box]);
    switch (fill.kind) {
    case FillBox::Hue:
        return fillHue(rows, in, fill, columns);
    case FillBox::Saturation:
        return fillSaturation(rows, in, fill, columns);
    case FillBox::Value:
        return fillValue(rows, in, fill, columns);
    case FillBox::Strip:
        return; // drawn by drawStrip
    default:
        return fillChannel(rows, in, fill);
    }
}

} // namespace Detail
} // namespace VorlaQtGui
