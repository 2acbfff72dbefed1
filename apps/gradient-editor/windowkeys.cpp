// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "windowkeys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace {

// Lets the keys of its actions pass the boxes it watches.
class ActionKeyPass : public QObject
{
public:
    ActionKeyPass(const QList<QAction *> &actions, QObject *parent)
        : QObject(parent)
    {
        for (QAction *action : actions)
            m_actions.append(action);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Before a key becomes a shortcut, the focused widget is asked whether it wants the key
        // itself; a box that is not asked keeps the key from the shortcut only if it accepts.
        if (event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const int modifiers = int(key->modifiers() & ~Qt::KeypadModifier);
        const QKeySequence pressed(key->key() | modifiers);
        for (const QPointer<QAction> &action : m_actions) {
            if (!action || !action->isEnabled())
                continue;
            for (const QKeySequence &sequence : action->shortcuts()) {
                if (sequence.matches(pressed) == QKeySequence::ExactMatch) {
                    event->ignore();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QAction>> m_actions;
};

} // namespace

void passActionKeys(QWidget *window, const QList<QAction *> &actions)
{
    for (QAction *action : actions)
        action->setShortcutContext(Qt::ApplicationShortcut);
    auto *pass = new ActionKeyPass(actions, window);
    for (QWidget *box : window->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(box) || qobject_cast<QAbstractSpinBox *>(box))
            box->installEventFilter(pass);
    }
}
