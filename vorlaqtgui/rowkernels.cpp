// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// Row kernels: the loops that rasterisation and painting run over whole rows of samples or
// pixels, with the arithmetic of the helpers in vorlaqtgui_p.h. On x86-64 they run two to eight
// columns at a time with the most the processor has of SSE2, AVX2 and AVX-512 (chosen once, at
// the first call); the vector forms make the same IEEE operations in the same order (no fused
// multiply-add) and give the same bits. Wherever an input lies outside the range a vector form
// is written for, those columns take the scalar rule itself.

#include "vorlaqtgui_p.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define VORLAQTGUI_ROWS_X86
#include <immintrin.h>
#endif

namespace VorlaQtGui {
namespace Detail {

namespace {

// ---- scalar forms ----------------------------------------------------------------------------

void linearRunScalar(double *out, qint64 count, double v0, double dv, double m, qint64 j0)
{
    for (qint64 k = 0; k < count; ++k)
        out[k] = v0 + double(j0 + k) * dv / m;
}

inline unsigned int alphaOf(const double *alpha, int i)
{
    return alpha ? sampleToByte(alpha[i]) : 0xFFu;
}

void packRgbScalar(unsigned int *pixels, const double *r, const double *g, const double *b,
                   const double *alpha, int from, int to)
{
    for (int i = from; i < to; ++i)
        pixels[i] = packArgb(alphaOf(alpha, i), sampleToByte(r[i]), sampleToByte(g[i]),
                             sampleToByte(b[i]));
}

void packHsvScalar(unsigned int *pixels, const double *h, const double *s, const double *l,
                   const double *alpha, int from, int to)
{
    for (int i = from; i < to; ++i)
        pixels[i] = (alphaOf(alpha, i) << 24) | hueToRgb(h[i], s[i], l[i]);
}

void sweepRowScalar(unsigned int *out, const double *red, const double *green, const double *blue,
                    int from, int n, double base, double factor)
{
    for (int g = from; g < n; ++g)
        out[g] = packArgb(0xFF, unsigned(int(base + factor * red[g])),
                          unsigned(int(base + factor * green[g])),
                          unsigned(int(base + factor * blue[g])));
}

#if defined(VORLAQTGUI_ROWS_X86)

// ---- SSE2 (every x86-64 processor) -----------------------------------------------------------

void sweepRowSse2(unsigned int *out, const double *red, const double *green, const double *blue,
                  int n, double base, double factor)
{
    const __m128d b = _mm_set1_pd(base);
    const __m128d f = _mm_set1_pd(factor);
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const double *planes[3] = {red, green, blue};
    int g = 0;
    for (; g + 4 <= n; g += 4) {
        __m128i c[3];
        for (int k = 0; k < 3; ++k) {
            const __m128i lo
                = _mm_cvttpd_epi32(_mm_add_pd(b, _mm_mul_pd(f, _mm_loadu_pd(planes[k] + g))));
            const __m128i hi
                = _mm_cvttpd_epi32(_mm_add_pd(b, _mm_mul_pd(f, _mm_loadu_pd(planes[k] + g + 2))));
            c[k] = _mm_and_si128(_mm_unpacklo_epi64(lo, hi), low);
        }
        __m128i px = _mm_or_si128(opaque, _mm_slli_epi32(c[0], 16));
        px = _mm_or_si128(px, _mm_slli_epi32(c[1], 8));
        px = _mm_or_si128(px, c[2]);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + g), px);
    }
    sweepRowScalar(out, red, green, blue, g, n, base, factor);
}

// ---- AVX2 ------------------------------------------------------------------------------------

#define VORLAQTGUI_AVX2 __attribute__((target("avx2")))

// 2^53: below it every integer is a double, and counting up in doubles is exact.
const double exactIntegers = 9007199254740992.0;

VORLAQTGUI_AVX2 void linearRunAvx2(double *out, qint64 count, double v0, double dv, double m,
                                   qint64 j0)
{
    qint64 k = 0;
    if (double(j0) + double(count) < exactIntegers) {
        const __m256d start = _mm256_set1_pd(v0);
        const __m256d step = _mm256_set1_pd(dv);
        const __m256d divisor = _mm256_set1_pd(m);
        const __m256d four = _mm256_set1_pd(4.0);
        const double j = double(j0);
        __m256d js = _mm256_set_pd(j + 3, j + 2, j + 1, j);
        for (; k + 4 <= count; k += 4) {
            const __m256d v = _mm256_add_pd(start, _mm256_div_pd(_mm256_mul_pd(js, step), divisor));
            _mm256_storeu_pd(out + k, v);
            js = _mm256_add_pd(js, four);
        }
    }
    for (; k < count; ++k)
        out[k] = v0 + double(j0 + k) * dv / m;
}

// Sixteen doubles per step, in whole 256-bit stores.
VORLAQTGUI_AVX2 void fillRunAvx2(double *out, qint64 count, double value)
{
    const __m256d v = _mm256_set1_pd(value);
    qint64 k = 0;
    for (; k + 16 <= count; k += 16) {
        _mm256_storeu_pd(out + k, v);
        _mm256_storeu_pd(out + k + 4, v);
        _mm256_storeu_pd(out + k + 8, v);
        _mm256_storeu_pd(out + k + 12, v);
    }
    for (; k + 4 <= count; k += 4)
        _mm256_storeu_pd(out + k, v);
    for (; k < count; ++k)
        out[k] = value;
}

// The lanes within [0, 1] (NaN is not), as a mask.
VORLAQTGUI_AVX2 inline __m256d unitLanes(__m256d v)
{
    return _mm256_and_pd(_mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_GE_OQ),
                         _mm256_cmp_pd(v, _mm256_set1_pd(1.0), _CMP_LE_OQ));
}

