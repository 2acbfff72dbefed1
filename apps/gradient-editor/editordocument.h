// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_EDITORDOCUMENT_H
#define GRADIENT_EDITOR_EDITORDOCUMENT_H

#include "gradientfile.h"

#include <QObject>
#include <QString>

#include <memory>

class QUndoStack;

// The document that the designer's window shows: its state (gradient, range, alpha setting and
// name) as of the undo stack's current step, the undo stack of named steps, the file it was opened
// from or saved to, and whether it has changed since. The window records what the editor does
// here, and shows what undo and redo put back.
class EditorDocument : public QObject
{
    Q_OBJECT

public:
    explicit EditorDocument(const GradientDocument &state, const QString &filePath = QString(),
                            QObject *parent = nullptr);
    ~EditorDocument() override;

    const GradientDocument &state() const { return *m_state; }
    QUndoStack *undoStack() const { return m_undoStack; }
    // The file last opened or saved; empty before the first.
    QString filePath() const { return m_filePath; }
    // The file's name, or "Untitled" before the first open or save.
    QString displayName() const;
    // Whether the state differs from the file's: steps done or undone since the last open or save.
    bool isModified() const;

    // Makes now the state, as one undo step called description; false, doing nothing, when now is
    // the state already. A step with a node (channel and index) is a key's nudge of that node: it
    // joins the step before when that is a nudge of the same node, so that a run of presses is
    // undone at once.
    bool record(GradientDocument now, const QString &description, int nudgedChannel = -1,
                int nudgedNode = -1);
    // The document is now the file's (opened from it or saved to it): nothing is unsaved.
    void setFilePath(const QString &path);

Q_SIGNALS:
    // Undo or redo made state the document's state; gradientChanged tells whether its gradient
    // differs from the one before.
    void restored(const GradientDocument &state, bool gradientChanged);
    void modifiedChanged(bool modified);
    void filePathChanged(const QString &path);

private:
    using State = std::shared_ptr<const GradientDocument>;
    void restore(const State &state);

    State m_state;
    QUndoStack *m_undoStack = nullptr;
    QString m_filePath;
};

#endif // GRADIENT_EDITOR_EDITORDOCUMENT_H
