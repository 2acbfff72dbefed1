// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "editorwindow.h"

#include "analysispanel.h"
#include "colormapfiles.h"
#include "gradientfile.h"
#include "nodepanel.h"
#include "presets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

const char openFilter[] = "Gradients (*.gradient *.txt);;All files (*)";
const char saveFilter[] = "Gradient documents (*.gradient);;Gradient text, curves only (*.txt)";
const int maxRecentFiles = 8;
const char recentFilesKey[] = "recentFiles";

// The recent files, kept in the designer's settings.
QStringList storedRecentFiles()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("libvorlaqtgui"), QStringLiteral("gradient-editor"));
    return settings.value(QLatin1String(recentFilesKey)).toStringList();
}

void storeRecentFiles(const QStringList &files)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("libvorlaqtgui"), QStringLiteral("gradient-editor"));
    if (files.isEmpty())
        settings.remove(QLatin1String(recentFilesKey));
    else
        settings.setValue(QLatin1String(recentFilesKey), files);
}

// A bound as the range fields show it: the shortest text that reads back as the same number.
QString boundText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Reads a range field; on failure sets *why to a sentence that names the field and the text.
bool readBound(const QString &text, const QString &field, double *value, QString *why)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok && !std::isinf(v)) {
        *why = EditorWindow::tr("The %1 of the range, '%2', is not a number.").arg(field, text);
        return false;
    }
    if (!std::isfinite(v)) {
        *why = EditorWindow::tr("The %1 of the range, '%2', is not a finite number.")
                   .arg(field, text);
        return false;
    }
    *value = v;
    return true;
}

// The name of an edit made in the editor (mouse or keys), from the gradient before and after it.
QString describeEdit(const Gradient &before, const Gradient &after)
{
    int changedChannels = 0;
    int countChange = 0;
    std::size_t movedNodes = 0;
    for (int c = 0; c < 4; ++c) {
        const std::vector<Spline::Coord> &a = before.channels[c].nodes;
        const std::vector<Spline::Coord> &b = after.channels[c].nodes;
        if (a == b)
            continue;
        ++changedChannels;
        countChange = int(b.size()) - int(a.size());
        if (a.size() == b.size()) {
            for (std::size_t i = 0; i < a.size(); ++i)
                movedNodes += a[i] != b[i] ? 1 : 0;
        }
    }
    if (before.isHsv != after.isHsv || changedChannels != 1)
        return EditorWindow::tr("Edit");
    if (countChange == 1)
        return EditorWindow::tr("Add node");
    if (countChange == -1)
        return EditorWindow::tr("Delete node");
    if (countChange == 0 && movedNodes == 1)
        return EditorWindow::tr("Move node");
    if (countChange == 0)
        return EditorWindow::tr("Move nodes");
    return EditorWindow::tr("Edit");
}
const char lutFilter[] = "PNG strip (*.png);;CSV table (*.csv)";

QLineEdit *makeBoundEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(110);
    return edit;
}

