// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_PLOTPARTS_H
#define GRADIENT_EDITOR_PLOTPARTS_H

// The parts of the analysis plots that are not drawing: where a position lies across them (the
// editor's box columns), their axis labels, and the read-out of the map at a position.

#include <vorlaqtgui/mapanalysis.h>

#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>

#include <optional>

class GradientEditor;
class QFontMetrics;
class QWidget;

// A position of the map (0 to 1) as a value of the range lower to upper, with the decimals the
// span needs to tell one entry of 256 from the next.
QString positionText(double position, double lower, double upper);

// The columns of the plots' data: position 0 at left, 1 at right.
struct PlotColumns
{
    int left = 0;
    int right = 0;

    double xOf(double position) const { return left + position * (right - left); }
    // The position of column x, clamped into 0 to 1.
    double positionAt(double x) const;
    bool contains(int x) const { return x >= left && x <= right; }
};

// The columns of the editor's boxes (the editor's own columns of positions 0 and 1) as columns of
// widget `in`; nothing when the two are not in one window, or the editor is hidden.
std::optional<PlotColumns> editorColumns(const GradientEditor &editor, const QWidget &in);

// One label of a plot's axis: its text, where it is drawn, and its tick's pixel along the axis
// (a column, or a row of a vertical axis; an end label lies to one side of its tick).
struct PlotLabel
{
    QString text;
    QRect rect;
    int tick = 0;
};

// The labels of a horizontal axis under a plot: the values lower to upper across the columns, by
// the editor's axis rule and gap, their tops at row top.
QVector<PlotLabel> horizontalAxisLabels(const PlotColumns &columns, int top, double lower,
                                        double upper, const QFontMetrics &metrics);

// The labels of a vertical axis beside a plot whose rows top to bottom show the values
// topValue to 0, starting at column left.
QVector<PlotLabel> verticalAxisLabels(int top, int bottom, double topValue, int left,
                                      const QFontMetrics &metrics);

// What the map is at a position: the entry nearest to it, its L* and colour, and the CIEDE2000
// step that the step plot shows there (from the entry at or before the position to the next).
struct PlotReadout
{
    double position = 0;
    int entry = 0;
    double lightness = 0;
    double step = 0;
    QColor colour;
    QString text;
};

// The read-out of a map's profile at a position (clamped into 0 to 1), naming the position as a
// value of the range lower to upper; nothing for a profile of fewer than two entries.
std::optional<PlotReadout> plotReadout(const VorlaQtGui::MapProfile &profile, double position,
                                       double lower, double upper);

#endif // GRADIENT_EDITOR_PLOTPARTS_H
