// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "gradientfile.h"

#include <vorlaqtgui/filereading.h>
#include <vorlaqtgui/gradienteditor.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

// Turns bytes from a file or a paste into a GradientSource and writes a document back as JSON or
// as bare curve texts. Reading runs from the whole file through a size check and a look at the
// first non-blank byte to either the JSON reader or the library's gradient text reader; the file's
// extension plays no part in it, while writing goes by the extension alone. Nothing here keeps
// state between calls. Reasons are built as phrases without the file's name, and the function that
// knows the path wraps them into the full message. What a reading would lose or empty is worked
// out separately, so a caller can ask before it changes the editor.
const char documentFormatName[] = "vorlaqtgui-gradient";

namespace {

QString displayName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Takes the singular for exactly 1, so 0 gives "0 pairs", 1 gives "1 pair" and 2 gives "2 pairs".
QString counted(std::size_t n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Keeps the document's own range where the editor takes it, or else gives it the range that the
// given ends make with the document's other end, when the editor takes that one: then *note says
// so (a phrase without the file's name), else it is empty. Returns false and sets *problem (a
// phrase) when neither range can be taken.
bool takeUsableRange(GradientDocument *document, const GivenRange &given, QString *problem,
                     QString *note)
{
    // Cleared first so that a reused source does not carry the note of an earlier reading.
    note->clear();
    const QString own = rangeProblem(document->lower, document->upper);
    // A usable range of the document's own wins: given ends are then not looked at.
    if (own.isEmpty())
        return true;
    if (!given.lower && !given.upper) {
        *problem = own;
        return false;
    }
    // Each missing end falls back to the document's. With an own range of 1e308 to -1e308 the
    // difference overflows; a given lower end of 0 makes it 0 to -1e308, whose difference is
    // finite, so the document opens with that.
    const double lower = given.lower.value_or(document->lower);
    const double upper = given.upper.value_or(document->upper);
    if (!rangeProblem(lower, upper).isEmpty()) {
        *problem = QStringLiteral("%1; with the ends given in its place it is %2 to %3, which "
                                  "cannot be used either")
                       .arg(own, shortestText(lower), shortestText(upper));
        return false;
    }
    *note = QStringLiteral("its own range cannot be used (%1); it opens with the range given in "
                           "its place, %2 to %3")
                .arg(own, shortestText(lower), shortestText(upper));
    // Assigned last, because the note and the problem text above are made from the document's
    // unchanged ends.
    document->lower = lower;
    document->upper = upper;
    return true;
}

// Checks the members one after another and fills the source as it goes, so after a failure the
// source can be partly written, its note included. A caller that must keep its old source passes a
// fresh one, as readGradientSource does.
bool parseDocument(const QByteArray &data, GradientSource *source, QString *reason,
                   const GivenRange &given)
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *reason = QStringLiteral("it is not valid JSON (%1 at byte %2)")
                      .arg(parseError.errorString())
                      .arg(parseError.offset);
        return false;
    }
    // For JSON that is not an object this gives an empty one, so the lookup of the format below is
    // harmless; the isObject test then refuses the data.
    const QJsonObject root = json.object();
    if (!json.isObject()
        || root.value(QLatin1String("format")).toString() != QLatin1String(documentFormatName)) {
        *reason = QStringLiteral("it is JSON, but not a gradient document (its \"format\" is not "
                                 "\"%1\")")
                      .arg(QLatin1String(documentFormatName));
        return false;
    }
    const QJsonValue versionValue = root.value(QLatin1String("version"));
    // The fallback of -1 makes a missing or non-numeric version fail the range test too. A version
    // of 1.5 is refused here as unknown, while a whole number above documentVersion gets the
    // message about a newer format below.
    const double version = versionValue.toDouble(-1.0);
    if (!versionValue.isDouble() || version < 1 || version != std::floor(version)) {
        *reason = QStringLiteral("its format version is unknown (\"version\" must be a whole "
                                 "number from 1 to %1)")
                      .arg(documentVersion);
        return false;
    }
    if (version > documentVersion) {
        *reason = QStringLiteral("it was written in a newer version of the format (version %1); "
                                 "this editor reads version %2 and older")
                      .arg(version, 0, 'g', 17)
                      .arg(documentVersion);
        return false;
    }

