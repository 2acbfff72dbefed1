// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "colorspace_p.h"

#include <cmath>

namespace VorlaQtGui {
namespace Detail {

namespace {

// IEC 61966-2-1:1999, equation (7): linear RGB to XYZ.
const double rgbToXyzMatrix[3][3] = {
    {0.4124, 0.3576, 0.1805},
    {0.2126, 0.7152, 0.0722},
    {0.0193, 0.1192, 0.9505},
};

// The array is wrapped in a struct because C++ cannot return a plain array by value; callers pass
// the member m on to apply.
struct Matrix3
{
    double m[3][3];
};

// Divides the adjugate by the determinant, which is expanded along the first row. The matrix must
// be invertible: there is no test for det = 0, and both constant matrices passed in here meet the
// condition.
Matrix3 inverted(const double (&a)[3][3])
{
    Matrix3 r;
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
        - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
        + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cofactor of a[j][i] (the adjugate is the transposed cofactor matrix).
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            // The cyclic indices already carry the cofactor's sign, so no (-1)^(i+j) factor
            // appears. For i = 0, j = 1 they are r0 = 2, r1 = 0, c0 = 1, c1 = 2, giving a[2][1]
            // a[0][2] - a[2][2] a[0][1], the negated minor.
            r.m[i][j] = (a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0]) / det;
        }
    }
    return r;
}

const Matrix3 &xyzToRgbMatrix()
{
    // Computed on the first call and kept; the language makes this initialisation thread-safe, so
    // callers need no lock.
    static const Matrix3 m = inverted(rgbToXyzMatrix);
    return m;
}

// Takes a bare array reference so that the constant tables, Matrix3::m and Mat3::m can all be
// passed without conversion.
Vec3 apply(const double (&m)[3][3], const Vec3 &v)
{
    Vec3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return r;
}

// CIE 15:2004, 8.2.1: f(t) = t^(1/3) above (6/29)^3, else the straight continuation
// t / (3 (6/29)^2) + 4/29; finv is its inverse.
const double labDelta = 6.0 / 29.0;

// The two branches meet at t = (6/29)^3, about 0.008856, where both give 6/29. The straight branch
// also takes zero and negative ratios; t = 0 gives 4/29.
double labF(double t)
{
    if (t > labDelta * labDelta * labDelta)
        return std::cbrt(t);
    return t / (3 * labDelta * labDelta) + 4.0 / 29.0;
}

// The branch is chosen on f rather than t, so the limit is labDelta itself, the value labF has at
// its own limit. Changing one limit without the other would break the round trip.
double labFInverse(double f)
{
    if (f > labDelta)
        return f * f * f;
    return 3 * labDelta * labDelta * (f - 4.0 / 29.0);
}

} // namespace

double srgbToLinear(double c)
{
    // The curve is evaluated on the magnitude and the sign put back afterwards, since std::pow of
    // a negative base with exponent 2.4 is NaN. For c = -0.5 the magnitude gives about 0.214 and
    // the result is -0.214.
    const double a = std::fabs(c);
    const double l = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return c < 0 ? -l : l;
}

double linearToSrgb(double c)
{
    const double a = std::fabs(c);
    // The limit 0.0031308 is 0.04045 / 12.92, the image of the limit in srgbToLinear, so both
    // functions switch branch at the same colour.
    const double s = a <= 0.0031308 ? 12.92 * a : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
    return c < 0 ? -s : s;
}

Vec3 linearRgbToXyz(const Vec3 &rgb)
{
    return apply(rgbToXyzMatrix, rgb);
}

Vec3 xyzToLinearRgb(const Vec3 &xyz)
{
    return apply(xyzToRgbMatrix().m, xyz);
}

Vec3 d65White()
{
    // Taking the white from the same matrix as the colours makes RGB (1, 1, 1) give ratios of
    // exactly 1 in xyzToLab, hence L* = 100 and a* = b* = 0.
    return linearRgbToXyz(Vec3 {{1, 1, 1}});
}

Vec3 xyzToLab(const Vec3 &xyz, const Vec3 &white)
{
    // Each component of the white is a divisor and must not be 0. For black all three ratios are
    // 0, labF gives 4/29, and 116 * 4/29 - 16 brings L* to 0.
    const double fx = labF(xyz[0] / white[0]);
    const double fy = labF(xyz[1] / white[1]);
    const double fz = labF(xyz[2] / white[2]);
    return Vec3 {{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)}};
}

