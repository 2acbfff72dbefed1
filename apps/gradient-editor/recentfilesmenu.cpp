// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "recentfilesmenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace {

// Keeps a list of file paths in the settings and shows it as menu entries. The settings hold the
// list: files() reads it and store() writes it, each through a QSettings opened for that call, and
// the menu keeps no list of its own. add, remove and clearFiles store a changed list and then call
// rebuild, which reads it back and makes the entries anew.
const char recentFilesKey[] = "recentFiles";

// The designer's settings.
QSettings *openSettings()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                         QStringLiteral("libvorlaqtgui"), QStringLiteral("gradient-editor"));
}

} // namespace

RecentFilesMenu::RecentFilesMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    setObjectName(QStringLiteral("menuRecent"));
    addSeparator();
    m_clear = addAction(tr("&Clear Menu"), this, &RecentFilesMenu::clearFiles);
    m_clear->setObjectName(QStringLiteral("actionClearRecent"));
    // Needs the separator and m_clear in place: rebuild puts the entries before the one and
    // enables or disables the other.
    rebuild();
}

QStringList RecentFilesMenu::files()
{
    const std::unique_ptr<QSettings> settings(openSettings());
    return settings->value(QLatin1String(recentFilesKey)).toStringList();
}

void RecentFilesMenu::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    // Taken out first, so that a file already listed moves to the front instead of standing twice.
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > maxFiles)
        list.removeLast();
    store(list);
    rebuild();
}

void RecentFilesMenu::remove(const QString &path)
{
    QStringList list = files();
    // Compared as text, without making it absolute as add does: path must be spelled as files()
    // gives it.
    list.removeAll(path);
    store(list);
    rebuild();
}

void RecentFilesMenu::clearFiles()
{
    store(QStringList());
    rebuild();
}

void RecentFilesMenu::store(const QStringList &files)
{
    const std::unique_ptr<QSettings> settings(openSettings());
    if (files.isEmpty())
        settings->remove(QLatin1String(recentFilesKey));
    else
        settings->setValue(QLatin1String(recentFilesKey), files);
}

void RecentFilesMenu::rebuild()
{
    // The file entries are rebuilt; the one being triggered may be among them, so the old ones
    // leave the menu at once and are deleted later.
    for (QAction *old : actions()) {
        if (old == m_clear || old->isSeparator())
            continue;
        removeAction(old);
        old->setParent(nullptr);
        old->deleteLater();
    }
    const QStringList list = files();
    // Only the separator and Clear Menu are left here, so this is the separator; inserting each
    // entry before it keeps the list's order.
    QAction *before = actions().value(0);
    for (int i = 0; i < list.size(); ++i) {
        const QString path = list.at(i);
        auto *entry = new QAction(tr("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), this);
        entry->setObjectName(QStringLiteral("recentFile%1").arg(i));
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path]() { Q_EMIT fileChosen(path); });
        insertAction(before, entry);
    }
    m_clear->setEnabled(!list.isEmpty());
}
