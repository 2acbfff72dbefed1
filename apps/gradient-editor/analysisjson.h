// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_ANALYSISJSON_H
#define GRADIENT_EDITOR_ANALYSISJSON_H

#include <vorlaqtgui/mapanalysis.h>

#include <QJsonObject>

// The analysis as the headless --analyze prints it: one object with the keys entries, srgb,
// cielab, cam02ucs (N triples each), delta_e2000 and delta_e_cam02ucs (N - 1 steps each), cvd
// (protan, deutan and tritan, N sRGB triples each) and summary (the figures of the map and, under
// summary.cvd, of each deficiency). The README documents every key.
QJsonObject analysisToJson(const VorlaQtGui::MapAnalysis &analysis);

#endif // GRADIENT_EDITOR_ANALYSISJSON_H
