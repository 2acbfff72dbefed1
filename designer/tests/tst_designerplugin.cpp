// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The Designer plugin: the two widgets it describes, the widgets it creates, and the committed
// form read by QUiLoader, which finds the plugin in the build tree's plugin folder.
#include <vorlaqtgui/gradienteditor.h>
#include <vorlaqtgui/gradwidget.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QScopedPointer>
#include <QUiLoader>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace {

// Three curves split by '#', each a list of x;y pairs. "0;0;1;1" is a node at (0, 0) and one at
// (1, 1), so each channel rises from 0 to 1. There is no fourth curve because alpha is hidden by
// default.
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

// QtTest runs the private slots in the order they are declared, initTestCase first, and skips the
// rest if that one fails. The tests rely on this and use collection without a null check.
// addWidgetRows and widgetNamed stay outside the slots section so that QtTest doesn't take them
// for tests.
class TestDesignerPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void offersBothWidgets();
    void describesWidget_data();
    void describesWidget();
    void createsDefaultWidget_data();
    void createsDefaultWidget();
    void domXmlMakesDefaultGeometry_data();
    void domXmlMakesDefaultGeometry();
    void loadsForm_data();
    void loadsForm();
    void editorOffersProperties_data();
    void editorOffersProperties();
    void widgetHasNoPropertiesOfItsOwn();

private:
    void addWidgetRows();
    QDesignerCustomWidgetInterface *widgetNamed(const QString &name) const;

    // Set by initTestCase and not owned: it points into the plugin's root object, which belongs to
    // the loaded library.
    QDesignerCustomWidgetCollectionInterface *collection = nullptr;
    // Destroying a QPluginLoader doesn't unload the library, and nothing here calls unload(), so
    // the plugin objects stay valid through all tests.
    QPluginLoader loader;
};

void TestDesignerPlugin::initTestCase()
{
    loader.setFileName(QStringLiteral(VORLAQTGUI_PLUGIN_FILE));
    // The metadata can be read without loading the library, so a wrong interface ID shows up
    // before any of the plugin's code runs.
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral(QDesignerCustomWidgetCollectionInterface_iid));
    QObject *instance = loader.instance();
    QVERIFY2(instance, qPrintable(loader.errorString()));
    collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(instance);
    QVERIFY(collection);
}

QDesignerCustomWidgetInterface *TestDesignerPlugin::widgetNamed(const QString &name) const
{
    for (QDesignerCustomWidgetInterface *w : collection->customWidgets()) {
        if (w->name() == name)
            return w;
    }
    return nullptr;
}

void TestDesignerPlugin::offersBothWidgets()
{
    QStringList names;
    for (QDesignerCustomWidgetInterface *w : collection->customWidgets())
        names << w->name();
    // Comparing lists checks number and order as well as names. The parentheses around the list
    // keep the preprocessor from splitting the macro's arguments at the comma inside the braces.
    QCOMPARE(names,
             (QStringList {QStringLiteral("GradientWidget"), QStringLiteral("GradientEditor")}));
}

// The table shared by three tests, one row per widget. Each test fetches just the columns it
// needs; createsDefaultWidget, for instance, reads className alone.
void TestDesignerPlugin::addWidgetRows()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("includeFile");
    QTest::newRow("GradientWidget")
        << QStringLiteral("GradientWidget") << QStringLiteral("gradientWidget")
        << QStringLiteral("vorlaqtgui/gradwidget.h");
    QTest::newRow("GradientEditor")
        << QStringLiteral("GradientEditor") << QStringLiteral("gradientEditor")
        << QStringLiteral("vorlaqtgui/gradienteditor.h");
}

void TestDesignerPlugin::describesWidget_data()
{
    addWidgetRows();
}

void TestDesignerPlugin::describesWidget()
{
    QFETCH(QString, className);
    QFETCH(QString, includeFile);
    QDesignerCustomWidgetInterface *plugin = widgetNamed(className);
    QVERIFY(plugin);
    QCOMPARE(plugin->group(), QStringLiteral("Colour"));
    QCOMPARE(plugin->includeFile(), includeFile);
    QVERIFY(!plugin->isContainer());
    QVERIFY(!plugin->toolTip().isEmpty());
    QVERIFY(!plugin->whatsThis().isEmpty());
    QVERIFY(!plugin->icon().isNull());
    // The flag lives in the plugin object, which outlasts the row, so this check needs that no
    // earlier test has called initialize() on the same plugin.
    QVERIFY(!plugin->isInitialized());
    plugin->initialize(nullptr);
    QVERIFY(plugin->isInitialized());
}

