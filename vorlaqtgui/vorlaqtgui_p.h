// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_P_H
#define VORLAQTGUI_P_H

// Internal helpers shared by the library's sources (not installed). Each rule of the library's
// arithmetic and number formatting lives here once, and every caller uses it.

#include "spline.h"

#include <QBrush>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <climits>
#include <cmath>
#include <cstddef>
#include <vector>

class QImage;

namespace VorlaQtGui {
namespace Detail {

// ---- clamped double-to-int conversions -------------------------------------------------------
// A plain int(double) is undefined for NaN and for values outside int's range; these saturate
// instead and give 0 for NaN. For every value inside the range they equal the plain conversion.

// Truncation toward zero, saturated to int's range.
inline int truncToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return int(v);
}

// Rounding down, saturated to int's range.
inline int floorToInt(double v)
{
    return truncToInt(std::floor(v));
}

// Truncation toward zero into a 64-bit index, saturated to +-2^60 so that differences and small
// offsets of two such indices cannot overflow.
inline qint64 truncToIndex(double v)
{
    const double limit = 1152921504606846976.0; // 2^60
    if (!(v == v))
        return 0;
    if (v >= limit)
        return qint64(1) << 60;
    if (v <= -limit)
        return -(qint64(1) << 60);
    return qint64(v);
}

// A pixel coordinate for drawing: truncation toward zero, kept within +-2^24 so that offsets
// added for drawing cannot overflow and the painter never sees absurd coordinates.
inline int truncToPixel(double v)
{
    const double limit = 16777216.0; // 2^24
    if (!(v == v))
        return 0;
    if (v > limit)
        return int(limit);
    if (v < -limit)
        return -int(limit);
    return int(v);
}

// ---- colour ----------------------------------------------------------------------------------

// A colour component 0..255 from a sample in [0, 1]: factor 255.99, truncated, low 8 bits.
inline unsigned int sampleToByte(double s)
{
    return unsigned(truncToInt(s * 255.99)) & 0xFFu;
}

// 0xAARRGGBB from four components; each contributes its low 8 bits.
inline unsigned int packArgb(unsigned int a, unsigned int r, unsigned int g, unsigned int b)
{
    return (a & 0xFFu) << 24 | (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu);
}

// The hue conversion of HSV mode: hue h (0 and 1 red), saturation s, and l acting as lightness
// (0 black, 0.5 full colour, 1 white). It is split in parts so that a caller that converts many
// lightnesses for one hue and saturation (or the reverse) can compute each part once: hueSector
// depends on h only, hueChroma on h and s, lightness on l, and applyLightness combines them. The
// split changes no bit of any result.

// The sector of a hue, 6h truncated (0 to 5; 6 for a hue of exactly 1), and its fraction f of the
// way through the sector, mirrored in the odd sectors.
struct HueSector
{
    int sector;
    double f;
};

inline HueSector hueSector(double h)
{
    const int sector = truncToInt(6 * h);
    double f = 6 * h - sector;
    if (sector & 1)
        f = 1 - f;
    return {sector, f};
}

// Red, green and blue before the lightness is applied.
struct HueChroma
{
    double r;
    double g;
    double b;
};

// The largest, middle and smallest component as red, green and blue, by the sector.
inline HueChroma arrangeBySector(int sector, double max, double mid, double min)
{
    switch (sector) {
    case 0:
        return {max, mid, min};
    case 1:
        return {mid, max, min};
    case 2:
        return {min, max, mid};
    case 3:
        return {min, mid, max};
    case 4:
        return {mid, min, max};
    case 5:
        return {max, min, mid};
    default: // 6 for a hue of exactly 1
        return {max, min, min};
    }
}

// The grey (1 - s) * 128 plus the sector's share of 255 s in each component.
inline HueChroma hueChroma(HueSector hue, double s)
{
    const double grey = (1 - s) * 128;
    return arrangeBySector(hue.sector, grey + 255 * s, grey + 255 * hue.f * s, grey);
}

inline HueChroma hueChroma(double h, double s)
{
    return hueChroma(hueSector(h), s);
}

// A component is offset + scale * chroma: toward black for l up to 0.5, toward white above.
struct Lightness
{
    double offset;
    double scale;
};

inline Lightness lightness(double l)
{
    if (l > 0.5)
        return {510 * l - 255, 2 - 2 * l};
    return {0, 2 * l};
}

// 0x00RRGGBB, each component truncated toward zero.
inline unsigned int applyLightness(const HueChroma &c, Lightness k)
{
    return packArgb(0, unsigned(truncToInt(k.offset + k.scale * c.r)),
                    unsigned(truncToInt(k.offset + k.scale * c.g)),
                    unsigned(truncToInt(k.offset + k.scale * c.b)));
}

// Returns 0x00RRGGBB.
inline unsigned int hueToRgb(double h, double s, double l)
{
    return applyLightness(hueChroma(h, s), lightness(l));
}

// ---- row kernels (rowkernels.cpp) ------------------------------------------------------------
// Loops over whole rows, vectorised where the processor allows; each gives exactly the results of
// the scalar rule it names, for every input.

// Caps the instruction set that the kernels use: 0 plain scalar code, 1 SSE2, 2 AVX2, 3 AVX-512.
// By default they use the most the processor has; tests lower the cap to check every form.
void limitRowKernels(int cap);
// The instruction set in use, as for limitRowKernels.
int rowKernelLevel();

// out[k] = v0 + double(j0 + k) * dv / m for k in [0, count): a straight piece of a sampled curve.
void linearRun(double *out, qint64 count, double v0, double dv, double m, qint64 j0);

// out[k] = value for k in [0, count): the samples of a curve of one node or none.
void fillRun(double *out, qint64 count, double value);

// pixels[i] = packArgb(a, sampleToByte(r[i]), sampleToByte(g[i]), sampleToByte(b[i])) with
// a = sampleToByte(alpha[i]), or 0xFF when alpha is null. unitSamples promises that every sample
// lies in [0, 1] or beyond it by no more than rounding (as Spline::generateSpline writes them for
// a curve of no node or of two or more); without it each sample is checked.
void packRgbRow(unsigned int *pixels, const double *r, const double *g, const double *b,
                const double *alpha, int n, bool unitSamples);

// pixels[i] = a << 24 | hueToRgb(h[i], s[i], l[i]), a and unitSamples as for packRgbRow.
void packHsvRow(unsigned int *pixels, const double *h, const double *s, const double *l,
                const double *alpha, int n, bool unitSamples);

// out[g] = packArgb(0xFF, trunc(base + factor * red[g]), trunc(... green[g]),
// trunc(... blue[g])): applyLightness with offset base and scale factor over per-column chroma.
// Every base + factor * plane[g] must lie within int's range.
void sweepRow(unsigned int *out, const double *red, const double *green, const double *blue, int n,
              double base, double factor);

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

// ---- node editing ----------------------------------------------------------------------------
// The rules that the mouse editing and the editor's keys share.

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

// v clamped to [low, high]; NaN (from a box without width or height) goes to low.
inline double clampTo(double v, double low, double high)
{
    if (!(v >= low))
        return low;
    return v > high ? high : v;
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

// ---- number formats --------------------------------------------------------------------------

// Numbers of curve texts and RGB-node texts: general notation, 6 significant digits.
inline QString curveNumber(double v)
{
    return QString::number(v, 'g', 6);
}

// The drag read-out: fixed notation with three decimals.
inline QString readoutNumber(double v)
{
    return QString::asprintf("%1.3f", v);
}

// Tick labels of the value axis: fixed notation with one decimal.
inline QString tickLabel(double t)
{
    return QStringLiteral("%1").arg(t, 0, 'f', 1);
}

// The exponent label of the value axis, as in x1e2.
inline QString exponentLabel(double e)
{
    return QStringLiteral("x1e%1").arg(e);
}

// ---- dotted curves (dottedcurve.cpp) ---------------------------------------------------------

// The pen of the curves and the drag marker: white dots, cosmetic (width 0: one pixel at any
// transform), every attribute given rather than left to QPen's defaults.
inline QPen curvePen()
{
    return QPen(QBrush(Qt::white, Qt::SolidPattern), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
}

// Sets the pixels that QPainter's raster engine draws for a curve, the polyline of the points
// (left + i, rows[i]), i = 0 .. n - 1, with the curves' dotted pen (width 0, white dots, opaque
// black gaps), into an image of 32-bit pixels, and returns true. When a point lies outside the
// image, or a step is steeper than the rules were checked for, it sets nothing and returns false,
// and the caller leaves the curve to the painter.
bool setDottedCurve(QImage &image, int left, const int *rows, int n);

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_P_H
