// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "editorwindow.h"

#include "gradientfile.h"
#include "presets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <utility>

namespace {

const char fileFilter[] = "Gradient text files (*.gradient *.txt);;All files (*)";
const char lutFilter[] = "PNG strip (*.png);;CSV table (*.csv)";

QLineEdit *makeBoundEdit(double value, const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::number(value, 'g', 10), parent);
    edit->setObjectName(name);
    auto *validator = new QDoubleValidator(edit);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::ScientificNotation);
    edit->setValidator(validator);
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

// One step of the undo stack: the whole gradient before and after a change. The change has
// happened when the step is pushed, so its first redo does nothing.
class GradientChange : public QUndoCommand
{
public:
    GradientChange(std::function<void(const Gradient &)> restore, const Gradient &before,
                   const Gradient &after, const QString &description)
        : QUndoCommand(description)
        , m_restore(std::move(restore))
        , m_before(before)
        , m_after(after)
    { }

    void undo() override { m_restore(m_before); }
    void redo() override
    {
        if (m_done)
            m_restore(m_after);
        m_done = true;
    }

private:
    std::function<void(const Gradient &)> m_restore;
    Gradient m_before;
    Gradient m_after;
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

void configureEditor(GradientWidget *editor, const EditorOptions &options)
{
    editor->setBounds(options.lower, options.upper);
    // The command line's text is read after the colour model has been chosen, so that an HSV
    // text lands in an HSV gradient.
    if (const GradientPreset *preset = findPreset(options.preset))
        applyPreset(editor, *preset);
    else if (options.hsv)
        editor->newHsv();
    if (options.hasGradientText)
        editor->setGradient(options.gradientText);
    editor->setHasAlpha(options.alpha);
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
    m_recorded = m_editor->currentGradient();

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
    m_alphaBox->setChecked(options.alpha);
    m_minEdit = makeBoundEdit(options.lower, QStringLiteral("rangeMin"), central);
    m_maxEdit = makeBoundEdit(options.upper, QStringLiteral("rangeMax"), central);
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
    layout->addWidget(m_editor, 1);

    auto *changeForm = new QFormLayout;
    m_changeLabel = new QLabel(tr("(no edit yet)"), central);
    m_changeLabel->setObjectName(QStringLiteral("lastChange"));
    m_changeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long text is cut at the window's edge instead of widening the window; the tool tip and
    // the standard output carry it whole.
    m_changeLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    changeForm->addRow(tr("Last change:"), m_changeLabel);
    layout->addLayout(changeForm);
    setCentralWidget(central);

    connect(m_alphaBox, &QCheckBox::toggled, m_editor, &GradientWidget::setHasAlpha);
    connect(m_minEdit, &QLineEdit::editingFinished, this, &EditorWindow::applyRange);
    connect(m_maxEdit, &QLineEdit::editingFinished, this, &EditorWindow::applyRange);
    connect(m_editor, &GradientWidget::gradientChanged, this, &EditorWindow::showChange);
    connect(m_undoStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });

    QMenu *fileMenu = menuBar()->addMenu(tr("&File"));
    QAction *action = fileMenu->addAction(tr("&Open..."), this, &EditorWindow::openGradientFile);
    action->setObjectName(QStringLiteral("actionOpen"));
    action->setShortcut(QKeySequence::Open);
    action = fileMenu->addAction(tr("&Save"), this, &EditorWindow::saveGradientFile);
    action->setObjectName(QStringLiteral("actionSave"));
    action->setShortcut(QKeySequence::Save);
    action = fileMenu->addAction(tr("Save &As..."), this, &EditorWindow::saveGradientFileAs);
    action->setObjectName(QStringLiteral("actionSaveAs"));
    action->setShortcut(QKeySequence::SaveAs);
    action
        = fileMenu->addAction(tr("&Export Look-up Table..."), this, &EditorWindow::exportLutFile);
    action->setObjectName(QStringLiteral("actionExportLut"));
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    fileMenu->addSeparator();
    action = fileMenu->addAction(tr("&Quit"), this, &QWidget::close);
    action->setObjectName(QStringLiteral("actionQuit"));
    action->setShortcut(QKeySequence::Quit);

    QMenu *editMenu = menuBar()->addMenu(tr("&Edit"));
    action = m_undoStack->createUndoAction(this);
    action->setObjectName(QStringLiteral("actionUndo"));
    action->setShortcut(
        QKeySequence::fromString(QStringLiteral("Ctrl+Z"), QKeySequence::PortableText));
    editMenu->addAction(action);
    action = m_undoStack->createRedoAction(this);
    action->setObjectName(QStringLiteral("actionRedo"));
    action->setShortcut(
        QKeySequence::fromString(QStringLiteral("Ctrl+Shift+Z"), QKeySequence::PortableText));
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

