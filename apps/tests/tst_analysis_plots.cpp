// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The designer's analysis plots in the window, through real events: their data area lies on the
// editor's box columns (at two widths, with the splitter moved), the read-out under the mouse
// names the position in the editor's range with the map's L*, step and colour there, and the axis
// labels are drawn, in order and apart. The plots of a smooth map are smooth: they show its
// unrounded colours, not the comb that rounding to 8 bits makes of its steps.

#include "analysispanel.h"
#include "editortestsupport.h"
#include "presets.h"

#include <vorlaqtgui/colorscience.h>
#include <vorlaqtgui/gradienteditor.h>

#include <QImage>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QtTest>

#include <cmath>

namespace {

// A grey ramp, and a map whose colour changes all along.
const QString greyRamp = QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1");
const QString colourful = QStringLiteral("0;0;1;1#0;1;0.5;0.2;1;0.9#0;0.3;1;0.6");

QWidget *plotView(const EditorWindow &window)
{
    return window.analysisPanel()->findChild<QWidget *>(QStringLiteral("analysisView"));
}

// The editor's column of a position, as a column of the view.
int editorColumn(const EditorWindow &window, double position)
{
    GradientEditor *editor = window.editor();
    const QPoint at(editor->realValToWidgetX(editor->toRange(position)), 0);
    return plotView(window)->mapFromGlobal(editor->mapToGlobal(at)).x();
}

// The columns of the view's picture holding at least rows pixels of the plots' frame colour: the
// vertical sides of the two plot boxes.
QVector<int> frameColumns(QWidget *view, int rows)
{
    const QImage image = view->grab().toImage();
    const QRgb frame = view->palette().color(QPalette::Mid).rgb();
    QVector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += image.pixel(x, y) == frame;
        if (count >= rows)
            columns.append(x);
    }
    return columns;
}

// The tallest spike among the steps, as a share of their mean step: how far a step stands out above
// both its neighbours or below both. A change of speed (where a curve bends) raises or lowers the
// steps once and is no spike; the comb that rounding to 8 bits makes is spikes throughout.
double tallestSpike(const std::vector<double> &steps)
{
    double sum = 0, tallest = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        sum += steps[i];
        if (i == 0 || i + 1 == steps.size())
            continue;
        const double before = steps[i - 1], after = steps[i + 1];
        tallest = std::max(
            {tallest, steps[i] - std::max(before, after), std::min(before, after) - steps[i]});
    }
    return sum > 0 ? tallest / (sum / double(steps.size())) : 0;
}

// The row of the L* plot's label "50", which lies inside the lightness plot.
int lightnessRow(const AnalysisPanel *panel)
{
    for (const PlotLabel &label : panel->axisLabels()) {
        if (label.text == QLatin1String("50") && label.rect.left() > panel->plotColumn(1))
            return label.rect.center().y();
    }
    return -1;
}

} // namespace

class TestAnalysisPlots : public QObject
{
    Q_OBJECT

private slots:
    void init() { useSettingsIn(m_dir.path()); }

