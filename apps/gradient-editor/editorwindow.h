// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_EDITORWINDOW_H
#define GRADIENT_EDITOR_EDITORWINDOW_H

#include "editoroptions.h"
#include "editorwidget.h"
#include "gradientfile.h"
#include "lutexport.h"

#include <QMainWindow>
#include <QMessageBox>

#include <memory>

class AnalysisPanel;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QUndoStack;

// Gives an editor the value range, colour model, gradient and alpha setting that the command line
// asks for: a preset, --hsv, the file read for it (a document brings its model, range and alpha
// setting, which --min, --max and --alpha override) or the gradient text. The window starts its
// editor with it, and the headless writes of the command line take the gradient of an editor set
// up with it.
void configureEditor(EditorWidget *editor, const EditorOptions &options);

// What the window records for undo and a document saves: the gradient, the alpha setting and the
// value range.
struct EditorState
{
    Gradient gradient;
    bool alphaShown = false;
    double lower = 0.0;
    double upper = 1.0;

    bool operator==(const EditorState &other) const
    {
        return gradient == other.gradient && alphaShown == other.alphaShown && lower == other.lower
            && upper == other.upper;
    }
    bool operator!=(const EditorState &other) const { return !(*this == other); }
};

// The editor's state, and the document of it with a name.
EditorState editorState(const EditorWidget *editor);
GradientDocument editorDocument(const EditorWidget *editor, const QString &name);

// The colour-map designer: one editor with actions for the widget's slots and the built-in
// presets, named undo steps for every change of the gradient (mouse edits included), the alpha
// setting and the value range, a label with the last change, clipboard copy and paste, .gradient
// documents and gradient text files with a recent-files menu, and the look-up table export. The
// title marks changes since the last open or save, and closing with unsaved changes asks first.
//
// Every change of the gradient, whatever made it, ends in recordChange, which makes it one undo
// step, shows it as the last change and emits gradientEdited once; a change that leaves the
// gradient as it was does none of these.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit EditorWindow(const EditorOptions &options, QWidget *parent = nullptr);
    // Disconnects the window from its children first: a child that reports something while the
    // base class deletes it (a range field that loses the focus) must not reach the window.
    ~EditorWindow() override;

    EditorWidget *editor() const { return m_editor; }
    // The analysis panel under the editor (View > Analysis shows and hides it).
    AnalysisPanel *analysisPanel() const { return m_analysisPanel; }
    QUndoStack *undoStack() const { return m_undoStack; }
    // The RGB-node text (GradientWidget::getRGBnodes) after the last change; empty before the
    // first.
    QString lastChange() const { return m_lastChange; }
    // The file last opened or saved; empty before the first.
    QString filePath() const { return m_filePath; }
    // The files opened or saved lately, the latest first.
    QStringList recentFiles() const;

    // Sends a press and a release of the click's button to the editor at the click's position.
    void click(const EditorClick &click);
    // Replaces the editor's curves by a gradient text, as one undo step called description, after
    // saying what its reading dropped and asking before a curve with nodes is emptied. Returns
    // false, changing nothing, when the text holds no gradient or the question is declined.
    bool applyGradientText(const QString &text, const QString &description);

    // Reads a document or gradient text file into the editor (one undo step, "Open NAME"), with
    // the messages and the question of applyGradientText, and makes it the window's file, with
    // nothing unsaved. Returns false when nothing was opened; *error then says why, or is empty
    // when the question was declined.
    bool openFile(const QString &path, QString *error);
    // Writes the document to the file (".gradient" added to a name without an extension; the
    // format by the extension) and makes it the window's file, with nothing unsaved. On failure
    // returns false and sets *error.
    bool saveFile(const QString &path, QString *error);
    // Writes the look-up table of the editor's gradient (with alpha when alpha is shown) to the
    // file, in the format of its extension. On failure returns false and sets *error.
    bool exportLut(const QString &path, const LutSize &size, QString *error) const;

    // Records the editor's state as one undo step called description when it differs from the
    // recorded one; a changed gradient is shown as the last change and emitted as gradientEdited.
    // Every change of the editor's state goes through here (mouse and keyboard edits through
    // GradientWidget::gradientChanged, with a description found from the change).
    void recordChange(const QString &description);

public Q_SLOTS:
    void newRgb();
    void newHsv();
    void invert();
    // Replaces the whole gradient by the built-in preset of that name; false for an unknown name.
    bool applyPresetNamed(const QString &name);
    // Puts the editor's gradient text on the clipboard.
    void copyGradient();
    // Reads the clipboard's gradient text into the editor as applyGradientText does; reports in
    // the status bar when the clipboard holds none.
    bool pasteGradient();
    // The File menu's dialogs around openFile, saveFile and exportLut; failures show a message.
    void openGradientFile();
    // Saves to the window's file, or asks for one; true when the document was saved.
    bool saveGradientFile();
    bool saveGradientFileAs();
    void exportLutFile();

Q_SIGNALS:
    // Once per change of the gradient, with the RGB-node text of the changed gradient.
    void gradientEdited(const QString &rgbNodes);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // A message box over the window, named "editorMessage" (tests find and answer it).
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title,
                                    const QString &text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton);
    // Puts a read file or text into the editor as one undo step, after the messages and the
    // question of applyGradientText; false when declined.
    bool applySource(const GradientSource &source, const QString &title,
                     const QString &description);
    void applyRange();
    void editFinished();
    // Puts a recorded state back into the editor (undo and redo).
    void restoreState(const std::shared_ptr<const EditorState> &state);
    // The alpha box and the range fields from the editor.
    void showControls();
    void announceChange();
    void setFilePath(const QString &path);
    void updateTitle();
    void addRecentFile(const QString &path);
    void updateRecentMenu();
    void openRecentFile(const QString &path);

    EditorWidget *m_editor = nullptr;
    AnalysisPanel *m_analysisPanel = nullptr;
    QUndoStack *m_undoStack = nullptr;
    // The editor's state as of the undo stack's current step. The editor differs from it only
    // during a mouse edit, which ends in gradientChanged and so in recordChange.
    std::shared_ptr<const EditorState> m_recorded;
    QCheckBox *m_alphaBox = nullptr;
    QLineEdit *m_minEdit = nullptr;
    QLineEdit *m_maxEdit = nullptr;
    QLabel *m_changeLabel = nullptr;
    QMenu *m_recentMenu = nullptr;
    QAction *m_clearRecent = nullptr;
    QString m_lastChange;
    QString m_filePath;
    QString m_documentName;
    // The fit's report of the colour map that openFile opened last (colormapfiles.h).
    QString m_importStatus;
    QString m_lutPath;
    LutSize m_lutSize;
};

#endif // GRADIENT_EDITOR_EDITORWINDOW_H
