// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "presets.h"

#include <vorlaqtgui/gradwidget.h>

#include <QCoreApplication>
#include <QStringList>

const QVector<GradientPreset> &gradientPresets()
{
    // Curves with nodes close to both ends: the curve runs on periodically from its last node to
    // its first, and short end segments keep that wrap from bending the ends of a ramp.
    static const QVector<GradientPreset> presets = {
        {QStringLiteral("grey"), QCoreApplication::translate("presets", "Grey Ramp"), false,
         QStringLiteral("0;0;1;1#0;0;1;1#0;0;1;1#0.5;1")},
        {QStringLiteral("rainbow"), QCoreApplication::translate("presets", "HSV Rainbow"), true,
         QStringLiteral("0;0;0.02;0.015;0.98;0.735;1;0.75#0.5;1#0.5;0.5#0.5;1")},
        {QStringLiteral("heat"), QCoreApplication::translate("presets", "Heat Map"), false,
         QStringLiteral("0;0;0.4;1;1;1#0;0;0.35;0;0.75;1;1;1#0;0;0.7;0;1;1#0.5;1")},
        {QStringLiteral("diverging"), QCoreApplication::translate("presets", "Blue-White-Red"),
         false, QStringLiteral("0;0.1;0.5;1;1;0.75#0;0.2;0.5;1;1;0.1#0;0.75;0.5;1;1;0.1#0.5;1")},
    };
    return presets;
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