// Whether every lane of the four vectors lies within [0, 1].
VORLAQTGUI_AVX2 inline bool allInUnit(__m256d a, __m256d b, __m256d c, __m256d d)
{
    const __m256d inside = _mm256_and_pd(_mm256_and_pd(unitLanes(a), unitLanes(b)),
                                         _mm256_and_pd(unitLanes(c), unitLanes(d)));
    return _mm256_movemask_pd(inside) == 0xF;
}

// sampleToByte of four samples in [0, 1], as four ints.
VORLAQTGUI_AVX2 inline __m128i bytesOf(__m256d v)
{
    return _mm256_cvttpd_epi32(_mm256_mul_pd(v, _mm256_set1_pd(255.99)));
}

VORLAQTGUI_AVX2 void packRgbAvx2(unsigned int *pixels, const double *r, const double *g,
                                 const double *b, const double *alpha, int n, bool checked)
{
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m256d opaqueAlpha = _mm256_set1_pd(1.0);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d vr = _mm256_loadu_pd(r + i);
        const __m256d vg = _mm256_loadu_pd(g + i);
        const __m256d vb = _mm256_loadu_pd(b + i);
        const __m256d va = alpha ? _mm256_loadu_pd(alpha + i) : opaqueAlpha;
        if (checked && !allInUnit(vr, vg, vb, va)) {
            packRgbScalar(pixels, r, g, b, alpha, i, i + 4);
            continue;
        }
        // Samples in [0, 1] (or an ulp beyond) give bytes in 0 .. 255: no masking needed.
        __m128i px = _mm_or_si128(_mm_slli_epi32(bytesOf(vr), 16), _mm_slli_epi32(bytesOf(vg), 8));
        px = _mm_or_si128(px, bytesOf(vb));
        px = _mm_or_si128(px, alpha ? _mm_slli_epi32(bytesOf(va), 24) : opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels + i), px);
    }
    packRgbScalar(pixels, r, g, b, alpha, i, n);
}

// Per sector 0 .. 6, the shift that places the largest, middle and smallest component as red
// (16), green (8) or blue (0), as arrangeBySector orders them; 32 places nothing. In sector 6
// the smallest goes to both green and blue.
alignas(16) const unsigned char maxShift[16] = {16, 8, 8, 0, 0, 16, 16};
alignas(16) const unsigned char midShift[16] = {8, 16, 0, 8, 16, 0, 32};
alignas(16) const unsigned char minShift[16] = {0, 0, 16, 16, 8, 8, 8};
alignas(16) const unsigned char minShift2[16] = {32, 32, 32, 32, 32, 32, 0};

