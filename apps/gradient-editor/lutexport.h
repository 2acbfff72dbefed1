// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_LUTEXPORT_H
#define GRADIENT_EDITOR_LUTEXPORT_H

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

class Gradient;

namespace VorlaQtGui {
class ColorMap;
}

// The look-up table export: a gradient rasterised into a table of pixels 0xAARRGGBB and written
// as a PNG strip or as CSV text, the format chosen by the file name's extension.

enum class LutFormat { Png, Csv };

// The size of an exported table: entries (its width) and, for a PNG strip, the rows of the image
// (1 for a strip to sample from, 32 or so for one to look at).
struct LutSize
{
    int entries = 256;
    int rows = 1;
};

const int maxLutEntries = 65536;
const int maxLutRows = 256;

// The format of a file name: .png or .csv, in any case. Returns false and sets *error for any
// other name.
bool lutFormatForPath(const QString &path, LutFormat *format, QString *error);

// The gradient's colour table (VorlaQtGui::colorTable) as pixels 0xAARRGGBB: entry i is the colour
// at position i / (entries - 1); without alpha every entry is opaque. Empty for fewer than one
// entry.
QVector<unsigned int> lookUpTable(const Gradient &gradient, int entries, bool alpha);
// A colour map's own table (VorlaQtGui::colorTable) as pixels: entry i is the map's colour at
// position i / (entries - 1); without alpha every entry is opaque.
QVector<unsigned int> lookUpTable(const VorlaQtGui::ColorMap &map, int entries, bool alpha);

// The CSV text of a table: a comment line ("# ...") that says which positions the entries are,
// the header line "index,r,g,b,a", then one line "i,r,g,b,a" per entry with components 0 to 255;
// every line ends with "\n".
QByteArray lutCsv(const QVector<unsigned int> &table);

// The table as an image of table.size() x rows pixels, each row the whole table: ARGB32 with
// alpha, RGB32 without (a PNG without an alpha channel).
QImage lutImage(const QVector<unsigned int> &table, int rows, bool alpha);

// Writes the gradient's table to path in the format of its extension (rows apply to PNG only),
// replacing the file as a whole. With a map, the table is the map's own colours instead (for a
// gradient that is still the unedited fit of that map, so that a table of any size holds the
// map's colours rather than the fit's). Returns false and sets *error to a message that names the
// file and the reason for a name of another format, a size outside 1..maxLutEntries entries or
// 1..maxLutRows rows, or a file that cannot be written; an existing file is then left as it was.
bool writeLutFile(const QString &path, const Gradient &gradient, bool alpha, const LutSize &size,
                  QString *error, const VorlaQtGui::ColorMap *map = nullptr);

#endif // GRADIENT_EDITOR_LUTEXPORT_H
