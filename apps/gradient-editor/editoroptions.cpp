// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "editoroptions.h"

#include "colormapfiles.h"
#include "gradientfile.h"
#include "presets.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// Turns the command line into EditorOptions, or into an error text for the first thing that does
// not fit. parseEditorOptions() describes the options to a QCommandLineParser and then runs the
// parse functions in a fixed order on one options object, because later ones read what earlier
// ones stored there, such as the clicks, the format name and the analyze flag. On failure the
// object may be partly filled, so it is of use only after true. argumentEncodingProblem() stands
// apart: it works on the raw bytes of one argument and explains why they cannot serve as a file
// name.
bool parseBound(const QString &name, const QString &text, double *value, QString *error)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        *error = QStringLiteral("--%1: '%2' is not a finite number").arg(name, text);
        return false;
    }
    *value = v;
    return true;
}

// Reads "X,Y" or "X,Y,BUTTON" with spaces allowed around each part: "10, 20,right" gives the point
// (10, 20) and the right button. Button names are matched in lower case only.
bool parseClick(const QString &text, EditorClick *click, QString *error)
{
    const QStringList parts = text.split(QLatin1Char(','));
    bool okX = false;
    bool okY = false;
    // With any other number of parts both flags stay false, so the one check below reports a wrong
    // count and a bad number alike.
    if (parts.size() == 2 || parts.size() == 3) {
        click->pos = QPoint(parts.at(0).trimmed().toInt(&okX), parts.at(1).trimmed().toInt(&okY));
    }
    if (!okX || !okY) {
        *error = QStringLiteral("--click: '%1' is not X,Y or X,Y,BUTTON").arg(text);
        return false;
    }
    // Only a missing third part means left. A part that is there but empty, as in "10,20,", fails
    // below as an unknown button.
    const QString button = parts.size() == 3 ? parts.at(2).trimmed() : QStringLiteral("left");
    if (button == QLatin1String("left")) {
        click->button = Qt::LeftButton;
    } else if (button == QLatin1String("right")) {
        click->button = Qt::RightButton;
    } else if (button == QLatin1String("middle")) {
        click->button = Qt::MiddleButton;
    } else {
        *error = QStringLiteral("--click: unknown button '%1' (left, right or middle)").arg(button);
        return false;
    }
    return true;
}

// Accepts 1 and max themselves. *value is written only on success, so a caller's default survives
// a refused text.
bool parseCount(const QString &name, const QString &text, int max, int *value, QString *error)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 1 || v > max) {
        *error = QStringLiteral("--%1: '%2' is not a whole number from 1 to %3")
                     .arg(name, text)
                     .arg(max);
        return false;
    }
    *value = v;
    return true;
}

bool parseSeverity(const QString &text, double *value, QString *error)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!ok || !(v >= 0 && v <= 1)) {
        *error = QStringLiteral("--cvd-severity: '%1' is not a number from 0 to 1").arg(text);
        return false;
    }
    *value = v;
    return true;
}

