// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_FILLROWS_P_H
#define VORLAQTGUI_FILLROWS_P_H

// Internal (not installed): how the renderer's fills write whole rows of the frame.

#include "renderer_p.h"
#include "rowkernels_p.h"

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VorlaQtGui {
namespace Detail {

// Writes the fills' rows into the frame. A fill composes one row of its columns (the strip's
// columns left .. left + n - 1) in a staging row and sends it to one or more rows of the frame.
// Rows from fullFrom on are sent across the frame's whole width, margins whited out, as whole
// rows; rows above (where the painter has drawn into the margins before the fills) get the fill's
// columns only. Rows are copied by the row kernels' copy, in stores aligned to the frame.

// Veils the pixels of row y that lie in the runs (in column order) whose tops are within
// from .. y (the row kernels' veil); line[offset + j] is fill column j. Touching runs are veiled
// as one stretch.
inline void veilRuns(QRgb *line, int offset, const std::vector<VeilRun> &runs, int from, int y)
{
    void (*const veilPixels)(unsigned int *pixels, int n) = rowKernels().veilRow;
    int start = 0;
    int end = 0;
    for (const VeilRun &r : runs) {
        if (r.top > y || r.top < from)
            continue;
        if (r.first != end) {
            veilPixels(line + (offset + start), end - start);
            start = r.first;
        }
        end = r.end;
    }
    veilPixels(line + (offset + start), end - start);
}

class FillRows
{
public:
    FillRows(QImage &image, int firstColumn, int columnCount, int fullFrom)
        : bits(image.bits())
        , stride(std::size_t(image.bytesPerLine()))
        , width(image.width())
        , height(image.height())
        , left(firstColumn)
        , n(columnCount)
        , full(fullFrom)
        , staging(std::size_t(image.width()), 0xFFFFFFFFu)
        , copyRow(rowKernels().copyRow)
        , veilKernel(rowKernels().veilRow)
    { }

    // The fill's columns of the staging row; margins are white.
    QRgb *columns() { return staging.data() + left; }

    // Veils the rows sent from now on over the bars (kept by the caller), none of them empty.
    void veilFrom(const BoxVeil &boxBars)
    {
        bars = &boxBars;
        spans.clear();
        spansOf = 0;
        lastRow = INT_MIN;
    }

    // Sends the staging row to rows first .. last, clipped to the frame. With the veil, the
    // staging row is veiled in place as the rows go down, by the runs that begin on each row: a
    // fill writes it anew before each send.
    void send(int first, int last)
    {
        const int from = std::max(first, 0);
        const int to = std::min(last, height - 1);
        std::size_t next = 0;
        for (int y = from; y <= to; ++y) {
            if (bars) {
                for (; next < bars->byTop.size() && runAt(next).top <= y; ++next) {
                    const VeilRun &r = runAt(next);
                    veilKernel(staging.data() + left + r.first, r.end - r.first);
                }
            }
            if (y >= full)
                copyRow(row(y), staging.data(), width);
            else
                copyRow(row(y) + left, staging.data() + left, n);
        }
    }

    // Veils the fill's columns of row y, written straight into the frame (see wholeRow), whose
    // bars begin on rows from .. y: all of them by default, only those beginning on row y for a
    // copy of the row above that is veiled already.
    void veilRow(int y, int from = INT_MIN)
    {
        if (!bars || y < bars->highest || !inside(y))
            return;
        QRgb *line = row(y) + left;
        const std::size_t count = bars->byTop.size();
        if (from > INT_MIN) {
            // The few runs that begin on from .. y, one by one: past the stretches' runs when
            // those end above from.
            for (std::size_t i = from > lastRow ? spansOf : 0; i < count && runAt(i).top <= y;
                 ++i) {
                const VeilRun &r = runAt(i);
                if (r.top >= from)
                    veilKernel(line + r.first, r.end - r.first);
            }
            return;
        }
        // Every run that reaches row y: the stretches they make grow only by the runs whose bars
        // begin on a row, so they are kept from one row to the next (a row above the last one
        // starts them again).
        if (y < lastRow) {
            spans.clear();
            spansOf = 0;
        }
        lastRow = y;
        for (; spansOf < count && runAt(spansOf).top <= y; ++spansOf)
            addSpan(runAt(spansOf));
        for (const VeilRun &span : spans)
            veilKernel(line + span.first, span.end - span.first);
    }

    // Adds a run to the stretches (sorted by column, none touching another).
    void addSpan(const VeilRun &r)
    {
        std::size_t i = 0;
        while (i < spans.size() && spans[i].first < r.first)
            ++i;
        if (i > 0 && spans[i - 1].end == r.first) {
            spans[i - 1].end = r.end;
            --i;
        } else {
            spans.insert(spans.begin() + std::ptrdiff_t(i), r);
        }
        if (i + 1 < spans.size() && spans[i].end == spans[i + 1].first) {
            spans[i].end = spans[i + 1].end;
            spans.erase(spans.begin() + std::ptrdiff_t(i) + 1);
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
    void copyWholeRow(int from, int to) const { copyRow(row(to), row(from), width); }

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
    // The i-th run by top.
    const VeilRun &runAt(std::size_t i) const { return bars->runs[std::size_t(bars->byTop[i])]; }

    const BoxVeil *bars = nullptr;
    std::vector<VeilRun> spans; // the first spansOf runs by top, touching ones merged
    std::size_t spansOf = 0;
    int lastRow = INT_MIN; // the last row veiled whole
    void (*copyRow)(unsigned int *to, const unsigned int *from, int n);
    void (*veilKernel)(unsigned int *pixels, int n);
};

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_FILLROWS_P_H
