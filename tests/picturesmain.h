// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VORLAQTGUI_PICTURESMAIN_H
#define VORLAQTGUI_PICTURESMAIN_H

// The main of the programs that write the README's pictures, offscreen, into the directory given
// on their command line (docs/):
//   PROGRAM DIRECTORY

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <functional>

// Runs write(directory) in an application on Qt's offscreen platform. Returns 0 when it wrote
// every picture, 1 when it failed, 2 for a wrong command line or a directory that does not exist.
inline int picturesMain(int argc, char **argv, const std::function<bool(const QDir &)> &write)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) {
        std::fprintf(stderr, "%s: no such directory: %s\n", argv[0], argv[1]);
        return 2;
    }
    return write(out) ? 0 : 1;
}

#endif // VORLAQTGUI_PICTURESMAIN_H
