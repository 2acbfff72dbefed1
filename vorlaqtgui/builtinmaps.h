// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_BUILTINMAPS_H
#define VORLAQTGUI_BUILTINMAPS_H

/// @file
/// The library's built-in colour maps, perceptually uniform ones, listed for hosts that offer
/// them (a preset menu, a map browser).

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

#include <QString>

#include <vector>

namespace VorlaQtGui {

/// One built-in colour map.
struct BuiltinMap
{
    /// What the map is for: ordered data from low to high, or data on either side of a middle.
    enum class Kind { Sequential, Diverging };

    /// A short name of lower-case letters and hyphens, as a command line takes it ("viridis").
    QString name;
    /// The name as a menu shows it ("Viridis").
    QString title;
    Kind kind = Kind::Sequential; ///< what the map is for
    /// The map: its ColorMap::name is the title.
    ColorMap map;
};

/// The built-in maps, in this order: viridis, magma, inferno and plasma (the perceptually
/// uniform maps of Smith, van der Walt and Firing, 2015, published under CC0: their 256 colours
/// as straight RGB segments), a grey ramp whose CIE L* runs linearly from 0 to 100 (256 greys),
/// and Moreland's cool-warm diverging map (K. Moreland, "Diverging Color Maps for Scientific
/// Visualization", ISVC 2009: one segment interpolated in Msh from his blue (0.230, 0.299, 0.754)
/// through a neutral middle to his red (0.706, 0.016, 0.150)).
/// \return the list, built once and kept for the program's lifetime.
VORLAQTGUI_EXPORT const std::vector<BuiltinMap> &builtinMaps();

/// The built-in map of that name, or null.
/// \param name a map's short name as BuiltinMap::name gives it ("viridis"), compared exactly.
/// \return the entry of builtinMaps() with that name (valid for the program's lifetime), or
///         nullptr when no built-in map has it.
VORLAQTGUI_EXPORT const BuiltinMap *findBuiltinMap(const QString &name);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_BUILTINMAPS_H
