// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The Designer plugin: its description, the widgets it creates, and the committed form read by
// QUiLoader, which finds the plugin in the build tree's plugin folder.
#include <vorlaqtgui/gradwidget.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QPluginLoader>
#include <QScopedPointer>
#include <QUiLoader>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace {

const QString defaultGradientText = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1");

// The plugin path that holds the plugin in its "designer" subfolder, as Qt's plugin folder does.
QString pluginRoot()
{
    return QStringLiteral(VORLAQTGUI_PLUGIN_ROOT);
}

// The folder holding the plugin itself: QUiLoader::addPluginPath takes this one.
QString pluginFolder()
{
    return pluginRoot() + QStringLiteral("/designer");
}

} // namespace

class TestDesignerPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void describesGradientWidget();
    void createsDefaultWidget();
    void domXmlMakesDefaultGeometry();
    void loadsForm_data();
    void loadsForm();

private:
    QDesignerCustomWidgetInterface *plugin = nullptr;
    QPluginLoader loader;
};

void TestDesignerPlugin::initTestCase()
{
    loader.setFileName(QStringLiteral(VORLAQTGUI_PLUGIN_FILE));
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral(QDesignerCustomWidgetInterface_iid));
    QObject *instance = loader.instance();
    QVERIFY2(instance, qPrintable(loader.errorString()));
    plugin = qobject_cast<QDesignerCustomWidgetInterface *>(instance);
    QVERIFY(plugin);
}

void TestDesignerPlugin::describesGradientWidget()
{
    QCOMPARE(plugin->name(), QStringLiteral("GradientWidget"));
    QCOMPARE(plugin->group(), QStringLiteral("Colour"));
    QCOMPARE(plugin->includeFile(), QStringLiteral("vorlaqtgui/gradwidget.h"));
    QVERIFY(!plugin->isContainer());
    QVERIFY(!plugin->toolTip().isEmpty());
    QVERIFY(!plugin->whatsThis().isEmpty());
    QVERIFY(!plugin->icon().isNull());
    plugin->initialize(nullptr);
    QVERIFY(plugin->isInitialized());
}

void TestDesignerPlugin::createsDefaultWidget()
{
    QWidget parent;
    QWidget *created = plugin->createWidget(&parent);
    auto *widget = qobject_cast<GradientWidget *>(created);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &parent);
    QCOMPARE(widget->getGradientString(), defaultGradientText);
    // The range [0, 1]: 0 at the strip's left column 5, 1 at its right column 394.
    widget->resize(400, 300);
    widget->calcRects();
    QCOMPARE(widget->realValToWidgetX(0.0), 5);
    QCOMPARE(widget->realValToWidgetX(1.0), 394);
}

// Designer drops a new widget with the plugin's DOM XML; read through QUiLoader it must give a
// GradientWidget of 400 x 300.
void TestDesignerPlugin::domXmlMakesDefaultGeometry()
{
    QUiLoader uiLoader;
    uiLoader.addPluginPath(pluginFolder());
    QBuffer buffer;
    buffer.setData(plugin->domXml().toUtf8());
    QScopedPointer<QWidget> widget(uiLoader.load(&buffer));
    QVERIFY2(widget, qPrintable(uiLoader.errorString()));
    QVERIFY(qobject_cast<GradientWidget *>(widget.data()));
    QCOMPARE(widget->objectName(), QStringLiteral("gradientWidget"));
    QCOMPARE(widget->size(), QSize(400, 300));
}

void TestDesignerPlugin::loadsForm_data()
{
    QTest::addColumn<bool>("asLibraryPath");
    // QUiLoader::addPluginPath, as a host that ships the plugin with itself would do.
    QTest::newRow("plugin path") << false;
    // A plugin path of the application, as QT_PLUGIN_PATH gives one to Designer.
    QTest::newRow("library path") << true;
}

void TestDesignerPlugin::loadsForm()
{
    QFETCH(bool, asLibraryPath);
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    if (asLibraryPath)
        QCoreApplication::addLibraryPath(pluginRoot());
    QUiLoader uiLoader;
    if (!asLibraryPath)
        uiLoader.addPluginPath(pluginFolder());
    QCoreApplication::setLibraryPaths(libraryPaths);

    QVERIFY(uiLoader.availableWidgets().contains(QStringLiteral("GradientWidget")));
    QFile file(QStringLiteral(VORLAQTGUI_TEST_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QScopedPointer<QWidget> form(uiLoader.load(&file));
    QVERIFY2(form, qPrintable(uiLoader.errorString()));
    QVERIFY(form->findChild<QLabel *>(QStringLiteral("label")));
    auto *widget = qobject_cast<GradientWidget *>(
        form->findChild<QWidget *>(QStringLiteral("gradientWidget")));
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), form.data());
    QCOMPARE(widget->getGradientString(), defaultGradientText);
}

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designerplugin.moc"
