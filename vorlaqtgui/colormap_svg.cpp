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
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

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
    // The stops: offsets and colours.
    std::vector<double> offsets;
    std::vector<ColorRgba> colors;
};

// A number as QString::toDouble reads it after white space at either end is dropped (U+2212
// MINUS SIGN reads as a minus there; no other character beyond ASCII belongs to a number), with
// an optional % at its end.
std::optional<double> svgNumber(QStringView text, bool *percent = nullptr)
{
    text = text.trimmed();
    bool pc = false;
    if (text.endsWith(QLatin1Char('%'))) {
        pc = true;
        text = text.chopped(1).trimmed();
    }
    QVarLengthArray<char, 64> bytes(int(text.size()));
    for (int k = 0; k < bytes.size(); ++k) {
        const char16_t u = text[k].unicode();
        if (u >= 0x80 && u != 0x2212)
            return std::nullopt;
        bytes[k] = u == 0x2212 ? '-' : char(u);
    }
    const std::optional<double> v = number(bytes.constData(), bytes.constData() + bytes.size());
    if (!v)
        return std::nullopt;
    if (percent)
        *percent = pc;
    return pc ? *v / 100 : *v;
}

// A colour of SVG 1.1 (4.2): #rgb, #rrggbb, rgb(r, g, b) in integers or percentages, or one of
// the SVG colour keywords.
std::optional<ColorRgba> svgColor(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1String("rgb("), Qt::CaseInsensitive)
        && text.endsWith(QLatin1Char(')'))) {
        const QStringView inner = text.mid(4, text.size() - 5);
        const qsizetype first = inner.indexOf(QLatin1Char(','));
        const qsizetype second = first < 0 ? -1 : inner.indexOf(QLatin1Char(','), first + 1);
        if (second < 0 || inner.indexOf(QLatin1Char(','), second + 1) >= 0)
            return std::nullopt;
        const QStringView parts[3]
            = {inner.left(first), inner.mid(first + 1, second - first - 1), inner.mid(second + 1)};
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
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0)
    const QColor c = QColor::fromString(text);
#else
    QColor c;
    c.setNamedColor(text);
#endif
    if (!c.isValid())
        return std::nullopt;
    return ColorRgba {c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0, 1};
}

// The texts of a stop element's attributes (empty where it has none).
struct StopText
{
    QStringView offset, color, opacity, style;
};

// The gradients of a file as its elements are met, and the maps they make: the one rule of what
// the elements mean, whichever way the markup is read.
class Gradients
{
public:
    void start(QString id, QString href)
    {
        m_gradients.push_back(SvgGradient {std::move(id), std::move(href), {}, {}});
        m_inGradient = true;
    }
    void end() { m_inGradient = false; }
    bool inGradient() const { return m_inGradient; }
    // Adds the stop to the gradient it is in; false, with the reason, for a stop that does not
    // read.
    bool stop(const StopText &text, QString &reason);
    std::vector<ColorMap> maps() const;

private:
    std::vector<SvgGradient> m_gradients;
    bool m_inGradient = false;
};

bool Gradients::stop(const StopText &text, QString &reason)
{
    QStringView color = text.color, opacity = text.opacity;
    // The declarations of the style, the last of a property winning.
    for (qsizetype from = 0; from <= text.style.size();) {
        qsizetype stop = text.style.indexOf(QLatin1Char(';'), from);
        if (stop < 0)
            stop = text.style.size();
        const QStringView declaration = text.style.mid(from, stop - from);
        from = stop + 1;
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QStringView key = declaration.left(colon).trimmed();
        if (key == QLatin1String("stop-color"))
            color = declaration.mid(colon + 1);
        else if (key == QLatin1String("stop-opacity"))
            opacity = declaration.mid(colon + 1);
    }
    const std::optional<double> offset
        = text.offset.isEmpty() ? std::optional<double>(0.0) : svgNumber(text.offset);
    if (!offset) {
        reason = QStringLiteral("stop offset \"%1\" is not a number")
                     .arg(text.offset.toString().left(40));
        return false;
    }
    const std::optional<ColorRgba> c = color.trimmed().isEmpty()
        ? std::optional<ColorRgba>(ColorRgba {0, 0, 0, 1})
        : svgColor(color);
    if (!c) {
        reason = QStringLiteral("stop-color \"%1\" is not a colour")
                     .arg(color.trimmed().toString().left(40));
        return false;
    }
    Stop stop {std::min(std::max(*offset, 0.0), 1.0), *c};
    if (!opacity.trimmed().isEmpty()) {
        const std::optional<double> o = svgNumber(opacity);
        if (!o) {
            reason = QStringLiteral("stop-opacity \"%1\" is not a number")
                         .arg(opacity.trimmed().toString().left(40));
            return false;
        }
        stop.color.a = std::min(std::max(*o, 0.0), 1.0);
    }
    SvgGradient &g = m_gradients.back();
    if (!g.offsets.empty())
        stop.offset = std::max(stop.offset, g.offsets.back());
    g.offsets.push_back(stop.offset);
    g.colors.push_back(stop.color);
    return true;
}