// The options and their help texts.
void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Interactive colour gradient editor and colour-map designer. Every gradient "
                       "change of the gradient, whatever made it, prints the editor's gradient "
                       "text as one line on standard output. With --export-lut or --save-as it "
                       "writes a file instead and opens no window; with --analyze it prints the "
                       "map's perceptual analysis as one JSON object."));
    // With this and the version option, process() prints the text and ends the program itself, so
    // the parse functions do not run for --help or --version.
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("gradient"),
        QStringLiteral("A file to open (%1) when it names one, else the initial gradient "
                       "text: curve texts joined by '#', e.g. '0;0;1;1#0;0;1;1#0;0;1;1'.")
            .arg(acceptedFileTypes()),
        QStringLiteral("[file|gradient]"));

    const QCommandLineOption minOption(QStringLiteral("min"),
                                       QStringLiteral("Lower end of the value range (default 0)."),
                                       QStringLiteral("value"));
    const QCommandLineOption maxOption(QStringLiteral("max"),
                                       QStringLiteral("Upper end of the value range (default 1)."),
                                       QStringLiteral("value"));
    const QCommandLineOption alphaOption(QStringLiteral("alpha"),
                                         QStringLiteral("Show and edit the alpha channel."));
    const QCommandLineOption hsvOption(
        QStringLiteral("hsv"),
        QStringLiteral("Start in HSV mode (the gradient text is read as hue, saturation, value)."));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        QStringLiteral("Render the window into a PNG file and exit. Without a display this uses "
                       "the offscreen platform."),
        QStringLiteral("file.png"));
    const QCommandLineOption clickOption(
        QStringLiteral("click"),
        QStringLiteral("Click the editor at X,Y (editor coordinates) once the window is shown; "
                       "BUTTON is left (default), right or middle. May be repeated."),
        QStringLiteral("X,Y[,BUTTON]"));
    const QCommandLineOption presetOption(
        QStringLiteral("preset"),
        QStringLiteral("Start with a built-in gradient (%1) in its own colour model, in place of "
                       "a gradient text.")
            .arg(presetNames()),
        QStringLiteral("name"));
    const QCommandLineOption exportOption(
        QStringLiteral("export-lut"),
        QStringLiteral("Write the gradient's look-up table to the file and exit, without opening "
                       "the window: a PNG strip for a name ending in .png, CSV lines "
                       "'index,r,g,b,a' for .csv. With --alpha the table carries the alpha "
                       "curve, else every entry is opaque."),
        QStringLiteral("file"));
    // The text names %1 twice; a single arg() call fills both places with the same limit.
    const QCommandLineOption entriesOption(
        QStringLiteral("entries"),
        QStringLiteral("Entries of the look-up table, 1 to %1, of the analysis, and of an opened "
                       "colour map that the curves are fitted to, 2 to %1 (default 256).")
            .arg(maxLutEntries),
        QStringLiteral("n"));
    const QCommandLineOption toleranceOption(
        QStringLiteral("tolerance"),
        QStringLiteral("The largest difference allowed between an opened colour map and the "
                       "curves fitted to it, in steps of 1/255, %1 to %2 (default 1: within one "
                       "step at --entries entries).")
            .arg(MapFit::minSteps)
            .arg(MapFit::maxSteps),
        QStringLiteral("steps"));
    const QCommandLineOption analyzeOption(
        QStringLiteral("analyze"),
        QStringLiteral("Print the perceptual analysis of the gradient's colour table (lightness, "
                       "CAM02-UCS, CIEDE2000 steps, colour-vision deficiencies, dead zones) as "
                       "one JSON object and exit, without opening the window."));
    const QCommandLineOption severityOption(
        QStringLiteral("cvd-severity"),
        QStringLiteral("Severity of the simulated colour-vision deficiencies of --analyze, 0 "
                       "(normal vision) to 1 (dichromacy, the default)."),
        QStringLiteral("s"));
    const QCommandLineOption heightOption(
        QStringLiteral("lut-height"),
        QStringLiteral("Rows of the PNG strip, 1 to %1 (default 1; 32 makes a strip to look at).")
            .arg(maxLutRows),
        QStringLiteral("rows"));
    const QCommandLineOption openOption(
        QStringLiteral("open"),
        QStringLiteral("Open the file: a .gradient document (colour model, range, alpha setting "
                       "and curves), a gradient text file (curves only) or a colour map; the "
                       "extensions read: %1.")
            .arg(acceptedFileTypes()),
        QStringLiteral("file"));
    const QCommandLineOption saveAsOption(
        QStringLiteral("save-as"),
        QStringLiteral("Write the gradient to the file and exit, without opening the window: a "
                       ".gradient document, or a gradient text of all four curves for .txt (a "
                       "name without an extension gets .gradient)."),
        QStringLiteral("file"));
    const QCommandLineOption formatOption(
        QStringLiteral("format"),
        QStringLiteral("The colour-map format of the files of --open and --save-as where their "
                       "extension does not tell: %1. A colour map opens as the curves fitted to "
                       "it (in HSV with --hsv), within --tolerance of it at --entries entries.")
            .arg(colorMapFormatHelp()),
        QStringLiteral("name"));
    const QCommandLineOption mapOption(
        QStringLiteral("map"),
        QStringLiteral("The map to open from a colour-map file that holds many (a preset's or "
                       "gradient's name)."),
        QStringLiteral("name"));
    const QCommandLineOption dataOption(
        QStringLiteral("data"),
        QStringLiteral("Data to design the map for: its histogram behind the curves, its range "
                       "(unless --min or --max), its share in each dead zone of the analysis "
                       "(--analyze too), and for two-dimensional data a preview through the map. "
                       "A NumPy .npy file (float32 or float64), a text file of columns "
                       "(.csv, .tsv, .txt, .dat) or raw little-endian float32 or float64 values."),
        QStringLiteral("file"));
    const QCommandLineOption dataTypeOption(
        QStringLiteral("data-type"),
        QStringLiteral("The type of raw data: float32 or float64 (default: told by the size)."),
        QStringLiteral("type"));
    const QCommandLineOption dataColumnOption(
        QStringLiteral("data-column"),
        QStringLiteral("The column of a text data file, 1 the first (default: the first numeric "
                       "one)."),
        QStringLiteral("n"));
    // Declared with one value although the help shows two: joinDataShape() has turned "W H" into
    // "WxH" before the parser sees the arguments.
    const QCommandLineOption dataShapeOption(
        QStringLiteral("data-shape"),
        QStringLiteral("The width and height of raw two-dimensional data: --data-shape W H (or "
                       "WxH)."),
        QStringLiteral("w h"));
    // The option objects end with this function; the parse functions look options up by name, so a
    // name changed here must be changed there as well. No option is given a default value, hence
    // value() is an empty string for one that is not set, and the defaults are those that
    // EditorOptions holds.
    parser.addOptions({dataOption, dataTypeOption, dataColumnOption, dataShapeOption});
    parser.addOptions({minOption, maxOption, alphaOption, hsvOption, presetOption, openOption,
                       screenshotOption, clickOption, exportOption, entriesOption, heightOption,
                       saveAsOption, analyzeOption, severityOption, formatOption, mapOption,
                       toleranceOption});
}

