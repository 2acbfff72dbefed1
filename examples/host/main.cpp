// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// A minimal host: one editor in a window, printing every change. Copy it freely.
// "--quit-after MS" closes it after MS milliseconds, for scripted runs.
#include <vorlaqtgui/gradwidget.h>

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Parent, name (unused), gradient text (red, green, blue curves), value range.
    auto *editor = new GradientWidget(&window, nullptr, QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1"),
                                      0.0, 255.0);
    editor->setHasAlpha(true);
    layout->addWidget(editor);
    QObject::connect(editor, &GradientWidget::gradientChanged, [](const QString &text) {
        std::printf("%s\n", qPrintable(text));
        std::fflush(stdout);
    });
    window.show();

    const QStringList args = app.arguments();
    const int quitAt = args.indexOf(QStringLiteral("--quit-after"));
    if (quitAt > 0 && quitAt + 1 < args.size())
        QTimer::singleShot(args.at(quitAt + 1).toInt(), &app, &QApplication::quit);
    return app.exec();
}
