// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// Histogram counts: each thread counts one contiguous part of the values into counters of its
// own, four interleaved sets so that runs of equal bins do not wait on one counter, and the parts
// are added up at the end.

#include "histogram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace VorlaQtGui {

namespace {

// Values below this many are counted on the calling thread alone.
constexpr qsizetype partSize = qsizetype(1) << 20;

// The bin of v is (v k - lower k) scale: k is 1, or 1/2 for a range wider than a double holds
// (whose v - lower would overflow), with scale taken over the halved range.
template<typename T>
void countPart(const T *values, qsizetype n, double lower, double upper, double k, double scale,
               int bins, std::uint64_t *counts)
{
    const double lowerK = lower * k;
    // Four sets of counters, bin b of set s at 4 b + s.
    std::vector<std::uint32_t> sets(std::size_t(bins) * 4, 0);
    std::uint32_t *c = sets.data();
    const std::uint32_t last = std::uint32_t(bins - 1);
    const auto bin = [&](double v) {
        const std::uint32_t b = std::uint32_t((v * k - lowerK) * scale);
        return b < last ? b : last;
    };
    // Flushed before a 32-bit counter could wrap.
    const qsizetype flushEvery = qsizetype(1) << 30;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype end = std::min(n, i + flushEvery);
        for (; i + 4 <= end; i += 4) {
            const double v0 = double(values[i]);
            const double v1 = double(values[i + 1]);
            const double v2 = double(values[i + 2]);
            const double v3 = double(values[i + 3]);
            // NaN fails both comparisons.
            if (v0 >= lower && v0 <= upper)
                ++c[4 * bin(v0)];
            if (v1 >= lower && v1 <= upper)
                ++c[4 * bin(v1) + 1];
            if (v2 >= lower && v2 <= upper)
                ++c[4 * bin(v2) + 2];
            if (v3 >= lower && v3 <= upper)
                ++c[4 * bin(v3) + 3];
        }
        for (; i < end; ++i) {
            const double v = double(values[i]);
            if (v >= lower && v <= upper)
                ++c[4 * bin(v)];
        }
        for (int b = 0; b < bins; ++b) {
            std::uint32_t *s = c + 4 * b;
            counts[b] += std::uint64_t(s[0]) + s[1] + s[2] + s[3];
            s[0] = s[1] = s[2] = s[3] = 0;
        }
    }
}

template<typename T>
QVector<double> count(const T *values, qsizetype n, double lower, double upper, int bins)
{
    if (bins < 1)
        return {};
    QVector<double> result(bins, 0.0);
    if (lower > upper)
        std::swap(lower, upper);
    if (!values || n <= 0 || !std::isfinite(lower) || !std::isfinite(upper) || !(upper > lower))
        return result;
    const double k = std::isfinite(upper - lower) ? 1.0 : 0.5;
    const double scale = double(bins) / (upper * k - lower * k);
    if (!std::isfinite(scale))
        return result;

    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const qsizetype parts = std::clamp<qsizetype>(n / partSize, 1, qsizetype(hardware));
    std::vector<std::uint64_t> counts(std::size_t(parts) * std::size_t(bins), 0);
    const qsizetype step = (n + parts - 1) / parts;
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(parts - 1));
    for (qsizetype p = 1; p < parts; ++p) {
        const qsizetype from = p * step;
        const qsizetype size = std::max<qsizetype>(0, std::min(n, from + step) - from);
        std::uint64_t *part = counts.data() + std::size_t(p) * std::size_t(bins);
        threads.emplace_back(
            [=] { countPart(values + from, size, lower, upper, k, scale, bins, part); });
    }
    countPart(values, std::min(n, step), lower, upper, k, scale, bins, counts.data());
    for (std::thread &t : threads)
        t.join();
    for (qsizetype p = 0; p < parts; ++p) {
        for (int b = 0; b < bins; ++b)
            result[b] += double(counts[std::size_t(p) * std::size_t(bins) + std::size_t(b)]);
    }
    return result;
}

} // namespace

QVector<double> histogramOf(const double *values, qsizetype n, double lower, double upper, int bins)
{
    return count(values, n, lower, upper, bins);
}

QVector<double> histogramOf(const float *values, qsizetype n, double lower, double upper, int bins)
{
    return count(values, n, lower, upper, bins);
}

} // namespace VorlaQtGui
