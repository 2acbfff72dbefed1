// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "gradientops.h"

#include "colormapfit.h"
#include "colorscience.h"

#include "colormapeval_p.h"
#include "numbers_p.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VorlaQtGui {

namespace {

using Coord = Spline::Coord;
using Detail::clamp01;
using Vec3 = ColorTriple;

int entriesOf(const GradientOperationOptions &options)
{
    return std::clamp(options.entries, 2, 4096);
}

std::vector<double> evenPositions(int n)
{
    std::vector<double> positions(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        positions[std::size_t(i)] = double(i) / (n - 1);
    return positions;
}

// The gradient's colours (sRGB, 0 to 1) at non-decreasing positions, before the rasteriser's
// rounding to whole components, as the fit counts them: (c - 0.5) / 255 for the continuous
// component c that the rasteriser truncates.
std::vector<Vec3> colorsAt(const Gradient &gradient, const std::vector<double> &positions)
{
    std::vector<Vec3> colors = Detail::continuousComponents(gradient, positions);
    for (Vec3 &c : colors) {
        for (int k = 0; k < 3; ++k)
            c[k] = clamp01((c[k] - 0.5) / 255);
    }
    return colors;
}

// The alpha curve's values at non-decreasing positions, as the fit counts them.
std::vector<double> alphaAt(const Gradient &gradient, const std::vector<double> &positions)
{
    std::vector<double> a(positions.size());
    Detail::evaluateCurve(gradient.channels[3], positions.data(), int(positions.size()), a.data());
    for (double &v : a)
        v = clamp01((255.99 * v - 0.5) / 255);
    return a;
}

// A gradient in the model of source whose colour table at colors.size() entries matches the
// colours (and alphas, when given) within the tolerance; without alphas source's alpha curve is
// kept.
Gradient fitTo(const Gradient &source, const std::vector<Vec3> &colors,
               const std::vector<double> *alphas, const GradientOperationOptions &options)
{
    std::vector<ColorRgba> samples;
    samples.reserve(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i)
        samples.push_back(
            ColorRgba {colors[i][0], colors[i][1], colors[i][2], alphas ? (*alphas)[i] : 1.0});
    GradientFitOptions fitOptions;
    fitOptions.hsv = source.isHsv;
    fitOptions.tolerance = std::max(options.tolerance, 0.0);
    Gradient result = fitGradient(samples, alphas != nullptr, fitOptions).gradient;
    if (!alphas)
        result.channels[3] = source.channels[3];
    return result;
}

Vec3 ucsOf(const Vec3 &srgb)
{
    return srgbToCam02Ucs(srgb);
}

double distance(const Vec3 &a, const Vec3 &b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1])
                     + (a[2] - b[2]) * (a[2] - b[2]));
}

bool inGamut(const Vec3 &srgb)
{
    for (int k = 0; k < 3; ++k) {
        if (!(srgb[k] >= -1e-6 && srgb[k] <= 1 + 1e-6))
            return false;
    }
    return true;
}

Vec3 clamped(const Vec3 &srgb)
{
    return Vec3 {{clamp01(srgb[0]), clamp01(srgb[1]), clamp01(srgb[2])}};
}

