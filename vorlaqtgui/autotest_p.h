// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_AUTOTEST_P_H
#define VORLAQTGUI_AUTOTEST_P_H

// Internal (not installed). VORLAQTGUI_AUTOTEST_EXPORT marks the internals that the library's own
// tests and benchmarks reach (the row kernels' table, the dotted curves, the axis ticks and the
// sizes at a device pixel ratio): exported from a build with the tests or the benchmarks
// (VORLAQTGUI_AUTOTEST defined), hidden like every other internal otherwise.

#include <vorlaqtgui/vorlaqtgui_export.h>

#if defined(VORLAQTGUI_AUTOTEST)
#define VORLAQTGUI_AUTOTEST_EXPORT VORLAQTGUI_EXPORT
#else
#define VORLAQTGUI_AUTOTEST_EXPORT
#endif

#endif // VORLAQTGUI_AUTOTEST_P_H
