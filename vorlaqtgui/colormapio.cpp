// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "colormapio.h"

#include "colortable.h"
#include "filereading.h"
#include "gradienttext.h"

#include "colormap_p.h"
#include "colormapeval_p.h"
#include "colormapio_p.h"
#include "numbers_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

namespace VorlaQtGui {

namespace Detail {

QString lineError(const QString &fileName, int line, const QString &reason)
{
    return QStringLiteral("%1:%2: %3")
        .arg(QDir::toNativeSeparators(fileName))
        .arg(line)
        .arg(reason);
}

QString offsetError(const QString &fileName, qint64 offset, const QString &reason)
{
    return QStringLiteral("%1: byte %2: %3")
        .arg(QDir::toNativeSeparators(fileName))
        .arg(offset)
        .arg(reason);
}

QString mapNameOf(const QString &fileName)
{
    return QFileInfo(fileName).completeBaseName();
}

QList<QByteArray> textLines(const QByteArray &data)
{
    // The lines share data's bytes (which outlive them in every reader) instead of copying them.
    QList<QByteArray> lines;
    const char *p = data.constData();
    const char *end = p + data.size();
    while (p <= end) {
        const char *stop = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
        if (!stop)
            stop = end;
        const char *last = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
        lines.append(QByteArray::fromRawData(p, int(last - p)));
        p = stop + 1;
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<QByteArray> fields(const QByteArray &line)
{
    // As line.simplified().split(' ') gives them (one empty field for a blank line), in one pass.
    QList<QByteArray> out;
    const char *p = line.constData();
    const char *end = p + line.size();
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (p < end) {
        while (p < end && blank(*p))
            ++p;
        const char *start = p;
        while (p < end && !blank(*p))
            ++p;
        if (p > start)
            out.append(QByteArray(start, int(p - start)));
    }
    if (out.isEmpty())
        out.append(QByteArray());
    return out;
}

std::optional<double> number(const QByteArray &text)
{
    // What QByteArray::toDouble reads (white space at either end, a sign, decimal digits with an
    // exponent; a text of white space only reads as 0), without its copy of every text: readers
    // call this once or more for every field of files of millions of lines.
    return number(text.constData(), text.constData() + text.size());
}

std::optional<double> number(const char *begin, const char *end)
{
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    const bool empty = begin == end;
    while (begin < end && blank(*begin))
        ++begin;
    while (end > begin && blank(end[-1]))
        --end;
    if (begin == end)
        return empty ? std::nullopt : std::optional<double>(0.0);
    if (*begin == '+') {
        ++begin;
        if (begin == end || *begin == '+' || *begin == '-')
            return std::nullopt;
    }
    double v = 0;
    const std::from_chars_result read = std::from_chars(begin, end, v, std::chars_format::general);
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QByteArray formatNumber(double v)
{
    if (std::fabs(v) < 1e-12)
        v = 0;
    // Ten digits where they hold the number to within a few units of its last place (0.1 is
    // 0.1, not 0.10000000000000001); else the shortest form that reads back as the same number,
    // so that a jump at 2 / 3 is read back at 2 / 3 and not a hair beside it.
    const QByteArray ten = QByteArray::number(v, 'g', 10);
    if (ten.toDouble() == v)
        return ten;
    char digits[32];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, v);
    return QByteArray(digits, int(r.ptr - digits));
}

int byteOf(double v)
{
    return int(unitToByte(v));
}

ColorMap straightRgb(const ColorMap &map, int entries, bool allowJumps)
{
    bool straight = !map.segments.empty() && map.opacity.empty();
    for (std::size_t i = 0; i < map.segments.size() && straight; ++i) {
        const ColorMap::Segment &s = map.segments[i];
        straight = s.space == ColorMap::Space::Rgb && s.blend == ColorMap::Blend::Linear
            && s.middle == 0.5 && s.right >= s.left;
        if (i > 0) {
            const ColorMap::Segment &p = map.segments[i - 1];
            straight = straight && p.right == s.left;
            if (!allowJumps)
                straight = straight && p.rightColor == s.leftColor && s.right > s.left;
        }
    }
    if (straight)
        return map;
    ColorMap out = straightPieces(colorTable(map, std::max(entries, 2)), map.hasAlpha(), 0.5 / 255);
    out.name = map.name;
    out.lower = map.lower;
    out.upper = map.upper;
    out.below = map.below;
    out.above = map.above;
    out.nan = map.nan;
    out.carried = map.carried;
    return out;
}

ColorMap coveringUnit(const ColorMap &map)
{
    ColorMap out = map;
    if (map.segments.empty())
        return out;
    out.segments.clear();
    for (const ColorMap::Segment &s : map.segments) {
        if (s.right > s.left)
            out.segments.push_back(s);
    }
    // A flat piece of one colour, in the space of its neighbour so that a writer that keeps one
    // space for the whole map can still write it as it is.
    const auto flat = [](const ColorMap::Segment &like, double left, double right,
                         const ColorRgba &c, double hue) {
        ColorMap::Segment s;
        s.left = left;
        s.right = right;
        s.leftColor = s.rightColor = c;
        s.space = like.space;
        s.leftHue = s.rightHue = hue;
        return s;
    };
    if (out.segments.empty()) {
        // Only points (a single stop, or jumps without width between them): flat pieces of the
        // colour before the first point and of each point's right colour up to the next.
        const ColorMap::Segment &first = map.segments.front();
        if (first.left > 0)
            out.segments.push_back(flat(first, 0, first.left, first.leftColor, first.leftHue));
        for (std::size_t i = 0; i < map.segments.size(); ++i) {
            const ColorMap::Segment &s = map.segments[i];
            const double left = out.segments.empty() ? 0.0 : std::max(s.left, 0.0);
            const double right = i + 1 < map.segments.size() ? map.segments[i + 1].left : 1.0;
            if (right > left)
                out.segments.push_back(flat(s, left, right, s.rightColor, s.rightHue));
        }
        if (out.segments.empty())
            out.segments.push_back(flat(first, 0, 1, map.segments.back().rightColor, 0));
        return out;
    }
    const ColorMap::Segment first = out.segments.front();
    if (first.left > 0)
        out.segments.insert(out.segments.begin(),
                            flat(first, 0, first.left, first.leftColor, first.leftHue));
    const ColorMap::Segment last = out.segments.back();
    if (last.right < 1)
        out.segments.push_back(flat(last, last.right, 1, last.rightColor, last.rightHue));
    return out;
}

namespace {
const char carriedMark[] = "vorlaqtgui-gradient:";
} // namespace

QByteArray carriedText(const ColorMap::CarriedGradient &carried)
{
    // Each number in its shortest form that reads back as the same double.
    QByteArray curves;
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            curves += '#';
        bool first = true;
        for (const Spline::Coord &c : carried.gradient.channels[k].nodes) {
            for (const double v : {c.x, c.y}) {
                char digits[32];
                const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, v);
                if (!first)
                    curves += ';';
                curves += QByteArray(digits, int(r.ptr - digits));
                first = false;
            }
        }
    }
    return QByteArray(carriedMark) + (carried.gradient.isHsv ? " hsv " : " rgb ")
        + (carried.alpha ? "alpha " : "opaque ") + QByteArray::number(carried.entries) + ' '
        + curves;
}

std::optional<ColorMap::CarriedGradient> findCarried(const QByteArray &data, bool *unreadable)
{
    *unreadable = false;
    const int at = data.indexOf(carriedMark);
    if (at < 0)
        return std::nullopt;
    int end = at + int(sizeof carriedMark) - 1;
    const auto written = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == ' ' || c == '.' || c == ';'
            || c == '#' || c == '+' || c == '-';
    };
    while (end < data.size() && written(data[end]))
        ++end;
    const QList<QByteArray> f = fields(data.mid(at, end - at));
    bool entriesOk = false;
    const int entries = f.size() == 5 ? f[3].toInt(&entriesOk) : 0;
    *unreadable = true;
    if (!entriesOk || entries < 2 || entries > (1 << 20) || (f[1] != "rgb" && f[1] != "hsv")
        || (f[2] != "alpha" && f[2] != "opaque"))
        return std::nullopt;
    const GradientTextReading reading = readGradientText(QString::fromLatin1(f[4]));
    if (!reading.isClean() || reading.curves.size() != 4)
        return std::nullopt;
    ColorMap::CarriedGradient carried;
    carried.gradient.isHsv = f[1] == "hsv";
    reading.applyTo(carried.gradient);
    carried.alpha = f[2] == "alpha";
    carried.entries = entries;
    *unreadable = false;
    return carried;
}

} // namespace Detail

