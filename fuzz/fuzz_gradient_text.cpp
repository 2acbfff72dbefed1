// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Arbitrary bytes as a gradient text given to a widget, exported and painted, in both colour
// models, with and without alpha.
#include "fuzz_app.h"

#include <vorlaqtgui/gradwidget.h>

#include <QImage>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication();
    static GradientWidget *widget = nullptr;
    static QImage image(400, 300, QImage::Format_ARGB32);
    if (!widget) {
        widget = new GradientWidget();
        widget->resize(400, 300);
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    for (int mode = 0; mode < 4; ++mode) {
        if (mode & 1)
            widget->newHsv();
        else
            widget->newRgb();
        widget->setHasAlpha(mode & 2);
        widget->setGradient(text);
        const QString nodes = widget->getRGBnodes();
        const QString texts = widget->getGradientString();
        if (nodes.count(QLatin1Char('#')) != ((mode & 2) ? 3 : 2))
            std::abort(); // one part per shown channel
        (void)texts;
        widget->render(&image);
    }
    return 0;
}
