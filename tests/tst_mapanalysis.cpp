// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The perceptual analysis of colour maps: CIEDE2000 against Sharma, Wu and Dalal's test pairs,
// CAM02-UCS and the simulated colour-vision deficiencies against values computed with an
// independent implementation (Debian's python3-colorspacious), Machado's matrices, and what the
// summary finds in maps built to show each rule.
#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/mapanalysis.h>

#include "colorspace_p.h"

#include <QtTest>

#include <cmath>
#include <vector>

using VorlaQtGui::ColorTriple;
using VorlaQtGui::Deficiency;
using VorlaQtGui::MapRange;

Q_DECLARE_METATYPE(ColorTriple)
Q_DECLARE_METATYPE(Deficiency)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<unsigned int>)
Q_DECLARE_METATYPE(std::vector<MapRange>)
Q_DECLARE_METATYPE(std::vector<VorlaQtGui::ColorRgba>)

namespace {

ColorTriple triple(double a, double b, double c)
{
    return ColorTriple {{a, b, c}};
}

unsigned int grey(int code)
{
    return 0xFF000000u | unsigned(code) << 16 | unsigned(code) << 8 | unsigned(code);
}

// The colour table of pixels 0xAARRGGBB.
std::vector<VorlaQtGui::ColorRgba> colours(const std::vector<unsigned int> &pixels)
{
    std::vector<VorlaQtGui::ColorRgba> table;
    for (const unsigned int p : pixels)
        table.push_back(VorlaQtGui::ColorRgba::fromArgb(p));
    return table;
}

// A table of greys with the given 8-bit codes.
std::vector<unsigned int> greys(const std::vector<int> &codes)
{
    std::vector<unsigned int> table;
    for (int c : codes)
        table.push_back(grey(c));
    return table;
}

std::vector<int> rampCodes(int count)
{
    std::vector<int> codes;
    for (int i = 0; i < count; ++i)
        codes.push_back(int(std::lround(255.0 * i / (count - 1))));
    return codes;
}

QString describe(const std::vector<MapRange> &ranges)
{
    QStringList parts;
    for (const MapRange &r : ranges)
        parts << QStringLiteral("[%1, %2]").arg(r.from).arg(r.to);
    return parts.join(QLatin1Char(' '));
}

bool sameRanges(const std::vector<MapRange> &got, const std::vector<MapRange> &expected)
{
    if (got.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (std::fabs(got[i].from - expected[i].from) > 1e-12
            || std::fabs(got[i].to - expected[i].to) > 1e-12)
            return false;
    }
    return true;
}

#define COMPARE_RANGES(got, expected)                                                              \
    QVERIFY2(                                                                                      \
        sameRanges(got, expected),                                                                 \
        qPrintable(QStringLiteral("got %1, expected %2").arg(describe(got), describe(expected))))

void compareTriples(const ColorTriple &got, const ColorTriple &expected, double tolerance)
{
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(std::fabs(got[std::size_t(i)] - expected[std::size_t(i)]) <= tolerance,
                 qPrintable(QStringLiteral("component %1: got %2, expected %3")
                                .arg(i)
                                .arg(got[std::size_t(i)], 0, 'f', 6)
                                .arg(expected[std::size_t(i)], 0, 'f', 6)));
    }
}

} // namespace

class TestMapAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void ciede2000_data();
    void ciede2000();
    void cam02UcsOfXyz_data();
    void cam02UcsOfXyz();
    void cam02UcsOfSrgb_data();
    void cam02UcsOfSrgb();
    void machadoTables_data();
    void machadoTables();
    void deficiencyMatricesKeepWhite();
    void simulation_data();
    void simulation();

    void linearGreyRamp_data();
    void linearGreyRamp();
    void equalRuns_data();
    void equalRuns();
    void slowStretches_data();
    void slowStretches();
    void lightnessTurns_data();
    void lightnessTurns();
    void stepFigures();
    void profile_data();
    void profile();
    void stepsVanishUnderDeficiency();
    void severityAndSmallTables();
    void greyPresetDeadZones_data();
    void greyPresetDeadZones();
    void slowGradientHasNoDeadZones_data();
    void slowGradientHasNoDeadZones();
    void roundingNoise_data();
    void roundingNoise();
    void realMaps_data();
    void realMaps();
};

// ---- colour difference and colour spaces ----------------------------------------------------

