// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "plotparts.h"

#include <vorlaqtgui/axisticks.h>
#include <vorlaqtgui/gradienteditor.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace VorlaQtGui;

QString positionText(double position, double lower, double upper)
{
    const double span = std::fabs(upper - lower);
    // A span of 1 gives 3 decimals, 200 gives 3 - 2 = 1 and 0.05 gives 3 + 2 = 5. A zero span has
    // no logarithm and falls back to 3.
    const int decimals = span > 0 ? std::clamp(3 - int(std::floor(std::log10(span))), 0, 12) : 3;
    return QString::number(lower + position * (upper - lower), 'f', decimals);
}

double PlotColumns::positionAt(double x) const
{
    // Columns of no width return 0 instead of dividing by zero.
    return right > left ? std::clamp((x - left) / (right - left), 0.0, 1.0) : 0.0;
}

std::optional<PlotColumns> editorColumns(const GradientEditor &editor, const QWidget &in)
{
    if (!editor.isVisible() || editor.window() != in.window())
        return std::nullopt;
    // Goes from position to range value, to the editor's pixel, to the shared window and then into
    // the target widget. Only x matters, so the row is simply 0.
    const auto column = [&](double position) {
        const QPoint at(editor.realValToWidgetX(editor.toRange(position)), 0);
        return in.mapFrom(in.window(), editor.mapTo(editor.window(), at)).x();
    };
    return PlotColumns {column(0), column(1)};
}

QVector<PlotLabel> horizontalAxisLabels(const PlotColumns &columns, int top, double lower,
                                        double upper, const QFontMetrics &metrics)
{
    QVector<PlotLabel> labels;
    for (const AxisTickLabel &tick : readableAxisTicks(lower, upper, columns.left, columns.right,
                                                       metrics, Qt::Horizontal, editorAxisLabelGap))
        labels.append({tick.label, QRect(tick.labelStart, top, tick.labelLength, metrics.height()),
                       tick.pixel});
    return labels;
}

QVector<PlotLabel> verticalAxisLabels(int top, int bottom, double topValue, int left,
                                      const QFontMetrics &metrics)
{
    QVector<PlotLabel> labels;
    // The values are passed as topValue down to 0 to match rows that grow downwards.
    for (const AxisTickLabel &tick :
         readableAxisTicks(topValue, 0, top, bottom, metrics, Qt::Vertical, 1)) {
        // A label's start and length run along the axis, so here they give the rectangle's y and
        // height, and the width is measured from the text.
        labels.append({tick.label,
                       QRect(left, tick.labelStart, metrics.horizontalAdvance(tick.label),
                             tick.labelLength)});
    }
    return labels;
}

std::optional<PlotReadout> plotReadout(const MapProfile &profile, double position, double lower,
                                       double upper)
{
    const int n = profile.entries();
    // With fewer than two entries there is no step to report.
    if (n < 2)
        return std::nullopt;
    PlotReadout r;
    r.position = std::clamp(position, 0.0, 1.0);
    r.entry = int(std::lround(r.position * (n - 1)));
    r.lightness = profile.cielab[std::size_t(r.entry)][0];
    // The n entries have n - 1 steps between them. With 256 entries, position 0.5 lies at 127.5:
    // the nearest entry is 128, but the step is 127, from entry 127 to 128. At position 1 the
    // floor is 255, so the limit n - 2 picks the last step, 254.
    const int step = std::min(n - 2, int(std::floor(r.position * (n - 1))));
    r.step = profile.deltaE2000[std::size_t(step)];
    const ColorTriple &c = profile.srgb[std::size_t(r.entry)];
    // QColor::fromRgbF expects components from 0 to 1, hence the clamping.
    r.colour = QColor::fromRgbF(std::clamp(c[0], 0.0, 1.0), std::clamp(c[1], 0.0, 1.0),
                                std::clamp(c[2], 0.0, 1.0));
    // The first argument is the translation context under which catalogues look this text up, so
    // changing it would lose existing translations.
    r.text = QCoreApplication::translate("AnalysisPanel", "%1: L* %2, ΔE2000 %3, %4")
                 .arg(positionText(r.position, lower, upper), QString::number(r.lightness, 'f', 1),
                      QString::number(r.step, 'f', 2), r.colour.name());
    return r;
}
