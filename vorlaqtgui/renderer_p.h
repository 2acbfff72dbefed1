// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_RENDERER_P_H
#define VORLAQTGUI_RENDERER_P_H

// Internal (not installed): the renderer that draws one frame of the widget from a plain value of
// its inputs. Its steps are organised by what they draw (renderer.cpp puts them in order and
// erases what no step covers; render_*.cpp hold the steps), each with the painter or straight
// into the frame's pixels, as is faster for the same pixels. Everything the widget and the
// editor show is drawn here; they only fill the inputs.

#include "autotest_p.h"

#include <vorlaqtgui/axisticks.h>
#include <vorlaqtgui/spline.h>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyleOptionFocusRect>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

class QFontMetrics;
class QPainter;
class QStyle;
class QWidget;

namespace VorlaQtGui {
namespace Detail {

struct HistogramVeil; // below, with the renderer that keeps it

// The sizes, in pixels of the frame, of what has a fixed size in the widget's logical pixels: at
// device pixel ratio 1 these values, at ratio r about r times as many.
struct FrameMetrics
{
    int line = 1; // the one-pixel lines: the strip's frame, the markers' ring, the drag marker
    int markerHalf = 4; // a node marker is 2 markerHalf + 1 pixels square
    int wholeTick = 7; // tick lengths
    int halfTick = 3;
    int wholeTickWidth = 2;
    int halfTickWidth = 1;
    int labelBox = 40; // the square box a tick label is laid out in
    int readoutBaseline = 38; // below the strip's top
    int labelMargin = 3; // rows kept free below the exponent label's descent
    int labelGap = editorAxisLabelGap; // the least space between two labels of the editor's axis

