// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The curve text rule in its plainest form, for the tests and the fuzz target to check the
// library's reading against.
#ifndef VORLAQTGUI_TESTS_CURVETEXTSUPPORT_H
#define VORLAQTGUI_TESTS_CURVETEXTSUPPORT_H

#include <vorlaqtgui/spline.h>

#include <QString>
#include <QStringList>

#include <cstring>
#include <vector>

// Split at ";", QString::toDouble per element, the pair kept when x is not below the previous
// pair's x and both lie in [0, 1].
inline std::vector<Spline::Coord> plainCurveReading(const QString &text)
{
    std::vector<Spline::Coord> nodes;
    const QStringList parts = text.split(QLatin1Char(';'));
    double previous = 0.0;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const double x = parts.at(i).toDouble();
        const double y = parts.at(i + 1).toDouble();
        if (x >= previous && x <= 1.0 && y >= 0.0 && y <= 1.0)
            nodes.push_back(Spline::Coord {x, y});
        previous = x;
    }
    return nodes;
}

// Bit for bit, so that -0 and 0 differ.
inline bool identicalNodes(const std::vector<Spline::Coord> &a, const std::vector<Spline::Coord> &b)
{
    return a.size() == b.size()
        && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Spline::Coord)) == 0);
}

#endif // VORLAQTGUI_TESTS_CURVETEXTSUPPORT_H
