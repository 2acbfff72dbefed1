// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The colour-space conversions against published reference values, and their round trips.

#include "colorspace_p.h"

#include <QtTest>

#include <cmath>

using namespace VorlaQtGui::Detail;

// Checks each conversion in two ways: table rows compare it with known values, and roundTrips()
// sends a grid of colours out and back. Qt Test runs a slot once per row of the _data slot that
// shares its name, and QFETCH picks the row's values by column name, so names and types must agree
// in both. Vec3 is a column type here, which is why it is declared as a metatype before the first
// addColumn<Vec3>.
Q_DECLARE_METATYPE(Vec3)

class TestColorSpace : public QObject
{
    Q_OBJECT
private slots:
    void lab_data();
    void lab();
    void companding_data();
    void companding();
    void hsv_data();
    void hsv();
    void roundTrips();
};

static Vec3 v3(double a, double b, double c)
{
    return Vec3 {{a, b, c}};
}

void TestColorSpace::lab_data()
{
    QTest::addColumn<Vec3>("rgb");
    QTest::addColumn<Vec3>("lab");
    // Reference values of sRGB primaries and greys in CIE L*a*b* (D65), to two decimals as the
    // sRGB and CIE documents' white and matrix give them.
    QTest::newRow("white") << v3(1, 1, 1) << v3(100, 0, 0);
    QTest::newRow("black") << v3(0, 0, 0) << v3(0, 0, 0);
    // Encoded 0.5 is linear 0.21404, whose cube root is 0.5982, and 116 * 0.5982 - 16 = 53.39.
    QTest::newRow("grey 0.5") << v3(0.5, 0.5, 0.5) << v3(53.39, 0, 0);
    QTest::newRow("red") << v3(1, 0, 0) << v3(53.24, 80.09, 67.20);
    QTest::newRow("green") << v3(0, 1, 0) << v3(87.73, -86.18, 83.18);
    QTest::newRow("blue") << v3(0, 0, 1) << v3(32.30, 79.19, -107.86);
    // Dark enough for the straight parts of both curves: 0.02 / 12.92 = 0.001548, and 903.3 *
    // 0.001548 = 1.40.
    QTest::newRow("dark grey, linear part") << v3(0.02, 0.02, 0.02) << v3(1.40, 0, 0);
}

void TestColorSpace::lab()
{
    QFETCH(Vec3, rgb);
    QFETCH(Vec3, lab);
    // The tolerance of 0.06 is wider than the 0.005 that rounding the references to two decimals
    // can cost.
    const Vec3 got = VorlaQtGui::srgbToCielab(rgb);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::fabs(got[i] - lab[i]) < 0.06,
                 qPrintable(QStringLiteral("component %1: %2").arg(i).arg(got[i])));
}

void TestColorSpace::companding_data()
{
    QTest::addColumn<double>("encoded");
    QTest::addColumn<double>("linear");
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("one") << 1.0 << 1.0;
    // 0.04 lies just below the sRGB switch at 0.04045, so the division by 12.92 applies and not
    // the power.
    QTest::newRow("linear segment") << 0.04 << 0.04 / 12.92;
    QTest::newRow("half") << 0.5 << 0.21404;
    // Both directions must be odd functions: a negative input gives the negated result of its
    // magnitude, where a bare power of a negative base would give NaN.
    QTest::newRow("negative mirrors") << -0.5 << -0.21404;
}

void TestColorSpace::companding()
{
    QFETCH(double, encoded);
    QFETCH(double, linear);
    QVERIFY(std::fabs(srgbToLinear(encoded) - linear) < 1e-5);
    // The same row serves the inverse, so its linear value needs enough digits for both directions
    // to stay within 1e-5.
    QVERIFY(std::fabs(linearToSrgb(linear) - encoded) < 1e-5);
}

