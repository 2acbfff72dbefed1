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

// 2^53: below it every integer is a double, and counting up in doubles is exact.
const double exactIntegers = 9007199254740992.0;

// As the scalar form, two samples per step: the column's number counted up in doubles.
void linearRunSse2(double *out, qint64 count, double v0, double dv, double m, qint64 j0)
{
    beginSse2();
    qint64 k = 0;
    if (double(j0) + double(count) < exactIntegers) {
        const __m128d start = _mm_set1_pd(v0);
        const __m128d step = _mm_set1_pd(dv);
        const __m128d divisor = _mm_set1_pd(m);
        const __m128d two = _mm_set1_pd(2.0);
        const double j = double(j0);
        __m128d js = _mm_set_pd(j + 1, j);
        for (; k + 2 <= count; k += 2) {
            _mm_storeu_pd(out + k, _mm_add_pd(start, _mm_div_pd(_mm_mul_pd(js, step), divisor)));
            js = _mm_add_pd(js, two);
        }
    }
    Scalar::linearRun(out + k, count - k, v0, dv, m, j0 + k);
}

// The lanes of two vectors within [0, 1] (NaN is not), as a mask.
inline __m128d unitLanes(__m128d a, __m128d b)
{
    const __m128d zero = _mm_setzero_pd();
    const __m128d one = _mm_set1_pd(1.0);
    return _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(a, zero), _mm_cmple_pd(a, one)),
                      _mm_and_pd(_mm_cmpge_pd(b, zero), _mm_cmple_pd(b, one)));
}

// hueSector of two hues in [0, 1] (or an ulp beyond): the sector as two ints in the low half and
// its fraction, mirrored in the odd sectors.
struct SectorPair
{
    __m128i sector;
    __m128d f;
};

inline SectorPair sectorPair(__m128d vh)
{
    const __m128d h6 = _mm_mul_pd(_mm_set1_pd(6.0), vh);
    const __m128i sector = _mm_cvttpd_epi32(h6);
    // The sector back as a double is exact; each odd sector's lanes as a 64-bit mask.
    const __m128d f = _mm_sub_pd(h6, _mm_cvtepi32_pd(sector));
    const __m128i oddInts = _mm_and_si128(sector, _mm_set1_epi32(1));
    const __m128d isOdd = _mm_castsi128_pd(
        _mm_cmpeq_epi32(_mm_shuffle_epi32(oddInts, _MM_SHUFFLE(1, 1, 0, 0)), _mm_set1_epi32(1)));
    return {sector,
            _mm_or_pd(_mm_andnot_pd(isOdd, f), _mm_and_pd(isOdd, _mm_sub_pd(_mm_set1_pd(1.0), f)))};
}

// The hue conversion of two columns (hueSector, hueChroma, lightness and the truncations of
// applyLightness), in the scalar form's operations: the largest, middle and smallest component
// and the sector, each as two ints in the low half.
struct HsvPair
{
    __m128i top;
    __m128i middle;
    __m128i bottom;
    __m128i sector;
};

inline HsvPair hsvPair(__m128d vh, __m128d vs, __m128d vl)
{
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d two = _mm_set1_pd(2.0);
    const __m128d c255 = _mm_set1_pd(255.0);
    const SectorPair hue = sectorPair(vh);
    const __m128i sector = hue.sector;
    const __m128d f = hue.f;
    const __m128d grey = _mm_mul_pd(_mm_sub_pd(one, vs), _mm_set1_pd(128.0));
    const __m128d max = _mm_add_pd(grey, _mm_mul_pd(c255, vs));
    const __m128d mid = _mm_add_pd(grey, _mm_mul_pd(_mm_mul_pd(c255, f), vs));
    const __m128d bright = _mm_cmpgt_pd(vl, _mm_set1_pd(0.5));
    const __m128d offset = _mm_and_pd(bright, _mm_sub_pd(_mm_mul_pd(_mm_set1_pd(510.0), vl), c255));
    const __m128d dark = _mm_mul_pd(two, vl);
    const __m128d scale
        = _mm_or_pd(_mm_andnot_pd(bright, dark), _mm_and_pd(bright, _mm_sub_pd(two, dark)));
    return {_mm_cvttpd_epi32(_mm_add_pd(offset, _mm_mul_pd(scale, max))),
            _mm_cvttpd_epi32(_mm_add_pd(offset, _mm_mul_pd(scale, mid))),
            _mm_cvttpd_epi32(_mm_add_pd(offset, _mm_mul_pd(scale, grey))), sector};
}

// The low byte of each lane in the three component bytes.
inline __m128i everyComponent(__m128i v)
{
    const __m128i two = _mm_or_si128(v, _mm_slli_epi32(v, 8));
    return _mm_or_si128(two, _mm_slli_epi32(two, 8));
}

// arrangeBySector for four columns: the bytes of the components that take the largest and the
// middle component, from the sector (0 .. 6) of each lane; the smallest takes the rest.
struct SectorMasks
{
    __m128i max;
    __m128i mid;
};

