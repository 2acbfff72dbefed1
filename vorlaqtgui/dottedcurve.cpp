// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// The dotted curves written straight into the frame. QPainter draws a curve as a polyline of one
// point per column with the curves' pen: width 0 (one pixel), Qt::DotLine (one pixel on, two
// off), white, with the gaps filled black. The raster engine steps such a polyline segment by
// segment in 16.16 fixed point, and its pixels follow rules that depend only on the rows of the
// points, which this file reproduces. tst_paintequality compares it with QPainter.
//
// Each segment runs from column x to x + 1 and moves d rows. Its pixels, in drawing order (each
// takes the next place of the dot pattern unless it repeats the pixel just drawn):
// - d of -1, 0 or 1: one pixel, (x, start row) when d >= 0 and (x + 1, end row) when d is -1;
// - d >= 2 (down): the rows from the start row down to the one above the end row, in column x;
// - d <= -2 (up): the rows from the one above the start row up to the one below the end row, in
//   column x, then (x + 1, end row).
// The polyline's first point comes first and its last point last. Where a segment that does not
// rise meets one that rises (a valley), and where a steep descent meets a flat segment, the
// raster engine adds pixels, as set out in writeDottedCurve. Should a Qt version draw such a
// polyline otherwise, the first use finds out and leaves every curve to the painter.

#include "dottedcurve_p.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace VorlaQtGui {
namespace Detail {

namespace {

// The steepest step that the rules have been checked for (rows per column).
const int steepestStep = 3000;

// Writes the pixels of one dotted polyline in drawing order, white at every third place of the
// pattern (the first one included), black elsewhere.
class DotWriter
{
public:
    explicit DotWriter(QImage &image)
        : bits(image.bits())
        , stride(std::size_t(image.bytesPerLine()))
    { }

    // The next pixel, at the next place of the pattern; nothing when it repeats the last pixel.
    void put(int x, int y)
    {
        if (set(x, y))
            place = place == 2 ? 0 : place + 1;
    }

    // A pixel at the place of the pattern that the next pixel takes.
    void putShared(int x, int y) { set(x, y); }

private:
    bool set(int x, int y)
    {
        if (x == lastX && y == lastY)
            return false;
        reinterpret_cast<QRgb *>(bits + std::size_t(y) * stride)[x]
            = place == 0 ? 0xFFFFFFFFu : 0xFF000000u;
        lastX = x;
        lastY = y;
        return true;
    }

