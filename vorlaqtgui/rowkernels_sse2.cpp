// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The SSE2 forms of the row kernels (every x86-64 processor has SSE2), two doubles at a time.
// They make the scalar forms' IEEE operations in the same order (no fused multiply-add) and give
// the same bits.

#include "rowkernels_forms_p.h"

#if defined(VORLAQTGUI_ROWS_X86)
#include <immintrin.h>
#endif

namespace VorlaQtGui {
namespace Detail {

#if defined(VORLAQTGUI_ROWS_X86)

namespace {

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
    Scalar::sweep(out, red, green, blue, g, n, base, factor);
}

} // namespace

void setSse2Kernels(RowKernels &table)
{
    table.sweepRow = sweepRowSse2;
}

#else

void setSse2Kernels(RowKernels &) { }

#endif

} // namespace Detail
} // namespace VorlaQtGui
