// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORMAP_H
#define VORLAQTGUI_COLORMAP_H

#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

#include <QString>

#include <optional>
#include <vector>

namespace VorlaQtGui {

/// A colour: sRGB components and alpha, each 0 to 1 (alpha not premultiplied). The one colour
/// type of the colour maps, their tables and their fit; a pixel 0xAARRGGBB becomes one through
/// fromArgb.
struct ColorRgba
{
    /// The red, green and blue components and alpha.
    ///@{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
    ///@}

    /// The colour of a pixel 0xAARRGGBB: each component c 0..255 as c / 255.
    /// \param argb a pixel as QRgb holds it: alpha in the top byte, then red, green, blue.
    /// \return the colour, alpha included, each component a whole code over 255.
    VORLAQTGUI_EXPORT static ColorRgba fromArgb(unsigned int argb);
    /// The pixel 0xAARRGGBB nearest to the colour: each component clamped to [0, 1] and rounded
    /// to the nearest of 0..255 (NaN as 0), so that fromArgb(p).toArgb() is p.
    /// \return the pixel, alpha in the top byte, then red, green, blue.
    VORLAQTGUI_EXPORT unsigned int toArgb() const;
};

/// Equal when all four components are.
/// \param x one colour.
/// \param y the other colour.
/// \return true when r, g, b and a compare equal as doubles (a NaN component never does).
inline bool operator==(const ColorRgba &x, const ColorRgba &y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
/// Not equal when a component differs.
/// \param x one colour.
/// \param y the other colour.
/// \return the negation of x == y.
inline bool operator!=(const ColorRgba &x, const ColorRgba &y)
{
    return !(x == y);
}

/// A colour map as a file describes it: segments over positions 0 to 1, each running from a
/// left to a right colour by its own rule, plus the colours for values below and above the range
/// and for NaN where the file has them. Sampled on demand at any number of entries. A plain value.
class VORLAQTGUI_EXPORT ColorMap
{
public:
    /// The colour space a segment interpolates in: sRGB components, hexcone HSV (hue as the
    /// segment's hue numbers give it), CIE L*a*b*, or Moreland's diverging Msh interpolation
    /// (through a neutral middle between two saturated colours of distant hues).
    enum class Space { Rgb, Hsv, Lab, Diverging };

    /// How far along a segment the colour has moved at relative position t (0 to 1), given the
    /// relative middle m: Linear reaches one half at m on two straight pieces; Curved is the power
    /// t^(log 0.5 / log m); Sine, SphereIncreasing and SphereDecreasing shape the linear factor;
    /// Step holds the left colour before m and the right one from m on.
    enum class Blend { Linear, Curved, Sine, SphereIncreasing, SphereDecreasing, Step };

    /// One segment. left <= right; a segment of zero width only marks a jump.
    struct Segment
    {
        double left = 0; ///< the segment's left end, a position 0 to 1
        double right = 1; ///< its right end
        double middle = 0.5; ///< relative position in the segment, 0 to 1
        ColorRgba leftColor; ///< the colour at the left end
        ColorRgba rightColor; ///< the colour at the right end
        Space space = Space::Rgb; ///< the colour space it interpolates in
        Blend blend = Blend::Linear; ///< how the colour moves along it
        /// Hsv: the hue at each end in turns (1 is 360 degrees); the hue runs between them as a
        /// plain number, so 0 to 1 goes once round the circle and 0.9 to 1.1 through red.
        ///@{
        double leftHue = 0;
        double rightHue = 0;
        ///@}
    };

    /// An alpha value at a position; see opacity.
    struct OpacityPoint
    {
        double position = 0; ///< the position, 0 to 1
        double alpha = 1; ///< the alpha value there, 0 to 1
    };

    /// The colour at position p (clamped to the first segment's left and the last one's right
    /// end). Where segments meet, the later one gives the colour; in a gap between segments the
    /// earlier one's right colour holds. A map without segments is opaque black.
    /// \param p the position in the map's range 0 to 1 (not a data value: see lower and upper).
    /// \return the colour there, alpha from the opacity points when the map has them.
    ColorRgba colorAt(double p) const;
    /// (Its colour table of n entries is colorTable(map, n), colortable.h.)
    /// True when some colour of the map is not opaque.
    /// \return true when some alpha is below 1: of the opacity points when there are any, else of
    ///         the segments' end colours.
    bool hasAlpha() const;

    /// The segments as lists of colours with the same space for all: one segment per pair of
    /// neighbouring points, linear blends. Points at equal positions make a jump.
    /// \param positions the points' positions, 0 to 1, in non-decreasing order.
    /// \param colors the colour at each position; extra entries of the longer list are ignored.
    /// \param space the colour space every segment interpolates in (Hsv takes the shorter way
    ///        round the hue circle).
    /// \return the map; one zero-width segment for a single point, no segments for none.
    static ColorMap fromPoints(const std::vector<double> &positions,
                               const std::vector<ColorRgba> &colors, Space space);
    /// The colours of a map of n flat steps of equal width as fromSteps makes them (a categorical
    /// map), in order; empty for any other map (opacity points included).
    /// \return one colour per step, left to right, or an empty list.
    std::vector<ColorRgba> stepColors() const;
    /// The colours as n flat steps of equal width: colour k over positions k / n to (k + 1) / n,
    /// with true jumps between them (a position on a boundary takes the later colour), the way a
    /// categorical map draws its entries. No segments for no colours.
    /// \param colors the steps' colours, left to right.
    /// \return the map of flat steps, RGB segments.
    static ColorMap fromSteps(const std::vector<ColorRgba> &colors);

    QString name; ///< the map's name in its file; may be empty
    std::vector<Segment> segments; ///< the map's segments, as the file gives them
    /// When not empty, alpha is the piecewise linear function through these points (in
    /// non-decreasing position; held constant beyond the ends) instead of the segments' alpha.
    std::vector<OpacityPoint> opacity;
    /// The data values that positions 0 and 1 stand for in the file.
    ///@{
    double lower = 0;
    double upper = 1;
    ///@}
    /// The colours for values below and above the range and for NaN, where the file has them.
    ///@{
    std::optional<ColorRgba> below;
    std::optional<ColorRgba> above;
    std::optional<ColorRgba> nan;
    ///@}

    /// A gradient that a file written by writeGradient (colormapio.h) holds beside its colours,
    /// exactly as it was saved: its nodes, its colour model, whether it was written with alpha,
    /// and the number of entries its colours were written from.
    struct CarriedGradient
    {
        Gradient gradient; ///< the gradient, bit for bit
        bool alpha = false; ///< written with its alpha (else opaque)
        int entries = 1024; ///< the entries that the file's colours were taken from
    };
    /// The gradient the file carries, when the file's colours are still that gradient's (a
    /// reader checks them); written beside the map's colours where the format has room. Empty
    /// for any other map.
    std::optional<CarriedGradient> carried;
};

/// A map of straight RGB segments through as few entries of the colour table (entry i at position
/// i / (n - 1)) as keep every entry within tolerance (components 0 to 1) when the map is sampled
/// at the table's size. With alpha the table's alpha is kept, else the map is opaque.
/// \param table the colour table, entry i at position i / (n - 1).
/// \param alpha whether the entries' alpha is kept (false: every colour opaque).
/// \param tolerance the largest difference of any component allowed between an entry and the map
///        at its position; the default is half a code of 0..255.
/// \return the map of straight RGB segments, their ends at entry positions.
VORLAQTGUI_EXPORT ColorMap colorMapFromTable(const std::vector<ColorRgba> &table, bool alpha,
                                             double tolerance = 0.5 / 255);

/// The gradient's colours at n entries as a map of straight RGB segments through as few of them
/// as keep every entry within tolerance: the colours that its colour table rounds to whole
/// components ((c - 0.5) / 255 for the rasteriser's value c), so that the map stays within
/// tolerance of the gradient before that rounding.
/// \param gradient the gradient to sample.
/// \param n the number of entries of its colour table that the map is fitted to.
/// \param alpha whether the gradient's alpha curve is kept (false: every colour opaque).
/// \param tolerance the largest difference of any component allowed at an entry; the default is
///        half a code of 0..255.
/// \return the map of straight RGB segments, their ends at entry positions.
VORLAQTGUI_EXPORT ColorMap colorMapFromGradient(const Gradient &gradient, int n, bool alpha,
                                                double tolerance = 0.5 / 255);

/// A gradient of n flat steps, the way a categorical map (a matplotlib ListedColormap, a GMT
/// categorical table) draws its n colours: colour k over positions k / n to (k + 1) / n, true
/// jumps between them (two doubled nodes at one place), so that the colour table of the gradient
/// at any number of entries m gives entry i the colour k = floor(n i / (m - 1)) (the last colour
/// at i = m - 1), each component as the nearest whole 0..255, for n (m - 1) up to 25,000 (the
/// resolution of colorTable's sampling). Each jump sits 2e-5 before its boundary, so that an
/// entry on a boundary takes the later colour after the rasteriser's rounding to its pixels too.
/// RGB curves; the alpha curve holds the colours' alpha when alpha is true, else one node at 1. An
/// empty gradient for no colours.
/// \param colors the steps' colours, left to right.
/// \param alpha whether the alpha curve holds the colours' alpha (else the gradient is opaque).
/// \return the gradient of flat steps.
VORLAQTGUI_EXPORT Gradient gradientFromSteps(const std::vector<ColorRgba> &colors, bool alpha);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORMAP_H
