// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "colormap.h"

#include "colormap_p.h"
#include "colorspace_p.h"
#include "numbers_p.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace VorlaQtGui {

using Detail::clamp01;
using Detail::Vec3;

namespace {

const double pi = 3.14159265358979323846;

double lerp(double a, double b, double f)
{
    return a + (b - a) * f;
}

// The blending functions of a gradient segment: how far the colour has moved from the left to
// the right colour at relative position t, given the relative middle m. They reproduce GIMP's
// rendering of .ggr files (observed through GIMP 2.10's gimp-gradient-get-custom-samples; the
// table of points in the colour-map tests pins them), each in this library's own form:
// - linear: two straight pieces through 0 at t = 0, 1/2 at m and 1 at t = 1; at t = 0 the factor
//   is 0 even where m is 0, and 1/2 at t = 1 where m is 1;
// - curved: t^(log 1/2 / log m), the power through 1/2 at m; 1 everywhere for m = 0 and 0
//   everywhere for m = 1;
// - sinusoidal: (1 - cos(pi l)) / 2 of the linear factor l;
// - spherical increasing: sqrt(1 - (l - 1)^2), a quarter circle rising steeply;
// - spherical decreasing: 1 - sqrt(1 - l^2), a quarter circle rising slowly;
// - step: 0 before m and 1 from m on (the right colour at the middle itself).
double linearFactor(double t, double m)
{
    if (t <= m)
        return m > 0 ? 0.5 * t / m : 0.0;
    return m < 1 ? 0.5 + 0.5 * (t - m) / (1 - m) : 1.0;
}

double blendFactor(ColorMap::Blend blend, double t, double m)
{
    const double epsilon = 1e-10;
    switch (blend) {
    case ColorMap::Blend::Linear:
        return linearFactor(t, m);
    case ColorMap::Blend::Curved:
        if (m < epsilon)
            return 1;
        if (m > 1 - epsilon)
            return 0;
        return std::pow(t, std::log(0.5) / std::log(m));
    case ColorMap::Blend::Sine:
        return (1 - std::cos(pi * linearFactor(t, m))) / 2;
    case ColorMap::Blend::SphereIncreasing: {
        const double f = linearFactor(t, m) - 1;
        return std::sqrt(std::max(0.0, 1 - f * f));
    }
    case ColorMap::Blend::SphereDecreasing: {
        const double f = linearFactor(t, m);
        return 1 - std::sqrt(std::max(0.0, 1 - f * f));
    }
    case ColorMap::Blend::Step:
        return t >= m ? 1 : 0;
    }
    return t;
}

Vec3 rgbOf(const ColorRgba &c)
{
    return Vec3 {{c.r, c.g, c.b}};
}

ColorRgba withRgb(const Vec3 &v, double a)
{
    return ColorRgba {clamp01(v[0]), clamp01(v[1]), clamp01(v[2]), clamp01(a)};
}

// Moreland's interpolation in Msh (K. Moreland, "Diverging Color Maps for Scientific
// Visualization", ISVC 2009, section 5 and its appendix): between two saturated colours whose
// hues lie more than 60 degrees apart the path runs through a neutral colour of magnitude
// max(M1, M2, 88); towards an unsaturated end the hue of that end is spun so that the path stays
// perceptually straight.
double adjustHue(const Vec3 &saturated, double unsaturatedM)
{
    const double m = saturated[0], s = saturated[1], h = saturated[2];
    if (m >= unsaturatedM)
        return h;
    const double spin = s * std::sqrt(unsaturatedM * unsaturatedM - m * m) / (m * std::sin(s));
    return h > -pi / 3 ? h + spin : h - spin;
}

Vec3 divergingRgb(const ColorRgba &c1, const ColorRgba &c2, double f)
{
    Vec3 m1 = Detail::labToMsh(srgbToCielab(rgbOf(c1)));
    Vec3 m2 = Detail::labToMsh(srgbToCielab(rgbOf(c2)));
    const double saturated = 0.05;
    double dh = std::fabs(m1[2] - m2[2]);
    if (dh > pi)
        dh = 2 * pi - dh;
    if (m1[1] > saturated && m2[1] > saturated && dh > pi / 3) {
        const double mid = std::max(std::max(m1[0], m2[0]), 88.0);
        if (f < 0.5) {
            m2 = Vec3 {{mid, 0, 0}};
            f *= 2;
        } else {
            m1 = Vec3 {{mid, 0, 0}};
            f = 2 * f - 1;
        }
    }
    if (m1[1] < saturated && m2[1] > saturated)
        m1[2] = adjustHue(m2, m1[0]);
    else if (m2[1] < saturated && m1[1] > saturated)
        m2[2] = adjustHue(m1, m2[0]);
    const Vec3 msh {{lerp(m1[0], m2[0], f), lerp(m1[1], m2[1], f), lerp(m1[2], m2[2], f)}};
    return cielabToSrgb(Detail::mshToLab(msh));
}

ColorRgba segmentColor(const ColorMap::Segment &s, double p)
{
    const double width = s.right - s.left;
    const double t = width > 0 ? clamp01((p - s.left) / width) : 1;
    const double f = blendFactor(s.blend, t, s.middle);
    const ColorRgba &a = s.leftColor;
    const ColorRgba &b = s.rightColor;
    const double alpha = lerp(a.a, b.a, f);
    switch (s.space) {
    case ColorMap::Space::Rgb:
        return withRgb(Vec3 {{lerp(a.r, b.r, f), lerp(a.g, b.g, f), lerp(a.b, b.b, f)}}, alpha);
    case ColorMap::Space::Hsv: {
        const Vec3 ha = Detail::rgbToHsv(rgbOf(a));
        const Vec3 hb = Detail::rgbToHsv(rgbOf(b));
        const double h = lerp(s.leftHue, s.rightHue, f);
        return withRgb(Detail::hsvToRgb(Vec3 {
                           {h - std::floor(h), lerp(ha[1], hb[1], f), lerp(ha[2], hb[2], f)}}),
                       alpha);
    }
    case ColorMap::Space::Lab: {
        const Vec3 la = srgbToCielab(rgbOf(a));
        const Vec3 lb = srgbToCielab(rgbOf(b));
        return withRgb(cielabToSrgb(Vec3 {
                           {lerp(la[0], lb[0], f), lerp(la[1], lb[1], f), lerp(la[2], lb[2], f)}}),
                       alpha);
    }
    case ColorMap::Space::Diverging:
        return withRgb(divergingRgb(a, b, f), alpha);
    }
    return a;
}

} // namespace

