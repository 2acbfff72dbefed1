// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The gradient's curves as the fit and the conversion to colour maps see them: values at any
// position, in the limit of many entries of Spline::generateSpline.

#include "colormapeval_p.h"

#include "gradient.h"
#include "hue_p.h"
#include "numbers_p.h"

#include <algorithm>
#include <cmath>

namespace VorlaQtGui {
namespace Detail {

using Coord = Spline::Coord;

// Hermite basis h00, h01, h10, h11 at t = k / 8, as Spline::generateSpline uses it.
struct HermiteBasis
{
    double h[9][4];
    const double *operator[](int k) const { return h[k]; }
};

const HermiteBasis &hermiteBasis()
{
    static const HermiteBasis basis = [] {
        HermiteBasis b;
        for (int k = 0; k <= 8; ++k) {
            const double t = k * 0.125;
            const double t2 = t * t;
            const double t3 = t2 * t;
            b.h[k][0] = 2 * t3 - 3 * t2 + 1;
            b.h[k][1] = 3 * t2 - 2 * t3;
            b.h[k][2] = t3 - 2 * t2 + t;
            b.h[k][3] = t3 - t2;
        }
        return b;
    }();
    return basis;
}

// The pieces of a curve of two or more nodes, in order along the period [x0, x0 + 1].
void buildPieces(const std::vector<Coord> &nodes, std::vector<Piece> &out, int first, int last)
{
    out.clear();
    const int c = int(nodes.size());
    const HermiteBasis &basis = hermiteBasis();
    const auto x = [&nodes, c](int j) {
        if (j < 0)
            return nodes[std::size_t(j + c)].x - 1;
        if (j >= c)
            return nodes[std::size_t(j - c)].x + 1;
        return nodes[std::size_t(j)].x;
    };
    if (last < 0 || last > c)
        last = c;
    for (int i = std::max(first, 0); i < last; ++i) {
        const double px = x(i), qx = x(i + 1);
        const double ax = px - x(i - 1), bx = x(i + 2) - qx;
        const double d = std::fabs(qx - px);
        const double tension = d < 0.15 ? (d / 0.15) * 0.45 : 0.45;
        const int node[4] = {(i - 1 + c) % c, i, (i + 1) % c, (i + 2) % c};
        double prevX = 0, prevC[4] = {0, 0, 0, 0};
        for (int k = 0; k <= 8; ++k) {
            const double *h = basis[k];
            const double xk = px * h[0] + qx * h[1] + (ax * h[2] + bx * h[3]) * tension;
            // v = P.y h00 + Q.y h01 + ((P.y - B.y) h10 + (A.y - Q.y) h11) T
            const double ck[4]
                = {-tension * h[2], h[0] + tension * h[2], h[1] - tension * h[3], tension * h[3]};
            if (k > 0 && xk > prevX) {
                Piece p;
                p.x0 = prevX;
                p.x1 = xk;
                for (int m = 0; m < 4; ++m) {
                    p.node[m] = node[m];
                    p.c0[m] = prevC[m];
                    p.c1[m] = ck[m];
                }
                out.push_back(p);
            }
            prevX = xk;
            std::copy(ck, ck + 4, prevC);
        }
    }
}

// The hits of positions in [0, 1] on the pieces of a curve whose first node lies at x0.
void locate(const std::vector<Piece> &pieces, double x0, const double *positions, int n,
            std::vector<Hit> &out)
{
    out.resize(std::size_t(n));
    const double end = x0 + 1;
    const int count = int(pieces.size());
    // Positions come in order, so the piece only moves on, except where a position before the
    // first node wraps round to the end of the period.
    int piece = 0;
    double previous = -1e300;
    for (int i = 0; i < n; ++i) {
        double q = positions[i];
        if (q < x0)
            q += 1;
        if (q < previous)
            piece = 0;
        previous = q;
        if (q >= end) {
            piece = count - 1;
        } else {
            // The last piece that starts at or before q.
            while (piece + 1 < count && pieces[std::size_t(piece + 1)].x0 <= q)
                ++piece;
        }
        const Piece &p = pieces[std::size_t(piece)];
        const double w = (q - p.x0) / (p.x1 - p.x0);
        out[std::size_t(i)] = Hit {piece, clamp01(w)};
    }
}

PieceEnds pieceEnds(const Piece &p, const double *y)
{
    double v0 = 0, v1 = 0;
    for (int m = 0; m < 4; ++m) {
        v0 += p.c0[m] * y[p.node[m]];
        v1 += p.c1[m] * y[p.node[m]];
    }
    return PieceEnds {clamp01(v0), clamp01(v1)};
}

double pieceValue(const PieceEnds &ends, const Hit &h)
{
    return (1 - h.w) * ends.v0 + h.w * ends.v1;
}

double pieceValue(const Piece &p, const Hit &h, const double *y)
{
    return pieceValue(pieceEnds(p, y), h);
}

// The continuous components (0 to 255.99 in RGB mode, 0 to 255 in HSV mode, before truncation)
// of a gradient's channels 0 to 2 at the positions.
std::vector<Vec3> continuousComponents(const Gradient &gradient,
                                       const std::vector<double> &positions)
{
    const int n = int(positions.size());
    std::vector<double> s[3];
    for (int k = 0; k < 3; ++k) {
        s[k].resize(std::size_t(n));
        evaluateCurve(gradient.channels[k], positions.data(), n, s[k].data());
    }
    std::vector<Vec3> out(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        if (gradient.isHsv) {
            const HueChroma c = lightnessHsvComponents(s[0][i], s[1][i], s[2][i]);
            out[i] = Vec3 {{c.r, c.g, c.b}};
        } else {
            out[i] = Vec3 {{255.99 * s[0][i], 255.99 * s[1][i], 255.99 * s[2][i]}};
        }
    }
    return out;
}

void evaluateCurve(const Spline &curve, const double *positions, int n, double *out)
{
    const std::vector<Coord> &nodes = curve.nodes;
    if (nodes.size() < 2) {
        const double v = nodes.empty() ? 0.0 : nodes[0].y;
        std::fill(out, out + n, v);
        return;
    }
    std::vector<Piece> pieces;
    buildPieces(nodes, pieces);
    if (pieces.empty()) {
        // Every node at one place: the curve is the last node's value.
        std::fill(out, out + n, clamp01(nodes.back().y));
        return;
    }
    std::vector<Hit> hits;
    locate(pieces, nodes.front().x, positions, n, hits);
    std::vector<double> y(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k)
        y[k] = nodes[k].y;
    for (int i = 0; i < n; ++i)
        out[i] = pieceValue(pieces[std::size_t(hits[std::size_t(i)].piece)], hits[std::size_t(i)],
                            y.data());
}

std::vector<ColorRgba> fitColors(const Gradient &gradient, int n, bool alpha)
{
    std::vector<ColorRgba> out;
    if (n < 1)
        return out;
    std::vector<double> positions(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        positions[std::size_t(i)] = n > 1 ? double(i) / (n - 1) : 0.0;
    const std::vector<Vec3> comps = continuousComponents(gradient, positions);
    std::vector<double> a(static_cast<std::size_t>(n), 1.0);
    if (alpha)
        evaluateCurve(gradient.channels[3], positions.data(), n, a.data());
    const auto colour = [](double c) { return clamp01((c - 0.5) / 255); };
    out.reserve(std::size_t(n));
    for (std::size_t i = 0; i < std::size_t(n); ++i)
        out.push_back(ColorRgba {colour(comps[i][0]), colour(comps[i][1]), colour(comps[i][2]),
                                 alpha ? colour(255.99 * a[i]) : 1.0});
    return out;
}

} // namespace Detail
} // namespace VorlaQtGui