std::vector<ColorMap> Gradients::maps() const
{
    // References: a gradient without stops takes those of the gradient it names.
    QHash<QString, std::size_t> byId;
    for (std::size_t i = 0; i < m_gradients.size(); ++i)
        byId.insert(m_gradients[i].id, i);
    std::vector<ColorMap> maps;
    for (std::size_t i = 0; i < m_gradients.size(); ++i) {
        std::size_t at = i;
        for (int depth = 0; depth < 16 && m_gradients[at].offsets.empty(); ++depth) {
            const QString &ref = m_gradients[at].href;
            if (!ref.startsWith(QLatin1Char('#')) || !byId.contains(ref.mid(1)))
                break;
            at = byId.value(ref.mid(1));
        }
        const SvgGradient &g = m_gradients[i];
        const SvgGradient &stops = m_gradients[at];
        if (stops.offsets.empty())
            continue; // paints nothing
        maps.push_back(ColorMap::fromPoints(stops.offsets, stops.colors, ColorMap::Space::Rgb));
        maps.back().name = g.id.isEmpty() ? QStringLiteral("gradient %1").arg(i + 1) : g.id;
    }
    return maps;
}

// Plain XML read straight from its bytes: printable ASCII and XML white space only, an XML
// declaration of version 1.0 (in UTF-8) at the start, elements with attributes in quotes (their
// values on one line, with no references), comments, and namespace prefixes declared in scope.
// Anything else (a document type, entity or character references, CDATA sections, processing
// instructions, other bytes or encodings) and every fault of the markup or of a stop returns
// false: the XML reader then reads the file, refuses what it refuses, and names the line.
class PlainXml
{
public:
    explicit PlainXml(const QByteArray &data)
        : m_p(data.constData())
        , m_end(data.constData() + data.size())
    { }
    bool read(Gradients &gradients);

private:
    struct Attribute
    {
        std::string_view name, local, value;
    };
    struct Declared
    {
        std::string_view prefix;
        int depth;
    };

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // Printable ASCII or XML white space.
    static bool isPlain(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 0x20 && u < 0x7f) || c == '\t' || c == '\n' || c == '\r';
    }
    static bool isNameStart(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    static bool isNameChar(char c)
    {
        return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }
    bool at(const char *text) const
    {
        const std::size_t n = std::strlen(text);
        return std::size_t(m_end - m_p) >= n && std::memcmp(m_p, text, n) == 0;
    }
    bool skipSpace()
    {
        const char *const from = m_p;
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        return m_p > from;
    }
    // A name of one part, or two parts around a colon; its local part in local.
    bool name(std::string_view &qualified, std::string_view &local);
    bool quoted(std::string_view &value);
    bool declaration();
    bool comment();
    bool startTag(Gradients &gradients);
    bool endTag(Gradients &gradients);
    bool declared(std::string_view prefix) const;
    static std::string_view prefixOf(std::string_view name, std::string_view local)
    {
        return name.size() == local.size() ? std::string_view()
                                           : name.substr(0, name.size() - local.size() - 1);
    }
    // The text of an attribute as the XML reader gives it.
    QStringView wide(std::string_view value, int slot)
    {
        std::u16string &out = m_wide[slot];
        out.resize(value.size());
        for (std::size_t k = 0; k < value.size(); ++k)
            out[k] = char16_t(value[k]);
        return QStringView(out.data(), qsizetype(out.size()));
    }

    const char *m_p, *m_end;
    std::vector<std::string_view> m_open; // the names of the open elements
    std::vector<Declared> m_declared; // the prefixes declared by open elements
    std::vector<Attribute> m_attributes;
    std::u16string m_wide[4];
};

bool PlainXml::name(std::string_view &qualified, std::string_view &local)
{
    const char *const from = m_p;
    const char *colon = nullptr;
    if (m_p == m_end || !isNameStart(*m_p))
        return false;
    while (++m_p < m_end && (isNameChar(*m_p) || *m_p == ':')) {
        if (*m_p == ':') {
            if (colon || m_p + 1 == m_end || !isNameStart(m_p[1]))
                return false;
            colon = m_p;
        }
    }
    qualified = std::string_view(from, std::size_t(m_p - from));
    local = colon ? std::string_view(colon + 1, std::size_t(m_p - colon - 1)) : qualified;
    return true;
}

