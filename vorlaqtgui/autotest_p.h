// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_AUTOTEST_P_H
#define VORLAQTGUI_AUTOTEST_P_H

// Internal (not installed). VORLAQTGUI_AUTOTEST_EXPORT marks the internals that the library's own
// tests, benchmarks and fuzz targets reach (the row kernels' table, the dotted curves, the axis
// ticks, the sizes at a device pixel ratio, the XML reading of SVG): exported from a build with
// the tests, the benchmarks or the fuzz targets (VORLAQTGUI_AUTOTEST defined), hidden like every
// other internal otherwise.

#include <vorlaqtgui/vorlaqtgui_export.h>

#if defined(VORLAQTGUI_AUTOTEST)
#define VORLAQTGUI_AUTOTEST_EXPORT VORLAQTGUI_EXPORT
#else
#define VORLAQTGUI_AUTOTEST_EXPORT
#endif

#endif // VORLAQTGUI_AUTOTEST_P_H
