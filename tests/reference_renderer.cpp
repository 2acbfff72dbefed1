// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "reference_renderer.h"

#include "hue_p.h"
#include "numbers_p.h"
#include "pixelmaps_p.h"

#include <QBrush>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QVector>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VorlaQtGui::Detail;

namespace {

// Logical pixel edge x at ratio r, rounded to the nearest device pixel edge.
int edge(int x, double r)
{
    // Halves always go up, also left of zero: at ratio 1.5, edge 1 lands on 2 and edge -1 on -1. A
    // plain cast would cut towards zero and shift negative positions.
    return int(std::floor(x * r + 0.5));
}

// QRect's right and bottom are the last pixels inside, so the far edge is one further; it is that
// edge which is rounded, and 1 taken off again. Boxes that touch at ratio 1 therefore still touch
// at any ratio. Columns 3 to 7 at ratio 1.5 have the edges 3 and 8, which become 5 and 12, so the
// result covers columns 5 to 11.
QRect atRatio(const QRect &box, double r)
{
    return QRect(QPoint(edge(box.left(), r), edge(box.top(), r)),
                 QPoint(edge(box.right() + 1, r) - 1, edge(box.bottom() + 1, r) - 1));
}

} // namespace

// Takes everything the drawing depends on out of the widget, so that renderReference works from
// plain data. Pixels and samples come from the widget's own gradient through fillGradient, not
// from referenceFill, which leaves a difference in the picture to the painting alone.
FrameInputs referenceInputs(const WidgetProbe &w, double r)
{
    FrameInputs in;
    in.ratio = r;
    in.size = QSize(edge(w.width(), r), edge(w.height(), r));
    in.strip = atRatio(w.gradRect, r);
    for (int c = 0; c < 4; ++c) {
        in.boxes[c] = atRatio(w.channelRects[c], r);
        in.nodes[c] = w.currentGradient().channels[c].nodes;
    }
    in.hsv = w.currentGradient().isHsv;
    in.alpha = w.alphaShown();
    // A narrow widget can give a strip of negative width, which would turn into a huge count in
    // the conversions to size_t below.
    const int n = std::max(in.strip.width(), 0);
    in.pixels.assign(std::size_t(n), 0u);
    in.samples.assign(std::size_t(in.shownChannels()) * std::size_t(n), 0.0);
    w.currentGradient().fillGradient(in.pixels.data(), n, in.samples.data(), w.alphaShown());
    in.lower = w.lowerBound();
    in.upper = w.upperBound();
    // A null point is exactly (0, 0), so a drag position there counts as no drag.
    in.readoutShown = !w.valueText.isEmpty() && !w.dragNodePos.isNull();
    in.dragMarker = QPoint(edge(w.dragNodePos.x(), r), edge(w.dragNodePos.y(), r));
    in.readout = w.valueText;
    in.shade = w.palette().dark();
    in.light = w.palette().light();
    // The sizes and the font at the ratio are the library's own: their rules are checked against
    // tables of ratios by tst_deviceratio.
    in.metrics = FrameMetrics::atRatio(r);
    in.font = fontAtRatio(w.font(), r);
    return in;
}

