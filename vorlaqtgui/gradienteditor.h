// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_GRADIENTEDITOR_H
#define VORLAQTGUI_GRADIENTEDITOR_H

#include <vorlaqtgui/gradwidget.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

class QEvent;
class QFocusEvent;
class QKeyEvent;
class GradientEditorPrivate;

// A GradientWidget for keyboard and assistive-technology users: it takes focus (Tab or click),
// has a current node that the mouse and the keys select, moves, adds and deletes nodes with the
// keys (each change emits gradientChanged once, with the text a mouse release carries), shows a
// hand cursor and a tool tip over a node, cancels a drag with Escape, and describes itself and
// its channels through QAccessible. The mouse edits exactly as in GradientWidget.
//
// Its properties (hasAlpha, lowerBound, upperBound, gradientText) are what Qt Designer's
// property editor offers for it; each property p is written by set<P>, as code that uic
// generates writes it.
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

public:
    // The arguments of GradientWidget's constructor.
    explicit GradientEditor(QWidget *parent = nullptr, const char *name = nullptr,
                            const QString &gradientText = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"),
                            double lower = 0.0, double upper = 1.0);
    ~GradientEditor() override;

    // The current node's channel and index; both -1 when there is none (also when the node it
    // was has gone, for example after setGradient, until the editor next handles an event).
    int currentChannel() const;
    int currentNode() const;
    // The current node's position x and value y in [0, 1]; (0, 0) when there is none.
    Spline::Coord currentNodeCoord() const;
    // Moves the current node to (x, y), clamped between its neighbours and into [0, 1] as the
    // keys clamp; repaints and emits gradientChanged once when it moved. False when it did not.
    bool moveCurrentNode(double x, double y);

    // The shown channels: 3, or 4 with alpha.
    int channelCount() const;
    // The node count of a channel (0 to 3); 0 for any other index.
    int nodeCount(int channel) const;
    // The index of the node of a channel nearest to position x (the first of equals), as Ctrl+Up
    // and Ctrl+Down choose it; -1 for a channel without nodes or any other index.
    int nearestNode(int channel, double x) const;
    // "Red", "Green", "Blue", "Alpha", or in HSV mode "Hue", "Saturation", "Value", "Alpha";
    // empty for any other index.
    QString channelName(int channel) const;
    // The real value of curve position x in the range of setBounds, and the position of a value.
    double toRange(double x) const;
    double fromRange(double value) const;

    /// setBounds(lower, upperBound()): only the lower bound changes, unless the two become
    /// equal, which widens the range to [lower, lower + 1].
    void setLowerBound(double lower);
    /// setBounds(lowerBound(), upper); equal bounds become [lower, lower + 1].
    void setUpperBound(double upper);
    /// Reads a gradient text as setGradient(const QString &) does, and repaints.
    void setGradientText(const QString &text);

public Q_SLOTS:
    // Makes node `node` of the shown channel `channel` current; out of range: no current node.
    void setCurrentNode(int channel, int node);

Q_SIGNALS:
    // The current node is now (channel, node); (-1, -1) for none.
    void currentNodeChanged(int channel, int node);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class GradientEditorPrivate;
};

#endif // VORLAQTGUI_GRADIENTEDITOR_H
