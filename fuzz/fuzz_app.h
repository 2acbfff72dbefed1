// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// A QApplication on the offscreen platform for fuzz targets that need widgets.
#ifndef FUZZ_APP_H
#define FUZZ_APP_H

#include <QApplication>

#include <iostream>
#include <sstream>

inline void ensureFuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *app = nullptr;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QApplication(argc, argv);
        static std::ostringstream sink;
        std::cout.rdbuf(sink.rdbuf()); // the segment search's trace is not wanted here
    }
}

#endif
