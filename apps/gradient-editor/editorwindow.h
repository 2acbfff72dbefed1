// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_EDITORWINDOW_H
#define GRADIENT_EDITOR_EDITORWINDOW_H

#include "editoroptions.h"
#include "editorwidget.h"
#include "gradientfile.h"
#include "loader.h"
#include "lutexport.h"
#include "mapindex.h"

#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>

#include <memory>

class AnalysisPanel;
class EditorDocument;
class NodePanel;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSplitter;
class QUndoStack;
class RecentFilesMenu;

// The colour-map designer's window: it shows a document (editordocument.h) in one editor, with
// actions for the widget's slots and the built-in presets, named undo steps for every change of
// the gradient (mouse edits included), the alpha setting and the value range, a label with the
// last change, clipboard copy and paste, files opened through the loader (loader.h) with a
// recent-files menu, and the look-up table export. The title marks changes since the last open or
// save, and closing with unsaved changes asks first.
//
// Every change of the gradient, whatever made it, ends in the document as one undo step (a run of
// key nudges of one node as one), is shown as the last change and emits gradientEdited once; a
// change that leaves the gradient as it was does none of these.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit EditorWindow(const EditorStart &start, QWidget *parent = nullptr);
    // Disconnects the window from its children first: a child that reports something while the
    // base class deletes it (a range field that loses the focus) must not reach the window.
    ~EditorWindow() override;

    EditorWidget *editor() const { return m_editor; }
    EditorDocument *document() const { return m_document; }
    // The analysis panel under the editor (View > Analysis shows and hides it).
    AnalysisPanel *analysisPanel() const { return m_analysisPanel; }
    // The document's undo stack.
    QUndoStack *undoStack() const;
    // The RGB-node text (GradientWidget::getRGBnodes) after the last change; empty before the
    // first.
    QString lastChange() const { return m_lastChange; }
    // The document's file: the one last opened or saved; empty before the first.
    QString filePath() const;
    // The files opened or saved lately, the latest first.
    QStringList recentFiles() const;

    // Sends a press and a release of the click's button to the editor at the click's position.
    void click(const EditorClick &click);
    // Replaces the editor's curves by a gradient text, as one undo step called description, after
    // saying what its reading dropped and asking before a curve with nodes is emptied. Returns
    // false, changing nothing, when the text holds no gradient or the question is declined.
    bool applyGradientText(const QString &text, const QString &description);

    // How openFile fits a colour map: from --tolerance and --entries, then as last set in the Open
    // dialog (default: within 1/255 at 256 entries).
    MapFit mapFit() const { return m_mapFit; }
    void setMapFit(const MapFit &fit) { m_mapFit = fit; }

    // Opens a file through the loader (a colour-map file of many maps asks which) into the editor
    // (one undo step, "Open NAME"), with the messages and the question of applyGradientText, and
    // makes it the document's file, with nothing unsaved. Returns false when nothing was opened;
    // *error then says why, or is empty when a question was declined.
    bool openFile(const QString &path, QString *error);
    // Writes the document to the file (".gradient" added to a name without an extension; the
    // format by the extension) and makes it the document's file, with nothing unsaved. On failure
    // returns false and sets *error.
    bool saveFile(const QString &path, QString *error);
    // Writes the look-up table of the editor's gradient (with alpha when alpha is shown) to the
    // file, in the format of its extension. On failure returns false and sets *error.
    bool exportLut(const QString &path, const LutSize &size, QString *error) const;

    // Records the editor's state in the document as one undo step called description when it
    // differs from the recorded one; a changed gradient is shown as the last change and emitted as
    // gradientEdited. Every change of the editor's state goes through here (mouse and keyboard
    // edits through GradientWidget::gradientChanged, with a description found from the change).
    void recordChange(const QString &description);

public Q_SLOTS:
    void newRgb();
    void newHsv();
    void invert();
    // The Gradient menu's operations on the editor's gradient (gradientops.h), each one undo step
    // named after it: Simplify… (a dialog with a tolerance slider, previewing in the editor),
    // Even Steps, Lightness Ramp (CIE L* from end to end), Lightness Ramp Over Range… (a dialog),
    // Reverse (alpha included), Steps… (asks for the number of bands) and Make Cyclic.
    void simplify();
    void evenSteps();
    void lightnessRamp();
    void lightnessRampOverRange();
    void reverse();
    void steps();
    void makeCyclic();
    // Replaces the whole gradient by the built-in preset of that name; false for an unknown name.
    bool applyPresetNamed(const QString &name);
    // Puts the editor's gradient text on the clipboard.
    void copyGradient();
    // Reads the clipboard's text into the editor (loadText: a gradient text, a colour list, a CSS
    // gradient, a colour-map text or a document) as one undo step; reports in the status bar what
    // was pasted, or every form that Paste takes when the text is none of them.
    bool pasteGradient();
    // File > Browse Colour Maps: the map browser (mapbrowser.h); the chosen map opens as
    // openColorMap does.
    void browseColorMaps();
    // Opens a map as a colour-map file opens (fitted, one undo step), the document named after it.
    // A map whose range the editor cannot take (colorMapRangeProblem) is refused with a message
    // in the status bar, the document left as it was.
    bool openColorMap(const IndexedMap &map);
    // The File menu's dialogs around openFile, saveFile and exportLut; failures show a message.
    void openGradientFile();
    // Saves to the document's file, or asks for one; true when the document was saved.
    bool saveGradientFile();
    bool saveGradientFileAs();
    void exportLutFile();
    // File > Open Data...: a file dialog around openDataFile; failures show a message.
    void openDataDialog();
    // Range > From Data: the data's minimum to maximum, or its 2 % to 98 % percentiles, as one
    // undo step ("Range from data"); nothing without data. A range that the editor cannot take
    // (values so large that their difference, or a step of 1 beside them, is lost) leaves the
    // range as it was, with a message in the status bar. Returns whether the range was set.
    bool rangeFromData(bool percentiles);