namespace {

// Width 0 is Qt's cosmetic pen, one device pixel wide whatever the transformation.
QPen thinPen(const QColor &colour)
{
    return QPen(QBrush(colour, Qt::SolidPattern), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The dots are white; what lies between them is painted with the painter's background brush, and
// only in Qt::OpaqueMode. Callers have to set both for the black gaps.
QPen dottedPen(int width = 0)
{
    return QPen(QBrush(Qt::white, Qt::SolidPattern), width, Qt::DotLine, Qt::SquareCap,
                Qt::BevelJoin);
}

QPen tickPen(int width)
{
    return QPen(QBrush(Qt::black, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap,
                Qt::BevelJoin);
}

// The ticks are the library's list (checked against a table of ranges by tst_painting); how
// they are drawn is stated here.
void paintAxis(QPainter &painter, const FrameInputs &s)
{
    const int right = s.strip.right();
    const int top = s.strip.top();
    const FrameMetrics &m = s.metrics;
    const QPen wholePen = tickPen(m.wholeTickWidth);
    const QPen halfPen = tickPen(m.halfTickWidth);
    const int box = m.labelBox;
    // These metrics are of the font the painter has now, so renderReference must set the font
    // before it calls this.
    const QFontMetrics metrics = painter.fontMetrics();
    const AxisTicks axis = s.readableAxis
        ? readableAxisTicks(
            s.lower, s.upper, s.strip,
            [&metrics](const QString &label) { return layoutWidth(metrics, label); }, m.labelGap)
        : axisTicks(s.lower, s.upper, s.strip);
    for (const AxisTick &tick : axis.ticks) {
        const int x = tick.x;
        int length;
        if (tick.whole) {
            painter.setPen(wholePen);
            length = m.wholeTick;
        } else {
            painter.setPen(halfPen);
            length = m.halfTick;
        }
        // Both end points are drawn, so a tick covers the strip's top row and the rows above it.
        painter.drawLine(x, top, x, top - length);
        // The mode outlives this function. The drag marker's line in step 8 is drawn before that
        // step sets the mode itself, and has its black gaps from here.
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QBrush(Qt::white, Qt::SolidPattern));
        const QString &label = tick.label;
        // The editor's labels have their columns from the list.
        if (tick.labelWidth > 0) {
            painter.drawText(QRect(tick.labelLeft, top, tick.labelWidth, box),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, label);
            continue;
        }
        // Without a column from the list, the label is centred on its tick and moved only when it
        // would not fit: to start at column 0 of the image, or to end at the strip's right side.
        // With a box of 100 and a tick at 20, a label 60 wide would begin at -10, so it is drawn
        // from 0.
        const QRect centred(x - box / 2, top, box, box);
        const QRect measured
            = painter.boundingRect(centred, Qt::AlignHCenter | Qt::AlignTop, label);
        if (measured.left() < 0)
            painter.drawText(QRect(0, top, box, box), Qt::AlignLeft | Qt::AlignTop, label);
        else if (measured.right() <= right)
            painter.drawText(centred, Qt::AlignHCenter | Qt::AlignTop, label);
        else
            painter.drawText(QRect(right - box, top, box, box), Qt::AlignRight | Qt::AlignTop,
                             label);
    }
    // A QPoint gives drawText the baseline, so the text stands on the strip's bottom row, over the
    // strip's colours.
    if (!axis.exponentLabel.isEmpty())
        painter.drawText(QPoint(s.strip.left(), s.strip.bottom()), axis.exponentLabel);
}

// The samples lie channel after channel, n entries each: hue, then saturation, then value. Each
// box becomes an image of n columns, and n must be above 0.
void paintHsvBackgrounds(QPainter &painter, const FrameInputs &s, const double *samples, int n)
{
    const double *hue = samples;
    const double *saturation = samples + n;
    const int left = s.strip.left();

    // The hue box has no vertical change: full saturation and lightness 0.5 show each column's hue
    // at its purest.
    const QRect &hueBox = s.boxes[0];
    if (hueBox.height() > 0) {
        QImage image(n, hueBox.height(), QImage::Format_RGB32);
        for (int r = 0; r < image.height(); ++r) {
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(r));
            for (int g = 0; g < n; ++g)
                line[g] = 0xFF000000u | lightnessHsvToRgb(hue[g], 1.0, 0.5);
        }
        painter.drawImage(QPoint(left, hueBox.top()), image);
    }

    const QRect &saturationBox = s.boxes[1];
    if (saturationBox.height() > 0) {
        // This is the height less one, so that an odd number of rows ends at saturation 0.
        const int h1 = saturationBox.bottom() - saturationBox.top();
        QImage image(n, saturationBox.height(), QImage::Format_RGB32);
        for (int r = 0; r < image.height(); ++r) {
            // Rows r and r + 1 share the saturation of the even row; a box of one row shows the
            // pure hue.
            const int even = r - r % 2;
            // Five rows give 1, 1, 0.5, 0.5, 0. Four rows give 1, 1, 1/3, 1/3 and do not reach 0.
            const double sat = h1 > 0 ? 1 - double(even) / h1 : 1.0;
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(r));
            for (int g = 0; g < n; ++g)
                line[g] = 0xFF000000u | lightnessHsvToRgb(hue[g], sat, 0.5);
        }
        painter.drawImage(QPoint(left, saturationBox.top()), image);
    }

    const QRect &valueBox = s.boxes[2];
    if (valueBox.height() > 0) {
        // Here the divisor is the full height, unlike in the saturation box, so the bottom row
        // stays above black: four rows have the lightness 1, 0.75, 0.5 and 0.25.
        const int v = valueBox.bottom() - valueBox.top() + 1;
        QImage image(n, valueBox.height(), QImage::Format_RGB32);
        for (int r = 0; r < image.height(); ++r) {
            const double l = 1 - double(r) / v;
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(r));
            for (int g = 0; g < n; ++g)
                line[g] = 0xFF000000u | lightnessHsvToRgb(hue[g], saturation[g], l);
        }
        painter.drawImage(QPoint(left, valueBox.top()), image);
    }
}

} // namespace

