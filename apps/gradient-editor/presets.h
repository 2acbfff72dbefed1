// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_PRESETS_H
#define GRADIENT_EDITOR_PRESETS_H

#include <QString>
#include <QVector>

class GradientWidget;

// A built-in gradient: its colour model and a gradient text of all four curves (alpha included).
struct GradientPreset
{
    QString name; // as on the command line (--preset NAME)
    QString title; // as in the Presets menu
    bool hsv = false;
    QString text;
};

// The built-in gradients, in menu order: grey ramp, HSV rainbow, heat map, diverging.
const QVector<GradientPreset> &gradientPresets();

// The preset of that name, or null.
const GradientPreset *findPreset(const QString &name);

// The names of all presets joined by ", ", for messages and help texts.
QString presetNames();

// Replaces the editor's whole gradient (colour model and four curves) by the preset.
void applyPreset(GradientWidget *editor, const GradientPreset &preset);

#endif // GRADIENT_EDITOR_PRESETS_H
