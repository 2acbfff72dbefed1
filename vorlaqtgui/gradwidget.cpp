// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "gradwidget.h"

#include "gradienttext.h"
#include "gradwidget_p.h"
#include "nodeediting_p.h"
#include "numbers_p.h"
#include "pixelmaps_p.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace VorlaQtGui::Detail;

// Sets up the gradient editor, keeps its layout and value range, turns its curves into text and
// paints it. The gradient, the alpha flag and the rectangles from calcRects() are shared state:
// the paint and the mouse code both read the rectangles, so a change of size, colour model or
// shown channels has to be followed by calcRects(). For a paint, the private half gathers the
// state into a FrameInputs, then the renderer either writes straight into the target image or
// returns a frame that is copied there. The public constructor only allocates the private half and
// delegates to the protected one, which takes ownership of it.
GradientWidget::GradientWidget(QWidget *parent, const char *name, const QString &gradientText,
                               double lower, double upper)
    : GradientWidget(*new GradientWidgetPrivate, parent, name, gradientText, lower, upper)
{ }

GradientWidget::GradientWidget(GradientWidgetPrivate &dd, QWidget *parent, const char *name,
                               const QString &gradientText, double lower, double upper)
    : QWidget(parent)
    , valueText(QLatin1String(""))
    , d_ptr(&dd)
{
    Q_UNUSED(name);
    // Must come before newRgb() and calcRects(): both go through d_ptr, whose methods reach the
    // widget by this pointer.
    d_ptr->q = this;
    // Every paint covers the whole widget with its frame, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    realMin = lower;
    realMax = upper == lower ? lower + 1.0 : upper;
    // The defaults go in before the text is read, because the text replaces only the channels it
    // has parts for. With a three-part text the alpha curve stays the single node (0.5, 1).
    newRgb();
    calcRects();
    update();
    setGradient(gradientText);
}

// Defined here rather than in the header because unique_ptr needs the complete
// GradientWidgetPrivate to delete it, and the header only declares that class.
GradientWidget::~GradientWidget() = default;

GradientWidgetPrivate::~GradientWidgetPrivate() = default;

void GradientWidget::calcRects()
{
    const int w = width();
    const int h = height();
    const int n = d_ptr->shownChannels();
    // QRect corners are inclusive, so the strip is w - 10 pixels wide and 70 high, whatever the
    // widget's height.
    gradRect = QRect(QPoint(5, 5), QPoint(w - 6, 74));
    for (QRect &r : channelRects)
        r = QRect(QPoint(5, 5), QPoint(w - 6, h - 6));
    if (!gradient.isHsv) {
        // The boxes share what lies below the strip equally, and each gives up 10 rows as a gap.
        // For h = 300 and three channels, step is 220 / 3 = 73: the first box covers rows 84 to
        // 146 and the next starts at 157.
        const int step = (h - 80) / n;
        for (int i = 0; i < n; ++i) {
            const int y1 = 84 + i * step;
            channelRects[i].setTop(y1);
            channelRects[i].setBottom(y1 + step - 11);
        }
    } else {
        // Channel 0 gets double height, so the space is divided into n + 1 units. For h = 300 and
        // n = 3, unit is 210 / 4 - 10 = 42: box 0 covers rows 84 to 167 and box 1 rows 177 to 218.
        // The fourth box is placed even while alpha is hidden and then starts at row 279;
        // selectChannel() leaves it out.
        const int unit = (h - 90) / (n + 1) - 10;
        int y1 = 84;
        for (int i = 0; i < 4; ++i) {
            const int rows = i == 0 ? 2 * unit : unit;
            channelRects[i].setTop(y1);
            channelRects[i].setBottom(y1 + rows - 1);
            y1 += rows + 9;
        }
    }
}

void GradientWidget::setBounds(double lower, double upper)
{
    // The comparison is with the stored bounds, which may have been widened: after setBounds(2, 2)
    // they are 2 and 3, so the same call again still repaints.
    if (realMin == lower && realMax == upper)
        return;
    realMin = lower;
    realMax = upper == lower ? lower + 1.0 : upper;
    update();
}

