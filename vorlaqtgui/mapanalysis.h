// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_MAPANALYSIS_H
#define VORLAQTGUI_MAPANALYSIS_H

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/colorscience.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

#include <array>
#include <vector>

class Gradient;

/// The analysis of whole maps; the single-colour conversions it rests on are in colorscience.h.

namespace VorlaQtGui {

/// The least change of L* (CIE 1976 lightness units) back from an extreme that makes a lightness
/// turn: twice the largest change that rounding an entry to 8 bits can make of L* (a quarter of a
/// unit), so that the analysis of a smooth map stored in 8 bits finds no turn of its own.
constexpr double lightnessTurnMinimum = 0.5;

/// A stretch of a map between two positions, 0 being its first entry and 1 its last.
struct MapRange
{
    double from = 0.0; ///< the position of the stretch's first entry
    double to = 0.0; ///< the position of its last entry
};

/// The step from entry index to entry index + 1 and its CIEDE2000 difference; index -1: no step.
struct MapStep
{
    int index = -1; ///< the entry the step starts from
    double deltaE = 0.0; ///< the CIEDE2000 difference of the step
};

/// What the analysis finds in one map, as it is or as seen with a deficiency.
struct MapSummary
{
    /// Whether L* runs one way only (equal neighbours allowed); where not, the turns, each the
    /// stretch of entries that holds the extreme value where the direction changes. A change of
    /// direction counts only once L* has gone back from the extreme by lightnessTurnMinimum, so
    /// that what 8-bit rounding alone causes is no turn.
    ///@{
    bool lightnessMonotonic = true;
    std::vector<MapRange> lightnessTurns;
    ///@}
    /// Dead zones of two kinds, both looked for in the map's 256-entry table (the resolution of
    /// 8 bits, whatever the number of entries analysed): runs of three or more neighbouring
    /// entries that are equal in 8 bits where every step of the unrounded colours within the run
    /// is slow too (at most the threshold of the slow stretches; rounding alone makes equal codes
    /// of a map that moves on by less than a code per entry, which is no dead zone), and
    /// stretches of at least 1 % of the range where the CIEDE2000 step between neighbours falls
    /// below a quarter of the median step of the map as it is (that median for a deficiency too,
    /// so that steps that vanish with it show).
    ///@{
    std::vector<MapRange> equalRuns;
    std::vector<MapRange> slowStretches;
    ///@}
    /// The CIEDE2000 steps between neighbours: largest, smallest, mean, median, and their
    /// coefficient of variation (population standard deviation over the mean; 0 without steps or
    /// with a mean of 0).
    ///@{
    MapStep largestStep;
    MapStep smallestStep;
    double meanStep = 0.0;
    double medianStep = 0.0;
    double stepVariation = 0.0;
    ///@}
};

/// The map as seen with one deficiency: the simulated colours, their L*a*b*, the CIEDE2000 steps
/// between neighbours (N - 1) and their summary.
struct DeficiencyView
{
    std::vector<ColorTriple> srgb; ///< the simulated sRGB colours, one per entry
    std::vector<ColorTriple> cielab; ///< their CIE L*a*b*
    std::vector<double> deltaE2000; ///< the CIEDE2000 steps between neighbours
    MapSummary summary; ///< what the analysis finds in the map so seen
};

/// A colour map of N opaque entries analysed as people see it. Entry i stands at position
/// i / (N - 1). Colours per entry: sRGB (0 to 1), CIE L*a*b*, CAM02-UCS and the sRGB value of the
/// neutral grey of the same L* (the map in greyscale); steps between neighbours (N - 1): CIEDE2000
/// and the Euclidean distance in CAM02-UCS; the summary; and the map seen with each deficiency at
/// the severity cvdSeverity. A plain value.
struct MapAnalysis
{
    std::vector<ColorTriple> srgb; ///< the sRGB colour of each entry, 0 to 1
    std::vector<ColorTriple> cielab; ///< the CIE L*a*b* of each entry
    std::vector<ColorTriple> cam02ucs; ///< the CAM02-UCS J', a', b' of each entry
    std::vector<double> greyscale; ///< the sRGB value of the neutral grey of each entry's L*
    std::vector<double> deltaE2000; ///< the CIEDE2000 steps between neighbours
    std::vector<double> deltaECam02Ucs; ///< the Euclidean steps between neighbours in CAM02-UCS
    MapSummary summary; ///< what the analysis finds in the map
    double cvdSeverity = 1.0; ///< the severity of the simulated deficiencies, 0 to 1
    std::array<DeficiencyView, deficiencyCount> cvd; ///< the map seen with each Deficiency

    /// N, the number of entries analysed.
    /// \return the size of the colour table analysed.
    int entries() const { return int(srgb.size()); }
};

/// A map's colours and the steps between them, as its analysis has them, without what the analysis
/// finds or the deficiencies: what a plot of its lightness and of its steps draws, at about a third
/// of the cost of the whole analysis. Entry i stands at position i / (N - 1). A plain value.
struct MapProfile
{
    std::vector<ColorTriple> srgb; ///< the sRGB colour of each entry, 0 to 1
    std::vector<ColorTriple> cielab; ///< the CIE L*a*b* of each entry
    std::vector<ColorTriple> cam02ucs; ///< the CAM02-UCS J', a', b' of each entry
    std::vector<double> deltaE2000; ///< the CIEDE2000 steps between neighbours
    MapStep largestStep; ///< the largest of the steps (index -1 without steps)

    /// N, the number of entries.
    /// \return the size of the colour table profiled.
    int entries() const { return int(srgb.size()); }
};

/// The profile of a colour table (colortable.h; alpha is ignored, components are clamped to
/// [0, 1]): each figure equal to that of analyzeColorTable of the same table. Of a gradient's
/// unroundedColorTable, it gives the gradient's own lightness and steps, without the spikes that
/// rounding its entries to 8 bits makes between neighbours.
/// \param table the colour table, entry i at position i / (n - 1).
/// \return the colours and steps, one entry per table entry.
VORLAQTGUI_EXPORT MapProfile profileColorTable(const std::vector<ColorRgba> &table);

/// Analyses a colour table (colortable.h; alpha is ignored, components are clamped to [0, 1]).
/// Its dead zones are looked for in the table itself when it has at most 256 entries, else in the
/// 256 entries nearest to the positions k / 255; equal in 8 bits means equal when rounded to the
/// nearest code (ColorRgba::toArgb). The severity is clamped to [0, 1].
/// \param table the colour table, entry i at position i / (n - 1).
/// \param cvdSeverity the severity of the simulated colour-vision deficiencies, 0 to 1.
/// \return every figure of the analysis, one entry per table entry.
VORLAQTGUI_EXPORT MapAnalysis analyzeColorTable(const std::vector<ColorRgba> &table,
                                                double cvdSeverity = 1.0);
/// Analyses the gradient's colour table (colorTable, opaque) of the given number of entries (at
/// least 2; fewer are taken as 2), its dead zones in its 256-entry table.
/// \param gradient the gradient to analyse.
/// \param entries the size of the colour table analysed.
/// \param cvdSeverity the severity of the simulated colour-vision deficiencies, 0 to 1.
/// \return every figure of the analysis, one entry per colour-table entry.
VORLAQTGUI_EXPORT MapAnalysis analyzeGradient(const Gradient &gradient, int entries = 256,
                                              double cvdSeverity = 1.0);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_MAPANALYSIS_H