// The hue conversion of four columns, up to where the components are placed: the largest,
// middle and smallest component (truncated) and the sector of each column.
struct HsvLanes
{
    __m128i top;
    __m128i middle;
    __m128i bottom;
    __m128i sector;
};

VORLAQTGUI_AVX2 inline HsvLanes hsvLanes(__m256d vh, __m256d vs, __m256d vl)
{
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d two = _mm256_set1_pd(2.0);
    const __m256d c255 = _mm256_set1_pd(255.0);
    // hueSector and hueChroma. For the sample range (6h in [0, 6] or an ulp beyond) 6h rounded
    // toward zero is the truncated sector as a double.
    const __m256d grey = _mm256_mul_pd(_mm256_sub_pd(one, vs), _mm256_set1_pd(128.0));
    const __m256d h6 = _mm256_mul_pd(_mm256_set1_pd(6.0), vh);
    const __m128i sector = _mm256_cvttpd_epi32(h6);
    __m256d f = _mm256_sub_pd(h6, _mm256_round_pd(h6, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC));
    // The blend reads each lane's top bit: the sector's lowest bit shifted there.
    const __m256d isOdd = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_cvtepi32_epi64(sector), 63));
    f = _mm256_blendv_pd(f, _mm256_sub_pd(one, f), isOdd);
    const __m256d max = _mm256_add_pd(grey, _mm256_mul_pd(c255, vs));
    const __m256d mid = _mm256_add_pd(grey, _mm256_mul_pd(_mm256_mul_pd(c255, f), vs));
    // lightness and applyLightness; for inputs in [0, 1] (or an ulp beyond) every component is
    // in 0 .. 255 and the sector in 0 .. 6.
    const __m256d bright = _mm256_cmp_pd(vl, _mm256_set1_pd(0.5), _CMP_GT_OQ);
    const __m256d offset
        = _mm256_and_pd(bright, _mm256_sub_pd(_mm256_mul_pd(_mm256_set1_pd(510.0), vl), c255));
    const __m256d scale = _mm256_blendv_pd(_mm256_mul_pd(two, vl),
                                           _mm256_sub_pd(two, _mm256_mul_pd(two, vl)), bright);
    return {_mm256_cvttpd_epi32(_mm256_add_pd(offset, _mm256_mul_pd(scale, max))),
            _mm256_cvttpd_epi32(_mm256_add_pd(offset, _mm256_mul_pd(scale, mid))),
            _mm256_cvttpd_epi32(_mm256_add_pd(offset, _mm256_mul_pd(scale, grey))), sector};
}

// The loop, made once for each combination of checks and alpha so that neither is tested in it.
template<bool Checked, bool Alpha>
VORLAQTGUI_AVX2 void packHsvAvx2Loop(unsigned int *pixels, const double *h, const double *s,
                                     const double *l, const double *alpha, int n)
{
    const __m256d one = _mm256_set1_pd(1.0);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    // A sector in the low byte of each lane picks a byte of a shift table; the other bytes pick
    // zero.
    const __m128i onlyLowByte = _mm_set1_epi32(int(0x80808000u));
    const __m128i maxShifts = _mm_load_si128(reinterpret_cast<const __m128i *>(maxShift));
    const __m128i midShifts = _mm_load_si128(reinterpret_cast<const __m128i *>(midShift));
    const __m128i minShifts = _mm_load_si128(reinterpret_cast<const __m128i *>(minShift));
    const __m128i minShifts2 = _mm_load_si128(reinterpret_cast<const __m128i *>(minShift2));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d vh = _mm256_loadu_pd(h + i);
        const __m256d vs = _mm256_loadu_pd(s + i);
        const __m256d vl = _mm256_loadu_pd(l + i);
        const __m256d va = Alpha ? _mm256_loadu_pd(alpha + i) : one;
        if (Checked && !allInUnit(vh, vs, vl, va)) {
            packHsvScalar(pixels, h, s, l, alpha, i, i + 4);
            continue;
        }
        const HsvLanes c = hsvLanes(vh, vs, vl);
        // arrangeBySector, by shifting each component into its place.
        const __m128i index = _mm_or_si128(c.sector, onlyLowByte);
        __m128i px = _mm_sllv_epi32(c.top, _mm_shuffle_epi8(maxShifts, index));
        px = _mm_or_si128(px, _mm_sllv_epi32(c.middle, _mm_shuffle_epi8(midShifts, index)));
        px = _mm_or_si128(px, _mm_sllv_epi32(c.bottom, _mm_shuffle_epi8(minShifts, index)));
        px = _mm_or_si128(px, _mm_sllv_epi32(c.bottom, _mm_shuffle_epi8(minShifts2, index)));
        px = _mm_or_si128(px, Alpha ? _mm_slli_epi32(bytesOf(va), 24) : opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels + i), px);
    }
    packHsvScalar(pixels, h, s, l, alpha, i, n);
}

