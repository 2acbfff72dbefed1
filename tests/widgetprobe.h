// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// A GradientWidget whose protected state the widget tests can read and set.
#ifndef WIDGETPROBE_H
#define WIDGETPROBE_H

#include <vorlaqtgui/gradwidget.h>

#include <QStringList>

class WidgetProbe : public GradientWidget
{
public:
    using GradientWidget::GradientWidget;

    using GradientWidget::activeChannel;
    using GradientWidget::activeNode;
    using GradientWidget::channelRects;
    using GradientWidget::dragMode;
    using GradientWidget::dragNodePos;
    using GradientWidget::gradient;
    using GradientWidget::gradRect;
    using GradientWidget::hasAlpha;
    using GradientWidget::lastMousePos;
    using GradientWidget::nodeDetached;
    using GradientWidget::realMax;
    using GradientWidget::realMin;
    using GradientWidget::segEnd;
    using GradientWidget::segStart;
    using GradientWidget::valueText;

    using GradientWidget::mouseMoveEvent;
    using GradientWidget::mousePressEvent;
    using GradientWidget::mouseReleaseEvent;

    // All four curve texts, alpha included whatever hasAlpha is.
    QString allCurves() const
    {
        QStringList parts;
        for (const Spline &s : gradient.channels)
            parts << s.toString();
        return parts.join(QLatin1Char('#'));
    }

    // The mouse state a release leaves: idle, no channel, no segment, an empty (not null) read-out.
    bool mouseIdle() const
    {
        return dragMode == 0 && activeChannel == -1 && segStart == -1 && segEnd == -1
            && valueText.isEmpty() && !valueText.isNull();
    }
};

#endif // WIDGETPROBE_H