void GradientWidget::setHasAlpha(bool alpha)
{
    hasAlpha = alpha;
    // The number of boxes has just changed, so the layout must be redone before the repaint uses
    // it.
    calcRects();
    update();
}

void GradientWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No update() is needed, as Qt sends a paint event after a resize.
    calcRects();
}

QSize GradientWidget::sizeHint() const
{
    return QSize(400, 300);
}

QSize GradientWidget::minimumSizeHint() const
{
    return QSize(200, 200);
}

// The colour model is not in the text, and a hidden alpha curve is left out. Reading the text back
// therefore keeps the receiving widget's model and, without a fourth part, its alpha curve.
QString GradientWidget::getGradientString() const
{
    QStringList parts;
    for (int i = 0; i < d_ptr->shownChannels(); ++i)
        parts.append(gradient.channels[i].toString());
    return parts.join(QLatin1Char('#'));
}

void GradientWidget::setGradient(const QString &text)
{
    // The colour model and the channel count stay as they are, so the rectangles remain valid
    // without calcRects().
    VorlaQtGui::readGradientText(text).applyTo(gradient);
    d_ptr->gradientReplaced();
}

void GradientWidget::setGradient(const Gradient &newGradient)
{
    gradient = newGradient;
    d_ptr->gradientReplaced();
    // The new gradient may have the other colour model, which lays out the boxes differently.
    calcRects();
    update();
}

void GradientWidget::newRgb()
{
    gradient = Gradient(false);
    for (int c = 0; c < 3; ++c) {
        gradient.channels[c].nodes.push_back(Spline::Coord {0.0, 0.0});
        gradient.channels[c].nodes.push_back(Spline::Coord {1.0, 1.0});
    }
    gradient.channels[3].nodes.push_back(Spline::Coord {0.5, 1.0});
    d_ptr->gradientReplaced();
    calcRects();
    update();
}

void GradientWidget::newHsv()
{
    gradient = Gradient(true);
    gradient.channels[0].nodes.push_back(Spline::Coord {0.0, 0.0});
    gradient.channels[0].nodes.push_back(Spline::Coord {1.0, 1.0});
    gradient.channels[1].nodes.push_back(Spline::Coord {0.5, 1.0});
    gradient.channels[2].nodes.push_back(Spline::Coord {0.5, 0.5});
    gradient.channels[3].nodes.push_back(Spline::Coord {0.5, 1.0});
    d_ptr->gradientReplaced();
    calcRects();
    update();
}

void GradientWidget::invert()
{
    gradient.invert();
    d_ptr->gradientReplaced();
    update();
}

QString GradientWidget::getRGBnodes() const
{
    QString text;
    for (int i = 0; i < d_ptr->shownChannels(); ++i) {
        const std::vector<Spline::Coord> &nodes = gradient.channels[i].nodes;
        if (i > 0)
            text.append(QLatin1Char('#'));
        // Reserves a rough 16 characters per node plus room for the end pairs. The cap is applied
        // before the conversion so that the node estimate fits an int.
        text.reserve(text.size() + int(std::min<std::size_t>(nodes.size() * 16, 1u << 29)) + 32);
        bool first = true;
        const auto pair = [&text, &first](double x, double y) {
            if (!first)
                text.append(QLatin1Char(';'));
            first = false;
            appendCurveNumber(text, x);
            text.append(QLatin1Char(';'));
            appendCurveNumber(text, y);
        };
        // A single node stands for a level line, so its x is dropped: (0.5, 1) is written as the
        // pairs (0, 1) and (1, 1).
        if (nodes.size() == 1) {
            const double y = nodes.front().y;
            pair(0.0, y);
            pair(1.0, y);
        } else {
            // An empty curve samples as the level line 0 and gets both end nodes.
            const bool lead = nodes.empty() || nodes.front().x != 0.0;
            // A curve running from x = 0.2 to x = 0.8 gets a pair at both ends; one that already
            // has nodes at exactly 0 and 1 is written as it stands. The empty() test comes first
            // because front() and back() need a node.
            const bool trail = nodes.empty() || nodes.back().x != 1.0;
            double atStart = 0.0;
            double atEnd = 0.0;
            if (lead || trail)
                endValues(gradient.channels[i], atStart, atEnd);
            if (lead)
                pair(0.0, atStart);
            for (const Spline::Coord &c : nodes)
                pair(c.x, c.y);
            if (trail)
                pair(1.0, atEnd);
        }
    }
    return text;
}

