// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "undocommands.h"

#include <QCoreApplication>

#include <utility>

namespace {

// The id of the steps that are nudges (QUndoCommand::id): all share it, mergeWith tells the nodes
// apart.
const int nudgeId = 1;

// Looks the text up in the context "EditorWindow", where its translations must stand.
QString tr(const char *text)
{
    return QCoreApplication::translate("EditorWindow", text);
}

} // namespace

// Compares the four channels node by node, by index. One more node in a single channel, say 3 to
// 4, gives countChange 1 and "Add node"; nodes are compared singly only where the counts agree.
EditDescription describeEdit(const Gradient &before, const Gradient &after)
{
    int changedChannels = 0;
    int countChange = 0;
    std::size_t movedNodes = 0;
    EditDescription edit;
    for (int c = 0; c < 4; ++c) {
        const std::vector<Spline::Coord> &a = before.channels[c].nodes;
        const std::vector<Spline::Coord> &b = after.channels[c].nodes;
        if (a == b)
            continue;
        ++changedChannels;
        countChange = int(b.size()) - int(a.size());
        if (a.size() == b.size()) {
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (a[i] == b[i])
                    continue;
                ++movedNodes;
                edit.channel = c;
                edit.node = int(i);
            }
        }
    }
    // The loop leaves the last moved node in edit, also when several moved; it is kept only if it
    // is the only change.
    if (before.isHsv != after.isHsv || changedChannels != 1 || countChange != 0
        || movedNodes != 1) {
        edit.channel = -1;
        edit.node = -1;
    }
    // Tested first, because countChange holds the difference of the last changed channel only and
    // says nothing about several. Equal gradients also end here, as "Edit".
    if (before.isHsv != after.isHsv || changedChannels != 1)
        edit.name = tr("Edit");
    else if (countChange == 1)
        edit.name = tr("Add node");
    else if (countChange == -1)
        edit.name = tr("Delete node");
    else if (countChange == 0 && movedNodes == 1)
        edit.name = tr("Move node");
    else if (countChange == 0)
        edit.name = tr("Move nodes");
    else
        edit.name = tr("Edit");
    return edit;
}

DocumentChange::DocumentChange(Restore restore, State before, State after,
                               const QString &description)
    : QUndoCommand(description)
    , m_restore(std::move(restore))
    , m_before(std::move(before))
    , m_after(std::move(after))
{ }

// To be called before the step is pushed, since QUndoStack asks for id() during the push.
void DocumentChange::setNudge(int channel, int node)
{
    m_channel = channel;
    m_node = node;
}

int DocumentChange::id() const
{
    // QUndoStack never tries to merge a step whose id is -1.
    return m_node >= 0 ? nudgeId : -1;
}

bool DocumentChange::mergeWith(const QUndoCommand *other)
{
    // Only steps of the same id come here: nudges. The next one must move the same node and
    // start where this one ends.
    const auto *next = static_cast<const DocumentChange *>(other);
    // The states are compared as pointers, not by content: both steps must share the same state
    // object.
    if (next->m_channel != m_channel || next->m_node != m_node || next->m_before != m_after)
        return false;
    // m_before stays, so A to B followed by B to C becomes A to C, and one undo goes back to A.
    m_after = next->m_after;
    return true;
}

void DocumentChange::undo()
{
    m_restore(m_before);
}

void DocumentChange::redo()
{
    if (m_done)
        m_restore(m_after);
    m_done = true;
}
