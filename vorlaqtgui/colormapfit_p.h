// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORMAPFIT_P_H
#define VORLAQTGUI_COLORMAPFIT_P_H

// Internal (not installed): the bounds that the fit holds each entry's components to, and what
// any HSV fit of a sampled map needs at least within them (colormapfit_bound.cpp), as the fit's
// tests and benchmarks measure its node counts against it.

#include "autotest_p.h"
#include "colormap.h"

#include <vector>

namespace VorlaQtGui {
namespace Detail {

// The bounds of the continuous component c (the value that the rasteriser truncates) for a map
// value v (0 to 1) within the tolerance, up to cap (255.99 in RGB mode, 255 in HSV mode); see
// colormapfit.cpp.
void componentBounds(double v, double tolerance, double cap, double &lo, double &hi);

// The positions of a map's n entries as the fit takes them: entry i at i / (n - 1) (n at least 2).
inline std::vector<double> entryPositions(int n)
{
    std::vector<double> positions(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        positions[std::size_t(i)] = double(i) / (n - 1);
    return positions;
}

// The least number of straight pieces of a function of position (jumps allowed anywhere between
// entries) whose value at positions[i] lies in [lo[i], hi[i]] for every entry i; 0 for no entry.
// Positions increase.
VORLAQTGUI_AUTOTEST_EXPORT int leastStraightPieces(const std::vector<double> &positions,
                                                   const std::vector<double> &lo,
                                                   const std::vector<double> &hi);

// Per entry of a map (entry i at i / (n - 1)) and per channel of HSV mode (hue, saturation,
// lightness), an interval that holds every value of that channel for which the other two have
// values that put the colour within the tolerance of the entry (as fitGradient counts it): each
// channel's share of the entry's room, taken alone. Where a hue range passes through red it is
// given as the whole range.
struct HsvChannelRanges
{
    std::vector<double> lo[3];
    std::vector<double> hi[3];
};
VORLAQTGUI_AUTOTEST_EXPORT HsvChannelRanges hsvChannelRanges(const std::vector<ColorRgba> &samples,
                                                             double tolerance);

// Lower bounds of the nodes of an HSV fit of a map within a tolerance, per channel: pieces[k] is
// leastStraightPieces of channel k's ranges, straight[k] the nodes that a curve of straight
// segments needs (pieces[k] + 1, or 1 where one value serves every entry), and nodes[k] the nodes
// that any curve of Gradient's kind needs (its segments are drawn as eight straight pieces each: at
// least pieces[k] / 8, rounded up). total is the sum of nodes over the channels.
struct HsvNodeBound
{
    int pieces[3] = {0, 0, 0};
    int straight[3] = {0, 0, 0};
    int nodes[3] = {0, 0, 0};
    int total = 0;
};
VORLAQTGUI_AUTOTEST_EXPORT HsvNodeBound hsvNodeLowerBound(const std::vector<ColorRgba> &samples,
                                                          double tolerance);

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORMAPFIT_P_H
