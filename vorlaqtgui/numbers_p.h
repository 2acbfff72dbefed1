// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_NUMBERS_P_H
#define VORLAQTGUI_NUMBERS_P_H

// Internal (not installed): the library's number conversions, colour components and number formats,
// each rule in one place.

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

// ---- colour components -----------------------------------------------------------------------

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

#endif // VORLAQTGUI_NUMBERS_P_H