void TestColorSpace::hsv_data()
{
    QTest::addColumn<Vec3>("rgb");
    QTest::addColumn<Vec3>("hsv");
    QTest::newRow("red") << v3(1, 0, 0) << v3(0, 1, 1);
    // Hue is a fraction of a full turn, not degrees: yellow at 60 of 360 is 1/6.
    QTest::newRow("yellow") << v3(1, 1, 0) << v3(1.0 / 6, 1, 1);
    QTest::newRow("cyan dim") << v3(0, 0.5, 0.5) << v3(0.5, 1, 0.5);
    // Hue wraps instead of going negative: (0.5 - 0.75) / 0.5 / 6 = -1/12, which becomes 11/12.
    // Saturation is (1 - 0.5) / 1 = 0.5.
    QTest::newRow("magenta-ish") << v3(1, 0.5, 0.75) << v3(11.0 / 12, 0.5, 1);
    // A grey has no hue of its own; the rows fix it at 0, and black's saturation as well.
    QTest::newRow("grey") << v3(0.25, 0.25, 0.25) << v3(0, 0, 0.25);
    QTest::newRow("black") << v3(0, 0, 0) << v3(0, 0, 0);
}

void TestColorSpace::hsv()
{
    QFETCH(Vec3, rgb);
    QFETCH(Vec3, hsv);
    const Vec3 got = rgbToHsv(rgb);
    const Vec3 back = hsvToRgb(hsv);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(std::fabs(got[i] - hsv[i]) < 1e-12, qPrintable(QString::number(i)));
        QVERIFY2(std::fabs(back[i] - rgb[i]) < 1e-12, qPrintable(QString::number(i)));
    }
}

void TestColorSpace::roundTrips()
{
    // A grid through the RGB cube, its surface included: every conversion returns its input.
    double worstLab = 0, worstMsh = 0, worstHsv = 0, worstXyz = 0;
    for (int r = 0; r <= 8; ++r) {
        for (int g = 0; g <= 8; ++g) {
            for (int b = 0; b <= 8; ++b) {
                // Eighths are exact in binary, so the differences below come from the conversions
                // and not from the grid.
                const Vec3 rgb = v3(r / 8.0, g / 8.0, b / 8.0);
                const Vec3 lab = VorlaQtGui::srgbToCielab(rgb);
                const Vec3 viaLab = VorlaQtGui::cielabToSrgb(lab);
                const Vec3 viaMsh = VorlaQtGui::cielabToSrgb(mshToLab(labToMsh(lab)));
                const Vec3 viaHsv = hsvToRgb(rgbToHsv(rgb));
                // The grid values are taken as linear components here, without companding, so this
                // measures the two matrices alone.
                const Vec3 viaXyz = xyzToLinearRgb(linearRgbToXyz(rgb));
                for (int i = 0; i < 3; ++i) {
                    worstLab = std::fmax(worstLab, std::fabs(viaLab[i] - rgb[i]));
                    worstMsh = std::fmax(worstMsh, std::fabs(viaMsh[i] - rgb[i]));
                    worstHsv = std::fmax(worstHsv, std::fabs(viaHsv[i] - rgb[i]));
                    worstXyz = std::fmax(worstXyz, std::fabs(viaXyz[i] - rgb[i]));
                }
            }
        }
    }
    // The paths through L*a*b* apply powers and roots and get 1e-9; HSV and XYZ are held to 1e-12.
    QVERIFY2(worstLab < 1e-9, qPrintable(QString::number(worstLab)));
    QVERIFY2(worstMsh < 1e-9, qPrintable(QString::number(worstMsh)));
    QVERIFY2(worstHsv < 1e-12, qPrintable(QString::number(worstHsv)));
    QVERIFY2(worstXyz < 1e-12, qPrintable(QString::number(worstXyz)));
    // The Msh of a grey has no saturation; of a colour, M is the length of its L*a*b* vector.
    const Vec3 grey = labToMsh(VorlaQtGui::srgbToCielab(v3(0.5, 0.5, 0.5)));
    QVERIFY(std::fabs(grey[1]) < 1e-6);
    // A colour off the grey axis, so that a and b contribute to the length too.
    const Vec3 lab = VorlaQtGui::srgbToCielab(v3(0.2, 0.3, 0.75));
    QVERIFY(
        std::fabs(labToMsh(lab)[0] - std::sqrt(lab[0] * lab[0] + lab[1] * lab[1] + lab[2] * lab[2]))
        < 1e-12);
}

QTEST_APPLESS_MAIN(TestColorSpace)
#include "tst_colorspace.moc"