bool PlainXml::quoted(std::string_view &value)
{
    if (m_p == m_end || (*m_p != '"' && *m_p != '\''))
        return false;
    const char quote = *m_p++;
    const char *const close
        = static_cast<const char *>(std::memchr(m_p, quote, std::size_t(m_end - m_p)));
    if (!close)
        return false;
    value = std::string_view(m_p, std::size_t(close - m_p));
    m_p = close + 1;
    for (const char c : value) {
        if (c == '<' || c == '&' || c == '\t' || c == '\n' || c == '\r' || !isPlain(c))
            return false;
    }
    return true;
}

bool PlainXml::declaration()
{
    // <?xml version="1.0" [encoding="UTF-8"] [standalone="yes|no"] ?>
    m_p += 5;
    std::string_view value;
    const auto pseudoAttribute = [&](const char *key) {
        const char *const from = m_p;
        if (!skipSpace() || !at(key)) {
            m_p = from;
            return false;
        }
        m_p += std::strlen(key);
        skipSpace();
        if (m_p == m_end || *m_p++ != '=')
            return false;
        skipSpace();
        return quoted(value);
    };
    if (!pseudoAttribute("version") || value != "1.0")
        return false;
    const char *const from = m_p;
    if (pseudoAttribute("encoding")) {
        if (value.size() != 5 || QByteArray(value.data(), 5).toUpper() != "UTF-8")
            return false;
    } else if (m_p != from) {
        return false;
    }
    const char *const later = m_p;
    if (pseudoAttribute("standalone")) {
        if (value != "yes" && value != "no")
            return false;
    } else if (m_p != later) {
        return false;
    }
    skipSpace();
    if (!at("?>"))
        return false;
    m_p += 2;
    return true;
}

bool PlainXml::comment()
{
    // <!-- text without two hyphens -->
    m_p += 4;
    const char *const body = m_p;
    for (;;) {
        const char *const hyphen
            = static_cast<const char *>(std::memchr(m_p, '-', std::size_t(m_end - m_p)));
        if (!hyphen || m_end - hyphen < 2)
            return false;
        m_p = hyphen + 1;
        if (*m_p != '-')
            continue;
        if (m_end - m_p < 2 || m_p[1] != '>')
            return false;
        for (const char *q = body; q < m_p; ++q) {
            if (!isPlain(*q))
                return false;
        }
        m_p += 2;
        return true;
    }
}

bool PlainXml::declared(std::string_view prefix) const
{
    for (auto it = m_declared.rbegin(); it != m_declared.rend(); ++it) {
        if (it->prefix == prefix)
            return true;
    }
    return false;
}

bool PlainXml::startTag(Gradients &gradients)
{
    ++m_p;
    std::string_view element, local;
    if (!name(element, local))
        return false;
    m_attributes.clear();
    for (;;) {
        const bool spaced = skipSpace();
        if (m_p == m_end)
            return false;
        if (*m_p == '>' || *m_p == '/')
            break;
        Attribute a;
        if (!spaced || !name(a.name, a.local))
            return false;
        skipSpace();
        if (m_p == m_end || *m_p++ != '=')
            return false;
        skipSpace();
        if (!quoted(a.value))
            return false;
        // Two attributes of one local name (the same name, or one name in one namespace under
        // two prefixes) are left to the XML reader.
        for (const Attribute &other : m_attributes) {
            if (other.local == a.local)
                return false;
        }
        m_attributes.push_back(a);
    }
    const bool empty = *m_p == '/';
    if (empty && (m_end - m_p < 2 || m_p[1] != '>'))
        return false;
    m_p += empty ? 2 : 1;
    // Namespace declarations, then the prefixes in use.
    const int depth = int(m_open.size());
    const auto reserved = [](std::string_view v) {
        return v == "http://www.w3.org/XML/1998/namespace" || v == "http://www.w3.org/2000/xmlns/";
    };
    for (const Attribute &a : m_attributes) {
        const std::string_view prefix = prefixOf(a.name, a.local);
        if (a.name == "xmlns" && reserved(a.value))
            return false;
        if (prefix == "xmlns") {
            if (a.value.empty() || reserved(a.value)
                || QByteArray(a.local.data(), int(std::min<std::size_t>(a.local.size(), 3)))
                        .toLower()
                    == "xml")
                return false;
            m_declared.push_back(Declared {a.local, depth});
        }
    }
    const std::string_view elementPrefix = prefixOf(element, local);
    if (!elementPrefix.empty() && !declared(elementPrefix))
        return false;
    for (const Attribute &a : m_attributes) {
        const std::string_view prefix = prefixOf(a.name, a.local);
        if (!prefix.empty() && prefix != "xmlns" && prefix != "xml" && !declared(prefix))
            return false;
    }
    const auto value = [this](std::string_view attribute) {
        for (const Attribute &a : m_attributes) {
            if (a.name == attribute)
                return a.value;
        }
        return std::string_view();
    };
    if (local == "linearGradient") {
        std::string_view href;
        for (const Attribute &a : m_attributes) {
            if (a.local == "href" && prefixOf(a.name, a.local) != "xmlns")
                href = a.value;
        }
        const std::string_view id = value("id");
        gradients.start(QString::fromLatin1(id.data(), int(id.size())),
                        QString::fromLatin1(href.data(), int(href.size())));
    } else if (local == "stop" && gradients.inGradient()) {
        const StopText text {wide(value("offset"), 0), wide(value("stop-color"), 1),
                             wide(value("stop-opacity"), 2), wide(value("style"), 3)};
        QString reason;
        if (!gradients.stop(text, reason))
            return false;
    }
    if (empty) {
        while (!m_declared.empty() && m_declared.back().depth == depth)
            m_declared.pop_back();
        if (local == "linearGradient")
            gradients.end();
    } else {
        m_open.push_back(element);
    }
    return true;
}

