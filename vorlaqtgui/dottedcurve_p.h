// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_DOTTEDCURVE_P_H
#define VORLAQTGUI_DOTTEDCURVE_P_H

// Internal (not installed): the curves' dotted pen and the curves written straight into a frame
// (dottedcurve.cpp).

#include "autotest_p.h"

#include <QBrush>
#include <QPen>

class QImage;

namespace VorlaQtGui {
namespace Detail {

// The pen of the curves and the drag marker: white dots, cosmetic (width 0: one pixel at any
// transform) unless a width is given, every attribute given rather than left to QPen's defaults.
inline QPen curvePen(int width = 0)
{
    return QPen(QBrush(Qt::white, Qt::SolidPattern), width, Qt::DotLine, Qt::SquareCap,
                Qt::BevelJoin);
}

// Sets the pixels that QPainter's raster engine draws for a curve, the polyline of the points
// (left + i, rows[i]), i = 0 .. n - 1, with the curves' dotted pen (width 0, white dots, opaque
// black gaps), into an image of 32-bit pixels, and returns true. When a point lies outside the
// image, or a step is steeper than the rules were checked for, it sets nothing and returns false,
// and the caller leaves the curve to the painter.
VORLAQTGUI_AUTOTEST_EXPORT bool setDottedCurve(QImage &image, int left, const int *rows, int n);

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_DOTTEDCURVE_P_H
