// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The value axis above the strip: the ticks computed from the range, a tick every half unit of
// the axis's power of ten, a label under each, and the exponent label at the strip's bottom left.

#include "renderer_p.h"

#include "numbers_p.h"
#include "pixelmaps_p.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace VorlaQtGui {
namespace Detail {

namespace {

// Lays out the ticks and labels of the value axis and paints them into a frame. axisTicks and
// readableAxisTicks turn a range and a strip into AxisTicks, the first on half units of a power of
// ten, the second on round steps chosen by label width, and ReadableAxis keeps the last readable
// result. drawAxis paints either kind, drawing lines with the painter and labels through
// TickLabels. TickLabels keeps pixels of labels already drawn and copies them straight into the
// image where that matches what the painter would give. TickLabels::begin has to run before its
// other methods, since it decides whether copying is allowed and drops outdated entries.
QPen tickPen(int width)
{
    return QPen(QBrush(Qt::black, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap,
                Qt::BevelJoin);
}

// A step k 10^p of the readable axis.
struct Step
{
    int k; // 1, 2 or 5
    int power;
    double value() const { return k * std::pow(10.0, power); }
    // Runs through 1, 2, 5 and on to the next power: 0.01, 0.02, 0.05, 0.1.
    Step next() const
    {
        return k == 1 ? Step {2, power} : k == 2 ? Step {5, power} : Step {1, power + 1};
    }
};

// Drops the trailing zeros of a number's decimals down to keep decimals, and the point with the
// last of them.
void dropZeros(QString &text, int keep)
{
    // With keep 1, "2.500" becomes "2.5"; with keep 0, "3.00" becomes "3". Text without a point
    // returns untouched, so the zeros of "100" stay.
    const int point = int(text.indexOf(QLatin1Char('.')));
    if (point < 0)
        return;
    int end = int(text.size());
    while (end - point - 1 > keep && text[end - 1] == QLatin1Char('0'))
        --end;
    if (end - point - 1 == 0)
        end = point;
    text.truncate(end);
}

// A value of the readable axis, for a step of 10^power, with up to extra decimals more where the
// value needs them.
QString readableLabel(double v, int power, int extra)
{
    v += 0.0; // no negative zero
    if (!std::isfinite(v))
        return QString::number(v);
    if (power > -5 && power < 6) {
        // At power -2 with extra 2, 0.5 is written "0.5000" and trimmed to "0.50", while 0.125
        // keeps its third decimal. Labels of one step so share their number of decimals.
        const int decimals = std::max(0, -power);
        QString text = QString::number(v, 'f', decimals + extra);
        dropZeros(text, decimals);
        // A value that rounds to zero is written without its sign.
        if (text.startsWith(QLatin1Char('-'))
            && std::none_of(text.cbegin(), text.cend(),
                            [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }))
            text.remove(0, 1);
        return text;
    }
    // Zero has to leave here, as its logarithm below is infinite and has no int value.
    if (v == 0)
        return QStringLiteral("0");
    // The digits after the point reach down to the step's power: 12000000 at power 6 has e = 7, so
    // one decimal gives "1.2e+07". Going through toInt then drops the plus sign and the leading
    // zero, leaving "1.2e7".
    const int e = int(std::floor(std::log10(std::fabs(v))));
    const QString text = QString::number(v, 'e', std::max(0, e - power) + extra);
    const int at = int(text.indexOf(QLatin1Char('e')));
    QString mantissa = text.left(at);
    dropZeros(mantissa, 0);
    return mantissa + QLatin1Char('e') + QString::number(text.mid(at + 1).toInt());
}

} // namespace

void TickLabels::begin(QPainter &painter, const QImage &frame, double frameRatio)
{
    // Copied pixels equal painted ones only if the painter would neither clip, move nor blend
    // them, and put() writes whole QRgb values, hence the depth of 32. This is worked out on each
    // call, before the early return, because it is not part of the compared state.
    plain = frame.depth() == 32 && !painter.hasClipping() && painter.worldTransform().isIdentity()
        && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    const int paintHints = int(painter.renderHints());
    // All that shapes a label but is not in a stamp's own key. The frame size counts too, since
    // stamp() cuts its area at the frame's edges. Anything added here must also be stored below.
    if (valid && painter.font() == font && painter.layoutDirection() == direction
        && paintHints == hints && frameRatio == ratio && frame.format() == format
        && frame.dotsPerMeterX() == dotsX && frame.dotsPerMeterY() == dotsY && frame.size() == size
        && frame.devicePixelRatio() == deviceRatio)
        return;
    valid = true;
    font = painter.font();
    direction = painter.layoutDirection();
    hints = paintHints;
    ratio = frameRatio;
    format = frame.format();
    dotsX = frame.dotsPerMeterX();
    dotsY = frame.dotsPerMeterY();
    size = frame.size();
    deviceRatio = frame.devicePixelRatio();
    measured.clear();
    stamps.clear();
}

// Keeps each rectangle relative to the box's top left corner, so one measurement serves a label
// wherever its box lies. The label alone is the key, so between two clearings the boxes passed
// must all have the same size, as those of drawAxis do.
QRect TickLabels::measure(QPainter &painter, const QRect &box, const QString &label)
{
    // An axis has a few dozen labels at most.
    if (measured.size() > 64)
        measured.clear();
    const QPoint at = box.topLeft();
    for (const Measured &known : measured) {
        if (known.label == label)
            return known.rect.translated(at);
    }
    const QRect rect = painter.boundingRect(box, Qt::AlignHCenter | Qt::AlignTop, label);
    measured.push_back({label, rect.translated(-at)});
    return rect;
}

void TickLabels::draw(QPainter &painter, QImage &frame, const QRect &box, int flags,
                      const QString &label)
{
    if (!plain) {
        painter.drawText(box, flags, label);
        return;
    }
    // The reference points into stamps and holds only until the next call of stamp(), which may
    // clear or extend the list.
    const Stamp &known = stamp(painter, frame, box, flags, box.topLeft(), label);
    if (known.exact)
        put(frame, known, box.topLeft());
    else
        painter.drawText(box, flags, label);
}

void TickLabels::draw(QPainter &painter, QImage &frame, const QPoint &baseline,
                      const QString &label)
{
    if (!plain) {
        painter.drawText(baseline, label);
        return;
    }
    // Flags of -1 and an empty rectangle mark a baseline text in the key; stamp() tells the two
    // kinds apart by the sign of flags.
    const Stamp &known = stamp(painter, frame, QRect(), -1, baseline, label);
    if (known.exact)
        put(frame, known, baseline);
    else
        painter.drawText(baseline, label);
}

// Finds or makes the pixels of a label at one place. A new label is drawn on a black and on a
// white ground: pixels that come out alike on both do not depend on what lies below and can be
// copied later. The entry joins the list before the attempt, so a label that fails is found again
// without exact set and goes to the painter with no second trial.
const TickLabels::Stamp &TickLabels::stamp(QPainter &painter, const QImage &frame, const QRect &box,
                                           int flags, const QPoint &anchor, const QString &label)
{
    for (const Stamp &known : stamps) {
        if (known.flags == flags && known.box == box && known.anchor == anchor
            && known.label == label && known.mode == painter.backgroundMode()
            && known.pen == painter.pen() && known.background == painter.background())
            return known;
    }
    // A few labels per axis, two pens and two backgrounds.
    if (stamps.size() > 128)
        stamps.clear();
    stamps.emplace_back();
    Stamp &made = stamps.back();
    made.label = label;
    made.flags = flags;
    made.box = box;
    made.anchor = anchor;
    made.pen = painter.pen();
    made.mode = painter.backgroundMode();
    made.background = painter.background();

    // Room for whatever the drawing reaches, with a margin that it must leave untouched.
    const QFontMetrics metrics = painter.fontMetrics();
    const int margin = metrics.height() + 2;
    // A baseline text has no box, so its reach comes from the font metrics. With TextDontClip the
    // text may leave its box, so its bounding rectangle is joined in; otherwise the box bounds it.
    QRect reach;
    if (flags < 0)
        reach = QRect(anchor.x(), anchor.y() - metrics.ascent(), metrics.horizontalAdvance(label),
                      metrics.ascent() + metrics.descent() + 1);
    else if (flags & Qt::TextDontClip)
        reach = box | painter.boundingRect(box, flags, label);
    else
        reach = box;
    const QRect area = reach.adjusted(-margin, -margin, margin, margin) & frame.rect();
    if (area.isEmpty() || area.width() > 4096 || area.height() > 4096)
        return made; // not kept: drawn by the painter
    // The sides of the area inside the frame, which the drawing must not reach.
    const bool openTop = area.top() > 0;
    const bool openBottom = area.bottom() < frame.height() - 1;
    const bool openLeft = area.left() > 0;
    const bool openRight = area.right() < frame.width() - 1;
    const QRgb grounds[2] = {0xFF000000u, 0xFFFFFFFFu};
    QImage drawn[2];
    for (int k = 0; k < 2; ++k) {
        drawn[k] = QImage(area.size(), frame.format());
        if (drawn[k].isNull())
            return made;
        drawn[k].fill(grounds[k]);
        // Resolution is set before the painter opens, since the size of a font given in points
        // depends on it. The settings copied below must cover whatever affects the text, or the
        // stamp would differ from direct painting.
        drawn[k].setDotsPerMeterX(frame.dotsPerMeterX());
        drawn[k].setDotsPerMeterY(frame.dotsPerMeterY());
        drawn[k].setDevicePixelRatio(frame.devicePixelRatio());
        QPainter scratch(&drawn[k]);
        scratch.setFont(painter.font());
        scratch.setLayoutDirection(painter.layoutDirection());
        scratch.setRenderHints(painter.renderHints());
        scratch.setPen(painter.pen());
        scratch.setBackground(painter.background());
        scratch.setBackgroundMode(painter.backgroundMode());
        if (flags < 0)
            scratch.drawText(anchor - area.topLeft(), label);
        else
            scratch.drawText(box.translated(-area.topLeft()), flags, label);
    }
    // Makes the runs relative to the anchor, which is what put() adds back.
    const QPoint offset = area.topLeft() - anchor;
    for (int y = 0; y < area.height(); ++y) {
        const QRgb *over0 = reinterpret_cast<const QRgb *>(drawn[0].constScanLine(y));
        const QRgb *over1 = reinterpret_cast<const QRgb *>(drawn[1].constScanLine(y));
        const bool edgeRow = (openTop && y == 0) || (openBottom && y == area.height() - 1);
        for (int x = 0; x < area.width();) {
            // Both grounds are needed to see that a pixel is untouched: black text leaves the
            // black ground looking unchanged and shows only on the white one.
            if (over0[x] == grounds[0] && over1[x] == grounds[1]) {
                ++x;
                continue;
            }
            // Touched: it must not reach the margin's edge, nor depend on what lies under it.
            if (edgeRow || (openLeft && x == 0) || (openRight && x == area.width() - 1)
                || over0[x] != over1[x]) {
                // A smooth glyph edge on a transparent background mixes with its ground and ends
                // here; over an opaque background it is the same on both grounds. Runs gathered so
                // far are dropped, so no partial label remains.
                made.runs.clear();
                made.pixels.clear();
                return made;
            }
            const int start = x;
            const std::size_t at = made.pixels.size();
            // Stops one column short of an open right side, so that the outer loop judges that
            // column: in an area 40 wide, column 39 is either untouched or rejects the stamp. A
            // pixel differing between the grounds also ends the run and is rejected there.
            while (x < area.width() - (openRight ? 1 : 0) && over0[x] == over1[x]
                   && !(over0[x] == grounds[0] && over1[x] == grounds[1]))
                made.pixels.push_back(over0[x++]);
            made.runs.push_back({y + offset.y(), start + offset.x(), x - start, at});
        }
    }
    // Set only once every row has passed.
    made.exact = true;
    return made;
}

// Writes past the painter, so each run is cut to the frame here.
void TickLabels::put(QImage &frame, const Stamp &stamp, const QPoint &anchor)
{
    const int w = frame.width();
    const int h = frame.height();
    uchar *bits = frame.bits();
    const std::size_t stride = std::size_t(frame.bytesPerLine());
    for (const Run &run : stamp.runs) {
        const int y = anchor.y() + run.dy;
        if (y < 0 || y >= h)
            continue;
        // With the anchor at 3, dx -5 and length 10, the run would cover columns -2 to 7; from
        // becomes 0 and the copy starts 2 pixels into the run.
        const int from = std::max(anchor.x() + run.dx, 0);
        const int to = std::min(anchor.x() + run.dx + run.length, w);
        if (from >= to)
            continue;
        std::memcpy(reinterpret_cast<QRgb *>(bits + std::size_t(y) * stride) + from,
                    stamp.pixels.data() + run.at + (from - anchor.x() - run.dx),
                    std::size_t(to - from) * sizeof(QRgb));
    }
}

// For 0 to 250 the exponent is 2 and the unit 100, giving ticks 0.0, 0.5, 1.0, 1.5 and 2.0 under
// the label x1e2; 2.5 falls on the right column and ends the loop. Equal bounds give no ticks, as
// valueToStripX then returns the right column at once.
AxisTicks axisTicks(double lower, double upper, const QRect &strip)
{
    AxisTicks axis;
    const double e = axisExponent(lower, upper);
    // Filled in before the test for finite values, so a range without usable ticks still carries
    // this label.
    if (e != 0)
        axis.exponentLabel = exponentLabel(e);
    const double unit = std::pow(10.0, e);
    // Rounding down can put the first tick left of the strip. Such a tick stays as long as its
    // column is not negative, since the loop tests against column 0 and not the strip's left.
    const double first = std::floor(lower / unit);
    // A mantissa that is not finite would never pass the last tick.
    if (!std::isfinite(e) || !std::isfinite(first))
        return axis;
    const int right = strip.right();
    for (double t = first;; t += 0.5) {
        const int x = valueToStripX(unit * t, lower, upper, strip);
        if (x >= right || t > 11)
            break;
        if (x >= 0)
            axis.ticks.push_back({x, std::floor(t) == t, tickLabel(t)});
    }
    return axis;
}

// Labels both bounds and, between them, the multiples of the finest 1-2-5 step whose labels fit.
// For 0 to 100 over 101 columns, with digits 6 wide and a gap of 4, step 10 leaves labels 12 wide
// only 10 columns apart and fails; step 20 leaves 8 free columns and gives 20, 40, 60 and 80.
// Lower may exceed upper, which mirrors the axis.
AxisTicks readableAxisTicks(double lower, double upper, const QRect &strip, const LabelWidth &width,
                            int gap)
{
    AxisTicks axis;
    const int left = strip.left();
    const int right = strip.right();
    if (right < left)
        return axis;
    const double lo = std::min(lower, upper);
    const double hi = std::max(lower, upper);
    const double span = hi - lo;
    const bool finite = std::isfinite(lo) && std::isfinite(hi) && std::isfinite(span) && span > 0;

    // The finest step whose inside labels keep the gap between neighbours.
    std::vector<AxisTick> inside;
    int power = 0;
    if (finite)
        power = int(std::floor(std::log10(span)));
    else if (std::isfinite(lo) && std::isfinite(hi))
        power = int(std::floor(std::log10(std::max(std::fabs(lo), std::fabs(hi)))));
    if (finite) {
        const double columns = right - left;
        // A label is at least one digit wide.
        const double least = width(QStringLiteral("0")) + gap;
        // No step below a tenth of the span is accepted, so starting three powers under the span's
        // misses none.
        for (Step step {1, power - 3};; step = step.next()) {
            const double s = step.value();
            if (s > span)
                break;
            // At most ten steps over the range, however wide the strip.
            if (s < std::numeric_limits<double>::min() || s * 10 < span
                || s / span * columns < least)
                continue;
            std::vector<AxisTick> ticks;
            // At most one tick per least columns, and the two at the ends.
            const double j0 = std::ceil(lo / s);
            const long long most = (long long)(columns / least) + 2;
            // Each value is computed from its index, so rounding errors do not add up. The bound
            // on i also ends the loop where j0 is so large that adding i no longer changes it.
            for (long long i = 0; i <= most; ++i) {
                const double v = (j0 + double(i)) * s;
                // The bounds themselves are left out, as they get their own labels below.
                if (v >= hi)
                    break;
                if (v <= lo)
                    continue;
                AxisTick tick {valueToStripX(v, lower, upper, strip), true,
                               readableLabel(v, step.power, 0)};
                tick.labelWidth = width(tick.label);
                tick.labelLeft = tick.x - tick.labelWidth / 2;
                ticks.push_back(tick);
            }
            // With lower above upper, growing values run from right to left, and the gap test
            // needs neighbours in column order.
            std::sort(ticks.begin(), ticks.end(),
                      [](const AxisTick &a, const AxisTick &b) { return a.x < b.x; });
            // Stays true for no tick or a single one, so a step that coarse is accepted as well.
            bool apart = true;
            for (std::size_t i = 1; i < ticks.size() && apart; ++i)
                apart = ticks[i].labelLeft - (ticks[i - 1].labelLeft + ticks[i - 1].labelWidth)
                    >= gap;
            if (apart) {
                inside = std::move(ticks);
                // The end labels follow the chosen step's decimals, with up to two more where a
                // bound is not a multiple of it.
                power = step.power;
                break;
            }
        }
    }

    // The ends, and the inside labels that keep the gap to them.
    AxisTick first {left, true, readableLabel(lower, power, 2)};
    first.labelWidth = width(first.label);
    first.labelLeft = left;
    AxisTick last {right, true, readableLabel(upper, power, 2)};
    last.labelWidth = width(last.label);
    // Ends the label on the right column: with right 199 and width 20 it covers 180 to 199.
    last.labelLeft = right + 1 - last.labelWidth;
    axis.ticks.push_back(first);
    const int from = first.labelLeft + first.labelWidth + gap;
    const int to = last.labelLeft - gap;
    if (from > to + gap)
        return axis; // no room for the upper bound's label
    // An inside tick whose label comes too near an end label is dropped whole, line included.
    for (const AxisTick &tick : inside) {
        if (tick.labelLeft >= from && tick.labelLeft + tick.labelWidth <= to)
            axis.ticks.push_back(tick);
    }
    axis.ticks.push_back(last);
    return axis;
}

// The rectangle is far larger than an axis label, so that it does not limit the measured layout.
int layoutWidth(const QFontMetrics &metrics, const QString &label)
{
    return metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 10), Qt::AlignLeft | Qt::AlignTop, label)
        .width();
}