QStringList ColorMapFile::names() const
{
    QStringList out;
    for (const ColorMap &m : maps)
        out.append(m.name);
    return out;
}

const ColorMap *ColorMapFile::find(const QString &name) const
{
    for (const ColorMap &m : maps) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

// The readers and writers, one source each (colormap_<format>.cpp). A reader gives maps or an
// error naming fileName; a writer gives the file text of a map, sampled at entries where it must.
namespace Detail {
ColorMapFile readParaView(const QByteArray &data, const QString &fileName);
QByteArray writeParaView(const ColorMap &map, int entries);
ColorMapFile readCpt(const QByteArray &data, const QString &fileName);
QByteArray writeCpt(const ColorMap &map, int entries);
ColorMapFile readGgr(const QByteArray &data, const QString &fileName);
QByteArray writeGgr(const ColorMap &map, int entries);
ColorMapFile readSvg(const QByteArray &data, const QString &fileName);
QByteArray writeSvg(const ColorMap &map, int entries);
ColorMapFile readImageJLut(const QByteArray &data, const QString &fileName);
QByteArray writeImageJLut(const ColorMap &map, int entries);
ColorMapFile readCsv(const QByteArray &data, const QString &fileName);
QByteArray writeCsv(const ColorMap &map, int entries);
} // namespace Detail

namespace {

// One format: everything the library says of it.
struct FormatRow
{
    ColorMapFormat id;
    const char *names; // the names colorMapFormatForName reads, space-separated; its own first
    const char *extension; // lower case, without the dot
    const char *title; // of its files in file dialogs
    ColorMapFile (*read)(const QByteArray &data, const QString &fileName);
    QByteArray (*write)(const ColorMap &map, int entries);
    bool table; // written as a sampled colour table rather than as control points
    int entries; // a table of a fixed size: its number of entries; else 0
};

// The table of formats, in the enum's order, which is also the order of file dialogs' filters.
// Every list of formats, names, extensions or filters comes from here.
constexpr FormatRow formatTable[] = {
    {ColorMapFormat::ParaView, "json paraview", "json", "ParaView presets", Detail::readParaView,
     Detail::writeParaView, false, 0},
    {ColorMapFormat::Cpt, "cpt", "cpt", "GMT colour tables", Detail::readCpt, Detail::writeCpt,
     false, 0},
    {ColorMapFormat::Ggr, "ggr", "ggr", "GIMP gradients", Detail::readGgr, Detail::writeGgr, false,
     0},
    {ColorMapFormat::Svg, "svg", "svg", "SVG gradients", Detail::readSvg, Detail::writeSvg, false,
     0},
    {ColorMapFormat::ImageJLut, "lut", "lut", "ImageJ look-up tables", Detail::readImageJLut,
     Detail::writeImageJLut, true, 256},
    {ColorMapFormat::Csv, "csv", "csv", "CSV tables", Detail::readCsv, Detail::writeCsv, true, 0},
};

constexpr bool tableCoversEnum()
{
    std::size_t i = 0;
    for (const FormatRow &row : formatTable) {
        if (row.id != ColorMapFormat(i))
            return false;
        ++i;
    }
    return i == std::size_t(ColorMapFormat::Count);
}
static_assert(tableCoversEnum(), "one row of the format table per ColorMapFormat, in its order");

const FormatRow *rowOf(ColorMapFormat format)
{
    const auto i = std::size_t(format);
    return i < std::size(formatTable) ? &formatTable[i] : nullptr;
}

QStringList namesOf(const FormatRow &row)
{
    return QString::fromLatin1(row.names).split(QLatin1Char(' '));
}

QString filterOf(const FormatRow &row)
{
    return QStringLiteral("%1 (*.%2)").arg(QLatin1String(row.title), QLatin1String(row.extension));
}

} // namespace

std::vector<ColorMapFormatInfo> colorMapFormats()
{
    std::vector<ColorMapFormatInfo> out;
    for (const FormatRow &row : formatTable) {
        ColorMapFormatInfo info;
        info.format = row.id;
        info.names = namesOf(row);
        info.extension = QLatin1String(row.extension);
        info.title = QLatin1String(row.title);
        info.table = row.table;
        out.push_back(info);
    }
    return out;
}

QString colorMapFileFilter(std::optional<ColorMapFormat> format)
{
    if (format) {
        const FormatRow *row = rowOf(*format);
        return row ? filterOf(*row) : QString();
    }
    QStringList filters;
    for (const FormatRow &row : formatTable)
        filters.append(filterOf(row));
    return filters.join(QStringLiteral(";;"));
}

std::optional<ColorMapFormat> colorMapFormatForName(const QString &name)
{
    for (const FormatRow &row : formatTable) {
        if (namesOf(row).contains(name, Qt::CaseInsensitive))
            return row.id;
    }
    return std::nullopt;
}

std::optional<ColorMapFormat> colorMapFormatForPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const FormatRow &row : formatTable) {
        if (suffix.compare(QLatin1String(row.extension), Qt::CaseInsensitive) == 0)
            return row.id;
    }
    return std::nullopt;
}

