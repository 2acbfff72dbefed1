// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "editordocument.h"

#include "undocommands.h"

#include <QFileInfo>
#include <QUndoStack>

#include <utility>

// Keeps the document as immutable shared snapshots and moves between them with undo steps.
// record() compares, swaps the new snapshot in and pushes a step that holds both sides; a step
// goes back through restore(), which sets the snapshot and announces it. Modified means that the
// undo stack is away from its clean step, so setFilePath() marks the current step clean.
EditorDocument::EditorDocument(const GradientDocument &state, const QString &filePath,
                               QObject *parent)
    : QObject(parent)
    , m_state(std::make_shared<const GradientDocument>(state))
    , m_undoStack(new QUndoStack(this))
    , m_filePath(filePath)
{
    connect(m_undoStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { Q_EMIT modifiedChanged(!clean); });
}

EditorDocument::~EditorDocument() = default;

QString EditorDocument::displayName() const
{
    return m_filePath.isEmpty() ? tr("Untitled") : QFileInfo(m_filePath).fileName();
}

bool EditorDocument::isModified() const
{
    return !m_undoStack->isClean();
}

bool EditorDocument::record(GradientDocument now, const QString &description, int nudgedChannel,
                            int nudgedNode)
{
    if (now == *m_state)
        return false;
    auto after = std::make_shared<const GradientDocument>(std::move(now));
    // Swapped before the push below, because QUndoStack::push() calls the step's redo() at once.
    State before = std::exchange(m_state, after);
    auto *step = new DocumentChange([this](const State &state) { restore(state); },
                                    std::move(before), std::move(after), description);
    if (nudgedNode >= 0)
        step->setNudge(nudgedChannel, nudgedNode);
    m_undoStack->push(step);
    return true;
}

void EditorDocument::setFilePath(const QString &path)
{
    m_filePath = path;
    m_undoStack->setClean();
    Q_EMIT filePathChanged(path);
}

void EditorDocument::restore(const State &state)
{
    // Compared before m_state is replaced; afterwards both sides would be the same snapshot.
    const bool gradientChanged = state->gradient != m_state->gradient;
    m_state = state;
    Q_EMIT restored(*state, gradientChanged);
}
