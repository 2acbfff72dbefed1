#ifndef VORLAQTGUI_P_H
#define VORLAQTGUI_P_H

// Internal helpers shared by the library's sources (not installed). Each rule of the library's
// arithmetic and number formatting lives here once, and every caller uses it.

#include <QString>
#include <QtGlobal>

#include <climits>
#include <cmath>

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
// (0 black, 0.5 full colour, 1 white). Returns 0x00RRGGBB, each component truncated toward zero.
inline unsigned int hueToRgb(double h, double s, double l)
{
    const double grey = (1 - s) * 128;
    double offset;
    double scale;
    if (l > 0.5) {
        offset = 510 * l - 255;
        scale = 2 - 2 * l;
    } else {
        offset = 0;
        scale = 2 * l;
    }
    const int sector = truncToInt(6 * h);
    double f = 6 * h - sector;
    if (sector & 1)
        f = 1 - f;
    const unsigned int max = unsigned(truncToInt(offset + scale * (grey + 255 * s)));
    const unsigned int min = unsigned(truncToInt(offset + scale * grey));
    const unsigned int mid = unsigned(truncToInt(offset + scale * (grey + 255 * f * s)));
    switch (sector) {
    case 0:
        return packArgb(0, max, mid, min);
    case 1:
        return packArgb(0, mid, max, min);
    case 2:
        return packArgb(0, min, max, mid);
    case 3:
        return packArgb(0, min, mid, max);
    case 4:
        return packArgb(0, mid, min, max);
    case 5:
        return packArgb(0, max, min, mid);
    default: // 6 for a hue of exactly 1
        return packArgb(0, max, min, min);
    }
}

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

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_P_H
