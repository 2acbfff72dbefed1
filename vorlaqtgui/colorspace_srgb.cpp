// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// sRGB companding, CIE XYZ, CIE L*a*b*, Msh and the hexcone HSV model, and the matrices they
// share with the other colour-space sources.

#include "colorspace_p.h"

#include "numbers_p.h"

#include <cmath>

namespace VorlaQtGui {
namespace Detail {

namespace {

// IEC 61966-2-1:1999, equation (7): linear RGB to XYZ.
const Mat3 rgbToXyzMatrix {{
    {0.4124, 0.3576, 0.1805},
    {0.2126, 0.7152, 0.0722},
    {0.0193, 0.1192, 0.9505},
}};

// The inverse is computed on the first call and kept for later ones. Deriving it from
// rgbToXyzMatrix, not from a second set of rounded constants, makes xyzToLinearRgb undo
// linearRgbToXyz up to floating-point error.
const Mat3 &xyzToRgbMatrix()
{
    static const Mat3 m = inverted(rgbToXyzMatrix);
    return m;
}

// CIE 15:2004, 8.2.1: f(t) = t^(1/3) above (6/29)^3, else the straight continuation
// t / (3 (6/29)^2) + 4/29; finv is its inverse.
const double labDelta = 6.0 / 29.0;

// The two branches meet at t = (6/29)^3, about 0.008856, where both give 6/29 (2/29 + 4/29 on the
// straight side). Zero and negative ratios take the straight branch.
double labF(double t)
{
    if (t > labDelta * labDelta * labDelta)
        return std::cbrt(t);
    return t / (3 * labDelta * labDelta) + 4.0 / 29.0;
}

// The threshold 6/29 is labF's value at its own threshold, so a value goes back through the branch
// it came from.
double labFInverse(double f)
{
    if (f > labDelta)
        return f * f * f;
    return 3 * labDelta * labDelta * (f - 4.0 / 29.0);
}

} // namespace

Vec3 multiply(const Mat3 &matrix, const Vec3 &v)
{
    Vec3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = matrix.m[i][0] * v[0] + matrix.m[i][1] * v[1] + matrix.m[i][2] * v[2];
    return r;
}

// Divides the adjugate by the determinant, so the matrix must have a non-zero determinant.
Mat3 inverted(const Mat3 &matrix)
{
    const auto &a = matrix.m;
    Mat3 r;
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
        - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
        + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // The cyclic indices carry the cofactor's sign, so no separate (-1)^(i+j) is needed: for i =
    // 0, j = 1 the product is a21 a02 - a22 a01, already negated.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cofactor of a[j][i] (the adjugate is the transposed cofactor matrix).
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            r.m[i][j] = (a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0]) / det;
        }
    }
    return r;
}

// The curve is applied to the magnitude and the sign put back, because std::pow of a negative base
// with a fractional exponent is NaN. 0.5 gives about 0.214, -0.5 about -0.214.
double srgbToLinear(double c)
{
    const double a = std::fabs(c);
    const double l = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return c < 0 ? -l : l;
}

double linearToSrgb(double c)
{
    const double a = std::fabs(c);
    const double s = a <= 0.0031308 ? 12.92 * a : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
    return c < 0 ? -s : s;
}

Vec3 srgbToLinear(const Vec3 &rgb)
{
    return Vec3 {{srgbToLinear(rgb[0]), srgbToLinear(rgb[1]), srgbToLinear(rgb[2])}};
}

Vec3 linearToSrgb(const Vec3 &rgb)
{
    return Vec3 {{linearToSrgb(rgb[0]), linearToSrgb(rgb[1]), linearToSrgb(rgb[2])}};
}

// Each channel is limited by itself, so a colour outside the cube can change hue as well as
// lightness.
Vec3 clippedToCube(const Vec3 &rgb)
{
    return Vec3 {{clamp01(rgb[0]), clamp01(rgb[1]), clamp01(rgb[2])}};
}

Vec3 linearRgbToXyz(const Vec3 &rgb)
{
    return multiply(rgbToXyzMatrix, rgb);
}

Vec3 xyzToLinearRgb(const Vec3 &xyz)
{
    return multiply(xyzToRgbMatrix(), xyz);
}

// The row sums of rgbToXyzMatrix: (0.9505, 1, 1.089). Taking the white from the same matrix keeps
// greys at a* = b* = 0 up to rounding.
Vec3 d65White()
{
    return linearRgbToXyz(Vec3 {{1, 1, 1}});
}

// The white's components are divisors and must not be zero. When xyz equals white, all three
// ratios are 1, which gives L* = 100 and a* = b* = 0.
Vec3 xyzToLab(const Vec3 &xyz, const Vec3 &white)
{
    const double fx = labF(xyz[0] / white[0]);
    const double fy = labF(xyz[1] / white[1]);
    const double fz = labF(xyz[2] / white[2]);
    return Vec3 {{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)}};
}

