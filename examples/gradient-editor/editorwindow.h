#ifndef GRADIENT_EDITOR_EDITORWINDOW_H
#define GRADIENT_EDITOR_EDITORWINDOW_H

#include "editoroptions.h"

#include <QMainWindow>

class GradientWidget;
class QCheckBox;
class QLabel;
class QLineEdit;

// The demo host: one GradientWidget with buttons for the widget's slots, the alpha setting and
// the value range, a label with the last gradientChanged text, clipboard copy and paste and
// opening and saving gradient text files.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit EditorWindow(const EditorOptions &options, QWidget *parent = nullptr);

    GradientWidget *editor() const { return m_editor; }
    // The text of the last gradientChanged; empty before the first.
    QString lastChange() const { return m_lastChange; }

    // Sends a press and a release of the click's button to the editor at the click's position.
    void click(const EditorClick &click);
    // Replaces the editor's curves by a gradient text. Returns false, changing nothing, when the
    // text is not a gradient text.
    bool applyGradientText(const QString &text);

public Q_SLOTS:
    // Puts the editor's gradient text on the clipboard.
    void copyGradient();
    // Reads the clipboard's gradient text into the editor; reports in the status bar when the
    // clipboard holds none.
    bool pasteGradient();
    void openGradientFile();
    void saveGradientFileAs();

private:
    void applyRange();
    void showChange(const QString &text);

    GradientWidget *m_editor = nullptr;
    QCheckBox *m_alphaBox = nullptr;
    QLineEdit *m_minEdit = nullptr;
    QLineEdit *m_maxEdit = nullptr;
    QLabel *m_changeLabel = nullptr;
    QString m_lastChange;
};

#endif // GRADIENT_EDITOR_EDITORWINDOW_H