QPushButton *makeButton(QAction *action, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(action->text().remove(QLatin1Char('&')), parent);
    button->setObjectName(name);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

// One step of the undo stack: the whole editor state before and after a change, shared with the
// neighbouring steps and the window (a state of large curves is held once). The change has
// happened when the step is pushed, so its first redo does nothing.
class StateChange : public QUndoCommand
{
public:
    using State = std::shared_ptr<const EditorState>;

    StateChange(std::function<void(const State &)> restore, State before, State after,
                const QString &description)
        : QUndoCommand(description)
        , m_restore(std::move(restore))
        , m_before(std::move(before))
        , m_after(std::move(after))
    { }

    void undo() override { m_restore(m_before); }
    void redo() override
    {
        if (m_done)
            m_restore(m_after);
        m_done = true;
    }

private:
    std::function<void(const State &)> m_restore;
    State m_before;
    State m_after;
    bool m_done = false;
};

// Asks for the file and the size of a look-up table. The rows apply to PNG strips only.
class LutExportDialog : public QDialog
{
public:
    LutExportDialog(const QString &path, const LutSize &size, QWidget *parent)
        : QDialog(parent)
    {
        setWindowTitle(EditorWindow::tr("Export look-up table"));
        auto *form = new QFormLayout(this);
        m_path = new QLineEdit(path, this);
        m_path->setObjectName(QStringLiteral("lutPath"));
        auto *browse = new QPushButton(EditorWindow::tr("Browse..."), this);
        auto *fileRow = new QHBoxLayout;
        fileRow->addWidget(m_path, 1);
        fileRow->addWidget(browse);
        form->addRow(EditorWindow::tr("File (.png or .csv):"), fileRow);
        m_entries = new QSpinBox(this);
        m_entries->setObjectName(QStringLiteral("lutEntries"));
        m_entries->setRange(1, maxLutEntries);
        m_entries->setValue(size.entries);
        form->addRow(EditorWindow::tr("Entries:"), m_entries);
        m_rows = new QSpinBox(this);
        m_rows->setObjectName(QStringLiteral("lutRows"));
        m_rows->setRange(1, maxLutRows);
        m_rows->setValue(size.rows);
        m_rows->setToolTip(EditorWindow::tr("1 for a strip to sample from, 32 for one to look at"));
        form->addRow(EditorWindow::tr("PNG rows:"), m_rows);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        form->addRow(buttons);
        m_ok = buttons->button(QDialogButtonBox::Ok);

        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(m_path, &QLineEdit::textChanged, this, [this]() { updateControls(); });
        connect(browse, &QPushButton::clicked, this, [this]() {
            const QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), m_path->text(),
                                                                QString::fromLatin1(lutFilter));
            if (!chosen.isEmpty())
                m_path->setText(chosen);
        });
        updateControls();
    }

    QString path() const { return m_path->text(); }
    LutSize size() const { return LutSize {m_entries->value(), m_rows->value()}; }

private:
    void updateControls()
    {
        LutFormat format;
        QString error;
        const bool known = lutFormatForPath(m_path->text(), &format, &error);
        m_ok->setEnabled(known);
        m_rows->setEnabled(known && format == LutFormat::Png);
    }

    QLineEdit *m_path = nullptr;
    QSpinBox *m_entries = nullptr;
    QSpinBox *m_rows = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace

void configureEditor(EditorWidget *editor, const EditorOptions &options)
{
    editor->setBounds(options.lower, options.upper);
    // The command line's text is read after the colour model has been chosen, so that an HSV
    // text lands in an HSV gradient.
    if (const GradientPreset *preset = findPreset(options.preset))
        applyPreset(editor, *preset);
    else if (options.hsv)
        editor->newHsv();
    bool alpha = options.alpha;
    if (!options.openFile.isEmpty()) {
        const GradientSource &file = options.startFile;
        editor->setGradient(sourceGradient(file, editor->currentGradient()));
        if (file.isDocument) {
            editor->setBounds(options.hasLower ? options.lower : file.document.lower,
                              options.hasUpper ? options.upper : file.document.upper);
            alpha = alpha || file.document.alphaShown;
        }
    }
    if (options.hasGradientText)
        editor->setGradient(options.gradientText);
    editor->setHasAlpha(alpha);
}

EditorState editorState(const EditorWidget *editor)
{
    return EditorState {editor->currentGradient(), editor->alphaShown(), editor->lowerBound(),
                        editor->upperBound()};
}

GradientDocument editorDocument(const EditorWidget *editor, const QString &name)
{
    return GradientDocument {editor->currentGradient(), editor->lowerBound(), editor->upperBound(),
                             editor->alphaShown(), name};
}