// The gradient to start with: a file (--open, or an argument that names one), a gradient text or a
// preset, and the colour model. Nothing is read here: the file's format is told by its name (or
// --format), and whether an argument names a file by whether one exists.
bool parseStart(const QCommandLineParser &parser, EditorOptions *options, QString *error)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        *error = QStringLiteral("expected at most one gradient text, got %1 arguments")
                     .arg(positional.size());
        return false;
    }
    // Stored first because parseSetup() later refuses --hsv together with --preset.
    options->hsv = parser.isSet(QStringLiteral("hsv"));
    if (parser.isSet(QStringLiteral("open"))) {
        if (!positional.isEmpty()) {
            *error = QStringLiteral("--open names the file to start with; leave out the argument "
                                    "'%1'")
                         .arg(positional.first());
            return false;
        }
        options->openFile = parser.value(QStringLiteral("open"));
        if (options->openFile.isEmpty()) {
            *error = QStringLiteral("--open: the file name is empty");
            return false;
        }
    } else if (!positional.isEmpty() && QFileInfo::exists(positional.first())) {
        // An existing path wins over gradient text, even if the argument could be read as both.
        // From here on it is treated just like a file given with --open.
        options->openFile = positional.first();
    } else if (!positional.isEmpty()) {
        // Whatever names nothing on disk counts as gradient text, a mistyped file name included;
        // the text itself is not checked here.
        options->hasGradientText = true;
        options->gradientText = positional.first();
    }
    // Kept in the options, since parseSaveAs() applies the same format name to the file it writes.
    options->formatName = parser.value(QStringLiteral("format"));
    options->mapName = parser.value(QStringLiteral("map"));
    // Stays empty when there is no file to open or when the file is not taken for a colour map, so
    // the --map check below covers both cases with one test.
    std::optional<VorlaQtGui::ColorMapFormat> mapFormat;
    if (!options->openFile.isEmpty()
        && !colorMapFormatFor(options->openFile, options->formatName, &mapFormat, error))
        return false;
    if (parser.isSet(QStringLiteral("map")) && !mapFormat) {
        *error = QStringLiteral("--map picks a map from a colour-map file given with --open");
        return false;
    }
    // Only the clash with a file is caught here; the clash of --preset with a gradient text is
    // caught in parseSetup().
    if (!options->openFile.isEmpty() && parser.isSet(QStringLiteral("preset"))) {
        *error = QStringLiteral("--preset replaces the file's gradient; give one of them");
        return false;
    }
    return true;
}

