// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_EDITOROPTIONS_H
#define GRADIENT_EDITOR_EDITOROPTIONS_H

#include "datafile.h"
#include "lutexport.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

// One scripted click on the editor: a press and a release at pos (editor widget coordinates).
struct EditorClick
{
    QPoint pos;
    Qt::MouseButton button = Qt::LeftButton;
};

// What the command line asks of the editor window.
// How an opened colour map is fitted: at this many entries of the map (entry i at position
// i / (entries - 1)), within this tolerance (components 0 to 1) on every entry and channel. The
// default, one step of 1/255 at 256 entries, gives curves of a few dozen nodes that stay
// editable by hand.
struct MapFit
{
    static constexpr int minEntries = 2;
    static constexpr int maxEntries = 65536;
    static constexpr double minSteps = 0.1;
    static constexpr double maxSteps = 255;
    int entries = 256;
    double tolerance = 1.0 / 255;
};

struct EditorOptions
{
    bool hasGradientText = false; // false: the editor's default gradient
    QString gradientText;
    QString openFile; // the file to start with (an argument that names a file, or --open)
    double lower = 0.0;
    double upper = 1.0;
    bool hasLower = false; // --min given (over a document's range)
    bool hasUpper = false; // --max given
    bool alpha = false;
    bool hsv = false;
    QString preset; // the name of a built-in gradient; empty: none
    QString screenshotFile; // empty: run interactively
    QVector<EditorClick> clicks;
    QString lutFile; // empty: no export; else write the look-up table and exit without a window
    LutSize lutSize;
    QString saveAsFile; // empty: none; else write the document and exit without a window
    bool analyze = false; // print the analysis as JSON and exit without a window
    int analysisEntries = 256;
    double cvdSeverity = 1.0;
    // Colour maps of other tools (colormapfiles.h): the format where an extension does not tell
    // (--format) and the map to take from a file of many (--map).
    QString formatName;
    QString mapName;
    // How a colour map that is opened is fitted (--tolerance, --entries).
    MapFit mapFit;
    // Data to design the map for (--data, --data-type, --data-column, --data-shape).
    QString dataFile;
    DataRequest dataRequest;
};

// A command-line argument (its bytes as the system gave them) that Qt cannot read exactly: one
// whose bytes are not text in the system's encoding (UTF-8 here) would read as another name, with
// U+FFFD in place of those bytes. Returns a message that shows the argument with each such byte as
// \xNN and lists them; empty for an argument that reads exactly.
QString argumentEncodingProblem(const QByteArray &argument);

// Parses the application's command line (arguments[0] is the program). --help and --version print
// their text and exit the process. Nothing is read: the file to open and the gradient text are
// read by the loader (loadStart in loader.h). Returns false and sets *error for a value that
// doesn't parse and for options that don't go together.
bool parseEditorOptions(const QStringList &arguments, EditorOptions *options, QString *error);

#endif // GRADIENT_EDITOR_EDITOROPTIONS_H