// Recomputes only when the range, strip, gap, font or device resolution changes. The result refers
// to the member axis, which the next recomputation overwrites.
const AxisTicks &ReadableAxis::ticks(QPainter &painter, double lo, double hi, const QRect &box,
                                     int space)
{
    // Compared bit for bit: a NaN bound is as good as any other.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The same font can measure differently at another resolution, so the resolution belongs to
    // the key.
    const QPaintDevice *device = painter.device();
    const QSize deviceDpi = device ? QSize(device->logicalDpiX(), device->logicalDpiY()) : QSize();
    if (valid && same(lo, lower) && same(hi, upper) && box == strip && space == gap
        && painter.font() == font && deviceDpi == dpi)
        return axis;
    const QFontMetrics metrics = painter.fontMetrics();
    axis = readableAxisTicks(
        lo, hi, box, [&metrics](const QString &label) { return layoutWidth(metrics, label); },
        space);
    valid = true;
    lower = lo;
    upper = hi;
    strip = box;
    gap = space;
    font = painter.font();
    dpi = deviceDpi;
    return axis;
}

// Lines go through the painter while labels may be written directly to frame.image, so the painter
// has to be painting on that image. Pen and background are not restored: the exponent label takes
// the last tick's pen on opaque white, and textPen on a transparent ground only if there were no
// ticks.
void drawAxis(const Frame &frame, QPainter &painter, const FrameInputs &in, const AxisTicks &axis,
              TickLabels &labels, const QPen &textPen)
{
    QImage &image = frame.image;
    const int right = in.strip.right();
    const int top = in.strip.top();
    const FrameMetrics &m = in.metrics;
    const QPen wholePen = tickPen(m.wholeTickWidth);
    const QPen halfPen = tickPen(m.halfTickWidth);
    const int box = m.labelBox;
    painter.setPen(textPen);
    painter.setBackgroundMode(Qt::TransparentMode); // until the first tick
    labels.begin(painter, image, in.ratio);

    for (const AxisTick &tick : axis.ticks) {
        const int x = tick.x;
        painter.setPen(tick.whole ? wholePen : halfPen);
        painter.drawLine(x, top, x, top - (tick.whole ? m.wholeTick : m.halfTick));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QBrush(Qt::white, Qt::SolidPattern));

        // Ticks of readableAxisTicks bring their place and width along; those of axisTicks have no
        // width set and are placed below. The box is just as wide as the measured label, so
        // TextDontClip keeps pixels that overhang it.
        if (tick.labelWidth > 0) {
            labels.draw(painter, image, QRect(tick.labelLeft, top, tick.labelWidth, box),
                        Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, tick.label);
            continue;
        }
        // Centred under its tick, or moved right to start at the frame's left edge, or left to
        // end at the strip's right column.
        const QRect centred(x - box / 2, top, box, box);
        // The text decides, not its box: with a box of 40 and a text 16 wide, a tick at column 10
        // has its box start at -10 but its text at 2, and stays centred. At column 5 the text
        // would start at -3 and is moved.
        const QRect measured = labels.measure(painter, centred, tick.label);
        if (measured.left() < 0)
            labels.draw(painter, image, QRect(0, top, box, box), Qt::AlignLeft | Qt::AlignTop,
                        tick.label);
        else if (measured.right() <= right)
            labels.draw(painter, image, centred, Qt::AlignHCenter | Qt::AlignTop, tick.label);
        else
            labels.draw(painter, image, QRect(right - box, top, box, box),
                        Qt::AlignRight | Qt::AlignTop, tick.label);
    }

    // Drawn from a baseline on the strip's bottom row. readableAxisTicks leaves this label empty,
    // as its labels carry their own exponents.
    if (!axis.exponentLabel.isEmpty())
        labels.draw(painter, image, QPoint(in.strip.left(), in.strip.bottom()), axis.exponentLabel);
}

} // namespace Detail
} // namespace VorlaQtGui
