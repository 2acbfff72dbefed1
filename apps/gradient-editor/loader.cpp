// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "loader.h"

#include "colormapfiles.h"
#include "presets.h"

#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortext.h>
#include <vorlaqtgui/gradienteditor.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <new>
#include <utility>

using namespace VorlaQtGui;

namespace {

// The map of a colour-map file that the request means: the one it names, the only one, or the
// one that it chooses from many.
bool chooseMap(const ColorMapFile &file, const QString &path, const OpenRequest &request,
               const ColorMap **map, QString *error)
{
    const QString name = QDir::toNativeSeparators(path);
    QString wanted = request.mapName;
    // A name in the request is looked up even when the file holds a single map, so a wrong name
    // fails rather than quietly taking the only one.
    if (wanted.isEmpty() && file.maps.size() == 1) {
        *map = &file.maps.front();
        return true;
    }
    if (wanted.isEmpty() && file.maps.size() > 1 && request.chooseMap) {
        if (!request.chooseMap(file.names(), &wanted)) {
            // An empty error tells the caller that the user declined, as opposed to a failure that
            // needs a message.
            error->clear();
            return false;
        }
    }
    // Still no name here: there is no chooser, or it returned true without setting one.
    if (wanted.isEmpty()) {
        *error = QStringLiteral("%1 holds %2 maps; choose one with --map NAME: %3")
                     .arg(name)
                     .arg(file.maps.size())
                     .arg(file.names().join(QStringLiteral(", ")));
        return false;
    }
    *map = file.find(wanted);
    if (!*map) {
        *error = QStringLiteral("%1 holds no map named '%2'; it holds: %3")
                     .arg(name, wanted, file.names().join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

// Fails, naming what, when a reading lost something.
bool checkClean(const QString &what, const GradientSource &source, bool hsv, QString *error)
{
    // The same reading is judged by colour model, so hsv must be the model that the source will be
    // used in. Each problem goes on its own indented line under the heading.
    const QStringList problems = readingProblems(source.reading, hsv);
    if (problems.isEmpty())
        return true;
    *error = QStringLiteral("%1 does not read clean:\n  %2")
                 .arg(what, problems.join(QStringLiteral("\n  ")));
    return false;
}

} // namespace

namespace {

// Does the work of loadFile and may throw std::bad_alloc, which loadFile catches. A file without a
// colour-map format goes to readGradientSource; a colour map is read, chosen, checked for its
// range and fitted. *loaded is assigned only on success.
bool loadFileContents(const QString &path, const OpenRequest &request, LoadedFile *loaded,
                      QString *error)
{
    std::optional<ColorMapFormat> format;
    // Success with an empty format means that the file is not a colour map; false means that the
    // format could not be settled, and *error is passed on.
    if (!colorMapFormatFor(path, request.formatName, &format, error))
        return false;
    const PipeReading pipes = request.readPipes ? PipeReading::Read : PipeReading::Refuse;
    if (!format) {
        GradientSource source;
        if (!readGradientSource(path, &source, error, pipes, request.range))
            return false;
        *loaded = LoadedFile {std::move(source), false, QString(), std::nullopt};
        return true;
    }
    const ColorMapFile file = readColorMapFile(path, *format, pipes);
    if (!file.ok()) {
        *error = file.error;
        return false;
    }
    // chooseMap may point this into file.maps, so file has to stay alive until the map has been
    // fitted and copied into *loaded.
    const ColorMap *map = nullptr;
    if (!chooseMap(file, path, request, &map, error))
        return false;
    // Before the fit, which samples the map over its range.
    const QString problem = colorMapRangeProblem(*map);
    // The bracketed addition appears only when the request gave an end of the range, to tell the
    // user why that did not help.
    if (!problem.isEmpty()) {
        *error = QStringLiteral("Could not open %1: %2%3.")
                     .arg(QDir::toNativeSeparators(path), problem,
                          request.range.lower || request.range.upper ? QStringLiteral(
                              " (the map's colours are placed by its own range, "
                              "which no range given in its place can stand in for)")
                                                                     : QString());
        return false;
    }
    const ColorMapImport imported = importColorMap(*map, path, request.hsv, request.fit);
    QStringList status(imported.status);
    // The file's notes follow the fit's report, and the join with spaces makes one line of status
    // of them.
    status.append(file.notes);
    *loaded = LoadedFile {imported.source, true, status.join(QLatin1Char(' ')),
                          map->carried ? std::nullopt : std::optional<ColorMap>(*map)};
    return true;
}

} // namespace

// Turns running out of memory in loadFileContents into an ordinary failure with a message. Other
// exceptions pass through to the caller.
bool loadFile(const QString &path, const OpenRequest &request, LoadedFile *loaded, QString *error)
{
    try {
        return loadFileContents(path, request, loaded, error);
    } catch (const std::bad_alloc &) {
        *error = QStringLiteral("Could not open %1: the memory cannot hold it.")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
}

// loadText puts this list into its messages, so a form added to or taken from loadText has to be
// changed here too.
QString pasteForms()
{
    return QStringLiteral(
               "%1, a colour list (#rgb, #rrggbb, "
               "#rrggbbaa, rgb(), rgba() or CSS colour names, separated by commas, spaces or new "
               "lines), "
               "a CSS linear-gradient(), the text of a colour map (a GMT .cpt table, a GIMP .ggr "
               "gradient, ParaView JSON presets, an SVG linearGradient, a CSV table of r,g,b) or a "
               "designer document (JSON)")
        .arg(gradientTextForm());
}

namespace {

// The colour-map formats that a text may be, by its first characters; binary formats never.
std::vector<ColorMapFormat> textFormatsFor(const QString &trimmed)
{
    // The first character decides only because the caller has trimmed the text; a leading blank
    // would send JSON to the table formats below.
    if (trimmed.startsWith(QLatin1Char('{')) || trimmed.startsWith(QLatin1Char('[')))
        return {ColorMapFormat::ParaView};
    if (trimmed.startsWith(QLatin1Char('<')))
        return {ColorMapFormat::Svg};
    if (trimmed.startsWith(QStringLiteral("GIMP Gradient")))
        return {ColorMapFormat::Ggr};
    // No opening mark tells these two apart, so both are returned, and loadText takes the first
    // that reads and holds a map.
    return {ColorMapFormat::Cpt, ColorMapFormat::Csv};
}

// Stands in for a file path when pasted text is read and fitted. The function fitted compares map
// names with it to spot a default name, so the reader must be given this same string.
const QString pastedName = QStringLiteral("the clipboard");

// The shared last step of loadText for colour lists and colour maps: names the map if it has no
// name of its own, fits it and fills *result.
void fitted(const ColorMap &opened, const QString &form, bool hsv, const MapFit &fit,
            LoadedText *result)
{
    // A copy, because the name may change. The new name leaves out the form's first word and
    // anything from " (" on: "a colour map (X)" becomes "Pasted colour map", and "a CSS gradient"
    // becomes "Pasted CSS gradient".
    ColorMap map = opened;
    // A format without names names its map after the file, here the clipboard.
    if (map.name.isEmpty() || map.name == pastedName)
        map.name = QStringLiteral("Pasted %1")
                       .arg(form.section(QLatin1Char(' '), 1).section(QStringLiteral(" ("), 0, 0));
    const ColorMapImport imported = importColorMap(map, pastedName, hsv, fit);
    result->loaded = LoadedFile {imported.source, true, imported.status,
                                 map.carried ? std::nullopt : std::optional<ColorMap>(map)};
    result->form = form;
}

} // namespace

// Tries the forms in a fixed order and takes the first that fits: document, colour list or CSS,
// clean gradient text, colour-map formats, and last a gradient text that reads only in part.
// Moving a step changes what an ambiguous text is taken for. *result is written only when true is
// returned.
bool loadText(const QString &text, bool hsv, const MapFit &fit, LoadedText *result, QString *error)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        *error = QStringLiteral("The clipboard holds no text. Paste takes %1.").arg(pasteForms());
        return false;
    }
    const QByteArray data = trimmed.toUtf8();
    if (trimmed.startsWith(QLatin1Char('{'))) {
        GradientSource source;
        QString reason;
        // Text that parses but is no document is not taken here; it goes on to the later forms,
        // among them ParaView JSON, which may also begin with a brace.
        if (parseGradientSource(data, &source, &reason) && source.isDocument) {
            result->loaded = LoadedFile {source, false, QString(), std::nullopt};
            result->form = QStringLiteral("a designer document");
            return true;
        }
        // A document of this format that cannot be taken says why, rather than being tried as
        // the texts of other forms.
        const QJsonDocument json = QJsonDocument::fromJson(data);
        // Text that is not a JSON object gives an empty object here, whose missing format reads as
        // an empty string, so broken JSON needs no check of its own.
        if (!reason.isEmpty()
            && json.object().value(QLatin1String("format")).toString()
                == QLatin1String(documentFormatName)) {
            *error = QStringLiteral("The clipboard holds a designer document that cannot be "
                                    "pasted: %1.")
                         .arg(reason);
            return false;
        }
    }
    // Kept beyond this step, because its error may be added to the final message.
    const ColorTextReading colors = readColorText(trimmed);
    if (colors.ok()) {
        // Only chooses the wording of the form; the colours have already been read. Lower case is
        // used because CSS function names may be written in either case.
        const bool css = trimmed.toLower().contains(QStringLiteral("linear-gradient("));
        fitted(*colors.map,
               css ? QStringLiteral("a CSS gradient") : QStringLiteral("a colour list"), hsv, fit,
               result);
        return true;
    }
    // Read once and used twice: here only when it is clean, and after the colour-map formats even
    // when parts of it were dropped.
    const GradientSource gradientText = gradientTextSource(trimmed);
    // A clean reading is not enough, since a text can read without problems and still hold no
    // gradient.
    if (gradientText.reading.isClean() && !holdsNoGradient(gradientText)) {
        result->loaded = LoadedFile {gradientText, false, QString(), std::nullopt};
        result->form = QStringLiteral("a gradient text");
        return true;
    }
    // A format that does not read is passed over without a message, as the text may be of the next
    // one.
    for (const ColorMapFormat format : textFormatsFor(trimmed)) {
        const ColorMapFile file = readColorMaps(data, format, pastedName);
        if (!file.ok() || file.maps.empty())
            continue;
        QString title;
        for (const ColorMapFormatInfo &info : colorMapFormats()) {
            if (info.format == format)
                title = info.title;
        }
        const ColorMap &map = file.maps.front();
        const QString problem = colorMapRangeProblem(map);
        // Once a format has read the text, a bad range ends the paste; the next format is not
        // tried. The check comes before fitted, because the fit samples the map over that range.
        if (!problem.isEmpty()) {
            *error = QStringLiteral("The clipboard holds a colour map (%1) whose range cannot be "
                                    "used: %2.")
                         .arg(title, problem);
            return false;
        }
        fitted(map, QStringLiteral("a colour map (%1)").arg(title), hsv, fit, result);
        // Has to follow fitted, which assigns the whole of result->loaded and would wipe out an
        // earlier addition to the status.
        if (file.maps.size() > 1)
            result->loaded.status += QStringLiteral(" The text holds %1 maps; the first was taken.")
                                         .arg(file.maps.size());
        return true;
    }
    // The last resort: part of the text is a gradient, and the problems stay in its reading for
    // the caller to show.
    if (!holdsNoGradient(gradientText)) {
        result->loaded = LoadedFile {gradientText, false, QString(), std::nullopt};
        result->form = QStringLiteral("a gradient text");
        return true;
    }
    *error = QStringLiteral("The clipboard holds none of the texts that Paste takes: %1.")
                 .arg(pasteForms());
    // The reason why the colours did not read is added only when the text looks like an attempt at
    // colours, such as one beginning with "#"; for other texts it would be beside the point.
    const QString lower = trimmed.toLower();
    if (lower.startsWith(QLatin1Char('#')) || lower.startsWith(QStringLiteral("rgb"))
        || lower.contains(QStringLiteral("linear-gradient(")))
        *error += QLatin1Char(' ') + colors.error;
    return false;
}

// Gathers everything in a local EditorStart and moves it to *start at the very end, so a failure
// at any step leaves *start as it was. The data is read first, then the source, and then the range
// that results from both is checked.
bool loadStart(const EditorOptions &options, EditorStart *start, QString *error)
{
    EditorStart read;
    read.options = options;
    // The data first: its range stands in for --min and --max where they are not given, over a
    // document's own range as they do.
    if (!options.dataFile.isEmpty()) {
        auto data = std::make_shared<DataSet>();
        if (!readDataFile(options.dataFile, options.dataRequest, data.get(), error))
            return false;
        // The tests look at options, which holds what the command line gave, while the results go
        // to read.options.
        if (!options.hasLower) {
            read.options.lower = dataRangeEnd(data->min);
            read.options.hasLower = true;
        }
        if (!options.hasUpper) {
            const double upper = dataRangeEnd(data->max);
            // Keeps the range from being empty or reversed: if both ends of the data come out as 5
            // the range is 5 to 6, and with --min 10 over data that ends at 7 it is 10 to 11.
            read.options.upper = upper > read.options.lower ? upper : read.options.lower + 1;
            read.options.hasUpper = true;
        }
        read.data = std::move(data);
    }
    // The options with the data's range filled in; options itself still tells which ends were
    // given by hand. This refers into read, so it must not be used after read is moved from.
    const EditorOptions &ranged = read.options;
    if (options.hasGradientText) {
        read.hasSource = true;
        read.source = gradientTextSource(options.gradientText);
        if (!checkClean(QStringLiteral("'%1' names no file, and as a gradient text it")
                            .arg(options.gradientText),
                        read.source, options.hsv, error))
            return false;
    } else if (!options.openFile.isEmpty()) {
        // No chooseMap is set, so a file of many maps without a map name is refused with a message
        // that lists the names.
        OpenRequest request;
        request.formatName = options.formatName;
        request.mapName = options.mapName;
        request.hsv = options.hsv;
        request.fit = options.mapFit;
        request.readPipes = true;
        if (ranged.hasLower)
            request.range.lower = ranged.lower;
        if (ranged.hasUpper)
            request.range.upper = ranged.upper;
        LoadedFile loaded;
        if (!loadFile(options.openFile, request, &loaded, error))
            return false;
        // Refers into loaded, so it is not to be used once loaded.source has been moved from
        // below.
        const GradientSource &source = loaded.source;
        const QString name = QDir::toNativeSeparators(options.openFile);
        // A document is judged in its own colour model, anything else in the model that the
        // options ask for.
        const bool hsv = source.isDocument ? source.document.gradient.isHsv : options.hsv;
        if (!checkClean(name, source, hsv, error))
            return false;
        // A colour map is fitted in the model that --hsv asks for.
        if (source.isDocument && options.hsv && !loaded.fitted) {
            *error = QStringLiteral("%1 is a document with its own colour model; leave out --hsv")
                         .arg(name);
            return false;
        }
        read.hasSource = true;
        read.source = std::move(loaded.source);
        read.filePath = options.openFile;
        read.status = loaded.status;
        read.fittedMap = std::move(loaded.fittedMap);
        // A note of the source replaces the status. It is taken from read.source, as loaded.source
        // has been moved from by now.
        if (!read.source.note.isEmpty())
            read.status = QStringLiteral("%1: %2.").arg(name, read.source.note);
    }
    // The range that configureEditor gives the editor: --min and --max (or the data's range) over
    // a document's own.
    const bool document = read.hasSource && read.source.isDocument;
    // Each end is settled by itself: --min 2 over a document of 0 to 10 gives 2 to 10. Without a
    // document the options' values count even when they were not given. The choice must match the
    // one in configureEditor, or the range checked is not the range used.
    const double lower = ranged.hasLower || !document ? ranged.lower : read.source.document.lower;
    const double upper = ranged.hasUpper || !document ? ranged.upper : read.source.document.upper;
    const QString problem = rangeProblem(lower, upper);
    if (!problem.isEmpty()) {
        // Where the ends came from: --min and --max, the data, the file.
        const QString data = QStringLiteral("the range of the data in %1")
                                 .arg(QDir::toNativeSeparators(options.dataFile));
        const QString file = QDir::toNativeSeparators(read.filePath);
        // Names the origin of each end, so that the message points at what to change: with --min
        // given and the upper end from a document, it begins with "--min and" and the file's name.
        // Equal origins are named once.
        const QString lowerFrom = options.hasLower ? QStringLiteral("--min")
            : read.data                            ? data
                                                   : file;
        const QString upperFrom = options.hasUpper ? QStringLiteral("--max")
            : read.data                            ? data
                                                   : file;
        *error = QStringLiteral("%1: %2").arg(
            options.hasLower && options.hasUpper ? QStringLiteral("--min, --max")
                : lowerFrom == upperFrom         ? lowerFrom
                                         : QStringLiteral("%1 and %2").arg(lowerFrom, upperFrom),
            problem);
        return false;
    }
    *start = std::move(read);
    return true;
}

void applyDocument(GradientEditor *editor, const GradientDocument &document)
{
    editor->setGradient(document.gradient);
    editor->setHasAlpha(document.alphaShown);
    editor->setBounds(document.lower, document.upper);
}

GradientDocument editorDocument(const GradientEditor *editor, const QString &name)
{
    return GradientDocument {editor->currentGradient(), editor->lowerBound(), editor->upperBound(),
                             editor->alphaShown(), name};
}

void applySource(GradientEditor *editor, const GradientSource &source)
{
    // A bare text brings no range or alpha setting, so those of the editor stay. The editor's
    // current gradient is passed in for the curves to be put into.
    if (source.isDocument)
        applyDocument(editor, source.document);
    else
        editor->setGradient(sourceGradient(source, editor->currentGradient()));
}

// The order of the steps matters: the colour model before the source, the given range and alpha
// after the source, and the histogram last.
void configureEditor(GradientEditor *editor, const EditorStart &start)
{
    const EditorOptions &options = start.options;
    // The ends of a map hold their colours: every curve keeps its nodes at 0 and 1.
    editor->setPinnedEnds(true);
    editor->setBounds(options.lower, options.upper);
    // The source is put in after the colour model has been chosen, so that an HSV text lands in
    // an HSV gradient.
    if (const GradientPreset *preset = findPreset(options.preset))
        applyPreset(editor, *preset);
    else if (options.hsv)
        editor->newHsv();
    // --alpha can turn alpha on but not off: the result is true when either the option or the
    // document asks for it.
    bool alpha = options.alpha;
    if (start.hasSource) {
        applySource(editor, start.source);
        if (start.source.isDocument) {
            const GradientDocument &document = start.source.document;
            // applySource has just set the document's own range, so the ends given are put back
            // over it: a document of 0 to 10 with an upper end of 5 opens as 0 to 5.
            editor->setBounds(options.hasLower ? options.lower : document.lower,
                              options.hasUpper ? options.upper : document.upper);
            alpha = alpha || document.alphaShown;
        }
    }
    editor->setHasAlpha(alpha);
    // Comes after the last setBounds, because the bins are counted over the bounds that the editor
    // has at this call.
    showDataHistogram(editor, start.data.get());
}

void showDataHistogram(GradientEditor *editor, const DataSet *data)
{
    if (!data) {
        editor->clearHistogram();
        return;
    }
    editor->setHistogram(
        dataHistogram(*data, editor->lowerBound(), editor->upperBound(), dataHistogramBins));
}

QString startName(const EditorStart &start)
{
    return start.hasSource && start.source.isDocument ? start.source.document.name : QString();
}
