// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_RECENTFILESMENU_H
#define GRADIENT_EDITOR_RECENTFILESMENU_H

#include <QMenu>
#include <QString>
#include <QStringList>

class QAction;

// File > Open Recent: the files opened or saved lately, the latest first (at most maxFiles), kept
// in the designer's settings, an entry "&N name" per file (its path as tool tip), and Clear Menu.
// Choosing an entry emits fileChosen; the menu itself opens nothing.
class RecentFilesMenu : public QMenu
{
    Q_OBJECT

public:
    explicit RecentFilesMenu(const QString &title, QWidget *parent = nullptr);

    static constexpr int maxFiles = 8;

    // The files, the latest first, as the settings hold them.
    static QStringList files();
    // Puts the file (made absolute) first.
    void add(const QString &path);
    // Takes the file out (one that has gone).
    void remove(const QString &path);
    void clearFiles();

Q_SIGNALS:
    void fileChosen(const QString &path);

private:
    static void store(const QStringList &files);
    void rebuild();

    QAction *m_clear = nullptr;
};

#endif // GRADIENT_EDITOR_RECENTFILESMENU_H
