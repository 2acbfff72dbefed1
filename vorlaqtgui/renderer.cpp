// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// One frame: the steps in drawing order. The fills write the frame's rows directly, in the order
// of the painter's steps, so that whatever the painter draws lands on the same pixels as it would
// on a frame drawn line by line; only the rows that no fill covers are erased.

#include "renderer_p.h"

#include "fillrows_p.h"
#include "numbers_p.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace VorlaQtGui {
namespace Detail {

namespace {

// The rows a one-pixel vertical line from top to bottom covers: both ends, in either order.
FillBox lineRows(FillBox::Kind kind, const QRect &box)
{
    return {kind, std::min(box.top(), box.bottom()), std::max(box.top(), box.bottom())};
}

// A solid one-pixel pen. Width 0 is the cosmetic pen that Qt 4 made of a bare colour; Qt 5 and 6
// give a bare colour width 1, so every pen is built in full here.
QPen thinPen(const QColor &colour)
{
    return QPen(QBrush(colour, Qt::SolidPattern), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

FrameMetrics FrameMetrics::atRatio(double r)
{
    FrameMetrics m;
    if (r == 1.0)
        return m;
    const auto scaled
        = [r](double v) { return std::max(1, truncToPixel(std::floor(v * r + 0.5))); };
    m.line = scaled(1);
    // 9 r rounded down to an odd number of pixels.
    m.markerHalf = std::max(1, truncToPixel(std::floor(4.5 * r)));
    m.wholeTick = scaled(7);
    m.halfTick = scaled(3);
    m.wholeTickWidth = scaled(2);
    m.halfTickWidth = scaled(1);
    m.labelBox = scaled(40);
    m.readoutBaseline = scaled(38);
    m.labelMargin = scaled(3);
    m.labelGap = scaled(editorAxisLabelGap);
    return m;
}

QFont fontAtRatio(QFont font, double r)
{
    if (r == 1.0)
        return font;
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, truncToPixel(std::floor(font.pixelSize() * r + 0.5))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * r);
    return font;
}

FillBoxes fillBoxes(const FrameInputs &in)
{
    FillBoxes fills;
    // A strip without columns has nothing to fill.
    if (in.columns() <= 0)
        return fills;
    const auto add = [&fills](FillBox box) { fills.box[fills.count++] = box; };
    add({FillBox::Strip, in.strip.top(), in.strip.bottom()});
    if (!in.hsv) {
        // One line per column, from the box's top row to its bottom row in either order.
        add(lineRows(FillBox::Red, in.boxes[0]));
        add(lineRows(FillBox::Green, in.boxes[1]));
        add(lineRows(FillBox::Blue, in.boxes[2]));
    } else {
        // One image per box, of the box's height; none for a box without rows.
        const FillBox::Kind kinds[3] = {FillBox::Hue, FillBox::Saturation, FillBox::Value};
        for (int c = 0; c < 3; ++c) {
            if (in.boxes[c].height() > 0)
                add({kinds[c], in.boxes[c].top(), in.boxes[c].bottom()});
        }
    }
    if (in.alpha)
        add(lineRows(FillBox::Alpha, in.boxes[3]));
    return fills;
}

void eraseUncovered(const Frame &frame, const FrameInputs &in, const FillBoxes &fills)
{
    const int w = frame.image.width();
    const int h = frame.image.height();
    const int n = in.columns();
    const FillRows rows(frame.image, in.strip.left(), n, frame.fullRowsFrom);

    // The rows that the fills cover from the strip's left column to its right one.
    std::vector<char> covered(std::size_t(h), 0);
    for (const FillBox &fill : fills) {
        for (int y = std::max(fill.first, 0); y <= std::min(fill.last, h - 1); ++y)
            covered[std::size_t(y)] = 1;
    }

    const int left = std::clamp(in.strip.left(), 0, w);
    const int right = std::clamp(in.strip.left() + n, left, w);
    for (int y = 0; y < h; ++y) {
        QRgb *line = rows.row(y);
        // White is 0xFFFFFFFF: every byte 0xFF. A covered row written across the whole width
        // gets its margins from its fill.
        if (covered[std::size_t(y)] && rows.wholeWidth(y))
            continue;
        if (covered[std::size_t(y)]) {
            std::memset(line, 0xFF, std::size_t(left) * sizeof(QRgb));
            std::memset(line + right, 0xFF, std::size_t(w - right) * sizeof(QRgb));
        } else {
            std::memset(line, 0xFF, std::size_t(w) * sizeof(QRgb));
        }
    }
}

const QImage *FrameRenderer::render(const FrameInputs &in)
{
    const std::size_t page = 4096;
    const auto offset
        = [this, page] { return int(reinterpret_cast<std::uintptr_t>(frame.constBits()) % page); };
    if (frame.size() != in.size || (in.targetPageOffset >= 0 && offset() != in.targetPageOffset)) {
        frame = QImage(); // release the old frame before the new one is made
        buffer.reset();
        const int w = in.size.width();
        const int h = in.size.height();
        const std::size_t stride = std::size_t(std::max(w, 0)) * sizeof(QRgb);
        // Rows of whole pixels, at most INT_MAX bytes each, as QImage takes them.
        if (w <= 0 || h <= 0 || stride > std::size_t(INT_MAX)
            || std::size_t(h) > (std::numeric_limits<std::size_t>::max() - page) / stride)
            return nullptr;
        buffer.reset(new (std::nothrow) uchar[stride * std::size_t(h) + page]);
        if (!buffer)
            return nullptr;
        const std::size_t at = reinterpret_cast<std::uintptr_t>(buffer.get()) % page;
        const std::size_t want = in.targetPageOffset >= 0 ? std::size_t(in.targetPageOffset) : 0;
        uchar *first = buffer.get() + (want + page - at) % page;
        frame = QImage(first, w, h, int(stride), QImage::Format_RGB32);
        if (frame.isNull())
            return nullptr;
    }

    draw(frame, in);
    return &frame;
}

void FrameRenderer::renderInto(QImage &image, const FrameInputs &in)
{
    // No frame is kept while the paint goes straight to its target.
    frame = QImage();
    buffer.reset();
    draw(image, in);
}

void FrameRenderer::draw(QImage &image, const FrameInputs &in)
{
    QPainter painter(&image);
    painter.setFont(in.font);
    const FrameMetrics &m = in.metrics;
    // Tick labels are clipped to their boxes, which hang from the strip's top; the exponent label
    // reaches below its baseline, the strip's bottom row, by the font's descent.
    const Frame target {
        image,
        std::max(in.strip.top() + m.labelBox,
                 in.strip.bottom() + painter.fontMetrics().descent() + m.labelMargin)};
    const FillBoxes fills = fillBoxes(in);
    eraseUncovered(target, in, fills);
    drawStripFrame(target, painter, in);
    const FillBox *fill = fills.begin();
    if (fill != fills.end() && fill->kind == FillBox::Strip) {
        if (in.alpha && in.checkerboard.cell > 0)
            drawCheckeredStrip(target, in, *fill++);
        else
            drawStrip(target, in, *fill++);
    }
    // The painter's line of the strip's last column would leave its pen to the axis.
    const int n = in.columns();
    const QPen textPen = n > 0 ? thinPen(QColor(in.pixels[std::size_t(n) - 1])) : painter.pen();
    const AxisTicks widgetAxis
        = in.readableAxis ? AxisTicks() : axisTicks(in.lower, in.upper, in.strip);
    const AxisTicks &axis = in.readableAxis
        ? readable.ticks(painter, in.lower, in.upper, in.strip, m.labelGap)
        : widgetAxis;
    drawAxis(target, painter, in, axis, labels, textPen);
    histogramVeil(in, veil);
    HueColumns hues;
    for (; fill != fills.end(); ++fill)
        drawBackground(target, in, fills, *fill, veil, hues);
    drawHistogram(target, in, fills, veil);
    drawReadout(painter, in, !axis.ticks.empty());
    drawCurves(target, painter, in);
    drawMarkers(target, in);
    painter.end();

    drawFocusParts(image, in, focusRing);
}

} // namespace Detail
} // namespace VorlaQtGui
