// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The editor's parts of a frame: the focus frame around the box the keys edit and the current
// node's highlight. Both are drawn with a painter in the widget's logical pixels, as a painter
// opened on the widget paints; the device's own pixels are reached through the inverse scale.

#include "renderer_p.h"

#include "pixelmaps_p.h"
#include "rowkernels_p.h"

#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace VorlaQtGui {
namespace Detail {

namespace {

// While set, the painter maps the frame's pixels one to one.
void mapDevicePixels(QPainter &painter, double ratio)
{
    if (ratio != 1.0)
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
}

// The box the focus frame surrounds, in the frame's pixels.
QRect framedBox(const FrameInputs &in)
{
    const FocusFrame &focus = in.focusFrame;
    if (focus.channel >= 0 && focus.channel < in.shownChannels())
        return in.boxes[focus.channel];
    QRect box;
    for (int c = 0; c < in.shownChannels(); ++c)
        box |= in.boxes[c];
    return box;
}

// The rows of part of frame (bits and stride, taken once per paint) and of image, a copy of that
// part, each pair handed to visit(frame row, image row, bytes) until it returns false; false then.
// The ring's sides are a few pixels wide: for them the row's size is a constant, so that the
// compiler compares and copies the few words in place of a call of memcmp or memcpy per row.
template<typename Visit>
bool eachRow(uchar *bits, std::size_t stride, const QRect &part, const QImage &image, Visit visit)
{
    const auto rows = [&](auto bytes) {
        uchar *at = bits + std::size_t(part.top()) * stride + std::size_t(part.left()) * 4;
        const uchar *kept = image.constBits();
        const std::size_t keptStride = std::size_t(image.bytesPerLine());
        for (int y = 0; y < part.height(); ++y, at += stride, kept += keptStride) {
            if (!visit(at, kept, std::size_t(bytes)))
                return false;
        }
        return true;
    };
    switch (part.width()) {
    case 1:
        return rows(std::integral_constant<std::size_t, 4>());
    case 2:
        return rows(std::integral_constant<std::size_t, 8>());
    case 3:
        return rows(std::integral_constant<std::size_t, 12>());
    case 4:
        return rows(std::integral_constant<std::size_t, 16>());
    case 6:
        return rows(std::integral_constant<std::size_t, 24>());
    case 8:
        return rows(std::integral_constant<std::size_t, 32>());
    default:
        return rows(std::size_t(part.width()) * 4);
    }
}

// Whether part of frame holds the pixels of image, a copy of that part.
bool holds(const uchar *bits, std::size_t stride, const QRect &part, const QImage &image)
{
    return eachRow(const_cast<uchar *>(bits), stride, part, image,
                   [](const uchar *at, const uchar *kept, std::size_t bytes) {
                       return std::memcmp(at, kept, bytes) == 0;
                   });
}

// Wider rows go through the row copy of the fills (the C library's copy of a few kilobytes runs
// several times slower on some processors when the destination lies a little past the source
// modulo a page, and the kept images lie anywhere).
void put(uchar *bits, std::size_t stride, const QRect &part, const QImage &image)
{
    const auto copyRow = rowKernels().copyRow;
    eachRow(bits, stride, part, image, [copyRow](uchar *at, const uchar *kept, std::size_t bytes) {
        if (bytes > 32)
            copyRow(reinterpret_cast<QRgb *>(at), reinterpret_cast<const QRgb *>(kept),
                    int(bytes / 4));
        else
            std::memcpy(at, kept, bytes);
        return true;
    });
}

// Copies the kept focus frame into frame when it was drawn from the same inputs over the same
// pixels.
bool restoreFocusFrame(QImage &frame, const FrameInputs &in, const FocusRing &kept)
{
    if (!kept.drawsAs(in.focusFrame, in.ratio, frame.format(), framedBox(in)))
        return false;
    const uchar *pixels = frame.constBits();
    const std::size_t stride = std::size_t(frame.bytesPerLine());
    for (std::size_t i = 0; i < kept.parts.size(); ++i) {
        if (!holds(pixels, stride, kept.parts[i], kept.under[i]))
            return false;
    }
    uchar *bits = frame.bits();
    for (std::size_t i = 0; i < kept.parts.size(); ++i)
        put(bits, stride, kept.parts[i], kept.drawn[i]);
    return true;
}

// The inputs of the focus frame about to be drawn into frame, and the pixels under its ring.
void keepInputs(FocusRing &kept, const QImage &frame, const FrameInputs &in)
{
    const FocusFrame &focus = in.focusFrame;
    kept.style = nullptr; // nothing kept until the ring is whole
    kept.parts.clear();
    kept.under.clear();
    kept.drawn.clear();
    if (frame.depth() != 32)
        return;
    kept.box = framedBox(in);
    const QRegion ring = (QRegion(deviceRect(focus.option.rect, in.ratio)) - QRegion(kept.box))
                             .intersected(frame.rect());
    for (const QRect &part : ring) {
        kept.parts.push_back(part);
        kept.under.push_back(frame.copy(part));
        if (kept.under.back().isNull())
            return;
    }
    kept.widget = focus.widget;
    kept.rect = focus.option.rect;
    kept.state = focus.option.state;
    kept.direction = focus.option.direction;
    kept.palette = focus.option.palette;
    kept.backgroundColor = focus.option.backgroundColor;
    kept.ringColour = focus.ringColour;
    kept.ringWidth = focus.ringWidth;
    kept.pen = focus.pen;
    kept.background = focus.background;
    kept.font = focus.font;
    kept.ratio = in.ratio;
    kept.format = frame.format();
}

// The ring's pixels as the style drew them into frame.
void keepDrawn(FocusRing &kept, const QImage &frame, const FrameInputs &in)
{
    if (kept.parts.size() != kept.under.size() || kept.parts.empty())
        return;
    for (const QRect &part : kept.parts) {
        kept.drawn.push_back(frame.copy(part));
        if (kept.drawn.back().isNull()) {
            kept.drawn.clear();
            return;
        }
    }
    kept.style = in.focusFrame.style;
}

} // namespace

bool FocusRing::drawsAs(const FocusFrame &focus, double frameRatio, QImage::Format frameFormat,
                        const QRect &framedBox) const
{
    return style && style == focus.style && widget == focus.widget && rect == focus.option.rect
        && state == focus.option.state && direction == focus.option.direction && ratio == frameRatio
        && format == frameFormat && box == framedBox
        && backgroundColor == focus.option.backgroundColor && ringColour == focus.ringColour
        && ringWidth == focus.ringWidth && pen == focus.pen && background == focus.background
        && font == focus.font && palette == focus.option.palette;
}

void drawFocusParts(QImage &frame, const FrameInputs &in, FocusRing &kept)
{
    const bool focusFrame = in.focusFrame.style != nullptr;
    const bool highlight = in.highlight.channel >= 0;
    if (!focusFrame && !highlight)
        return;
    // The style's drawing is costly and depends only on its inputs and the pixels under it.
    const bool restored = focusFrame && restoreFocusFrame(frame, in, kept);
    if ((restored || !focusFrame) && fillNodeHighlight(frame, in))
        return;
    // The frame's pixels seen as an image of the widget's ratio.
    QImage pixels(frame.bits(), frame.width(), frame.height(), frame.bytesPerLine(),
                  frame.format());
    pixels.setDevicePixelRatio(in.ratio);
    QPainter painter(&pixels);
    if (focusFrame && !restored) {
        keepInputs(kept, frame, in);
        drawFocusFrame(painter, in);
        keepDrawn(kept, frame, in);
    }
    drawNodeHighlight(painter, in);
}

void drawFocusFrame(QPainter &painter, const FrameInputs &in)
{
    const FocusFrame &focus = in.focusFrame;
    if (!focus.style)
        return;
    const QRect box = framedBox(in);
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

namespace {

// The highlight's squares from the outside in, in the frame's pixels; false when there is none.
bool highlightSquares(const FrameInputs &in, QRect squares[3])
{
    const NodeHighlight &highlight = in.highlight;
    const int c = highlight.channel;
    if (c < 0 || c >= in.shownChannels() || highlight.node < 0
        || std::size_t(highlight.node) >= in.nodes[c].size())
        return false;
    const Spline::Coord node = in.nodes[c][std::size_t(highlight.node)];
    const QPoint centre = markerPixel(node.x, node.y, in.strip, in.boxes[c]);
    const auto square = [&centre](int half) {
        return QRect(centre.x() - half, centre.y() - half, 2 * half + 1, 2 * half + 1);
    };
    const FrameMetrics &m = in.metrics;
    squares[0] = square(m.markerHalf + 2 * m.line);
    squares[1] = square(m.markerHalf + m.line);
    squares[2] = square(m.markerHalf);
    return true;
}

} // namespace

bool fillNodeHighlight(QImage &frame, const FrameInputs &in)
{
    QRect squares[3];
    if (!highlightSquares(in, squares))
        return true; // nothing to draw
    // Opaque colours are written as the painter writes them; others are the painter's to blend.
    if (frame.depth() != 32 || in.highlight.colour.alpha() != 255)
        return false;
    const QRgb colours[3] = {0xFFFFFFFFu, 0xFF000000u, in.highlight.colour.rgba()};
    uchar *bits = frame.bits();
    const std::size_t stride = std::size_t(frame.bytesPerLine());
    for (int k = 0; k < 3; ++k) {
        const QRect r = squares[k] & frame.rect();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(bits + std::size_t(y) * stride);
            std::fill(row + r.left(), row + r.right() + 1, colours[k]);
        }
    }
    return true;
}

void drawNodeHighlight(QPainter &painter, const FrameInputs &in)
{
    QRect squares[3];
    if (!highlightSquares(in, squares))
        return;
    mapDevicePixels(painter, in.ratio);
    painter.fillRect(squares[0], Qt::white);
    painter.fillRect(squares[1], Qt::black);
    painter.fillRect(squares[2], in.highlight.colour);
}

} // namespace Detail
} // namespace VorlaQtGui
