// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// What the paint tests share: the comparison of two images, and the row kernels' levels that the
// machine has, for tests that run at each of them.
#ifndef PAINTTESTSUPPORT_H
#define PAINTTESTSUPPORT_H

#include "rowkernels_p.h"

#include <QImage>
#include <QString>

// Empty when the two images are equal; otherwise the first differing pixel and the count.
inline QString difference(const QImage &got, const QImage &want)
{
    if (got.size() != want.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(got.width())
            .arg(got.height())
            .arg(want.width())
            .arg(want.height());
    int count = 0;
    QString first;
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y);
            const QRgb b = want.pixel(x, y);
            if (a == b)
                continue;
            if (count++ == 0)
                first = QStringLiteral("pixel (%1, %2) is %3, expected %4")
                            .arg(x)
                            .arg(y)
                            .arg(a, 8, 16, QLatin1Char('0'))
                            .arg(b, 8, 16, QLatin1Char('0'));
        }
    }
    if (count == 0)
        return QString();
    return QStringLiteral("%1 (%2 pixels differ)").arg(first).arg(count);
}

// The name of a row kernels' level (0 .. 3) for test rows.
inline const char *kernelLevelName(int level)
{
    static const char *const names[] = {"scalar", "sse2", "avx2", "avx512"};
    return names[level];
}

#endif // PAINTTESTSUPPORT_H
