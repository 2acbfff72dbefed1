// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "colortable.h"

#include "colortable_p.h"

#include <QtGlobal>

#include <algorithm>

namespace VorlaQtGui {

namespace {

// Pixels of the dense sampling.
const int denseSize = 65536;

} // namespace

namespace Detail {

std::vector<unsigned int> pixelTable(const Gradient &gradient, int n, bool alpha)
{
    if (n < 1)
        return {};
    std::vector<unsigned int> dense(denseSize);
    gradient.fillGradient(dense.data(), denseSize, nullptr, alpha);
    std::vector<unsigned int> table(static_cast<std::size_t>(n));
    if (n == 1) {
        table[0] = dense[0];
        return table;
    }
    // Entry i is at position i / (n - 1), nearest to pixel round(i * denseSize / (n - 1)), in whole
    // numbers (halves round up); position 1 would be pixel denseSize, the first again.
    const qint64 steps = n - 1;
    for (qint64 i = 0; i < n; ++i) {
        const qint64 pixel = (2 * i * denseSize + steps) / (2 * steps);
        table[std::size_t(i)] = dense[std::size_t(std::min<qint64>(pixel, denseSize - 1))];
    }
    return table;
}

} // namespace Detail

std::vector<ColorRgba> colorTable(const Gradient &gradient, int n, bool alpha)
{
    const std::vector<unsigned int> pixels = Detail::pixelTable(gradient, n, alpha);
    std::vector<ColorRgba> table;
    table.reserve(pixels.size());
    for (const unsigned int p : pixels)
        table.push_back(ColorRgba::fromArgb(p));
    return table;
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