EditorWindow::EditorWindow(const EditorOptions &options, QWidget *parent)
    : QMainWindow(parent)
{
    m_undoStack = new QUndoStack(this);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    m_editor = new EditorWidget(central, nullptr);
    m_editor->setObjectName(QStringLiteral("editor"));
    configureEditor(m_editor, options);
    m_recorded = std::make_shared<const EditorState>(editorState(m_editor));
    if (!options.openFile.isEmpty()) {
        m_filePath = options.openFile;
        m_documentName = options.startFile.document.name;
    }

    // Actions: the menus hold them all, the buttons trigger some of them.
    QAction *newRgbAction = new QAction(tr("New &RGB"), this);
    newRgbAction->setObjectName(QStringLiteral("actionNewRgb"));
    connect(newRgbAction, &QAction::triggered, this, &EditorWindow::newRgb);
    QAction *newHsvAction = new QAction(tr("New &HSV"), this);
    newHsvAction->setObjectName(QStringLiteral("actionNewHsv"));
    connect(newHsvAction, &QAction::triggered, this, &EditorWindow::newHsv);
    QAction *invertAction = new QAction(tr("&Invert"), this);
    invertAction->setObjectName(QStringLiteral("actionInvert"));
    connect(invertAction, &QAction::triggered, this, &EditorWindow::invert);

    auto *controls = new QHBoxLayout;
    m_alphaBox = new QCheckBox(tr("Show alpha"), central);
    m_alphaBox->setObjectName(QStringLiteral("showAlpha"));
    m_minEdit = makeBoundEdit(QStringLiteral("rangeMin"), central);
    m_maxEdit = makeBoundEdit(QStringLiteral("rangeMax"), central);
    showControls();
    controls->addWidget(makeButton(newRgbAction, QStringLiteral("newRgb"), central));
    controls->addWidget(makeButton(newHsvAction, QStringLiteral("newHsv"), central));
    controls->addWidget(makeButton(invertAction, QStringLiteral("invert"), central));
    controls->addWidget(m_alphaBox);
    controls->addStretch();
    controls->addWidget(new QLabel(tr("Range"), central));
    controls->addWidget(m_minEdit);
    controls->addWidget(new QLabel(tr("to"), central));
    controls->addWidget(m_maxEdit);
    layout->addLayout(controls);
    auto *editorRow = new QHBoxLayout;
    editorRow->addWidget(m_editor, 1);
    auto *nodePanel = new NodePanel(m_editor, central);
    nodePanel->setObjectName(QStringLiteral("nodePanel"));
    editorRow->addWidget(nodePanel, 0, Qt::AlignTop);
    layout->addLayout(editorRow, 1);
    // The perceptual analysis of the map, under the editor, following every edit.
    m_analysisPanel = new AnalysisPanel(central);
    m_analysisPanel->follow(m_editor);
    layout->addWidget(m_analysisPanel);

    auto *changeForm = new QFormLayout;
    m_changeLabel = new QLabel(tr("(no edit yet)"), central);
    m_changeLabel->setObjectName(QStringLiteral("lastChange"));
    m_changeLabel->setTextFormat(Qt::PlainText);
    m_changeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long text is cut at the window's edge instead of widening the window; the tool tip and
    // the standard output carry it whole.
    m_changeLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    changeForm->addRow(tr("Last change:"), m_changeLabel);
    layout->addLayout(changeForm);
    setCentralWidget(central);

    connect(m_alphaBox, &QCheckBox::toggled, this, [this](bool shown) {
        m_editor->setHasAlpha(shown);
        recordChange(shown ? tr("Show alpha") : tr("Hide alpha"));
    });
    connect(m_minEdit, &QLineEdit::editingFinished, this, &EditorWindow::applyRange);
    connect(m_maxEdit, &QLineEdit::editingFinished, this, &EditorWindow::applyRange);
    connect(m_editor, &GradientWidget::gradientChanged, this, &EditorWindow::editFinished);
    // The node panel follows the changes that the editor doesn't signal.
    connect(m_undoStack, &QUndoStack::indexChanged, nodePanel, &NodePanel::refresh);
    connect(m_alphaBox, &QCheckBox::toggled, nodePanel, &NodePanel::refresh);
    connect(m_minEdit, &QLineEdit::editingFinished, nodePanel, &NodePanel::refresh);
    connect(m_maxEdit, &QLineEdit::editingFinished, nodePanel, &NodePanel::refresh);
    connect(m_undoStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });

    QMenu *fileMenu = menuBar()->addMenu(tr("&File"));
    QAction *action = fileMenu->addAction(tr("&Open..."), this, &EditorWindow::openGradientFile);
    action->setObjectName(QStringLiteral("actionOpen"));
    action->setShortcut(QKeySequence::Open);
    m_recentMenu = fileMenu->addMenu(tr("Open &Recent"));
    m_recentMenu->setObjectName(QStringLiteral("menuRecent"));
    m_recentMenu->addSeparator();
    m_clearRecent = m_recentMenu->addAction(tr("&Clear Menu"), this, [this]() {
        storeRecentFiles(QStringList());
        updateRecentMenu();
    });
    m_clearRecent->setObjectName(QStringLiteral("actionClearRecent"));
    action = fileMenu->addAction(tr("&Save"), this, &EditorWindow::saveGradientFile);
    action->setObjectName(QStringLiteral("actionSave"));
    action->setShortcut(QKeySequence::Save);
    action = fileMenu->addAction(tr("Save &As..."), this, &EditorWindow::saveGradientFileAs);
    action->setObjectName(QStringLiteral("actionSaveAs"));
    {
        // Ctrl+Shift+S on every platform, besides the platform's own.
        QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::SaveAs);
        const QKeySequence portable(QStringLiteral("Ctrl+Shift+S"));
        if (!keys.contains(portable))
            keys.prepend(portable);
        action->setShortcuts(keys);
    }
    action
        = fileMenu->addAction(tr("&Export Look-up Table..."), this, &EditorWindow::exportLutFile);
    action->setObjectName(QStringLiteral("actionExportLut"));
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    fileMenu->addSeparator();
    action = fileMenu->addAction(tr("&Quit"), this, &QWidget::close);
    action->setObjectName(QStringLiteral("actionQuit"));
    {
        // Ctrl+Q on every platform, besides the platform's own (if it has one).
        QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
        const QKeySequence portable(QStringLiteral("Ctrl+Q"));
        if (!keys.contains(portable))
            keys.prepend(portable);
        action->setShortcuts(keys);
    }

    QMenu *editMenu = menuBar()->addMenu(tr("&Edit"));
    action = m_undoStack->createUndoAction(this);
    action->setObjectName(QStringLiteral("actionUndo"));
    action->setShortcut(
        QKeySequence::fromString(QStringLiteral("Ctrl+Z"), QKeySequence::PortableText));
    editMenu->addAction(action);
    action = m_undoStack->createRedoAction(this);
    action->setObjectName(QStringLiteral("actionRedo"));
    action->setShortcuts(
        {QKeySequence::fromString(QStringLiteral("Ctrl+Shift+Z"), QKeySequence::PortableText),
         QKeySequence::fromString(QStringLiteral("Ctrl+Y"), QKeySequence::PortableText)});
    editMenu->addAction(action);
    editMenu->addSeparator();
    action = editMenu->addAction(tr("&Copy Gradient"), this, &EditorWindow::copyGradient);
    action->setObjectName(QStringLiteral("actionCopy"));
    action->setShortcut(QKeySequence::Copy);
    action = editMenu->addAction(tr("&Paste Gradient"), this, &EditorWindow::pasteGradient);
    action->setObjectName(QStringLiteral("actionPaste"));
    action->setShortcut(QKeySequence::Paste);

    QMenu *gradientMenu = menuBar()->addMenu(tr("&Gradient"));
    gradientMenu->addAction(newRgbAction);
    gradientMenu->addAction(newHsvAction);
    gradientMenu->addAction(invertAction);

    QMenu *viewMenu = menuBar()->addMenu(tr("&View"));
    action = viewMenu->addAction(tr("&Analysis"));
    action->setObjectName(QStringLiteral("actionShowAnalysis"));
    action->setCheckable(true);
    action->setChecked(true);
    connect(action, &QAction::toggled, m_analysisPanel, &QWidget::setVisible);

    QMenu *presetMenu = menuBar()->addMenu(tr("&Presets"));
    for (const GradientPreset &preset : gradientPresets()) {
        const QString name = preset.name;
        action
            = presetMenu->addAction(preset.title, this, [this, name]() { applyPresetNamed(name); });
        action->setObjectName(QStringLiteral("preset_") + name);
    }

    statusBar();
    if (!options.importStatus.isEmpty())
        statusBar()->showMessage(options.importStatus);
    updateRecentMenu();
    updateTitle();
    // Room for the analysis panel under the editor.
    resize(720, 840);
}

