// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "builtinmaps.h"

#include "colorscience.h"

#include "numbers_p.h"

namespace VorlaQtGui {

namespace {

#include "perceptualmaps_data.inc"

// Turns 256 evenly spaced colours into 255 straight RGB segments, since fromPoints joins each
// neighbouring pair. The array reference fixes the table's size, so one with another row count
// does not compile.
ColorMap tableMap(const QString &title, const double (&table)[256][3])
{
    std::vector<double> positions;
    std::vector<ColorRgba> colors;
    for (int i = 0; i < 256; ++i) {
        // Dividing by 255, not 256, puts the last row exactly at 1; row 51 lands at 0.2.
        positions.push_back(i / 255.0);
        colors.push_back(ColorRgba {table[i][0], table[i][1], table[i][2], 1});
    }
    ColorMap map = ColorMap::fromPoints(positions, colors, ColorMap::Space::Rgb);
    map.name = title;
    return map;
}

// Samples L* at 256 even steps and converts each to sRGB; between samples the grey is interpolated
// in RGB.
ColorMap lightnessGrey(const QString &title)
{
    std::vector<double> positions;
    std::vector<ColorRgba> colors;
    for (int i = 0; i < 256; ++i) {
        // Step 51 gives L* = 20; a* and b* stay 0.
        const ColorTriple rgb = cielabToSrgb(ColorTriple {{100.0 * i / 255, 0, 0}});
        // A neutral L* is a grey: the three components agree up to rounding.
        const double v = Detail::clamp01(rgb[1]);
        // One component serves for all three, so rounding cannot leave a tint.
        positions.push_back(i / 255.0);
        colors.push_back(ColorRgba {v, v, v, 1});
    }
    ColorMap map = ColorMap::fromPoints(positions, colors, ColorMap::Space::Rgb);
    map.name = title;
    return map;
}

ColorMap coolWarm(const QString &title)
{
    ColorMap map;
    ColorMap::Segment s;
    s.leftColor = ColorRgba {0.230, 0.299, 0.754, 1};
    s.rightColor = ColorRgba {0.706, 0.016, 0.150, 1};
    // No colours are tabulated: colorAt works out the Msh path for each position through
    // divergingRgb.
    s.space = ColorMap::Space::Diverging;
    map.segments.push_back(s);
    map.name = title;
    return map;
}

std::vector<BuiltinMap> makeMaps()
{
    using Kind = BuiltinMap::Kind;
    // The title goes in twice, here and as the map's own name; keep both the same.
    const auto entry = [](const char *name, const char *title, Kind kind, ColorMap map) {
        return BuiltinMap {QLatin1String(name), QLatin1String(title), kind, std::move(map)};
    };
    // The order of these calls is the order that builtinMaps() documents.
    std::vector<BuiltinMap> maps;
    maps.push_back(entry("viridis", "Viridis", Kind::Sequential,
                         tableMap(QStringLiteral("Viridis"), viridisTable)));
    maps.push_back(
        entry("magma", "Magma", Kind::Sequential, tableMap(QStringLiteral("Magma"), magmaTable)));
    maps.push_back(entry("inferno", "Inferno", Kind::Sequential,
                         tableMap(QStringLiteral("Inferno"), infernoTable)));
    maps.push_back(entry("plasma", "Plasma", Kind::Sequential,
                         tableMap(QStringLiteral("Plasma"), plasmaTable)));
    maps.push_back(entry("grey-lightness", "Grey (linear L*)", Kind::Sequential,
                         lightnessGrey(QStringLiteral("Grey (linear L*)"))));
    maps.push_back(
        entry("cool-warm", "Cool-Warm", Kind::Diverging, coolWarm(QStringLiteral("Cool-Warm"))));
    return maps;
}

} // namespace

const std::vector<BuiltinMap> &builtinMaps()
{
    // Built on the first call; being const, it never reallocates, so pointers from findBuiltinMap
    // stay valid.
    static const std::vector<BuiltinMap> maps = makeMaps();
    return maps;
}

const BuiltinMap *findBuiltinMap(const QString &name)
{
    for (const BuiltinMap &m : builtinMaps()) {
        // Case counts: "Viridis" is a title, not a name, and finds nothing.
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

} // namespace VorlaQtGui
