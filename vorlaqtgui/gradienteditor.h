// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_GRADIENTEDITOR_H
#define VORLAQTGUI_GRADIENTEDITOR_H

#include <vorlaqtgui/gradwidget.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

#include <QVector>

class QColor;
class QColorDialog;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class GradientEditorPrivate;

/// A GradientWidget for people: it takes focus (Tab or click), has a current node that the mouse
/// and the keys select, moves, adds and deletes nodes with the keys (each change emits
/// gradientChanged once, with the text a mouse release carries), shows a hand cursor and a tool
/// tip over a node, cancels a drag with Escape, and describes itself and its channels through
/// QAccessible.
///
/// The mouse edits as in GradientWidget, except that a click never edits: a left press on a node
/// only makes it current, and the node (or, with the right button, the segment) moves once the
/// mouse has gone QApplication::startDragDistance() from the press, keeping the offset between
/// the press and the node's centre. A release after a press that changed nothing emits nothing.
/// A double-click on the preview strip or on a node, or Return on the current node, opens a
/// QColorDialog at the colour there. With pinnedEnds every curve keeps its nodes at x = 0 and
/// x = 1. Hosts follow an interaction live through gradientEditing and learn of its result once
/// through gradientEdited.
///
/// Its properties (hasAlpha, lowerBound, upperBound, gradientText) are what Qt Designer's
/// property editor offers for it; each property p is written by set<P>, as code that uic
/// generates writes it.
class VORLAQTGUI_EXPORT GradientEditor : public GradientWidget
{
    Q_OBJECT
    /// Whether the alpha channel is shown (GradientWidget::alphaShown, setHasAlpha).
    Q_PROPERTY(bool hasAlpha READ alphaShown WRITE setHasAlpha)
    /// The value at the left end of the axis (GradientWidget::lowerBound, setLowerBound).
    Q_PROPERTY(double lowerBound READ lowerBound WRITE setLowerBound)
    /// The value at the right end of the axis (GradientWidget::upperBound, setUpperBound).
    Q_PROPERTY(double upperBound READ upperBound WRITE setUpperBound)
    /// The gradient text (GradientWidget::getGradientString, setGradientText).
    Q_PROPERTY(QString gradientText READ getGradientString WRITE setGradientText)
    /// Whether every curve keeps a node at x = 0 and one at x = 1 (pinnedEnds, setPinnedEnds).
    Q_PROPERTY(bool pinnedEnds READ pinnedEnds WRITE setPinnedEnds)
    /// Whether the histogram's bars are scaled by log(1 + count) rather than by the count
    /// (histogramLogScale, setHistogramLogScale).
    Q_PROPERTY(bool histogramLogScale READ histogramLogScale WRITE setHistogramLogScale)

public:
    /// The arguments of GradientWidget's constructor.
    /// \param parent the parent widget, or null for a top-level window.
    /// \param name ignored.
    /// \param gradientText the curves to start with, a gradient text as getGradientString()
    ///        gives one.
    /// \param lower the value at the left end of the axis.
    /// \param upper the value at the right end of the axis.
    explicit GradientEditor(QWidget *parent = nullptr, const char *name = nullptr,
                            const QString &gradientText = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"),
                            double lower = 0.0, double upper = 1.0);
    ~GradientEditor() override;

    /// The current node's channel and index; both -1 when there is none (also when the node it
    /// was has gone, for example after setGradient, until the editor next handles an event).
    /// \return the shown channel (0 to channelCount() - 1) or the node's index in its curve;
    ///         -1 for none.
    ///@{
    int currentChannel() const;
    int currentNode() const;
    ///@}
    /// The current node's position x and value y in [0, 1]; (0, 0) when there is none.
    /// \return the node's coordinates in curve units.
    Spline::Coord currentNodeCoord() const;
    /// Moves the current node to (x, y), clamped between its neighbours and into [0, 1] as the
    /// keys clamp (an end node with pinnedEnds keeps its x); repaints and emits gradientChanged
    /// and gradientEdited once when it moved. False when it did not.
    /// \param x the new position, 0 to 1.
    /// \param y the new value, 0 to 1.
    /// \return true when the node moved; false when there is no current node or the clamped
    ///         place is where it was.
    bool moveCurrentNode(double x, double y);