    // The metrics at device pixel ratio r: each length times r rounded to the nearest pixel, at
    // least 1; markerHalf such that the marker is 9 r pixels wide rounded down to an odd width.
    VORLAQTGUI_AUTOTEST_EXPORT static FrameMetrics atRatio(double r);
};

// A font for text drawn at device pixel ratio r into a frame of device pixels: its size times r
// (a pixel size rounded to the nearest pixel, at least 1).
VORLAQTGUI_AUTOTEST_EXPORT QFont fontAtRatio(QFont font, double r);

// The ticks of the value axis over the strip, from the range alone.
struct AxisTick
{
    int x; // the strip's column (of the frame), left of the strip's right column
    bool whole; // a whole unit of the axis's power of ten, else a half unit
    QString label;
    // The label's columns: from labelLeft, labelWidth wide, the text centred in them. A width
    // of 0 places it as the widget does: in a labelBox-wide box centred on the tick, moved in at
    // the frame's left edge and the strip's right column.
    int labelLeft = 0;
    int labelWidth = 0;
};
struct AxisTicks
{
    std::vector<AxisTick> ticks; // from left to right
    QString exponentLabel; // the power of ten of the labels; empty for 10^0
};

// The value axis of [lower, upper] over strip: with e the exponent of the larger bound's
// magnitude, a tick every half unit of 10^e from the last whole unit at or below lower, up to the
// strip's right column (not on it) or mantissa 11, whichever comes first, on the columns of
// valueToStripX that are not negative; each labelled with its mantissa to one decimal. Bounds
// that are not finite, or so small that 10^e underflows to 0, give no tick.
VORLAQTGUI_AUTOTEST_EXPORT AxisTicks axisTicks(double lower, double upper, const QRect &strip);

// The width in pixels of a label in the axis's font.
using LabelWidth = std::function<int(const QString &)>;

// The width of a label as the painter lays it out in metrics' font and device (its bounding
// rectangle, which may be wider than its advance): a box as wide holds the text drawn centred.
VORLAQTGUI_AUTOTEST_EXPORT int layoutWidth(const QFontMetrics &metrics, const QString &label);

// The editor's value axis of [lower, upper] over strip, which labels the values themselves (no
// exponent label) so that any range can be read:
// - The two bounds are labelled at the strip's end columns, lower's label starting at the
//   strip's left column and upper's ending at its right one.
// - Between them, a tick at every multiple of a step s = k 10^p (k one of 1, 2, 5) strictly
//   inside the range, its label centred on its column. s is the smallest such step of at least
//   a tenth of the range whose labels keep at least gap pixels between neighbours; an inside
//   label within gap of an end label is left out. So no two labels overlap, and a range gets at
//   least its two end labels unless the strip is too narrow for two labels and a gap (then
//   only lower's).
// - A label is written in fixed notation with max(0, -p) decimals, or, when p >= 6 or p <= -5,
//   in scientific notation (2e8, 1.5e-6) with the mantissa's trailing zeros dropped; an end
//   label has up to two decimals more where its bound needs them.
// Bounds or a span that are not finite, or a step that underflows, give the end labels alone.
// Every tick is whole (the long tick).
VORLAQTGUI_AUTOTEST_EXPORT AxisTicks readableAxisTicks(double lower, double upper,
                                                       const QRect &strip, const LabelWidth &width,
                                                       int gap);

// The readable axis, kept from frame to frame while its range, strip, font, gap and the
// painter's device resolution stay; the labels are measured in the painter's font on its device.
class ReadableAxis
{
public:
    const AxisTicks &ticks(QPainter &painter, double lower, double upper, const QRect &strip,
                           int gap);

private:
    bool valid = false;
    double lower = 0.0;
    double upper = 0.0;
    QRect strip;
    QFont font;
    QSize dpi;
    int gap = 0;
    AxisTicks axis;
};

// ---- what the editor adds to a frame --------------------------------------------------------
// Each part is the input of one step, drawn at its own place in FrameRenderer::render's order;
// the widget leaves every part empty, and a frame without them is the widget's own. A further
// part of the editor is one more such member of FrameInputs and one more step.

// The focus frame: the style's focus rectangle, which the style draws in the widget's logical
// pixels as on the widget itself (a painter opened on the widget, at the frame's device pixel
// ratio). It is clipped to the ring between the rectangle's pixels and those of the framed box,
// so that the box keeps its colours (some styles tint the inside as well). Under the style's
// rectangle, a solid ring of ringWidth logical pixels in ringColour lies around the box, so that
// the frame is plain to see whatever the style makes of it (Fusion's is a pale line).
struct FocusFrame
{
    const QStyle *style = nullptr; // null: no focus frame
    const QWidget *widget = nullptr; // the widget the style draws for
    QStyleOptionFocusRect option; // its rect in the widget's logical pixels
    int channel = -1; // the framed box: the box of this channel, or all shown boxes for -1
    QColor ringColour; // invalid: no ring
    int ringWidth = 2;
    // The state a painter opened on the widget starts with.
    QPen pen;
    QBrush background;
    QFont font;
};

// A checkerboard under the strip where alpha is shown, over which the strip's colours are laid
// by their alpha, so that transparency can be seen. The cells are squares of cell logical pixels
// from the strip's top-left pixel, their edges at device pixels (k cell r rounded to the nearest
// pixel edge at ratio r), the first one light.
struct Checkerboard
{
    int cell = 0; // logical pixels; 0: no checkerboard
    QRgb light = 0xFFCCCCCCu;
    QRgb dark = 0xFF999999u;
};

// A highlighted node: a marker filled with the colour in a black and then a white ring, each as
// thick as a marker's ring, over the node's own marker, which it covers exactly.
struct NodeHighlight
{
    int channel = -1; // -1: none
    int node = -1;
    QColor colour;
};

// The data's histogram behind the curves of every shown box: bins of equal width over the range
// of the axis, so that bin b of k covers the strip's columns j (of n) with floor(j k / (n - 1)) =
// b (the last column in the last bin). Each bin's bar rises from the box's bottom row by
// round(s(count) / s(tallest) * rows) rows of the box's rows, with s(c) = c, or log(1 + c) on the
// logarithmic scale; counts that are negative or not numbers count as 0, so that zero counts draw
// nothing and the tallest bin reaches the box's top row. Within a bar each colour component c of
// the background becomes c + (255 - c) / 4 for c < 128 and c - c / 4 otherwise (a quarter of the
// way to the far end of its range, in whole numbers rounded down), a veil that shows on every
// background and leaves the curves, markers and highlight drawn over it as they are. An HSV box
// of no rows has no background (fillBoxes leaves it out) and no bars.
struct HistogramBars
{
    std::vector<double> counts; // empty: no histogram
    bool logScale = false;
};

// Everything one frame is drawn from, in the frame's pixels (device pixels of the target).
struct FrameInputs
{
    double ratio = 1.0; // device pixels per logical pixel
    FrameMetrics metrics;
    QSize size; // of the frame
    QRect strip; // the preview strip (the widget's gradRect)
    QRect boxes[4]; // the channel boxes (channelRects)
    bool hsv = false; // the colour model
    bool alpha = false; // alpha shown (a fourth box)
    // One rasterisation over the strip's columns: n = columns() pixels, and the shown channels'
    // samples (channel c at c * n).
    std::vector<unsigned int> pixels;
    std::vector<double> samples;
    std::vector<Spline::Coord> nodes[4]; // the curves' nodes, for the markers
    double lower = 0.0; // the value range of the axis
    double upper = 1.0;
    bool readoutShown = false; // the drag marker and the read-out are drawn
    QPoint dragMarker; // the drag marker's line and the read-out's text start at its column
    QString readout;
    QBrush shade; // the strip frame's brushes (the palette's dark and light)
    QBrush light;
    QFont font; // of the axis labels and the read-out, at the frame's resolution
    // Where the frame's first pixel lands in the target's memory, modulo a page (0 .. 4095), or
    // -1 when the target is not an image in memory: the frame is placed at the same offset, for
    // the copy onto the target runs at the same distance modulo a page on every row (some
    // processors copy far slower at a small distance).
    int targetPageOffset = -1;
    // The editor's parts.
    bool readableAxis = false; // the axis of readableAxisTicks, in place of axisTicks
    Checkerboard checkerboard; // drawn when alpha is shown
    FocusFrame focusFrame;
    NodeHighlight highlight;
    HistogramBars histogram;

