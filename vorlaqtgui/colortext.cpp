// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "colortext.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace VorlaQtGui {

namespace {

// Expects lower-cased text. parseCssColor uses it as a gate, so that text with digits, blanks or
// punctuation does not reach QColor's own name lookup.
bool isLetters(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s) {
        if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            return false;
    }
    return true;
}

// Takes the lower-case digits after "#". Alpha comes last, as in CSS, whereas Qt's own eight-digit
// form puts it first.
std::optional<ColorRgba> hexColor(const QString &digits)
{
    const int n = int(digits.size());
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    std::vector<int> values;
    for (const QChar c : digits) {
        // ASCII digits only: QChar::isDigit also takes the decimal digits of other scripts.
        const int v = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0'
            : (c >= QLatin1Char('a') && c <= QLatin1Char('f'))         ? c.unicode() - 'a' + 10
                                                                       : -1;
        if (v < 0)
            return std::nullopt;
        values.push_back(v);
    }
    const bool shortForm = n <= 4;
    const int count = shortForm ? n : n / 2;
    // Alpha starts at 255 so that the three- and six-digit forms, which leave the fourth channel
    // unwritten, are opaque.
    double channel[4] = {0, 0, 0, 255};
    // A short digit stands for itself doubled, which is a multiplication by 17: "f80" gives 255,
    // 136, 0. In the long form "80" gives 8 * 16 + 0 = 128.
    for (int k = 0; k < count; ++k)
        channel[k] = shortForm ? values[k] * 17 : values[2 * k] * 16 + values[2 * k + 1];
    return ColorRgba {channel[0] / 255, channel[1] / 255, channel[2] / 255, channel[3] / 255};
}

// A number or a percentage: a colour component (percent of full, else out of scale), clamped to
// 0 to 1.
std::optional<double> component(QString text, double scale)
{
    text = text.trimmed();
    bool percent = text.endsWith(QLatin1Char('%'));
    if (percent)
        text.chop(1);
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || text.isEmpty())
        return std::nullopt;
    // With scale 255, "128" gives about 0.502, while "50%" gives 0.5 whatever the scale. An alpha
    // of "2" with scale 1 is clamped to 1.
    return std::clamp(percent ? v / 100 : v / scale, 0.0, 1.0);
}

// Reads the text between the parentheses. A comma anywhere selects the comma form, with alpha as
// an optional fourth part; otherwise the channels are separated by blanks and alpha follows a
// slash. "70 130 180 / 50%" gives three parts and the alpha text " 50%". Both rgb() and rgba()
// come here, so alpha is optional in either.
std::optional<ColorRgba> functionalColor(const QString &inner)
{
    QStringList parts;
    QString alpha;
    if (inner.contains(QLatin1Char(','))) {
        parts = inner.split(QLatin1Char(','));
        if (parts.size() == 4)
            alpha = parts.takeLast();
    } else {
        const QStringList halves = inner.split(QLatin1Char('/'));
        if (halves.size() > 2)
            return std::nullopt;
        parts = halves[0].simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (halves.size() == 2) {
            alpha = halves[1];
            // A slash promises an alpha, so one with nothing after it is refused, not read as
            // opaque.
            if (alpha.trimmed().isEmpty())
                return std::nullopt;
        }
    }
    if (parts.size() != 3)
        return std::nullopt;
    double rgb[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const std::optional<double> v = component(parts[k], 255);
        if (!v)
            return std::nullopt;
        rgb[k] = *v;
    }
    double a = 1;
    // The string is still null when no alpha was written, and the colour then stays opaque.
    if (!alpha.isNull()) {
        const std::optional<double> v = component(alpha, 1);
        if (!v)
            return std::nullopt;
        a = *v;
    }
    return ColorRgba {rgb[0], rgb[1], rgb[2], a};
}

