// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_ANALYSISJSON_H
#define GRADIENT_EDITOR_ANALYSISJSON_H

#include <vorlaqtgui/mapanalysis.h>

#include <QJsonObject>
#include <QtGlobal>

// The analysis as the headless --analyze prints it: one object with the keys entries, srgb,
// cielab, cam02ucs (N triples each), delta_e2000 and delta_e_cam02ucs (N - 1 steps each), cvd
// (protan, deutan and tritan, N sRGB triples each) and summary (the figures of the map and, under
// summary.cvd, of each deficiency). docs/analysis-json.md documents every key.
// With data, each dead zone also gives data_fraction, the share of the data's finite values whose
// positions fall in it (dataFractions, exact), the positions taken over lower .. upper.
struct AnalysisData
{
    const float *values = nullptr;
    qsizetype n = 0;
    double lower = 0.0;
    double upper = 1.0;
};
QJsonObject analysisToJson(const VorlaQtGui::MapAnalysis &analysis,
                           const AnalysisData *data = nullptr);

#endif // GRADIENT_EDITOR_ANALYSISJSON_H
