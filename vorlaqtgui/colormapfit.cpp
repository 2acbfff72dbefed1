// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "colormapfit.h"
#include "colormapfit_p.h"

#include "colortable.h"

#include "colormap_p.h"
#include "colormapeval_p.h"
#include "hue_p.h"
#include "numbers_p.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <system_error>
#include <thread>

namespace VorlaQtGui {

namespace {

using Coord = Spline::Coord;
using Detail::buildPieces;
using Detail::clamp01;
using Detail::component;
using Detail::Hit;
using Detail::locate;
using Detail::Piece;
using Detail::pieceValue;

// ---- fitting one channel -----------------------------------------------------------------------

// A channel to fit: at entry i (position i / (n - 1)) the curve must lie in [lo[i], hi[i]]; it
// aims at target[i] with weight weight[i].
struct ChannelTarget
{
    std::vector<double> target;
    std::vector<double> lo;
    std::vector<double> hi;
    std::vector<double> weight;
    // Values that node values within 1e-7 of are set to exactly, since the colour conversions
    // reach their extremes only there: the ends and the middle of the range, and for a hue also
    // the sixths (where two components are equal).
    std::vector<double> exact = {0.0, 0.5, 1.0};
    // How the fit's nodes are pruned: the unknowns either side of a change that each try
    // refits, and whether neighbours are merged too (see pruneUnknowns and mergeUnknowns).
    int pruneReach = 3;
    bool merge = false;
};

// One free value of the fit: a node, or a doubled node (two nodes at one place with one value,
// which gives the neighbouring segments flat tangents: a corner).
struct Unknown
{
    double x;
    bool doubled;
    bool coarse = false; // placed by the fit at fewer entries that this one started from
};

class ChannelFitter
{
public:
    ChannelFitter(const ChannelTarget &t, const std::vector<double> &positions)
        : m_t(t)
        , m_pos(positions)
        , m_n(int(positions.size()))
        , m_pruneReach(t.pruneReach)
    {
        for (int i = 0; i < m_n; ++i)
            m_widest = std::max(m_widest, t.hi[std::size_t(i)] - t.lo[std::size_t(i)]);
    }

    Spline fit();
    // The curve with as many of its nodes taken out (or doubled nodes made single) as the
    // bounds allow, its other values refitted about the target; a curve that is not within
    // the bounds to begin with, or of fewer than three unknowns, comes back as it is.
    Spline prune(const Spline &curve);

private:
    // Takes out unknowns and makes doubled ones single wherever the bounds still hold; the
    // unknowns and values must be within the bounds.
    void pruneUnknowns(std::vector<Unknown> &unknowns, std::vector<double> &u);
    // Puts one unknown in place of two neighbours, between them, wherever the bounds still
    // hold.
    void mergeUnknowns(std::vector<Unknown> &unknowns, std::vector<double> &u);
    // Prunes, then merges where the target asks for merges.
    void simplify(std::vector<Unknown> &unknowns, std::vector<double> &u)
    {
        pruneUnknowns(unknowns, u);
        if (m_t.merge)
            mergeUnknowns(unknowns, u);
    }
    // The unknowns and their values of a fit within the bounds (or of the last resort).
    void fitUnknowns(std::vector<Unknown> &unknowns, std::vector<double> &u);
    // The first entry at or after x, and the entry nearest to x.
    int entryFrom(double x) const;
    int entryNearest(double x) const;
    // Builds the nodes of the unknowns with values u, and the map from node to unknown.
    // With from and to, only those of the unknowns from to to - 1.
    void buildNodes(const std::vector<Unknown> &unknowns, const std::vector<double> &u,
                    std::vector<Coord> &nodes, std::vector<int> &owner, std::size_t from = 0,
                    std::size_t to = std::size_t(-1)) const;
    // Fits the values of the unknowns by weighted least squares (with a few rounds that weigh
    // the entries outside their bounds more), returns the largest excess over the bounds and the
    // excess of every entry in m_excess.
    double solve(const std::vector<Unknown> &unknowns, std::vector<double> &u, int rounds = 4);
    // As solve, for the unknowns first to last only, the others held at their values in u, over
    // the entries that those can change (from two unknowns before the first to two after the
    // last); returns the largest excess over those entries.
    double solveLocal(const std::vector<Unknown> &unknowns, std::vector<double> &u, int first,
                      int last);
    double solveRange(const std::vector<Unknown> &unknowns, std::vector<double> &u, int rounds,
                      int first, int last);
    double evaluate(const std::vector<double> &u);
    // The largest excess over all entries of the curve of these unknowns and values.
    double evaluateAll(const std::vector<Unknown> &unknowns, const std::vector<double> &u);
    double priorAt(double x) const;

