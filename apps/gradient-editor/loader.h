// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_LOADER_H
#define GRADIENT_EDITOR_LOADER_H

#include "datafile.h"
#include "editoroptions.h"
#include "gradientfile.h"

#include <vorlaqtgui/colormap.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class GradientEditor;

// The loader: files and texts turned into sources for the editor, each file read once, for the
// command line and the window alike; and the one function that puts a source into an editor.

// How a file is to be opened.
struct OpenRequest
{
    // The colour-map format where the file's extension does not tell (json, cpt, ...); empty:
    // by the extension only.
    QString formatName;
    // The map to take from a colour-map file of many; empty: the only one, or chooseMap's.
    QString mapName;
    // The colour model that a colour map is fitted in, and how closely.
    bool hsv = false;
    MapFit fit;
    // Named pipes are read (the command line, which may wait for a writer) rather than refused
    // (the window, which must not wait).
    bool readPipes = false;
    // The range given in place of a document's own (the command line's): a document whose own
    // range the editor cannot take opens with it, when it makes one that the editor takes, and
    // the note of the source says so. (A colour map's colours are placed by its own range, which
    // nothing can stand in for.)
    GivenRange range;
    // Picks one of the names of a colour-map file of many when mapName is empty: returns false
    // when the user declines. Without it such a file is refused, with a message that lists the
    // names.
    std::function<bool(const QStringList &names, QString *chosen)> chooseMap;
};

// A file as opened: the source it gives the editor, and for a colour map the fit's report.
struct LoadedFile
{
    GradientSource source;
    bool fitted = false; // the curves come from a colour map (fitted, or the gradient it carried)
    QString status; // the fit's report; empty for a document or a gradient text file
    // The colour map that the source's gradient was fitted to, kept beside it so that its
    // colours can be had while the gradient is that fit; empty when nothing was fitted (a
    // document, a gradient text, a gradient that the file carried exactly).
    std::optional<VorlaQtGui::ColorMap> fittedMap;
};

// Reads the file at path once: a colour-map file (by its extension, else request.formatName) is
// parsed, its map chosen and the curves fitted to it; any other file is read as a document or a
// gradient text (readGradientSource). Returns false and sets *error (naming the file and the
// reason) for a file that cannot be read (also one larger than its kind of file can be, a device, a
// named pipe unless request.readPipes, or one whose reading or fit the memory cannot hold), a map
// name that it does not hold, or no choice from a file of many maps; *error is empty when chooseMap
// declined.
bool loadFile(const QString &path, const OpenRequest &request, LoadedFile *loaded, QString *error);

// A pasted text as read: the source it gives the editor, what form the text had (a sentence for
// the status bar) and, for a colour map, the map the curves were fitted to.
struct LoadedText
{
    LoadedFile loaded;
    QString form; // "a colour list", "a GMT colour table", ...
};

// Every form of text that loadText reads, as one sentence for messages.
QString pasteForms();

// Reads a pasted text: a document of the designer (JSON), a colour list or a CSS
// linear-gradient() (VorlaQtGui::readColorText), a gradient text that reads clean, the text of a
// colour-map format (a GMT table, a GIMP gradient, ParaView JSON, SVG, a CSV table; of a text of
// many maps the first), or else a gradient text that reads in part (its problems in its reading).
// A colour map is fitted as loadFile fits one (hsv, fit), named after the map or else after its
// form. Returns false and sets *error, naming every form that is read, for a text that is none of
// these.
bool loadText(const QString &text, bool hsv, const MapFit &fit, LoadedText *result, QString *error);

// What the command line starts the editor with: its options, and the file or gradient text they
// name, read.
struct EditorStart
{
    EditorOptions options;
    bool hasSource = false;
    GradientSource source; // of options.openFile, or of options.gradientText
    QString filePath; // options.openFile when a file was read; else empty
    QString status; // the fit's report of a colour map; else empty
    std::optional<VorlaQtGui::ColorMap> fittedMap; // as LoadedFile's
    // The data of --data, read; null without. Its minimum and maximum are the range where --min
    // and --max are not given.
    std::shared_ptr<const DataSet> data;
};

// The number of bins of the data's histogram behind the curves.
constexpr int dataHistogramBins = 256;
// Shows the data's histogram over the editor's range in the editor (none for null data).
void showDataHistogram(GradientEditor *editor, const DataSet *data);

// The start of options: reads the file or the gradient text that they name. Returns false and sets
// *error for a file that cannot be read (loadFile), a file or text that does not read clean (then
// *error lists what its reading dropped), or --hsv with a document (which has its own model).
bool loadStart(const EditorOptions &options, EditorStart *start, QString *error);
// Puts a source into the editor: a document's gradient, alpha setting and range, or a bare text's
// curves into the editor's gradient (sourceGradient).
void applySource(GradientEditor *editor, const GradientSource &source);
// Puts a whole document into the editor (the name stays with the document).
void applyDocument(GradientEditor *editor, const GradientDocument &document);
// What the editor holds, as a document with the name: applyDocument's inverse.
GradientDocument editorDocument(const GradientEditor *editor, const QString &name = QString());

// Gives an editor the value range, colour model, gradient and alpha setting that the start asks
// for: a preset, --hsv, the source read for it (a document brings its model, range and alpha
// setting, which --min, --max and --alpha override). The window starts its editor with it, and the
// headless writes of the command line take the document of an editor set up with it.
void configureEditor(GradientEditor *editor, const EditorStart &start);
// The name of the start's document; empty for a start without one.
QString startName(const EditorStart &start);

#endif // GRADIENT_EDITOR_LOADER_H
