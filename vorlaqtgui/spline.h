// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_SPLINE_H
#define VORLAQTGUI_SPLINE_H

#include <vorlaqtgui/vorlaqtgui_export.h>

#include <QDebug>
#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

/// One channel curve of a gradient: nodes in the unit square, kept in non-decreasing x, through
/// which a smooth periodic spline passes. A plain value; the node vector is public.
class VORLAQTGUI_EXPORT Spline
{
public:
    /// One node: x is the position along the gradient (0 left end, 1 right end), y the channel's
    /// value there (0 none, 1 full).
    struct Coord
    {
        double x = 0.0; ///< the position, 0 to 1
        double y = 0.0; ///< the value, 0 to 1
    };

    Spline() = default;

    /// The curve text: x and y of every node in list order, joined by ";" (6 significant digits).
    /// \return the text, e.g. "0;0;0.5;1;1;0"; empty for a curve without nodes.
    QString toString() const;
    /// Replaces all nodes by those read from a curve text. Pairs that go back in x (compared with
    /// the pair before, read or skipped) or leave [0, 1] are skipped; an odd last element is
    /// ignored. VorlaQtGui::readCurveText (gradienttext.h) reads the same and says what it skipped.
    /// \param text the curve text, numbers joined by ";".
    void fromString(const QString &text);
    /// Inserts (x, y) behind every node whose x is not greater; returns the new node's index.
    /// \param x the node's position, 0 to 1.
    /// \param y the node's value, 0 to 1.
    /// \return the index of the new node in nodes.
    int insertNode(double x, double y);
    /// Mirrors the curve left-right: reverses the node order and maps every x to 1 - x.
    void invert();

    /// Samples the periodic curve into out[0..n-1]; entry i stands for position i / n. Values are
    /// clamped to [0, 1] (a single node's y is copied as stored). Nothing is written for n <= 0.
    /// \param out room for n values, written in order of position.
    /// \param n the number of samples.
    void generateSpline(double *out, int n) const;

    /// Index of the first node whose pixel in a box of the given size lies within tolerance
    /// (inclusive, per axis) of point, or -1. Pixels: column trunc(x * width), row
    /// trunc((1 - y) * height); point is relative to the box's top-left corner.
    /// \param boxSize the box's size in pixels.
    /// \param point the point in box pixels.
    /// \param tolerance the largest distance in columns (width) and in rows (height).
    /// \return the index of the node found in nodes, or -1 when none is near enough.
    int findNode(QSize boxSize, QPoint point, QSize tolerance) const;
    /// The segment (first, first + 1) between neighbouring nodes nearest to point, in the pixel
    /// mapping of findNode; -1 for none (a single node gives first 0). Writes a trace of the
    /// search to standard output.
    /// \param boxSize the box's size in pixels.
    /// \param point the point in box pixels.
    /// \param first receives the index of the segment's left node, or -1.
    /// \param second receives the index of its right node, first + 1, or -1 when there is none.
    void findSegment(QSize boxSize, QPoint point, int &first, int &second) const;

    std::vector<Coord> nodes; ///< the nodes, in non-decreasing x
};

inline bool operator==(const Spline::Coord &a, const Spline::Coord &b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const Spline::Coord &a, const Spline::Coord &b)
{
    return !(a == b);
}
inline bool operator==(const Spline &a, const Spline &b)
{
    return a.nodes == b.nodes;
}
inline bool operator!=(const Spline &a, const Spline &b)
{
    return !(a == b);
}

inline QDebug operator<<(QDebug dbg, const Spline::Coord &c)
{
    QDebugStateSaver saver(dbg);
    dbg.nospace() << '(' << c.x << ", " << c.y << ')';
    return dbg;
}

inline QDebug operator<<(QDebug dbg, const Spline &s)
{
    QDebugStateSaver saver(dbg);
    dbg.nospace() << "Spline(";
    for (std::size_t i = 0; i < s.nodes.size(); ++i) {
        if (i)
            dbg << ", ";
        dbg << s.nodes[i];
    }
    dbg << ')';
    return dbg;
}

#endif // VORLAQTGUI_SPLINE_H
