// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "datafile.h"

#include "gradientfile.h"

#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/filereading.h>
#include <vorlaqtgui/histogram.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

// The bytes a data file may take: half the memory the system has available (the values need as
// much again), or 1 GiB where the system does not say.
qint64 dataLimit()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        // The whole text is read and split at once rather than sized beforehand, since files under
        // /proc report a size of zero.
        const QList<QByteArray> lines = meminfo.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("MemAvailable:")) {
                // simplified() collapses the padding between the name and the number, so the
                // number is the second part. The figure is in kB: 8000000 gives 8000000 * 1024 / 2
                // = 4096000000 bytes.
                const QList<QByteArray> parts = line.simplified().split(' ');
                if (parts.size() >= 2)
                    return parts.at(1).toLongLong() * 1024 / 2;
            }
        }
    }
#if defined(Q_OS_UNIX) && defined(_SC_AVPHYS_PAGES)
    // Used where /proc/meminfo is absent or has no such line. sysconf returns -1 for what it
    // cannot tell, hence the tests for positive values, and the product is widened to 64 bits
    // before multiplying.
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    if (pages > 0 && size > 0)
        return qint64(pages) * size / 2;
#endif
    return qint64(1) << 30;
}

QString named(const QString &path, const QString &what)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), what);
}

bool hostLittleEndian()
{
    // The low byte of 1 comes first in memory only on a little-endian host.
    const quint16 one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// Values of size bytes each (4 or 8) into floats, byte-swapped when their order is not the
// host's.
bool convert(const char *bytes, qsizetype count, int size, bool littleEndian,
             std::vector<float> *values)
{
    // The one large allocation of the conversion; running out of memory becomes a false return
    // that the readers turn into a message.
    try {
        values->resize(std::size_t(count));
    } catch (const std::bad_alloc &) {
        return false;
    }
    const bool swap = littleEndian != hostLittleEndian();
    for (qsizetype i = 0; i < count; ++i) {
        unsigned char b[8];
        // Copied out byte by byte because the values may start at any offset in the file, where
        // reading them through a float or double pointer would be misaligned.
        std::memcpy(b, bytes + i * size, std::size_t(size));
        if (swap)
            std::reverse(b, b + size);
        if (size == 4) {
            float f;
            std::memcpy(&f, b, 4);
            (*values)[std::size_t(i)] = f;
        } else {
            // Narrowing rounds to the nearest float, so a stored 2.7 becomes 2.7000000476837158.
            // Ranges typed in decimal therefore have to go through widenToFloats before being
            // compared with the data.
            double d;
            std::memcpy(&d, b, 8);
            (*values)[std::size_t(i)] = float(d);
        }
    }
    return true;
}

// ---- NumPy .npy ------------------------------------------------------------------------------
// The format as NumPy documents it (numpy.lib.format, "The .npy format"): the magic string
// "\x93NUMPY", a major and a minor version byte, the header's length (2 bytes little-endian in
// version 1, 4 bytes in versions 2 and 3), then the header: a Python dictionary literal with the
// keys 'descr' (the dtype, e.g. '<f4'), 'fortran_order' (True or False) and 'shape' (a tuple of
// integers), padded with spaces and ended by a newline. The data follows.

struct NpyHeader
{
    QString descr;
    // The two flags below tell a key that was absent from one that held False or an empty tuple,
    // which are both valid values.
    bool fortran = false;
    bool hasFortran = false;
    bool hasShape = false;
    std::vector<qint64> shape;
};

// A small reader of the header's dictionary literal.
class DictReader
{
public:
    explicit DictReader(const QByteArray &text)
        : s(text)
    { }

    // Walks the text once with the cursor i, taking the keys in whatever order they come. The
    // check for '}' at the top of the loop also accepts the comma that NumPy writes after the last
    // entry, as in "{'descr': '<f4', 'fortran_order': False, 'shape': (3, 4), }". Reading stops at
    // the closing brace, so the padding after it is not looked at.
    bool read(NpyHeader *h, QString *why)
    {
        skip();
        if (!eat('{'))
            return fail(why, QStringLiteral("the header is not a dictionary"));
        for (;;) {
            skip();
            if (eat('}'))
                break;
            QByteArray key;
            if (!string(&key))
                return fail(why, QStringLiteral("a key of the header is not a quoted name"));
            skip();
            if (!eat(':'))
                return fail(why,
                            QStringLiteral("the header's key '%1' has no value")
                                .arg(QString::fromLatin1(key)));
            skip();
            if (key == "descr") {
                QByteArray d;
                if (!string(&d))
                    return fail(why, QStringLiteral("its 'descr' is not a dtype string"));
                h->descr = QString::fromLatin1(d);
            } else if (key == "fortran_order") {
                if (word("True"))
                    h->fortran = true;
                else if (word("False"))
                    h->fortran = false;
                else
                    return fail(why,
                                QStringLiteral("its 'fortran_order' is neither True nor False"));
                h->hasFortran = true;
            } else if (key == "shape") {
                if (!tuple(&h->shape))
                    return fail(why, QStringLiteral("its 'shape' is not a tuple of integers"));
                h->hasShape = true;
            } else {
                // An unknown key ends the reading, because its value could be of any Python type
                // and this reader has no way to step over it.
                return fail(why,
                            QStringLiteral("the header has an unknown key '%1'")
                                .arg(QString::fromLatin1(key)));
            }
            skip();
            if (eat(','))
                continue;
            skip();
            if (eat('}'))
                break;
            return fail(why, QStringLiteral("the header's entries are not separated by commas"));
        }
        if (h->descr.isEmpty() || !h->hasFortran || !h->hasShape)
            return fail(why,
                        QStringLiteral("the header lacks 'descr', 'fortran_order' or 'shape'"));
        return true;
    }

private:
    // Returns false so that a caller can set the message and leave in one statement.
    static bool fail(QString *why, const QString &text)
    {
        *why = text;
        return false;
    }
    void skip()
    {
        while (i < s.size() && (s.at(i) == ' ' || s.at(i) == '\t' || s.at(i) == '\n'))
            ++i;
    }
    // Moves the cursor only on a match, which lets callers try one character after another.
    bool eat(char c)
    {
        if (i < s.size() && s.at(i) == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool word(const char *w)
    {
        // Near the end of the text mid() gives fewer than n bytes, which then simply do not match.
        const int n = int(std::strlen(w));
        if (s.mid(i, n) == w) {
            i += n;
            return true;
        }
        return false;
    }
    // Accepts either quote character but needs the same one to close. Backslash escapes are not
    // interpreted; the bytes between the quotes are taken as they are.
    bool string(QByteArray *out)
    {
        if (i >= s.size() || (s.at(i) != '\'' && s.at(i) != '"'))
            return false;
        const char quote = s.at(i++);
        const int end = s.indexOf(quote, i);
        if (end < 0)
            return false;
        *out = s.mid(i, end - i);
        i = end + 1;
        return true;
    }
    // Reads "()", "(3,)" and "(3, 4)" alike: after a comma the loop looks for ')' before it
    // expects another number. So "(3,)" gives one dimension, and "()" gives none.
    bool tuple(std::vector<qint64> *out)
    {
        if (!eat('('))
            return false;
        for (;;) {
            skip();
            if (eat(')'))
                return true;
            const int start = i;
            while (i < s.size() && s.at(i) >= '0' && s.at(i) <= '9')
                ++i;
            bool ok = false;
            // The conversion fails on an empty run of digits and on a number too large for 64
            // bits, so a sign, a name or an oversized dimension all end here.
            const qint64 v = s.mid(start, i - start).toLongLong(&ok);
            if (!ok || v < 0)
                return false;
            out->push_back(v);
            skip();
            if (eat(','))
                continue;
            skip();
            if (eat(')'))
                return true;
            return false;
        }
    }

    // A reference, not a copy: the text must outlive the reader. In readNpy the temporary lasts to
    // the end of the statement that calls read().
    const QByteArray &s;
    // The next byte to read; it never moves backwards.
    int i = 0;
};

bool readNpy(const QByteArray &bytes, DataSet *data, QString *why)
{
    // Ten bytes are the magic, the two version bytes and the shorter of the two length fields. The
    // magic itself has been checked by readDataFile.
    if (bytes.size() < 10) {
        *why = QStringLiteral("the .npy header is cut short");
        return false;
    }
    const int major = uchar(bytes.at(6));
    qint64 headerLength = 0;
    qint64 start = 0;
    if (major == 1) {
        // Assembled byte by byte, so the host's own order does not matter. Bytes 0x76 and 0x00
        // give 118, and the values then start at 10 + 118 = 128.
        headerLength = uchar(bytes.at(8)) | (uchar(bytes.at(9)) << 8);
        start = 10;
    } else if (major == 2 || major == 3) {
        if (bytes.size() < 12) {
            *why = QStringLiteral("the .npy header is cut short");
            return false;
        }
        // Each byte is widened before its shift; as an int, the top one would reach the sign bit.
        headerLength = qint64(uchar(bytes.at(8))) | (qint64(uchar(bytes.at(9))) << 8)
            | (qint64(uchar(bytes.at(10))) << 16) | (qint64(uchar(bytes.at(11))) << 24);
        start = 12;
    } else {
        *why = QStringLiteral("it is .npy version %1, which is not known").arg(major);
        return false;
    }
    if (start + headerLength > bytes.size()) {
        *why = QStringLiteral("the .npy header is cut short");
        return false;
    }
    NpyHeader header;
    if (!DictReader(bytes.mid(int(start), int(headerLength))).read(&header, why)) {
        *why = QStringLiteral("bad .npy header: %1").arg(*why);
        return false;
    }
    const QString &d = header.descr;
    int size = 0;
    bool little = true;
    // Exactly three characters are accepted: byte order, 'f', and the size 4 or 8. '=' stands for
    // the host's own order, which is resolved here so that convert sees only little or big.
    if (d.size() == 3 && d.at(1) == QLatin1Char('f')
        && (d.at(2) == QLatin1Char('4') || d.at(2) == QLatin1Char('8'))
        && (d.at(0) == QLatin1Char('<') || d.at(0) == QLatin1Char('>')
            || d.at(0) == QLatin1Char('='))) {
        size = d.at(2) == QLatin1Char('4') ? 4 : 8;
        little = d.at(0) == QLatin1Char('<') || (d.at(0) == QLatin1Char('=') && hostLittleEndian());
    } else {
        *why = QStringLiteral("its dtype '%1' is not float32 or float64").arg(d);
        return false;
    }
    // Starting from 1 makes an empty shape a single value, as NumPy means it. A zero dimension
    // makes the product 0, and readDataFile then reports that the file holds no values.
    qint64 count = 1;
    for (qint64 n : header.shape) {
        // Tests against the quotient before multiplying, since the product itself could already
        // have overflowed; n != 0 keeps the division defined.
        if (n != 0 && count > std::numeric_limits<qint64>::max() / n) {
            *why = QStringLiteral("its shape is too large");
            return false;
        }
        count *= n;
    }
    // Only too few bytes are an error. Bytes after the last value are ignored.
    const qint64 available = bytes.size() - start - headerLength;
    if (available < count * size) {
        *why = QStringLiteral("it holds %1 bytes of values where its shape needs %2")
                   .arg(available)
                   .arg(count * size);
        return false;
    }
    if (!convert(bytes.constData() + start + headerLength, qsizetype(count), size, little,
                 &data->values)) {
        *why = QStringLiteral("there is not enough memory for its values");
        return false;
    }
    // Only a two-dimensional array gets a width and height, rows first; any other shape stays a
    // flat run of values, which serves the histogram but for which dataPreview gives a null image.
    if (header.shape.size() == 2 && header.shape[0] > 0 && header.shape[1] > 0
        && header.shape[0] <= INT_MAX && header.shape[1] <= INT_MAX) {
        data->height = int(header.shape[0]);
        data->width = int(header.shape[1]);
        if (header.fortran) {
            // Column-major: element (row r, column c) at c * rows + r.
            std::vector<float> rows(data->values.size());
            // With 2 rows and 3 columns, the element at row 0, column 2 is read from 2 * 2 + 0 = 4
            // and stored at 0 * 3 + 2 = 2. The other users of the values do not depend on their
            // order, so only this case is rearranged.
            const std::size_t h = std::size_t(data->height);
            const std::size_t w = std::size_t(data->width);
            for (std::size_t c = 0; c < w; ++c)
                for (std::size_t r = 0; r < h; ++r)
                    rows[r * w + c] = data->values[c * h + r];
            data->values.swap(rows);
        }
    }
    return true;
}

// ---- raw -------------------------------------------------------------------------------------

bool readRaw(const QByteArray &bytes, const DataRequest &request, DataSet *data, QString *why)
{
    // Settles the size of a value first: the requested type decides, then a requested shape, and
    // only then the length of the file. Anything that remains ambiguous is refused rather than
    // guessed, since either reading would give plausible numbers.
    const qint64 n = bytes.size();
    int size = 0;
    if (request.type == QLatin1String("float32")) {
        size = 4;
    } else if (request.type == QLatin1String("float64")) {
        size = 8;
    } else if (request.width > 0 && request.height > 0) {
        const qint64 values = qint64(request.width) * request.height;
        // For 100 x 50 there are 5000 values, so 20000 bytes mean float32 and 40000 mean float64;
        // any other length does not fit the shape.
        size = n == values * 4 ? 4 : n == values * 8 ? 8 : 0;
        if (!size) {
            *why = QStringLiteral("its %1 bytes are neither %2 float32 nor float64 values of "
                                  "the shape %3 x %4")
                       .arg(n)
                       .arg(values)
                       .arg(request.width)
                       .arg(request.height);
            return false;
        }
    } else if (n % 4 == 0 && n % 8 != 0) {
        // A length such as 12 is a multiple of 4 but not of 8, so only float32 can fill it. A
        // multiple of 8 fits both types and falls through to the last error.
        size = 4;
    } else if (n % 4 != 0) {
        *why = QStringLiteral("its size, %1 bytes, is not a whole number of float32 or float64 "
                              "values (truncated?)")
                   .arg(n);
        return false;
    } else {
        *why = QStringLiteral("its size, %1 bytes, fits float32 and float64 values alike; say "
                              "which with --data-type")
                   .arg(n);
        return false;
    }
    // Matters when the type was requested; the sizes inferred above already divide the length.
    if (n % size != 0) {
        *why = QStringLiteral("its size, %1 bytes, is not a whole number of %2 values (truncated?)")
                   .arg(n)
                   .arg(size == 4 ? QStringLiteral("float32") : QStringLiteral("float64"));
        return false;
    }
    const qint64 count = n / size;
    if (request.width > 0 && request.height > 0) {
        // Catches a requested type that contradicts the requested shape, which the inference above
        // does not see.
        if (count != qint64(request.width) * request.height) {
            *why = QStringLiteral("it holds %1 values, not the %2 x %3 of its shape (truncated?)")
                       .arg(count)
                       .arg(request.width)
                       .arg(request.height);
            return false;
        }
        data->width = request.width;
        data->height = request.height;
    }
    // A raw file says nothing about its byte order, so little-endian is assumed on every host.
    if (!convert(bytes.constData(), qsizetype(count), size, true, &data->values)) {
        *why = QStringLiteral("there is not enough memory for its values");
        return false;
    }
    return true;
}

// ---- text columns ----------------------------------------------------------------------------

bool readColumns(const QByteArray &bytes, const DataRequest &request, DataSet *data, QString *why)
{
    // The C locale keeps the decimal point a '.' whatever the user's locale is.
    const QLocale c = QLocale::c();
    // The request counts columns from 1, with 0 for none chosen, so 0 becomes -1 here and the
    // first numeric field found decides.
    int column = request.column - 1; // -1: not chosen yet
    bool started = false;
    int lineNumber = 0;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        // Trimming also removes the carriage return of files with CRLF line ends.
        const QByteArray line = bytes.mid(from, end - from).trimmed();
        from = end + 1;
        ++lineNumber;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QList<QByteArray> fields;
        // The separator is chosen anew for each line, the comma before the semicolon before the
        // tab before the space. A line "1,5;2,5" is therefore split at its commas, into three
        // fields.
        for (const QByteArray &part : line.split(line.contains(',')        ? ','
                                                     : line.contains(';')  ? ';'
                                                     : line.contains('\t') ? '\t'
                                                                           : ' ')) {
            const QByteArray f = part.trimmed();
            // With a real separator an empty field keeps its place, so "1,,3" has three columns.
            // With spaces the empty parts come from runs of padding and are dropped.
            if (!f.isEmpty() || line.contains(',') || line.contains(';') || line.contains('\t'))
                fields.append(f);
        }
        const auto number = [&c](const QByteArray &f, double *v) {
            bool ok = false;
            *v = c.toDouble(QString::fromLatin1(f), &ok);
            // Accepts the usual spellings of a missing value that the locale's conversion may
            // refuse.
            if (!ok && (f == "nan" || f == "NaN" || f == "NAN")) {
                *v = std::numeric_limits<double>::quiet_NaN();
                ok = true;
            }
            return ok;
        };
        double v = 0;
        if (column < 0) {
            // The first field that reads as a number fixes the column for the rest of the file. In
            // "2024-01-01,3.5" the date does not convert, so the second column is taken.
            for (int k = 0; k < fields.size(); ++k) {
                if (number(fields.at(k), &v)) {
                    column = k;
                    break;
                }
            }
            if (column < 0)
                continue; // a header line
        }
        // What does not parse is a header until the first value has been stored, and an error
        // after it. The exception is an empty cell, which becomes NaN and is later left out of the
        // range and the counts.
        if (column >= fields.size() || !number(fields.at(column), &v)) {
            if (!started)
                continue; // a header line
            if (column < fields.size() && fields.at(column).isEmpty()) {
                v = std::numeric_limits<double>::quiet_NaN();
            } else {
                *why = QStringLiteral("line %1, column %2: %3")
                           .arg(lineNumber)
                           .arg(column + 1)
                           .arg(column < fields.size()
                                    ? QStringLiteral("'%1' is not a number")
                                          .arg(QString::fromLatin1(fields.at(column)))
                                    : QStringLiteral("the line has no such column"));
                return false;
            }
        }
        started = true;
        data->values.push_back(float(v));
    }
    if (data->values.empty()) {
        *why = request.column > 0 ? QStringLiteral("column %1 holds no numbers").arg(request.column)
                                  : QStringLiteral("it holds no numeric column");
        return false;
    }
    return true;
}

} // namespace

// Picks a reader by content, then by suffix, and finally works out the range of what was read. On
// success *data holds at least one finite value, and min and max are finite. On failure *error
// names the file, and *data may be left partly filled.
bool readDataFile(const QString &path, const DataRequest &request, DataSet *data, QString *error)
{
    *data = DataSet();
    data->path = path;
    const qint64 limit = dataLimit();
    const QFileInfo info(path);
    // Refuses a regular file by its size before reading any of it. The same limit goes to
    // readWholeFile too, for paths whose size is not known beforehand.
    if (info.exists() && info.isFile() && info.size() > limit) {
        *error = named(
            path,
            QStringLiteral("it is larger (%1) than the memory available for data "
                           "(%2)")
                .arg(VorlaQtGui::sizeLimitText(info.size()), VorlaQtGui::sizeLimitText(limit)));
        return false;
    }
    const VorlaQtGui::FileBytes file
        = VorlaQtGui::readWholeFile(path, limit, QStringLiteral("data in the memory available"));
    if (!file.ok()) {
        *error = named(path, file.reason);
        return false;
    }
    const QByteArray &bytes = file.data;
    if (bytes.isEmpty()) {
        *error = named(path, QStringLiteral("the file is empty"));
        return false;
    }
    QString why;
    const QString suffix = info.suffix().toLower();
    bool read = false;
    // The magic is tested before the suffix, so a .npy file is recognised under any name. A suffix
    // that is not listed below means raw values.
    if (bytes.startsWith("\x93NUMPY"))
        read = readNpy(bytes, data, &why);
    else if (suffix == QLatin1String("npy"))
        why = QStringLiteral("it does not start as a .npy file does (\\x93NUMPY)");
    else if (suffix == QLatin1String("csv") || suffix == QLatin1String("tsv")
             || suffix == QLatin1String("txt") || suffix == QLatin1String("dat"))
        read = readColumns(bytes, request, data, &why);
    else
        read = readRaw(bytes, request, data, &why);
    if (!read) {
        *error = named(path, why);
        return false;
    }
    // Starting from the infinities, the first finite value replaces both ends. NaN and infinite
    // values are skipped, as they would leave no usable range.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    qsizetype finite = 0;
    for (const float v : data->values) {
        if (!std::isfinite(v))
            continue;
        ++finite;
        lo = std::min(lo, double(v));
        hi = std::max(hi, double(v));
    }
    if (finite == 0) {
        *error = named(path,
                       data->values.empty() ? QStringLiteral("it holds no values")
                                            : QStringLiteral("it holds no finite value"));
        return false;
    }
    data->min = lo;
    data->max = hi;
    data->finite = finite;
    return true;
}

namespace {

// The float that an end names, where its text is that float's shortest text (2.7 names the float
// 2.7000000476837158); else the end itself.
double namedFloat(double end)
{
    // Written as a negation so that NaN is caught along with the infinities and values beyond
    // float, for which the cast below has no meaningful result.
    if (!(std::abs(end) <= double(std::numeric_limits<float>::max())))
        return end;
    const float f = float(end);
    // 2.7 is the shortest text of its nearest float, so that float is returned. 2.70000001 rounds
    // to the same float but is not its shortest text, so it stays as given.
    return dataRangeEnd(double(f)) == end ? double(f) : end;
}

// The ends of a range over float data as the data are compared with them: each end that names a
// float widened to it where that float lies outside, so that a datum equal to an end lies inside.
// The order of the ends is kept.
void widenToFloats(double *lower, double *upper)
{
    // A reversed range is handled through pointers to its smaller and larger ends. An upper end of
    // 2.7 moves out to 2.7000000476837158, while a lower end of 2.7 stays, since the float already
    // lies above it.
    const bool reversed = *upper < *lower;
    double *low = reversed ? upper : lower;
    double *high = reversed ? lower : upper;
    *low = std::min(*low, namedFloat(*low));
    *high = std::max(*high, namedFloat(*high));
}

} // namespace

double dataRangeEnd(double value)
{
    // A value that is not exactly a float did not come from the data and is returned as it is.
    if (!std::isfinite(value) || double(float(value)) != value)
        return value;
    // The opposite of namedFloat: 2.7000000476837158 becomes 2.7, the number a user expects to see
    // in a range field.
    return QLocale::c().toDouble(shortestText(float(value)));
}

QVector<double> dataHistogram(const DataSet &data, double lower, double upper, int bins)
{
    // Widens the local copies only; the caller's range stays as it was.
    widenToFloats(&lower, &upper);
    return VorlaQtGui::histogramOf(data.values.data(), qsizetype(data.values.size()), lower, upper,
                                   bins);
}

// p is a fraction, not a percentage, and is clamped to 0 to 1. The answer comes from a cumulative
// histogram rather than from sorting, so it needs no copy of the values and is good to about one
// bin.
double dataPercentile(const DataSet &data, double p)
{
    if (data.finite == 0 || !(data.max > data.min))
        return data.min;
    const int bins = 65536;
    const QVector<double> counts = dataHistogram(data, data.min, data.max, bins);
    const double target = std::clamp(p, 0.0, 1.0) * double(data.finite);
    // Half the range, which does not overflow where the range itself would.
    const double half = data.max / 2 - data.min / 2;
    double seen = 0;
    for (int b = 0; b < bins; ++b) {
        // Passing over empty bins matters for p = 0, where the target is reached at once, and it
        // keeps the division below defined. With 97 values seen, a target of 98 and 4 values in
        // the bin, the place within it is 0.25.
        if (seen + counts[b] >= target && counts[b] > 0) {
            // Within the bin, as if its values were spread evenly.
            const double within = (target - seen) / counts[b];
            const double estimate = 2 * (data.min / 2 + (b + within) * half / bins);
            // The estimate is good to a bin: the shortest decimal within a quarter of a bin of it
            // is as good, and is what the range fields then show.
            const double room = half / (2 * bins);
            // Over a range of 0 to 1 the room is about 0.0000038, so an estimate of 0.4999987
            // already becomes 0.5 at one digit. The clamp is there because rounding can step just
            // outside the data.
            for (int digits = 1; digits < 17; ++digits) {
                const double shorter
                    = QLocale::c().toDouble(QString::number(estimate, 'g', digits));
                if (std::abs(shorter - estimate) <= room)
                    return std::clamp(shorter, data.min, data.max);
            }
            return estimate;
        }
        seen += counts[b];
    }
    // Reached only if the counts do not add up to the target.
    return data.max;
}

QImage dataPreview(const DataSet &data, const Gradient &gradient, bool alpha, double lower,
                   double upper)
{
    // Data without a shape has no picture; callers get a null image.
    if (data.width <= 0 || data.height <= 0)
        return QImage();
    const std::vector<VorlaQtGui::ColorRgba> table = VorlaQtGui::colorTable(gradient, 256, alpha);
    QRgb colours[256];
    for (int i = 0; i < 256; ++i) {
        // Blended once per table entry instead of once per pixel. A red of 1 at alpha 0.25 becomes
        // 0.25 + 0.5 * 0.75 = 0.625.
        VorlaQtGui::ColorRgba c = table[std::size_t(i)];
        // Over mid grey.
        c.r = c.r * c.a + 0.5 * (1 - c.a);
        c.g = c.g * c.a + 0.5 * (1 - c.a);
        c.b = c.b * c.a + 0.5 * (1 - c.a);
        c.a = 1;
        colours[i] = c.toArgb();
    }
    QImage image(data.width, data.height, QImage::Format_RGB32);
    // QImage is null when its memory cannot be had, and scanLine must not be used then.
    if (image.isNull())
        return image;
    // Negative for a reversed range, which turns the colours round without further cases. Equal
    // ends give 0, so finite values all take the first entry.
    const double scale = upper != lower ? 255.0 / (upper - lower) : 0.0;
    for (int y = 0; y < data.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const float *row = data.values.data() + std::size_t(y) * std::size_t(data.width);
        for (int x = 0; x < data.width; ++x) {
            const double v = row[x];
            // NaN has no position and would pass through the clamp to an undefined integer
            // conversion, so it gets a fixed opaque grey.
            if (std::isnan(v)) {
                line[x] = 0xFF808080u;
                continue;
            }
            // The half rounds to the nearest entry: over 0 to 10 the value 5 gives 5 * 25.5 + 0.5
            // = 128. Clamping before the cast keeps the index within the table for values outside
            // the range.
            const double t = std::clamp((v - lower) * scale + 0.5, 0.0, 255.0);
            line[x] = colours[int(t)];
        }
    }
    return image;
}

// Counts exactly, testing every value against every stretch, so the cost grows with both.
// DataShares answers the same question from a histogram counted once.
std::vector<double> dataFractions(const float *values, qsizetype n, double lower, double upper,
                                  const std::vector<VorlaQtGui::MapRange> &stretches)
{
    std::vector<double> fractions(stretches.size(), 0.0);
    widenToFloats(&lower, &upper);
    const double span = upper - lower;
    if (!values || n <= 0 || stretches.empty() || !std::isfinite(span) || span == 0)
        return fractions;
    std::vector<qsizetype> counts(stretches.size(), 0);
    qsizetype finite = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double v = values[i];
        if (!std::isfinite(v))
            continue;
        ++finite;
        // The signed span makes reversed ranges work: from 10 to 0, the value 8 lies at -2 / -10 =
        // 0.2.
        const double p = (v - lower) / span;
        for (std::size_t k = 0; k < stretches.size(); ++k) {
            // Both ends are included, so a value where two stretches meet counts in both and the
            // fractions may add up to more than 1.
            if (p >= stretches[k].from && p <= stretches[k].to)
                ++counts[k];
        }
    }
    if (finite > 0) {
        // Divided by all finite values, including those outside the range, so the result is a
        // share of the data and not of what the range shows.
        for (std::size_t k = 0; k < stretches.size(); ++k)
            fractions[k] = double(counts[k]) / double(finite);
    }
    return fractions;
}

