#include "gradient.h"

#include "vorlaqtgui_p.h"

#include <memory>

using namespace VorlaQtGui::Detail;

Gradient::Gradient(bool hsv)
    : isHsv(hsv)
{
}

void Gradient::invert()
{
    for (int c = 0; c < 3; ++c)
        channels[c].invert();
}

void Gradient::fillGradient(unsigned int *pixels, int n, double *samples, bool alpha) const
{
    if (n <= 0)
        return;
    const int count = alpha ? 4 : 3;
    std::unique_ptr<double[]> scratch;
    if (!samples) {
        scratch.reset(new double[std::size_t(count) * std::size_t(n)]);
        samples = scratch.get();
    }
    for (int k = 0; k < count; ++k)
        channels[k].generateSpline(samples + std::size_t(k) * std::size_t(n), n);

    const double *s0 = samples;
    const double *s1 = samples + n;
    const double *s2 = samples + std::size_t(2) * std::size_t(n);
    const double *s3 = alpha ? samples + std::size_t(3) * std::size_t(n) : nullptr;
    for (int i = 0; i < n; ++i) {
        const unsigned int a = s3 ? sampleToByte(s3[i]) : 0xFFu;
        if (isHsv) {
            pixels[i] = (a << 24) | hueToRgb(s0[i], s1[i], s2[i]);
        } else {
            pixels[i] = packArgb(a, sampleToByte(s0[i]), sampleToByte(s1[i]), sampleToByte(s2[i]));
        }
    }
}
