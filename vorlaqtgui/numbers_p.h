// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_NUMBERS_P_H
#define VORLAQTGUI_NUMBERS_P_H

// Internal (not installed): the library's number conversions, colour components and number formats,
// each rule in one place.

#include <QString>
#include <QtGlobal>

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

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

// ---- places in a range -------------------------------------------------------------------------

// The place of v from lower (0) to upper (1). Where upper - lower is wider than a double holds
// (ends such as -1e308 and 1e308), the halves are subtracted instead, which is exact but for
// subnormal ends.
inline double positionIn(double lower, double upper, double v)
{
    const double range = upper - lower;
    if (std::isfinite(range))
        return (v - lower) / range;
    return (v / 2 - lower / 2) / (upper / 2 - lower / 2);
}

// The value at place p from lower (0) to upper (1), the inverse of positionIn.
inline double valueIn(double lower, double upper, double p)
{
    const double range = upper - lower;
    if (std::isfinite(range))
        return lower + p * range;
    return 2 * (lower / 2 + p * (upper / 2 - lower / 2));
}

// ---- colour components -----------------------------------------------------------------------

// v clamped to [0, 1]; NaN gives 0.
inline double clamp01(double v)
{
    if (!(v > 0))
        return 0;
    return v < 1 ? v : 1;
}

// A colour component 0..255 from a sample in [0, 1]: factor 255.99, truncated, low 8 bits.
inline unsigned int sampleToByte(double s)
{
    return unsigned(truncToInt(s * 255.99)) & 0xFFu;
}

// A colour component 0..255 from a value in [0, 1] (clamped first): the nearest of the 256 codes.
inline unsigned int unitToByte(double v)
{
    return unsigned(std::lround(clamp01(v) * 255));
}

// 0xAARRGGBB from four components; each contributes its low 8 bits.
inline unsigned int packArgb(unsigned int a, unsigned int r, unsigned int g, unsigned int b)
{
    return (a & 0xFFu) << 24 | (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu);
}

// The four components 0..255 of 0xAARRGGBB.
struct Argb
{
    unsigned int a;
    unsigned int r;
    unsigned int g;
    unsigned int b;
};

inline Argb unpackArgb(unsigned int argb)
{
    return Argb {argb >> 24 & 0xFFu, argb >> 16 & 0xFFu, argb >> 8 & 0xFFu, argb & 0xFFu};
}

// ---- number formats --------------------------------------------------------------------------

// Numbers of curve texts and RGB-node texts: general notation, 6 significant digits, as
// QString::number(v, 'g', 6) writes them (that of printf's %g: fixed notation for decimal exponents
// -4 to 5, else d.ddddde+XX with at least two exponent digits; trailing zeros dropped). They are
// written here without QString::number, which is several times faster for texts of many nodes:
// - a normal number whose shortest round-trip form (std::to_chars) has at most six significant
//   digits is those digits, laid out in that notation (it lies within half a unit in the last
//   place of them, far less than half a unit in the sixth digit);
// - any other finite number is std::to_chars in general notation with precision 6. Like
//   QString::number it rounds the exact value to the nearest; the two differ only on an exact tie,
//   a value whose exact decimal form has seven significant digits ending in 5 (std::to_chars rounds
//   it to even, QString::number away from zero). Such a value has that decimal as its shortest
//   form, and goes to QString::number, as do subnormal numbers and the values that are not
//   finite; zero is written as QString::number writes it (of -0 too).
inline void appendCurveNumber(QString &text, double v)
{
    if (v == 0.0) {
        static const QString zero = QString::number(0.0, 'g', 6);
        static const QString negativeZero = QString::number(-0.0, 'g', 6);
        text.append(std::signbit(v) ? negativeZero : zero);
        return;
    }
    // Subnormal numbers have too few bits for the shortest form to tell the six digits.
    if (std::fpclassify(v) != FP_NORMAL) {
        text.append(QString::number(v, 'g', 6));
        return;
    }
    // The shortest form, d.ddde[+-]XX: its digits and decimal exponent.
    char shortest[32];
    const std::to_chars_result s
        = std::to_chars(shortest, shortest + sizeof shortest, v, std::chars_format::scientific);
    char digits[20];
    int count = 0;
    const char *c = shortest + (v < 0 ? 1 : 0);
    for (; c < s.ptr && *c != 'e'; ++c) {
        if (*c != '.' && count < int(sizeof digits))
            digits[count++] = *c;
    }
    int exponent = 0;
    if (c < s.ptr)
        std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), s.ptr, exponent);
    char out[40];
    int n = 0;
    if (count <= 6) {
        if (v < 0)
            out[n++] = '-';
        if (exponent >= -4 && exponent < 6) {
            if (exponent < 0) {
                out[n++] = '0';
                out[n++] = '.';
                for (int z = -1; z > exponent; --z)
                    out[n++] = '0';
                for (int k = 0; k < count; ++k)
                    out[n++] = digits[k];
            } else {
                for (int k = 0; k <= exponent || k < count; ++k) {
                    if (k == exponent + 1)
                        out[n++] = '.';
                    out[n++] = k < count ? digits[k] : '0';
                }
            }
        } else {
            out[n++] = digits[0];
            if (count > 1) {
                out[n++] = '.';
                for (int k = 1; k < count; ++k)
                    out[n++] = digits[k];
            }
            out[n++] = 'e';
            out[n++] = exponent < 0 ? '-' : '+';
            const int magnitude = exponent < 0 ? -exponent : exponent;
            if (magnitude >= 100)
                out[n++] = char('0' + magnitude / 100);
            out[n++] = char('0' + magnitude / 10 % 10);
            out[n++] = char('0' + magnitude % 10);
        }
        text.append(QLatin1String(out, n));
        return;
    }
    if (count == 7 && digits[6] == '5') {
        text.append(QString::number(v, 'g', 6));
        return;
    }
    const std::to_chars_result result
        = std::to_chars(out, out + sizeof out, v, std::chars_format::general, 6);
    text.append(QLatin1String(out, int(result.ptr - out)));
}

inline QString curveNumber(double v)
{
    QString text;
    appendCurveNumber(text, v);
    return text;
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
