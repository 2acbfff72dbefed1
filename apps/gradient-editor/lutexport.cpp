// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "lutexport.h"

#include "gradientfile.h"

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradient.h>

#include <QDir>
#include <QFileInfo>

// Turns a gradient or a colour map into a look-up table and writes it as CSV text or as a PNG
// strip, whichever the file name's ending asks for. writeLutFile leads: it settles the format,
// checks the sizes, samples the colours into one table and hands that to lutCsv or lutImage. In
// between, a table is a vector of packed ARGB values, alpha in the top byte, which both outputs
// rely on.
bool lutFormatForPath(const QString &path, LutFormat *format, QString *error)
{
    // Only the part after the last dot counts, in either case: "a.csv.PNG" is a PNG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        *format = LutFormat::Png;
        return true;
    }
    if (suffix == QLatin1String("csv")) {
        *format = LutFormat::Csv;
        return true;
    }
    *error = QStringLiteral("Cannot tell the format of %1: the name must end in .png or .csv.")
                 .arg(QDir::toNativeSeparators(path));
    return false;
}

QVector<unsigned int> lookUpTable(const Gradient &gradient, int entries, bool alpha)
{
    QVector<unsigned int> pixels;
    for (const VorlaQtGui::ColorRgba &c : VorlaQtGui::colorTable(gradient, entries, alpha))
        pixels.append(c.toArgb());
    return pixels;
}

QVector<unsigned int> lookUpTable(const VorlaQtGui::ColorMap &map, int entries, bool alpha)
{
    QVector<unsigned int> pixels;
    for (VorlaQtGui::ColorRgba c : VorlaQtGui::colorTable(map, entries)) {
        // This colorTable call takes no alpha setting, so opacity is forced here, on the loop's
        // own copy.
        if (!alpha)
            c.a = 1;
        pixels.append(c.toArgb());
    }
    return pixels;
}

QByteArray lutCsv(const QVector<unsigned int> &table)
{
    // Entry i stands at i / (n - 1): of 256 entries, entry 255 is at 1. A single entry would
    // divide by zero, hence its own heading.
    const int n = table.size();
    QByteArray csv = n > 1 ? "# " + QByteArray::number(n)
            + " entries: entry i is the colour at "
              "position i / "
            + QByteArray::number(n - 1)
            + " of the gradient (0 the left end, "
              "1 the right end)\n"
                           : QByteArray("# 1 entry: the colour at position 0 of the gradient\n");
    csv += "index,r,g,b,a\n";
    // An estimate: four values of 255 with their commas and the line end take 17 bytes, leaving
    // three for the index.
    csv.reserve(csv.size() + table.size() * 20);
    for (int i = 0; i < table.size(); ++i) {
        const unsigned int p = table.at(i);
        // For example, 0x80FF4000 gives r 255, g 64, b 0 and a 128.
        csv += QByteArray::number(i) + ',' + QByteArray::number(p >> 16 & 0xFFu) + ','
            + QByteArray::number(p >> 8 & 0xFFu) + ',' + QByteArray::number(p & 0xFFu) + ','
            + QByteArray::number(p >> 24 & 0xFFu) + '\n';
    }
    return csv;
}

QImage lutImage(const QVector<unsigned int> &table, int rows, bool alpha)
{
    QImage image(table.size(), rows, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < rows; ++y) {
        // Both formats hold one 32-bit QRgb for each pixel, which the cast relies on.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < table.size(); ++x)
            line[x] = table.at(x);
    }
    return image;
}

bool writeLutFile(const QString &path, const Gradient &gradient, bool alpha, const LutSize &size,
                  QString *error, const VorlaQtGui::ColorMap *map)
{
    LutFormat format;
    if (!lutFormatForPath(path, &format, error))
        return false;
    const QString name = QDir::toNativeSeparators(path);
    if (size.entries < 1 || size.entries > maxLutEntries) {
        *error = QStringLiteral("Could not write %1: a look-up table has 1 to %2 entries, not %3.")
                     .arg(name)
                     .arg(maxLutEntries)
                     .arg(size.entries);
        return false;
    }
    // Rows matter only to the strip, so a CSV is written whatever their number.
    if (format == LutFormat::Png && (size.rows < 1 || size.rows > maxLutRows)) {
        *error = QStringLiteral("Could not write %1: a strip has 1 to %2 rows, not %3.")
                     .arg(name)
                     .arg(maxLutRows)
                     .arg(size.rows);
        return false;
    }

    // A map, when given, is sampled in place of the gradient.
    const QVector<unsigned int> table
        = map ? lookUpTable(*map, size.entries, alpha) : lookUpTable(gradient, size.entries, alpha);
    if (format == LutFormat::Csv)
        return writeWholeFile(path, lutCsv(table), error);

    return writePngFile(path, lutImage(table, size.rows, alpha), error);
}