// The numbered steps must keep their order: later ones paint over earlier ones, and the painter's
// pen, background and mode carry over from step to step. The pixels need one entry per strip
// column, the samples one per column for each shown channel.
QImage renderReference(const FrameInputs &s)
{
    QImage result(s.size, QImage::Format_RGB32);
    if (s.size.width() <= 0 || s.size.height() <= 0)
        return result;

    // 1, 2: a new off-screen pixmap, erased with the painter's initial background.
    QPixmap pixmap(s.size);
    QPainter painter(&pixmap);
    painter.setFont(s.font);
    painter.eraseRect(0, 0, s.size.width(), s.size.height());

    // 3: the sunken frame on the ring just outside the strip, of lines t pixels wide.
    QPalette palette;
    // qDrawShadePanel takes its two line colours from these palette roles; the sunken look has the
    // dark one at the top and left.
    palette.setBrush(QPalette::Dark, s.shade);
    palette.setBrush(QPalette::Light, s.light);
    const QRect &strip = s.strip;
    const FrameMetrics &m = s.metrics;
    const int t = m.line;
    // The frame lies outside the strip, so a strip without any width still gets one; it is left
    // out only when nothing remains with the frame counted in.
    if (strip.width() + 2 * t > 0 && strip.height() + 2 * t > 0)
        qDrawShadePanel(&painter, strip.left() - t, strip.top() - t, strip.width() + 2 * t,
                        strip.height() + 2 * t, palette, true, t, nullptr);

    // 4: one rasterisation for everything below.
    const int n = s.columns();
    const int nch = s.shownChannels();
    const std::vector<unsigned int> &pixels = s.pixels;
    const std::vector<double> &samples = s.samples;
    const int left = strip.left();

    // 5: the strip, one opaque line per column; or with alpha shown over a checkerboard, every
    // pixel its column's colour laid over its cell's grey by the colour's alpha.
    if (s.alpha && s.checkerboard.cell > 0 && n > 0 && strip.height() > 0) {
        // The cell of device offset i from the strip's first pixel: cell k covers the offsets
        // from k cell r to (k + 1) cell r, each rounded to the nearest pixel edge.
        const auto cellOf = [&s](int i) {
            // With a cell of 5 at ratio 1.5 the cell edges are 0, 8, 15 and 23, so the cells are
            // 8, 7 and 8 pixels wide, and offset 7 is in cell 0 but offset 8 in cell 1. The search
            // ends because the cell size was tested to be above 0.
            int k = 0;
            while (edge((k + 1) * s.checkerboard.cell, s.ratio) <= i)
                ++k;
            return k;
        };
        std::vector<int> columnCells(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            columnCells[std::size_t(i)] = cellOf(i);
        QImage image(n, strip.height(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            const int rowCell = cellOf(y);
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int i = 0; i < n; ++i) {
                const QRgb c = pixels[std::size_t(i)];
                // An even sum of column cell and row cell is light, which makes the strip's top
                // left cell light.
                const QRgb g = (columnCells[std::size_t(i)] + rowCell) % 2 == 0
                    ? s.checkerboard.light
                    : s.checkerboard.dark;
                const double a = qAlpha(c);
                // The alpha is a double, so the division keeps its fraction for the rounding. With
                // alpha 128, 255 over 204 gives 128 + 101.6 = 229.6, stored as 230.
                const auto mix = [a](int top, int under) {
                    return int(std::floor((top * a + under * (255 - a)) / 255 + 0.5));
                };
                line[i] = qRgb(mix(qRed(c), qRed(g)), mix(qGreen(c), qGreen(g)),
                               mix(qBlue(c), qBlue(g)));
            }
        }
        painter.drawImage(QPoint(left, strip.top()), image);
        // The other branch ends with the last column's pen set. Setting it here too hands
        // paintAxis the same state, which shows if there is an exponent label but no tick to
        // change the pen.
        painter.setPen(thinPen(QColor(pixels[std::size_t(n) - 1])));
    } else {
        for (int i = 0; i < n; ++i) {
            // QColor made from a QRgb ignores the alpha byte, so the column is opaque.
            painter.setPen(thinPen(QColor(pixels[std::size_t(i)])));
            painter.drawLine(left + i, strip.top(), left + i, strip.bottom());
        }
    }

    // 6: the value axis.
    paintAxis(painter, s);

    // 7: the channel backgrounds.
    if (!s.hsv) {
        static const unsigned int masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
        for (int c = 0; c < 3; ++c) {
            const QRect &box = s.boxes[c];
            for (int i = 0; i < n; ++i) {
                // Each box keeps one byte of the colour: 0x336699 shows as 0x330000, 0x006600 and
                // 0x000099.
                painter.setPen(
                    thinPen(QColor(QRgb(0xFF000000u | (pixels[std::size_t(i)] & masks[c])))));
                painter.drawLine(left + i, box.top(), left + i, box.bottom());
            }
        }
    } else if (n > 0) {
        paintHsvBackgrounds(painter, s, samples.data(), n);
    }
    if (s.alpha) {
        const QRect &box = s.boxes[3];
        for (int i = 0; i < n; ++i) {
            // The alpha is drawn as a grey level, black for transparent and white for opaque.
            const int a = int(pixels[std::size_t(i)] >> 24);
            painter.setPen(thinPen(QColor(a, a, a)));
            painter.drawLine(left + i, box.top(), left + i, box.bottom());
        }
    }

    // 8, 9: the curve pen, and the drag marker with its read-out; a marker line wider than one
    // pixel is drawn centred on the marker's device columns.
    painter.setPen(dottedPen(t > 1 ? t : 0));
    if (s.readoutShown) {
        const int dx = s.dragMarker.x();
        painter.setBackground(QBrush(Qt::black, Qt::SolidPattern));
        // With lines of 3 pixels the centre is dx + 1, so the marker covers dx to dx + 2; with t =
        // 1 nothing is added.
        painter.drawLine(dx + t / 2, strip.top(), dx + t / 2, strip.bottom());
        painter.setPen(thinPen(Qt::black));
        painter.setBackground(QBrush(Qt::white, Qt::SolidPattern));
        painter.setBackgroundMode(Qt::OpaqueMode);
        const int baseline = strip.top() + m.readoutBaseline;
        // Only the horizontal extent is used: text that would reach the strip's last column goes
        // to the left of the marker instead.
        const QRect measured = painter.boundingRect(QRect(dx, baseline, m.labelBox, m.labelBox),
                                                    Qt::AlignLeft, s.readout);
        if (strip.right() > measured.right())
            painter.drawText(QPoint(dx, baseline), s.readout);
        else
            painter.drawText(QPoint(dx - measured.width(), baseline), s.readout);
    }

    // 10: the curves, white dots on black gaps, from the samples.
    if (n > 0) {
        // Set anew because the read-out may have left a black pen and a white background. The
        // curves stay one pixel wide at every ratio.
        painter.setPen(dottedPen());
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QBrush(Qt::black, Qt::SolidPattern));
        QVector<QPoint> points(n);
        for (int c = 0; c < nch; ++c) {
            const QRect &box = s.boxes[c];
            for (int i = 0; i < n; ++i)
                points[i]
                    = QPoint(left + i,
                             paintRow(samples[std::size_t(c) * std::size_t(n) + std::size_t(i)],
                                      box.top(), box.bottom()));
            painter.drawPolyline(points.constData(), n);
        }
    }

    // 11: a white square with a black outline on every node: the painter's rectangle with a
    // one-pixel outline, or a black square of 2 a + 1 pixels with a white one t pixels inside.
    if (n > 0) {
        const int a = m.markerHalf;
        painter.setPen(thinPen(Qt::black));
        painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
        for (int c = 0; c < nch; ++c) {
            const QRect &box = s.boxes[c];
            for (const Spline::Coord &node : s.nodes[c]) {
                const int px = paintColumn(node.x, left, n);
                const int py = paintRow(node.y, box.top(), box.bottom());
                // In drawRect the outline adds a pixel, so with a = 2 both sides are 5 pixels
                // long. In the other branch a = 5 and t = 2 give a black square of 11 and a white
                // one of 7, which leaves 2 black pixels on each side.
                if (t == 1) {
                    painter.drawRect(px - a, py - a, 2 * a, 2 * a);
                } else {
                    painter.fillRect(QRect(px - a, py - a, 2 * a + 1, 2 * a + 1), Qt::black);
                    painter.fillRect(
                        QRect(px - a + t, py - a + t, 2 * (a - t) + 1, 2 * (a - t) + 1), Qt::white);
                }
            }
        }
    }
    // The painter has to be finished with the pixmap before the pixmap is drawn from.
    painter.end();

    // 12: the copy onto the target.
    result.fill(0xFFFF00FFu);
    QPainter copier(&result);
    copier.drawPixmap(0, 0, pixmap);
    return result;
}

