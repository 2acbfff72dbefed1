// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_RENDERER_P_H
#define VORLAQTGUI_RENDERER_P_H

// Internal (not installed): the renderer that draws one frame of the widget from a plain value of
// its inputs. Its steps are organised by what they draw (renderer.cpp puts them in order and
// erases what no step covers; render_*.cpp hold the steps), each with the painter or straight
// into the frame's pixels, as is faster for the same pixels.

#include <vorlaqtgui/spline.h>

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPen;

namespace VorlaQtGui {
namespace Detail {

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

    // The metrics at device pixel ratio r.
    static FrameMetrics atRatio(double r);
};

// A font for text drawn at device pixel ratio r into a frame of device pixels: its size times r.
QFont fontAtRatio(QFont font, double r);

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

    int columns() const { return int(pixels.size()); }
    int shownChannels() const { return alpha ? 4 : 3; }
    const double *channelSamples(int c) const
    {
        return samples.data() + std::size_t(c) * pixels.size();
    }
};

// Tick labels measured in one font and layout direction, as rectangles relative to a box at
// (0, 0): a label's layout depends on nothing else, and a box moved by whole pixels moves its
// bounding rectangle by as much.
struct TickLabels
{
    struct Measured
    {
        QString label;
        QRect rect;
    };
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    double ratio = 1.0;
    std::vector<Measured> measured;

    // The painter's bounding rectangle of label centred in box (AlignHCenter | AlignTop), for a
    // frame of the given device pixel ratio.
    QRect measure(QPainter &painter, double frameRatio, const QRect &box, const QString &label);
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
// The value axis: ticks, their labels and the exponent label (render_axis.cpp). textPen is the
// pen of the exponent label when no tick is drawn (the painter's one-pixel line of the strip's
// last column leaves its colour there). Returns whether a tick was drawn: from the first tick
// on the painter's background is opaque white, and the read-out's marker line fills its gaps.
bool drawAxis(QPainter &painter, const FrameInputs &in, TickLabels &labels, const QPen &textPen);
// One channel background (render_backgrounds.cpp).
void drawBackground(const Frame &frame, const FrameInputs &in, const FillBox &fill);
// The drag marker's line and the read-out's text (render_readout.cpp). gapsFilled: the marker
// line's gaps are black, as they are when the axis left the painter's background opaque.
void drawReadout(QPainter &painter, const FrameInputs &in, bool gapsFilled);
// The dotted curves (render_curves.cpp).
void drawCurves(const Frame &frame, QPainter &painter, const FrameInputs &in);
// A white square in a black ring on every node (render_markers.cpp).
void drawMarkers(const Frame &frame, const FrameInputs &in);

// Draws frames into one kept image, replaced when the size changes.
class FrameRenderer
{
public:
    // The frame of in; null when there is no memory for a frame of that size.
    const QImage *render(const FrameInputs &in);

private:
    std::unique_ptr<uchar[]> buffer; // the frame's pixels, placed in it as the target asks
    QImage frame;
    TickLabels labels;
};

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_RENDERER_P_H
