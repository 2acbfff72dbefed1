// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "gradwidget.h"

#include "vorlaqtgui_p.h"

#include <QBrush>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VorlaQtGui::Detail;

namespace {

// A solid one-pixel pen. Width 0 is the cosmetic pen that Qt 4 made of a bare colour; Qt 5 and 6
// give a bare colour width 1, so every pen is built in full here.
QPen thinPen(const QColor &colour)
{
    return QPen(QBrush(colour, Qt::SolidPattern), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPen tickPen(int width)
{
    return QPen(QBrush(Qt::black, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap,
                Qt::BevelJoin);
}

} // namespace

int GradientWidget::realValToWidgetX(double value) const
{
    const int right = gradRect.right();
    if (realMax == realMin)
        return right;
    const double span = double(right - gradRect.left());
    double q = right + (value - realMax) * span / (realMax - realMin);
    const double halfRange = realMax * 0.5 - realMin * 0.5;
    if (!std::isfinite(q) && halfRange != 0) {
        // A range near the limits of double overflows the differences or the product; halving
        // the operands and dividing first keeps such a range in scale.
        q = right + (value * 0.5 - realMax * 0.5) / halfRange * span;
    }
    return floorToInt(q + 0.5);
}

void GradientWidget::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    if (frame.size() != size()) {
        frame = QImage(); // release the old frame before the new one is made
        frame = QImage(size(), QImage::Format_RGB32);
        if (frame.isNull()) {
            // No memory for a frame: show the window colour rather than whatever lies beneath.
            QPainter(this).fillRect(rect(), palette().window());
            return;
        }
    }

    // A widget 10 pixels wide or narrower has no strip column: nothing is rasterised, and the
    // steps that draw per column draw nothing.
    const int n = std::max(gradRect.width(), 0);
    std::vector<unsigned int> pixels(std::size_t(n), 0u);
    std::vector<double> samples(std::size_t(shownChannels()) * std::size_t(n), 0.0);
    gradient.fillGradient(pixels.data(), n, samples.data(), hasAlpha);

    // The fills write the frame's rows directly, in the order of the painter's steps, so that
    // whatever the painter draws lands on the same pixels as it would on a frame drawn line by
    // line. Only the rows that no fill covers are erased.
    QPainter painter(&frame);
    // Tick labels are clipped to their boxes, 40 rows from the strip's top; the exponent label
    // reaches below its baseline, the strip's bottom row, by the font's descent.
    fullRowsFrom
        = std::max(gradRect.top() + 40, gradRect.bottom() + painter.fontMetrics().descent() + 3);
    eraseUncovered(n);
    paintFrame(painter);
    fillStrip(pixels.data(), n);
    // The pen the strip's last column line would leave, which the axis keeps when it draws no
    // tick.
    if (n > 0)
        painter.setPen(thinPen(QColor(pixels[std::size_t(n) - 1])));
    paintAxis(painter);
    if (gradient.isHsv)
        fillHsvBackgrounds(samples.data(), n);
    else
        fillRgbBackgrounds(pixels.data(), n);
    if (hasAlpha)
        fillAlphaBackground(pixels.data(), n);
    painter.setPen(curvePen());
    paintReadout(painter);
    paintCurves(painter, samples.data(), n);
    drawMarkers(n);
    painter.end();

    QPainter widgetPainter(this);
    widgetPainter.drawImage(0, 0, frame);
}

void GradientWidget::paintFrame(QPainter &painter)
{
    const int x = gradRect.left() - 1;
    const int y = gradRect.top() - 1;
    const int w = gradRect.width() + 2;
    const int h = gradRect.height() + 2;
    if (w <= 0 || h <= 0)
        return;
    // The sunken panel of one-pixel lines: the shade on the top row (but its last column) and
    // the left column (but its last row), then the light on the bottom row and the right column
    // (but its last row). Written directly when the ring lies inside the frame and both colours
    // are opaque (a solid pen puts an opaque colour on this frame as QColor::rgba() rounds it);
    // otherwise by the painter.
    const QColor shade = palette().dark().color();
    const QColor light = palette().light().color();
    if (w < 3 || h < 3 || x < 0 || y < 0 || x + w > frame.width() || y + h > frame.height()
        || shade.alpha() != 255 || light.alpha() != 255) {
        qDrawShadePanel(&painter, x, y, w, h, palette(), true, 1, nullptr);
        return;
    }
    const QRgb dark = shade.rgba();
    const QRgb bright = light.rgba();
    const auto row = [this](int r) { return reinterpret_cast<QRgb *>(frame.scanLine(r)); };
    std::fill(row(y) + x, row(y) + x + w - 1, dark);
    for (int r = y + 1; r < y + h - 1; ++r)
        row(r)[x] = dark;
    for (int r = y; r < y + h - 1; ++r)
        row(r)[x + w - 1] = bright;
    std::fill(row(y + h - 1) + x, row(y + h - 1) + x + w, bright);
}

void GradientWidget::paintAxis(QPainter &painter)
{
    const int right = gradRect.right();
    const int top = gradRect.top();
    const double e = axisExponent(realMin, realMax);
    const double unit = std::pow(10.0, e);
    const QPen wholePen = tickPen(2);
    const QPen halfPen = tickPen(1);

    // Bounds that are not finite draw no tick, nor do bounds so close to 0 that the power of ten
    // underflows to 0: a mantissa that is not finite would never pass the last tick.
    const double first = std::floor(realMin / unit);
    if (std::isfinite(e) && std::isfinite(first)) {
        for (double t = first;; t += 0.5) {
            const int x = realValToWidgetX(unit * t);
            if (x >= right || t > 11)
                break;
            if (x < 0)
                continue;
            int length;
            if (std::floor(t) == t) {
                painter.setPen(wholePen);
                length = 7;
            } else {
                painter.setPen(halfPen);
                length = 3;
            }
            painter.drawLine(x, top, x, top - length);
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(QBrush(Qt::white, Qt::SolidPattern));

            const QString label = tickLabel(t);
            const QRect centred(x - 20, top, 40, 40);
            const QRect measured = measureTickLabel(painter, centred, label);
            if (measured.left() < 0)
                painter.drawText(QRect(0, top, 40, 40), Qt::AlignLeft | Qt::AlignTop, label);
            else if (measured.right() <= right)
                painter.drawText(centred, Qt::AlignHCenter | Qt::AlignTop, label);
            else
                painter.drawText(QRect(right - 40, top, 40, 40), Qt::AlignRight | Qt::AlignTop,
                                 label);
        }
    }

    if (e != 0)
        painter.drawText(QPoint(gradRect.left(), gradRect.bottom()), exponentLabel(e));
}

QRect GradientWidget::measureTickLabel(QPainter &painter, const QRect &box, const QString &label)
{
    // A label's layout depends on the painter's font and layout direction alone, and a box
    // moved by whole pixels moves its bounding rectangle by as much. An axis has a few dozen
    // labels at most.
    if (painter.font() != labelFont || painter.layoutDirection() != labelDirection
        || measuredLabels.size() > 64) {
        labelFont = painter.font();
        labelDirection = painter.layoutDirection();
        measuredLabels.clear();
    }
    const QPoint at = box.topLeft();
    for (const MeasuredLabel &known : measuredLabels) {
        if (known.label == label)
            return known.rect.translated(at);
    }
    const QRect measured = painter.boundingRect(box, Qt::AlignHCenter | Qt::AlignTop, label);
    measuredLabels.push_back({label, measured.translated(-at)});
    return measured;
}

void GradientWidget::paintReadout(QPainter &painter) const
{
    if (valueText.isEmpty() || dragNodePos.isNull())
        return;
    const int dx = dragNodePos.x();
    const int top = gradRect.top();

    // The marker line takes the pen the caller set (the curve pen); its gaps are filled only if
    // the axis left the background opaque.
    painter.setBackground(QBrush(Qt::black, Qt::SolidPattern));
    painter.drawLine(dx, top, dx, gradRect.bottom());

    painter.setPen(thinPen(Qt::black));
    painter.setBackground(QBrush(Qt::white, Qt::SolidPattern));
    painter.setBackgroundMode(Qt::OpaqueMode);
    const int baseline = top + 38;
    const QRect measured
        = painter.boundingRect(QRect(dx, baseline, 40, 40), Qt::AlignLeft, valueText);
    if (gradRect.right() > measured.right())
        painter.drawText(QPoint(dx, baseline), valueText);
    else
        painter.drawText(QPoint(dx - measured.width(), baseline), valueText);
}

void GradientWidget::paintCurves(QPainter &painter, const double *samples, int n)
{
    if (n <= 0)
        return;
    // White dots on black gaps, on any background.
    painter.setPen(curvePen());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QBrush(Qt::black, Qt::SolidPattern));
    const int left = gradRect.left();
    std::vector<int> rows(static_cast<std::size_t>(n));
    for (int c = 0; c < shownChannels(); ++c) {
        const QRect &box = channelRects[c];
        const double *channel = samples + std::size_t(c) * std::size_t(n);
        for (int i = 0; i < n; ++i)
            rows[std::size_t(i)] = paintRow(channel[i], box.top(), box.bottom());
        if (!setDottedCurve(frame, left, rows.data(), n)) {
            std::vector<QPoint> points(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                points[std::size_t(i)] = QPoint(left + i, rows[std::size_t(i)]);
            painter.drawPolyline(points.data(), n);
        }
    }
}