    int columns() const { return int(pixels.size()); }
    int shownChannels() const { return alpha ? 4 : 3; }
    const double *channelSamples(int c) const
    {
        return samples.data() + std::size_t(c) * pixels.size();
    }
};

// The axis's labels as the painter lays them out and draws them, kept from frame to frame while
// the painter draws text the same way (its font, layout direction and render hints, and the
// frame's format and resolution); any change of these empties it.
// - Measured: the painter's bounding rectangles, relative to a box at (0, 0): a label's layout
//   depends on nothing else, and a box moved by whole pixels moves its bounding rectangle by as
//   much.
// - Stamps: the pixels a label's drawing leaves where it is drawn (the frame's edges clip text as
//   they do nowhere else, so a stamp is of one place in a frame of one size), found by drawing it
//   over black and over white, in an image whose edges are the frame's where the frame clips it: a
//   pixel that comes out the same over both is the same over every colour (blending is monotonic in
//   each component), one left alone over both is one the drawing does not touch. A label whose
//   drawing leaves any pixel that depends on what lies under it (text blended over the strip
//   outside its opaque background) is drawn by the painter every time. A label is drawn by its
//   stamp only, so a frame shows exactly the pixels the painter would have drawn there.
class TickLabels
{
public:
    // Checks the painter's way of drawing text against the kept one, before a frame's labels.
    void begin(QPainter &painter, const QImage &frame, double frameRatio);

    // The painter's bounding rectangle of label centred in box (AlignHCenter | AlignTop).
    QRect measure(QPainter &painter, const QRect &box, const QString &label);

    // painter.drawText(box, flags, label) and painter.drawText(baseline, label) into frame, with
    // the painter's pen and background.
    void draw(QPainter &painter, QImage &frame, const QRect &box, int flags, const QString &label);
    void draw(QPainter &painter, QImage &frame, const QPoint &baseline, const QString &label);

private:
    struct Measured
    {
        QString label;
        QRect rect;
    };
    // A row's run of the pixels a stamp sets, relative to the call's anchor (the box's top left
    // or the baseline's start); its pixels from at on in pixels.
    struct Run
    {
        int dy;
        int dx;
        int length;
        std::size_t at;
    };
    struct Stamp
    {
        // What the drawing is made of besides the painter's way of drawing text.
        QString label;
        int flags = 0; // -1: drawn at a baseline
        QRect box;
        QPoint anchor;
        QPen pen;
        Qt::BGMode mode = Qt::TransparentMode;
        QBrush background;
        bool exact = false; // false: drawn by the painter
        std::vector<Run> runs;
        std::vector<QRgb> pixels;
    };
    const Stamp &stamp(QPainter &painter, const QImage &frame, const QRect &box, int flags,
                       const QPoint &anchor, const QString &label);
    static void put(QImage &frame, const Stamp &stamp, const QPoint &anchor);

