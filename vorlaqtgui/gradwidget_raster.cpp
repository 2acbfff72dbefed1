// The parts of the paint that write the frame's pixels directly: the erase, the preview strip,
// the channel backgrounds, the curves and the node markers. Each sets exactly the pixels that
// the painter's per-column lines, image copies, dotted polylines and rectangles set: a
// background row is computed once and copied to every row of its box, the HSV boxes hoist what
// depends on the column alone out of their rows, and the curves follow the raster engine's rules
// for one-pixel lines.

#include "gradwidget.h"

#include "vorlaqtgui_p.h"

#include <QPoint>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

using namespace VorlaQtGui::Detail;

namespace {

// The rows a one-pixel vertical line from top to bottom covers: both ends, in either order.
struct Rows
{
    int first;
    int last;
};

Rows lineRows(const QRect &box)
{
    return {std::min(box.top(), box.bottom()), std::max(box.top(), box.bottom())};
}

// Writes the fills' rows into the frame. A fill composes one row of its columns (the strip's
// columns left .. left + n - 1) in a staging row and sends it to one or more rows of the frame.
// Rows from fullFrom on are sent across the frame's whole width, margins whited out, as whole
// aligned rows; rows above (where the painter has drawn into the margins before the fills) get
// the fill's columns only.
class Rows32
{
public:
    Rows32(QImage &image, int firstColumn, int columnCount, int fullFrom)
        : bits(image.bits())
        , stride(std::size_t(image.bytesPerLine()))
        , width(image.width())
        , height(image.height())
        , left(firstColumn)
        , n(columnCount)
        , full(fullFrom)
        , staging(std::size_t(image.width()), 0xFFFFFFFFu)
    { }

    // The fill's columns of the staging row; margins are white.
    QRgb *columns() { return staging.data() + left; }

    // Sends the staging row to rows first .. last, clipped to the frame.
    void send(int first, int last) const
    {
        const int from = std::max(first, 0);
        const int to = std::min(last, height - 1);
        for (int y = from; y <= to; ++y) {
            if (y >= full)
                std::memcpy(row(y), staging.data(), std::size_t(width) * sizeof(QRgb));
            else
                std::memcpy(row(y) + left, staging.data() + left, std::size_t(n) * sizeof(QRgb));
        }
    }

    bool inside(int y) const { return y >= 0 && y < height; }
    bool wholeWidth(int y) const { return y >= full; }
    QRgb *row(int y) const { return reinterpret_cast<QRgb *>(bits + std::size_t(y) * stride); }

private:
    uchar *bits;
    std::size_t stride;
    int width;
    int height;
    int left;
    int n;
    int full;
    std::vector<QRgb> staging;
};

// Whether base + factor * c stays within int's range for a chroma value c, with the bases and
// factors of the HSV boxes (both within [0, 255]). NaN is not.
inline bool withinSweep(double c)
{
    return c >= -1048576.0 && c <= 1048576.0;
}

// The pixels that Qt's raster engine sets for a polyline drawn with a cosmetic pen (width 0,
// square caps, no antialiasing, no transformation, no clipping but the frame's edges) on a 32-bit
// image: its fixed-point stepping, its rules against doubled and missing pixels where segments
// meet, and for a dotted pen its pattern of one pixel on and two off carried along the polyline.
// One trace serves both passes that the painter makes for a dotted pen on an opaque background:
// the whole polyline in the background colour, then the dots in the pen's colour. Where the
// pixels fall does not depend on the pattern; only which of them are dots does.
class ThinPolyline
{
public:
    explicit ThinPolyline(const QImage &image)
        : stride(std::size_t(image.bytesPerLine()) / sizeof(QRgb))
        , width(image.width())
        , height(image.height())
        , xmin(-1.0)
        , xmax(image.width() + 1.0)
        , ymin(-1.0)
        , ymax(image.height() + 1.0)
    { }

