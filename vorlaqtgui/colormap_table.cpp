// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// Tables of colours: ImageJ / Fiji look-up tables and CSV tables.
//
// ImageJ's LUT files, as ImageJ's documentation of File > Import > LUT gives them: 768 bytes
// (256 reds, 256 greens, 256 blues), or an NIH Image table (a 32-byte header starting "ICOL"
// before the 768 bytes), or text of 256 rows of three or four numbers (an index column first),
// with or without a header row. Entry i stands for position i / 255; between entries the colour
// runs linearly.
//
// CSV tables (this library's own, as the designer writes them): one row per entry, r,g,b or
// r,g,b,a, 0 to 255 or 0 to 1 (the whole table one or the other: 0 to 1 when no component
// exceeds 1), optionally after a header row and with an index column first (named "index" or
// "position" in the header, or without a header a first column that counts 0, 1, 2, ... or runs
// from 0 to 1). Integer indices place entry i at i / (n - 1); a position column places each
// entry at its position.

#include "colormapio_p.h"
#include "colortable.h"

#include <cmath>

namespace VorlaQtGui {
namespace Detail {

namespace {

// Splits a row at commas, semicolons, tabs or blanks.
QList<QByteArray> cells(const QByteArray &line)
{
    QByteArray l = line;
    for (char &c : l) {
        if (c == ',' || c == ';' || c == '\t')
            c = ' ';
    }
    QList<QByteArray> out = l.simplified().split(' ');
    if (out.size() == 1 && out[0].isEmpty())
        out.clear();
    return out;
}

// A table of rows of numbers, with the header and comment rows left out; rows[k] came from line
// lineOf[k].
struct Rows
{
    std::vector<std::vector<double>> rows;
    std::vector<int> lineOf;
    QList<QByteArray> header;
};

bool readRows(const QByteArray &data, const QString &fileName, Rows &out, QString &error)
{
    const QList<QByteArray> lines = textLines(data);
    for (int n = 0; n < lines.size(); ++n) {
        const QByteArray line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> c = cells(line);
        std::vector<double> row;
        bool numeric = true;
        for (const QByteArray &t : c) {
            const std::optional<double> v = number(t);
            if (!v) {
                numeric = false;
                break;
            }
            row.push_back(*v);
        }
        if (!numeric) {
            if (out.rows.empty() && out.header.isEmpty()) {
                out.header = c;
                continue;
            }
            error = lineError(fileName, n + 1,
                              QStringLiteral("\"%1\" is not a row of numbers")
                                  .arg(QString::fromUtf8(line.left(60))));
            return false;
        }
        if (!out.rows.empty() && row.size() != out.rows.front().size()) {
            error = lineError(fileName, n + 1,
                              QStringLiteral("%1 columns where the rows above have %2")
                                  .arg(row.size())
                                  .arg(out.rows.front().size()));
            return false;
        }
        if (out.rows.size() >= 1048576) {
            error = lineError(fileName, n + 1, QStringLiteral("more than 1048576 rows"));
            return false;
        }
        out.rows.push_back(row);
        out.lineOf.push_back(n + 1);
    }
    return true;
}

// The map of a table: colours (0 to 1) at their positions.
ColorMap tableMap(const std::vector<double> &positions, const std::vector<ColorRgba> &colors,
                  const QString &name)
{
    ColorMap map = ColorMap::fromPoints(positions, colors, ColorMap::Space::Rgb);
    map.name = name;
    return map;
}

} // namespace

ColorMapFile readImageJLut(const QByteArray &data, const QString &fileName)
{
    ColorMapFile result;
    std::vector<ColorRgba> colors;
    const auto binary = [&](int start) {
        for (int i = 0; i < 256; ++i)
            colors.push_back(ColorRgba {quint8(data[start + i]) / 255.0,
                                        quint8(data[start + 256 + i]) / 255.0,
                                        quint8(data[start + 512 + i]) / 255.0, 1});
    };
    if (data.size() == 768) {
        binary(0);
    } else if (data.size() == 800 && data.startsWith("ICOL")) {
        binary(32);
    } else {
        // Text: every byte printable or white space.
        for (int i = 0; i < data.size(); ++i) {
            const unsigned char c = quint8(data[i]);
            if (c < 9 || (c > 13 && c < 32) || c > 126) {
                result.error = offsetError(fileName, i,
                                           QStringLiteral("not a look-up table: %1 bytes, neither "
                                                          "768 (or 800 starting \"ICOL\") nor text")
                                               .arg(data.size()));
                return result;
            }
        }
        Rows rows;
        if (!readRows(data, fileName, rows, result.error))
            return result;
        if (rows.rows.size() != 256) {
            result.error = lineError(
                fileName, rows.lineOf.empty() ? 1 : rows.lineOf.back(),
                QStringLiteral("a text look-up table has 256 rows, not %1").arg(rows.rows.size()));
            return result;
        }
        const std::size_t columns = rows.rows.front().size();
        if (columns != 3 && columns != 4) {
            result.error
                = lineError(fileName, rows.lineOf.front(),
                            QStringLiteral("a row has 3 or 4 columns, not %1").arg(columns));
            return result;
        }
        const std::size_t first = columns - 3;
        for (std::size_t r = 0; r < rows.rows.size(); ++r) {
            double c[3];
            for (std::size_t k = 0; k < 3; ++k) {
                c[k] = rows.rows[r][first + k];
                if (!(c[k] >= 0 && c[k] <= 255)) {
                    result.error = lineError(fileName, rows.lineOf[r],
                                             QStringLiteral("%1 is outside 0 to 255").arg(c[k]));
                    return result;
                }
            }
            colors.push_back(ColorRgba {c[0] / 255, c[1] / 255, c[2] / 255, 1});
        }
    }
    std::vector<double> positions;
    for (int i = 0; i < 256; ++i)
        positions.push_back(i / 255.0);
    result.maps.push_back(tableMap(positions, colors, mapNameOf(fileName)));
    return result;
}

QByteArray writeImageJLut(const ColorMap &map, int /* always 256 entries */)
{
    const std::vector<ColorRgba> colors = colorTable(map, 256);
    QByteArray out(768, '\0');
    for (int i = 0; i < 256; ++i) {
        out[i] = char(byteOf(colors[std::size_t(i)].r));
        out[256 + i] = char(byteOf(colors[std::size_t(i)].g));
        out[512 + i] = char(byteOf(colors[std::size_t(i)].b));
    }
    return out;
}

ColorMapFile readCsv(const QByteArray &data, const QString &fileName)
{
    ColorMapFile result;
    Rows rows;
    if (!readRows(data, fileName, rows, result.error))
        return result;
    const auto fail = [&](int line, const QString &reason) {
        result.error = lineError(fileName, line, reason);
        return result;
    };
    if (rows.rows.size() < 1)
        return fail(1, QStringLiteral("no rows of numbers"));
    const int columns = int(rows.rows.front().size());
    const int n = int(rows.rows.size());
    // Which column holds what: from the header's names when it has them, else by the count.
    int index = -1, first = 0, alpha = -1;
    bool named = false;
    if (!rows.header.isEmpty()) {
        int r = -1, g = -1, b = -1, a = -1, i = -1;
        for (int k = 0; k < rows.header.size(); ++k) {
            const QByteArray h = rows.header[k].toLower();
            if (h == "r" || h == "red")
                r = k;
            else if (h == "g" || h == "green")
                g = k;
            else if (h == "b" || h == "blue")
                b = k;
            else if (h == "a" || h == "alpha" || h == "opacity")
                a = k;
            else if (h == "index" || h == "i" || h == "position" || h == "x" || h == "value")
                i = k;
        }
        if (r >= 0 && g == r + 1 && b == r + 2 && rows.header.size() == columns) {
            named = true;
            first = r;
            alpha = a;
            index = i;
        }
    }
    if (!named) {
        const auto counts = [&](int k) {
            for (int r = 0; r < n; ++r) {
                if (rows.rows[std::size_t(r)][std::size_t(k)] != r)
                    return false;
            }
            return true;
        };
        const auto runsUp = [&](int k) {
            if (rows.rows.front()[std::size_t(k)] != 0 || rows.rows.back()[std::size_t(k)] != 1)
                return false;
            for (int r = 1; r < n; ++r) {
                if (rows.rows[std::size_t(r)][std::size_t(k)]
                    < rows.rows[std::size_t(r - 1)][std::size_t(k)])
                    return false;
            }
            return true;
        };
        if (columns == 3) {
            first = 0;
        } else if (columns == 5) {
            index = 0;
            first = 1;
            alpha = 4;
        } else if (columns == 4) {
            if (n > 2 && (counts(0) || runsUp(0))) {
                index = 0;
                first = 1;
            } else {
                first = 0;
                alpha = 3;
            }
        } else {
            return fail(rows.lineOf.front(),
                        QStringLiteral("%1 columns: a row is r,g,b or r,g,b,a, with or without an "
                                       "index column first")
                            .arg(columns));
        }
    }
    // 0 to 1 unless some component exceeds 1.
    double top = 0;
    for (const std::vector<double> &row : rows.rows) {
        for (int k = first; k < first + 3; ++k)
            top = std::max(top, row[std::size_t(k)]);
        if (alpha >= 0)
            top = std::max(top, row[std::size_t(alpha)]);
    }
    const double scale = top > 1 ? 255 : 1;
    std::vector<double> positions;
    std::vector<ColorRgba> colors;
    bool integerIndex = index >= 0;
    for (int r = 0; r < n && index >= 0; ++r)
        integerIndex = integerIndex
            && rows.rows[std::size_t(r)][std::size_t(index)]
                == std::floor(rows.rows[std::size_t(r)][std::size_t(index)]);
    for (int r = 0; r < n; ++r) {
        const std::vector<double> &row = rows.rows[std::size_t(r)];
        double c[4] = {0, 0, 0, scale};
        for (int k = 0; k < 3; ++k)
            c[k] = row[std::size_t(first + k)];
        if (alpha >= 0)
            c[3] = row[std::size_t(alpha)];
        for (int k = 0; k < 4; ++k) {
            if (!(c[k] >= 0 && c[k] <= scale))
                return fail(rows.lineOf[std::size_t(r)],
                            QStringLiteral("%1 is outside 0 to %2").arg(c[k]).arg(scale));
        }
        colors.push_back(ColorRgba {c[0] / scale, c[1] / scale, c[2] / scale, c[3] / scale});
        if (index >= 0 && !integerIndex) {
            const double p = row[std::size_t(index)];
            if (!(p >= 0 && p <= 1) || (!positions.empty() && p < positions.back()))
                return fail(rows.lineOf[std::size_t(r)],
                            QStringLiteral("position %1 is outside 0 to 1 or goes back").arg(p));
            positions.push_back(p);
        } else {
            positions.push_back(n > 1 ? double(r) / (n - 1) : 0.0);
        }
    }
    result.maps.push_back(tableMap(positions, colors, mapNameOf(fileName)));
    return result;
}

QByteArray writeCsv(const ColorMap &map, int entries)
{
    const std::vector<ColorRgba> colors = colorTable(map, entries);
    QByteArray out;
    if (map.carried)
        out += "# " + carriedText(*map.carried) + '\n';
    out += "index,r,g,b,a\n";
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const ColorRgba &c = colors[i];
        out += QByteArray::number(qulonglong(i)) + ',' + QByteArray::number(byteOf(c.r)) + ','
            + QByteArray::number(byteOf(c.g)) + ',' + QByteArray::number(byteOf(c.b)) + ','
            + QByteArray::number(byteOf(c.a)) + '\n';
    }
    return out;
}

} // namespace Detail
} // namespace VorlaQtGui
