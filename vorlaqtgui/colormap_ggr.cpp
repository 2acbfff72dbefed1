// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// GIMP gradients, as GIMP's description of the file format gives them (devel-docs/ggr.txt):
// "GIMP Gradient", "Name: ...", the number of segments, then one line per segment of 13 or 15
// numbers: left, middle and right position, left RGBA, right RGBA (0 to 1), the blending
// function (0 linear, 1 curved, 2 sinusoidal, 3 spherical increasing, 4 spherical decreasing,
// 5 step), the colouring (0 RGB, 1 HSV counter-clockwise, 2 HSV clockwise) and, in the longer
// form, the kinds of the two end colours (fixed, or taken from the foreground or background
// colour: here the colours written in the file stand). Each segment starts where the one before
// it ends. The hue of the HSV colourings runs up (counter-clockwise) or down (clockwise) round
// the circle, a whole turn between equal hues, as GIMP's own "Full saturation spectrum"
// gradients show.

#include "colormap_p.h"
#include "colormapio_p.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace VorlaQtGui {
namespace Detail {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

ColorMapFile readGgr(const QByteArray &data, const QString &fileName)
{
    ColorMapFile result;
    const QList<QByteArray> lines = textLines(data);
    const auto fail = [&](int line, const QString &reason) {
        result.error = lineError(fileName, line, reason);
        return result;
    };
    if (lines.isEmpty() || lines[0].trimmed() != "GIMP Gradient")
        return fail(1, QStringLiteral("the first line is not \"GIMP Gradient\""));
    ColorMap map;
    map.name = mapNameOf(fileName);
    int at = 1;
    if (at < lines.size() && lines[at].startsWith("Name:")) {
        map.name = QString::fromUtf8(lines[at].mid(5).trimmed());
        ++at;
    }
    if (at >= lines.size())
        return fail(at + 1, QStringLiteral("the number of segments is missing"));
    bool ok = false;
    const int count = lines[at].trimmed().toInt(&ok);
    if (!ok || count < 1)
        return fail(at + 1,
                    QStringLiteral("\"%1\" is not a number of segments")
                        .arg(QString::fromUtf8(lines[at].trimmed().left(40))));
    ++at;
    if (lines.size() - at < count)
        return fail(
            lines.size() + 1,
            QStringLiteral("%1 segments announced, %2 given").arg(count).arg(lines.size() - at));
    double previous = 0;
    map.segments.reserve(std::size_t(count));
    for (int k = 0; k < count; ++k, ++at) {
        const int line = at + 1;
        // The fields where they lie in the line (a blank line counts as one empty field, as
        // fields() gives it); only the first 15 are kept, the rest are counted.
        const char *p = lines[at].constData();
        const char *const end = p + lines[at].size();
        const char *fieldStart[15], *fieldEnd[15];
        int fieldCount = 0;
        while (p < end) {
            while (p < end && isBlank(*p))
                ++p;
            const char *const start = p;
            while (p < end && !isBlank(*p))
                ++p;
            if (p > start) {
                if (fieldCount < 15) {
                    fieldStart[fieldCount] = start;
                    fieldEnd[fieldCount] = p;
                }
                ++fieldCount;
            }
        }
        const int size = std::max(fieldCount, 1);
        if (size != 13 && size != 15)
            return fail(line, QStringLiteral("a segment has 13 or 15 numbers, not %1").arg(size));
        double v[15];
        for (int i = 0; i < size; ++i) {
            const std::optional<double> n = number(fieldStart[i], fieldEnd[i]);
            if (!n)
                return fail(line,
                            QStringLiteral("field %1, \"%2\", is not a number")
                                .arg(i + 1)
                                .arg(QString::fromUtf8(fieldStart[i],
                                                       int(std::min<std::ptrdiff_t>(
                                                           fieldEnd[i] - fieldStart[i], 40)))));
            v[i] = *n;
        }
        const double left = v[0], middle = v[1], right = v[2];
        if (!(left >= 0 && left <= middle && middle <= right && right <= 1))
            return fail(line,
                        QStringLiteral("the positions %1, %2, %3 are not in order within 0 "
                                       "to 1")
                            .arg(left)
                            .arg(middle)
                            .arg(right));
        if (k > 0 && std::fabs(left - previous) > 1e-6)
            return fail(line,
                        QStringLiteral("the segment starts at %1, not where the one before "
                                       "ends (%2)")
                            .arg(left)
                            .arg(previous));
        for (int i = 3; i < 11; ++i) {
            if (!(v[i] >= 0 && v[i] <= 1))
                return fail(line,
                            QStringLiteral("colour component %1 is %2, outside 0 to 1")
                                .arg(i - 2)
                                .arg(v[i]));
        }
        // A code is a whole number from 0 to last; the range is checked before any conversion, so
        // that huge or non-finite numbers are refused rather than converted.
        const auto isCode = [](double value, int last) {
            return value >= 0 && value <= last && value == std::floor(value);
        };
        if (!isCode(v[11], 5))
            return fail(line, QStringLiteral("unknown blending function %1").arg(v[11]));
        if (!isCode(v[12], 2))
            return fail(line, QStringLiteral("unknown colouring %1").arg(v[12]));
        if (size == 15) {
            for (int i = 13; i < 15; ++i) {
                if (!isCode(v[i], 4))
                    return fail(line, QStringLiteral("unknown kind of end colour %1").arg(v[i]));
            }
        }
        const int blend = int(v[11]), coloring = int(v[12]);
        previous = right;
        ColorMap::Segment s;
        s.left = left;
        s.right = right;
        s.middle = right > left ? (middle - left) / (right - left) : 0.5;
        s.leftColor = ColorRgba {v[3], v[4], v[5], v[6]};
        s.rightColor = ColorRgba {v[7], v[8], v[9], v[10]};
        const ColorMap::Blend blends[6] = {ColorMap::Blend::Linear,
                                           ColorMap::Blend::Curved,
                                           ColorMap::Blend::Sine,
                                           ColorMap::Blend::SphereIncreasing,
                                           ColorMap::Blend::SphereDecreasing,
                                           ColorMap::Blend::Step};
        s.blend = blends[blend];
        if (coloring != 0) {
            s.space = ColorMap::Space::Hsv;
            hueNumbers(s, coloring == 1 ? HueDirection::Increasing : HueDirection::Decreasing);
        }
        map.segments.push_back(s);
    }
    // GIMP draws a segment of zero width at the end (at position 1) in the colour half way
    // through its blend, with the middle half way too: the segment keeps that one colour.
    ColorMap::Segment &last = map.segments.back();
    if (!(last.right > last.left)) {
        ColorMap::Segment wide = last;
        wide.left = 0;
        wide.right = 1;
        wide.middle = 0.5;
        ColorMap half;
        half.segments.push_back(wide);
        last.leftColor = last.rightColor = half.colorAt(0.5);
        last.space = ColorMap::Space::Rgb;
    }
    result.maps.push_back(map);
    return result;
}

QByteArray writeGgr(const ColorMap &map, int entries)
{
    // Every blend of GIMP's is written as it is when the colours run in RGB; other spaces go
    // through straight RGB pieces.
    bool native = !map.segments.empty() && map.opacity.empty();
    for (std::size_t i = 0; i < map.segments.size() && native; ++i) {
        native = map.segments[i].space == ColorMap::Space::Rgb
            && (i == 0 || map.segments[i - 1].right == map.segments[i].left);
    }
    native = native && map.segments.front().left == 0 && map.segments.back().right == 1;
    const ColorMap m = native ? map : straightRgb(map, entries, true);
    // Zero-width segments only mark jumps, which neighbouring segments' own end colours hold.
    std::vector<ColorMap::Segment> segments;
    for (const ColorMap::Segment &s : m.segments) {
        if (s.right > s.left)
            segments.push_back(s);
    }
    if (segments.empty() && !m.segments.empty()) {
        ColorMap::Segment s = m.segments.front();
        s.left = 0;
        s.right = 1;
        segments.push_back(s);
    }
    QByteArray out = "GIMP Gradient\nName: "
        + (m.name.isEmpty() ? QByteArray("Colour map") : m.name.toUtf8().replace('\n', ' ')) + '\n'
        + QByteArray::number(int(segments.size())) + '\n';
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const ColorMap::Segment &s = segments[i];
        const double left = i == 0 ? 0.0 : segments[i - 1].right;
        const double right = i + 1 == segments.size() ? 1.0 : s.right;
        // A middle just after the left end stays after it in the file: GIMP draws a middle on
        // the left end by a rule of its own.
        const double least = left + 1e-9 * (right - left);
        const double middle
            = s.middle > 0 ? std::max(left + s.middle * (right - left), least) : left;
        const int blend = int(s.blend);
        const auto c = [](const ColorRgba &x) {
            return formatNumber(x.r) + ' ' + formatNumber(x.g) + ' ' + formatNumber(x.b) + ' '
                + formatNumber(x.a);
        };
        out += formatNumber(left) + ' ' + formatNumber(middle) + ' ' + formatNumber(right) + ' '
            + c(s.leftColor) + ' ' + c(s.rightColor) + ' ' + QByteArray::number(blend) + " 0 0 0\n";
    }
    // After the announced segments, where readers of the format stop.
    if (m.carried)
        out += "# " + carriedText(*m.carried) + '\n';
    return out;
}

} // namespace Detail
} // namespace VorlaQtGui