bool PlainXml::endTag(Gradients &gradients)
{
    m_p += 2;
    std::string_view element, local;
    if (!name(element, local) || m_open.empty() || m_open.back() != element)
        return false;
    skipSpace();
    if (m_p == m_end || *m_p++ != '>')
        return false;
    m_open.pop_back();
    while (!m_declared.empty() && m_declared.back().depth == int(m_open.size()))
        m_declared.pop_back();
    if (local == "linearGradient")
        gradients.end();
    return true;
}

bool PlainXml::read(Gradients &gradients)
{
    if (at("<?xml") && !declaration())
        return false;
    bool rootSeen = false;
    for (;;) {
        const char *const open
            = static_cast<const char *>(std::memchr(m_p, '<', std::size_t(m_end - m_p)));
        const std::string_view text(m_p, std::size_t((open ? open : m_end) - m_p));
        if (m_open.empty()) {
            // Outside the root element: white space only.
            for (const char c : text) {
                if (!isSpace(c))
                    return false;
            }
        } else {
            // Plain text, with no reference and no end of a CDATA section.
            for (std::size_t k = 0; k < text.size(); ++k) {
                const char c = text[k];
                if (!isPlain(c) || c == '&'
                    || (c == '>' && k >= 2 && text[k - 1] == ']' && text[k - 2] == ']'))
                    return false;
            }
        }
        if (!open)
            return rootSeen && m_open.empty();
        m_p = open;
        if (at("<!--")) {
            if (!comment())
                return false;
        } else if (at("</")) {
            if (!endTag(gradients))
                return false;
        } else if (m_end - m_p > 1 && isNameStart(m_p[1])) {
            if (rootSeen && m_open.empty())
                return false; // a second root
            rootSeen = true;
            if (!startTag(gradients))
                return false;
        } else {
            return false;
        }
    }
}

} // namespace

ColorMapFile readSvgXml(const QByteArray &data, const QString &fileName)
{
    ColorMapFile result;
    QXmlStreamReader xml(data);
    Gradients gradients;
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
                QString href;
                for (const QXmlStreamAttribute &a : xml.attributes()) {
                    if (a.name() == QLatin1String("href"))
                        href = a.value().toString();
                }
                gradients.start(xml.attributes().value(QLatin1String("id")).toString(), href);
            } else if (name == QLatin1String("stop") && gradients.inGradient()) {
                const QXmlStreamAttributes attrs = xml.attributes();
                const StopText text {attrs.value(QLatin1String("offset")),
                                     attrs.value(QLatin1String("stop-color")),
                                     attrs.value(QLatin1String("stop-opacity")),
                                     attrs.value(QLatin1String("style"))};
                QString reason;
                if (!gradients.stop(text, reason))
                    return fail(xml.lineNumber(), reason);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("linearGradient")) {
            gradients.end();
        }
    }
    if (xml.hasError())
        return fail(xml.lineNumber(), QStringLiteral("not SVG: %1").arg(xml.errorString()));
    result.maps = gradients.maps();
    if (result.maps.empty())
        return fail(std::max<qint64>(xml.lineNumber(), 1),
                    QStringLiteral("no linearGradient with stops"));
    return result;
}

ColorMapFile readSvg(const QByteArray &data, const QString &fileName)
{
    // Plain markup is read at once from its bytes; the XML reader reads all the rest, and gives
    // every refusal (the same file read either way gives the same maps).
    Gradients gradients;
    if (PlainXml(data).read(gradients)) {
        ColorMapFile result;
        result.maps = gradients.maps();
        if (!result.maps.empty())
            return result;
    }
    return readSvgXml(data, fileName);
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
