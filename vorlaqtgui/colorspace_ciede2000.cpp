// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The CIEDE2000 colour difference of two L*a*b* colours, k_L = k_C = k_H = 1 (CIE 142-2001;
// G. Sharma, W. Wu, E. N. Dalal, "The CIEDE2000 Color-Difference Formula: Implementation Notes,
// Supplementary Test Data, and Mathematical Observations", Color Res. Appl. 30(1), 2005).

#include "colorscience.h"

#include <cmath>

namespace VorlaQtGui {

// Sharma, Wu and Dalal 2005, equations (2) to (17), angles in degrees.

namespace {

const double pi = 3.14159265358979323846;

double degrees(double radians)
{
    return radians * (180 / pi);
}

double radians(double degrees)
{
    return degrees * (pi / 180);
}

// h' in [0, 360), 0 for a neutral colour (a' = b' = 0), equation (7).
double hueAngle(double b, double aPrime)
{
    if (b == 0 && aPrime == 0)
        return 0;
    const double h = degrees(std::atan2(b, aPrime));
    return h < 0 ? h + 360 : h;
}

double pow7(double x)
{
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

} // namespace

double deltaE2000(const ColorTriple &lab1, const ColorTriple &lab2)
{
    const double twentyFive7 = 6103515625.0; // 25^7
    const double c1 = std::sqrt(lab1[1] * lab1[1] + lab1[2] * lab1[2]);
    const double c2 = std::sqrt(lab2[1] * lab2[1] + lab2[2] * lab2[2]);
    const double cMean7 = pow7((c1 + c2) / 2);
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + twentyFive7)));
    const double a1 = (1 + g) * lab1[1], a2 = (1 + g) * lab2[1];
    const double c1p = std::sqrt(a1 * a1 + lab1[2] * lab1[2]);
    const double c2p = std::sqrt(a2 * a2 + lab2[2] * lab2[2]);
    const double h1p = hueAngle(lab1[2], a1), h2p = hueAngle(lab2[2], a2);

    const double dL = lab2[0] - lab1[0];
    const double dC = c2p - c1p;
    const bool neutral = c1p * c2p == 0;
    double dh = 0;
    if (!neutral) {
        dh = h2p - h1p;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));

    const double lMean = (lab1[0] + lab2[0]) / 2;
    const double cMeanP = (c1p + c2p) / 2;
    double hMean = h1p + h2p;
    if (!neutral) {
        if (std::fabs(h1p - h2p) <= 180)
            hMean /= 2;
        else if (hMean < 360)
            hMean = (hMean + 360) / 2;
        else
            hMean = (hMean - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean))
        + 0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-((hMean - 275) / 25) * ((hMean - 275) / 25));
    const double cMeanP7 = pow7(cMeanP);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + twentyFive7));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cMeanP;
    const double sh = 1 + 0.015 * cMeanP * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    const double tl = dL / sl, tc = dC / sc, th = dH / sh;
    const double sum = tl * tl + tc * tc + th * th + rt * tc * th;
    return std::sqrt(sum > 0 ? sum : 0);
}

} // namespace VorlaQtGui
