// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Writes the README's pictures of the Simplify dialog, of the Gradient menu and of the map browser
// (the built-ins and the installed collections, searched for "ocean") into the directory
// given (docs/), rendered offscreen with QWidget::grab:
//   gradient_editor_pictures docs
// The dialog simplifies cmocean's thermal as it opens (GMT's table, as Debian installs it) at a
// tolerance of 2 steps; the menu is the window's Gradient menu.
#include "editorwindow.h"
#include "loader.h"
#include "mapbrowser.h"
#include "operationdialogs.h"
#include "savefile.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>

#include <cstdio>

namespace {

// Writes the widget's picture as the designer writes its PNG files; says why on failure.
bool savePicture(QWidget *widget, const QString &path)
{
    QString error;
    if (writePngFile(path, widget->grab().toImage(), &error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    EditorOptions options;
    options.openFile = QStringLiteral("/usr/share/gmt/cpt/cmocean/thermal.cpt");
    options.mapFit = MapFit {1024, 0.5 / 255};
    EditorStart start;
    QString error;
    if (!loadStart(options, &start, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    EditorWindow window(start);
    window.show();

    SimplifyDialog dialog(window.editor()->currentGradient(), false, 2.0, &window);
    dialog.show();
    app.processEvents();
    const bool dialogSaved
        = savePicture(&dialog, out.filePath(QStringLiteral("simplify-dialog.png")));
    dialog.hide();

    QMenu *menu = nullptr;
    for (QAction *a : window.menuBar()->actions()) {
        if (a->menu() && a->text() == QLatin1String("&Gradient"))
            menu = a->menu();
    }
    if (!menu)
        return 1;
    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    app.processEvents();
    const bool menuSaved = savePicture(menu, out.filePath(QStringLiteral("gradient-menu.png")));
    menu->hide();

    MapIndex index;
    index.addAll({});
    MapBrowser browser(std::move(index), &window);
    browser.findChild<QLineEdit *>(QStringLiteral("browserSearch"))
        ->setText(QStringLiteral("cmocean"));
    browser.show();
    app.processEvents();
    const bool browserSaved
        = savePicture(&browser, out.filePath(QStringLiteral("map-browser.png")));
    return dialogSaved && menuSaved && browserSaved ? 0 : 1;
}
