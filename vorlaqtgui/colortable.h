// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORTABLE_H
#define VORLAQTGUI_COLORTABLE_H

#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

#include <vector>

namespace VorlaQtGui {

// The gradient's n-entry colour table, 0xAARRGGBB: entry i is the colour at position i / (n - 1)
// (n == 1: position 0), taken from one dense sampling of the curves, so that it does not depend
// on n. Opaque when alpha is false. Empty for n < 1.
// (The sampling is Gradient::fillGradient at 65,536 pixels, pixel j at position j / 65536; entry i
// takes the pixel nearest to its position, position 1 the last pixel, since position 1 of the
// periodic curves falls on their first sample again.)
VORLAQTGUI_EXPORT std::vector<unsigned int> colorTable(const Gradient &gradient, int n, bool alpha);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORTABLE_H
