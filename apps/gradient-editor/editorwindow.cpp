// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "editorwindow.h"

#include "analysispanel.h"
#include "colormapfiles.h"
#include "editordocument.h"
#include "lutexportdialog.h"
#include "mapbrowser.h"
#include "nodepanel.h"
#include "operationdialogs.h"
#include "presets.h"
#include "recentfilesmenu.h"
#include "undocommands.h"
#include "windowkeys.h"

#include <vorlaqtgui/gradientops.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Runs the main window around one gradient editor: the editor holds the live gradient, range and
// alpha, and the document holds the last recorded state with its undo stack, path and name. A
// command changes the editor first and then records; record compares the two and skips a change
// that made no difference. Undo goes the other way, from the document through showRestored to the
// editor. Gradients from files, text, the clipboard and the map browser pass through takeSource.
// The constructor makes the actions before the buttons and menus that use them, and connects the
// parts after they have their first values.
const char openFilter[] = "Gradients (*.gradient *.txt);;All files (*)";
// The save dialog starts with the first of these; saveGradientFileAs appends the colour map
// formats after them.
const char saveFilter[] = "Gradient documents (*.gradient);;Gradient text, curves only (*.txt)";

// Reads a range field; on failure sets *why to a sentence that names the field and the text.
bool readBound(const QString &text, const QString &field, double *value, QString *why)
{
    // The C locale takes a point as the decimal separator whatever the user's locale is, so 0.5
    // reads the same on every desktop. Blanks around the number are trimmed.
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    // An overflow also clears ok but returns an infinity. So 1e999 passes this test and is
    // reported below as not finite, while 'abc' is reported here as not a number.
    if (!ok && !std::isinf(v)) {
        *why = EditorWindow::tr("The %1 of the range, '%2', is not a number.").arg(field, text);
        return false;
    }
    // Text such as inf or nan can parse and would otherwise go through as a bound. On either
    // failure *value keeps what it held.
    if (!std::isfinite(v)) {
        *why = EditorWindow::tr("The %1 of the range, '%2', is not a finite number.")
                   .arg(field, text);
        return false;
    }
    *value = v;
    return true;
}

// A range field, wide enough for the shortest text of any float: at most 15 characters, a sign,
// nine digits, a point and an exponent (-1.00000015e-10), here each as wide as the widest of them.
QLineEdit *makeBoundEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    const QFontMetrics metrics = edit->fontMetrics();
    int widest = 0;
    // The loop over a string literal also visits its terminating zero, which the condition below
    // skips.
    for (const char c : "0123456789+-.e")
        widest = c ? std::max(widest, metrics.horizontalAdvance(QLatin1Char(c))) : widest;
    // If the widest character takes 9 pixels, the text gets 15 * 9 = 135 pixels and, without text
    // margins, the contents below get 135 + 4 + 1 = 140.
    const int text = 15 * widest;
    // The frame and margins around the text, as the style sizes a line edit.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps two pixels of room on either side of its text, and one for the cursor.
    const QSize contents(text + margins.left() + margins.right() + 2 * 2 + 1,
                         metrics.height() + margins.top() + margins.bottom());
    // The style adds its own frame and padding to the contents. The width is fixed, so the layout
    // neither squeezes the field nor stretches it; in the control row the stretch item takes the
    // spare width.
    edit->setFixedWidth(
        edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width());
    return edit;
}

// A button that triggers the action, so that the button and the menu entry run the same code. The
// text is copied once, without the mnemonic marks; a later change of the action's text or enabled
// state does not reach the button.
QPushButton *makeButton(QAction *action, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(action->text().remove(QLatin1Char('&')), parent);
    button->setObjectName(name);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

// The parent owns the action. The object name is not shown to the user; it is the handle by which
// findChild can find the action.
QAction *makeAction(const QString &text, const QString &name, QObject *parent)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(name);
    return action;
}

// The platform's keys of a standard key, with the portable one first where the platform lacks it
// (Ctrl+Shift+S for Save As, Ctrl+Q for Quit on every platform).
QList<QKeySequence> withPortableKey(QKeySequence::StandardKey key, const QString &portable)
{
    // The first key of the list is the action's primary shortcut, the one a menu shows. Where the
    // platform binds nothing to Quit the result is Ctrl+Q alone; where it already has that key,
    // its list and order stay as they are.
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    const QKeySequence sequence(portable);
    if (!keys.contains(sequence))
        keys.prepend(sequence);
    return keys;
}

} // namespace

// The order of the steps matters. The document takes its first state from the configured editor,
// createActions needs the document's undo stack, createControls and createMenus need the actions,
// and connectParts needs the widgets of both. Connecting after the controls have their values
// keeps the set-up from being recorded as an edit.
EditorWindow::EditorWindow(const EditorStart &start, QWidget *parent)
    : QMainWindow(parent)
{
    m_editor = new EditorWidget(this, nullptr);
    m_editor->setObjectName(QStringLiteral("editor"));
    // Comes before the reads of the editor below: both m_fittedGradient and the document's first
    // state are snapshots of what this call sets.
    configureEditor(m_editor, start);
    m_mapFit = start.options.mapFit;
    m_fittedMap = start.fittedMap;
    m_data = start.data;
    // As the editor holds it: with the end nodes that it pins.
    m_fittedGradient = m_editor->currentGradient();
    m_document
        = new EditorDocument(editorDocument(m_editor, startName(start)), start.filePath, this);

    createActions();
    createControls();
    createMenus();
    connectParts();
    showData();
    arrangeKeyboard();

    // The first call creates the bar. Made here even without a message, it does not change the
    // layout when the first message comes.
    statusBar();
    if (!start.status.isEmpty())
        statusBar()->showMessage(start.status);
    updateTitle();
    // Room for the analysis panel, its plots with their axes, under the editor.
    resize(720, 880);
}