Vec3 labToXyz(const Vec3 &lab, const Vec3 &white)
{
    // fy has to come first: a* and b* are stored as differences from it, so fx and fz are
    // recovered by adding and subtracting them.
    const double fy = (lab[0] + 16) / 116;
    const double fx = fy + lab[1] / 500;
    const double fz = fy - lab[2] / 200;
    return Vec3 {
        {white[0] * labFInverse(fx), white[1] * labFInverse(fy), white[2] * labFInverse(fz)}};
}

Vec3 srgbToLab(const Vec3 &rgb)
{
    // The companding must be undone before the matrix is applied, because the matrix holds for
    // linear components only.
    const Vec3 linear {{srgbToLinear(rgb[0]), srgbToLinear(rgb[1]), srgbToLinear(rgb[2])}};
    return xyzToLab(linearRgbToXyz(linear), d65White());
}

Vec3 labToSrgb(const Vec3 &lab)
{
    // Nothing is clipped here, so a colour outside the sRGB gamut returns components below 0 or
    // above 1; linearToSrgb accepts the negative ones.
    const Vec3 linear = xyzToLinearRgb(labToXyz(lab, d65White()));
    return Vec3 {{linearToSrgb(linear[0]), linearToSrgb(linear[1]), linearToSrgb(linear[2])}};
}

Vec3 labToMsh(const Vec3 &lab)
{
    const double m = std::sqrt(lab[0] * lab[0] + lab[1] * lab[1] + lab[2] * lab[2]);
    // Black has no direction in Lab space, and the division below would be 0 / 0.
    if (m <= 0)
        return Vec3 {{0, 0, 0}};
    double c = lab[0] / m;
    // Rounding can push the quotient slightly past 1, where std::acos returns NaN.
    c = c > 1 ? 1 : (c < -1 ? -1 : c);
    return Vec3 {{m, std::acos(c), std::atan2(lab[2], lab[1])}};
}

Vec3 mshToLab(const Vec3 &msh)
{
    // Spherical to Cartesian coordinates with L* as the polar axis. At s = 0 the hue h has no
    // effect, so the 0 that labToMsh stores for black is harmless.
    const double m = msh[0], s = msh[1], h = msh[2];
    return Vec3 {{m * std::cos(s), m * std::sin(s) * std::cos(h), m * std::sin(s) * std::sin(h)}};
}

Vec3 rgbToHsv(const Vec3 &rgb)
{
    const double r = rgb[0], g = rgb[1], b = rgb[2];
    const double max = std::fmax(r, std::fmax(g, b));
    const double min = std::fmin(r, std::fmin(g, b));
    const double delta = max - min;
    double h = 0;
    if (delta > 0) {
        // The equality tests are exact because max is a copy of one of the components. Their order
        // settles ties: yellow (1, 1, 0) takes the red branch and gets 1 / 6.
        if (max == r)
            h = (g - b) / delta;
        else if (max == g)
            h = 2 + (b - r) / delta;
        else
            h = 4 + (r - g) / delta;
        // Turns sixths of the circle into a hue of 0 to 1. Only the red branch can be negative,
        // when blue exceeds green: (1, 0, 0.5) gives -0.5 / 6, which wraps to about 0.917.
        h /= 6;
        if (h < 0)
            h += 1;
    }
    // Testing max keeps black from dividing by zero; its saturation is 0.
    return Vec3 {{h, max > 0 ? delta / max : 0, max}};
}

