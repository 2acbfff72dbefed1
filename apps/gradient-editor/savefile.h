// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_SAVEFILE_H
#define GRADIENT_EDITOR_SAVEFILE_H

#include <QByteArray>
#include <QString>

class QImage;

// Every file the designer saves (documents, colour maps, look-up tables, screenshots) is written
// here.

// Writes data to the file, replacing it as a whole: the data go to a new file beside it, which
// then takes the file's name, so that a failure at any point leaves an existing file as it was.
// A symbolic link to a file stays a link, to the new file. Only regular files are replaced: a
// directory, a named pipe or a device at path is refused, and so is a name that the system's
// encoding of file names cannot hold (or that holds U+FFFD, the stand-in for bytes that are not
// text). On failure returns false and sets *error to a message that names the file and the
// reason, the cause that the system gave in words (no space left, quota used up, read-only file
// system, permission denied, file-size limit).
bool writeWholeFile(const QString &path, const QByteArray &data, QString *error);

// Writes the image to path as a PNG file, with writeWholeFile. On failure returns false and sets
// *error to a message that names the file and the reason.
bool writePngFile(const QString &path, const QImage &image, QString *error);

// The cause of a failed write or file operation in words, from the system's error number.
QString writeFailureCause(int errorNumber);

// For tests: the system error number that every following write reports as its failure, as if
// the system had given it once the new file beside the target has been made (its data are then
// not written, and the new file is removed); 0, the default, for writes as they are.
void setWriteFailureForTesting(int errorNumber);

#endif // GRADIENT_EDITOR_SAVEFILE_H