QString colorMapFormatName(ColorMapFormat format)
{
    const FormatRow *row = rowOf(format);
    return row ? namesOf(*row).first() : QString();
}

namespace {

// The colours that writeGradient writes of a gradient in a format, before they are written.
std::vector<ColorRgba> writtenColors(const FormatRow &row, const ColorMap::CarriedGradient &c)
{
    return row.table ? colorTable(c.gradient, c.entries, c.alpha)
                     : Detail::fitColors(c.gradient, c.entries, c.alpha);
}

// Gives the file's one map the gradient it carries, when the map's colours are still the
// gradient's; else the colours win, with a note.
void takeCarried(const FormatRow &row, const QByteArray &data, const QString &fileName,
                 ColorMapFile &file)
{
    bool unreadable = false;
    std::optional<ColorMap::CarriedGradient> carried = Detail::findCarried(data, &unreadable);
    const QString name = QDir::toNativeSeparators(fileName);
    if (unreadable) {
        file.notes.append(
            QStringLiteral("%1: the gradient saved with the colours does not read; the colours "
                           "are used")
                .arg(name));
        return;
    }
    if (!carried || file.maps.size() != 1)
        return;
    ColorMap &map = file.maps.front();
    const std::vector<ColorRgba> want = writtenColors(row, *carried);
    const std::vector<ColorRgba> got = colorTable(map, carried->entries);
    double worst = 0;
    for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) {
        const ColorRgba &w = want[i], &g = got[i];
        worst = std::max({worst, std::fabs(w.r - g.r), std::fabs(w.g - g.g), std::fabs(w.b - g.b),
                          carried->alpha ? std::fabs(w.a - g.a) : 0.0});
    }
    // The writers' numbers hold the colours to far better than a millionth.
    if (worst <= 0.5 / 255 + 1e-6 && want.size() == got.size()) {
        map.carried = std::move(carried);
        return;
    }
    file.notes.append(QStringLiteral("%1: the colours were changed after the gradient was saved "
                                     "with them (by up to %2 / 255); the colours are used")
                          .arg(name)
                          .arg(worst * 255, 0, 'f', 1));
}

} // namespace