    // Traces the polyline through count points; the first and the last point must differ (an
    // open polyline, capped at both ends). Fewer than two points set no pixel. Afterwards
    // pixels() holds every pixel inside the image that the polyline sets, in the painter's
    // order, as an offset into the image's pixels with dotBit set where the dot pattern is on.
    void trace(const QPoint *points, int count)
    {
        traced.clear();
        if (count < 2)
            return;
        patternOffset = 0;
        lastPixel = {INT_MIN, INT_MIN};
        lastDir = NoDirection;
        lastAxisAligned = false;
        // Room for every pixel: a segment sets at most one per row or column it spans, plus one.
        // A polyline that stays inside the image needs no clipping, and its points are exact in
        // 26.6 fixed point.
        std::size_t room = 0;
        bool inside = true;
        for (int k = 0; k < count; ++k) {
            const QPoint &p = points[k];
            inside = inside && p.x() >= 0 && p.x() < width && p.y() >= 0 && p.y() < height;
            if (k > 0) {
                const QPoint &q = points[k - 1];
                room += std::size_t(std::max(std::abs(qint64(p.x()) - q.x()),
                                             std::abs(qint64(p.y()) - q.y())))
                    + 3;
            }
        }
        traced.resize(inside ? room : 0);
        used = 0;
        int caps = CapBegin;
        int from = 0;
        for (int k = 1; k < count; ++k) {
            if (k == count - 1)
                caps |= CapEnd;
            const QPoint &p = points[from];
            const QPoint &q = points[k];
            bool moved;
            if (inside) {
                const bool didDraw = std::abs(q.x() - p.x()) + std::abs(q.y() - p.y()) >= 1;
                moved = line(p.x() * 64, p.y() * 64, q.x() * 64, q.y() * 64, caps, didDraw);
            } else {
                moved = clippedLine(p.x(), p.y(), q.x(), q.y(), caps);
            }
            // A segment that sets no pixel keeps its start for the next one, except at the ends.
            if (moved || k == 1 || k == count - 1)
                from = k;
            caps = NoCaps;
        }
        traced.resize(used);
    }

    static constexpr quint32 dotBit = 0x80000000u;
    const std::vector<quint32> &pixels() const { return traced; }

private:
    enum Caps { NoCaps = 0, CapBegin = 1, CapEnd = 2 };
    enum Direction {
        NoDirection = 0,
        TopToBottom = 1,
        BottomToTop = 2,
        LeftToRight = 4,
        RightToLeft = 8,
        VerticalMask = 3,
        HorizontalMask = 12
    };
    struct Point
    {
        int x;
        int y;
    };

    // The dot pattern in 1/64 pixel: on for one pixel, off for two; the ends of its dashes
    // forwards and backwards.
    static constexpr int patternLength = 192;
    static constexpr int forward[2] = {64, 192};
    static constexpr int backward[2] = {128, 192};

    // Where the pattern stands for the pixels of one segment, from start to stop (1/64 pixel).
    class Dots
    {
    public:
        Dots(ThinPolyline &p, bool reverse, int start, int stop)
        {
            const int delta = stop - start;
            if (reverse) {
                pattern = backward;
                offset = patternLength - p.patternOffset - delta - ((start & 63) - 32);
                dashOn = 0;
            } else {
                pattern = forward;
                offset = p.patternOffset - ((start & 63) - 32);
                dashOn = 1;
            }
            offset %= patternLength;
            if (offset < 0)
                offset += patternLength;
            dashIndex = offset >= pattern[0] ? 1 : 0;
            p.patternOffset = (p.patternOffset + delta) % patternLength;
        }

        bool on() const { return ((dashIndex + dashOn) & 1) != 0; }

        void advance()
        {
            offset += 64;
            if (offset >= pattern[dashIndex])
                dashIndex ^= 1;
            if (offset >= patternLength) // offset stays below twice the length
                offset -= patternLength;
        }

    private:
        const int *pattern;
        int offset;
        int dashIndex;
        int dashOn;
    };

    static int swapCaps(int caps) { return ((caps & CapBegin) << 1) | ((caps & CapEnd) >> 1); }

    // 16.16 fixed-point quotient of two 26.6 values, truncated toward zero. A step of one pixel
    // (64) divides exactly; small numerators fit a 32-bit division.
    static qint64 fixedDiv(int a, int b)
    {
        if (b == 64)
            return qint64(a) * (1 << 10);
        if (std::abs(a) <= 0x7fff)
            return (a * (1 << 16)) / b;
        return qint64(a) * (1 << 16) / b;
    }

    static int toFixed(double v) { return int(v * 64.); }