void TestMapAnalysis::ciede2000_data()
{
    QTest::addColumn<ColorTriple>("lab1");
    QTest::addColumn<ColorTriple>("lab2");
    QTest::addColumn<double>("expected");
    // G. Sharma, W. Wu, E. N. Dalal, Color Res. Appl. 30(1), 2005, table 1: all 34 pairs.
    const double pairs[34][7] = {
        {50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425},
        {50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615},
        {50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412},
        {50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669},
        {50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461},
        {50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065},
        {50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492},
        {50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977},
        {50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030},
        {50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000},
        {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
        {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630},
        {61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731},
        {35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645},
        {22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373},
        {36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146},
        {90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441},
        {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381},
        {6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377},
        {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082},
    };
    for (int i = 0; i < 34; ++i) {
        const double *p = pairs[i];
        QTest::addRow("pair %d", i + 1)
            << triple(p[0], p[1], p[2]) << triple(p[3], p[4], p[5]) << p[6];
    }
}

void TestMapAnalysis::ciede2000()
{
    QFETCH(ColorTriple, lab1);
    QFETCH(ColorTriple, lab2);
    QFETCH(double, expected);
    // The published values have four decimals; the formula is symmetric.
    const double forward = VorlaQtGui::deltaE2000(lab1, lab2);
    const double backward = VorlaQtGui::deltaE2000(lab2, lab1);
    QVERIFY2(std::fabs(forward - expected) <= 1e-4, qPrintable(QString::number(forward, 'f', 6)));
    QVERIFY2(std::fabs(backward - expected) <= 1e-4, qPrintable(QString::number(backward, 'f', 6)));
}

void TestMapAnalysis::cam02UcsOfXyz_data()
{
    QTest::addColumn<ColorTriple>("xyz");
    QTest::addColumn<ColorTriple>("expected");
    // XYZ (Y_w = 100) under the adopted white D65 (95.047, 100, 108.883), L_A = 64 / pi / 5,
    // Y_b = 20, average surround; J', a', b' computed with colorspacious 1.1.2.
    QTest::newRow("the white itself")
        << triple(95.047, 100, 108.883) << triple(100.000000, -1.916987, -1.137773);
    QTest::newRow("yellowish green")
        << triple(19.31, 23.93, 10.14) << triple(58.406359, -8.540694, 17.337513);
    QTest::newRow("red") << triple(41.24, 21.26, 1.93) << triple(60.049530, 38.686833, 24.319863);
    QTest::newRow("blue") << triple(18.05, 7.22, 95.05) << triple(31.221010, -8.380650, -39.159175);
    // Beyond the sRGB gamut a cone response can be negative: the compression is odd around 0.
    QTest::newRow("violet, far beyond the sRGB gamut")
        << triple(5, 4, 45) << triple(18.865213, -30.606293, -28.356084);
    QTest::newRow("deep red, a negative green cone response")
        << triple(30, 4, 1) << triple(23.660876, 111.030825, -0.035541);
    QTest::newRow("orange") << triple(60, 50, 20) << triple(80.451582, 16.753695, 19.423563);
    QTest::newRow("dark grey") << triple(5, 5, 5) << triple(28.879176, 2.407802, 1.365922);
    QTest::newRow("near black, bluish")
        << triple(1, 1, 2) << triple(12.479188, -1.584006, -8.974902);
    QTest::newRow("green") << triple(30, 60, 40) << triple(81.371096, -33.773330, 10.132540);
}

void TestMapAnalysis::cam02UcsOfXyz()
{
    using namespace VorlaQtGui::Detail;
    QFETCH(ColorTriple, xyz);
    QFETCH(ColorTriple, expected);
    const double pi = 3.14159265358979323846;
    const Cam02Conditions vc = cam02Conditions(Vec3 {{0.95047, 1.0, 1.08883}}, 64 / pi / 5, 20);
    const Vec3 got = xyzToCam02Ucs(Vec3 {{xyz[0] / 100, xyz[1] / 100, xyz[2] / 100}}, vc);
    compareTriples(triple(got[0], got[1], got[2]), expected, 1e-4);
}

void TestMapAnalysis::cam02UcsOfSrgb_data()
{
    QTest::addColumn<ColorTriple>("srgb");
    QTest::addColumn<ColorTriple>("expected");
    // colorspacious 1.1.2, sRGB1 to CAM02-UCS. Its sRGB decoding matrix is the inverse of the
    // standard's encoding matrix, where the library uses the standard's own decoding matrix and
    // the D65 white that it gives (0.9505, 1, 1.089); that moves the results by up to 0.02.
    QTest::newRow("black") << triple(0, 0, 0) << triple(0, 0, 0);
    QTest::newRow("white") << triple(1, 1, 1) << triple(99.998717, -1.912009, -1.151449);
    QTest::newRow("red") << triple(1, 0, 0) << triple(60.048240, 38.689380, 24.319416);
    QTest::newRow("green") << triple(0, 1, 0) << triple(87.004219, -32.233348, 30.430599);
    QTest::newRow("blue") << triple(0, 0, 1) << triple(31.220646, -8.383497, -39.158902);
    QTest::newRow("grey 0.5") << triple(0.5, 0.5, 0.5) << triple(56.027056, -1.261888, -0.759993);
    QTest::newRow("steel blue") << triple(0.2, 0.4, 0.6)
                                << triple(43.198558, -9.494650, -21.521534);
    QTest::newRow("amber") << triple(0.9, 0.6, 0.1) << triple(73.293627, 8.690423, 28.725283);
    QTest::newRow("grey 0.05, linear part")
        << triple(0.05, 0.05, 0.05) << triple(7.661876, -0.390913, -0.235450);
    QTest::newRow("magenta") << triple(1, 0, 1) << triple(66.678304, 36.458559, -21.109573);
}

void TestMapAnalysis::cam02UcsOfSrgb()
{
    QFETCH(ColorTriple, srgb);
    QFETCH(ColorTriple, expected);
    compareTriples(VorlaQtGui::srgbToCam02Ucs(srgb), expected, 0.03);
}

// ---- colour-vision deficiency ----------------------------------------------------------------

void TestMapAnalysis::machadoTables_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("severity");
    QTest::addColumn<QVector<double>>("matrix");
    // Machado, Oliveira and Fernandes 2009, the tables of protanomaly, deuteranomaly and
    // tritanomaly at severities 0.1 to 1.0, row by row.
    const double tables[3][10][9] = {
        {
            {0.856167, 0.182038, -0.038205, 0.029342, 0.955115, 0.015544, -0.002880, -0.001563,
             1.004443},
            {0.734766, 0.334872, -0.069637, 0.051840, 0.919198, 0.028963, -0.004928, -0.004209,
             1.009137},
            {0.630323, 0.465641, -0.095964, 0.069181, 0.890046, 0.040773, -0.006308, -0.007724,
             1.014032},
            {0.539009, 0.579343, -0.118352, 0.082546, 0.866121, 0.051332, -0.007136, -0.011959,
             1.019095},
            {0.458064, 0.679578, -0.137642, 0.092785, 0.846313, 0.060902, -0.007494, -0.016807,
             1.024301},
            {0.385450, 0.769005, -0.154455, 0.100526, 0.829802, 0.069673, -0.007442, -0.022190,
             1.029632},
            {0.319627, 0.849633, -0.169261, 0.106241, 0.815969, 0.077790, -0.007025, -0.028051,
             1.035076},
            {0.259411, 0.923008, -0.182420, 0.110296, 0.804340, 0.085364, -0.006276, -0.034346,
             1.040622},
            {0.203876, 0.990338, -0.194214, 0.112975, 0.794542, 0.092483, -0.005222, -0.041043,
             1.046265},
            {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116,
             1.051998},
        },
        {
            {0.866435, 0.177704, -0.044139, 0.049567, 0.939063, 0.011370, -0.003453, 0.007233,
             0.996220},
            {0.760729, 0.319078, -0.079807, 0.090568, 0.889315, 0.020117, -0.006027, 0.013325,
             0.992702},
            {0.675425, 0.433850, -0.109275, 0.125303, 0.847755, 0.026942, -0.007950, 0.018572,
             0.989378},
            {0.605511, 0.528560, -0.134071, 0.155318, 0.812366, 0.032316, -0.009376, 0.023176,
             0.986200},
            {0.547494, 0.607765, -0.155259, 0.181692, 0.781742, 0.036566, -0.010410, 0.027275,
             0.983136},
            {0.498864, 0.674741, -0.173604, 0.205199, 0.754872, 0.039929, -0.011131, 0.030969,
             0.980162},
            {0.457771, 0.731899, -0.189670, 0.226409, 0.731012, 0.042579, -0.011595, 0.034333,
             0.977261},
            {0.422823, 0.781057, -0.203881, 0.245752, 0.709602, 0.044646, -0.011843, 0.037423,
             0.974421},
            {0.392952, 0.823610, -0.216562, 0.263559, 0.690210, 0.046232, -0.011910, 0.040281,
             0.971630},
            {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940,
             0.968881},
        },
        {
            {0.926670, 0.092514, -0.019184, 0.021191, 0.964503, 0.014306, 0.008437, 0.054813,
             0.936750},
            {0.895720, 0.133330, -0.029050, 0.029997, 0.945400, 0.024603, 0.013027, 0.104707,
             0.882266},
            {0.905871, 0.127791, -0.033662, 0.026856, 0.941251, 0.031893, 0.013410, 0.148296,
             0.838294},
            {0.948035, 0.089490, -0.037526, 0.014364, 0.946792, 0.038844, 0.010853, 0.193991,
             0.795156},
            {1.017277, 0.027029, -0.044306, -0.006113, 0.958479, 0.047634, 0.006379, 0.248708,
             0.744913},
            {1.104996, -0.046633, -0.058363, -0.032137, 0.971635, 0.060503, 0.001336, 0.317922,
             0.680742},
            {1.193214, -0.109812, -0.083402, -0.058496, 0.979410, 0.079086, -0.002346, 0.403492,
             0.598854},
            {1.257728, -0.139648, -0.118081, -0.078003, 0.975409, 0.102594, -0.003316, 0.501214,
             0.502102},
            {1.278864, -0.125333, -0.153531, -0.084748, 0.957674, 0.127074, -0.000989, 0.601151,
             0.399838},
            {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367,
             0.303900},
        },
    };
    const char *names[3] = {"protan", "deutan", "tritan"};
    const QVector<double> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int kind = 0; kind < 3; ++kind) {
        QTest::addRow("%s 0", names[kind]) << kind << 0.0 << identity;
        for (int k = 0; k < 10; ++k) {
            QVector<double> m(tables[kind][k], tables[kind][k] + 9);
            QTest::addRow("%s %.1f", names[kind], (k + 1) / 10.0) << kind << (k + 1) / 10.0 << m;
        }
        // Between the tables: linear in the severity, here halfway.
        QVector<double> between(9);
        for (int e = 0; e < 9; ++e)
            between[e] = (tables[kind][3][e] + tables[kind][4][e]) / 2;
        QTest::addRow("%s 0.45, interpolated", names[kind]) << kind << 0.45 << between;
        QVector<double> first(9);
        for (int e = 0; e < 9; ++e)
            first[e] = (identity[e] + tables[kind][0][e]) / 2;
        QTest::addRow("%s 0.05, interpolated from normal vision", names[kind])
            << kind << 0.05 << first;
        QTest::addRow("%s 1.5, clamped", names[kind])
            << kind << 1.5 << QVector<double>(tables[kind][9], tables[kind][9] + 9);
    }
}