// Splits at top-level separators: commas always, also white space and semicolons when spaces is
// true; parentheses keep their contents together. Empty pieces are left out unless keepEmpty.
QStringList splitTopLevel(const QString &text, bool spaces, bool keepEmpty = false)
{
    QStringList pieces;
    QString current;
    int depth = 0;
    for (const QChar c : text) {
        // Separators count at depth 0 alone, so "red, rgb(1, 2, 3)" gives two pieces, the second
        // with its commas intact.
        const bool separator = depth == 0
            && (c == QLatin1Char(',') || (spaces && (c.isSpace() || c == QLatin1Char(';'))));
        if (separator) {
            if (keepEmpty || !current.trimmed().isEmpty())
                pieces.append(current.trimmed());
            current.clear();
            continue;
        }
        // A stray closing parenthesis leaves depth at 0. A negative depth would stop the
        // separators after it from being recognised.
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        current.append(c);
    }
    // The last piece has no separator after it and is added here. With keepEmpty, even an empty
    // text therefore gives one empty piece.
    if (keepEmpty || !current.trimmed().isEmpty())
        pieces.append(current.trimmed());
    return pieces;
}

QString quoted(const QString &piece)
{
    const int shown = 40;
    return QLatin1Char('\'')
        + (piece.size() > shown ? piece.left(shown) + QStringLiteral("...") : piece)
        + QLatin1Char('\'');
}

// The text after an optional "property:" and before an optional ";", trimmed.
QString declarationValue(const QString &text)
{
    QString value = text.trimmed();
    const int paren = int(value.indexOf(QLatin1Char('(')));
    const int colon = int(value.indexOf(QLatin1Char(':')));
    // A colon counts as the end of a property name only if it comes before the first parenthesis,
    // so "background: linear-gradient(...)" loses its prefix while a colon inside the arguments
    // stays.
    if (colon >= 0 && (paren < 0 || colon < paren))
        value = value.mid(colon + 1).trimmed();
    // The loop also takes off several semicolons, with or without blanks between them.
    while (value.endsWith(QLatin1Char(';')))
        value = value.left(value.size() - 1).trimmed();
    return value;
}

// A direction: true when it reverses the stops. False with *ok false when piece is no direction.
bool directionReverses(const QString &piece, bool *ok)
{
    *ok = true;
    const QStringList words = piece.simplified().split(QLatin1Char(' '));
    if (words.size() >= 2 && words[0] == QLatin1String("to")) {
        static const QStringList sides {QStringLiteral("left"), QStringLiteral("right"),
                                        QStringLiteral("top"), QStringLiteral("bottom")};
        for (int k = 1; k < words.size(); ++k) {
            if (!sides.contains(words[k])) {
                *ok = false;
                return false;
            }
        }
        // Of the side forms only a plain "to left" reverses. Vertical directions and corners such
        // as "to top left" are accepted and keep the order of the stops.
        return words.size() == 2 && words[1] == QLatin1String("left");
    }
    // An angle: deg, grad, rad or turn.
    static const struct
    {
        const char *unit;
        // How many of the unit make one full turn; dividing by it brings the four units to a
        // common measure.
        double perTurn;
    } units[] = {{"deg", 360}, {"grad", 400}, {"rad", 6.283185307179586}, {"turn", 1}};
    // "grad" has to be tried before "rad", because it ends with it: matched as "rad", "100grad"
    // would leave "100g", which is no number.
    for (const auto &u : units) {
        const QString unit = QLatin1String(u.unit);
        if (words.size() == 1 && piece.endsWith(unit)) {
            bool number = false;
            const double v = piece.left(piece.size() - unit.size()).toDouble(&number);
            if (!number || !std::isfinite(v))
                break;
            // std::fmod keeps the sign, so -90deg gives -0.25, and adding 1 makes it 0.75, the
            // same as 270deg. Both point left and reverse the stops.
            double turn = std::fmod(v / u.perTurn, 1.0);
            if (turn < 0)
                turn += 1;
            // Exactly half a turn (180deg) does not reverse. The upper bound matters for a tiny
            // negative angle, which can round to 1 after the addition and is then treated as 0.
            return turn > 0.5 && turn < 1;
        }
    }
    *ok = false;
    return false;
}

} // namespace

// Works on a trimmed, lower-cased copy and picks the reader by form: "#" goes to hexColor, rgb( or
// rgba( with a closing parenthesis to functionalColor, and letters alone to the name lookup.
// readColorList and readCssLinearGradient both use it for their colours.
std::optional<ColorRgba> parseCssColor(const QString &text)
{
    const QString s = text.trimmed().toLower();
    if (s.startsWith(QLatin1Char('#')))
        return hexColor(s.mid(1));
    for (const char *function : {"rgba(", "rgb("}) {
        const QString name = QLatin1String(function);
        if (s.startsWith(name) && s.endsWith(QLatin1Char(')')))
            return functionalColor(s.mid(name.size(), s.size() - name.size() - 1));
    }
    if (!isLetters(s))
        return std::nullopt;
    // The CSS names are the SVG colour keywords that QColor knows, and transparent.
    const QColor named(s);
    if (!named.isValid())
        return std::nullopt;
    return ColorRgba {named.redF(), named.greenF(), named.blueF(), named.alphaF()};
}

