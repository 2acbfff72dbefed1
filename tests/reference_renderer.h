// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VORLAQTGUI_REFERENCE_RENDERER_H
#define VORLAQTGUI_REFERENCE_RENDERER_H

// A plain renderer of GradientWidget's paint sequence, for the tests and benchmarks: one QPainter
// line per column for the strip and the RGB and alpha backgrounds, one hue conversion per pixel
// for the HSV boxes, a new off-screen pixmap for every call. It takes the same inputs as the
// library's renderer and is the yardstick that the widget's own paint must match pixel for pixel.
// The axis's ticks and the sizes at a device pixel ratio it takes from the library, whose rules
// for them have tables of their own.

#include "widgetprobe.h"

#include "renderer_p.h"

#include <vorlaqtgui/gradient.h>

#include <QImage>

// The renderer's inputs for the widget's state at device pixel ratio r, taken from its protected
// members as the paint sees them: the layout's edges rounded to device pixels, the library's
// sizes of lines, ticks, markers and label boxes and its font at r, and one rasterisation of its
// gradient at the strip's device width.
VorlaQtGui::Detail::FrameInputs referenceInputs(const WidgetProbe &widget, double r = 1.0);

// The widget as the paint sequence draws it, in QImage::Format_RGB32.
QImage renderReference(const VorlaQtGui::Detail::FrameInputs &in);

// Plain forms of the rasterisation, written out step by step, one value at a time:
// Spline::generateSpline's sampling, the hue conversion, and Gradient::fillGradient.
void referenceSamples(const Spline &curve, double *out, int n);
unsigned int referenceHueToRgb(double h, double s, double l);
void referenceFill(const Gradient &gradient, unsigned int *pixels, int n, double *samples,
                   bool alpha);

#endif // VORLAQTGUI_REFERENCE_RENDERER_H
