// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_EDITORWIDGET_H
#define GRADIENT_EDITOR_EDITORWIDGET_H

#include <vorlaqtgui/gradienteditor.h>

#include <QKeyEvent>

// The editor as the demo uses it: a GradientEditor that also tells which gradient it holds (colour
// model and all four curves, the hidden alpha curve included), whether alpha is shown and its value
// range, and whether the change it reports comes from a key. The window records these for undo
// and saves them, and rasterises the gradient for the look-up table export.
class EditorWidget : public GradientEditor
{
public:
    using GradientEditor::GradientEditor;

    const Gradient &currentGradient() const { return gradient; }
    bool alphaShown() const { return hasAlpha; }
    double lowerBound() const { return realMin; }
    double upperBound() const { return realMax; }

    // True while the editor handles a key press: a gradientChanged then comes from a key.
    bool handlingKey() const { return m_handlingKey; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        m_handlingKey = true;
        GradientEditor::keyPressEvent(event);
        m_handlingKey = false;
    }

private:
    bool m_handlingKey = false;
};

#endif // GRADIENT_EDITOR_EDITORWIDGET_H
