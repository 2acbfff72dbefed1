// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORMAPEVAL_P_H
#define VORLAQTGUI_COLORMAPEVAL_P_H

// Internal (not installed): a gradient's curves evaluated at any position, in the limit of many
// entries of Spline::generateSpline, as the fit and the conversion of gradients to colour maps
// see them.

#include "autotest_p.h"
#include "colormap.h"
#include "colorspace_p.h"
#include "spline.h"

#include <vector>

class Gradient;

namespace VorlaQtGui {
namespace Detail {

// One straight piece of a sampled curve, between two of the nine samples of a segment: its
// positions, and each end's value as a combination of the y of four nodes (the segment's start
// and end node and the nodes before and after them, whose chords are its tangents).
struct Piece
{
    double x0;
    double x1;
    int node[4];
    double c0[4];
    double c1[4];
};

// The pieces of a curve of two or more nodes, in order along the period [x0, x0 + 1]: those of
// the segments first to last - 1 (segment i runs from node i to node i + 1; last -1: all).
void buildPieces(const std::vector<Spline::Coord> &nodes, std::vector<Piece> &out, int first = 0,
                 int last = -1);

// Where a position falls: the piece and the weight of its right end.
struct Hit
{
    int piece;
    double w;
};

// The hits of positions in [0, 1] on the pieces of a curve whose first node lies at x0.
void locate(const std::vector<Piece> &pieces, double x0, const double *positions, int n,
            std::vector<Hit> &out);

// The value at a hit for node values y: the piece's end values clamped to [0, 1], then
// interpolated, as generateSpline clamps its samples before drawing the straight pieces.
double pieceValue(const Piece &p, const Hit &h, const double *y);

// A piece's end values for node values y, clamped to [0, 1], and the value between them at a
// hit: pieceValue in two steps, for many hits on one piece.
struct PieceEnds
{
    double v0;
    double v1;
};
PieceEnds pieceEnds(const Piece &p, const double *y);
double pieceValue(const PieceEnds &ends, const Hit &h);

// The continuous components (0 to 255.99 in RGB mode, 0 to 255 in HSV mode, before truncation)
// of a gradient's channels 0 to 2 at the positions.
std::vector<Vec3> continuousComponents(const Gradient &gradient,
                                       const std::vector<double> &positions);

// The curve's values at positions in [0, 1] (non-decreasing), in the limit of many entries of
// Spline::generateSpline: the straight pieces between the nine samples of every segment, taken in
// curve space rather than at rounded entry indices. Where pieces meet the later one gives the
// value (so a jump shows its later node), except at the end of the period, which takes the value
// coming from the left.
VORLAQTGUI_AUTOTEST_EXPORT void evaluateCurve(const Spline &curve, const double *positions, int n,
                                              double *out);

// The gradient's colours at n entries (entry i at i / (n - 1)) before their rounding to whole
// components: (c - 0.5) / 255 for the value c that the rasteriser truncates, clamped to [0, 1].
VORLAQTGUI_AUTOTEST_EXPORT std::vector<ColorRgba> fitColors(const Gradient &gradient, int n,
                                                            bool alpha);

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORMAPEVAL_P_H
