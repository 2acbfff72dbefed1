// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The histogram's bars: a veil over the channel backgrounds. The bars are runs of columns with
// one top each; the fills veil their rows as they write them, and the boxes no fill took are
// veiled here, row by row over the runs whose bars reach the row.

#include "renderer_p.h"

#include "fillrows_p.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace VorlaQtGui {
namespace Detail {

namespace {

// The histogram's counts on the chosen scale, relative to the tallest, into scaled; empty when
// nothing shows.
void shares(const FrameInputs &in, std::vector<double> &scaled)
{
    const std::vector<double> &counts = in.histogram.counts;
    scaled.clear();
    if (counts.empty() || in.columns() <= 0)
        return;
    scaled.resize(counts.size());
    double tallest = 0.0;
    for (std::size_t b = 0; b < counts.size(); ++b) {
        const double c = counts[b] > 0 ? counts[b] : 0.0; // NaN too
        scaled[b] = in.histogram.logScale ? std::log1p(c) : c;
        if (scaled[b] > tallest)
            tallest = scaled[b];
    }
    if (!(tallest > 0) || !std::isfinite(tallest)) {
        scaled.clear();
        return;
    }
    for (double &v : scaled)
        v /= tallest;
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

// The bars over a box of the given rows, bottom its last: the runs in column order and the
// highest top. counted is scratch for the order by top.
void barRuns(const std::vector<double> &share, int n, int bottom, int rows, BoxVeil &bars,
             std::vector<int> &counted)
{
    std::vector<VeilRun> &runs = bars.runs;
    int highest = bottom + 1;
    const std::int64_t bins = std::int64_t(share.size());
    // Bin b covers the columns j with floor(j bins / (n - 1)) = b (the last one also j = n - 1),
    // that is from ceil(b (n - 1) / bins) on: first = q, kept as q bins + r = b (n - 1) + bins - 1
    // from bin to bin without a division.
    const std::int64_t step = n > 1 ? n - 1 : 0;
    const std::int64_t stepQuotient = step / bins;
    const std::int64_t stepRest = step % bins;
    std::int64_t q = (bins - 1) / bins; // bin 0
    std::int64_t r = (bins - 1) % bins;
    for (std::int64_t b = 0; b < bins; ++b) {
        const std::int64_t first = q;
        q += stepQuotient;
        r += stepRest;
        if (r >= bins) {
            r -= bins;
            ++q;
        }
        const std::int64_t end = n <= 1 ? (b == 0 ? n : 0) : b == bins - 1 ? n : q;
        const double s = share[std::size_t(b)];
        // round(s rows): s rows + 0.5 is positive, where truncation is the floor.
        const int barTop = bottom + 1 - int(s * rows + 0.5);
        if (barTop > bottom || first >= end)
            continue; // no bar (and no count: s is 0), or no column
        if (!runs.empty() && runs.back().end == int(first) && runs.back().top == barTop)
            runs.back().end = int(end);
        else
            runs.push_back({int(first), int(end), barTop});
        highest = std::min(highest, barTop);
    }
    bars.highest = runs.empty() ? INT_MAX : highest;
    // The order by top, counted: tops lie within highest .. bottom.
    bars.byTop.resize(runs.size());
    if (runs.empty())
        return;
    counted.assign(std::size_t(bottom - highest + 2), 0);
    for (const VeilRun &run : runs)
        ++counted[std::size_t(run.top - highest + 1)];
    for (std::size_t i = 1; i < counted.size(); ++i)
        counted[i] += counted[i - 1];
    for (std::size_t i = 0; i < runs.size(); ++i)
        bars.byTop[std::size_t(counted[std::size_t(runs[i].top - highest)]++)] = int(i);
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

void histogramVeil(const FrameInputs &in, HistogramVeil &veil)
{
    const int boxes = std::min(in.shownChannels(), int(std::size(veil.box)));
    if (veil.counts == in.histogram.counts && veil.logScale == in.histogram.logScale
        && veil.columns == in.columns() && veil.shown == boxes
        && std::equal(in.boxes, in.boxes + boxes, veil.boxes))
        return; // the bars of the last frame
    veil.counts = in.histogram.counts;
    veil.logScale = in.histogram.logScale;
    veil.columns = in.columns();
    veil.shown = boxes;
    std::copy(in.boxes, in.boxes + boxes, veil.boxes);
    for (BoxVeil &bars : veil.box) {
        bars.runs.clear();
        bars.byTop.clear();
        bars.highest = INT_MAX;
    }
    shares(in, veil.shares);
    const int n = in.columns();
    if (veil.shares.empty() || n <= 0)
        return;
    for (int c = 0; c < boxes; ++c) {
        const QRect &box = in.boxes[c];
        const int bottom = std::max(box.top(), box.bottom());
        const int rows = bottom - std::min(box.top(), box.bottom()) + 1;
        BoxVeil &bars = veil.box[c];
        // The bars of an earlier box of as many rows, moved down to this box's bottom.
        int same = 0;
        while (same < c && veil.rows[same] != rows)
            ++same;
        veil.rows[c] = rows;
        veil.bottom[c] = bottom;
        if (same < c) {
            const BoxVeil &earlier = veil.box[same];
            const int by = bottom - veil.bottom[same];
            bars.runs = earlier.runs;
            for (VeilRun &run : bars.runs)
                run.top += by;
            bars.byTop = earlier.byTop;
            bars.highest = earlier.runs.empty() ? INT_MAX : earlier.highest + by;
            continue;
        }
        barRuns(veil.shares, n, bottom, rows, bars, veil.counted);
    }
}

void drawHistogram(const Frame &frame, const FrameInputs &in, const FillBoxes &fills,
                   const HistogramVeil &veil)
{
    const int n = in.columns();
    if (in.histogram.counts.empty() || n <= 0)
        return;
    const int h = frame.image.height();
    const int w = frame.image.width();
    const int left = in.strip.left();
    // The fill columns inside the frame.
    const int from = std::max(left, 0) - left;
    const int to = std::min(left + n, w) - left;
    if (from >= to)
        return;
    uchar *bits = frame.image.bits();
    const qsizetype stride = frame.image.bytesPerLine();
    std::vector<VeilRun> inside;
    const int boxes = std::min(in.shownChannels(), int(std::size(veil.box)));
    for (int c = 0; c < boxes; ++c) {
        // Only a box with a background has bars (an HSV box without rows has none: the rows
        // between its bottom and top belong to other parts of the frame).
        bool filled = false;
        bool veiled = false;
        for (const FillBox &fill : fills) {
            filled = filled || boxOf(fill.kind) == c;
            veiled = veiled || histogramBoxOf(in, fills, fill) == c;
        }
        const BoxVeil &bars = veil.box[c];
        if (!filled || veiled || bars.runs.empty())
            continue; // no background, its fill has drawn the veil with its rows, or no bar
        inside.clear();
        for (const VeilRun &r : bars.runs) {
            const VeilRun clipped {std::max(r.first, from), std::min(r.end, to), r.top};
            if (clipped.first < clipped.end)
                inside.push_back(clipped);
        }
        const int bottom = std::max(in.boxes[c].top(), in.boxes[c].bottom());
        // Row by row, as the frame lies in memory; rows above every bar are left alone.
        for (int y = std::max(bars.highest, 0); y <= std::min(bottom, h - 1); ++y)
            veilRuns(reinterpret_cast<QRgb *>(bits + y * stride), left, inside, INT_MIN, y);
    }
}

} // namespace Detail
} // namespace VorlaQtGui