namespace Detail {

void hueNumbers(ColorMap::Segment &segment, HueDirection direction)
{
    const Vec3 a = rgbToHsv(rgbOf(segment.leftColor));
    const Vec3 b = rgbToHsv(rgbOf(segment.rightColor));
    double ha = a[0], hb = b[0];
    switch (direction) {
    case HueDirection::Nearest:
        // A grey has no hue of its own: it takes the other end's, so that no hue sweeps
        // through it.
        if (a[1] <= 0)
            ha = hb;
        if (b[1] <= 0)
            hb = ha;
        if (hb - ha > 0.5)
            hb -= 1;
        else if (ha - hb > 0.5)
            hb += 1;
        break;
    case HueDirection::Increasing:
        if (hb <= ha)
            hb += 1;
        break;
    case HueDirection::Decreasing:
        if (hb >= ha)
            hb -= 1;
        break;
    }
    segment.leftHue = ha;
    segment.rightHue = hb;
}

} // namespace Detail

ColorRgba ColorRgba::fromArgb(unsigned int argb)
{
    // c / 255 of every code, computed once.
    static const std::array<double, 256> unit = [] {
        std::array<double, 256> t {};
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = double(c) / 255.0;
        return t;
    }();
    const Detail::Argb c = Detail::unpackArgb(argb);
    return ColorRgba {unit[c.r], unit[c.g], unit[c.b], unit[c.a]};
}

unsigned int ColorRgba::toArgb() const
{
    return Detail::packArgb(Detail::unitToByte(a), Detail::unitToByte(r), Detail::unitToByte(g),
                            Detail::unitToByte(b));
}

ColorRgba ColorMap::colorAt(double p) const
{
    ColorRgba c;
    if (!segments.empty()) {
        if (!(p >= segments.front().left)) {
            c = segments.front().leftColor;
        } else {
            // The last segment that starts at or before p.
            const auto it = std::upper_bound(segments.begin(), segments.end(), p,
                                             [](double v, const Segment &s) { return v < s.left; });
            const Segment &s = *(it - 1);
            c = p > s.right ? s.rightColor : segmentColor(s, p);
        }
    }
    if (!opacity.empty()) {
        const auto it
            = std::upper_bound(opacity.begin(), opacity.end(), p,
                               [](double v, const OpacityPoint &o) { return v < o.position; });
        if (it == opacity.begin()) {
            c.a = opacity.front().alpha;
        } else if (it == opacity.end()) {
            c.a = opacity.back().alpha;
        } else {
            const OpacityPoint &o0 = *(it - 1);
            const OpacityPoint &o1 = *it;
            const double w = o1.position - o0.position;
            c.a = clamp01(w > 0 ? lerp(o0.alpha, o1.alpha, (p - o0.position) / w) : o1.alpha);
        }
    }
    return c;
}

bool ColorMap::hasAlpha() const
{
    if (!opacity.empty()) {
        for (const OpacityPoint &o : opacity) {
            if (o.alpha < 1)
                return true;
        }
        return false;
    }
    for (const Segment &s : segments) {
        if (s.leftColor.a < 1 || s.rightColor.a < 1)
            return true;
    }
    return false;
}

ColorMap ColorMap::fromPoints(const std::vector<double> &positions,
                              const std::vector<ColorRgba> &colors, Space space)
{
    ColorMap map;
    const std::size_t n = std::min(positions.size(), colors.size());
    if (n == 1) {
        Segment s;
        s.left = s.right = positions[0];
        s.leftColor = s.rightColor = colors[0];
        map.segments.push_back(s);
        return map;
    }
    if (n > 1)
        map.segments.reserve(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Segment s;
        s.left = positions[i];
        s.right = positions[i + 1];
        s.leftColor = colors[i];
        s.rightColor = colors[i + 1];
        s.space = space;
        if (space == Space::Hsv)
            Detail::hueNumbers(s, Detail::HueDirection::Nearest);
        map.segments.push_back(s);
    }
    return map;
}

std::vector<ColorRgba> ColorMap::stepColors() const
{
    std::vector<ColorRgba> colors;
    const double n = double(segments.size());
    for (std::size_t k = 0; k < segments.size() && opacity.empty(); ++k) {
        const Segment &s = segments[k];
        if (s.leftColor != s.rightColor || std::fabs(s.left - double(k) / n) > 1e-12
            || std::fabs(s.right - double(k + 1) / n) > 1e-12)
            return {};
        colors.push_back(s.leftColor);
    }
    return colors;
}

ColorMap ColorMap::fromSteps(const std::vector<ColorRgba> &colors)
{
    ColorMap map;
    const double n = double(colors.size());
    for (std::size_t k = 0; k < colors.size(); ++k) {
        Segment s;
        s.left = double(k) / n;
        s.right = double(k + 1) / n;
        s.leftColor = s.rightColor = colors[k];
        map.segments.push_back(s);
    }
    return map;
}

} // namespace VorlaQtGui