// Reading stops at the first bad piece, and map is set only at the end, so a refused text leaves
// map empty and error filled.
ColorTextReading readColorList(const QString &text)
{
    ColorTextReading result;
    std::vector<ColorRgba> colors;
    const QStringList pieces = splitTopLevel(text, true);
    for (const QString &piece : pieces) {
        const std::optional<ColorRgba> color = parseCssColor(piece);
        if (!color) {
            // Each earlier piece added one colour, so colors.size() + 1 is the bad piece's number
            // counted from 1.
            result.error = QStringLiteral("Colour %1 of the list, %2, is no colour (#rgb, #rrggbb, "
                                          "#rrggbbaa, rgb(), rgba() or a CSS colour name).")
                               .arg(colors.size() + 1)
                               .arg(quoted(piece));
            return result;
        }
        colors.push_back(*color);
    }
    if (colors.empty()) {
        result.error = QStringLiteral("The text holds no colour.");
        return result;
    }
    // A single colour is doubled to give a flat map; it also keeps the divisor colors.size() - 1
    // below from being zero.
    if (colors.size() == 1)
        colors.push_back(colors.front());
    std::vector<double> positions;
    // Three colours get the positions 0, 0.5 and 1.
    for (std::size_t k = 0; k < colors.size(); ++k)
        positions.push_back(double(k) / double(colors.size() - 1));
    result.map = ColorMap::fromPoints(positions, colors, ColorMap::Space::Rgb);
    return result;
}