qsizetype finiteCount(const float *values, qsizetype n)
{
    qsizetype finite = 0;
    for (qsizetype i = 0; i < n; ++i)
        finite += std::isfinite(values[i]) ? 1 : 0;
    return finite;
}

DataShares::DataShares(const float *values, qsizetype n, qsizetype finite, double lower,
                       double upper)
    : m_lower(lower)
    , m_upper(upper)
    , m_finite(finite)
{
    // Leaves m_below empty when there is nothing to divide by or no range to bin, and fractions()
    // takes that as a share of zero everywhere. The finite count is the caller's and must belong
    // to these same values.
    if (!values || n <= 0 || finite <= 0 || !std::isfinite(upper - lower) || upper == lower)
        return;
    // histogramOf bins from the smaller bound up; positions run from lower to upper.
    widenToFloats(&lower, &upper);
    const QVector<double> counts = VorlaQtGui::histogramOf(values, n, lower, upper, bins);
    // Running totals: m_below[b] is the number of values in the bins before b, hence one element
    // more than there are bins. Counts of 2, 0 and 3 give 0, 2, 2, 5, and the sum of any run of
    // bins is then a single subtraction.
    m_below.resize(std::size_t(bins) + 1);
    m_below[0] = 0;
    for (int b = 0; b < bins; ++b)
        m_below[std::size_t(b) + 1] = m_below[std::size_t(b)] + qint64(counts[b]);
}

