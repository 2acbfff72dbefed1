// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_GRADWIDGET_H
#define VORLAQTGUI_GRADWIDGET_H

#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class GradientWidgetPrivate;
class QMouseEvent;
class QPaintEvent;
class QResizeEvent;

/// An interactive editor for a Gradient: a preview strip with a value axis for the host's range,
/// and one editor box per shown channel in which the user drags (left button), creates, deletes
/// (drag far out of the box) and shifts (right button, a segment) the curve nodes. Every mouse
/// release emits gradientChanged with the RGB-node text of getRGBnodes().
class VORLAQTGUI_EXPORT GradientWidget : public QWidget
{
    Q_OBJECT

public:
    /// name is accepted for compatibility and not used. gradientText is read as by
    /// setGradient(QString) into the default RGB gradient; [lower, upper] is the value range of the
    /// axis (equal bounds become [lower, lower + 1]).
    /// \param parent the parent widget, or null for a top-level window.
    /// \param name ignored.
    /// \param gradientText the curves to start with, a gradient text as getGradientString()
    ///        gives one.
    /// \param lower the value at the left end of the axis.
    /// \param upper the value at the right end of the axis.
    explicit GradientWidget(QWidget *parent = nullptr, const char *name = nullptr,
                            const QString &gradientText = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"),
                            double lower = 0.0, double upper = 1.0);
    ~GradientWidget() override;

    /// Recomputes gradRect and channelRects from the size, hasAlpha and the colour model.
    void calcRects();
    /// Sets the value range shown on the axis and used by the read-out; equal bounds become
    /// [lower, lower + 1]. The order is not checked. The curves are not changed.
    /// \param lower the value at the left end of the axis.
    /// \param upper the value at the right end of the axis.
    void setBounds(double lower, double upper);
    /// Shows (and exports) the alpha channel as a fourth editor box.
    /// \param alpha true to show the alpha box and write the alpha curve into the exported
    ///        texts, false to hide it (its curve is kept).
    void setHasAlpha(bool alpha);

    /// The preferred size, 400 x 300, and the smallest.
    /// \return the size in pixels.
    ///@{
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    ///@}

    /// The gradient text: curve texts of channels 0 to 2 (and 3 with alpha) joined by "#".
    /// \return the text, as setGradient(const QString &) reads it back.
    QString getGradientString() const;
    /// Reads a gradient text: part i (split at "#") replaces channel i, for at most four parts;
    /// channels without a part keep their curves. Keeps the colour model; no repaint.
    /// \param text the gradient text, curve texts "x;y;x;y..." joined by "#".
    void setGradient(const QString &text);

    /// The column of the preview strip for a real value of the range (realMin at the left edge,
    /// realMax at the right edge). Not clamped to the strip.
    /// \param value a value in the axis's units.
    /// \return the widget x coordinate of that value, possibly outside the strip.
    int realValToWidgetX(double value) const;

    /// The RGB-node gradient text that gradientChanged carries: every shown curve with explicit end
    /// nodes at x = 0 and x = 1, in the widget's colour model and unconverted.
    /// \return the text, curves joined by "#".
    QString getRGBnodes() const;

    /// The gradient being edited: its colour model and all four curves, the alpha curve also
    /// while it is not shown. The reference is valid until the widget's gradient next changes
    /// (an edit, a setter or a slot) or the widget is destroyed; copy it to keep it.
    /// \return a reference to the widget's gradient.
    const Gradient &currentGradient() const;
    /// Whether the alpha channel is shown and exported, as setHasAlpha() left it.
    /// \return true while the alpha box is shown.
    bool alphaShown() const;
    /// The value at the left end of the preview strip's axis, as setBounds() or the constructor
    /// left it.
    /// \return the lower bound in the axis's units.
    double lowerBound() const;
    /// The value at the right end of the axis; never equal to lowerBound(), which equal bounds
    /// widen to [lower, lower + 1].
    /// \return the upper bound in the axis's units.
    double upperBound() const;

public Q_SLOTS:
    /// Replaces the whole gradient, colour model and all four curves included.
    /// \param gradient the new gradient, copied.
    void setGradient(const Gradient &gradient);
    /// The default RGB gradient: ramps 0 to 1 in red, green and blue; alpha one node (0.5, 1).
    void newRgb();
    /// The default HSV gradient: hue ramp, saturation 1, value 0.5, alpha 1.
    void newHsv();
    /// Mirrors the colour curves left-right; alpha is left alone.
    void invert();

Q_SIGNALS:
    /// Emitted at every mouse release with the text of getRGBnodes().
    /// \param s the getRGBnodes() text after the release.
    void gradientChanged(QString s);

protected:
    /// For a subclass that keeps its own state in a private half derived from the widget's: the
    /// widget takes ownership of dd and uses it as its private half. The further arguments are
    /// those of the public constructor.
    /// \param dd the private half, allocated with new by the subclass.
    /// \param parent the parent widget, or null for a top-level window.
    /// \param name ignored.
    /// \param gradientText the curves to start with, a gradient text.
    /// \param lower the value at the left end of the axis.
    /// \param upper the value at the right end of the axis.
    GradientWidget(GradientWidgetPrivate &dd, QWidget *parent, const char *name,
                   const QString &gradientText, double lower, double upper);

    /// The mouse editing (press, release and move), the paint and the layout at a resize.
    /// \param event the event, as Qt delivers it.
    ///@{
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    ///@}

    Gradient gradient; ///< the gradient being edited
    QRect gradRect; ///< the preview strip, laid out by calcRects()
    QRect channelRects[4]; ///< the editor boxes of channels 0 to 3, laid out by calcRects()
    int dragMode = 0; ///< 0 idle, 1 node drag (left button), 2 segment drag (right button)
    int activeChannel = -1; ///< the channel whose box the current press hit; -1 for none
    /// The two nodes of the segment that a right-button press picked; -1 for none.
    ///@{
    int segStart = -1;
    int segEnd = -1;
    ///@}
    QPoint lastMousePos; ///< the mouse position of the press or the segment drag's last move
    int activeNode = -1; ///< the index of the node being dragged
    bool nodeDetached = false; ///< whether the dragged node is out of its curve
    /// The value range of the axis: the values at the strip's left and right end.
    ///@{
    double realMin = 0.0;
    double realMax = 1.0;
    ///@}
    QPoint dragNodePos; ///< where the dragged node's marker is drawn
    QString valueText; ///< the read-out of the dragged node's value; empty when idle
    bool hasAlpha = false; ///< whether the alpha channel is shown

private:
    friend class GradientWidgetPrivate;
    std::unique_ptr<GradientWidgetPrivate> d_ptr;
};

#endif // VORLAQTGUI_GRADWIDGET_H
