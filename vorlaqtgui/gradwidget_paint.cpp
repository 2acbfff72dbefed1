#include "gradwidget.h"

#include "vorlaqtgui_p.h"

#include <QPaintEvent>

#include <cmath>

using namespace VorlaQtGui::Detail;

int GradientWidget::realValToWidgetX(double value) const
{
    const int right = gradRect.right();
    if (realMax == realMin)
        return right;
    const double q = right + (value - realMax) * double(right - gradRect.left()) / (realMax - realMin);
    return floorToInt(q + 0.5);
}

void GradientWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}