    const ChannelTarget &m_t;
    const std::vector<double> &m_pos;
    int m_n;
    std::vector<double> m_excess;
    std::vector<double> m_values;
    std::vector<Piece> m_pieces;
    std::vector<Hit> m_hits;
    std::vector<Coord> m_nodes;
    std::vector<int> m_owner;
    std::vector<double> m_w;
    std::vector<double> m_y;
    struct Row
    {
        int count;
        int idx[4];
        double c[4];
        // The unknowns in increasing order, at most three apart (all but the rows that wrap
        // round the period): then every pair with b <= a lies in the band.
        bool ordered;
    };
    std::vector<Row> m_rows;
    std::vector<double> m_held;
    // How many unknowns either side of a pruned one are refitted with it.
    int m_pruneReach;
    // The solve's scratch: its values, normal equations and right-hand side.
    std::vector<double> m_x;
    std::vector<double> m_band;
    std::vector<double> m_rhs;
    int m_e0 = 0;
    int m_e1 = 0;
    double m_widest = 0; // the widest bounds of any entry
};

void ChannelFitter::buildNodes(const std::vector<Unknown> &unknowns, const std::vector<double> &u,
                               std::vector<Coord> &nodes, std::vector<int> &owner, std::size_t from,
                               std::size_t to) const
{
    nodes.clear();
    owner.clear();
    for (std::size_t j = from; j < std::min(to, unknowns.size()); ++j) {
        const int copies = unknowns[j].doubled ? 2 : 1;
        for (int k = 0; k < copies; ++k) {
            nodes.push_back(Coord {unknowns[j].x, j < u.size() ? u[j] : 0.0});
            owner.push_back(int(j));
        }
    }
}

double ChannelFitter::priorAt(double x) const
{
    const double f = x * (m_n - 1);
    const int i = std::min(std::max(int(f), 0), m_n - 1);
    const int j = std::min(i + 1, m_n - 1);
    const double w = f - i;
    return m_t.target[std::size_t(i)] * (1 - w) + m_t.target[std::size_t(j)] * w;
}

double ChannelFitter::evaluate(const std::vector<double> &u)
{
    // The pieces and the entries' places on them depend on the positions only: those of the
    // last solve hold, for its entries m_e0 to m_e1.
    m_y.resize(m_owner.size());
    for (std::size_t k = 0; k < m_owner.size(); ++k)
        m_y[k] = u[std::size_t(m_owner[k])];
    m_values.resize(std::size_t(m_n));
    m_excess.resize(std::size_t(m_n));
    double worst = 0;
    // Entries come in order along the pieces: a piece's end values serve every entry on it.
    int piece = -1;
    Detail::PieceEnds ends {0, 0};
    for (int i = m_e0; i < m_e1; ++i) {
        const std::size_t ii = std::size_t(i);
        const Hit &h = m_hits[std::size_t(i - m_e0)];
        if (h.piece != piece) {
            piece = h.piece;
            ends = Detail::pieceEnds(m_pieces[std::size_t(piece)], m_y.data());
        }
        const double v = Detail::pieceValue(ends, h);
        m_values[ii] = v;
        // Rounding noise against bounds of no width is no miss.
        double e = std::max(m_t.lo[ii] - v, v - m_t.hi[ii]);
        e = e > 1e-12 ? e : 0.0;
        m_excess[ii] = e;
        worst = std::max(worst, e);
    }
    return worst;
}

double ChannelFitter::evaluateAll(const std::vector<Unknown> &unknowns,
                                  const std::vector<double> &u)
{
    buildNodes(unknowns, u, m_nodes, m_owner);
    buildPieces(m_nodes, m_pieces);
    m_e0 = 0;
    m_e1 = m_n;
    locate(m_pieces, m_nodes.front().x, m_pos.data(), m_n, m_hits);
    return evaluate(u);
}

double ChannelFitter::solve(const std::vector<Unknown> &unknowns, std::vector<double> &u,
                            int rounds)
{
    u.assign(unknowns.size(), 0.0);
    return solveRange(unknowns, u, rounds, 0, int(unknowns.size()) - 1);
}

double ChannelFitter::solveLocal(const std::vector<Unknown> &unknowns, std::vector<double> &u,
                                 int first, int last)
{
    const int k = int(unknowns.size());
    return solveRange(unknowns, u, 3, std::max(first, 0), std::min(last, k - 1));
}

double ChannelFitter::solveRange(const std::vector<Unknown> &unknowns, std::vector<double> &u,
                                 int rounds, int first, int last)
{
    const int all = int(unknowns.size());
    // The entries that the free unknowns reach, and the pieces they lie on: of the whole curve,
    // or of the segments from two unknowns before the first to two after the last. Away from the
    // ends of the curve those segments need the nodes of the unknowns from two before that to
    // three after it only (a segment's tangents reach one node either side), and nothing wraps
    // round the period: only those nodes are built, so that a local refit costs the same however
    // many nodes the curve has.
    const int before = first - 2, after = last + 2;
    if (before <= 0 || after >= all - 1) {
        buildNodes(unknowns, u, m_nodes, m_owner);
        buildPieces(m_nodes, m_pieces);
        m_e0 = 0;
        m_e1 = m_n;
    } else {
        const bool inner = before >= 2 && after + 3 <= all - 1;
        if (inner)
            buildNodes(unknowns, u, m_nodes, m_owner, std::size_t(before - 2),
                       std::size_t(after + 4));
        else
            buildNodes(unknowns, u, m_nodes, m_owner);
        const double xa = unknowns[std::size_t(before)].x;
        const double xb = unknowns[std::size_t(after)].x;
        m_e0 = entryFrom(xa - 1e-12);
        m_e1 = std::min(m_n, entryFrom(xb + 1e-12));
        // The first node of each of the two unknowns (a doubled one has two).
        const auto firstNode = [this](int j) {
            return int(std::lower_bound(m_owner.begin(), m_owner.end(), j) - m_owner.begin());
        };
        buildPieces(m_nodes, m_pieces, std::max(firstNode(before) - 1, 0),
                    std::min(firstNode(after) + 2, int(m_nodes.size())));
    }
    locate(m_pieces, m_nodes.front().x, m_pos.data() + m_e0, m_e1 - m_e0, m_hits);
    m_w.resize(std::size_t(m_n));
    std::copy(m_t.weight.begin() + m_e0, m_t.weight.begin() + m_e1, m_w.begin() + m_e0);
    // Each entry's value as a combination of at most four unknowns (those of its piece's
    // nodes; a doubled node's two nodes share one); the held unknowns' part moves to the
    // target.
    const int k = last - first + 1;
    m_rows.resize(std::size_t(m_n));
    m_held.resize(std::size_t(m_n));
    std::fill(m_held.begin() + m_e0, m_held.begin() + m_e1, 0.0);
    for (int i = m_e0; i < m_e1; ++i) {
        const Hit &h = m_hits[std::size_t(i - m_e0)];
        const Piece &p = m_pieces[std::size_t(h.piece)];
        Row &r = m_rows[std::size_t(i)];
        r.count = 0;
        for (int m = 0; m < 4; ++m) {
            const int j = m_owner[std::size_t(p.node[m])];
            const double c = (1 - h.w) * p.c0[m] + h.w * p.c1[m];
            if (j < first || j > last) {
                m_held[std::size_t(i)] += c * u[std::size_t(j)];
                continue;
            }
            int q = 0;
            while (q < r.count && r.idx[q] != j - first)
                ++q;
            if (q == r.count) {
                r.idx[r.count] = j - first;
                r.c[r.count] = 0;
                ++r.count;
            }
            r.c[q] += c;
        }
        r.ordered = true;
        for (int q = 1; q < r.count; ++q)
            r.ordered = r.ordered && r.idx[q] > r.idx[q - 1];
        r.ordered = r.ordered && (r.count == 0 || r.idx[r.count - 1] - r.idx[0] < 4);
    }
    std::vector<double> &x = m_x;
    x.resize(static_cast<std::size_t>(k));

    // Normal equations, banded: an entry depends on at most four consecutive unknowns. Band
    // storage a[j][d] = A(j, j - d), d = 0 .. 3.
    std::vector<double> &band = m_band;
    band.resize(static_cast<std::size_t>(k) * 4);
    std::vector<double> &rhs = m_rhs;
    rhs.resize(static_cast<std::size_t>(k));
    double worst = 0;
    double previousWorst = 1e300;
    for (int round = 0; round < rounds; ++round) {
        std::fill(band.begin(), band.end(), 0.0);
        std::fill(rhs.begin(), rhs.end(), 0.0);
        for (int i = m_e0; i < m_e1; ++i) {
            const std::size_t ii = std::size_t(i);
            const Row &r = m_rows[ii];
            const double w = m_w[ii];
            const double target = m_t.target[ii] - m_held[ii];
            for (int a = 0; a < r.count; ++a) {
                const double wa = w * r.c[a];
                double *column = &band[std::size_t(r.idx[a]) * 4];
                rhs[std::size_t(r.idx[a])] += wa * target;
                if (r.ordered) {
                    for (int b = 0; b <= a; ++b)
                        column[r.idx[a] - r.idx[b]] += wa * r.c[b];
                    continue;
                }
                for (int b = 0; b < r.count; ++b) {
                    const int d = r.idx[a] - r.idx[b];
                    if (d >= 0 && d < 4)
                        column[d] += wa * r.c[b];
                }
            }
        }
        // A light pull of every value towards the map at its place keeps the system regular
        // where no entry depends on a value.
        for (int j = 0; j < k; ++j) {
            const double lambda = 1e-9 * m_n;
            band[std::size_t(j) * 4] += lambda;
            rhs[std::size_t(j)] += lambda * priorAt(unknowns[std::size_t(j + first)].x);
        }
        // Banded Cholesky factorisation A = L L^T and the two triangular solves.
        for (int j = 0; j < k; ++j) {
            for (int d = std::min(j, 3); d >= 0; --d) {
                const int r = j - d; // L(j, r)
                double s = band[std::size_t(j) * 4 + std::size_t(d)];
                for (int m = std::max(0, j - 3); m < r; ++m)
                    s -= band[std::size_t(j) * 4 + std::size_t(j - m)]
                        * band[std::size_t(r) * 4 + std::size_t(r - m)];
                if (d == 0)
                    band[std::size_t(j) * 4] = std::sqrt(std::max(s, 1e-300));
                else
                    band[std::size_t(j) * 4 + std::size_t(d)] = s / band[std::size_t(r) * 4];
            }
        }
        for (int j = 0; j < k; ++j) {
            double s = rhs[std::size_t(j)];
            for (int m = std::max(0, j - 3); m < j; ++m)
                s -= band[std::size_t(j) * 4 + std::size_t(j - m)] * x[std::size_t(m)];
            x[std::size_t(j)] = s / band[std::size_t(j) * 4];
        }
        for (int j = k - 1; j >= 0; --j) {
            double s = x[std::size_t(j)];
            for (int m = j + 1; m <= std::min(k - 1, j + 3); ++m)
                s -= band[std::size_t(m) * 4 + std::size_t(m - j)] * x[std::size_t(m)];
            x[std::size_t(j)] = s / band[std::size_t(j) * 4];
        }
        // Node values stay in [0, 1], and those near the target's exact values are made exact;
        // should that put an entry outside its bounds, the values as solved are tried too.
        bool snapped = false;
        for (int j = 0; j < k; ++j) {
            double v = clamp01(x[std::size_t(j)]);
            for (const double exact : m_t.exact) {
                if (std::fabs(v - exact) < 1e-7) {
                    snapped = snapped || v != exact;
                    v = exact;
                }
            }
            u[std::size_t(j + first)] = v;
        }
        worst = evaluate(u);
        if (worst > 0 && snapped) {
            const std::vector<double> exactValues(u.begin() + first, u.begin() + first + k);
            const std::vector<double> excess = m_excess;
            for (int j = 0; j < k; ++j)
                u[std::size_t(j + first)] = clamp01(x[std::size_t(j)]);
            const double unsnapped = evaluate(u);
            if (unsnapped < worst) {
                worst = unsnapped;
            } else {
                std::copy(exactValues.begin(), exactValues.end(), u.begin() + first);
                m_excess = excess;
                evaluate(u);
            }
        }
        if (worst <= 0)
            break;
        // A local refit that misses by several bounds' widths will not close the gap by weights.
        if (k < all && worst > 4 * m_widest)
            break;
        // Nor will one whose worst excess fell by less than a tenth in the last round.
        if (k < all && round > 0 && worst > 0.9 * previousWorst)
            break;
        previousWorst = worst;
        // Entries outside their bounds count more in the next round.
        for (int i = m_e0; i < m_e1; ++i) {
            const std::size_t ii = std::size_t(i);
            if (m_excess[ii] > 0) {
                const double span = std::max(m_t.hi[ii] - m_t.lo[ii], 1e-9);
                m_w[ii] *= 1 + 8 * std::min(m_excess[ii] / span, 4.0);
            }
        }
    }
    return worst;
}

Spline ChannelFitter::fit()
{
    Spline result;
    // A channel that one value satisfies everywhere is one node.
    double lo = 0, hi = 1;
    for (int i = 0; i < m_n; ++i) {
        lo = std::max(lo, m_t.lo[std::size_t(i)]);
        hi = std::min(hi, m_t.hi[std::size_t(i)]);
    }
    if (lo <= hi) {
        double v = 0.5 * (lo + hi);
        for (const double exact : m_t.exact) {
            if (exact >= lo && exact <= hi)
                v = exact;
        }
        result.nodes.push_back(Coord {0.0, v});
        return result;
    }

    std::vector<Unknown> unknowns;
    std::vector<double> u;
    fitUnknowns(unknowns, u);
    buildNodes(unknowns, u, result.nodes, m_owner);
    return result;
}

int ChannelFitter::entryFrom(double x) const
{
    return int(std::lower_bound(m_pos.begin(), m_pos.end(), x) - m_pos.begin());
}

int ChannelFitter::entryNearest(double x) const
{
    const int i = std::min(entryFrom(x), m_n - 1);
    return i > 0 && x - m_pos[std::size_t(i - 1)] < m_pos[std::size_t(i)] - x ? i - 1 : i;
}

void ChannelFitter::fitUnknowns(std::vector<Unknown> &unknowns, std::vector<double> &u)
{
    // The closest entries lie a step apart.
    double step = 1;
    for (int i = 1; i < m_n; ++i)
        step = std::min(step, m_pos[std::size_t(i)] - m_pos[std::size_t(i - 1)]);
    // Many entries: the nodes of a fit at about 256 of them to start from, refined and pruned
    // here; far fewer tries than from the two ends.
    unknowns = {{0.0, true}, {1.0, true}};
    if (m_n > 400) {
        const int stride = (m_n - 1 + 255) / 256;
        ChannelTarget coarse;
        coarse.exact = m_t.exact;
        std::vector<double> positions;
        for (int k = 0;; k += stride) {
            const std::size_t ii = std::size_t(std::min(k, m_n - 1));
            positions.push_back(m_pos[ii]);
            coarse.target.push_back(m_t.target[ii]);
            coarse.lo.push_back(m_t.lo[ii]);
            coarse.hi.push_back(m_t.hi[ii]);
            coarse.weight.push_back(m_t.weight[ii]);
            if (k >= m_n - 1)
                break;
        }
        ChannelFitter fitter(coarse, positions);
        std::vector<double> values;
        fitter.fitUnknowns(unknowns, values);
        for (Unknown &un : unknowns)
            un.coarse = true;
    }
    const auto refine = [&]() {
        double worst = solve(unknowns, u);
        // Refinement: in every stretch between neighbouring unknowns that holds an entry outside
        // its bounds, a node at the worst such entry, or a doubled node where one stands already.
        for (int iteration = 0; worst > 0 && iteration < 4 * m_n; ++iteration) {
            // The worst entry outside its bounds in each stretch between neighbouring unknowns,
            // among the entries away from the unknowns (a node there changes nothing); when only
            // the entry at an unknown misses, the entry next to it, or else the unknown doubled.
            const std::size_t spans = unknowns.size() - 1;
            std::vector<int> worstEntry(spans, -1);
            std::vector<double> worstExcess(spans, 0.0);
            std::vector<int> atUnknown(spans, -1);
            std::size_t span = 0;
            for (int i = 0; i < m_n; ++i) {
                const double x = m_pos[std::size_t(i)];
                while (span + 1 < spans && x >= unknowns[span + 1].x)
                    ++span;
                const double e = m_excess[std::size_t(i)];
                if (e <= 0)
                    continue;
                const bool onUnknown = std::fabs(unknowns[span].x - x) < 0.25 * step
                    || std::fabs(unknowns[span + 1].x - x) < 0.25 * step;
                if (onUnknown) {
                    atUnknown[span] = i;
                } else if (e > worstExcess[span]) {
                    worstExcess[span] = e;
                    worstEntry[span] = i;
                }
            }
            // Each such stretch is halved at the entry nearest its middle; a stretch without an
            // entry inside doubles the unknown at the missing entry.
            bool changed = false;
            std::vector<Unknown> added;
            for (std::size_t q = 0; q < spans; ++q) {
                if (worstEntry[q] < 0 && atUnknown[q] < 0)
                    continue;
                const double a = unknowns[q].x, b = unknowns[q + 1].x;
                const double middle = m_pos[std::size_t(entryNearest(0.5 * (a + b)))];
                if (middle > a + 0.25 * step && middle < b - 0.25 * step) {
                    added.push_back(Unknown {middle, false});
                    changed = true;
                } else {
                    const int i = worstEntry[q] >= 0 ? worstEntry[q] : atUnknown[q];
                    Unknown &at = std::fabs(a - m_pos[std::size_t(i)])
                            < std::fabs(b - m_pos[std::size_t(i)])
                        ? unknowns[q]
                        : unknowns[q + 1];
                    changed = changed || !at.doubled;
                    at.doubled = true;
                }
            }
            if (!changed) {
                // Every such entry has its doubled node already: more rounds of weights.
                worst = solve(unknowns, u, 16);
                break;
            }
            unknowns.insert(unknowns.end(), added.begin(), added.end());
            std::sort(unknowns.begin(), unknowns.end(),
                      [](const Unknown &a, const Unknown &b) { return a.x < b.x; });
            worst = solve(unknowns, u);
        }
        return worst;
    };
    double worst = refine();
    // A few entries that the refinement could not bring within their bounds (as a rule where a
    // bound lies a hair from a value that the nodes are held to) get doubled nodes at them and
    // their neighbours, nearer first, before anything else is tried.
    for (int reach = 1; worst > 0 && reach <= 4; reach *= 4) {
        std::vector<Unknown> trial = unknowns;
        int missing = 0;
        for (int i = 0; i < m_n && missing <= 16; ++i) {
            if (m_excess[std::size_t(i)] <= 0)
                continue;
            ++missing;
            for (int j = std::max(i - reach, 0); j <= std::min(i + reach, m_n - 1); ++j) {
                const double x = m_pos[std::size_t(j)];
                const auto at = std::find_if(trial.begin(), trial.end(), [&](const Unknown &un) {
                    return std::fabs(un.x - x) < 0.25 * step;
                });
                if (at != trial.end())
                    at->doubled = true;
                else
                    trial.push_back(Unknown {x, true});
            }
        }
        if (missing > 16)
            break;
        std::sort(trial.begin(), trial.end(),
                  [](const Unknown &a, const Unknown &b) { return a.x < b.x; });
        std::vector<double> values;
        const double trialWorst = solve(trial, values, 16);
        if (trialWorst <= 0) {
            unknowns = trial;
            u = values;
            worst = trialWorst;
        } else {
            solve(unknowns, u);
        }
    }
    if (worst > 0 && unknowns.front().coarse) {
        // The nodes of the coarse fit led nowhere: from the two ends again.
        unknowns = {{0.0, true}, {1.0, true}};
        worst = refine();
    }
    if (worst > 0) {
        // The last resort, which meets every bound: a doubled node at every entry, straight
        // pieces between them through the targets.
        unknowns.clear();
        for (int i = 0; i < m_n; ++i)
            unknowns.push_back(Unknown {m_pos[std::size_t(i)], true});
        worst = solve(unknowns, u);
    }

    if (worst <= 0)
        simplify(unknowns, u);
}

// Pruning: a doubled node made single, or a node taken out, wherever the bounds still hold, each
// try refitting the unknowns around it (a change reaches only the neighbouring segments'
// entries, through the tangents).
void ChannelFitter::pruneUnknowns(std::vector<Unknown> &unknowns, std::vector<double> &u)
{
    const std::vector<Unknown> fitted = unknowns;
    const std::vector<double> fittedValues = u;
    const int reach = m_pruneReach;
    // A local refit changes the values of its window only: those are kept to be put back
    // when the try fails.
    std::vector<double> kept;
    const auto keep = [&](int first, int last) {
        first = std::max(first, 0);
        last = std::min(last, int(u.size()) - 1);
        kept.assign(u.begin() + first, u.begin() + last + 1);
        return first;
    };
    const auto putBack = [&](int first) { std::copy(kept.begin(), kept.end(), u.begin() + first); };
    for (std::size_t j = 0; j < unknowns.size(); ++j) {
        const int jj = int(j);
        if (j > 0 && j + 1 < unknowns.size() && unknowns.size() > 2) {
            const Unknown removed = unknowns[j];
            const double removedValue = u[j];
            unknowns.erase(unknowns.begin() + std::ptrdiff_t(j));
            u.erase(u.begin() + std::ptrdiff_t(j));
            const int from = keep(jj - reach, jj + reach - 1);
            if (solveLocal(unknowns, u, jj - reach, jj + reach - 1) <= 0) {
                --j;
                continue;
            }
            putBack(from);
            unknowns.insert(unknowns.begin() + std::ptrdiff_t(j), removed);
            u.insert(u.begin() + std::ptrdiff_t(j), removedValue);
        }
        if (unknowns[j].doubled) {
            unknowns[j].doubled = false;
            const int from = keep(jj - reach, jj + reach);
            if (solveLocal(unknowns, u, jj - reach, jj + reach) > 0) {
                putBack(from);
                unknowns[j].doubled = true;
            }
        }
    }
    // The whole curve checked once more; should a local refit have missed an entry beyond
    // its reach, the curve before pruning stands.
    if (evaluateAll(unknowns, u) > 0) {
        unknowns = fitted;
        u = fittedValues;
    }
}

Spline ChannelFitter::prune(const Spline &curve)
{
    // The unknowns of the nodes: two equal nodes in a row are one doubled unknown.
    std::vector<Unknown> unknowns;
    std::vector<double> u;
    const std::vector<Coord> &nodes = curve.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const bool doubled = i + 1 < nodes.size() && nodes[i] == nodes[i + 1];
        unknowns.push_back(Unknown {nodes[i].x, doubled});
        u.push_back(nodes[i].y);
        i += doubled ? 1 : 0;
    }
    if (unknowns.size() < 3 || evaluateAll(unknowns, u) > 0)
        return curve;
    simplify(unknowns, u);
    Spline result;
    buildNodes(unknowns, u, result.nodes, m_owner);
    return result;
}

void ChannelFitter::mergeUnknowns(std::vector<Unknown> &unknowns, std::vector<double> &u)
{
    if (unknowns.size() < 4)
        return;
    const std::vector<Unknown> pruned = unknowns;
    const std::vector<double> prunedValues = u;
    // How far the last try missed, in parts of the room of the entry it missed most.
    const auto miss = [this]() {
        double worst = 0;
        for (int i = m_e0; i < m_e1; ++i) {
            const std::size_t ii = std::size_t(i);
            if (m_excess[ii] > 0)
                worst = std::max(worst, m_excess[ii] / std::max(m_t.hi[ii] - m_t.lo[ii], 1e-12));
        }
        return worst;
    };
    for (std::size_t j = 1; j + 2 < unknowns.size(); ++j) {
        const int jj = int(j);
        const Unknown a = unknowns[j], b = unknowns[j + 1];
        const double ua = u[j], ub = u[j + 1];
        // The merged unknown half way between the two, and where that misses by less than a
        // tenth of an entry's room, a third and two thirds of the way; only its value is
        // refitted, and a failed try puts the two back as they were.
        unknowns.erase(unknowns.begin() + std::ptrdiff_t(j) + 1);
        u.erase(u.begin() + std::ptrdiff_t(j) + 1);
        bool merged = false;
        double last = -1;
        for (const double f : {0.5, 1.0 / 3, 2.0 / 3}) {
            const double at = m_pos[std::size_t(entryNearest(a.x + f * (b.x - a.x)))];
            if (!(at > unknowns[j - 1].x && at < unknowns[j + 1].x) || at == last)
                continue;
            last = at;
            unknowns[j] = Unknown {at, a.doubled && b.doubled};
            u[j] = ua + f * (ub - ua);
            if (solveLocal(unknowns, u, jj, jj) <= 0) {
                merged = true;
                break;
            }
            if (f == 0.5 && miss() >= 0.1)
                break;
        }
        if (merged)
            continue;
        unknowns[j] = a;
        u[j] = ua;
        unknowns.insert(unknowns.begin() + std::ptrdiff_t(j) + 1, b);
        u.insert(u.begin() + std::ptrdiff_t(j) + 1, ub);
    }
    if (evaluateAll(unknowns, u) > 0) {
        unknowns = pruned;
        u = prunedValues;
    }
}

// A channel's fit, on a thread of its own when thread is true (and one can be started), else
// at the future's get() on the caller's thread. Fits share nothing but the read-only target and
// positions, so the curves are the same either way.
std::future<Spline> startFit(const ChannelTarget &t, const std::vector<double> &positions,
                             bool thread)
{
    const auto run = [&t, &positions] {
        ChannelFitter fitter(t, positions);
        return fitter.fit();
    };
    if (thread) {
        try {
            return std::async(std::launch::async, run);
        } catch (const std::system_error &) {
            // No thread to be had: fitted on the caller's thread.
        }
    }
    return std::async(std::launch::deferred, run);
}

// ---- targets
// -------------------------------------------------------------------------------------

// The rasteriser turns a channel into a component by truncating a continuous value c (255.99 s
// for a sample s in RGB mode, the lightness HSV model's value in HSV mode). The fit measures c -
// 0.5, whose rounding is that component, against 255 v for a map value v: within 255 tolerance it
// makes the component the map's own wherever the map is a table of whole components, and within
// one step of it elsewhere. The bounds of c keep a small margin from that limit so that the
// rasteriser's rounding cannot cross it, and stay within what c can reach (cap).
} // namespace

