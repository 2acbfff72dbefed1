// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "gradwidgetplugin.h"

#include <vorlaqtgui/gradwidget.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

GradientWidgetPlugin::GradientWidgetPlugin(QObject *parent)
    : QObject(parent)
{ }

QString GradientWidgetPlugin::name() const
{
    return QStringLiteral("GradientWidget");
}

QString GradientWidgetPlugin::group() const
{
    return QStringLiteral("Colour");
}

QString GradientWidgetPlugin::toolTip() const
{
    return QStringLiteral("Colour gradient editor");
}

QString GradientWidgetPlugin::whatsThis() const
{
    return QStringLiteral(
        "An interactive editor for a colour gradient: a preview strip with a value axis and one "
        "curve editor per colour channel. Set the gradient and the value range in code; "
        "gradientChanged(QString) reports every finished mouse edit.");
}

QString GradientWidgetPlugin::includeFile() const
{
    return QStringLiteral("vorlaqtgui/gradwidget.h");
}

QIcon GradientWidgetPlugin::icon() const
{
    // A black-to-white ramp: the default gradient, red, green and blue all rising from 0 to 1.
    QImage image(22, 22, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int x = 0; x < 22; ++x) {
        const int v = x * 255 / 21;
        const QRgb grey = qRgb(v, v, v);
        for (int y = 3; y < 19; ++y)
            image.setPixel(x, y, grey);
    }
    return QIcon(QPixmap::fromImage(image));
}

bool GradientWidgetPlugin::isContainer() const
{
    return false;
}

QWidget *GradientWidgetPlugin::createWidget(QWidget *parent)
{
    // The constructor's defaults: the default RGB gradient and the value range [0, 1].
    return new GradientWidget(parent);
}

bool GradientWidgetPlugin::isInitialized() const
{
    return initialized;
}

void GradientWidgetPlugin::initialize(QDesignerFormEditorInterface *core)
{
    Q_UNUSED(core);
    initialized = true;
}

QString GradientWidgetPlugin::domXml() const
{
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"GradientWidget\" name=\"gradientWidget\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect>\n"
                          "    <x>0</x>\n"
                          "    <y>0</y>\n"
                          "    <width>400</width>\n"
                          "    <height>300</height>\n"
                          "   </rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n");
}