// The range, the alpha setting, the screenshot, the clicks and the preset.
bool parseSetup(const QCommandLineParser &parser, EditorOptions *options, QString *error)
{
    const QString min = QStringLiteral("min");
    const QString max = QStringLiteral("max");
    // parseBound() runs only for an option that was given, so an end that is left out keeps the
    // value already in options.
    if (parser.isSet(min) && !parseBound(min, parser.value(min), &options->lower, error))
        return false;
    if (parser.isSet(max) && !parseBound(max, parser.value(max), &options->upper, error))
        return false;
    // Whether an end was given is kept apart from its value, because an explicit "--min 0" could
    // not be told from the default 0 otherwise. By the help of --data, a given end takes
    // precedence over the range of the data.
    options->hasLower = parser.isSet(min);
    options->hasUpper = parser.isSet(max);
    options->alpha = parser.isSet(QStringLiteral("alpha"));
    options->screenshotFile = parser.value(QStringLiteral("screenshot"));
    // value() is empty both for an absent option and for an empty name, so isSet() is needed to
    // tell the error from the normal case.
    if (parser.isSet(QStringLiteral("screenshot")) && options->screenshotFile.isEmpty()) {
        *error = QStringLiteral("--screenshot: the file name is empty");
        return false;
    }
    // values() returns the repeated options in the order of the command line, and the list of
    // clicks keeps that order. The first bad one ends the parsing.
    const QStringList clicks = parser.values(QStringLiteral("click"));
    for (const QString &text : clicks) {
        EditorClick click;
        if (!parseClick(text, &click, error))
            return false;
        options->clicks.append(click);
    }
    options->preset = parser.value(QStringLiteral("preset"));
    if (parser.isSet(QStringLiteral("preset"))) {
        if (!findPreset(options->preset)) {
            *error = QStringLiteral("--preset: unknown preset '%1' (%2)")
                         .arg(options->preset, presetNames());
            return false;
        }
        // hasGradientText and hsv were set by parseStart(), which therefore has to run before this
        // function.
        if (options->hasGradientText) {
            *error = QStringLiteral("--preset replaces the gradient text; give one of them");
            return false;
        }
        if (options->hsv) {
            *error = QStringLiteral("--preset brings its own colour model; leave out --hsv");
            return false;
        }
    }
    return true;
}

// --save-as: the file's name and format.
bool parseSaveAs(const QCommandLineParser &parser, EditorOptions *options, QString *error)
{
    const QString saveAs = QStringLiteral("save-as");
    if (!parser.isSet(saveAs))
        return true;
    // Set when the name or --format tells a colour map. It then decides twice: the name is kept as
    // it was typed, and the check for a document format is skipped. Otherwise withDocumentSuffix()
    // may complete the name, as the help says of a name without an extension.
    std::optional<VorlaQtGui::ColorMapFormat> saveFormat;
    if (!colorMapFormatFor(parser.value(saveAs), options->formatName, &saveFormat, error))
        return false;
    options->saveAsFile
        = saveFormat ? parser.value(saveAs) : withDocumentSuffix(parser.value(saveAs));
    DocumentFormat format;
    if (options->saveAsFile.isEmpty()) {
        *error = QStringLiteral("--save-as: the file name is empty");
        return false;
    }
    // Only the success of the call matters here: format is not used afterwards, and the text that
    // the call may leave in *error is replaced by one that names the option and the accepted
    // endings.
    if (!saveFormat && !documentFormatForPath(options->saveAsFile, &format, error)) {
        *error = QStringLiteral("--save-as: Cannot tell the format of %1: the name must end in %2")
                     .arg(QDir::toNativeSeparators(options->saveAsFile), acceptedFileTypes());
        return false;
    }
    // Relies on parseSetup() having collected the clicks already; run earlier, this would find an
    // empty list and let --click pass.
    if (parser.isSet(QStringLiteral("screenshot")) || !options->clicks.isEmpty()) {
        *error = QStringLiteral("--save-as writes the file without opening the window; it "
                                "does not go with --screenshot or --click");
        return false;
    }
    return true;
}

