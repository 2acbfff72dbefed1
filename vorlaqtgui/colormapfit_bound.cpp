// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// What any HSV fit of a sampled map needs at least: each channel's range at every entry, and the
// least straight pieces through those ranges.

#include "colormapfit_p.h"

#include "colormap_p.h"
#include "colorspace_p.h"
#include "numbers_p.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace VorlaQtGui {

namespace Detail {

namespace {

// A convex polygon of the plane (here of the lines y = a + b (x - x0) as points (a, b)) cut by
// the half-plane p a + q b <= r, loosened by a hair so that rounding keeps a polygon of no area
// (lines through bounds of no width).
using Point = std::pair<double, double>;

void cutPolygon(std::vector<Point> &poly, double p, double q, double r, std::vector<Point> &out)
{
    out.clear();
    const double slack = 1e-12 * (1 + std::fabs(r));
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point &u = poly[i], &v = poly[(i + 1) % n];
        const double fu = p * u.first + q * u.second - r - slack;
        const double fv = p * v.first + q * v.second - r - slack;
        if (fu <= 0)
            out.push_back(u);
        if ((fu < 0 && fv > 0) || (fu > 0 && fv < 0)) {
            const double t = fu / (fu - fv);
            out.push_back(
                {u.first + t * (v.first - u.first), u.second + t * (v.second - u.second)});
        }
    }
    poly.swap(out);
}

} // namespace

int leastStraightPieces(const std::vector<double> &positions, const std::vector<double> &lo,
                        const std::vector<double> &hi)
{
    // Greedy: each piece reaches as many entries as one straight line can pass through, the
    // lines through entries a..b being a convex polygon of (value at a, slope), cut by two
    // half-planes per entry. This is least: the entries of any piece of another solution, cut to
    // those after the pieces before it, are passed through by that piece too, so the k-th greedy
    // piece ends at or after the k-th piece of any solution (by induction on k).
    const int n = int(std::min(positions.size(), std::min(lo.size(), hi.size())));
    if (n == 0)
        return 0;
    double step = 1;
    for (int i = 1; i < n; ++i)
        step = std::min(step, positions[std::size_t(i)] - positions[std::size_t(i - 1)]);
    double span = 1e-9;
    for (int i = 0; i < n; ++i)
        span = std::max(span, hi[std::size_t(i)] - lo[std::size_t(i)]);
    double top = 0, bottom = 0;
    for (int i = 0; i < n; ++i) {
        top = std::max(top, hi[std::size_t(i)]);
        bottom = std::min(bottom, lo[std::size_t(i)]);
    }
    // A line through two entries' bounds a step or more apart has a slope of at most this.
    const double steepest = 2 * (top - bottom + 1) / std::max(step, 1e-12);
    int pieces = 0;
    std::vector<Point> poly, scratch;
    int a = 0;
    while (a < n) {
        ++pieces;
        const double x0 = positions[std::size_t(a)];
        poly = {{lo[std::size_t(a)], -steepest},
                {hi[std::size_t(a)], -steepest},
                {hi[std::size_t(a)], steepest},
                {lo[std::size_t(a)], steepest}};
        int b = a + 1;
        for (; b < n; ++b) {
            const double d = positions[std::size_t(b)] - x0;
            cutPolygon(poly, 1, d, hi[std::size_t(b)], scratch);
            if (!poly.empty())
                cutPolygon(poly, -1, -d, -lo[std::size_t(b)], scratch);
            if (poly.empty())
                break;
        }
        a = b;
    }
    return pieces;
}

