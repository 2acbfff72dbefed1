// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Edit > Paste through the window: every form of text it takes (a gradient text, a colour list, a
// CSS gradient, the text of each colour-map format it reads, a designer document), each one undo
// step that gives the editor the text's colours; and texts of no such form, which change nothing
// and are answered with a message that names every form.

#include "editordocument.h"
#include "editortestsupport.h"
#include "gradientfile.h"

#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradienteditor.h>

#include <QApplication>
#include <QClipboard>
#include <QStatusBar>
#include <QUndoStack>
#include <QtTest>

using namespace VorlaQtGui;

namespace {

// The map that the fixture texts describe: black, a pure red at one third, white.
ColorMap fixtureMap()
{
    // The points lie at 0, 1/3 and 1 and are joined straight in RGB, so a sample at 2/3 falls
    // halfway between red and white. The rows that expect the fixture colours rely on these exact
    // positions.
    ColorMap map = ColorMap::fromPoints(
        {0, 1.0 / 3, 1}, {ColorRgba {0, 0, 0, 1}, ColorRgba {1, 0, 0, 1}, ColorRgba {1, 1, 1, 1}},
        ColorMap::Space::Rgb);
    // Formats that carry a name bring this one back after the paste; the GMT row expects a general
    // name instead.
    map.name = QStringLiteral("fixture");
    return map;
}

QString formatText(ColorMapFormat format)
{
    return QString::fromUtf8(writeColorMap(fixtureMap(), format));
}

// The editor's colours at 0, 1/3, 2/3 and 1 as 0xRRGGBB.
QList<unsigned> editorColors(const GradientEditor *editor)
{
    // Four entries fall at 0, 1/3, 2/3 and 1, the order of every expected list below. The table
    // comes from the editor's gradient, so it shows what the paste did to the curves, not just to
    // the document.
    const std::vector<ColorRgba> table = colorTable(editor->currentGradient(), 4, false);
    // The mask below drops the alpha byte, so these tests compare only red, green and blue.
    QList<unsigned> out;
    for (const ColorRgba &c : table)
        out.append(c.toArgb() & 0xffffffu);
    return out;
}

// Compares channel by channel with a slack of 2 steps of 255, which absorbs rounding and curve
// fitting. The packed numbers could not be compared directly: one step of red alone is a
// difference of 0x10000.
bool near(const QList<unsigned> &a, const QList<unsigned> &b)
{
    // Must come first, since the loop indexes both lists by the length of a.
    if (a.size() != b.size())
        return false;
    for (int k = 0; k < a.size(); ++k) {
        for (int shift : {0, 8, 16}) {
            // The casts to int come before the subtraction: as unsigned numbers, 0x54 - 0x55 would
            // wrap round to a huge value instead of giving -1.
            if (std::abs(int((a[k] >> shift) & 0xff) - int((b[k] >> shift) & 0xff)) > 2)
                return false;
        }
    }
    return true;
}

QString hexList(const QList<unsigned> &colors)
{
    QStringList out;
    // Padding keeps leading zeros, so 0x0000ff reads 0000ff and not ff in a failure message.
    for (unsigned c : colors)
        out.append(QString::number(c, 16).rightJustified(6, QLatin1Char('0')));
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestPaste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty name means that the row does not check the document's name.
    void pasteForms_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("form"); // in the status bar
        QTest::addColumn<QList<unsigned>>("colors"); // at 0, 1/3, 2/3, 1
        QTest::addColumn<QString>("name"); // the document's name afterwards
        // The third colour is the midpoint of red and white: green and blue are 127.5, rounded to
        // 0x80.
        const QList<unsigned> fixture {0x000000u, 0xff0000u, 0xff8080u, 0xffffffu};
        // Thirds of 255 are 85 and 170, that is 0x55 and 0xaa.
        const QList<unsigned> greyRamp {0x000000u, 0x555555u, 0xaaaaaau, 0xffffffu};
        // Each curve is level at 0.2, and 0.2 * 255 = 51 = 0x33 at every sample.
        QTest::newRow("gradient text")
            << QStringLiteral("0;0.2;1;0.2#0;0.2;1;0.2#0;0.2;1;0.2")
            << QStringLiteral("a gradient text")
            << QList<unsigned> {0x333333u, 0x333333u, 0x333333u, 0x333333u} << QString();
        // Without positions the colours spread evenly, red at 0.5. The sample at 1/3 is two thirds
        // of the way to red (170 = 0xaa), and the one at 2/3 is a third of the way from red to
        // white (85 = 0x55).
        QTest::newRow("colour list, hex and spaces")
            << QStringLiteral("#000000 #ff0000 #ffffff") << QStringLiteral("a colour list")
            << QList<unsigned> {0x000000u, 0xaa0000u, 0xff5555u, 0xffffffu}
            << QStringLiteral("Pasted colour list");
        // The commas inside rgb() must not split the colour, and the newline at the end must not
        // add one.
        QTest::newRow("colour list, rgb() and names on lines")
            << QStringLiteral("rgb(0, 0, 0),\nwhite\n") << QStringLiteral("a colour list")
            << greyRamp << QStringLiteral("Pasted colour list");
        QTest::newRow("css gradient with positions")
            << QStringLiteral("linear-gradient(to right, #000 0%, red 33.3333333%, #fff 100%)")
            << QStringLiteral("a CSS gradient") << fixture << QStringLiteral("Pasted CSS gradient");
        QTest::newRow("css gradient without positions")
            << QStringLiteral("linear-gradient(black, white)") << QStringLiteral("a CSS gradient")
            << greyRamp << QStringLiteral("Pasted CSS gradient");
        QTest::newRow("gmt table") << formatText(ColorMapFormat::Cpt) << QStringLiteral("GMT")
                                   << fixture << QStringLiteral("Pasted colour map");
        QTest::newRow("gmt table by hand")
            << QStringLiteral("# by hand\n0 black 1 white\nB black\nF white\n")
            << QStringLiteral("GMT") << greyRamp << QString();
        QTest::newRow("gimp gradient") << formatText(ColorMapFormat::Ggr) << QStringLiteral("GIMP")
                                       << fixture << QStringLiteral("fixture");
        QTest::newRow("paraview json")
            << formatText(ColorMapFormat::ParaView) << QStringLiteral("ParaView") << fixture
            << QStringLiteral("fixture");
        QTest::newRow("svg") << formatText(ColorMapFormat::Svg) << QStringLiteral("SVG") << fixture
                             << QStringLiteral("fixture");
        // The range and name are set besides the curves, but pasteForms checks only the name and
        // the colours.
        GradientDocument document;
        document.gradient = sourceGradient(
            gradientTextSource(QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0;1;1;1")), Gradient());
        document.lower = -5;
        document.upper = 5;
        document.name = QStringLiteral("my document");
        // The curves as the editor draws them: straight-line nodes through its spline.
        QTest::newRow("designer document")
            << QString::fromUtf8(documentJson(document)) << QStringLiteral("a designer document")
            << QList<unsigned> {0x000000u, 0x4f4f4fu, 0xb0b0b0u, 0xffffffu}
            << QStringLiteral("my document");
    }

    void pasteForms()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, form);
        QFETCH(QList<unsigned>, colors);
        QFETCH(QString, name);
        // The start gradient falls from white to black, unlike any row's colours, so a paste that
        // changed nothing could not pass.
        EditorWindow window(started(withText(QStringLiteral("0;1;1;0#0;1;1;0#0;1;1;0"))));
        const QList<unsigned> before = editorColors(window.editor());
        QApplication::clipboard()->setText(clipboard);
        QVERIFY(window.pasteGradient());
        const QString status = window.statusBar()->currentMessage();
        QVERIFY2(status.contains(form), qPrintable(status));
        const QList<unsigned> got = editorColors(window.editor());
        QVERIFY2(near(got, colors),
                 qPrintable(hexList(got) + QStringLiteral(" expected ") + hexList(colors)));
        QCOMPARE(window.undoStack()->count(), 1);
        if (!name.isEmpty())
            QCOMPARE(window.document()->state().name, name);
        // A single undo must bring back the start colours exactly, without the slack that near()
        // allows.
        window.undoStack()->undo();
        QCOMPARE(editorColors(window.editor()), before);
    }

