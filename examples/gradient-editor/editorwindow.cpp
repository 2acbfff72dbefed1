/*
 * Builds the demo window around one GradientWidget and passes data between it and the controls,
 * the clipboard and gradient text files. Buttons and the alpha box act on the editor's slots
 * directly; the two range fields go through applyRange, which reads both together. Pasted text and
 * file text share one path, applyGradientText, which tests the text before the editor sees it. In
 * the other direction the editor's gradientChanged signal ends in showChange, which keeps the text
 * for lastChange() and shows it in the label. The constructor applies the options before it
 * connects anything, so the starting values don't count as edits.
 */
#include "editorwindow.h"

#include "gradientfile.h"

#include <vorlaqtgui/gradwidget.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleValidator>
#include <QFileDialog>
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
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char fileFilter[] = "Gradient text files (*.gradient *.txt);;All files (*)";

// The C locale is used for the number, the validator and the parsing in applyRange, so "0.5" reads
// the same on a system with decimal commas. At most 10 significant digits are shown: 1/3 appears
// as 0.3333333333. The edit owns its validator.
QLineEdit *makeBoundEdit(double value, const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::number(value, 'g', 10), parent);
    edit->setObjectName(name);
    auto *validator = new QDoubleValidator(edit);
    validator->setLocale(QLocale::c());
    // Accepts plain numbers as well as exponents such as 1e-3.
    validator->setNotation(QDoubleValidator::ScientificNotation);
    edit->setValidator(validator);
    edit->setMaximumWidth(110);
    return edit;
}

QPushButton *makeButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

EditorWindow::EditorWindow(const EditorOptions &options, QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Gradient editor"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    auto *controls = new QHBoxLayout;
    QPushButton *newRgbButton = makeButton(tr("New RGB"), QStringLiteral("newRgb"), central);
    QPushButton *newHsvButton = makeButton(tr("New HSV"), QStringLiteral("newHsv"), central);
    QPushButton *invertButton = makeButton(tr("Invert"), QStringLiteral("invert"), central);
    m_alphaBox = new QCheckBox(tr("Show alpha"), central);
    m_alphaBox->setObjectName(QStringLiteral("showAlpha"));
    m_minEdit = makeBoundEdit(options.lower, QStringLiteral("rangeMin"), central);
    m_maxEdit = makeBoundEdit(options.upper, QStringLiteral("rangeMax"), central);
    controls->addWidget(newRgbButton);
    controls->addWidget(newHsvButton);
    controls->addWidget(invertButton);
    controls->addWidget(m_alphaBox);
    controls->addStretch();
    controls->addWidget(new QLabel(tr("Range"), central));
    controls->addWidget(m_minEdit);
    controls->addWidget(new QLabel(tr("to"), central));
    controls->addWidget(m_maxEdit);
    layout->addLayout(controls);

    // Constructed with the default gradient; the command line's text is read below, after the
    // colour model has been chosen, so that an HSV text lands in an HSV gradient.
    m_editor = new GradientWidget(central, nullptr);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setBounds(options.lower, options.upper);
    if (options.hsv)
        m_editor->newHsv();
    if (options.hasGradientText)
        m_editor->setGradient(options.gradientText);
    // Set directly as well as through the box, whose toggled signal isn't connected yet.
    m_editor->setHasAlpha(options.alpha);
    m_alphaBox->setChecked(options.alpha);
    // The stretch factor gives the editor the spare height.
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

    connect(newRgbButton, &QPushButton::clicked, m_editor, &GradientWidget::newRgb);
    connect(newHsvButton, &QPushButton::clicked, m_editor, &GradientWidget::newHsv);
    connect(invertButton, &QPushButton::clicked, m_editor, &GradientWidget::invert);
    connect(m_alphaBox, &QCheckBox::toggled, m_editor, &GradientWidget::setHasAlpha);
    // Sent on Return or when the field loses focus, if the validator accepts the text, so a
    // half-typed number isn't applied.
    connect(m_minEdit, &QLineEdit::editingFinished, this, &EditorWindow::applyRange);
    connect(m_maxEdit, &QLineEdit::editingFinished, this, &EditorWindow::applyRange);
    connect(m_editor, &GradientWidget::gradientChanged, this, &EditorWindow::showChange);

    QMenu *fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addAction(tr("&Open..."), this, &EditorWindow::openGradientFile)
        ->setShortcut(QKeySequence::Open);
    // The window keeps no file name, so the usual Save key opens the Save As dialog too.
    fileMenu->addAction(tr("&Save As..."), this, &EditorWindow::saveGradientFileAs)
        ->setShortcut(QKeySequence::Save);
    fileMenu->addSeparator();
    fileMenu->addAction(tr("&Quit"), this, &QWidget::close)->setShortcut(QKeySequence::Quit);
    QMenu *editMenu = menuBar()->addMenu(tr("&Edit"));
    // A range field with focus handles the copy and paste keys itself, so there they act on the
    // number and not on the gradient.
    editMenu->addAction(tr("&Copy Gradient"), this, &EditorWindow::copyGradient)
        ->setShortcut(QKeySequence::Copy);
    editMenu->addAction(tr("&Paste Gradient"), this, &EditorWindow::pasteGradient)
        ->setShortcut(QKeySequence::Paste);

    // The first call creates the bar; doing it here keeps the layout from shifting when the first
    // message appears.
    statusBar();
    resize(640, 560);
}

