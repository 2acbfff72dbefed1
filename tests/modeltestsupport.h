// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Small helpers shared by the model tests.
#ifndef MODELTESTSUPPORT_H
#define MODELTESTSUPPORT_H

#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/spline.h>

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

namespace ModelTest {

using Flat = QVector<double>; // x0, y0, x1, y1, ...

const double Inf = qInf();
const double NaN = qQNaN();

// A curve from its node coordinates, taken as they are (no reading rule applied).
inline Spline makeSpline(const Flat &xy)
{
    Spline s;
    for (int i = 0; i + 1 < xy.size(); i += 2)
        s.nodes.push_back(Spline::Coord {xy[i], xy[i + 1]});
    return s;
}

// A gradient in a colour model from its curve texts separated by '#'; a curve the text leaves out
// is the level line 0.5;1.
inline Gradient makeGradient(bool hsv, const QString &text)
{
    Gradient g(hsv);
    const QStringList curves = text.split(QLatin1Char('#'));
    for (int k = 0; k < 4; ++k)
        g.channels[k].fromString(k < curves.size() ? curves[k] : QStringLiteral("0.5;1"));
    return g;
}

} // namespace ModelTest

#endif // MODELTESTSUPPORT_H
