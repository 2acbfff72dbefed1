// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_ROWKERNELS_P_H
#define VORLAQTGUI_ROWKERNELS_P_H

// Internal (not installed): the row kernels, loops over whole rows of samples or pixels. Each has
// a scalar form (rowkernels_scalar.cpp), which is its definition, and vector forms for SSE2, AVX2
// and AVX-512 (one source each) that give exactly the scalar form's results for every input. One
// table of function pointers per instruction set; the table in use is chosen once, at start-up,
// from the processor's features.

#include "autotest_p.h"

#include <QtGlobal>

namespace VorlaQtGui {
namespace Detail {

struct RowKernels
{
    // out[k] = v0 + double(j0 + k) * dv / m for k in [0, count): a straight piece of a sampled
    // curve.
    void (*linearRun)(double *out, qint64 count, double v0, double dv, double m, qint64 j0);

    // out[k] = value for k in [0, count): the samples of a curve of one node or none.
    void (*fillRun)(double *out, qint64 count, double value);

    // pixels[i] = packArgb(a, sampleToByte(r[i]), sampleToByte(g[i]), sampleToByte(b[i])) with
    // a = sampleToByte(alpha[i]), or 0xFF when alpha is null. unitSamples promises that every
    // sample lies in [0, 1] or beyond it by no more than rounding (as Spline::generateSpline
    // writes them for a curve of no node or of two or more); without it each sample is checked.
    void (*packRgbRow)(unsigned int *pixels, const double *r, const double *g, const double *b,
                       const double *alpha, int n, bool unitSamples);

    // pixels[i] = a << 24 | lightnessHsvToRgb(h[i], s[i], l[i]), a and unitSamples as for
    // packRgbRow.
    void (*packHsvRow)(unsigned int *pixels, const double *h, const double *s, const double *l,
                       const double *alpha, int n, bool unitSamples);

    // out[g] = packArgb(0xFF, trunc(base + factor * red[g]), trunc(... green[g]),
    // trunc(... blue[g])): applyLightness with offset base and scale factor over per-column
    // chroma. Every base + factor * plane[g] must lie within int's range.
    void (*sweepRow)(unsigned int *out, const double *red, const double *green, const double *blue,
                     int n, double base, double factor);

    // Per hue h[i], i in [0, n): mid[i] = 255 * hueSector(h[i]).f, and maxMask[i] and midMask[i]
    // the component bytes (0xFF0000 red, 0xFF00 green, 0xFF blue) that arrangeBySector gives the
    // largest and the middle component in the hue's sector. Returns whether every hue lies within
    // [0, 1].
    bool (*hueSectorRow)(double *mid, unsigned int *maxMask, unsigned int *midMask, const double *h,
                         int n);

    // sweepRow over planes of which two are the same in every column, 255 and 0, and one varies:
    // out[g] = 0xFF000000 | (top & maxMask[g]) | (middle[g] & midMask[g]) | (bottom & rest[g]),
    // with top, middle[g] and bottom the low byte of trunc(base + factor * c) for c = 255,
    // mid[g] and 0 (each written in all three component bytes), and rest[g] the component bytes
    // of neither mask. maxMask[g] and midMask[g] hold 0xFF in the bytes of the components that
    // take 255 and mid[g] and must not overlap: then out is sweepRow's pixels for the planes of
    // 255, mid[g] and 0 so placed.
    void (*sweepSectorRow)(unsigned int *out, const double *mid, const unsigned int *maxMask,
                           const unsigned int *midMask, int n, double base, double factor);

    // to[i] = from[i] for i in [0, n): a row of pixels into the frame. The two rows must not
    // overlap. The vector forms align their stores to the destination, whatever the alignment of
    // either row.
    void (*copyRow)(unsigned int *to, const unsigned int *from, int n);

    // pixels[i] veiled for i in [0, n), the histogram's bars over a background: each colour
    // component c becomes c + (255 - c) / 4 below 128 and c - c / 4 from 128 on (a quarter of
    // the way to the far end of its range, rounded down); alpha becomes 0xFF.
    void (*veilRow)(unsigned int *pixels, int n);

    // out[i] = pixels[i] laid over the opaque colour under[i] by pixels[i]'s alpha a, for i in
    // [0, n): each colour component round((c a + u (255 - a)) / 255) of the components c of
    // pixels[i] and u of under[i]; alpha 0xFF. out may be either input row itself, or a row that
    // overlaps neither.
    void (*overRow)(unsigned int *out, const unsigned int *pixels, const unsigned int *under,
                    int n);
};

// Instruction-set levels: 0 plain scalar code, 1 SSE2, 2 AVX2, 3 AVX-512.
const int rowKernelLevels = 4;

// The table of a level (0 .. 3): its own forms where it has them, the level below's elsewhere.
// A level the processor lacks must not be called.
VORLAQTGUI_AUTOTEST_EXPORT const RowKernels &rowKernelsOfLevel(int level);

// The most the processor offers.
VORLAQTGUI_AUTOTEST_EXPORT int detectedRowKernelLevel();

// Caps the level of the table in use (by default the detected one); tests lower it so that the
// rasterisation and the paint run on every form the machine has.
VORLAQTGUI_AUTOTEST_EXPORT void limitRowKernels(int cap);

// The level of the table in use.
VORLAQTGUI_AUTOTEST_EXPORT int rowKernelLevel();

// The table in use. Not for static initialisers of other sources: it is chosen during the
// library's own.
VORLAQTGUI_AUTOTEST_EXPORT const RowKernels &rowKernels();

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_ROWKERNELS_P_H