Vec3 hsvToRgb(const Vec3 &hsv)
{
    // Wraps any finite hue into one turn: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    double h = hsv[0] - std::floor(hsv[0]);
    const double s = hsv[1], v = hsv[2];
    h *= 6;
    int sector = int(h);
    // A tiny negative hue can round to exactly 1 after the wrap, which makes the sector 6. Held at
    // 5 it has f = 1 and q = p, which is the red of hue 0.
    if (sector > 5)
        sector = 5;
    const double f = h - sector;
    // p is the smallest component, q falls and t rises across a sector. Hue 0.25 with s = v = 1
    // gives h = 1.5, sector 1 and f = 0.5, so the result is (0.5, 1, 0).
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

// ---- CIECAM02 and CAM02-UCS ------------------------------------------------------------------
// The steps and constants of CIE 159:2004 (with Moroney et al. 2002), and the uniform space of
// Luo, Cui and Li 2006.

namespace {

const double pi = 3.14159265358979323846;

// The CAT02 chromatic-adaptation matrix and the Hunt-Pointer-Estevez matrix of CIE 159:2004.
const double cat02Matrix[3][3] = {
    {0.7328, 0.4296, -0.1624},
    {-0.7036, 1.6975, 0.0061},
    {0.0030, 0.0136, 0.9834},
};
const double hpeMatrix[3][3] = {
    {0.38971, 0.68898, -0.07868},
    {-0.22981, 1.18340, 0.04641},
    {0.00000, 0.00000, 1.00000},
};

// M_HPE M_CAT02^-1, which takes the adapted CAT02 responses to the cone space of the
// post-adaptation compression.
const Matrix3 &cat02ToHpeMatrix()
{
    // The lambda runs once, on the first call. Folding both matrices into one product leaves a
    // single multiplication per colour in compressedResponses.
    static const Matrix3 m = [] {
        const Matrix3 inverse = inverted(cat02Matrix);
        Matrix3 r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                r.m[i][j] = hpeMatrix[i][0] * inverse.m[0][j] + hpeMatrix[i][1] * inverse.m[1][j]
                    + hpeMatrix[i][2] * inverse.m[2][j];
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
    // The magnitude goes into std::pow because the fractional exponent gives NaN for a negative
    // base.
    const double p = std::pow(fl * std::fabs(r) / 100, 0.42);
    const double v = 400 * p / (27.13 + p);
    // The offset is added after the sign is restored, so r = 0 gives 0.1 and opposite responses
    // lie symmetrically about 0.1.
    return (r < 0 ? -v : v) + 0.1;
}

// The compressed cone responses R'_a, G'_a, B'_a of XYZ (on the scale of Y_w = 100).
Vec3 compressedResponses(const Vec3 &xyz100, const Cam02Conditions &vc)
{
    // Of the conditions only adaptation and fl are read here. cam02Conditions relies on this when
    // it calls with a vc that is still being filled.
    const Vec3 rgb = apply(cat02Matrix, xyz100);
    const Vec3 adapted {
        {vc.adaptation[0] * rgb[0], vc.adaptation[1] * rgb[1], vc.adaptation[2] * rgb[2]}};
    const Vec3 cone = apply(cat02ToHpeMatrix().m, adapted);
    return Vec3 {{compress(vc.fl, cone[0]), compress(vc.fl, cone[1]), compress(vc.fl, cone[2])}};
}

// The 0.305 removes the 0.1 offset that compress adds to each response: 2 * 0.1 + 0.1 + 0.1 / 20 =
// 0.305.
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
    // Brings the white to Y = 100, the scale compressedResponses expects; white[1] must not be 0.
    vc.scale = 100 / white[1];
    const Vec3 white100 {{white[0] * vc.scale, 100, white[2] * vc.scale}};
    const double la = adaptingLuminance;
    // The degree of adaptation. For the sRGB luminance of about 4.07 it is about 0.83; any
    // luminance from 0 up gives 0.82 to 1, so the clamp below acts only on other input.
    double d = vc.f * (1 - std::exp((-la - 42) / 92) / 3.6);
    d = d < 0 ? 0 : (d > 1 ? 1 : d);
    const Vec3 rgbW = apply(cat02Matrix, white100);
    // With d = 1 the gains bring each response of the white to 100, and with d = 0 they are 1 and
    // leave colours unadapted. The factor 100 is the white's Y after scaling.
    for (int i = 0; i < 3; ++i)
        vc.adaptation[i] = 100 * d / rgbW[i] + 1 - d;
    const double k = 1 / (5 * la + 1);
    const double k4 = k * k * k * k;
    // For a luminance of about 4.07, k4 is nearly 0 and the cube-root term dominates, giving about
    // 0.273.
    vc.fl = 0.2 * k4 * (5 * la) + 0.1 * (1 - k4) * (1 - k4) * std::cbrt(5 * la);
    // backgroundY must be positive, as n is a divisor on the next line. A value of 20 gives n =
    // 0.2, nbb of about 1.0 and z of about 1.93.
    vc.n = backgroundY / 100;
    vc.nbb = 0.725 * std::pow(1 / vc.n, 0.2);
    vc.z = 1.48 + std::sqrt(vc.n);
    // Must stay last: it reads adaptation, fl and nbb, which are set above.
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
    // Samples are scaled by the factor taken from the white, so both must be given in the same
    // units.
    const Vec3 xyz100 {{xyz[0] * vc.scale, xyz[1] * vc.scale, xyz[2] * vc.scale}};
    const Vec3 ra = compressedResponses(xyz100, vc);
    // The weights of a and of b each sum to 0, so the 0.1 offsets cancel and three equal responses
    // give a = b = 0.
    const double a = ra[0] - 12 * ra[1] / 11 + ra[2] / 11;
    const double b = (ra[0] + ra[1] - 2 * ra[2]) / 9;
    // The white itself gives vc.aw here, so its ratio is 1 and its J is 100.
    const double achromatic = achromaticResponse(ra, vc.nbb);
    // Black gives A = 0 up to rounding (some 1e-17); a response that small is no lightness.
    const double j = achromatic > 1e-12 ? 100 * std::pow(achromatic / vc.aw, vc.c * vc.z) : 0;
    const double ab = std::sqrt(a * a + b * b);
    // cos h and sin h of the hue angle h = atan2(b, a), and the eccentricity
    // e_t = (cos(h + 2) + 3.8) / 4 through cos(h + 2) = cos h cos 2 - sin h sin 2.
    const double cosH = ab > 0 ? a / ab : 1;
    // Without a hue the direction is set to (1, 0) to avoid 0 / 0. The choice does not show in the
    // result, because ab = 0 also makes t, the chroma and M' zero.
    const double sinH = ab > 0 ? b / ab : 0;
    const double et = (cosH * std::cos(2.0) - sinH * std::sin(2.0) + 3.8) / 4;
    // The responses keep their 0.1 offsets in the divisor, so black divides by 0.305 and not by 0.
    const double t = (50000.0 / 13 * vc.nc * vc.nbb * et * ab) / (ra[0] + ra[1] + 21 * ra[2] / 20);
    const double chroma
        = std::pow(t, 0.9) * std::sqrt(j / 100) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double colourfulness = chroma * std::pow(vc.fl, 0.25);
    // Luo, Cui and Li 2006, CAM02-UCS: J' = (1 + 100 c1) J / (1 + c1 J),
    // M' = ln(1 + c2 M) / c2, a' = M' cos h, b' = M' sin h.
    const double c1 = 0.007, c2 = 0.0228;
    // Leaves 0 and 100 in place and lifts the values between: J = 50 gives 85 / 1.35, about 63.
    const double jPrime = (1 + 100 * c1) * j / (1 + c1 * j);
    const double mPrime = std::log(1 + c2 * colourfulness) / c2;
    return Vec3 {{jPrime, mPrime * cosH, mPrime * sinH}};
}

Vec3 linearRgbToCam02Ucs(const Vec3 &rgb)
{
    return xyzToCam02Ucs(linearRgbToXyz(rgb), srgbCam02Conditions());
}

// ---- CIEDE2000 -------------------------------------------------------------------------------
// Sharma, Wu and Dalal 2005, equations (2) to (17), angles in degrees.

namespace {

double degrees(double radians)
{
    return radians * (180 / pi);
}

double radians(double degrees)
{
    return degrees * (pi / 180);
}

// h' in [0, 360), 0 for a neutral colour (a' = b' = 0), equation (7).
double hueAngle(double b, double aPrime)
{
    if (b == 0 && aPrime == 0)
        return 0;
    const double h = degrees(std::atan2(b, aPrime));
    // std::atan2 yields -180 to 180 degrees; the lower half is moved up, so -90 becomes 270.
    return h < 0 ? h + 360 : h;
}

double pow7(double x)
{
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

} // namespace

// Builds weighted lightness, chroma and hue differences and joins them with a chroma-hue cross
// term. Swapping the colours flips the signs of dL, dC and dH together, so the result does not
// depend on their order.
double deltaE2000(const Vec3 &lab1, const Vec3 &lab2)
{
    const double twentyFive7 = 6103515625.0; // 25^7
    const double c1 = std::sqrt(lab1[1] * lab1[1] + lab1[2] * lab1[2]);
    const double c2 = std::sqrt(lab2[1] * lab2[1] + lab2[2] * lab2[2]);
    const double cMean7 = pow7((c1 + c2) / 2);
    // Stretches a* for colours of low chroma: g is 0.5 at a mean chroma of 0, about 0.146 at 25,
    // and tends to 0 for vivid colours.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + twentyFive7)));
    const double a1 = (1 + g) * lab1[1], a2 = (1 + g) * lab2[1];
    const double c1p = std::sqrt(a1 * a1 + lab1[2] * lab1[2]);
    const double c2p = std::sqrt(a2 * a2 + lab2[2] * lab2[2]);
    const double h1p = hueAngle(lab1[2], a1), h2p = hueAngle(lab2[2], a2);

    const double dL = lab2[0] - lab1[0];
    const double dC = c2p - c1p;
    // True if either colour lacks chroma, not just both; a hue difference then has no meaning and
    // dh stays 0.
    const bool neutral = c1p * c2p == 0;
    double dh = 0;
    if (!neutral) {
        // Takes the shorter way round the circle: hues 350 and 10 give -340, which becomes 20.
        dh = h2p - h1p;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));

    const double lMean = (lab1[0] + lab2[0]) / 2;
    const double cMeanP = (c1p + c2p) / 2;
    // For a neutral pair the sum is kept undivided: hueAngle returns 0 for the neutral colour, so
    // the sum is already the other one's hue.
    double hMean = h1p + h2p;
    if (!neutral) {
        // Hues more than 180 apart need the midpoint across 0: 300 and 20 sum to 320 and give 340,
        // while 350 and 10 sum to 360 and give 0.
        if (std::fabs(h1p - h2p) <= 180)
            hMean /= 2;
        else if (hMean < 360)
            hMean = (hMean + 360) / 2;
        else
            hMean = (hMean - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean))
        + 0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    // Peaks at 30 for a mean hue of 275 and fades quickly on both sides, so the cross term rt
    // matters mainly for blues.
    const double dTheta = 30 * std::exp(-((hMean - 275) / 25) * ((hMean - 275) / 25));
    const double cMeanP7 = pow7(cMeanP);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + twentyFive7));
    // The lightness weight is smallest, exactly 1, at a mean L* of 50 and grows towards black and
    // white.
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cMeanP;
    const double sh = 1 + 0.015 * cMeanP * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    const double tl = dL / sl, tc = dC / sc, th = dH / sh;
    const double sum = tl * tl + tc * tc + th * th + rt * tc * th;
    // The magnitude of rt stays below 2, so the sum cannot be negative in exact arithmetic; the
    // test keeps a rounding error out of the square root.
    return std::sqrt(sum > 0 ? sum : 0);
}

