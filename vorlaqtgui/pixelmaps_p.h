// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_PIXELMAPS_P_H
#define VORLAQTGUI_PIXELMAPS_P_H

// Internal (not installed): where curve values, nodes and real values land in pixels, for
// painting and for the mouse.

#include "numbers_p.h"

#include <QRect>

#include <cmath>

namespace VorlaQtGui {
namespace Detail {

// ---- pixel mappings --------------------------------------------------------------------------

// Painting: a node's column in a strip of n columns starting at left.
inline int paintColumn(double x, int left, int n)
{
    return truncToPixel(left + std::trunc(x * (n - 1)));
}

// Painting: the row of a channel value v in a box from top to bottom (inclusive); 1 is the top.
inline int paintRow(double v, int top, int bottom)
{
    return truncToPixel(top + std::trunc((1 - v) * (bottom - top)));
}

// Painting: the centre pixel of the marker of a node (x, y) of box, whose column is that of the
// strip's (both rectangles in the pixels painted).
inline QPoint markerPixel(double x, double y, const QRect &strip, const QRect &box)
{
    return QPoint(paintColumn(x, strip.left(), strip.width() > 0 ? strip.width() : 0),
                  paintRow(y, box.top(), box.bottom()));
}

// Hit testing and mouse editing: a curve x in a box of width w whose left column is origin.
inline int curveToBoxX(double x, int origin, int w)
{
    return truncToInt(x * w + origin);
}

// Hit testing and mouse editing: a curve y in a box of height h whose top row is origin.
inline int curveToBoxY(double y, int origin, int h)
{
    return truncToInt((1 - y) * h + origin);
}

// Mouse editing: the curve x of column px in a box of width w whose left column is origin.
inline double boxToCurveX(int px, int origin, int w)
{
    return double(px - origin) / w;
}

// Mouse editing: the curve y of row py in a box of height h whose top row is origin.
inline double boxToCurveY(int py, int origin, int h)
{
    return 1 - double(py - origin) / h;
}

// ---- device pixels ---------------------------------------------------------------------------

// The device pixel edge of the logical pixel edge x at device pixel ratio r (x itself at ratio 1).
// Every box edge is mapped by this once, and every step draws from the mapped edges, so that boxes
// that meet or keep a gap in logical pixels do so in device pixels too.
inline int deviceEdge(int x, double r)
{
    return r == 1.0 ? x : truncToPixel(std::floor(x * r + 0.5));
}

// The device pixels of a logical rectangle: from the edge of its first pixel to the edge after
// its last one (an empty or upside-down rectangle stays so).
inline QRect deviceRect(const QRect &r, double ratio)
{
    return QRect(
        QPoint(deviceEdge(r.left(), ratio), deviceEdge(r.top(), ratio)),
        QPoint(deviceEdge(r.right() + 1, ratio) - 1, deviceEdge(r.bottom() + 1, ratio) - 1));
}

// ---- value range -----------------------------------------------------------------------------

// The real value of curve position t in the host's range [realMin, realMax].
inline double rangeValue(double realMin, double realMax, double t)
{
    return realMin + t * (realMax - realMin);
}

// The curve position of a real value v of the host's range: the inverse of rangeValue.
inline double rangePosition(double realMin, double realMax, double v)
{
    return (v - realMin) / (realMax - realMin);
}

// ---- value axis ------------------------------------------------------------------------------

// Exponent of the value axis: floor(log10) of the larger magnitude of the two bounds. May be
// infinite or NaN for non-finite bounds.
inline double axisExponent(double realMin, double realMax)
{
    const double a = std::fabs(realMin);
    const double b = std::fabs(realMax);
    return std::floor(std::log10(a > b ? a : b));
}

// The column of the strip for a real value of the range [realMin, realMax]: realMin at the
// strip's left column, realMax at its right one; not clamped to the strip.
inline int valueToStripX(double value, double realMin, double realMax, const QRect &strip)
{
    const int right = strip.right();
    if (realMax == realMin)
        return right;
    const double span = double(right - strip.left());
    double q = right + (value - realMax) * span / (realMax - realMin);
    const double halfRange = realMax * 0.5 - realMin * 0.5;
    if (!std::isfinite(q) && halfRange != 0) {
        // A range near the limits of double overflows the differences or the product; halving
        // the operands and dividing first keeps such a range in scale.
        q = right + (value * 0.5 - realMax * 0.5) / halfRange * span;
    }
    return floorToInt(q + 0.5);
}

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_PIXELMAPS_P_H
