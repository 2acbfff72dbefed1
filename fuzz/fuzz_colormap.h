// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef FUZZ_COLORMAP_H
#define FUZZ_COLORMAP_H

// Arbitrary bytes given to one colour-map reader. A refusal must name the file; a map read must
// sample to colours within [0, 1], write in its own format and read back, and fit.
#include <vorlaqtgui/colormapfit.h>
#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortable.h>

#include <cstdint>
#include <cstdlib>

inline void checkColor(const VorlaQtGui::ColorRgba &c)
{
    for (const double v : {c.r, c.g, c.b, c.a}) {
        if (!(v >= 0 && v <= 1))
            std::abort();
    }
}

inline int fuzzColorMapReader(const uint8_t *data, size_t size, VorlaQtGui::ColorMapFormat format)
{
    using namespace VorlaQtGui;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString name = QStringLiteral("fuzz.") + colorMapFormatName(format);
    const ColorMapFile file = readColorMaps(bytes, format, name);
    if (!file.ok()) {
        if (!file.error.startsWith(name) || !file.maps.empty())
            std::abort();
        return 0;
    }
    if (file.maps.empty())
        std::abort();
    for (const ColorMap &map : file.maps) {
        const std::vector<ColorRgba> samples = colorTable(map, 33);
        for (const ColorRgba &c : samples)
            checkColor(c);
        for (const auto &extra : {map.below, map.above, map.nan}) {
            if (extra)
                checkColor(*extra);
        }
        const ColorMapFile again
            = readColorMaps(writeColorMap(map, format, 64), format, QStringLiteral("written"));
        if (!again.ok() || again.maps.empty())
            std::abort();
        const GradientFit fit = fitGradient(samples, map.hasAlpha());
        if (!fit.withinTolerance)
            std::abort();
    }
    return 0;
}

#endif // FUZZ_COLORMAP_H
