// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Reading files whatever they are: reads bounded by what they read (not by the size a file
// reports), devices and sockets refused, named pipes refused or read as asked, names that the
// system cannot hold refused, and a reader that runs out of memory refuses its file instead of
// aborting (in a child process under an address-space limit).

#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/filereading.h>

#include <QtTest>

#include <cstring>
#include <exception>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace VorlaQtGui;

namespace {

// A map of n slices in GMT's format.
QByteArray cptOf(int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += QByteArray::number(i) + " 0/0/0 " + QByteArray::number(i + 1) + " 255/255/255\n";
    return out;
}

} // namespace

class TestFileReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limitCountsWhatIsRead_data();
    void limitCountsWhatIsRead();
    void specialFilesRefused_data();
    void specialFilesRefused();
    void pipesReadUpToTheLimit_data();
    void pipesReadUpToTheLimit();
    void namesThatCannotBeHeld();
    void outOfMemoryRefusesTheFile_data();
    void outOfMemoryRefusesTheFile();

private:
    QTemporaryDir dir;
};

void TestFileReading::limitCountsWhatIsRead_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("read");
    QTest::newRow("empty") << 0 << qint64(10) << true;
    QTest::newRow("at the limit") << 3000000 << qint64(3000000) << true;
    QTest::newRow("one byte past it") << 3000001 << qint64(3000000) << false;
    QTest::newRow("far past it") << 5000000 << qint64(1000) << false;
}

void TestFileReading::limitCountsWhatIsRead()
{
    QFETCH(int, size);
    QFETCH(qint64, limit);
    QFETCH(bool, read);
    const QString path = dir.filePath(QStringLiteral("sized.bin"));
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char(i * 7);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(data), qint64(size));
    }
    const FileBytes bytes = readWholeFile(path, limit, QStringLiteral("a test file"));
    QCOMPARE(bytes.ok(), read);
    if (read) {
        QVERIFY(bytes.data == data);
    } else {
        QCOMPARE(
            bytes.reason,
            QStringLiteral("it is larger than a test file can be (%1)").arg(sizeLimitText(limit)));
        QVERIFY(bytes.data.isEmpty());
    }
}

void TestFileReading::specialFilesRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
#ifdef Q_OS_UNIX
    QTest::newRow("character device")
        << QStringLiteral("/dev/zero") << QStringLiteral("it is a character device, not a file");
    QTest::newRow("directory") << QStringLiteral("DIR") << QStringLiteral("it is a directory");
    // Opening a pipe without a writer would wait for ever: the test would hang.
    QTest::newRow("named pipe") << QStringLiteral("DIR/pipe.cpt")
                                << QStringLiteral("it is a named pipe (FIFO), not a file");
    QTest::newRow("socket") << QStringLiteral("DIR/socket.cpt")
                            << QStringLiteral("it is a socket, not a file");
    QTest::newRow("missing") << QStringLiteral("DIR/missing.cpt")
                             << QStringLiteral("No such file or directory");
#else
    QSKIP("special files are Unix's");
#endif
}