void TestMapAnalysis::machadoTables()
{
    QFETCH(int, kind);
    QFETCH(double, severity);
    QFETCH(QVector<double>, matrix);
    const VorlaQtGui::Detail::Mat3 got = VorlaQtGui::Detail::deficiencyMatrix(kind, severity);
    for (int e = 0; e < 9; ++e) {
        QVERIFY2(std::fabs(got.m[e / 3][e % 3] - matrix[e]) <= 1e-4,
                 qPrintable(QStringLiteral("entry %1: %2").arg(e).arg(got.m[e / 3][e % 3])));
    }
}

void TestMapAnalysis::deficiencyMatricesKeepWhite()
{
    // Every table of the paper maps white (and so every grey) to itself, to their six decimals;
    // a mistyped entry or a row out of place breaks that.
    double worst = 0;
    for (int kind = 0; kind < 3; ++kind) {
        for (int step = 0; step <= 20; ++step) {
            const VorlaQtGui::Detail::Mat3 m
                = VorlaQtGui::Detail::deficiencyMatrix(kind, step / 20.0);
            for (int row = 0; row < 3; ++row)
                worst = std::fmax(worst, std::fabs(m.m[row][0] + m.m[row][1] + m.m[row][2] - 1));
        }
    }
    QVERIFY2(worst < 2e-6, qPrintable(QString::number(worst)));
}