const Gradient &GradientWidget::currentGradient() const
{
    return gradient;
}

bool GradientWidget::alphaShown() const
{
    return hasAlpha;
}

double GradientWidget::lowerBound() const
{
    return realMin;
}

double GradientWidget::upperBound() const
{
    return realMax;
}

int GradientWidget::realValToWidgetX(double value) const
{
    return valueToStripX(value, realMin, realMax, gradRect);
}

void GradientWidget::paintEvent(QPaintEvent *event)
{
    d_ptr->paint(event);
}

void GradientWidgetPrivate::paint(const QPaintEvent *event)
{
    if (q->width() <= 0 || q->height() <= 0)
        return;
    QPainter painter(q);
    VorlaQtGui::Detail::FrameInputs inputs;
    captureFrameInputs(inputs, VorlaQtGui::Detail::paintRatio(painter, *q));
    // Runs after the capture, so what is added here reaches both the direct and the copied
    // drawing.
    addFrameInputs(inputs);
    // Where the frame would be copied one to one over the whole widget, it is drawn there.
    const bool whole = !event || QRegion(q->rect()).subtracted(event->region()).isEmpty();
    QImage direct
        = whole ? VorlaQtGui::Detail::directTarget(painter, inputs.size, inputs.ratio) : QImage();
    if (!direct.isNull()) {
        renderer.renderInto(direct, inputs);
        return;
    }
    inputs.targetPageOffset = VorlaQtGui::Detail::targetPageOffset(painter);
    const QImage *frame = renderer.render(inputs);
    if (!frame) {
        // No memory for a frame: show the window colour rather than whatever lies beneath.
        painter.fillRect(q->rect(), q->palette().window());
        return;
    }
    // The frame holds the device's pixels: drawn one to one, without the painter's scaling.
    if (inputs.ratio != 1.0)
        painter.setWorldTransform(QTransform::fromScale(1 / inputs.ratio, 1 / inputs.ratio), true);
    // With a ratio of 2, the factor 1 / 2 set above cancels the painter's own scale of 2, and one
    // frame pixel falls on one device pixel.
    painter.drawImage(0, 0, *frame);
}

void GradientWidgetPrivate::addFrameInputs(VorlaQtGui::Detail::FrameInputs &) { }