    GradientDocument &document = source->document;
    const QString model = root.value(QLatin1String("model")).toString();
    if (model != QLatin1String("rgb") && model != QLatin1String("hsv")) {
        *reason = QStringLiteral("its \"model\" must be \"rgb\" or \"hsv\"");
        return false;
    }
    // The colour model has to be set before the curves are applied, since this replaces the whole
    // gradient, curves included.
    document.gradient = Gradient(model == QLatin1String("hsv"));
    // A missing or wrongly typed member becomes an empty array, which the size test catches; the
    // same holds for the curves further down.
    const QJsonArray range = root.value(QLatin1String("range")).toArray();
    if (range.size() != 2 || !range.at(0).isDouble() || !range.at(1).isDouble()
        || !std::isfinite(range.at(0).toDouble()) || !std::isfinite(range.at(1).toDouble())) {
        *reason = QStringLiteral("its \"range\" must be two finite numbers");
        return false;
    }
    document.lower = range.at(0).toDouble();
    document.upper = range.at(1).toDouble();
    QString problem;
    if (!takeUsableRange(&document, given, &problem, &source->note)) {
        *reason = QStringLiteral("its \"range\": %1").arg(problem);
        return false;
    }
    const QJsonValue alpha = root.value(QLatin1String("alphaShown"));
    if (!alpha.isBool()) {
        *reason = QStringLiteral("its \"alphaShown\" must be true or false");
        return false;
    }
    document.alphaShown = alpha.toBool();
    const QJsonValue name = root.value(QLatin1String("name"));
    // The name may be left out, and then reads as empty, but a name of another type is an error.
    if (!name.isUndefined() && !name.isString()) {
        *reason = QStringLiteral("its \"name\" must be a text");
        return false;
    }
    document.name = name.toString();
    const QJsonArray curves = root.value(QLatin1String("curves")).toArray();
    if (curves.size() != 4) {
        *reason = QStringLiteral("its \"curves\" must be four curve texts");
        return false;
    }
    // The loop below appends, so a reading left over from earlier use would push the document's
    // curves out of their channels. Position in the array is the channel: 0 to 3, with alpha last.
    source->reading = VorlaQtGui::GradientTextReading();
    for (int i = 0; i < 4; ++i) {
        if (!curves.at(i).isString()) {
            *reason = QStringLiteral("its \"curves\" must be four curve texts");
            return false;
        }
        source->reading.curves.push_back(VorlaQtGui::readCurveText(curves.at(i).toString()));
    }
    source->reading.applyTo(document.gradient);
    source->isDocument = true;
    return true;
}

} // namespace

QString shortestText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString shortestText(float value)
{
    // std::to_chars of a float writes its shortest round-trip form, in the C locale.
    char digits[32];
    // to_chars writes no terminating null, so the length is taken from the end pointer. The
    // shortest form of a float needs about 15 characters at most, well within the buffer.
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    return QString::fromLatin1(digits, int(r.ptr - digits));
}

// Asks the editor's own test first and only then looks for the wording, so the order of the cases
// below matters just for the message.
QString rangeProblem(double lower, double upper)
{
    if (GradientEditor::usableBounds(lower, upper))
        return QString();
    const auto text = [](double v) { return shortestText(v); };
    // Comes before the comparison of the ends, because two equal infinities would otherwise be
    // reported as a range without width.
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return QStringLiteral("the range %1 to %2 has an end that is not a finite number")
            .arg(text(lower), text(upper));
    // Large equal ends land here: at 1e17 neighbouring doubles are 16 apart, so adding 1 gives
    // 1e17 again.
    if (lower == upper)
        return QStringLiteral("the range %1 to %2 has no width, and widened to %1 + 1 it still "
                              "has none")
            .arg(text(lower), text(upper));
    // What is left are finite, different ends whose difference overflows, as 1e308 and -1e308 with
    // 2e308 between them.
    return QStringLiteral("the range %1 to %2 is wider than a number can measure: the difference "
                          "of its ends is not finite")
        .arg(text(lower), text(upper));
}

GradientSource gradientTextSource(const QString &text)
{
    GradientSource source;
    source.reading = VorlaQtGui::readGradientText(QStringView(text).trimmed());
    return source;
}

bool parseGradientSource(const QByteArray &data, GradientSource *source, QString *reason,
                         const GivenRange &given)
{
    // Counted on the raw bytes before either form is parsed, so the limit applies to JSON
    // documents as well and costs no more than one pass over the data.
    const qint64 pairs = qint64(std::count(data.begin(), data.end(), ';') + 1) / 2;
    if (pairs > maxGradientPairs) {
        *reason = QStringLiteral("it holds up to %1 number pairs, more than the %2 that the editor "
                                 "takes")
                      .arg(pairs)
                      .arg(maxGradientPairs);
        return false;
    }
    int first = 0;
    while (first < data.size() && isBlank(data.at(first)))
        ++first;
    // An opening brace settles the matter: data that starts with one is never tried as a bare
    // text, so a damaged document gets a JSON error with its byte position.
    if (first < data.size() && data.at(first) == '{')
        return parseDocument(data, source, reason, given);
    // A zero byte marks data that is not UTF-8 text. UTF-16 files of plain digits are refused here
    // too, since every second byte of them is zero. Empty data passes and gives a blank reading,
    // which readGradientSource refuses.
    if (std::memchr(data.constData(), 0, std::size_t(data.size()))) {
        *reason = QStringLiteral("it is not a text file");
        return false;
    }
    *source = gradientTextSource(QString::fromUtf8(data));
    return true;
}

