// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORMAP_P_H
#define VORLAQTGUI_COLORMAP_P_H

// Internal helpers of the colour-map sources (not installed).

#include "colormap.h"

namespace VorlaQtGui {
namespace Detail {

// Which way a segment's hue runs round the circle from its left to its right colour: the
// shorter way (a grey end taking the other end's hue), or always up or always down from the
// hexcone hues of the two colours (a whole turn when they are equal, greys having hue 0).
enum class HueDirection { Nearest, Increasing, Decreasing };

// Sets the segment's hue numbers from its colours for the given direction.
void hueNumbers(ColorMap::Segment &segment, HueDirection direction);

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORMAP_P_H