    /// The shown channels: 3, or 4 with alpha.
    /// \return the number of editor boxes shown.
    int channelCount() const;
    /// The node count of a channel (0 to 3); 0 for any other index.
    /// \param channel the channel: 0 to 2 the colour channels, 3 alpha.
    /// \return the number of nodes of its curve.
    int nodeCount(int channel) const;
    /// The index of the node of a channel nearest to position x (the first of equals), as Ctrl+Up
    /// and Ctrl+Down choose it; -1 for a channel without nodes or any other index.
    /// \param channel the channel: 0 to 2 the colour channels, 3 alpha.
    /// \param x a curve position, 0 to 1.
    /// \return the node's index in its curve, or -1.
    int nearestNode(int channel, double x) const;
    /// "Red", "Green", "Blue", "Alpha", or in HSV mode "Hue", "Saturation", "Value", "Alpha";
    /// empty for any other index.
    /// \param channel the channel: 0 to 2 the colour channels, 3 alpha.
    /// \return the name, translated (tr()), as the tool tips and accessibility texts give it.
    QString channelName(int channel) const;
    /// The real value of curve position x in the range of setBounds.
    /// \param x a curve position, 0 at the left end of the axis and 1 at the right end.
    /// \return the value in the axis's units (lowerBound() at 0, upperBound() at 1).
    double toRange(double x) const;
    /// The curve position of a real value in the range of setBounds, the inverse of toRange.
    /// \param value a value in the axis's units.
    /// \return its curve position, outside [0, 1] for a value outside the range.
    double fromRange(double value) const;

    /// True for a value range that the editor shows and maps both ways: both bounds finite and,
    /// after equal bounds are widened to [lower, lower + 1], a difference that is finite and not
    /// zero (so every value of the range, and every position of a value, is a finite number).
    /// Bounds of a reversed range (lower > upper) are usable.
    /// \param lower the value that would be at the left end of the axis.
    /// \param upper the value that would be at the right end.
    /// \return true when setBounds of the two would be taken.
    static bool usableBounds(double lower, double upper);

    /// setBounds(lower, upperBound()): only the lower bound changes, unless the two become
    /// equal, which widens the range to [lower, lower + 1]. A range that usableBounds() refuses
    /// leaves the bounds as they were.
    /// \param lower the new value at the left end of the axis.
    void setLowerBound(double lower);
    /// setBounds(lowerBound(), upper); equal bounds become [lower, lower + 1]. A range that
    /// usableBounds() refuses leaves the bounds as they were.
    /// \param upper the new value at the right end of the axis.
    void setUpperBound(double upper);
    /// Reads a gradient text as setGradient(const QString &) does, and repaints.
    /// \param text the gradient text, curve texts "x;y;x;y..." joined by "#".
    void setGradientText(const QString &text);

    /// Whether the gradient is in the HSV colour model (its channels hue, saturation, value and
    /// alpha) rather than RGB: how the texts of getGradientString and the signals are read.
    /// \return true in HSV mode, false in RGB mode.
    bool isHsv() const;

    /// The colour of the gradient at position x (clamped into [0, 1]), as the preview strip
    /// shows it there: converted from the colour model, with the alpha curve's alpha when alpha
    /// is shown and opaque otherwise.
    /// \param x a curve position, 0 to 1.
    /// \return the colour, in sRGB.
    QColor colorAt(double x) const;
    /// Gives position x (clamped into [0, 1]) the colour c: each colour channel, and alpha when
    /// it is shown, gets a node at x with c's component in the editor's colour model (in HSV
    /// mode, a grey keeps the hue curve's value there). A channel's node within positionStep()
    /// of x moves to x instead of a new one being added. Repaints and emits gradientChanged and
    /// gradientEdited once when anything changed; nothing when c is invalid or already there.
    /// \param x a curve position, 0 to 1.
    /// \param c the colour to give it; its alpha counts only while alpha is shown.
    void setColorAt(double x, const QColor &c);
    /// The position step of setColorAt: the width of one column of the editor boxes in curve
    /// units (1/390 in a box 390 pixels wide), at least 1e-6.
    /// \return the step in curve units.
    double positionStep() const;
    /// Opens a QColorDialog at colorAt(x) (with its alpha channel when alpha is shown, and the
    /// dialog's own screen colour picker); OK gives position x the chosen colour with
    /// setColorAt, Cancel changes nothing. The dialog is a child of the editor, opened with
    /// QDialog::open() (window-modal, not blocking) and deleted when it closes; it is the one
    /// colorDialog() returns while it is open. Returns the dialog.
    /// \param x a curve position, 0 to 1.
    /// \return the dialog just opened, owned by the editor.
    QColorDialog *pickColorAt(double x);
    /// The colour dialog that double-click or Return opened, while it is open; null otherwise.
    /// \return the open dialog, owned by the editor, or nullptr.
    QColorDialog *colorDialog() const;

