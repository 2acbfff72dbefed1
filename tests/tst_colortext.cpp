// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Colours, colour lists and CSS linear-gradient() read from text: every written form, the CSS
// placement of stops without positions, and texts that are refused with the piece named.

#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortext.h>

#include <QtTest>

using namespace VorlaQtGui;

namespace {

// A colour as 0xAARRGGBB with every component rounded to a code.
unsigned argbOf(const ColorRgba &c)
{
    // Halves go up: a component of 0.5 is 127.5 and becomes 0x80, which many expected values below
    // rely on.
    return c.toArgb();
}

// The map's colours at the positions, as 0xAARRGGBB.
QList<unsigned> sampled(const ColorMap &map, const QList<double> &at)
{
    QList<unsigned> out;
    for (double p : at)
        out.append(argbOf(map.colorAt(p)));
    return out;
}

} // namespace

// Two table-driven tests and one round trip. cssColors() checks single colours through
// parseCssColor(), readTexts() checks whole texts through readColorText() by sampling the
// resulting map, and cssOfAMapReadsBack() joins the writer to the reader. Expected colours are
// written 0xAARRGGBB, while CSS hex puts alpha last.
class TestColorText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cssColors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<unsigned>("argb");
        // Each short digit is doubled: f, 8, 0 become ff, 88, 00.
        QTest::newRow("#rgb") << QStringLiteral("#f80") << true << 0xffff8800u;
        QTest::newRow("#rgba") << QStringLiteral("#f808") << true << 0x88ff8800u;
        QTest::newRow("#rrggbb upper case") << QStringLiteral(" #21918C ") << true << 0xff21918cu;
        // The trailing 80 is the alpha and moves to the front of the expected value.
        QTest::newRow("#rrggbbaa") << QStringLiteral("#44015480") << true << 0x80440154u;
        QTest::newRow("rgb commas") << QStringLiteral("rgb(68, 1, 84)") << true << 0xff440154u;
        QTest::newRow("rgb spaces, alpha after slash")
            << QStringLiteral("rgb(68 1 84 / 50%)") << true << 0x80440154u;
        // Function names are read in any case, and alpha 0.25 is 63.75, rounded to 64 = 0x40.
        QTest::newRow("rgba") << QStringLiteral("RGBA(255,0,0,0.25)") << true << 0x40ff0000u;
        QTest::newRow("rgb percent") << QStringLiteral("rgb(100%, 50%, 0%)") << true << 0xffff8000u;
        // Components out of range are clamped, not refused: 300 becomes 255 and -4 becomes 0.
        QTest::newRow("rgb clamped") << QStringLiteral("rgb(300, -4, 0)") << true << 0xffff0000u;
        QTest::newRow("name") << QStringLiteral("SteelBlue") << true << 0xff4682b4u;
        // CSS green is half bright, 008000; the X11 colour of that name is 00ff00.
        QTest::newRow("name css not x11") << QStringLiteral("green") << true << 0xff008000u;
        // Valid although its value is 0, so a refusal has to show in the optional and not in the
        // colour.
        QTest::newRow("transparent") << QStringLiteral("transparent") << true << 0x00000000u;
        QTest::newRow("hex of five") << QStringLiteral("#12345") << false << 0u;
        QTest::newRow("hex not hex") << QStringLiteral("#ggg") << false << 0u;
        // Arabic-Indic eight, a digit to Unicode but not to CSS. With it the text has the three
        // digits of #rgb, so the length alone cannot refuse it.
        QTest::newRow("hex with a digit of another script")
            << QStringLiteral("#44\u0668") << false << 0u;
        QTest::newRow("hex with a full-width digit") << QStringLiteral("#12\uFF13") << false << 0u;
        QTest::newRow("rgb of two") << QStringLiteral("rgb(1, 2)") << false << 0u;
        QTest::newRow("rgb not numbers") << QStringLiteral("rgb(a, b, c)") << false << 0u;
        QTest::newRow("rgb open") << QStringLiteral("rgb(1, 2, 3") << false << 0u;
        QTest::newRow("unknown name") << QStringLiteral("blurple") << false << 0u;
        // An X11 name that CSS does not have.
        QTest::newRow("name with digit") << QStringLiteral("grey50") << false << 0u;
        QTest::newRow("number") << QStringLiteral("0.5") << false << 0u;
        QTest::newRow("empty") << QString() << false << 0u;
    }

    void cssColors()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(unsigned, argb);
        const std::optional<ColorRgba> color = parseCssColor(text);
        // A mismatch leaves the slot here, so color holds a value whenever the comparison below
        // dereferences it. The argb of refused rows is not compared.
        QCOMPARE(color.has_value(), valid);
        if (valid)
            QCOMPARE(QString::number(argbOf(*color), 16), QString::number(argb, 16));
    }

    // Texts read, sampled at 0, 0.25, 0.5, 0.75 and 1 (a jump's position takes the later colour),
    // and texts refused, with a part of the message that names what is wrong (no colours).
    void readTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<unsigned>>("colors");
        QTest::addColumn<QString>("message");
        // The quarters of 255 are 63.75, 127.5 and 191.25, rounded to 0x40, 0x80 and 0xbf.
        const QList<unsigned> blackWhite {0xff000000u, 0xff404040u, 0xff808080u, 0xffbfbfbfu,
                                          0xffffffffu};
        QTest::newRow("list, spaces") << QStringLiteral("#000 #fff") << blackWhite << QString();
        QTest::newRow("list, commas and new lines")
            << QStringLiteral("black,\n  white\n") << blackWhite << QString();
        // Commas separate the list's colours, but not inside parentheses.
        QTest::newRow("list, functional colours keep their commas")
            << QStringLiteral("rgb(0, 0, 0), rgb(255, 255, 255)") << blackWhite << QString();
        // The colours land at 0, 0.5 and 1, so 0.25 is halfway from red to green: 808000.
        QTest::newRow("list of three, even positions")
            << QStringLiteral("#ff0000; #00ff00; #0000ff")
            << QList<unsigned> {0xffff0000u, 0xff808000u, 0xff00ff00u, 0xff008080u, 0xff0000ffu}
            << QString();
        QTest::newRow("list of one is flat")
            << QStringLiteral("#440154")
            << QList<unsigned> {0xff440154u, 0xff440154u, 0xff440154u, 0xff440154u, 0xff440154u}
            << QString();
        QTest::newRow("css without positions")
            << QStringLiteral("linear-gradient(to right, #000, #fff)") << blackWhite << QString();
        // The property name before the gradient and the semicolon after it are passed over.
        QTest::newRow("css without direction, in a declaration")
            << QStringLiteral("background: linear-gradient(black, white);") << blackWhite
            << QString();
        QTest::newRow("css with positions")
            << QStringLiteral("linear-gradient(90deg, #000 0%, #fff 50%, #fff 100%)")
            << QList<unsigned> {0xff000000u, 0xff808080u, 0xffffffffu, 0xffffffffu, 0xffffffffu}
            << QString();
        // The unplaced grey goes midway between its placed neighbours, to 25%, and the last stop
        // without a position goes to 100%.
        QTest::newRow("css unplaced between placed")
            << QStringLiteral("linear-gradient(#000 0%, #808080, #fff 50%, #fff)")
            << QList<unsigned> {0xff000000u, 0xff808080u, 0xffffffffu, 0xffffffffu, 0xffffffffu}
            << QString();
        // Two positions make two stops of one colour. Red ends and blue starts at 50%, and the
        // sample at 0.5 takes blue.
        QTest::newRow("css jump from two positions")
            << QStringLiteral("linear-gradient(red 0% 50%, blue 50% 100%)")
            << QList<unsigned> {0xffff0000u, 0xffff0000u, 0xff0000ffu, 0xff0000ffu, 0xff0000ffu}
            << QString();
        // A position less than an earlier one is raised to it, so blue's 20% becomes 50% and the
        // ramp turns into a jump. Before the first stop its colour holds.
        QTest::newRow("css position going back moves forward")
            << QStringLiteral("linear-gradient(red 50%, blue 20%)")
            << QList<unsigned> {0xffff0000u, 0xffff0000u, 0xff0000ffu, 0xff0000ffu, 0xff0000ffu}
            << QString();
        // The map runs from left to right, so the stops are mirrored: #fff ends up at 0.
        QTest::newRow("css to left reverses")
            << QStringLiteral("linear-gradient(to left, #000, #fff)")
            << QList<unsigned> {0xffffffffu, 0xffbfbfbfu, 0xff808080u, 0xff404040u, 0xff000000u}
            << QString();
        // The stops span three lengths. Position 0 is a third of the way, 85 = 0x55, and position
        // 1 two thirds, 170 = 0xaa; the ends must take these blends and not the stops' own
        // colours.
        QTest::newRow("css stops beyond the ends are clipped")
            << QStringLiteral("linear-gradient(#000 -100%, #fff 200%)")
            << QList<unsigned> {0xff555555u, 0xff6a6a6au, 0xff808080u, 0xff959595u, 0xffaaaaaau}
            << QString();
        QTest::newRow("css with alpha")
            << QStringLiteral("linear-gradient(to right, rgba(0, 0, 0, 0), #000)")
            << QList<unsigned> {0x00000000u, 0x40000000u, 0x80000000u, 0xbf000000u, 0xff000000u}
            << QString();
        QTest::newRow("refused, empty")
            << QStringLiteral("  \n") << QList<unsigned>() << QStringLiteral("holds no colour");
        QTest::newRow("refused, prose")
            << QStringLiteral("hello world") << QList<unsigned>()
            << QStringLiteral("Colour 1 of the list, 'hello', is no colour");
        // The right length for #rrggbb but with an x in it. The message counts colours from 1 and
        // quotes the piece.
        QTest::newRow("refused, one bad colour")
            << QStringLiteral("#440154 #21918x #fde725") << QList<unsigned>()
            << QStringLiteral("Colour 2 of the list, '#21918x', is no colour");
        // The library's gradient text is no colour list: split at its semicolons, the first piece
        // is '0'.
        QTest::newRow("refused, gradient text")
            << QStringLiteral("0;0;1;1#0;0;1;1") << QList<unsigned>()
            << QStringLiteral("Colour 1 of the list, '0', is no colour");
        QTest::newRow("refused, css of one stop")
            << QStringLiteral("linear-gradient(red)") << QList<unsigned>()
            << QStringLiteral("at least two colour stops");
        // In CSS a lone percentage between two stops shifts the midpoint of their blend.
        QTest::newRow("refused, css hint")
            << QStringLiteral("linear-gradient(red, 30%, blue)") << QList<unsigned>()
            << QStringLiteral("the colour hint '30%' is not read");
        // A length has no fixed place from 0 to 1 without the size of the box it is drawn in.
        QTest::newRow("refused, css length")
            << QStringLiteral("linear-gradient(red 10px, blue)") << QList<unsigned>()
            << QStringLiteral("the position '10px' of 'red 10px'");
        QTest::newRow("refused, css bad direction")
            << QStringLiteral("linear-gradient(to middle, red, blue)") << QList<unsigned>()
            << QStringLiteral("'to middle' is neither a direction");
        QTest::newRow("refused, css unclosed")
            << QStringLiteral("linear-gradient(red, blue") << QList<unsigned>()
            << QStringLiteral("no linear-gradient(...)");
        QTest::newRow("refused, css repeating")
            << QStringLiteral("repeating-linear-gradient(red, blue 10%)") << QList<unsigned>()
            << QStringLiteral("A repeating gradient has no one map");
    }

    void readTexts()
    {
        QFETCH(QString, text);
        QFETCH(QList<unsigned>, colors);
        QFETCH(QString, message);
        const ColorTextReading read = readColorText(text);
        // A non-empty message marks a row that must be refused. It needs to be just a part of the
        // error, so the rest of the wording is free to change.
        if (!message.isEmpty()) {
            QVERIFY(!read.ok());
            QVERIFY2(read.error.contains(message), qPrintable(read.error));
            return;
        }
        QVERIFY2(read.ok(), qPrintable(read.error));
        QVERIFY(read.error.isEmpty());
        // Reached after ok() held, so the map is there to dereference. The positions must stay in
        // step with the five colours of each row.
        QCOMPARE(sampled(*read.map, {0, 0.25, 0.5, 0.75, 1}), colors);
    }

    // The library's own CSS text reads back as the map it was written from.
    void cssOfAMapReadsBack()
    {
        // An uneven middle stop with its own alpha: positions and alpha must both survive the
        // text, since even spacing or opaque colours would give a different map.
        const ColorMap map = ColorMap::fromPoints(
            {0, 0.3, 1},
            {ColorRgba {0.2, 0.4, 0.6, 1}, ColorRgba {1, 0.5, 0, 0.5}, ColorRgba {0, 0, 0, 1}},
            ColorMap::Space::Rgb);
        const ColorTextReading read = readColorText(cssLinearGradient(map));
        QVERIFY2(read.ok(), qPrintable(read.error));
        // Steps of 1/64 add up exactly in binary, so the loop does reach p = 1 and takes 65
        // samples.
        for (double p = 0; p <= 1; p += 1.0 / 64) {
            const ColorRgba a = map.colorAt(p), b = read.map->colorAt(p);
            // Red, green and blue may move by one 8-bit code, as 0.5 is 127.5 and no whole code;
            // alpha is held to 1e-5, much finer than a code.
            QVERIFY2(std::abs(a.r - b.r) <= 1.0 / 255 && std::abs(a.g - b.g) <= 1.0 / 255
                         && std::abs(a.b - b.b) <= 1.0 / 255 && std::abs(a.a - b.a) <= 1e-5,
                     qPrintable(QString::number(p)));
        }
    }
};

// Runs the slots without creating an application object. The moc output is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_APPLESS_MAIN(TestColorText)
#include "tst_colortext.moc"