bool readGradientSource(const QString &path, GradientSource *source, QString *error,
                        VorlaQtGui::PipeReading pipes, const GivenRange &given)
{
    const VorlaQtGui::FileBytes file = VorlaQtGui::readWholeFile(
        path, maxGradientFileSize, QStringLiteral("a gradient file"), pipes);
    if (!file.ok()) {
        *error = QStringLiteral("Could not read %1: %2.").arg(displayName(path), file.reason);
        return false;
    }
    const QByteArray &data = file.data;
    QString reason;
    // Read into a local and moved out at the end, so the caller's source stays as it was on every
    // failure.
    GradientSource read;
    if (!parseGradientSource(data, &read, &reason, given)) {
        *error = QStringLiteral("Could not open %1: %2.").arg(displayName(path), reason);
        return false;
    }
    // Parsing succeeds for nearly any text, so this is where a file of prose or an empty file is
    // turned away. A file of white space alone is reported as empty.
    if (holdsNoGradient(read)) {
        *error = data.trimmed().isEmpty()
            ? QStringLiteral("Could not open %1: it is empty.").arg(displayName(path))
            : QStringLiteral("Could not open %1: it holds no gradient text.")
                  .arg(displayName(path));
        return false;
    }
    *source = std::move(read);
    return true;
}

Gradient sourceGradient(const GradientSource &source, const Gradient &current)
{
    if (source.isDocument)
        return source.document.gradient;
    // Works on a copy, which keeps the colour model and the curves that the bare text has no part
    // for.
    Gradient gradient = current;
    source.reading.applyTo(gradient);
    return gradient;
}

QStringList emptiedChannels(const GradientSource &source, const Gradient &current)
{
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        // The curve that channel i has after reading the source.
        const Spline *after = &current.channels[i];
        if (source.isDocument)
            after = &source.document.gradient.channels[i];
        else if (std::size_t(i) < source.reading.curves.size())
            after = &source.reading.curves[std::size_t(i)].curve;
        // The name follows the colour model that the gradient will have: a document brings its
        // own, a bare text keeps the current one.
        if (!current.channels[i].nodes.empty() && after->nodes.empty())
            names.append(
                channelName(i, source.isDocument ? source.document.gradient.isHsv : current.isHsv));
    }
    return names;
}

bool holdsNoGradient(const GradientSource &source)
{
    if (source.isDocument)
        return false;
    // One curve with a node is enough, whatever problems the others had; those are left to
    // readingProblems.
    for (const VorlaQtGui::CurveTextReading &curve : source.reading.curves) {
        if (curve.read() > 0)
            return false;
    }
    // Blank means a single part with neither a pair nor a stray element. Several empty parts are
    // not blank: if their reading is clean they count as a gradient text, one that empties curves.
    const bool blank = source.reading.curves.size() == 1 && source.reading.curves[0].pairs == 0
        && !source.reading.curves[0].oddElement;
    return blank || !source.reading.isClean();
}

QString gradientTextForm()
{
    return QStringLiteral("a gradient text (\"0 0; 1 1\", curves separated by #)");
}