// The children are destroyed by the base class, after this class's own members are gone. A signal
// sent by a child on its way out, such as a field that loses the focus, would then reach a slot of
// a window that no longer exists as an EditorWindow. Dropping the connections to this first
// prevents that, including those to lambdas that have this as their context.
EditorWindow::~EditorWindow()
{
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

// Fills m_actions, which the buttons, the menus and the key handling share. The actions belong to
// the window, so they outlive any menu or button that shows them.
void EditorWindow::createActions()
{
    Actions &a = m_actions;
    a.openData = makeAction(tr("Open &Data..."), QStringLiteral("actionOpenData"), this);
    connect(a.openData, &QAction::triggered, this, &EditorWindow::openDataDialog);
    a.rangeFromData = makeAction(tr("From Data: &Minimum to Maximum"),
                                 QStringLiteral("actionRangeFromData"), this);
    // triggered carries a checked flag. The lambda drops it; in a direct connection it would
    // arrive as the percentiles argument.
    connect(a.rangeFromData, &QAction::triggered, this, [this] { rangeFromData(false); });
    a.rangeFromPercentiles = makeAction(tr("From Data: &2 % to 98 % Percentiles"),
                                        QStringLiteral("actionRangeFromPercentiles"), this);
    connect(a.rangeFromPercentiles, &QAction::triggered, this, [this] { rangeFromData(true); });
    a.open = makeAction(tr("&Open..."), QStringLiteral("actionOpen"), this);
    a.open->setShortcut(QKeySequence::Open);
    connect(a.open, &QAction::triggered, this, &EditorWindow::openGradientFile);
    a.browseMaps
        = makeAction(tr("&Browse Colour Maps..."), QStringLiteral("actionBrowseMaps"), this);
    connect(a.browseMaps, &QAction::triggered, this, &EditorWindow::browseColorMaps);
    a.save = makeAction(tr("&Save"), QStringLiteral("actionSave"), this);
    a.save->setShortcut(QKeySequence::Save);
    connect(a.save, &QAction::triggered, this, &EditorWindow::saveGradientFile);
    a.saveAs = makeAction(tr("Save &As..."), QStringLiteral("actionSaveAs"), this);
    a.saveAs->setShortcuts(withPortableKey(QKeySequence::SaveAs, QStringLiteral("Ctrl+Shift+S")));
    connect(a.saveAs, &QAction::triggered, this, &EditorWindow::saveGradientFileAs);
    a.exportLut
        = makeAction(tr("&Export Look-up Table..."), QStringLiteral("actionExportLut"), this);
    a.exportLut->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    connect(a.exportLut, &QAction::triggered, this, &EditorWindow::exportLutFile);
    a.quit = makeAction(tr("&Quit"), QStringLiteral("actionQuit"), this);
    a.quit->setShortcuts(withPortableKey(QKeySequence::Quit, QStringLiteral("Ctrl+Q")));
    connect(a.quit, &QAction::triggered, this, &QWidget::close);

    // The undo stack makes these two actions itself, so their texts name the step at hand and
    // their enabled states follow the stack without code here.
    a.undo = m_document->undoStack()->createUndoAction(this);
    a.undo->setObjectName(QStringLiteral("actionUndo"));
    a.undo->setShortcut(
        QKeySequence::fromString(QStringLiteral("Ctrl+Z"), QKeySequence::PortableText));
    a.redo = m_document->undoStack()->createRedoAction(this);
    a.redo->setObjectName(QStringLiteral("actionRedo"));
    // Both common redo keys work on every platform, in place of the platform's own binding.
    // Portable text keeps the names of the keys independent of the interface language.
    a.redo->setShortcuts(
        {QKeySequence::fromString(QStringLiteral("Ctrl+Shift+Z"), QKeySequence::PortableText),
         QKeySequence::fromString(QStringLiteral("Ctrl+Y"), QKeySequence::PortableText)});
    a.copy = makeAction(tr("&Copy Gradient"), QStringLiteral("actionCopy"), this);
    a.copy->setShortcut(QKeySequence::Copy);
    connect(a.copy, &QAction::triggered, this, &EditorWindow::copyGradient);
    a.paste = makeAction(tr("&Paste Gradient"), QStringLiteral("actionPaste"), this);
    a.paste->setShortcut(QKeySequence::Paste);
    connect(a.paste, &QAction::triggered, this, &EditorWindow::pasteGradient);

    a.newRgb = makeAction(tr("New &RGB"), QStringLiteral("actionNewRgb"), this);
    connect(a.newRgb, &QAction::triggered, this, &EditorWindow::newRgb);
    a.newHsv = makeAction(tr("New &HSV"), QStringLiteral("actionNewHsv"), this);
    connect(a.newHsv, &QAction::triggered, this, &EditorWindow::newHsv);
    a.invert = makeAction(tr("&Invert"), QStringLiteral("actionInvert"), this);
    connect(a.invert, &QAction::triggered, this, &EditorWindow::invert);
    a.simplify = makeAction(tr("&Simplify..."), QStringLiteral("actionSimplify"), this);
    connect(a.simplify, &QAction::triggered, this, &EditorWindow::simplify);
    a.evenSteps = makeAction(tr("&Even Steps"), QStringLiteral("actionEvenSteps"), this);
    connect(a.evenSteps, &QAction::triggered, this, &EditorWindow::evenSteps);
    a.lightnessRamp
        = makeAction(tr("&Lightness Ramp"), QStringLiteral("actionLightnessRamp"), this);
    connect(a.lightnessRamp, &QAction::triggered, this, &EditorWindow::lightnessRamp);
    a.lightnessRampOverRange = makeAction(tr("Lightness Ramp &Over Range..."),
                                          QStringLiteral("actionLightnessRampOverRange"), this);
    connect(a.lightnessRampOverRange, &QAction::triggered, this,
            &EditorWindow::lightnessRampOverRange);
    a.reverse = makeAction(tr("Re&verse"), QStringLiteral("actionReverse"), this);
    connect(a.reverse, &QAction::triggered, this, &EditorWindow::reverse);
    a.steps = makeAction(tr("S&teps..."), QStringLiteral("actionSteps"), this);
    connect(a.steps, &QAction::triggered, this, &EditorWindow::steps);
    a.makeCyclic = makeAction(tr("Make &Cyclic"), QStringLiteral("actionMakeCyclic"), this);
    connect(a.makeCyclic, &QAction::triggered, this, &EditorWindow::makeCyclic);

    a.showAnalysis = makeAction(tr("&Analysis"), QStringLiteral("actionShowAnalysis"), this);
    a.showAnalysis->setCheckable(true);
    // Checked before connectParts connects toggled, so nothing fires here; the analysis area
    // starts out visible, which agrees with the check mark.
    a.showAnalysis->setChecked(true);

    for (const GradientPreset &preset : gradientPresets()) {
        // Copied into a QString that the lambda captures by value. The handler looks the preset up
        // again by this name, so it holds no reference to the loop variable.
        const QString name = preset.name;
        QAction *action = makeAction(preset.title, QStringLiteral("preset_") + name, this);
        connect(action, &QAction::triggered, this, [this, name]() { applyPresetNamed(name); });
        a.presets.append(action);
    }
}

void EditorWindow::createControls()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    auto *controls = new QHBoxLayout;
    m_alphaBox = new QCheckBox(tr("Show alpha"), central);
    m_alphaBox->setObjectName(QStringLiteral("showAlpha"));
    m_minEdit = makeBoundEdit(QStringLiteral("rangeMin"), central);
    m_maxEdit = makeBoundEdit(QStringLiteral("rangeMax"), central);
    // The preview label does not exist yet at this point, so the showData call inside returns at
    // once. The constructor calls showData again when the widgets and actions are there.
    showControls();
    controls->addWidget(makeButton(m_actions.newRgb, QStringLiteral("newRgb"), central));
    controls->addWidget(makeButton(m_actions.newHsv, QStringLiteral("newHsv"), central));
    controls->addWidget(makeButton(m_actions.invert, QStringLiteral("invert"), central));
    controls->addWidget(m_alphaBox);
    controls->addStretch();
    // The labels are the fields' buddies (Alt+R, Alt+T), and the fields are named on their own.
    auto *rangeLabel = new QLabel(tr("&Range"), central);
    rangeLabel->setBuddy(m_minEdit);
    auto *toLabel = new QLabel(tr("&to"), central);
    toLabel->setBuddy(m_maxEdit);
    m_minEdit->setAccessibleName(tr("Range, lower end"));
    m_maxEdit->setAccessibleName(tr("Range, upper end"));
    controls->addWidget(rangeLabel);
    controls->addWidget(m_minEdit);
    controls->addWidget(toLabel);
    controls->addWidget(m_maxEdit);
    layout->addLayout(controls);

    // The editor and the analysis share the height by a splitter; either keeps its minimum.
    m_splitter = new QSplitter(Qt::Vertical, central);
    m_splitter->setObjectName(QStringLiteral("editorSplitter"));
    // Neither part can be dragged down to nothing, so the editor stays in reach; hiding the
    // analysis is left to the action in the View menu.
    m_splitter->setChildrenCollapsible(false);
    auto *editorPart = new QWidget(m_splitter);
    auto *editorRow = new QHBoxLayout(editorPart);
    editorRow->setContentsMargins(0, 0, 0, 0);
    // The editor was created as a child of the window, before there was a layout to hold it. It
    // moves here into its part of the splitter.
    m_editor->setParent(editorPart);
    editorRow->addWidget(m_editor, 1);
    // Two-dimensional data through the map, beside the editor.
    m_preview = new QLabel(editorPart);
    m_preview->setObjectName(QStringLiteral("dataPreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    // Stays hidden, and takes no room in the row, until showPreview has an image for it.
    m_preview->setVisible(false);
    editorRow->addWidget(m_preview, 0, Qt::AlignTop);
    m_nodePanel = new NodePanel(m_editor, editorPart);
    m_nodePanel->setObjectName(QStringLiteral("nodePanel"));
    editorRow->addWidget(m_nodePanel, 0, Qt::AlignTop);
    // The perceptual analysis of the map, under the editor, following every edit; it scrolls
    // where the splitter leaves it less than its height, so that the window fits small screens.
    m_analysisArea = new QScrollArea(m_splitter);
    m_analysisArea->setObjectName(QStringLiteral("analysisArea"));
    m_analysisArea->setWidgetResizable(true);
    m_analysisArea->setFrameShape(QFrame::NoFrame);
    m_analysisArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area itself is no stop for the Tab key; the focus goes to the widgets in the panel,
    // which arrangeKeyboard puts in order.
    m_analysisArea->setFocusPolicy(Qt::NoFocus);
    // Created without a parent: setWidget below hands it to the scroll area, which owns it from
    // then on.
    m_analysisPanel = new AnalysisPanel;
    m_analysisPanel->follow(m_editor);
    m_analysisArea->setWidget(m_analysisPanel);
    // Six lines of text: with a line of 16 pixels, the splitter leaves the analysis at least 96.
    m_analysisArea->setMinimumHeight(6 * fontMetrics().height());
    // The order of these two calls fixes the indexes of the stretch factors below: 0 is the
    // editor, 1 the analysis. With factors 1 and 0, height gained by enlarging the window goes to
    // the editor.
    m_splitter->addWidget(editorPart);
    m_splitter->addWidget(m_analysisArea);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    layout->addWidget(m_splitter, 1);

    auto *changeForm = new QFormLayout;
    m_changeLabel = new QLabel(tr("(no edit yet)"), central);
    m_changeLabel->setObjectName(QStringLiteral("lastChange"));
    // Without this the label would guess the format and could read a text as markup.
    m_changeLabel->setTextFormat(Qt::PlainText);
    m_changeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long text is cut at the window's edge instead of widening the window; the tool tip and
    // the standard output carry it whole.
    m_changeLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    changeForm->addRow(tr("Last change:"), m_changeLabel);
    layout->addLayout(changeForm);
    setCentralWidget(central);
}

// Also creates the recent files menu, which connectParts connects and which openFile and saveFile
// add to, so this runs before any of them.
void EditorWindow::createMenus()
{
    const Actions &a = m_actions;
    QMenu *fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addAction(a.open);
    fileMenu->addAction(a.browseMaps);
    m_recentMenu = new RecentFilesMenu(tr("Open &Recent"), fileMenu);
    fileMenu->addMenu(m_recentMenu);
    fileMenu->addAction(a.save);
    fileMenu->addAction(a.saveAs);
    fileMenu->addAction(a.exportLut);
    fileMenu->addAction(a.openData);
    fileMenu->addSeparator();
    fileMenu->addAction(a.quit);

    QMenu *editMenu = menuBar()->addMenu(tr("&Edit"));
    editMenu->addAction(a.undo);
    editMenu->addAction(a.redo);
    editMenu->addSeparator();
    editMenu->addAction(a.copy);
    editMenu->addAction(a.paste);

    QMenu *gradientMenu = menuBar()->addMenu(tr("&Gradient"));
    gradientMenu->addAction(a.newRgb);
    gradientMenu->addAction(a.newHsv);
    gradientMenu->addAction(a.invert);
    gradientMenu->addSeparator();
    gradientMenu->addAction(a.simplify);
    gradientMenu->addSeparator();
    gradientMenu->addAction(a.evenSteps);
    gradientMenu->addAction(a.lightnessRamp);
    gradientMenu->addAction(a.lightnessRampOverRange);
    gradientMenu->addAction(a.reverse);
    gradientMenu->addAction(a.steps);
    gradientMenu->addAction(a.makeCyclic);

    QMenu *rangeMenu = menuBar()->addMenu(tr("&Range"));
    rangeMenu->addAction(a.rangeFromData);
    rangeMenu->addAction(a.rangeFromPercentiles);

    QMenu *viewMenu = menuBar()->addMenu(tr("&View"));
    viewMenu->addAction(a.showAnalysis);

    QMenu *presetMenu = menuBar()->addMenu(tr("&Presets"));
    for (int i = 0; i < a.presets.size(); ++i) {
        // a.presets was filled in the order of gradientPresets, so an index into that list is
        // valid here too. The separator goes just before the preset at that index.
        if (i == perceptualPresetsStart())
            presetMenu->addSeparator();
        presetMenu->addAction(a.presets.at(i));
    }
}

// Wires the parts in both directions: signals of the controls and the editor lead to record, and
// signals of the document lead back to the editor, the title and the node panel.
void EditorWindow::connectParts()
{
    // Runs for a change by the user. When showControls sets the box from the editor's state it
    // blocks the box's signals, so an undo does not record a new change here.
    connect(m_alphaBox, &QCheckBox::toggled, this, [this](bool shown) {
        m_editor->setHasAlpha(shown);
        recordChange(shown ? tr("Show alpha") : tr("Hide alpha"));
    });
    // editingFinished comes on Return and also when the field loses the focus, so applyRange runs
    // without any typing too. That leaves no undo step, since record drops a state equal to the
    // recorded one.
    connect(m_minEdit, &QLineEdit::editingFinished, this, &EditorWindow::applyRange);
    connect(m_maxEdit, &QLineEdit::editingFinished, this, &EditorWindow::applyRange);
    // An edit of the mouse, a colour pick or the node panel is one undo step when it ends; a
    // key's nudge is recorded at once, so that a run of them merges into one step.
    connect(m_editor, &GradientEditor::gradientEdited, this, &EditorWindow::editFinished);
    connect(m_editor, &GradientWidget::gradientChanged, this, [this] {
        if (m_editor->handlingKey())
            editFinished();
    });
    // The preview follows a drag live, and every change.
    connect(m_editor, &GradientEditor::gradientEditing, this, &EditorWindow::showPreview);
    connect(m_editor, &GradientWidget::gradientChanged, this, &EditorWindow::showPreview);
    connect(m_actions.showAnalysis, &QAction::toggled, m_analysisArea, &QWidget::setVisible);
    connect(m_recentMenu, &RecentFilesMenu::fileChosen, this, &EditorWindow::openRecentFile);
    // The node panel follows the changes that the editor doesn't signal.
    QUndoStack *undoStack = m_document->undoStack();
    connect(undoStack, &QUndoStack::indexChanged, m_nodePanel, &NodePanel::refresh);
    connect(m_alphaBox, &QCheckBox::toggled, m_nodePanel, &NodePanel::refresh);
    connect(m_minEdit, &QLineEdit::editingFinished, m_nodePanel, &NodePanel::refresh);
    connect(m_maxEdit, &QLineEdit::editingFinished, m_nodePanel, &NodePanel::refresh);
    // Undo and redo arrive here: the document has already moved to the other state and the window
    // copies it to the editor.
    connect(m_document, &EditorDocument::restored, this, &EditorWindow::showRestored);
    // Sets the flag that shows or hides the mark at the [*] in the title of updateTitle.
    connect(m_document, &EditorDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(m_document, &EditorDocument::filePathChanged, this, &EditorWindow::updateTitle);
}

void EditorWindow::arrangeKeyboard()
{
    // Tab follows the screen from the editor: the node panel beside it, the analysis under it,
    // then the row above it, and round to the editor.
    QList<QWidget *> order {m_editor};
    order += m_nodePanel->focusChain();
    order += m_analysisPanel->focusChain();
    // Looked up by the object names that createControls gave the buttons; a name changed there has
    // to change here as well.
    for (const char *name : {"newRgb", "newHsv", "invert"})
        order.append(findChild<QWidget *>(QLatin1String(name)));
    order << m_alphaBox << m_minEdit << m_maxEdit;
    // Links each widget to the next, so ten widgets take nine calls. The condition i + 1 < size
    // keeps order.at(i + 1) within the list.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    // Typing goes to the editor from the start, so its keys work without a click first.
    m_editor->setFocus(Qt::OtherFocusReason);
    // Undo and redo from every box of the window, also those with an undo of their own.
    passActionKeys(this, {m_actions.undo, m_actions.redo});
}

QUndoStack *EditorWindow::undoStack() const
{
    return m_document->undoStack();
}

QString EditorWindow::filePath() const
{
    return m_document->filePath();
}

QStringList EditorWindow::recentFiles() const
{
    return RecentFilesMenu::files();
}

// Sends the events straight to the editor, without the window system or the real pointer.
// sendEvent returns after the event is handled, so the effects of the press are in place before
// the release is sent.
void EditorWindow::click(const EditorClick &click)
{
    const QPointF local(click.pos);
    const QPointF global(m_editor->mapToGlobal(click.pos));
    // The last two button arguments are the button that caused the event and the buttons held
    // after it: on the press both name the button, on the release none is held any more.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, click.button, click.button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(m_editor, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, click.button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(m_editor, &release);
}

// Takes a gradient text as one undo step named by description. Returns false, with the editor
// untouched, for a text that holds no gradient and also when the user declines the replacement in
// takeSource.
bool EditorWindow::applyGradientText(const QString &text, const QString &description)
{
    const GradientSource source = gradientTextSource(text);
    if (holdsNoGradient(source))
        return false;
    return takeSource(source, description, description);
}

// The common way in for a gradient from outside. It tells the user about problems in the reading,
// asks before a curve loses all its nodes, applies the source to the editor and records it as one
// step. It returns false when the user declines, and then nothing has changed; callers update the
// fitted map and the path only after true.
bool EditorWindow::takeSource(const GradientSource &source, const QString &title,
                              const QString &description)
{
    const Gradient &current = m_editor->currentGradient();
    // A document brings its own kind of curves, RGB or HSV. A source with curves alone is read as
    // the kind that the editor shows now.
    const bool hsv = source.isDocument ? source.document.gradient.isHsv : current.isHsv;
    const QStringList problems = readingProblems(source.reading, hsv);
    const QStringList emptied = emptiedChannels(source, current);
    // The two cases share one box at most: with emptied curves the reading problems go above the
    // question, and without them they are a plain warning after which the source is still applied.
    // Cancel is the default button, so Return alone keeps the curves.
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
    applySource(m_editor, source);
    // A document also carries the range and the alpha switch, which the fields have to show.
    // Curves alone leave both as they are.
    if (source.isDocument)
        showControls();
    // A document renames the recorded state; curves alone keep the present name.
    record(description, source.isDocument ? source.document.name : m_document->state().name);
    return true;
}

// Loads a file into the editor and makes it the document's file. The path, the fitted map and the
// recent files change only after the gradient has been taken, so a failed or declined opening
// leaves them as they were.
bool EditorWindow::openFile(const QString &path, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    OpenRequest request;
    request.hsv = m_editor->currentGradient().isHsv;
    request.fit = m_mapFit;
    // A file of many maps: the user picks one.
    request.chooseMap = [this, &name](const QStringList &names, QString *chosen) {
        // Runs inside loadFile below, while name is still alive; that is why the capture by
        // reference holds. It returns false when the user cancels the choice.
        bool ok = false;
        *chosen = QInputDialog::getItem(this, tr("Open colour map"),
                                        tr("%1 holds %2 maps. Open:").arg(name).arg(names.size()),
                                        names, 0, false, &ok);
        return ok;
    };
    // Cleared first, so that openRecentFile doesn't take the status of an earlier file for one of
    // this file.
    m_importStatus.clear();
    LoadedFile loaded;
    if (!loadFile(path, request, &loaded, error))
        return false;
    m_importStatus = loaded.status;
    if (!takeSource(loaded.source, tr("Open %1").arg(name), tr("Open %1").arg(name))) {
        // The user declined, which is no failure: an empty error tells openRecentFile to show no
        // message.
        error->clear();
        return false;
    }
    if (!m_importStatus.isEmpty())
        statusBar()->showMessage(m_importStatus);
    // Kept together with the gradient that the editor made of it. saveFile and exportLut compare
    // the editor with that gradient to decide whether the map still stands for it.
    m_fittedMap = loaded.fittedMap;
    m_fittedGradient = m_editor->currentGradient(); // with the end nodes that the editor pins
    m_document->setFilePath(path);
    m_recentMenu->add(path);
    return true;
}

// Saves the recorded state and makes the written file the document's file. On failure it returns
// false and leaves the path and the recent files alone. The losses of the chosen format go to
// m_saveLosses, which showSaved reports.
bool EditorWindow::saveFile(const QString &path, QString *error)
{
    // A path that belongs to a colour map format is kept as it is; any other goes through
    // withDocumentSuffix. From here on the target counts, not the path that came in: it is what
    // the title and the recent files show.
    const QString target
        = VorlaQtGui::colorMapFormatForPath(path) ? path : withDocumentSuffix(path);
    // A comparison instead of a flag: an edit makes the gradients differ and the map is left out,
    // and undoing that edit makes them equal again, so the map is handed over once more.
    const bool fit = m_fittedMap && m_editor->currentGradient() == m_fittedGradient;
    if (!saveDocumentOrColorMap(target, QString(), m_document->state(), error, &m_saveLosses,
                                fit ? &*m_fittedMap : nullptr))
        return false;
    m_document->setFilePath(target);
    m_recentMenu->add(target);
    return true;
}

// Exports what the editor shows, with the same test for the fitted map as saveFile. It changes
// neither the document nor its path.
bool EditorWindow::exportLut(const QString &path, const LutSize &size, QString *error) const
{
    const Gradient &gradient = m_editor->currentGradient();
    const bool fit = m_fittedMap && gradient == m_fittedGradient;
    return writeLutFile(path, gradient, m_editor->alphaShown(), size, error,
                        fit ? &*m_fittedMap : nullptr);
}

// The commands of this group change the editor and then record the change themselves. The
// connection to gradientChanged records only while a key press is being handled, so without the
// second call the command would be no undo step.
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

// The last step of the operations that compute a new gradient. An equal result is reported in the
// status bar, since record would drop it without a word and the command would seem to do nothing.
void EditorWindow::applyOperation(const Gradient &result, const QString &description)
{
    if (result == m_editor->currentGradient()) {
        statusBar()->showMessage(tr("%1: the gradient stays as it is.").arg(description), 3000);
        return;
    }
    m_editor->setGradient(result);
    recordChange(description);
}

void EditorWindow::simplify()
{
    // A copy, not a reference: the previews below replace the editor's gradient while the dialog
    // is open.
    const Gradient original = m_editor->currentGradient();
    SimplifyDialog dialog(original, m_editor->alphaShown(), 1.0, this);
    dialog.setObjectName(QStringLiteral("simplifyDialog"));
    // The editor previews each fit; the document keeps the gradient until OK.
    connect(&dialog, &SimplifyDialog::previewChanged, this,
            [this](const Gradient &preview) { m_editor->setGradient(preview); });
    // Shows the fit that the dialog starts with, before previewChanged has reported any.
    m_editor->setGradient(dialog.fit().gradient);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The original goes back in either case. On Cancel that ends the preview; on OK it lets
    // applyOperation compare the fit with the gradient from before the dialog and record one step
    // from there.
    m_editor->setGradient(original);
    if (!accepted)
        return;
    applyOperation(dialog.fit().gradient, tr("Simplify"));
    statusBar()->showMessage(
        tr("Simplified within %1 / 255: %2.")
            .arg(QLocale().toString(dialog.steps(), 'g', 3), dialog.figures()));
}

void EditorWindow::evenSteps()
{
    applyOperation(VorlaQtGui::evenSteps(m_editor->currentGradient()), tr("Even steps"));
}

void EditorWindow::lightnessRamp()
{
    applyOperation(VorlaQtGui::lightnessRamp(m_editor->currentGradient()), tr("Lightness ramp"));
}

// Applies the ramp between two places of the map. The dialog is given the editor's range and hands
// back positions, which is the form that the operation takes.
void EditorWindow::lightnessRampOverRange()
{
    LightnessRangeDialog dialog(m_editor->lowerBound(), m_editor->upperBound(), this);
    dialog.setObjectName(QStringLiteral("lightnessRangeDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    double from = 0, to = 1;
    dialog.positions(&from, &to);
    applyOperation(VorlaQtGui::lightnessRamp(m_editor->currentGradient(), from, to),
                   tr("Lightness ramp"));
}

void EditorWindow::reverse()
{
    applyOperation(VorlaQtGui::reverseGradient(m_editor->currentGradient()), tr("Reverse"));
}

void EditorWindow::steps()
{
    bool ok = false;
    // Starts at 8 bands and accepts 1 to 1024. On Cancel the returned number means nothing, so ok
    // decides.
    const int bands
        = QInputDialog::getInt(this, tr("Steps"), tr("Number of bands:"), 8, 1, 1024, 1, &ok);
    if (!ok)
        return;
    applyOperation(VorlaQtGui::stepGradient(m_editor->currentGradient(), bands),
                   tr("Steps (%1 bands)").arg(bands));
}

void EditorWindow::makeCyclic()
{
    applyOperation(VorlaQtGui::makeCyclic(m_editor->currentGradient()), tr("Make cyclic"));
}

// Returns false for a name that no preset has. For a known one it returns true even where the
// gradient already was that preset. The comparison with the document comes before the recording,
// which would make the two equal.
bool EditorWindow::applyPresetNamed(const QString &name)
{
    const GradientPreset *preset = findPreset(name);
    if (!preset)
        return false;
    applyPreset(m_editor, *preset);
    // A preset that changes the gradient names the document, as the map that a file opened
    // does; one that leaves it as it is changes nothing.
    if (m_editor->currentGradient() != m_document->state().gradient)
        record(tr("Preset %1").arg(preset->title), preset->name);
    else
        recordChange(tr("Preset %1").arg(preset->title));
    return true;
}

void EditorWindow::copyGradient()
{
    QApplication::clipboard()->setText(m_editor->getGradientString());
    statusBar()->showMessage(tr("Copied the gradient text."), 3000);
}

// Accepts what loadText can read from the clipboard's text, curves as well as colour maps, and
// fits a map with the same settings as opening a file. A text that can't be read changes nothing
// and gives a message for 15 seconds. The document's path stays, unlike in openFile.
bool EditorWindow::pasteGradient()
{
    LoadedText pasted;
    QString error;
    if (!loadText(QApplication::clipboard()->text(), m_editor->currentGradient().isHsv, m_mapFit,
                  &pasted, &error)) {
        statusBar()->showMessage(error, 15000);
        return false;
    }
    if (!takeSource(pasted.loaded.source, tr("Paste"), tr("Paste")))
        return false;
    // Set for every paste, so a map from an earlier opening does not remain attached to the pasted
    // gradient.
    m_fittedMap = pasted.loaded.fittedMap;
    m_fittedGradient = m_editor->currentGradient();
    statusBar()->showMessage(pasted.loaded.status.isEmpty()
                                 ? tr("Pasted %1.").arg(pasted.form)
                                 : tr("Pasted %1. %2").arg(pasted.form, pasted.loaded.status),
                             5000);
    return true;
}

void EditorWindow::browseColorMaps()
{
    MapBrowser browser(this);
    browser.setObjectName(QStringLiteral("mapBrowser"));
    if (browser.exec() != QDialog::Accepted || !browser.chosen())
        return;
    // chosen() points into the browser, which lives until the end of this function, so the map can
    // be used here without a copy.
    openColorMap(*browser.chosen());
}

// Opens a map picked in the browser, along the same path as a file: check, fit, takeSource, then
// remember the fitted map. A map that fails the check is reported in the status bar and the editor
// stays as it is.
bool EditorWindow::openColorMap(const IndexedMap &indexed)
{
    // A copy, so that the name from the index can be set without touching the shared map.
    VorlaQtGui::ColorMap map = *indexed.map;
    map.name = indexed.name;
    // The place named in messages: the file of the map, or the collection where it has no path.
    const QString from = indexed.path.isEmpty() ? indexed.collection : indexed.path;
    const QString problem = colorMapRangeProblem(map);
    if (!problem.isEmpty()) {
        statusBar()->showMessage(tr("Could not open '%1' from %2: %3.")
                                     .arg(indexed.name, QDir::toNativeSeparators(from), problem),
                                 15000);
        return false;
    }
    const ColorMapImport imported
        = importColorMap(map, from, m_editor->currentGradient().isHsv, m_mapFit);
    const QString step = tr("Open %1").arg(indexed.name);
    if (!takeSource(imported.source, step, step))
        return false;
    // With carried set no map is kept, and a later save or export gets none. In the other case it
    // gets this map as long as the gradient is still the fitted one.
    m_fittedMap = map.carried ? std::nullopt : std::optional<VorlaQtGui::ColorMap>(map);
    m_fittedGradient = m_editor->currentGradient();
    statusBar()->showMessage(imported.status);
    return true;
}

void EditorWindow::openGradientFile()
{
    // Qt's own file dialog, which takes a row of options: how a colour map is fitted.
    QFileDialog dialog(
        this, tr("Open gradient"), m_document->filePath(),
        tr("Gradients and colour maps (*.gradient *.txt %1)").arg(colorMapFilePatterns())
            + QStringLiteral(";;") + QString::fromLatin1(openFilter) + QStringLiteral(";;")
            + VorlaQtGui::colorMapFileFilter());
    dialog.setObjectName(QStringLiteral("openDialog"));
    // The row of options needs a dialog built from Qt widgets with a layout to add to; a native
    // dialog has none.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto *options = new QWidget(&dialog);
    auto *row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    auto *steps = new QDoubleSpinBox(options);
    steps->setObjectName(QStringLiteral("fitTolerance"));
    steps->setRange(MapFit::minSteps, MapFit::maxSteps);
    steps->setDecimals(1);
    steps->setSingleStep(0.5);
    // The tolerance is held as a fraction of the full component range and shown in steps of 1/255:
    // the default 1.0 / 255 appears as 1.0, and an entry of 2.5 is stored below as 2.5 / 255,
    // about 0.0098.
    steps->setValue(m_mapFit.tolerance * 255);
    steps->setSuffix(tr(" / 255"));
    auto *entries = new QSpinBox(options);
    entries->setObjectName(QStringLiteral("fitEntries"));
    entries->setRange(MapFit::minEntries, MapFit::maxEntries);
    entries->setValue(m_mapFit.entries);
    row->addWidget(new QLabel(tr("A colour map opens within"), options));
    row->addWidget(steps);
    row->addWidget(new QLabel(tr("of its colours at"), options));
    row->addWidget(entries);
    row->addWidget(new QLabel(tr("entries"), options));
    row->addStretch();
    // rowCount() is the index of the first free row, so the options go under everything else,
    // across all columns. The cast guards against a dialog that is laid out in some other way.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(options, grid->rowCount(), 0, 1, grid->columnCount());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Stored only after the dialog is accepted, and before the file is opened, since openFile
    // reads them. They also hold for later files, pastes and maps from the browser.
    m_mapFit.tolerance = steps->value() / 255;
    m_mapFit.entries = entries->value();
    openRecentFile(dialog.selectedFiles().constFirst());
}

// Opens a path with messages for the user; the open dialog ends here too, not just the recent
// files menu. An empty error means the user declined, so no box is shown. An entry is dropped from
// the menu when the opening failed and the file is gone; a file that exists but can't be read
// keeps its entry.
void EditorWindow::openRecentFile(const QString &path)
{
    QString error;
    if (!openFile(path, &error)) {
        if (!error.isEmpty())
            ask(QMessageBox::Warning, tr("Open gradient"), error, QMessageBox::Ok, QMessageBox::Ok);
        if (!QFileInfo::exists(path))
            m_recentMenu->remove(path);
        return;
    }
    // A colour map's fit has been reported by openFile.
    if (m_importStatus.isEmpty())
        statusBar()->showMessage(tr("Opened %1.").arg(QDir::toNativeSeparators(path)), 3000);
}

// Saves to the document's own path. Without one, or with one that documentFormatForPath turns
// down, it asks for a path instead. The result matters to closeEvent: false means that the state
// is not on disk.
bool EditorWindow::saveGradientFile()
{
    DocumentFormat format;
    QString error;
    const QString path = m_document->filePath();
    if (path.isEmpty() || !documentFormatForPath(path, &format, &error))
        return saveGradientFileAs();
    if (!saveFile(path, &error)) {
        ask(QMessageBox::Warning, tr("Save gradient"), error, QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    showSaved();
    return true;
}

// Losses {A, B} give "Saved x. A. B." without a time limit, so that the user has time to read
// them; a plain save disappears after 3 seconds.
void EditorWindow::showSaved()
{
    const QString saved = tr("Saved %1.").arg(QDir::toNativeSeparators(filePath()));
    if (m_saveLosses.isEmpty())
        statusBar()->showMessage(saved, 3000);
    else
        statusBar()->showMessage(saved + QLatin1Char(' ') + m_saveLosses.join(QStringLiteral(". "))
                                 + QLatin1Char('.'));
}

// Returns false both when the user cancels the dialog and when the writing fails; a box appears
// only for the failure.
bool EditorWindow::saveGradientFileAs()
{
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save gradient"), m_document->filePath(),
        QString::fromLatin1(saveFilter) + QStringLiteral(";;") + VorlaQtGui::colorMapFileFilter());
    if (path.isEmpty())
        return false;
    QString error;
    if (!saveFile(path, &error)) {
        ask(QMessageBox::Warning, tr("Save gradient"), error, QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    showSaved();
    return true;
}

void EditorWindow::exportLutFile()
{
    LutExportDialog dialog(m_lutPath, m_lutSize, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Kept before the export is tried, so that after a failure the dialog opens again with the
    // same path and size.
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

// Takes the two fields as one range. Either both ends are applied, or the editor keeps its range
// and the status bar says why.
void EditorWindow::applyRange()
{
    double lower = 0.0;
    double upper = 0.0;
    QString why;
    // The && stops at the first bad field, so why holds one sentence even when both texts are
    // wrong.
    const bool read = readBound(m_minEdit->text(), tr("lower end"), &lower, &why)
        && readBound(m_maxEdit->text(), tr("upper end"), &upper, &why);
    if (read && !rangeProblem(lower, upper).isEmpty()) {
        why = rangeProblem(lower, upper);
        // rangeProblem gives a bare clause; it becomes a sentence here to match those of
        // readBound. The text is not empty in this branch, so at(0) is valid.
        why[0] = why.at(0).toUpper();
        why += QLatin1Char('.');
    }
    if (!why.isEmpty()) {
        statusBar()->showMessage(tr("%1 The range stays %2 to %3.")
                                     .arg(why, shortestText(m_editor->lowerBound()),
                                          shortestText(m_editor->upperBound())),
                                 10000);
        // Puts the editor's bounds back over the rejected text, so the fields don't show a range
        // that is not in use.
        showControls();
        return;
    }
    // The editor takes a reversed range as it is and widens equal bounds; the fields show what
    // it made of them.
    m_editor->setBounds(lower, upper);
    showControls();
    recordChange(tr("Range"));
}

// Copies the editor's state to the alpha box and the range fields. It never records anything, so
// it can run after an undo as well as after an edit.
void EditorWindow::showControls()
{
    // Without the blocker, setChecked would send toggled, and its handler would set the alpha in
    // the editor and record a change. setText needs none, since editingFinished comes from the
    // user's input alone.
    const QSignalBlocker blocker(m_alphaBox);
    m_alphaBox->setChecked(m_editor->alphaShown());
    m_minEdit->setText(shortestText(m_editor->lowerBound()));
    m_maxEdit->setText(shortestText(m_editor->upperBound()));
    showData();
}

// Brings everything that depends on the data in line with m_data: the histogram, the analysis
// panel, the range actions and the preview. It also works without data, where it disables the
// actions and hides the preview.
void EditorWindow::showData()
{
    if (!m_preview)
        return;
    showDataHistogram(m_editor, m_data.get());
    // The pointer names the values but shares the ownership of the whole data set, so the panel
    // can keep it after m_data has moved on to other data, without a copy of the values.
    if (m_analysisPanel)
        m_analysisPanel->setData(
            m_data ? std::shared_ptr<const std::vector<float>>(m_data, &m_data->values) : nullptr);
    m_actions.rangeFromData->setEnabled(bool(m_data));
    m_actions.rangeFromPercentiles->setEnabled(bool(m_data));
    showPreview();
}

void EditorWindow::showPreview()
{
    if (!m_preview)
        return;
    const QImage image = m_data
        ? ::dataPreview(*m_data, m_editor->currentGradient(), m_editor->alphaShown(),
                        m_editor->lowerBound(), m_editor->upperBound())
        : QImage();
    m_preview->setVisible(!image.isNull());
    if (image.isNull())
        return;
    // At most 256 pixels on its longer side, whole pixels of the data where it is small.
    const QSize shown = image.size().scaled(256, 256, Qt::KeepAspectRatio);
    // Data of 64 x 32 is enlarged to 256 x 128 without smoothing, which keeps its cells sharp;
    // data of 1024 x 512 is reduced to 256 x 128 with smoothing, so that detail is averaged rather
    // than skipped.
    m_preview->setPixmap(QPixmap::fromImage(image.scaled(
        shown, Qt::IgnoreAspectRatio,
        shown.width() >= image.width() ? Qt::FastTransformation : Qt::SmoothTransformation)));
}

// Reads data and sets the range to its minimum and maximum. A range that can't be used does not
// make the opening fail: the data is shown all the same. The data itself is no part of the undo
// history; the new range is.
bool EditorWindow::openDataFile(const QString &path, const DataRequest &request, QString *error)
{
    // Read into a new set first, so a failed read leaves the data shown so far in place.
    auto data = std::make_shared<DataSet>();
    if (!readDataFile(path, request, data.get(), error))
        return false;
    m_data = std::move(data);
    const bool ranged = rangeFromData(false);
    // rangeFromData refreshes the view only when it sets the range, so the new data needs this
    // call for the other case.
    showData();
    // Else the status bar says why the range stays.
    if (ranged)
        statusBar()->showMessage(
            tr("%1: %n values", nullptr, int(std::min<qsizetype>(m_data->finite, INT_MAX)))
                .arg(QDir::toNativeSeparators(path)),
            5000);
    return true;
}

void EditorWindow::openDataDialog()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open data"), QString(),
        tr("Data (*.npy *.csv *.tsv *.txt *.dat *.raw *.bin *.f32 *.f64);;All files (*)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    QString error;
    if (!openDataFile(path, DataRequest(), &error))
        ask(QMessageBox::Warning, tr("Open data"), error, QMessageBox::Ok, QMessageBox::Ok);
}

// Returns false without data and for a range that can't be used; then the editor keeps its bounds.
// With percentiles the ends are at 0.02 and 0.98 instead of the extremes, so a few outliers don't
// stretch the range.
bool EditorWindow::rangeFromData(bool percentiles)
{
    if (!m_data)
        return false;
    double lower = dataRangeEnd(percentiles ? dataPercentile(*m_data, 0.02) : m_data->min);
    double upper = dataRangeEnd(percentiles ? dataPercentile(*m_data, 0.98) : m_data->max);
    // Constant data has no extent: if both ends are 5, the range becomes 5 to 6.
    if (!(upper > lower))
        upper = lower + 1;
    // Values so large that a step of 1 is lost in them.
    const QString problem = rangeProblem(lower, upper);
    if (!problem.isEmpty()) {
        statusBar()->showMessage(
            tr("The data's range cannot be used: %1. The range stays %2 to %3.")
                .arg(problem, shortestText(m_editor->lowerBound()),
                     shortestText(m_editor->upperBound())),
            10000);
        return false;
    }
    m_editor->setBounds(lower, upper);
    showControls();
    recordChange(tr("Range from data"));
    return true;
}

void EditorWindow::editFinished()
{
    // Only a changed gradient becomes an undo step (a key's release reports what its press
    // recorded already). A key that moves one node nudges it: a run of such nudges of the same
    // node is one step.
    const EditDescription edit
        = describeEdit(m_document->state().gradient, m_editor->currentGradient());
    // A node of -1 means that the edit is not a change of one node. Only a key press that moves
    // one passes its channel and node on; a drag of the same node goes in as -1, -1 and stays a
    // step of its own.
    const bool nudge = m_editor->handlingKey() && edit.node >= 0;
    record(edit.name, m_document->state().name, nudge ? edit.channel : -1, nudge ? edit.node : -1);
}

// For changes that keep the document's name, which is all but a taken document and a preset.
void EditorWindow::recordChange(const QString &description)
{
    record(description, m_document->state().name);
}

// The one place where the editor's state enters the document. It needs the editor to be changed
// already, and it may be called too often without harm, as a state equal to the recorded one is
// dropped.
void EditorWindow::record(const QString &description, const QString &name, int nudgedChannel,
                          int nudgedNode)
{
    // Compared before anything is copied: most calls change nothing.
    const GradientDocument &recorded = m_document->state();
    // Worked out before the recording below: afterwards the document holds the editor's gradient
    // and the difference is gone. A change of the range, alpha or name alone is recorded but not
    // announced.
    const bool gradientChanged = m_editor->currentGradient() != recorded.gradient;
    if (!gradientChanged && m_editor->alphaShown() == recorded.alphaShown
        && m_editor->lowerBound() == recorded.lower && m_editor->upperBound() == recorded.upper
        && name == recorded.name)
        return;
    m_document->record(editorDocument(m_editor, name), description, nudgedChannel, nudgedNode);
    if (gradientChanged)
        announceChange();
}

// Does not call record: the document already is in this state, and undo must not add a step.
void EditorWindow::showRestored(const GradientDocument &state, bool gradientChanged)
{
    applyDocument(m_editor, state);
    showControls();
    if (gradientChanged)
        announceChange();
}

// Tells the window's label and its listeners about a new gradient, after an edit as well as after
// undo and redo.
void EditorWindow::announceChange()
{
    m_lastChange = m_editor->getRGBnodes();
    // The label shows the start of a long text, as plain text (the standard output has it whole).
    const int shown = 2000;
    m_changeLabel->setText(m_lastChange.size() > shown ? m_lastChange.left(shown) + QChar(0x2026)
                                                       : m_lastChange);
    // The same shortened text as the label, at most 2000 characters and an ellipsis. The signal
    // below carries the full text.
    m_changeLabel->setToolTip(m_changeLabel->text());
    Q_EMIT gradientEdited(m_lastChange);
}

// Decides whether the window may close. Quit ends here too, since its action calls close.
void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (!m_document->isModified()) {
        event->accept();
        return;
    }
    const QString name = m_document->displayName();
    switch (ask(QMessageBox::Question, tr("Unsaved changes"),
                tr("Save the changes to %1 before closing?").arg(name),
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                QMessageBox::Save)) {
    // Closes only when the state was really written. A failed save, or a cancelled dialog for the
    // path, keeps the window open with the changes in it.
    case QMessageBox::Save:
        if (saveGradientFile())
            event->accept();
        else
            event->ignore();
        return;
    case QMessageBox::Discard:
        event->accept();
        return;
    // Cancel, and also Escape or closing the box, which a message box treats as its Cancel button.
    default:
        event->ignore();
        return;
    }
}

// Shows a modal box and returns the button that ended it. The messages of this window go through
// here, so each box has the same object name and can be found by it.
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

void EditorWindow::updateTitle()
{
    // Qt replaces [*] by its mark for unsaved changes while the window is flagged as modified and
    // by nothing otherwise, so the title needs no update when just that flag changes.
    setWindowTitle(tr("%1[*] - Gradient editor").arg(m_document->displayName()));
}
