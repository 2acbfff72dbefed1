// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_WINDOWKEYS_H
#define GRADIENT_EDITOR_WINDOWKEYS_H

#include <QList>

class QAction;
class QWidget;

// Makes the actions' shortcuts work from every text box and spin box under the window: such a
// box takes the keys of its own undo and redo for itself (before any shortcut), so that a window
// whose undo is its document's would not get Ctrl+Z while a box has the focus. The boxes let
// the actions' keys pass instead. The actions become application-wide shortcuts.
void passActionKeys(QWidget *window, const QList<QAction *> &actions);

#endif // GRADIENT_EDITOR_WINDOWKEYS_H
