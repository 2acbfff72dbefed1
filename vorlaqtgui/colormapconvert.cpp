// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// Tables and gradients turned into colour maps: as few straight RGB segments as keep every entry
// within a tolerance.

#include "colormap.h"

#include "colormap_p.h"
#include "colormapeval_p.h"
#include "gradient.h"
#include "numbers_p.h"

#include <algorithm>
#include <cmath>

namespace VorlaQtGui {

namespace Detail {

ColorMap straightPieces(const std::vector<ColorRgba> &colors, bool alpha, double tolerance)
{
    const int n = int(colors.size());
    if (n == 0)
        return ColorMap();
    const auto value = [&colors, alpha](int i, int k) {
        return k == 3 && !alpha ? 1.0 : component(colors[std::size_t(i)], k);
    };
    const auto color = [&](int i) {
        return ColorRgba {value(i, 0), value(i, 1), value(i, 2), value(i, 3)};
    };
    if (n == 1)
        return ColorMap::fromPoints({0.0}, {color(0)}, ColorMap::Space::Rgb);
    // Greedy: from each kept entry, the farthest entry that a straight piece can reach with
    // every entry between within tolerance. A piece that ends on a kept entry holds its value
    // there exactly.
    const double tol = std::max(tolerance, 0.0) + 1e-12;
    std::vector<double> positions {0.0};
    std::vector<ColorRgba> kept {color(0)};
    int start = 0;
    while (start < n - 1) {
        int best = start + 1;
        for (int end = start + 2; end < n; ++end) {
            bool ok = true;
            for (int i = start + 1; i < end && ok; ++i) {
                const double w = double(i - start) / (end - start);
                for (int k = 0; k < 4 && ok; ++k) {
                    const double v = value(start, k) + (value(end, k) - value(start, k)) * w;
                    ok = std::fabs(v - value(i, k)) <= tol;
                }
            }
            if (!ok)
                break;
            best = end;
        }
        positions.push_back(double(best) / (n - 1));
        kept.push_back(color(best));
        start = best;
    }
    return ColorMap::fromPoints(positions, kept, ColorMap::Space::Rgb);
}

} // namespace Detail

ColorMap colorMapFromTable(const std::vector<ColorRgba> &table, bool alpha, double tolerance)
{
    return Detail::straightPieces(table, alpha, tolerance);
}

ColorMap colorMapFromGradient(const Gradient &gradient, int n, bool alpha, double tolerance)
{
    return Detail::straightPieces(Detail::fitColors(gradient, n, alpha), alpha, tolerance);
}

Gradient gradientFromSteps(const std::vector<ColorRgba> &colors, bool alpha)
{
    using Coord = Spline::Coord;
    using Detail::clamp01;
    using Detail::component;
    Gradient g;
    const int n = int(colors.size());
    if (n == 0)
        return g;
    // The curve value whose rasterised component (255.99 y, truncated) is the nearest whole
    // component of c.
    const auto level = [](double c) { return (std::floor(255 * clamp01(c) + 0.5) + 0.5) / 255.99; };
    const double shift = 2e-5;
    for (int k = 0; k < (alpha ? 4 : 3); ++k) {
        std::vector<Spline::Coord> &nodes = g.channels[k].nodes;
        const auto value = [&](int i) { return level(component(colors[std::size_t(i)], k)); };
        nodes.push_back(Coord {0, value(0)});
        nodes.push_back(Coord {0, value(0)});
        for (int i = 1; i < n; ++i) {
            if (value(i) == value(i - 1))
                continue;
            const double x = double(i) / n - shift;
            nodes.push_back(Coord {x, value(i - 1)});
            nodes.push_back(Coord {x, value(i - 1)});
            nodes.push_back(Coord {x, value(i)});
            nodes.push_back(Coord {x, value(i)});
        }
        nodes.push_back(Coord {1, value(n - 1)});
        nodes.push_back(Coord {1, value(n - 1)});
    }
    if (!alpha)
        g.channels[3].nodes.push_back(Coord {0, 1});
    return g;
}

} // namespace VorlaQtGui