// The sRGB colour (components not clipped) whose CAM02-UCS coordinates are target: Newton's
// method on the forward conversion, with its Jacobian taken by finite differences and the step
// halved while it does not bring the coordinates nearer, started from x. False when it does not
// converge.
bool solveUcs(const Vec3 &target, Vec3 &x)
{
    if (target[0] <= 1e-9) {
        x = Vec3 {{0, 0, 0}};
        return std::fabs(target[1]) < 1e-6 && std::fabs(target[2]) < 1e-6;
    }
    Vec3 f = ucsOf(x);
    double err = distance(f, target);
    for (int iteration = 0; iteration < 40 && err > 1e-7; ++iteration) {
        double jac[3][3];
        const double h = 1e-6;
        for (int k = 0; k < 3; ++k) {
            Vec3 xh = x;
            xh[k] += h;
            const Vec3 fh = ucsOf(xh);
            for (int r = 0; r < 3; ++r)
                jac[r][k] = (fh[r] - f[r]) / h;
        }
        const double det = jac[0][0] * (jac[1][1] * jac[2][2] - jac[1][2] * jac[2][1])
            - jac[0][1] * (jac[1][0] * jac[2][2] - jac[1][2] * jac[2][0])
            + jac[0][2] * (jac[1][0] * jac[2][1] - jac[1][1] * jac[2][0]);
        if (!(std::fabs(det) > 1e-300))
            return false;
        const double r[3] = {f[0] - target[0], f[1] - target[1], f[2] - target[2]};
        // Cramer's rule for jac d = r.
        Vec3 d;
        for (int k = 0; k < 3; ++k) {
            double m[3][3];
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col)
                    m[row][col] = col == k ? r[row] : jac[row][col];
            }
            d[k] = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
                    - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                    + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))
                / det;
        }
        double lambda = 1;
        bool improved = false;
        for (int halving = 0; halving < 12; ++halving, lambda *= 0.5) {
            const Vec3 next {{x[0] - lambda * d[0], x[1] - lambda * d[1], x[2] - lambda * d[2]}};
            const Vec3 fn = ucsOf(next);
            const double en = distance(fn, target);
            if (en < err) {
                x = next;
                f = fn;
                err = en;
                improved = true;
                break;
            }
        }
        if (!improved)
            break;
    }
    return err < 1e-5;
}

// A colour space in which the operations move colours: lightness first, then two opponent
// coordinates whose length is the colourfulness and whose angle is the hue.
class Space
{
public:
    explicit Space(LightnessScale scale)
        : m_scale(scale)
    { }

    Vec3 of(const Vec3 &srgb) const
    {
        return m_scale == LightnessScale::CieLab ? srgbToCielab(srgb) : ucsOf(srgb);
    }

    // The sRGB colour in gamut nearest to target at its lightness and hue: target itself when
    // it lies in the gamut, else the most colourful colour of that lightness and hue that does
    // (by bisection of a factor on the opponent coordinates). guess is a colour near the result.
    Vec3 inGamut(const Vec3 &target, const Vec3 &guess) const
    {
        Vec3 x = guess;
        if (solve(target, x) && VorlaQtGui::inGamut(x))
            return clamped(x);
        Vec3 good = Vec3 {{0.5, 0.5, 0.5}};
        if (!solve(Vec3 {{target[0], 0, 0}}, good))
            return clamped(guess);
        double lo = 0, hi = 1;
        for (int step = 0; step < 16; ++step) {
            const double k = 0.5 * (lo + hi);
            Vec3 trial = good;
            if (solve(Vec3 {{target[0], k * target[1], k * target[2]}}, trial)
                && VorlaQtGui::inGamut(trial)) {
                lo = k;
                good = trial;
            } else {
                hi = k;
            }
        }
        return clamped(good);
    }

private:
    bool solve(const Vec3 &target, Vec3 &x) const
    {
        if (m_scale == LightnessScale::CieLab) {
            x = cielabToSrgb(target);
            return std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]);
        }
        return solveUcs(target, x);
    }

    LightnessScale m_scale;
};

bool varies(const Spline &curve)
{
    return curve.nodes.size() >= 2;
}

} // namespace

