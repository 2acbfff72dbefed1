// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "colortable.h"

#include "colormapeval_p.h"

#include <QtGlobal>

#include <algorithm>

namespace VorlaQtGui {

namespace {

// Pixels of the dense sampling.
const int denseSize = 65536;

} // namespace

std::vector<ColorRgba> colorTable(const Gradient &gradient, int n, bool alpha)
{
    if (n < 1)
        return {};
    std::vector<unsigned int> dense(denseSize);
    gradient.fillGradient(dense.data(), denseSize, nullptr, alpha);
    std::vector<ColorRgba> table;
    table.reserve(std::size_t(n));
    if (n == 1) {
        table.push_back(ColorRgba::fromArgb(dense[0]));
        return table;
    }
    // Entry i is at position i / (n - 1), nearest to pixel round(i * denseSize / (n - 1)), in whole
    // numbers (halves round up); position 1 would be pixel denseSize, the first again.
    const qint64 steps = n - 1;
    for (qint64 i = 0; i < n; ++i) {
        const qint64 pixel = (2 * i * denseSize + steps) / (2 * steps);
        table.push_back(
            ColorRgba::fromArgb(dense[std::size_t(std::min<qint64>(pixel, denseSize - 1))]));
    }
    return table;
}

std::vector<ColorRgba> unroundedColorTable(const Gradient &gradient, int n, bool alpha)
{
    return Detail::fitColors(gradient, n, alpha);
}

std::vector<ColorRgba> colorTable(const ColorMap &map, int n)
{
    std::vector<ColorRgba> out;
    if (n < 1)
        return out;
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        out.push_back(map.colorAt(n > 1 ? double(i) / (n - 1) : 0.0));
    return out;
}

} // namespace VorlaQtGui