void TestMapAnalysis::simulation_data()
{
    QTest::addColumn<Deficiency>("deficiency");
    QTest::addColumn<double>("severity");
    QTest::addColumn<ColorTriple>("srgb");
    QTest::addColumn<ColorTriple>("expected");
    // colorspacious 1.1.2, sRGB1+CVD to sRGB1 (Machado's matrices applied to linear sRGB).
    const ColorTriple brick = triple(0.8, 0.4, 0.3), teal = triple(0.3, 0.6, 0.5),
                      lavender = triple(0.5, 0.5, 0.8);
    QTest::newRow("protan 1, brick")
        << Deficiency::Protan << 1.0 << brick << triple(0.502975, 0.462405, 0.289843);
    QTest::newRow("protan 0.5, teal")
        << Deficiency::Protan << 0.5 << teal << triple(0.506986, 0.574347, 0.499242);
    QTest::newRow("protan 0.55, lavender")
        << Deficiency::Protan << 0.55 << lavender << triple(0.432912, 0.526596, 0.806170);
    QTest::newRow("protan 0.23, brick")
        << Deficiency::Protan << 0.23 << brick << triple(0.714407, 0.433792, 0.293560);
    QTest::newRow("deutan 1, teal")
        << Deficiency::Deutan << 1.0 << teal << triple(0.539327, 0.532020, 0.506592);
    QTest::newRow("deutan 0.5, lavender")
        << Deficiency::Deutan << 0.5 << lavender << triple(0.428235, 0.515110, 0.796110);
    QTest::newRow("deutan 0.55, brick")
        << Deficiency::Deutan << 0.55 << brick << triple(0.656919, 0.508182, 0.291835);
    QTest::newRow("deutan 0.23, teal")
        << Deficiency::Deutan << 0.23 << teal << triple(0.420211, 0.576188, 0.502678);
    QTest::newRow("tritan 1, lavender")
        << Deficiency::Tritan << 1.0 << lavender << triple(0.415995, 0.557876, 0.611803);
    QTest::newRow("tritan 0.5, brick")
        << Deficiency::Tritan << 0.5 << brick << triple(0.806326, 0.391734, 0.334422);
    QTest::newRow("tritan 0.55, teal")
        << Deficiency::Tritan << 0.55 << teal << triple(0.279743, 0.599178, 0.530240);
    QTest::newRow("tritan 0.23, lavender")
        << Deficiency::Tritan << 0.23 << lavender << triple(0.486970, 0.511125, 0.769114);
    // Out of the cube the simulation is clipped: pure red under tritan 1 has a negative green.
    // Its linear result is the table's first column (1.255528, -0.078411, 0.004733), clipped to
    // (1, 0, 0.004733) and companded.
    QTest::newRow("tritan 1, red, clipped")
        << Deficiency::Tritan << 1.0 << triple(1, 0, 0)
        << triple(1, 0, VorlaQtGui::Detail::linearToSrgb(0.004733));
}

void TestMapAnalysis::simulation()
{
    QFETCH(Deficiency, deficiency);
    QFETCH(double, severity);
    QFETCH(ColorTriple, srgb);
    QFETCH(ColorTriple, expected);
    compareTriples(VorlaQtGui::simulateDeficiency(srgb, deficiency, severity), expected, 1e-4);
}

// ---- the summary ----------------------------------------------------------------------------

void TestMapAnalysis::linearGreyRamp_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("256 entries") << 256;
    QTest::newRow("64 entries") << 64;
    // Each 8-bit grey four times: the dead zones are looked for among 256 of the entries.
    QTest::newRow("1024 entries") << 1024;
}

void TestMapAnalysis::linearGreyRamp()
{
    QFETCH(int, entries);
    const VorlaQtGui::MapAnalysis a
        = VorlaQtGui::analyzeColorTable(colours(greys(rampCodes(entries))));
    QCOMPARE(a.entries(), entries);
    QCOMPARE(int(a.cielab.size()), entries);
    QCOMPARE(int(a.cam02ucs.size()), entries);
    QCOMPARE(int(a.deltaE2000.size()), entries - 1);
    QCOMPARE(int(a.deltaECam02Ucs.size()), entries - 1);
    // A grey ramp is its own greyscale, rises in lightness and has no dead zone, also as seen
    // with each deficiency (the matrices keep greys).
    for (int i = 0; i < entries; i += 17)
        QVERIFY(std::fabs(a.greyscale[std::size_t(i)] - a.srgb[std::size_t(i)][0]) < 1e-9);
    QVERIFY(a.summary.lightnessMonotonic);
    COMPARE_RANGES(a.summary.equalRuns, {});
    COMPARE_RANGES(a.summary.slowStretches, {});
    QVERIFY(a.cielab.front()[0] < 1e-9 && std::fabs(a.cielab.back()[0] - 100) < 1e-9);
    for (const VorlaQtGui::DeficiencyView &view : a.cvd) {
        QCOMPARE(int(view.srgb.size()), entries);
        QCOMPARE(int(view.deltaE2000.size()), entries - 1);
        QVERIFY(view.summary.lightnessMonotonic);
        COMPARE_RANGES(view.summary.equalRuns, {});
        COMPARE_RANGES(view.summary.slowStretches, {});
    }
}