// Works in stages whose order matters: split off the direction, read the stops with their gaps,
// fill the gaps, reverse if asked, then clip to 0 to 1. Each refusal returns with error set and
// map still empty.
ColorTextReading readCssLinearGradient(const QString &text)
{
    ColorTextReading result;
    const QString value = declarationValue(text).toLower();
    const QString function = QStringLiteral("linear-gradient(");
    if (!value.startsWith(function) || !value.endsWith(QLatin1Char(')'))) {
        result.error = value.startsWith(QStringLiteral("repeating-"))
            ? QStringLiteral("A repeating gradient has no one map; only linear-gradient() is read.")
            : QStringLiteral("The text is no linear-gradient(...).");
        return result;
    }
    const QString inner = value.mid(function.size(), value.size() - function.size() - 1);
    // Empty pieces are kept so that a doubled or trailing comma, as in "red,,blue", is refused as
    // a bad stop and not skipped.
    QStringList pieces = splitTopLevel(inner, false, true);
    bool reverse = false;
    // The first piece is taken as a direction when its first word is no colour: "to right" is one,
    // "blue 20%" is a stop. An empty first piece is left for the stop loop to refuse.
    if (!pieces.isEmpty() && !pieces.first().isEmpty()
        && !parseCssColor(splitTopLevel(pieces.first(), true).value(0))) {
        bool ok = false;
        reverse = directionReverses(pieces.first(), &ok);
        if (!ok) {
            result.error = QStringLiteral("linear-gradient(): %1 is neither a direction (to right, "
                                          "to left, an angle) nor a colour stop.")
                               .arg(quoted(pieces.first()));
            return result;
        }
        pieces.removeFirst();
    }
    // Each stop: its colour and none, one or two positions (NaN where none is given).
    std::vector<ColorRgba> colors;
    // Runs parallel to colors: entry k of both describes one stop, so whatever adds to or reorders
    // one must do the same to the other.
    std::vector<double> positions;
    for (const QString &piece : pieces) {
        const QStringList words = splitTopLevel(piece, true);
        const std::optional<ColorRgba> color
            = words.isEmpty() ? std::nullopt : parseCssColor(words.first());
        if (!color || words.size() > 3) {
            // A lone percentage is a CSS colour hint between two stops and gets its own message.
            result.error = words.size() == 1 && words.first().endsWith(QLatin1Char('%'))
                ? QStringLiteral("linear-gradient(): the colour hint %1 is not read; give each "
                                 "stop a colour.")
                      .arg(quoted(piece))
                : QStringLiteral("linear-gradient(): %1 is no colour stop (a colour, then up to "
                                 "two positions in percent).")
                      .arg(quoted(piece));
            return result;
        }
        std::vector<double> at;
        for (int k = 1; k < words.size(); ++k) {
            QString number = words[k];
            // The percent sign is required, so "10px" and a bare "0" are both refused. When it is
            // missing, the chopped text is not parsed at all.
            bool ok = number.endsWith(QLatin1Char('%'));
            number.chop(1);
            const double v = ok ? number.toDouble(&ok) : 0;
            if (!ok || !std::isfinite(v)) {
                result.error = QStringLiteral("linear-gradient(): the position %1 of %2 is not in "
                                              "percent (such as 40%).")
                                   .arg(quoted(words[k]), quoted(piece));
                return result;
            }
            at.push_back(v / 100);
        }
        if (at.empty())
            at.push_back(std::nan(""));
        // A stop with two positions becomes two stops of one colour: "red 10% 30%" gives red at
        // 0.1 and at 0.3, flat in between.
        for (double p : at) {
            colors.push_back(*color);
            positions.push_back(p);
        }
    }
    if (colors.size() < 2) {
        result.error = QStringLiteral("linear-gradient() needs at least two colour stops.");
        return result;
    }
    // The CSS placement: ends at 0 and 1 when unplaced, no position before an earlier one, the
    // unplaced ones evenly between their placed neighbours.
    const std::size_t n = positions.size();
    if (std::isnan(positions.front()))
        positions.front() = 0;
    if (std::isnan(positions.back()))
        positions.back() = 1;
    // A running maximum: stops at 50% and then 20% both end up at 0.5, which makes a jump. NaN
    // entries are passed over and leave the maximum alone.
    double highest = positions.front();
    for (double &p : positions) {
        if (!std::isnan(p)) {
            p = std::max(p, highest);
            highest = p;
        }
    }
    // Fills one run of unplaced stops at a time. For 0, NaN, 0.6, 1 the run starts at k = 1 and
    // next is 2, so step is 0.6 / 2 = 0.3 and the stop lands at 0.3.
    for (std::size_t k = 1; k < n; ++k) {
        if (!std::isnan(positions[k]))
            continue;
        std::size_t next = k;
        // This ends inside the vector because the last position was given a value above.
        while (std::isnan(positions[next]))
            ++next;
        const double from = positions[k - 1];
        const double step = (positions[next] - from) / double(next - k + 1);
        for (std::size_t j = k; j < next; ++j)
            positions[j] = from + step * double(j - k + 1);
    }
    // Reversal has to follow the placement, since the defaults and the running maximum depend on
    // the written order. Turning the vectors round as well as mirroring p keeps the positions
    // ascending: 0, 0.7, 1 becomes 0, 0.3, 1.
    if (reverse) {
        std::reverse(colors.begin(), colors.end());
        std::reverse(positions.begin(), positions.end());
        for (double &p : positions)
            p = 1 - p;
    }
    // The map covers 0 to 1: the stops clipped to it, the colours at its ends where stops lie
    // beyond them.
    const ColorMap full = ColorMap::fromPoints(positions, colors, ColorMap::Space::Rgb);
    std::vector<double> clippedPositions {0.0};
    std::vector<ColorRgba> clippedColors {full.colorAt(0)};
    // Only stops strictly between 0 and 1 are copied. One at exactly 0 or 1 is left out because
    // the end entries, sampled from the full map, already cover that position.
    for (std::size_t k = 0; k < n; ++k) {
        if (positions[k] > 0 && positions[k] < 1) {
            clippedPositions.push_back(positions[k]);
            clippedColors.push_back(colors[k]);
        }
    }
    clippedPositions.push_back(1.0);
    clippedColors.push_back(full.colorAt(1));
    result.map = ColorMap::fromPoints(clippedPositions, clippedColors, ColorMap::Space::Rgb);
    return result;
}

// The stripped value serves only to choose the reader, which gets the original text. The match may
// lie anywhere in the value, so "repeating-linear-gradient(" also goes to the gradient reader and
// receives its specific error.
ColorTextReading readColorText(const QString &text)
{
    const QString value = declarationValue(text).toLower();
    if (value.contains(QStringLiteral("linear-gradient(")))
        return readCssLinearGradient(text);
    return readColorList(text);
}

} // namespace VorlaQtGui