// ---- colour-vision deficiency ----------------------------------------------------------------

namespace {

// Machado, Oliveira and Fernandes 2009, the simulation matrices for linear RGB at severities
// 0.1, 0.2, ..., 1.0, protanomaly, deuteranomaly and tritanomaly (severity 0 is the identity).
const double machadoTables[3][10][9] = {
    {
        {0.856167, 0.182038, -0.038205, 0.029342, 0.955115, 0.015544, -0.002880, -0.001563,
         1.004443},
        {0.734766, 0.334872, -0.069637, 0.051840, 0.919198, 0.028963, -0.004928, -0.004209,
         1.009137},
        {0.630323, 0.465641, -0.095964, 0.069181, 0.890046, 0.040773, -0.006308, -0.007724,
         1.014032},
        {0.539009, 0.579343, -0.118352, 0.082546, 0.866121, 0.051332, -0.007136, -0.011959,
         1.019095},
        {0.458064, 0.679578, -0.137642, 0.092785, 0.846313, 0.060902, -0.007494, -0.016807,
         1.024301},
        {0.385450, 0.769005, -0.154455, 0.100526, 0.829802, 0.069673, -0.007442, -0.022190,
         1.029632},
        {0.319627, 0.849633, -0.169261, 0.106241, 0.815969, 0.077790, -0.007025, -0.028051,
         1.035076},
        {0.259411, 0.923008, -0.182420, 0.110296, 0.804340, 0.085364, -0.006276, -0.034346,
         1.040622},
        {0.203876, 0.990338, -0.194214, 0.112975, 0.794542, 0.092483, -0.005222, -0.041043,
         1.046265},
        {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116,
         1.051998},
    },
    {
        {0.866435, 0.177704, -0.044139, 0.049567, 0.939063, 0.011370, -0.003453, 0.007233,
         0.996220},
        {0.760729, 0.319078, -0.079807, 0.090568, 0.889315, 0.020117, -0.006027, 0.013325,
         0.992702},
        {0.675425, 0.433850, -0.109275, 0.125303, 0.847755, 0.026942, -0.007950, 0.018572,
         0.989378},
        {0.605511, 0.528560, -0.134071, 0.155318, 0.812366, 0.032316, -0.009376, 0.023176,
         0.986200},
        {0.547494, 0.607765, -0.155259, 0.181692, 0.781742, 0.036566, -0.010410, 0.027275,
         0.983136},
        {0.498864, 0.674741, -0.173604, 0.205199, 0.754872, 0.039929, -0.011131, 0.030969,
         0.980162},
        {0.457771, 0.731899, -0.189670, 0.226409, 0.731012, 0.042579, -0.011595, 0.034333,
         0.977261},
        {0.422823, 0.781057, -0.203881, 0.245752, 0.709602, 0.044646, -0.011843, 0.037423,
         0.974421},
        {0.392952, 0.823610, -0.216562, 0.263559, 0.690210, 0.046232, -0.011910, 0.040281,
         0.971630},
        {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940,
         0.968881},
    },
    {
        {0.926670, 0.092514, -0.019184, 0.021191, 0.964503, 0.014306, 0.008437, 0.054813, 0.936750},
        {0.895720, 0.133330, -0.029050, 0.029997, 0.945400, 0.024603, 0.013027, 0.104707, 0.882266},
        {0.905871, 0.127791, -0.033662, 0.026856, 0.941251, 0.031893, 0.013410, 0.148296, 0.838294},
        {0.948035, 0.089490, -0.037526, 0.014364, 0.946792, 0.038844, 0.010853, 0.193991, 0.795156},
        {1.017277, 0.027029, -0.044306, -0.006113, 0.958479, 0.047634, 0.006379, 0.248708,
         0.744913},
        {1.104996, -0.046633, -0.058363, -0.032137, 0.971635, 0.060503, 0.001336, 0.317922,
         0.680742},
        {1.193214, -0.109812, -0.083402, -0.058496, 0.979410, 0.079086, -0.002346, 0.403492,
         0.598854},
        {1.257728, -0.139648, -0.118081, -0.078003, 0.975409, 0.102594, -0.003316, 0.501214,
         0.502102},
        {1.278864, -0.125333, -0.153531, -0.084748, 0.957674, 0.127074, -0.000989, 0.601151,
         0.399838},
        {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367,
         0.303900},
    },
};

// Entry e (0 to 8, row by row) of the table at severity step k (0 the identity, 1 to 10 the
// paper's 0.1 to 1.0).
double machadoEntry(int kind, int k, int e)
{
    // Entries 0, 4 and 8 are the diagonal, the multiples of 4.
    if (k == 0)
        return e % 4 == 0 ? 1.0 : 0.0;
    // The tables start at severity 0.1, hence k - 1. The indices are not checked; deficiencyMatrix
    // keeps kind and k in range.
    return machadoTables[kind][k - 1][e];
}

} // namespace

