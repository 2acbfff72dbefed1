// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The GradientWidget whose mouse state and layout the tests, benchmarks and fuzz targets read,
// and whose gradient they set as a subclass can. The gradient, the alpha display and the range
// are read through the widget's own getters (currentGradient, alphaShown, lowerBound,
// upperBound); what stays here has no getter: the mouse state and the layout rectangles.
#ifndef WIDGETPROBE_H
#define WIDGETPROBE_H

#include <vorlaqtgui/gradwidget.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStringList>

#include <cmath>

class WidgetProbe : public GradientWidget
{
public:
    explicit WidgetProbe(QWidget *parent = nullptr, const char *name = nullptr,
                         const QString &text = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"),
                         double lower = 0.0, double upper = 1.0)
        : GradientWidget(parent, name, text, lower, upper)
    { }
    // A top-level widget with the given gradient text and bounds.
    explicit WidgetProbe(const QString &text, double lower = 0.0, double upper = 1.0)
        : GradientWidget(nullptr, nullptr, text, lower, upper)
    { }

    using GradientWidget::activeChannel;
    using GradientWidget::channelRects;
    using GradientWidget::dragMode;
    using GradientWidget::dragNodePos;
    using GradientWidget::gradRect;
    using GradientWidget::lastMousePos;
    using GradientWidget::segEnd;
    using GradientWidget::segStart;
    using GradientWidget::valueText;

    // The edited gradient itself, for a test that sets curves or the colour model in place, as
    // a subclass can: no layout and no repaint follow, unlike setGradient.
    Gradient &mutableGradient() { return gradient; }

    using GradientWidget::mouseMoveEvent;
    using GradientWidget::mousePressEvent;
    using GradientWidget::mouseReleaseEvent;

    // All four curve texts, alpha included whatever hasAlpha is.
    QString allCurves() const
    {
        QStringList parts;
        for (const Spline &s : currentGradient().channels)
            parts << s.toString();
        return parts.join(QLatin1Char('#'));
    }

    // The mouse state a release leaves: idle, no channel, no segment, an empty (not null) read-out.
    bool mouseIdle() const
    {
        return dragMode == 0 && activeChannel == -1 && segStart == -1 && segEnd == -1
            && valueText.isEmpty() && !valueText.isNull();
    }

    // Colour model (the default gradient of that model), alpha display and size, laid out as
    // for a shown widget (a resize event is delivered).
    void setup(QSize size, bool hsv, bool alpha)
    {
        if (hsv)
            newHsv();
        else
            newRgb();
        setHasAlpha(alpha);
        const QSize old = this->size();
        resize(size);
        QResizeEvent event(this->size(), old);
        QCoreApplication::sendEvent(this, &event);
    }

    // The widget's own paint, through QWidget::render, into an image of the given format filled
    // with magenta first.
    QImage paint(QImage::Format format = QImage::Format_RGB32)
    {
        QImage image(size(), format);
        image.fill(0xFFFF00FFu);
        render(&image);
        return image;
    }

    // The same into an image of device pixel ratio r, of the widget's size in device pixels
    // (rounded to whole pixels).
    QImage paintAt(double r)
    {
        QImage image(int(std::floor(width() * r + 0.5)), int(std::floor(height() * r + 0.5)),
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(r);
        image.fill(0xFFFF00FFu);
        render(&image);
        return image;
    }

    // Delivers a mouse event at pos (widget coordinates) to the widget.
    void sendMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(pos), QPointF(pos), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &event);
    }
};

#endif // WIDGETPROBE_H