    QMenu *presetMenu = menuBar()->addMenu(tr("&Presets"));
    for (const GradientPreset &preset : gradientPresets()) {
        const QString name = preset.name;
        action
            = presetMenu->addAction(preset.title, this, [this, name]() { applyPresetNamed(name); });
        action->setObjectName(QStringLiteral("preset_") + name);
    }

    statusBar();
    updateTitle();
    resize(640, 560);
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
    if (!isGradientText(text))
        return false;
    m_editor->setGradient(text.trimmed());
    // Reading a text doesn't repaint by itself.
    m_editor->update();
    recordChange(description);
    return true;
}

bool EditorWindow::openFile(const QString &path, QString *error)
{
    QString text;
    if (!readGradientFile(path, &text, error))
        return false;
    applyGradientText(text, tr("Open %1").arg(QFileInfo(path).fileName()));
    setFilePath(path);
    return true;
}

bool EditorWindow::saveFile(const QString &path, QString *error)
{
    if (!writeGradientFile(path, m_editor->getGradientString(), error))
        return false;
    setFilePath(path);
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
    if (!applyGradientText(QApplication::clipboard()->text(), tr("Paste"))) {
        statusBar()->showMessage(tr("The clipboard holds no gradient text."), 5000);
        return false;
    }
    statusBar()->showMessage(tr("Pasted the gradient text."), 3000);
    return true;
}

void EditorWindow::openGradientFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open gradient"), m_filePath,
                                                      QString::fromLatin1(fileFilter));
    if (path.isEmpty())
        return;
    QString error;
    if (!openFile(path, &error)) {
        QMessageBox::warning(this, tr("Open gradient"), error);
        return;
    }
    statusBar()->showMessage(tr("Opened %1.").arg(QDir::toNativeSeparators(path)), 3000);
}

void EditorWindow::saveGradientFile()
{
    if (m_filePath.isEmpty()) {
        saveGradientFileAs();
        return;
    }
    QString error;
    if (!saveFile(m_filePath, &error)) {
        QMessageBox::warning(this, tr("Save gradient"), error);
        return;
    }
    statusBar()->showMessage(tr("Saved %1.").arg(QDir::toNativeSeparators(m_filePath)), 3000);
}

void EditorWindow::saveGradientFileAs()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save gradient"), m_filePath,
                                                      QString::fromLatin1(fileFilter));
    if (path.isEmpty())
        return;
    QString error;
    if (!saveFile(path, &error)) {
        QMessageBox::warning(this, tr("Save gradient"), error);
        return;
    }
    statusBar()->showMessage(tr("Saved %1.").arg(QDir::toNativeSeparators(path)), 3000);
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
        QMessageBox::warning(this, tr("Export look-up table"), error);
        return;
    }
    statusBar()->showMessage(tr("Exported %n entries to %1.", nullptr, m_lutSize.entries)
                                 .arg(QDir::toNativeSeparators(m_lutPath)),
                             3000);
}

void EditorWindow::applyRange()
{
    bool okMin = false;
    bool okMax = false;
    const double lower = QLocale::c().toDouble(m_minEdit->text(), &okMin);
    const double upper = QLocale::c().toDouble(m_maxEdit->text(), &okMax);
    if (!okMin || !okMax || !std::isfinite(lower) || !std::isfinite(upper)) {
        statusBar()->showMessage(tr("The range needs two finite numbers."), 5000);
        return;
    }
    m_editor->setBounds(lower, upper);
}

void EditorWindow::showChange(const QString &text)
{
    m_lastChange = text;
    m_changeLabel->setText(text);
    m_changeLabel->setToolTip(text);
    // The widget reports every release, also one that changed nothing: only a changed gradient
    // becomes an undo step.
    recordChange(tr("Edit"));
}

void EditorWindow::recordChange(const QString &description)
{
    const Gradient now = m_editor->currentGradient();
    if (now == m_recorded)
        return;
    const Gradient before = std::exchange(m_recorded, now);
    m_undoStack->push(new GradientChange([this](const Gradient &g) { restoreGradient(g); }, before,
                                         now, description));
}

void EditorWindow::restoreGradient(const Gradient &gradient)
{
    m_recorded = gradient;
    m_editor->setGradient(gradient);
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