ColorMapFile readColorMaps(const QByteArray &data, ColorMapFormat format, const QString &fileName)
{
    ColorMapFile f;
    const FormatRow *row = rowOf(format);
    if (!row) {
        f.error = QStringLiteral("%1: unknown format").arg(fileName);
        return f;
    }
    try {
        ColorMapFile file = row->read(data, fileName);
        if (file.ok())
            takeCarried(*row, data, fileName, file);
        return file;
    } catch (const std::bad_alloc &) {
        f.error = QStringLiteral("%1: the memory cannot hold what it describes (%2 bytes of %3)")
                      .arg(QDir::toNativeSeparators(fileName))
                      .arg(data.size())
                      .arg(QLatin1String(row->title));
        return f;
    }
}

ColorMapFile readColorMapFile(const QString &path, std::optional<ColorMapFormat> format,
                              PipeReading pipes)
{
    ColorMapFile result;
    const QString name = QDir::toNativeSeparators(path);
    if (!format)
        format = colorMapFormatForPath(path);
    if (!format) {
        QStringList known;
        for (const FormatRow &row : formatTable)
            known.append(QLatin1Char('.') + QLatin1String(row.extension));
        result.error = QStringLiteral("%1: cannot tell the format from the name (known: %2)")
                           .arg(name, known.join(QStringLiteral(", ")));
        return result;
    }
    // No colour map of any of these formats comes near this size.
    const FileBytes file
        = readWholeFile(path, maxColorMapFileSize, QStringLiteral("a colour map"), pipes);
    if (!file.ok()) {
        result.error = QStringLiteral("%1: %2").arg(name, file.reason);
        return result;
    }
    return readColorMaps(file.data, *format, path);
}