    bool valid = false;
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int hints = 0;
    double ratio = 1.0;
    QImage::Format format = QImage::Format_Invalid;
    int dotsX = 0;
    int dotsY = 0;
    QSize size; // of the frame
    double deviceRatio = 1.0;
    bool plain = false; // the painter draws without transform, clip, opacity or composition
    std::vector<Measured> measured;
    std::vector<Stamp> stamps;
};

// The rows of one fill: a box whose rows a fill covers across the strip's columns.
struct FillBox
{
    enum Kind { Strip, Red, Green, Blue, Hue, Saturation, Value, Alpha };
    Kind kind;
    int first;
    int last;
};

// The fills of a frame in drawing order: the strip, then the channel backgrounds. The erase and
// the fills both take their rows from this one list.
struct FillBoxes
{
    FillBox box[5];
    int count = 0;

    const FillBox *begin() const { return box; }
    const FillBox *end() const { return box + count; }
};

FillBoxes fillBoxes(const FrameInputs &in);

// The frame being drawn: its pixels, and the first row below everything the painter draws
// before the fills (the strip's frame, the axis ticks and labels), from which on a fill writes
// its rows across the whole width.
struct Frame
{
    QImage &image;
    int fullRowsFrom;
};

// ---- the steps, in drawing order ------------------------------------------------------------

// Whites out every row that no fill covers and, above fullRowsFrom, the margins left and right
// of the strip's columns in the rows that a fill covers.
void eraseUncovered(const Frame &frame, const FrameInputs &in, const FillBoxes &fills);
// The sunken ring of metrics.line pixels just outside the strip (render_strip.cpp).
void drawStripFrame(const Frame &frame, QPainter &painter, const FrameInputs &in);
// The strip: one opaque colour per column.
void drawStrip(const Frame &frame, const FrameInputs &in, const FillBox &fill);
// The strip over the checkerboard: each column's colour laid over the cell's grey by its alpha
// (each component round((c a + g (255 - a)) / 255)).
void drawCheckeredStrip(const Frame &frame, const FrameInputs &in, const FillBox &fill);
// The value axis: the ticks, their labels and the exponent label (render_axis.cpp). textPen is
// the pen of the exponent label when no tick is drawn (the painter's one-pixel line of the
// strip's last column leaves its colour there). From the first tick on the painter's background
// is opaque white, and the read-out's marker line fills its gaps.
void drawAxis(const Frame &frame, QPainter &painter, const FrameInputs &in, const AxisTicks &axis,
              TickLabels &labels, const QPen &textPen);
// The histogram's bars over each shown box, worked out once per frame for the fills and
// drawHistogram (render_histogram.cpp).
void histogramVeil(const FrameInputs &in, HistogramVeil &veil);
// What the HSV boxes share of each column's hue, worked out by the first box of a frame that
// needs it (render_backgrounds.cpp).
struct HueColumns
{
    bool made = false;
    bool plain = true; // every hue within [0, 1]
    std::vector<double> mid; // 255 times the fraction of the hue's sector (hueSector's f)
    std::vector<unsigned int> maxMask; // the component bytes that take the largest share
    std::vector<unsigned int> midMask; // and the middle one (arrangeBySector)
};
// One channel background (render_backgrounds.cpp), with the histogram's veil when the fill draws
// it (see histogramBoxOf); columns is the frame's, empty before its first HSV box.
void drawBackground(const Frame &frame, const FrameInputs &in, const FillBoxes &fills,
                    const FillBox &fill, const HistogramVeil &veil, HueColumns &columns);
// The histogram's bars over the channel backgrounds that no fill veiled (render_histogram.cpp).
void drawHistogram(const Frame &frame, const FrameInputs &in, const FillBoxes &fills,
                   const HistogramVeil &veil);
// The box (0 .. 3) whose histogram veil the fill draws with its rows, or -1 (no histogram, or the
// veil is drawn after all fills).
int histogramBoxOf(const FrameInputs &in, const FillBoxes &fills, const FillBox &fill);
// The drag marker's line and the read-out's text (render_readout.cpp). gapsFilled: the marker
// line's gaps are black, as they are when the axis left the painter's background opaque.
void drawReadout(QPainter &painter, const FrameInputs &in, bool gapsFilled);
// The dotted curves (render_curves.cpp).
void drawCurves(const Frame &frame, QPainter &painter, const FrameInputs &in);
// A white square in a black ring on every node (render_markers.cpp).
void drawMarkers(const Frame &frame, const FrameInputs &in);
// The editor's parts drawn last (render_focus.cpp): the focus frame, then the node highlight,
// with a painter on the frame's pixels at the ratio of the inputs, in logical pixels as on the
// widget; no painter when there is neither.
// The focus frame's pixels as the style drew them last, kept with everything they were drawn from
// (the pixels under the ring included): a frame that matches it gets them copied back.
struct FocusRing
{
    // Guarded: a style destroyed after the paint matches nothing, even when another one is made
    // at its address.
    QPointer<const QStyle> style;
    const QWidget *widget = nullptr;
    QRect rect;
    QStyle::State state;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QPalette palette;
    QColor backgroundColor;
    QColor ringColour;
    int ringWidth = 0;
    QPen pen;
    QBrush background;
    QFont font;
    double ratio = 1.0;
    QImage::Format format = QImage::Format_Invalid;
    QRect box;
    std::vector<QRect> parts; // the ring as rectangles in the frame's pixels
    std::vector<QImage> under; // each part's pixels before the style drew
    std::vector<QImage> drawn; // and after

