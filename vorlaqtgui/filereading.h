// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_FILEREADING_H
#define VORLAQTGUI_FILEREADING_H

#include <vorlaqtgui/vorlaqtgui_export.h>

#include <QByteArray>
#include <QString>

namespace VorlaQtGui {

/// What readWholeFile does with a named pipe (FIFO).
enum class PipeReading {
    /// Refused with a message: reading a pipe waits for its writer, without end when there is none.
    Refuse,
    /// Read like a file, until its writer closes it or the limit is passed; opening it waits for a
    /// writer.
    Read,
};

/// The bytes of a file as readWholeFile read them, or why it did not read them.
struct FileBytes
{
    QByteArray data; ///< the whole file; empty when it was refused
    /// Empty when the file was read; else the reason, a phrase without the file's name such as
    /// "it is a character device, not a file" or "it is larger than a colour map can be (64 MiB)".
    QString reason;
    /// True when the file was read.
    /// \return true when data holds the file, false when reason says why it does not.
    bool ok() const { return reason.isEmpty(); }
};

/// Reads the whole file at path, in pieces, whatever size the file says it has: once more than
/// limit bytes have been read it is refused ("it is larger than what can be (N MiB)"; what names
/// the kind of file, e.g. "a colour map"). Directories, character and block devices and sockets
/// are refused without being opened; a named pipe is read or refused as pipes says. A name that
/// the system's encoding of file names cannot hold exactly is refused, and so is a file that
/// the memory cannot hold. Never blocks on anything but a named pipe read with PipeReading::Read.
/// \param path the file to read.
/// \param limit the largest number of bytes accepted.
/// \param what the kind of file in the reason of a refusal, e.g. "a colour map".
/// \param pipes whether a named pipe is read or refused.
/// \return the bytes, or the reason they were not read.
VORLAQTGUI_EXPORT FileBytes readWholeFile(const QString &path, qint64 limit, const QString &what,
                                          PipeReading pipes = PipeReading::Refuse);

/// Why a file name cannot name a file exactly: a phrase ("its name holds U+FFFD, ...") for a name
/// that the system's encoding of file names does not hold, or that holds U+FFFD, the character
/// that stands in for bytes that are not text (a file of that name would be another file than the
/// one meant); empty for a name that is fine.
/// \param path the file name or path, as the user gave it.
/// \return the phrase, without the name itself, or an empty string.
VORLAQTGUI_EXPORT QString fileNameProblem(const QString &path);

/// A phrase for a size limit in messages: "64 MiB", or "1000 bytes" below one MiB.
/// \param bytes the limit in bytes.
/// \return the phrase: in MiB when the limit is a whole number of MiB, else in bytes.
VORLAQTGUI_EXPORT QString sizeLimitText(qint64 bytes);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_FILEREADING_H
