// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_EDITORWINDOW_H
#define GRADIENT_EDITOR_EDITORWINDOW_H

#include "editoroptions.h"
#include "editorwidget.h"
#include "lutexport.h"

#include <QMainWindow>

class QCheckBox;
class QLabel;
class QLineEdit;
class QUndoStack;

// Gives an editor the value range, colour model, gradient and alpha setting that the command line
// asks for. The window starts its editor with it, and the look-up table export of the command
// line rasterises the gradient of an editor set up with it.
void configureEditor(GradientWidget *editor, const EditorOptions &options);

// The demo host, a small colour-map designer: one editor with actions for the widget's slots and
// the built-in presets, undo and redo of every change of the gradient (mouse edits included), the
// alpha setting and the value range, a label with the last gradientChanged text, clipboard copy
// and paste, gradient text files and the look-up table export. The title marks changes since the
// last open or save.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit EditorWindow(const EditorOptions &options, QWidget *parent = nullptr);

    EditorWidget *editor() const { return m_editor; }
    QUndoStack *undoStack() const { return m_undoStack; }
    // The text of the last gradientChanged; empty before the first.
    QString lastChange() const { return m_lastChange; }
    // The gradient text file last opened or saved; empty before the first.
    QString filePath() const { return m_filePath; }

    // Sends a press and a release of the click's button to the editor at the click's position.
    void click(const EditorClick &click);
    // Replaces the editor's curves by a gradient text, as one undo step called description.
    // Returns false, changing nothing, when the text is not a gradient text.
    bool applyGradientText(const QString &text, const QString &description);

    // Reads a gradient text file into the editor (one undo step) and makes it the window's file,
    // with nothing unsaved. On failure returns false and sets *error; nothing changes then.
    bool openFile(const QString &path, QString *error);
    // Writes the editor's gradient text to the file and makes it the window's file, with nothing
    // unsaved. On failure returns false and sets *error.
    bool saveFile(const QString &path, QString *error);
    // Writes the look-up table of the editor's gradient (with alpha when alpha is shown) to the
    // file, in the format of its extension. On failure returns false and sets *error.
    bool exportLut(const QString &path, const LutSize &size, QString *error) const;

public Q_SLOTS:
    void newRgb();
    void newHsv();
    void invert();
    // Replaces the whole gradient by the built-in preset of that name; false for an unknown name.
    bool applyPresetNamed(const QString &name);
    // Puts the editor's gradient text on the clipboard.
    void copyGradient();
    // Reads the clipboard's gradient text into the editor; reports in the status bar when the
    // clipboard holds none.
    bool pasteGradient();
    // The File menu's dialogs around openFile, saveFile and exportLut; failures show a message.
    void openGradientFile();
    void saveGradientFile();
    void saveGradientFileAs();
    void exportLutFile();

private:
    void applyRange();
    void showChange(const QString &text);
    // Records the editor's gradient as one undo step when it differs from the recorded one.
    void recordChange(const QString &description);
    // Puts a recorded gradient back into the editor (undo and redo).
    void restoreGradient(const Gradient &gradient);
    void setFilePath(const QString &path);
    void updateTitle();

    EditorWidget *m_editor = nullptr;
    QUndoStack *m_undoStack = nullptr;
    // The editor's gradient as of the undo stack's current step. The editor differs from it only
    // during a mouse edit, which ends in gradientChanged and so in recordChange.
    Gradient m_recorded;
    QCheckBox *m_alphaBox = nullptr;
    QLineEdit *m_minEdit = nullptr;
    QLineEdit *m_maxEdit = nullptr;
    QLabel *m_changeLabel = nullptr;
    QString m_lastChange;
    QString m_filePath;
    QString m_lutPath;
    LutSize m_lutSize;
};

#endif // GRADIENT_EDITOR_EDITORWINDOW_H
