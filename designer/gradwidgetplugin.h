// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_GRADWIDGETPLUGIN_H
#define VORLAQTGUI_GRADWIDGETPLUGIN_H

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// Makes GradientWidget available in Qt Designer's widget box (group "Colour"). The widgets it
// creates hold the default RGB gradient and the value range [0, 1]; hosts set the gradient in code.
class GradientWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QDesignerCustomWidgetInterface_iid)
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit GradientWidgetPlugin(QObject *parent = nullptr);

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
    // A widget named "gradientWidget" with a geometry of 400 x 300.
    QString domXml() const override;

private:
    bool initialized = false;
};

#endif // VORLAQTGUI_GRADWIDGETPLUGIN_H