// --analyze, its entries and the severity of the simulated deficiencies (which need it).
bool parseAnalysis(const QCommandLineParser &parser, EditorOptions *options, QString *error)
{
    const QString severity = QStringLiteral("cvd-severity");
    const QString entries = QStringLiteral("entries");
    // options->analyze is set by parseEditorOptions() just before this call. Without --analyze
    // only a stray --cvd-severity is an error here; --entries is left to parseMapFit() and
    // parseExport(), which have their own uses for it.
    if (!options->analyze) {
        if (!parser.isSet(severity))
            return true;
        *error = QStringLiteral("--cvd-severity needs --analyze");
        return false;
    }
    if (parser.isSet(QStringLiteral("export-lut")) || parser.isSet(QStringLiteral("save-as"))
        || parser.isSet(QStringLiteral("screenshot")) || !options->clicks.isEmpty()) {
        *error = QStringLiteral("--analyze prints the analysis without opening the window; it "
                                "does not go with --export-lut, --save-as, --screenshot or "
                                "--click");
        return false;
    }
    // parseExport() has the same check, but it is not run with --analyze, so the option has to be
    // refused here.
    if (parser.isSet(QStringLiteral("lut-height"))) {
        *error = QStringLiteral("--lut-height needs --export-lut");
        return false;
    }
    if (parser.isSet(entries)) {
        // parseCount() lets 1 through, as a look-up table may have a single entry. The analysis
        // needs two, so "--entries 1" passes this call and is refused by the test after it with a
        // message of its own.
        if (!parseCount(entries, parser.value(entries), maxLutEntries, &options->analysisEntries,
                        error))
            return false;
        if (options->analysisEntries < 2) {
            *error = QStringLiteral("--entries: the analysis needs at least 2 entries");
            return false;
        }
    }
    // True when no severity was given, which leaves cvdSeverity as it was; otherwise the outcome
    // of reading it, with *error set by parseSeverity().
    return !parser.isSet(severity)
        || parseSeverity(parser.value(severity), &options->cvdSeverity, error);
}

// --tolerance and --entries for the fit of an opened colour map; --entries also counts for
// --export-lut and --analyze, and needs one of the three.
bool parseMapFit(const QCommandLineParser &parser, EditorOptions *options, QString *error)
{
    const QString tolerance = QStringLiteral("tolerance");
    const QString entries = QStringLiteral("entries");
    const bool opens = !options->openFile.isEmpty();
    if (parser.isSet(tolerance) && !opens) {
        *error = QStringLiteral("--tolerance needs a colour-map file to open");
        return false;
    }
    // --entries has three possible uses, and it is an error only if none of them is present. A new
    // use of the option has to be added to this condition.
    if (parser.isSet(entries) && !opens && !options->analyze
        && !parser.isSet(QStringLiteral("export-lut"))) {
        *error = QStringLiteral(
            "--entries needs --export-lut, --analyze or a colour-map file to open");
        return false;
    }
    if (parser.isSet(tolerance)) {
        bool ok = false;
        const QString text = parser.value(tolerance);
        const double steps = text.toDouble(&ok);
        // The negated form refuses NaN along with values outside the limits; both limits
        // themselves are accepted.
        if (!ok || !(steps >= MapFit::minSteps && steps <= MapFit::maxSteps)) {
            *error = QStringLiteral("--tolerance: '%1' is not a number of steps from %2 to %3")
                         .arg(text)
                         .arg(MapFit::minSteps)
                         .arg(MapFit::maxSteps);
            return false;
        }
        // The option counts steps of 1/255 while the fit takes a fraction of the full scale: 1
        // step becomes about 0.0039 and 2 steps about 0.0078. steps is a double, so the division
        // keeps its fraction.
        options->mapFit.tolerance = steps / 255;
    }
    // The same text may be read more than once, into analysisEntries, mapFit.entries and
    // lutSize.entries, each time against the limits of that use. A number must therefore suit all
    // uses on the command line: one that is fine for the exported table alone can be refused once
    // a file is opened too.
    if (parser.isSet(entries) && opens) {
        bool ok = false;
        const QString text = parser.value(entries);
        const int n = text.toInt(&ok);
        if (!ok || n < MapFit::minEntries || n > MapFit::maxEntries) {
            *error = QStringLiteral("--entries: '%1' is not a whole number from %2 to %3 (the "
                                    "entries of the colour map that the curves are fitted to)")
                         .arg(text)
                         .arg(MapFit::minEntries)
                         .arg(MapFit::maxEntries);
            return false;
        }
        options->mapFit.entries = n;
    }
    return true;
}

