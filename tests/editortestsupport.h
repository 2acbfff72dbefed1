// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// What the GradientEditor suites share: an editor whose layout they can read, the set-up of the
// 400 x 300 editor they use, and mouse events sent straight to a widget.
#ifndef EDITORTESTSUPPORT_H
#define EDITORTESTSUPPORT_H

#include <vorlaqtgui/gradienteditor.h>

#include "pixelmaps_p.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstddef>

// An editor whose layout the tests can read.
class Editor : public GradientEditor
{
public:
    using GradientEditor::channelRects;
    using GradientEditor::GradientEditor;
    using GradientEditor::gradRect;

    // The pixel of node k of channel c, as the mouse editing maps it.
    QPoint nodePixel(int c, int k) const
    {
        const Spline::Coord n = nodeAt(c, k);
        const QRect &r = channelRects[c];
        return QPoint(VorlaQtGui::Detail::curveToBoxX(n.x, r.left(), r.width()),
                      VorlaQtGui::Detail::curveToBoxY(n.y, r.top(), r.height()));
    }

    Spline::Coord nodeAt(int c, int k) const
    {
        return currentGradient().channels[c].nodes[std::size_t(k)];
    }
};

// The editor at 400 x 300 with a gradient text, alpha shown or not.
inline void setUp(GradientEditor &e, const QString &text, bool alpha)
{
    e.resize(400, 300);
    e.setHasAlpha(alpha);
    e.setGradient(text);
}

inline void sendMouse(QWidget &w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(w.mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

#endif // EDITORTESTSUPPORT_H
