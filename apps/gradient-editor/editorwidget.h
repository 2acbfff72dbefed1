// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_EDITORWIDGET_H
#define GRADIENT_EDITOR_EDITORWIDGET_H

#include <vorlaqtgui/gradienteditor.h>

// The editor as the demo uses it: a GradientEditor that also tells which gradient it holds (colour
// model and all four curves, the hidden alpha curve included), whether alpha is shown and its value
// range. The window records these for undo and saves them, and rasterises the gradient for the
// look-up table export.
class EditorWidget : public GradientEditor
{
public:
    using GradientEditor::GradientEditor;

    const Gradient &currentGradient() const { return gradient; }
    bool alphaShown() const { return hasAlpha; }
    double lowerBound() const { return realMin; }
    double upperBound() const { return realMax; }
};

#endif // GRADIENT_EDITOR_EDITORWIDGET_H