    /// Whether every curve keeps a node at x = 0 and one at x = 1. Off by default.
    /// \return true while the ends are pinned.
    bool pinnedEnds() const;
    /// With pinned ends the first and the last node of each curve of two nodes or more sit at
    /// x = 0 and x = 1: they move only in value (keys, drags, segment drags, moveCurrentNode),
    /// and deleting them is refused; so the colours at both ends of the gradient are those of
    /// the end nodes. A curve of one node is level and holds its ends as it is; when it gets a
    /// second node it gets its end nodes with it. Turning it on, and every gradient the editor
    /// is given while it is on (setGradient, newRgb, newHsv, invert), adds the end nodes that a
    /// curve lacks, with the values the exported text (getRGBnodes) gives its ends, as part of
    /// that same change (not signalled, as the setters are not).
    /// \param pinned true to pin the ends, false to let the end nodes move freely again.
    void setPinnedEnds(bool pinned);

    /// Shows a histogram of the data behind the curves of every shown box: the bins spread
    /// evenly over the editor's range (lowerBound() to upperBound()), bin b of k over the strip's
    /// columns j of n with floor(j k / (n - 1)) = b, so that the bars follow the axis (also when
    /// the range changes later; histogramOf makes counts for a range). Each bar rises from the
    /// box's bottom row to a height of round(count / tallest count * box rows), or with
    /// histogramLogScale of log(1 + count) / log(1 + tallest): the tallest bin reaches the box's
    /// top, zero counts (and negative ones, and NaN) draw nothing. A bar is a veil over the
    /// channel's background: each colour component c of the pixels beneath becomes
    /// c + (255 - c) / 4 when c < 128 and c - c / 4 otherwise (rounded down), a quarter of the
    /// way to the far end of its range, which shows on every background; the curves, the node
    /// markers and the current node's highlight are drawn over it unchanged. An HSV box of no
    /// rows (in an editor too short for its boxes) has no background and so no bars. Repaints.
    /// \param counts one count per bin, the first bin at lowerBound(); no counts remove the
    ///        histogram.
    void setHistogram(const QVector<double> &counts);
    /// Removes the histogram (as setHistogram of no counts). Repaints.
    void clearHistogram();
    /// The counts of setHistogram; empty when no histogram is shown.
    /// \return the counts, as setHistogram was given them.
    QVector<double> histogram() const;
    /// Whether the bars are scaled logarithmically, as log(1 + count). Off by default.
    /// \return true for the logarithmic scale, false for the linear one.
    bool histogramLogScale() const;
    /// Switches the bars' count scale between linear and log(1 + count). Repaints.
    /// \param logScale true for bars as log(1 + count), false for bars as the count.
    void setHistogramLogScale(bool logScale);

public Q_SLOTS:
    /// Makes node `node` of the shown channel `channel` current; out of range: no current node.
    /// \param channel a shown channel, 0 to channelCount() - 1.
    /// \param node the node's index in that channel's curve.
    void setCurrentNode(int channel, int node);

Q_SIGNALS:
    /// The current node is now (channel, node); (-1, -1) for none.
    /// \param channel the current node's channel, or -1.
    /// \param node its index in the channel's curve, or -1.
    void currentNodeChanged(int channel, int node);
    /// While an interaction (a mouse drag, a held key) is changing the gradient: its
    /// getRGBnodes() text, at most once per frame (16 ms), so that a host can follow it live. The
    /// interaction's last state comes with gradientEdited instead.
    /// \param text the getRGBnodes() text of the gradient as it is now.
    void gradientEditing(const QString &text);
    /// Once when an interaction ends (the last button's release, a key's release, a colour
    /// picked, setColorAt, moveCurrentNode) and the gradient differs from what it was before
    /// the interaction: the getRGBnodes() text.
    /// \param text the getRGBnodes() text of the gradient the interaction left.
    void gradientEdited(const QString &text);

protected:
    /// The hover cursor, the tool tips over nodes and the editing keys ahead of shortcuts.
    /// \param event the event, as Qt delivers it.
    /// \return true when the editor handled the event, as QWidget::event() returns it.
    bool event(QEvent *event) override;
    /// The keys that edit (a key's release ends its interaction), the mouse editing that selects
    /// on a press, drags from the drag distance, undoes a drag on Escape and picks a colour on a
    /// double-click, the paint with the current node's highlight and focus frame, and the focus.
    /// \param event the event, as Qt delivers it.
    ///@{
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    ///@}

private:
    friend class GradientEditorPrivate;
};

#endif // VORLAQTGUI_GRADIENTEDITOR_H
