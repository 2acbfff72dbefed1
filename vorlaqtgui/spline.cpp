// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "spline.h"

#include "gradienttext.h"
#include "numbers_p.h"
#include "pixelmaps_p.h"
#include "rowkernels_p.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

using namespace VorlaQtGui::Detail;

QString Spline::toString() const
{
    QString text;
    text.reserve(int(std::min<std::size_t>(nodes.size() * 16, 1u << 30)));
    for (const Coord &c : nodes) {
        if (!text.isEmpty())
            text.append(QLatin1Char(';'));
        appendCurveNumber(text, c.x);
        text.append(QLatin1Char(';'));
        appendCurveNumber(text, c.y);
    }
    return text;
}

void Spline::fromString(const QString &text)
{
    nodes = std::move(VorlaQtGui::readCurveText(text).curve.nodes);
}

int Spline::insertNode(double x, double y)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].x > x) {
            nodes.insert(nodes.begin() + std::ptrdiff_t(i), Coord {x, y});
            return int(i);
        }
    }
    nodes.push_back(Coord {x, y});
    return int(nodes.size()) - 1;
}

void Spline::invert()
{
    const std::size_t c = nodes.size();
    for (std::size_t k = 0; k < c / 2; ++k) {
        Coord &a = nodes[k];
        Coord &b = nodes[c - 1 - k];
        std::swap(a, b);
        a.x = 1 - a.x;
        b.x = 1 - b.x;
    }
    if (c % 2 == 1)
        nodes[c / 2].x = 1 - nodes[c / 2].x;
}

namespace {

// A sample value clamped to [0, 1]; NaN (only from nodes outside the unit square) becomes 0.
inline double clampSample(double v)
{
    if (!(v >= 0.0))
        return 0.0;
    return v > 1.0 ? 1.0 : v;
}

// Writes the straight piece from (i0, v0) to (i1, v1) in (entry, value) space: the m = i1 - i0
// entries i0 + j get v0 + j * (v1 - v0) / m. Indices wrap modulo n; of a run longer than the
// array only the last n writes can be seen, so only those are made.
inline void writeRun(double *out, qint64 n, qint64 i0, double v0, qint64 i1, double v1)
{
    const qint64 m = i1 - i0;
    if (m < 1)
        return;
    const double dv = v1 - v0;
    qint64 j = m > n ? m - n : 0;
    qint64 index = (i0 + j) % n;
    if (index < 0)
        index += n;
    // In at most two stretches: up to the end of the array, then on from its start.
    while (j < m) {
        const qint64 stretch = std::min(m - j, n - index);
        rowKernels().linearRun(out + index, stretch, v0, dv, double(m), j);
        // Past 2^52 entries j and m are no longer exact in double, and the rounding can carry a
        // value a hair outside [0, 1]. Only nodes far outside the unit square make such runs.
        if (m > (qint64(1) << 52)) {
            for (qint64 k = 0; k < stretch; ++k)
                out[index + k] = clampSample(out[index + k]);
        }
        j += stretch;
        index = 0;
    }
}

} // namespace

