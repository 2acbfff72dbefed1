// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_NODEEDITING_P_H
#define VORLAQTGUI_NODEEDITING_P_H

// Internal (not installed): the rules of node editing that the widget's mouse editing and the
// editor's keys share.

#include "numbers_p.h"

#include <vorlaqtgui/spline.h>

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cmath>
#include <cstddef>
#include <vector>

namespace VorlaQtGui {
namespace Detail {

// A press within this many pixels around a box selects its channel.
const int pickMargin = 5;
// A left press grabs a node whose pixel lies within this many pixels, per axis.
const int nodeTolerance = 5;
// A dragged node leaves its curve while the mouse is more than this many pixels outside its box.
const int holdMargin = 40;

// An event position in widget pixels: rounded, and kept within +-2^24 (0 for NaN), so that the
// offsets and differences taken from it cannot overflow; no screen comes near that.
inline QPoint pixelPosition(const QPointF &p)
{
    return QPoint(truncToPixel(std::round(p.x())), truncToPixel(std::round(p.y())));
}

inline QRect grown(const QRect &r, int margin)
{
    return r.adjusted(-margin, -margin, margin, margin);
}

// The x range that node k of a curve may take: from its lower neighbour (0 for the first node) to
// its upper neighbour (1 for the last).
inline double lowerBound(const std::vector<Spline::Coord> &nodes, std::size_t k)
{
    return k > 0 ? nodes[k - 1].x : 0.0;
}

inline double upperBound(const std::vector<Spline::Coord> &nodes, std::size_t k)
{
    return k + 1 < nodes.size() ? nodes[k + 1].x : 1.0;
}

// The values that the exported gradient text gives the ends of a curve without nodes there:
// entries 0 and 99 of a sampling at 100 entries (for one node, its value at both ends).
inline void endValues(const Spline &curve, double &first, double &last)
{
    double samples[100] = {};
    curve.generateSpline(samples, 100);
    first = samples[0];
    last = samples[99];
}

// v clamped to [low, high]; NaN (from a box without width or height) goes to low.
inline double clampTo(double v, double low, double high)
{
    if (!(v >= low))
        return low;
    return v > high ? high : v;
}

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_NODEEDITING_P_H
