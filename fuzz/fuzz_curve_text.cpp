// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Arbitrary bytes as a curve text: read (bit for bit as the plain split-and-QString::toDouble
// rule reads it, with an account that adds up), written back (each number as QString::number
// writes it), sampled at several sizes, hit-tested.
#include <vorlaqtgui/gradienttext.h>
#include <vorlaqtgui/spline.h>

#include "curvetextsupport.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::ostringstream sink;
    std::cout.rdbuf(sink.rdbuf()); // the segment search's trace is not wanted here
    sink.str(std::string());

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    Spline curve;
    curve.fromString(text);

    const QStringList parts = text.split(QLatin1Char(';'));
    if (!identicalNodes(plainCurveReading(text), curve.nodes))
        std::abort(); // read otherwise than the plain rule
    const VorlaQtGui::CurveTextReading reading = VorlaQtGui::readCurveText(text);
    if (reading.read() + reading.dropped() != reading.pairs
        || reading.pairs != std::size_t(parts.size() / 2) || reading.curve != curve)
        std::abort(); // the account does not add up

    const QString written = curve.toString();
    QStringList plainWritten;
    for (const Spline::Coord &c : curve.nodes)
        plainWritten << QString::number(c.x, 'g', 6) << QString::number(c.y, 'g', 6);
    if (written != plainWritten.join(QLatin1Char(';')))
        std::abort(); // written otherwise than QString::number writes
    bool ordered = true;
    for (std::size_t i = 1; i < curve.nodes.size(); ++i)
        ordered = ordered && curve.nodes[i - 1].x <= curve.nodes[i].x;
    if (ordered && !curve.nodes.empty() && curve.nodes.front().x >= 0.0) {
        Spline again;
        again.fromString(written);
        if (again.nodes.size() != curve.nodes.size())
            std::abort(); // a curve in order reads back from its text with every node
    }

    for (const int n : {1, 2, 7, 100, 401}) {
        std::vector<double> out(std::size_t(n) + 2, -1.0);
        curve.generateSpline(out.data() + 1, n);
        if (out.front() != -1.0 || out.back() != -1.0)
            std::abort(); // wrote outside the array
        for (int i = 1; i <= n; ++i) {
            if (curve.nodes.size() != 1
                && !(out[std::size_t(i)] >= 0.0 && out[std::size_t(i)] <= 1.0)
                && out[std::size_t(i)] != -1.0)
                std::abort(); // sampled values stay in [0, 1]
        }
    }
    curve.invert();
    curve.insertNode(0.5, 0.5);
    (void)curve.findNode(QSize(390, 62), QPoint(100, 30), QSize(5, 5));
    int first = 0;
    int second = 0;
    curve.findSegment(QSize(390, 62), QPoint(100, 30), first, second);
    if (second != -1 && second != first + 1)
        std::abort();
    return 0;
}
