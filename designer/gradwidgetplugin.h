// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_GRADWIDGETPLUGIN_H
#define VORLAQTGUI_GRADWIDGETPLUGIN_H

#include <QIcon>
#include <QObject>
#include <QString>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

// One of the library's widgets in Qt Designer's widget box (group "Colour"). The widgets it
// creates hold the default RGB gradient and the value range [0, 1]; hosts set the gradient in
// code.
class GradientWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    struct Description
    {
        QString className;
        QString objectName; // of a widget dropped on a form
        QString toolTip;
        QString whatsThis;
        QString includeFile;
        std::function<QWidget *(QWidget *parent)> create;
    };

    GradientWidgetPlugin(Description description, QObject *parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    // A widget with the description's object name and a geometry of 400 x 300.
    QString domXml() const override;

private:
    Description description;
    bool initialized = false;
};

// The plugin that Designer loads: GradientWidget and GradientEditor.
class VorlaQtGuiDesignerPlugins : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QDesignerCustomWidgetCollectionInterface_iid)
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit VorlaQtGuiDesignerPlugins(QObject *parent = nullptr);

    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface *> widgets;
};

#endif // VORLAQTGUI_GRADWIDGETPLUGIN_H
