// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The scalar forms of the row kernels: the definition of each kernel, written with the rules of
// hue_p.h. Every vector form gives exactly these results.

#include "hue_p.h"
#include "rowkernels_forms_p.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace VorlaQtGui {
namespace Detail {

namespace {

inline unsigned int alphaOf(const double *alpha, int i)
{
    return alpha ? sampleToByte(alpha[i]) : 0xFFu;
}

// The veil of one pixel, its four components at once in one 32-bit word: the components from 128
// on are those with their top bit set (high holds 0xFF in their bytes), and neither the sum nor
// the difference leaves its byte. The vector forms reach the same bytes in fewer steps, with byte
// operations (see veilRowSse2).
inline unsigned int veilPixel(unsigned int p)
{
    const std::uint32_t high = ((p >> 7) & 0x01010101u) * 0xFFu;
    const std::uint32_t quarter = (p >> 2) & 0x3F3F3F3Fu;
    const std::uint32_t rest = (~p >> 2) & 0x3F3F3F3Fu;
    return (((p & high) - (quarter & high)) + ((p & ~high) + (rest & ~high))) | 0xFF000000u;
}

// round(x / 255) for x in 0 .. 255 * 255, in each of the two 16-bit halves of x.
inline unsigned int div255Pair(unsigned int x)
{
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Pixel c laid over the opaque colour u by c's alpha a: each component round((c a + u (255 -
// a)) / 255), written as (c - u) a + 255 u (one product a component), red and blue side by side
// in one word. The sums are taken modulo 2^32: each half's true value lies in 0 .. 255 * 255, so
// the word is exact whatever a difference borrows on the way. The vector forms make the same
// operations on 16-bit lanes, one component each.
inline unsigned int overPixel(unsigned int c, unsigned int u)
{
    const unsigned int a = c >> 24;
    const unsigned int uRedBlue = u & 0x00FF00FFu;
    const unsigned int uGreen = (u >> 8) & 0xFFu;
    const unsigned int redBlue = ((c & 0x00FF00FFu) - uRedBlue) * a + 255 * uRedBlue;
    const unsigned int green = (((c >> 8) & 0xFFu) - uGreen) * a + 255 * uGreen;
    return 0xFF000000u | div255Pair(redBlue) | div255Pair(green) << 8;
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

bool hueSectors(double *mid, unsigned int *maxMask, unsigned int *midMask, const double *h,
                int from, int to)
{
    // Which components take the largest share (2) and which the middle one (1), by sector, made
    // once from arrangeBySector; every sector outside 0 .. 6 is placed as -1 is.
    struct Roles
    {
        unsigned int max[8];
        unsigned int mid[8];
        Roles()
        {
            for (int sector = -1; sector <= 6; ++sector) {
                const HueChroma role = arrangeBySector(sector, 2.0, 1.0, 0.0);
                const auto bytes = [&role](double which) {
                    return (role.r == which ? 0xFF0000u : 0u) | (role.g == which ? 0xFF00u : 0u)
                        | (role.b == which ? 0xFFu : 0u);
                };
                max[sector + 1] = bytes(2.0);
                mid[sector + 1] = bytes(1.0);
            }
        }
    };
    static const Roles roles;
    bool unit = true;
    for (int i = from; i < to; ++i) {
        unit = unit && h[i] >= 0.0 && h[i] <= 1.0;
        const HueSector sector = hueSector(h[i]);
        mid[i] = 255 * sector.f;
        const unsigned int at
            = sector.sector >= 0 && sector.sector <= 6 ? unsigned(sector.sector) + 1 : 0u;
        maxMask[i] = roles.max[at];
        midMask[i] = roles.mid[at];
    }
    return unit;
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

void veil(unsigned int *pixels, int from, int to)
{
    for (int i = from; i < to; ++i)
        pixels[i] = veilPixel(pixels[i]);
}

void over(unsigned int *out, const unsigned int *pixels, const unsigned int *under, int from,
          int to)
{
    for (int i = from; i < to; ++i)
        out[i] = overPixel(pixels[i], under[i]);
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

bool hueSectorRow(double *mid, unsigned int *maxMask, unsigned int *midMask, const double *h, int n)
{
    return Scalar::hueSectors(mid, maxMask, midMask, h, 0, n);
}

void sweepSectorRow(unsigned int *out, const double *mid, const unsigned int *maxMask,
                    const unsigned int *midMask, int n, double base, double factor)
{
    Scalar::sweepSectors(out, mid, maxMask, midMask, 0, n, base, factor);
}

void veilRow(unsigned int *pixels, int n)
{
    Scalar::veil(pixels, 0, n);
}

void overRow(unsigned int *out, const unsigned int *pixels, const unsigned int *under, int n)
{
    Scalar::over(out, pixels, under, 0, n);
}

} // namespace

void setScalarKernels(RowKernels &table)
{
    table.linearRun = Scalar::linearRun;
    table.fillRun = Scalar::fillRun;
    table.packRgbRow = packRgbRow;
    table.packHsvRow = packHsvRow;
    table.sweepRow = sweepRow;
    table.hueSectorRow = hueSectorRow;
    table.sweepSectorRow = sweepSectorRow;
    table.copyRow = Scalar::copy;
    table.veilRow = veilRow;
    table.overRow = overRow;
}

} // namespace Detail
} // namespace VorlaQtGui
