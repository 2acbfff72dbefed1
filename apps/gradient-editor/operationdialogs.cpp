// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "operationdialogs.h"

#include <vorlaqtgui/colortable.h>

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace VorlaQtGui;

namespace {

// The slider counts half steps of 1/255: 1 is 0.5 / 255, 16 is 8 / 255.
constexpr int firstHalfSteps = 1;
constexpr int lastHalfSteps = 16;

QString stepsText(double steps)
{
    return QLocale().toString(steps, 'g', 3);
}

// Lays out a dialog as both operations' dialogs look: the explanation, the form, then OK and
// Cancel.
void layOut(QDialog *dialog, QLabel *explanation, QFormLayout *form)
{
    explanation->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Constructing the layout with the dialog installs it there. The form arrives without a parent
    // and passes to this layout in addLayout.
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

} // namespace

SimplifyDialog::SimplifyDialog(const Gradient &gradient, bool alpha, double startSteps,
                               QWidget *parent)
    : QDialog(parent)
    , m_hsv(gradient.isHsv)
    , m_alpha(alpha)
{
    setWindowTitle(tr("Simplify"));
    // The colours and the alpha curve are copied once, and each refit starts from these copies.
    // Moving the slider back and forth therefore never fits a fit, and errors do not build up.
    m_colors = colorTable(gradient, entries, alpha);
    m_alphaCurve = gradient.channels[3];

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("toleranceSlider"));
    m_slider->setRange(firstHalfSteps, lastHalfSteps);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(2);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(2);
    m_slider->setMinimumWidth(240);
    m_slider->setAccessibleName(tr("Tolerance"));
    m_tolerance = new QLabel(this);
    m_tolerance->setObjectName(QStringLiteral("toleranceLabel"));
    m_figures = new QLabel(this);
    m_figures->setObjectName(QStringLiteral("figuresLabel"));

    auto *explanation = new QLabel(
        tr("Fits the curves again to the gradient's colours at %1 entries, with as few nodes as "
           "keep every colour within the tolerance.")
            .arg(entries),
        this);
    auto *form = new QFormLayout;
    form->addRow(tr("Tolerance:"), m_slider);
    form->addRow(QString(), m_tolerance);
    form->addRow(tr("Result:"), m_figures);
    layOut(this, explanation, form);

    // Converts steps to the slider's half steps: 1.3 steps give 2.6, rounded to 3, which steps()
    // reads as 1.5. A start of 20 gives 40 and is clamped to 16, or 8 steps.
    const int start = int(std::lround(2 * startSteps));
    m_slider->setValue(std::clamp(start, firstHalfSteps, lastHalfSteps));
    // Connected after the start value is set, so that the first fit comes from the explicit call
    // below and runs exactly once. setValue alone would emit nothing if the slider already stood
    // at that value, as it does for a start at the minimum. Callers can connect to previewChanged
    // only after construction, so they get this first result from fit().
    connect(m_slider, &QSlider::valueChanged, this, &SimplifyDialog::refit);
    refit();
}

double SimplifyDialog::steps() const
{
    return m_slider->value() / 2.0;
}

QString SimplifyDialog::figures() const
{
    return m_figures->text();
}

// Runs on each slider move: fits the stored colours at the current tolerance, updates both labels
// and then announces the result.
void SimplifyDialog::refit()
{
    GradientFitOptions options;
    options.hsv = m_hsv;
    // Colour components run from 0 to 1, so 1.5 steps become 1.5 / 255, about 0.0059.
    options.tolerance = steps() / 255;
    m_fit = fitGradient(m_colors, m_alpha, options);
    // A hidden alpha curve is not the fit's to change.
    if (!m_alpha)
        m_fit.gradient.channels[3] = m_alphaCurve;
    m_tolerance->setText(tr("%1 / 255 of every component").arg(stepsText(steps())));
    QStringList perCurve;
    // Without alpha, the fourth curve is the kept original and not a result of the fit, so its
    // nodes are left out of the list.
    const int curves = m_alpha ? 4 : 3;
    for (int k = 0; k < curves; ++k)
        perCurve << QString::number(m_fit.gradient.channels[k].nodes.size());
    m_figures->setText(tr("%1 nodes (%2), largest error %3 / 255")
                           .arg(m_fit.nodeCount)
                           .arg(perCurve.join(QStringLiteral(", ")))
                           .arg(stepsText(m_fit.maxError * 255)));
    // Emitted last, so that a receiver calling fit() or figures() gets the state that belongs to
    // this preview.
    emit previewChanged(m_fit.gradient);
}

LightnessRangeDialog::LightnessRangeDialog(double lower, double upper, QWidget *parent)
    : QDialog(parent)
    , m_lower(lower)
    , m_upper(upper)
{
    setWindowTitle(tr("Lightness Ramp Over Range"));
    // The value range may run downwards. The boxes need ordered bounds, while m_lower and m_upper
    // keep the direction for positions().
    const double lo = std::min(lower, upper), hi = std::max(lower, upper);
    const auto box = [&](const QString &name, double value) {
        auto *spin = new QDoubleSpinBox(this);
        spin->setObjectName(name);
        spin->setRange(lo, hi);
        spin->setDecimals(4);
        spin->setSingleStep((hi - lo) / 100);
        spin->setValue(value);
        return spin;
    };
    // The boxes start at the middle half of the range, measured in its own direction: 0 to 10
    // gives 2.5 and 7.5, and 10 to 0 gives 7.5 and 2.5.
    m_from = box(QStringLiteral("rampFrom"), lower + 0.25 * (upper - lower));
    m_to = box(QStringLiteral("rampTo"), lower + 0.75 * (upper - lower));
    auto *explanation = new QLabel(
        tr("The lightness (CIE L*) runs linearly from its value at the first to its value at the "
           "second; hue and colourfulness stay where the sRGB gamut allows."),
        this);
    auto *form = new QFormLayout;
    form->addRow(tr("From:"), m_from);
    form->addRow(tr("To:"), m_to);
    layOut(this, explanation, form);
}

void LightnessRangeDialog::positions(double *from, double *to) const
{
    // The signed span makes a downward range work: with 10 to 0, the value 7.5 gives -2.5 / -10 =
    // 0.25. A zero span cannot be divided by, so the whole gradient, 0 to 1, is returned instead.
    // Both pointers are written without a check and must not be null.
    const double span = m_upper - m_lower;
    *from = span != 0 ? (m_from->value() - m_lower) / span : 0;
    *to = span != 0 ? (m_to->value() - m_lower) / span : 1;
}
