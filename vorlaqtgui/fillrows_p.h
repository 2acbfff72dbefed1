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
#include <vector>

namespace VorlaQtGui {
namespace Detail {

// Writes the fills' rows into the frame. A fill composes one row of its columns (the strip's
// columns left .. left + n - 1) in a staging row and sends it to one or more rows of the frame.
// Rows from fullFrom on are sent across the frame's whole width, margins whited out, as whole
// rows; rows above (where the painter has drawn into the margins before the fills) get the fill's
// columns only. Rows are copied by the row kernels' copy, in stores aligned to the frame.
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

    // Sends the staging row to rows first .. last, clipped to the frame.
    void send(int first, int last) const
    {
        const int from = std::max(first, 0);
        const int to = std::min(last, height - 1);
        for (int y = from; y <= to; ++y) {
            if (y >= full)
                copyRow(row(y), staging.data(), width);
            else
                copyRow(row(y) + left, staging.data() + left, n);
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
    void (*copyRow)(unsigned int *to, const unsigned int *from, int n);
};

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_FILLROWS_P_H