VORLAQTGUI_AVX2 void packHsvAvx2(unsigned int *pixels, const double *h, const double *s,
                                 const double *l, const double *alpha, int n, bool checked)
{
    if (checked)
        return alpha ? packHsvAvx2Loop<true, true>(pixels, h, s, l, alpha, n)
                     : packHsvAvx2Loop<true, false>(pixels, h, s, l, alpha, n);
    return alpha ? packHsvAvx2Loop<false, true>(pixels, h, s, l, alpha, n)
                 : packHsvAvx2Loop<false, false>(pixels, h, s, l, alpha, n);
}

VORLAQTGUI_AVX2 void sweepRowAvx2(unsigned int *out, const double *red, const double *green,
                                  const double *blue, int n, double base, double factor)
{
    const __m256d b = _mm256_set1_pd(base);
    const __m256d f = _mm256_set1_pd(factor);
    const __m256i low = _mm256_set1_epi32(0xFF);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    const double *planes[3] = {red, green, blue};
    int g = 0;
    for (; g + 8 <= n; g += 8) {
        __m256i c[3];
        for (int k = 0; k < 3; ++k) {
            const __m128i lo = _mm256_cvttpd_epi32(
                _mm256_add_pd(b, _mm256_mul_pd(f, _mm256_loadu_pd(planes[k] + g))));
            const __m128i hi = _mm256_cvttpd_epi32(
                _mm256_add_pd(b, _mm256_mul_pd(f, _mm256_loadu_pd(planes[k] + g + 4))));
            c[k]
                = _mm256_and_si256(_mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1), low);
        }
        __m256i px = _mm256_or_si256(opaque, _mm256_slli_epi32(c[0], 16));
        px = _mm256_or_si256(px, _mm256_slli_epi32(c[1], 8));
        px = _mm256_or_si256(px, c[2]);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + g), px);
    }
    sweepRowScalar(out, red, green, blue, g, n, base, factor);
}

// Eight columns at a time with 512-bit doubles.
__attribute__((target("avx512f,avx2"))) void sweepRowAvx512(unsigned int *out, const double *red,
                                                            const double *green, const double *blue,
                                                            int n, double base, double factor)
{
    const __m512d b = _mm512_set1_pd(base);
    const __m512d f = _mm512_set1_pd(factor);
    const __m256i low = _mm256_set1_epi32(0xFF);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    int g = 0;
    for (; g + 8 <= n; g += 8) {
        const __m256i r = _mm256_and_si256(
            _mm512_maskz_cvttpd_epi32(0xFF,
                                      _mm512_add_pd(b, _mm512_mul_pd(f, _mm512_loadu_pd(red + g)))),
            low);
        const __m256i gr = _mm256_and_si256(
            _mm512_maskz_cvttpd_epi32(
                0xFF, _mm512_add_pd(b, _mm512_mul_pd(f, _mm512_loadu_pd(green + g)))),
            low);
        const __m256i bl = _mm256_and_si256(
            _mm512_maskz_cvttpd_epi32(
                0xFF, _mm512_add_pd(b, _mm512_mul_pd(f, _mm512_loadu_pd(blue + g)))),
            low);
        __m256i px = _mm256_or_si256(opaque, _mm256_slli_epi32(r, 16));
        px = _mm256_or_si256(px, _mm256_slli_epi32(gr, 8));
        px = _mm256_or_si256(px, bl);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + g), px);
    }
    sweepRowScalar(out, red, green, blue, g, n, base, factor);
}