Gradient evenSteps(const Gradient &gradient, const GradientOperationOptions &options)
{
    const int n = entriesOf(options);
    // The path in CAM02-UCS, sampled densely: between two samples it is taken as straight.
    const int dense = std::max(4096, 16 * n);
    const std::vector<double> densePositions = evenPositions(dense);
    std::vector<Vec3> path = colorsAt(gradient, densePositions);
    double total = 0;
    for (std::size_t j = 0; j < path.size(); ++j) {
        path[j] = ucsOf(path[j]);
        if (j > 0)
            total += distance(path[j - 1], path[j]);
    }
    if (!(total > 1e-9))
        return gradient;
    // The entries' positions: first at even lengths of path, then refined, round by round, so
    // that the straight CAM02-UCS distances between neighbouring entries (the chords) become
    // equal: each round places the entries at even shares of the summed chords of the round before,
    // interpolating the positions linearly between the entries. Equal chords rather than equal
    // lengths of path make the neighbours of the table at these entries equally far apart also
    // where the path turns a corner between two of them.
    std::vector<double> travelled(path.size(), 0.0);
    for (std::size_t k = 1; k < path.size(); ++k)
        travelled[k] = travelled[k - 1] + distance(path[k - 1], path[k]);
    std::vector<double> positions(static_cast<std::size_t>(n));
    std::vector<double> cumulative(static_cast<std::size_t>(n));
    const auto respace = [n](const std::vector<double> &measure, const std::vector<double> &at,
                             std::vector<double> &out) {
        const std::size_t m = measure.size();
        std::size_t j = 0;
        for (int i = 0; i < n; ++i) {
            const double s = measure.back() * i / (n - 1);
            while (j + 2 < m && measure[j + 1] < s)
                ++j;
            const double span = measure[j + 1] - measure[j];
            const double w = span > 0 ? std::clamp((s - measure[j]) / span, 0.0, 1.0) : 0.0;
            out[std::size_t(i)] = at[j] + w * (at[j + 1] - at[j]);
        }
    };
    respace(travelled, densePositions, positions);
    std::vector<double> next(positions.size());
    for (int round = 0; round < 40; ++round) {
        positions.front() = 0;
        positions.back() = 1;
        const std::vector<Vec3> at = colorsAt(gradient, positions);
        Vec3 previous = ucsOf(at[0]);
        double longest = 0, shortest = 1e300;
        for (std::size_t i = 1; i < at.size(); ++i) {
            const Vec3 u = ucsOf(at[i]);
            const double chord = distance(previous, u);
            cumulative[i] = cumulative[i - 1] + chord;
            longest = std::max(longest, chord);
            shortest = std::min(shortest, chord);
            previous = u;
        }
        if (longest - shortest <= 1e-4 * cumulative.back() / (n - 1))
            break;
        respace(cumulative, positions, next);
        positions.swap(next);
    }
    positions.front() = 0;
    positions.back() = 1;
    const std::vector<Vec3> targets = colorsAt(gradient, positions);
    if (varies(gradient.channels[3])) {
        const std::vector<double> alphas = alphaAt(gradient, positions);
        return fitTo(gradient, targets, &alphas, options);
    }
    return fitTo(gradient, targets, nullptr, options);
}

Gradient lightnessRamp(const Gradient &gradient, double from, double to, LightnessScale scale,
                       const GradientOperationOptions &options)
{
    from = clamp01(from);
    to = clamp01(to);
    if (from > to)
        std::swap(from, to);
    if (!(to - from > 1e-9))
        return gradient;
    const int n = entriesOf(options);
    const std::vector<double> positions = evenPositions(n);
    std::vector<Vec3> colors = colorsAt(gradient, positions);
    const std::vector<Vec3> ends = colorsAt(gradient, {from, to});
    const Space space(scale);
    const double l0 = space.of(ends[0])[0], l1 = space.of(ends[1])[0];
    const double direction = l1 >= l0 ? 1 : -1;
    bool started = false;
    double previous = 0;
    for (int i = 0; i < n; ++i) {
        const double p = positions[std::size_t(i)];
        if (p < from - 1e-12 || p > to + 1e-12)
            continue;
        Vec3 c = space.of(colors[std::size_t(i)]);
        c[0] = l0 + (l1 - l0) * (p - from) / (to - from);
        const Vec3 aim = space.inGamut(c, colors[std::size_t(i)]);
        // The colour as whole components, so that the table at these entries holds exactly
        // these colours (the fit reproduces a table of whole components within half a step).
        // Rounding may undo a lightness step smaller than a component's; then the neighbouring
        // component combination (within a few steps of each) nearest to the colour aimed at that
        // keeps the lightness running one way takes its place.
        Vec3 best {{std::round(aim[0] * 255) / 255, std::round(aim[1] * 255) / 255,
                    std::round(aim[2] * 255) / 255}};
        double lightness = space.of(best)[0];
        if (started && direction * (lightness - previous) < 0) {
            const Vec3 aimed = space.of(aim);
            const Vec3 rounded = best;
            double nearest = 1e300, furthest = -1e300;
            Vec3 ahead = rounded;
            for (int reach = 1; reach <= 4 && nearest == 1e300; ++reach) {
                const int side = 2 * reach + 1;
                for (int d = 0; d < side * side * side; ++d) {
                    const int offsets[3]
                        = {d % side - reach, d / side % side - reach, d / (side * side) - reach};
                    Vec3 trial = rounded;
                    for (int k = 0; k < 3; ++k)
                        trial[k] += offsets[k] / 255.0;
                    if (!inGamut(trial))
                        continue;
                    const Vec3 t = space.of(trial);
                    if (direction * t[0] > furthest) {
                        furthest = direction * t[0];
                        ahead = clamped(trial);
                    }
                    if (direction * (t[0] - previous) < 0)
                        continue;
                    // Nearest in lightness first: a lightness ahead of the ramp would hold
                    // back the entries after it.
                    const double dist = 100 * (t[0] - aimed[0]) * (t[0] - aimed[0])
                        + (t[1] - aimed[1]) * (t[1] - aimed[1])
                        + (t[2] - aimed[2]) * (t[2] - aimed[2]);
                    if (dist < nearest) {
                        nearest = dist;
                        best = clamped(trial);
                        lightness = t[0];
                    }
                }
            }
            // None within four steps of every component: the one furthest along the ramp.
            if (nearest == 1e300) {
                best = ahead;
                lightness = direction * furthest;
            }
        }
        colors[std::size_t(i)] = best;
        previous = lightness;
        started = true;
    }
    return fitTo(gradient, colors, nullptr, options);
}

