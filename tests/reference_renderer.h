// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VORLAQTGUI_REFERENCE_RENDERER_H
#define VORLAQTGUI_REFERENCE_RENDERER_H

// A plain renderer of GradientWidget's paint sequence, for the tests and benchmarks: one QPainter
// line per column for the strip and the RGB and alpha backgrounds, one hue conversion per pixel
// for the HSV boxes, a new off-screen pixmap for every call. It is the yardstick that the widget's
// own paint must match pixel for pixel.

#include <vorlaqtgui/gradwidget.h>

#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Everything the paint reads from a widget.
struct PaintState
{
    QSize size;
    Gradient gradient;
    QRect gradRect;
    QRect channelRects[4];
    bool hasAlpha = false;
    double realMin = 0.0;
    double realMax = 1.0;
    QPoint dragNodePos;
    QString valueText;
    QPalette palette;
};

// The widget with its protected state opened for tests and benchmarks.
class PaintProbe : public GradientWidget
{
public:
    explicit PaintProbe(const QString &text = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"),
                        double lower = 0.0, double upper = 1.0)
        : GradientWidget(nullptr, nullptr, text, lower, upper)
    { }

    using GradientWidget::channelRects;
    using GradientWidget::dragNodePos;
    using GradientWidget::gradient;
    using GradientWidget::gradRect;
    using GradientWidget::valueText;

    // Colour model (the default gradient of that model), alpha display and size, laid out as
    // for a shown widget (a resize event is delivered).
    void setup(QSize size, bool hsv, bool alpha);
    PaintState state() const;
    // The widget's own paint, through QWidget::render, into an image of the given format.
    QImage paint(QImage::Format format = QImage::Format_RGB32);
    // Delivers a mouse event at pos (widget coordinates) to the widget.
    void sendMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons);
};

// The widget as the paint sequence draws it, in QImage::Format_RGB32.
QImage renderReference(const PaintState &state);

// Plain forms of the rasterisation, written out step by step, one value at a time:
// Spline::generateSpline's sampling, the hue conversion, and Gradient::fillGradient.
void referenceSamples(const Spline &curve, double *out, int n);
unsigned int referenceHueToRgb(double h, double s, double l);
void referenceFill(const Gradient &gradient, unsigned int *pixels, int n, double *samples,
                   bool alpha);

#endif // VORLAQTGUI_REFERENCE_RENDERER_H