#define VORLAQTGUI_AVX512 __attribute__((target("avx512f,avx2")))

// The lanes within [0, 1] (NaN is not), as a mask.
VORLAQTGUI_AVX512 inline __mmask8 unitLanes512(__m512d v)
{
    return _mm512_cmp_pd_mask(v, _mm512_setzero_pd(), _CMP_GE_OQ)
        & _mm512_cmp_pd_mask(v, _mm512_set1_pd(1.0), _CMP_LE_OQ);
}

// packHsvAvx2 eight columns at a time, with room in the registers for all its constants.
VORLAQTGUI_AVX512 void packHsvAvx512(unsigned int *pixels, const double *h, const double *s,
                                     const double *l, const double *alpha, int n, bool checked)
{
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d two = _mm512_set1_pd(2.0);
    const __m512d six = _mm512_set1_pd(6.0);
    const __m512d c128 = _mm512_set1_pd(128.0);
    const __m512d c255 = _mm512_set1_pd(255.0);
    const __m512d c510 = _mm512_set1_pd(510.0);
    const __m512d c25599 = _mm512_set1_pd(255.99);
    const __m256i odd = _mm256_set1_epi32(1);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i onlyLowByte = _mm256_set1_epi32(int(0x80808000u));
    // The shift tables in both 128-bit halves, for the in-half byte shuffle.
    const __m256i maxShifts
        = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i *>(maxShift)));
    const __m256i midShifts
        = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i *>(midShift)));
    const __m256i minShifts
        = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i *>(minShift)));
    const __m256i minShifts2
        = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i *>(minShift2)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m512d vh = _mm512_loadu_pd(h + i);
        const __m512d vs = _mm512_loadu_pd(s + i);
        const __m512d vl = _mm512_loadu_pd(l + i);
        const __m512d va = alpha ? _mm512_loadu_pd(alpha + i) : one;
        if (checked
            && (unitLanes512(vh) & unitLanes512(vs) & unitLanes512(vl) & unitLanes512(va))
                != 0xFF) {
            packHsvScalar(pixels, h, s, l, alpha, i, i + 8);
            continue;
        }
        const __m512d grey = _mm512_mul_pd(_mm512_sub_pd(one, vs), c128);
        const __m512d h6 = _mm512_mul_pd(six, vh);
        const __m256i sector = _mm512_maskz_cvttpd_epi32(0xFF, h6);
        __m512d f = _mm512_sub_pd(h6, _mm512_maskz_cvtepi32_pd(0xFF, sector));
        const __mmask8 isOdd = __mmask8(_mm256_movemask_ps(
            _mm256_castsi256_ps(_mm256_slli_epi32(_mm256_and_si256(sector, odd), 31))));
        f = _mm512_mask_blend_pd(isOdd, f, _mm512_sub_pd(one, f));
        const __m512d max = _mm512_add_pd(grey, _mm512_mul_pd(c255, vs));
        const __m512d mid = _mm512_add_pd(grey, _mm512_mul_pd(_mm512_mul_pd(c255, f), vs));
        const __mmask8 bright = _mm512_cmp_pd_mask(vl, half, _CMP_GT_OQ);
        const __m512d offset
            = _mm512_maskz_mov_pd(bright, _mm512_sub_pd(_mm512_mul_pd(c510, vl), c255));
        const __m512d scale = _mm512_mask_blend_pd(bright, _mm512_mul_pd(two, vl),
                                                   _mm512_sub_pd(two, _mm512_mul_pd(two, vl)));
        const __m256i top
            = _mm512_maskz_cvttpd_epi32(0xFF, _mm512_add_pd(offset, _mm512_mul_pd(scale, max)));
        const __m256i bottom
            = _mm512_maskz_cvttpd_epi32(0xFF, _mm512_add_pd(offset, _mm512_mul_pd(scale, grey)));
        const __m256i middle
            = _mm512_maskz_cvttpd_epi32(0xFF, _mm512_add_pd(offset, _mm512_mul_pd(scale, mid)));
        const __m256i index = _mm256_or_si256(sector, onlyLowByte);
        __m256i px = _mm256_sllv_epi32(top, _mm256_shuffle_epi8(maxShifts, index));
        px = _mm256_or_si256(px, _mm256_sllv_epi32(middle, _mm256_shuffle_epi8(midShifts, index)));
        px = _mm256_or_si256(px, _mm256_sllv_epi32(bottom, _mm256_shuffle_epi8(minShifts, index)));
        px = _mm256_or_si256(px, _mm256_sllv_epi32(bottom, _mm256_shuffle_epi8(minShifts2, index)));
        px = _mm256_or_si256(px,
                             alpha ? _mm256_slli_epi32(
                                 _mm512_maskz_cvttpd_epi32(0xFF, _mm512_mul_pd(va, c25599)), 24)
                                   : opaque);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(pixels + i), px);
    }
    packHsvScalar(pixels, h, s, l, alpha, i, n);
}

