// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_ROWKERNELS_FORMS_P_H
#define VORLAQTGUI_ROWKERNELS_FORMS_P_H

// Internal to the row kernels' sources: the scalar forms over part of a row, which the vector
// forms use for the columns they leave (tails, or inputs outside the range a vector form is
// written for), and the hook by which each instruction set's source fills its entries of a table.

#include "rowkernels_p.h"

#if defined(__x86_64__) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define VORLAQTGUI_ROWS_X86
#endif

namespace VorlaQtGui {
namespace Detail {
namespace Scalar {

void linearRun(double *out, qint64 count, double v0, double dv, double m, qint64 j0);
void fillRun(double *out, qint64 count, double value);
// Columns from .. to - 1 of the row.
void packRgb(unsigned int *pixels, const double *r, const double *g, const double *b,
             const double *alpha, int from, int to);
void packHsv(unsigned int *pixels, const double *h, const double *s, const double *l,
             const double *alpha, int from, int to);
void sweep(unsigned int *out, const double *red, const double *green, const double *blue, int from,
           int to, double base, double factor);
bool hueSectors(double *mid, unsigned int *maxMask, unsigned int *midMask, const double *h,
                int from, int to);
void sweepSectors(unsigned int *out, const double *mid, const unsigned int *maxMask,
                  const unsigned int *midMask, int from, int to, double base, double factor);
void copy(unsigned int *to, const unsigned int *from, int n);
// Pixels from .. to - 1 of the row.
void veil(unsigned int *pixels, int from, int to);
void over(unsigned int *out, const unsigned int *pixels, const unsigned int *under, int from,
          int to);

} // namespace Scalar

// Each sets the entries that its instruction set has a form of (none where the compiler or the
// architecture has no such form).
void setScalarKernels(RowKernels &table);
void setSse2Kernels(RowKernels &table);
void setAvx2Kernels(RowKernels &table);
void setAvx512Kernels(RowKernels &table);

#if defined(VORLAQTGUI_ROWS_X86)
// Per sector 0 .. 6, the shift that places the largest, middle and smallest component as red
// (16), green (8) or blue (0), as arrangeBySector orders them; 32 places nothing. In sector 6
// the smallest goes to both green and blue. Shared by the AVX2 and AVX-512 hue conversions.
alignas(16) inline const unsigned char maxShift[16] = {16, 8, 8, 0, 0, 16, 16};
alignas(16) inline const unsigned char midShift[16] = {8, 16, 0, 8, 16, 0, 32};
alignas(16) inline const unsigned char minShift[16] = {0, 0, 16, 16, 8, 8, 8};
alignas(16) inline const unsigned char minShift2[16] = {32, 32, 32, 32, 32, 32, 0};
#endif

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_ROWKERNELS_FORMS_P_H