void TestMapAnalysis::equalRuns_data()
{
    QTest::addColumn<std::vector<unsigned int>>("table");
    QTest::addColumn<std::vector<MapRange>>("expected");
    std::vector<int> codes = rampCodes(256);
    auto flatten = [](std::vector<int> c, int first, int last) {
        for (int i = first; i <= last; ++i)
            c[std::size_t(i)] = c[std::size_t(first)];
        return c;
    };
    QTest::newRow("two equal entries")
        << greys(flatten(codes, 100, 101)) << std::vector<MapRange> {};
    QTest::newRow("three equal entries")
        << greys(flatten(codes, 100, 102)) << std::vector<MapRange> {{100 / 255.0, 102 / 255.0}};
    QTest::newRow("at both ends") << greys(flatten(flatten(codes, 0, 7), 248, 255))
                                  << std::vector<MapRange> {{0, 7 / 255.0}, {248 / 255.0, 1}};
    // Equal in 8 bits means all three components: a run that changes blue only is none.
    std::vector<unsigned int> blue = greys(flatten(codes, 50, 55));
    blue[52] += 1;
    QTest::newRow("broken by blue") << blue << std::vector<MapRange> {{53 / 255.0, 55 / 255.0}};
    // Alpha does not count.
    std::vector<unsigned int> alpha = greys(codes);
    for (int i = 10; i < 14; ++i)
        alpha[std::size_t(i)] = (grey(codes[10]) & 0xFFFFFFu) | unsigned(i) << 24;
    QTest::newRow("alpha ignored") << alpha << std::vector<MapRange> {{10 / 255.0, 13 / 255.0}};
    QTest::newRow("a short table, in itself")
        << greys({0, 0, 0, 40, 80}) << std::vector<MapRange> {{0, 0.5}};
}

void TestMapAnalysis::equalRuns()
{
    QFETCH(std::vector<unsigned int>, table);
    QFETCH(std::vector<MapRange>, expected);
    COMPARE_RANGES(VorlaQtGui::analyzeColorTable(colours(table)).summary.equalRuns, expected);
}

void TestMapAnalysis::slowStretches_data()
{
    QTest::addColumn<std::vector<unsigned int>>("table");
    QTest::addColumn<std::vector<MapRange>>("expected");
    // Black and white in turn make every step large; a stretch of greys one code apart moves by
    // far less than a quarter of the median step. At 256 entries 1 % of the range is 2.55 steps.
    auto build = [](int first, int steps) {
        std::vector<int> codes;
        for (int i = 0; i < 256; ++i)
            codes.push_back(i >= first && i <= first + steps ? 100 + i - first : (i % 2) * 255);
        return greys(codes);
    };
    QTest::newRow("two slow steps") << build(60, 2) << std::vector<MapRange> {};
    QTest::newRow("three slow steps")
        << build(60, 3) << std::vector<MapRange> {{60 / 255.0, 63 / 255.0}};
    QTest::newRow("forty slow steps")
        << build(120, 40) << std::vector<MapRange> {{120 / 255.0, 160 / 255.0}};
    // Four equal entries are three steps of nothing, which is slow too.
    std::vector<int> ramp = rampCodes(256);
    for (int i = 31; i <= 33; ++i)
        ramp[std::size_t(i)] = ramp[30];
    QTest::newRow("four equal entries")
        << greys(ramp) << std::vector<MapRange> {{30 / 255.0, 33 / 255.0}};
}

void TestMapAnalysis::slowStretches()
{
    QFETCH(std::vector<unsigned int>, table);
    QFETCH(std::vector<MapRange>, expected);
    COMPARE_RANGES(VorlaQtGui::analyzeColorTable(colours(table)).summary.slowStretches, expected);
}

void TestMapAnalysis::lightnessTurns_data()
{
    QTest::addColumn<std::vector<int>>("codes");
    QTest::addColumn<std::vector<MapRange>>("expected");
    QTest::newRow("rising") << std::vector<int> {0, 20, 40, 40, 60, 80} << std::vector<MapRange> {};
    QTest::newRow("falling") << std::vector<int> {90, 70, 70, 70, 30, 0}
                             << std::vector<MapRange> {};
    QTest::newRow("peak") << std::vector<int> {0, 50, 100, 50, 0}
                          << std::vector<MapRange> {{0.5, 0.5}};
    QTest::newRow("plateau at the top")
        << std::vector<int> {0, 90, 90, 90, 0} << std::vector<MapRange> {{0.25, 0.75}};
    QTest::newRow("valley, then peak")
        << std::vector<int> {80, 40, 10, 60, 90, 90, 20}
        << std::vector<MapRange> {{2 / 6.0, 2 / 6.0}, {4 / 6.0, 5 / 6.0}};
    QTest::newRow("flat start") << std::vector<int> {50, 50, 50, 60, 40}
                                << std::vector<MapRange> {{0.75, 0.75}};
}

void TestMapAnalysis::lightnessTurns()
{
    QFETCH(std::vector<int>, codes);
    QFETCH(std::vector<MapRange>, expected);
    const VorlaQtGui::MapSummary s = VorlaQtGui::analyzeColorTable(colours(greys(codes))).summary;
    COMPARE_RANGES(s.lightnessTurns, expected);
    QCOMPARE(s.lightnessMonotonic, expected.empty());
}

