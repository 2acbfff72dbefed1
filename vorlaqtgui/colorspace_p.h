// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORSPACE_P_H
#define VORLAQTGUI_COLORSPACE_P_H

// Colour-space conversions shared by the library's sources (not installed), the one home of each
// formula: sRGB companding, CIE XYZ and CIE L*a*b* (D65), Moreland's Msh and the hexcone HSV model
// (colorspace_srgb.cpp); CIECAM02 and CAM02-UCS (colorspace_cam02.cpp); the CIEDE2000 colour
// difference (colorspace_ciede2000.cpp); the simulation of colour-vision deficiencies
// (colorspace_cvd.cpp). Components of sRGB and linear RGB are 0 to 1; XYZ is relative to a white
// of Y = 1. colorscience.h is their public face; a conversion that is public as it stands (sRGB to
// and from L*a*b*, CIEDE2000) is declared there alone and defined beside the formulas it rests on.

#include "autotest_p.h"
#include "colorscience.h"

namespace VorlaQtGui {
namespace Detail {

// Three numbers of a colour space, as the public functions take them.
using Vec3 = ColorTriple;

// A 3 x 3 matrix, row by row.
struct Mat3
{
    double m[3][3];
};

// The matrix times a column vector, and the inverse of an invertible matrix.
VORLAQTGUI_AUTOTEST_EXPORT Vec3 multiply(const Mat3 &matrix, const Vec3 &v);
Mat3 inverted(const Mat3 &a);

// sRGB companding of one component (IEC 61966-2-1:1999, 5.2 and 5.3): the encoded value of a
// linear one and back. Both keep the sign of values outside [0, 1] (mirrored curve).
VORLAQTGUI_AUTOTEST_EXPORT double srgbToLinear(double c);
VORLAQTGUI_AUTOTEST_EXPORT double linearToSrgb(double c);
// The same of each component of a colour.
Vec3 srgbToLinear(const Vec3 &rgb);
Vec3 linearToSrgb(const Vec3 &rgb);
// A linear colour clipped to the displayable cube: each component clamped to [0, 1].
Vec3 clippedToCube(const Vec3 &rgb);

// Linear sRGB to CIE XYZ with the matrix of IEC 61966-2-1:1999 (5.2), and its exact inverse
// (computed from the same matrix, so that a round trip returns its input up to rounding).
VORLAQTGUI_AUTOTEST_EXPORT Vec3 linearRgbToXyz(const Vec3 &rgb);
VORLAQTGUI_AUTOTEST_EXPORT Vec3 xyzToLinearRgb(const Vec3 &xyz);

// The reference white of the conversions: XYZ of linear sRGB (1, 1, 1), which is D65 as the
// matrix gives it (0.9505, 1, 1.089).
VORLAQTGUI_AUTOTEST_EXPORT Vec3 d65White();

// CIE 1976 L*a*b* from XYZ relative to the white (CIE 15:2004, 8.2.1) and back; L* is 0 to 100.
VORLAQTGUI_AUTOTEST_EXPORT Vec3 xyzToLab(const Vec3 &xyz, const Vec3 &white);
VORLAQTGUI_AUTOTEST_EXPORT Vec3 labToXyz(const Vec3 &lab, const Vec3 &white);

// Moreland's polar form of L*a*b*, Msh (K. Moreland, "Diverging Color Maps for Scientific
// Visualization", ISVC 2009, section 5): M = |Lab|, s = acos(L / M), h = atan2(b, a).
VORLAQTGUI_AUTOTEST_EXPORT Vec3 labToMsh(const Vec3 &lab);
VORLAQTGUI_AUTOTEST_EXPORT Vec3 mshToLab(const Vec3 &msh);

// The hexcone HSV model (A. R. Smith, "Color Gamut Transform Pairs", SIGGRAPH 1978): hue 0 to 1
// (0 red, 1/3 green, 2/3 blue; 1 red again), saturation and value 0 to 1. A grey has hue 0. The
// HSV of colour maps; the widget's HSV mode is the lightness HSV of hue_p.h.
VORLAQTGUI_AUTOTEST_EXPORT Vec3 rgbToHsv(const Vec3 &rgb);
VORLAQTGUI_AUTOTEST_EXPORT Vec3 hsvToRgb(const Vec3 &hsv);
// The inverse of the lightness HSV model of gradients (lightnessHsvToRgb, hue_p.h) for components
// 0 to 255: the hexcone hue, and the saturation and lightness that give the largest and smallest
// component.
VORLAQTGUI_AUTOTEST_EXPORT Vec3 lightnessHsvFromComponents(const Vec3 &rgb);

// ---- colour appearance, colour difference, colour-vision deficiency ---------------------------

// The viewing conditions of CIECAM02 (CIE 159:2004; N. Moroney et al., "The CIECAM02 Color
// Appearance Model", IS&T/SID CIC 10, 2002) with everything that depends on them alone: the
// adopted white (XYZ in the scale of the samples), the adapting luminance L_A in cd/m^2, the
// relative luminance of the background Y_b (0 to 100) and the surround (F, c, N_c).
struct Cam02Conditions
{
    Vec3 white;
    double adaptingLuminance;
    double backgroundY;
    double f, c, nc;
    // Derived: 100 / Y_w, the degree of adaptation per cone (Y_w D / R_w + 1 - D, ...), F_L,
    // n, N_bb = N_cb, z and the achromatic response of the white A_w.
    double scale;
    double adaptation[3];
    double fl, n, nbb, z, aw;
};

// Conditions for an adopted white, L_A, Y_b and the average surround (F 1, c 0.69, N_c 1).
VORLAQTGUI_AUTOTEST_EXPORT Cam02Conditions cam02Conditions(const Vec3 &white,
                                                           double adaptingLuminance,
                                                           double backgroundY);
// sRGB's reference viewing conditions (IEC 61966-2-1): the D65 white of d65White(), L_A of
// 64 / pi / 5 cd/m^2 (64 lx on a grey world of 20 %), Y_b 20, average surround.
VORLAQTGUI_AUTOTEST_EXPORT const Cam02Conditions &srgbCam02Conditions();

// CAM02-UCS J', a', b' (M. R. Luo, G. Cui, C. Li, "Uniform Colour Spaces Based on CIECAM02
// Colour Appearance Model", Color Res. Appl. 31(4), 2006: c1 0.007, c2 0.0228) of XYZ under the
// conditions; XYZ is in the scale of the conditions' white.
VORLAQTGUI_AUTOTEST_EXPORT Vec3 xyzToCam02Ucs(const Vec3 &xyz, const Cam02Conditions &conditions);
// The same of linear sRGB under sRGB's reference viewing conditions.
VORLAQTGUI_AUTOTEST_EXPORT Vec3 linearRgbToCam02Ucs(const Vec3 &rgb);

// The linear-RGB matrix (row by row) that simulates a colour-vision deficiency after G. M.
// Machado, M. M. Oliveira, L. A. F. Fernandes, "A Physiologically-based Model for Simulation of
// Color Vision Deficiency", IEEE TVCG 15(6), 2009: kind 0 protan, 1 deutan, 2 tritan; severity
// 0 (normal vision, the identity) to 1 (dichromacy), linear between the paper's tables at steps
// of 0.1. A severity outside [0, 1] (or NaN) is clamped (NaN to 0); another kind gives the
// identity.
VORLAQTGUI_AUTOTEST_EXPORT Mat3 deficiencyMatrix(int kind, double severity);

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORSPACE_P_H
