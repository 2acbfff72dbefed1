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
/// \param deficiency the kind of colour-vision deficiency.
/// \return its lower-case English name, a static string that is never freed.
VORLAQTGUI_EXPORT const char *deficiencyName(Deficiency deficiency);

/// CIE XYZ of an sRGB colour, companded as IEC 61966-2-1 has it, with the standard's matrix;
/// white (1, 1, 1) gives its D65 white (0.9505, 1, 1.089). Values outside [0, 1] follow the
/// mirrored companding curve.
/// \param srgb companded sRGB red, green and blue, 0 to 1 in gamut.
/// \return CIE X, Y, Z relative to a white of Y = 1.
VORLAQTGUI_EXPORT ColorTriple srgbToXyz(const ColorTriple &srgb);
/// The sRGB colour of CIE XYZ, the exact inverse of srgbToXyz; out-of-gamut results are not
/// clipped.
/// \param xyz CIE X, Y, Z relative to a white of Y = 1.
/// \return companded sRGB red, green and blue, below 0 or above 1 for colours outside the gamut.
VORLAQTGUI_EXPORT ColorTriple xyzToSrgb(const ColorTriple &xyz);
/// CIE 1976 L*a*b* of CIE XYZ relative to sRGB's D65 white (srgbToXyz of white).
/// \param xyz CIE X, Y, Z relative to a white of Y = 1.
/// \return L* (0 for black, 100 for the white), a* and b*.
VORLAQTGUI_EXPORT ColorTriple xyzToCielab(const ColorTriple &xyz);
/// CIE XYZ of CIE L*a*b* relative to sRGB's D65 white, the inverse of xyzToCielab.
/// \param lab L* (0 to 100), a* and b*.
/// \return CIE X, Y, Z relative to a white of Y = 1.
VORLAQTGUI_EXPORT ColorTriple cielabToXyz(const ColorTriple &lab);
/// CIE L*a*b* (D65) of an sRGB colour, companded as IEC 61966-2-1 has it.
/// \param srgb companded sRGB red, green and blue, 0 to 1 in gamut.
/// \return L* (0 for black, 100 for white), a* and b*.
VORLAQTGUI_EXPORT ColorTriple srgbToCielab(const ColorTriple &srgb);
/// The sRGB colour of CIE L*a*b* (D65), the inverse of srgbToCielab; out-of-gamut results are
/// not clipped.
/// \param lab L* (0 to 100), a* and b*.
/// \return companded sRGB red, green and blue, below 0 or above 1 for colours outside the gamut.
VORLAQTGUI_EXPORT ColorTriple cielabToSrgb(const ColorTriple &lab);
/// CAM02-UCS J', a', b' of an sRGB colour under sRGB's reference viewing conditions (adapting
/// luminance 64 / pi / 5 cd/m^2, background 20, average surround).
/// \param srgb companded sRGB red, green and blue, 0 to 1 in gamut.
/// \return lightness J' (0 for black, about 100 for white) and the colour coordinates a', b'.
VORLAQTGUI_EXPORT ColorTriple srgbToCam02Ucs(const ColorTriple &srgb);
/// The CIEDE2000 colour difference of two L*a*b* colours (k_L = k_C = k_H = 1).
/// \param lab1 the first colour's L*, a*, b*.
/// \param lab2 the second colour's L*, a*, b*.
/// \return Delta E00, 0 for equal colours and about 1 for a just noticeable difference.
VORLAQTGUI_EXPORT double deltaE2000(const ColorTriple &lab1, const ColorTriple &lab2);
/// The sRGB colour as seen with the deficiency at a severity from 0 (normal vision) to 1
/// (dichromacy), simulated in linear RGB after Machado, Oliveira and Fernandes (2009) and clipped
/// to [0, 1]. Severities outside [0, 1] are clamped.
/// \param srgb the colour seen, companded sRGB red, green and blue.
/// \param deficiency which cones are affected.
/// \param severity how far they are shifted, 0 (none) to 1 (the cone type missing).
/// \return the companded sRGB colour that looks, to normal vision, as the colour looks with the
///         deficiency; each component within [0, 1].
VORLAQTGUI_EXPORT ColorTriple simulateDeficiency(const ColorTriple &srgb, Deficiency deficiency,
                                                 double severity);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORSCIENCE_H
