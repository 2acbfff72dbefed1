// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_OPERATIONDIALOGS_H
#define GRADIENT_EDITOR_OPERATIONDIALOGS_H

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/colormapfit.h>
#include <vorlaqtgui/gradient.h>

#include <QDialog>

#include <vector>

class QDoubleSpinBox;
class QLabel;
class QSlider;

// The dialogs of the Gradient menu's operations that ask for something first.

// Gradient > Simplify…: the gradient's curves fitted again, with fewer nodes, to the colours
// they stand for (the gradient's own 256-entry table), within a tolerance set on a slider from
// 0.5 to 8 steps of 1/255 in half steps. Each move of the slider fits at once, shows the node
// count and the largest error, and offers the fit as a preview (previewChanged); the host shows
// it in the editor, applies the last one on accept and puts its gradient back on reject.
class SimplifyDialog : public QDialog
{
    Q_OBJECT

public:
    // The number of entries of the colours that the fit follows.
    static constexpr int entries = 256;

    // Fits gradient's colours in gradient's model, alpha included when alpha is true (else the
    // fits keep gradient's alpha curve as it is); starts at a tolerance of startSteps / 255
    // (taken into the slider's range and to half steps).
    SimplifyDialog(const Gradient &gradient, bool alpha, double startSteps,
                   QWidget *parent = nullptr);

    QSlider *slider() const { return m_slider; }
    // The tolerance in steps of 1/255, as the slider stands.
    double steps() const;
    // The fit at that tolerance.
    const VorlaQtGui::GradientFit &fit() const { return m_fit; }
    // The text of the figures under the slider (node count and largest error).
    QString figures() const;

signals:
    void previewChanged(const Gradient &gradient);

private:
    void refit();

    std::vector<VorlaQtGui::ColorRgba> m_colors;
    Spline m_alphaCurve;
    bool m_hsv = false;
    bool m_alpha = false;
    QSlider *m_slider = nullptr;
    QLabel *m_tolerance = nullptr;
    QLabel *m_figures = nullptr;
    VorlaQtGui::GradientFit m_fit;
};

// Gradient > Lightness Ramp Over Range…: the stretch of the value range (lower to upper, the
// document's) over which the lightness is to run linearly, as two spin boxes; positions() gives
// it as positions 0 to 1 of the gradient.
class LightnessRangeDialog : public QDialog
{
    Q_OBJECT

public:
    LightnessRangeDialog(double lower, double upper, QWidget *parent = nullptr);

    QDoubleSpinBox *fromBox() const { return m_from; }
    QDoubleSpinBox *toBox() const { return m_to; }
    // The range as positions, in the order given (the ramp runs from the first to the second).
    void positions(double *from, double *to) const;

private:
    double m_lower;
    double m_upper;
    QDoubleSpinBox *m_from = nullptr;
    QDoubleSpinBox *m_to = nullptr;
};

#endif // GRADIENT_EDITOR_OPERATIONDIALOGS_H
