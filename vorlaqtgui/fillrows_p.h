// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_FILLROWS_P_H
#define VORLAQTGUI_FILLROWS_P_H

// Internal (not installed): how the renderer's fills write whole rows of the frame.

#include "rowkernels_p.h"

#include <QImage>
#include <QRgb>

#include <algorithm>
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

// Veils the pixels of row y whose column's bar top (tops, one per pixel) is at or above y. One
// pass without branches, several columns at a time.
inline void veilColumns(QRgb *to, const QRgb *from, const int *tops, int n, int y)
{
    for (int i = 0; i < n; ++i) {
        const QRgb p = from[i];
        to[i] = tops[i] <= y ? veilPixel(p) : p;
    }
}
inline void veilColumns(QRgb *row, const int *tops, int n, int y)
{
    veilColumns(row, row, tops, n, y);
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

    // Veils the rows sent from now on: column i of the fill from row tops[i] on (n entries,
    // kept by the caller), no row above highest.
    void veilFrom(const int *columnTops, int highest)
    {
        tops = columnTops;
        veilTop = highest;
        veiled.assign(staging.size(), 0xFFFFFFFFu);
        // The columns by their bar tops, so that a sent row veils only the columns whose bars
        // begin on it.
        byTop.resize(std::size_t(n));
        for (int i = 0; i < n; ++i)
            byTop[std::size_t(i)] = i;
        std::sort(byTop.begin(), byTop.end(),
                  [columnTops](int a, int b) { return columnTops[a] < columnTops[b]; });
    }

    // Sends the staging row to rows first .. last, clipped to the frame (with the veil, if any:
    // the veiled row is kept and grows by the columns whose bars begin on each row).
    void send(int first, int last) const
    {
        const int from = std::max(first, 0);
        const int to = std::min(last, height - 1);
        std::size_t next = 0;
        bool started = false;
        for (int y = from; y <= to; ++y) {
            const QRgb *source = staging.data();
            if (tops && y >= veilTop) {
                if (!started) {
                    std::copy(staging.begin() + left, staging.begin() + left + n,
                              veiled.begin() + left);
                    started = true;
                }
                for (; next < byTop.size() && tops[byTop[next]] <= y; ++next) {
                    const std::size_t x = std::size_t(left + byTop[next]);
                    veiled[x] = veilPixel(staging[x]);
                }
                source = veiled.data();
            }
            if (y >= full)
                copyRow(row(y), source, width);
            else
                copyRow(row(y) + left, source + left, n);
        }
    }

    // Veils the fill's columns of row y, written straight into the frame (see wholeRow).
    void veilRow(int y) const
    {
        if (tops && y >= veilTop && inside(y))
            veilColumns(row(y) + left, tops, n, y);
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
    const int *tops = nullptr;
    std::vector<int> byTop;
    int veilTop = 0;
    void (*copyRow)(unsigned int *to, const unsigned int *from, int n);
};

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_FILLROWS_P_H
