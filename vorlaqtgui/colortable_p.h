// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORTABLE_P_H
#define VORLAQTGUI_COLORTABLE_P_H

// Internal (not installed): the gradient's colour table as the pixels that it is taken from.

#include "autotest_p.h"

#include <vector>

class Gradient;

namespace VorlaQtGui {
namespace Detail {

// The pixels 0xAARRGGBB of colorTable(gradient, n, alpha), whose entries are their colours.
VORLAQTGUI_AUTOTEST_EXPORT std::vector<unsigned int> pixelTable(const Gradient &gradient, int n,
                                                                bool alpha);

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORTABLE_P_H
