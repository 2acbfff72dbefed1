// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// GMT colour palette tables, as GMT's documentation describes them (GMT 6 Technical Reference,
// "CPT files") and as GMT 6.4 itself reads them: lines "z0 colour0 z1 colour1 [L|U|B] [;label]"
// give z-slices over which the colour runs linearly from colour0 to colour1 in the table's
// COLOR_MODEL (RGB or HSV; CMYK colours are taken as RGB), for z0 <= z < z1; the slices meet end
// to end (a gap or an overlap is refused, as GMT refuses it); lines "B", "F" and "N" give the
// colours below, above and for NaN. A colour is r/g/b (0-255), h-s-v (hue in degrees, saturation
// and value 0-1), c/m/y/k (0-100, red (1 - c)(1 - k) and so on, the colours GMT gives for them),
// a grey 0-255, #rrggbb or one of the X11 names GMT knows, optionally with @transparency (0-100);
// the old form of three separate numbers r g b is read too. "-" is GMT's skip colour: as a
// slice's first colour the slice is left unpainted, read here as transparent white (white is
// what GMT's own raster output shows there); as its second colour it repeats the first. A master
// table's "# RANGE = low/high" stretches its z as GMT does by default (see the end of parse).
// A categorical table (one key and one colour per line) becomes one flat colour per key.

#include "colormap_p.h"
#include "colormapio_p.h"
#include "colorspace_p.h"
#include "numbers_p.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace VorlaQtGui {
namespace Detail {

namespace {

struct CptColor
{
    ColorRgba rgba;
    double hue = 0; // turns; from the h-s-v form, else the hexcone hue of the colour
    bool skip = false; // "-": GMT's skip colour, read as transparent white
};

// The X11 colour names GMT knows (case does not matter), from the table beside this file.
struct NamedColor
{
    const char *name;
    int r, g, b;
};

const NamedColor x11Colors[] = {
#include "x11colors.inc"
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text without white space at either end.
std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && isBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back()))
        t.remove_suffix(1);
    return t;
}

bool startsWith(std::string_view t, char c)
{
    return !t.empty() && t.front() == c;
}

// The text as a message shows it (bytes read as Latin-1, as for every byte text of this reader).
QString shown(std::string_view t)
{
    return QString::fromLatin1(QByteArray(t.data(), int(t.size())));
}

std::optional<double> numberOf(std::string_view t)
{
    return number(t.data(), t.data() + t.size());
}