Mat3 deficiencyMatrix(int kind, double severity)
{
    Mat3 r {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // Must precede the loop, since kind indexes the tables there.
    if (kind < 0 || kind > 2)
        return r;
    // Written so that NaN fails the first comparison and becomes 0 before the conversion to int,
    // which is undefined for NaN.
    const double s = severity > 0 ? (severity < 1 ? severity : 1) : 0;
    const double scaled = s * 10;
    int k = int(scaled);
    // At severity 1 the step would be 10 and k + 1 would run past the last table. With k = 9, f
    // becomes 1 and the result is that last table.
    if (k > 9)
        k = 9;
    const double f = scaled - k;
    // Blends the two neighbouring steps entry by entry. Severity 0.25 gives k = 2 and f = 0.5, so
    // the first protan entry lies midway between 0.734766 and 0.630323, at about 0.6825.
    for (int e = 0; e < 9; ++e) {
        const double low = machadoEntry(kind, k, e), high = machadoEntry(kind, k + 1, e);
        r.m[e / 3][e % 3] = low + f * (high - low);
    }
    return r;
}

// Gives other sources access to the file-local apply, which fits because Mat3 holds the same plain
// 3 x 3 array.
Vec3 multiply(const Mat3 &matrix, const Vec3 &v)
{
    return apply(matrix.m, v);
}

} // namespace Detail
} // namespace VorlaQtGui
