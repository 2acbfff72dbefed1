// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_EDITOROPTIONS_H
#define GRADIENT_EDITOR_EDITOROPTIONS_H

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
struct EditorOptions
{
    bool hasGradientText = false; // false: the editor's default gradient
    QString gradientText;
    double lower = 0.0;
    double upper = 1.0;
    bool alpha = false;
    bool hsv = false;
    QString preset; // the name of a built-in gradient; empty: none
    QString screenshotFile; // empty: run interactively
    QVector<EditorClick> clicks;
    QString lutFile; // empty: no export; else write the look-up table and exit without a window
    LutSize lutSize;
};

// Parses the application's command line (arguments[0] is the program). --help and --version print
// their text and exit the process. Returns false and sets *error for a value that doesn't parse or
// for options that don't go together.
bool parseEditorOptions(const QStringList &arguments, EditorOptions *options, QString *error);

#endif // GRADIENT_EDITOR_EDITOROPTIONS_H
