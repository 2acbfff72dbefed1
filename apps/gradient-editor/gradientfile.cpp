// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "gradientfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// A gradient text holds a few numbers per node; anything this large is some other file.
const qint64 maxFileSize = 16 * 1024 * 1024;

QString displayName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

bool isGradientText(const QString &text)
{
    // A curve text: pairs of numbers in the forms that QString::toDouble reads, joined by ";".
    static const QRegularExpression curve(
        QStringLiteral("^(?:%1;%1(?:;%1;%1)*)?$")
            .arg(QLatin1String("[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?")));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QStringList parts = trimmed.split(QLatin1Char('#'));
    if (parts.size() > 4)
        return false;
    for (const QString &part : parts) {
        if (!curve.match(part).hasMatch())
            return false;
    }
    return true;
}

bool readGradientFile(const QString &path, QString *text, QString *error)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        *error = QStringLiteral("Could not read %1: it is a directory.").arg(displayName(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error
            = QStringLiteral("Could not read %1: %2.").arg(displayName(path), file.errorString());
        return false;
    }
    if (file.size() > maxFileSize) {
        *error
            = QStringLiteral("%1 is too large to be a gradient text file.").arg(displayName(path));
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error
            = QStringLiteral("Could not read %1: %2.").arg(displayName(path), file.errorString());
        return false;
    }
    const QString content = QString::fromUtf8(data);
    if (!isGradientText(content)) {
        *error = QStringLiteral("%1 does not hold a gradient text.").arg(displayName(path));
        return false;
    }
    *text = content.trimmed();
    return true;
}

bool writeGradientFile(const QString &path, const QString &text, QString *error)
{
    return writeWholeFile(path, text.toUtf8() + '\n', error);
}

bool writeWholeFile(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error
            = QStringLiteral("Could not write %1: %2.").arg(displayName(path), file.errorString());
        return false;
    }
    if (file.write(data) != data.size() || !file.commit()) {
        *error
            = QStringLiteral("Could not write %1: %2.").arg(displayName(path), file.errorString());
        return false;
    }
    return true;
}
