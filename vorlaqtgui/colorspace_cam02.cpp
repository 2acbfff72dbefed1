// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// CIECAM02 and CAM02-UCS.

#include "colorspace_p.h"

#include "numbers_p.h"

#include <cmath>

namespace VorlaQtGui {
namespace Detail {

// The steps and constants of CIE 159:2004 (with Moroney et al. 2002), and the uniform space of
// Luo, Cui and Li 2006.

namespace {

const double pi = 3.14159265358979323846;

// The CAT02 chromatic-adaptation matrix and the Hunt-Pointer-Estevez matrix of CIE 159:2004.
const Mat3 cat02Matrix {{
    {0.7328, 0.4296, -0.1624},
    {-0.7036, 1.6975, 0.0061},
    {0.0030, 0.0136, 0.9834},
}};
const Mat3 hpeMatrix {{
    {0.38971, 0.68898, -0.07868},
    {-0.22981, 1.18340, 0.04641},
    {0.00000, 0.00000, 1.00000},
}};

// M_HPE M_CAT02^-1, which takes the adapted CAT02 responses to the cone space of the
// post-adaptation compression.
const Mat3 &cat02ToHpeMatrix()
{
    static const Mat3 m = [] {
        const Mat3 inverse = inverted(cat02Matrix);
        Mat3 r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                r.m[i][j] = hpeMatrix.m[i][0] * inverse.m[0][j]
                    + hpeMatrix.m[i][1] * inverse.m[1][j] + hpeMatrix.m[i][2] * inverse.m[2][j];
            }
        }
        return r;
    }();
    return m;
}

// The post-adaptation compression of one cone response, odd around 0 as CIE 159:2004 extends it
// to negative responses: 400 x^0.42 / (27.13 + x^0.42) + 0.1 with x = F_L |R'| / 100.
double compress(double fl, double r)
{
    const double p = std::pow(fl * std::fabs(r) / 100, 0.42);
    const double v = 400 * p / (27.13 + p);
    return (r < 0 ? -v : v) + 0.1;
}

// The compressed cone responses R'_a, G'_a, B'_a of XYZ (on the scale of Y_w = 100).
Vec3 compressedResponses(const Vec3 &xyz100, const Cam02Conditions &vc)
{
    const Vec3 rgb = multiply(cat02Matrix, xyz100);
    const Vec3 adapted {
        {vc.adaptation[0] * rgb[0], vc.adaptation[1] * rgb[1], vc.adaptation[2] * rgb[2]}};
    const Vec3 cone = multiply(cat02ToHpeMatrix(), adapted);
    return Vec3 {{compress(vc.fl, cone[0]), compress(vc.fl, cone[1]), compress(vc.fl, cone[2])}};
}

double achromaticResponse(const Vec3 &ra, double nbb)
{
    return (2 * ra[0] + ra[1] + ra[2] / 20 - 0.305) * nbb;
}

} // namespace

Cam02Conditions cam02Conditions(const Vec3 &white, double adaptingLuminance, double backgroundY)
{
    Cam02Conditions vc;
    vc.white = white;
    vc.adaptingLuminance = adaptingLuminance;
    vc.backgroundY = backgroundY;
    vc.f = 1.0;
    vc.c = 0.69;
    vc.nc = 1.0;
    vc.scale = 100 / white[1];
    const Vec3 white100 {{white[0] * vc.scale, 100, white[2] * vc.scale}};
    const double la = adaptingLuminance;
    const double d = clamp01(vc.f * (1 - std::exp((-la - 42) / 92) / 3.6));
    const Vec3 rgbW = multiply(cat02Matrix, white100);
    for (int i = 0; i < 3; ++i)
        vc.adaptation[i] = 100 * d / rgbW[i] + 1 - d;
    const double k = 1 / (5 * la + 1);
    const double k4 = k * k * k * k;
    vc.fl = 0.2 * k4 * (5 * la) + 0.1 * (1 - k4) * (1 - k4) * std::cbrt(5 * la);
    vc.n = backgroundY / 100;
    vc.nbb = 0.725 * std::pow(1 / vc.n, 0.2);
    vc.z = 1.48 + std::sqrt(vc.n);
    vc.aw = achromaticResponse(compressedResponses(white100, vc), vc.nbb);
    return vc;
}

const Cam02Conditions &srgbCam02Conditions()
{
    static const Cam02Conditions vc = cam02Conditions(d65White(), 64 / pi / 5, 20);
    return vc;
}

Vec3 xyzToCam02Ucs(const Vec3 &xyz, const Cam02Conditions &vc)
{
    const Vec3 xyz100 {{xyz[0] * vc.scale, xyz[1] * vc.scale, xyz[2] * vc.scale}};
    const Vec3 ra = compressedResponses(xyz100, vc);
    const double a = ra[0] - 12 * ra[1] / 11 + ra[2] / 11;
    const double b = (ra[0] + ra[1] - 2 * ra[2]) / 9;
    const double achromatic = achromaticResponse(ra, vc.nbb);
    // Black gives A = 0 up to rounding (some 1e-17); a response that small is no lightness.
    const double j = achromatic > 1e-12 ? 100 * std::pow(achromatic / vc.aw, vc.c * vc.z) : 0;
    const double ab = std::sqrt(a * a + b * b);
    // cos h and sin h of the hue angle h = atan2(b, a), and the eccentricity
    // e_t = (cos(h + 2) + 3.8) / 4 through cos(h + 2) = cos h cos 2 - sin h sin 2.
    const double cosH = ab > 0 ? a / ab : 1;
    const double sinH = ab > 0 ? b / ab : 0;
    const double et = (cosH * std::cos(2.0) - sinH * std::sin(2.0) + 3.8) / 4;
    const double t = (50000.0 / 13 * vc.nc * vc.nbb * et * ab) / (ra[0] + ra[1] + 21 * ra[2] / 20);
    const double chroma
        = std::pow(t, 0.9) * std::sqrt(j / 100) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double colourfulness = chroma * std::pow(vc.fl, 0.25);
    // Luo, Cui and Li 2006, CAM02-UCS: J' = (1 + 100 c1) J / (1 + c1 J),
    // M' = ln(1 + c2 M) / c2, a' = M' cos h, b' = M' sin h.
    const double c1 = 0.007, c2 = 0.0228;
    const double jPrime = (1 + 100 * c1) * j / (1 + c1 * j);
    const double mPrime = std::log(1 + c2 * colourfulness) / c2;
    return Vec3 {{jPrime, mPrime * cosH, mPrime * sinH}};
}

Vec3 linearRgbToCam02Ucs(const Vec3 &rgb)
{
    return xyzToCam02Ucs(linearRgbToXyz(rgb), srgbCam02Conditions());
}

} // namespace Detail
} // namespace VorlaQtGui
