// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORTABLE_H
#define VORLAQTGUI_COLORTABLE_H

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

#include <vector>

namespace VorlaQtGui {

/**
 * @file colortable.h
 * Colour tables: a gradient or a colour map sampled at n entries, entry i the colour at position
 * i / (n - 1) (position 0 when n is 1), as ColorRgba. Empty for n < 1.
 */

/// The gradient's n-entry colour table: entry i is the colour at position i / (n - 1) (n == 1:
/// position 0), taken from one dense sampling of the curves, so that it does not depend on n.
/// Its components are whole codes c / 255 (ColorRgba::toArgb gives the pixel back exactly).
/// Opaque when alpha is false. Empty for n < 1.
/// (The sampling is Gradient::fillGradient at 65,536 pixels, pixel j at position j / 65536; entry
/// i takes the pixel nearest to its position, position 1 the last pixel, since position 1 of the
/// periodic curves falls on their first sample again.)
/// \param gradient the gradient to sample.
/// \param n the number of entries.
/// \param alpha whether the entries take the gradient's alpha curve (false: alpha 1).
/// \return n colours, entry 0 at position 0 and the last at position 1.
VORLAQTGUI_EXPORT std::vector<ColorRgba> colorTable(const Gradient &gradient, int n, bool alpha);

/// The colours that the gradient's n-entry colour table rounds to whole codes: entry i is the
/// gradient's colour at position i / (n - 1) (n == 1: position 0) before the rasteriser truncates
/// its components, each component the rasteriser's value c (0 to 255.99) as (c - 0.5) / 255,
/// clamped to [0, 1]. It lies within half a code of colorTable's entry and rounds to it, except
/// where c is a whole code exactly (a tie) and up to that table's dense sampling, which places an
/// entry within 1 / 131,072 of its position and takes position 1 from its last pixel (there the
/// two may be a code apart). What a perceptual measure of the gradient itself
/// reads, free of the steps that rounding to 8 bits makes between neighbouring entries. Opaque
/// when alpha is false. Empty for n < 1.
/// \param gradient the gradient to sample.
/// \param n the number of entries.
/// \param alpha whether the entries take the gradient's alpha curve (false: alpha 1).
/// \return n colours, entry 0 at position 0 and the last at position 1.
VORLAQTGUI_EXPORT std::vector<ColorRgba> unroundedColorTable(const Gradient &gradient, int n,
                                                             bool alpha);

/// The map's n-entry colour table: entry i is ColorMap::colorAt(i / (n - 1)) (n == 1: position
/// 0). Empty for n < 1.
/// \param map the map to sample.
/// \param n the number of entries.
/// \return n colours, entry 0 at position 0 and the last at position 1, alpha as the map has it.
VORLAQTGUI_EXPORT std::vector<ColorRgba> colorTable(const ColorMap &map, int n);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORTABLE_H
