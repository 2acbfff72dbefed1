// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "savefile.h"

#include <vorlaqtgui/filereading.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// setWriteFailureForTesting's error number; 0: none.
int injectedFailure = 0;

#ifdef Q_OS_UNIX
// What stands at a path that is not a regular file, as a phrase.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a directory");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe (FIFO), not a regular file, and saving replaces "
                              "regular files only");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a regular file, and saving replaces regular "
                              "files only");
    return QStringLiteral("it is not a regular file, and saving replaces regular files only");
}

// Repeats write until all is taken, since one call may take only a part: of 10 bytes with 4 taken,
// p moves on by 4 and left becomes 6. Empty data succeed without a call. *errorNumber is set only
// on failure.
bool writeAll(int fd, const QByteArray &data, int *errorNumber)
{
    const char *p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, std::size_t(left));
        if (n < 0) {
            // A signal came before any byte was written; the same bytes are tried again.
            if (errno == EINTR)
                continue;
            *errorNumber = errno;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Writes the data to a new file in the target's directory and gives it the target's name.
// Returns 0, or the system's error number of the step that failed.
int replaceFile(const QByteArray &target, const QByteArray &data, const struct stat *existing)
{
    // Without a slash this is -1: the directory stays empty and mid(0) gives the whole name.
    // "a/b.png" gives "a/" and "b.png". The new file must be in the target's directory because
    // rename does not work across file systems.
    const int slash = target.lastIndexOf('/');
    const QByteArray directory = slash >= 0 ? target.left(slash + 1) : QByteArray();
    const QByteArray base = target.mid(slash + 1);
    QByteArray temporary;
    int fd = -1;
    // O_EXCL makes open fail when the name is taken, so no other file is overwritten; another
    // random name is then tried, up to 64 times. Errors other than EEXIST and EINTR return at
    // once, with no file to remove.
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
        temporary = directory + '.' + base + '.'
            + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        // The mode of a new file: what the process's umask leaves of 0666.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    // Holds the first error, and each later step runs only while it is 0. An injected error thus
    // skips everything but closing and removing the new file.
    int failure = injectedFailure;
    // The new file takes over the permission bits of the one it replaces; fchmod, unlike open, is
    // not narrowed by the umask.
    if (!failure && existing && ::fchmod(fd, existing->st_mode & 07777) != 0)
        failure = errno;
    if (!failure)
        writeAll(fd, data, &failure);
    // Before the rename, so that the name does not pass to data that have not yet reached the
    // disk.
    if (!failure && ::fsync(fd) != 0)
        failure = errno;
    // Closed in every case, so that the descriptor does not leak; its error counts only if no step
    // failed before it.
    if (::close(fd) != 0 && !failure)
        failure = errno;
    if (!failure && ::rename(temporary.constData(), target.constData()) != 0)
        failure = errno;
    if (failure)
        ::unlink(temporary.constData());
    return failure;
}
#endif

} // namespace

void setWriteFailureForTesting(int errorNumber)
{
    // Stays in force for all later writes until it is set back to 0.
    injectedFailure = errorNumber;
}

QString writeFailureCause(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("no space is left on the device");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
#endif
    case EROFS:
        return QStringLiteral("the file system is read-only");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case EFBIG:
        return QStringLiteral("the file would be larger than the system lets this program write "
                              "(the file-size limit)");
    default:
        return qt_error_string(errorNumber);
    }
}

bool writeWholeFile(const QString &path, const QByteArray &data, QString *error)
{
    // Sets the message and returns false, so that a failing step can end with "return fail(...)".
    // error must not be null. Both texts go into one arg call, so a "%2" within the path is left
    // as it is.
    const auto fail = [&](const QString &reason) {
        *error
            = QStringLiteral("Could not write %1: %2.").arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    const QString nameProblem = VorlaQtGui::fileNameProblem(path);
    if (!nameProblem.isEmpty())
        return fail(nameProblem);
#ifdef Q_OS_UNIX
    QByteArray target = QFile::encodeName(path);
    struct stat existing;
    // stat follows links, so a link is judged by what it points to. ENOENT means that there is no
    // file yet; any other error ends the save.
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return fail(writeFailureCause(errno));
    if (exists) {
        if (!S_ISREG(existing.st_mode))
            return fail(kindOf(existing.st_mode));
        // A symbolic link keeps pointing at the file, which is replaced where it is.
        char resolved[PATH_MAX];
        if (::realpath(target.constData(), resolved))
            target = QByteArray(resolved);
        // Asked explicitly because rename needs write permission for the directory, not for the
        // file: a read-only file would otherwise be replaced.
        if (::access(target.constData(), W_OK) != 0)
            return fail(writeFailureCause(errno));
    }
    const int failure = replaceFile(target, data, exists ? &existing : nullptr);
    if (failure)
        return fail(writeFailureCause(failure));
    return true;
#else
    if (injectedFailure)
        return fail(writeFailureCause(injectedFailure));
    // Without a successful commit the QSaveFile drops what was written and the file at path stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return fail(file.errorString());
    return true;
#endif
}

bool writePngFile(const QString &path, const QImage &image, QString *error)
{
    // Encoded in memory first, so that an image that cannot be encoded fails before the file is
    // touched.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        *error = QStringLiteral("Could not write %1: %2.")
                     .arg(QDir::toNativeSeparators(path), writer.errorString());
        return false;
    }
    return writeWholeFile(path, png, error);
}
