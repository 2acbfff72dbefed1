// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The editor's parts of a frame: the focus frame around the box the keys edit and the current
// node's highlight. Both are drawn with a painter in the widget's logical pixels, as a painter
// opened on the widget paints; the device's own pixels are reached through the inverse scale.

#include "renderer_p.h"

#include "pixelmaps_p.h"

#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace VorlaQtGui {
namespace Detail {

namespace {

// While set, the painter maps the frame's pixels one to one.
void mapDevicePixels(QPainter &painter, double ratio)
{
    if (ratio != 1.0)
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
}

} // namespace

void drawFocusParts(QImage &frame, const FrameInputs &in)
{
    if (!in.focusFrame.style && in.highlight.channel < 0)
        return;
    // The frame's pixels seen as an image of the widget's ratio.
    QImage pixels(frame.bits(), frame.width(), frame.height(), frame.bytesPerLine(),
                  frame.format());
    pixels.setDevicePixelRatio(in.ratio);
    QPainter painter(&pixels);
    drawFocusFrame(painter, in);
    drawNodeHighlight(painter, in);
}

void drawFocusFrame(QPainter &painter, const FrameInputs &in)
{
    const FocusFrame &focus = in.focusFrame;
    if (!focus.style)
        return;
    QRect box;
    if (focus.channel >= 0 && focus.channel < in.shownChannels()) {
        box = in.boxes[focus.channel];
    } else {
        for (int c = 0; c < in.shownChannels(); ++c)
            box |= in.boxes[c];
    }
    painter.setPen(focus.pen);
    painter.setBackground(focus.background);
    painter.setFont(focus.font);
    // The ring between the pixels of the frame's rectangle and those of the box, so that it meets
    // the box as the box is drawn at any ratio.
    mapDevicePixels(painter, in.ratio);
    const QRegion ring = QRegion(deviceRect(focus.option.rect, in.ratio)) - QRegion(box);
    painter.setClipRegion(ring);
    if (focus.ringColour.isValid()) {
        // Whole device pixels around the box, at least one a side.
        const int width = std::max(1, int(std::lround(focus.ringWidth * in.ratio)));
        const QRect outer = box.adjusted(-width, -width, width, width);
        painter.fillRect(outer, focus.ringColour);
    }
    painter.resetTransform();
    focus.style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus.option, &painter, focus.widget);
    painter.setClipping(false);
}

void drawNodeHighlight(QPainter &painter, const FrameInputs &in)
{
    const NodeHighlight &highlight = in.highlight;
    const int c = highlight.channel;
    if (c < 0 || c >= in.shownChannels() || highlight.node < 0
        || std::size_t(highlight.node) >= in.nodes[c].size())
        return;
    const Spline::Coord node = in.nodes[c][std::size_t(highlight.node)];
    const QPoint centre = markerPixel(node.x, node.y, in.strip, in.boxes[c]);
    const auto square = [&centre](int half) {
        return QRect(centre.x() - half, centre.y() - half, 2 * half + 1, 2 * half + 1);
    };
    const FrameMetrics &m = in.metrics;
    mapDevicePixels(painter, in.ratio);
    painter.fillRect(square(m.markerHalf + 2 * m.line), Qt::white);
    painter.fillRect(square(m.markerHalf + m.line), Qt::black);
    painter.fillRect(square(m.markerHalf), highlight.colour);
}

} // namespace Detail
} // namespace VorlaQtGui
