// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_HISTOGRAM_H
#define VORLAQTGUI_HISTOGRAM_H

/// @file
/// The counts of a histogram of data values, as GradientEditor::setHistogram shows them behind
/// the curves.

#include <vorlaqtgui/vorlaqtgui_export.h>

#include <QVector>
#include <QtGlobal>

namespace VorlaQtGui {

/// The number of values in each of `bins` bins of equal width spread over [lower, upper]: value v
/// falls into bin floor((v - lower) * (bins / (upper - lower))), and v = upper into the last bin.
/// NaN is ignored, and so is every value outside [lower, upper] (infinities included): such
/// values are not piled into the end bins, which would make the end bars the tallest and flatten
/// the rest of the histogram (the tallest bin sets the scale of the drawing), and would show data
/// where the range has none. The bounds may be given in either order. An empty or non-finite
/// range, or bins < 1, gives bins zeros (an empty vector for bins < 1). Large inputs are counted
/// on several threads; the result does not depend on how many.
/// \param values the data values.
/// \param n the number of values; none are read when n <= 0.
/// \param lower one end of the range that the bins span.
/// \param upper the other end.
/// \param bins the number of bins.
/// \return the counts, bin 0 at the lower end of the range, as GradientEditor::setHistogram
///         takes them.
VORLAQTGUI_EXPORT QVector<double> histogramOf(const double *values, qsizetype n, double lower,
                                              double upper, int bins);
/// histogramOf of float values (each taken as the double it is exactly).
/// \param values the data values.
/// \param n the number of values; none are read when n <= 0.
/// \param lower one end of the range that the bins span.
/// \param upper the other end.
/// \param bins the number of bins.
/// \return the counts, bin 0 at the lower end of the range.
VORLAQTGUI_EXPORT QVector<double> histogramOf(const float *values, qsizetype n, double lower,
                                              double upper, int bins);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_HISTOGRAM_H
