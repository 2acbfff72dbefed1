// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_GRADIENT_H
#define VORLAQTGUI_GRADIENT_H

#include <vorlaqtgui/spline.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

/// A colour transfer function over [0, 1]: four channel curves, read as red, green, blue, alpha
/// (RGB mode) or hue, saturation, value, alpha (HSV mode; value acts as lightness: 0 black,
/// 0.5 full colour, 1 white). A plain value.
class VORLAQTGUI_EXPORT Gradient
{
public:
    /// RGB mode, four empty curves.
    Gradient() = default;
    /// HSV mode when hsv is true, four empty curves.
    /// \param hsv true for HSV mode, false for RGB mode.
    explicit Gradient(bool hsv);

    /// Mirrors channels 0 to 2 left-right; the alpha channel is left alone.
    void invert();

    /// Rasterises the gradient into n pixels 0xAARRGGBB. samples, when not null, must hold 3n
    /// doubles (4n with alpha) and receives channel k's n samples at samples[k * n]; when null a
    /// scratch buffer is used. Without alpha every pixel is opaque. Nothing is written for n <= 0.
    /// \param pixels the n pixels written, left (position 0) to right.
    /// \param n the number of pixels.
    /// \param samples null, or room for each channel's curve values at the pixels.
    /// \param alpha whether the alpha curve is applied.
    void fillGradient(unsigned int *pixels, int n, double *samples, bool alpha) const;

    bool isHsv = false; ///< HSV mode when true, else RGB mode
    Spline channels[4]; ///< the curves of channels 0 to 3, in the order of the mode's names
};

inline bool operator==(const Gradient &a, const Gradient &b)
{
    return a.isHsv == b.isHsv && a.channels[0] == b.channels[0] && a.channels[1] == b.channels[1]
        && a.channels[2] == b.channels[2] && a.channels[3] == b.channels[3];
}
inline bool operator!=(const Gradient &a, const Gradient &b)
{
    return !(a == b);
}

#endif // VORLAQTGUI_GRADIENT_H
