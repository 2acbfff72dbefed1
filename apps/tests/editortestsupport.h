// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// What the designer's test suites share: options that start the window with a gradient text and
// the start that the loader reads from them, the window's actions by name, mouse events and drags
// sent to a widget, the window's message boxes answered, the text of all four curves, files read
// and written whole, the window's settings in a directory of the test's own, and (where the suite
// is given the application's path) the application run as a process.
#ifndef EDITORTESTSUPPORT_H
#define EDITORTESTSUPPORT_H

#include "editoroptions.h"
#include "editorwindow.h"
#include "loader.h"

#include <vorlaqtgui/gradient.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTimer>

#ifdef GRADIENT_EDITOR_PATH
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#endif

// Options that start the window with the gradient text (and everything else at its default).
inline EditorOptions withText(const QString &text)
{
    EditorOptions options;
    options.hasGradientText = true;
    options.gradientText = text;
    return options;
}

// The window's start for the options, as the loader reads it; options that the loader refuses end
// the run.
inline EditorStart started(const EditorOptions &options)
{
    EditorStart start;
    QString error;
    if (!loadStart(options, &start, &error))
        qFatal("the options do not load: %s", qPrintable(error));
    return start;
}

// An HSV start whose alpha curve, hidden, differs from the defaults of New RGB and New HSV.
inline EditorOptions hsvStart()
{
    EditorOptions options = withText(QStringLiteral("0;0.1;1;0.6#0.5;0.8#0.5;0.4#0;0.3;1;0.9"));
    options.hsv = true;
    return options;
}

// The window's action of that object name; a name the window does not have ends the run.
inline QAction *action(const EditorWindow &window, const QString &name)
{
    auto *found = window.findChild<QAction *>(name);
    if (!found)
        qFatal("no action %s", qPrintable(name));
    return found;
}

// Delivers a mouse event at pos (widget coordinates, with the matching global position).
inline void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A drag with the button from one point to another, by way of the point halfway.
inline void drag(QWidget *widget, Qt::MouseButton button, const QPoint &from, const QPoint &to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, button, button);
    sendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    sendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, button);
    sendMouse(widget, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

// Answers the window's message boxes with the button, once each shows; records how many came
// and the text of the last. Nothing is answered when no box comes up.
class MessageBoxAnswer : public QObject
{
public:
    explicit MessageBoxAnswer(QMessageBox::StandardButton button)
        : m_button(button)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this]() {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QLatin1String("editorMessage"))
                return;
            m_text = box->text();
            ++m_boxes;
            box->button(m_button)->click();
        });
        m_timer.start();
    }

    int boxes() const { return m_boxes; }
    QString text() const { return m_text; }

private:
    QMessageBox::StandardButton m_button;
    QTimer m_timer;
    int m_boxes = 0;
    QString m_text;
};

// The gradient text of all four curves, the hidden alpha curve included.
inline QString fullText(const Gradient &gradient)
{
    QStringList parts;
    for (const Spline &curve : gradient.channels)
        parts.append(curve.toString());
    return parts.join(QLatin1Char('#'));
}

// The gradient of a text of up to four curves in the given colour model; the curves not given
// stay empty.
inline Gradient gradientOf(const QString &text, bool hsv)
{
    Gradient gradient(hsv);
    const QStringList parts = text.split(QLatin1Char('#'));
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        gradient.channels[i].fromString(parts.at(i));
    return gradient;
}

// The whole file; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the file anew with the data; false when that fails.
inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// Sends the window's settings (the recent files) to the directory, away from the user's and those
// of tests that run at the same time; returns the file they now go to.
inline QString useSettingsIn(const QString &dir)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir));
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("libvorlaqtgui"), QStringLiteral("gradient-editor"));
    return settings.fileName();
}

#ifdef GRADIENT_EDITOR_PATH

// How a run of the application ended: crashed (or never finished) runs have exit code -1 or -2.
struct EditorRun
{
    int exitCode = -1;
    bool crashed = true;
    QByteArray out;
    QByteArray err;
};

// The directory of the test's own that the settings of the runs go to by default.
inline QTemporaryDir &runConfigDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The test's environment under the offscreen platform, the settings going to configDir.
inline QProcessEnvironment offscreenEnvironment(const QString &configDir = runConfigDir().path())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir);
    return env;
}

// The test's environment with no display and no platform named.
inline QProcessEnvironment environmentWithoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return env;
}

// Runs a program with the arguments, waiting up to a minute for it to finish.
inline EditorRun runProgram(const QString &program, const QStringList &arguments,
                            const QProcessEnvironment &env = offscreenEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    EditorRun run;
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = run.crashed ? -2 : process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Runs the application with the arguments, waiting up to a minute for it to finish.
inline EditorRun runEditor(const QStringList &arguments,
                           const QProcessEnvironment &env = offscreenEnvironment())
{
    return runProgram(QStringLiteral(GRADIENT_EDITOR_PATH), arguments, env);
}

// Runs a shell script in which "$0" is the application: for what a QProcess cannot give it
// (arguments of any bytes, limits, ignored signals, a writer on a pipe).
inline EditorRun runEditorScript(const QString &script,
                                 const QProcessEnvironment &env = offscreenEnvironment())
{
    return runProgram(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), script, QStringLiteral(GRADIENT_EDITOR_PATH)}, env);
}

#endif // GRADIENT_EDITOR_PATH

#endif // EDITORTESTSUPPORT_H
