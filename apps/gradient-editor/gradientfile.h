// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_GRADIENTFILE_H
#define GRADIENT_EDITOR_GRADIENTFILE_H

#include <QByteArray>
#include <QString>

// True when text, apart from white space at either end, has the form the editor writes: one to
// four curve texts joined by "#", each an even count of numbers joined by ";" (or empty, for a
// curve without nodes). An empty text is not a gradient text.
bool isGradientText(const QString &text);

// Reads a gradient text file into *text (without the surrounding white space). On failure returns
// false and sets *error to a message that names the file and the reason.
bool readGradientFile(const QString &path, QString *text, QString *error);

// Writes text and a newline to the file, replacing it as a whole. On failure returns false and
// sets *error to a message that names the file and the reason; an existing file is left as it was.
bool writeGradientFile(const QString &path, const QString &text, QString *error);

// Writes data to the file, replacing it as a whole, with the failure handling of
// writeGradientFile.
bool writeWholeFile(const QString &path, const QByteArray &data, QString *error);

#endif // GRADIENT_EDITOR_GRADIENTFILE_H