// Costs the same for a stretch however many values there are, which suits asking again at each
// change of a gradient. The price is accuracy: whole bins are counted, so a share can come out
// slightly high.
std::vector<double> DataShares::fractions(const std::vector<VorlaQtGui::MapRange> &stretches) const
{
    std::vector<double> fractions(stretches.size(), 0.0);
    if (m_below.empty())
        return fractions;
    // Positions run from lower to upper but the bins from the smaller end up, so in a reversed
    // range the stretch 0.2 to 0.3 is looked up at 0.7 to 0.8. The clamp keeps the later
    // conversions to int within range.
    const bool reversed = m_upper < m_lower;
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        // The stretch in the histogram's order, within a little of the bins.
        const double from
            = std::clamp(reversed ? 1 - stretches[k].to : stretches[k].from, -1.0, 2.0);
        const double to = std::clamp(reversed ? 1 - stretches[k].from : stretches[k].to, -1.0, 2.0);
        // Skips a stretch marked empty by from > to, and one with a NaN end, for which the
        // comparison is false.
        if (!(from <= to))
            continue;
        // The bins it touches and one beyond each end: a value's bin and its position's bin
        // (position times 65536) differ by at most one in rounding.
        const int first = std::max(int(std::floor(from * bins)) - 1, 0);
        const int last = std::min(int(std::floor(to * bins)) + 1, bins - 1);
        // Happens for a stretch wholly outside the range: from 1.5 on, the first bin lies beyond
        // the last one and the share stays 0.
        if (first > last)
            continue;
        fractions[k] = double(m_below[std::size_t(last) + 1] - m_below[std::size_t(first)])
            / double(m_finite);
    }
    return fractions;
}
