// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The AVX2 forms of the row kernels, four doubles at a time, compiled for AVX2 by target
// attributes (the rest of the library stays plain x86-64). They make the scalar forms' IEEE
// operations in the same order (no fused multiply-add) and give the same bits; where an input
// lies outside the range a form is written for, those columns take the scalar form.

#include "rowkernels_forms_p.h"

#if defined(VORLAQTGUI_ROWS_X86)
#include <immintrin.h>
#endif

#include <cstdint>

namespace VorlaQtGui {
namespace Detail {

#if defined(VORLAQTGUI_ROWS_X86)

namespace {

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
                                 const double *b, const double *alpha, int n, bool unitSamples)
{
    const bool checked = !unitSamples;
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m256d opaqueAlpha = _mm256_set1_pd(1.0);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d vr = _mm256_loadu_pd(r + i);
        const __m256d vg = _mm256_loadu_pd(g + i);
        const __m256d vb = _mm256_loadu_pd(b + i);
        const __m256d va = alpha ? _mm256_loadu_pd(alpha + i) : opaqueAlpha;
        if (checked && !allInUnit(vr, vg, vb, va)) {
            Scalar::packRgb(pixels, r, g, b, alpha, i, i + 4);
            continue;
        }
        // Samples in [0, 1] (or an ulp beyond) give bytes in 0 .. 255: no masking needed.
        __m128i px = _mm_or_si128(_mm_slli_epi32(bytesOf(vr), 16), _mm_slli_epi32(bytesOf(vg), 8));
        px = _mm_or_si128(px, bytesOf(vb));
        px = _mm_or_si128(px, alpha ? _mm_slli_epi32(bytesOf(va), 24) : opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels + i), px);
    }
    Scalar::packRgb(pixels, r, g, b, alpha, i, n);
}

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
            Scalar::packHsv(pixels, h, s, l, alpha, i, i + 4);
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
    Scalar::packHsv(pixels, h, s, l, alpha, i, n);
}

VORLAQTGUI_AVX2 void packHsvAvx2(unsigned int *pixels, const double *h, const double *s,
                                 const double *l, const double *alpha, int n, bool unitSamples)
{
    const bool checked = !unitSamples;
    if (checked)
        return alpha ? packHsvAvx2Loop<true, true>(pixels, h, s, l, alpha, n)
                     : packHsvAvx2Loop<true, false>(pixels, h, s, l, alpha, n);
    return alpha ? packHsvAvx2Loop<false, true>(pixels, h, s, l, alpha, n)
                 : packHsvAvx2Loop<false, false>(pixels, h, s, l, alpha, n);
}

// One component of eight columns: base + factor * plane, truncated, its low byte.
VORLAQTGUI_AVX2 inline __m256i sweptBytes(const double *plane, __m256d base, __m256d factor,
                                          __m256i low)
{
    const __m128i lo
        = _mm256_cvttpd_epi32(_mm256_add_pd(base, _mm256_mul_pd(factor, _mm256_loadu_pd(plane))));
    const __m128i hi = _mm256_cvttpd_epi32(
        _mm256_add_pd(base, _mm256_mul_pd(factor, _mm256_loadu_pd(plane + 4))));
    return _mm256_and_si256(_mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1), low);
}

// Each component written out in the loop's body (no array of planes for the compiler to keep in
// memory).
VORLAQTGUI_AVX2 void sweepRowAvx2(unsigned int *out, const double *red, const double *green,
                                  const double *blue, int n, double base, double factor)
{
    const __m256d b = _mm256_set1_pd(base);
    const __m256d f = _mm256_set1_pd(factor);
    const __m256i low = _mm256_set1_epi32(0xFF);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    int g = 0;
    for (; g + 8 <= n; g += 8) {
        const __m256i r = sweptBytes(red + g, b, f, low);
        const __m256i gr = sweptBytes(green + g, b, f, low);
        const __m256i bl = sweptBytes(blue + g, b, f, low);
        const __m256i px = _mm256_or_si256(_mm256_or_si256(opaque, _mm256_slli_epi32(r, 16)),
                                           _mm256_or_si256(_mm256_slli_epi32(gr, 8), bl));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + g), px);
    }
    Scalar::sweep(out, red, green, blue, g, n, base, factor);
}