// sendEvent delivers straight away, so the editor has handled the press and the release when this
// returns, and the events can live on the stack.
void EditorWindow::click(const EditorClick &click)
{
    const QPointF local(click.pos);
    const QPointF global(m_editor->mapToGlobal(click.pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, click.button, click.button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(m_editor, &press);
    // No button is held any more after a release, so the set of pressed buttons is empty while the
    // event still names the one released.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, click.button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(m_editor, &release);
}

bool EditorWindow::applyGradientText(const QString &text)
{
    if (!isGradientText(text))
        return false;
    // Trimmed so that a line break at the end of a file or clipboard text doesn't reach the
    // editor.
    m_editor->setGradient(text.trimmed());
    // Reading a text doesn't repaint by itself.
    m_editor->update();
    return true;
}

void EditorWindow::copyGradient()
{
    QApplication::clipboard()->setText(m_editor->getGradientString());
    statusBar()->showMessage(tr("Copied the gradient text."), 3000);
}

bool EditorWindow::pasteGradient()
{
    if (!applyGradientText(QApplication::clipboard()->text())) {
        statusBar()->showMessage(tr("The clipboard holds no gradient text."), 5000);
        return false;
    }
    statusBar()->showMessage(tr("Pasted the gradient text."), 3000);
    return true;
}

void EditorWindow::openGradientFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open gradient"), QString(),
                                                      QString::fromLatin1(fileFilter));
    // An empty path means that the user cancelled the dialog.
    if (path.isEmpty())
        return;
    QString text;
    QString error;
    if (!readGradientFile(path, &text, &error)) {
        QMessageBox::warning(this, tr("Open gradient"), error);
        return;
    }
    applyGradientText(text);
    statusBar()->showMessage(tr("Opened %1.").arg(path), 3000);
}

void EditorWindow::saveGradientFileAs()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save gradient"), QString(),
                                                      QString::fromLatin1(fileFilter));
    if (path.isEmpty())
        return;
    QString error;
    if (!writeGradientFile(path, m_editor->getGradientString(), &error)) {
        QMessageBox::warning(this, tr("Save gradient"), error);
        return;
    }
    statusBar()->showMessage(tr("Saved %1.").arg(path), 3000);
}

// Reads both fields whichever one was edited. If either fails, the editor keeps its old bounds and
// the fields keep their text.
void EditorWindow::applyRange()
{
    bool okMin = false;
    bool okMax = false;
    const double lower = QLocale::c().toDouble(m_minEdit->text(), &okMin);
    const double upper = QLocale::c().toDouble(m_maxEdit->text(), &okMax);
    // The number parser takes "inf" and "nan" as valid, so isfinite has to be asked as well.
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
}
