// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Arbitrary bytes read as SVG both ways: by the SVG reader, which reads plain markup from the bytes
// itself, and by the XML reader alone. The two must refuse alike or give the same maps, segment by
// segment.
#include "colormapio_p.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace VorlaQtGui;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString name = QStringLiteral("fuzz.svg");
    const ColorMapFile read = readColorMaps(bytes, ColorMapFormat::Svg, name);
    const ColorMapFile xml = Detail::readSvgXml(bytes, name);
    if (read.error != xml.error || read.maps.size() != xml.maps.size())
        std::abort();
    for (std::size_t k = 0; k < read.maps.size(); ++k) {
        const ColorMap &a = read.maps[k], &b = xml.maps[k];
        if (a.name != b.name || a.segments.size() != b.segments.size())
            std::abort();
        for (std::size_t i = 0; i < a.segments.size(); ++i) {
            const ColorMap::Segment &s = a.segments[i], &t = b.segments[i];
            if (s.left != t.left || s.right != t.right || s.leftColor != t.leftColor
                || s.rightColor != t.rightColor || s.space != t.space)
                std::abort();
        }
    }
    return 0;
}