    uchar *bits;
    std::size_t stride;
    int place = 0;
    int lastX = INT_MIN;
    int lastY = INT_MIN;
};

// The column of the extra pixel below a valley at (x + 1, y), for a rise of the given number of
// rows out of it: x + 1 when the remainder of 65536 / rows is at least the quotient (the 16.16
// stepping of the rise, carried one row past the valley, has not yet left column x + 1), else x.
bool stepReachesNextColumn(int rows)
{
    return 65536 % rows >= 65536 / rows;
}

// The column that a descent of d rows ends in when it is the polyline's last segment: x + 1 when
// twice the remainder of 65536 / d is below the quotient, else (for some long descents) x.
bool descentEndsInNextColumn(int rows)
{
    return 2 * (65536 % rows) < 65536 / rows;
}

// The pixels of the polyline by the rules above, into an image that holds all of them.
void writeDottedCurve(QImage &image, int left, const int *rows, int n)
{
    if (n < 2)
        return; // a polyline of one point draws nothing
    DotWriter dots(image);
    dots.put(left, rows[0]);
    bool lastPointDrawn = true;
    for (int i = 0; i + 1 < n; ++i) {
        const int x = left + i;
        const int y0 = rows[i];
        const int y1 = rows[i + 1];
        const int d = y1 - y0;
        const bool first = i == 0;
        const bool last = i + 2 == n;
        const int before = first ? 0 : y0 - rows[i - 1];
        const int after = last ? 0 : rows[i + 2] - y1;

        if (d >= 2) {
            for (int y = y0; y < y1; ++y)
                dots.put(x, y);
            if (last) {
                dots.put(descentEndsInNextColumn(d) ? x + 1 : x, y1);
                lastPointDrawn = false;
            }
        } else if (d <= -2) {
            for (int y = y0 - 1; y > y1; --y)
                dots.put(x, y);
            // A final rise of two rows after a descent leaves out its last point.
            if (last && d == -2 && !first && before >= 1)
                lastPointDrawn = false;
            else
                dots.put(x + 1, y1);
        } else if (d == -1) {
            dots.put(x + 1, y1);
        } else {
            dots.put(x, y0);
        }

        if (last)
            break;
        if (after <= -1 && d >= 0) {
            // A valley at (x + 1, y1): its bottom pixel, which neither segment draws on its own.
            const bool bottom
                = d >= 2 || (d == 0 && (after == -1 || after <= -5)) || (d == 1 && after == -1);
            if (d >= 5 && after <= -5)
                dots.put(stepReachesNextColumn(-after) ? x + 1 : x, y1 + 1);
            if (bottom)
                dots.put(x + 1, y1);
            else if (before <= -2 && !first)
                dots.putShared(x + 1, y1); // after a rise: drawn, at the next pixel's place
        } else if (after == 0 && d >= 5) {
            dots.put(x, y1);
        }
    }
    if (lastPointDrawn)
        dots.put(left + n - 1, rows[n - 1]);
}

// Whether this Qt's raster engine follows the rules: a polyline with a segment and a join of
// every kind the rules tell apart, drawn both ways once and compared.
bool rulesHold()
{
    static const bool hold = [] {
        std::vector<int> rows = {30};
        for (const int step :
             {0,  0,  1, 1,  -1, -1, 0,  1,  0, -1, 1,   -1,   0,   2,    3,   7,    -2, -3,
              -9, 4,  4, 0,  5,  0,  11, 0,  2, -1, 2,   -2,   1,   -1,   1,   -2,   0,  -1,
              0,  -3, 0, -5, 5,  -5, 4,  -6, 6, -4, -3,  0,    -3,  -2,   1,   -2,   -2, 0,
              0,  -4, 3, -2, 1,  -2, 1,  -2, 3, -2, 520, -511, 385, -400, 290, -279, 220})
            rows.push_back(rows.back() + step);
        const int n = int(rows.size());
        QImage painted(n + 2, 640, QImage::Format_RGB32);
        painted.fill(0xFF808080u);
        QImage written = painted;
        std::vector<QPoint> points;
        for (int i = 0; i < n; ++i)
            points.emplace_back(1 + i, rows[std::size_t(i)]);
        QPainter painter(&painted);
        painter.setPen(curvePen());
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QBrush(Qt::black, Qt::SolidPattern));
        painter.drawPolyline(points.data(), n);
        painter.end();
        writeDottedCurve(written, 1, rows.data(), n);
        return painted == written;
    }();
    return hold;
}

} // namespace

bool setDottedCurve(QImage &image, int left, const int *rows, int n)
{
    if (n <= 0 || image.depth() != 32 || left < 0 || left > image.width() - n || !rulesHold())
        return false;
    const int height = image.height();
    for (int i = 0; i < n; ++i) {
        if (rows[i] < 0 || rows[i] >= height)
            return false;
        if (i > 0 && std::abs(rows[i] - rows[i - 1]) > steepestStep)
            return false;
        // A valley between a descent and a rise of five rows or more gets a pixel one row below
        // its bottom, which must lie inside the image too.
        if (i > 0 && i + 1 < n && rows[i] - rows[i - 1] >= 5 && rows[i + 1] - rows[i] <= -5
            && rows[i] + 1 >= height)
            return false;
    }
    writeDottedCurve(image, left, rows, n);
    return true;
}

} // namespace Detail
} // namespace VorlaQtGui
