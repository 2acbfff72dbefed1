// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_GRADIENTFILE_H
#define GRADIENT_EDITOR_GRADIENTFILE_H

#include "savefile.h"

#include <vorlaqtgui/filereading.h>
#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/gradienttext.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The designer's files: .gradient documents (versioned JSON) and bare gradient texts, read by the
// library's reading of curve texts, with what that reading dropped put into words.

// What a .gradient document holds, and so what the designer's document is at one undo step: the
// gradient, the value range, the alpha setting and the name.
struct GradientDocument
{
    Gradient gradient; // the colour model and all four curves, alpha whether shown or not
    double lower = 0.0; // the value range
    double upper = 1.0;
    bool alphaShown = false;
    QString name; // optional; empty: none

    bool operator==(const GradientDocument &other) const
    {
        return gradient == other.gradient && lower == other.lower && upper == other.upper
            && alphaShown == other.alphaShown && name == other.name;
    }
    bool operator!=(const GradientDocument &other) const { return !(*this == other); }
};

// A file or a pasted text as read: a whole document, or a bare gradient text (curves only, read
// into whatever colour model the editor has).
struct GradientSource
{
    bool isDocument = false;
    // The document; of a bare text only nothing but its reading counts.
    GradientDocument document;
    // The curve texts read: the document's four, or the bare text's parts, channel by channel;
    // empty for a document that was not read from text (a fitted colour map).
    VorlaQtGui::GradientTextReading reading;
    // What the reading changed, as a phrase without the file's name: a document's own range that
    // the editor cannot take, replaced by the range given in its place (GivenRange); empty when
    // nothing was changed.
    QString note;
};

// The ends of a value range given in place of a document's own where it is opened (the command
// line's --min and --max, or the range of its data); an end that is not given is the document's.
struct GivenRange
{
    std::optional<double> lower;
    std::optional<double> upper;
};

// The version of the document format that this editor writes, and the newest that it reads.
const int documentVersion = 1;
// The "format" member of every document.
extern const char documentFormatName[];
// Larger files are refused, once this much has been read: room for four curves of 10^6 nodes each
// at up to 60 characters a node.
const qint64 maxGradientFileSize = qint64(256) * 1024 * 1024;
// Files of more number pairs than this (all curves together) are refused before reading: even a
// file of nothing but ";" reads as that many nodes, and the editor keeps a few copies of them.
const qint64 maxGradientPairs = 16000000;

// A number as the designer shows it to people: the shortest text that reads back as the same
// double. Of a float, the shortest that reads back as the same float (0.1 for the float nearest
// 0.1, whose double is 0.10000000149011612).
QString shortestText(double value);
QString shortestText(float value);

// Why the editor cannot take the value range lower to upper (GradientEditor::usableBounds: a bound
// that is not finite, or ends whose difference is not a finite number other than 0, as 1e308 to
// -1e308): a phrase that shows both bounds; empty for a range that it takes.
QString rangeProblem(double lower, double upper);

// The reading of a bare gradient text, white space at either end left out.
GradientSource gradientTextSource(const QString &text);
// Reads a document (data whose first non-blank character is "{") or else a bare gradient text
// (UTF-8). Returns false and sets *reason (a sentence without the file's name) for JSON that is no
// document of this format or version, a document whose range the editor cannot take
// (rangeProblem), data that is not text, or more than maxGradientPairs pairs. A document whose own
// range cannot be taken is read after all when given ends make a range that can: it then has that
// range, and the source's note says so.
bool parseGradientSource(const QByteArray &data, GradientSource *source, QString *reason,
                         const GivenRange &given = GivenRange());
// Reads a file (VorlaQtGui::readWholeFile: bounded by what it reads, devices refused, named pipes
// read or refused as pipes says) with parseGradientSource. On failure returns false and sets *error
// to a message that names the file and the reason.
bool readGradientSource(const QString &path, GradientSource *source, QString *error,
                        VorlaQtGui::PipeReading pipes = VorlaQtGui::PipeReading::Refuse,
                        const GivenRange &given = GivenRange());

// The gradient that a source gives an editor that holds current: the document's, or current with
// the curves of the bare text's parts.
Gradient sourceGradient(const GradientSource &source, const Gradient &current);
// The names of the channels that have nodes in current and none after reading the source, e.g.
// "red"; empty when there are none.
QStringList emptiedChannels(const GradientSource &source, const Gradient &current);
// True for a bare text that gives no curve a node and either is blank or read with problems:
// something other than a gradient text.
bool holdsNoGradient(const GradientSource &source);
// What a gradient text is, as a phrase: "a gradient text (...)".
QString gradientTextForm();
// One sentence per curve that lost something in the reading (how many pairs were dropped, and why,
// or were not numbers), and one for parts after the fourth; empty for a clean reading. A text
// with no x y pair in any curve gets one sentence saying it is not a gradient text.
QStringList readingProblems(const VorlaQtGui::GradientTextReading &reading, bool hsv);

// The name of a channel in a colour model: red, green, blue, alpha or hue, saturation, value,
// alpha.
QString channelName(int channel, bool hsv);
// All four curve texts, the alpha curve included, joined by "#".
QString fullGradientText(const Gradient &gradient);

// The document as JSON text, version documentVersion.
QByteArray documentJson(const GradientDocument &document);

// The formats the editor saves in, chosen by the file name's extension.
enum class DocumentFormat {
    Document, // .gradient: the whole document
    Text, // .txt: a bare gradient text of all four curves
};
// The format for a file name. Returns false and sets *error for another extension.
bool documentFormatForPath(const QString &path, DocumentFormat *format, QString *error);
// The path with ".gradient" added when its file name has no extension.
QString withDocumentSuffix(const QString &path);
// Writes the document to path in the format of its extension, replacing the file as a whole. On
// failure returns false and sets *error to a message that names the file and the reason; an
// existing file is then left as it was.
bool writeDocumentFile(const QString &path, const GradientDocument &document, QString *error);

// Writes text and a newline to the file, with the failure handling of writeWholeFile.
bool writeGradientFile(const QString &path, const QString &text, QString *error);
#endif // GRADIENT_EDITOR_GRADIENTFILE_H