#endif // VORLAQTGUI_ROWS_X86

// 0 scalar, 1 SSE2, 2 AVX2, 3 AVX-512: the most the processor offers.
int detectedLevel()
{
#if defined(VORLAQTGUI_ROWS_X86)
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2"))
        return 1;
    return __builtin_cpu_supports("avx512f") ? 3 : 2;
#else
    return 0;
#endif
}

int levelCap = 3;

int level()
{
    static const int detected = detectedLevel();
    return std::min(detected, levelCap);
}

} // namespace

void limitRowKernels(int cap)
{
    levelCap = cap;
}

int rowKernelLevel()
{
    return level();
}

void linearRun(double *out, qint64 count, double v0, double dv, double m, qint64 j0)
{
#if defined(VORLAQTGUI_ROWS_X86)
    if (level() >= 2)
        return linearRunAvx2(out, count, v0, dv, m, j0);
#endif
    linearRunScalar(out, count, v0, dv, m, j0);
}

void fillRun(double *out, qint64 count, double value)
{
#if defined(VORLAQTGUI_ROWS_X86)
    if (level() >= 2)
        return fillRunAvx2(out, count, value);
#endif
    std::fill(out, out + count, value);
}

void packRgbRow(unsigned int *pixels, const double *r, const double *g, const double *b,
                const double *alpha, int n, bool unitSamples)
{
#if defined(VORLAQTGUI_ROWS_X86)
    if (level() >= 2)
        return packRgbAvx2(pixels, r, g, b, alpha, n, !unitSamples);
#endif
    Q_UNUSED(unitSamples);
    packRgbScalar(pixels, r, g, b, alpha, 0, n);
}

void packHsvRow(unsigned int *pixels, const double *h, const double *s, const double *l,
                const double *alpha, int n, bool unitSamples)
{
#if defined(VORLAQTGUI_ROWS_X86)
    if (level() >= 3)
        return packHsvAvx512(pixels, h, s, l, alpha, n, !unitSamples);
    if (level() >= 2)
        return packHsvAvx2(pixels, h, s, l, alpha, n, !unitSamples);
#endif
    Q_UNUSED(unitSamples);
    packHsvScalar(pixels, h, s, l, alpha, 0, n);
}

void sweepRow(unsigned int *out, const double *red, const double *green, const double *blue, int n,
              double base, double factor)
{
#if defined(VORLAQTGUI_ROWS_X86)
    if (level() >= 3)
        return sweepRowAvx512(out, red, green, blue, n, base, factor);
    if (level() >= 2)
        return sweepRowAvx2(out, red, green, blue, n, base, factor);
    if (level() >= 1)
        return sweepRowSse2(out, red, green, blue, n, base, factor);
#endif
    sweepRowScalar(out, red, green, blue, 0, n, base, factor);
}

} // namespace Detail
} // namespace VorlaQtGui