HsvChannelRanges hsvChannelRanges(const std::vector<ColorRgba> &samples, double tolerance)
{
    HsvChannelRanges out;
    const std::size_t n = samples.size();
    for (int k = 0; k < 3; ++k) {
        out.lo[k].assign(n, 0.0);
        out.hi[k].assign(n, 1.0);
    }
    tolerance = std::max(tolerance, 0.0);
    // Lightness from the largest and smallest component M and m (the inverse of hue_p.h's model:
    // up to one half, M = 2l (128 + 127 s) and m = 256 l (1 - s); above, M = 510 l - 255 + (2 -
    // 2l)(128 + 127 s) and m = 510 l - 255 + (2 - 2l) 128 (1 - s)): linear in (M, m) on either
    // side of one half, increasing in both, the same for every hue.
    const auto lightnessOf = [](double mx, double mn) {
        const double below = mn / 256 + (mx - mn) / 510;
        return below <= 0.5 ? below : (mn + 256 * (mx - mn) / 510 - 1) / 254;
    };
    std::vector<Point> poly, scratch;
    for (std::size_t i = 0; i < n; ++i) {
        double clo[3], chi[3];
        for (int k = 0; k < 3; ++k)
            componentBounds(clamp01(component(samples[i], k)), tolerance, 255.0, clo[k], chi[k]);
        // Every colour of the entry's room has its largest component in [Mlo, Mhi] and its
        // smallest in [mlo, mhi].
        const double Mlo = std::max({clo[0], clo[1], clo[2]});
        const double Mhi = std::max({chi[0], chi[1], chi[2]});
        const double mlo = std::min({clo[0], clo[1], clo[2]});
        const double mhi = std::min({chi[0], chi[1], chi[2]});
        out.lo[2][i] = clamp01(lightnessOf(Mlo, mlo));
        out.hi[2][i] = clamp01(lightnessOf(Mhi, mhi));

        // Saturation: (M - m) / (510 l) up to one half, (M - m) / (510 (1 - l)) above; on either
        // side a ratio of functions linear in (M, m), whose extremes over a convex polygon lie at
        // its corners. The polygon: the rectangle of (M, m) with m <= M, cut at l = 1/2 (the line
        // 256 M + 254 m = 65280). Where it reaches black or white any saturation serves.
        double slo = 1, shi = 0;
        bool anySaturation = false;
        for (int side = 0; side < 2 && !anySaturation; ++side) {
            poly = {{Mlo, mlo}, {Mhi, mlo}, {Mhi, mhi}, {Mlo, mhi}};
            cutPolygon(poly, -1, 1, 0, scratch); // m <= M
            if (side == 0)
                cutPolygon(poly, 256, 254, 65280, scratch);
            else
                cutPolygon(poly, -256, -254, -65280, scratch);
            for (const Point &c : poly) {
                const double mx = c.first, mn = std::min(c.second, c.first);
                const double l = lightnessOf(mx, mn);
                const double den = 510 * (side == 0 ? l : 1 - l);
                if (den <= 1e-9) {
                    anySaturation = true;
                    break;
                }
                const double s = clamp01((mx - mn) / den);
                slo = std::min(slo, s);
                shi = std::max(shi, s);
            }
        }
        if (!anySaturation && slo <= shi) {
            out.lo[1][i] = slo;
            out.hi[1][i] = shi;
        }

        // Hue: any where the room holds a grey. Else the room, seen along the grey axis, is a
        // convex set beside it, spanning less than half a turn, and the hue (that of rgbToHsv,
        // which the model keeps) less than one half. Within each order of the components the hue
        // is a ratio of linear functions, so its extremes lie at corners of the room cut by the
        // planes of equal components; every such corner has coordinates among the six bounds.
        // The hues of those points in the room, and the largest gap between them (more than one
        // half) is what the room leaves out.
        if (Mlo <= mhi)
            continue;
        const double values[6] = {clo[0], chi[0], clo[1], chi[1], clo[2], chi[2]};
        std::vector<double> hues;
        for (const double r : values) {
            if (r < clo[0] || r > chi[0])
                continue;
            for (const double g : values) {
                if (g < clo[1] || g > chi[1])
                    continue;
                for (const double b : values) {
                    if (b < clo[2] || b > chi[2])
                        continue;
                    hues.push_back(rgbToHsv(Vec3 {{r, g, b}})[0]);
                }
            }
        }
        std::sort(hues.begin(), hues.end());
        // The gap through red, from the last hue round to the first.
        const double through = hues.front() + 1 - hues.back();
        double widest = 0;
        for (std::size_t j = 1; j < hues.size(); ++j)
            widest = std::max(widest, hues[j] - hues[j - 1]);
        // A range through red holds hues near 0 and near 1 alike: left as the whole range.
        if (through >= widest && hues.front() > 0) {
            out.lo[0][i] = hues.front();
            out.hi[0][i] = hues.back();
        }
    }
    return out;
}

HsvNodeBound hsvNodeLowerBound(const std::vector<ColorRgba> &samples, double tolerance)
{
    HsvNodeBound bound;
    const int n = int(samples.size());
    if (n < 2)
        return bound;
    const std::vector<double> positions = entryPositions(n);
    const HsvChannelRanges ranges = hsvChannelRanges(samples, tolerance);
    for (int k = 0; k < 3; ++k) {
        bound.pieces[k] = leastStraightPieces(positions, ranges.lo[k], ranges.hi[k]);
        // A curve of straight segments: one node more than its pieces, or one node for a
        // constant.
        const double highestLo = *std::max_element(ranges.lo[k].begin(), ranges.lo[k].end());
        const double lowestHi = *std::min_element(ranges.hi[k].begin(), ranges.hi[k].end());
        bound.straight[k] = highestLo <= lowestHi ? 1 : bound.pieces[k] + 1;
        // A curve of c nodes has c segments round its period (one of them may be of no width),
        // each drawn as at most eight straight pieces: c >= pieces / 8.
        bound.nodes[k] = std::max(1, (bound.pieces[k] + 7) / 8);
        bound.total += bound.nodes[k];
    }
    return bound;
}

} // namespace Detail

} // namespace VorlaQtGui
