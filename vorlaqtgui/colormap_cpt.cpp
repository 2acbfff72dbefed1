// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// GMT colour palette tables, as GMT's documentation describes them (GMT 6 Technical Reference,
// "CPT files"): lines "z0 colour0 z1 colour1 [L|U|B] [;label]" give z-slices over which the
// colour runs linearly from colour0 to colour1 in the table's COLOR_MODEL (RGB or HSV; CMYK
// colours are taken as RGB), for z0 <= z < z1; lines "B", "F" and "N" give the colours below,
// above and for NaN. A colour is r/g/b (0-255), h-s-v (hue in degrees, saturation and value
// 0-1), c/m/y/k (0-100), a grey 0-255, #rrggbb or a name, optionally with @transparency (0-100);
// the old form of three separate numbers r g b is read too. Tables of one key and colour per
// line (categorical tables) are refused.

#include "colormap_p.h"
#include "colormapio_p.h"
#include "colorspace_p.h"

#include <QColor>

#include <cmath>

namespace VorlaQtGui {
namespace Detail {

namespace {

struct CptColor
{
    ColorRgba rgba;
    double hue = 0; // turns; from the h-s-v form, else the hexcone hue of the colour
};

// X11 colour names as GMT uses them: Qt knows the SVG names, which differ from X11 for four
// colours; grayN and greyN (N 0 to 100) are N percent grey; a name ending in 1 to 4 is the X11
// shade of its base colour (the shades 93.2, 80.4 and 54.5 percent as X11 derives them; the
// few X11 shades 1 that differ from their base are not known here).
std::optional<ColorRgba> namedColor(QByteArray name)
{
    name = name.toLower();
    const auto rgb = [](int r, int g, int b) {
        return ColorRgba {r / 255.0, g / 255.0, b / 255.0, 1};
    };
    if (name == "gray" || name == "grey")
        return rgb(190, 190, 190);
    if (name == "green")
        return rgb(0, 255, 0);
    if (name == "maroon")
        return rgb(176, 48, 96);
    if (name == "purple")
        return rgb(160, 32, 240);
    if ((name.startsWith("gray") || name.startsWith("grey")) && name.size() > 4) {
        bool ok = false;
        const int level = name.mid(4).toInt(&ok);
        if (ok && level >= 0 && level <= 100) {
            const int v = int(level * 2.55 + 0.5);
            return rgb(v, v, v);
        }
    }
    double factor = 1;
    const char last = name.isEmpty() ? 0 : name.back();
    if (last >= '1' && last <= '4') {
        const double shades[4] = {1.0, 0.932, 0.804, 0.545};
        factor = shades[last - '1'];
        name.chop(1);
    }
    for (const char c : name) {
        if (!(c >= 'a' && c <= 'z'))
            return std::nullopt;
    }
    const QColor c(QString::fromLatin1(name));
    if (!c.isValid())
        return std::nullopt;
    return rgb(int(std::lround(c.red() * factor)), int(std::lround(c.green() * factor)),
               int(std::lround(c.blue() * factor)));
}

bool isNumber(const QByteArray &t)
{
    return number(t).has_value();
}

class CptParser
{
public:
    CptParser(const QString &fileName)
        : m_file(fileName)
    { }

    ColorMapFile parse(const QByteArray &data);

private:
    // Reads one colour from tokens[i...] (three tokens when triplet), advancing i.
    bool color(const QList<QByteArray> &tokens, int &i, bool triplet, CptColor &out);
    bool fail(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = lineError(m_file, m_line, reason);
        return false;
    }