inline SectorMasks sectorMasks(__m128i sector)
{
    const __m128i red = _mm_set1_epi32(0xFF0000);
    const __m128i green = _mm_set1_epi32(0xFF00);
    const __m128i blue = _mm_set1_epi32(0xFF);
    const auto is = [sector](int k) { return _mm_cmpeq_epi32(sector, _mm_set1_epi32(k)); };
    const __m128i s0 = is(0);
    const __m128i s1 = is(1);
    const __m128i s2 = is(2);
    const __m128i s3 = is(3);
    const __m128i s4 = is(4);
    const __m128i s5 = is(5);
    const __m128i s6 = is(6);
    const __m128i maxRed = _mm_and_si128(_mm_or_si128(_mm_or_si128(s0, s5), s6), red);
    const __m128i maxGreen = _mm_and_si128(_mm_or_si128(s1, s2), green);
    const __m128i maxBlue = _mm_and_si128(_mm_or_si128(s3, s4), blue);
    const __m128i midRed = _mm_and_si128(_mm_or_si128(s1, s4), red);
    const __m128i midGreen = _mm_and_si128(_mm_or_si128(s0, s3), green);
    const __m128i midBlue = _mm_and_si128(_mm_or_si128(s2, s5), blue);
    return {_mm_or_si128(_mm_or_si128(maxRed, maxGreen), maxBlue),
            _mm_or_si128(_mm_or_si128(midRed, midGreen), midBlue)};
}

// Four hues per step; a step with a hue outside [0, 1] takes the scalar form.
bool hueSectorRowSse2(double *mid, unsigned int *maxMask, unsigned int *midMask, const double *h,
                      int n)
{
    beginSse2();
    const __m128d c255 = _mm_set1_pd(255.0);
    bool unit = true;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128d h0 = _mm_loadu_pd(h + i);
        const __m128d h1 = _mm_loadu_pd(h + i + 2);
        if (_mm_movemask_pd(unitLanes(h0, h1)) != 0x3) {
            unit = Scalar::hueSectors(mid, maxMask, midMask, h, i, i + 4) && unit;
            continue;
        }
        const SectorPair p = sectorPair(h0);
        const SectorPair q = sectorPair(h1);
        _mm_storeu_pd(mid + i, _mm_mul_pd(c255, p.f));
        _mm_storeu_pd(mid + i + 2, _mm_mul_pd(c255, q.f));
        const SectorMasks m = sectorMasks(_mm_unpacklo_epi64(p.sector, q.sector));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(maxMask + i), m.max);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(midMask + i), m.mid);
    }
    return Scalar::hueSectors(mid, maxMask, midMask, h, i, n) && unit;
}

// sampleToByte of two samples in [0, 1] (or an ulp beyond), as two ints in the low half.
inline __m128i bytesOf(__m128d v)
{
    return _mm_cvttpd_epi32(_mm_mul_pd(v, _mm_set1_pd(255.99)));
}

// The loop, made once for each combination of checks and alpha so that neither is tested in it.
template<bool Checked, bool Alpha>
void packHsvSse2Loop(unsigned int *pixels, const double *h, const double *s, const double *l,
                     const double *alpha, int n)
{
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i components = _mm_set1_epi32(0xFFFFFF);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128d h0 = _mm_loadu_pd(h + i);
        const __m128d h1 = _mm_loadu_pd(h + i + 2);
        const __m128d s0 = _mm_loadu_pd(s + i);
        const __m128d s1 = _mm_loadu_pd(s + i + 2);
        const __m128d l0 = _mm_loadu_pd(l + i);
        const __m128d l1 = _mm_loadu_pd(l + i + 2);
        const __m128d a0 = Alpha ? _mm_loadu_pd(alpha + i) : _mm_setzero_pd();
        const __m128d a1 = Alpha ? _mm_loadu_pd(alpha + i + 2) : _mm_setzero_pd();
        if (Checked) {
            __m128d inside
                = _mm_and_pd(_mm_and_pd(unitLanes(h0, h1), unitLanes(s0, s1)), unitLanes(l0, l1));
            if (Alpha)
                inside = _mm_and_pd(inside, unitLanes(a0, a1));
            if (_mm_movemask_pd(inside) != 0x3) {
                Scalar::packHsv(pixels, h, s, l, alpha, i, i + 4);
                continue;
            }
        }
        const HsvPair p = hsvPair(h0, s0, l0);
        const HsvPair q = hsvPair(h1, s1, l1);
        const auto four = [](__m128i a, __m128i b) { return _mm_unpacklo_epi64(a, b); };
        const SectorMasks m = sectorMasks(four(p.sector, q.sector));
        const __m128i top = everyComponent(_mm_and_si128(four(p.top, q.top), low));
        const __m128i middle = everyComponent(_mm_and_si128(four(p.middle, q.middle), low));
        const __m128i bottom = everyComponent(_mm_and_si128(four(p.bottom, q.bottom), low));
        const __m128i rest = _mm_andnot_si128(_mm_or_si128(m.max, m.mid), components);
        __m128i px = _mm_or_si128(_mm_and_si128(top, m.max), _mm_and_si128(middle, m.mid));
        px = _mm_or_si128(px, _mm_and_si128(bottom, rest));
        px = _mm_or_si128(px, Alpha ? _mm_slli_epi32(four(bytesOf(a0), bytesOf(a1)), 24) : opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels + i), px);
    }
    Scalar::packHsv(pixels, h, s, l, alpha, i, n);
}

