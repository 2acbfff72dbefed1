// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_EDITORWIDGET_H
#define GRADIENT_EDITOR_EDITORWIDGET_H

#include <vorlaqtgui/gradienteditor.h>

#include <QKeyEvent>

// The editor as the window uses it: a GradientEditor that also tells whether the change it
// reports comes from a key, so that the window can merge a run of key nudges into one undo step.
class EditorWidget : public GradientEditor
{
public:
    using GradientEditor::GradientEditor;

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
