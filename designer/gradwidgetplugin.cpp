// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "gradwidgetplugin.h"

#include <vorlaqtgui/gradienteditor.h>
#include <vorlaqtgui/gradwidget.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <utility>

// The description is taken by value and moved in, so a caller can pass a braced temporary. It
// holds what differs between widgets; the group, the icon and the shape of the XML are the same
// for each instance.
GradientWidgetPlugin::GradientWidgetPlugin(Description d, QObject *parent)
    : QObject(parent)
    , description(std::move(d))
{ }

QString GradientWidgetPlugin::name() const
{
    return description.className;
}

QString GradientWidgetPlugin::group() const
{
    return QStringLiteral("Colour");
}

QString GradientWidgetPlugin::toolTip() const
{
    return description.toolTip;
}

QString GradientWidgetPlugin::whatsThis() const
{
    return description.whatsThis;
}

// This path ends up in the include directive of the code generated from a form, so it must be the
// header as a user of the library writes it.
QString GradientWidgetPlugin::includeFile() const
{
    return description.includeFile;
}

QIcon GradientWidgetPlugin::icon() const
{
    // A black-to-white ramp: the default gradient, red, green and blue all rising from 0 to 1.
    QImage image(22, 22, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, and the loops below leave the rows above and below
    // the ramp untouched, so they need this fill to be transparent.
    image.fill(Qt::transparent);
    for (int x = 0; x < 22; ++x) {
        // Dividing by 21, the last column index, makes the ramp reach both ends: x = 0 gives 0, x
        // = 10 gives 121 and x = 21 gives 255.
        const int v = x * 255 / 21;
        const QRgb grey = qRgb(v, v, v);
        // Rows 3 to 18 are painted, leaving a margin of three rows at top and bottom.
        for (int y = 3; y < 19; ++y)
            image.setPixel(x, y, grey);
    }
    return QIcon(QPixmap::fromImage(image));
}

bool GradientWidgetPlugin::isContainer() const
{
    // With false, Designer does not let other widgets be dropped into this one.
    return false;
}

QWidget *GradientWidgetPlugin::createWidget(QWidget *parent)
{
    // The stored factory makes a new widget on each call and passes the parent to its constructor.
    return description.create(parent);
}

bool GradientWidgetPlugin::isInitialized() const
{
    return initialized;
}

// Nothing is needed from the form editor, so this only sets the flag that isInitialized() reports;
// repeated calls change nothing.
void GradientWidgetPlugin::initialize(QDesignerFormEditorInterface *core)
{
    Q_UNUSED(core);
    initialized = true;
}

QString GradientWidgetPlugin::domXml() const
{
    // The class attribute must equal name(), which is how Designer matches the XML to this plugin;
    // both come from description.className. The geometry gives a dropped widget its starting size
    // of 400 by 300.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect>\n"
                          "    <x>0</x>\n"
                          "    <y>0</y>\n"
                          "    <width>400</width>\n"
                          "    <height>300</height>\n"
                          "   </rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n")
        .arg(description.className, description.objectName);
}

// Each entry gets this object as its parent and is deleted with it, so the list needs no clean-up
// of its own. The braces fill the description by position, and as its texts are all strings,
// swapping two would still compile.
VorlaQtGuiDesignerPlugins::VorlaQtGuiDesignerPlugins(QObject *parent)
    : QObject(parent)
{
    // Both with the constructor's defaults: the default RGB gradient and the value range [0, 1].
    widgets << new GradientWidgetPlugin(
        {QStringLiteral("GradientWidget"), QStringLiteral("gradientWidget"),
         QStringLiteral("Colour gradient editor"),
         QStringLiteral("An interactive editor for a colour gradient: a preview strip with a value "
                        "axis and one curve editor per colour channel, edited with the mouse. Set "
                        "the gradient and the value range in code; gradientChanged(QString) "
                        "reports every finished mouse edit."),
         QStringLiteral("vorlaqtgui/gradwidget.h"),
         [](QWidget *host) -> QWidget * { return new GradientWidget(host); }},
        this);
    // The class name is plain text that the compiler cannot check against the type created in the
    // lambda, so a rename must change both.
    widgets << new GradientWidgetPlugin(
        {QStringLiteral("GradientEditor"), QStringLiteral("gradientEditor"),
         QStringLiteral("Colour gradient editor with keyboard and accessibility"),
         QStringLiteral("The gradient editor with focus, a current node, keys that move, add and "
                        "delete nodes, colour picking, tool tips and an accessibility interface. "
                        "Set the gradient, the alpha display, the value range and whether the "
                        "ends hold here (gradientText, hasAlpha, lowerBound, upperBound, "
                        "pinnedEnds) or in code; gradientEditing(QString) follows an edit live, "
                        "gradientEdited(QString) reports each finished edit that changed the "
                        "gradient, currentNodeChanged(int, int) the current node."),
         QStringLiteral("vorlaqtgui/gradienteditor.h"),
         [](QWidget *host) -> QWidget * { return new GradientEditor(host); }},
        this);
}

QList<QDesignerCustomWidgetInterface *> VorlaQtGuiDesignerPlugins::customWidgets() const
{
    // The returned list is a copy, but its pointers still belong to this object and must not be
    // deleted by the caller.
    return widgets;
}
