// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_HUE_P_H
#define VORLAQTGUI_HUE_P_H

// Internal (not installed): the lightness HSV model, the colour model of Gradient's HSV mode.

#include "numbers_p.h"

namespace VorlaQtGui {
namespace Detail {

// Lightness HSV: hue h (0 and 1 red), saturation s, and l, the value, acting as lightness (0
// black, 0.5 full colour, 1 white), to 8-bit components. It is the model of the widget's HSV mode
// and not the hexcone HSV of colour maps (rgbToHsv and hsvToRgb, colorspace_p.h), whose value is
// the largest component. It is split in parts so that a caller that converts many
// lightnesses for one hue and saturation (or the reverse) can compute each part once: hueSector
// depends on h only, hueChroma on h and s, lightness on l, and applyLightness combines them. The
// split changes no bit of any result.

// The sector of a hue, 6h truncated (0 to 5; 6 for a hue of exactly 1), and its fraction f of the
// way through the sector, mirrored in the odd sectors.
struct HueSector
{
    int sector;
    double f;
};

inline HueSector hueSector(double h)
{
    const int sector = truncToInt(6 * h);
    double f = 6 * h - sector;
    if (sector & 1)
        f = 1 - f;
    return {sector, f};
}

// Red, green and blue before the lightness is applied.
struct HueChroma
{
    double r;
    double g;
    double b;
};

// The largest, middle and smallest component as red, green and blue, by the sector.
inline HueChroma arrangeBySector(int sector, double max, double mid, double min)
{
    switch (sector) {
    case 0:
        return {max, mid, min};
    case 1:
        return {mid, max, min};
    case 2:
        return {min, max, mid};
    case 3:
        return {min, mid, max};
    case 4:
        return {mid, min, max};
    case 5:
        return {max, min, mid};
    default: // 6 for a hue of exactly 1
        return {max, min, min};
    }
}

// The grey (1 - s) * 128 plus the sector's share of 255 s in each component.
inline HueChroma hueChroma(HueSector hue, double s)
{
    const double grey = (1 - s) * 128;
    return arrangeBySector(hue.sector, grey + 255 * s, grey + 255 * hue.f * s, grey);
}

inline HueChroma hueChroma(double h, double s)
{
    return hueChroma(hueSector(h), s);
}

// A component is offset + scale * chroma: toward black for l up to 0.5, toward white above.
struct Lightness
{
    double offset;
    double scale;
};

inline Lightness lightness(double l)
{
    if (l > 0.5)
        return {510 * l - 255, 2 - 2 * l};
    return {0, 2 * l};
}

// The components before their truncation toward zero (0 to 255), as red, green and blue.
inline HueChroma lightnessHsvComponents(double h, double s, double l)
{
    const HueChroma c = hueChroma(h, s);
    const Lightness k = lightness(l);
    return {k.offset + k.scale * c.r, k.offset + k.scale * c.g, k.offset + k.scale * c.b};
}

// 0x00RRGGBB, each component truncated toward zero.
inline unsigned int applyLightness(const HueChroma &c, Lightness k)
{
    return packArgb(0, unsigned(truncToInt(k.offset + k.scale * c.r)),
                    unsigned(truncToInt(k.offset + k.scale * c.g)),
                    unsigned(truncToInt(k.offset + k.scale * c.b)));
}

// Returns 0x00RRGGBB.
inline unsigned int lightnessHsvToRgb(double h, double s, double l)
{
    return applyLightness(hueChroma(h, s), lightness(l));
}

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_HUE_P_H
