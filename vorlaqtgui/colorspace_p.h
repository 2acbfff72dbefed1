// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORSPACE_P_H
#define VORLAQTGUI_COLORSPACE_P_H

// Colour-space conversions shared by the library's sources (not installed): sRGB companding,
// CIE XYZ and CIE L*a*b* (D65), Moreland's Msh, and the hexcone HSV model. Components of sRGB and
// linear RGB are 0 to 1; XYZ is relative to a white of Y = 1. Each formula lives here once.

namespace VorlaQtGui {
namespace Detail {

struct Vec3
{
    double v[3];
    double operator[](int i) const { return v[i]; }
    double &operator[](int i) { return v[i]; }
};

// sRGB companding of one component (IEC 61966-2-1:1999, 5.2 and 5.3): the encoded value of a
// linear one and back. Both keep the sign of values outside [0, 1] (mirrored curve).
double srgbToLinear(double c);
double linearToSrgb(double c);

// Linear sRGB to CIE XYZ with the matrix of IEC 61966-2-1:1999 (5.2), and its exact inverse
// (computed from the same matrix, so that a round trip returns its input up to rounding).
Vec3 linearRgbToXyz(const Vec3 &rgb);
Vec3 xyzToLinearRgb(const Vec3 &xyz);

// The reference white of the conversions: XYZ of linear sRGB (1, 1, 1), which is D65 as the
// matrix gives it (0.9505, 1, 1.089).
Vec3 d65White();

// CIE 1976 L*a*b* from XYZ relative to the white (CIE 15:2004, 8.2.1) and back; L* is 0 to 100.
Vec3 xyzToLab(const Vec3 &xyz, const Vec3 &white);
Vec3 labToXyz(const Vec3 &lab, const Vec3 &white);

// sRGB (companded, 0 to 1) to L*a*b* relative to D65 and back. Out-of-gamut results of labToSrgb
// are not clipped.
Vec3 srgbToLab(const Vec3 &rgb);
Vec3 labToSrgb(const Vec3 &lab);

// Moreland's polar form of L*a*b*, Msh (K. Moreland, "Diverging Color Maps for Scientific
// Visualization", ISVC 2009, section 5): M = |Lab|, s = acos(L / M), h = atan2(b, a).
Vec3 labToMsh(const Vec3 &lab);
Vec3 mshToLab(const Vec3 &msh);

// The hexcone HSV model (A. R. Smith, "Color Gamut Transform Pairs", SIGGRAPH 1978): hue 0 to 1
// (0 red, 1/3 green, 2/3 blue; 1 red again), saturation and value 0 to 1. A grey has hue 0.
Vec3 rgbToHsv(const Vec3 &rgb);
Vec3 hsvToRgb(const Vec3 &hsv);

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORSPACE_P_H
