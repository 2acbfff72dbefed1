// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORMAPFIT_H
#define VORLAQTGUI_COLORMAPFIT_H

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

#include <vector>

namespace VorlaQtGui {

/// What fitGradient aims for.
struct GradientFitOptions
{
    /// The model of the curves: hue, saturation and value (as lightness) when true, else RGB.
    bool hsv = false;
    /// The largest difference allowed between the gradient's colour at an entry (the value that
    /// the rasteriser rounds to a whole component, in 0..1 units) and the map's, on every entry
    /// and channel.
    double tolerance = 0.5 / 255;
};

/// The outcome of fitGradient.
struct GradientFit
{
    Gradient gradient; ///< the fitted gradient
    /// The largest difference reached between the gradient's colours before their rounding to
    /// whole components and the map, as GradientFitOptions::tolerance counts it.
    double maxError = 0;
    /// The largest difference between the gradient's colour table and the map (components 0 to
    /// 1): usually 0 for a map of whole components fitted within 0.5 / 255 and at most one step
    /// elsewhere. Where a curve crosses the whole way between two neighbouring entries (a hue
    /// that wraps through red in the HSV model) the fit makes that a true jump half way between
    /// them when the colours stay within tolerance; where it cannot, the table may be more off.
    double tableError = 0;
    /// The nodes of the fitted curves (channels 0 to 2, and 3 with alpha).
    int nodeCount = 0;
    bool withinTolerance = false; ///< whether maxError is within the options' tolerance
};

/// The curves of a gradient whose colour table of samples.size() entries (colorTable) matches the
/// sampled map within the tolerance, with as few nodes as the fit finds: straight, smooth and
/// sharp stretches, corners (doubled nodes) and jumps (nodes close together, or at one place)
/// alike. Entry i of the map stands for position i / (n - 1). With alpha the alpha curve is
/// fitted as well, else it is one node at 1. Fewer than two samples give an empty fit.
/// \param samples the map's colours at evenly spaced positions, the first at 0 and the last at 1.
/// \param alpha whether the samples' alpha is fitted too (false: the gradient is opaque).
/// \param options the colour model of the curves and the tolerance to meet.
/// \return the gradient with the errors it reached and its node count.
VORLAQTGUI_EXPORT GradientFit fitGradient(const std::vector<ColorRgba> &samples, bool alpha,
                                          const GradientFitOptions &options = {});

/// The largest difference between a colour table and sampled colours, per component in 0..1
/// units, over the entries both have; alpha counts when alpha is true.
/// \param table a colour table, such as colorTable gives.
/// \param colors the colours it is compared with, entry by entry.
/// \param alpha whether alpha differences count (false: only red, green and blue).
/// \return the largest absolute difference of one component at one entry; 0 when either list
///         is empty.
VORLAQTGUI_EXPORT double tableDifference(const std::vector<ColorRgba> &table,
                                         const std::vector<ColorRgba> &colors, bool alpha);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORMAPFIT_H
