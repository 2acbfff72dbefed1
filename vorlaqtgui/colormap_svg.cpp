// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// SVG linear gradients, as SVG 1.1 defines them (W3C Recommendation, 13.2.2 and 13.2.4): the stop
// elements of a linearGradient, each with an offset (a number or a percentage, clamped to 0 to
// 1 and raised to the largest offset before it), a stop-color and a stop-opacity, given as
// attributes or in a style attribute. Between stops the colour runs linearly in sRGB; before the
// first and after the last stop their colours hold; two stops at one offset make a jump. A
// gradient without stops of its own takes those of the gradient its xlink:href names. Every
// linearGradient of the file is a map, named by its id. CSS linear-gradient() text follows CSS
// Images Level 3 (3.1).

#include "colormapio_p.h"

#include <QColor>
#include <QHash>
#include <QXmlStreamReader>

#include <cmath>

namespace VorlaQtGui {
namespace Detail {

namespace {

struct Stop
{
    double offset;
    ColorRgba color;
};

struct SvgGradient
{
    QString id;
    QString href;
    std::vector<Stop> stops;
    qint64 line = 0;
};

std::optional<double> svgNumber(QString text, bool *percent = nullptr)
{
    text = text.trimmed();
    bool pc = false;
    if (text.endsWith(QLatin1Char('%'))) {
        pc = true;
        text.chop(1);
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    if (percent)
        *percent = pc;
    return pc ? v / 100 : v;
}

// A colour of SVG 1.1 (4.2): #rgb, #rrggbb, rgb(r, g, b) in integers or percentages, or one of
// the SVG colour keywords.
std::optional<ColorRgba> svgColor(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1String("rgb("), Qt::CaseInsensitive)
        && text.endsWith(QLatin1Char(')'))) {
        const QStringList parts = text.mid(4, text.size() - 5).split(QLatin1Char(','));
        if (parts.size() != 3)
            return std::nullopt;
        double c[3];
        for (int k = 0; k < 3; ++k) {
            bool percent = false;
            const std::optional<double> v = svgNumber(parts[k], &percent);
            if (!v)
                return std::nullopt;
            c[k] = std::min(std::max(percent ? *v : *v / 255, 0.0), 1.0);
        }
        return ColorRgba {c[0], c[1], c[2], 1};
    }
    if (text.startsWith(QLatin1Char('#'))) {
        if (text.size() != 4 && text.size() != 7)
            return std::nullopt;
    } else {
        for (const QChar ch : text) {
            if (!(ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
                && !(ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')))
                return std::nullopt;
        }
        if (text.isEmpty())
            return std::nullopt;
    }
    const QColor c(text);
    if (!c.isValid())
        return std::nullopt;
    return ColorRgba {c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0, 1};
}

} // namespace

ColorMapFile readSvg(const QByteArray &data, const QString &fileName)
{
    ColorMapFile result;
    QXmlStreamReader xml(data);
    std::vector<SvgGradient> gradients;
    SvgGradient *current = nullptr;
    const auto fail = [&](qint64 line, const QString &reason) {
        result.maps.clear();
        result.error = lineError(fileName, int(line), reason);
        return result;
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("linearGradient")) {
                SvgGradient g;
                g.id = xml.attributes().value(QLatin1String("id")).toString();
                for (const QXmlStreamAttribute &a : xml.attributes()) {
                    if (a.name() == QLatin1String("href"))
                        g.href = a.value().toString();
                }
                g.line = xml.lineNumber();
                gradients.push_back(g);
                current = &gradients.back();
            } else if (name == QLatin1String("stop") && current) {
                const QXmlStreamAttributes attrs = xml.attributes();
                QString color = attrs.value(QLatin1String("stop-color")).toString();
                QString opacity = attrs.value(QLatin1String("stop-opacity")).toString();
                const QStringList style
                    = attrs.value(QLatin1String("style")).toString().split(QLatin1Char(';'));
                for (const QString &declaration : style) {
                    const int colon = declaration.indexOf(QLatin1Char(':'));
                    if (colon < 0)
                        continue;
                    const QString key = declaration.left(colon).trimmed();
                    if (key == QLatin1String("stop-color"))
                        color = declaration.mid(colon + 1);
                    else if (key == QLatin1String("stop-opacity"))
                        opacity = declaration.mid(colon + 1);
                }
                const QString offsetText = attrs.value(QLatin1String("offset")).toString();
                const std::optional<double> offset
                    = offsetText.isEmpty() ? std::optional<double>(0.0) : svgNumber(offsetText);
                if (!offset)
                    return fail(xml.lineNumber(),
                                QStringLiteral("stop offset \"%1\" is not a number")
                                    .arg(offsetText.left(40)));
                const std::optional<ColorRgba> c = color.trimmed().isEmpty()
                    ? std::optional<ColorRgba>(ColorRgba {0, 0, 0, 1})
                    : svgColor(color);
                if (!c)
                    return fail(xml.lineNumber(),
                                QStringLiteral("stop-color \"%1\" is not a colour")
                                    .arg(color.trimmed().left(40)));
                Stop stop {std::min(std::max(*offset, 0.0), 1.0), *c};
                if (!opacity.trimmed().isEmpty()) {
                    const std::optional<double> o = svgNumber(opacity);
                    if (!o)
                        return fail(xml.lineNumber(),
                                    QStringLiteral("stop-opacity \"%1\" is not a number")
                                        .arg(opacity.trimmed().left(40)));
                    stop.color.a = std::min(std::max(*o, 0.0), 1.0);
                }
                if (!current->stops.empty())
                    stop.offset = std::max(stop.offset, current->stops.back().offset);
                current->stops.push_back(stop);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("linearGradient")) {
            current = nullptr;
        }
    }
    if (xml.hasError())
        return fail(xml.lineNumber(), QStringLiteral("not SVG: %1").arg(xml.errorString()));
    // References: a gradient without stops takes those of the gradient it names.
    QHash<QString, std::size_t> byId;
    for (std::size_t i = 0; i < gradients.size(); ++i)
        byId.insert(gradients[i].id, i);
    for (std::size_t i = 0; i < gradients.size(); ++i) {
        std::size_t at = i;
        for (int depth = 0; depth < 16 && gradients[at].stops.empty(); ++depth) {
            const QString ref = gradients[at].href;
            if (!ref.startsWith(QLatin1Char('#')) || !byId.contains(ref.mid(1)))
                break;
            at = byId.value(ref.mid(1));
        }
        const SvgGradient &g = gradients[i];
        const std::vector<Stop> &stops = gradients[at].stops;
        if (stops.empty())
            continue; // paints nothing
        std::vector<double> positions;
        std::vector<ColorRgba> colors;
        for (const Stop &s : stops) {
            positions.push_back(s.offset);
            colors.push_back(s.color);
        }
        ColorMap map = ColorMap::fromPoints(positions, colors, ColorMap::Space::Rgb);
        map.name = g.id.isEmpty() ? QStringLiteral("gradient %1").arg(i + 1) : g.id;
        result.maps.push_back(map);
    }
    if (result.maps.empty())
        return fail(std::max<qint64>(xml.lineNumber(), 1),
                    QStringLiteral("no linearGradient with stops"));
    return result;
}

namespace {

QByteArray hexColor(const ColorRgba &c)
{
    return QByteArray("#") + QByteArray::number(byteOf(c.r) | 0x100, 16).mid(1)
        + QByteArray::number(byteOf(c.g) | 0x100, 16).mid(1)
        + QByteArray::number(byteOf(c.b) | 0x100, 16).mid(1);
}

// The stops of a map: offset and colour, with two stops at one offset for a jump.
std::vector<Stop> stopsOf(const ColorMap &m)
{
    std::vector<Stop> stops;
    for (const ColorMap::Segment &s : m.segments) {
        if (stops.empty() || stops.back().offset != s.left || stops.back().color != s.leftColor)
            stops.push_back(Stop {s.left, s.leftColor});
        stops.push_back(Stop {s.right, s.rightColor});
    }
    return stops;
}

} // namespace

QByteArray writeSvg(const ColorMap &map, int entries)
{
    const ColorMap m = straightRgb(map, entries, true);
    QByteArray id = m.name.toUtf8();
    for (char &c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
              || c == '_'))
            c = '_';
    }
    if (id.isEmpty() || (id[0] >= '0' && id[0] <= '9') || id[0] == '-')
        id.prepend("map_");
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"32\">\n";
    if (m.carried)
        out += "  <metadata>" + carriedText(*m.carried) + "</metadata>\n";
    out += "  <defs>\n"
           "    <linearGradient id=\""
        + id + "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">\n";
    for (const Stop &s : stopsOf(m)) {
        // Percentages keep the colour finer than whole components.
        const auto pc = [](double v) { return QByteArray::number(v * 100, 'f', 4) + '%'; };
        out += "      <stop offset=\"" + formatNumber(s.offset) + "\" stop-color=\"rgb("
            + pc(s.color.r) + ", " + pc(s.color.g) + ", " + pc(s.color.b) + ")\"";
        if (s.color.a < 1)
            out += " stop-opacity=\"" + formatNumber(s.color.a) + '"';
        out += "/>\n";
    }
    out += "    </linearGradient>\n  </defs>\n  <rect width=\"256\" height=\"32\" fill=\"url(#" + id
        + ")\"/>\n</svg>\n";
    return out;
}

} // namespace Detail

QString cssLinearGradient(const ColorMap &map, int entries)
{
    const ColorMap m = Detail::straightRgb(map, std::max(entries, 2), true);
    QStringList parts {QStringLiteral("to right")};
    for (const Detail::Stop &s : Detail::stopsOf(m)) {
        const QString position = QString::number(s.offset * 100, 'g', 8) + QLatin1Char('%');
        if (s.color.a < 1)
            parts.append(QStringLiteral("rgba(%1, %2, %3, %4) %5")
                             .arg(Detail::byteOf(s.color.r))
                             .arg(Detail::byteOf(s.color.g))
                             .arg(Detail::byteOf(s.color.b))
                             .arg(QString::number(s.color.a, 'g', 6), position));
        else
            parts.append(QString::fromLatin1(Detail::hexColor(s.color)) + QLatin1Char(' ')
                         + position);
    }
    return QStringLiteral("linear-gradient(%1)").arg(parts.join(QStringLiteral(", ")));
}

} // namespace VorlaQtGui
