// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The scalar forms of the row kernels: the definition of each kernel, written with the rules of
// hue_p.h. Every vector form gives exactly these results.

#include "hue_p.h"
#include "rowkernels_forms_p.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace VorlaQtGui {
namespace Detail {

namespace {

inline unsigned int alphaOf(const double *alpha, int i)
{
    return alpha ? sampleToByte(alpha[i]) : 0xFFu;
}

} // namespace

namespace Scalar {

void linearRun(double *out, qint64 count, double v0, double dv, double m, qint64 j0)
{
    for (qint64 k = 0; k < count; ++k)
        out[k] = v0 + double(j0 + k) * dv / m;
}

void fillRun(double *out, qint64 count, double value)
{
    std::fill(out, out + count, value);
}

void packRgb(unsigned int *pixels, const double *r, const double *g, const double *b,
             const double *alpha, int from, int to)
{
    for (int i = from; i < to; ++i)
        pixels[i] = packArgb(alphaOf(alpha, i), sampleToByte(r[i]), sampleToByte(g[i]),
                             sampleToByte(b[i]));
}

void packHsv(unsigned int *pixels, const double *h, const double *s, const double *l,
             const double *alpha, int from, int to)
{
    for (int i = from; i < to; ++i)
        pixels[i] = (alphaOf(alpha, i) << 24) | lightnessHsvToRgb(h[i], s[i], l[i]);
}

void sweep(unsigned int *out, const double *red, const double *green, const double *blue, int from,
           int to, double base, double factor)
{
    for (int g = from; g < to; ++g)
        out[g] = packArgb(0xFF, unsigned(int(base + factor * red[g])),
                          unsigned(int(base + factor * green[g])),
                          unsigned(int(base + factor * blue[g])));
}

void sweepSectors(unsigned int *out, const double *mid, const unsigned int *maxMask,
                  const unsigned int *midMask, int from, int to, double base, double factor)
{
    const unsigned int everyByte = 0x010101u;
    const unsigned int top = (unsigned(int(base + factor * 255.0)) & 0xFFu) * everyByte;
    const unsigned int bottom = (unsigned(int(base + factor * 0.0)) & 0xFFu) * everyByte;
    for (int g = from; g < to; ++g) {
        const unsigned int middle = (unsigned(int(base + factor * mid[g])) & 0xFFu) * everyByte;
        const unsigned int rest = 0x00FFFFFFu & ~(maxMask[g] | midMask[g]);
        out[g] = 0xFF000000u | (top & maxMask[g]) | (middle & midMask[g]) | (bottom & rest);
    }
}

void copy(unsigned int *to, const unsigned int *from, int n)
{
    if (n > 0)
        std::memcpy(to, from, std::size_t(n) * sizeof(unsigned int));
}

} // namespace Scalar

namespace {

// The whole-row entries of the table. unitSamples only lets a vector form skip its checks.
void packRgbRow(unsigned int *pixels, const double *r, const double *g, const double *b,
                const double *alpha, int n, bool)
{
    Scalar::packRgb(pixels, r, g, b, alpha, 0, n);
}

void packHsvRow(unsigned int *pixels, const double *h, const double *s, const double *l,
                const double *alpha, int n, bool)
{
    Scalar::packHsv(pixels, h, s, l, alpha, 0, n);
}

void sweepRow(unsigned int *out, const double *red, const double *green, const double *blue, int n,
              double base, double factor)
{
    Scalar::sweep(out, red, green, blue, 0, n, base, factor);
}

void sweepSectorRow(unsigned int *out, const double *mid, const unsigned int *maxMask,
                    const unsigned int *midMask, int n, double base, double factor)
{
    Scalar::sweepSectors(out, mid, maxMask, midMask, 0, n, base, factor);
}

} // namespace

void setScalarKernels(RowKernels &table)
{
    table.linearRun = Scalar::linearRun;
    table.fillRun = Scalar::fillRun;
    table.packRgbRow = packRgbRow;
    table.packHsvRow = packHsvRow;
    table.sweepRow = sweepRow;
    table.sweepSectorRow = sweepSectorRow;
    table.copyRow = Scalar::copy;
}

} // namespace Detail
} // namespace VorlaQtGui