namespace {

// The straight piece from (i0, v0) to (i1, v1): entry i0 + j gets v0 + j * (v1 - v0) / m, the
// index wrapped into the array; of a run longer than the array only its last n writes count.
void writeRun(double *out, qint64 n, qint64 i0, double v0, qint64 i1, double v1)
{
    // The entry at i1 is left to the next run, which starts there: from (3, 0.2) to (7, 0.6)
    // entries 3 to 6 get 0.2, 0.3, 0.4 and 0.5. A run that stands still or goes backwards writes
    // nothing.
    const qint64 m = i1 - i0;
    if (m < 1)
        return;
    const double dv = v1 - v0;
    for (qint64 j = m > n ? m - n : 0; j < m; ++j) {
        // The remainder takes the sign of the dividend, so index -1 of 8 stays -1 until n is added
        // to make it 7.
        qint64 index = (i0 + j) % n;
        if (index < 0)
            index += n;
        // Computed from j each time, so no rounding error builds up along the run.
        out[index] = v0 + double(j) * dv / double(m);
    }
}

double clampSample(double v)
{
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(v >= 0.0))
        return 0.0;
    return v > 1.0 ? 1.0 : v;
}

} // namespace

// Samples the curve as one period of a closed curve: the last node joins the first one, moved
// right by 1. Each pair of neighbours is a cubic Hermite piece cut into eight chords, and writeRun
// fills in the entries under each chord.
void referenceSamples(const Spline &curve, double *out, int n)
{
    if (n <= 0)
        return;
    const std::vector<Spline::Coord> &nodes = curve.nodes;
    const std::ptrdiff_t c = std::ptrdiff_t(nodes.size());
    // The return also protects node(), which shifts an index by one period only. The loop asks for
    // -1 to c + 1, and that stays inside the array only from two nodes on.
    if (c == 0 || c == 1) {
        for (int i = 0; i < n; ++i)
            out[i] = c == 0 ? 0.0 : nodes[0].y;
        return;
    }
    // Weights at t = k / 8 of the two end points and then of their two tangents. Row 0 is 1, 0, 0,
    // 0 and row 8 is 0, 1, 0, 0, so a piece passes exactly through its nodes; row 4 is 0.5, 0.5,
    // 0.125, -0.125.
    double basis[9][4];
    for (int k = 0; k <= 8; ++k) {
        const double t = k * 0.125;
        const double t2 = t * t;
        const double t3 = t2 * t;
        basis[k][0] = 2 * t3 - 3 * t2 + 1;
        basis[k][1] = 3 * t2 - 2 * t3;
        basis[k][2] = t3 - 2 * t2 + t;
        basis[k][3] = t3 - t2;
    }
    const auto node = [&](std::ptrdiff_t j) {
        if (j < 0)
            return Spline::Coord {nodes[std::size_t(j + c)].x - 1, nodes[std::size_t(j + c)].y};
        if (j >= c)
            return Spline::Coord {nodes[std::size_t(j - c)].x + 1, nodes[std::size_t(j - c)].y};
        return nodes[std::size_t(j)];
    };
    qint64 firstIndex = 0;
    for (std::ptrdiff_t i = 0; i < c; ++i) {
        const Spline::Coord p = node(i);
        const Spline::Coord q = node(i + 1);
        // The tangent at p comes from the node before it, the one at q from the node after it. The
        // two pieces meeting at a node thus use different tangents there.
        const double ax = p.x - node(i - 1).x;
        const double ay = p.y - node(i - 1).y;
        const double bx = node(i + 2).x - q.x;
        const double by = node(i + 2).y - q.y;
        const double d = std::fabs(q.x - p.x);
        // Nodes closer than 0.15 in x get proportionally shorter tangents, which limits overshoot:
        // a distance of 0.05 gives 0.15. The two cases agree at 0.15.
        const double tension = d < 0.15 ? (d / 0.15) * 0.45 : 0.45;
        qint64 previousIndex = 0;
        double previousValue = 0.0;
        for (int k = 0; k <= 8; ++k) {
            const double *h = basis[k];
            const double x = p.x * h[0] + q.x * h[1] + (ax * h[2] + bx * h[3]) * tension;
            const double v
                = clampSample(p.y * h[0] + q.y * h[1] + (ay * h[2] + by * h[3]) * tension);
            qint64 index = truncToIndex(x * n + 0.5);
            if (i == 0 && k == 0)
                firstIndex = index;
            // The closing point is the first one a period later, but rounding x + 1 separately
            // could miss it by an entry. Forced to firstIndex + n, the path covers a full period,
            // and each entry is written at least once even where x turns back.
            if (i + 1 == c && k == 8)
                index = firstIndex + n;
            if (k > 0)
                writeRun(out, n, previousIndex, previousValue, index, v);
            previousIndex = index;
            previousValue = v;
        }
    }
}

