// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Arbitrary bytes read as a colour map of this format (see fuzz_colormap.h).
#include "fuzz_colormap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzColorMapReader(data, size, VorlaQtGui::ColorMapFormat::Svg);
}
