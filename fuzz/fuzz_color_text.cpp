// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Arbitrary bytes read as a CSS colour, a colour list, a CSS linear-gradient() and whichever of the
// two the text is. A refusal must say why and give no map; a map read must sample to colours within
// [0, 1], and so must a single colour; the map's own CSS text must read back.
#include "fuzz_colormap.h"

#include <vorlaqtgui/colortext.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace VorlaQtGui;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    if (const std::optional<ColorRgba> colour = parseCssColor(text))
        checkColor(*colour);
    for (const ColorTextReading &reading :
         {readColorList(text), readCssLinearGradient(text), readColorText(text)}) {
        if (!reading.ok()) {
            if (reading.error.trimmed().isEmpty())
                std::abort(); // a refusal without a message
            continue;
        }
        if (!reading.error.isEmpty())
            std::abort(); // a map read with an error
        for (const ColorRgba &c : colorTable(*reading.map, 33))
            checkColor(c);
        if (!readColorText(cssLinearGradient(*reading.map, 64)).ok())
            std::abort(); // a map read that its own CSS text does not give back
    }
    return 0;
}
