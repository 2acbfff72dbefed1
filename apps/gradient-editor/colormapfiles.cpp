// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "colormapfiles.h"

#include <vorlaqtgui/colormapfit.h>
#include <vorlaqtgui/colortable.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace VorlaQtGui;

// Turns colour maps read from files into editor documents, writes documents back as colour maps,
// and lists the formats for dialogs and help. Opening goes through importColorMap, which takes a
// gradient carried by the map, or rebuilds flat steps, or fits curves, in that order of
// preference. Saving goes through saveDocumentOrColorMap, which resolves the format here first: a
// format known by the path's extension wins, and formatName is consulted only when the extension
// gives none. No format and no name is a success with *format left empty, and the save then falls
// back to the document writer.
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

namespace {

// The upper end of a document of the map.
double importedUpper(const ColorMap &map)
{
    // The test also fails for a NaN end, so the same replacement is made there. A map with both
    // ends at 5 becomes a document over 5 to 6.
    return map.upper > map.lower ? map.upper : map.lower + 1;
}

} // namespace

QString colorMapRangeProblem(const ColorMap &map)
{
    // Checks the same upper end that importColorMap puts into the document, so the two must keep
    // using importedUpper together.
    return rangeProblem(map.lower, importedUpper(map));
}

ColorMapImport importColorMap(const ColorMap &map, const QString &path, bool hsv,
                              const MapFit &mapFit)
{
    if (map.carried) {
        // The gradient saved with the colours, which still match it: taken as it was saved.
        ColorMapImport result;
        GradientDocument &document = result.source.document;
        result.source.isDocument = true;
        document.gradient = map.carried->gradient;
        document.lower = map.lower;
        document.upper = importedUpper(map);
        document.alphaShown = map.carried->alpha;
        document.name = map.name;
        int nodes = 0;
        // The alpha channel is the fourth; its nodes count only when the document shows alpha, so
        // the status agrees with what the user sees.
        for (int k = 0; k < (document.alphaShown ? 4 : 3); ++k)
            nodes += int(document.gradient.channels[k].nodes.size());
        result.status = QStringLiteral("Opened '%1' from %2: the gradient saved with it, %3 nodes.")
                            .arg(map.name, QDir::toNativeSeparators(path))
                            .arg(nodes);
        return result;
    }
    // A categorical map (one flat colour per entry) becomes its steps, true jumps and all.
    const bool alpha = map.hasAlpha();
    // The clamped count is used for both tables that are compared and is the one reported, so the
    // status names the sampling really used rather than the requested one.
    const int entries = std::clamp(mapFit.entries, MapFit::minEntries, MapFit::maxEntries);
    // Steps are looked for only outside the HSV model; with hsv the list stays empty and the map
    // always takes the fitting branch. A single step is not enough either.
    const std::vector<ColorRgba> flatSteps = hsv ? std::vector<ColorRgba>() : map.stepColors();
    GradientFit fit;
    if (flatSteps.size() > 1) {
        fit.gradient = gradientFromSteps(flatSteps, alpha);
        // Both tables have the same number of entries, so the difference is taken entry against
        // entry.
        fit.maxError = tableDifference(colorTable(fit.gradient, entries, alpha),
                                       colorTable(map, entries), alpha);
        // The small slack keeps an error equal to the tolerance, but for floating-point rounding,
        // from being reported as above it.
        fit.withinTolerance = fit.maxError <= mapFit.tolerance + 1e-9;
        for (int k = 0; k < (alpha ? 4 : 3); ++k)
            fit.nodeCount += int(fit.gradient.channels[k].nodes.size());
    } else {
        GradientFitOptions options;
        options.hsv = hsv;
        options.tolerance = mapFit.tolerance;
        fit = fitGradient(colorTable(map, entries), alpha, options);
    }
    ColorMapImport result;
    GradientDocument &document = result.source.document;
    result.source.isDocument = true;
    document.gradient = fit.gradient;
    document.lower = map.lower;
    document.upper = importedUpper(map);
    document.alphaShown = alpha;
    document.name = map.name;
    QStringList perCurve;
    for (int k = 0; k < (alpha ? 4 : 3); ++k)
        perCurve << QString::number(fit.gradient.channels[k].nodes.size());
    // Tolerance and error are fractions of the full channel range; the status shows them in 8-bit
    // steps, so a tolerance of 0.002 reads as 0.51 / 255.
    const QString steps = QString::number(mapFit.tolerance * 255, 'g', 3);
    result.status = QStringLiteral("Opened '%1' from %2: %3 nodes (%4), largest error %5 / 255 "
                                   "against the map at %6 entries%7.")
                        .arg(map.name, QDir::toNativeSeparators(path))
                        .arg(fit.nodeCount)
                        .arg(perCurve.join(QStringLiteral(", ")))
                        .arg(fit.maxError * 255, 0, 'f', 2)
                        .arg(entries)
                        .arg(fit.withinTolerance
                                 ? QString()
                                 : QStringLiteral(" (above the tolerance of %1 / 255)").arg(steps));
    return result;
}

bool exportColorMap(const QString &path, ColorMapFormat format, const GradientDocument &document,
                    QString *error, QStringList *losses, const ColorMap *opened)
{
    // Computed from the document before the branches below, so the list is the same whether the
    // opened map or the gradient is written.
    if (losses)
        *losses = gradientWriteLosses(document.gradient, format, document.alphaShown,
                                      document.lower, document.upper);
    if (opened && opened->hasAlpha() == document.alphaShown) {
        // The map as it was opened, in the format's own terms where it has them (GIMP's blends,
        // flat steps), under the document's name and range.
        ColorMap map = *opened;
        map.name = document.name;
        map.lower = document.lower;
        map.upper = document.upper;
        // The copy goes out without the gradient that came with it; *opened itself is untouched.
        map.carried.reset();
        return writeWholeFile(path, writeColorMap(map, format), error);
    }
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
                            const GradientDocument &document, QString *error, QStringList *losses,
                            const ColorMap *opened)
{
    // Cleared first because only the colour-map branch fills it: a document write, or an unknown
    // format name, must not leave the losses of an earlier save.
    if (losses)
        losses->clear();
    std::optional<ColorMapFormat> format;
    if (!colorMapFormatFor(path, formatName, &format, error))
        return false;
    if (format)
        return exportColorMap(path, *format, document, error, losses, opened);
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
    // The last item is taken off so that "or" can precede it, which needs at least one format in
    // the list. With exactly one, the rest is empty and the item stands alone.
    const QString last = items.takeLast();
    return items.isEmpty() ? last
                           : items.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

QString acceptedFileTypes()
{
    QStringList items {QStringLiteral(".gradient (documents)"),
                       QStringLiteral(".txt (gradient texts)")};
    for (const ColorMapFormatInfo &info : colorMapFormats())
        items.append(QStringLiteral(".%1 (%2)").arg(info.extension, info.title));
    // The two fixed entries above mean the list is never empty here, and that something always
    // remains before the "or".
    const QString last = items.takeLast();
    return items.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}