QByteArray writeColorMap(const ColorMap &map, ColorMapFormat format, int entries)
{
    const FormatRow *row = rowOf(format);
    if (!row)
        return QByteArray();
    return row->write(Detail::coveringUnit(map),
                      row->entries > 0 ? row->entries : std::max(entries, 2));
}

QByteArray writeGradient(const Gradient &gradient, ColorMapFormat format, int entries, bool alpha,
                         const QString &name, double lower, double upper)
{
    const FormatRow *row = rowOf(format);
    if (!row)
        return QByteArray();
    entries = row->entries > 0 ? row->entries : std::max(entries, 2);
    // The table formats hold the colour table itself; the others as few control points as
    // keep the gradient's colours within 0.5 / 255.
    ColorMap map = row->table ? colorMapFromTable(colorTable(gradient, entries, alpha), alpha, 0)
                              : colorMapFromGradient(gradient, entries, alpha);
    map.name = name;
    map.lower = lower;
    map.upper = upper;
    map.carried = ColorMap::CarriedGradient {gradient, alpha, entries};
    return row->write(Detail::coveringUnit(map), entries);
}

QStringList gradientWriteLosses(const Gradient &gradient, ColorMapFormat format, bool alpha,
                                double lower, double upper)
{
    const FormatRow *row = rowOf(format);
    if (!row)
        return {};
    const QString title = QLatin1String(row->title);
    QStringList out;
    const bool ranged = format == ColorMapFormat::ParaView || format == ColorMapFormat::Cpt;
    if (!ranged && (lower != 0 || upper != 1))
        out.append(QStringLiteral("%1 hold no value range: %2 to %3 is saved as 0 to 1")
                       .arg(title)
                       .arg(lower)
                       .arg(upper));
    if (format == ColorMapFormat::ImageJLut) {
        if (alpha)
            out.append(QStringLiteral("%1 hold no alpha: the colours are saved opaque").arg(title));
        out.append(QStringLiteral("%1 hold only a table of %2 colours: opening it again fits new "
                                  "nodes to them")
                       .arg(title)
                       .arg(row->entries));
    }
    if (format == ColorMapFormat::Cpt && gradient.isHsv)
        out.append(QStringLiteral("%1 get the HSV gradient as RGB pieces; only this program reads "
                                  "its HSV nodes back")
                       .arg(title));
    return out;
}

} // namespace VorlaQtGui
