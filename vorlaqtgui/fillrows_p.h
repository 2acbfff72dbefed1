// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_FILLROWS_P_H
#define VORLAQTGUI_FILLROWS_P_H

// Internal (not installed): how the renderer's fills write whole rows of the frame.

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
// The histogram's veil of one pixel: each component c becomes c + (255 - c) / 4 below 128 and
// c - c / 4 from 128 on; the top byte is opaque. Within one word: the components from 128 on are
// those with their top bit set, and neither sum nor difference leaves its byte.
inline QRgb veilPixel(QRgb p)
{
    const std::uint32_t high = ((p >> 7) & 0x01010101u) * 0xFFu;
    const std::uint32_t quarter = (p >> 2) & 0x3F3F3F3Fu;
    const std::uint32_t rest = (~p >> 2) & 0x3F3F3F3Fu;
    return (((p & high) - (quarter & high)) + ((p & ~high) + (rest & ~high))) | 0xFF000000u;
}

// Veils count pixels from p on.
inline void veilPixels(QRgb *p, int count)
{
    for (int i = 0; i < count; ++i)
        p[i] = veilPixel(p[i]);
}

// A stretch of the histogram's veil: the fill's columns first .. end - 1 (counted from its first
// column) are veiled from row top on down to the box's bottom.
struct VeilRun
{
    int first;
    int end;
    int top;
};

// Veils the pixels of row y that lie in the runs (in column order) whose tops are within
// from .. y; line[offset + j] is fill column j. Touching runs are veiled as one stretch.
inline void veilRuns(QRgb *line, int offset, const std::vector<VeilRun> &runs, int from, int y)
{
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
    { }

    // The fill's columns of the staging row; margins are white.
    QRgb *columns() { return staging.data() + left; }

    // Veils the rows sent from now on over the runs (in column order, kept by the caller), none
    // of them empty; no row above highest, the highest top.
    void veilFrom(const std::vector<VeilRun> &columnRuns, int highest)
    {
        runs = &columnRuns;
        veilTop = highest;
        veiled.assign(staging.size(), 0xFFFFFFFFu);
        // The runs by their tops, so that a sent row veils only the runs that begin on it.
        byTop.resize(columnRuns.size());
        for (std::size_t i = 0; i < byTop.size(); ++i)
            byTop[i] = &columnRuns[i];
        std::sort(byTop.begin(), byTop.end(),
                  [](const VeilRun *a, const VeilRun *b) { return a->top < b->top; });
    }

    // Sends the staging row to rows first .. last, clipped to the frame (with the veil, if any:
    // the veiled row is kept and grows by the runs that begin on each row).
    void send(int first, int last) const
    {
        const int from = std::max(first, 0);
        const int to = std::min(last, height - 1);
        std::size_t next = 0;
        bool started = false;
        for (int y = from; y <= to; ++y) {
            const QRgb *source = staging.data();
            if (runs && y >= veilTop) {
                if (!started) {
                    std::copy(staging.begin() + left, staging.begin() + left + n,
                              veiled.begin() + left);
                    started = true;
                }
                for (; next < byTop.size() && byTop[next]->top <= y; ++next) {
                    const VeilRun &r = *byTop[next];
                    for (int i = r.first; i < r.end; ++i)
                        veiled[std::size_t(left + i)] = veilPixel(staging[std::size_t(left + i)]);
                }
                source = veiled.data();
            }
            if (y >= full)
                copyRow(row(y), source, width);
            else
                copyRow(row(y) + left, source + left, n);
        }
    }

    // Veils the fill's columns of row y, written straight into the frame (see wholeRow), whose
    // bars begin on rows from .. y: all of them by default, only those beginning on row y for a
    // copy of the row above that is veiled already.
    void veilRow(int y, int from = INT_MIN) const
    {
        if (runs && y >= veilTop && inside(y))
            veilRuns(row(y), left, *runs, from, y);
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
    mutable std::vector<QRgb> veiled; // the staging row veiled for one row
    const std::vector<VeilRun> *runs = nullptr;
    std::vector<const VeilRun *> byTop;
    int veilTop = 0;
    void (*copyRow)(unsigned int *to, const unsigned int *from, int n);
};

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_FILLROWS_P_H
