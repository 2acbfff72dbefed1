// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_GRADWIDGET_P_H
#define VORLAQTGUI_GRADWIDGET_P_H

// Internal (not installed): GradientWidget's private half, the paint's kept state and the mouse
// editing steps. A subclass's private half derives from it and reaches the widget through the
// protected constructor that takes it.

#include "gradwidget.h"

#include "renderer_p.h"

class QPainter;

class GradientWidgetPrivate
{
public:
    GradientWidgetPrivate() = default;
    virtual ~GradientWidgetPrivate();
    GradientWidgetPrivate(const GradientWidgetPrivate &) = delete;
    GradientWidgetPrivate &operator=(const GradientWidgetPrivate &) = delete;

    static GradientWidgetPrivate *get(const GradientWidget *widget) { return widget->d_ptr.get(); }

    int shownChannels() const { return q->hasAlpha ? 4 : 3; }

    // Called after setGradient (both forms), newRgb, newHsv and invert have put a gradient in,
    // before anything else reads it; the widget's own does nothing. A subclass's private half
    // may adjust the gradient here (the widget is constructed by then, the subclass may not be).
    virtual void gradientReplaced() { }

    // paint (gradwidget.cpp): one paint of the widget for event (null: of the whole widget), the
    // frame of its inputs drawn straight into the target or copied onto it.
    void paint(const QPaintEvent *event);
    // The renderer's inputs taken from the widget for a device of the given pixel ratio, with one
    // rasterisation of its gradient at the strip's device width.
    void captureFrameInputs(VorlaQtGui::Detail::FrameInputs &in, double ratio) const;
    // What a subclass's private half adds to the widget's inputs of a frame, the parts that it
    // draws; the widget adds nothing.
    virtual void addFrameInputs(VorlaQtGui::Detail::FrameInputs &in);

    // mouse editing steps (gradwidget_mouse.cpp)
    // True when activeChannel names a channel that is shown, the only ones the mouse edits.
    bool editingShownChannel() const;
    // Makes the channel whose pick area contains point the active one; keeps it otherwise.
    void selectChannel(const QPoint &point);
    // Left press: grabs or creates the node under point and runs the first drag step.
    void beginNodeDrag(QMouseEvent *event, const QPoint &point);
    // Right press: picks the segment nearest to point.
    void beginSegmentDrag(const QPoint &point);
    // One move of a node drag: follow the mouse, clamped, or leave or rejoin the curve.
    void nodeDragStep(const QPoint &point);
    // The same with the node following curve position (x, y) instead of the mouse's; the hold
    // area is still judged by the mouse's point. fixedX: the node keeps its x. mayLeave: the node
    // may leave its curve. True when the curve changed (a node moved, left or rejoined it).
    bool nodeDragTo(const QPoint &point, double x, double y, bool fixedX = false,
                    bool mayLeave = true);
    // One move of a segment drag: shift both nodes by the mouse's step, clamped; fixedX: both
    // keep their x and move only in value. True when the curve changed.
    bool segmentDragStep(const QPoint &point, bool fixedX = false);
    // The read-out of curve position t: its real value in the units of the value axis.
    QString readout(double t) const;
    // The end of a drag, as every release ends it: no active channel, no segment, no read-out,
    // no node waiting to rejoin its curve; repaints. A node out of its curve stays out.
    void endDrag();
    // A drag given up: the gradient goes back to pressed (as it was at the press, its layout
    // with it), the dragged node is in its curve again, and the drag ends as at a release.
    void cancelDrag(const Gradient &pressed);

    // The widget, set by its constructor.
    GradientWidget *q = nullptr;
    // Draws every paint into its kept frame, which is then copied onto the widget.
    VorlaQtGui::Detail::FrameRenderer renderer;
    // The channel whose curve the detached node was taken from; -1 when no node is detached in
    // the current drag. A detached node only ever goes back into that curve.
    int detachedFrom = -1;
};

namespace VorlaQtGui {
namespace Detail {
// The device pixel ratio that painter, opened on widget, paints at: that of the device its engine
// paints on (a screen's backing store, or an image of its own ratio through QWidget::render or
// grab), which the widget does not know; the widget's own when the painter has no engine.
double paintRatio(QPainter &painter, const QWidget &widget);
// Where the widget's origin lands in the memory of the image that painter paints on, modulo a
// page of 4096 bytes; -1 when the device is no 32-bit image in memory.
int targetPageOffset(QPainter &painter);
// A view of the pixels of the image that painter paints on where the widget's frame of the given
// device size would be copied one to one onto every pixel it covers, unclipped, at device pixel
// ratio ratio; a null image when the paint must go through a frame of its own.
QImage directTarget(QPainter &painter, QSize size, double ratio);
} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_GRADWIDGET_P_H
