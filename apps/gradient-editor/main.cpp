// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// gradient-editor: the colour-map designer, a host application for GradientWidget. It prints one
// line on standard output for every change of the gradient, whatever made it, so that another
// program can follow the edits; it can render its window into a PNG file (--screenshot) without a
// display, it writes look-up tables (--export-lut) and documents (--save-as) without a window, and
// it prints the perceptual analysis of the map as one JSON object (--analyze).
#include "analysisjson.h"
#include "colormapfiles.h"
#include "editoroptions.h"
#include "editorwindow.h"
#include "loader.h"
#include "lutexport.h"
#include "savefile.h"

#include <vorlaqtgui/gradwidget.h>
#include <vorlaqtgui/mapanalysis.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <utility>

namespace {

// Writes one line to the process's standard output and flushes it at once.
void printLine(const QString &text)
{
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    std::fflush(stdout);
}

void printError(const QString &message)
{
    const QByteArray line = "gradient-editor: " + message.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
}

bool hasArgument(int argc, char **argv, const char *name)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strncmp(argv[i], name, length) == 0
            && (argv[i][length] == '\0' || argv[i][length] == '='))
            return true;
    }
    return false;
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Picks the offscreen platform where no window needs to reach a screen: the look-up table export
// opens no window, a screenshot is always rendered offscreen (the same picture with or without a
// display), and --help and --version work without a display too. Returns false when the editor is
// to run interactively but there is no display to show it on.
bool choosePlatform(int argc, char **argv)
{
    if (hasArgument(argc, argv, "-platform"))
        return true;
    // The headless writes open no window, so no platform but the offscreen one is needed, whatever
    // the environment names.
    if (hasArgument(argc, argv, "--export-lut") || hasArgument(argc, argv, "--save-as")
        || hasArgument(argc, argv, "--analyze")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    if (hasArgument(argc, argv, "--screenshot")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!hasDisplay()) {
        for (const char *option : {"-h", "--help", "--help-all", "-?", "-v", "--version"}) {
            if (hasArgument(argc, argv, option)) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
                return true;
            }
        }
        return false;
    }
#endif
    return true;
}

bool saveScreenshot(QWidget *window, const QString &path)
{
    QString error;
    if (!writePngFile(path, window->grab().toImage(), &error)) {
        printError(QStringLiteral("could not write the screenshot: %1").arg(error));
        return false;
    }
    return true;
}

// The outputs of a run without a window: --save-as and --export-lut write their files, --analyze
// prints the analysis as one JSON object on one line. False, with *error, when a write fails.
bool writeHeadless(const EditorOptions &options, const GradientDocument &document,
                   const EditorStart &start, QString *error)
{
    if (options.analyze) {
        // With data, its share in each dead zone, over the document's range.
        AnalysisData data;
        if (start.data) {
            data.values = start.data->values.data();
            data.n = qsizetype(start.data->values.size());
            data.lower = document.lower;
            data.upper = document.upper;
        }
        const QByteArray json
            = QJsonDocument(analysisToJson(VorlaQtGui::analyzeGradient(document.gradient,
                                                                       options.analysisEntries,
                                                                       options.cvdSeverity),
                                           start.data ? &data : nullptr))
                  .toJson(QJsonDocument::Compact)
            + '\n';
        std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
        std::fflush(stdout);
        return true;
    }
    // A colour map's own colours while the gradient is still its fit.
    const bool fit = start.fittedMap && start.source.document.gradient == document.gradient;
    if (!options.saveAsFile.isEmpty()) {
        QStringList losses;
        if (!saveDocumentOrColorMap(options.saveAsFile, options.formatName, document, error,
                                    &losses, fit ? &*start.fittedMap : nullptr))
            return false;
        for (const QString &loss : std::as_const(losses))
            printError(QStringLiteral("%1: %2").arg(options.saveAsFile, loss));
    }
    return options.lutFile.isEmpty()
        || writeLutFile(options.lutFile, document.gradient, document.alphaShown, options.lutSize,
                        error, fit ? &*start.fittedMap : nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    // The library traces its segment search on std::cout. Standard output carries the gradient
    // texts and nothing else, so the C++ stream goes to standard error instead.
    std::cout.rdbuf(std::cerr.rdbuf());

    if (!choosePlatform(argc, argv)) {
        printError(QStringLiteral("no display (neither DISPLAY nor WAYLAND_DISPLAY is set); use "
                                  "--screenshot FILE.png, or set QT_QPA_PLATFORM"));
        return 1;
    }

    // Qt reads the arguments as UTF-8 and puts U+FFFD for bytes that are not: a file of that name
    // would be another file than the one named.
    for (int i = 1; i < argc; ++i) {
        const QString problem = argumentEncodingProblem(QByteArray(argv[i]));
        if (!problem.isEmpty()) {
            printError(problem);
            return 1;
        }
    }

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gradient-editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GRADIENT_EDITOR_VERSION));
    // The name of the installed desktop entry, by which desktops match the window to its entry
    // and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vorlaqtgui.GradientEditor"));

    EditorOptions options;
    EditorStart start;
    QString error;
    if (!parseEditorOptions(QCoreApplication::arguments(), &options, &error)
        || !loadStart(options, &start, &error)) {
        printError(error);
        return 1;
    }
    // A document opened with the range given in place of its own, which could not be used.
    if (!start.source.note.isEmpty())
        printError(QStringLiteral("%1: %2.").arg(QDir::toNativeSeparators(start.filePath),
                                                 start.source.note));

    if (!options.lutFile.isEmpty() || !options.saveAsFile.isEmpty() || options.analyze) {
        // An editor that is never shown gives the document exactly as the window would start.
        EditorWidget editor;
        configureEditor(&editor, start);
        const GradientDocument document = editorDocument(&editor, startName(start));
        if (!writeHeadless(options, document, start, &error)) {
            printError(error);
            return 1;
        }
        return 0;
    }

    EditorWindow window(start);
    QObject::connect(&window, &EditorWindow::gradientEdited, &printLine);
    window.show();

    // Scripted clicks and the screenshot wait for the event loop, by when the window is laid out.
    QTimer::singleShot(0, &window, [&window, &options]() {
        for (const EditorClick &click : std::as_const(options.clicks))
            window.click(click);
        if (!options.screenshotFile.isEmpty())
            QCoreApplication::exit(saveScreenshot(&window, options.screenshotFile) ? 0 : 1);
    });
    return app.exec();
}