// Takes hue, saturation and lightness from 0 to 1 and leaves the top byte 0 for the caller's
// alpha.
unsigned int referenceHueToRgb(double h, double s, double l)
{
    const double grey = (1 - s) * 128;
    double offset = 0;
    // Up to 0.5 the colour is scaled down towards black. Above it the range shrinks and is lifted
    // towards white: lightness 0.75 gives offset 127.5 and scale 0.5, lightness 1 gives 255 and 0.
    double scale = 2 * l;
    if (l > 0.5) {
        offset = 510 * l - 255;
        scale = 2 - 2 * l;
    }
    const int sector = truncToInt(6 * h);
    double f = 6 * h - sector;
    // In odd sectors the middle channel falls instead of rising. Hue 0.25 is sector 1 with f =
    // 0.5, which at full saturation and lightness 0.5 gives 127, 255, 0.
    if (sector & 1)
        f = 1 - f;
    const unsigned int max = unsigned(truncToInt(offset + scale * (grey + 255 * s)));
    const unsigned int min = unsigned(truncToInt(offset + scale * grey));
    const unsigned int mid = unsigned(truncToInt(offset + scale * (grey + 255 * f * s)));
    switch (sector) {
    case 0:
        return packArgb(0, max, mid, min);
    case 1:
        return packArgb(0, mid, max, min);
    case 2:
        return packArgb(0, min, max, mid);
    case 3:
        return packArgb(0, min, mid, max);
    case 4:
        return packArgb(0, mid, min, max);
    case 5:
        return packArgb(0, max, min, mid);
    // Hue 1 gives sector 6 and lands here; it is the same red as hue 0.
    default:
        return packArgb(0, max, min, min);
    }
}

// Samples must have room for n entries per channel, 3 or with alpha 4; they are written in every
// case, so null is not allowed here.
void referenceFill(const Gradient &gradient, unsigned int *pixels, int n, double *samples,
                   bool alpha)
{
    if (n <= 0)
        return;
    const int count = alpha ? 4 : 3;
    for (int k = 0; k < count; ++k)
        referenceSamples(gradient.channels[k], samples + std::size_t(k) * std::size_t(n), n);
    for (int i = 0; i < n; ++i) {
        // Points at column i of the first channel; the same column of the next channel is n
        // entries further.
        const double *s = samples + i;
        const std::size_t step = std::size_t(n);
        // With alpha not shown, the fourth channel is neither sampled nor read, and the colours
        // are opaque.
        const unsigned int a = alpha ? sampleToByte(s[3 * step]) : 0xFFu;
        if (gradient.isHsv)
            pixels[i] = (a << 24) | referenceHueToRgb(s[0], s[step], s[2 * step]);
        else
            pixels[i]
                = packArgb(a, sampleToByte(s[0]), sampleToByte(s[step]), sampleToByte(s[2 * step]));
    }
}
