// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "gradienttext.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace VorlaQtGui {

namespace {

// Reads a number written as the curve text writes most of them: an optional minus sign, digits,
// and optionally a decimal point followed by digits. Every other form (exponents, a plus sign,
// white space, special values) is left to QString::toDouble; returns false for those. Both read a
// decimal number to the nearest double, so the two give the same value where both apply.
bool readPlainDecimal(QStringView text, double *value)
{
    const qsizetype length = text.size();
    // Longer numbers are rare enough to leave to the general reader.
    const qsizetype maxLength = 40;
    if (length == 0 || length > maxLength)
        return false;
    char buffer[maxLength];
    qsizetype i = 0;
    const bool negative = text[0] == QLatin1Char('-');
    if (negative) {
        buffer[0] = '-';
        i = 1;
    }
    qsizetype digits = 0;
    qsizetype point = -1;
    // The digits as a whole number, while it stays below 2^53.
    quint64 mantissa = 0;
    bool exact = true;
    for (; i < length; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++digits;
            if (mantissa < (quint64(1) << 49))
                mantissa = mantissa * 10 + quint64(c - u'0');
            else
                exact = false;
        } else if (c == u'.' && point < 0 && digits > 0) {
            point = i;
        } else {
            return false;
        }
        buffer[i] = char(c);
    }
    if (digits == 0 || point == length - 1)
        return false;
    // The fast path of Clinger ("How to Read Floating Point Numbers Accurately", PLDI 1990): a
    // whole number below 2^53 and a power of ten up to 10^22 are both exact doubles, so their
    // quotient, rounded once, is the nearest double to the decimal number.
    static const double powersOfTen[]
        = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const qsizetype fraction = point < 0 ? 0 : length - 1 - point;
    if (exact && fraction <= 22) {
        const double magnitude = double(mantissa) / powersOfTen[fraction];
        *value = negative ? -magnitude : magnitude;
        return true;
    }
    const std::from_chars_result result
        = std::from_chars(buffer, buffer + length, *value, std::chars_format::fixed);
    return result.ec == std::errc() && result.ptr == buffer + length;
}

double readNumber(QStringView text, bool *ok)
{
    double value = 0.0;
    if (readPlainDecimal(text, &value)) {
        *ok = true;
        return value;
    }
    return text.toDouble(ok);
}

// The next separator at or after from, or the text's size.
qsizetype nextSeparator(QStringView text, qsizetype from, char16_t separator)
{
    const QChar *begin = text.data();
    const QChar *found = std::find(begin + from, begin + text.size(), QChar(separator));
    return qsizetype(found - begin);
}

} // namespace

CurveTextReading readCurveText(QStringView text)
{
    CurveTextReading reading;
    const std::size_t elements
        = std::size_t(std::count(text.begin(), text.end(), QLatin1Char(';'))) + 1;
    reading.curve.nodes.reserve(elements / 2);
    double previous = 0.0;
    qsizetype start = 0;
    for (std::size_t e = 0; e + 1 < elements; e += 2) {
        const qsizetype xEnd = nextSeparator(text, start, u';');
        const qsizetype yEnd = nextSeparator(text, xEnd + 1, u';');
        bool xOk = false;
        bool yOk = false;
        const double x = readNumber(text.mid(start, xEnd - start), &xOk);
        const double y = readNumber(text.mid(xEnd + 1, yEnd - xEnd - 1), &yOk);
        start = yEnd + 1;
        ++reading.pairs;
        if (!xOk || !yOk)
            ++reading.unreadable;
        // Written so that NaN fails every test.
        if (x >= previous && x <= 1.0 && y >= 0.0 && y <= 1.0)
            reading.curve.nodes.push_back(Spline::Coord {x, y});
        else if (x >= 0.0 && x <= 1.0 && y >= 0.0 && y <= 1.0)
            ++reading.outOfOrder;
        else
            ++reading.outside;
        previous = x;
    }
    if (elements % 2 == 1)
        reading.oddElement = !text.mid(std::min(start, text.size())).trimmed().isEmpty();
    return reading;
}

GradientTextReading readGradientText(QStringView text)
{
    GradientTextReading reading;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = nextSeparator(text, start, u'#');
        if (reading.curves.size() < 4)
            reading.curves.push_back(readCurveText(text.mid(start, end - start)));
        else
            ++reading.ignoredParts;
        if (end == text.size())
            break;
        start = end + 1;
    }
    return reading;
}

bool GradientTextReading::isClean() const
{
    return ignoredParts == 0
        && std::all_of(curves.begin(), curves.end(),
                       [](const CurveTextReading &curve) { return curve.isClean(); });
}

void GradientTextReading::applyTo(Gradient &gradient) const
{
    for (std::size_t i = 0; i < curves.size() && i < 4; ++i)
        gradient.channels[i] = curves[i].curve;
}

} // namespace VorlaQtGui