    bool drawsAs(const FocusFrame &focus, double frameRatio, QImage::Format frameFormat,
                 const QRect &framedBox) const;
};

void drawFocusParts(QImage &frame, const FrameInputs &in, FocusRing &kept);
void drawFocusFrame(QPainter &painter, const FrameInputs &in);
void drawNodeHighlight(QPainter &painter, const FrameInputs &in);
// The node highlight written straight into frame's pixels, as the painter draws it; false (and
// nothing written) when its colour is not opaque or the frame's pixels are not 32-bit.
bool fillNodeHighlight(QImage &frame, const FrameInputs &in);

// A stretch of the histogram's veil: the fill's columns first .. end - 1 (counted from its first
// column) are veiled from row top on down to the box's bottom.
struct VeilRun
{
    int first;
    int end;
    int top;
};

// The histogram's bars over one box: runs in column order (touching runs of one top merged,
// columns without a bar left out), the runs' indices in the order of their tops, and the highest
// top (INT_MAX when there is no bar).
struct BoxVeil
{
    std::vector<VeilRun> runs;
    std::vector<int> byTop;
    int highest = INT_MAX;
};

// The histogram's bars over each shown box, worked out from the histogram's shares (the scaled
// counts relative to the tallest): boxes of as many rows have the same bars. The renderer keeps
// them from frame to frame with what they were worked out from, and works them out again only
// when that changes.
struct HistogramVeil
{
    BoxVeil box[4];
    std::vector<double> shares;
    int rows[4] = {};
    int bottom[4] = {};
    std::vector<int> counted; // scratch for the order by top
    // What the bars were worked out from.
    std::vector<double> counts;
    bool logScale = false;
    int columns = -1;
    int shown = 0;
    QRect boxes[4];
};

// Draws frames into one kept image, replaced when the size changes.
class FrameRenderer
{
public:
    // The frame of in; null when there is no memory for a frame of that size.
    const QImage *render(const FrameInputs &in);
    // The frame of in drawn straight into image (Format_RGB32, of in.size), which may be a view
    // of the target's own pixels; the kept frame is released.
    void renderInto(QImage &image, const FrameInputs &in);

private:
    void draw(QImage &image, const FrameInputs &in);

    std::unique_ptr<uchar[]> buffer; // the frame's pixels, placed in it as the target asks
    QImage frame;
    TickLabels labels;
    ReadableAxis readable;
    FocusRing focusRing;
    HistogramVeil veil;
};

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_RENDERER_P_H
