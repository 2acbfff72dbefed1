// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_COLORMAPFILES_H
#define GRADIENT_EDITOR_COLORMAPFILES_H

#include "editoroptions.h"
#include "gradientfile.h"

#include <vorlaqtgui/colormapio.h>

#include <QString>
#include <QStringList>

#include <optional>

// The colour maps that other tools share (the library's colorMapFormats()), opened by fitting the
// editor's curves to them and saved from the editor's gradient, through the library's colour-map
// module.

// The colour-map format of a file: its extension's, else the one named by formatName (a name of
// colorMapFormatForName), else none. Returns false and sets *error, which lists the formats' names,
// when formatName names none.
bool colorMapFormatFor(const QString &path, const QString &formatName,
                       std::optional<VorlaQtGui::ColorMapFormat> *format, QString *error);

// A map opened as a document: the fitted gradient in the editor's colour model, the file's value
// range, alpha shown when the map has alpha, the map's name; and a sentence for the status bar
// with the node count (and per curve) and the largest error of the fit against the map.
struct ColorMapImport
{
    GradientSource source;
    QString status;
};

// Why the editor cannot take the range that importColorMap gives a document of the map (its
// lower and upper ends, an upper end not above the lower one replaced by lower + 1): rangeProblem's
// phrase; empty for a range that it takes. The map's colours are placed by its own range, so no
// other range can stand in for one that cannot be used.
QString colorMapRangeProblem(const VorlaQtGui::ColorMap &map);

// Fits the curves to a map read from the file at path (HSV model when hsv), sampled at
// fit.entries entries, within fit.tolerance. The document is built from the fit's gradient as it
// is (no text between them). A categorical map (ColorMap::stepColors) becomes its flat steps
// (gradientFromSteps) instead, its error measured the same way. A map that carries the gradient it
// was saved from (its colours unchanged since) gives that gradient and its alpha setting instead,
// without a fit.
ColorMapImport importColorMap(const VorlaQtGui::ColorMap &map, const QString &path, bool hsv,
                              const MapFit &fit = MapFit());

// Writes the gradient to the file in the format (control points within 0.5 / 255 of its colour
// table of 1024 entries; tables of 256 entries), replacing the file as a whole. On failure returns
// false and sets *error; an existing file is then left as it was. *losses, when given, receives
// what the format cannot hold of the document (VorlaQtGui::gradientWriteLosses), for the user.
// With opened (the colour map that the document's gradient is still the unedited fit of), the
// map itself is written instead, under the document's name and range, so that a map opened and
// saved keeps its own pieces rather than the fit's.
bool exportColorMap(const QString &path, VorlaQtGui::ColorMapFormat format,
                    const GradientDocument &document, QString *error, QStringList *losses = nullptr,
                    const VorlaQtGui::ColorMap *opened = nullptr);

// Writes the document to path: in its colour-map format (by extension, else formatName) when it
// has one, else as writeDocumentFile does (which keeps everything: *losses is then empty).
bool saveDocumentOrColorMap(const QString &path, const QString &formatName,
                            const GradientDocument &document, QString *error,
                            QStringList *losses = nullptr,
                            const VorlaQtGui::ColorMap *opened = nullptr);

// The file-name patterns of all colour-map formats for one file-dialog filter: "*.json *.cpt ...".
QString colorMapFilePatterns();

// The colour-map formats for --help: each one's name and title, "json (ParaView presets), ...
// or csv (CSV tables)".
QString colorMapFormatHelp();

// Every extension the designer reads and writes, for messages and --help: ".gradient
// (documents), .txt (gradient texts), .json (ParaView presets), ... or .csv (CSV tables)".
QString acceptedFileTypes();

#endif // GRADIENT_EDITOR_COLORMAPFILES_H
