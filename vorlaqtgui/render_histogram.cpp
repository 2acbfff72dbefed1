// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The histogram's bars: a veil over the channel backgrounds, written straight into the frame's
// rows. A row of a box is veiled over the runs of columns whose bars reach it, four components
// at a time in one 32-bit word.

#include "renderer_p.h"

#include "fillrows_p.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace VorlaQtGui {
namespace Detail {

namespace {

// The histogram's counts on the chosen scale, relative to the tallest; empty when nothing shows.
std::vector<double> shares(const FrameInputs &in)
{
    const std::vector<double> &counts = in.histogram.counts;
    if (counts.empty() || in.columns() <= 0)
        return {};
    std::vector<double> scaled(counts.size());
    double tallest = 0.0;
    for (std::size_t b = 0; b < counts.size(); ++b) {
        const double c = counts[b] > 0 ? counts[b] : 0.0; // NaN too
        scaled[b] = in.histogram.logScale ? std::log1p(c) : c;
        if (scaled[b] > tallest)
            tallest = scaled[b];
    }
    if (!(tallest > 0) || !std::isfinite(tallest))
        return {};
    for (double &v : scaled)
        v /= tallest;
    return scaled;
}

int boxOf(FillBox::Kind kind)
{
    switch (kind) {
    case FillBox::Red:
    case FillBox::Hue:
        return 0;
    case FillBox::Green:
    case FillBox::Saturation:
        return 1;
    case FillBox::Blue:
    case FillBox::Value:
        return 2;
    case FillBox::Alpha:
        return 3;
    default:
        return -1;
    }
}

} // namespace

int histogramBoxOf(const FrameInputs &in, const FillBoxes &fills, const FillBox &fill)
{
    const int c = boxOf(fill.kind);
    if (c < 0 || c >= in.shownChannels() || in.histogram.counts.empty())
        return -1;
    // A fill that shares rows with another would have its veil drawn over by it (or over the
    // other's pixels); such boxes take the veil after all fills.
    for (const FillBox &other : fills) {
        if (&other != &fill && other.first <= fill.last && fill.first <= other.last)
            return -1;
    }
    return c;
}

int histogramTops(const FrameInputs &in, int c, std::vector<int> &tops)
{
    const int n = in.columns();
    const QRect &box = in.boxes[c];
    const int top = std::min(box.top(), box.bottom());
    const int bottom = std::max(box.top(), box.bottom());
    const int rows = bottom - top + 1;
    tops.assign(std::size_t(std::max(n, 0)), bottom + 1);
    const std::vector<double> share = shares(in);
    if (share.empty())
        return bottom + 1;
    const int bins = int(share.size());
    int highest = bottom + 1;
    // Bin b covers the columns j with floor(j bins / (n - 1)) = b (the last one also j = n - 1).
    for (int j = 0; j < n; ++j) {
        const int b
            = n > 1 ? int(std::min<std::int64_t>(bins - 1, std::int64_t(j) * bins / (n - 1))) : 0;
        const double s = share[std::size_t(b)];
        if (s > 0) {
            tops[std::size_t(j)] = bottom + 1 - int(std::floor(s * rows + 0.5));
            highest = std::min(highest, tops[std::size_t(j)]);
        }
    }
    return highest;
}

void drawHistogram(const Frame &frame, const FrameInputs &in, const FillBoxes &fills)
{
    const int n = in.columns();
    if (in.histogram.counts.empty() || n <= 0)
        return;
    const int h = frame.image.height();
    const int w = frame.image.width();
    const int left = in.strip.left();
    const int from = std::max(left, 0);
    const int to = std::min(left + n, w);
    if (from >= to)
        return;
    uchar *bits = frame.image.bits();
    const qsizetype stride = frame.image.bytesPerLine();
    std::vector<int> tops;
    for (int c = 0; c < in.shownChannels(); ++c) {
        bool veiled = false;
        for (const FillBox &fill : fills)
            veiled = veiled || histogramBoxOf(in, fills, fill) == c;
        if (veiled)
            continue; // its fill has drawn the veil with its rows
        const int highest = histogramTops(in, c, tops);
        const int bottom = std::max(in.boxes[c].top(), in.boxes[c].bottom());
        const int *columnTop = tops.data() + (from - left);
        // Row by row, as the frame lies in memory; rows above every bar are left alone.
        for (int y = std::max(highest, 0); y <= std::min(bottom, h - 1); ++y)
            veilColumns(reinterpret_cast<QRgb *>(bits + y * stride) + from, columnTop, to - from,
                        y);
    }
}

} // namespace Detail
} // namespace VorlaQtGui
