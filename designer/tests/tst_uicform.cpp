// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The committed form compiled by uic: the generated code includes the library's header and
// constructs a real GradientWidget inside the form.
#include "ui_gradientform.h"

#include <vorlaqtgui/gradwidget.h>

#include <QtTest>

#include <type_traits>

static_assert(std::is_same<decltype(Ui::GradientForm::gradientWidget), GradientWidget *>::value,
              "uic declares the custom widget with its own class");

class TestUicForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildsForm();
};

void TestUicForm::buildsForm()
{
    QWidget form;
    Ui::GradientForm ui;
    ui.setupUi(&form);
    QCOMPARE(ui.gradientWidget->metaObject(), &GradientWidget::staticMetaObject);
    QCOMPARE(ui.gradientWidget->parentWidget(), &form);
    QCOMPARE(ui.gradientWidget->objectName(), QStringLiteral("gradientWidget"));
    QCOMPARE(ui.gradientWidget->getGradientString(), QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"));
    QCOMPARE(form.findChild<GradientWidget *>(), ui.gradientWidget);
}

QTEST_MAIN(TestUicForm)
#include "tst_uicform.moc"