void packHsvSse2(unsigned int *pixels, const double *h, const double *s, const double *l,
                 const double *alpha, int n, bool unitSamples)
{
    beginSse2();
    if (!unitSamples)
        return alpha ? packHsvSse2Loop<true, true>(pixels, h, s, l, alpha, n)
                     : packHsvSse2Loop<true, false>(pixels, h, s, l, alpha, n);
    return alpha ? packHsvSse2Loop<false, true>(pixels, h, s, l, alpha, n)
                 : packHsvSse2Loop<false, false>(pixels, h, s, l, alpha, n);
}

// One component of four columns: base + factor * plane, truncated, its low byte. Without the
// base (Offset false) for a base of zero: 0 + x is x but for x = -0, whose truncation is 0 too.
template<bool Offset = true>
inline __m128i sweptBytes(const double *plane, __m128d base, __m128d factor, __m128i low)
{
    __m128d lo = _mm_mul_pd(factor, _mm_loadu_pd(plane));
    __m128d hi = _mm_mul_pd(factor, _mm_loadu_pd(plane + 2));
    if (Offset) {
        lo = _mm_add_pd(base, lo);
        hi = _mm_add_pd(base, hi);
    }
    return _mm_and_si128(_mm_unpacklo_epi64(_mm_cvttpd_epi32(lo), _mm_cvttpd_epi32(hi)), low);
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
template<bool Offset>
int sweepRowSse2Loop(unsigned int *out, const double *red, const double *green, const double *blue,
                     int n, double base, double factor)
{
    const __m128d b = _mm_set1_pd(base);
    const __m128d f = _mm_set1_pd(factor);
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const auto four = [&](int g) {
        const __m128i r = sweptBytes<Offset>(red + g, b, f, low);
        const __m128i gr = sweptBytes<Offset>(green + g, b, f, low);
        const __m128i bl = sweptBytes<Offset>(blue + g, b, f, low);
        const __m128i px = _mm_or_si128(_mm_or_si128(opaque, _mm_slli_epi32(r, 16)),
                                        _mm_or_si128(_mm_slli_epi32(gr, 8), bl));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + g), px);
    };
    return inFours(n, four);
}

// The rows of the value box's darker half have a base of zero.
void sweepRowSse2(unsigned int *out, const double *red, const double *green, const double *blue,
                  int n, double base, double factor)
{
    beginSse2();
    const int g = base == 0.0 ? sweepRowSse2Loop<false>(out, red, green, blue, n, base, factor)
                              : sweepRowSse2Loop<true>(out, red, green, blue, n, base, factor);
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
// of t and the rounded-up half of t: two byte averages. m is a signed comparison with -1, in the
// alpha byte with -128 (alpha is set afterwards): compared with -1 in every byte, the compiler
// makes it two steps (a minimum and an equality).
void veilRowSse2(unsigned int *pixels, int n)
{
    beginSse2();
    const __m128i minusOne = _mm_set1_epi32(int(0x80FFFFFFu));
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const auto veiled = [&](__m128i p) {
        const __m128i below = _mm_cmpgt_epi8(p, minusOne);
        const __m128i t = _mm_xor_si128(p, below);
        const __m128i threeQuarters = _mm_avg_epu8(t, _mm_avg_epu8(t, zero));
        return _mm_or_si128(_mm_xor_si128(threeQuarters, below), opaque);
    };
    // Eight pixels a step, both vectors read before either is written (which measured faster
    // than four pixels a step, or eight in two steps of four).
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i *at = reinterpret_cast<__m128i *>(pixels + i);
        const __m128i a = _mm_loadu_si128(at);
        const __m128i b = _mm_loadu_si128(at + 1);
        _mm_storeu_si128(at, veiled(a));
        _mm_storeu_si128(at + 1, veiled(b));
    }
    if (i + 4 <= n) {
        __m128i *at = reinterpret_cast<__m128i *>(pixels + i);
        _mm_storeu_si128(at, veiled(_mm_loadu_si128(at)));
        i += 4;
    }
    Scalar::veil(pixels, i, n);
}

} // namespace

void setSse2Kernels(RowKernels &table)
{
    __builtin_cpu_init();
    clearsUpperHalves = __builtin_cpu_supports("avx");
    table.linearRun = linearRunSse2;
    table.packHsvRow = packHsvSse2;
    table.hueSectorRow = hueSectorRowSse2;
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
