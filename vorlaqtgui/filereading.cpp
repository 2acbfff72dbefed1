// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "filereading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace VorlaQtGui {

namespace {

// Reads a whole file into memory under a byte limit, and turns each refusal into a phrase that
// callers can put after the file's name. The public reader first checks that the name survives
// encoding, then the kind of the file, and only then opens it and hands readPieces a small
// callback that fetches bytes. readPieces owns the buffer, the limit and the out-of-memory case,
// so the Unix and the QFile branches differ only in how they open and read. An empty reason means
// success throughout, which is why the steps test it before going on.
const QChar replacementCharacter(0xFFFD);

// Pieces of this size are read until the file ends or the limit is passed.
const qint64 readPiece = qint64(1) << 20;

QString tooLarge(qint64 limit, const QString &what)
{
    return QStringLiteral("it is larger than %1 can be (%2)").arg(what, sizeLimitText(limit));
}

QString outOfMemory(qint64 read)
{
    return QStringLiteral("the memory cannot hold it (%1 bytes read when an allocation failed)")
        .arg(read);
}

bool representable(const QString &path)
{
    // A character that the encoding lacks does not survive the round trip, so the comparison fails
    // instead of a different name being opened.
    return QFile::decodeName(QFile::encodeName(path)) == path;
}

QString unrepresentable()
{
    return QStringLiteral("its name cannot be written in the system's encoding of file names");
}

#ifdef Q_OS_UNIX
QString systemError(int number)
{
    return qt_error_string(number);
}

// The kind of a file that is neither a regular file nor a named pipe, or empty.
QString specialKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a directory");
    if (S_ISCHR(mode))
        return QStringLiteral("it is a character device, not a file");
    if (S_ISBLK(mode))
        return QStringLiteral("it is a block device, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a file");
    // Pipes pass here because whether they are refused depends on the caller's PipeReading.
    if (!S_ISREG(mode) && !S_ISFIFO(mode))
        return QStringLiteral("it is not a regular file");
    return QString();
}

#endif

// Reads pieces with read(buffer, room), which returns the bytes read, 0 at the end, or -1 after
// setting *reason, until the end or until more than limit bytes have come. expected, a regular
// file's own size, only saves the copies of growing: it bounds nothing.
template<typename Read>
FileBytes readPieces(Read read, qint64 expected, qint64 limit, const QString &what)
{
    FileBytes out;
    qint64 size = 0;
    try {
        QByteArray data;
        // The cast to int relies on the caller having capped limit at 2^30; a negative expected
        // size counts as 0.
        data.reserve(int(std::min(std::max<qint64>(expected, 0), limit) + 1));
        while (size <= limit) {
            // Asks for at most one byte beyond the limit, enough to prove the file too large. With
            // limit 10, a 10-byte file leaves room 1 and the next read returns 0, so it is
            // accepted; an 11th byte makes size 11 and ends the loop. Room is at least 1 here, so
            // a result of 0 can only mean the end.
            const qint64 room = std::min(readPiece, limit + 1 - size);
            // Growing may move the storage, so the write address is taken afresh after it.
            if (data.size() < size + room)
                data.resize(int(size + room));
            const qint64 n = read(data.data() + size, room, &out.reason);
            if (n < 0)
                return out;
            if (n == 0)
                break;
            size += n;
        }
        if (size > limit) {
            out.reason = tooLarge(limit, what);
            return out;
        }
        // Cuts off the unused tail of the last piece.
        data.resize(int(size));
        out.data = std::move(data);
    } catch (const std::bad_alloc &) {
        // The partial buffer went with the try block, so its memory is free again before the
        // message is built.
        out.data = QByteArray();
        out.reason = outOfMemory(size);
    }
    return out;
}

} // namespace

