// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The public face of the colour-space conversions.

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

ColorTriple srgbToCielab(const ColorTriple &srgb)
{
    return Detail::srgbToLab(srgb);
}

ColorTriple cielabToSrgb(const ColorTriple &lab)
{
    return Detail::labToSrgb(lab);
}

ColorTriple srgbToCam02Ucs(const ColorTriple &srgb)
{
    return Detail::linearRgbToCam02Ucs(Detail::srgbToLinear(srgb));
}

double deltaE2000(const ColorTriple &lab1, const ColorTriple &lab2)
{
    return Detail::deltaE2000(lab1, lab2);
}

ColorTriple simulateDeficiency(const ColorTriple &srgb, Deficiency deficiency, double severity)
{
    const Detail::Mat3 matrix = Detail::deficiencyMatrix(int(deficiency), severity);
    return Detail::linearToSrgb(
        Detail::clippedToCube(Detail::multiply(matrix, Detail::srgbToLinear(srgb))));
}

} // namespace VorlaQtGui
