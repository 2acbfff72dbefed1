// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_EDITORWIDGET_H
#define GRADIENT_EDITOR_EDITORWIDGET_H

#include <vorlaqtgui/gradwidget.h>

// The editor as the demo uses it: a GradientWidget that also tells which gradient it holds (colour
// model and all four curves, the hidden alpha curve included) and whether alpha is shown. The
// window records that gradient for undo and rasterises it for the look-up table export.
class EditorWidget : public GradientWidget
{
public:
    using GradientWidget::GradientWidget;

    const Gradient &currentGradient() const { return gradient; }
    bool alphaShown() const { return hasAlpha; }
};

#endif // GRADIENT_EDITOR_EDITORWIDGET_H