// --export-lut and the size of the table.
bool parseExport(const QCommandLineParser &parser, EditorOptions *options, QString *error)
{
    const QString entries = QStringLiteral("entries");
    const QString height = QStringLiteral("lut-height");
    // Assigned before the check, so lutFile is empty when no export was asked for.
    options->lutFile = parser.value(QStringLiteral("export-lut"));
    if (!parser.isSet(QStringLiteral("export-lut"))) {
        // --entries without them counts for the fit of an opened colour map (parseMapFit).
        if (parser.isSet(height)) {
            *error = QStringLiteral("--lut-height needs --export-lut");
            return false;
        }
        return true;
    }
    if (options->lutFile.isEmpty()) {
        *error = QStringLiteral("--export-lut: the file name is empty");
        return false;
    }
    if (parser.isSet(QStringLiteral("screenshot")) || !options->clicks.isEmpty()) {
        *error = QStringLiteral("--export-lut writes the table without opening the window; it "
                                "does not go with --screenshot or --click");
        return false;
    }
    LutFormat format;
    QString formatError;
    // A separate string takes the reason so that the option's name can be put in front of it.
    if (!lutFormatForPath(options->lutFile, &format, &formatError)) {
        *error = QStringLiteral("--export-lut: ") + formatError;
        return false;
    }
    if (parser.isSet(entries)
        && !parseCount(entries, parser.value(entries), maxLutEntries, &options->lutSize.entries,
                       error))
        return false;
    if (parser.isSet(height)) {
        // Tested before the number is read, so for a CSV file the message is about the format even
        // if the row count is bad as well.
        if (format != LutFormat::Png) {
            *error = QStringLiteral("--lut-height applies to PNG strips only");
            return false;
        }
        if (!parseCount(height, parser.value(height), maxLutRows, &options->lutSize.rows, error))
            return false;
    }
    return true;
}

} // namespace

namespace {

// --data-shape W H as one value "WxH", for the parser takes one value per option.
QStringList joinDataShape(QStringList arguments)
{
    // Starts after the program's name. The bound i + 2 keeps both following arguments in reach,
    // and it is worked out anew in each round, as removeAt() shortens the list. For example
    // "--data-shape 640 480 a.raw" becomes "--data-shape 640x480 a.raw".
    for (int i = 1; i + 2 < arguments.size(); ++i) {
        // What follows "--" is positional, even if it looks like an option, and must stay as it
        // is.
        if (arguments.at(i) == QLatin1String("--")) {
            break;
        }
        bool ok = false;
        // Only ok is of interest: the two arguments are joined when the second is a whole number.
        // In "--data-shape 640x480 a.raw" it is a file name, so the form WxH passes unchanged.
        arguments.at(i + 2).toInt(&ok);
        if (arguments.at(i) == QLatin1String("--data-shape") && ok) {
            arguments[i + 1] += QLatin1Char('x') + arguments.at(i + 2);
            arguments.removeAt(i + 2);
        }
    }
    return arguments;
}

// Fills the data file's name and the request for reading it. The type, column and shape are
// checked for their form even without --data; whether they suit the file can only show when it is
// read.
bool parseData(const QCommandLineParser &parser, EditorOptions *options, QString *error)
{
    options->dataFile = parser.value(QStringLiteral("data"));
    if (parser.isSet(QStringLiteral("data")) && options->dataFile.isEmpty()) {
        *error = QStringLiteral("--data: the file name is empty");
        return false;
    }
    DataRequest &r = options->dataRequest;
    r.type = parser.value(QStringLiteral("data-type"));
    if (!r.type.isEmpty() && r.type != QLatin1String("float32")
        && r.type != QLatin1String("float64")) {
        *error = QStringLiteral("--data-type: '%1' is neither float32 nor float64").arg(r.type);
        return false;
    }
    // The default column 0 stands for the first numeric one, so it is kept by leaving the option
    // out; a typed 0 is refused.
    if (parser.isSet(QStringLiteral("data-column"))) {
        bool ok = false;
        r.column = parser.value(QStringLiteral("data-column")).toInt(&ok);
        if (!ok || r.column < 1) {
            *error = QStringLiteral("--data-column: '%1' is not a column number (1 is the first)")
                         .arg(parser.value(QStringLiteral("data-column")));
            return false;
        }
    }
    if (parser.isSet(QStringLiteral("data-shape"))) {
        const QStringList parts
            = parser.value(QStringLiteral("data-shape")).split(QLatin1Char('x'));
        bool okW = false;
        bool okH = false;
        // Unless the text splits into exactly two parts, neither number is read and both flags
        // stay false, so "640" and "640x480x3" end in the same error as "640xabc". The separator
        // is a lower-case x only.
        r.width = parts.size() == 2 ? parts.at(0).toInt(&okW) : 0;
        r.height = parts.size() == 2 ? parts.at(1).toInt(&okH) : 0;
        if (!okW || !okH || r.width < 1 || r.height < 1) {
            *error = QStringLiteral("--data-shape: '%1' is not a width and a height (W H)")
                         .arg(parser.value(QStringLiteral("data-shape")));
            return false;
        }
    }
    return true;
}

} // namespace

