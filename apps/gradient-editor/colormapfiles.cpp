// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "colormapfiles.h"

#include <vorlaqtgui/colormapfit.h>
#include <vorlaqtgui/colortable.h>

#include <QDir>
#include <QFileInfo>

using namespace VorlaQtGui;

bool colorMapFormatFor(const QString &path, const QString &formatName,
                       std::optional<ColorMapFormat> *format, QString *error)
{
    *format = colorMapFormatForPath(path);
    if (*format || formatName.isEmpty())
        return true;
    *format = colorMapFormatForName(formatName);
    if (!*format) {
        QStringList known;
        for (const ColorMapFormatInfo &info : colorMapFormats())
            known.append(colorMapFormatName(info.format));
        *error = QStringLiteral("--format: unknown format '%1' (%2)")
                     .arg(formatName, known.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

ColorMapImport importColorMap(const ColorMap &map, const QString &path, bool hsv)
{
    // The map sampled as finely as the fit may need: 1024 entries, or a table's own size.
    const bool alpha = map.hasAlpha();
    GradientFitOptions options;
    options.hsv = hsv;
    const GradientFit fit = fitGradient(colorTable(map, 1024), alpha, options);
    ColorMapImport result;
    GradientDocument &document = result.source.document;
    result.source.isDocument = true;
    document.gradient = fit.gradient;
    document.lower = map.lower;
    document.upper = map.upper > map.lower ? map.upper : map.lower + 1;
    document.alphaShown = alpha;
    document.name = map.name;
    result.status
        = QStringLiteral("Opened '%1' from %2: %3 nodes, largest error %4 / 255%5.")
              .arg(map.name, QDir::toNativeSeparators(path))
              .arg(fit.nodeCount)
              .arg(fit.maxError * 255, 0, 'f', 2)
              .arg(fit.withinTolerance ? QString() : QStringLiteral(" (above 0.5 / 255)"));
    return result;
}

bool exportColorMap(const QString &path, ColorMapFormat format, const GradientDocument &document,
                    QString *error)
{
    // Tables of 256 entries; control points within 0.5 / 255 of 1024.
    int entries = 1024;
    for (const ColorMapFormatInfo &info : colorMapFormats()) {
        if (info.format == format && info.table)
            entries = 256;
    }
    return writeWholeFile(path,
                          writeGradient(document.gradient, format, entries, document.alphaShown,
                                        document.name, document.lower, document.upper),
                          error);
}

bool saveDocumentOrColorMap(const QString &path, const QString &formatName,
                            const GradientDocument &document, QString *error)
{
    std::optional<ColorMapFormat> format;
    if (!colorMapFormatFor(path, formatName, &format, error))
        return false;
    if (format)
        return exportColorMap(path, *format, document, error);
    return writeDocumentFile(path, document, error);
}

QString colorMapFilePatterns()
{
    QStringList patterns;
    for (const ColorMapFormatInfo &info : colorMapFormats())
        patterns.append(QStringLiteral("*.") + info.extension);
    return patterns.join(QLatin1Char(' '));
}

QString colorMapFormatHelp()
{
    QStringList items;
    for (const ColorMapFormatInfo &info : colorMapFormats())
        items.append(QStringLiteral("%1 (%2)").arg(colorMapFormatName(info.format), info.title));
    const QString last = items.takeLast();
    return items.isEmpty() ? last
                           : items.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}