    void alignsWithTheEditor_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("squeezed");
        QTest::newRow("narrow") << 760 << false;
        QTest::newRow("wide") << 1280 << false;
        QTest::newRow("narrow, analysis squeezed by the splitter") << 760 << true;
        QTest::newRow("wide, analysis squeezed by the splitter") << 1280 << true;
    }

    // The plots' boxes begin and end on the editor's first and last box columns, and each
    // position lies on the editor's column of it.
    void alignsWithTheEditor()
    {
        QFETCH(int, width);
        QFETCH(bool, squeezed);
        EditorWindow window {started(withText(greyRamp))};
        window.resize(width, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *area = window.findChild<QScrollArea *>(QStringLiteral("analysisArea"));
        QVERIFY(area);
        if (squeezed) {
            // The analysis gets less than its height: it scrolls, with a scroll bar beside it.
            auto *splitter = window.findChild<QSplitter *>(QStringLiteral("editorSplitter"));
            const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
            splitter->setSizes({total, 1});
            QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        }
        QWidget *view = plotView(window);
        QVERIFY(view);
        const QVector<int> sides = frameColumns(view, 60);
        QVERIFY2(sides.size() >= 2, qPrintable(QString::number(sides.size())));
        QVERIFY2(
            std::abs(sides.first() - editorColumn(window, 0)) <= 1,
            qPrintable(QStringLiteral("%1 %2").arg(sides.first()).arg(editorColumn(window, 0))));
        QVERIFY2(
            std::abs(sides.last() - editorColumn(window, 1)) <= 1,
            qPrintable(QStringLiteral("%1 %2").arg(sides.last()).arg(editorColumn(window, 1))));
        for (const double p : {0.0, 0.25, 0.5, 0.9, 1.0})
            QVERIFY(std::abs(window.analysisPanel()->plotColumn(p) - editorColumn(window, p)) <= 1);
        // The labels right of the plots fit in the view.
        for (const PlotLabel &label : window.analysisPanel()->axisLabels())
            QVERIFY2(view->rect().contains(label.rect), qPrintable(label.text));
    }

    void readout_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("value");
        QTest::newRow("unit range, middle") << 0.0 << 1.0 << 0.5;
        QTest::newRow("10 to 20, at 15") << 10.0 << 20.0 << 15.0;
        QTest::newRow("reversed 20 to 10, at 14.5") << 20.0 << 10.0 << 14.5;
        QTest::newRow("0 to 1000, at 450") << 0.0 << 1000.0 << 450.0;
    }

    // The mouse over the lightness plot at the editor's column of a value: the read-out names the
    // value, and L*, the step and the colour of the editor's gradient there; it goes when the
    // mouse leaves the plots.
    void readout()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, value);
        EditorOptions options = withText(colourful);
        options.hasLower = options.hasUpper = true;
        options.lower = lower;
        options.upper = upper;
        EditorWindow window {started(options)};
        window.resize(900, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *view = plotView(window);
        AnalysisPanel *panel = window.analysisPanel();
        const int y = lightnessRow(panel);
        QVERIFY(y > 0);
        GradientEditor *editor = window.editor();
        const int x
            = view->mapFromGlobal(editor->mapToGlobal(QPoint(editor->realValToWidgetX(value), 0)))
                  .x();
        QCOMPARE(panel->readoutText(), QString());
        QTest::mouseMove(view, QPoint(x, y));
        const QString text = panel->readoutText();
        const QRegularExpressionMatch match
            = QRegularExpression(
                  QStringLiteral("^(-?[0-9.]+): L\\* ([0-9.]+), ΔE2000 ([0-9.]+), (#[0-9a-f]{6})$"))
                  .match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        // Within a column of the value, and within an entry of 256 of the editor's colours there.
        const double columns = panel->plotColumn(1) - panel->plotColumn(0);
        QVERIFY2(std::fabs(match.captured(1).toDouble() - value)
                     <= std::fabs(upper - lower) / columns,
                 qPrintable(text));
        const double p = editor->fromRange(value);
        const QColor here = editor->colorAt(p);
        const QColor shown(match.captured(4));
        const double entry = 1.0 / 255 + 1.0 / columns;
        const QColor before = editor->colorAt(p - entry), after = editor->colorAt(p + entry);
        for (const auto &channel : {&QColor::red, &QColor::green, &QColor::blue}) {
            const int c = (shown.*channel)();
            QVERIFY2(c >= std::min((before.*channel)(), (after.*channel)()) - 1
                         && c <= std::max((before.*channel)(), (after.*channel)()) + 1,
                     qPrintable(text + QLatin1Char(' ') + here.name()));
        }
        const auto lab = [](const QColor &c) {
            return VorlaQtGui::srgbToCielab({c.redF(), c.greenF(), c.blueF()});
        };
        QVERIFY2(std::fabs(match.captured(2).toDouble() - lab(here)[0]) < 1.0, qPrintable(text));
        // The step of one entry, as a quarter of that over four (the 8-bit rounding of the
        // editor's colours is then a small part of it).
        const double step = VorlaQtGui::deltaE2000(lab(editor->colorAt(p - 2.0 / 255)),
                                                   lab(editor->colorAt(p + 2.0 / 255)))
            / 4;
        QVERIFY2(std::fabs(match.captured(3).toDouble() - step) < 0.2 * step + 0.05,
                 qPrintable(text + QStringLiteral(", expected step ") + QString::number(step)));
        // Gone over the strips and outside the view, back over the plot.
        QTest::mouseMove(view, QPoint(panel->plotColumn(0.1), view->height() - 4));
        QCOMPARE(panel->readoutText(), QString());
        QTest::mouseMove(view, QPoint(x, y));
        QVERIFY(!panel->readoutText().isEmpty());
        QTest::mouseMove(window.editor(), QPoint(20, 20));
        QTRY_COMPARE(panel->readoutText(), QString());
    }

    void smoothSteps_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::newRow("grey ramp") << QStringLiteral("grey");
        QTest::newRow("viridis") << QStringLiteral("viridis");
    }

    // A smooth map's steps are plotted without rounding spikes: no step stands out of both its
    // neighbours by a tenth of the mean step, where the steps of its 8-bit table (which the
    // findings read) do by far more; and the read-out's ΔE2000 is the plotted step, its L* the
    // plotted L*, at every tenth of the range.
    void smoothSteps()
    {
        QFETCH(QString, preset);
        EditorWindow window {started(withText(colourful))};
        window.resize(900, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        AnalysisPanel *panel = window.analysisPanel();
        const std::vector<double> before = panel->plotted().deltaE2000;
        applyPreset(window.editor(), *findPreset(preset));
        QTRY_VERIFY(panel->plotted().deltaE2000 != before);
        QCOMPARE(panel->plotted().entries(), AnalysisPanel::entries);
        const double plottedSpike = tallestSpike(panel->plotted().deltaE2000);
        const double tableSpike = tallestSpike(panel->analysis().deltaE2000);
        QVERIFY2(plottedSpike < 0.1, qPrintable(QString::number(plottedSpike)));
        QVERIFY2(tableSpike > 0.5, qPrintable(QString::number(tableSpike)));

        QWidget *view = plotView(window);
        const int y = lightnessRow(panel);
        QVERIFY(y > 0);
        const QRegularExpression form(
            QStringLiteral("^(-?[0-9.]+): L\\* ([0-9.]+), ΔE2000 ([0-9.]+), (#[0-9a-f]{6})$"));
        const int n = panel->plotted().entries();
        for (int tenth = 0; tenth <= 10; ++tenth) {
            const int x = panel->plotColumn(tenth / 10.0);
            QTest::mouseMove(view, QPoint(x, y));
            const QRegularExpressionMatch match = form.match(panel->readoutText());
            QVERIFY2(match.hasMatch(), qPrintable(panel->readoutText()));
            // The step and the entry under column x, as the plots draw them.
            const double at
                = double(x - panel->plotColumn(0)) / (panel->plotColumn(1) - panel->plotColumn(0));
            const int step = std::min(n - 2, int(std::floor(at * (n - 1))));
            const int entry = int(std::lround(at * (n - 1)));
            QCOMPARE(match.captured(3),
                     QString::number(panel->plotted().deltaE2000[std::size_t(step)], 'f', 2));
            QCOMPARE(match.captured(2),
                     QString::number(panel->plotted().cielab[std::size_t(entry)][0], 'f', 1));
        }
    }

    void axisLabels_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("unit range") << 0.0 << 1.0 << QStringLiteral("0.0") << QStringLiteral("1.0");
        QTest::newRow("0 to 255") << 0.0 << 255.0 << QStringLiteral("0") << QStringLiteral("255");
        QTest::newRow("reversed -3 to 7.5")
            << 7.5 << -3.0 << QStringLiteral("7.5") << QStringLiteral("-3");
        QTest::newRow("tiny range")
            << 1e-6 << 3e-6 << QStringLiteral("1e-6") << QStringLiteral("3e-6");
    }

    // Under each plot the editor's range, ends labelled, values in order; beside the lightness
    // plot 100, 50 and 0; beside the step plot its top and 0; every label drawn, none overlapping.
    void axisLabels()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QString, first);
        QFETCH(QString, last);
        EditorOptions options = withText(greyRamp);
        options.hasLower = options.hasUpper = true;
        options.lower = lower;
        options.upper = upper;
        EditorWindow window {started(options)};
        for (const int width : {760, 1280}) {
            window.resize(width, 900);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTest::qWait(1);
            AnalysisPanel *panel = window.analysisPanel();
            QWidget *view = plotView(window);
            const QVector<PlotLabel> labels = panel->axisLabels();
            QVector<PlotLabel> under, beside;
            for (const PlotLabel &label : labels)
                (label.rect.left() > panel->plotColumn(1) ? beside : under).append(label);
            // Two horizontal axes with the same labels, in order of their columns.
            QVERIFY(under.size() >= 4 && under.size() % 2 == 0);
            const QVector<PlotLabel> one = under.mid(0, under.size() / 2);
            for (int i = 0; i < one.size(); ++i)
                QCOMPARE(under[i + one.size()].text, one[i].text);
            QCOMPARE(one.first().text, first);
            QCOMPARE(one.last().text, last);
            // The ends' ticks on the plots' first and last columns.
            QCOMPARE(one.first().tick, panel->plotColumn(0));
            QCOMPARE(one.last().tick, panel->plotColumn(1));
            for (int i = 1; i < one.size(); ++i) {
                QVERIFY(one[i].rect.left() > one[i - 1].rect.right());
                const double step = one[i].text.toDouble() - one[i - 1].text.toDouble();
                QVERIFY2(upper > lower ? step > 0 : step < 0, qPrintable(one[i].text));
            }
            // Beside the lightness plot, from the top: 100, 50, 0; beside the step plot, its top
            // (the largest step and a tenth) to 0.
            QStringList texts;
            for (const PlotLabel &label : beside)
                texts << label.text;
            QVERIFY2(texts.size() >= 5, qPrintable(texts.join(QLatin1Char(' '))));
            QCOMPARE(
                texts.mid(0, 3),
                (QStringList {QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("0")}));
            QCOMPARE(texts.last().toDouble(), 0.0);
            const double top = panel->plotted().largestStep.deltaE * 1.1;
            QVERIFY2(std::fabs(texts[3].toDouble() - top) <= 0.01 * top, qPrintable(texts[3]));
            // None overlaps another, and each is drawn: its box holds more than the background.
            const QImage image = view->grab().toImage();
            const QRgb background = view->palette().color(QPalette::Window).rgb();
            for (int i = 0; i < labels.size(); ++i) {
                for (int j = i + 1; j < labels.size(); ++j)
                    QVERIFY2(!labels[i].rect.intersects(labels[j].rect),
                             qPrintable(labels[i].text + QLatin1Char('/') + labels[j].text));
                bool drawn = false;
                for (int y = labels[i].rect.top(); y <= labels[i].rect.bottom() && !drawn; ++y)
                    for (int x = labels[i].rect.left(); x <= labels[i].rect.right() && !drawn; ++x)
                        drawn = image.pixel(x, y) != background;
                QVERIFY2(drawn, qPrintable(labels[i].text));
            }
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestAnalysisPlots)
#include "tst_analysis_plots.moc"