    void badTexts_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("reason"); // besides the list of forms; empty: none
        QTest::newRow("empty") << QString() << QStringLiteral("holds no text");
        QTest::newRow("prose") << QStringLiteral("hello world") << QString();
        // The message must give the colour's place, counted from 1, and its text as typed.
        QTest::newRow("a colour list with a typo")
            << QStringLiteral("#440154 #21918x #fde725")
            << QStringLiteral("Colour 2 of the list, '#21918x'");
        // A bare position between two colours is a valid CSS colour hint, yet the paste must
        // refuse it by name rather than drop it.
        QTest::newRow("a css gradient with a hint")
            << QStringLiteral("linear-gradient(red, 40%, blue)")
            << QStringLiteral("colour hint '40%'");
        // Well-formed JSON alone is not enough: it must be a ParaView map or a designer document.
        QTest::newRow("json of no kind") << QStringLiteral("{\"x\": 1}") << QString();
        QTest::newRow("broken svg") << QStringLiteral("<svg><linearGradient>") << QString();
    }

    void badTexts()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, reason);
        EditorWindow window(started(withText(QStringLiteral("0;1;1;0#0;1;1;0#0;1;1;0"))));
        // Whole gradients are compared here, not four sampled colours, so even a slight change to
        // a curve between the samples would show.
        const Gradient before = window.editor()->currentGradient();
        QApplication::clipboard()->setText(clipboard);
        QVERIFY(!window.pasteGradient());
        QVERIFY(window.editor()->currentGradient() == before);
        QCOMPARE(window.undoStack()->count(), 0);
        const QString message = window.statusBar()->currentMessage();
        // Every row must name all the forms, including those whose message also gives a specific
        // reason.
        for (const char *accepted : {"gradient text", "colour list", "#rrggbb", "rgb()",
                                     "CSS colour names", "linear-gradient()", ".cpt", ".ggr",
                                     "ParaView JSON", "SVG", "CSV", "designer document"})
            QVERIFY2(message.contains(QLatin1String(accepted)), qPrintable(message));
        // Rows without a reason pass here, because any string contains the empty one.
        QVERIFY2(message.contains(reason), qPrintable(message));
    }
};

// Supplies the application object that the windows and the clipboard need before a test runs.
QTEST_MAIN(TestPaste)
#include "tst_paste.moc"