QString sizeLimitText(qint64 bytes)
{
    const qint64 mib = qint64(1) << 20;
    // The first test keeps 0, which is also a multiple of a MiB, from reading "0 MiB". 67108864
    // gives "64 MiB", 1572864 stays "1572864 bytes".
    if (bytes >= mib && bytes % mib == 0)
        return QStringLiteral("%1 MiB").arg(bytes / mib);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString fileNameProblem(const QString &path)
{
    if (!representable(path))
        return unrepresentable();
    // U+FFFD itself survives the round trip in UTF-8, so it needs a test of its own.
    if (path.contains(replacementCharacter))
        return QStringLiteral("its name holds U+FFFD, which stands in for bytes that are not text "
                              "in the system's encoding of file names: a file of that name would "
                              "be another file");
    return QString();
}

FileBytes readWholeFile(const QString &path, qint64 limit, const QString &what, PipeReading pipes)
{
    FileBytes out;
    // A QByteArray holds fewer than 2^31 bytes.
    limit = std::min<qint64>(std::max<qint64>(limit, 0), qint64(1) << 30);
    if (!representable(path)) {
        out.reason = unrepresentable();
        return out;
    }
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat before;
    if (::stat(native.constData(), &before) != 0) {
        out.reason = systemError(errno);
        // Such a name is not refused outright, since a file may really bear that character; the
        // hint is added only when nothing was found.
        if (errno == ENOENT && path.contains(replacementCharacter))
            out.reason += QStringLiteral(" (the name holds U+FFFD, which stands in for bytes that "
                                         "are not text: the file meant cannot be named)");
        return out;
    }
    out.reason = specialKind(before.st_mode);
    if (out.reason.isEmpty() && S_ISFIFO(before.st_mode) && pipes == PipeReading::Refuse)
        out.reason = QStringLiteral("it is a named pipe (FIFO), not a file");
    if (!out.reason.isEmpty())
        return out;
    // Opened without waiting unless it is a pipe to be read; what was opened is checked again, as
    // the name may have been given to something else in between.
    const bool pipe = S_ISFIFO(before.st_mode);
    int fd = -1;
    // A signal can interrupt the wait for a pipe's writer, which is no failure, so the open is
    // tried again.
    do {
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | (pipe ? 0 : O_NONBLOCK));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        out.reason = systemError(errno);
        return out;
    }
    struct stat opened;
    if (::fstat(fd, &opened) != 0) {
        out.reason = systemError(errno);
    } else if ((opened.st_mode & S_IFMT) != (before.st_mode & S_IFMT)) {
        out.reason = specialKind(opened.st_mode);
        // Reached when a regular file and a pipe changed places, as specialKind has no phrase for
        // either.
        if (out.reason.isEmpty())
            out.reason = QStringLiteral("it changed its kind while being opened");
    }
    // Failures after the open fall through to the close below instead of returning, so the
    // descriptor is not leaked.
    if (out.reason.isEmpty())
        out = readPieces(
            [fd](char *buffer, qint64 room, QString *reason) -> qint64 {
                for (;;) {
                    const ssize_t n = ::read(fd, buffer, std::size_t(room));
                    if (n >= 0)
                        return qint64(n);
                    if (errno != EINTR) {
                        *reason = systemError(errno);
                        return -1;
                    }
                }
            },
            S_ISREG(opened.st_mode) ? qint64(opened.st_size) : 0, limit, what);
    ::close(fd);
    return out;
#else
    const QFileInfo info(path);
    if (info.isDir()) {
        out.reason = QStringLiteral("it is a directory");
        return out;
    }
    // A missing file passes on to open, whose error text then gives the reason.
    if (info.exists() && !info.isFile()) {
        out.reason = QStringLiteral("it is not a regular file");
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.reason = file.errorString();
        return out;
    }
    return readPieces(
        [&file](char *buffer, qint64 room, QString *reason) -> qint64 {
            const qint64 n = file.read(buffer, room);
            if (n < 0)
                *reason = file.errorString();
            return n;
        },
        file.size(), limit, what);
#endif
}

} // namespace VorlaQtGui
