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

// The built-in gradients, in menu order: grey ramp, HSV rainbow, heat map, diverging, then the
// library's perceptual maps (viridis, magma, inferno, plasma, a grey linear in L*, cool-warm),
// fitted within 1/255 of the map at 256 entries.
const QVector<GradientPreset> &gradientPresets();

// The index in gradientPresets() of the first of the perceptual maps (a menu puts a separator
// before it).
int perceptualPresetsStart();

// The preset of that name, or null.
const GradientPreset *findPreset(const QString &name);

// The names of all presets joined by ", ", for messages and help texts.
QString presetNames();

// Replaces the editor's whole gradient (colour model and four curves) by the preset.
void applyPreset(GradientWidget *editor, const GradientPreset &preset);

#endif // GRADIENT_EDITOR_PRESETS_H
