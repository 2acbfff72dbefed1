// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "colormapio.h"

#include "colortable.h"

#include "colormap_p.h"
#include "colormapio_p.h"
#include "numbers_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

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
    QList<QByteArray> lines = data.split('\n');
    for (QByteArray &l : lines) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<QByteArray> fields(const QByteArray &line)
{
    return line.simplified().split(' ');
}

std::optional<double> number(const QByteArray &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QByteArray formatNumber(double v)
{
    if (std::fabs(v) < 1e-12)
        v = 0;
    return QByteArray::number(v, 'g', 10);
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
    ColorMap out = straightPieces(map.sample(std::max(entries, 2)), map.hasAlpha(), 0.5 / 255);
    out.name = map.name;
    out.lower = map.lower;
    out.upper = map.upper;
    out.below = map.below;
    out.above = map.above;
    out.nan = map.nan;
    return out;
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

std::optional<ColorMapFormat> colorMapFormatForName(const QString &name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("json") || n == QLatin1String("paraview"))
        return ColorMapFormat::ParaView;
    if (n == QLatin1String("cpt"))
        return ColorMapFormat::Cpt;
    if (n == QLatin1String("ggr"))
        return ColorMapFormat::Ggr;
    if (n == QLatin1String("svg"))
        return ColorMapFormat::Svg;
    if (n == QLatin1String("lut"))
        return ColorMapFormat::ImageJLut;
    if (n == QLatin1String("csv"))
        return ColorMapFormat::Csv;
    return std::nullopt;
}

std::optional<ColorMapFormat> colorMapFormatForPath(const QString &path)
{
    return colorMapFormatForName(QFileInfo(path).suffix());
}

QString colorMapFormatName(ColorMapFormat format)
{
    switch (format) {
    case ColorMapFormat::ParaView:
        return QStringLiteral("json");
    case ColorMapFormat::Cpt:
        return QStringLiteral("cpt");
    case ColorMapFormat::Ggr:
        return QStringLiteral("ggr");
    case ColorMapFormat::Svg:
        return QStringLiteral("svg");
    case ColorMapFormat::ImageJLut:
        return QStringLiteral("lut");
    case ColorMapFormat::Csv:
        return QStringLiteral("csv");
    }
    return QString();
}

ColorMapFile readColorMaps(const QByteArray &data, ColorMapFormat format, const QString &fileName)
{
    switch (format) {
    case ColorMapFormat::ParaView:
        return Detail::readParaView(data, fileName);
    case ColorMapFormat::Cpt:
        return Detail::readCpt(data, fileName);
    case ColorMapFormat::Ggr:
        return Detail::readGgr(data, fileName);
    case ColorMapFormat::Svg:
        return Detail::readSvg(data, fileName);
    case ColorMapFormat::ImageJLut:
        return Detail::readImageJLut(data, fileName);
    case ColorMapFormat::Csv:
        return Detail::readCsv(data, fileName);
    }
    ColorMapFile f;
    f.error = QStringLiteral("%1: unknown format").arg(fileName);
    return f;
}

ColorMapFile readColorMapFile(const QString &path, std::optional<ColorMapFormat> format)
{
    ColorMapFile result;
    const QString name = QDir::toNativeSeparators(path);
    if (!format)
        format = colorMapFormatForPath(path);
    if (!format) {
        result.error = QStringLiteral("%1: cannot tell the format from the name (known: .json, "
                                      ".cpt, .ggr, .svg, .lut, .csv)")
                           .arg(name);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("%1: %2").arg(name, file.errorString());
        return result;
    }
    // No colour map of any of these formats comes near this size.
    const qint64 limit = qint64(64) << 20;
    if (file.size() > limit) {
        result.error = QStringLiteral("%1: too large for a colour map (%2 bytes)")
                           .arg(name)
                           .arg(file.size());
        return result;
    }
    return readColorMaps(file.readAll(), *format, path);
}

QByteArray writeColorMap(const ColorMap &map, ColorMapFormat format, int entries)
{
    entries = std::max(entries, 2);
    switch (format) {
    case ColorMapFormat::ParaView:
        return Detail::writeParaView(map, entries);
    case ColorMapFormat::Cpt:
        return Detail::writeCpt(map, entries);
    case ColorMapFormat::Ggr:
        return Detail::writeGgr(map, entries);
    case ColorMapFormat::Svg:
        return Detail::writeSvg(map, entries);
    case ColorMapFormat::ImageJLut:
        return Detail::writeImageJLut(map);
    case ColorMapFormat::Csv:
        return Detail::writeCsv(map, entries);
    }
    return QByteArray();
}

QByteArray writeGradient(const Gradient &gradient, ColorMapFormat format, int entries, bool alpha,
                         const QString &name, double lower, double upper)
{
    entries = std::max(entries, 2);
    // The table formats hold the colour table itself; the others as few control points as
    // keep the gradient's colours within 0.5 / 255.
    const bool table = format == ColorMapFormat::ImageJLut || format == ColorMapFormat::Csv;
    if (format == ColorMapFormat::ImageJLut)
        entries = 256;
    ColorMap map = table ? colorMapFromTable(colorTable(gradient, entries, alpha), alpha, 0)
                         : colorMapFromGradient(gradient, entries, alpha);
    map.name = name;
    map.lower = lower;
    map.upper = upper;
    return writeColorMap(map, format, entries);
}

} // namespace VorlaQtGui