    void plot(int x, int y, bool on)
    {
        if (x < 0 || x >= width || y < 0 || y >= height)
            return;
        const quint32 pixel
            = quint32(std::size_t(y) * stride + std::size_t(x)) | (on ? dotBit : 0u);
        if (used < traced.size())
            traced[used] = pixel;
        else
            traced.push_back(pixel);
        ++used;
    }

    // Cuts the segment to the frame grown by one pixel, in floating point; true when nothing of
    // it is left (or it is not finite).
    bool clip(double &x1, double &y1, double &x2, double &y2)
    {
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
            return true;
        if (x1 < xmin) {
            if (x2 <= xmin)
                return clipped();
            y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
            x1 = xmin;
        } else if (x1 > xmax) {
            if (x2 >= xmax)
                return clipped();
            y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
            x1 = xmax;
        }
        if (x2 < xmin) {
            lastPixel.x = INT_MIN;
            y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
            x2 = xmin;
        } else if (x2 > xmax) {
            lastPixel.x = INT_MIN;
            y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
            x2 = xmax;
        }
        if (y1 < ymin) {
            if (y2 <= ymin)
                return clipped();
            x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
            y1 = ymin;
        } else if (y1 > ymax) {
            if (y2 >= ymax)
                return clipped();
            x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
            y1 = ymax;
        }
        if (y2 < ymin) {
            lastPixel.x = INT_MIN;
            x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
            y2 = ymin;
        } else if (y2 > ymax) {
            lastPixel.x = INT_MIN;
            x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
            y2 = ymax;
        }
        return false;
    }

    bool clipped()
    {
        lastPixel.x = INT_MIN;
        return true;
    }

    // One segment in floating point, cut to the image grown by a pixel first.
    bool clippedLine(double rx1, double ry1, double rx2, double ry2, int caps)
    {
        const bool didDraw = std::fabs(rx2 - rx1) + std::fabs(ry2 - ry1) >= 1.0;
        if (clip(rx1, ry1, rx2, ry2))
            return true;
        return line(toFixed(rx1), toFixed(ry1), toFixed(rx2), toFixed(ry2), caps, didDraw);
    }

