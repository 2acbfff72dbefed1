# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""Colours and colour maps as people write them in text, and the editor's axis ticks, from Python."""

import pytest

from vorlaqtgui import (
    AxisTickLabel,
    ColorMap,
    ColorRgba,
    ColorTextReading,
    colorTable,
    editorAxisLabelGap,
    parseCssColor,
    readableAxisTicks,
    readColorList,
    readColorText,
    readCssLinearGradient,
)
from vorlaqtgui.qt import QtCore, QtGui


def rgba(colour):
    return tuple(round(v * 255) for v in (colour.r, colour.g, colour.b, colour.a))


@pytest.mark.parametrize(
    "text, expected",
    [
        pytest.param("#21918c", (0x21, 0x91, 0x8C, 255), id="hex"),
        pytest.param(" #f808 ", (255, 136, 0, 136), id="short_hex_with_alpha"),
        pytest.param("rgb(68 1 84 / 50%)", (68, 1, 84, 128), id="rgb_spaces_alpha"),
        pytest.param("RGBA(300, 0, 0, 0.25)", (255, 0, 0, 64), id="rgba_clamped"),
        pytest.param("SteelBlue", (70, 130, 180, 255), id="name"),
        pytest.param("transparent", (0, 0, 0, 0), id="transparent"),
        pytest.param("#44\u0668", None, id="digit_of_another_script"),
        pytest.param("grey50", None, id="not_a_css_name"),
        pytest.param("", None, id="empty"),
    ],
)
def test_parse_css_color(text, expected):
    colour = parseCssColor(text)
    if expected is None:
        assert colour is None
    else:
        assert isinstance(colour, ColorRgba)
        assert rgba(colour) == expected


@pytest.mark.parametrize(
    "read, text, ends, middle",
    [
        pytest.param(readColorList, "#000 #fff", ((0, 0, 0), (255, 255, 255)), (128, 128, 128),
                     id="list"),
        pytest.param(readColorList, "red,\nlime; blue", ((255, 0, 0), (0, 0, 255)), (0, 255, 0),
                     id="list_of_names_three_separators"),
        pytest.param(readCssLinearGradient, "linear-gradient(to left, black, white)",
                     ((255, 255, 255), (0, 0, 0)), (128, 128, 128), id="css_reversed"),
        pytest.param(readColorText, "background: linear-gradient(red 50%, blue 50%);",
                     ((255, 0, 0), (0, 0, 255)), None, id="css_jump_in_a_declaration"),
        pytest.param(readColorText, "#440154 #21918c #fde725",
                     ((0x44, 0x01, 0x54), (0xFD, 0xE7, 0x25)), (0x21, 0x91, 0x8C),
                     id="either_reads_a_list"),
    ],
)
def test_texts_read_into_maps(read, text, ends, middle):
    reading = read(text)
    assert isinstance(reading, ColorTextReading)
    assert reading.ok() and reading.error == ""
    assert isinstance(reading.map, ColorMap)
    table = colorTable(reading.map, 3)
    rows = [tuple(round(float(v) * 255) for v in table[i][:3]) for i in range(3)]
    assert (rows[0], rows[2]) == ends
    if middle is not None:
        assert all(abs(a - b) <= 1 for a, b in zip(rows[1], middle)), rows[1]


@pytest.mark.parametrize(
    "read, text, message",
    [
        pytest.param(readColorList, "red blurple", "'blurple'", id="list_bad_piece"),
        pytest.param(readColorList, "  ", "holds no colour", id="list_empty"),
        pytest.param(readCssLinearGradient, "linear-gradient(red 10px, blue)", "10px",
                     id="css_length"),
        pytest.param(readColorText, "repeating-linear-gradient(red, blue)", "repeating",
                     id="css_repeating"),
    ],
)
def test_refusals_say_why(read, text, message):
    reading = read(text)
    assert not reading.ok()
    assert reading.map is None
    assert message in reading.error


@pytest.mark.parametrize(
    "lower, upper, orientation, first_label, last_label",
    [
        pytest.param(0.0, 1.0, "Horizontal", "0.0", "1.0", id="unit_range_along_a_row"),
        pytest.param(100.0, 0.0, "Vertical", "100", "0", id="lightness_down_a_column"),
        pytest.param(-3.0, 7.5, "Horizontal", "-3", "7.5", id="negative_lower"),
    ],
)
def test_readable_axis_ticks(app, lower, upper, orientation, first_label, last_label):
    metrics = QtGui.QFontMetrics(QtGui.QFont())
    ticks = readableAxisTicks(lower, upper, 10, 409, metrics,
                              getattr(QtCore.Qt.Orientation, orientation), editorAxisLabelGap)
    assert all(isinstance(t, AxisTickLabel) for t in ticks)
    assert (ticks[0].label, ticks[-1].label) == (first_label, last_label)
    assert (ticks[0].pixel, ticks[-1].pixel) == (10, 409)
    pixels = [t.pixel for t in ticks]
    assert pixels == sorted(pixels)
    for before, after in zip(ticks, ticks[1:]):
        assert after.labelStart >= before.labelStart + before.labelLength + editorAxisLabelGap
