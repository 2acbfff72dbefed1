// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_UNDOCOMMANDS_H
#define GRADIENT_EDITOR_UNDOCOMMANDS_H

#include "gradientfile.h"

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <memory>

// An edit made in the editor (mouse or keys) as the undo stack names it: "Add node", "Delete
// node", "Move node", "Move nodes" or "Edit"; and for a move of one node, which node it was.
struct EditDescription
{
    QString name;
    int channel = -1; // the moved node's channel and index; -1 unless exactly one node moved
    int node = -1;
};

// The description of the edit from the gradient before it to the gradient after it.
EditDescription describeEdit(const Gradient &before, const Gradient &after);

// One step of the undo stack: the whole document before and after a change, shared with the
// neighbouring steps and the document (a state of large curves is held once). The change has
// happened when the step is pushed, so its first redo does nothing.
//
// A step that is a key's nudge of one node takes in the nudges of the same node that follow it
// directly (QUndoStack merges them): five presses of Right are one step.
class DocumentChange : public QUndoCommand
{
public:
    using State = std::shared_ptr<const GradientDocument>;
    // Puts a state back: into the document and the editor.
    using Restore = std::function<void(const State &)>;

    DocumentChange(Restore restore, State before, State after, const QString &description);

    // Marks the step as a key's nudge of node `node` of channel `channel`.
    void setNudge(int channel, int node);

    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;
    void undo() override;
    void redo() override;

private:
    Restore m_restore;
    State m_before;
    State m_after;
    int m_channel = -1;
    int m_node = -1;
    bool m_done = false;
};

#endif // GRADIENT_EDITOR_UNDOCOMMANDS_H