Vec3 labToXyz(const Vec3 &lab, const Vec3 &white)
{
    const double fy = (lab[0] + 16) / 116;
    const double fx = fy + lab[1] / 500;
    const double fz = fy - lab[2] / 200;
    return Vec3 {
        {white[0] * labFInverse(fx), white[1] * labFInverse(fy), white[2] * labFInverse(fz)}};
}

Vec3 labToMsh(const Vec3 &lab)
{
    const double m = std::sqrt(lab[0] * lab[0] + lab[1] * lab[1] + lab[2] * lab[2]);
    // Black has no direction, and the division by m below would be 0 / 0.
    if (m <= 0)
        return Vec3 {{0, 0, 0}};
    double c = lab[0] / m;
    // Rounding can push the ratio just past 1 or -1, where std::acos returns NaN.
    c = c > 1 ? 1 : (c < -1 ? -1 : c);
    return Vec3 {{m, std::acos(c), std::atan2(lab[2], lab[1])}};
}

Vec3 mshToLab(const Vec3 &msh)
{
    const double m = msh[0], s = msh[1], h = msh[2];
    return Vec3 {{m * std::cos(s), m * std::sin(s) * std::cos(h), m * std::sin(s) * std::sin(h)}};
}

// Takes components on a 0 to 255 scale and returns hue, saturation and lightness from 0 to 1. Pure
// red (255, 0, 0) gives s = 1 and l = 255 / (2 * 255) = 0.5.
Vec3 lightnessHsvFromComponents(const Vec3 &rgb)
{
    const double mx = std::fmax(rgb[0], std::fmax(rgb[1], rgb[2]));
    const double mn = std::fmin(rgb[0], std::fmin(rgb[1], rgb[2]));
    const double h = rgbToHsv(rgb)[0];
    // Black leaves here because the next denominator would be zero.
    if (mx <= 0)
        return Vec3 {{h, 0, 0}};
    // Lightness up to one half: max = 2l (128 + 127 s), min = 2l 128 (1 - s).
    double s = 128 * (mx - mn) / (128 * mx + 127 * mn);
    double l = mx / (2 * (128 + 127 * s));
    if (l > 0.5) {
        // Above: 255 - max = 127 u (1 - s), 255 - min = u (127 + 128 s), u = 2 - 2l.
        const double den = 128 * (255 - mx) + 127 * (255 - mn);
        // White has den = 0: s becomes 0, u becomes 0 and l comes out as 1.
        s = den > 0 ? 127 * (mx - mn) / den : 0;
        const double u = (255 - mn) / (127 + 128 * s);
        l = 1 - u / 2;
    }
    return Vec3 {{h, clamp01(s), clamp01(l)}};
}

Vec3 rgbToHsv(const Vec3 &rgb)
{
    const double r = rgb[0], g = rgb[1], b = rgb[2];
    const double max = std::fmax(r, std::fmax(g, b));
    const double min = std::fmin(r, std::fmin(g, b));
    const double delta = max - min;
    double h = 0;
    if (delta > 0) {
        // Exact comparison works because max is a copy of one of the three components.
        if (max == r)
            h = (g - b) / delta;
        else if (max == g)
            h = 2 + (b - r) / delta;
        else
            h = 4 + (r - g) / delta;
        h /= 6;
        // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.083, wrapped to 0.917.
        if (h < 0)
            h += 1;
    }
    return Vec3 {{h, max > 0 ? delta / max : 0, max}};
}

Vec3 hsvToRgb(const Vec3 &hsv)
{
    double h = hsv[0] - std::floor(hsv[0]);
    const double s = hsv[1], v = hsv[2];
    h *= 6;
    int sector = int(h);
    // A tiny negative hue can round to exactly 1 after the wrap, making h 6. Sector 5 with f = 1
    // then gives (v, p, p), the same colour as hue 0.
    if (sector > 5)
        sector = 5;
    const double f = h - sector;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0:
        return Vec3 {{v, t, p}};
    case 1:
        return Vec3 {{q, v, p}};
    case 2:
        return Vec3 {{p, v, t}};
    case 3:
        return Vec3 {{p, q, v}};
    case 4:
        return Vec3 {{t, p, v}};
    default:
        return Vec3 {{v, p, q}};
    }
}

} // namespace Detail

ColorTriple srgbToCielab(const ColorTriple &srgb)
{
    using namespace Detail;
    return xyzToLab(linearRgbToXyz(srgbToLinear(srgb)), d65White());
}

// The result is not clipped: a Lab colour outside the sRGB gamut gives components below 0 or above
// 1.
ColorTriple cielabToSrgb(const ColorTriple &lab)
{
    using namespace Detail;
    return linearToSrgb(xyzToLinearRgb(labToXyz(lab, d65White())));
}

} // namespace VorlaQtGui
