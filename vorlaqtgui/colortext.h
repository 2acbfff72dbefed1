// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORTEXT_H
#define VORLAQTGUI_COLORTEXT_H

/// @file
/// Colours and colour maps as people write them in text: CSS colours, lists of them, and CSS
/// linear-gradient() values, read into colour maps (for a paste, a command line, a host's own
/// text fields).

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

#include <QString>

#include <optional>

namespace VorlaQtGui {

/// One CSS colour (CSS Color Module Level 4): "#rgb", "#rgba", "#rrggbb", "#rrggbbaa",
/// "rgb(r, g, b)" and "rgba(r, g, b, a)" (components as numbers 0 to 255 or percentages, separated
/// by commas or by spaces with the alpha after "/", alpha as a number 0 to 1 or a percentage;
/// values outside their range are clamped as CSS clamps them), or a CSS colour name such as
/// "steelblue" or "transparent", in any case. White space at either end is allowed. Empty for
/// anything else.
/// \param text the colour as written, e.g. "#4682b4", "rgb(70 130 180 / 50%)" or "SteelBlue".
/// \return the colour, components 0 to 1, or std::nullopt when the text is no CSS colour of
///         these forms.
VORLAQTGUI_EXPORT std::optional<ColorRgba> parseCssColor(const QString &text);

/// A colour map read from text, or why the text is not one.
struct ColorTextReading
{
    /// The map read; empty when the text was refused.
    std::optional<ColorMap> map;
    /// Empty when the text was read; else one sentence naming what was wrong and where.
    QString error;
    /// True when the text was read.
    /// \return true when map holds the map read, false when error says why there is none.
    bool ok() const { return map.has_value(); }
};

/// A list of CSS colours (parseCssColor) separated by commas, semicolons, white space or line
/// breaks, as one map of straight sRGB pieces through the colours at even positions (the first at
/// 0, the last at 1; one colour gives a flat map). Refused, naming the first piece that is no
/// colour, when any piece is not one, and when the text holds no colour.
/// \param text the colours, e.g. "red, #ffcc00, blue" or one colour per line.
/// \return the map, or an error naming the offending piece.
VORLAQTGUI_EXPORT ColorTextReading readColorList(const QString &text);

/// A CSS linear-gradient() value (CSS Images Module Level 3), optionally inside a declaration such
/// as "background: linear-gradient(...);": an optional direction ("to right", "to left", an angle;
/// "to left" and angles from 180 to 360 degrees exclusive of both reverse the stops, any other
/// direction keeps them), then colour stops "colour [position [position]]" with positions in
/// percent. Stops without a position are placed as CSS places them (the first at 0 %, the last at
/// 100 %, the others evenly between their positioned neighbours; a position before an earlier one
/// moves to it). Between stops the colours run in straight sRGB pieces, and a stop with two
/// positions or two stops at one position give a flat stretch or a jump. Positions outside 0 to
/// 100 % are clipped to the map's range 0 to 1. Refused, naming the first piece that is wrong, for
/// anything else (colour hints, lengths such as 10px, fewer than two stops, a repeating gradient).
/// \param text the value, e.g. "linear-gradient(to right, navy, gold 70%, white)".
/// \return the map over positions 0 to 1, or an error naming the first piece that is wrong.
VORLAQTGUI_EXPORT ColorTextReading readCssLinearGradient(const QString &text);

/// A colour list or a CSS linear-gradient(), whichever the text is (a text that begins with
/// "linear-gradient(", also after a property name, is read as a gradient).
/// \param text a colour list or a linear-gradient() value, as readColorList and
///        readCssLinearGradient take them.
/// \return the map, or the error of the reader that the text's form chose.
VORLAQTGUI_EXPORT ColorTextReading readColorText(const QString &text);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORTEXT_H
