// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The AVX-512 forms of the row kernels, eight doubles at a time, compiled for AVX-512F by target
// attributes. Same bits as the scalar forms, as for the AVX2 forms.

#include "rowkernels_forms_p.h"

#if defined(VORLAQTGUI_ROWS_X86)
#include <immintrin.h>
#endif

namespace VorlaQtGui {
namespace Detail {

#if defined(VORLAQTGUI_ROWS_X86)

namespace {

#define VORLAQTGUI_AVX512 __attribute__((target("avx512f,avx2")))

// Eight columns at a time with 512-bit doubles.
VORLAQTGUI_AVX512 void sweepRowAvx512(unsigned int *out, const double *red, const double *green,
                                      const double *blue, int n, double base, double factor)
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
    Scalar::sweep(out, red, green, blue, g, n, base, factor);
}

// The lanes within [0, 1] (NaN is not), as a mask.
VORLAQTGUI_AVX512 inline __mmask8 unitLanes512(__m512d v)
{
    return _mm512_cmp_pd_mask(v, _mm512_setzero_pd(), _CMP_GE_OQ)
        & _mm512_cmp_pd_mask(v, _mm512_set1_pd(1.0), _CMP_LE_OQ);
}

// packHsvAvx2 eight columns at a time, with room in the registers for all its constants.
VORLAQTGUI_AVX512 void packHsvAvx512(unsigned int *pixels, const double *h, const double *s,
                                     const double *l, const double *alpha, int n, bool unitSamples)
{
    const bool checked = !unitSamples;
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
            Scalar::packHsv(pixels, h, s, l, alpha, i, i + 8);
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
    Scalar::packHsv(pixels, h, s, l, alpha, i, n);
}

#define VORLAQTGUI_AVX512BW __attribute__((target("avx512f,avx512bw,avx2")))

// The veil takes AVX-512BW's byte operations (AVX-512F has neither byte comparisons nor byte
// averages; a form of its 32-bit lanes took more steps than AVX2's and ran slower): as
// veilRowSse2, sixteen pixels at a time, the byte mask m as a mask register, and x ^ m as
// 255 - x in its bytes. The last few pixels take masked loads and stores, as the stretches of a
// histogram's bars are often shorter than sixteen.
VORLAQTGUI_AVX512BW inline __m512i veiledAvx512bw(__m512i p)
{
    const __m512i all = _mm512_set1_epi32(-1);
    const __mmask64 below = _mm512_cmpgt_epi8_mask(p, _mm512_set1_epi32(int(0x80FFFFFFu)));
    const __m512i t = _mm512_mask_sub_epi8(p, below, all, p);
    const __m512i half = _mm512_avg_epu8(t, _mm512_setzero_si512());
    const __m512i threeQuarters = _mm512_avg_epu8(t, half);
    return _mm512_or_si512(_mm512_mask_sub_epi8(threeQuarters, below, all, threeQuarters),
                           _mm512_set1_epi32(int(0xFF000000u)));
}

VORLAQTGUI_AVX512BW void veilRowAvx512bw(unsigned int *pixels, int n)
{
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        void *at = pixels + i;
        _mm512_storeu_si512(at, veiledAvx512bw(_mm512_loadu_si512(at)));
    }
    if (i < n) {
        void *at = pixels + i;
        const __mmask16 mask = __mmask16((1u << (n - i)) - 1);
        _mm512_mask_storeu_epi32(at, mask, veiledAvx512bw(_mm512_maskz_loadu_epi32(mask, at)));
    }
}

} // namespace

void setAvx512Kernels(RowKernels &table)
{
    table.packHsvRow = packHsvAvx512;
    table.sweepRow = sweepRowAvx512;
    // Without AVX-512BW the level keeps AVX2's veil.
    if (__builtin_cpu_supports("avx512bw"))
        table.veilRow = veilRowAvx512bw;
}

#else

void setAvx512Kernels(RowKernels &) { }

#endif

} // namespace Detail
} // namespace VorlaQtGui