public:
    // Reads a data file (datafile.h) and shows it: its histogram behind the curves, over the
    // editor's range as it changes, and a preview of two-dimensional data through the map beside
    // the editor, redrawn live during a drag. The range becomes the data's minimum to maximum
    // (one undo step). False with *error when the file cannot be read; the data shown stays.
    bool openDataFile(const QString &path, const DataRequest &request, QString *error);
    // The data shown; null before any.
    const DataSet *data() const { return m_data.get(); }
    // The preview beside the editor (hidden without two-dimensional data).
    QLabel *dataPreview() const { return m_preview; }

Q_SIGNALS:
    // Once per change of the gradient, with the RGB-node text of the changed gradient.
    void gradientEdited(const QString &rgbNodes);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The window's actions: the menus hold them all, the buttons trigger some of them.
    struct Actions
    {
        QAction *open = nullptr;
        QAction *save = nullptr;
        QAction *saveAs = nullptr;
        QAction *exportLut = nullptr;
        QAction *quit = nullptr;
        QAction *undo = nullptr;
        QAction *redo = nullptr;
        QAction *copy = nullptr;
        QAction *paste = nullptr;
        QAction *newRgb = nullptr;
        QAction *newHsv = nullptr;
        QAction *invert = nullptr;
        QAction *simplify = nullptr;
        QAction *evenSteps = nullptr;
        QAction *lightnessRamp = nullptr;
        QAction *lightnessRampOverRange = nullptr;
        QAction *reverse = nullptr;
        QAction *steps = nullptr;
        QAction *makeCyclic = nullptr;
        QAction *showAnalysis = nullptr;
        QAction *openData = nullptr;
        QAction *browseMaps = nullptr;
        QAction *rangeFromData = nullptr;
        QAction *rangeFromPercentiles = nullptr;
        QList<QAction *> presets;
    };

    // The parts of the window, made and wired in this order by the constructor.
    void createActions();
    void createControls();
    void createMenus();
    void connectParts();
    // The Tab order, the first focus and the undo keys in every box.
    void arrangeKeyboard();

    // A message box over the window, named "editorMessage" (tests find and answer it).
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title,
                                    const QString &text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton);
    // Puts a read file or text into the editor (applySource) as one undo step, after the messages
    // and the question of applyGradientText; false when declined.
    bool takeSource(const GradientSource &source, const QString &title, const QString &description);
    // Records the editor's state with the document name; a key's nudge of one node names it.
    void record(const QString &description, const QString &name, int nudgedChannel = -1,
                int nudgedNode = -1);
    // Puts the result of an operation into the editor as one undo step called description (none
    // when it is the gradient as it was), and says so in the status bar.
    void applyOperation(const Gradient &result, const QString &description);
    void applyRange();
    void editFinished();
    // Shows a state that undo or redo put back.
    void showRestored(const GradientDocument &state, bool gradientChanged);
    // The status bar after a save: the file's name, and what its format could not hold.
    void showSaved();
    // The alpha box and the range fields from the editor.
    void showControls();
    void announceChange();
    void updateTitle();
    void openRecentFile(const QString &path);
    // The data's histogram over the editor's range, and its preview through the map.
    void showData();
    void showPreview();

    EditorWidget *m_editor = nullptr;
    EditorDocument *m_document = nullptr;
    Actions m_actions;
    AnalysisPanel *m_analysisPanel = nullptr;
    NodePanel *m_nodePanel = nullptr;
    QSplitter *m_splitter = nullptr;
    QScrollArea *m_analysisArea = nullptr;
    QCheckBox *m_alphaBox = nullptr;
    QLineEdit *m_minEdit = nullptr;
    QLineEdit *m_maxEdit = nullptr;
    QLabel *m_changeLabel = nullptr;
    RecentFilesMenu *m_recentMenu = nullptr;
    QString m_lastChange;
    // The fit's report of the colour map that openFile opened last (colormapfiles.h).
    QString m_importStatus;
    // The colour map that the editor's gradient was fitted to when it was opened, and that fit:
    // while the gradient is still the fit, look-up tables hold the map's own colours.
    std::optional<VorlaQtGui::ColorMap> m_fittedMap;
    Gradient m_fittedGradient;
    // What the format of the file saved last could not hold (empty for a document).
    QStringList m_saveLosses;
    std::shared_ptr<const DataSet> m_data;
    QLabel *m_preview = nullptr;
    MapFit m_mapFit;
    QString m_lutPath;
    LutSize m_lutSize;
};

#endif // GRADIENT_EDITOR_EDITORWINDOW_H
