// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Writes pictures of the preview strip into the directory given (docs/), rendered offscreen with
// QWidget::grab (and QWidget::render at device pixel ratio 2):
//   editor_axis_pictures docs
// editor-axis-widget.png and editor-axis-editor.png: the strip of GradientWidget and of
// GradientEditor, 400 pixels wide, for the ranges 0 to -20, 1000 to 1001, -0.003 to 0.004 and
// 0 to 1e9, top to bottom. editor-checkerboard.png: a gradient from transparent to opaque in
// GradientWidget (top) and GradientEditor (below), at ratio 1; editor-checkerboard-ratio2.png:
// the editor's at ratio 2.
#include <vorlaqtgui/gradienteditor.h>
#include <vorlaqtgui/gradwidget.h>

#include "picturesmain.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <vector>

namespace {

const int stripRows = 80; // the strip, its frame and the margin above it

// The images one under the other, 4 white rows apart.
QImage stacked(const std::vector<QImage> &images)
{
    int height = 0;
    int width = 0;
    for (const QImage &image : images) {
        height += image.height() + 4;
        width = std::max(width, image.width());
    }
    QImage out(width, height - 4, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    int y = 0;
    for (const QImage &image : images) {
        painter.drawImage(0, y, image);
        y += image.height() + 4;
    }
    return out;
}

QImage stripOf(QWidget &w)
{
    w.resize(400, 300);
    return w.grab(QRect(0, 0, 400, stripRows)).toImage();
}

// The pictures into out; false when one could not be saved.
bool writePictures(const QDir &out)
{
    const QString ramp = QStringLiteral("0;0.1;0.5;0.9;1;0.9#0;0.2;0.5;0.5;1;0.1#0;0.8;1;0.2");
    const double ranges[][2] = {{0.0, -20.0}, {1000.0, 1001.0}, {-0.003, 0.004}, {0.0, 1e9}};
    std::vector<QImage> widgets;
    std::vector<QImage> editors;
    for (const auto &range : ranges) {
        GradientWidget widget(nullptr, nullptr, ramp, range[0], range[1]);
        widgets.push_back(stripOf(widget));
        GradientEditor editor(nullptr, nullptr, ramp, range[0], range[1]);
        editors.push_back(stripOf(editor));
    }
    bool saved = stacked(widgets).save(out.filePath(QStringLiteral("editor-axis-widget.png")));
    saved = stacked(editors).save(out.filePath(QStringLiteral("editor-axis-editor.png"))) && saved;

    // Alpha from transparent on the left to opaque on the right.
    const QString alphaRamp = ramp + QStringLiteral("#0;0;1;1");
    GradientWidget widget(nullptr, nullptr, alphaRamp, 0.0, 1.0);
    widget.setHasAlpha(true);
    widget.setGradient(alphaRamp);
    GradientEditor editor(nullptr, nullptr, alphaRamp, 0.0, 1.0);
    editor.setHasAlpha(true);
    editor.setGradient(alphaRamp);
    saved = stacked({stripOf(widget), stripOf(editor)})
                .save(out.filePath(QStringLiteral("editor-checkerboard.png")))
        && saved;
    QImage ratio2(800, 2 * stripRows, QImage::Format_RGB32);
    ratio2.setDevicePixelRatio(2.0);
    editor.render(&ratio2, QPoint(), QRegion(0, 0, 400, stripRows));
    ratio2.setDevicePixelRatio(1.0);
    saved = ratio2.save(out.filePath(QStringLiteral("editor-checkerboard-ratio2.png"))) && saved;
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    return picturesMain(argc, argv, writePictures);
}
