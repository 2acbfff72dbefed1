// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_GRADIENTOPS_H
#define VORLAQTGUI_GRADIENTOPS_H

/// @file
/// Operations that mend what the perceptual analysis (mapanalysis.h) finds in a gradient: each
/// a plain function from a gradient to a new one. Every result keeps the colour model of its
/// input (an HSV gradient gives an HSV gradient, an RGB one an RGB one). Operations that compute
/// new colours fit the curves of the result to them (colormapfit.h) at the number of entries and
/// within the tolerance of GradientOperationOptions; each function says what it does with the
/// alpha curve.

#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

namespace VorlaQtGui {

/// How closely the result of an operation that computes new colours follows them.
struct GradientOperationOptions
{
    /// The number of entries (positions i / (entries - 1)) at which the result's colour table
    /// matches the colours aimed at; taken into [2, 4096].
    int entries = 256;
    /// The largest difference allowed there, per component in 0..1 units (as
    /// GradientFitOptions::tolerance counts it); negative values count as 0.
    double tolerance = 0.5 / 255;
};

/// The lightness scale that lightnessRamp makes linear.
enum class LightnessScale {
    /// CIE L* (D65), the lightness that the analysis checks for turns.
    CieLab,
    /// CAM02-UCS J' (under sRGB's reference viewing conditions, as the analysis has it). J' and
    /// L* do not rank every pair of colours alike (a saturated blue has a higher J' than a less
    /// saturated one of the same L*), so a ramp in J' may turn slightly in L* where the
    /// colourfulness changes fast.
    Cam02Ucs
};

/// The gradient respaced so that its colours follow one another at an even perceptual pace. The
/// colours and their order along the path are kept; only where along the positions each one
/// falls changes. At the entries of the options (entry i at i / (entries - 1)) the straight
/// CAM02-UCS distances between neighbouring entries are all the same (the result's colours at
/// those entries lie on the path, placed first at even lengths of path and then moved until the
/// distances agree), as far as the fit within the options' tolerance keeps them: each colour of
/// the result's table before its rounding to whole components (the colour that the rasteriser
/// rounds) lies within the tolerance of the colour aimed at. The 8-bit table adds its own
/// rounding to that.
/// An alpha curve of two or more nodes moves with the colours (the alpha of a colour stays with
/// it); a constant one is kept. A gradient of one colour is returned as it is.
/// \param gradient the gradient to respace.
/// \param options the entries at which the distances are evened and the fit's tolerance.
/// \return the respaced gradient, in the colour model of the input.
VORLAQTGUI_EXPORT Gradient evenSteps(const Gradient &gradient,
                                     const GradientOperationOptions &options = {});

/// The gradient with its lightness made linear in position between positions from and to
/// (taken into [0, 1] and put in order; the whole gradient by default), running from the
/// lightness the gradient has at from to the one it has at to, in the scale given. Each colour
/// keeps its hue and colourfulness (CIE a* and b*, or CAM02-UCS a' and b') where the sRGB gamut
/// allows; where it does not, its colourfulness is reduced, at the same lightness and hue, until
/// it fits. At the entries of the options the colours of the range are whole 8-bit components
/// whose lightness never runs against the ramp (where rounding would turn it, the neighbouring
/// combination of components nearest to the colour aimed at that does not is taken), so that the
/// colour table at that size is monotonic in that scale. Colours outside [from, to] are kept,
/// and so is the alpha curve. A range of zero width returns the gradient as it is.
/// \param gradient the gradient whose lightness is straightened.
/// \param from the position where the ramp starts.
/// \param to the position where it ends.
/// \param scale the lightness that is made linear: CIE L* or CAM02-UCS J'.
/// \param options the entries at which the ramp is met and the fit's tolerance.
/// \return the new gradient, in the colour model of the input.
VORLAQTGUI_EXPORT Gradient lightnessRamp(const Gradient &gradient, double from = 0, double to = 1,
                                         LightnessScale scale = LightnessScale::CieLab,
                                         const GradientOperationOptions &options = {});

/// The gradient reversed end for end: every curve, the alpha curve included, mirrored with
/// Spline::invert, so that the colour at position p moves to 1 - p. (Gradient::invert mirrors
/// the colour curves only.) Exact: no fit.
/// \param gradient the gradient to reverse.
/// \return the mirrored gradient, with as many nodes as the input.
VORLAQTGUI_EXPORT Gradient reverseGradient(const Gradient &gradient);

/// The gradient as bands flat colours with true jumps between them: band k covers the
/// positions from k / bands to (k + 1) / bands and holds the colour (and alpha) that the
/// gradient has at its middle, (k + 0.5) / bands, in the gradient's own channels. Built
/// directly (four nodes a curve per band), not fitted. bands is taken into [1, 1024].
/// \param gradient the gradient whose colours the bands take.
/// \param bands the number of bands.
/// \return the banded gradient, in the colour model of the input.
VORLAQTGUI_EXPORT Gradient stepGradient(const Gradient &gradient, int bands);

/// The gradient made cyclic: its two ends meet, both at the colour half way between the end
/// colours in CAM02-UCS, so that a map of a periodic quantity (a phase, a direction) shows no
/// seam. The difference between the ends is taken out linearly along the positions (half of it
/// added at position 0, nothing at 1/2, half taken away at 1), in CAM02-UCS; a colour that this
/// moves outside the sRGB gamut has its colourfulness reduced until it fits. Suited to maps
/// whose ends are close already (hue-like maps); the alpha curve is kept.
/// \param gradient the gradient to close.
/// \param options the entries at which the new colours are met and the fit's tolerance.
/// \return the cyclic gradient, in the colour model of the input.
VORLAQTGUI_EXPORT Gradient makeCyclic(const Gradient &gradient,
                                      const GradientOperationOptions &options = {});

} // namespace VorlaQtGui

#endif // VORLAQTGUI_GRADIENTOPS_H