void TestMapAnalysis::stepFigures()
{
    // Black, a dark grey and white: two steps, the second the larger.
    const std::vector<unsigned int> table = greys({0, 60, 255});
    const VorlaQtGui::MapAnalysis a = VorlaQtGui::analyzeColorTable(colours(table));
    const double d1 = VorlaQtGui::deltaE2000(a.cielab[0], a.cielab[1]);
    const double d2 = VorlaQtGui::deltaE2000(a.cielab[1], a.cielab[2]);
    QVERIFY(d2 > d1);
    QCOMPARE(a.deltaE2000[0], d1);
    QCOMPARE(a.summary.largestStep.index, 1);
    QCOMPARE(a.summary.largestStep.deltaE, d2);
    QCOMPARE(a.summary.smallestStep.index, 0);
    QCOMPARE(a.summary.smallestStep.deltaE, d1);
    QVERIFY(std::fabs(a.summary.meanStep - (d1 + d2) / 2) < 1e-12);
    QVERIFY(std::fabs(a.summary.medianStep - (d1 + d2) / 2) < 1e-12);
    // Two steps: standard deviation |d1 - d2| / 2 over the mean (d1 + d2) / 2.
    QVERIFY(std::fabs(a.summary.stepVariation - (d2 - d1) / (d1 + d2)) < 1e-12);
    // The CAM02-UCS steps are the straight distances between the entries' J'a'b'.
    const ColorTriple &p = a.cam02ucs[1], &q = a.cam02ucs[2];
    QVERIFY(std::fabs(a.deltaECam02Ucs[1]
                      - std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1])
                                  + (p[2] - q[2]) * (p[2] - q[2])))
            < 1e-12);
    // Equal steps do not vary.
    const VorlaQtGui::MapSummary even
        = VorlaQtGui::analyzeColorTable(colours(greys({30, 30, 30}))).summary;
    QCOMPARE(even.stepVariation, 0.0);
    QCOMPARE(even.largestStep.deltaE, 0.0);
}

void TestMapAnalysis::profile_data()
{
    QTest::addColumn<std::vector<VorlaQtGui::ColorRgba>>("table");
    Gradient heat;
    heat.channels[0].fromString(QStringLiteral("0;0;0.4;1;1;1"));
    heat.channels[1].fromString(QStringLiteral("0;0;0.35;0;0.75;1;1;1"));
    heat.channels[2].fromString(QStringLiteral("0;0;0.7;0;1;1"));
    QTest::newRow("a gradient's unrounded colours")
        << VorlaQtGui::unroundedColorTable(heat, 256, false);
    QTest::newRow("three greys") << colours(greys({0, 60, 255}));
    QTest::newRow("one entry") << colours(greys({90}));
}

// The profile holds the analysis's own colours and steps, bit for bit.
void TestMapAnalysis::profile()
{
    QFETCH(std::vector<VorlaQtGui::ColorRgba>, table);
    const VorlaQtGui::MapProfile p = VorlaQtGui::profileColorTable(table);
    const VorlaQtGui::MapAnalysis a = VorlaQtGui::analyzeColorTable(table);
    QCOMPARE(p.entries(), a.entries());
    QVERIFY(p.srgb == a.srgb);
    QVERIFY(p.cielab == a.cielab);
    QVERIFY(p.cam02ucs == a.cam02ucs);
    QVERIFY(p.deltaE2000 == a.deltaE2000);
    QCOMPARE(p.largestStep.index, a.summary.largestStep.index);
    QCOMPARE(p.largestStep.deltaE, a.summary.largestStep.deltaE);
    QCOMPARE(p.largestStep.index < 0, table.size() < 2);
}

void TestMapAnalysis::stepsVanishUnderDeficiency()
{
    // A map along a confusion line of deuteranopia: linear colours base + t v with v in the null
    // space of the paper's deuteranopia matrix (the cross product of its first two rows). People
    // with normal vision see it change all along; with deuteranopia it is one colour.
    const double r0[3] = {0.367322, 0.860646, -0.227968}, r1[3] = {0.280085, 0.672501, 0.047413};
    double v[3] = {r0[1] * r1[2] - r0[2] * r1[1], r0[2] * r1[0] - r0[0] * r1[2],
                   r0[0] * r1[1] - r0[1] * r1[0]};
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    std::vector<unsigned int> table;
    for (int i = 0; i < 16; ++i) {
        unsigned int pixel = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            const double linear = 0.5 + 0.9 * (i / 15.0 - 0.5) * v[c] / length;
            const double encoded = VorlaQtGui::Detail::linearToSrgb(linear);
            pixel |= unsigned(std::lround(encoded * 255)) << (16 - 8 * c);
        }
        table.push_back(pixel);
    }
    const VorlaQtGui::MapAnalysis a = VorlaQtGui::analyzeColorTable(colours(table), 1.0);
    COMPARE_RANGES(a.summary.slowStretches, {});
    COMPARE_RANGES(a.summary.equalRuns, {});
    const VorlaQtGui::MapSummary &deutan = a.cvd[std::size_t(Deficiency::Deutan)].summary;
    COMPARE_RANGES(deutan.slowStretches, std::vector<MapRange>({{0, 1}}));
    QVERIFY(deutan.meanStep < a.summary.medianStep / 4);
    // The analysis sees each entry as simulateDeficiency does.
    for (int k = 0; k < VorlaQtGui::deficiencyCount; ++k) {
        for (std::size_t i = 0; i < 16; i += 5)
            compareTriples(a.cvd[std::size_t(k)].srgb[i],
                           VorlaQtGui::simulateDeficiency(a.srgb[i], Deficiency(k), 1.0), 1e-12);
    }
    // With tritanopia the map still changes.
    QVERIFY(a.cvd[std::size_t(Deficiency::Tritan)].summary.meanStep > a.summary.medianStep / 4);
    // At severity 0 every deficiency sees the map as it is.
    const VorlaQtGui::MapAnalysis normal = VorlaQtGui::analyzeColorTable(colours(table), 0.0);
    for (int i = 0; i < 16; i += 3)
        compareTriples(normal.cvd[1].srgb[std::size_t(i)], normal.srgb[std::size_t(i)], 1e-12);
    COMPARE_RANGES(normal.cvd[1].summary.slowStretches, {});
}

