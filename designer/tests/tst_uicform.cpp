// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The committed form compiled by uic: the generated code includes the library's header and
// constructs a real GradientWidget inside the form.
#include "ui_gradientform.h"

#include <vorlaqtgui/gradienteditor.h>
#include <vorlaqtgui/gradwidget.h>

#include <QtTest>

#include <type_traits>

// Checked at compile time: a form class that declared the member as a plain QWidget * would stop
// the build here.
static_assert(std::is_same<decltype(Ui::GradientForm::gradientWidget), GradientWidget *>::value,
              "uic declares the custom widget with its own class");
static_assert(std::is_same<decltype(Ui::GradientForm::gradientEditor), GradientEditor *>::value,
              "uic declares the editor with its own class");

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
    // Creates the children with the form as parent. The form owns them; ui holds plain pointers
    // that are valid as long as the form lives.
    ui.setupUi(&form);
    // Comparing meta-objects demands the exact class; a derived one would not match.
    QCOMPARE(ui.gradientWidget->metaObject(), &GradientWidget::staticMetaObject);
    QCOMPARE(ui.gradientWidget->parentWidget(), &form);
    QCOMPARE(ui.gradientWidget->objectName(), QStringLiteral("gradientWidget"));
    QCOMPARE(ui.gradientWidget->getGradientString(), QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"));
    QCOMPARE(ui.gradientEditor->metaObject(), &GradientEditor::staticMetaObject);
    QCOMPARE(ui.gradientEditor->parentWidget(), &form);
    QCOMPARE(ui.gradientEditor->focusPolicy(), Qt::StrongFocus);
    // The properties Designer's property editor wrote into the form.
    QCOMPARE(ui.configuredEditor->alphaShown(), true);
    QCOMPARE(ui.configuredEditor->lowerBound(), -10.0);
    QCOMPARE(ui.configuredEditor->upperBound(), 30.0);
    QCOMPARE(ui.configuredEditor->pinnedEnds(), true);
    QCOMPARE(ui.configuredEditor->getGradientString(),
             QStringLiteral("0;1;1;0#0.5;0.5#0;0;1;1#0.25;0.75"));
    // findChildren searches for the base class and so finds the two editors as well. It returns
    // the children in the order in which setupUi created them, so the list also checks that order
    // and that there is no further gradient widget.
    QCOMPARE(form.findChildren<GradientWidget *>(),
             (QList<GradientWidget *> {ui.gradientWidget, ui.gradientEditor, ui.configuredEditor}));
}

QTEST_MAIN(TestUicForm)
#include "tst_uicform.moc"