bool parseEditorOptions(const QStringList &arguments, EditorOptions *options, QString *error)
{
    QCommandLineParser parser;
    describeOptions(parser);
    // process() reports an unknown option or a missing value itself and ends the program, so a
    // false result of this function concerns values and combinations of known options.
    parser.process(joinDataShape(arguments));
    // The order matters: parseSetup() needs the gradient text and HSV flags from parseStart(), and
    // parseSaveAs() needs the format name from parseStart() and the clicks from parseSetup(). The
    // || stops at the first failure, so *error describes that one.
    if (!parseStart(parser, options, error) || !parseSetup(parser, options, error)
        || !parseSaveAs(parser, options, error) || !parseData(parser, options, error))
        return false;
    // Must be set before the next two calls, which both read it.
    options->analyze = parser.isSet(QStringLiteral("analyze"));
    if (!parseAnalysis(parser, options, error) || !parseMapFit(parser, options, error))
        return false;
    // With --analyze the export is skipped, parseAnalysis() having already refused --export-lut
    // and --lut-height. Without it parseExport() decides, and it also succeeds when no export is
    // asked for.
    return options->analyze || parseExport(parser, options, error);
}

namespace {

// The length of the well-formed UTF-8 sequence at data[i] (RFC 3629, section 4), or 0.
int utf8SequenceAt(const QByteArray &data, int i)
{
    // Past the end this gives 0, which is never a continuation byte, so a sequence cut off by the
    // end of the data is found malformed without a length check of its own.
    const auto byte = [&data](int k) { return k < data.size() ? uchar(data.at(k)) : 0u; };
    const uint lead = byte(i);
    const auto continuation
        = [&](int k, uint low, uint high) { return byte(k) >= low && byte(k) <= high; };
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out as leads: they could only begin a two-byte form of a character
    // that fits in one byte.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(i + 1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After 0xE0 a second byte below 0xA0 would be an overlong form, and after 0xED one above
        // 0x9F would be a surrogate (U+D800 to U+DFFF). The bytes E2 82 AC, the euro sign, pass
        // with the ordinary limits and give 3.
        const uint low = lead == 0xE0 ? 0xA0 : 0x80;
        const uint high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After 0xF0 a second byte below 0x90 would be an overlong form; after 0xF4 one above 0x8F
        // would lie beyond U+10FFFF, the last code point.
        const uint low = lead == 0xF0 ? 0x90 : 0x80;
        const uint high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2, 0x80, 0xBF)
                && continuation(i + 3, 0x80, 0xBF)
            ? 4
            : 0;
    }
    // Reached by the bytes that cannot begin a sequence: 0x80 to 0xC1 and 0xF5 to 0xFF.
    return 0;
}

} // namespace

QString argumentEncodingProblem(const QByteArray &argument)
{
    // The test is a round trip: if decoding to a QString and encoding again gives the same bytes,
    // the name still means the same file. The empty result means that there is no problem.
    if (QFile::encodeName(QFile::decodeName(argument)) == argument)
        return QString();
    QString shown;
    QStringList bytes;
    // The header has no increment because the step varies: the length of a well-formed sequence,
    // or one byte for a bad one, after which reading resumes at the very next byte.
    for (int i = 0; i < argument.size();) {
        const int length = utf8SequenceAt(argument, i);
        if (length > 0) {
            shown += QString::fromUtf8(argument.mid(i, length));
            i += length;
            continue;
        }
        // Two hexadecimal digits per byte: the bytes of "caf", then 0xE9, then ".txt" are shown as
        // "caf\xe9.txt", with "\xe9" also listed on its own.
        const QString escaped
            = QStringLiteral("\\x%1").arg(uint(uchar(argument.at(i))), 2, 16, QLatin1Char('0'));
        shown += escaped;
        bytes.append(escaped);
        ++i;
    }
    // Both texts go into a single arg() call, which replaces the markers in one pass, so a "%2"
    // within the argument itself is shown as it is and not filled in.
    return QStringLiteral("the argument '%1' holds bytes that are not UTF-8 text (%2): as a file "
                          "name it would name another file; rename the file")
        .arg(shown, bytes.join(QStringLiteral(" ")));
}