void TestMapAnalysis::severityAndSmallTables()
{
    const std::vector<unsigned int> table = greys({0, 128, 255});
    QCOMPARE(VorlaQtGui::analyzeColorTable(colours(table), 1.7).cvdSeverity, 1.0);
    QCOMPARE(VorlaQtGui::analyzeColorTable(colours(table), -0.5).cvdSeverity, 0.0);
    QCOMPARE(VorlaQtGui::analyzeColorTable(colours(table), std::nan("")).cvdSeverity, 0.0);
    QCOMPARE(VorlaQtGui::analyzeColorTable(colours(table), 0.3).cvdSeverity, 0.3);

    const VorlaQtGui::MapAnalysis empty = VorlaQtGui::analyzeColorTable({});
    QCOMPARE(empty.entries(), 0);
    QVERIFY(empty.deltaE2000.empty() && empty.cvd[0].srgb.empty());
    const VorlaQtGui::MapAnalysis one = VorlaQtGui::analyzeColorTable(colours({0xFF336699u}));
    QCOMPARE(one.entries(), 1);
    QVERIFY(one.deltaE2000.empty());
    QCOMPARE(one.summary.largestStep.index, -1);
    QVERIFY(one.summary.lightnessMonotonic);
    QCOMPARE(VorlaQtGui::deficiencyName(Deficiency::Protan), "protan");
    QCOMPARE(VorlaQtGui::deficiencyName(Deficiency::Deutan), "deutan");
    QCOMPARE(VorlaQtGui::deficiencyName(Deficiency::Tritan), "tritan");
}

void TestMapAnalysis::greyPresetDeadZones_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("256 entries") << 256;
    QTest::newRow("1024 entries") << 1024;
    QTest::newRow("64 entries") << 64;
}

void TestMapAnalysis::greyPresetDeadZones()
{
    // The designer's grey preset: each colour channel a curve through (0, 0) and (1, 1), which
    // the periodic spline flattens at both ends. Its 256-entry table starts with 8 entries of
    // black and 4 of code 1, and ends with 5 of code 254 and 7 of white: two dead zones at each
    // end, whatever the number of entries analysed, and none in between.
    QFETCH(int, entries);
    Gradient grey;
    for (int k = 0; k < 3; ++k)
        grey.channels[k].fromString(QStringLiteral("0;0;1;1"));
    const VorlaQtGui::MapAnalysis a = VorlaQtGui::analyzeGradient(grey, entries);
    QCOMPARE(a.entries(), entries);
    COMPARE_RANGES(a.summary.equalRuns,
                   std::vector<MapRange>({{0, 7 / 255.0},
                                          {8 / 255.0, 11 / 255.0},
                                          {244 / 255.0, 248 / 255.0},
                                          {249 / 255.0, 1}}));
    // The steps of nothing at the ends are slow as well.
    QVERIFY2(!a.summary.slowStretches.empty(), "no slow stretch");
    QCOMPARE(a.summary.slowStretches.front().from, 0.0);
    QVERIFY(a.summary.slowStretches.front().to >= 7 / 255.0 - 1e-12);
    QCOMPARE(a.summary.slowStretches.back().to, 1.0);
    QVERIFY(a.summary.slowStretches.back().from <= 249 / 255.0 + 1e-12);
    for (const MapRange &r : a.summary.slowStretches)
        QVERIFY2(r.to < 0.1 || r.from > 0.9, qPrintable(describe(a.summary.slowStretches)));
    QVERIFY(a.summary.lightnessMonotonic);
    for (const VorlaQtGui::DeficiencyView &view : a.cvd)
        COMPARE_RANGES(view.summary.equalRuns, a.summary.equalRuns);
    // The analysed entries are the gradient's colour table of that size.
    const std::vector<VorlaQtGui::ColorRgba> table = VorlaQtGui::colorTable(grey, entries, false);
    for (int i = 0; i < entries; i += 7) {
        QCOMPARE(a.srgb[std::size_t(i)][1], table[std::size_t(i)].g);
    }
    // Fewer than two entries are taken as two: the ends.
    QCOMPARE(VorlaQtGui::analyzeGradient(grey, 0).entries(), 2);
}

// ---- what 8-bit rounding alone causes --------------------------------------------------------

void TestMapAnalysis::slowGradientHasNoDeadZones_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("256 entries") << 256;
    QTest::newRow("1024 entries") << 1024;
}

void TestMapAnalysis::slowGradientHasNoDeadZones()
{
    // A grey gradient from 0.4 to 0.5, a tenth of a code an entry: its 8-bit table holds runs
    // of equal codes, but the gradient moves on all along, so none is a dead zone. The runs of
    // the gradient's own table were taken for dead zones, its 8-bit steps being 0 in them.
    QFETCH(int, entries);
    Gradient slow;
    for (int k = 0; k < 3; ++k)
        slow.channels[k].fromString(QStringLiteral("0;0.4;1;0.5"));
    const VorlaQtGui::MapAnalysis a = VorlaQtGui::analyzeGradient(slow, entries);
    QVERIFY2(a.summary.equalRuns.empty(), qPrintable(describe(a.summary.equalRuns)));
    for (const VorlaQtGui::DeficiencyView &view : a.cvd)
        QVERIFY2(view.summary.equalRuns.empty(), qPrintable(describe(view.summary.equalRuns)));
}