// One truncation per column: the other two components are the row's own.
VORLAQTGUI_AVX2 void sweepSectorRowAvx2(unsigned int *out, const double *mid,
                                        const unsigned int *maxMask, const unsigned int *midMask,
                                        int n, double base, double factor)
{
    const unsigned int everyByte = 0x010101u;
    const __m256i top
        = _mm256_set1_epi32(int((unsigned(int(base + factor * 255.0)) & 0xFFu) * everyByte));
    const __m256i bottom
        = _mm256_set1_epi32(int((unsigned(int(base + factor * 0.0)) & 0xFFu) * everyByte));
    const __m256d b = _mm256_set1_pd(base);
    const __m256d f = _mm256_set1_pd(factor);
    const __m256i low = _mm256_set1_epi32(0xFF);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    int g = 0;
    for (; g + 8 <= n; g += 8) {
        const __m256i m = sweptBytes(mid + g, b, f, low);
        const __m256i two = _mm256_or_si256(m, _mm256_slli_epi32(m, 8));
        const __m256i middle = _mm256_or_si256(two, _mm256_slli_epi32(two, 8));
        const __m256i maxM = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(maxMask + g));
        const __m256i midM = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(midMask + g));
        const __m256i px = _mm256_or_si256(
            _mm256_or_si256(_mm256_and_si256(top, maxM), _mm256_and_si256(middle, midM)),
            _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(maxM, midM), bottom), opaque));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + g), px);
    }
    Scalar::sweepSectors(out, mid, maxMask, midMask, g, n, base, factor);
}

// As copyRowSse2, with 32-byte stores aligned to 32 bytes, 64 bytes per step.
VORLAQTGUI_AVX2 void copyRowAvx2(unsigned int *to, const unsigned int *from, int n)
{
    int i = 0;
    for (; i < n && reinterpret_cast<std::uintptr_t>(to + i) % 32 != 0; ++i)
        to[i] = from[i];
    for (; i + 16 <= n; i += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + i + 8));
        _mm256_store_si256(reinterpret_cast<__m256i *>(to + i), a);
        _mm256_store_si256(reinterpret_cast<__m256i *>(to + i + 8), b);
    }
    for (; i + 8 <= n; i += 8)
        _mm256_store_si256(reinterpret_cast<__m256i *>(to + i),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + i)));
    for (; i < n; ++i)
        to[i] = from[i];
}

// As veilRowSse2, eight pixels at a time; the last few with masked loads and stores, as the
// stretches of a histogram's bars are often shorter than eight.
VORLAQTGUI_AVX2 inline __m256i veiledAvx2(__m256i p)
{
    const __m256i below = _mm256_cmpgt_epi8(p, _mm256_set1_epi32(int(0x80FFFFFFu)));
    const __m256i t = _mm256_xor_si256(p, below);
    const __m256i threeQuarters = _mm256_avg_epu8(t, _mm256_avg_epu8(t, _mm256_setzero_si256()));
    return _mm256_or_si256(_mm256_xor_si256(threeQuarters, below),
                           _mm256_set1_epi32(int(0xFF000000u)));
}

VORLAQTGUI_AVX2 void veilRowAvx2(unsigned int *pixels, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i *at = reinterpret_cast<__m256i *>(pixels + i);
        _mm256_storeu_si256(at, veiledAvx2(_mm256_loadu_si256(at)));
    }
    if (i < n) {
        int *at = reinterpret_cast<int *>(pixels + i);
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i),
                                                _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        _mm256_maskstore_epi32(at, mask, veiledAvx2(_mm256_maskload_epi32(at, mask)));
    }
}

// Pixels laid over opaque colours as the scalar form does, one component in each 16-bit lane
// (c16 and u16 hold the components of four pixels each): (c - u) a + 255 u modulo 2^16 (the true
// value lies in 0 .. 255 * 255), then round(x / 255) as (x + 128 + ((x + 128) >> 8)) >> 8,
// which stays below 2^16.
VORLAQTGUI_AVX2 inline __m256i overLanesAvx2(__m256i c16, __m256i u16)
{
    // Each pixel's alpha in its four lanes.
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c16, 0xFF), 0xFF);
    const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(c16, u16), a),
                                       _mm256_sub_epi16(_mm256_slli_epi16(u16, 8), u16));
    const __m256i t = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Eight pixels laid over eight opaque colours.
VORLAQTGUI_AVX2 inline __m256i overAvx2(__m256i c, __m256i u)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = overLanesAvx2(_mm256_unpacklo_epi8(c, zero), _mm256_unpacklo_epi8(u, zero));
    const __m256i high
        = overLanesAvx2(_mm256_unpackhi_epi8(c, zero), _mm256_unpackhi_epi8(u, zero));
    return _mm256_or_si256(_mm256_packus_epi16(low, high), _mm256_set1_epi32(int(0xFF000000u)));
}

VORLAQTGUI_AVX2 void overRowAvx2(unsigned int *out, const unsigned int *pixels,
                                 const unsigned int *under, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pixels + i));
        const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(under + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i), overAvx2(c, u));
    }
    Scalar::over(out, pixels, under, i, n);
}

} // namespace

void setAvx2Kernels(RowKernels &table)
{
    table.copyRow = copyRowAvx2;
    table.linearRun = linearRunAvx2;
    table.fillRun = fillRunAvx2;
    table.packRgbRow = packRgbAvx2;
    table.packHsvRow = packHsvAvx2;
    table.sweepRow = sweepRowAvx2;
    table.sweepSectorRow = sweepSectorRowAvx2;
    table.veilRow = veilRowAvx2;
    table.overRow = overRowAvx2;
}

#else

void setAvx2Kernels(RowKernels &) { }

#endif

} // namespace Detail
} // namespace VorlaQtGui
