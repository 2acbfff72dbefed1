// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The SSE2 forms of the row kernels (every x86-64 processor has SSE2), two doubles at a time.
// They make the scalar forms' IEEE operations in the same order (no fused multiply-add) and give
// the same bits.

#include "rowkernels_forms_p.h"

#if defined(VORLAQTGUI_ROWS_X86)
#include <immintrin.h>
#endif

#include <cstdint>

namespace VorlaQtGui {
namespace Detail {

#if defined(VORLAQTGUI_ROWS_X86)

namespace {

// Whether the processor has AVX, found when the table is made. Code with 256- or 512-bit vectors
// can leave the upper halves of the vector registers in use: the C library's copies on an AVX-512
// processor do, as they need not clear them for their own sake. While those halves are in use,
// some processors run each SSE2 instruction, which has to keep them, several times slower (these
// loops about three times on a Zen 4). So each form clears them first on such a processor; the
// clearing changes no bit of an SSE2 register.
bool clearsUpperHalves = false;

__attribute__((target("avx"))) void clearUpperHalves()
{
    _mm256_zeroupper();
}

inline void beginSse2()
{
    if (clearsUpperHalves)
        clearUpperHalves();
}

// One component of four columns: base + factor * plane, truncated, its low byte.
inline __m128i sweptBytes(const double *plane, __m128d base, __m128d factor, __m128i low)
{
    const __m128i lo = _mm_cvttpd_epi32(_mm_add_pd(base, _mm_mul_pd(factor, _mm_loadu_pd(plane))));
    const __m128i hi
        = _mm_cvttpd_epi32(_mm_add_pd(base, _mm_mul_pd(factor, _mm_loadu_pd(plane + 2))));
    return _mm_and_si128(_mm_unpacklo_epi64(lo, hi), low);
}

// four(g) over the columns in fours, eight per step for the processor to overlap; returns the
// first column left for the scalar tail.
template<typename Four>
inline int inFours(int n, const Four &four)
{
    int g = 0;
    for (; g + 8 <= n; g += 8) {
        four(g);
        four(g + 4);
    }
    for (; g + 4 <= n; g += 4)
        four(g);
    return g;
}

// Each component written out in the loop's body (no array of planes for the compiler to keep in
// memory), eight columns per step for the processor to overlap.
void sweepRowSse2(unsigned int *out, const double *red, const double *green, const double *blue,
                  int n, double base, double factor)
{
    beginSse2();
    const __m128d b = _mm_set1_pd(base);
    const __m128d f = _mm_set1_pd(factor);
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const auto four = [&](int g) {
        const __m128i r = sweptBytes(red + g, b, f, low);
        const __m128i gr = sweptBytes(green + g, b, f, low);
        const __m128i bl = sweptBytes(blue + g, b, f, low);
        const __m128i px = _mm_or_si128(_mm_or_si128(opaque, _mm_slli_epi32(r, 16)),
                                        _mm_or_si128(_mm_slli_epi32(gr, 8), bl));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + g), px);
    };
    const int g = inFours(n, four);
    Scalar::sweep(out, red, green, blue, g, n, base, factor);
}

// One truncation per column: the other two components are the row's own.
void sweepSectorRowSse2(unsigned int *out, const double *mid, const unsigned int *maxMask,
                        const unsigned int *midMask, int n, double base, double factor)
{
    beginSse2();
    const unsigned int everyByte = 0x010101u;
    const __m128i top
        = _mm_set1_epi32(int((unsigned(int(base + factor * 255.0)) & 0xFFu) * everyByte));
    const __m128i bottom
        = _mm_set1_epi32(int((unsigned(int(base + factor * 0.0)) & 0xFFu) * everyByte));
    const __m128d b = _mm_set1_pd(base);
    const __m128d f = _mm_set1_pd(factor);
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const auto four = [&](int g) {
        const __m128i m = sweptBytes(mid + g, b, f, low);
        const __m128i two = _mm_or_si128(m, _mm_slli_epi32(m, 8));
        const __m128i middle = _mm_or_si128(two, _mm_slli_epi32(two, 8));
        const __m128i maxM = _mm_loadu_si128(reinterpret_cast<const __m128i *>(maxMask + g));
        const __m128i midM = _mm_loadu_si128(reinterpret_cast<const __m128i *>(midMask + g));
        const __m128i px = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(top, maxM), _mm_and_si128(middle, midM)),
            _mm_or_si128(_mm_andnot_si128(_mm_or_si128(maxM, midM), bottom), opaque));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + g), px);
    };
    const int g = inFours(n, four);
    Scalar::sweepSectors(out, mid, maxMask, midMask, g, n, base, factor);
}

// Scalar pixels up to a 16-byte boundary of the destination, then 32 bytes per step in aligned
// stores. (The C library's copy of a row takes a string instruction that some processors run far
// slower for some distances between the rows.)
void copyRowSse2(unsigned int *to, const unsigned int *from, int n)
{
    beginSse2();
    int i = 0;
    for (; i < n && reinterpret_cast<std::uintptr_t>(to + i) % 16 != 0; ++i)
        to[i] = from[i];
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i + 4));
        _mm_store_si128(reinterpret_cast<__m128i *>(to + i), a);
        _mm_store_si128(reinterpret_cast<__m128i *>(to + i + 4), b);
    }
    for (; i < n; ++i)
        to[i] = from[i];
}

// The veil of each byte c, with m = 0xFF where c < 128 and 0 elsewhere: t = c ^ m lies in
// 128 .. 255, and c + (255 - c) / 4 = 255 - (t - t / 4) below 128, c - c / 4 = t - t / 4 from
// 128 on, so the veil is (t - t / 4) ^ m. t - t / 4 is ceil(3 t / 4), that is the rounded-up mean
// of t and the rounded-up half of t: two byte averages.
void veilRowSse2(unsigned int *pixels, int n)
{
    beginSse2();
    const __m128i allBits = _mm_set1_epi32(-1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i *at = reinterpret_cast<__m128i *>(pixels + i);
        const __m128i p = _mm_loadu_si128(at);
        const __m128i below = _mm_cmpgt_epi8(p, allBits);
        const __m128i t = _mm_xor_si128(p, below);
        const __m128i threeQuarters = _mm_avg_epu8(t, _mm_avg_epu8(t, zero));
        _mm_storeu_si128(at, _mm_or_si128(_mm_xor_si128(threeQuarters, below), opaque));
    }
    Scalar::veil(pixels, i, n);
}

} // namespace

void setSse2Kernels(RowKernels &table)
{
    __builtin_cpu_init();
    clearsUpperHalves = __builtin_cpu_supports("avx");
    table.sweepRow = sweepRowSse2;
    table.sweepSectorRow = sweepSectorRowSse2;
    table.copyRow = copyRowSse2;
    table.veilRow = veilRowSse2;
}

#else

void setSse2Kernels(RowKernels &) { }

#endif

} // namespace Detail
} // namespace VorlaQtGui
