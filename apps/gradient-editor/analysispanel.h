// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_ANALYSISPANEL_H
#define GRADIENT_EDITOR_ANALYSISPANEL_H

#include "datafile.h"
#include "plotparts.h"

#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/mapanalysis.h>

#include <memory>
#include <vector>

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class GradientEditor;
class QLabel;
class QListWidget;
class QSlider;
class QTimer;
class AnalysisView;

// One thing the analysis warns of, with the stretch of the map (positions 0 to 1) it concerns.
struct AnalysisWarning
{
    enum Kind { DeadZone, LightnessTurn, VanishingSteps };
    Kind kind = DeadZone;
    // The deficiency of a VanishingSteps warning; -1 for the others.
    int deficiency = -1;
    VorlaQtGui::MapRange range;
    QString text;
};

// The warnings of an analysis: its dead zones (both kinds, neighbouring ones merged), the turns of
// its lightness, and for each deficiency the dead zones that lie outside the map's own (steps that
// vanish with it). The texts give the ranges as values of lower to upper (the editor's range).
// With data (its histogram over lower to upper), each dead-zone warning's text ends with the
// share of the data's finite values that falls in it, "(NN % of the data)".
QVector<AnalysisWarning> analysisWarnings(const VorlaQtGui::MapAnalysis &analysis,
                                          double lower = 0.0, double upper = 1.0,
                                          const DataShares *data = nullptr);

// The designer's analysis panel, under the editor: the lightness profile (L* and J'), the
// CIEDE2000 step of every entry, the map in greyscale and as seen with each deficiency at the
// severity of its slider, a line of figures and the warnings; choosing a warning marks its range.
// The plots have axes numbered by the editor's axis rule and a read-out of the map under the
// mouse, and they share the followed editor's box columns (position for position) while the
// editor is shown in the same window; their names and vertical axes are on their right. The plots
// and the read-out show the gradient's unrounded colours, the findings, figures and strips its
// 8-bit table (what is exported), so that a smooth map's steps are drawn smooth.
// It follows an editor: every change of the editor's gradient, a drag included, is analysed
// (256 entries) as soon as the event that made it is handled, and its value range names the
// positions.
class AnalysisPanel : public QWidget
{
    Q_OBJECT

public:
    explicit AnalysisPanel(QWidget *parent = nullptr);

    // Analyses the editor's gradient now and after every change of it.
    void follow(GradientEditor *editor);
    // Analyses a gradient now (the followed editor's next change replaces it).
    void setGradient(const Gradient &gradient);
    // The value range in which the figures and warnings name positions (default 0 to 1; a
    // followed editor's range replaces it).
    void setValueRange(double lower, double upper);
    // The data whose share in each dead zone the warnings give (null: none). Its histogram is
    // counted when the data or the range changes, not at each change of the gradient.
    void setData(std::shared_ptr<const std::vector<float>> values);

    // The analysis of the gradient's 256-entry colour table, as it is exported in 8 bits: the
    // findings, the warnings, the figures and the strips.
    const VorlaQtGui::MapAnalysis &analysis() const { return m_analysis; }
    // The profile of the gradient's unrounded colours (unroundedColorTable): what the lightness
    // and step plots draw and the read-out reads, free of the steps that rounding to 8 bits makes.
    const VorlaQtGui::MapProfile &plotted() const { return m_plotted; }
    const QVector<AnalysisWarning> &warnings() const { return m_warnings; }
    // The severity of the simulated deficiencies, 0 to 1 (the slider's percent).
    double severity() const;
    void setSeverity(double severity);
    // The range marked in the plots and strips (the chosen warning's); from > to: none.
    VorlaQtGui::MapRange markedRange() const;

    // The read-out of the map under the mouse, while it is over a plot: the position in the value
    // range, L*, the CIEDE2000 step there and the colour; empty otherwise.
    QString readoutText() const;
    // The labels of the plots' axes, in the view's coordinates: under each plot the positions in
    // the value range, beside it L* (0 to 100) or the CIEDE2000 step.
    QVector<PlotLabel> axisLabels() const;
    // The view's column of a position (0 to 1) in the plots: that of the followed editor's boxes
    // while the editor is shown in the same window.
    int plotColumn(double position) const;

    // The controls in the order Tab reaches them (top to bottom).
    QList<QWidget *> focusChain() const;

    static constexpr int entries = 256;

Q_SIGNALS:
    // After every new analysis.
    void analysed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkEditor();
    void analyse();
    void showWarnings();

    // The followed editor, and the same as an object that tells when it is gone.
    GradientEditor *m_editor = nullptr;
    QPointer<QObject> m_watched;
    Gradient m_gradient;
    double m_lower = 0.0;
    double m_upper = 1.0;
    std::shared_ptr<const std::vector<float>> m_data;
    qsizetype m_finite = 0; // of m_data
    DataShares m_shares; // of m_data over m_shares.lower() .. upper()
    VorlaQtGui::MapAnalysis m_analysis;
    VorlaQtGui::MapProfile m_plotted;
    QVector<AnalysisWarning> m_warnings;
    AnalysisView *m_view = nullptr;
    QSlider *m_severitySlider = nullptr;
    QLabel *m_severityLabel = nullptr;
    QLabel *m_figures = nullptr;
    QListWidget *m_warningList = nullptr;
    QTimer *m_check = nullptr;
};

#endif // GRADIENT_EDITOR_ANALYSISPANEL_H