    // One segment between 26.6 fixed-point ends; false when it set no pixel and its end should
    // not start the next one.
    bool line(int x1, int y1, int x2, int y2, int caps, bool didDraw)
    {
        Point last = lastPixel;

        if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
            // Steeper than 45 degrees: one pixel per row.
            int dir = TopToBottom;
            bool swapped = false;
            if (y1 > y2) {
                swapped = true;
                std::swap(y1, y2);
                std::swap(x1, x2);
                caps = swapCaps(caps);
                dir = BottomToTop;
            }
            const qint64 xinc = fixedDiv(x2 - x1, y2 - y1);
            qint64 x = qint64(x1) * (1 << 10);
            if ((lastDir ^ VerticalMask) == dir)
                caps |= swapped ? CapEnd : CapBegin;
            capAdjust(caps, y1, y2, x, xinc);
            int y = (y1 + 32) >> 6;
            int ys = (y2 + 32) >> 6;
            const int round = xinc > 0 ? 32 : 0;
            if ((caps & CapBegin) && lastPixel.y == y + 1)
                ++y;
            if (y != ys) {
                x += ((y * (1 << 6)) + round - y1) * xinc >> 6;
                Point first = {int(x >> 16), y};
                last = {int((x + (ys - y - 1) * xinc) >> 16), ys - 1};
                if (swapped)
                    std::swap(first, last);
                const bool axisAligned = std::abs(xinc) < (1 << 14);
                if (lastPixel.x > INT_MIN) {
                    if (first.x == lastPixel.x && first.y == lastPixel.y) {
                        // Drop the pixel the previous segment ended on.
                        if (swapped) {
                            --ys;
                        } else {
                            ++y;
                            x += xinc;
                        }
                    } else if (lastDir != dir
                               && (((axisAligned && lastAxisAligned) && lastPixel.x != first.x
                                    && lastPixel.y != first.y)
                                   || (std::abs(lastPixel.x - first.x) > 1
                                       || std::abs(lastPixel.y - first.y) > 1))) {
                        // Fill the pixel missing between the two segments.
                        if (swapped) {
                            ++ys;
                        } else {
                            --y;
                            x -= xinc;
                        }
                    } else if (lastDir == dir
                               && ((std::abs(lastPixel.x - first.x) <= 1
                                    && std::abs(lastPixel.y - first.y) > 1))) {
                        x += xinc >> 1;
                        if (swapped)
                            last.x = int(x >> 16);
                        else
                            last.x = int((x + (ys - y - 1) * xinc) >> 16);
                    }
                }
                lastDir = dir;
                lastAxisAligned = axisAligned;
                run(swapped, y, ys, [&](int step, bool on) {
                    plot(int(x >> 16), step, on);
                    x += xinc;
                });
                didDraw = true;
            }
        } else {
            // 45 degrees or flatter: one pixel per column.
            if (x1 == x2)
                return true;
            int dir = LeftToRight;
            bool swapped = false;
            if (x1 > x2) {
                swapped = true;
                std::swap(x1, x2);
                std::swap(y1, y2);
                caps = swapCaps(caps);
                dir = RightToLeft;
            }
            const qint64 yinc = fixedDiv(y2 - y1, x2 - x1);
            qint64 y = qint64(y1) * (1 << 10);
            if ((lastDir ^ HorizontalMask) == dir)
                caps |= swapped ? CapEnd : CapBegin;
            capAdjust(caps, x1, x2, y, yinc);
            int x = (x1 + 32) >> 6;
            int xs = (x2 + 32) >> 6;
            const int round = yinc > 0 ? 32 : 0;
            if ((caps & CapBegin) && lastPixel.x == x + 1)
                ++x;
            if (x != xs) {
                y += ((x * (1 << 6)) + round - x1) * yinc >> 6;
                Point first = {x, int(y >> 16)};
                last = {xs - 1, int((y + (xs - x - 1) * yinc) >> 16)};
                if (swapped)
                    std::swap(first, last);
                const bool axisAligned = std::abs(yinc) < (1 << 14);
                if (lastPixel.x > INT_MIN) {
                    if (first.x == lastPixel.x && first.y == lastPixel.y) {
                        if (swapped) {
                            --xs;
                        } else {
                            ++x;
                            y += yinc;
                        }
                    } else if (lastDir != dir
                               && (((axisAligned && lastAxisAligned) && lastPixel.x != first.x
                                    && lastPixel.y != first.y)
                                   || (std::abs(lastPixel.x - first.x) > 1
                                       || std::abs(lastPixel.y - first.y) > 1))) {
                        if (swapped) {
                            ++xs;
                        } else {
                            --x;
                            y -= yinc;
                        }
                    } else if (lastDir == dir
                               && ((std::abs(lastPixel.x - first.x) <= 1
                                    && std::abs(lastPixel.y - first.y) > 1))) {
                        y += yinc >> 1;
                        if (swapped)
                            last.y = int(y >> 16);
                        else
                            last.y = int((y + (xs - x - 1) * yinc) >> 16);
                    }
                }
                lastDir = dir;
                lastAxisAligned = axisAligned;
                run(swapped, x, xs, [&](int step, bool on) {
                    plot(step, int(y >> 16), on);
                    y += yinc;
                });
                didDraw = true;
            }
        }
        lastPixel = last;
        return didDraw;
    }

    // Half a pixel more at a capped end.
    static void capAdjust(int caps, int &from, int &to, qint64 &minor, qint64 increment)
    {
        if (caps & CapBegin) {
            from -= 32;
            minor -= increment >> 1;
        }
        if (caps & CapEnd)
            to += 32;
    }

    // The pixels of one segment along its major axis, from `from` up to (not including) `to`,
    // each with whether it is a dot.
    template<class Step>
    void run(bool reverse, int from, int to, Step step)
    {
        Dots dots(*this, reverse, from * (1 << 6), to * (1 << 6));
        do {
            step(from, dots.on());
            dots.advance();
        } while (++from < to);
    }

    std::size_t stride;
    int width;
    int height;
    double xmin;
    double xmax;
    double ymin;
    double ymax;
    int patternOffset = 0;
    Point lastPixel = {INT_MIN, INT_MIN};
    int lastDir = NoDirection;
    bool lastAxisAligned = false;
    std::vector<quint32> traced;
    std::size_t used = 0;
};

} // namespace

