// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The histogram's bars: a veil over the channel backgrounds, written straight into the frame's
// rows. A row of a box is veiled over the runs of columns whose bars reach it, four components
// at a time in one 32-bit word.

#include "renderer_p.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace VorlaQtGui {
namespace Detail {

namespace {

// Each component c: c + (255 - c) / 4 below 128, c - c / 4 from 128 on; the top byte stays
// opaque. Within one word: the components from 128 on are those with their top bit set, and
// neither sum nor difference leaves its byte.
inline std::uint32_t veil(std::uint32_t p)
{
    const std::uint32_t high = ((p >> 7) & 0x01010101u) * 0xFFu;
    const std::uint32_t quarter = (p >> 2) & 0x3F3F3F3Fu;
    const std::uint32_t rest = (~p >> 2) & 0x3F3F3F3Fu;
    return (((p & high) - (quarter & high)) + ((p & ~high) + (rest & ~high))) | 0xFF000000u;
}

} // namespace

void drawHistogram(const Frame &frame, const FrameInputs &in)
{
    const std::vector<double> &counts = in.histogram.counts;
    const int n = in.columns();
    if (counts.empty() || n <= 0)
        return;
    const int bins = int(counts.size());
    std::vector<double> scaled(counts.size());
    double tallest = 0.0;
    for (std::size_t b = 0; b < counts.size(); ++b) {
        const double c = counts[b] > 0 ? counts[b] : 0.0; // NaN too
        scaled[b] = in.histogram.logScale ? std::log1p(c) : c;
        if (scaled[b] > tallest)
            tallest = scaled[b];
    }
    if (!(tallest > 0) || !std::isfinite(tallest))
        return;

    // The runs of columns of one bin, clipped to the frame: bin b spans columns first .. end - 1.
    struct Run
    {
        int first;
        int end;
        double share; // of the box's rows
    };
    std::vector<Run> runs;
    const int w = frame.image.width();
    const int left = in.strip.left();
    const auto binOf = [n, bins](int j) {
        return n > 1 ? int(std::min<std::int64_t>(bins - 1, std::int64_t(j) * bins / (n - 1))) : 0;
    };
    for (int j = 0; j < n;) {
        const int b = binOf(j);
        int end = j + 1;
        while (end < n && binOf(end) == b)
            ++end;
        const int first = std::max(left + j, 0);
        const int last = std::min(left + end, w);
        if (first < last && scaled[std::size_t(b)] > 0)
            runs.push_back({first, last, scaled[std::size_t(b)] / tallest});
        j = end;
    }

    if (runs.empty())
        return;

    // Each column's bar top in the box, and one pass per row over the columns of all the runs:
    // the columns whose bars reach the row take the veil, the others keep their pixel. The pass
    // has no branch per run, so it goes several columns at a time.
    const int h = frame.image.height();
    uchar *bits = frame.image.bits();
    const qsizetype stride = frame.image.bytesPerLine();
    const int from = runs.front().first;
    const int to = runs.back().end;
    std::vector<int> columnTop(std::size_t(to - from));
    for (int c = 0; c < in.shownChannels(); ++c) {
        const QRect &box = in.boxes[c];
        const int top = std::min(box.top(), box.bottom());
        const int bottom = std::max(box.top(), box.bottom());
        const int rows = bottom - top + 1;
        // Columns of no run (zero counts, clipped) have no bar: their top lies below the box.
        std::fill(columnTop.begin(), columnTop.end(), bottom + 1);
        int highest = bottom + 1;
        for (const Run &run : runs) {
            const int barTop = bottom + 1 - int(std::floor(run.share * rows + 0.5));
            highest = std::min(highest, barTop);
            std::fill(columnTop.begin() + (run.first - from), columnTop.begin() + (run.end - from),
                      barTop);
        }
        const int *tops = columnTop.data();
        const int count = to - from;
        // Row by row, as the frame lies in memory; rows above every bar are left alone.
        for (int y = std::max({top, highest, 0}); y <= std::min(bottom, h - 1); ++y) {
            auto *line = reinterpret_cast<std::uint32_t *>(bits + y * stride) + from;
            for (int i = 0; i < count; ++i) {
                const std::uint32_t p = line[i];
                line[i] = tops[i] <= y ? veil(p) : p;
            }
        }
    }
}

} // namespace Detail
} // namespace VorlaQtGui