QStringList readingProblems(const VorlaQtGui::GradientTextReading &reading, bool hsv)
{
    QStringList problems;
    const bool anyPair
        = std::any_of(reading.curves.begin(), reading.curves.end(),
                      [](const VorlaQtGui::CurveTextReading &curve) { return curve.pairs > 0; });
    const bool anyElement
        = std::any_of(reading.curves.begin(), reading.curves.end(),
                      [](const VorlaQtGui::CurveTextReading &curve) { return curve.oddElement; });
    // For a text such as "hello" one sentence replaces the list, since complaints curve by curve
    // would say less. A blank text has no stray element either, and gives no problem here.
    if (!anyPair && anyElement)
        return {QStringLiteral("It is not a gradient text: it holds no x y pair. Expected is %1.")
                    .arg(gradientTextForm())};
    // The three tests are independent, so one curve can add up to three sentences. Two of five
    // pairs dropped from the first RGB curve, one for each cause, read "Red curve: 2 of 5 pairs
    // dropped (1 outside [0, 1], 1 going back in x)."
    for (std::size_t i = 0; i < reading.curves.size(); ++i) {
        const VorlaQtGui::CurveTextReading &curve = reading.curves[i];
        const QString name = channelName(int(i), hsv);
        if (curve.dropped() > 0) {
            QStringList why;
            if (curve.outside > 0)
                why.append(QStringLiteral("%1 outside [0, 1]").arg(curve.outside));
            if (curve.outOfOrder > 0)
                why.append(QStringLiteral("%1 going back in x").arg(curve.outOfOrder));
            problems.append(QStringLiteral("%1 curve: %2 of %3 dropped (%4).")
                                .arg(name, QString::number(curve.dropped()),
                                     counted(curve.pairs, "pair", "pairs"),
                                     why.join(QStringLiteral(", "))));
        }
        if (curve.unreadable > 0)
            problems.append(QStringLiteral("%1 curve: %2 with something that is not a number, "
                                           "read as 0.")
                                .arg(name, counted(curve.unreadable, "pair", "pairs")));
        if (curve.oddElement)
            problems.append(
                QStringLiteral("%1 curve: a last number without a partner, ignored.").arg(name));
    }
    if (reading.ignoredParts > 0)
        problems.append(QStringLiteral("%1 after the fourth curve ignored.")
                            .arg(counted(reading.ignoredParts, "part", "parts")));
    // Channel names are lower case for use inside a sentence, so the first letter is raised here.
    // No entry is empty, which makes the access to the first character valid.
    for (QString &problem : problems)
        problem[0] = problem.at(0).toUpper();
    return problems;
}

QString channelName(int channel, bool hsv)
{
    static const char *const rgb[] = {"red", "green", "blue", "alpha"};
    static const char *const hsvNames[] = {"hue", "saturation", "value", "alpha"};
    // Guards the table lookups; an index outside 0 to 3 gives an empty name.
    if (channel < 0 || channel > 3)
        return QString();
    return QLatin1String(hsv ? hsvNames[channel] : rgb[channel]);
}

QString fullGradientText(const Gradient &gradient)
{
    QStringList parts;
    // Empty curves are joined as well, so that each curve keeps its place between the separators
    // and is read back into its own channel.
    for (const Spline &curve : gradient.channels)
        parts.append(curve.toString());
    return parts.join(QLatin1Char('#'));
}

// The member names and types must stay in step with parseDocument, which refuses a document over a
// missing member, the name excepted.
QByteArray documentJson(const GradientDocument &document)
{
    QJsonObject root;
    root.insert(QLatin1String("format"), QLatin1String(documentFormatName));
    root.insert(QLatin1String("version"), documentVersion);
    if (!document.name.isEmpty())
        root.insert(QLatin1String("name"), document.name);
    root.insert(QLatin1String("model"), QLatin1String(document.gradient.isHsv ? "hsv" : "rgb"));
    // Both ends must be finite: JSON has no infinity or NaN, Qt writes null for them, and
    // parseDocument would refuse the result.
    root.insert(QLatin1String("range"), QJsonArray {document.lower, document.upper});
    root.insert(QLatin1String("alphaShown"), document.alphaShown);
    QJsonArray curves;
    for (const Spline &curve : document.gradient.channels)
        curves.append(curve.toString());
    root.insert(QLatin1String("curves"), curves);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool documentFormatForPath(const QString &path, DocumentFormat *format, QString *error)
{
    // Takes what follows the last dot and ignores case, so "fire.v2.TXT" is a text.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("gradient")) {
        *format = DocumentFormat::Document;
        return true;
    }
    if (suffix == QLatin1String("txt")) {
        *format = DocumentFormat::Text;
        return true;
    }
    *error = QStringLiteral("Cannot tell the format of %1: the name must end in .gradient (a "
                            "document) or .txt (a gradient text).")
                 .arg(displayName(path));
    return false;
}

QString withDocumentSuffix(const QString &path)
{
    const QFileInfo info(path);
    // "fire" becomes "fire.gradient", but "fire.png" stays as it is and is then refused by
    // documentFormatForPath. A path that ends in a separator has no file name to extend.
    if (!info.suffix().isEmpty() || info.fileName().isEmpty())
        return path;
    return path + QLatin1String(".gradient");
}

bool writeDocumentFile(const QString &path, const GradientDocument &document, QString *error)
{
    DocumentFormat format;
    // Settled before anything is written, so an unknown extension leaves the disk untouched.
    if (!documentFormatForPath(path, &format, error))
        return false;
    // A text holds the four curves alone; the colour model, range, alpha setting and name are not
    // written.
    if (format == DocumentFormat::Text)
        return writeGradientFile(path, fullGradientText(document.gradient), error);
    return writeWholeFile(path, documentJson(document), error);
}

bool writeGradientFile(const QString &path, const QString &text, QString *error)
{
    // The added newline does no harm on reading, as gradientTextSource trims the text.
    return writeWholeFile(path, text.toUtf8() + '\n', error);
}