void GradientWidget::eraseUncovered(int n)
{
    const int w = frame.width();
    const int h = frame.height();
    const Rows32 rows(frame, gradRect.left(), std::max(n, 0), fullRowsFrom);

    // The rows that the fills below cover from the strip's left column to its right one.
    std::vector<char> covered(std::size_t(h), 0);
    const auto cover = [&covered, h](int first, int last) {
        for (int y = std::max(first, 0); y <= std::min(last, h - 1); ++y)
            covered[std::size_t(y)] = 1;
    };
    if (n > 0) {
        cover(gradRect.top(), gradRect.bottom());
        for (int c = 0; c < 3; ++c) {
            if (!gradient.isHsv) {
                const Rows r = lineRows(channelRects[c]);
                cover(r.first, r.last);
            } else if (channelRects[c].height() > 0) {
                cover(channelRects[c].top(), channelRects[c].bottom());
            }
        }
        if (hasAlpha) {
            const Rows r = lineRows(channelRects[3]);
            cover(r.first, r.last);
        }
    }

    const int left = std::clamp(gradRect.left(), 0, w);
    const int right = std::clamp(gradRect.left() + n, left, w);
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

void GradientWidget::fillStrip(const unsigned int *pixels, int n)
{
    if (n <= 0)
        return;
    // Every colour opaque: the strip does not show transparency.
    Rows32 rows(frame, gradRect.left(), n, fullRowsFrom);
    QRgb *row = rows.columns();
    for (int i = 0; i < n; ++i)
        row[i] = 0xFF000000u | pixels[i];
    rows.send(gradRect.top(), gradRect.bottom());
}

void GradientWidget::fillRgbBackgrounds(const unsigned int *pixels, int n)
{
    if (n <= 0)
        return;
    static const unsigned int masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    Rows32 rows(frame, gradRect.left(), n, fullRowsFrom);
    QRgb *row = rows.columns();
    for (int c = 0; c < 3; ++c) {
        const unsigned int mask = masks[c];
        for (int i = 0; i < n; ++i)
            row[i] = 0xFF000000u | (pixels[i] & mask);
        const Rows r = lineRows(channelRects[c]);
        rows.send(r.first, r.last);
    }
}

void GradientWidget::fillAlphaBackground(const unsigned int *pixels, int n)
{
    if (n <= 0)
        return;
    Rows32 rows(frame, gradRect.left(), n, fullRowsFrom);
    QRgb *row = rows.columns();
    for (int i = 0; i < n; ++i) {
        const unsigned int a = pixels[i] >> 24;
        row[i] = packArgb(0xFF, a, a, a);
    }
    const Rows r = lineRows(channelRects[3]);
    rows.send(r.first, r.last);
}

void GradientWidget::fillHsvBackgrounds(const double *samples, int n)
{
    if (n <= 0)
        return;
    const std::size_t count = std::size_t(n);
    const double *hue = samples;
    const double *saturation = samples + n;
    Rows32 rows(frame, gradRect.left(), n, fullRowsFrom);
    QRgb *row = rows.columns();
    // Per-column values of the saturation and value boxes: red, green and blue planes.
    std::vector<double> planes(3 * count);
    double *red = planes.data();
    double *green = red + count;
    double *blue = green + count;

    // Hue: the fully saturated hue of each column, the same in every row.
    const QRect &hueBox = channelRects[0];
    if (hueBox.height() > 0) {
        for (std::size_t g = 0; g < count; ++g)
            row[g] = 0xFF000000u | hueToRgb(hue[g], 1.0, 0.5);
        rows.send(hueBox.top(), hueBox.bottom());
    }

    // Saturation: from 1 on the top row to 0 on the row bottom - top, one colour per two rows. A
    // box of one row has nothing to fade over and shows the pure hue.
    const QRect &saturationBox = channelRects[1];
    if (saturationBox.height() > 0) {
        const int h1 = saturationBox.bottom() - saturationBox.top();
        // At lightness 0.5 (offset 0, scale 1) a component is the grey of the row plus the row's
        // saturation times the column's share, 255, 255 f or 0 by its hue's sector. For hues in
        // [0, 1] every component lies in 0 .. 255 and the rows are filled in one sweep each;
        // other hues take the whole conversion per pixel.
        bool plain = true;
        for (std::size_t g = 0; g < count; ++g) {
            const double h = hue[g];
            plain = plain && h >= 0.0 && h <= 1.0;
            const HueSector sector = hueSector(h);
            const HueChroma share = arrangeBySector(sector.sector, 255.0, 255 * sector.f, 0.0);
            red[g] = share.r;
            green[g] = share.g;
            blue[g] = share.b;
        }
        for (int r = 0; r <= h1; r += 2) {
            const int y = saturationBox.top() + r;
            const int last = std::min(y + 1, saturationBox.bottom());
            if (!rows.inside(y) && !rows.inside(last))
                continue;
            const double s = h1 > 0 ? 1 - double(r) / h1 : 1.0;
            if (plain) {
                sweepRow(row, red, green, blue, n, (1 - s) * 128, s);
            } else {
                for (std::size_t g = 0; g < count; ++g)
                    row[g] = 0xFF000000u | hueToRgb(hue[g], s, 0.5);
            }
            rows.send(y, last);
        }
    }

    // Value: white on the top row, the column's colour halfway down, toward black at the bottom.
    // The chroma of a column depends on its hue and saturation only, the lightness on the row
    // only.
    const QRect &valueBox = channelRects[2];
    if (valueBox.height() > 0) {
        const int v = valueBox.height();
        bool plain = true;
        for (std::size_t g = 0; g < count; ++g) {
            const HueChroma c = hueChroma(hue[g], saturation[g]);
            plain = plain && withinSweep(c.r) && withinSweep(c.g) && withinSweep(c.b);
            red[g] = c.r;
            green[g] = c.g;
            blue[g] = c.b;
        }
        for (int r = 0; r < v; ++r) {
            const int y = valueBox.top() + r;
            if (!rows.inside(y))
                continue;
            const Lightness k = lightness(1 - double(r) / v);
            if (plain) {
                sweepRow(row, red, green, blue, n, k.offset, k.scale);
            } else {
                for (std::size_t g = 0; g < count; ++g)
                    row[g] = 0xFF000000u | applyLightness({red[g], green[g], blue[g]}, k);
            }
            rows.send(y, y);
        }
    }
}

void GradientWidget::drawCurves(const double *samples, int n)
{
    // A single column makes no line (QPainter draws no polyline of one point).
    if (n < 2)
        return;
    // White dots on black gaps: the opaque black background of the dotted curve pen is the curve
    // drawn solid in black first.
    ThinPolyline polyline(frame);
    QRgb *bits = reinterpret_cast<QRgb *>(frame.bits());
    const int left = gradRect.left();
    std::vector<QPoint> points(static_cast<std::size_t>(n));
    for (int c = 0; c < shownChannels(); ++c) {
        const QRect &box = channelRects[c];
        const double *channel = samples + std::size_t(c) * std::size_t(n);
        for (int i = 0; i < n; ++i)
            points[std::size_t(i)]
                = QPoint(left + i, paintRow(channel[i], box.top(), box.bottom()));
        polyline.trace(points.data(), n);
        const std::vector<quint32> &pixels = polyline.pixels();
        for (const quint32 p : pixels)
            bits[p & ~ThinPolyline::dotBit] = 0xFF000000u;
        for (const quint32 p : pixels) {
            if (p & ThinPolyline::dotBit)
                bits[p & ~ThinPolyline::dotBit] = 0xFFFFFFFFu;
        }
    }
}

void GradientWidget::drawMarkers(int n)
{
    if (n <= 0)
        return;
    const Rows32 rows(frame, gradRect.left(), 0, fullRowsFrom);
    const int w = frame.width();
    const int left = gradRect.left();
    for (int c = 0; c < shownChannels(); ++c) {
        const QRect &box = channelRects[c];
        for (const Spline::Coord &node : gradient.channels[c].nodes) {
            const int px = paintColumn(node.x, left, n);
            const int py = paintRow(node.y, box.top(), box.bottom());
            // The painter's rectangle from (px - 4, py - 4), 8 x 8, with a one-pixel outline: a
            // white square of 7 x 7 pixels inside a black ring, 9 x 9 in all.
            const int x0 = std::max(px - 4, 0);
            const int x1 = std::min(px + 4, w - 1);
            if (x0 > x1)
                continue;
            for (int y = std::max(py - 4, 0); y <= py + 4 && rows.inside(y); ++y) {
                QRgb *line = rows.row(y);
                const bool edgeRow = y == py - 4 || y == py + 4;
                for (int x = x0; x <= x1; ++x)
                    line[x] = (edgeRow || x == px - 4 || x == px + 4) ? 0xFF000000u : 0xFFFFFFFFu;
            }
        }
    }
}
