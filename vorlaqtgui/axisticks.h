// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_AXISTICKS_H
#define VORLAQTGUI_AXISTICKS_H

/// @file
/// The ticks and labels of the editor's readable value axis, for a host's own plots that share
/// the editor's numbers (a plot under the editor, a vertical axis beside it).

#include <vorlaqtgui/vorlaqtgui_export.h>

#include <QString>
#include <QVector>
#include <Qt>

class QFontMetrics;

namespace VorlaQtGui {

/// The least space in logical pixels that GradientEditor's axis keeps between two of its labels;
/// a plot that shares the editor's columns numbers them alike with this gap.
constexpr int editorAxisLabelGap = 24;

/// One tick of a readable axis.
struct AxisTickLabel
{
    /// The tick's pixel along the axis: a column of a horizontal axis, a row of a vertical one.
    int pixel = 0;
    /// The tick's value as the axis writes it.
    QString label;
    /// The first pixel along the axis of the label's extent (the label is centred in it).
    int labelStart = 0;
    /// The label's extent along the axis in pixels: its laid-out width on a horizontal axis, the
    /// font's height on a vertical one.
    int labelLength = 0;
};

/// The ticks of a value axis from lower at pixel first to upper at pixel last (first <= last;
/// lower may be above upper, as for a vertical axis whose top row shows the largest value), by
/// the rule of GradientEditor's axis:
/// - The two bounds are labelled at the ends, lower's label starting at first and upper's ending
///   at last.
/// - Between them, a tick at every multiple of a step s = k 10^p (k one of 1, 2, 5) strictly
///   inside the range, its label centred on its pixel. s is the smallest such step of at least a
///   tenth of the range whose labels keep at least gap pixels between neighbours; an inside label
///   within gap of an end label is left out. So no two labels overlap.
/// - A label is written in fixed notation with max(0, -p) decimals, or, when p >= 6 or p <= -5,
///   in scientific notation (2e8, 1.5e-6); an end label has up to two decimals more where its
///   bound needs them.
///
/// Labels are measured in metrics' font: their laid-out width for Qt::Horizontal, the font's
/// height for Qt::Vertical. The ticks come in the order of their pixels. Bounds that are not
/// finite, or an axis too short for two labels and a gap, give the end labels alone (or lower's).
/// \param lower the value at pixel first.
/// \param upper the value at pixel last.
/// \param first the axis's first pixel (its left column, or its top row).
/// \param last the axis's last pixel, not before first.
/// \param metrics the font the labels are drawn in.
/// \param orientation Qt::Horizontal for an axis along a row, Qt::Vertical along a column.
/// \param gap the least space in pixels between two labels (editorAxisLabelGap for the editor's).
/// \return the ticks, in the order of their pixels, each with its label and the label's extent.
VORLAQTGUI_EXPORT QVector<AxisTickLabel> readableAxisTicks(double lower, double upper, int first,
                                                           int last, const QFontMetrics &metrics,
                                                           Qt::Orientation orientation, int gap);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_AXISTICKS_H
