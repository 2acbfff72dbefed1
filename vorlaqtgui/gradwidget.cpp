// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "gradwidget.h"

#include "gradienttext.h"
#include "vorlaqtgui_p.h"

#include <QResizeEvent>
#include <QStringList>

#include <algorithm>
#include <iterator>

using namespace VorlaQtGui::Detail;

GradientWidget::GradientWidget(QWidget *parent, const char *name, const QString &gradientText,
                               double lower, double upper)
    : QWidget(parent)
    , valueText(QLatin1String(""))
{
    Q_UNUSED(name);
    // Every paint covers the whole widget with its frame, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    realMin = lower;
    realMax = upper == lower ? lower + 1.0 : upper;
    newRgb();
    calcRects();
    update();
    setGradient(gradientText);
}

GradientWidget::~GradientWidget() = default;

void GradientWidget::calcRects()
{
    const int w = width();
    const int h = height();
    const int n = shownChannels();
    gradRect = QRect(QPoint(5, 5), QPoint(w - 6, 74));
    for (QRect &r : channelRects)
        r = QRect(QPoint(5, 5), QPoint(w - 6, h - 6));
    if (!gradient.isHsv) {
        const int step = (h - 80) / n;
        for (int i = 0; i < n; ++i) {
            const int y1 = 84 + i * step;
            channelRects[i].setTop(y1);
            channelRects[i].setBottom(y1 + step - 11);
        }
    } else {
        const int unit = (h - 90) / (n + 1) - 10;
        int y1 = 84;
        for (int i = 0; i < 4; ++i) {
            const int rows = i == 0 ? 2 * unit : unit;
            channelRects[i].setTop(y1);
            channelRects[i].setBottom(y1 + rows - 1);
            y1 += rows + 9;
        }
    }
}

void GradientWidget::setBounds(double lower, double upper)
{
    if (realMin == lower && realMax == upper)
        return;
    realMin = lower;
    realMax = upper == lower ? lower + 1.0 : upper;
    update();
}

void GradientWidget::setHasAlpha(bool alpha)
{
    hasAlpha = alpha;
    calcRects();
    update();
}

void GradientWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    calcRects();
}

QSize GradientWidget::sizeHint() const
{
    return QSize(400, 300);
}

QSize GradientWidget::minimumSizeHint() const
{
    return QSize(200, 200);
}

QString GradientWidget::getGradientString() const
{
    QStringList parts;
    for (int i = 0; i < shownChannels(); ++i)
        parts.append(gradient.channels[i].toString());
    return parts.join(QLatin1Char('#'));
}

void GradientWidget::setGradient(const QString &text)
{
    VorlaQtGui::readGradientText(text).applyTo(gradient);
}

void GradientWidget::setGradient(const Gradient &newGradient)
{
    gradient = newGradient;
    calcRects();
    update();
}

void GradientWidget::newRgb()
{
    gradient = Gradient(false);
    for (int c = 0; c < 3; ++c) {
        gradient.channels[c].nodes.push_back(Spline::Coord {0.0, 0.0});
        gradient.channels[c].nodes.push_back(Spline::Coord {1.0, 1.0});
    }
    gradient.channels[3].nodes.push_back(Spline::Coord {0.5, 1.0});
    calcRects();
    update();
}

void GradientWidget::newHsv()
{
    gradient = Gradient(true);
    gradient.channels[0].nodes.push_back(Spline::Coord {0.0, 0.0});
    gradient.channels[0].nodes.push_back(Spline::Coord {1.0, 1.0});
    gradient.channels[1].nodes.push_back(Spline::Coord {0.5, 1.0});
    gradient.channels[2].nodes.push_back(Spline::Coord {0.5, 0.5});
    gradient.channels[3].nodes.push_back(Spline::Coord {0.5, 1.0});
    calcRects();
    update();
}

void GradientWidget::invert()
{
    gradient.invert();
    update();
}

QString GradientWidget::getRGBnodes() const
{
    double samples[100] = {};
    QStringList parts;
    for (int i = 0; i < shownChannels(); ++i) {
        const std::vector<Spline::Coord> &nodes = gradient.channels[i].nodes;
        QStringList numbers;
        if (nodes.size() == 1) {
            const double y = nodes.front().y;
            numbers << curveNumber(0.0) << curveNumber(y) << curveNumber(1.0) << curveNumber(y);
        } else {
            // An empty curve samples as the level line 0 and gets both end nodes.
            const bool lead = nodes.empty() || nodes.front().x != 0.0;
            const bool trail = nodes.empty() || nodes.back().x != 1.0;
            if (lead || trail) {
                std::fill(std::begin(samples), std::end(samples), 0.0);
                gradient.channels[i].generateSpline(samples, 100);
            }
            if (lead)
                numbers << curveNumber(0.0) << curveNumber(samples[0]);
            for (const Spline::Coord &c : nodes)
                numbers << curveNumber(c.x) << curveNumber(c.y);
            if (trail)
                numbers << curveNumber(1.0) << curveNumber(samples[99]);
        }
        parts.append(numbers.join(QLatin1Char(';')));
    }
    return parts.join(QLatin1Char('#'));
}