// Returns a view of the part of the target image that the widget covers, or a null image when
// writing there directly could differ from painting the frame with the painter. The caller then
// takes the copying path.
QImage VorlaQtGui::Detail::directTarget(QPainter &painter, QSize size, double ratio)
{
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    // The device type is tested before the cast to QImage below. Clipping, opacity and composition
    // modes are applied by the painter, which direct writes bypass, so any of them rules the view
    // out.
    if (!device || device->devType() != QInternal::Image || painter.hasClipping()
        || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return QImage();
    const QImage *image = static_cast<const QImage *>(device);
    // Formats whose pixels are the frame's own: opaque 0xFFRRGGBB, premultiplied or not.
    if (image->format() != QImage::Format_RGB32
        && image->format() != QImage::Format_ARGB32_Premultiplied)
        return QImage();
    // The copy maps the frame's pixels one to one onto whole device pixels.
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio
        || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return QImage();
    const QRect area(QPoint(int(t.dx()), int(t.dy())), size);
    // The view addresses raw memory, so an area reaching past the image would lead to writes
    // outside its buffer.
    if (!image->rect().contains(area))
        return QImage();
    // Every pixel of the area is painted now (no clip leaves part of it to what lies there).
    const QRegion clip = engine->systemClip();
    if (!clip.isEmpty() && !QRegion(area).subtracted(clip).isEmpty())
        return QImage();
    // The painter on the image has detached it: its pixels are the ones this paint writes.
    uchar *first = const_cast<uchar *>(image->constBits())
        + std::size_t(area.top()) * std::size_t(image->bytesPerLine())
        + std::size_t(area.left()) * 4;
    // The view keeps the whole image's bytes per line, so each row steps over the pixels beside
    // the area. For an origin of (10, 20) and 1600 bytes per line it starts 20 * 1600 + 10 * 4 =
    // 32040 bytes in. It does not own the pixels and must not outlive the device.
    return QImage(first, area.width(), area.height(), image->bytesPerLine(), QImage::Format_RGB32);
}

// Gives the address of the pixel under the widget's origin modulo 4096, or -1 when the target is
// not an image with 32 bits per pixel.
int VorlaQtGui::Detail::targetPageOffset(QPainter &painter)
{
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return -1;
    const QImage *image = static_cast<const QImage *>(device);
    if (image->depth() != 32 || image->isNull())
        return -1;
    // The device pixel that the widget's origin lands on.
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    const qint64 x = qint64(std::floor(origin.x() + 0.5));
    const qint64 y = qint64(std::floor(origin.y() + 0.5));
    const qint64 address = qint64(reinterpret_cast<quintptr>(image->constBits()) % 4096)
        + y * image->bytesPerLine() + x * 4;
    // In C++ the remainder of a negative number is negative or zero, and an origin left of or
    // above the image can make the address negative. Adding 4096 and reducing again brings it into
    // 0 to 4095: -100 becomes 3996.
    return int(((address % 4096) + 4096) % 4096);
}

double VorlaQtGui::Detail::paintRatio(QPainter &painter, const QWidget &widget)
{
    const QPaintDevice *target
        = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    // The device actually painted on decides, since a widget rendered into an image may meet
    // another ratio than its own screen's.
    const double ratio = target ? target->devicePixelRatioF() : widget.devicePixelRatioF();
    // Callers divide by the ratio, so zero, a negative value or NaN falls back to 1.
    return ratio > 0 ? ratio : 1.0;
}

void GradientWidgetPrivate::captureFrameInputs(VorlaQtGui::Detail::FrameInputs &in,
                                               double ratio) const
{
    in.ratio = ratio;
    in.metrics = VorlaQtGui::Detail::FrameMetrics::atRatio(ratio);
    in.size = QSize(deviceEdge(q->width(), ratio), deviceEdge(q->height(), ratio));
    in.strip = deviceRect(q->gradRect, ratio);
    for (int c = 0; c < 4; ++c) {
        in.boxes[c] = deviceRect(q->channelRects[c], ratio);
        in.nodes[c] = q->gradient.channels[c].nodes;
    }
    in.hsv = q->gradient.isHsv;
    in.alpha = q->hasAlpha;
    // A widget 10 pixels wide or narrower has no strip column: nothing is rasterised, and the
    // steps that draw per column draw nothing. The strip is sampled at its width on the device.
    const int n = std::max(in.strip.width(), 0);
    in.pixels.assign(std::size_t(n), 0u);
    // One value per shown channel and column: three channels over 390 columns take 1170. Both
    // buffers must have their size before fillGradient() receives their bare pointers.
    in.samples.assign(std::size_t(shownChannels()) * std::size_t(n), 0.0);
    q->gradient.fillGradient(in.pixels.data(), n, in.samples.data(), q->hasAlpha);
    in.lower = q->realMin;
    in.upper = q->realMax;
    // Both tests matter: endDrag() empties the text but leaves the position, and a position of (0,
    // 0), the initial value, counts as unset.
    in.readoutShown = !q->valueText.isEmpty() && !q->dragNodePos.isNull();
    in.dragMarker
        = QPoint(deviceEdge(q->dragNodePos.x(), ratio), deviceEdge(q->dragNodePos.y(), ratio));
    in.readout = q->valueText;
    in.shade = q->palette().dark();
    in.light = q->palette().light();
    in.font = VorlaQtGui::Detail::fontAtRatio(q->font(), ratio);
}
