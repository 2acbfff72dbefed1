// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORMAPIO_H
#define VORLAQTGUI_COLORMAPIO_H

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/filereading.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Gradient;

namespace VorlaQtGui {

/// The colour-map file formats read and written. colorMapFormats() describes each.
enum class ColorMapFormat {
    ParaView, ///< ParaView / VTK colour-map presets, JSON (.json)
    Cpt, ///< GMT colour palette tables (.cpt)
    Ggr, ///< GIMP gradients (.ggr)
    Svg, ///< SVG linearGradient elements (.svg)
    ImageJLut, ///< ImageJ / Fiji look-up tables (.lut)
    Csv, ///< tables of r,g,b[,a] (.csv)
    Count, ///< not a format: the number of formats (a new format goes just before it)
};

/// What the library says of one colour-map format.
struct ColorMapFormatInfo
{
    ColorMapFormat format = ColorMapFormat::ParaView; ///< the format
    /// Every name that colorMapFormatForName reads for it, its own name
    /// (colorMapFormatName) first.
    QStringList names;
    QString extension; ///< the extension of its files, without the dot, in lower case
    QString title; ///< what file dialogs call its files, e.g. "GMT colour tables"
    /// True for a format of sampled colour tables (writeGradient writes the colour table
    /// itself), false for one of control points.
    bool table = false;
};

/// Every format, in the order file dialogs list them.
/// \return one entry per format, ColorMapFormat::Count entries in all.
VORLAQTGUI_EXPORT std::vector<ColorMapFormatInfo> colorMapFormats();

/// The file-dialog filter of a format, its title and its pattern ("GMT colour tables (*.cpt)");
/// without a format, the filters of all formats in the order of colorMapFormats(), joined by
/// ";;" as QFileDialog takes them.
/// \param format the format whose filter is wanted; std::nullopt for all of them.
/// \return the filter text for QFileDialog.
VORLAQTGUI_EXPORT QString colorMapFileFilter(std::optional<ColorMapFormat> format = std::nullopt);

/// The format of a file name's extension (any case), if it is one of colorMapFormats().
/// \param path a file name or path; only the part after its last dot counts.
/// \return the format whose extension that is, or std::nullopt when no format has it.
VORLAQTGUI_EXPORT std::optional<ColorMapFormat> colorMapFormatForPath(const QString &path);
/// The format of a short name (any case): json (or paraview), cpt, ggr, svg, lut, csv; every
/// name of colorMapFormats().
/// \param name a name as a user types it on a command line, e.g. "CPT".
/// \return the format that has this name among its ColorMapFormatInfo::names, or std::nullopt.
VORLAQTGUI_EXPORT std::optional<ColorMapFormat> colorMapFormatForName(const QString &name);
/// The short name of a format, as colorMapFormatForName reads it; empty for Count.
/// \param format a format.
/// \return its first name, e.g. "cpt" or "json"; an empty string for Count.
VORLAQTGUI_EXPORT QString colorMapFormatName(ColorMapFormat format);

/// The maps of a file, or the reason it was refused.
struct ColorMapFile
{
    std::vector<ColorMap> maps; ///< the maps read, in file order; empty when refused
    /// Empty when the file was read; else one line naming the file, the line or byte offset and
    /// the reason.
    QString error;
    /// Sentences on what the reading set aside while still reading the file, such as a carried
    /// gradient that no longer matches the file's colours (the colours win).
    QStringList notes;
    /// True when the file was read (error is empty).
    /// \return true when maps holds what the file gave, false when it was refused.
    bool ok() const { return error.isEmpty(); }
    /// The names of the maps, in file order.
    /// \return one ColorMap::name per map, possibly empty ones.
    VORLAQTGUI_EXPORT QStringList names() const;
    /// The map of that name, or null.
    /// \param name a map name, compared exactly.
    /// \return the first map of that name (valid while this object is unchanged), or nullptr.
    VORLAQTGUI_EXPORT const ColorMap *find(const QString &name) const;
};

/// Reads the maps held in data, in the given format; fileName only names the file in messages.
/// Any bytes are safe: what cannot be read is refused with a message, also what the memory cannot
/// hold. A file of one map that carries a gradient (writeGradient) gives it as the map's carried
/// gradient when the map's colours are within 0.5 / 255 of the gradient's at the entries it was
/// written from; else the colours win, and a note says the carried gradient was set aside.
/// \param data the file's bytes.
/// \param format the format the bytes are read as.
/// \param fileName the name that messages give the file; not opened.
/// \return the maps and notes, or the error that names why the data was refused.
VORLAQTGUI_EXPORT ColorMapFile readColorMaps(const QByteArray &data, ColorMapFormat format,
                                             const QString &fileName);
/// Colour-map files larger than this are refused (readColorMapFile).
constexpr qint64 maxColorMapFileSize = qint64(64) << 20;

/// Reads a file, in the format of its extension unless one is given, as readWholeFile reads it:
/// in pieces up to maxColorMapFileSize bytes whatever the file says of its size; devices refused,
/// and named pipes as pipes says.
/// \param path the file to read.
/// \param format the format to read it as; std::nullopt takes the format of its extension (a file
///        of no known extension is refused).
/// \param pipes whether a named pipe is read or refused.
/// \return the maps and notes, or the error that names the file and why it was refused.
VORLAQTGUI_EXPORT ColorMapFile readColorMapFile(const QString &path,
                                                std::optional<ColorMapFormat> format = {},
                                                PipeReading pipes = PipeReading::Refuse);

/// The file text of a map in a format. A map that the format cannot hold as it is (a blend,
/// colour space or hue path that the format lacks) is written as straight RGB pieces through its
/// colours sampled at entries, as few as keep it within 0.5 / 255. Tables (ImageJ: always 256
/// entries; CSV: entries) are written sampled.
/// \param map the map to write.
/// \param format the format to write it in.
/// \param entries the number of entries that the colours are sampled at where the map is written
///        as straight pieces or as a table.
/// \return the file's bytes (UTF-8 text, or ImageJ's binary table).
VORLAQTGUI_EXPORT QByteArray writeColorMap(const ColorMap &map, ColorMapFormat format,
                                           int entries = 1024);

/// A gradient written in a format: as few control points as keep its colours at entries entries
/// within 0.5 / 255 (colorMapFromGradient), or its colour table itself (colorTable) for the table
/// formats (ImageJ: 256 entries). Positions 0 and 1 stand for the values lower and upper where
/// the format has a range. Every format but ImageJ's also carries the gradient itself, in a
/// form its other readers pass over (a comment line, an extra JSON member, SVG metadata), which
/// readColorMaps gives back as the map's carried gradient while the colours still match it.
/// \param gradient the gradient to write.
/// \param format the format to write it in.
/// \param entries the number of entries its colours are sampled at.
/// \param alpha whether its alpha curve is written (false: opaque colours).
/// \param name the map's name in the file.
/// \param lower the data value that position 0 stands for.
/// \param upper the data value that position 1 stands for.
/// \return the file's bytes (UTF-8 text, or ImageJ's binary table).
VORLAQTGUI_EXPORT QByteArray writeGradient(const Gradient &gradient, ColorMapFormat format,
                                           int entries, bool alpha, const QString &name,
                                           double lower = 0, double upper = 1);

/// What a file of the format loses of a gradient written with writeGradient, one sentence each
/// (empty when it keeps everything): the alpha that ImageJ tables have no room for, the value
/// range that GIMP, SVG and the tables lack, the HSV model that GMT tables get as RGB pieces, and
/// for ImageJ tables the gradient's own nodes (every other format carries the gradient exactly,
/// so that reading the file back gives the same nodes while its colours are unchanged).
/// \param gradient the gradient that would be written.
/// \param format the format it would be written in.
/// \param alpha whether its alpha would be written.
/// \param lower the data value that position 0 would stand for.
/// \param upper the data value that position 1 would stand for.
/// \return the sentences, for a warning before saving; empty when nothing is lost.
VORLAQTGUI_EXPORT QStringList gradientWriteLosses(const Gradient &gradient, ColorMapFormat format,
                                                  bool alpha, double lower = 0, double upper = 1);

/// CSS text for a map, linear-gradient(to right, colour position, ...), with straight pieces as
/// writeColorMap makes them.
/// \param map the map to write.
/// \param entries the number of entries the colours are sampled at for the straight pieces.
/// \return the CSS value, without a property name or a semicolon.
VORLAQTGUI_EXPORT QString cssLinearGradient(const ColorMap &map, int entries = 1024);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORMAPIO_H