std::optional<ColorRgba> namedColor(std::string_view name)
{
    // The longest name of the table is far shorter than this.
    char lower[40];
    if (name.size() >= sizeof lower)
        return std::nullopt;
    for (std::size_t k = 0; k < name.size(); ++k) {
        const char c = name[k];
        if (c == '\0')
            return std::nullopt;
        lower[k] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    lower[name.size()] = '\0';
    const auto end = std::end(x11Colors);
    const auto it = std::lower_bound(
        std::begin(x11Colors), end, lower,
        [](const NamedColor &c, const char *n) { return std::strcmp(c.name, n) < 0; });
    if (it == end || std::strcmp(it->name, lower) != 0)
        return std::nullopt;
    return ColorRgba {it->r / 255.0, it->g / 255.0, it->b / 255.0, 1};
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
    bool color(const std::vector<std::string_view> &tokens, int &i, bool triplet, CptColor &out);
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
    std::string m_joined; // a colour of three separate numbers, joined as one
};

bool CptParser::color(const std::vector<std::string_view> &tokens, int &i, bool triplet,
                      CptColor &out)
{
    if (i >= int(tokens.size()))
        return fail(QStringLiteral("a colour is missing"));
    std::string_view t = tokens[std::size_t(i)];
    double alpha = 1;
    if (t == "-" && !triplet) {
        ++i;
        out.rgba = ColorRgba {1, 1, 1, 0};
        out.hue = 0;
        out.skip = true;
        return true;
    }
    if (triplet) {
        if (i + 2 >= int(tokens.size()))
            return fail(QStringLiteral("a colour of three numbers is cut short"));
        const char separator = m_hsv ? '-' : '/';
        m_joined.assign(t);
        for (int k = 1; k < 3; ++k) {
            m_joined += separator;
            m_joined += tokens[std::size_t(i + k)];
        }
        t = m_joined;
        i += 3;
    } else {
        ++i;
    }
    const std::size_t at = t.find('@');
    if (at != std::string_view::npos) {
        const std::optional<double> transparency = numberOf(t.substr(at + 1));
        if (!transparency || *transparency < 0 || *transparency > 100)
            return fail(QStringLiteral("transparency \"%1\" is not a number 0 to 100")
                            .arg(shown(t.substr(at + 1))));
        alpha = 1 - *transparency / 100;
        t = t.substr(0, at);
    }
    const auto component = [this, &t](std::string_view part, double top, double &v) {
        const std::optional<double> n = numberOf(part);
        if (!n || *n < 0 || *n > top)
            return fail(QStringLiteral("colour \"%1\": \"%2\" is not a number 0 to %3")
                            .arg(shown(t), shown(part))
                            .arg(top));
        v = *n;
        return true;
    };
    // The parts of t between the separators, where they lie in t (no more than four are kept).
    std::string_view parts[4];
    const auto split = [&t, &parts](char separator) {
        int count = 0;
        std::size_t from = 0;
        for (;;) {
            const std::size_t stop = t.find(separator, from);
            if (count < 4)
                parts[count] = t.substr(from, stop == std::string_view::npos ? stop : stop - from);
            ++count;
            if (stop == std::string_view::npos)
                return count;
            from = stop + 1;
        }
    };
    Vec3 rgb {{0, 0, 0}};
    bool haveHue = false;
    double hue = 0;
    if ((startsWith(t, 'p') || startsWith(t, 'P')) && t.size() > 1 && t[1] >= '0' && t[1] <= '9')
        return fail(QStringLiteral("pattern fills (\"%1\") are not read").arg(shown(t)));
    if (startsWith(t, '#')) {
        // #rrggbb: six hexadecimal digits.
        const auto hex = [](char c) {
            return c >= '0' && c <= '9' ? c - '0'
                : c >= 'a' && c <= 'f'  ? c - 'a' + 10
                : c >= 'A' && c <= 'F'  ? c - 'A' + 10
                                        : -1;
        };
        bool valid = t.size() == 7;
        for (std::size_t k = 1; valid && k < 7; ++k)
            valid = hex(t[k]) >= 0;
        if (!valid)
            return fail(QStringLiteral("colour \"%1\" is not #rrggbb").arg(shown(t)));
        for (int k = 0; k < 3; ++k)
            rgb[std::size_t(k)]
                = (hex(t[std::size_t(1 + 2 * k)]) * 16 + hex(t[std::size_t(2 + 2 * k)])) / 255.0;
    } else if (t.find('/') != std::string_view::npos) {
        const int count = split('/');
        if (count == 4) {
            double c[4];
            for (int k = 0; k < 4; ++k) {
                if (!component(parts[k], 100, c[k]))
                    return false;
            }
            // CMYK as GMT converts it: each of R, G, B is (1 - C)(1 - K) and so on.
            for (int k = 0; k < 3; ++k)
                rgb[k] = (1 - c[k] / 100) * (1 - c[3] / 100);
        } else if (count == 3) {
            for (int k = 0; k < 3; ++k) {
                if (!component(parts[k], 255, rgb[k]))
                    return false;
                rgb[k] /= 255;
            }
        } else {
            return fail(QStringLiteral("colour \"%1\" is neither r/g/b nor c/m/y/k").arg(shown(t)));
        }
    } else if (std::count(t.begin(), t.end(), '-') == 2 && !startsWith(t, '-')) {
        split('-');
        double h, s, v;
        if (!component(parts[0], 360, h) || !component(parts[1], 1, s)
            || !component(parts[2], 1, v))
            return false;
        hue = h / 360;
        haveHue = true;
        rgb = hsvToRgb(Vec3 {{hue, s, v}});
    } else if (numberOf(t)) {
        double g;
        if (!component(t, 255, g))
            return false;
        rgb = Vec3 {{g / 255, g / 255, g / 255}};
    } else {
        const std::optional<ColorRgba> named = namedColor(t);
        if (!named)
            return fail(QStringLiteral("\"%1\" is not a colour").arg(shown(t)));
        rgb = Vec3 {{named->r, named->g, named->b}};
    }
    out.rgba = ColorRgba {rgb[0], rgb[1], rgb[2], alpha};
    // The hue is kept for HSV tables only.
    out.hue = haveHue ? hue : m_hsv ? rgbToHsv(rgb)[0] : 0;
    return true;
}

ColorMapFile CptParser::parse(const QByteArray &data)
{
    ColorMapFile result;
    ColorMap map;
    map.name = mapNameOf(m_file);
    // The lines are read where they lie in data, as textLines splits them (at \n, a trailing \r
    // removed, an empty last line after the last \n not counted).
    const char *p = data.constData();
    const char *const dataEnd = p + data.size();
    map.segments.reserve(std::size_t(std::count(p, dataEnd, '\n')) + 1);
    bool haveRange = false;
    double previous = 0;
    // The "# RANGE = low/high" of a master table, and whether it has a hinge at z = 0.
    std::optional<std::pair<double, double>> defaultRange;
    bool hinge = false;
    // A categorical table: one key and one colour per line.
    std::vector<ColorRgba> keyColors;
    std::optional<double> firstKey;
    int firstSliceLine = 0, firstKeyLine = 0;
    std::vector<std::string_view> tokens; // the tokens of a line, where they lie in data
    std::vector<std::optional<double>> values; // the same as numbers
    for (int n = 0; p; ++n) {
        const char *stop
            = static_cast<const char *>(std::memchr(p, '\n', std::size_t(dataEnd - p)));
        const bool last = !stop;
        if (last)
            stop = dataEnd;
        std::string_view raw(p, std::size_t(stop - p));
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        p = last ? nullptr : stop + 1;
        if (last && raw.empty())
            break;
        m_line = n + 1;
        const std::string_view text = trimmed(raw);
        if (text.empty())
            continue;
        if (text.front() == '#') {
            const QByteArray line(text.data(), int(text.size()));
            const QByteArray body = line.mid(1).trimmed().toUpper();
            const auto value = [&body](int skip) {
                QByteArray v = body.mid(skip).trimmed();
                return v.startsWith('=') ? v.mid(1).trimmed() : v;
            };
            if (body.startsWith("COLOR_MODEL")) {
                QByteArray model = value(11);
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
            } else if (body.startsWith("RANGE")) {
                const QList<QByteArray> parts = value(5).split('/');
                const std::optional<double> low = number(parts.value(0));
                const std::optional<double> high = number(parts.value(1));
                if (parts.size() != 2 || !low || !high || !(*high > *low)) {
                    fail(QStringLiteral("\"%1\" is not a range low/high")
                             .arg(QString::fromLatin1(line.mid(1).trimmed())));
                    break;
                }
                defaultRange = std::make_pair(*low, *high);
            } else if (body == "HARD_HINGE" || body == "SOFT_HINGE") {
                hinge = true;
            }
            continue;
        }
        const std::string_view content = text.substr(0, text.find(';'));
        tokens.clear();
        for (std::size_t at = 0; at < content.size();) {
            while (at < content.size() && isBlank(content[at]))
                ++at;
            const std::size_t start = at;
            while (at < content.size() && !isBlank(content[at]))
                ++at;
            if (at > start)
                tokens.push_back(content.substr(start, at - start));
        }
        if (tokens.empty())
            continue;
        // Colours of three separate numbers: every token a number, eight of them on a slice
        // line (z r g b z r g b), four on a B, F or N line.
        // Each token is read as a number once, here.
        values.clear();
        int numeric = 0;
        for (const std::string_view t : tokens) {
            values.push_back(numberOf(t));
            numeric += values.back() ? 1 : 0;
        }
        const auto isNumberAt = [&values](int k) {
            return k < int(values.size()) && values[std::size_t(k)].has_value();
        };
        const std::string_view key = tokens[0];
        if (key == "B" || key == "F" || key == "N") {
            int i = 1;
            CptColor c;
            const bool triplet = tokens.size() >= 4 && numeric == 3;
            if (!color(tokens, i, triplet, c))
                break;
            (key == "B" ? map.below : key == "F" ? map.above : map.nan) = c.rgba;
            continue;
        }
        if (tokens.size() == 2) {
            // A key and its colour.
            if (firstSliceLine > 0) {
                fail(QStringLiteral("a line of one key and one colour among the slices of "
                                    "line %1")
                         .arg(firstSliceLine));
                break;
            }
            int i = 1;
            CptColor c;
            if (!color(tokens, i, false, c))
                break;
            if (keyColors.empty()) {
                firstKey = values[0];
                firstKeyLine = m_line;
            }
            keyColors.push_back(c.rgba);
            continue;
        }
        if (firstKeyLine > 0) {
            fail(QStringLiteral("a slice among the keys and colours of line %1").arg(firstKeyLine));
            break;
        }
        if (firstSliceLine == 0)
            firstSliceLine = m_line;
        const std::optional<double> z0 = values[0];
        if (!z0) {
            fail(QStringLiteral("\"%1\" is not a z value").arg(shown(key)));
            break;
        }
        const bool triplet = numeric >= 7 && isNumberAt(1) && isNumberAt(2) && isNumberAt(3);
        int i = 1;
        CptColor c0, c1;
        if (!color(tokens, i, triplet, c0))
            break;
        const std::optional<double> z1
            = i < int(values.size()) ? values[std::size_t(i)] : std::optional<double>();
        if (!z1) {
            fail(QStringLiteral("\"%1\" is not a z value")
                     .arg(i < int(tokens.size()) ? shown(tokens[std::size_t(i)]) : QString()));
            break;
        }
        ++i;
        if (!color(tokens, i, triplet, c1))
            break;
        if (*z1 < *z0) {
            fail(QStringLiteral("the slice runs backwards (z %1 to %2)").arg(*z0).arg(*z1));
            break;
        }
        // Slices meet end to end, as GMT requires: it refuses a gap or an overlap.
        const double slack = 1e-9 * std::max({1.0, std::fabs(*z0), std::fabs(previous)});
        if (haveRange && *z0 < previous - slack) {
            fail(QStringLiteral("the slice starts at z %1, before the end of the slice above (%2)")
                     .arg(*z0)
                     .arg(previous));
            break;
        }
        if (haveRange && *z0 > previous + slack) {
            fail(QStringLiteral("a gap from z %1 to %2 between this slice and the one above: "
                                "the slices must meet")
                     .arg(previous)
                     .arg(*z0));
            break;
        }
        // "-" as the first colour skips the slice (GMT paints nothing there: here it is
        // transparent white); as the second it repeats the first.
        if (c0.skip || c1.skip)
            c1 = c0;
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
    if (m_error.isEmpty() && !keyColors.empty()) {
        // One flat colour per key, in the order of the file, with true jumps between them; key
        // k of n (counted from 0) stands for the value first key + k.
        const ColorMap steps = ColorMap::fromSteps(keyColors);
        map.segments = steps.segments;
        const double first = firstKey.value_or(0);
        map.lower = first - 0.5;
        map.upper = first + double(keyColors.size()) - 0.5;
        // A key so large that its neighbours round to the same number leaves no range to
        // place the colours on.
        if (!(map.upper > map.lower)) {
            result.error = lineError(m_file, firstKeyLine,
                                     QStringLiteral("the key %1 is too large for its keys to be "
                                                    "told apart")
                                         .arg(first));
            return result;
        }
        result.maps.push_back(std::move(map));
        return result;
    }
    if (m_error.isEmpty() && map.segments.empty())
        m_error = lineError(m_file, std::max(m_line, 1), QStringLiteral("no colour slices"));
    if (m_error.isEmpty() && !(map.upper > map.lower))
        m_error = lineError(m_file, m_line, QStringLiteral("the slices span no range of z"));
    if (!m_error.isEmpty()) {
        result.error = m_error;
        return result;
    }
    // A master table's z becomes its default range as GMT stretches it: with a hinge at z = 0
    // (between a low below 0 and a high above it) the z below the hinge scale to low..0 and
    // those above it to 0..high, else the whole z range scales to low..high. Positions are
    // then even in the stretched z.
    std::function<double(double)> stretch = [](double z) { return z; };
    if (defaultRange) {
        const double zLow = map.lower, zHigh = map.upper;
        const double low = defaultRange->first, high = defaultRange->second;
        if (hinge && zLow < 0 && zHigh > 0 && low < 0 && high > 0)
            stretch = [=](double z) { return z < 0 ? low * (z / zLow) : high * (z / zHigh); };
        else
            stretch = [=](double z) { return valueIn(low, high, positionIn(zLow, zHigh, z)); };
        map.lower = low;
        map.upper = high;
    }
    for (ColorMap::Segment &s : map.segments) {
        s.left = clamp01(positionIn(map.lower, map.upper, stretch(s.left)));
        s.right = clamp01(positionIn(map.lower, map.upper, stretch(s.right)));
    }
    result.maps.push_back(std::move(map));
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
    if (m.carried)
        out += "# " + carriedText(*m.carried) + '\n';
    const auto z = [&](double p) { return formatNumber(valueIn(m.lower, m.upper, p)); };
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
