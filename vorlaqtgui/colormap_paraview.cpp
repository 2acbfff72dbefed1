// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// ParaView / VTK colour-map presets, as ParaView's documentation of its presets and VTK's of
// vtkColorTransferFunction describe them: a JSON array of presets (or one preset object), each
// with "Name", "ColorSpace" (RGB, HSV, Lab, Diverging, Step; "Lab/CIEDE2000" is read as Lab),
// "RGBPoints" (x, r, g, b quadruples, x non-decreasing, colours 0 to 1), optional "NanColor",
// "BelowRangeColor", "AboveRangeColor" (r, g, b) and opacity "Points" (x, opacity, midpoint,
// sharpness quadruples; read as straight pieces between the points). Between two points the
// colour runs in the preset's space: HSV straight from one hexcone hue to the other (blue to red
// through cyan, green and yellow, as ParaView draws "Blue to Red Rainbow") unless "HSVWrap" is
// true, which takes the short way round the hue circle; Diverging by Moreland's Msh
// interpolation; in Step the colour of an interval is the colour of its second point. The
// categorical presets ("IndexedColors": r, g, b triples 0 to 1, no RGBPoints) become one flat
// colour per entry with true jumps, entry k standing for the value k; presets with neither are
// passed over.

#include "colormap_p.h"
#include "colormapio_p.h"
#include "colorspace_p.h"
#include "numbers_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace VorlaQtGui {
namespace Detail {

namespace {

int lineOfOffset(const QByteArray &data, int offset)
{
    offset = std::min(std::max(offset, 0), int(data.size()));
    return int(data.left(offset).count('\n')) + 1;
}

bool readColor(const QJsonValue &v, ColorRgba &out)
{
    const QJsonArray a = v.toArray();
    if (a.size() < 3)
        return false;
    double c[3];
    for (int k = 0; k < 3; ++k) {
        if (!a[k].isDouble())
            return false;
        c[k] = a[k].toDouble();
        if (!(c[k] >= 0 && c[k] <= 1))
            return false;
    }
    out = ColorRgba {c[0], c[1], c[2], 1};
    return true;
}

} // namespace

ColorMapFile readParaView(const QByteArray &data, const QString &fileName)
{
    ColorMapFile result;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (doc.isNull()) {
        result.error = lineError(fileName, lineOfOffset(data, parseError.offset),
                                 QStringLiteral("not JSON: %1 (byte %2)")
                                     .arg(parseError.errorString())
                                     .arg(parseError.offset));
        return result;
    }
    QJsonArray presets;
    if (doc.isArray())
        presets = doc.array();
    else
        presets.append(doc.object());
    int skipped = 0;
    for (int index = 0; index < presets.size(); ++index) {
        const QJsonObject p = presets[index].toObject();
        const QString name = p.value(QLatin1String("Name")).toString();
        const QString where = QStringLiteral("preset %1 (\"%2\")").arg(index + 1).arg(name);
        const auto fail = [&](const QString &reason) {
            result.maps.clear();
            result.error = QStringLiteral("%1: %2: %3").arg(fileName, where, reason);
            return result;
        };
        if (!presets[index].isObject())
            return fail(QStringLiteral("not an object"));
        if (!p.contains(QLatin1String("RGBPoints"))) {
            if (!p.contains(QLatin1String("IndexedColors"))) {
                ++skipped;
                continue;
            }
            const QJsonArray indexed = p.value(QLatin1String("IndexedColors")).toArray();
            if (indexed.isEmpty() || indexed.size() % 3 != 0)
                return fail(
                    QStringLiteral("IndexedColors holds %1 numbers, not a non-zero multiple of 3")
                        .arg(indexed.size()));
            std::vector<ColorRgba> entries;
            for (int i = 0; i < indexed.size(); i += 3) {
                ColorRgba c;
                if (!readColor(QJsonArray {indexed[i], indexed[i + 1], indexed[i + 2]}, c))
                    return fail(QStringLiteral("IndexedColors entry %1 is not three numbers 0 to 1")
                                    .arg(i / 3 + 1));
                entries.push_back(c);
            }
            ColorMap map = ColorMap::fromSteps(entries);
            map.name = name.isEmpty() ? QStringLiteral("preset %1").arg(index + 1) : name;
            map.lower = -0.5;
            map.upper = double(entries.size()) - 0.5;
            ColorRgba c;
            if (p.contains(QLatin1String("NanColor"))) {
                if (!readColor(p.value(QLatin1String("NanColor")), c))
                    return fail(QStringLiteral("NanColor is not three numbers 0 to 1"));
                map.nan = c;
            }
            result.maps.push_back(map);
            continue;
        }
        const QJsonArray points = p.value(QLatin1String("RGBPoints")).toArray();
        if (points.isEmpty() || points.size() % 4 != 0)
            return fail(QStringLiteral("RGBPoints holds %1 numbers, not a non-zero multiple of 4")
                            .arg(points.size()));
        std::vector<double> x;
        std::vector<ColorRgba> colors;
        for (int i = 0; i < points.size(); i += 4) {
            double v[4];
            for (int k = 0; k < 4; ++k) {
                if (!points[i + k].isDouble())
                    return fail(
                        QStringLiteral("RGBPoints entry %1 is not a number").arg(i + k + 1));
                v[k] = points[i + k].toDouble();
            }
            if (!std::isfinite(v[0]))
                return fail(QStringLiteral("RGBPoints entry %1 is not finite").arg(i + 1));
            if (!x.empty() && v[0] < x.back())
                return fail(QStringLiteral("RGBPoints goes back in x at entry %1").arg(i + 1));
            for (int k = 1; k < 4; ++k) {
                if (!(v[k] >= 0 && v[k] <= 1))
                    return fail(QStringLiteral("RGBPoints entry %1 is %2, outside 0 to 1")
                                    .arg(i + k + 1)
                                    .arg(v[k]));
            }
            x.push_back(v[0]);
            colors.push_back(ColorRgba {v[1], v[2], v[3], 1});
        }
        const QString space = p.value(QLatin1String("ColorSpace")).toString(QStringLiteral("RGB"));
        ColorMap::Space s = ColorMap::Space::Rgb;
        bool step = false;
        if (space.compare(QLatin1String("HSV"), Qt::CaseInsensitive) == 0)
            s = ColorMap::Space::Hsv;
        else if (space.startsWith(QLatin1String("Lab"), Qt::CaseInsensitive))
            s = ColorMap::Space::Lab;
        else if (space.compare(QLatin1String("Diverging"), Qt::CaseInsensitive) == 0)
            s = ColorMap::Space::Diverging;
        else if (space.compare(QLatin1String("Step"), Qt::CaseInsensitive) == 0)
            step = true;
        else if (space.compare(QLatin1String("RGB"), Qt::CaseInsensitive) != 0)
            return fail(QStringLiteral("unknown ColorSpace \"%1\"").arg(space));

        ColorMap map;
        map.lower = x.front();
        map.upper = x.back();
        const bool ranged = map.upper > map.lower;
        std::vector<double> positions;
        for (const double v : x)
            positions.push_back(ranged ? positionIn(map.lower, map.upper, v) : 0.0);
        const ColorMap shape = ColorMap::fromPoints(positions, colors, s);
        map.segments = shape.segments;
        map.name = name.isEmpty() ? QStringLiteral("preset %1").arg(index + 1) : name;
        const bool wrap = p.value(QLatin1String("HSVWrap")).toBool(false);
        for (ColorMap::Segment &seg : map.segments) {
            if (step) {
                // The right colour from just after the left point on: the point itself keeps
                // its own colour.
                seg.blend = ColorMap::Blend::Step;
                seg.middle = std::numeric_limits<double>::min();
            }
            if (s == ColorMap::Space::Hsv && !wrap) {
                // Without the wrap the hue runs between the two hexcone hues as numbers.
                seg.leftHue
                    = rgbToHsv(Vec3 {{seg.leftColor.r, seg.leftColor.g, seg.leftColor.b}})[0];
                seg.rightHue
                    = rgbToHsv(Vec3 {{seg.rightColor.r, seg.rightColor.g, seg.rightColor.b}})[0];
            }
        }
        ColorRgba c;
        if (p.contains(QLatin1String("NanColor"))) {
            if (!readColor(p.value(QLatin1String("NanColor")), c))
                return fail(QStringLiteral("NanColor is not three numbers 0 to 1"));
            map.nan = c;
        }
        if (p.contains(QLatin1String("BelowRangeColor"))) {
            if (!readColor(p.value(QLatin1String("BelowRangeColor")), c))
                return fail(QStringLiteral("BelowRangeColor is not three numbers 0 to 1"));
            map.below = c;
        }
        if (p.contains(QLatin1String("AboveRangeColor"))) {
            if (!readColor(p.value(QLatin1String("AboveRangeColor")), c))
                return fail(QStringLiteral("AboveRangeColor is not three numbers 0 to 1"));
            map.above = c;
        }
        if (p.contains(QLatin1String("Points"))) {
            const QJsonArray o = p.value(QLatin1String("Points")).toArray();
            if (o.isEmpty() || o.size() % 4 != 0)
                return fail(QStringLiteral("Points holds %1 numbers, not a non-zero multiple of 4")
                                .arg(o.size()));
            for (int i = 0; i < o.size(); i += 4) {
                const double ox = o[i].toDouble(std::nan("")), oa = o[i + 1].toDouble(std::nan(""));
                if (!std::isfinite(ox) || !(oa >= 0 && oa <= 1))
                    return fail(QStringLiteral("Points entry %1 is not a position and an opacity "
                                               "0 to 1")
                                    .arg(i + 1));
                const double pos = ranged ? positionIn(map.lower, map.upper, ox) : 0.0;
                if (!map.opacity.empty() && pos < map.opacity.back().position)
                    return fail(QStringLiteral("Points goes back in x at entry %1").arg(i + 1));
                map.opacity.push_back(ColorMap::OpacityPoint {pos, oa});
            }
        }
        result.maps.push_back(map);
    }
    if (result.maps.empty()) {
        result.error
            = QStringLiteral("%1: no preset with RGBPoints or IndexedColors%2")
                  .arg(fileName,
                       skipped ? QStringLiteral(" (%1 empty presets passed over)").arg(skipped)
                               : QString());
    }
    return result;
}

QByteArray writeParaView(const ColorMap &map, int entries)
{
    // RGB, Lab and Diverging maps of plain points are written as they are; anything else as
    // straight RGB pieces.
    bool native = !map.segments.empty() && map.opacity.empty() && !map.hasAlpha();
    const ColorMap::Space space
        = map.segments.empty() ? ColorMap::Space::Rgb : map.segments[0].space;
    native = native && space != ColorMap::Space::Hsv;
    for (std::size_t i = 0; i < map.segments.size() && native; ++i) {
        const ColorMap::Segment &s = map.segments[i];
        native = s.space == space && s.blend == ColorMap::Blend::Linear && s.middle == 0.5
            && s.right > s.left;
        if (i > 0)
            native = native && map.segments[i - 1].right == s.left
                && map.segments[i - 1].rightColor == s.leftColor;
    }
    const ColorMap m = native ? map : straightRgb(map, entries, false);
    QJsonArray points;
    QJsonArray opacity;
    const auto add = [&](double p, const ColorRgba &c) {
        points.append(valueIn(m.lower, m.upper, p));
        points.append(c.r);
        points.append(c.g);
        points.append(c.b);
        opacity.append(valueIn(m.lower, m.upper, p));
        opacity.append(c.a);
        opacity.append(0.5);
        opacity.append(0.0);
    };
    for (std::size_t i = 0; i < m.segments.size(); ++i) {
        const ColorMap::Segment &s = m.segments[i];
        if (i == 0)
            add(s.left, s.leftColor);
        if (s.right > s.left || m.segments.size() == 1)
            add(s.right, s.rightColor);
    }
    QJsonObject preset;
    preset.insert(QStringLiteral("Name"), m.name.isEmpty() ? QStringLiteral("Colour map") : m.name);
    const char *names[4] = {"RGB", "HSV", "Lab", "Diverging"};
    preset.insert(
        QStringLiteral("ColorSpace"),
        QLatin1String(names[int(m.segments.empty() ? ColorMap::Space::Rgb : m.segments[0].space)]));
    preset.insert(QStringLiteral("RGBPoints"), points);
    if (m.hasAlpha())
        preset.insert(QStringLiteral("Points"), opacity);
    const auto color = [](const ColorRgba &c) { return QJsonArray {c.r, c.g, c.b}; };
    if (m.nan)
        preset.insert(QStringLiteral("NanColor"), color(*m.nan));
    // A member of this program's own, which other readers of presets pass over.
    if (m.carried)
        preset.insert(QStringLiteral("VorlaQtGuiGradient"),
                      QString::fromLatin1(carriedText(*m.carried)));
    if (m.below)
        preset.insert(QStringLiteral("BelowRangeColor"), color(*m.below));
    if (m.above)
        preset.insert(QStringLiteral("AboveRangeColor"), color(*m.above));
    return QJsonDocument(QJsonArray {preset}).toJson(QJsonDocument::Indented);
}

} // namespace Detail
} // namespace VorlaQtGui