void TestFileReading::specialFilesRefused()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, path);
    QFETCH(QString, reason);
    path.replace(QStringLiteral("DIR"), dir.path());
    const QByteArray native = QFile::encodeName(path);
    if (path.endsWith(QLatin1String("pipe.cpt")) && !QFileInfo::exists(path))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    int sock = -1;
    if (path.endsWith(QLatin1String("socket.cpt"))) {
        ::unlink(native.constData());
        sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        QVERIFY(std::size_t(native.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
        QCOMPARE(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    }
    const FileBytes bytes = readWholeFile(path, 1000, QStringLiteral("a test file"));
    const ColorMapFile maps = readColorMapFile(path, ColorMapFormat::Cpt);
    if (sock >= 0)
        ::close(sock);
    QCOMPARE(bytes.reason, reason);
    QCOMPARE(maps.error, QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
    QVERIFY(maps.maps.empty());
#endif
}

void TestFileReading::pipesReadUpToTheLimit_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("read");
    QTest::newRow("a map") << 0 << true;
    // A writer that goes on past the limit: the reader stops after the limit, refusing.
    QTest::newRow("more than the limit") << int(maxColorMapFileSize + 4096) << false;
}

void TestFileReading::pipesReadUpToTheLimit()
{
#ifdef Q_OS_UNIX
    QFETCH(int, written);
    QFETCH(bool, read);
    const QString path = dir.filePath(QStringLiteral("fed.cpt"));
    const QByteArray native = QFile::encodeName(path);
    ::unlink(native.constData());
    QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    const QByteArray map = cptOf(3);
    // A writer that stops writing when the reader closes its end.
    std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&native, &map, written]() {
        QFile out(QFile::decodeName(native));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        if (written == 0) {
            out.write(map);
            return;
        }
        const QByteArray piece(65536, '#');
        for (qint64 sent = 0; sent < written;) {
            const qint64 n = out.write(piece);
            if (n <= 0)
                return;
            sent += n;
        }
    });
    const ColorMapFile file = readColorMapFile(path, std::nullopt, PipeReading::Read);
    writer.join();
    QCOMPARE(file.ok(), read);
    if (read)
        QCOMPARE(file.maps.front().segments.size(), std::size_t(3));
    else
        QCOMPARE(file.error,
                 QDir::toNativeSeparators(path)
                     + QStringLiteral(": it is larger than a colour map can be (64 MiB)"));
#else
    QSKIP("named pipes are Unix's");
#endif
}

void TestFileReading::namesThatCannotBeHeld()
{
    // U+FFFD stands for bytes that were not text: a file of that name is not the one meant.
    const QString replaced = dir.filePath(QStringLiteral("bad\uFFFD.cpt"));
    QVERIFY(fileNameProblem(replaced).contains(QStringLiteral("U+FFFD")));
    QVERIFY(readWholeFile(replaced, 1000, QStringLiteral("a map"))
                .reason.contains(QStringLiteral("U+FFFD")));
    QCOMPARE(fileNameProblem(dir.filePath(QStringLiteral("grün.cpt"))), QString());
}

void TestFileReading::outOfMemoryRefusesTheFile_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("cpt") << int(ColorMapFormat::Cpt) << cptOf(1000000);
    QByteArray svg = "<svg><linearGradient id=\"g\">";
    while (svg.size() < 30000000)
        svg += "<stop offset=\"0.5\" stop-color=\"#102030\"/>";
    svg += "</linearGradient></svg>";
    QTest::newRow("svg") << int(ColorMapFormat::Svg) << svg;
    QByteArray csv;
    while (csv.size() < 20000000)
        csv += "0.1,0.2,0.3\n";
    QTest::newRow("csv") << int(ColorMapFormat::Csv) << csv;
}

void TestFileReading::outOfMemoryRefusesTheFile()
{
#if defined(Q_OS_LINUX) && !defined(__SANITIZE_ADDRESS__)
    QFETCH(int, format);
    QFETCH(QByteArray, data);
    // A child process reads the data under an address space a little larger than it has now: the
    // reading cannot finish. It exits 0 when it was refused for want of memory, 1 when it read,
    // 2 when it was refused for another reason, 4 when an exception escaped.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // An exception that escapes ends the child at once with 4, not through the test
        // framework's handlers.
        std::set_terminate([]() { ::_exit(4); });
        long pages = 0;
        if (FILE *status = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(status, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(status);
        }
        const rlim_t room = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(40) << 20);
        const rlimit limit {room, room};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(3);
        const ColorMapFile file
            = readColorMaps(data, ColorMapFormat(format), QStringLiteral("large"));
        ::_exit(file.ok() ? 1 : file.error.contains(QStringLiteral("memory")) ? 0 : 2);
    }
    int status = 0;
    pid_t ended = 0;
    for (int waited = 0; waited < 600 && ended == 0; ++waited) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0)
            QTest::qSleep(100);
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        QFAIL("the reader did not finish within a minute");
    }
    QCOMPARE(ended, child);
    QVERIFY2(WIFEXITED(status), "the reader aborted");
    QCOMPARE(WEXITSTATUS(status), 0);
#else
    QSKIP("address-space limits are tested on Linux, without the address sanitizer");
#endif
}

QTEST_APPLESS_MAIN(TestFileReading)
#include "tst_filereading.moc"
