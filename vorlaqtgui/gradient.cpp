// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "gradient.h"

#include "rowkernels_p.h"

#include <memory>

using namespace VorlaQtGui::Detail;

Gradient::Gradient(bool hsv)
    : isHsv(hsv)
{ }

void Gradient::invert()
{
    for (int c = 0; c < 3; ++c)
        channels[c].invert();
}

void Gradient::fillGradient(unsigned int *pixels, int n, double *samples, bool alpha) const
{
    if (n <= 0)
        return;
    const int count = alpha ? 4 : 3;
    std::unique_ptr<double[]> scratch;
    if (!samples) {
        scratch.reset(new double[std::size_t(count) * std::size_t(n)]);
        samples = scratch.get();
    }
    for (int k = 0; k < count; ++k)
        channels[k].generateSpline(samples + std::size_t(k) * std::size_t(n), n);

    const double *s0 = samples;
    const double *s1 = samples + n;
    const double *s2 = samples + std::size_t(2) * std::size_t(n);
    const double *s3 = alpha ? samples + std::size_t(3) * std::size_t(n) : nullptr;
    // Samples lie in [0, 1] (up to rounding) unless a curve is a single node whose value is
    // outside it: generateSpline copies that value unclamped.
    bool unit = true;
    for (int k = 0; k < count; ++k) {
        const std::vector<Spline::Coord> &nodes = channels[k].nodes;
        unit = unit && (nodes.size() != 1 || (nodes[0].y >= 0.0 && nodes[0].y <= 1.0));
    }
    // Alpha from channel 3, or opaque; then the lightness HSV model or the plain components.
    if (isHsv)
        rowKernels().packHsvRow(pixels, s0, s1, s2, s3, n, unit);
    else
        rowKernels().packRgbRow(pixels, s0, s1, s2, s3, n, unit);
}
