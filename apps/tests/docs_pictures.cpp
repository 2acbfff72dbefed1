// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Writes the README's pictures of the Simplify dialog, of the Gradient menu, of the map browser
// (the built-ins and the installed collections, searched for "ocean") and of the window designing
// a map against two-dimensional data (its histogram behind the curves, its preview beside the
// editor) into the directory given (docs/), rendered offscreen with QWidget::grab:
//   gradient_editor_pictures docs
// The dialog simplifies cmocean's thermal as it opens (GMT's table, as Debian installs it) at a
// tolerance of 2 steps; the menu is the window's Gradient menu. The data is made here: a field of
// 320 x 200 values from 0 to 100, two peaks over a gentle wave, most of them low.
#include "editorwindow.h"
#include "loader.h"
#include "mapbrowser.h"
#include "operationdialogs.h"
#include "picturesmain.h"
#include "savefile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The window's start from the options, or false with the loader's message on stderr.
bool started(const EditorOptions &options, EditorStart *start)
{
    QString error;
    if (loadStart(options, start, &error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

// The widget's picture written as out/name through the designer's one writer, or false with its
// message on stderr.
bool savePicture(QWidget &widget, const QDir &out, const char *name)
{
    QString error;
    if (writePngFile(out.filePath(QLatin1String(name)), widget.grab().toImage(), &error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

// The field of the data picture, as raw little-endian float32 rows.
QByteArray dataField(int width, int height)
{
    std::vector<double> field;
    field.reserve(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width;
            const double v = double(y) / height;
            const auto peak = [u, v](double cu, double cv, double r) {
                return std::exp(-((u - cu) * (u - cu) + (v - cv) * (v - cv)) / (r * r));
            };
            const double wave = 0.15 * std::sin(9 * u + 4 * v) * std::cos(6 * v);
            field.push_back(wave + 5.5 * peak(0.3, 0.4, 0.12) + 3.5 * peak(0.72, 0.62, 0.2));
        }
    }
    // Over 0 to 100 exactly, so that the range reads as whole numbers.
    const auto [low, high] = std::minmax_element(field.begin(), field.end());
    std::vector<float> values;
    for (double f : field)
        values.push_back(float(100 * ((f - *low) / (*high - *low))));
    return QByteArray(reinterpret_cast<const char *>(values.data()),
                      qsizetype(values.size() * sizeof(float)));
}

// The window with the heat preset over the data's range, its histogram and its preview.
bool writeDataPicture(const QDir &out)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("field.raw"));
    QFile file(path);
    if (!scratch.isValid() || !file.open(QIODevice::WriteOnly)
        || file.write(dataField(320, 200)) != 320 * 200 * 4) {
        std::fprintf(stderr, "could not write the data field %s\n", qPrintable(path));
        return false;
    }
    file.close();
    EditorOptions options;
    options.preset = QStringLiteral("heat");
    options.dataFile = path;
    options.dataRequest.width = 320;
    options.dataRequest.height = 200;
    EditorStart start;
    if (!started(options, &start))
        return false;
    EditorWindow window(start);
    window.resize(1100, 760);
    window.show();
    QApplication::processEvents();
    return savePicture(window, out, "designer-data.png");
}

bool writePictures(const QDir &out)
{
    EditorOptions options;
    options.openFile = QStringLiteral("/usr/share/gmt/cpt/cmocean/thermal.cpt");
    options.mapFit = MapFit {1024, 0.5 / 255};
    EditorStart start;
    if (!started(options, &start))
        return false;
    EditorWindow window(start);
    window.show();

    SimplifyDialog dialog(window.editor()->currentGradient(), false, 2.0, &window);
    dialog.show();
    QApplication::processEvents();
    const bool dialogSaved = savePicture(dialog, out, "simplify-dialog.png");
    dialog.hide();

    QMenu *menu = nullptr;
    for (QAction *a : window.menuBar()->actions()) {
        if (a->menu() && a->text() == QLatin1String("&Gradient"))
            menu = a->menu();
    }
    if (!menu)
        return false;
    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    const bool menuSaved = savePicture(*menu, out, "gradient-menu.png");
    menu->hide();

    MapIndex index;
    index.addAll({});
    MapBrowser browser(std::move(index), &window);
    browser.findChild<QLineEdit *>(QStringLiteral("browserSearch"))
        ->setText(QStringLiteral("cmocean"));
    browser.show();
    QApplication::processEvents();
    const bool browserSaved = savePicture(browser, out, "map-browser.png");
    browser.hide();
    window.hide();
    return writeDataPicture(out) && dialogSaved && menuSaved && browserSaved;
}

} // namespace

int main(int argc, char **argv)
{
    return picturesMain(argc, argv, writePictures);
}