void TestDesignerPlugin::createsDefaultWidget_data()
{
    addWidgetRows();
}

void TestDesignerPlugin::createsDefaultWidget()
{
    QFETCH(QString, className);
    // Owns the created widget and deletes it at the end of the scope, also when a failing check
    // returns early.
    QWidget parent;
    QWidget *created = widgetNamed(className)->createWidget(&parent);
    auto *widget = qobject_cast<GradientWidget *>(created);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget(), &parent);
    QCOMPARE(widget->getGradientString(), defaultGradientText);
    // The range [0, 1]: 0 at the strip's left column 5, 1 at its right column 394.
    widget->resize(400, 300);
    // A hidden widget gets its resize event only once it is shown, so calcRects is called by hand
    // before the columns are read.
    widget->calcRects();
    // At a width of 400 the columns run from 0 to 399; a margin of 5 on each side leaves 5 as the
    // first and 399 - 5 = 394 as the last.
    QCOMPARE(widget->realValToWidgetX(0.0), 5);
    QCOMPARE(widget->realValToWidgetX(1.0), 394);
}

void TestDesignerPlugin::domXmlMakesDefaultGeometry_data()
{
    addWidgetRows();
}

// Designer drops a new widget with the plugin's DOM XML; read through QUiLoader it must give the
// widget of 400 x 300.
void TestDesignerPlugin::domXmlMakesDefaultGeometry()
{
    QFETCH(QString, className);
    QFETCH(QString, objectName);
    QUiLoader uiLoader;
    uiLoader.addPluginPath(pluginFolder());
    QBuffer buffer;
    buffer.setData(widgetNamed(className)->domXml().toUtf8());
    QScopedPointer<QWidget> widget(uiLoader.load(&buffer));
    QVERIFY2(widget, qPrintable(uiLoader.errorString()));
    // A form builder can fall back to a base class when it can't create the custom one, so a
    // non-null result doesn't prove the class.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->objectName(), objectName);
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
    // Kept so that the paths can be put back; they are global to the application and would
    // otherwise carry over into later rows and tests.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    if (asLibraryPath)
        QCoreApplication::addLibraryPath(pluginRoot());
    // The constructor reads the library paths and looks in the "designer" folder of each, so the
    // path must be added before this line.
    QUiLoader uiLoader;
    if (!asLibraryPath)
        uiLoader.addPluginPath(pluginFolder());
    // Restored before the first check, because a failing QVERIFY returns at once and would skip
    // it. The loader has already read the paths.
    QCoreApplication::setLibraryPaths(libraryPaths);

    QVERIFY(uiLoader.availableWidgets().contains(QStringLiteral("GradientWidget")));
    QVERIFY(uiLoader.availableWidgets().contains(QStringLiteral("GradientEditor")));
    QFile file(QStringLiteral(VORLAQTGUI_TEST_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QScopedPointer<QWidget> form(uiLoader.load(&file));
    QVERIFY2(form, qPrintable(uiLoader.errorString()));
    QVERIFY(form->findChild<QLabel *>(QStringLiteral("label")));
    // Fetched as a plain QWidget and compared by meta-object: a cast to GradientWidget would also
    // accept a GradientEditor.
    QWidget *plain = form->findChild<QWidget *>(QStringLiteral("gradientWidget"));
    QVERIFY(plain);
    QCOMPARE(plain->metaObject(), &GradientWidget::staticMetaObject);
    auto *editor = qobject_cast<GradientEditor *>(
        form->findChild<QWidget *>(QStringLiteral("gradientEditor")));
    QVERIFY(editor);
    for (GradientWidget *w :
         {qobject_cast<GradientWidget *>(plain), static_cast<GradientWidget *>(editor)}) {
        QCOMPARE(w->parentWidget(), form.data());
        QCOMPARE(w->getGradientString(), defaultGradientText);
    }
    // The editor whose properties were set in Designer gets them from the form.
    auto *configured = qobject_cast<GradientEditor *>(
        form->findChild<QWidget *>(QStringLiteral("configuredEditor")));
    QVERIFY(configured);
    QCOMPARE(configured->alphaShown(), true);
    QCOMPARE(configured->lowerBound(), -10.0);
    QCOMPARE(configured->upperBound(), 30.0);
    QCOMPARE(configured->pinnedEnds(), true);
    // Four curves, the last being alpha. The second and fourth have a single node, (0.5, 0.5) and
    // (0.25, 0.75), and must come back without added end nodes although pinnedEnds is true.
    QCOMPARE(configured->getGradientString(), QStringLiteral("0;1;1;0#0.5;0.5#0;0;1;1#0.25;0.75"));
}

// Each row sets one property on a new editor and lists what the gradient text and both bounds must
// be afterwards, so a side effect on another value shows up too.
void TestDesignerPlugin::editorOffersProperties_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("gradientText");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::newRow("hasAlpha") << QByteArray("hasAlpha") << QVariant(true)
                              << defaultGradientText + QStringLiteral("#0.5;1") << 0.0 << 1.0;
    QTest::newRow("lowerBound") << QByteArray("lowerBound") << QVariant(-4.5) << defaultGradientText
                                << -4.5 << 1.0;
    // The range may not become empty: a lower bound of 1 meets the upper bound of 1, and the upper
    // one moves to 2.
    QTest::newRow("lowerBound equal to upper")
        << QByteArray("lowerBound") << QVariant(1.0) << defaultGradientText << 1.0 << 2.0;
    QTest::newRow("upperBound") << QByteArray("upperBound") << QVariant(255.0)
                                << defaultGradientText << 0.0 << 255.0;
    QTest::newRow("gradientText") << QByteArray("gradientText")
                                  << QVariant(QStringLiteral("0;1;1;0#0.5;0.5#0.2;0.8"))
                                  << QStringLiteral("0;1;1;0#0.5;0.5#0.2;0.8") << 0.0 << 1.0;
    // The default ramps have their end nodes already; the hidden alpha curve gets its own.
    QTest::newRow("pinnedEnds") << QByteArray("pinnedEnds") << QVariant(true) << defaultGradientText
                                << 0.0 << 1.0;
    QTest::newRow("histogramLogScale")
        << QByteArray("histogramLogScale") << QVariant(true) << defaultGradientText << 0.0 << 1.0;
}

// What Designer's property editor lists for a widget: the designable, writable properties of its
// meta-object; each one set there shows in the editor's getters.
void TestDesignerPlugin::editorOffersProperties()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(QString, gradientText);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QWidget parent;
    auto *editor = qobject_cast<GradientEditor *>(
        widgetNamed(QStringLiteral("GradientEditor"))->createWidget(&parent));
    QVERIFY(editor);
    const QMetaObject *meta = editor->metaObject();
    const int index = meta->indexOfProperty(name.constData());
    // Inherited properties come first in the index, so the editor's own start at the base class's
    // count. A name that isn't found gives -1 and fails here as well.
    QVERIFY(index >= meta->superClass()->propertyCount());
    const QMetaProperty property = meta->property(index);
    QVERIFY(property.isReadable());
    QVERIFY(property.isWritable());
    QVERIFY(property.isDesignable());
    QVERIFY(property.isStored());
    // setProperty returns false for an undeclared name, even though it then stores a dynamic
    // property, so the result has to be checked.
    QVERIFY(editor->setProperty(name.constData(), value));
    QCOMPARE(editor->property(name.constData()), value);
    QCOMPARE(editor->getGradientString(), gradientText);
    QCOMPARE(editor->lowerBound(), lower);
    QCOMPARE(editor->upperBound(), upper);
}

// GradientWidget adds nothing to the meta-object: QWidget's properties and no others.
void TestDesignerPlugin::widgetHasNoPropertiesOfItsOwn()
{
    QCOMPARE(GradientWidget::staticMetaObject.propertyCount(),
             QWidget::staticMetaObject.propertyCount());
    // propertyCount() includes the inherited properties and the offset is their number, so the
    // difference is the editor's own. The six are the names in editorOffersProperties_data, where
    // lowerBound has two rows; a new property needs a row there and a higher number here.
    QCOMPARE(GradientEditor::staticMetaObject.propertyCount()
                 - GradientEditor::staticMetaObject.propertyOffset(),
             6);
}

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designerplugin.moc"