Gradient reverseGradient(const Gradient &gradient)
{
    Gradient result = gradient;
    for (Spline &curve : result.channels)
        curve.invert();
    return result;
}

Gradient stepGradient(const Gradient &gradient, int bands)
{
    bands = std::clamp(bands, 1, 1024);
    std::vector<double> middles(static_cast<std::size_t>(bands));
    for (int b = 0; b < bands; ++b)
        middles[std::size_t(b)] = (b + 0.5) / bands;
    Gradient result(gradient.isHsv);
    // Each band: a flat stretch between two nodes whose neighbours hold the same value (so that
    // both tangents of the stretch are level), with a node close inside each end; neighbouring
    // bands meet at one place, which makes a jump. The short end pieces take a tangent from the
    // jump, scaled down by their width (less than 1e-5 of a component).
    const double inset = std::min(1e-4, 0.25 / bands);
    for (int k = 0; k < 4; ++k) {
        const Spline &curve = gradient.channels[k];
        if (curve.nodes.empty() || (k == 3 && !varies(curve))) {
            result.channels[k] = curve;
            continue;
        }
        std::vector<double> values(static_cast<std::size_t>(bands));
        Detail::evaluateCurve(curve, middles.data(), bands, values.data());
        std::vector<Coord> &nodes = result.channels[k].nodes;
        if (bands == 1) {
            nodes = {Coord {0.5, values[0]}};
            continue;
        }
        nodes.reserve(std::size_t(bands) * 4);
        for (int b = 0; b < bands; ++b) {
            const double a = double(b) / bands, e = double(b + 1) / bands;
            const double v = values[std::size_t(b)];
            nodes.push_back(Coord {a, v});
            nodes.push_back(Coord {a + inset, v});
            nodes.push_back(Coord {e - inset, v});
            nodes.push_back(Coord {b + 1 == bands ? 1.0 : e, v});
        }
    }
    return result;
}

Gradient makeCyclic(const Gradient &gradient, const GradientOperationOptions &options)
{
    const int n = entriesOf(options);
    const std::vector<double> positions = evenPositions(n);
    std::vector<Vec3> colors = colorsAt(gradient, positions);
    const Space space(LightnessScale::Cam02Ucs);
    const Vec3 first = space.of(colors.front()), last = space.of(colors.back());
    const Vec3 gap {{last[0] - first[0], last[1] - first[1], last[2] - first[2]}};
    if (!(distance(first, last) > 1e-9))
        return gradient;
    for (int i = 0; i < n; ++i) {
        const double w = 0.5 - positions[std::size_t(i)];
        Vec3 c = space.of(colors[std::size_t(i)]);
        for (int k = 0; k < 3; ++k)
            c[k] += w * gap[k];
        colors[std::size_t(i)] = space.inGamut(c, colors[std::size_t(i)]);
    }
    return fitTo(gradient, colors, nullptr, options);
}

} // namespace VorlaQtGui
