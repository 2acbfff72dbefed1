#include "gradwidget.h"

#include "vorlaqtgui_p.h"

#include <QMouseEvent>

using namespace VorlaQtGui::Detail;

void GradientWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}

void GradientWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
}

void GradientWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
}