void Detail::componentBounds(double v, double tolerance, double cap, double &lo, double &hi)
{
    const double room = std::max(255 * tolerance - 0.05, 0.0);
    lo = std::max(255 * v + 0.5 - room, 0.0);
    hi = std::min(255 * v + 0.5 + room, cap);
    // The top component is reached exactly only at the top of the range (in HSV mode by a
    // saturation of exactly 1), where the rasteriser's arithmetic may round a hair below it.
    if (lo > hi)
        lo = hi = (lo > cap ? cap : 0.0);
    if (lo >= cap)
        lo = cap - 1e-7;
}

namespace {

using Detail::componentBounds;

// ---- HSV mode: the lightness HSV model ----------------------------------------------------------

// Whether every colour of a box of hue, saturation and lightness (lo[k] to hi[k] for k = 0, 1,
// 2) has each of its components within clo to chi (see componentBounds). Within one sector of
// hue and one half of the lightness range a component is a product of terms linear in the hue,
// the saturation and the lightness each (hueChroma, lightness): linear in each one while the
// other two are held, so its least and largest values over a box lie at the box's corners. The
// box is cut at the sectors' ends and at lightness one half, and the corners of every part are
// checked.
bool hsvBoxWithin(const double lo[3], const double hi[3], const double *clo, const double *chi)
{
    double hues[7];
    int hueCount = 0;
    hues[hueCount++] = lo[0];
    for (int k = 1; k < 6; ++k) {
        const double edge = k / 6.0;
        if (edge > lo[0] && edge < hi[0])
            hues[hueCount++] = edge;
    }
    hues[hueCount++] = hi[0];
    const double lightnesses[3] = {lo[2], lo[2] < 0.5 && hi[2] > 0.5 ? 0.5 : hi[2], hi[2]};
    for (int a = 0; a < hueCount; ++a) {
        for (const double s : {lo[1], hi[1]}) {
            for (const double l : lightnesses) {
                const Detail::HueChroma c = Detail::lightnessHsvComponents(hues[a], s, l);
                const double e = 1e-9;
                if (c.r < clo[0] - e || c.r > chi[0] + e || c.g < clo[1] - e || c.g > chi[1] + e
                    || c.b < clo[2] - e || c.b > chi[2] + e)
                    return false;
            }
        }
    }
    return true;
}

// The box of hue, saturation and lightness that an entry's fit may use: about value, as wide as
// slack times a factor per channel, cut to 0 to 1, and within the entry's component bounds
// throughout (hsvBoxWithin). The factors are the largest found by halving, first one for all
// three channels, then each channel's grown alone in turn. A component at the top needs a
// saturation of exactly 1 and a lightness of at least one half (top), white a lightness of 1.
void hsvEntryBox(const double value[3], const double slack[3], bool top, bool white,
                 const double *clo, const double *chi, double lo[3], double hi[3])
{
    const auto make = [&](const double f[3]) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::max(value[k] - f[k] * slack[k], 0.0);
            hi[k] = std::min(value[k] + f[k] * slack[k], 1.0);
        }
        if (top) {
            lo[1] = hi[1] = 1;
            lo[2] = std::max(lo[2], 0.5);
        }
        if (white)
            lo[2] = hi[2] = 1;
    };
    const auto within = [&](const double f[3]) {
        make(f);
        return hsvBoxWithin(lo, hi, clo, chi);
    };
    const double most = 16;
    double f[3] = {most, most, most};
    if (!within(f)) {
        // Halved until the box holds (where two components are at the top the hue has room of
        // about 1e-9 only), then the factor between that and twice it found by halving.
        double a = most;
        for (int step = 0; step < 60 && a > 0; ++step) {
            a = step < 59 ? 0.5 * a : 0.0;
            f[0] = f[1] = f[2] = a;
            if (within(f))
                break;
        }
        double b = 2 * a;
        for (int step = 0; step < 8 && a > 0; ++step) {
            const double m = 0.5 * (a + b);
            f[0] = f[1] = f[2] = m;
            (within(f) ? a : b) = m;
        }
        f[0] = f[1] = f[2] = a;
        // Each channel grown alone: doubled while the box holds, then the factor between the
        // last that held and twice it found by halving.
        for (int k = 0; k < 3 && a > 0; ++k) {
            double ka = a;
            while (ka < most) {
                f[k] = std::min(2 * ka, most);
                if (!within(f))
                    break;
                ka = f[k];
            }
            double kb = std::min(2 * ka, most);
            for (int step = 0; step < 6 && ka < most && ka > 0; ++step) {
                const double m = 0.5 * (ka + kb);
                f[k] = m;
                (within(f) ? ka : kb) = m;
            }
            f[k] = ka;
        }
    }
    make(f);
}

