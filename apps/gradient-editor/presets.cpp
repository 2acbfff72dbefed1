// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "presets.h"

#include <vorlaqtgui/builtinmaps.h>
#include <vorlaqtgui/colormapfit.h>
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradwidget.h>

#include <QCoreApplication>
#include <QStringList>

namespace {

// A built-in map of the library as a preset: its curves fitted in RGB within one step (1/255) of
// the map at 256 entries, the default of opening a colour map, so that they stay editable.
GradientPreset mapPreset(const VorlaQtGui::BuiltinMap &map)
{
    VorlaQtGui::GradientFitOptions options;
    options.tolerance = 1.0 / 255;
    const VorlaQtGui::GradientFit fit
        = VorlaQtGui::fitGradient(VorlaQtGui::colorTable(map.map, 256), false, options);
    QStringList curves;
    for (const Spline &curve : fit.gradient.channels)
        curves << curve.toString();
    return {map.name, map.title, false, curves.join(QLatin1Char('#'))};
}

QVector<GradientPreset> makePresets()
{
    // Curves with nodes close to both ends: the curve runs on periodically from its last node to
    // its first, and short end segments keep that wrap from bending the ends of a ramp.
    QVector<GradientPreset> presets = {
        {QStringLiteral("grey"), QCoreApplication::translate("presets", "Grey Ramp"), false,
         QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0.5;1")},
        {QStringLiteral("rainbow"), QCoreApplication::translate("presets", "HSV Rainbow"), true,
         QStringLiteral("0;0;0.02;0.015;0.98;0.735;1;0.75#0.5;1#0.5;0.5#0.5;1")},
        {QStringLiteral("heat"), QCoreApplication::translate("presets", "Heat Map"), false,
         QStringLiteral("0;0;0.4;1;1;1#0;0;0.35;0;0.75;1;1;1#0;0;0.7;0;1;1#0.5;1")},
        {QStringLiteral("diverging"), QCoreApplication::translate("presets", "Blue-White-Red"),
         false, QStringLiteral("0;0.1;0.5;1;1;0.75#0;0.2;0.5;1;1;0.1#0;0.75;0.5;1;1;0.1#0.5;1")},
    };
    // Then the library's perceptual maps.
    for (const VorlaQtGui::BuiltinMap &map : VorlaQtGui::builtinMaps())
        presets.append(mapPreset(map));
    return presets;
}

} // namespace

const QVector<GradientPreset> &gradientPresets()
{
    static const QVector<GradientPreset> presets = makePresets();
    return presets;
}

int perceptualPresetsStart()
{
    return gradientPresets().size() - int(VorlaQtGui::builtinMaps().size());
}

const GradientPreset *findPreset(const QString &name)
{
    for (const GradientPreset &preset : gradientPresets()) {
        if (preset.name == name)
            return &preset;
    }
    return nullptr;
}

QString presetNames()
{
    QStringList names;
    for (const GradientPreset &preset : gradientPresets())
        names.append(preset.name);
    return names.join(QStringLiteral(", "));
}

void applyPreset(GradientWidget *editor, const GradientPreset &preset)
{
    // The colour model first (which also empties all four curves and repaints), then the curves,
    // read by the editor's own gradient text reader.
    editor->setGradient(Gradient(preset.hsv));
    editor->setGradient(preset.text);
}
