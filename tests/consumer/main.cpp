// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// A minimal host of the installed library: the model classes, a GradientWidget with its signal and
// slots, one mouse click and one paint. Exits with 0 when every check holds.
// Built once through the CMake package and once through pkg-config; EXPECTED_QT_MAJOR is the
// Qt major version that the package says the library was built with.
#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/gradienteditor.h>
#include <vorlaqtgui/gradwidget.h>
#include <vorlaqtgui/spline.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPixmap>

#include <cstdio>
#include <cstring>

#ifndef EXPECTED_QT_MAJOR
#error "define EXPECTED_QT_MAJOR to the Qt major version of the installed package"
#endif
static_assert(QT_VERSION_MAJOR == EXPECTED_QT_MAJOR,
              "the package records another Qt major version than the one found for it");

namespace {

int failures = 0;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "consumer: FAILED: %s\n", what);
        ++failures;
    }
}

void click(QWidget *widget, QPoint pos)
{
    const QPointF local(pos);
    const QPointF global(widget->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    Spline curve;
    curve.fromString(QStringLiteral("0;0;0.5;1;1;0.25"));
    check(curve.nodes.size() == 3, "Spline::fromString reads three nodes");
    check(curve.toString() == QStringLiteral("0;0;0.5;1;1;0.25"), "Spline text round trip");

    Gradient gradient;
    for (Spline &channel : gradient.channels)
        channel.fromString(QStringLiteral("0;1;1;1"));
    unsigned int pixels[8] = {};
    gradient.fillGradient(pixels, 8, nullptr, false);
    check(pixels[0] == 0xFFFFFFFFu && pixels[7] == 0xFFFFFFFFu, "Gradient::fillGradient white");

    GradientWidget widget(nullptr, nullptr, QStringLiteral("0;1;1;1#0;0;1;0#0;0;1;0"), 0.0, 10.0);
    widget.resize(400, 300);
    check(widget.getGradientString() == QStringLiteral("0;1;1;1#0;0;1;0#0;0;1;0"),
          "GradientWidget reads its gradient text");
    check(std::strcmp(widget.metaObject()->className(), "GradientWidget") == 0,
          "the widget's meta-object");

    // Painting: the preview strip of a pure red gradient.
    const QImage image = widget.grab().toImage();
    check(image.width() == 400 && image.height() == 300, "the grabbed widget's size");
    check((image.pixel(200, 40) & 0xFFFFFFu) == 0xFF0000u, "the preview strip is painted red");

    QString last;
    int emitted = 0;
    QObject::connect(&widget, &GradientWidget::gradientChanged, [&](const QString &text) {
        last = text;
        ++emitted;
    });
    check(QMetaObject::invokeMethod(&widget, "newHsv"), "the newHsv slot through the meta-object");
    check(widget.getGradientString() == QStringLiteral("0;0;1;1#0.5;1#0.5;0.5"),
          "newHsv resets the gradient");
    widget.newRgb();
    widget.setHasAlpha(true);
    click(&widget, QPoint(200, 40)); // on the preview strip: no edit, one notification
    check(emitted == 1, "one gradientChanged per click");
    check(last == QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0;1;1;1"),
          "gradientChanged carries the RGB-node text");

    // The editor's keys: the first makes red's first node current, the next moves it.
    GradientEditor editor;
    int edits = 0;
    QObject::connect(&editor, &GradientWidget::gradientChanged, [&](const QString &) { ++edits; });
    for (int i = 0; i < 2; ++i) {
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(&editor, &up);
    }
    check(editor.currentChannel() == 0 && editor.currentNode() == 0, "the editor's current node");
    check(edits == 1 && editor.getGradientString().startsWith(QStringLiteral("0;0.01;")),
          "an editor key moves the node once");

    if (failures == 0)
        std::printf("consumer: all checks passed (Qt %s)\n", qVersion());
    return failures == 0 ? 0 : 1;
}