// The values that channel k (0 hue, 1 saturation, 2 lightness) can take at an entry with the
// other two held at value, every component staying within clo to chi: the stretch about
// value[k]. Within one hue sector, and within one half of the lightness range, every component
// is linear in the channel alone (hueChroma, lightness), so each part's stretch follows from
// the components at its ends; the stretches of neighbouring parts that meet are joined.
void heldChannelRange(int k, const double value[3], const double *clo, const double *chi,
                      double &lo, double &hi)
{
    double ends[8];
    int count = 0;
    ends[count++] = 0;
    if (k == 0) {
        for (int j = 1; j < 6; ++j)
            ends[count++] = j / 6.0;
    } else if (k == 2) {
        ends[count++] = 0.5;
    }
    ends[count++] = 1;
    const auto components = [&](double v) {
        double c[3] = {value[0], value[1], value[2]};
        c[k] = v;
        const Detail::HueChroma h = Detail::lightnessHsvComponents(c[0], c[1], c[2]);
        return std::array<double, 3> {{h.r, h.g, h.b}};
    };
    // Each part's stretch, as fractions t0 to t1 of the part (empty when t0 > t1).
    double t0[7], t1[7];
    std::array<double, 3> a = components(ends[0]);
    for (int p = 0; p + 1 < count; ++p) {
        const std::array<double, 3> b = components(ends[p + 1]);
        t0[p] = 0;
        t1[p] = 1;
        for (std::size_t j = 0; j < 3; ++j) {
            const double d = b[j] - a[j];
            if (d == 0) {
                if (a[j] < clo[j] || a[j] > chi[j])
                    t1[p] = -1;
                continue;
            }
            const double ta = (clo[j] - a[j]) / d, tb = (chi[j] - a[j]) / d;
            t0[p] = std::max(t0[p], std::min(ta, tb));
            t1[p] = std::min(t1[p], std::max(ta, tb));
        }
        a = b;
    }
    const auto at = [&](int p, double t) { return ends[p] + t * (ends[p + 1] - ends[p]); };
    const double v0 = value[k];
    lo = hi = v0;
    int p = 0;
    while (p + 2 < count && v0 > ends[p + 1])
        ++p;
    if (t0[p] <= t1[p]) {
        // The value's part, then its neighbours for as long as the stretches meet at the parts'
        // ends.
        int first = p, last = p;
        while (first > 0 && t0[first] <= 0 && t1[first - 1] >= 1 && t0[first - 1] <= 1)
            --first;
        while (last + 2 < count && t1[last] >= 1 && t0[last + 1] <= 0
               && t0[last + 1] <= t1[last + 1])
            ++last;
        lo = at(first, t0[first]);
        hi = at(last, t1[last]);
    }
    // A value a hair outside the stretch (on a part's end, by rounding) is held as it is.
    if (!(v0 >= lo - 1e-9 && v0 <= hi + 1e-9))
        lo = hi = v0;
    lo = std::min(lo, v0);
    hi = std::max(hi, v0);
}
} // namespace

