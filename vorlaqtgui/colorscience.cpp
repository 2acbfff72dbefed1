// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The public face of the colour-space conversions (those that are public as they stand are
// defined beside their formulas: colorspace_srgb.cpp, colorspace_ciede2000.cpp).

#include "colorscience.h"

#include "colorspace_p.h"

namespace VorlaQtGui {

const char *deficiencyName(Deficiency deficiency)
{
    switch (deficiency) {
    case Deficiency::Protan:
        return "protan";
    case Deficiency::Deutan:
        return "deutan";
    case Deficiency::Tritan:
        return "tritan";
    }
    return "";
}

ColorTriple srgbToXyz(const ColorTriple &srgb)
{
    return Detail::linearRgbToXyz(Detail::srgbToLinear(srgb));
}

ColorTriple xyzToSrgb(const ColorTriple &xyz)
{
    return Detail::linearToSrgb(Detail::xyzToLinearRgb(xyz));
}

ColorTriple xyzToCielab(const ColorTriple &xyz)
{
    return Detail::xyzToLab(xyz, Detail::d65White());
}

ColorTriple cielabToXyz(const ColorTriple &lab)
{
    return Detail::labToXyz(lab, Detail::d65White());
}

ColorTriple srgbToCam02Ucs(const ColorTriple &srgb)
{
    return Detail::linearRgbToCam02Ucs(Detail::srgbToLinear(srgb));
}

ColorTriple simulateDeficiency(const ColorTriple &srgb, Deficiency deficiency, double severity)
{
    const Detail::Mat3 matrix = Detail::deficiencyMatrix(int(deficiency), severity);
    return Detail::linearToSrgb(
        Detail::clippedToCube(Detail::multiply(matrix, Detail::srgbToLinear(srgb))));
}

} // namespace VorlaQtGui