EditorWindow::~EditorWindow()
{
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

QStringList EditorWindow::recentFiles() const
{
    return storedRecentFiles();
}

void EditorWindow::click(const EditorClick &click)
{
    const QPointF local(click.pos);
    const QPointF global(m_editor->mapToGlobal(click.pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, click.button, click.button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(m_editor, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, click.button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(m_editor, &release);
}

bool EditorWindow::applyGradientText(const QString &text, const QString &description)
{
    const GradientSource source = gradientTextSource(text);
    if (holdsNoGradient(source))
        return false;
    return applySource(source, description, description);
}

bool EditorWindow::applySource(const GradientSource &source, const QString &title,
                               const QString &description)
{
    const Gradient &current = m_editor->currentGradient();
    const bool hsv = source.isDocument ? source.document.gradient.isHsv : current.isHsv;
    const QStringList problems = readingProblems(source.reading, hsv);
    const QStringList emptied = emptiedChannels(source, current);
    if (!emptied.isEmpty()) {
        QStringList text = problems;
        text.append(emptied.size() == 1
                        ? tr("This leaves the %1 curve without nodes. Replace the curve anyway?")
                              .arg(emptied.first())
                        : tr("This leaves the %1 curves without nodes. Replace the curves anyway?")
                              .arg(emptied.join(tr(" and "))));
        if (ask(QMessageBox::Question, title, text.join(QLatin1Char('\n')),
                QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel)
            != QMessageBox::Yes)
            return false;
    } else if (!problems.isEmpty()) {
        ask(QMessageBox::Warning, title, problems.join(QLatin1Char('\n')), QMessageBox::Ok,
            QMessageBox::Ok);
    }
    m_editor->setGradient(sourceGradient(source, current));
    if (source.isDocument) {
        m_editor->setHasAlpha(source.document.alphaShown);
        m_editor->setBounds(source.document.lower, source.document.upper);
        m_documentName = source.document.name;
        showControls();
    }
    recordChange(description);
    return true;
}

bool EditorWindow::openFile(const QString &path, QString *error)
{
    GradientSource source;
    m_importStatus.clear();
    std::optional<VorlaQtGui::ColorMapFormat> mapFormat;
    if (!colorMapFormatFor(path, QString(), &mapFormat, error))
        return false;
    if (mapFormat) {
        // A file of many maps: the user picks one.
        QStringList names;
        if (!colorMapNames(path, *mapFormat, &names, error))
            return false;
        QString chosen = names.value(0);
        if (names.size() > 1) {
            bool ok = false;
            chosen = QInputDialog::getItem(
                this, tr("Open colour map"),
                tr("%1 holds %2 maps. Open:").arg(QFileInfo(path).fileName()).arg(names.size()),
                names, 0, false, &ok);
            if (!ok) {
                error->clear();
                return false;
            }
        }
        ColorMapImport imported;
        if (!importColorMap(path, *mapFormat, chosen, m_editor->currentGradient().isHsv, &imported,
                            error))
            return false;
        source = imported.source;
        m_importStatus = imported.status;
    } else if (!readGradientSource(path, &source, error)) {
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    if (!applySource(source, tr("Open %1").arg(name), tr("Open %1").arg(name))) {
        error->clear();
        return false;
    }
    if (!m_importStatus.isEmpty())
        statusBar()->showMessage(m_importStatus);
    setFilePath(path);
    addRecentFile(path);
    return true;
}

bool EditorWindow::saveFile(const QString &path, QString *error)
{
    const QString target
        = VorlaQtGui::colorMapFormatForPath(path) ? path : withDocumentSuffix(path);
    if (!saveDocumentOrColorMap(target, QString(), editorDocument(m_editor, m_documentName), error))
        return false;
    setFilePath(target);
    addRecentFile(target);
    return true;
}

bool EditorWindow::exportLut(const QString &path, const LutSize &size, QString *error) const
{
    return writeLutFile(path, m_editor->currentGradient(), m_editor->alphaShown(), size, error);
}

void EditorWindow::newRgb()
{
    m_editor->newRgb();
    recordChange(tr("New RGB"));
}

void EditorWindow::newHsv()
{
    m_editor->newHsv();
    recordChange(tr("New HSV"));
}

void EditorWindow::invert()
{
    m_editor->invert();
    recordChange(tr("Invert"));
}

bool EditorWindow::applyPresetNamed(const QString &name)
{
    const GradientPreset *preset = findPreset(name);
    if (!preset)
        return false;
    applyPreset(m_editor, *preset);
    recordChange(tr("Preset %1").arg(preset->title));
    return true;
}

void EditorWindow::copyGradient()
{
    QApplication::clipboard()->setText(m_editor->getGradientString());
    statusBar()->showMessage(tr("Copied the gradient text."), 3000);
}

bool EditorWindow::pasteGradient()
{
    const GradientSource source = gradientTextSource(QApplication::clipboard()->text());
    if (holdsNoGradient(source)) {
        statusBar()->showMessage(tr("The clipboard holds no gradient text."), 5000);
        return false;
    }
    if (!applySource(source, tr("Paste"), tr("Paste")))
        return false;
    statusBar()->showMessage(tr("Pasted the gradient text."), 3000);
    return true;
}

void EditorWindow::openGradientFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open gradient"), m_filePath,
        tr("Gradients and colour maps (*.gradient *.txt %1)").arg(colorMapFilePatterns())
            + QStringLiteral(";;") + QString::fromLatin1(openFilter) + QStringLiteral(";;")
            + VorlaQtGui::colorMapFileFilter());
    if (!path.isEmpty())
        openRecentFile(path);
}

void EditorWindow::openRecentFile(const QString &path)
{
    QString error;
    if (!openFile(path, &error)) {
        if (!error.isEmpty())
            ask(QMessageBox::Warning, tr("Open gradient"), error, QMessageBox::Ok, QMessageBox::Ok);
        if (!QFileInfo::exists(path)) {
            QStringList files = recentFiles();
            files.removeAll(path);
            storeRecentFiles(files);
            updateRecentMenu();
        }
        return;
    }
    // A colour map's fit has been reported by openFile.
    if (m_importStatus.isEmpty())
        statusBar()->showMessage(tr("Opened %1.").arg(QDir::toNativeSeparators(path)), 3000);
}

bool EditorWindow::saveGradientFile()
{
    DocumentFormat format;
    QString error;
    if (m_filePath.isEmpty() || !documentFormatForPath(m_filePath, &format, &error))
        return saveGradientFileAs();
    if (!saveFile(m_filePath, &error)) {
        ask(QMessageBox::Warning, tr("Save gradient"), error, QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    statusBar()->showMessage(tr("Saved %1.").arg(QDir::toNativeSeparators(m_filePath)), 3000);
    return true;
}

bool EditorWindow::saveGradientFileAs()
{
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save gradient"), m_filePath,
        QString::fromLatin1(saveFilter) + QStringLiteral(";;") + VorlaQtGui::colorMapFileFilter());
    if (path.isEmpty())
        return false;
    QString error;
    if (!saveFile(path, &error)) {
        ask(QMessageBox::Warning, tr("Save gradient"), error, QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    statusBar()->showMessage(tr("Saved %1.").arg(QDir::toNativeSeparators(m_filePath)), 3000);
    return true;
}

void EditorWindow::exportLutFile()
{
    LutExportDialog dialog(m_lutPath, m_lutSize, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_lutPath = dialog.path();
    m_lutSize = dialog.size();
    QString error;
    if (!exportLut(m_lutPath, m_lutSize, &error)) {
        ask(QMessageBox::Warning, tr("Export look-up table"), error, QMessageBox::Ok,
            QMessageBox::Ok);
        return;
    }
    statusBar()->showMessage(tr("Exported %n entries to %1.", nullptr, m_lutSize.entries)
                                 .arg(QDir::toNativeSeparators(m_lutPath)),
                             3000);
}

void EditorWindow::applyRange()
{
    double lower = 0.0;
    double upper = 0.0;
    QString why;
    if (!readBound(m_minEdit->text(), tr("lower end"), &lower, &why)
        || !readBound(m_maxEdit->text(), tr("upper end"), &upper, &why)) {
        statusBar()->showMessage(
            tr("%1 The range stays %2 to %3.")
                .arg(why, boundText(m_editor->lowerBound()), boundText(m_editor->upperBound())),
            10000);
        showControls();
        return;
    }
    // The editor takes a reversed range as it is and widens equal bounds; the fields show what
    // it made of them.
    m_editor->setBounds(lower, upper);
    showControls();
    recordChange(tr("Range"));
}

void EditorWindow::showControls()
{
    const QSignalBlocker blocker(m_alphaBox);
    m_alphaBox->setChecked(m_editor->alphaShown());
    m_minEdit->setText(boundText(m_editor->lowerBound()));
    m_maxEdit->setText(boundText(m_editor->upperBound()));
}

void EditorWindow::editFinished()
{
    // The widget reports every release, also one that changed nothing: only a changed gradient
    // becomes an undo step.
    recordChange(describeEdit(m_recorded->gradient, m_editor->currentGradient()));
}

void EditorWindow::recordChange(const QString &description)
{
    // Compared before anything is copied: most calls change nothing.
    const EditorState &recorded = *m_recorded;
    if (m_editor->currentGradient() == recorded.gradient
        && m_editor->alphaShown() == recorded.alphaShown && m_editor->lowerBound() == recorded.lower
        && m_editor->upperBound() == recorded.upper)
        return;
    const bool gradientChanged = m_editor->currentGradient() != recorded.gradient;
    auto now = std::make_shared<const EditorState>(editorState(m_editor));
    const std::shared_ptr<const EditorState> before = std::exchange(m_recorded, now);
    m_undoStack->push(
        new StateChange([this](const std::shared_ptr<const EditorState> &s) { restoreState(s); },
                        before, now, description));
    if (gradientChanged)
        announceChange();
}

void EditorWindow::restoreState(const std::shared_ptr<const EditorState> &state)
{
    const bool gradientChanges = state->gradient != m_recorded->gradient;
    m_recorded = state;
    m_editor->setGradient(state->gradient);
    m_editor->setHasAlpha(state->alphaShown);
    m_editor->setBounds(state->lower, state->upper);
    showControls();
    if (gradientChanges)
        announceChange();
}

void EditorWindow::announceChange()
{
    m_lastChange = m_editor->getRGBnodes();
    // The label shows the start of a long text, as plain text (the standard output has it whole).
    const int shown = 2000;
    m_changeLabel->setText(m_lastChange.size() > shown ? m_lastChange.left(shown) + QChar(0x2026)
                                                       : m_lastChange);
    m_changeLabel->setToolTip(m_changeLabel->text());
    Q_EMIT gradientEdited(m_lastChange);
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (m_undoStack->isClean()) {
        event->accept();
        return;
    }
    const QString name = m_filePath.isEmpty() ? tr("Untitled") : QFileInfo(m_filePath).fileName();
    switch (ask(QMessageBox::Question, tr("Unsaved changes"),
                tr("Save the changes to %1 before closing?").arg(name),
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                QMessageBox::Save)) {
    case QMessageBox::Save:
        if (saveGradientFile())
            event->accept();
        else
            event->ignore();
        return;
    case QMessageBox::Discard:
        event->accept();
        return;
    default:
        event->ignore();
        return;
    }
}

QMessageBox::StandardButton EditorWindow::ask(QMessageBox::Icon icon, const QString &title,
                                              const QString &text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, this);
    box.setObjectName(QStringLiteral("editorMessage"));
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

void EditorWindow::addRecentFile(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > maxRecentFiles)
        files.removeLast();
    storeRecentFiles(files);
    updateRecentMenu();
}

void EditorWindow::updateRecentMenu()
{
    // The file entries are rebuilt; the one being triggered may be among them, so the old ones
    // leave the window at once and are deleted later.
    for (QAction *old : m_recentMenu->actions()) {
        if (old == m_clearRecent || old->isSeparator())
            continue;
        m_recentMenu->removeAction(old);
        old->setParent(nullptr);
        old->deleteLater();
    }
    const QStringList files = recentFiles();
    QAction *before = m_recentMenu->actions().value(0);
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        auto *entry = new QAction(tr("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), this);
        entry->setObjectName(QStringLiteral("recentFile%1").arg(i));
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path]() { openRecentFile(path); });
        m_recentMenu->insertAction(before, entry);
    }
    m_clearRecent->setEnabled(!files.isEmpty());
}

void EditorWindow::setFilePath(const QString &path)
{
    m_filePath = path;
    m_undoStack->setClean();
    updateTitle();
}

void EditorWindow::updateTitle()
{
    const QString name = m_filePath.isEmpty() ? tr("Untitled") : QFileInfo(m_filePath).fileName();
    setWindowTitle(tr("%1[*] - Gradient editor").arg(name));
}
