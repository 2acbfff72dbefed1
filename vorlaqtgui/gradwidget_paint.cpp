#include "gradwidget.h"

#include "vorlaqtgui_p.h"

#include <QBrush>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QVector>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace VorlaQtGui::Detail;

namespace {

// A solid one-pixel pen. Width 0 is the cosmetic pen that Qt 4 made of a bare colour; Qt 5 and 6
// give a bare colour width 1, so every pen is built in full here.
QPen thinPen(const QColor &colour)
{
    return QPen(QBrush(colour, Qt::SolidPattern), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The white dotted pen of the curves and the drag marker.
QPen curvePen()
{
    return QPen(QBrush(Qt::white, Qt::SolidPattern), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
}

QPen tickPen(int width)
{
    return QPen(QBrush(Qt::black, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap,
                Qt::BevelJoin);
}

QRgb *imageRow(QImage &image, int row)
{
    return reinterpret_cast<QRgb *>(image.scanLine(row));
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

    QPixmap pixmap(width(), height());
    QPainter painter(&pixmap);
    painter.eraseRect(0, 0, width(), height());
    paintFrame(painter);

    // A widget 10 pixels wide or narrower has no strip column: nothing is rasterised, and the
    // steps that draw per column draw nothing.
    const int n = std::max(gradRect.width(), 0);
    std::vector<unsigned int> pixels(std::size_t(n), 0u);
    std::vector<double> samples(std::size_t(shownChannels()) * std::size_t(n), 0.0);
    gradient.fillGradient(pixels.data(), n, samples.data(), hasAlpha);

    paintStrip(painter, pixels.data(), n);
    paintAxis(painter);
    if (gradient.isHsv)
        paintHsvBackgrounds(painter, samples.data(), n);
    else
        paintRgbBackgrounds(painter, pixels.data(), n);
    if (hasAlpha)
        paintAlphaBackground(painter, pixels.data(), n);
    painter.setPen(curvePen());
    paintReadout(painter);
    paintCurves(painter, samples.data(), n);
    paintMarkers(painter, n);
    painter.end();

    QPainter widgetPainter(this);
    widgetPainter.drawPixmap(0, 0, pixmap);
}

void GradientWidget::paintFrame(QPainter &painter) const
{
    const int w = gradRect.width() + 2;
    const int h = gradRect.height() + 2;
    if (w <= 0 || h <= 0)
        return;
    qDrawShadePanel(&painter, gradRect.left() - 1, gradRect.top() - 1, w, h, palette(), true, 1,
                    nullptr);
}

void GradientWidget::paintStrip(QPainter &painter, const unsigned int *pixels, int n) const
{
    // QColor(QRgb) drops the alpha: the strip shows every colour opaque.
    const int left = gradRect.left();
    for (int i = 0; i < n; ++i) {
        painter.setPen(thinPen(QColor(pixels[i])));
        painter.drawLine(left + i, gradRect.top(), left + i, gradRect.bottom());
    }
}

void GradientWidget::paintAxis(QPainter &painter) const
{
    const int right = gradRect.right();
    const int top = gradRect.top();
    const double e = axisExponent(realMin, realMax);
    const double unit = std::pow(10.0, e);
    const QPen wholePen = tickPen(2);
    const QPen halfPen = tickPen(1);

    // Bounds that are not finite draw no tick, nor do bounds so close to 0 that the power of ten
    // underflows to 0 (the mantissa would not be finite and the ticks would never end).
    if (std::isfinite(e) && unit != 0) {
        for (double t = std::floor(realMin / unit);; t += 0.5) {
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
            const QRect measured
                = painter.boundingRect(centred, Qt::AlignHCenter | Qt::AlignTop, label);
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

void GradientWidget::paintRgbBackgrounds(QPainter &painter, const unsigned int *pixels, int n) const
{
    static const unsigned int masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    const int left = gradRect.left();
    for (int c = 0; c < 3; ++c) {
        const QRect &box = channelRects[c];
        for (int i = 0; i < n; ++i) {
            painter.setPen(thinPen(QColor(QRgb(0xFF000000u | (pixels[i] & masks[c])))));
            painter.drawLine(left + i, box.top(), left + i, box.bottom());
        }
    }
}

void GradientWidget::paintHsvBackgrounds(QPainter &painter, const double *samples, int n) const
{
    if (n == 0)
        return;
    const std::size_t rowBytes = std::size_t(n) * sizeof(QRgb);
    const double *hue = samples;
    const double *saturation = samples + n;
    const QPoint origins[3] = {QPoint(gradRect.left(), channelRects[0].top()),
                               QPoint(gradRect.left(), channelRects[1].top()),
                               QPoint(gradRect.left(), channelRects[2].top())};

    // Hue: the fully saturated hue of each column, the same in every row.
    const int hueRows = channelRects[0].height();
    if (hueRows > 0) {
        QImage image(n, hueRows, QImage::Format_RGB32);
        QRgb *first = imageRow(image, 0);
        for (int g = 0; g < n; ++g)
            first[g] = 0xFF000000u | hueToRgb(hue[g], 1.0, 0.5);
        for (int r = 1; r < hueRows; ++r)
            std::memcpy(imageRow(image, r), first, rowBytes);
        painter.drawImage(origins[0], image);
    }

    // Saturation: from 1 on the top row to 0 on the row bottom - top, two rows per colour. A box
    // of one row has nothing to fade over and shows the pure hue.
    const int saturationRows = channelRects[1].height();
    if (saturationRows > 0) {
        const int h1 = saturationRows - 1;
        QImage image(n, saturationRows, QImage::Format_RGB32);
        for (int r = 0; r < saturationRows; r += 2) {
            const double s = h1 > 0 ? 1 - double(r) / h1 : 1.0;
            QRgb *line = imageRow(image, r);
            for (int g = 0; g < n; ++g)
                line[g] = 0xFF000000u | hueToRgb(hue[g], s, 0.5);
            if (r + 1 < saturationRows)
                std::memcpy(imageRow(image, r + 1), line, rowBytes);
        }
        painter.drawImage(origins[1], image);
    }

    // Value: white on the top row, the column's colour halfway down, toward black at the bottom.
    const int valueRows = channelRects[2].height();
    if (valueRows > 0) {
        QImage image(n, valueRows, QImage::Format_RGB32);
        for (int r = 0; r < valueRows; ++r) {
            const double l = 1 - double(r) / valueRows;
            QRgb *line = imageRow(image, r);
            for (int g = 0; g < n; ++g)
                line[g] = 0xFF000000u | hueToRgb(hue[g], saturation[g], l);
        }
        painter.drawImage(origins[2], image);
    }
}

void GradientWidget::paintAlphaBackground(QPainter &painter, const unsigned int *pixels,
                                          int n) const
{
    const int left = gradRect.left();
    const QRect &box = channelRects[3];
    for (int i = 0; i < n; ++i) {
        const int a = int(pixels[i] >> 24);
        painter.setPen(thinPen(QColor(a, a, a)));
        painter.drawLine(left + i, box.top(), left + i, box.bottom());
    }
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

void GradientWidget::paintCurves(QPainter &painter, const double *samples, int n) const
{
    if (n == 0)
        return;
    painter.setPen(curvePen());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QBrush(Qt::black, Qt::SolidPattern));
    const int left = gradRect.left();
    QVector<QPoint> points(n);
    for (int c = 0; c < shownChannels(); ++c) {
        const QRect &box = channelRects[c];
        const double *channel = samples + std::size_t(c) * std::size_t(n);
        for (int i = 0; i < n; ++i)
            points[i] = QPoint(left + i, paintRow(channel[i], box.top(), box.bottom()));
        painter.drawPolyline(points.constData(), n);
    }
}

void GradientWidget::paintMarkers(QPainter &painter, int n) const
{
    if (n == 0)
        return;
    painter.setPen(thinPen(Qt::black));
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    const int left = gradRect.left();
    for (int c = 0; c < shownChannels(); ++c) {
        const QRect &box = channelRects[c];
        for (const Spline::Coord &node : gradient.channels[c].nodes) {
            const int px = paintColumn(node.x, left, n);
            const int py = paintRow(node.y, box.top(), box.bottom());
            // A one-pixel outline of an 8 x 8 rectangle covers the 9 x 9 pixels px - 4 .. px + 4.
            painter.drawRect(px - 4, py - 4, 8, 8);
        }
    }
}