double tableDifference(const std::vector<ColorRgba> &table, const std::vector<ColorRgba> &colors,
                       bool alpha)
{
    double worst = 0;
    const std::size_t n = std::min(table.size(), colors.size());
    for (std::size_t i = 0; i < n; ++i) {
        for (int k = 0; k < (alpha ? 4 : 3); ++k)
            worst = std::max(worst, std::fabs(component(table[i], k) - component(colors[i], k)));
    }
    return worst;
}

GradientFit fitGradient(const std::vector<ColorRgba> &samples, bool alpha,
                        const GradientFitOptions &options)
{
    GradientFit result;
    result.gradient = Gradient(options.hsv);
    const int n = int(samples.size());
    if (n < 2)
        return result;
    const std::vector<double> positions = Detail::entryPositions(n);
    const double tolerance = std::max(options.tolerance, 0.0);

    // The bounds of each entry's continuous components, per channel (see componentBounds).
    const double rgbCap = 255.99;
    std::vector<double> clo(static_cast<std::size_t>(n) * 4), chi(static_cast<std::size_t>(n) * 4);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 4; ++k) {
            const std::size_t at = std::size_t(i) * 4 + std::size_t(k);
            const double v = clamp01(component(samples[std::size_t(i)], k));
            componentBounds(v, tolerance, options.hsv && k < 3 ? 255.0 : rgbCap, clo[at], chi[at]);
        }
    }

    // The channels are fitted side by side, one thread each besides the caller's, where the map
    // is long enough for that to pay.
    const bool threads = n >= 256 && std::thread::hardware_concurrency() > 1;
    const auto plainTarget = [&](int k) {
        ChannelTarget t;
        t.target.resize(std::size_t(n));
        t.lo.resize(std::size_t(n));
        t.hi.resize(std::size_t(n));
        t.weight.assign(std::size_t(n), 1.0);
        for (int i = 0; i < n; ++i) {
            const std::size_t ii = std::size_t(i), at = ii * 4 + std::size_t(k);
            t.lo[ii] = clo[at] / rgbCap;
            t.hi[ii] = chi[at] / rgbCap;
            t.target[ii] = 0.5 * (t.lo[ii] + t.hi[ii]);
        }
        return t;
    };

    ChannelTarget alphaTarget;
    std::future<Spline> alphaFit;
    if (alpha) {
        alphaTarget = plainTarget(3);
        alphaFit = startFit(alphaTarget, positions, threads);
    }
    if (!options.hsv) {
        const ChannelTarget t[3] = {plainTarget(0), plainTarget(1), plainTarget(2)};
        std::future<Spline> fits[3]
            = {startFit(t[0], positions, false), startFit(t[1], positions, threads),
               startFit(t[2], positions, threads)};
        for (int k = 0; k < 3; ++k)
            result.gradient.channels[k] = fits[k].get();
    } else {
        std::vector<double> share(static_cast<std::size_t>(n), 1.0);
        // The colours aimed at: the middle of each entry's bounds. (A map of many slices whose
        // colours were rounded to whole components zigzags there by the rounding at nearly every
        // slice's end, and the fit within the boxes follows that zigzag; the pass over the
        // channels with the others held, below, takes the nodes that cost out again.)
        std::vector<Detail::Vec3> aim(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < 3; ++k) {
                const std::size_t at = std::size_t(i) * 4 + std::size_t(k);
                aim[std::size_t(i)][k] = 0.5 * (clo[at] + chi[at]);
            }
        }
        // Each entry's hue, saturation and lightness.
        std::vector<Detail::Vec3> hsl(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            hsl[std::size_t(i)] = Detail::lightnessHsvFromComponents(aim[std::size_t(i)]);
        // A hue of exactly red may be 0 or 1: the one nearer the hue before it.
        for (int i = 1; i < n; ++i) {
            Detail::Vec3 &c = hsl[std::size_t(i)];
            if (c[0] == 0 && hsl[std::size_t(i - 1)][0] > 0.5)
                c[0] = 1;
        }
        // Each entry's box, within which the channels may move together and the components
        // stay within their bounds.
        std::vector<double> positionsCopy = positions;
        ChannelTarget box[3];
        for (int k = 0; k < 3; ++k) {
            box[k].target.resize(std::size_t(n));
            box[k].lo.resize(std::size_t(n));
            box[k].hi.resize(std::size_t(n));
            box[k].weight.assign(std::size_t(n), 1.0);
        }
        box[0].exact = {0.0, 1.0 / 6, 1.0 / 3, 0.5, 2.0 / 3, 5.0 / 6, 1.0};
        // The curves within the boxes, and within the bounds with the other channels held
        // below, are pruned with tries that refit only the values next to each change (the
        // unknowns either side of a removed one, a made-single one with its two neighbours, a
        // merged one alone), and neighbours merged: over the real maps that takes out more
        // nodes than refitting three either side, at less cost. (RGB fits keep the wider
        // tries: there the narrow ones take out fewer.)
        for (int k = 0; k < 3; ++k) {
            box[k].pruneReach = 1;
            box[k].merge = true;
        }
        for (int i = 0; i < n; ++i) {
            const std::size_t ii = std::size_t(i);
            // The least room of the components that are not at the top; a component at the top
            // needs a saturation of 1 and a lightness of at least one half, white a lightness of
            // 1.
            double room = 1e9;
            int tops = 0;
            for (int k = 0; k < 3; ++k) {
                const std::size_t at = ii * 4 + std::size_t(k);
                if (clo[at] >= 255 - 1e-3)
                    ++tops;
                else
                    room = std::min(room, 0.5 * (chi[at] - clo[at]));
            }
            const bool white = tops == 3;
            const bool top = tops > 0 && !white;
            // The box starts from a third of the room for each channel, by how fast the
            // components move with it at most.
            room = std::min(room, 255.0) / 3;
            const double h = hsl[ii][0], s = hsl[ii][1], l = hsl[ii][2];
            const Detail::Lightness lk = Detail::lightness(l);
            const double dh = lk.scale * 255 * s * 6;
            const double ds = lk.scale * 128;
            const double dl = 510;
            const double slack[3] = {dh > 0 ? room / dh : 1.0, ds > 0 ? room / ds : 1.0, room / dl};
            const double value[3] = {h, top ? 1.0 : s, white ? 1.0 : (top ? std::max(l, 0.5) : l)};
            double lo[3], hi[3];
            hsvEntryBox(value, slack, top, white, &clo[ii * 4], &chi[ii * 4], lo, hi);
            for (int k = 0; k < 3; ++k) {
                box[k].target[ii] = value[k];
                box[k].lo[ii] = lo[k];
                box[k].hi[ii] = hi[k];
                // A channel that does not matter here (hue of a grey, saturation of black or
                // white) barely pulls on the fit.
                if (lo[k] <= 0 && hi[k] >= 1)
                    box[k].weight[ii] = 1e-3;
            }
        }
        // Entries that still miss (which the boxes leave to the curves' own fits) get a box
        // shrunk toward the value aimed at in the next round.
        ChannelTarget t[3] = {box[0], box[1], box[2]};
        bool missed = false;
        for (int round = 0; round < 10; ++round) {
            for (int k = 0; k < 3; ++k) {
                for (int i = 0; i < n; ++i) {
                    const std::size_t ii = std::size_t(i);
                    const double v = box[k].target[ii];
                    t[k].lo[ii] = v - share[ii] * (v - box[k].lo[ii]);
                    t[k].hi[ii] = v + share[ii] * (box[k].hi[ii] - v);
                }
            }
            std::future<Spline> fits[3]
                = {startFit(t[0], positionsCopy, false), startFit(t[1], positionsCopy, threads),
                   startFit(t[2], positionsCopy, threads)};
            for (int k = 0; k < 3; ++k)
                result.gradient.channels[k] = fits[k].get();
            const std::vector<Detail::Vec3> comps
                = Detail::continuousComponents(result.gradient, positionsCopy);
            missed = false;
            for (int i = 0; i < n; ++i) {
                const std::size_t ii = std::size_t(i);
                for (int k = 0; k < 3; ++k) {
                    const double c = comps[ii][k];
                    if (c < clo[ii * 4 + std::size_t(k)] - 1e-9
                        || c > chi[ii * 4 + std::size_t(k)] + 1e-9) {
                        share[ii] *= 0.5;
                        missed = true;
                        break;
                    }
                }
            }
            if (!missed)
                break;
        }
        // Entries that miss after all rounds (by a hair, as a rule) get a node at their own place
        // in every channel that matters there, holding the value aimed at, so that the curve
        // passes through it. That bends the neighbouring pieces a little, so the whole curve is
        // checked again and new misses are pinned the same way; the result is kept only if every
        // entry ends within its bounds. (A doubled node, flat through the entry, bent them more
        // and about doubled the nodes that the pinning added.)
        if (missed) {
            Gradient trial = result.gradient;
            for (int pass = 0; pass < 24; ++pass) {
                const std::vector<Detail::Vec3> comps
                    = Detail::continuousComponents(trial, positionsCopy);
                std::vector<int> misses;
                for (int i = 0; i < n; ++i) {
                    const std::size_t ii = std::size_t(i);
                    for (int k = 0; k < 3; ++k) {
                        const double c = comps[ii][k];
                        const double v = clamp01(component(samples[ii], k));
                        if (c < clo[ii * 4 + std::size_t(k)] - 1e-9
                            || c > chi[ii * 4 + std::size_t(k)] + 1e-9
                            || std::fabs(c - 0.5 - 255 * v) > 255 * tolerance + 1e-7) {
                            misses.push_back(i);
                            break;
                        }
                    }
                }
                if (misses.empty()) {
                    result.gradient = trial;
                    break;
                }
                for (const int i : misses) {
                    const double x = positions[std::size_t(i)];
                    for (int k = 0; k < 3; ++k) {
                        if (t[k].weight[std::size_t(i)] < 1.0)
                            continue;
                        std::vector<Coord> &nodes = trial.channels[k].nodes;
                        const double y = t[k].target[std::size_t(i)];
                        auto first
                            = std::lower_bound(nodes.begin(), nodes.end(), x - 1e-12,
                                               [](const Coord &c, double at) { return c.x < at; });
                        auto last = first;
                        while (last != nodes.end() && last->x <= x + 1e-12)
                            ++last;
                        first = nodes.erase(first, last);
                        nodes.insert(first, Coord {x, y});
                    }
                }
            }
        }
        // A last pass over the curves one channel at a time, the other two held: each entry's
        // bounds are then all the values of that channel that keep every component within its
        // bounds, far more room than the boxes (which share it between the channels), and the
        // curve is pruned within them. The channels' curves change one after another, each
        // within the bounds that the others leave it, so the colours stay within theirs.
        {
            const Gradient boxed = result.gradient;
            std::vector<double> values[3];
            for (int k = 0; k < 3; ++k) {
                values[k].resize(std::size_t(n));
                Detail::evaluateCurve(result.gradient.channels[k], positions.data(), n,
                                      values[k].data());
            }
            // Every channel twice, the first round leaving the others more room for the second;
            // the hue, which curves most where the map blends distant colours in RGB, last in
            // each round (over the real maps that takes out the most nodes).
            for (int visit = 0; visit < 6; ++visit) {
                const int order[3] = {1, 2, 0};
                const int k = order[visit % 3];
                Spline &curve = result.gradient.channels[k];
                if (curve.nodes.size() < 3)
                    continue;
                ChannelTarget held;
                held.exact = box[k].exact;
                held.pruneReach = box[k].pruneReach;
                held.merge = box[k].merge;
                held.target = values[k];
                held.lo.resize(std::size_t(n));
                held.hi.resize(std::size_t(n));
                held.weight.assign(std::size_t(n), 1.0);
                for (int i = 0; i < n; ++i) {
                    const std::size_t ii = std::size_t(i);
                    const double value[3] = {values[0][ii], values[1][ii], values[2][ii]};
                    heldChannelRange(k, value, &clo[ii * 4], &chi[ii * 4], held.lo[ii],
                                     held.hi[ii]);
                    if (held.lo[ii] <= 0 && held.hi[ii] >= 1)
                        held.weight[ii] = 1e-3;
                }
                ChannelFitter fitter(held, positions);
                Spline fewer = fitter.prune(curve);
                if (fewer.nodes.size() < curve.nodes.size()) {
                    curve = std::move(fewer);
                    Detail::evaluateCurve(curve, positions.data(), n, values[k].data());
                }
            }
            // Checked as a whole once more: should any entry have left its bounds, the curves
            // within the boxes stand.
            const std::vector<Detail::Vec3> comps
                = Detail::continuousComponents(result.gradient, positions);
            for (int i = 0; i < n; ++i) {
                const std::size_t ii = std::size_t(i);
                bool within = true;
                for (int k = 0; k < 3; ++k) {
                    const std::size_t at = ii * 4 + std::size_t(k);
                    within = within && comps[ii][k] >= clo[at] - 1e-9
                        && comps[ii][k] <= chi[at] + 1e-9;
                }
                if (!within) {
                    result.gradient = boxed;
                    break;
                }
            }
        }
    }
    if (alpha)
        result.gradient.channels[3] = alphaFit.get();
    else
        result.gradient.channels[3].nodes = {Coord {0.0, 1.0}};

    // The errors reached: of the continuous components, and of the table.
    const auto measure = [&](const Gradient &gradient, double &maxError, double &tableError) {
        const std::vector<Detail::Vec3> comps = Detail::continuousComponents(gradient, positions);
        std::vector<double> alphaSamples(static_cast<std::size_t>(n), 1.0);
        if (alpha)
            Detail::evaluateCurve(gradient.channels[3], positions.data(), n, alphaSamples.data());
        double worst = 0;
        for (int i = 0; i < n; ++i) {
            const std::size_t ii = std::size_t(i);
            for (int k = 0; k < (alpha ? 4 : 3); ++k) {
                const double c = k < 3 ? comps[ii][k] : rgbCap * alphaSamples[ii];
                const double v = clamp01(component(samples[ii], k));
                worst = std::max(worst, std::fabs(c - 0.5 - 255 * v) / 255);
            }
        }
        maxError = worst;
        tableError = tableDifference(colorTable(gradient, n, alpha), samples, alpha);
    };
    measure(result.gradient, result.maxError, result.tableError);

    // Where the table is more than a step off, a curve may cross the whole way between two
    // neighbouring entries (a hue that wraps through red): the table's pixels lie a little
    // beside the entries and catch that steep stretch. Each such stretch is tried as a true jump
    // half way between the two entries (two doubled nodes at one place, flat on either side),
    // kept where the colours stay within the tolerance and the table comes nearer the map.
    if (result.tableError > 1.0 / 255 + 1e-9) {
        const double step = 1.0 / (n - 1);
        for (int k = 0; k < (alpha ? 4 : 3); ++k) {
            for (int j = int(result.gradient.channels[k].nodes.size()) - 2; j >= 0; --j) {
                const std::vector<Coord> &nodes = result.gradient.channels[k].nodes;
                const Coord p = nodes[std::size_t(j)], q = nodes[std::size_t(j + 1)];
                const double width = q.x - p.x;
                if (!(width > 0.25 * step && width < 1.5 * step && std::fabs(q.y - p.y) >= 0.25))
                    continue;
                Gradient trial = result.gradient;
                const double middle = 0.5 * (p.x + q.x);
                std::vector<Coord> &t = trial.channels[k].nodes;
                t.insert(t.begin() + j + 1,
                         {Coord {middle, p.y}, Coord {middle, p.y}, Coord {middle, q.y},
                          Coord {middle, q.y}});
                double maxError = 0, tableError = 0;
                measure(trial, maxError, tableError);
                if (maxError <= tolerance + 1e-9 && tableError < result.tableError) {
                    result.gradient = trial;
                    result.maxError = maxError;
                    result.tableError = tableError;
                }
            }
        }
    }
    result.withinTolerance = result.maxError <= tolerance + 1e-9;
    for (int k = 0; k < (alpha ? 4 : 3); ++k)
        result.nodeCount += int(result.gradient.channels[k].nodes.size());
    return result;
}

} // namespace VorlaQtGui
