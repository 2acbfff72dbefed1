// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORSCIENCE_H
#define VORLAQTGUI_COLORSCIENCE_H

#include <vorlaqtgui/vorlaqtgui_export.h>

#include <array>

/**
 * @file colorscience.h
 * Single colours between colour spaces: sRGB, CIE XYZ, CIE L*a*b*, CAM02-UCS; the CIEDE2000
 * colour difference; and colour vision with a deficiency. Every function is a pure function of
 * its arguments.
 */

namespace VorlaQtGui {

/// One colour as three numbers of a colour space: sRGB components (0 to 1), CIE X, Y, Z
/// (relative to a white of Y = 1), CIE L*, a*, b* or CAM02-UCS J', a', b'.
using ColorTriple = std::array<double, 3>;

/// The colour-vision deficiencies that are simulated: of the long-, middle- and short-wavelength
/// cones.
enum class Deficiency { Protan, Deutan, Tritan };
/// The number of deficiencies, the values of Deficiency being 0 to deficiencyCount - 1.
constexpr int deficiencyCount = 3;

/// The deficiency's name: "protan", "deutan" or "tritan".
VORLAQTGUI_EXPORT const char *deficiencyName(Deficiency deficiency);

/// CIE XYZ of an sRGB colour, companded as IEC 61966-2-1 has it, with the standard's matrix;
/// white (1, 1, 1) gives its D65 white (0.9505, 1, 1.089). Values outside [0, 1] follow the
/// mirrored companding curve.
VORLAQTGUI_EXPORT ColorTriple srgbToXyz(const ColorTriple &srgb);
/// The sRGB colour of CIE XYZ, the exact inverse of srgbToXyz; out-of-gamut results are not
/// clipped.
VORLAQTGUI_EXPORT ColorTriple xyzToSrgb(const ColorTriple &xyz);
/// CIE 1976 L*a*b* of CIE XYZ relative to sRGB's D65 white (srgbToXyz of white).
VORLAQTGUI_EXPORT ColorTriple xyzToCielab(const ColorTriple &xyz);
/// CIE XYZ of CIE L*a*b* relative to sRGB's D65 white, the inverse of xyzToCielab.
VORLAQTGUI_EXPORT ColorTriple cielabToXyz(const ColorTriple &lab);
/// CIE L*a*b* (D65) of an sRGB colour, companded as IEC 61966-2-1 has it.
VORLAQTGUI_EXPORT ColorTriple srgbToCielab(const ColorTriple &srgb);
/// The sRGB colour of CIE L*a*b* (D65), the inverse of srgbToCielab; out-of-gamut results are
/// not clipped.
VORLAQTGUI_EXPORT ColorTriple cielabToSrgb(const ColorTriple &lab);
/// CAM02-UCS J', a', b' of an sRGB colour under sRGB's reference viewing conditions (adapting
/// luminance 64 / pi / 5 cd/m^2, background 20, average surround).
VORLAQTGUI_EXPORT ColorTriple srgbToCam02Ucs(const ColorTriple &srgb);
/// The CIEDE2000 colour difference of two L*a*b* colours (k_L = k_C = k_H = 1).
VORLAQTGUI_EXPORT double deltaE2000(const ColorTriple &lab1, const ColorTriple &lab2);
/// The sRGB colour as seen with the deficiency at a severity from 0 (normal vision) to 1
/// (dichromacy), simulated in linear RGB after Machado, Oliveira and Fernandes (2009) and clipped
/// to [0, 1]. Severities outside [0, 1] are clamped.
VORLAQTGUI_EXPORT ColorTriple simulateDeficiency(const ColorTriple &srgb, Deficiency deficiency,
                                                 double severity);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORSCIENCE_H