void Spline::generateSpline(double *out, int n) const
{
    if (n <= 0)
        return;
    const std::size_t c = nodes.size();
    if (c == 0) {
        rowKernels().fillRun(out, n, 0.0);
        return;
    }
    if (c == 1) {
        rowKernels().fillRun(out, n, nodes[0].y);
        return;
    }

    // Hermite basis h00, h01, h10, h11 at t = k / 8.
    double basis[9][4];
    for (int k = 0; k <= 8; ++k) {
        const double t = k * 0.125;
        const double t2 = t * t;
        const double t3 = t2 * t;
        basis[k][0] = 2 * t3 - 3 * t2 + 1;
        basis[k][1] = 3 * t2 - 2 * t3;
        basis[k][2] = t3 - 2 * t2 + t;
        basis[k][3] = t3 - t2;
    }

    // Node j of the periodic extension: node j mod c, shifted by whole units in x.
    const auto extended = [this, c](std::ptrdiff_t j) {
        const std::ptrdiff_t cc = std::ptrdiff_t(c);
        if (j < 0)
            return Coord {nodes[std::size_t(j + cc)].x - 1, nodes[std::size_t(j + cc)].y};
        if (j >= cc)
            return Coord {nodes[std::size_t(j - cc)].x + 1, nodes[std::size_t(j - cc)].y};
        return nodes[std::size_t(j)];
    };

    const qint64 nn = n;
    qint64 firstIndex = 0;
    for (std::size_t i = 0; i < c; ++i) {
        const std::ptrdiff_t ii = std::ptrdiff_t(i);
        const Coord p = extended(ii);
        const Coord q = extended(ii + 1);
        const Coord before = extended(ii - 1);
        const Coord after = extended(ii + 2);
        const double ax = p.x - before.x;
        const double ay = p.y - before.y;
        const double bx = after.x - q.x;
        const double by = after.y - q.y;
        const double d = std::fabs(q.x - p.x);
        const double tension = d < 0.15 ? (d / 0.15) * 0.45 : 0.45;

        qint64 prevIndex = 0;
        double prevValue = 0.0;
        for (int k = 0; k <= 8; ++k) {
            const double *h = basis[k];
            const double x = p.x * h[0] + q.x * h[1] + (ax * h[2] + bx * h[3]) * tension;
            const double v
                = clampSample(p.y * h[0] + q.y * h[1] + (ay * h[2] + by * h[3]) * tension);
            qint64 index = truncToIndex(x * n + 0.5);
            if (i == 0 && k == 0)
                firstIndex = index;
            if (i + 1 == c && k == 8)
                index = firstIndex + nn; // close the run of writes exactly on itself
            if (k > 0)
                writeRun(out, nn, prevIndex, prevValue, index, v);
            prevIndex = index;
            prevValue = v;
        }
    }
}

int Spline::findNode(QSize boxSize, QPoint point, QSize tolerance) const
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const qint64 column = curveToBoxX(nodes[i].x, 0, boxSize.width());
        const qint64 row = curveToBoxY(nodes[i].y, 0, boxSize.height());
        if (std::abs(point.x() - column) <= tolerance.width()
            && std::abs(point.y() - row) <= tolerance.height())
            return int(i);
    }
    return -1;
}

void Spline::findSegment(QSize boxSize, QPoint point, int &first, int &second) const
{
    first = -1;
    second = -1;
    std::cout << "Finding segment closest to (" << point.x() << "," << point.y() << ") ..."
              << std::endl;
    if (nodes.size() == 1)
        first = 0;
    double best = 10000;
    // Pixel differences are taken in double: exact for every pixel a screen has, and free of
    // integer overflow for nodes far outside the box.
    const double px = point.x();
    const double py = point.y();
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        std::cout << "Testing segment " << i << "-" << i + 1 << std::endl;
        const double ax = curveToBoxX(nodes[i].x, 0, boxSize.width());
        const double ay = curveToBoxY(nodes[i].y, 0, boxSize.height());
        const double bx = curveToBoxX(nodes[i + 1].x, 0, boxSize.width());
        const double by = curveToBoxY(nodes[i + 1].y, 0, boxSize.height());
        double d2;
        if ((px - ax) * (bx - ax) + (py - ay) * (by - ay) < 0) {
            d2 = (px - ax) * (px - ax) + (py - ay) * (py - ay);
        } else if ((px - bx) * (ax - bx) + (py - by) * (ay - by) < 0) {
            d2 = (px - bx) * (px - bx) + (py - by) * (py - by);
        } else {
            const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
            d2 = cross * cross / ((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
        }
        const double d = std::sqrt(d2);
        std::cout << "d=" << d << std::endl;
        if (d < best) {
            std::cout << "Keeping it!" << std::endl;
            first = int(i);
            second = int(i + 1);
            best = d;
        }
    }
    std::cout << "Found nodes :" << first << "," << second << std::endl;
}
