// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORMAP_P_H
#define VORLAQTGUI_COLORMAP_P_H

// Internal helpers of the colour-map sources (not installed).

#include "colormap.h"

#include <vector>

namespace VorlaQtGui {
namespace Detail {

// Which way a segment's hue runs round the circle from its left to its right colour: the
// shorter way (a grey end taking the other end's hue), or always up or always down from the
// hexcone hues of the two colours (a whole turn when they are equal, greys having hue 0).
enum class HueDirection { Nearest, Increasing, Decreasing };

// Component k of a colour: 0 red, 1 green, 2 blue, 3 alpha.
inline double component(const ColorRgba &c, int k)
{
    return k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a;
}

// Sets the segment's hue numbers from its colours for the given direction.
void hueNumbers(ColorMap::Segment &segment, HueDirection direction);

// A map of straight RGB segments through as few of the colours (entry i at position i / (n - 1))
// as keep every colour within tolerance; without alpha the map is opaque.
ColorMap straightPieces(const std::vector<ColorRgba> &colors, bool alpha, double tolerance);

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORMAP_P_H