namespace {

// The findings of a summary as counts: lightness turns and equal-entry dead zones.
QString findings(const VorlaQtGui::MapSummary &s)
{
    return QStringLiteral("%1 turns, %2 equal runs")
        .arg(s.lightnessTurns.size())
        .arg(s.equalRuns.size());
}

// A table of count entries from a function of the position to sRGB, unrounded or rounded to
// 8-bit codes.
template<typename F>
std::vector<VorlaQtGui::ColorRgba> tableOf(int count, bool rounded, F colour)
{
    std::vector<VorlaQtGui::ColorRgba> table;
    for (int i = 0; i < count; ++i) {
        const ColorTriple c = colour(double(i) / (count - 1));
        VorlaQtGui::ColorRgba e {c[0], c[1], c[2], 1};
        if (rounded) {
            e.r = std::round(e.r * 255) / 255;
            e.g = std::round(e.g * 255) / 255;
            e.b = std::round(e.b * 255) / 255;
        }
        table.push_back(e);
    }
    return table;
}

// A grey that rises by rise over the map and dips by dip around the middle, with red falling and
// green rising across the map, so that rounding moves L* by a few tenths.
ColorTriple dipping(double t, double rise, double dip)
{
    const double bump = dip * std::exp(-std::pow((t - 0.5) / 0.05, 2));
    const double grey = 0.45 + rise * t - bump;
    return ColorTriple {{grey + 0.2 * (0.5 - t), grey - 0.1 * (0.5 - t), grey}};
}

} // namespace

void TestMapAnalysis::roundingNoise_data()
{
    QTest::addColumn<std::vector<VorlaQtGui::ColorRgba>>("table");
    QTest::addColumn<QString>("expected");
    // A slow grey ramp, less than a code an entry: unrounded it moves on all along, so the
    // equal codes its rounding makes are no dead zone; rounded, the table itself holds them.
    auto slowGrey = [](double t) {
        const double g = 0.4 + 0.1 * t;
        return ColorTriple {{g, g, g}};
    };
    QTest::newRow("slow grey ramp, unrounded")
        << tableOf(256, false, slowGrey) << QStringLiteral("0 turns, 0 equal runs");
    QTest::newRow("slow grey ramp, in 8 bits")
        << tableOf(256, true, slowGrey) << QStringLiteral("0 turns, 26 equal runs");
    // A hue ramp of slowly rising lightness whose 8-bit table wobbles in L* by rounding only
    // (60 changes of direction, each of less than 0.5 L*); its equal entries are the table's own.
    auto wobble = [](double t) { return dipping(t, 0.02, 0); };
    QTest::newRow("slow rise, in 8 bits")
        << tableOf(256, true, wobble) << QStringLiteral("0 turns, 51 equal runs");
    QTest::newRow("slow rise, unrounded")
        << tableOf(256, false, wobble) << QStringLiteral("0 turns, 0 equal runs");
    // A true dip is a turn down and a turn up, unrounded and in 8 bits (1.1 L* back from the
    // peak), and so is one of 0.74 L*; one of 0.35 L* is not.
    const auto dip = [](double rise, double depth) {
        return [rise, depth](double t) { return dipping(t, rise, depth); };
    };
    QTest::newRow("dip of 1.1 L*, unrounded")
        << tableOf(256, false, dip(0.2, 0.03)) << QStringLiteral("2 turns, 0 equal runs");
    QTest::newRow("dip of 1.1 L*, in 8 bits")
        << tableOf(256, true, dip(0.2, 0.03)) << QStringLiteral("2 turns, 43 equal runs");
    QTest::newRow("dip of 0.74 L*, unrounded")
        << tableOf(256, false, dip(0, 0.01)) << QStringLiteral("2 turns, 0 equal runs");
    QTest::newRow("dip of 0.35 L*, unrounded")
        << tableOf(256, false, dip(0, 0.006)) << QStringLiteral("0 turns, 0 equal runs");
}

void TestMapAnalysis::roundingNoise()
{
    QFETCH(std::vector<VorlaQtGui::ColorRgba>, table);
    QFETCH(QString, expected);
    const VorlaQtGui::MapAnalysis a = VorlaQtGui::analyzeColorTable(table);
    QCOMPARE(findings(a.summary), expected);
}

// Real maps as GMT installs them, read by the library, their 256-entry tables and the fit the
// designer would analyse alike: the findings as they are and with each deficiency.
void TestMapAnalysis::realMaps_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected");
    const QString gmt = QStringLiteral("/usr/share/gmt/cpt/");
    const QString none = QStringLiteral("0 turns, 0 equal runs");
    // cmocean's thermal, haline and viridis rise in lightness throughout, and so they do as seen
    // with each deficiency: the simulations keep lightness but for rounding.
    for (const char *name :
         {"cmocean/thermal", "cmocean/haline", "matplotlib/viridis", "matplotlib/magma"})
        QTest::newRow(name) << gmt + QLatin1String(name) + QStringLiteral(".cpt")
                            << QStringList {none, none, none, none};
    // Diverging: one turn at the middle, with each deficiency as well.
    const QString oneTurn = QStringLiteral("1 turns, 0 equal runs");
    QTest::newRow("cmocean/balance") << gmt + QStringLiteral("cmocean/balance.cpt")
                                     << QStringList {oneTurn, oneTurn, oneTurn, oneTurn};
}

void TestMapAnalysis::realMaps()
{
    QFETCH(QString, path);
    QFETCH(QStringList, expected);
    if (!QFile::exists(path))
        QSKIP("GMT's colour tables are not installed");
    const VorlaQtGui::ColorMapFile file = VorlaQtGui::readColorMapFile(path);
    QVERIFY2(file.ok() && !file.maps.empty(), qPrintable(file.error));
    const VorlaQtGui::MapAnalysis a
        = VorlaQtGui::analyzeColorTable(VorlaQtGui::colorTable(file.maps.front(), 256));
    QStringList got {findings(a.summary)};
    for (const VorlaQtGui::DeficiencyView &view : a.cvd)
        got << findings(view.summary);
    QCOMPARE(got, expected);
}

QTEST_APPLESS_MAIN(TestMapAnalysis)
#include "tst_mapanalysis.moc"