    QString m_file;
    int m_line = 0;
    bool m_hsv = false;
    bool m_cmyk = false;
    QString m_error;
};

bool CptParser::color(const QList<QByteArray> &tokens, int &i, bool triplet, CptColor &out)
{
    if (i >= tokens.size())
        return fail(QStringLiteral("a colour is missing"));
    QByteArray t = tokens[i];
    double alpha = 1;
    if (triplet) {
        if (i + 2 >= tokens.size())
            return fail(QStringLiteral("a colour of three numbers is cut short"));
        t = tokens[i] + (m_hsv ? "-" : "/") + tokens[i + 1] + (m_hsv ? "-" : "/") + tokens[i + 2];
        i += 3;
    } else {
        ++i;
    }
    const int at = t.indexOf('@');
    if (at >= 0) {
        const std::optional<double> transparency = number(t.mid(at + 1));
        if (!transparency || *transparency < 0 || *transparency > 100)
            return fail(QStringLiteral("transparency \"%1\" is not a number 0 to 100")
                            .arg(QString::fromLatin1(t.mid(at + 1))));
        alpha = 1 - *transparency / 100;
        t = t.left(at);
    }
    const auto component = [this, &t](const QByteArray &part, double top, double &v) {
        const std::optional<double> n = number(part);
        if (!n || *n < 0 || *n > top)
            return fail(QStringLiteral("colour \"%1\": \"%2\" is not a number 0 to %3")
                            .arg(QString::fromLatin1(t), QString::fromLatin1(part))
                            .arg(top));
        v = *n;
        return true;
    };
    Vec3 rgb {{0, 0, 0}};
    bool haveHue = false;
    double hue = 0;
    if ((t.startsWith('p') || t.startsWith('P')) && t.size() > 1 && t[1] >= '0' && t[1] <= '9')
        return fail(
            QStringLiteral("pattern fills (\"%1\") are not read").arg(QString::fromLatin1(t)));
    if (t.startsWith('#')) {
        const QColor c(QString::fromLatin1(t));
        if (!c.isValid() || t.size() != 7)
            return fail(QStringLiteral("colour \"%1\" is not #rrggbb").arg(QString::fromLatin1(t)));
        rgb = Vec3 {{c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0}};
    } else if (t.contains('/')) {
        const QList<QByteArray> parts = t.split('/');
        if (parts.size() == 4) {
            double c[4];
            for (int k = 0; k < 4; ++k) {
                if (!component(parts[k], 100, c[k]))
                    return false;
            }
            // CMYK as GMT converts it: each of R, G, B is (1 - C)(1 - K) and so on.
            for (int k = 0; k < 3; ++k)
                rgb[k] = (1 - c[k] / 100) * (1 - c[3] / 100);
        } else if (parts.size() == 3) {
            for (int k = 0; k < 3; ++k) {
                if (!component(parts[k], 255, rgb[k]))
                    return false;
                rgb[k] /= 255;
            }
        } else {
            return fail(QStringLiteral("colour \"%1\" is neither r/g/b nor c/m/y/k")
                            .arg(QString::fromLatin1(t)));
        }
    } else if (t.count('-') == 2 && !t.startsWith('-')) {
        const QList<QByteArray> parts = t.split('-');
        double h, s, v;
        if (!component(parts[0], 360, h) || !component(parts[1], 1, s)
            || !component(parts[2], 1, v))
            return false;
        hue = h / 360;
        haveHue = true;
        rgb = hsvToRgb(Vec3 {{hue, s, v}});
    } else if (isNumber(t)) {
        double g;
        if (!component(t, 255, g))
            return false;
        rgb = Vec3 {{g / 255, g / 255, g / 255}};
    } else {
        const std::optional<ColorRgba> named = namedColor(t);
        if (!named)
            return fail(QStringLiteral("\"%1\" is not a colour").arg(QString::fromLatin1(t)));
        rgb = Vec3 {{named->r, named->g, named->b}};
    }
    out.rgba = ColorRgba {rgb[0], rgb[1], rgb[2], alpha};
    out.hue = haveHue ? hue : rgbToHsv(rgb)[0];
    return true;
}

ColorMapFile CptParser::parse(const QByteArray &data)
{
    ColorMapFile result;
    ColorMap map;
    map.name = mapNameOf(m_file);
    const QList<QByteArray> lines = textLines(data);
    bool haveRange = false;
    double previous = 0;
    for (int n = 0; n < lines.size(); ++n) {
        m_line = n + 1;
        const QByteArray line = lines[n].trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('#')) {
            const QByteArray body = line.mid(1).trimmed().toUpper();
            if (body.startsWith("COLOR_MODEL")) {
                QByteArray model = body.mid(11).trimmed();
                if (model.startsWith('='))
                    model = model.mid(1).trimmed();
                if (model.startsWith('+'))
                    model = model.mid(1);
                if (model == "HSV") {
                    m_hsv = true;
                } else if (model == "CMYK") {
                    m_cmyk = true;
                } else if (model != "RGB") {
                    fail(QStringLiteral("unknown colour model \"%1\"")
                             .arg(QString::fromLatin1(model)));
                    break;
                }
            }
            continue;
        }
        QByteArray content = line;
        const int semicolon = content.indexOf(';');
        if (semicolon >= 0)
            content = content.left(semicolon);
        const QList<QByteArray> tokens = fields(content);
        if (tokens.isEmpty() || tokens[0].isEmpty())
            continue;
        // Colours of three separate numbers: every token a number, eight of them on a slice
        // line (z r g b z r g b), four on a B, F or N line.
        int numeric = 0;
        for (const QByteArray &t : tokens)
            numeric += isNumber(t) ? 1 : 0;
        const QByteArray key = tokens[0];
        if (key == "B" || key == "F" || key == "N") {
            int i = 1;
            CptColor c;
            const bool triplet = tokens.size() >= 4 && numeric == 3;
            if (!color(tokens, i, triplet, c))
                break;
            (key == "B" ? map.below : key == "F" ? map.above : map.nan) = c.rgba;
            continue;
        }
        const std::optional<double> z0 = number(key);
        if (!z0) {
            fail(QStringLiteral("\"%1\" is not a z value").arg(QString::fromLatin1(key)));
            break;
        }
        const bool triplet = numeric >= 7 && isNumber(tokens.value(1)) && isNumber(tokens.value(2))
            && isNumber(tokens.value(3));
        const int colorTokens = triplet ? 3 : 1;
        if (tokens.size() < 2 + 2 * colorTokens) {
            fail(QStringLiteral("a line of one key and one colour: categorical tables are not "
                                "read"));
            break;
        }
        int i = 1;
        CptColor c0, c1;
        if (!color(tokens, i, triplet, c0))
            break;
        const std::optional<double> z1 = number(tokens.value(i));
        if (!z1) {
            fail(QStringLiteral("\"%1\" is not a z value")
                     .arg(QString::fromLatin1(tokens.value(i))));
            break;
        }
        ++i;
        if (!color(tokens, i, triplet, c1))
            break;
        if (*z1 < *z0) {
            fail(QStringLiteral("the slice runs backwards (z %1 to %2)").arg(*z0).arg(*z1));
            break;
        }
        if (haveRange && *z0 < previous) {
            fail(QStringLiteral("the slice starts at z %1, before the end of the slice above (%2)")
                     .arg(*z0)
                     .arg(previous));
            break;
        }
        if (!haveRange)
            map.lower = *z0;
        haveRange = true;
        previous = *z1;
        map.upper = *z1;
        ColorMap::Segment s;
        s.left = *z0;
        s.right = *z1;
        s.leftColor = c0.rgba;
        s.rightColor = c1.rgba;
        if (m_hsv) {
            s.space = ColorMap::Space::Hsv;
            s.leftHue = c0.hue;
            s.rightHue = c1.hue;
        }
        map.segments.push_back(s);
    }
    if (m_error.isEmpty() && map.segments.empty())
        m_error = lineError(m_file, std::max(m_line, 1), QStringLiteral("no colour slices"));
    if (m_error.isEmpty() && !(map.upper > map.lower))
        m_error = lineError(m_file, m_line, QStringLiteral("the slices span no range of z"));
    if (!m_error.isEmpty()) {
        result.error = m_error;
        return result;
    }
    const double range = map.upper - map.lower;
    for (ColorMap::Segment &s : map.segments) {
        s.left = (s.left - map.lower) / range;
        s.right = (s.right - map.lower) / range;
    }
    result.maps.push_back(map);
    return result;
}

} // namespace

ColorMapFile readCpt(const QByteArray &data, const QString &fileName)
{
    return CptParser(fileName).parse(data);
}

QByteArray writeCpt(const ColorMap &map, int entries)
{
    const ColorMap m = straightRgb(map, entries, true);
    const auto colour = [](const ColorRgba &c) {
        QByteArray t = formatNumber(c.r * 255) + '/' + formatNumber(c.g * 255) + '/'
            + formatNumber(c.b * 255);
        if (c.a < 1)
            t += '@' + formatNumber((1 - c.a) * 100);
        return t;
    };
    QByteArray out;
    out += "# " + (m.name.isEmpty() ? QByteArray("colour map") : m.name.toUtf8()) + '\n';
    out += "# COLOR_MODEL = RGB\n";
    const double range = m.upper - m.lower;
    const auto z = [&](double p) { return formatNumber(m.lower + p * range); };
    for (const ColorMap::Segment &s : m.segments) {
        if (s.right <= s.left && m.segments.size() > 1)
            continue;
        out += z(s.left) + '\t' + colour(s.leftColor) + '\t' + z(s.right) + '\t'
            + colour(s.rightColor) + '\n';
    }
    if (m.below)
        out += "B\t" + colour(*m.below) + '\n';
    if (m.above)
        out += "F\t" + colour(*m.above) + '\n';
    if (m.nan)
        out += "N\t" + colour(*m.nan) + '\n';
    return out;
}

} // namespace Detail
} // namespace VorlaQtGui
